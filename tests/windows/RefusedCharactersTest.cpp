// Every place the player types a name, inside the real game: a character the name cannot
// hold (a mark the name does not take, a letter of another alphabet) leaves a line under
// the field that says so, clear of the screen's controls, and the line stays through the
// typing that follows until it has had time to be read. A name typed past the room its field has keeps its whole beginning.
#include "harness/GameHarness.h"

#include "career/SIM_Song.h"
#include "engine/gfx/D3DEngine.h"
#include "menus/GUI_MenuNew.h"
#include "menus/GUI_MenuSave.h"
#include "shell/GUI_ButtonBase.h"
#include "shell/GUI_GUI.h"
#include "shell/GUIButtonList.h"
#include "shell/GUI_HintHelp.h"
#include "shell/GUI_NameField.h"
#include "shell/GUI_WindowBase.h"
#include "shell/GUI_WindowManager.h"
#include "show/GUI_JigSaw.h"
#include "sim/SIM_Riza.h"
#include "windows/GUI_NewAlbum.h"

#include <functional>
#include <vector>

namespace {

// One name entry: how to get to it with its field taking the typing, the field (when the
// screen lets it be seen), where its name stands and the controls the line must leave free.
struct Entry {
    const char* name;
    std::function<void()> open;
    std::function<GUI_NameField*()> field;
    std::function<tagRECT()> nameLine;
    std::function<std::vector<GUI_ButtonBase*>()> controls;
    // The name as the field keeps it.
    std::function<std::string()> text;
};

std::vector<GUI_ButtonBase*> ButtonsOf(const GUIButtonList* window)
{
    return window ? window->Buttons() : std::vector<GUI_ButtonBase*> {};
}

class RefusedCharactersTest : public GameHarness {
protected:
    void SetUp() override
    {
        GameHarness::SetUp();
        for (GUI_HintHelp::HintData* hint : GUI_HintHelp::All)
            hint->shown = true;
    }
    static bool Overlap(const tagRECT& a, const tagRECT& b)
    {
        return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
    }
    // Every name entry of the game, in an order a sitting can go through them: the in-game
    // screens first, then the save menu, then the new-game menu's two names.
    std::vector<Entry> Entries()
    {
        const float W = D3DEngine::W, H = D3DEngine::H;
        return {
            {"song",
             [] { GUI_JigSaw::Create(SIM_Song::CreateNew(SIM_GetRiza()->GetValue("inspiration")), true); },
             [] { return nullptr; }, [W] { return tagRECT {0, 130, int(W), 175}; },
             [] { return ButtonsOf(GUI_JigSaw::PTheWindow.Get()); },
             [] { return GUI_JigSaw::PTheWindow->GetName(); }},
            {"album", [] { GUI_NewAlbum::Create(); }, [] { return &GUI_NewAlbum::PTheWindow->NameField(); },
             [W] { return tagRECT {0, 110, int(W), 175}; },
             [] {
                 std::vector<GUI_ButtonBase*> all = ButtonsOf(GUI_NewAlbum::PTheWindow.Get());
                 for (GUI_ButtonBase* b : ButtonsOf(GUI_NewAlbum::PTheWindow->GetSelector()))
                     all.push_back(b);
                 return all;
             },
             [] { return GUI_NewAlbum::PTheWindow->NameField().GetText(); }},
            {"save",
             [this] {
                 GetGame()->SetGameMode(Game::MODE_SAVE);
                 WaitFade();
             },
             [] { return const_cast<GUI_NameField*>(&GUI_GetMenuSave()->NameField()); },
             [W, H] { return tagRECT {0, int(H / 2.0f + 170.0f), int(W), int(H / 2.0f + 192.0f)}; },
             [] { return GUI_GetMenuSave()->Buttons(); }, [] { return GUI_GetMenuSave()->NameField().GetText(); }},
            // Typing before a field is picked goes to the band's name.
            {"band",
             [this] {
                 GetGame()->SetGameMode(Game::MODE_NEWGAME);
                 WaitFade();
                 ASSERT_EQ(GUI_GetMenuNewGame()->GetActiveField(), GUI_MenuNew::FIELD_NONE);
             },
             [] { return &GUI_GetMenuNewGame()->BandName(); }, [] { return GUI_GetMenuNewGame()->GetBandField(); },
             [] { return GUI_GetMenuNewGame()->Buttons(); }, [] { return GUI_GetMenuNewGame()->BandName().GetText(); }},
            {"player",
             [this] {
                 const tagRECT& r = GUI_GetMenuNewGame()->GetPlayerField();
                 Click((r.left + r.right) / 2.0f, (r.top + r.bottom) / 2.0f);
             },
             [] { return &GUI_GetMenuNewGame()->PlayerName(); }, [] { return GUI_GetMenuNewGame()->GetPlayerField(); },
             [] { return GUI_GetMenuNewGame()->Buttons(); },
             [] { return GUI_GetMenuNewGame()->PlayerName().GetText(); }},
        };
    }
    // Back to the main screen when a window of it has the typing.
    void CloseScreen()
    {
        if (GetGame()->GetCurrentMode() == GUI_GetGUI()) {
            GUI_GetWindowManager()->CloseOnRestart();
            Step(2);
        }
    }
    // The pixels of the line's warm letters inside the rectangle.
    static int LinePixels(const RgbaImage& frame, const tagRECT& r)
    {
        int n = 0;
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x) {
                const uint32_t p = frame.At(x, y);
                const uint32_t red = p & 0xFF, green = (p >> 8) & 0xFF, blue = (p >> 16) & 0xFF;
                n += red > 200 && green > 140 && green < 230 && blue < 150;
            }
        return n;
    }
};

TEST_F(RefusedCharactersTest, EveryNameEntrySaysUnderItsFieldWhatTheNameCannotHold)
{
    const float W = D3DEngine::W, H = D3DEngine::H;
    for (const Entry& e : Entries()) {
        SCOPED_TRACE(e.name);
        e.open();
        Step(2);
        const tagRECT name = e.nameLine();
        // Below the name: where the line is drawn, and nowhere else.
        const tagRECT below {0, name.bottom, int(W), name.bottom + 60};
        // What is there already in the line's colours (a warm backdrop).
        const int before = LinePixels(CaptureFrame(), below);
        for (const char* typed : {"/", "\xC5\x81" /* a letter of another alphabet */}) {
            SCOPED_TRACE(typed);
            TypeText(typed);
            Step();
            GUI_NameField* field = e.field();
            if (field) {
                EXPECT_NE(field->RefusalLine(), "");
                const tagRECT line = field->RefusalBox();
                EXPECT_GE(line.top, name.bottom - 2) << "under the name";
                EXPECT_TRUE(line.left >= 0 && line.right <= int(W) && line.bottom <= int(H));
                for (const GUI_ButtonBase* b : e.controls()) {
                    if (b->IsVisible()) {
                        EXPECT_FALSE(Overlap(line, b->GetRect()))
                            << "the line " << line.left << "," << line.top << "-" << line.right << "," << line.bottom
                            << " covers a control at " << b->GetRect().left << "," << b->GetRect().top;
                    }
                }
            }
            EXPECT_GT(LinePixels(CaptureFrame(), below), before + 100) << "the line is seen under the name";
        }
        SaveArtifact(std::string("refused_character_") + e.name + ".png");
        // The typing goes on: the line stays to be read, and goes once it has had its time.
        TypeText("a");
        Step();
        EXPECT_GT(LinePixels(CaptureFrame(), below), before + 100) << "the line went with the next letter";
        Step(1, uint32_t(GUI_NameField::kRefusalLineMs));
        if (GUI_NameField* field = e.field()) {
            EXPECT_EQ(field->RefusalLine(), "");
        }
        EXPECT_LE(LinePixels(CaptureFrame(), below), before + 10) << "the line has gone";
        TypeText("\b");
        CloseScreen();
    }
}

// However the name comes (a letter a frame, or all within one frame as a fast hand or a
// paste gives it), once a letter does not fit the field takes none after it, narrow as
// they may be: the name kept is the beginning of what was typed, whole. Backspace opens
// the field again for what fits, and typing on closes it where it closed before.
TEST_F(RefusedCharactersTest, ANameTypedPastItsRoomKeepsItsWholeBeginning)
{
    // Wide letters and narrow ones in turn, longer than any field has room for.
    const std::string typed = "Maximiliana Wolfeschlegelstein Wilhelmina Lilli Mimi Wittgenstein-Williams";
    for (const Entry& e : Entries()) {
        e.open();
        Step(2);
        for (bool oneFrame : {false, true}) {
            SCOPED_TRACE(std::string(e.name) + (oneFrame ? ", within one frame" : ", a letter a frame"));
            ClearField();
            TypeText(typed, oneFrame);
            Step();
            const std::string kept = e.text();
            ASSERT_FALSE(kept.empty());
            EXPECT_LT(kept.size(), typed.size()) << "the field had room for the whole name";
            EXPECT_EQ(kept, typed.substr(0, kept.size()));
            TypeText("\b");
            EXPECT_EQ(e.text(), kept.substr(0, kept.size() - 1));
            if (GUI_NameField* field = e.field()) {
                EXPECT_EQ(field->RefusalLine(), "");
            }
            TypeText(typed.substr(kept.size() - 1), oneFrame);
            EXPECT_EQ(e.text(), kept);
        }
        SaveArtifact(std::string("name_past_its_room_") + e.name + ".png");
        // The menus live on for the process: a full name left in one would meet the next test.
        ClearField();
        CloseScreen();
    }
}

} // namespace
