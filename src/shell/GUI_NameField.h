#pragma once
// The one typed-name field of the game: every name the player types (the player's and the
// band's names, save, album and song names) is edited through one of these. Each caller
// gives its capacity, the characters it accepts beyond letters and digits and its
// upper-case rule. Characters come as typed (the platform's text input, in the game's
// single-byte text), with the editing keys in between in the order they were pressed.
// The caret sits at the end of the text and blinks on the game clock. A character the field
// refuses is heard (the error sound), seen in the caret, and explained by a line under the
// field that names what the name cannot hold. Once a character is refused for want of room
// (in characters or in width), every later one is too, until the text is shortened, emptied
// or set anew: a narrow letter that would still fit after a wide one was refused would
// leave a name with its middle gone, so what a field keeps is always the whole beginning of
// what was typed.
#include "engine/GTimer.h"
#include "engine/gfx/CBaseInputManager.h"
#include "port/Rect.h"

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
    // How long the line that explains a refusal stays: long enough to read it, however fast
    // the typing goes on (a fast hand is several letters past the refused one before the
    // eye gets to the line). Only the next refusal, with a line of its own, replaces it
    // sooner.
    static constexpr float kRefusalLineMs = 6000.0f;
    // Why the last character was not taken.
    enum REFUSAL {
        REFUSED_NONE = 0,
        REFUSED_CHARACTER, // one the name does not take ("/", ":", "<")
        REFUSED_UNKNOWN,   // one the game's text cannot hold at all (outside cp1252)
        REFUSED_FULL,      // no room left, in characters or in the places that show the name
        REFUSED_BLANK,     // a second blank in a row
    };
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
    // sound, shows the refusal in the field and changes nothing), Backspace and forward
    // delete remove the last character (the caret is at the end). True when the text
    // changed.
    bool HandleTyped(const CBaseInputManager::Typed& typed);
    // Appends the character when it is accepted, there is room and it leaves no double
    // blank; true when appended. One refused for want of room closes the field.
    bool Type(char c);
    // What typing the character now would meet: REFUSED_NONE when it would be taken.
    REFUSAL Check(char c) const;
    // Removes the last character; the field takes characters again, and a line saying it had
    // no room goes.
    void Backspace();
    void Clear()
    {
        text_.clear();
        refusal_ = REFUSED_NONE;
        closed_ = false;
    }
    // Replaces the text (a random name, a picked save name), with the characters the field
    // does not accept left out, cut where typing it would have been cut: a text cut so
    // leaves the field closed, as typing it would have.
    void SetText(const std::string& text);

    const std::string& GetText() const { return text_; }
    size_t Length() const { return text_.size(); }
    bool IsFull() const { return text_.size() >= rules_.capacity; }
    // A character was refused for want of room: until the text is shortened, emptied or
    // set anew, no later one is taken.
    bool IsClosed() const { return closed_; }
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
    // The line under the field after a refusal: what the name cannot hold and what it
    // takes; empty when there is none (nothing refused, the line's time is up, a name set
    // anew, or the room it said was missing made again).
    std::string RefusalLine();
    REFUSAL LastRefusal() const { return refusal_; }
    // The line's text size, unless its place says otherwise.
    static constexpr int kRefusalLineSize = 14;
    // Where the line stands: the top of its box, the width it is centred in and its text
    // size (for a narrow gap between controls). Until a caller sets it, the line stands
    // just under the caret's line, across the screen.
    void SetRefusalPlace(float left, float top, float width, int size = kRefusalLineSize);
    // The box the line was last drawn in (empty when it was not drawn).
    const tagRECT& RefusalBox() const { return refusalBox_; }
    // Draws the line, when there is one, at its place; DrawCaret does this itself.
    void DrawRefusalLine(float defaultTop);

private:
    // Whether the text with this character added stays within the width limit.
    bool Fits(char c) const { return !fits_ || fits_(text_ + c); }

    Rules rules_;
    WidthLimit fits_;
    std::string text_;
    bool closed_ = false;
    GTimer caretTimer_;
    bool caretVisible_ = true;
    GTimer refusalTimer_;
    bool refused_ = false;
    // The refusal the line explains, the character refused and how long the line has shown.
    REFUSAL refusal_ = REFUSED_NONE;
    char refusedChar_ = 0;
    GTimer lineTimer_;
    bool placeSet_ = false;
    float placeLeft_ = 0.0f, placeTop_ = 0.0f, placeWidth_ = 0.0f;
    int placeSize_ = kRefusalLineSize;
    tagRECT refusalBox_ {0, 0, 0, 0};
};
