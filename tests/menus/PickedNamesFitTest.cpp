// Every name the game picks from its shipped lists, put where the game puts it: the new
// game's suggested player and band names, the new album's and the new song's suggested
// titles, and the musicians' full names in the panel that shows each person's name whole.
// Each must arrive whole: not cut by its field's room or its characters.
#include "harness/GameHarness.h"
#include "career/SIM_Song.h"
#include "menus/GUI_MenuNew.h"
#include "shell/GUI_FitText.h"
#include "shell/GUI_NameField.h"
#include "show/GUI_JigSaw.h"
#include "sim/SIM_Names.h"
#include "windows/GUI_NewAlbum.h"

#include <string>
#include <vector>

namespace {

// The shipped list read afresh and cut down to one name, so that the game's next pick
// from it is that name.
void OnlyName(SIM_NamesList& list, const std::string& name)
{
    SIM_NamesList::Close();
    SIM_NamesList::Open();
    const std::vector<std::string> names = list.GetNames();
    for (const std::string& other : names)
        if (other != name)
            list.Remove(other);
}

std::vector<std::string> Shipped(SIM_NamesList& list)
{
    SIM_NamesList::Close();
    SIM_NamesList::Open();
    return list.GetNames();
}

std::vector<std::string> People(SIM_Names::LIST which)
{
    std::vector<std::string> names;
    for (const auto& n : SIM_Names::GetList(which))
        names.push_back(n->name);
    return names;
}

class PickedNamesFitTest : public GameHarness {};

// A screen that suggests a title from a shipped list: how it opens, its "pick one" button's
// action and the name it then shows.
struct TitleScreen {
    const char* what;
    SIM_NamesList& list;
    void (*open)();
    bool (*isUp)();
    void (*suggest)(intptr_t);
    std::string (*name)();
};

void PrintTo(const TitleScreen& screen, std::ostream* out) { *out << screen.what; }

class PickedTitlesFitTest : public GameHarness, public ::testing::WithParamInterface<TitleScreen> {};

class PickedNewGameNamesFitTest : public GameHarness {
protected:
    PickedNewGameNamesFitTest() : GameHarness(Start::MainMenu) {}
};

} // namespace

TEST_F(PickedNewGameNamesFitTest, EverySuggestedPlayerAndBandNameFillsItsFieldWhole)
{
    WaitFade();
    GUI_MenuNew* menu = GUI_GetMenuNewGame();
    struct List {
        const char* what;
        std::vector<std::string> names;
        GUI_NameField* field;
    };
    const List lists[] = {
        {"band names", Shipped(SIM_NamesList::BandNames), &menu->BandName()},
        {"male forenames", People(SIM_Names::MALE_FORENAMES), &menu->PlayerName()},
        {"female forenames", People(SIM_Names::FEMALE_FORENAMES), &menu->PlayerName()},
    };
    for (const List& list : lists) {
        SCOPED_TRACE(list.what);
        ASSERT_FALSE(list.names.empty());
        for (const std::string& name : list.names) {
            list.field->SetText(name);
            EXPECT_EQ(list.field->GetText(), name);
        }
    }
}

TEST_P(PickedTitlesFitTest, EverySuggestedTitleFillsItsScreensNameWhole)
{
    const TitleScreen& screen = GetParam();
    screen.open();
    WaitFade();
    CloseHints();
    ASSERT_TRUE(screen.isUp());
    const std::vector<std::string> names = Shipped(screen.list);
    ASSERT_FALSE(names.empty());
    for (const std::string& name : names) {
        OnlyName(screen.list, name);
        screen.suggest(0);
        EXPECT_EQ(screen.name(), name);
    }
    Step(2);
    SaveArtifact(std::string(screen.what) + "_suggested_name.png");
}

INSTANTIATE_TEST_SUITE_P(
    Screens, PickedTitlesFitTest,
    ::testing::Values(
        TitleScreen {"new_album", SIM_NamesList::AlbumNames, [] { GUI_NewAlbum::Create(); },
                     [] { return GUI_NewAlbum::PTheWindow != nullptr; }, GUI_NewAlbum::RandomName,
                     [] { return GUI_NewAlbum::PTheWindow->GetName(); }},
        TitleScreen {"song", SIM_NamesList::SongNames, [] { GUI_JigSaw::Create(SIM_Song::CreateNew(0.5f), false); },
                     [] { return GUI_JigSaw::PTheWindow != nullptr; }, GUI_JigSaw::RandomName,
                     [] { return GUI_JigSaw::PTheWindow->GetName(); }}),
    [](const ::testing::TestParamInfo<TitleScreen>& info) { return std::string(info.param.what); });

// A musician is any forename of either list with any surname; the publicity result shows
// each person's name in a panel of its own, where the player's typed name is held to fit.
TEST_F(PickedNamesFitTest, EveryMusiciansFullNameFitsAPublicityPanelWhole)
{
    const GUI_TextRoom panel = GUI_NameRooms::PublicityMember();
    std::vector<std::string> forenames = People(SIM_Names::MALE_FORENAMES);
    const std::vector<std::string> female = People(SIM_Names::FEMALE_FORENAMES);
    forenames.insert(forenames.end(), female.begin(), female.end());
    const std::vector<std::string> surnames = People(SIM_Names::SURNAMES);
    ASSERT_FALSE(forenames.empty());
    ASSERT_FALSE(surnames.empty());
    for (const std::string& fore : forenames)
        for (const std::string& sur : surnames) {
            const std::string full = fore + " " + sur;
            EXPECT_TRUE(GUI_TextFits(full, panel)) << full << ": " << GUI_TextWidth(full, panel);
        }
}
