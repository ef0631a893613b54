// The typed-name field: what it accepts, its capacity and upper-case rules, the editing
// keys, the blank-name rule, the caret on the game clock and the line that explains a
// refused character.
#include "port/Cp1252.h"
#include "port/sdl/PortEvent.h"
#include "shell/GUI_NameField.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

using Typed = CBaseInputManager::Typed;

// Types each character of the text (cp1252) into the field.
void TypeInto(GUI_NameField& field, const std::string& text)
{
    for (char c : text)
        field.HandleTyped(Typed {c, -1});
}

void Press(GUI_NameField& field, int key) { field.HandleTyped(Typed {0, key}); }

class NameFieldTest : public SandboxTest {};

TEST_F(NameFieldTest, AcceptsLettersDigitsAndTheCallersExtrasOnly)
{
    GUI_NameField names; // the name fields' rules: apostrophe, hyphen and space
    struct Case {
        char c;
        bool taken;
    };
    for (const Case& c : {Case {'a', true}, Case {'1', true}, Case {'-', true}, Case {'\'', true}, Case {' ', true},
                          Case {',', false}, Case {'.', false}, Case {'\r', false}, Case {'\t', false},
                          Case {char(0xE9), true},   // e acute
                          Case {char(0x9A), true},   // s caron
                          Case {char(0xD7), false},  // the multiplication sign is no letter
                          Case {char(0x80), false}}) // nor the euro sign
    {
        const size_t before = names.Length();
        EXPECT_EQ(names.HandleTyped(Typed {c.c, -1}), c.taken) << int(c.c);
        EXPECT_EQ(names.Length(), before + (c.taken ? 1 : 0)) << int(c.c);
    }
    EXPECT_EQ(names.GetText(), "A1-' \xE9\x9A");

    GUI_NameField::Rules saves;
    saves.extra = "-',. ";
    saves.caseRule = GUI_NameField::CASE_AS_TYPED;
    GUI_NameField save(saves);
    TypeInto(save, "a,.bA&");
    EXPECT_EQ(save.GetText(), "a,.bA"); // no upper case unless typed
}

TEST_F(NameFieldTest, FirstCharacterIsUpperCaseTheRestAsTyped)
{
    GUI_NameField field;
    TypeInto(field, "abaB");
    EXPECT_EQ(field.GetText(), "AbaB");
    field.Clear();
    TypeInto(field, "b");
    EXPECT_EQ(field.GetText(), "B"); // first again after emptying
    field.Clear();
    TypeInto(field, "\xE9\xFF");
    EXPECT_EQ(field.GetText(), "\xC9\xFF"); // accented capitals of the game's text
}

TEST_F(NameFieldTest, CapacityBackspaceAndForwardDelete)
{
    GUI_NameField field;
    TypeInto(field, std::string(70, 'a'));
    EXPECT_EQ(field.Length(), 62u);
    EXPECT_TRUE(field.IsFull());
    EXPECT_FALSE(field.Type('a'));
    Press(field, kKeyBackspace);
    EXPECT_EQ(field.Length(), 61u);
    EXPECT_TRUE(field.Type('a'));
    // Forward delete takes the last character only (the caret is at the end).
    EXPECT_TRUE(field.HandleTyped(Typed {0, kKeyForwardDelete}));
    EXPECT_EQ(field.Length(), 61u);
    field.Clear();
    EXPECT_FALSE(field.HandleTyped(Typed {0, kKeyForwardDelete}));
    EXPECT_FALSE(field.HandleTyped(Typed {0, kKeyBackspace})); // on an empty field: nothing, no harm
    EXPECT_EQ(field.GetText(), "");

    // Text set from elsewhere keeps the rules too.
    field.SetText(std::string(80, 'x') + "!");
    EXPECT_EQ(field.Length(), 62u);
    field.SetText("Rock & Roll!");
    EXPECT_EQ(field.GetText(), "Rock  Roll");
}

// A letter refused for want of room closes the field to every later one, narrow as it may
// be, so that no name loses its middle; shortening, emptying or setting the text opens it.
TEST_F(NameFieldTest, OnceALetterFindsNoRoomNoLaterOneIsTaken)
{
    // Room for ten units: W takes three, every other character one.
    auto fits = [](const std::string& text) {
        size_t units = 0;
        for (char c : text)
            units += c == 'W' ? 3 : 1;
        return units <= 10;
    };
    struct Case {
        const char* what;
        const char* set;   // the text set before typing, if any
        const char* typed; // "\b" Backspace, "\x7f" forward delete, "#" emptied
        const char* kept;
        bool closed;
    };
    const Case cases[] = {
        {"a wide letter refused, narrow ones after it", nullptr, "abWWWcd", "AbWW", true},
        {"Backspace opens it for what fits, until the next refusal", nullptr, "abWWWcd\bxWyzi", "AbWxWy", true},
        {"forward delete as well", nullptr, "abWWWcd\x7fx", "AbWx", false},
        {"emptied, it starts afresh", nullptr, "abWWWcd#cd", "Cd", false},
        {"a mark refused for what it is closes nothing", nullptr, "ab/cd", "Abcd", false},
        {"a text set past the room is cut and closed", "abWWWcd", "x", "abWW", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GUI_NameField field;
        field.SetWidthLimit(fits);
        if (c.set)
            field.SetText(c.set);
        for (const char* t = c.typed; *t; ++t) {
            if (*t == '#')
                field.Clear();
            else if (*t == '\b' || *t == '\x7f')
                Press(field, *t == '\b' ? kKeyBackspace : kKeyForwardDelete);
            else
                field.HandleTyped(Typed {*t, -1});
        }
        EXPECT_EQ(field.GetText(), c.kept);
        EXPECT_EQ(field.IsClosed(), c.closed);
        if (c.closed) {
            EXPECT_EQ(field.Check('i'), GUI_NameField::REFUSED_FULL);
            EXPECT_FALSE(field.Type('i'));
        }
    }
    // Set anew, a closed field takes again what fits.
    GUI_NameField field;
    field.SetWidthLimit(fits);
    TypeInto(field, "WWWWx");
    field.SetText("ab");
    EXPECT_FALSE(field.IsClosed());
    EXPECT_TRUE(field.Type('c'));
    EXPECT_EQ(field.GetText(), "abc");
}

TEST_F(NameFieldTest, BlankNamesAreNoNamesAndTrailingBlanksAreCut)
{
    struct Case {
        const char* text;
        bool blank;
        const char* name;
    };
    for (const Case& c : {Case {"", true, ""}, Case {"   ", true, ""}, Case {"Ada  ", false, "Ada"},
                          Case {"  Ada Lane ", false, "  Ada Lane"}, Case {"X", false, "X"}}) {
        GUI_NameField field;
        field.SetText(c.text);
        EXPECT_EQ(field.IsBlank(), c.blank) << '"' << c.text << '"';
        EXPECT_EQ(field.GetName(), c.name) << '"' << c.text << '"';
    }
}

TEST_F(NameFieldTest, CaretBlinksOnTheGameClock)
{
    GUI_NameField field;
    EXPECT_TRUE(field.CaretVisible());
    clock.Advance(150);
    EXPECT_TRUE(field.CaretVisible());
    clock.Advance(60); // past 200 ms: flips and starts counting again
    EXPECT_FALSE(field.CaretVisible());
    clock.Advance(150);
    EXPECT_FALSE(field.CaretVisible());
    clock.Advance(60);
    EXPECT_TRUE(field.CaretVisible());
    clock.Advance(250);
    field.RestartCaret();
    EXPECT_TRUE(field.CaretVisible());
}

TEST_F(NameFieldTest, ARefusedCharacterShowsInTheFieldForAWhile)
{
    GUI_NameField::Rules saves;
    saves.extra = "-',. ";
    GUI_NameField field(saves);
    // What the game's text cannot hold arrives as the undefined byte; the markup
    // characters are refused as well. Each shows; a character taken shows nothing.
    for (char refused : {kCp1252Undefined, '<', '>', '%'}) {
        SCOPED_TRACE(int(refused));
        EXPECT_FALSE(field.ShowsRefusal());
        EXPECT_FALSE(field.HandleTyped(Typed {refused, -1}));
        EXPECT_TRUE(field.ShowsRefusal());
        clock.Advance(500);
        EXPECT_TRUE(field.ShowsRefusal());
        clock.Advance(150);
        EXPECT_FALSE(field.ShowsRefusal());
    }
    EXPECT_TRUE(field.HandleTyped(Typed {'a', -1}));
    Press(field, kKeyBackspace);
    EXPECT_FALSE(field.ShowsRefusal());
    // A full field refuses too, and says so.
    field.SetText(std::string(62, 'a'));
    EXPECT_FALSE(field.HandleTyped(Typed {'a', -1}));
    EXPECT_TRUE(field.ShowsRefusal());
}

// The line under the field says what was refused and what the name takes instead, in the
// game's own words. It stays long enough to read, however the typing goes on after it.
TEST_F(NameFieldTest, ARefusalLeavesALineThatSaysWhatTheNameCannotHold)
{
    namespace fs = std::filesystem;
    fs::create_directories(resources.Path() / "data");
    fs::copy_file(fs::path(GameDir()) / "data/strings.ini", resources.Path() / "data/strings.ini");
    GUI_NameField::Rules saves;
    saves.extra = "'-,. ";
    saves.capacity = 8;
    struct Case {
        const char* name;
        std::string before; // the text when the character comes
        char typed;
        GUI_NameField::REFUSAL why;
        std::vector<std::string> says;
    };
    const std::string takes = "Use letters, digits, spaces and ' - , .";
    const std::vector<Case> cases = {
        {"a mark the name does not take", "my", '/', GUI_NameField::REFUSED_CHARACTER, {"cannot hold '/'", takes}},
        {"a file-name mark", "my", ':', GUI_NameField::REFUSED_CHARACTER, {"cannot hold ':'", takes}},
        {"a markup mark", "my", '<', GUI_NameField::REFUSED_CHARACTER, {"cannot hold '<'", takes}},
        {"a letter of another alphabet", "my", kCp1252Undefined, GUI_NameField::REFUSED_UNKNOWN,
         {"cannot show that character", takes}},
        {"no room left", "abcdefgh", 'a', GUI_NameField::REFUSED_FULL, {"as long as this name can be"}},
        {"a second blank", "my ", ' ', GUI_NameField::REFUSED_BLANK, {"One space between words"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GUI_NameField field(saves);
        field.SetText(c.before);
        EXPECT_EQ(field.RefusalLine(), "");
        EXPECT_EQ(field.Check(c.typed), c.why);
        EXPECT_FALSE(field.HandleTyped(Typed {c.typed, -1}));
        EXPECT_EQ(field.LastRefusal(), c.why);
        const std::string line = field.RefusalLine();
        for (const std::string& part : c.says)
            EXPECT_NE(line.find(part), std::string::npos) << line;
    }

    // What comes after a refusal: the line stays through typing and editing until its time
    // is up; another refusal replaces it; a name set anew ends it, and so does room made
    // after a refusal for the want of it.
    struct Next {
        const char* name;
        std::string before; // the text when the refused character comes
        char refused;
        std::function<void(GUI_NameField&)> then;
        bool stays;
        const char* says; // what the line says after it, while it stays
    };
    const auto typing = [](const std::string& text) { return [text](GUI_NameField& f) { TypeInto(f, text); }; };
    const auto press = [](int key) { return [key](GUI_NameField& f) { Press(f, key); }; };
    const std::vector<Next> nexts = {
        {"letters typed on at once", "my", '/', typing("abc"), true, "'/'"},
        {"Backspace", "my", '/', press(kKeyBackspace), true, "'/'"},
        {"forward delete", "my", '/', press(kKeyForwardDelete), true, "'/'"},
        {"a second blank, then a letter", "my ", ' ', typing("x"), true, "One space"},
        {"another refusal", "my", '/', typing("?"), true, "'?'"},
        {"a new name", "my", '/', [](GUI_NameField& f) { f.SetText("new"); }, false, ""},
        {"the field emptied", "my", '/', [](GUI_NameField& f) { f.Clear(); }, false, ""},
        {"room made in a full name", "abcdefgh", 'a', press(kKeyBackspace), false, ""},
    };
    for (const Next& next : nexts) {
        SCOPED_TRACE(next.name);
        GUI_NameField field(saves);
        field.SetText(next.before);
        EXPECT_FALSE(field.HandleTyped(Typed {next.refused, -1}));
        ASSERT_NE(field.RefusalLine(), "");
        clock.Advance(100);
        next.then(field);
        if (!next.stays) {
            EXPECT_EQ(field.RefusalLine(), "");
            continue;
        }
        EXPECT_NE(field.RefusalLine().find(next.says), std::string::npos) << field.RefusalLine();
        // Long enough to read from the (last) refusal, then gone.
        clock.Advance(int(GUI_NameField::kRefusalLineMs) - 200);
        EXPECT_NE(field.RefusalLine(), "");
        clock.Advance(300);
        EXPECT_EQ(field.RefusalLine(), "");
    }

    // A field whose marks leave out the blank says so.
    GUI_NameField::Rules noBlank;
    noBlank.extra = "-";
    GUI_NameField tight(noBlank);
    TypeInto(tight, " ");
    EXPECT_NE(tight.RefusalLine().find("Use letters, digits and -"), std::string::npos) << tight.RefusalLine();
}

} // namespace
