// A played career saved in one process and loaded in a fresh one, as a player's next
// sitting starts: the second save equals the first but for the wall-clock time, and the
// day's page and the faces in use come back with it.
#include "career/SIM_Song.h"
#include "player/ScriptedPlayer.h"
#include "savegame/SIM_LoadGame.h"
#include "savegame/SIM_SaveGame.h"
#include "savegame/SaveFormat.h"
#include "savegame/SaveMask.h"
#include "savegame/SaveProbe.h"
#include "sim/SIM_Band.h"
#include "sim/SIM_Date.h"
#include "sim/SIM_Musician.h"
#include "sim/SIM_PlayerOptions.h"
#include "sim/SIM_Riza.h"
#include "sim/SIM_SIM.h"
#include "support/TestSupport.h"

#include <algorithm>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

const char* const kSave = "year five";
const char* const kSecondSave = "year five again";
const char* const kPage = "page.txt";

class FreshLoadTest : public SandboxTest {
protected:
    void SetUp() override
    {
        SandboxTest::SetUp();
        CopyShippedData();
    }

    static void Copy(const fs::path& from, const fs::path& to)
    {
        fs::create_directories(to.parent_path());
        fs::copy_file(from, to, fs::copy_options::overwrite_existing);
    }
};

TEST_F(FreshLoadTest, AFifthYearCareerLoadedInAFreshProcessSavesTheSameFile)
{
    CareerOptions options {29, PlayerStrategy::Sensible, 5.0f};
    options.stopAfterDays = 4 * SIM_Date::DaysPerYear + 40;
    ScriptedPlayer player(options);
    player.Play();
    ASSERT_TRUE(player.Summary().Clean()) << player.Summary().Line();
    ASSERT_EQ(player.Summary().days, options.stopAfterDays) << "the career ended before its fifth year";
    ASSERT_GE(SIM_GetBand()->GetMembers().size(), 2u);
    const auto isCover = [](const SIM_Song* s) { return s->IsCover(); };
    ASSERT_TRUE(std::any_of(SIM_Song::All.begin(), SIM_Song::All.end(), isCover) ||
                std::any_of(SIM_Song::Retired.begin(), SIM_Song::Retired.end(), isCover))
        << "the starting covers are gone";

    TempDir shared;
    ASSERT_TRUE(SIM_GetSaveGame()->SaveGame(kSave));
    Copy(SaveFormat::SavePath(kSave), shared.Path() / "first.xml");
    shared.Write(kPage, DaysPage());
    ASSERT_TRUE(RunTestInFreshProcess("FreshLoadTest.DISABLED_LoadsTheSaveAndSavesItAgain", shared.Str()));

    const std::string first = ReadWholeFile((shared.Path() / "first.xml").string());
    const std::string second = ReadWholeFile((shared.Path() / "second.xml").string());
    ASSERT_FALSE(second.empty()) << "the fresh process wrote no save";
    EXPECT_EQ(BlankTagValues(second, "date"), BlankTagValues(first, "date"));
    SIM_GetSim()->Close();
}

// The second half of the test above, run by it in a process of its own.
TEST_F(FreshLoadTest, DISABLED_LoadsTheSaveAndSavesItAgain)
{
    const fs::path shared = FreshProcessFolder();
    ASSERT_FALSE(shared.empty()) << "run by AFifthYearCareerLoadedInAFreshProcessSavesTheSameFile only";
    Copy(shared / "first.xml", SaveFormat::SavePath(kSave));
    PlayerScreens screens;
    RecordingScreens::Scope scope(screens);
    SIM_GetSim()->Open();
    SIM_GetPlayerOptions()->SetToggle(SIM_PlayerOptions::TOGGLE_AUTOSAVE, false);
    ASSERT_TRUE(SIM_GetLoadGame()->LoadGame(kSave));

    // The day's page holds every option it held, relaxing among them, in its order.
    EXPECT_EQ(DaysPage(), ReadWholeFile((shared / kPage).string()));
    EXPECT_TRUE(std::any_of(SIM_DailyOption::All.begin(), SIM_DailyOption::All.end(),
                            [](const SIM_DailyOption* o) { return o->GetType() == SIM_DailyOption::RELAX; }));
    // The faces are there to hand out, and none of those in use is handed out again.
    EXPECT_FALSE(SIM_GetPortraits()->GetAllMale().empty());
    EXPECT_FALSE(SIM_GetPortraits()->GetAllFemale().empty());
    EXPECT_FALSE(FaceIsFree(SIM_GetRiza()->GetPortraitTexture()));
    for (const SIM_Musician* m : SIM_Musician::All)
        EXPECT_FALSE(FaceIsFree(FaceOf(m->GetMoodPortrait(3)))) << m->GetFullName();

    ASSERT_TRUE(SIM_GetSaveGame()->SaveGame(kSecondSave));
    Copy(SaveFormat::SavePath(kSecondSave), shared / "second.xml");
    EXPECT_TRUE(screens.reports.empty()) << screens.reports.front();
    EXPECT_TRUE(reports.alerts.empty()) << reports.alerts.front().message;
    SIM_GetSim()->Close();
}

} // namespace
