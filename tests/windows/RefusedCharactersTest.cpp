// Every place the player types a name, inside the real game: a character the name cannot
// hold (a mark the name does not take, a letter of another alphabet) leaves a line under
// the field that says so, clear of the screen's controls, and the line goes once the next
// character is taken.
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

// One name entry: how to get to it with its field taking the typing, the field (when the
// screen lets it be seen), where its name stands and the controls the line must leave free.
struct Entry {
    const char* name;
    std::function<void()> open;
    std::function<GUI_NameField*()> field;
    std::function<tagRECT()> nameLine;
    std::function<std::vector<GUI_ButtonBase*>()> controls;
};

std::vector<GUI_ButtonBase*> ButtonsOf(const GUIButtonList* window)
{
    return window ? window->Buttons() : std::vector<GUI_ButtonBase*> {};
}

TEST_F(RefusedCharactersTest, EveryNameEntrySaysUnderItsFieldWhatTheNameCannotHold)
{
    const float W = D3DEngine::W, H = D3DEngine::H;
    const std::vector<Entry> entries = {
        {"song",
         [] { GUI_JigSaw::Create(SIM_Song::CreateNew(SIM_GetRiza()->GetValue("inspiration")), true); },
         [] { return nullptr; }, [W] { return tagRECT {0, 130, int(W), 175}; },
         [] { return ButtonsOf(GUI_JigSaw::PTheWindow.Get()); }},
        {"album", [] { GUI_NewAlbum::Create(); }, [] { return &GUI_NewAlbum::PTheWindow->NameField(); },
         [W] { return tagRECT {0, 110, int(W), 175}; },
         [] {
             std::vector<GUI_ButtonBase*> all = ButtonsOf(GUI_NewAlbum::PTheWindow.Get());
             for (GUI_ButtonBase* b : ButtonsOf(GUI_NewAlbum::PTheWindow->GetSelector()))
                 all.push_back(b);
             return all;
         }},
        {"save",
         [this] {
             GetGame()->SetGameMode(Game::MODE_SAVE);
             WaitFade();
         },
         [] { return const_cast<GUI_NameField*>(&GUI_GetMenuSave()->NameField()); },
         [W, H] { return tagRECT {0, int(H / 2.0f + 170.0f), int(W), int(H / 2.0f + 192.0f)}; },
         [] { return GUI_GetMenuSave()->Buttons(); }},
        // Typing before a field is picked goes to the band's name.
        {"band",
         [this] {
             GetGame()->SetGameMode(Game::MODE_NEWGAME);
             WaitFade();
             ASSERT_EQ(GUI_GetMenuNewGame()->GetActiveField(), GUI_MenuNew::FIELD_NONE);
         },
         [] { return &GUI_GetMenuNewGame()->BandName(); }, [] { return GUI_GetMenuNewGame()->GetBandField(); },
         [] { return GUI_GetMenuNewGame()->Buttons(); }},
        {"player",
         [this] {
             const tagRECT& r = GUI_GetMenuNewGame()->GetPlayerField();
             Click((r.left + r.right) / 2.0f, (r.top + r.bottom) / 2.0f);
         },
         [] { return &GUI_GetMenuNewGame()->PlayerName(); }, [] { return GUI_GetMenuNewGame()->GetPlayerField(); },
         [] { return GUI_GetMenuNewGame()->Buttons(); }},
    };
    for (const Entry& e : entries) {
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
        // The next character taken ends it.
        TypeText("a");
        Step();
        if (GUI_NameField* field = e.field()) {
            EXPECT_EQ(field->RefusalLine(), "");
        }
        EXPECT_LE(LinePixels(CaptureFrame(), below), before + 10) << "the line has gone";
        TypeText("\b");
        if (GetGame()->GetCurrentMode() == GUI_GetGUI()) {
            GUI_GetWindowManager()->CloseOnRestart();
            Step(2);
        }
    }
}

} // namespace
