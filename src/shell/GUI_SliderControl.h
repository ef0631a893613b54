#pragma once
// A horizontal slider that edits a value between 0 and 1 in place, with a label under it
// (the options menu's volumes). Its owner calls Process and Draw every frame.
#include "engine/gfx/BaseSprite.h"
#include "engine/gfx/GUI_BaseElement.h"

#include <string>

class GUI_SliderControl : public GUI_BaseElement {
public:
    using ChangeCallback = void (*)();

    // The value is not owned; a null one is reported and the slider then edits nothing.
    // The label (at most 31 characters) is shown as it is.
    GUI_SliderControl(float* value, const char* label, ChangeCallback onChange);

    void SetPosition(float l, float t, float r, float b) override;
    using GUI_BaseElement::SetPosition;
    // A press on the knob starts a drag; a press on the track moves the knob there and
    // starts a drag too. While dragging it follows the mouse, however fast, and calls the
    // change callback every frame; a release anywhere ends the drag. Presses are seen even
    // when the mouse moved on or the button came up within the frame.
    void Process();
    void Draw() override;

    bool IsDragging() const { return dragging_; }
    const std::string& GetLabel() const { return label_; }
    const BaseSprite& Track() const { return track_; }
    const BaseSprite& Knob() const { return knob_; }

private:
    void PlaceKnob();
    void SetValueAt(float x);

    float* value_ = nullptr;
    BaseSprite track_;
    BaseSprite knob_;
    std::string label_;
    bool dragging_ = false;
    uint32_t pressesSeen_ = 0;
    ChangeCallback onChange_ = nullptr;
};
