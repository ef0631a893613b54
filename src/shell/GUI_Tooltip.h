#pragma once
// A small translucent box of wrapped text that fades in once the mouse has rested on its
// owner and fades out when it leaves. Owners queue their tip every frame; the screens
// draw the queue last, and only the first visible tip is drawn. A tip is about its
// control as the player sees it now: a press drops every tip, and no tip shows for a
// control that lies under a window drawn after it (at the pointer, or under the tip's
// box), nor while a question or a message holds up the screen it is on. A dropped tip
// stays away until the pointer moves. Wherever its owner puts it, a tip lies wholly
// inside the picture, frame included, clear of its edges.
#include "engine/gfx/GUI_BaseElement.h"

#include <cstddef>
#include <string>
#include <vector>

class GUI_Tooltip : public GUI_BaseElement {
public:
    enum TOOLTIPMODE { PLACED = 0, FOLLOW_MOUSE = 1 };
    static constexpr float GAIN = 0.25f;
    static constexpr float FADE = 0.125f;
    static constexpr int WRAP_WIDTH = 240;
    static constexpr int MAX_ALPHA = 192;
    // The room between the text and the box's edges, at the sides and above and below.
    static constexpr int PAD_X = 8;
    static constexpr int PAD_Y = 6;
    // How far AutoPosition keeps the tip above or below the mouse: at least the height
    // of a text button.
    static constexpr float POINTER_CLEARANCE = 32.0f;
    // How far AutoPosition keeps the tip to the right of the mouse.
    static constexpr float POINTER_RIGHT = 30.0f;
    // The room a tip keeps from the picture's edges. Its frame is drawn on the lines of its
    // rectangle's edges, the right and bottom ones just outside it.
    static constexpr float EDGE = 4.0f;

    GUI_Tooltip(const std::string& text, int delay);
    ~GUI_Tooltip();
    GUI_Tooltip(const GUI_Tooltip&) = delete;
    GUI_Tooltip& operator=(const GUI_Tooltip&) = delete;

    void SetText(const std::string& text);
    const std::string& GetText() const { return text_; }
    void SetMode(TOOLTIPMODE mode) { mode_ = mode; }
    void Ping();
    // Drops the tip at once; it comes again only once the pointer has moved.
    void Dismiss();
    // A press: every tip goes, the one of the control pressed among them.
    static void DismissAll();
    // Every tip as the program starts with it: hidden, none dropped, none queued.
    static void ResetAll();
    // Moves the tip's top-left corner there, or as near as keeps it inside the picture.
    void SetPosition(float x, float y);
    // Beside the mouse, clear of the control under it: below and to the right, flipped to
    // the other side where that would pass the picture's edge.
    void AutoPosition();
    // Queues the tip for this frame.
    void Draw() override;
    static void DrawAll();

    float GetLevel() const { return level_; }
    float GetShownLevel() const { return shownLevel_; }
    int GetDelay() const { return delay_; }
    static const std::vector<GUI_Tooltip*>& DrawList();
    // Every tip that exists now.
    static const std::vector<GUI_Tooltip*>& All();

private:
    void DrawOne();
    // Whether the tip is still put away: until the pointer moves from where it was then.
    bool StaysDismissed();
    // Whether what was drawn after the tip was queued lies over its control or its box.
    bool Covered() const;

    std::string text_;
    float shownLevel_ = 0.0f;
    int delay_;
    float level_ = 0.0f;
    TOOLTIPMODE mode_ = PLACED;
    bool dismissed_ = false;
    float dismissX_ = 0.0f, dismissY_ = 0.0f; // where the pointer was when it was dropped
    size_t drawnUnder_ = 0; // the windows drawn this frame before the tip was queued
};
