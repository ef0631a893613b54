// What the loader does with a file that parses but holds values or records the game would
// never make: values come back inside the game's own ranges, lists agree with each other,
// records the game does not know are left out and the player is told once.
#include "savegame/SaveChecks.h"
#include "savegame/SaveGameFixture.h"
#include "player/ScriptedPlayer.h"
#include "sim/SIM_Statistics.h"

#include <algorithm>
#include <cstdlib>
#include <functional>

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
    // Loading the untouched save first makes the baseline the breaks that a clean load already
    // shows, so each case below is judged only by what its own edit adds.
    ASSERT_TRUE(SIM_GetLoadGame()->LoadFromText(good));
    const std::vector<std::string> baseline = CheckInvariants();
    // Only the first match is changed, because of format_first_only; the EXPECT_NE flags a pattern
    // that no longer finds anything in the composed save, since that case would then load the good
    // save unchanged and prove nothing.
    const auto replace = [&good](const std::string& pattern, const std::string& with) {
        const std::string text =
            std::regex_replace(good, std::regex(pattern), with, std::regex_constants::format_first_only);
        EXPECT_NE(text, good) << pattern;
        return text;
    };
    // The slid of the first band member, taken from the save itself, lets the last case clear the
    // active flag of a musician who really is in the band.
    std::smatch member;
    ASSERT_TRUE(std::regex_search(good, member, std::regex("<member>\n<slid>(\\d+)</slid>")));
    const std::string memberId = member[1];

    struct Case {
        const char* name;
        std::string text;
        const char* logged; // the reason the log gives
    };
    // In these replacement strings "$01" is capture group 1 written with two digits, so the digits
    // after it stay literal: "$013.5" gives the captured prefix then "3.5", where "$13.5" would
    // ask for group 13. "$1nan" and "$1 40" are safe because no digit follows the 1. The lazy
    // "(?:.*\n)*?" reaches the first matching tag after the opening block.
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
    // For each case, the edited text must still load with no new invariant break, a log line
    // holding the reason and no alert; reloading the good save afterwards starts the next case
    // from the same game.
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
    // The first asset is renamed and the first booking's venue is moved to a name the game has no
    // record of, so exactly one record of each kind is dropped.
    std::string text = std::regex_replace(good, std::regex("<asset>\n<name>[^<]*</name>"),
                                          "<asset>\n<name>golden kazoo</name>", std::regex_constants::format_first_only);
    text = std::regex_replace(text, std::regex("<venue>[^<]*</venue>"), "<venue>Nowhere Hall</venue>",
                              std::regex_constants::format_first_only);
    screens.Clear();
    ASSERT_TRUE(SIM_GetLoadGame()->LoadFromText(text));
    EXPECT_EQ(SIM_GetLoadGame()->GetDroppedNotice(),
              "1 asset and 1 booked gig in this save were not recognised and left out. Everything else was loaded.");
    // The notice is shown once for the whole load, not once per dropped record, while each dropped
    // name still gets its own log line.
    EXPECT_EQ(screens.Count("ShowTextureMessage notset.dds"), 1);
    for (const char* each : {"golden kazoo", "Nowhere Hall"})
        EXPECT_TRUE(Logged(screens.reports, each)) << each;
    EXPECT_TRUE(screens.Alerts().empty());

    // A whole save says nothing.
    screens.Clear();
    // Loading a whole save right after clears the notice, so a notice belongs to one load and does
    // not linger into the next.
    ASSERT_TRUE(SIM_GetLoadGame()->LoadFromText(good));
    EXPECT_EQ(SIM_GetLoadGame()->GetDroppedNotice(), "");
    EXPECT_EQ(screens.Count("ShowTextureMessage notset.dds"), 0);
}

// Saves edited past anything a career can reach: each loads with every value held within
// the career (its cash within what the game keeps and shows, its dates within its years,
// its counters within its days), one notice for the player and one log line for the value,
// and the career plays on: a date moved into range never ends it the next day.
TEST_F(SaveGameTest, EditedSavesLoadWithinWhatACareerCanReachWithOneNoticeAndOneLineEach)
{
    BuildCareer(3);
    const std::string good = Compose();
    ASSERT_TRUE(SIM_GetLoadGame()->LoadFromText(good));
    const std::vector<std::string> baseline = CheckInvariants();
    const long long first = SIM_Date::CareerStart().DayCount();
    const long long end = SIM_Date::EndGameDate.DayCount();
    // Counters are held to this many days: for example, a duration of 10 years gives 110 years of
    // days.
    const int careerDays = (int(SIM_GetGlobalVariables()->Get("GAME_DURATION_YEARS")) + 100) * SIM_Date::DaysPerYear;
    const auto edit = [&good](const std::string& pattern, const std::string& with) {
        const std::string text =
            std::regex_replace(good, std::regex(pattern), with, std::regex_constants::format_first_only);
        EXPECT_NE(text, good) << pattern;
        return text;
    };
    // The present day is read again on each call, so the checks in the holds functions see the
    // date as the load left it, not as it was before.
    const auto today = [] { return static_cast<long long>(SIM_Date::PPresentDay->DayCount()); };
    const auto inCareer = [&] { return today() >= first && today() < end && !SIM_GetSim()->IsTenYearsUp(); };
    // This captures everything up to the <year> of the first <date> block, so only the present
    // day's year value is replaced.
    const std::string presentYear = "(<date>\n<day>[^<]*</day>\n<dayofweek>[^<]*</dayofweek>\n<month>[^<]*</month>\n<year>)[^<]*";

    struct Case {
        const char* name;
        std::string text;
        const char* logged;          // what the one log line says
        std::function<bool()> holds; // the value as the game now holds it
    };
    const std::vector<Case> cases = {
        {"huge debt", edit("(<finances>\n<cash>)[^<]*", "$01-99999999"), "cash -99999999 is outside",
         [] { return SIM_GetFinances()->GetCash() == SIM_Finances::MinCash; }},
        {"huge cash", edit("(<finances>\n<cash>)[^<]*", "$0199999999999"), "cash 99999999999 is outside",
         [] { return SIM_GetFinances()->GetCash() == SIM_Finances::MaxCash; }},
        {"huge year", edit(presentYear, "$0199999999999"), "present day", inCareer},
        {"negative year", edit(presentYear, "$01-5"), "present day", inCareer},
        {"year before the career", edit(presentYear, "$011990"), "present day", inCareer},
        {"the end a lifetime away", edit("(<gameend_year>)[^<]*", "$019999"), "game end",
         [&] { return SIM_Date::EndGameDate.DayCount() == end; }},
        {"a year end ages away", edit("(<yearend_year>)[^<]*", "$013000"), "year end",
         [&] {
             // A corrected year end must lie after today, within one year of it, and fall a whole
             // number of years after the career's start.
             const long long next = SIM_Date::EndYearDate.DayCount();
             return next > today() && next <= today() + SIM_Date::DaysPerYear && (next - first) % SIM_Date::DaysPerYear == 0;
         }},
        {"a gig booked in year 3000", edit("(<booking>\n(?:.*\n)*?<date_year>)[^<]*", "$013000"), "gig date",
         [&] {
             // Every booked gig must be moved to within DaysPerMonth of today, before or after,
             // rather than kept in year 3000.
             return std::all_of(SIM_Gig::BookedGigs.begin(), SIM_Gig::BookedGigs.end(), [&](const SIM_Gig* g) {
                 return std::abs(g->GetDate().DayCount() - today()) <= SIM_Date::DaysPerMonth;
             });
         }},
        {"a room hire beyond any career", edit("(<booking>\n(?:.*\n)*?<hire>)[^<]*", "$0199999999999"),
         "hire 99999999999 is outside",
         [] {
             return std::all_of(SIM_Gig::BookedGigs.begin(), SIM_Gig::BookedGigs.end(), [](const SIM_Gig* g) {
                 return g->GetHireCharged() <= SIM_Finances::MaxCash;
             });
         }},
        {"a rival gig in 1900", edit("(<other_gigs>\n<gig>\n(?:.*\n)*?<year>)[^<]*", "$011900"), "rival gig date",
         [&] {
             // Rival gigs may not lie more than a month before today.
             return std::all_of(SIM_OtherGig::All.begin(), SIM_OtherGig::All.end(), [&](const SIM_OtherGig* g) {
                 return g->GetDate().DayCount() >= today() - SIM_Date::DaysPerMonth;
             });
         }},
        {"gigs beyond counting", edit("(<ints>[^,]*,)[^,]*", "$0199999999999"), "statistics counter 1",
         [&] { return SIM_GetStatistics()->GetIntCounter(SIM_Statistics::GIGS_PLAYED) == careerDays; }},
        {"days beyond counting", edit("(<turncount>)[^<]*", "$012147483647"), "turncount",
         [&] { return SIM_GetSim()->GetTurnCount() == careerDays; }},
        {"a member for ever", edit("(<daysinband>)[^<]*", "$011000000000000"), "daysinband",
         [&] {
             return std::all_of(SIM_Musician::All.begin(), SIM_Musician::All.end(),
                                [&](const SIM_Musician* m) { return m->GetDaysInBand() <= careerDays; });
         }},
        {"fifty things a day", edit("(<max_acts>)[^<]*", "$0150"), "max_acts",
         [] { return SIM_GetSim()->GetMaxActivities() == 1; }},
        {"a band older than its career", edit("(<YearCount>)[^<]*", "$01123456789"), "YearCount",
         [&] { return SIM_GetBand()->GetYearCount() <= careerDays / SIM_Date::DaysPerYear; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        screens.Clear();
        ASSERT_TRUE(SIM_GetLoadGame()->LoadFromText(c.text));
        EXPECT_TRUE(c.holds());
        EXPECT_EQ(NewBreaks(baseline, CheckInvariants()), std::vector<std::string> {});
        // Each edit changes exactly one value, so one notice and one corrected value are expected,
        // with no dropped records.
        EXPECT_EQ(screens.Count("ShowTextureMessage notset.dds"), 1) << "one notice";
        EXPECT_EQ(SIM_GetLoadGame()->GetDroppedNotice(),
                  "1 value was outside the game's limits and set within them. Everything else was loaded.");
        // Only the loader's own lines, marked "Saved game: ", are counted. There must be exactly
        // one, naming the value and what it was set to.
        std::vector<std::string> lines;
        for (const std::string& r : screens.reports)
            if (r.find("Saved game: ") != std::string::npos)
                lines.push_back(r);
        ASSERT_EQ(lines.size(), 1u) << ::testing::PrintToString(lines);
        EXPECT_NE(lines[0].find(c.logged), std::string::npos) << lines[0];
        EXPECT_NE(lines[0].find(": set to "), std::string::npos) << lines[0];
        EXPECT_TRUE(screens.Alerts().empty());
        // The career goes on.
        EndDays(1);
        EXPECT_FALSE(SIM_GetSim()->IsEndGameActive());
    }
}

TEST(SaveChecksTest, TheNoticeCountsEachKindInPlainWords)
{
    struct Case {
        // An empty string stands for a corrected value and any other string for a dropped record
        // of that kind, as the loop below turns each one into AddCorrected or Add.
        std::vector<const char*> dropped; // "" for a value brought into range
        const char* notice;
    };
    // Kinds are counted and made plural ("musicians", "personalities"). The asset comes first in
    // the notice though it was added last, so the order is not the order of adding. The
    // corrected-values sentence always follows the dropped one, and an empty list gives an empty
    // notice.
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
