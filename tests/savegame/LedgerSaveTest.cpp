// What moved the cash, by kind and year, is part of a saved career: it comes back as it
// was, a save that has none loads with an empty ledger, and damaged amounts are read
// within the game's limits.
#include "savegame/SaveGameFixture.h"
#include "support/TestSupport.h"

#include <algorithm>

namespace {

using Years = std::vector<SIM_Finances::ByKind>;

// Three years with amounts a float would not keep, a year nothing moved in, and signs
// both ways.
Years PlantedYears()
{
    Years years(4, SIM_Finances::ByKind {});
    years[0][SIM_Finances::BENEFIT] = 333.0;
    years[0][SIM_Finances::TICKETS] = 0.1 + 1e-9;
    years[0][SIM_Finances::SHOP] = -1234.5678901234;
    years[2][SIM_Finances::ALBUMS] = 16777217.25;
    years[2][SIM_Finances::VENUE_HIRE] = -403555.125;
    years[3][SIM_Finances::SOLO] = -2.0 / 3.0;
    years[3][SIM_Finances::SECOND_HAND] = 1e-7;
    return years;
}

SIM_Finances::ByKind SumOf(const Years& years)
{
    SIM_Finances::ByKind sum {};
    for (const SIM_Finances::ByKind& year : years)
        for (size_t kind = 0; kind < sum.size(); ++kind)
            sum[kind] += year[kind];
    return sum;
}

} // namespace

TEST_F(SaveGameTest, TheLedgerComesBackWithTheCareerAndGoesOnFromThere)
{
    BuildCareer(4);
    SIM_Finances* finances = SIM_GetFinances();
    finances->RestoreYears(PlantedYears());
    const std::string written = Compose();
    const float cash = finances->GetCash();

    finances->Reset();
    ASSERT_TRUE(SIM_GetLoadGame()->LoadFromText(written));
    EXPECT_EQ(SIM_GetLoadGame()->GetDroppedNotice(), "");
    EXPECT_EQ(finances->GetYears(), PlantedYears());
    EXPECT_EQ(finances->GetTotals(), SumOf(PlantedYears()));
    EXPECT_EQ(finances->GetCash(), cash);
    EXPECT_EQ(Masked(Compose()), Masked(written));

    // The loaded career counts on into the year it is in.
    SIM_GetSim()->SetTurnCount(3 * SIM_Date::DaysPerYear + 10);
    ASSERT_TRUE(finances->AddCash(50.0f, SIM_Finances::TICKETS));
    EXPECT_EQ(finances->GetYears()[3][SIM_Finances::TICKETS], 50.0);
    EXPECT_EQ(finances->GetTotals()[SIM_Finances::TICKETS], 0.1 + 1e-9 + 50.0);
}

// Saves from before the ledger was kept (and a new game's, where nothing moved) have none:
// they load as before with an empty ledger, whatever the game in progress had, and are
// written back without one.
TEST_F(SaveGameTest, ASaveWithoutALedgerLoadsWithAnEmptyOne)
{
    for (const char* fixture : {"saved_before_format_number.xml", "saved_before_offers.xml", "signed_band_day190.xml"}) {
        SCOPED_TRACE(fixture);
        const std::string earlier = ReadWholeFile(SourceDir() + "/tests/savegame/fixtures/" + fixture);
        ASSERT_FALSE(earlier.empty());
        ASSERT_EQ(earlier.find("<ledger>"), std::string::npos);
        SIM_GetFinances()->RestoreYears(PlantedYears());
        ASSERT_TRUE(SIM_GetLoadGame()->LoadFromText(earlier));
        EXPECT_TRUE(SIM_GetFinances()->GetYears().empty());
        EXPECT_EQ(SIM_GetFinances()->GetTotals(), SIM_Finances::ByKind {});
        EXPECT_EQ(Compose().find("<ledger>"), std::string::npos);
    }
}

TEST_F(SaveGameTest, DamagedLedgerAmountsAreReadWithinTheGamesLimits)
{
    BuildCareer(5);
    Years years(2, SIM_Finances::ByKind {});
    years[0][SIM_Finances::BENEFIT] = 10.0;
    years[1][SIM_Finances::TICKETS] = 500.0;
    years[1][SIM_Finances::SHOP] = -70.0;
    SIM_GetFinances()->RestoreYears(years);
    const std::string good = Compose();
    const std::string second = "(<ledger_year>\n<benefit>10</benefit>\n</ledger_year>\n<ledger_year>\n<tickets>)500";

    const std::string corrected = "1 value was outside the game's limits and set within them. Everything else was loaded.";
    struct Case {
        const char* name;
        std::string pattern;
        std::string with;
        double tickets;       // the second year's tickets as read
        const char* notice;   // what the player is told
    } cases[] = {
        {"not a number", second, "$1many", 0.0, corrected.c_str()},
        {"no number at all", second, "$1nan", 0.0, corrected.c_str()},
        {"beyond any career", second, "$011e12", 1e8, corrected.c_str()},
        {"beyond a double", second, "$01-1e400", -1e8, corrected.c_str()},
        {"empty", second, "$1", 0.0, ""},
        {"a kind this game does not know", "<tickets>500</tickets>", "<tickets>500</tickets>\n<lottery>9</lottery>",
         500.0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string text =
            std::regex_replace(good, std::regex(c.pattern), c.with, std::regex_constants::format_first_only);
        ASSERT_NE(text, good);
        screens.Clear();
        ASSERT_TRUE(SIM_GetLoadGame()->LoadFromText(text));
        EXPECT_EQ(SIM_GetLoadGame()->GetDroppedNotice(), c.notice);
        const Years& read = SIM_GetFinances()->GetYears();
        ASSERT_EQ(read.size(), 2u);
        EXPECT_EQ(read[0][SIM_Finances::BENEFIT], 10.0);
        EXPECT_EQ(read[1][SIM_Finances::TICKETS], c.tickets);
        EXPECT_EQ(read[1][SIM_Finances::SHOP], -70.0);
        EXPECT_EQ(SIM_GetFinances()->GetTotals(), SumOf(read));
    }
}
