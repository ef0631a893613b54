// The typed-name field: what it accepts, its capacity and upper-case rules, the editing
// keys, the blank-name rule and the caret on the game clock.
#include "port/Cp1252.h"
#include "port/sdl/PortEvent.h"
#include "shell/GUI_NameField.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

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

} // namespace
