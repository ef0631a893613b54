// Names fitted to the room a place gives them: the "..." cut in the game's own fonts, and a
// name field held to a width, for typed and for set text.
#include "engine/gfx/GDIText.h"
#include "harness/GameHarness.h"
#include "shell/GUI_FitText.h"
#include "shell/GUI_Fonts.h"
#include "shell/GUI_NameField.h"

#include <algorithm>

namespace {

using FitTextTest = ToolkitHarness;

constexpr int kW = 13; // Mac key code of W

TEST_F(FitTextTest, ATextTooWideIsCutAtTheLongestStartThatFitsWithItsDots)
{
    const GUI_TextRoom room {kBoldFontName, 14, 120.0f};
    struct Case {
        std::string text;
        bool cut;
    } cases[] = {
        {"", false},
        {"Amy", false},
        {std::string(40, 'W'), true},
        {"Wendy Worthington-Wallace", true},
        {"Wendy                         Worthington", true}, // blanks before the cut go
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const std::string shown = GUI_FitText(c.text, room);
        EXPECT_LE(GUI_TextWidth(shown, room), room.width);
        if (!c.cut) {
            EXPECT_EQ(shown, c.text);
            continue;
        }
        ASSERT_GE(shown.size(), 3u);
        ASSERT_EQ(shown.substr(shown.size() - 3), "...");
        const std::string kept = shown.substr(0, shown.size() - 3);
        EXPECT_EQ(c.text.rfind(kept, 0), 0u);
        EXPECT_NE(kept.back(), ' ');
        // One character more would not have fitted (blanks aside).
        size_t next = kept.size();
        while (next < c.text.size() && c.text[next] == ' ')
            ++next;
        EXPECT_GT(GUI_TextWidth(c.text.substr(0, next + 1) + "...", room), room.width);
    }
}

// A folder's path wider than the room would run out of its message: wrapped, it is cut
// into lines that fit, after a '/' where one falls inside the room, and reads whole again
// when the lines are put together; words that fit are left as they are.
TEST_F(FitTextTest, AWordWiderThanTheRoomIsCutIntoLinesThatFitAtItsSlashes)
{
    const GUI_TextRoom room {kBoldFontName, 16, 200.0f};
    const std::string path = "/home/player/.config/zelvaamplivance/savegames";
    struct Case {
        std::string text;
        bool atSlashes; // every cut line but the last ends with '/'
    } cases[] = {
        {"The folder " + path + " cannot be written to.", true},
        {std::string(60, 'W'), false}, // no slash: cut where the room ends
        {"Short words only stay as they are, wrapped at blanks.", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const std::vector<std::string> lines = GUI_WrapLines(c.text, room);
        std::string joined;
        for (const std::string& line : lines) {
            EXPECT_LE(GUI_TextWidth(line, room), room.width) << line;
            joined += line;
        }
        const auto letters = [](std::string text) {
            std::erase(text, ' ');
            return text;
        };
        EXPECT_EQ(letters(joined), letters(c.text)) << "nothing lost";
        if (c.atSlashes) {
            const auto slashEnds = std::count_if(lines.begin(), lines.end(), [](const std::string& l) { return l.back() == '/'; });
            EXPECT_GE(slashEnds, 1);
        }
        // The engine's own wrap, at blanks, cuts the path at the same places.
        const std::string broken = GUI_BreakLongWords(c.text, room);
        GDIText::SetFont(room.font, room.size, false);
        EXPECT_EQ(GDIText::GetTextHeight(broken.c_str(), room.width),
                  int(lines.size()) * GDIText::GetTextHeight("X", room.width));
    }
    EXPECT_EQ(GUI_BreakLongWords("Short words only", room), "Short words only");
}

TEST_F(FitTextTest, MeasuringLeavesTheCallersFontAsItWas)
{
    GDIText::SetFont("Journal", 48, false);
    GDIFont* chosen = GDIText::GetCurrentFont();
    GUI_FitText(std::string(80, 'W'), GUI_TextRoom {kBoldFontName, 14, 100.0f});
    EXPECT_EQ(GDIText::GetCurrentFont(), chosen);
}

TEST_F(FitTextTest, AFieldTakesNoCharacterPastItsWidthTypedOrSet)
{
    const GUI_TextRoom room {kBoldFontName, 24, 150.0f};
    GUI_NameField field;
    field.SetWidthLimit([&](const std::string& text) { return GUI_TextFits(text, room); });
    for (int i = 0; i < 40; ++i)
        field.HandleTyped({'W', -1});
    const std::string longest = field.GetText();
    EXPECT_GT(longest.size(), 3u);
    EXPECT_LT(longest.size(), 40u);
    EXPECT_TRUE(GUI_TextFits(longest, room));
    EXPECT_FALSE(field.Type('W'));
    // Room again after a Backspace.
    field.Backspace();
    EXPECT_TRUE(field.Type('W'));
    // A set text (a random name, a saved one) is cut where typing would have stopped.
    field.SetText(std::string(40, 'W'));
    EXPECT_EQ(field.GetText(), longest);
}

} // namespace
