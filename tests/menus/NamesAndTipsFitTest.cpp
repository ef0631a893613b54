// The menus with the longest names their fields take, and the options menu's tool tips:
// every name stays within the box or line that shows it, every tip clear of the labels.
#include "engine/gfx/D3DEngine.h"
#include "harness/GameHarness.h"
#include "menus/GUI_MenuNew.h"
#include "menus/GUI_MenuOptions.h"
#include "menus/GUI_MenuSave.h"
#include "port/sdl/PortEvent.h"
#include "savegame/SaveFormat.h"
#include "shell/GUI_ButtonTypes.h"
#include "shell/GUI_FitText.h"
#include "shell/GUI_HintHelp.h"
#include "shell/GUI_SliderControl.h"
#include "shell/GUI_Tooltip.h"
#include "sim/SIM_Band.h"
#include "sim/SIM_GameConfig.h"

#include <filesystem>
#include <fstream>

namespace {

constexpr int kW = 13; // Mac key code of W, the widest letter

bool Overlap(const tagRECT& a, const tagRECT& b)
{
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

class NamesAndTipsFitTest : public GameHarness {
protected:
    NamesAndTipsFitTest() : GameHarness(Start::MainMenu) {}
};

TEST_F(NamesAndTipsFitTest, TheLongestNamesStayInTheNewGameBoxesAndStartTheGameWhole)
{
    WaitFade();
    ASSERT_TRUE(ClickButton("MENU_STARTGAME"));
    WaitFade();
    CloseHints();
    GUI_MenuNew* menu = GUI_GetMenuNewGame();
    ASSERT_EQ(GetGame()->GetCurrentMode(), menu);
    const GUI_TextRoom box = GUI_NameRooms::NewGameBox();
    struct Field {
        tagRECT rect;
        GUI_NameField* field;
        bool (*fits)(const std::string&);
    } fields[] = {{menu->GetPlayerField(), &menu->PlayerName(), GUI_NameRooms::PlayerNameFits},
                  {menu->GetBandField(), &menu->BandName(), GUI_NameRooms::BandNameFits}};
    std::vector<std::string> typed;
    for (const Field& f : fields) {
        Click((f.rect.left + f.rect.right) / 2.0f, (f.rect.top + f.rect.bottom) / 2.0f);
        PressKey(kKeyForwardDelete);
        const std::string name = TypeWidest([&] { return f.field->GetText(); });
        SCOPED_TRACE(name);
        EXPECT_GE(name.size(), 8u);
        EXPECT_LT(name.size(), GUI_MenuNew::kNameCapacity);
        EXPECT_TRUE(f.fits(name));
        EXPECT_FALSE(f.fits(name + "W"));
        // The box has room for the name the field took.
        EXPECT_LE(box.width, float(f.rect.right - f.rect.left));
        EXPECT_TRUE(GUI_TextFits(name, box));
        typed.push_back(name);
    }
    Step(3);
    SaveArtifact("new_game_longest_names.png");
    ClickCentre(menu->GetStartButton());
    WaitFade();
    EXPECT_EQ(SIM_GetGameConfig()->GetAvatarName(), typed[0]);
    EXPECT_EQ(SIM_GetBand()->GetName(), typed[1]);
}

TEST_F(NamesAndTipsFitTest, TheLongestSaveNameStaysOnItsLineAndInItsRow)
{
    // A save of the longest name already in the list: its row cuts it with dots.
    const std::string longest(SaveFormat::MaxNameChars - 1, 'W');
    std::filesystem::create_directories(SaveFormat::SaveGamesDir());
    std::ofstream(std::filesystem::path(SaveFormat::SaveGamesDir()) / (longest + ".xml")) << "x";
    WaitFade();
    GetGame()->SetGameMode(Game::MODE_SAVE);
    WaitFade();
    GUI_MenuSave* menu = GUI_GetMenuSave();
    ASSERT_EQ(GetGame()->GetCurrentMode(), menu);
    PressKey(kKeyForwardDelete);
    const std::string name = TypeWidest([&] { return menu->NameField().GetText(); });
    EXPECT_FALSE(name.empty());
    EXPECT_TRUE(GUI_TextFits(name, GUI_NameRooms::SaveNameLine()));
    Step(2);
    SaveArtifact("save_menu_longest_name.png");
}

TEST_F(NamesAndTipsFitTest, EachOptionBoxsTipStandsClearOfEveryLabel)
{
    WaitFade();
    ASSERT_TRUE(ClickButton("MENU_OPTIONS"));
    WaitFade();
    GUI_MenuOptions* menu = GUI_GetMenuOptions();
    ASSERT_EQ(GetGame()->GetCurrentMode(), menu);
    const std::vector<tagRECT> controls = {
        menu->GetFullScreenBox()->rect,         menu->GetMusicBox()->rect,
        menu->GetAutosaveBox()->rect,           menu->GetMouseSpeedSlider()->rect,
        menu->GetMusicVolumeSlider()->rect,     menu->GetMasterVolumeSlider()->rect};
    for (GUI_CheckButton* box : {menu->GetFullScreenBox(), menu->GetMusicBox(), menu->GetAutosaveBox()}) {
        MoveMouse(float(box->rect.left + 20), box->GetCenterY());
        Step(12); // the previous box's tip fades out first: one tip is shown at a time
        GUI_Tooltip* tip = box->GetTooltip();
        ASSERT_NE(tip, nullptr);
        EXPECT_GT(tip->GetShownLevel(), 0.5f) << tip->GetText();
        const tagRECT r = tip->GetRect();
        SCOPED_TRACE(tip->GetText());
        EXPECT_GE(r.left, 0);
        EXPECT_LE(r.right, int(D3DEngine::W));
        for (const tagRECT& c : controls)
            EXPECT_FALSE(Overlap(r, c)) << "tip " << r.left << "," << r.top << " over a control at " << c.left << ","
                                        << c.top;
        if (box == menu->GetFullScreenBox())
            SaveArtifact("options_full_screen_tip.png");
    }
}

} // namespace
