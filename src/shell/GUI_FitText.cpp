#include "shell/GUI_FitText.h"

#include "engine/gfx/D3DEngine.h"
#include "engine/gfx/GDIText.h"
#include "shell/GUI_Fonts.h"

#include <algorithm>
#include <vector>

namespace {

const char kEllipsis[] = "...";

// The longest start of the text that, with the ellipsis after it, is no wider than the
// room; trailing blanks of that start are dropped ("Long name..." not "Long name ...").
template <typename Width>
std::string CutToFit(const std::string& text, float room, Width width)
{
    if (width(text) <= room)
        return text;
    // A longer start is never narrower: the longest that fits is found by halving.
    size_t fits = 0, tooWide = text.size();
    while (tooWide - fits > 1) {
        const size_t mid = (fits + tooWide) / 2;
        (width(text.substr(0, mid) + kEllipsis) <= room ? fits : tooWide) = mid;
    }
    size_t keep = fits;
    while (keep > 0 && text[keep - 1] == ' ')
        --keep;
    return text.substr(0, keep) + kEllipsis;
}

// A word wider than the room, cut into pieces that fit: after a '/' where one falls inside
// the room (a folder's path reads best so), else where the room ends.
std::vector<std::string> CutWord(const std::string& word, const GUI_TextRoom& room)
{
    std::vector<std::string> pieces;
    std::string rest = word;
    while (rest.size() > 1 && GUI_TextWidth(rest, room) > room.width) {
        size_t fits = 1; // at least a character a piece, however narrow the room
        while (fits + 1 < rest.size() && GUI_TextWidth(rest.substr(0, fits + 1), room) <= room.width)
            ++fits;
        const size_t slash = rest.find_last_of('/', fits - 1);
        const size_t cut = slash != std::string::npos && slash > 0 ? slash + 1 : fits;
        pieces.push_back(rest.substr(0, cut));
        rest.erase(0, cut);
    }
    pieces.push_back(rest);
    return pieces;
}

} // namespace

std::string GUI_BreakLongWords(const std::string& text, const GUI_TextRoom& room)
{
    std::string out;
    size_t at = 0;
    while (at <= text.size()) {
        const size_t blank = std::min(text.find(' ', at), text.size());
        const std::string word = text.substr(at, blank - at);
        const std::vector<std::string> pieces = CutWord(word, room);
        for (size_t i = 0; i < pieces.size(); ++i)
            out += (i ? " " : "") + pieces[i];
        if (blank < text.size())
            out += ' ';
        at = blank + 1;
    }
    return out;
}

float GUI_TextWidth(const std::string& text, const GUI_TextRoom& room)
{
    // Measured in the room's font without changing the font the caller has chosen.
    GDIFont* before = GDIText::GetCurrentFont();
    GDIText::SetFont(room.font, room.size, false);
    const float width = GDIText::GetStringWidth(text);
    if (before)
        GDIText::SetFont(before->name.c_str(), before->size, before->italic);
    return width;
}

bool GUI_TextFits(const std::string& text, const GUI_TextRoom& room)
{
    return GUI_TextWidth(text, room) <= room.width;
}

std::string GUI_FitText(const std::string& text, const GUI_TextRoom& room)
{
    return CutToFit(text, room.width, [&](const std::string& t) { return GUI_TextWidth(t, room); });
}

std::string GUI_FitText(const std::string& text, const char* font, int size, float width)
{
    return GUI_FitText(text, GUI_TextRoom {font, size, width});
}

std::vector<std::string> GUI_WrapLines(const std::string& wholeText, const GUI_TextRoom& room)
{
    const std::string text = GUI_BreakLongWords(wholeText, room);
    std::vector<std::string> lines;
    std::string line;
    size_t at = 0;
    while (at < text.size()) {
        const size_t blank = text.find(' ', at);
        const std::string word = text.substr(at, blank == std::string::npos ? std::string::npos : blank - at);
        at = blank == std::string::npos ? text.size() : blank + 1;
        if (word.empty()) {
            if (!line.empty())
                line += ' '; // a wider gap the text keeps between its parts
            continue;
        }
        const std::string longer = line.empty() ? word : line + " " + word;
        if (!line.empty() && GUI_TextWidth(longer, room) > room.width) {
            lines.push_back(line);
            line = word;
        } else {
            line = longer;
        }
    }
    if (!line.empty() || lines.empty())
        lines.push_back(line);
    // A row ends at its last word: trailing blanks would push a centred row aside.
    for (std::string& row : lines)
        row.erase(row.find_last_not_of(' ') + 1);
    return lines;
}

std::string GUI_FitLines(const std::string& text, const GUI_TextRoom& room, int lines)
{
    // Measured in the room's font without changing the font the caller has chosen.
    GDIFont* before = GDIText::GetCurrentFont();
    GDIText::SetFont(room.font, room.size, false);
    const float oneLine = float(GDIText::GetTextHeight("X", room.width));
    const float allowed = oneLine * float(std::max(lines, 1)) + 0.5f;
    // Cutting a longer start never takes fewer lines: the cut is a width of a kind.
    const std::string fitted = CutToFit(text, allowed, [&room](const std::string& t) {
        return float(GDIText::GetTextHeight(t.c_str(), room.width));
    });
    if (before)
        GDIText::SetFont(before->name.c_str(), before->size, before->italic);
    return fitted;
}

namespace GUI_NameRooms {

GUI_TextRoom NewGameBox() { return {kBoldFontName, 24, 340.0f}; }

GUI_TextRoom PublicityMember() { return {kBoldFontName, 14, 156.0f}; }

GUI_TextRoom GigTitle() { return {"Journal", 50, D3DEngine::W - 40.0f}; }

// Inside the paper the line is written on (40 in from each side), with a margin.
GUI_TextRoom SongLine() { return {"Journal", 48, D3DEngine::W - 124.0f}; }

GUI_TextRoom AlbumLine() { return {"Journal", 44, 560.0f}; }

// The dialog is 550 wide; its close button takes the last 34 of them.
GUI_TextRoom AlbumDetailsTitle() { return {nullptr, 32, 470.0f}; }

GUI_TextRoom SaveNameLine() { return {kBoldFontName, 24, D3DEngine::W - 160.0f}; }

bool PlayerNameFits(const std::string& name)
{
    return GUI_TextFits(name, NewGameBox()) && GUI_TextFits(name, PublicityMember());
}

bool BandNameFits(const std::string& name)
{
    return GUI_TextFits(name, NewGameBox()) && GUI_TextFits(name, GigTitle());
}

} // namespace GUI_NameRooms
