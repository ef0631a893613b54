#pragma once
// The one typed-name field of the game: every name the player types (the player's and the
// band's names, save, album and song names) is edited through one of these. Each caller
// gives its capacity, the characters it accepts beyond letters and digits and its
// upper-case rule. Characters come as typed (the platform's text input, in the game's
// single-byte text), with the editing keys in between in the order they were pressed.
// The caret sits at the end of the text and blinks on the game clock.
#include "engine/GTimer.h"
#include "engine/gfx/CBaseInputManager.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

class GUI_NameField {
public:
    enum CASERULE {
        CASE_AS_TYPED = 0,      // letters as typed
        CASE_FIRST_OR_SHIFT = 1 // the first character is upper case, the rest as typed
    };
    struct Rules {
        size_t capacity = 62;          // the most characters the field holds
        std::string extra = "'- ";     // accepted besides letters and digits
        CASERULE caseRule = CASE_FIRST_OR_SHIFT;
    };
    static constexpr float kCaretBlinkMs = 200.0f;
    // How long a refused character shows in the field (game clock).
    static constexpr float kRefusalShownMs = 600.0f;
    // The caret's usual colour, and the block it becomes while a refusal shows.
    static constexpr uint32_t kCaretColour = 0xE0FFFFFFu;
    static constexpr uint32_t kRefusalColour = 0xF02828E6u;

    GUI_NameField();
    explicit GUI_NameField(const Rules& rules);

    // True when a text would still fit every place that shows the name (see GUI_FitText).
    using WidthLimit = std::function<bool(const std::string& text)>;
    // From now on no character is taken, typed or set, that would make the text not fit.
    void SetWidthLimit(WidthLimit fits) { fits_ = std::move(fits); }

    // One item of typing: a character is typed (one the field refuses plays the error
    // sound, shows the refusal in the field and changes nothing), Backspace and forward delete remove the last character
    // (the caret is at the end). True when the text changed.
    bool HandleTyped(const CBaseInputManager::Typed& typed);
    // Appends the character when it is accepted, there is room and it leaves no double
    // blank; true when appended.
    bool Type(char c);
    void Backspace();
    void Clear() { text_.clear(); }
    // Replaces the text (a random name, a picked save name), cut to the capacity and with
    // the characters the field does not accept left out.
    void SetText(const std::string& text);

    const std::string& GetText() const { return text_; }
    size_t Length() const { return text_.size(); }
    bool IsFull() const { return text_.size() >= rules_.capacity; }
    // The name as the game keeps it: trailing blanks cut.
    std::string GetName() const;
    // Empty or made only of blanks: no name at all.
    bool IsBlank() const;
    // Letters (the accented ones of the game's text too), digits and the caller's extras.
    bool Accepts(char c) const;

    // The caret: visible at first, flipping every 200 ms of the game clock.
    void RestartCaret();
    bool CaretVisible();
    // Fills the caret just right of x (a 3 x height bar in the colour) while it is visible.
    // For a while after a refused character it is a wider block in the refusal colour
    // instead, shown without blinking: what was typed did not go unnoticed.
    void DrawCaret(float x, float top, float height, uint32_t colour = kCaretColour);
    // Whether a refused character is being shown now.
    bool ShowsRefusal();

private:
    // Whether the text with this character added stays within the width limit.
    bool Fits(char c) const { return !fits_ || fits_(text_ + c); }

    Rules rules_;
    WidthLimit fits_;
    std::string text_;
    GTimer caretTimer_;
    bool caretVisible_ = true;
    GTimer refusalTimer_;
    bool refused_ = false;
};
