// The menus with the longest names their fields take, and the menus' tool tips: every
// name stays within the box or line that shows it, every tip clear of the labels and
// inside the picture, the save lists' arrows' tips clear of the lists and buttons.
#include "engine/gfx/D3DEngine.h"
#include "harness/GameHarness.h"
#include "menus/GUI_MenuLoad.h"
#include "menus/GUI_MenuNew.h"
#include "menus/GUI_MenuOptions.h"
#include "menus/GUI_MenuSave.h"
#include "port/sdl/PortEvent.h"
#include "savegame/SaveFormat.h"
#include "shell/GUIButtonList.h"
#include "shell/GUI_ButtonTypes.h"
#include "shell/GUI_FitText.h"
#include "shell/GUI_HintHelp.h"
#include "shell/GUI_SliderControl.h"
#include "shell/GUI_Tooltip.h"
#include "sim/SIM_Band.h"
#include "sim/SIM_GameConfig.h"

#include <filesystem>
#include <fstream>
#include <functional>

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

// Every menu, with more saves than its list shows: the tip of each control, wherever on
// it the pointer rests, lies inside the picture. At the end of a save list its greyed down
// arrow says so beside it, over neither the list nor a button (Main Menu below it once
// had its label hidden by it).
TEST_F(NamesAndTipsFitTest, EveryMenuTipStaysInThePictureAndTheListsArrowsTipsBesideThem)
{
    std::filesystem::create_directories(SaveFormat::SaveGamesDir());
    for (int i = 0; i < 12; ++i)
        std::ofstream(std::filesystem::path(SaveFormat::SaveGamesDir()) / ("career " + std::to_string(i) + ".xml"))
            << "x";
    WaitFade();
    struct Menu {
        Game::GAMEMODE mode;
        // The list's down arrow, and the list's rows, where the menu has a list.
        std::function<GUI_ButtonBase*()> down;
        std::function<std::vector<GUI_ButtonBase*>()> rows;
    };
    const std::vector<Menu> menus = {
        {Game::MODE_MAINMENU, nullptr, nullptr},
        {Game::MODE_OPTIONS, nullptr, nullptr},
        {Game::MODE_NEWGAME, nullptr, nullptr},
        {Game::MODE_LOAD, [] { return GUI_GetMenuLoad()->GetScrollDownButton(); },
         [] {
             std::vector<GUI_ButtonBase*> rows;
             for (const auto& slot : GUI_GetMenuLoad()->GetSlots())
                 rows.push_back(slot.get());
             return rows;
         }},
        {Game::MODE_SAVE, [] { return GUI_GetMenuSave()->GetScrollDownButton(); },
         [] {
             std::vector<GUI_ButtonBase*> rows;
             for (const auto& slot : GUI_GetMenuSave()->GetSlots())
                 rows.push_back(slot.get());
             return rows;
         }},
    };
    for (const Menu& m : menus) {
        SCOPED_TRACE(testing::Message() << "game mode " << m.mode);
        GetGame()->SetGameMode(m.mode);
        WaitFade();
        CloseHints();
        auto* list = dynamic_cast<GUIButtonList*>(GetGame()->GetCurrentMode());
        ASSERT_NE(list, nullptr);
        std::vector<GUI_ButtonBase*> buttons = list->Buttons();
        std::vector<GUI_ButtonBase*> rows = m.rows ? m.rows() : std::vector<GUI_ButtonBase*> {};
        buttons.insert(buttons.end(), rows.begin(), rows.end());
        for (const std::string& problem : WalkTips(buttons))
            ADD_FAILURE() << problem;
        if (!m.down)
            continue;
        // Down to the end of the list.
        GUI_ButtonBase* down = m.down();
        for (int i = 0; i < 20 && down->GetEnabled(); ++i) {
            ClickCentre(down);
            Step();
        }
        ASSERT_FALSE(down->GetEnabled());
        Hover(float(down->rect.right - 3), float(down->rect.bottom - 3), 12);
        const GUI_Tooltip* tip = down->GetTooltip();
        ASSERT_NE(tip, nullptr);
        ASSERT_GT(tip->GetShownLevel(), 0.9f);
        const tagRECT r = tip->GetRect();
        EXPECT_TRUE(r.left >= 0 && r.top >= 0 && r.right < int(D3DEngine::W) && r.bottom < int(D3DEngine::H));
        rows = m.rows();
        for (const GUI_ButtonBase* other : list->Buttons()) {
            if (other == down || !other->IsVisible())
                continue;
            EXPECT_FALSE(Overlap(r, other->GetRect()))
                << "the tip at " << r.left << "," << r.top << " over a button at " << other->rect.left << ","
                << other->rect.top;
        }
        for (const GUI_ButtonBase* row : rows)
            EXPECT_FALSE(Overlap(r, row->GetRect())) << "the tip over the row at " << row->rect.left << "," << row->rect.top;
        SaveArtifact("list_end_tip_mode_" + std::to_string(m.mode) + ".png");
    }
}

} // namespace
