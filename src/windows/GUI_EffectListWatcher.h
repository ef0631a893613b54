#pragma once
// The developer's watch of the live effects of one effect list: each effect's name, value,
// daily degrade factor and a small signed bar of the value, read afresh every frame.
// One is open at most; each is an ordinary dialog, closed by its close button.
#include "port/Rect.h"
#include "shell/GUI_Dialog.h"
#include "sim/SIM_Effect.h"

#include <string>

class GUI_EffectListWatcher : public GUI_Dialog {
public:
    // The watcher of that list: the open one raised, or a new one in place of a watcher of
    // another list. A missing list is reported and opens nothing.
    static GUI_EffectListWatcher* Create(const SIM_EffectList* list, const char* title);
    static GUI_WindowSlot<GUI_EffectListWatcher> PTheWindow;

    void Draw() override;
    // The bar of a value in the row at y: a frame 60 wide with zero at its middle, filled
    // from there right for a positive value and left for a negative one, 30 px per unit
    // and never past the frame.
    void DrawBar(float y, float value);

    static tagRECT BarFrame(float left, float y);
    static tagRECT BarFill(float left, float y, float value);
    // The y of row i of a watcher whose top is at top: the rows start below the title.
    static float RowY(float top, size_t index) { return top + kFirstRow + kRowStep * float(index); }
    // How many rows fit in a watcher of that height; a longer list shows one row fewer and
    // a last line that counts the rest.
    static size_t RowsThatFit(float height);
    // The effect's name as its row shows it: cut with dots to stay clear of the figures.
    static std::string RowName(const std::string& name);
    // What an empty list shows.
    std::string EmptyText() const;

    const SIM_EffectList* GetList() const { return list_; }

    static constexpr float kFirstRow = 48.0f;
    static constexpr float kRowStep = 14.0f;

private:
    GUI_EffectListWatcher(const SIM_EffectList* list, const char* title);

    // The simulation's list; the watcher only reads it, and a new game or a load closes it.
    const SIM_EffectList* list_;
};
