// The portrait database: folders of the game and of the player's mods, free portraits
// handed out first, grey and incomplete folders skipped, empty lists.
#include "port/Paths.h"
#include "sim/RecordingScreens.h"
#include "sim/SIM_PortraitDatabase.h"
#include "support/TestSupport.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <set>

namespace {

class PortraitDatabaseTest : public SandboxTest {
protected:
    void SetUp() override
    {
        SandboxTest::SetUp();
        std::srand(3);
    }
    void TearDown() override
    {
        db.Close();
        SandboxTest::TearDown();
    }
    // A portrait folder with its four mood pictures (or only the moods given).
    void AddPortrait(const TempDir& root, const std::string& folder, const std::string& name,
                     std::vector<std::string> moods = {"_vsad", "_sad", "_neutral", "_happy"})
    {
        for (const auto& mood : moods)
            root.Write(folder + "/" + name + "/" + name + mood + ".jpg", "jpeg");
    }
    void AddShipped(const std::string& gender, const std::string& name)
    {
        AddPortrait(resources, "data/bitmaps/" + gender + "_portraits", name);
    }
    std::string UserMods() const { return GetUserFolder().substr(config.Str().size() + 1) + "/mods"; }
    // Every folder of the sandbox changed in the last minute as changed `hoursAgo` hours
    // ago, long settled.
    void Settle(int hoursAgo) const
    {
        namespace fs = std::filesystem;
        const auto now = fs::file_time_type::clock::now();
        for (const TempDir* root : {&resources, &config, &elsewhere})
            for (const auto& entry : fs::recursive_directory_iterator(root->Path()))
                if (entry.is_directory() && fs::last_write_time(entry.path()) > now - std::chrono::minutes(1))
                    fs::last_write_time(entry.path(), now - std::chrono::hours(hoursAgo));
    }

    SIM_PortraitDatabase db;
    // A second Resources or user folder, for the cases that move one.
    TempDir elsewhere;
    RecordingScreens screens;
    RecordingScreens::Scope scope {screens};
};

using Names = std::vector<std::string>;

} // namespace

TEST_F(PortraitDatabaseTest, FoldersOfTheGameAndTheModsFillTheListsByGender)
{
    AddShipped("male", "male01");
    AddShipped("male", "male02");
    AddShipped("male", "male02_grey");
    AddShipped("female", "female01");
    resources.Write("data/bitmaps/female_portraits/loose_file.jpg", "not a folder");
    AddPortrait(config, UserMods() + "/portraits_f", "myfriend");
    AddPortrait(config, UserMods() + "/portraits_m", "uncle");
    AddPortrait(config, UserMods() + "/portraits_m", ".hidden");
    db.Open();
    EXPECT_EQ(db.GetAllMale(), (Names {"male01", "male02", "uncle"}));
    EXPECT_EQ(db.GetFreeMale(), (Names {"male01", "male02", "uncle"}));
    EXPECT_EQ(db.GetAllFemale(), (Names {"female01", "myfriend"}));
    EXPECT_EQ(db.GetFreeFemale(), (Names {"female01", "myfriend"}));
    EXPECT_TRUE(screens.reports.empty());

    // Opening again starts afresh.
    db.MakeUsed("male01");
    db.Open();
    EXPECT_EQ(db.GetFreeMale().size(), 3u);
}

TEST_F(PortraitDatabaseTest, ModFoldersWithoutEveryMoodOrRepeatingANameAreSkipped)
{
    AddShipped("male", "male01");
    AddPortrait(config, UserMods() + "/portraits_m", "halfdone", {"_sad", "_happy"});
    AddPortrait(config, UserMods() + "/portraits_f", "male01");
    db.Open();
    EXPECT_EQ(db.GetAllMale(), (Names {"male01"}));
    EXPECT_TRUE(db.GetAllFemale().empty());
    ASSERT_EQ(screens.reports.size(), 1u);
    EXPECT_EQ(screens.reports[0], "GWarning Portrait halfdone lacks halfdone_vsad.jpg");
}

TEST_F(PortraitDatabaseTest, FreePortraitsComeFirstThenAnyRepeats)
{
    for (const char* name : {"m1", "m2", "m3"})
        AddShipped("male", name);
    db.Open();
    db.MakeUsed("m2");
    std::set<std::string> first {db.GetMalePortrait(), db.GetMalePortrait()};
    EXPECT_EQ(first, (std::set<std::string> {"m1", "m3"}));
    EXPECT_TRUE(db.GetFreeMale().empty());
    // All used: portraits repeat, drawn from every male portrait; the list is unchanged.
    std::set<std::string> repeats;
    for (int i = 0; i < 60; ++i)
        repeats.insert(db.GetMalePortrait());
    EXPECT_EQ(repeats, (std::set<std::string> {"m1", "m2", "m3"}));
    EXPECT_EQ(db.GetAllMale().size(), 3u);
    EXPECT_TRUE(screens.reports.empty());
}

TEST_F(PortraitDatabaseTest, MakeUsedRemovesTheNameFromBothFreeLists)
{
    AddShipped("male", "m1");
    AddShipped("female", "f1");
    db.Open();
    db.MakeUsed("f1");
    db.MakeUsed("nobody");
    EXPECT_EQ(db.GetFreeMale(), (Names {"m1"}));
    EXPECT_TRUE(db.GetFreeFemale().empty());
    EXPECT_EQ(db.GetFemalePortrait(), "f1");
}

TEST_F(PortraitDatabaseTest, NoPortraitsOfAGenderGivesAnEmptyNameAfterAnAssertion)
{
    db.Open();
    EXPECT_EQ(db.GetFemalePortrait(), "");
    EXPECT_EQ(db.GetMalePortrait(), "");
    EXPECT_EQ(screens.reports.size(), 2u);
}

TEST_F(PortraitDatabaseTest, TheGameShipsAtLeastTwelveCompleteFacesPerGender)
{
    CopyShippedData();
    db.Open();
    EXPECT_GE(db.GetAllMale().size(), 12u);
    EXPECT_GE(db.GetAllFemale().size(), 12u);
    EXPECT_TRUE(screens.reports.empty()); // every folder holds its four moods
}

// A new game and every load open the lists again; the folders are read again only when
// they changed (a face added or taken away, the player's or the game's folder moved). A
// portrait lacking a mood warns at every reading, which tells a reading from a reuse.
TEST_F(PortraitDatabaseTest, OpeningAgainReadsTheFoldersOnlyWhenTheyChanged)
{
    namespace fs = std::filesystem;
    const struct {
        const char* change;
        std::function<void()> make;
        Names male;
        bool readAgain;
    } cases[] = {
        {"nothing", [] {}, {"male01", "male02"}, false},
        {"a face added to the mods",
         [this] { AddPortrait(config, UserMods() + "/portraits_m", "uncle"); },
         {"male01", "male02", "uncle"}, true},
        {"a face of the game taken away",
         [this] { fs::remove_all(resources.Path() / "data/bitmaps/male_portraits/male02"); },
         {"male01"}, true},
        {"the Resources folder moved",
         [this] {
             AddPortrait(elsewhere, "data/bitmaps/male_portraits", "male07");
             AddPortrait(elsewhere, "data/bitmaps/female_portraits", "halfdone", {"_sad"});
             SetResourcesFolder(elsewhere.Str());
         },
         {"male07"}, true},
        {"the player's folder moved",
         [this] { setenv("XDG_CONFIG_HOME", elsewhere.Str().c_str(), 1); },
         {"male01", "male02"}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.change);
        SetResourcesFolder(resources.Str());
        setenv("XDG_CONFIG_HOME", config.Str().c_str(), 1);
        for (const TempDir* root : {&resources, &config, &elsewhere})
            for (const auto& entry : fs::directory_iterator(root->Path()))
                fs::remove_all(entry.path());
        AddShipped("male", "male01");
        AddShipped("male", "male02");
        AddPortrait(resources, "data/bitmaps/female_portraits", "halfdone", {"_sad"});
        fs::create_directories(config.Path() / UserMods() / "portraits_m");
        Settle(2);
        db.Close();
        db.Open();
        db.MakeUsed("male01");
        screens.reports.clear();

        c.make();
        Settle(1);
        db.Open();
        EXPECT_EQ(db.GetAllMale(), c.male);
        EXPECT_EQ(db.GetFreeMale(), c.male) << "every face is free again";
        EXPECT_EQ(screens.reports.size(), c.readAgain ? 1u : 0u);
    }
    // Closed lists are read again whatever the folders.
    db.Close();
    screens.reports.clear();
    db.Open();
    EXPECT_EQ(screens.reports.size(), 1u);
}

// A folder changed moments ago may change again within the same tick of the file system's
// clock, which would keep its time: it is read at every opening until it has settled.
TEST_F(PortraitDatabaseTest, AFolderChangedMomentsAgoIsReadAtEveryOpening)
{
    namespace fs = std::filesystem;
    const fs::path folder = resources.Path() / "data/bitmaps/male_portraits";
    const auto tick = fs::file_time_type::clock::now();
    AddShipped("male", "male01");
    fs::last_write_time(folder, tick);
    db.Open();
    AddShipped("male", "male02");
    fs::last_write_time(folder, tick);
    db.Open();
    EXPECT_EQ(db.GetAllMale(), (Names {"male01", "male02"}));
}
