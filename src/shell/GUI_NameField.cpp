#include "shell/GUI_NameField.h"

#include "engine/Utilities.h"
#include "engine/gfx/D3DEngine.h"
#include "port/sdl/PortEvent.h"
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
    // The caret stands at the end: either key takes the character before it.
    if (typed.key == kKeyBackspace || typed.key == kKeyForwardDelete)
        Backspace();
    else if (typed.ch != 0 && !Type(typed.ch)) {
        // Refused: heard, and seen in the field.
        GUI_GetSounds()->PlaySound("data/sounds/error.ogg", false);
        refused_ = true;
        refusalTimer_.StartTimer();
    }
    return text_ != before;
}

bool GUI_NameField::Type(char c)
{
    if (!Accepts(c) || IsFull())
        return false;
    // A blank after a blank would be a gap where a refused character was.
    if (c == ' ' && !text_.empty() && text_.back() == ' ')
        return false;
    if (rules_.caseRule == CASE_FIRST_OR_SHIFT && text_.empty())
        c = UpperCase(c);
    if (!Fits(c))
        return false;
    text_ += c;
    return true;
}

void GUI_NameField::Backspace()
{
    if (!text_.empty())
        text_.pop_back();
}

void GUI_NameField::SetText(const std::string& text)
{
    text_.clear();
    for (char c : text) {
        if (IsFull())
            break;
        if (!Accepts(c))
            continue;
        if (!Fits(c))
            break;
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

void GUI_NameField::DrawCaret(float x, float top, float height, uint32_t colour)
{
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
