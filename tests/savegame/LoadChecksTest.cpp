// What the loader does with a file that parses but holds values or records the game would
// never make: values come back inside the game's own ranges, lists agree with each other,
// records the game does not know are left out and the player is told once.
#include "savegame/SaveChecks.h"
#include "savegame/SaveGameFixture.h"
#include "player/ScriptedPlayer.h"

#include <algorithm>

namespace {

// The breaks of the game's invariants that `after` has and `before` had not.
std::vector<std::string> NewBreaks(const std::vector<std::string>& before, const std::vector<std::string>& after)
{
    std::vector<std::string> added;
    for (const std::string& b : after)
        if (std::find(before.begin(), before.end(), b) == before.end())
            added.push_back(b);
    return added;
}

bool Logged(const std::vector<std::string>& reports, const std::string& part)
{
    return std::any_of(reports.begin(), reports.end(),
                       [&part](const std::string& r) { return r.find(part) != std::string::npos; });
}

} // namespace

TEST_F(SaveGameTest, ValuesOutsideTheGamesRangesAreBroughtBackAndLogged)
{
    BuildCareer(3);
    const std::string good = Compose();
    ASSERT_TRUE(SIM_GetLoadGame()->LoadFromText(good));
    const std::vector<std::string> baseline = CheckInvariants();
    const auto replace = [&good](const std::string& pattern, const std::string& with) {
        const std::string text =
            std::regex_replace(good, std::regex(pattern), with, std::regex_constants::format_first_only);
        EXPECT_NE(text, good) << pattern;
        return text;
    };
    std::smatch member;
    ASSERT_TRUE(std::regex_search(good, member, std::regex("<member>\n<slid>(\\d+)</slid>")));
    const std::string memberId = member[1];

    struct Case {
        const char* name;
        std::string text;
        const char* logged; // the reason the log gives
    };
    const std::vector<Case> cases = {
        {"cash not a number", replace("(<finances>\n<cash>)[^<]*", "$1nan"), "<finances> cash \"nan\" is not a number"},
        {"cash beyond any career", replace("(<finances>\n<cash>)[^<]*", "$1-1e30"), "<finances> cash -1e30 is outside"},
        {"fame effect huge", replace("(<fame>\n<effect>\n<degrade>[^<]*</degrade>\n<effect>)[^<]*", "$1-1e30"),
         "<effect> effect -1e30 is outside"},
        {"degrade outside 0..1", replace("(<sim_effect>\n<debugname>[^<]*</debugname>\n<degrade>)[^<]*", "$013.5"),
         "<sim_effect> degrade 3.5 is outside"},
        {"negative ability", replace("<ability>[^<]*</ability>", "<ability>-2</ability>"), "<musician> ability -2"},
        {"song quality above 1", replace("(<song>\n(?:.*\n)*?<quality>)[^<]*", "$015"), "<song> quality 5 is outside"},
        {"song boredom below 0", replace("(<song>\n(?:.*\n)*?<boredom>)[^<]*", "$1-3"), "<song> boredom -3"},
        {"readiness above 1", replace("<readiness>[^<]*</readiness>", "<readiness>7</readiness>"),
         "<songdata> readiness 7"},
        {"album song quality", replace("<songqaulity>[^<]*</songqaulity>", "<songqaulity>9</songqaulity>"),
         "<album> songqaulity 9"},
        {"album negative cost", replace("<productioncost>[^<]*</productioncost>", "<productioncost>-500</productioncost>"),
         "<album> productioncost -500"},
        {"relationship beyond 1", replace("(<relationship>\n(?:.*\n)*?<value>)[^<]*", "$1 40"), "<relationship> value"},
        {"member who has left", replace("(<musician>\n<slid>" + memberId + "</slid>\n(?:.*\n)*?<active>)1", "$010"),
         "band member skipped"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        screens.Clear();
        ASSERT_TRUE(SIM_GetLoadGame()->LoadFromText(c.text));
        EXPECT_EQ(NewBreaks(baseline, CheckInvariants()), std::vector<std::string> {});
        EXPECT_TRUE(Logged(screens.reports, c.logged)) << ::testing::PrintToString(screens.reports);
        EXPECT_TRUE(screens.Alerts().empty());
        ASSERT_TRUE(SIM_GetLoadGame()->LoadFromText(good));
    }
}

TEST_F(SaveGameTest, RecordsTheGameDoesNotKnowAreLeftOutAndThePlayerIsToldOnce)
{
    BuildCareer(5);
    const std::string good = Compose();
    std::string text = std::regex_replace(good, std::regex("<asset>\n<name>[^<]*</name>"),
                                          "<asset>\n<name>golden kazoo</name>", std::regex_constants::format_first_only);
    text = std::regex_replace(text, std::regex("<venue>[^<]*</venue>"), "<venue>Nowhere Hall</venue>",
                              std::regex_constants::format_first_only);
    screens.Clear();
    ASSERT_TRUE(SIM_GetLoadGame()->LoadFromText(text));
    EXPECT_EQ(SIM_GetLoadGame()->GetDroppedNotice(),
              "1 asset and 1 booked gig in this save were not recognised and left out. Everything else was loaded.");
    EXPECT_EQ(screens.Count("ShowTextureMessage notset.dds"), 1);
    for (const char* each : {"golden kazoo", "Nowhere Hall"})
        EXPECT_TRUE(Logged(screens.reports, each)) << each;
    EXPECT_TRUE(screens.Alerts().empty());

    // A whole save says nothing.
    screens.Clear();
    ASSERT_TRUE(SIM_GetLoadGame()->LoadFromText(good));
    EXPECT_EQ(SIM_GetLoadGame()->GetDroppedNotice(), "");
    EXPECT_EQ(screens.Count("ShowTextureMessage notset.dds"), 0);
}

TEST(SaveChecksTest, TheNoticeCountsEachKindInPlainWords)
{
    struct Case {
        std::vector<const char*> dropped; // "" for a value brought into range
        const char* notice;
    };
    const Case cases[] = {
        {{}, ""},
        {{"asset"}, "1 asset in this save was not recognised and left out. Everything else was loaded."},
        {{"musician", "musician", "personality", "personality", "asset"},
         "1 asset, 2 musicians and 2 personalities in this save were not recognised and left out. Everything else "
         "was loaded."},
        {{"", "asset"},
         "1 asset in this save was not recognised and left out. 1 value was outside the game's limits and set within "
         "them. Everything else was loaded."},
        {{"", "", ""}, "3 values were outside the game's limits and set within them. Everything else was loaded."},
    };
    for (const Case& c : cases) {
        SaveChecks::DroppedRecords records;
        for (const std::string kind : c.dropped)
            kind.empty() ? records.AddCorrected() : records.Add(kind);
        EXPECT_EQ(records.Notice(), c.notice);
    }
}
