#pragma once
// The base of every clickable control: a rectangle with a callback and its argument,
// enabled and visible flags, a hover state and an optional tool tip.
#include "engine/Permit.h"
#include "engine/gfx/GUI_BaseElement.h"
#include "shell/GUI_Callback.h"

#include <string>

class GUI_Tooltip;
class GUI_WindowBase;

// What a control of a screen on its way out says: greyed, the screen is leaving.
Permit GUI_LeavingPermit();

class GUI_ButtonBase : public GUI_BaseElement {
public:
    enum GUIBUTTONSTATE { NORMAL = 0, HIGHLIGHTED = 1 };

    GUI_ButtonBase(GUI_Callback callback = nullptr, intptr_t argument = 0);
    GUI_ButtonBase(const GUI_ButtonBase&) = delete;
    GUI_ButtonBase& operator=(const GUI_ButtonBase&) = delete;
    virtual ~GUI_ButtonBase();

    // Draws the tool tip (queues it for this frame).
    void Draw() override;
    void SetPosition(float l, float t, float r, float b) override;
    using GUI_BaseElement::SetPosition;
    // A press: answers true when enabled and the point is on the button, which then acts
    // when the press is released on it (Release).
    virtual bool CheckClick(float x, float y);
    // The release of a press this button took: Click when it is still enabled and shown
    // and the point is on it. The button may be gone afterwards.
    void Release(float x, float y);
    // Acts at once (keys, and the release of a press). The button may be gone afterwards.
    virtual void Click();
    virtual void Process();

    // The one way a control greys: it is enabled when the permit says yes and, greyed (and
    // shown), its tip says the permit's reason; its usual tip, if any, comes back once it is
    // enabled again. A refusal without a reason leaves the usual tip in every state. Follow
    // as often as the answer may change: the tip is only touched when its text changes.
    void Follow(const Permit& may);
    bool GetEnabled() const { return enabled_; }
    // Hiding a button also disables it; showing it enables it, and forgets the reason it
    // was greyed for.
    void SetVisible(bool v);
    bool IsVisible() const { return visible_; }
    GUIBUTTONSTATE GetState() const { return state_; }
    void SetOwner(GUI_WindowBase* owner) { owner_ = owner; }
    GUI_WindowBase* GetOwner() const { return owner_; }
    // A list's arrow or page button: what it changes is the list beside it, so every
    // click of a quick burst on it acts (see CInput). Never for a button that spends
    // money or a day or opens anything.
    void SetStepper(bool stepper) { stepper_ = stepper; }
    bool IsStepper() const { return stepper_; }
    void SetName(const std::string& name) { name_ = name; }
    const std::string& GetName() const { return name_; }
    GUI_Callback GetCallback() const { return callback_; }

    void SetRawTooltip(const std::string& text, int delay);
    void SetTooltip(const char* key, int delay);
    GUI_Tooltip* GetTooltip() const { return tooltip_; }
    const std::string& GetGreyedReason() const { return greyedReason_; }
    // Where the tip opens: beside the mouse, or fixed above, to the left or to the right of
    // the button, for buttons whose neighbours below or around the mouse must stay
    // readable. A fixed place with no room at the picture's edge flips to the other side.
    enum TIPPLACE { TIP_AT_MOUSE = 0, TIP_ABOVE = 1, TIP_LEFT = 2, TIP_RIGHT = 3 };
    void SetTooltipPlace(TIPPLACE place) { tipPlace_ = place; }

    // The tutorial highlighter and the hint pop-ups hear of clicks on named buttons.
    using ClickListener = void (*)(const std::string& name);
    static void AddClickListener(ClickListener listener);

protected:
    void PlaceTooltip();
    // Whether a press at this point is on the button.
    virtual bool Hits(float x, float y) { return PtInside(x, y); }

    GUIBUTTONSTATE state_ = NORMAL;

private:
    GUI_Callback callback_;
    intptr_t argument_;
    GUI_WindowBase* owner_ = nullptr;
    GUI_Tooltip* tooltip_ = nullptr;
    TIPPLACE tipPlace_ = TIP_AT_MOUSE;
    bool enabled_ = true;
    bool visible_ = true;
    bool stepper_ = false;
    std::string name_;
    // The tip's text while enabled and its delay, what it says while greyed, and whether
    // the tip says that now.
    void ShowTipForState();
    std::string usualTip_;
    int usualDelay_ = 0;
    std::string greyedReason_;
    bool reasonShown_ = false;
};
