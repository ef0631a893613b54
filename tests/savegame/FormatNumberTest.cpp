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
// and is written back the same, with the number added (and what each booking's room hire
// took and the newer pieces, which that file did not keep yet).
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
    again = std::regex_replace(again, std::regex("<hire>[^<]*</hire>\n"), "");
    EXPECT_EQ(WithoutVersion(Masked(WithoutNewerPieces(again))), WithoutVersion(Masked(WithoutNewerPieces(earlier))));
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
        // The load menu marks it with the same words, and tells a newer version's save apart.
        const bool newer = &c.plain == &later;
        EXPECT_EQ(SIM_GetLoadGame()->GetRefusal(), newer ? SaveFormat::Refusal::Newer : SaveFormat::Refusal::Damaged);
        EXPECT_EQ(SIM_GetLoadGame()->FailedAsNewer(), newer);
        const auto summary = SIM_GetLoadGame()->GetLoadConfig("numbered");
        EXPECT_EQ(summary->refusal, SIM_GetLoadGame()->GetRefusal());
        EXPECT_EQ(summary->Reason(), c.plain);
        EXPECT_EQ(summary->Newer(), newer);
    }
    // The game's own layout, spelt with a trailing blank, still reads.
    EXPECT_TRUE(SIM_GetLoadGame()->LoadFromText(std::regex_replace(good, std::regex("<format>1</format>"), "<format>1 </format>")));
}

// What a later layout holds is not for this game to judge: a file whose number is later than
// its own is told as newer whatever else is in it (sections renamed or gone, a layout this
// reader cannot parse, ids of another kind, a size beyond its limit), and the very same file
// with this game's own number is damaged.
TEST_F(SaveGameTest, ALaterLayoutIsToldAsNewerWhateverElseIsInIt)
{
    BuildCareer(7);
    const std::string good = Compose();
    const std::string before = Masked(good);
    const std::string later = "The file was saved by a newer version of Amplivance and cannot be read by this one.";
    // The text with `from` up to the end of `to` replaced.
    const auto replaced = [&good](const std::string& from, const std::string& to, const std::string& with) {
        const size_t begin = good.find(from), end = good.find(to, begin);
        EXPECT_NE(end, std::string::npos) << from;
        return end == std::string::npos ? good : good.substr(0, begin) + with + good.substr(end + to.size());
    };
    const std::string afterMisc = "</misc>\n";
    const struct Case {
        const char* what;
        std::string text;
    } cases[] = {
        {"a section renamed", replaced("<date>\n", "</date>\n", "<today>\n</today>\n")},
        {"a section gone", replaced("<venues>\n", "</venues>\n", "")},
        {"blocks nested deeper than this game's",
         replaced(afterMisc, afterMisc, afterMisc + "<a>\n<b>\n<c>\n<d>\n<e>\n<f>\n<g>\n<h>\n</h>\n</g>\n</f>\n</e>\n</d>\n</c>\n</b>\n</a>\n")},
        {"a block this game cannot parse", replaced(afterMisc, afterMisc, afterMisc + "<note>\n")},
        {"a tag before its first block", "<?layout?>\n" + good},
        {"ids of another kind", replaced("<slid>", "</slid>", "<slid>M-7</slid>")},
        {"more than this game reads",
         replaced(afterMisc, afterMisc,
                  afterMisc + "<pictures>\n<picture>" + std::string(SaveFormat::MaxFileBytes, 'A') + "</picture>\n</pictures>\n")},
    };
    fs::create_directories(SaveFormat::SaveGamesDir());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const std::string number : {"1", "2"}) {
            SCOPED_TRACE("format " + number);
            std::string text = c.text;
            const std::string own = "<format>1</format>";
            ASSERT_NE(text.find(own), std::string::npos);
            text.replace(text.find(own), own.size(), "<format>" + number + "</format>");
            std::ofstream(SaveFormat::SavePath("changed"), std::ios::binary) << text;
            screens.Clear();
            EXPECT_FALSE(SIM_GetLoadGame()->LoadGame("changed"));
            const bool newer = number == "2";
            EXPECT_EQ(SIM_GetLoadGame()->GetFailure() == later, newer) << SIM_GetLoadGame()->GetFailure();
            EXPECT_EQ(SIM_GetLoadGame()->FailedAsNewer(), newer);
            const auto summary = SIM_GetLoadGame()->GetLoadConfig("changed");
            EXPECT_EQ(summary->Reason() == later, newer);
            EXPECT_EQ(summary->Newer(), newer);
            EXPECT_EQ(Masked(Compose()), before) << "the game in progress is untouched";
            screens.Clear();
        }
    }
}
