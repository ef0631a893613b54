// The load and save menus through the real game: saving a game in progress, the listing,
// loading back, deleting and replacing with confirmation, refused names, damaged saves and
// paging.
#include "engine/GDebugEngine.h"
#include "engine/GTranslation.h"
#include "engine/Utilities.h"
#include "engine/gfx/GDIText.h"
#include "harness/GameHarness.h"
#include "menus/GUI_GameMode.h"
#include "menus/GUI_MenuLoad.h"
#include "menus/GUI_MenuMain.h"
#include "menus/GUI_MenuNew.h"
#include "menus/GUI_MenuOptions.h"
#include "menus/GUI_MenuSave.h"
#include "menus/GUI_SaveList.h"
#include "port/AtomicFile.h"
#include "port/Paths.h"
#include "port/sdl/PortEvent.h"
#include "savegame/SIM_LoadGame.h"
#include "savegame/SIM_SaveGame.h"
#include "savegame/SaveFormat.h"
#include "savegame/SaveMask.h"
#include "shell/GUI_ButtonTypes.h"
#include "shell/GUI_ConfirmDialog.h"
#include "shell/GUI_FitText.h"
#include "shell/GUI_Fonts.h"
#include "shell/GUI_GUI.h"
#include "shell/GUI_HintHelp.h"
#include "shell/GUI_Message.h"
#include "shell/GUI_NameField.h"
#include "shell/GUI_Tooltip.h"
#include "shell/GUI_WindowManager.h"
#include "sim/SIM_Band.h"
#include "sim/SIM_Date.h"
#include "sim/SIM_Finances.h"
#include "sim/SIM_PlayerOptions.h"
#include "sim/SIM_SIM.h"
#include "support/FilePermissions.h"
#include "support/FolderSnapshot.h"
#include "support/InjectedFileFault.h"

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <regex>
#include <sstream>

namespace fs = std::filesystem;

namespace {

std::string ReadAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

std::string Composed() { return MaskedSave(SIM_GetSaveGame()->Compose()); }

// Two saves line by line: the first line that differs, not two whole files.
void ExpectSameSave(const std::string& actual, const std::string& expected)
{
    std::istringstream a(actual), e(expected);
    std::string la, le;
    for (int line = 1;; ++line) {
        const bool moreA = bool(std::getline(a, la)), moreE = bool(std::getline(e, le));
        if (!moreA && !moreE)
            return;
        if (moreA != moreE || la != le) {
            ADD_FAILURE() << "line " << line << ": \"" << la << "\" instead of \"" << le << '"';
            return;
        }
    }
}

class LoadSaveMenusTest : public GameHarness {
protected:
    // From the game in progress to the main menu, then into one of its menus.
    void OpenFromMainMenu(const char* button, GUI_GameModeBase* menu)
    {
        GetGame()->SetGameMode(Game::MODE_MAINMENU);
        WaitFade();
        ASSERT_EQ(GetGame()->GetCurrentMode(), GUI_GetMenuMain());
        ASSERT_TRUE(ClickButton(button));
        WaitFade();
        ASSERT_EQ(GetGame()->GetCurrentMode(), menu);
        Step();
    }
    GUI_MenuSave* OpenSave()
    {
        OpenFromMainMenu("MENU_SAVEGAME", GUI_GetMenuSave());
        return GUI_GetMenuSave();
    }
    GUI_MenuLoad* OpenLoad()
    {
        OpenFromMainMenu("MENU_LOADGAME", GUI_GetMenuLoad());
        return GUI_GetMenuLoad();
    }
    void TypeName(const std::string& name)
    {
        ClearField();
        TypeText(name);
        Step();
    }
    static void WriteSave(const std::string& fileName, const std::string& text)
    {
        fs::create_directories(SaveFormat::SaveGamesDir());
        std::ofstream(fs::path(SaveFormat::SaveGamesDir()) / fileName, std::ios::binary) << text;
    }
    static bool Exists(const std::string& fileName)
    {
        return fs::exists(fs::path(SaveFormat::SaveGamesDir()) / fileName);
    }
    void Answer(bool yes)
    {
        ASSERT_NE(GUI_ConfirmDialog::PTheWindow, nullptr);
        ASSERT_TRUE(ClickButton(yes ? "CONFIRM_OK" : "CONFIRM_CANCEL"));
        Step(2);
        EXPECT_EQ(GUI_ConfirmDialog::PTheWindow, nullptr);
    }
    // The in-game messages up (the notices of the game), newest last.
    static std::vector<GUI_TextureMessage*> Messages()
    {
        std::vector<GUI_TextureMessage*> found;
        for (GUI_WindowBase* w : GUI_GetWindowManager()->Modals())
            if (auto* m = dynamic_cast<GUI_TextureMessage*>(w))
                found.push_back(m);
        return found;
    }
    // The day ends as an activity ends it; a new career stage is read.
    void EndDay()
    {
        SIM_GetSim()->EndDay();
        WaitFade();
        if (GUI_GetGameMode()->IsUp()) {
            PressKey(kKeyReturn);
            WaitFade();
        }
    }
    static std::vector<std::string> Shown(const GUI_MenuLoad* menu)
    {
        std::vector<std::string> names;
        for (const auto& slot : menu->GetSlots())
            names.push_back(slot->GetSaveName());
        return names;
    }
};

TEST_F(LoadSaveMenusTest, SaveTheGameInProgressListItAndLoadItBack)
{
    GUI_MenuSave* save = OpenSave();
    TypeName("career one");
    EXPECT_EQ(save->NameField().GetText(), "career one");
    ClickCentre(save->GetSaveButton());
    WaitFade();
    EXPECT_EQ(GetGame()->GetCurrentMode(), GUI_GetMenuMain());
    ASSERT_TRUE(Exists("career one.xml"));
    const std::string saved = Composed();
    const std::string band = SIM_GetBand()->GetName();
    const float cash = SIM_GetFinances()->GetCash();
    const std::string text = ReadAll(SaveFormat::SavePath("career one"));

    // Other saves beside it, and what the listing leaves out.
    WriteSave("Another career.xml", text);
    WriteSave("zebra stripes.xml", text);
    WriteSave("bare.xml", "<xml>\n</xml>\n"); // no summary
    WriteSave(".hidden.xml", text);
    WriteSave("career one.xml.tmp42_0", text);
    WriteSave("notes.txt", text);
    fs::create_directories(fs::path(SaveFormat::SaveGamesDir()) / "folder.xml");
    fs::create_symlink(SaveFormat::SavePath("career one"), fs::path(SaveFormat::SaveGamesDir()) / "link.xml");

    SIM_GetBand()->SetName("Changed since");
    GUI_MenuLoad* load = OpenLoad();
    const std::vector<std::string> expected = {"Another career", "bare", "career one", "zebra stripes", ""};
    EXPECT_EQ(Shown(load), expected);
    EXPECT_EQ(load->GetDeleteButtons().size(), 4u);
    const GUI_LoadGameSlot* one = load->GetSlots()[2].get();
    EXPECT_EQ(one->GetBandLine(), "Band: " + band);
    EXPECT_EQ(one->GetFameLine().rfind("Fame: ", 0), 0u);
    EXPECT_EQ(one->GetCashLine(), "Cash: " + FormatMoney(cash));
    // The bare save cannot be loaded: its row says so and why, with no picture.
    EXPECT_TRUE(load->GetSlots()[1]->IsDamaged());
    EXPECT_EQ(load->GetSlots()[1]->GetBandLine(), "Part of the game is missing from the file.");
    EXPECT_FALSE(one->IsDamaged());
    // The save's time as a clock shows it, without the file's format label.
    EXPECT_TRUE(std::regex_match(one->GetDateLine(), std::regex("\\d\\d/\\d\\d/\\d{4} - \\d\\d:\\d\\d")))
        << one->GetDateLine();
    EXPECT_TRUE(load->GetSlots()[4]->IsEmpty());
    EXPECT_FALSE(load->GetScrollUpButton()->GetEnabled());
    EXPECT_FALSE(load->GetScrollDownButton()->GetEnabled());
    Step(5); // drawing again reads no summary twice
    MoveMouse(load->GetSlots()[2]->GetCenterX(), load->GetSlots()[2]->GetCenterY());
    Step(3);
    SaveArtifact("load_menu.png");

    // A click on the strip loads that save: the game is the one saved.
    ClickCentre(load->GetSlots()[2].get());
    Step();
    EXPECT_EQ(GetGame()->GetCurrentMode(), GUI_GetGUI());
    EXPECT_TRUE(GetGame()->GetGameInProgress());
    EXPECT_EQ(SIM_GetBand()->GetName(), band);
    // The harness's game has no pictures chosen; loading fills them with defaults.
    static const std::regex look("<avatar_texture>[^<]*</avatar_texture>");
    ExpectSameSave(std::regex_replace(Composed(), look, "-"), std::regex_replace(saved, look, "-"));

    // The save menu lists the same saves, shortened names kept whole behind the rows.
    save = OpenSave();
    ASSERT_GE(save->GetSlots().size(), 5u);
    EXPECT_EQ(save->GetSlots()[0]->GetShownName(), "Another career");
    EXPECT_EQ(save->GetSlots()[3]->GetShownName(), "zebra stripes");
    EXPECT_EQ(save->GetSlots()[4]->GetShownName(), "Empty");
    TypeName("autosave");
    EXPECT_FALSE(save->StatusLine().empty()) << "saving over the autosave warns";
    Step(10);
    SaveArtifact("save_menu.png");
}

TEST_F(LoadSaveMenusTest, SavesAreNamedInUtf8OnDiskAndThoseNamedInTheSingleByteSetStillListLoadAndDelete)
{
    // "Zoë" typed: the game's name is single-byte, the file's name on disk UTF-8.
    GUI_MenuSave* save = OpenSave();
    TypeName("Zo\xC3\xAB");
    EXPECT_EQ(save->NameField().GetText(), "Zo\xEB");
    ClickCentre(save->GetSaveButton());
    WaitFade();
    ASSERT_TRUE(Exists("Zo\xC3\xAB.xml"));
    EXPECT_FALSE(Exists("Zo\xEB.xml"));
    const std::string text = ReadAll(SaveFormat::SavePath("Zo\xEB"));

    // Saves of before under single-byte names; a file under both names is one save; a name
    // the game's text cannot hold is left out.
    const std::string renee = "Ren\xE9" "e";
    WriteSave(renee + ".xml", text);
    WriteSave("\xC9lan.xml", text);
    WriteSave("\xC3\x89lan.xml", text);
    WriteSave("\xF0\x9F\x8E\xB8.xml", text);
    EXPECT_EQ(GUI_ListSaveGames(), (std::vector<std::string> {renee + ".xml", "Zo\xEB.xml", "\xC9lan.xml"}));

    GUI_MenuLoad* load = OpenLoad();
    EXPECT_EQ(Shown(load), (std::vector<std::string> {renee, "Zo\xEB", "\xC9lan", "", ""}));
    ASSERT_FALSE(load->GetSlots()[0]->IsDamaged());
    // Deleting the old save removes its file.
    ClickCentre(load->GetDeleteButtons()[0]);
    Step();
    Answer(true);
    EXPECT_FALSE(Exists(renee + ".xml"));
    // The other old one loads.
    WriteSave(renee + ".xml", text);
    load = OpenLoad();
    ClickCentre(load->GetSlots()[0].get());
    Step();
    EXPECT_EQ(GetGame()->GetCurrentMode(), GUI_GetGUI());
}

TEST_F(LoadSaveMenusTest, DeletingAndReplacingAskFirst)
{
    const std::string text = SIM_GetSaveGame()->Compose();
    WriteSave("first.xml", text);
    WriteSave("second.xml", text);
    GUI_MenuLoad* load = OpenLoad();
    ASSERT_EQ(load->GetDeleteButtons().size(), 2u);

    // Cancelled by the dialog's button, and by Escape: nothing is removed.
    ClickCentre(load->GetDeleteButtons()[0]);
    Step();
    Answer(false);
    ClickCentre(load->GetDeleteButtons()[0]);
    Step();
    ASSERT_NE(GUI_ConfirmDialog::PTheWindow, nullptr);
    // While the question is up the strips take no clicks.
    ClickCentre(load->GetSlots()[0].get());
    EXPECT_EQ(GetGame()->GetCurrentMode(), load);
    PressKey(kKeyEscape);
    Step();
    EXPECT_EQ(GUI_ConfirmDialog::PTheWindow, nullptr);
    EXPECT_EQ(GetGame()->GetCurrentMode(), load);
    EXPECT_TRUE(Exists("first.xml"));

    ClickCentre(load->GetDeleteButtons()[0]);
    Step();
    Answer(true);
    EXPECT_FALSE(Exists("first.xml"));
    EXPECT_TRUE(Exists("second.xml"));
    EXPECT_EQ(load->GetFiles(), std::vector<std::string> {"second.xml"});
    EXPECT_EQ(load->GetDeleteButtons().size(), 1u);

    // Replacing a save: a row copies its whole name, saving asks, no keeps the old file.
    GUI_MenuSave* save = OpenSave();
    WriteSave("second.xml", "old");
    ClickCentre(save->GetSlots()[0].get());
    EXPECT_EQ(save->NameField().GetText(), "second");
    ClickCentre(save->GetSlots()[5].get()); // an empty row copies nothing
    EXPECT_EQ(save->NameField().GetText(), "second");
    ClickCentre(save->GetSaveButton());
    Step();
    Answer(false);
    EXPECT_EQ(GetGame()->GetCurrentMode(), save);
    EXPECT_EQ(ReadAll(SaveFormat::SavePath("second")), "old");
    ClickCentre(save->GetSaveButton());
    Step();
    Answer(true);
    WaitFade();
    EXPECT_EQ(GetGame()->GetCurrentMode(), GUI_GetMenuMain());
    ExpectSameSave(MaskedSave(ReadAll(SaveFormat::SavePath("second"))), Composed());

    // A name equal but for case and blanks is that same save: the question, then the one
    // file replaced, never a second that looks the same.
    save = OpenSave();
    WriteSave("second.xml", "old");
    TypeName(" SECOND ");
    EXPECT_EQ(save->NameToSaveUnder(), "second");
    ClickCentre(save->GetSaveButton());
    Step();
    Answer(true);
    WaitFade();
    EXPECT_NE(ReadAll(SaveFormat::SavePath("second")), "old");
    EXPECT_EQ(GUI_ListSaveGames(), std::vector<std::string> {"second.xml"});
}

TEST_F(LoadSaveMenusTest, TheDeleteQuestionNamesTheSaveAndATripleClickOnItsOKDeletesOnlyThat)
{
    const std::string text = SIM_GetSaveGame()->Compose();
    for (const char* name : {"a first", "b second", "c third", "d fourth", "e fifth", "f sixth", "g seventh"})
        WriteSave(std::string(name) + ".xml", text);
    GUI_MenuLoad* load = OpenLoad();
    ClickCentre(load->GetDeleteButtons()[0]);
    Step();
    ASSERT_NE(GUI_ConfirmDialog::PTheWindow, nullptr);
    EXPECT_EQ(GUI_ConfirmDialog::PTheWindow->GetText(),
              "Do you really want to delete this saved game? It cannot be brought back. \"a first\"");
    Step(3);
    SaveArtifact("delete_question.png");
    const GUI_ButtonBase* ok = GUI_ConfirmDialog::PTheWindow->GetOKButton();
    const float x = ok->GetCenterX(), y = ok->GetCenterY();
    ClickBurst(x, y, 3);
    Step(3);
    EXPECT_FALSE(Exists("a first.xml"));
    EXPECT_EQ(load->GetFiles().size(), 6u);
    // A save's strip lies where OK was: the later clicks reached nothing.
    bool under = false;
    for (const auto& slot : load->GetSlots())
        under = under || (!slot->IsEmpty() && slot->PtInside(x, y));
    EXPECT_TRUE(under);
    WaitFade();
    EXPECT_EQ(GetGame()->GetCurrentMode(), load) << "the second click loaded the save under it";
    EXPECT_EQ(GUI_ConfirmDialog::PTheWindow, nullptr);

    // Return answers the question with yes.
    ClickCentre(load->GetDeleteButtons()[0]);
    Step();
    PressKey(kKeyReturn);
    Step();
    EXPECT_FALSE(Exists("b second.xml"));
    EXPECT_EQ(GUI_ConfirmDialog::PTheWindow, nullptr);
    EXPECT_EQ(load->GetFiles().size(), 5u);
}

TEST_F(LoadSaveMenusTest, NamesTheGameCannotSaveUnderAreRefusedAndAFailedSaveStays)
{
    GUI_MenuSave* save = OpenSave();
    struct Case {
        std::string typed;
        const char* why; // the key of the refusal's words; null: it saves
    };
    const Case cases[] = {{"", "SAVEGAME_NONAME_TOOLTIP"},
                          {".hidden", "SAVEGAME_DOTNAME_TOOLTIP"},
                          {"   ", "SAVEGAME_NONAME_TOOLTIP"},
                          {"  .hidden", "SAVEGAME_DOTNAME_TOOLTIP"}, // as it is written: trimmed
                          {"my career, part 2", nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE('"' + c.typed + '"');
        TypeName(c.typed);
        Step();
        const bool saves = c.why == nullptr;
        // The save format's own answer for the name as it is written greys the button,
        // and its words are the tip, whole.
        const Permit rule = SaveFormat::IsValidSaveName(SaveFormat::TrimSaveName(c.typed));
        EXPECT_EQ(rule.ok, saves);
        EXPECT_EQ(save->GetSaveButton()->GetEnabled(), saves);
        if (saves)
            continue;
        EXPECT_EQ(rule.why, GTranslation::GetString(c.why));
        ASSERT_NE(save->GetSaveButton()->GetTooltip(), nullptr);
        EXPECT_EQ(save->GetSaveButton()->GetTooltip()->GetText(), rule.why);
        ClickCentre(save->GetSaveButton());
        Step();
        EXPECT_EQ(GetGame()->GetCurrentMode(), save);
    }
    EXPECT_TRUE(fs::is_empty(SaveFormat::SaveGamesDir()) || !fs::exists(SaveFormat::SavePath("")));

    // The field stops below the service's limit, so a full name still saves.
    TypeName("");
    TypeText(std::string(40, 'a'), true);
    EXPECT_EQ(save->NameField().GetText(), std::string(SaveFormat::MaxNameChars - 1, 'a'));
    EXPECT_TRUE(save->MaySave().ok);

    // A save that cannot be written says so and keeps the menu up.
    fs::create_directories(fs::path(SaveFormat::SaveGamesDir()) / "blocked.xml");
    TypeName("blocked");
    ClickCentre(save->GetSaveButton());
    Step();
    Answer(true); // the name is taken (by a folder)
    EXPECT_EQ(GetGame()->GetCurrentMode(), save);
    // A folder in the save's place: no cause the player could name, so the log's words.
    EXPECT_EQ(save->StatusLine(), "The game could not be saved. The system refused the change: its reason is in "
                                  "the debug log " + GetDebugLogPath() + ".");
    EXPECT_TRUE(TakeReports().empty()) << "the menu says it; the reason is in the log";
    EXPECT_NE(DebugLog().find("Save failed: "), std::string::npos);
    TypeName("blocked2");
    EXPECT_TRUE(save->StatusLine().empty());
}

// The player's complaint: "careerONE_abc", typed fast, was saved as "careerONEabc" and the
// line saying why was gone before it could be read, wiped by the next letter. It stays
// through the typing that follows, a letter a frame or all within one, long enough to read
// (until another refusal says something new), and then goes.
TEST_F(LoadSaveMenusTest, AFastHandSeesWhyItsSaveNameLostACharacter)
{
    GUI_MenuSave* save = OpenSave();
    // Read as the screen reads it (reading the line lets its time run).
    GUI_NameField& field = const_cast<GUI_NameField&>(save->NameField());
    const auto says = [&field](const char* what) { return field.RefusalLine().find(what) != std::string::npos; };
    for (bool oneFrame : {false, true}) {
        SCOPED_TRACE(oneFrame ? "within one frame" : "a letter a frame");
        ClearField();
        Step(1, uint32_t(GUI_NameField::kRefusalLineMs)); // nothing left from before
        TypeText("careerONE_abc", oneFrame);
        EXPECT_EQ(field.GetText(), "careerONEabc");
        EXPECT_TRUE(says("'_'")) << field.RefusalLine();
        if (!oneFrame)
            SaveArtifact("save_name_refused_character_typed_on.png");
        // Read for some seconds: still there, drawn under the name.
        Step(30, 100);
        EXPECT_TRUE(says("'_'"));
        EXPECT_GT(field.RefusalBox().right, field.RefusalBox().left) << "not drawn";
        // Another refusal says its own.
        TypeText("/", oneFrame);
        EXPECT_TRUE(says("'/'")) << field.RefusalLine();
        // Its time up, it goes.
        Step(1, uint32_t(GUI_NameField::kRefusalLineMs) + 100);
        EXPECT_EQ(field.RefusalLine(), "");
        EXPECT_EQ(field.RefusalBox().right, field.RefusalBox().left) << "still drawn";
    }
    ClearField();
}

// The player's complaint: the Save button's tip hid the line saying the game could not be
// saved. Once Save is clicked its tip is gone while the pointer rests on it.
TEST_F(LoadSaveMenusTest, TheSaveTipIsGoneOnceSaveIsClickedAndTheFailureReadsWhole)
{
    // No folder can be made for the saves: every save fails.
    fs::remove_all(SaveFormat::SaveGamesDir());
    std::ofstream(SaveFormat::SaveGamesDir()) << "in the way";
    GUI_MenuSave* save = OpenSave();
    TypeName("my career");
    const GUI_ButtonBase* button = save->GetSaveButton();
    const GUI_Tooltip* tip = button->GetTooltip();
    ASSERT_NE(tip, nullptr);
    const float x = button->GetCenterX(), y = button->GetCenterY();
    Hover(x, y, tip->GetDelay() + 12);
    ASSERT_GT(tip->GetShownLevel(), 0.9f);
    MouseDown(x, y);
    Step();
    MouseUp(x, y);
    for (int frame = 0; frame < 30; ++frame) {
        Step();
        ASSERT_EQ(save->StatusLine().rfind("The game could not be saved. The system refused", 0), 0u);
        ASSERT_EQ(tip->GetShownLevel(), 0.0f) << "frame " << frame;
    }
    SaveArtifact("save_failed_without_tip.png");
    fs::remove(SaveFormat::SaveGamesDir());
}

// Saves that cannot be read are marked in the list and explained in the game when chosen,
// leaving the game in progress as it was; saves that can be read but hold what the game
// would never make load, and the player is told once what was left out or set right.
TEST_F(LoadSaveMenusTest, DamagedSavesAreMarkedExplainedAndChangeNothing)
{
    const std::string good = SIM_GetSaveGame()->Compose();
    const auto replace = [&good](const std::string& pattern, const std::string& with) {
        return std::regex_replace(good, std::regex(pattern), with, std::regex_constants::format_first_only);
    };
    std::string flipped = good;
    flipped[flipped.find("<date>") + 1] ^= 0x20; // "<Date>": the date section is gone
    struct Case {
        const char* name;
        std::string text;
        bool damaged;       // refused: the row is marked and nothing loads
        const char* logged; // the reason in the debug log
        const char* told;   // part of what the player is told in the game
    };
    const std::vector<Case> cases = {
        {"truncated", good.substr(0, good.find('\n', good.size() / 2) + 1), true, "the file ends inside", "cut short"},
        {"flipped bytes", flipped, true, "unexpected closing tag /date", "damaged or changed"},
        {"not a save", std::string("\x7f\x45\x4c\x46\x02\x01", 6), true, "does not begin with <xml>",
         "not a saved game"},
        {"unknown ids", replace("<asset>\n<name>[^<]*</name>", "<asset>\n<name>golden kazoo</name>"), false,
         "asset skipped: golden kazoo", "1 asset in this save was not recognised"},
        {"nan", replace("(<finances>\n<cash>)[^<]*", "$1nan"), false, "cash \"nan\" is not a number",
         "1 value was outside the game's limits"},
        {"huge numbers", replace("(<finances>\n<cash>)[^<]*", "$011e30"), false, "cash 1e30 is outside",
         "1 value was outside the game's limits"},
    };
    // Folders are no saves, whatever their names.
    fs::create_directories(fs::path(SaveFormat::SaveGamesDir()) / ".xml");
    fs::create_directories(fs::path(SaveFormat::SaveGamesDir()) / "folder.xml");

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteSave(std::string(c.name) + ".xml", c.text);
        const std::string before = Composed();
        GUI_MenuLoad* load = OpenLoad();
        ASSERT_EQ(load->GetFiles(), std::vector<std::string> {std::string(c.name) + ".xml"});
        const GUI_LoadGameSlot* row = load->GetSlots()[0].get();
        EXPECT_EQ(row->IsDamaged(), c.damaged);
        ClickCentre(row);
        Step(3);
        EXPECT_TRUE(TakeReports().empty()) << "never a system alert";
        EXPECT_NE(DebugLog().find(c.logged), std::string::npos);
        if (c.damaged) {
            EXPECT_EQ(GetGame()->GetCurrentMode(), load);
            EXPECT_TRUE(GetGame()->GetGameInProgress());
            ASSERT_NE(load->GetNotice(), nullptr);
            EXPECT_NE(load->GetNotice()->GetText().find(c.told), std::string::npos) << load->GetNotice()->GetText();
            EXPECT_NE(load->GetNotice()->GetText().find("Nothing was changed"), std::string::npos);
            if (std::string(c.name) == "truncated")
                SaveArtifact("load_menu_damaged.png");
            // While the message is up the rows take no clicks; Escape puts it away.
            ClickCentre(row);
            Step();
            PressKey(kKeyEscape);
            Step();
            EXPECT_EQ(load->GetNotice(), nullptr);
            EXPECT_EQ(GetGame()->GetCurrentMode(), load);
            ExpectSameSave(Composed(), before);
        } else {
            EXPECT_EQ(GetGame()->GetCurrentMode(), GUI_GetGUI());
            const std::vector<GUI_TextureMessage*> told = Messages();
            ASSERT_EQ(told.size(), 1u);
            EXPECT_NE(told[0]->GetText().find(c.told), std::string::npos) << told[0]->GetText();
            if (std::string(c.name) == "unknown ids") {
                Step(3);
                SaveArtifact("load_left_out_notice.png");
            }
            ClickCentre(told[0]->GetCloseButton());
            Step();
            EXPECT_TRUE(Messages().empty());
        }
        fs::remove(SaveFormat::SavePath(c.name));
    }
}

// A save another version of the game made is no damaged one: its row and its message say
// a newer version made it, and that it loads there.
TEST_F(LoadSaveMenusTest, ANewerVersionsSaveIsToldApartFromADamagedOne)
{
    const std::string good = SIM_GetSaveGame()->Compose();
    const std::string own = "<format>" + std::to_string(SaveFormat::Format) + "</format>";
    ASSERT_NE(good.find(own), std::string::npos);
    std::string newer = good;
    newer.replace(newer.find(own), own.size(), "<format>" + std::to_string(SaveFormat::Format + 1) + "</format>");
    struct Case {
        const char* name;
        std::string text;
        bool newer;
        const char* heading; // the row's first line, in its warning colour
        const char* title;   // the message's when it is clicked
        const char* more;    // what the message adds to the reason
    };
    const Case cases[] = {
        {"torn", good.substr(0, good.size() / 2), false, "LOADGAME_DAMAGED", "LOADGAME_DAMAGED_TITLE",
         "LOADGAME_DAMAGED_TEXT"},
        {"from the future", newer, true, "LOADGAME_NEWER", "LOADGAME_NEWER_TITLE", "LOADGAME_NEWER_TEXT"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteSave(std::string(c.name) + ".xml", c.text);
        GUI_MenuLoad* load = OpenLoad();
        const GUI_LoadGameSlot* row = load->GetSlots()[0].get();
        ASSERT_EQ(row->GetSaveName(), c.name);
        EXPECT_TRUE(row->IsDamaged()) << "it cannot be loaded here";
        EXPECT_EQ(row->IsNewer(), c.newer);
        const std::string heading = GTranslation::GetString(c.heading);
        EXPECT_EQ(row->GetDateLine(), heading);
        EXPECT_EQ(GUI_FitText(heading, kBoldFontName, 18, row->ReasonWidth()), heading) << "the heading is cut";
        const std::string reason = row->GetBandLine();
        EXPECT_EQ(reason.find("newer version") != std::string::npos, c.newer) << reason;
        if (c.newer)
            SaveArtifact("load_menu_newer.png");

        ClickCentre(row);
        Step(3);
        EXPECT_EQ(GetGame()->GetCurrentMode(), load);
        ASSERT_NE(load->GetNotice(), nullptr);
        EXPECT_EQ(load->GetNotice()->GetTitle(), GTranslation::GetString(c.title));
        const std::string& told = load->GetNotice()->GetText();
        for (const std::string& part : {reason, std::string(GTranslation::GetString(c.more)),
                                       std::string(GTranslation::GetString("LOADGAME_NOTHING_CHANGED"))})
            EXPECT_NE(told.find(part), std::string::npos) << told;
        if (c.newer)
            SaveArtifact("load_newer_notice.png");
        PressKey(kKeyEscape);
        Step();
        fs::remove(SaveFormat::SavePath(c.name));
    }
}

TEST_F(LoadSaveMenusTest, ANewGameOverAGameInProgressAsksFirstAndOnlyThenReplacesTheAutosave)
{
    SIM_GetPlayerOptions()->SetToggle(SIM_PlayerOptions::TOGGLE_AUTOSAVE, true);
    ASSERT_TRUE(SIM_GetSaveGame()->SaveGame("autosave"));
    const std::string autosave = ReadAll(SaveFormat::SavePath("autosave"));
    const std::string before = Composed();
    GetGame()->SetGameMode(Game::MODE_MAINMENU);
    WaitFade();

    // Cancel keeps everything.
    ASSERT_TRUE(ClickButton("MENU_STARTGAME"));
    Step();
    ASSERT_NE(GUI_ConfirmDialog::PTheWindow, nullptr);
    EXPECT_EQ(GUI_ConfirmDialog::PTheWindow->GetText(), GTranslation::GetString("CONFIRM_NEWGAME_TEXT"));
    Step(3);
    SaveArtifact("new_game_question.png");
    Answer(false);
    EXPECT_EQ(GetGame()->GetCurrentMode(), GUI_GetMenuMain());
    EXPECT_TRUE(GetGame()->GetGameInProgress());
    ExpectSameSave(Composed(), before);
    EXPECT_EQ(ReadAll(SaveFormat::SavePath("autosave")), autosave);

    // OK opens the new-game menu; the autosave holds the old career until the new band's
    // first day is over.
    ASSERT_TRUE(ClickButton("MENU_STARTGAME"));
    Step();
    Answer(true);
    WaitFade();
    GUI_MenuNew* menu = GUI_GetMenuNewGame();
    ASSERT_EQ(GetGame()->GetCurrentMode(), menu);
    for (int i = 0; i < 5 && GUI_HintHelp::IsActive() && GUI_HintHelp::AllWindows.back()->GetCloseButton(); ++i)
        ClickCentre(GUI_HintHelp::AllWindows.back()->GetCloseButton());
    ClearField();
    TypeText("the second band");
    Step();
    ClickCentre(menu->GetStartButton());
    WaitFade();
    ASSERT_EQ(GetGame()->GetCurrentMode(), GUI_GetGUI());
    if (GUI_GetGameMode()->IsUp()) {
        PressKey(kKeyReturn);
        WaitFade();
    }
    EXPECT_EQ(ReadAll(SaveFormat::SavePath("autosave")), autosave);
    EndDay();
    EXPECT_NE(ReadAll(SaveFormat::SavePath("autosave")).find("<Name>The second band</Name>"), std::string::npos);
    TakeReports();
}

namespace {
int failWith = 0;
ssize_t FailingWrite(int, const void*, size_t)
{
    errno = failWith;
    return -1;
}
} // namespace

// A per-user folder that cannot be written (read-only, then full): each failed autosave or
// options write is logged, the autosave's told once a sitting in the game with its first
// cause, play goes on and no file changes.
TEST_F(LoadSaveMenusTest, FailedWritesAreToldOnceASittingAndPlayGoesOn)
{
    SIM_GetPlayerOptions()->SetToggle(SIM_PlayerOptions::TOGGLE_AUTOSAVE, true);
    SIM_GetPlayerOptions()->Save();
    ASSERT_TRUE(SIM_GetSaveGame()->SaveGame("autosave"));
    const auto files = [] {
        std::map<std::string, std::string> contents;
        for (const auto& e : fs::recursive_directory_iterator(GetUserFolder()))
            if (e.is_regular_file() && e.path().parent_path().filename() != "debugdata")
                contents[e.path().string()] = ReadAll(e.path().string());
        return contents;
    };
    const auto before = files();
    const int day = SIM_Date::PPresentDay->DayCount();
    for (int error : {EROFS, ENOSPC}) {
        failWith = error;
        SetAtomicWriteCall(FailingWrite);
        EndDay();
        SIM_GetPlayerOptions()->Save();
        SetAtomicWriteCall(nullptr);
        Step(3);
    }
    EXPECT_EQ(SIM_Date::PPresentDay->DayCount(), day + 2);
    // The options are told by the menu that writes them, not here.
    const std::vector<GUI_TextureMessage*> told = Messages();
    ASSERT_EQ(told.size(), 1u) << "the autosave's, once";
    EXPECT_EQ(told[0]->GetText().rfind("Today's autosave could not be written. The folder " +
                                           SaveFormat::SaveGamesDir() + " cannot be written to",
                                       0),
              0u)
        << told[0]->GetText();
    SaveArtifact("write_failed_notice.png");
    // The lines of the autosave and the options (a tip's failed note has its own).
    std::string log;
    std::istringstream lines(DebugLog());
    for (std::string line; std::getline(lines, line);)
        if (line.find("Autosave failed: ") != std::string::npos || line.find("Failed to save variables: ") != std::string::npos)
            log += line + "\n";
    const auto count = [&log](const std::string& part) {
        int n = 0;
        for (size_t at = log.find(part); at != std::string::npos; at = log.find(part, at + 1))
            ++n;
        return n;
    };
    EXPECT_EQ(count("Autosave failed: "), 2) << "each failure is logged";
    EXPECT_EQ(count("Failed to save variables: "), 2);
    EXPECT_EQ(count("Read-only file system"), 2);
    EXPECT_EQ(count("No space left on device"), 2);
    EXPECT_TRUE(files() == before) << "no file changed";
    EXPECT_TRUE(TakeReports().empty());
    // The two may lie one over the other: each click closes the one on top, so the list is
    // read again after each.
    for (int i = 0; i < 2 && !Messages().empty(); ++i) {
        ClickCentre(Messages().back()->GetCloseButton());
        Step();
    }
    EXPECT_TRUE(Messages().empty());
    EndDay();
    EXPECT_EQ(SIM_Date::PPresentDay->DayCount(), day + 3);
}

namespace {

// A failed write or removal, made as the player meets it: a full disk (refused by the
// system, no disk filled) or a folder the system keeps read-only.
enum class Fault { FULL_DISK, READ_ONLY };

// The fault, for as long as the object lives; the folder writable again after.
class MadeFault {
public:
    MadeFault(Fault fault, const fs::path& folder)
    {
        if (fault == Fault::FULL_DISK) {
            full_.emplace(ENOSPC);
            return;
        }
        obey_.emplace();
        folder_ = folder;
        fs::permissions(folder, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                        fs::perm_options::remove);
    }
    ~MadeFault()
    {
        std::error_code ignored;
        if (!folder_.empty())
            fs::permissions(folder_, fs::perms::owner_write, fs::perm_options::add, ignored);
    }

private:
    std::optional<ObeyFilePermissions> obey_;
    std::optional<InjectedFileFault> full_;
    fs::path folder_;
};

// The user folder as a next start reads it: everything but the log and the tips seen.
FolderSnapshot UserFiles()
{
    FolderSnapshot files = SnapshotFolder(GetUserFolder());
    std::erase_if(files, [](const auto& file) {
        return file.first.rfind("debugdata/", 0) == 0 || file.first == "hints.txt";
    });
    return files;
}

} // namespace

class FailedWritesTest : public LoadSaveMenusTest {
protected:
    // One row of the table: the player saves, the day ends with its autosave, a save is
    // deleted, or the options are left, while the fault holds. The words the screen shows
    // name the cause and advise nothing that cannot work; the debug log keeps its line;
    // nothing on disk changed; the next start reads the files back; and once the cause is
    // gone, doing the same again works.
    void FailsAndIsTold(Fault fault)
    {
        fault_ = fault;
        const fs::path user = GetUserFolder(), saves = SaveFormat::SaveGamesDir();
        struct Operation {
            const char* name;
            fs::path folder;                       // where the files are that it changes
            std::function<std::string()> fail;     // its words on the screen
            const char* logged;
            std::function<void()> again;
        };
        const std::vector<Operation> operations = {
            {"save", saves, [this] { return SaveKept(); }, "Save failed: ", [this] { SaveKeptAgain(); }},
            {"autosave", saves, [this] { return Autosave(); }, "Autosave failed: ", [this] { AutosaveAgain(); }},
            {"delete", saves, [this] { return DeleteKept(); }, "Delete failed: ", [this] { DeleteKeptAgain(); }},
            {"options", user, [this] { return LeaveOptions(); }, "Failed to save variables: ",
             [this] { LeaveOptionsAgain(); }},
        };
        for (const Operation& op : operations) {
            SCOPED_TRACE(op.name);
            // A career in progress with a save, its autosave and the player's options.
            GetGame()->SetGameMode(Game::MODE_GUI);
            WaitFade();
            SIM_GetSaveGame()->StartNewSitting();
            SIM_GetPlayerOptions()->SetToggle(SIM_PlayerOptions::TOGGLE_AUTOSAVE, true);
            ASSERT_FALSE(SIM_GetPlayerOptions()->Save());
            ASSERT_TRUE(SIM_GetSaveGame()->SaveGame("kept"));
            ASSERT_TRUE(SIM_GetSaveGame()->SaveGame("autosave"));
            before_ = UserFiles();
            const size_t logged = DebugLog().size();

            std::string told;
            {
                const MadeFault made(fault_, op.folder);
                told = op.fail();
            }
            ASSERT_FALSE(HasFatalFailure());
            const std::string cause = fault_ == Fault::FULL_DISK
                                          ? "The disk is full"
                                          : "The folder " + op.folder.string() + " cannot be written to";
            EXPECT_NE(told.find(cause), std::string::npos) << told;
            for (const char* wrong : {"another name", "Save under a name", "check the disk"})
                EXPECT_EQ(told.find(wrong), std::string::npos) << told;
            EXPECT_NE(DebugLog().find(op.logged, logged), std::string::npos);
            EXPECT_EQ(UserFiles(), before_) << FileNames(UserFiles());

            // The next start: nothing left over to clear, the options and the saves read back.
            EXPECT_EQ(RemoveStaleTemporaryFiles(user.string()) + RemoveStaleTemporaryFiles(saves.string()), 0);
            SIM_PlayerOptions next;
            next.Load();
            EXPECT_TRUE(next.GetToggle(SIM_PlayerOptions::TOGGLE_AUTOSAVE));
            EXPECT_TRUE(SIM_GetLoadGame()->LoadGame("autosave"));
            EXPECT_TRUE(SIM_GetLoadGame()->LoadGame("kept"));
            WaitFade();

            op.again();
            EXPECT_NE(UserFiles(), before_) << "done once the cause is gone";
            TakeReports();
        }
    }

    std::string SaveKept()
    {
        GUI_MenuSave* save = OpenSave();
        TypeName("kept");
        ClickCentre(save->GetSaveButton());
        Step();
        Answer(true); // it replaces the save of that name
        Step(3);
        EXPECT_EQ(GetGame()->GetCurrentMode(), save) << "the menu stays with its words";
        SaveArtifact(Frame("save"));
        return save->StatusLine();
    }
    void SaveKeptAgain()
    {
        GUI_MenuSave* save = OpenSave();
        TypeName("kept");
        ClickCentre(save->GetSaveButton());
        Step();
        Answer(true);
        WaitFade();
        EXPECT_EQ(GetGame()->GetCurrentMode(), GUI_GetMenuMain());
    }

    std::string Autosave()
    {
        EndDay();
        Step(3);
        std::string told;
        for (GUI_TextureMessage* message : Messages()) {
            if (message->GetText().rfind("Today's autosave", 0) != 0)
                continue;
            told = message->GetText();
            SaveArtifact(Frame("autosave"));
            ClickCentre(message->GetCloseButton());
            Step();
        }
        EXPECT_FALSE(told.empty()) << "no word of the autosave";
        return told;
    }
    void AutosaveAgain()
    {
        GetGame()->SetGameMode(Game::MODE_GUI);
        WaitFade();
        EndDay();
        EXPECT_TRUE(Messages().empty());
    }

    GUI_DeleteGameButton* DeleteButton(const std::string& fileName)
    {
        for (GUI_DeleteGameButton* button : GUI_GetMenuLoad()->GetDeleteButtons())
            if (button->GetFileName() == fileName)
                return button;
        ADD_FAILURE() << fileName << " has no delete button";
        return nullptr;
    }
    std::string DeleteKept()
    {
        GUI_MenuLoad* load = OpenLoad();
        GUI_DeleteGameButton* button = DeleteButton("kept.xml");
        if (!button)
            return {};
        ClickCentre(button);
        Step();
        Answer(true);
        Step(3);
        const std::vector<std::string> shown = Shown(load);
        EXPECT_NE(std::find(shown.begin(), shown.end(), "kept"), shown.end()) << "still listed";
        GUI_TextureMessage* notice = load->GetNotice();
        if (!notice) {
            ADD_FAILURE() << "the failed delete said nothing";
            return {};
        }
        SaveArtifact(Frame("delete"));
        const std::string told = notice->GetText();
        EXPECT_NE(told.find("\"kept\" could not be deleted, and is still in the list"), std::string::npos) << told;
        ClickCentre(notice->GetCloseButton());
        Step();
        EXPECT_EQ(load->GetNotice(), nullptr);
        return told;
    }
    void DeleteKeptAgain()
    {
        GUI_MenuLoad* load = OpenLoad();
        GUI_DeleteGameButton* button = DeleteButton("kept.xml");
        if (!button)
            return;
        ClickCentre(button);
        Step();
        Answer(true);
        Step();
        EXPECT_EQ(load->GetNotice(), nullptr);
        EXPECT_FALSE(Exists("kept.xml"));
    }

    std::string LeaveOptions()
    {
        GUI_MenuOptions* options = GUI_GetMenuOptions();
        OpenFromMainMenu("MENU_OPTIONS", options);
        const tagRECT box = options->GetAutosaveBox()->rect;
        Click(box.left + 10.0f, box.top + 10.0f);
        EXPECT_FALSE(SIM_GetPlayerOptions()->GetToggle(SIM_PlayerOptions::TOGGLE_AUTOSAVE));
        ClickButton("MENU_MAINMENU");
        Step(3);
        EXPECT_EQ(GetGame()->GetCurrentMode(), options) << "the menu waits until its words are read";
        GUI_TextureMessage* notice = options->GetNotice();
        if (!notice) {
            ADD_FAILURE() << "the failed options said nothing";
            return {};
        }
        SaveArtifact(Frame("options"));
        const std::string told = notice->GetText();
        ClickCentre(notice->GetCloseButton());
        WaitFade();
        EXPECT_EQ(GetGame()->GetCurrentMode(), GUI_GetMenuMain()) << "then it goes where it was asked";
        // The change holds for the sitting.
        EXPECT_FALSE(SIM_GetPlayerOptions()->GetToggle(SIM_PlayerOptions::TOGGLE_AUTOSAVE));
        return told;
    }
    void LeaveOptionsAgain()
    {
        OpenFromMainMenu("MENU_OPTIONS", GUI_GetMenuOptions());
        ClickButton("MENU_MAINMENU");
        WaitFade();
        EXPECT_EQ(GetGame()->GetCurrentMode(), GUI_GetMenuMain());
        SIM_PlayerOptions next;
        next.Load();
        EXPECT_FALSE(next.GetToggle(SIM_PlayerOptions::TOGGLE_AUTOSAVE));
    }

    std::string Frame(const char* operation) const
    {
        return std::string("write_failed_") + operation + (fault_ == Fault::FULL_DISK ? "_full.png" : "_read_only.png");
    }

    Fault fault_ = Fault::FULL_DISK;
    FolderSnapshot before_;
};

TEST_F(FailedWritesTest, OnAFullDiskEachSaysTheDiskIsFullAndLosesNothing)
{
    FailsAndIsTold(Fault::FULL_DISK);
}

TEST_F(FailedWritesTest, InAReadOnlyFolderEachNamesTheFolderAndLosesNothing)
{
    if (!ReadOnlyFoldersHold((fs::path(GetUserFolder()).parent_path() / "read-only trial").c_str()))
        GTEST_SKIP() << "this test's user writes into read-only folders";
    FailsAndIsTold(Fault::READ_ONLY);
}

// A damaged save's reason fits the strip's two lines, cut short with "..." when longer, and
// the strip's tip holds it whole; a reason that fits has no tip.
TEST_F(LoadSaveMenusTest, ADamagedSavesReasonFitsItsStripAndReadsWholeInItsTip)
{
    using SaveFormat::Refusal;
    struct Case {
        const char* what;
        Refusal refusal;
        float width; // the strip's
        bool cut;
    };
    const Case cases[] = {
        {"a short reason in a wide strip", Refusal::Empty, 800.0f, false},
        {"a long reason in a narrow strip", Refusal::Newer, 300.0f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SIM_LoadConfig summary;
        summary.refusal = c.refusal;
        const std::string reason = summary.Reason();
        GUI_LoadGameSlot slot("damaged.xml", &summary);
        slot.SetPosition(100.0f, 100.0f, 100.0f + c.width, 100.0f + GUI_MenuLoad::STRIPHEIGHT);
        slot.Draw();
        GDIText::RenderChunks(-1);
        const float width = slot.ReasonWidth();
        const std::string shown = slot.DamagedReasonShown(width);
        GDIText::SetFont(kBoldFontName, 18, false);
        EXPECT_LE(GDIText::GetTextHeight(shown.c_str(), width), 2 * GDIText::GetTextHeight("X", width)) << shown;
        EXPECT_EQ(shown != reason, c.cut) << shown;
        if (c.cut) {
            EXPECT_EQ(shown.substr(shown.size() - 3), "...");
            ASSERT_NE(slot.GetTooltip(), nullptr);
            EXPECT_EQ(slot.GetTooltip()->GetText(), reason);
        } else {
            EXPECT_EQ(slot.GetTooltip(), nullptr);
        }
    }
}

// With no autosave on disk yet, the notice claims no earlier one to fall back on.
TEST_F(LoadSaveMenusTest, AFailedFirstAutosaveSaysThereIsNoEarlierOne)
{
    SIM_GetSaveGame()->StartNewSitting();
    SIM_GetPlayerOptions()->SetToggle(SIM_PlayerOptions::TOGGLE_AUTOSAVE, true);
    std::error_code ignored;
    fs::remove(SaveFormat::SavePath("autosave"), ignored);
    failWith = EROFS;
    SetAtomicWriteCall(FailingWrite);
    EndDay();
    SetAtomicWriteCall(nullptr);
    Step(3);
    const std::vector<GUI_TextureMessage*> told = Messages();
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0]->GetText().rfind("Today's autosave could not be written, and there is no earlier autosave "
                                       "to go back to. The folder ",
                                       0),
              0u)
        << told[0]->GetText();
    EXPECT_FALSE(fs::exists(SaveFormat::SavePath("autosave")));
    TakeReports();
}

TEST_F(LoadSaveMenusTest, PagingStaysWithinTheSaves)
{
    const std::string text = SIM_GetSaveGame()->Compose();
    for (int i = 1; i <= 12; ++i)
        WriteSave("save " + std::string(i < 10 ? "0" : "") + std::to_string(i) + ".xml", text);
    GUI_MenuLoad* load = OpenLoad();
    EXPECT_FALSE(load->GetScrollUpButton()->GetEnabled());
    for (int i = 0; i < 10; ++i) {
        ClickCentre(load->GetScrollDownButton());
        Step();
    }
    EXPECT_EQ(load->GetFirstShown(), 7); // the last five, no further
    EXPECT_FALSE(load->GetScrollDownButton()->GetEnabled());
    EXPECT_TRUE(load->GetScrollUpButton()->GetEnabled());
    EXPECT_EQ(Shown(load).back(), "save 12");
    // Deleting on the last page keeps a full page rather than an empty one.
    ClickCentre(load->GetDeleteButtons().back());
    Step();
    Answer(true);
    EXPECT_EQ(load->GetFirstShown(), 6);
    EXPECT_EQ(Shown(load).back(), "save 11");
    SaveArtifact("load_menu_paged.png");

    GUI_MenuSave* save = OpenSave();
    for (int i = 0; i < 5; ++i) {
        ClickCentre(save->GetScrollDownButton());
        Step();
    }
    EXPECT_EQ(save->GetFirstShown(), 1);
    EXPECT_EQ(save->GetSlots().back()->GetShownName(), "save 11");
    EXPECT_FALSE(save->GetScrollDownButton()->GetEnabled());
}

// The player's complaint: twelve quick clicks on an arrow moved the load list seven rows.
// Every click counts, those the system marks as a double or triple click's too, and one
// pressed in the frame of the last release, before the list is built again.
TEST_F(LoadSaveMenusTest, EveryQuickClickOnTheListsArrowsMovesTheList)
{
    // Room for seven steps in both lists (the save list shows ten).
    const std::string text = SIM_GetSaveGame()->Compose();
    for (int i = 1; i <= 17; ++i)
        WriteSave("save " + std::string(i < 10 ? "0" : "") + std::to_string(i) + ".xml", text);
    struct Menu {
        const char* what;
        std::function<GUI_MenuBase*()> open;
        std::function<GUI_ButtonBase*(bool down)> arrow;
        std::function<int()> first;
    };
    const Menu menus[] = {
        {"load", [this] { return OpenLoad(); },
         [](bool down) -> GUI_ButtonBase* {
             return down ? GUI_GetMenuLoad()->GetScrollDownButton() : GUI_GetMenuLoad()->GetScrollUpButton();
         },
         [] { return GUI_GetMenuLoad()->GetFirstShown(); }},
        {"save", [this] { return OpenSave(); },
         [](bool down) -> GUI_ButtonBase* {
             return down ? GUI_GetMenuSave()->GetScrollDownButton() : GUI_GetMenuSave()->GetScrollUpButton();
         },
         [] { return GUI_GetMenuSave()->GetFirstShown(); }},
    };
    struct Case {
        const char* what;
        int clicks;
        bool burst; // else each press comes in the frame of the last release
    };
    for (const Menu& menu : menus) {
        SCOPED_TRACE(menu.what);
        menu.open();
        // From the top (the menu keeps its place from an earlier visit), one slow click at a
        // time.
        while (menu.first() > 0) {
            const int before = menu.first();
            ClickCentre(menu.arrow(false));
            Step(20);
            ASSERT_LT(menu.first(), before) << "back to the top";
        }
        for (bool down : {true, false}) {
            int at = menu.first();
            for (const Case& c : {Case {"a double click", 2, true}, Case {"a triple click", 3, true},
                                  Case {"presses in the frame of the last release", 2, false}}) {
                const GUI_ButtonBase* arrow = menu.arrow(down);
                const float x = arrow->GetCenterX(), y = arrow->GetCenterY();
                if (c.burst)
                    ClickBurst(x, y, c.clicks);
                else
                    ClickAgainInReleaseFrame(x, y);
                Step(2);
                at += down ? c.clicks : -c.clicks;
                EXPECT_EQ(menu.first(), at) << (down ? "down, " : "up, ") << c.what;
                Step(20); // the next clicks are a burst of their own
            }
        }
        EXPECT_EQ(menu.first(), 0);
    }
}

} // namespace

TEST(SaveDateTextTest, TheLoadListShowsTheTimeZeroPaddedWithoutTheFormatLabel)
{
    const struct {
        const char* saved;
        const char* shown;
    } cases[] = {
        {"12/12/2026 (DD-MM-YYYY) - 5:8", "12/12/2026 - 05:08"},
        {"9/1/2026 (DD-MM-YYYY) - 20:45", "09/01/2026 - 20:45"},
        {"40/1/2026 (DD-MM-YYYY) - 5:8", "40/1/2026 - 5:8"}, // no real date: shown as it is
        {"edited by hand", "edited by hand"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GUI_SaveDateText(c.saved), c.shown) << c.saved;
}
