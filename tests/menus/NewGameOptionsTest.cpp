// The new-game menu and the options menu through the real game, from the main menu.
#include "harness/GameHarness.h"
#include "engine/GTranslation.h"
#include "engine/PrivateProfile.h"
#include "menus/GUI_GameMode.h"
#include "menus/GUI_MenuMain.h"
#include "menus/GUI_MenuNew.h"
#include "menus/GUI_MenuOptions.h"
#include "port/sdl/PortEvent.h"
#include "shell/GUI_Avatar.h"
#include "shell/GUI_Backdrop.h"
#include "shell/GUI_ButtonTypes.h"
#include "shell/GUI_FitText.h"
#include "shell/GUI_GUI.h"
#include "shell/GUI_HintHelp.h"
#include "shell/GUI_SliderControl.h"
#include "shell/GUI_Sounds.h"
#include "shell/GUI_Tooltip.h"
#include "shell/GUI_WindowManager.h"
#include "sim/SIM_Band.h"
#include "sim/SIM_GameConfig.h"
#include "sim/SIM_PlayerOptions.h"

#include <filesystem>

namespace {

class MenusTest : public GameHarness {
protected:
    MenusTest() : GameHarness(Start::MainMenu) {}
    void ClickRect(const tagRECT& r) { Click((r.left + r.right) / 2.0f, (r.top + r.bottom) / 2.0f); }
    // Opens the new-game menu from the main menu and puts its first hint away.
    GUI_MenuNew* OpenNewGame()
    {
        WaitFade();
        EXPECT_TRUE(ClickButton("MENU_STARTGAME"));
        WaitFade();
        GUI_MenuNew* menu = GUI_GetMenuNewGame();
        EXPECT_EQ(GetGame()->GetCurrentMode(), menu);
        EXPECT_TRUE(GUI_HintHelp::Find("new game screen")->shown);
        for (int i = 0; i < 5 && GUI_HintHelp::IsActive(); ++i) {
            GUI_HintHelp* hint = GUI_HintHelp::AllWindows.back();
            if (!hint->GetCloseButton())
                break;
            ClickCentre(hint->GetCloseButton());
        }
        EXPECT_FALSE(GUI_HintHelp::IsActive());
        return menu;
    }
    std::string OptionsFile() const { return SIM_GetPlayerOptions()->GetPath(); }
};

TEST_F(MenusTest, ANewGameFromTheMainMenuThroughTheNewGameMenuToTheFirstCareerStage)
{
    GUI_MenuNew* menu = OpenNewGame();
    Step(3);
    // A random name to begin with; typing before picking a field goes to the band's name.
    EXPECT_FALSE(menu->PlayerName().IsBlank());
    EXPECT_EQ(menu->GetActiveField(), GUI_MenuNew::FIELD_NONE);
    ClearField();
    EXPECT_EQ(menu->GetActiveField(), GUI_MenuNew::FIELD_BAND);
    EXPECT_TRUE(menu->BandName().GetText().empty());
    Step();
    EXPECT_FALSE(menu->GetStartButton()->GetEnabled());
    TypeText("the lanterns");
    EXPECT_EQ(menu->BandName().GetText(), "The lanterns");
    TypeText(","); // not a name character
    EXPECT_EQ(menu->BandName().GetText(), "The lanterns");

    ClickRect(menu->GetPlayerField());
    EXPECT_EQ(menu->GetActiveField(), GUI_MenuNew::FIELD_PLAYER);
    ClearField();
    TypeText("   ");
    Step();
    EXPECT_FALSE(menu->GetStartButton()->GetEnabled()); // blanks are no name
    ClickCentre(menu->GetStartButton());
    EXPECT_EQ(GetGame()->GetCurrentMode(), menu);
    ClearField();
    TypeText("bOb ");
    Step();
    EXPECT_EQ(menu->PlayerName().GetText(), "BOb ");
    EXPECT_TRUE(menu->GetStartButton()->GetEnabled());

    // The look and the skin.
    GUI_Backdrop* backdrop = GUI_GetBackdrop();
    ASSERT_GE(backdrop->GetSkins().size(), 2u);
    EXPECT_TRUE(backdrop->IsFirstSkin());
    EXPECT_FALSE(menu->GetPrevSkinButton()->GetEnabled());
    ClickCentre(menu->GetNextSkinButton());
    Step();
    EXPECT_FALSE(backdrop->IsFirstSkin());
    const std::string skin = backdrop->GetChosenSkin();
    EXPECT_EQ(menu->GetPreview().GetTextureName(), GUI_SkinTexture(skin, SKIN_BACKDROP));
    ClickCentre(menu->GetChooser()->GetNextAvatarButton());
    Step();
    const std::string look = GUI_AvatarChooser::GetCurrentVariant();
    EXPECT_FALSE(look.empty());
    Step(40); // the caret has blinked a few times
    SaveArtifact("new_game_menu.png");

    ClickCentre(menu->GetStartButton());
    Step();
    // The first career-stage screen over the in-game screen.
    EXPECT_EQ(GetGame()->GetCurrentMode(), GUI_GetGUI());
    EXPECT_TRUE(GetGame()->GetGameInProgress());
    EXPECT_TRUE(GUI_GetGameMode()->IsUp());
    EXPECT_EQ(SIM_GetBand()->GetName(), "The lanterns");
    EXPECT_EQ(SIM_GetGameConfig()->GetAvatarName(), "BOb"); // trailing blank cut
    EXPECT_EQ(SIM_GetGameConfig()->GetAvatarTexture(), look);
    EXPECT_EQ(GUI_GetAvatar()->GetTexture(), look);
    EXPECT_EQ(backdrop->GetCurrentSkin(), skin);
    WaitFade();
    EXPECT_EQ(GUI_GetGameMode()->GetTitle(), "The Dreamer");
    EXPECT_EQ(GUI_GetGameMode()->GetDescription().find("<BANDNAME>"), std::string::npos);
    Step(60);
    SaveArtifact("first_career_stage.png");
    PressKey(kKeyReturn);
    WaitFade();
    EXPECT_FALSE(GUI_GetGameMode()->IsUp());
    EXPECT_EQ(GetGame()->GetCurrentMode(), GUI_GetGUI());
    EXPECT_TRUE(GUI_HintHelp::Find("introduction")->shown);
}

// Start greys by the new game's own rule for the names as typed, and its tip is that
// rule's words, naming which name is missing.
TEST_F(MenusTest, StartGreysWithTheNewGamesOwnWordsForAMissingName)
{
    GUI_MenuNew* menu = OpenNewGame();
    const struct {
        const char* player;
        const char* band;
        const char* why; // the key of the refusal's words; null: the game may start
    } cases[] = {
        {"", "", "MENU_START_NONAMES_TOOLTIP"},
        {"   ", "The lanterns", "MENU_START_NOPLAYERNAME_TOOLTIP"},
        {"Ada", "  ", "MENU_START_NOBANDNAME_TOOLTIP"},
        {"Ada", "The lanterns", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("\"") + c.player + "\" and \"" + c.band + '"');
        ClickRect(menu->GetPlayerField());
        ClearField();
        TypeText(c.player);
        ClickRect(menu->GetBandField());
        ClearField();
        TypeText(c.band);
        Step();
        const SIM_Permit rule = SIM_GameConfig::MayStartWith(menu->PlayerName().GetText(), menu->BandName().GetText());
        EXPECT_EQ(rule.ok, c.why == nullptr);
        EXPECT_EQ(menu->GetStartButton()->GetEnabled(), rule.ok);
        ASSERT_NE(menu->GetStartButton()->GetTooltip(), nullptr);
        EXPECT_EQ(menu->GetStartButton()->GetTooltip()->GetText(),
                  rule.ok ? std::string(GTranslation::GetString("TOOLTIP_MENU_START")) : rule.why);
        if (c.why) {
            EXPECT_EQ(rule.why, GTranslation::GetString(c.why));
        }
    }
}

TEST_F(MenusTest, ABurstOfTypingWithinOneFrameArrivesExactly)
{
    GUI_MenuNew* menu = OpenNewGame();
    ClickRect(menu->GetBandField());
    struct Case {
        const char* typed; // UTF-8; "\b" is Backspace, "\x7f" forward delete
        const char* name;  // cp1252
        int refused;       // characters refused, each with the error sound
    };
    for (const Case& c : {
             Case {"the quick brown fox", "The quick brown fox", 0},
             Case {"Rock & Roll \"Live\" (Take 2)", "Rock & Roll \"Live\" (Take 2)", 0},
             Case {"aabbccdd  oo", "Aabbccdd oo", 1},               // doubled letters; never a double blank
             Case {"Caf\u00e9 Cr\u00e8me", "Caf\xe9 Cr\xe8me", 0},   // accents the game's text has
             Case {"Sn\u2603ow", "Snow", 1},                      // a character it has not: refused
             Case {"Rock @ Roll", "Rock Roll", 2},                 // a symbol it refuses leaves no gap
             Case {"Bad\bnd", "Band", 0},                         // Backspace mid-burst
             Case {"xyz\x7fRain", "XyRain", 0},                    // forward delete: the last one only
         }) {
        ClearField();
        const int errors = audio.Count("data/sounds/error.ogg");
        TypeText(c.typed, true);
        EXPECT_EQ(menu->BandName().GetText(), c.name) << c.typed;
        EXPECT_EQ(audio.Count("data/sounds/error.ogg") - errors, c.refused) << c.typed;
    }
}

TEST_F(MenusTest, TheFirstTipLeavesTypingToTheNamesAndEscapeClosesIt)
{
    WaitFade();
    ASSERT_TRUE(ClickButton("MENU_STARTGAME"));
    WaitFade();
    GUI_MenuNew* menu = GUI_GetMenuNewGame();
    ASSERT_TRUE(GUI_HintHelp::IsActive());
    ClearField();
    TypeText("Echo", true);
    EXPECT_EQ(menu->BandName().GetText(), "Echo");
    while (GUI_HintHelp::IsActive()) {
        const size_t open = GUI_HintHelp::AllWindows.size();
        PressKey(kKeyEscape);
        ASSERT_LT(GUI_HintHelp::AllWindows.size(), open);
        EXPECT_EQ(GetGame()->GetCurrentMode(), menu);
    }
    PressKey(kKeyEscape); // with no tip, Escape leaves
    WaitFade();
    EXPECT_EQ(GetGame()->GetCurrentMode(), GUI_GetMenuMain());
}

TEST_F(MenusTest, NewGameNamesKeepTheirLimitsAndStayBetweenVisits)
{
    GUI_MenuNew* menu = OpenNewGame();
    ClickRect(menu->GetPlayerField());
    ClearField();
    TypeText(std::string(70, 'a'), true);
    // Held to the width of the places that show the name, well before the capacity.
    const size_t full = menu->PlayerName().Length();
    EXPECT_LT(full, 62u);
    EXPECT_TRUE(GUI_NameRooms::PlayerNameFits(menu->PlayerName().GetText()));
    PressKey(kKeyBackspace);
    EXPECT_EQ(menu->PlayerName().Length(), full - 1);
    const std::string name = menu->PlayerName().GetText();
    PressKey(kKeyEscape);
    WaitFade();
    EXPECT_EQ(GetGame()->GetCurrentMode(), GUI_GetMenuMain());
    ASSERT_TRUE(ClickButton("MENU_STARTGAME"));
    WaitFade();
    EXPECT_EQ(menu->PlayerName().GetText(), name);
    // The random buttons fill the names again.
    ClickCentre(menu->GetRandomNameButton());
    EXPECT_NE(menu->PlayerName().GetText(), name);
    EXPECT_FALSE(menu->PlayerName().IsBlank());
    // A new game over one in progress asks nothing.
    GetGame()->SetGameInProgress(true);
    ClickCentre(menu->GetStartButton());
    Step();
    EXPECT_TRUE(GUI_GetGameMode()->IsUp());
}

TEST_F(MenusTest, OptionsChangeAtOnceAndAreSavedOnEveryWayOut)
{
    WaitFade();
    ASSERT_TRUE(ClickButton("MENU_OPTIONS"));
    WaitFade();
    GUI_MenuOptions* menu = GUI_GetMenuOptions();
    ASSERT_EQ(GetGame()->GetCurrentMode(), menu);
    SIM_PlayerOptions* options = SIM_GetPlayerOptions();
    // The sliders at fixed places, labelled in the player's language.
    EXPECT_EQ(menu->GetMusicVolumeSlider()->rect.left, 400);
    EXPECT_EQ(menu->GetMusicVolumeSlider()->rect.right, 600);
    EXPECT_EQ(menu->GetMusicVolumeSlider()->GetLabel(), "Music volume");
    EXPECT_EQ(menu->GetMusicBox()->IsChecked(), options->GetToggle(SIM_PlayerOptions::TOGGLE_MUSIC));
    // The box shows the display as it is.
    EXPECT_EQ(menu->GetFullScreenBox()->IsChecked(), false);

    // Music off stops it at once.
    ASSERT_TRUE(options->GetToggle(SIM_PlayerOptions::TOGGLE_MUSIC));
    const tagRECT box = menu->GetMusicBox()->rect;
    Click(box.left + 10.0f, box.top + 10.0f);
    EXPECT_FALSE(options->GetToggle(SIM_PlayerOptions::TOGGLE_MUSIC));
    EXPECT_FALSE(GUI_GetSounds()->GetMusicChannel());
    const tagRECT save = menu->GetAutosaveBox()->rect;
    Click(save.left + 10.0f, save.top + 10.0f);
    const bool autosave = options->GetToggle(SIM_PlayerOptions::TOGGLE_AUTOSAVE);
    EXPECT_EQ(menu->GetAutosaveBox()->IsChecked(), autosave);

    // Dragging the music volume to the far left.
    const BaseSprite& knob = menu->GetMusicVolumeSlider()->Knob();
    Drag(knob.GetCenterX(), knob.GetCenterY(), 380.0f, knob.GetCenterY());
    Step();
    EXPECT_LT(options->Get(SIM_PlayerOptions::OPTION_MUSICVOLUME), 0.05f);
    Step(5);
    SaveArtifact("options_menu.png");

    // Return does nothing without a game to return to; nothing is written yet.
    std::filesystem::remove(OptionsFile());
    PressKey(kKeyReturn);
    WaitFade();
    EXPECT_EQ(GetGame()->GetCurrentMode(), menu);
    EXPECT_FALSE(std::filesystem::exists(OptionsFile()));
    // Escape leaves and writes.
    PressKey(kKeyEscape);
    WaitFade();
    EXPECT_EQ(GetGame()->GetCurrentMode(), GUI_GetMenuMain());
    ASSERT_TRUE(std::filesystem::exists(OptionsFile()));
    EXPECT_NE(ReadWholeFile(OptionsFile()).find("ENABLEMUSIC = 0"), std::string::npos);
    EXPECT_NE(ReadWholeFile(OptionsFile()).find("MUSICVOLUME = 0.0"), std::string::npos);

    // The button leaves and writes.
    std::filesystem::remove(OptionsFile());
    ASSERT_TRUE(ClickButton("MENU_OPTIONS"));
    WaitFade();
    Click(box.left + 10.0f, box.top + 10.0f); // music on again: it plays
    EXPECT_TRUE(GUI_GetSounds()->GetMusicChannel());
    ASSERT_TRUE(ClickButton("MENU_MAINMENU"));
    WaitFade();
    EXPECT_NE(ReadWholeFile(OptionsFile()).find("ENABLEMUSIC = 1"), std::string::npos);

    // Return with a game in progress goes to it, and writes.
    std::filesystem::remove(OptionsFile());
    GetGame()->SetGameInProgress(true);
    ASSERT_TRUE(ClickButton("MENU_OPTIONS"));
    WaitFade();
    PressKey(kKeyReturn);
    WaitFade();
    EXPECT_EQ(GetGame()->GetCurrentMode(), GUI_GetGUI());
    EXPECT_TRUE(std::filesystem::exists(OptionsFile()));
    GetGame()->SetGameInProgress(false);

    // The window closing over the menu keeps the changes too.
    std::filesystem::remove(OptionsFile());
    Game::SwitchMode(Game::MODE_OPTIONS);
    Click(save.left + 10.0f, save.top + 10.0f);
    GetGame()->ReleaseResources();
    ASSERT_TRUE(std::filesystem::exists(OptionsFile()));
    EXPECT_NE(ReadWholeFile(OptionsFile()).find(autosave ? "ENABLEAUTOSAVE = 0" : "ENABLEAUTOSAVE = 1"),
              std::string::npos);
}

} // namespace
