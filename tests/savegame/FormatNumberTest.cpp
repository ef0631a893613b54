// The save's own layout number, apart from the game's version: every save carries it, a
// file without it is read as today's layout, and a file of a later layout is refused in
// the player's words without touching the game in progress.
#include "savegame/SaveGameFixture.h"
#include "support/TestSupport.h"

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {
std::string WithoutVersion(std::string text)
{
    return std::regex_replace(text, std::regex("<version>[^<]*</version>"), "<version>-</version>");
}
} // namespace

TEST_F(SaveGameTest, EverySaveCarriesItsLayoutNumberAndReadsItBack)
{
    BuildCareer(5);
    const std::string written = Compose();
    EXPECT_TRUE(std::regex_search(written, std::regex("<header>\n<version>[^<]*</version>\n<format>1</format>\n</header>\n")));
    ASSERT_TRUE(SIM_GetLoadGame()->LoadFromText(written));
    EXPECT_EQ(SIM_GetLoadGame()->GetDroppedNotice(), "");
    EXPECT_EQ(Masked(Compose()), Masked(written));
}

// A save written before saves were numbered is read as today's layout: it loads whole
// and is written back the same, with the number added.
TEST_F(SaveGameTest, ASaveWithoutALayoutNumberLoadsAsTodaysLayout)
{
    const std::string earlier = ReadWholeFile(SourceDir() + "/tests/savegame/fixtures/saved_before_format_number.xml");
    ASSERT_FALSE(earlier.empty());
    ASSERT_EQ(earlier.find("<format>"), std::string::npos);
    ASSERT_TRUE(SIM_GetLoadGame()->LoadFromText(earlier));
    EXPECT_EQ(SIM_GetLoadGame()->GetDroppedNotice(), "");
    EXPECT_TRUE(screens.Alerts().empty()) << screens.Alerts().front();
    std::string again = Compose();
    const std::string number = "<format>1</format>\n";
    ASSERT_NE(again.find(number), std::string::npos);
    again.erase(again.find(number), number.size());
    EXPECT_EQ(WithoutVersion(Masked(again)), WithoutVersion(Masked(earlier)));
}

TEST_F(SaveGameTest, ALaterOrUnreadableLayoutIsRefusedInPlainWords)
{
    BuildCareer(6);
    const std::string good = Compose();
    const std::string before = Masked(good);
    const std::string later = "The file was saved by a newer version of Amplivance and cannot be read by this one.";
    const std::string damaged = "The file has been damaged or changed and cannot be read.";
    struct Case {
        const char* number;
        const std::string& plain;
        const char* logged;
    } cases[] = {
        {"2", later, "newer save format 2"},
        {"70000", later, "newer save format 70000"},
        {"0", damaged, "unreadable save format \"0\""},
        {"-1", damaged, "unreadable save format \"-1\""},
        {"one", damaged, "unreadable save format \"one\""},
        {"1.5", damaged, "unreadable save format \"1.5\""},
        {"", damaged, "unreadable save format \"\""},
    };
    fs::create_directories(SaveFormat::SaveGamesDir());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        const std::string text =
            std::regex_replace(good, std::regex("<format>1</format>"), std::string("<format>") + c.number + "</format>");
        ASSERT_NE(text, good);
        std::ofstream(SaveFormat::SavePath("numbered"), std::ios::binary) << text;
        screens.Clear();
        EXPECT_FALSE(SIM_GetLoadGame()->LoadGame("numbered"));
        EXPECT_EQ(SIM_GetLoadGame()->GetFailure(), c.plain);
        ASSERT_EQ(screens.reports.size(), 1u);
        EXPECT_NE(screens.reports[0].find(c.logged), std::string::npos) << screens.reports[0];
        EXPECT_EQ(Masked(Compose()), before) << "the game in progress is untouched";
        // The load menu marks it with the same words.
        EXPECT_EQ(SIM_GetLoadGame()->GetLoadConfig("numbered")->damaged, c.plain);
    }
    // The game's own layout, spelt with a trailing blank, still reads.
    EXPECT_TRUE(SIM_GetLoadGame()->LoadFromText(std::regex_replace(good, std::regex("<format>1</format>"), "<format>1 </format>")));
}
