#include "shell/GUI_NameField.h"

#include "engine/GTranslation.h"
#include "engine/Utilities.h"
#include "engine/gfx/D3DEngine.h"
#include "engine/gfx/D3DTypes.h"
#include "engine/gfx/GDIText.h"
#include "port/sdl/PortEvent.h"
#include "shell/GUI_FitText.h"
#include "shell/GUI_Fonts.h"
#include "shell/GUI_Sounds.h"

#include <cctype>

GUI_NameField::GUI_NameField() : GUI_NameField(Rules {}) {}

GUI_NameField::GUI_NameField(const Rules& rules) : rules_(rules) { RestartCaret(); }

namespace {

// Letters of the game's single-byte text (cp1252) beyond plain ASCII.
bool IsHighLetter(unsigned char u)
{
    switch (u) {
    case 0x8A: case 0x8C: case 0x8E: case 0x9A: case 0x9C: case 0x9E: case 0x9F:
        return true;
    default:
        return u >= 0xC0 && u != 0xD7 && u != 0xF7;
    }
}

char UpperCase(char c)
{
    const unsigned char u = static_cast<unsigned char>(c);
    if (u < 0x80)
        return char(std::toupper(u));
    switch (u) {
    case 0x9A: case 0x9C: case 0x9E: return char(u - 0x10);
    case 0xFF: return char(0x9F);
    default: return (u >= 0xE0 && u != 0xF7) ? char(u - 0x20) : c;
    }
}

// The bytes cp1252 leaves undefined: what typing gives for a character the game's text
// cannot hold (a letter of another alphabet, an emoji).
bool IsUndefined(unsigned char u) { return u == 0x81 || u == 0x8D || u == 0x8F || u == 0x90 || u == 0x9D; }

// The refusal line's box around its words, in the warm colour of the game's notices.
constexpr int kLinePadX = 8, kLinePadY = 1;
constexpr int kLineRed = 255, kLineGreen = 196, kLineBlue = 96;

} // namespace

bool GUI_NameField::Accepts(char c) const
{
    const unsigned char u = static_cast<unsigned char>(c);
    if (c == 0)
        return false;
    if (u >= 0x80)
        return IsHighLetter(u);
    return std::isalnum(u) || rules_.extra.find(c) != std::string::npos;
}

bool GUI_NameField::HandleTyped(const CBaseInputManager::Typed& typed)
{
    const std::string before = text_;
    // The line about a refusal outlives the typing that goes on after it, until it has been
    // up long enough to read (see Backspace for the one exception).
    // The caret stands at the end: either key takes the character before it.
    if (typed.key == kKeyBackspace || typed.key == kKeyForwardDelete) {
        Backspace();
    } else if (typed.ch != 0) {
        const REFUSAL why = Check(typed.ch);
        if (why == REFUSED_NONE) {
            Type(typed.ch);
        } else {
            closed_ = closed_ || why == REFUSED_FULL;
            // Refused: heard, seen in the field, and explained under it.
            GUI_GetSounds()->PlaySound("data/sounds/error.ogg", false);
            refused_ = true;
            refusalTimer_.StartTimer();
            refusal_ = why;
            refusedChar_ = typed.ch;
            lineTimer_.StartTimer();
        }
    }
    return text_ != before;
}

GUI_NameField::REFUSAL GUI_NameField::Check(char c) const
{
    const unsigned char u = static_cast<unsigned char>(c);
    if (IsUndefined(u))
        return REFUSED_UNKNOWN;
    if (!Accepts(c))
        return REFUSED_CHARACTER;
    if (IsFull() || closed_)
        return REFUSED_FULL;
    // A blank after a blank would be a gap where a refused character was.
    if (c == ' ' && !text_.empty() && text_.back() == ' ')
        return REFUSED_BLANK;
    if (rules_.caseRule == CASE_FIRST_OR_SHIFT && text_.empty())
        c = UpperCase(c);
    return Fits(c) ? REFUSED_NONE : REFUSED_FULL;
}

bool GUI_NameField::Type(char c)
{
    if (const REFUSAL why = Check(c); why != REFUSED_NONE) {
        closed_ = closed_ || why == REFUSED_FULL;
        return false;
    }
    if (rules_.caseRule == CASE_FIRST_OR_SHIFT && text_.empty())
        c = UpperCase(c);
    text_ += c;
    return true;
}

void GUI_NameField::Backspace()
{
    if (!text_.empty())
        text_.pop_back();
    closed_ = false;
    // A line saying the name had no room left would no longer be so.
    if (refusal_ == REFUSED_FULL)
        refusal_ = REFUSED_NONE;
}

void GUI_NameField::SetText(const std::string& text)
{
    // A new name replaces whatever the line was about.
    refusal_ = REFUSED_NONE;
    text_.clear();
    closed_ = false;
    for (char c : text) {
        if (!Accepts(c))
            continue;
        if (IsFull() || !Fits(c)) {
            closed_ = true;
            break;
        }
        text_ += c;
    }
}

std::string GUI_NameField::GetName() const
{
    const size_t end = text_.find_last_not_of(' ');
    return end == std::string::npos ? std::string() : text_.substr(0, end + 1);
}

bool GUI_NameField::IsBlank() const { return GetName().empty(); }

void GUI_NameField::RestartCaret()
{
    caretTimer_.StartTimer();
    caretVisible_ = true;
}

bool GUI_NameField::CaretVisible()
{
    caretTimer_.Update();
    if (caretTimer_.GetElapsed() > kCaretBlinkMs) {
        caretTimer_.StartTimer();
        caretVisible_ = !caretVisible_;
    }
    return caretVisible_;
}

bool GUI_NameField::ShowsRefusal()
{
    if (refused_) {
        refusalTimer_.Update();
        refused_ = refusalTimer_.GetElapsed() <= kRefusalShownMs;
    }
    return refused_;
}

std::string GUI_NameField::RefusalLine()
{
    if (refusal_ != REFUSED_NONE) {
        lineTimer_.Update();
        if (lineTimer_.GetElapsed() > kRefusalLineMs)
            refusal_ = REFUSED_NONE;
    }
    std::string line;
    switch (refusal_) {
    case REFUSED_CHARACTER:
        line = GTranslation::GetString("NAMEFIELD_REFUSED_CHARACTER");
        GTranslation::ReplaceToken(line, "<CHAR>", std::string(1, refusedChar_));
        break;
    case REFUSED_UNKNOWN:
        line = GTranslation::GetString("NAMEFIELD_REFUSED_UNKNOWN");
        break;
    case REFUSED_FULL:
        return GTranslation::GetString("NAMEFIELD_REFUSED_FULL");
    case REFUSED_BLANK:
        return GTranslation::GetString("NAMEFIELD_REFUSED_BLANK");
    default:
        return {};
    }
    // What the name takes instead: its own marks, one blank between each.
    std::string marks;
    for (char c : rules_.extra) {
        if (c == ' ')
            continue;
        if (!marks.empty())
            marks += ' ';
        marks += c;
    }
    const bool blanks = rules_.extra.find(' ') != std::string::npos;
    std::string takes = GTranslation::GetString(marks.empty() ? (blanks ? "NAMEFIELD_TAKES_PLAIN" : "NAMEFIELD_TAKES_ONLY")
                                                : (blanks ? "NAMEFIELD_TAKES" : "NAMEFIELD_TAKES_NOBLANK"));
    GTranslation::ReplaceToken(takes, "<CHARS>", marks);
    return line + " " + takes;
}

void GUI_NameField::SetRefusalPlace(float left, float top, float width, int size)
{
    placeSet_ = true;
    placeLeft_ = left;
    placeTop_ = top;
    placeWidth_ = width;
    placeSize_ = size;
}

void GUI_NameField::DrawRefusalLine(float defaultTop)
{
    refusalBox_ = tagRECT {};
    const std::string line = RefusalLine();
    if (line.empty())
        return;
    const float left = placeSet_ ? placeLeft_ : 0.0f;
    const float top = placeSet_ ? placeTop_ : defaultTop;
    const float width = placeSet_ ? placeWidth_ : D3DEngine::W;
    const int size = placeSet_ ? placeSize_ : kRefusalLineSize;
    const float room = width - 2.0f * float(kLinePadX);
    const std::string shown = GUI_FitText(line, kBoldFontName, size, room);
    GDIText::SetFont(kBoldFontName, size, false);
    const int textWidth = int(GDIText::GetStringWidth(shown) + 0.5f);
    const int centre = int(left + width / 2.0f);
    SetRect(&refusalBox_, centre - textWidth / 2 - kLinePadX, int(top), centre + textWidth / 2 + kLinePadX,
            int(top) + GDIText::GetLineHeight() + 2 * kLinePadY);
    // A dark band under the words, so that they read on any backdrop.
    D3DEngine* d3d = GetD3DEngine();
    d3d->SetTexture(0, 0);
    d3d->FillRect(refusalBox_, PackColor(0, 0, 0, 200));
    d3d->FrameRect(refusalBox_, PackColor(kLineRed, kLineGreen, kLineBlue, 160));
    GDIText::AddChunk(float(refusalBox_.left), float(refusalBox_.top + kLinePadY), shown, kBoldFontName, size,
                      float(refusalBox_.right - refusalBox_.left), GTEXTALIGN_CENTRE, kLineRed, kLineGreen, kLineBlue);
}

void GUI_NameField::DrawCaret(float x, float top, float height, uint32_t colour)
{
    DrawRefusalLine(top + height + 6.0f);
    tagRECT r;
    if (ShowsRefusal()) {
        SetRect(&r, int(x + 2.0f), int(top - 2.0f), int(x + 12.0f), int(top + height + 2.0f));
        GetD3DEngine()->FillRect(r, kRefusalColour);
        return;
    }
    if (!CaretVisible())
        return;
    SetRect(&r, int(x + 2.0f), int(top), int(x + 5.0f), int(top + height));
    GetD3DEngine()->FillRect(r, colour);
}
