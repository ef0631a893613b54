/*
 * Tests the end-of-day pass. It checks which screen calls a day makes, and in what order, on an
 * ordinary day, on a royalty day, at the year end and on the game's last day. It also checks the
 * full internal step order seen through a step log. Other tests cover loading-screen progress in
 * Open and Reset, an EndDay fired from inside the pass, playing on after the end-game verdict, and
 * state carried into a new game. Each test starts its own game with NewGame, and the recording
 * screens log calls as strings.
 */
#include "sim/SimFixture.h"

#include "career/SIM_Venue.h"
#include "sim/BandFixture.h"
#include "sim/SIM_Band.h"
#include "sim/SIM_Date.h"
#include "sim/SIM_Finances.h"
#include "sim/SIM_PlayerOptions.h"

#include <algorithm>
#include <string>
#include <vector>

using Calls = std::vector<std::string>;

namespace {
// What a quiet ordinary day shows, in order: options cleared, calendar refreshed, options rebuilt
// and timed hints checked.
const Calls kNormalDay = {"DailyOptionsCleared", "RefreshCalendar", "RebuildDailyOptions",
                          "CheckTimedHints"};

// A game whose days announce no rival gig, so a day makes only the pass's own calls.
void QuietDays()
{
    // A zero chance means no rival gig is announced, so any extra screen call would come from the
    // pass itself.
    SIM_GetGlobalVariables()->Set("RS_OTHER_BAND_CHANCE", 0.0f);
}
}

// The first Open draws two progress steps and the second draws none. Reset clears the options
// first, then draws eight steps from 0 to 1. It leaves turn 0 with one activity remaining and
// raises no alert.
TEST_F(SimTest, OpenAndResetDrawTheLoadingScreenAtTheirSteps)
{
    SIM_GetSim()->Open();
    SIM_GetSim()->Open(); // a second Open does nothing
    EXPECT_EQ(screens.calls, (Calls {"DrawLoadingScreen 0.35", "DrawLoadingScreen 0.4"}));
    screens.Clear();
    SIM_GetSim()->Reset();
    EXPECT_EQ(screens.calls,
              (Calls {"DailyOptionsCleared", "DrawLoadingScreen 0", "DrawLoadingScreen 0.125",
                      "DrawLoadingScreen 0.25", "DrawLoadingScreen 0.375", "DrawLoadingScreen 0.5",
                      "DrawLoadingScreen 0.6", "DrawLoadingScreen 0.75", "DrawLoadingScreen 1"}));
    EXPECT_EQ(SIM_GetSim()->GetTurnCount(), 0);
    EXPECT_EQ(SIM_GetSim()->GetActivitiesRemaining(), 1);
    EXPECT_TRUE(screens.Alerts().empty());
}

// In these tests a game made with NewGame(2) ends after 2 * DaysPerYear - 1 days and one made with
// NewGame(0) ends on its first EndDay. One quiet day moves the start date from day 3 to day 4 of
// month 6, advances the turn count to 1, restores the single activity and returns to idle mode.
TEST_F(SimTest, NormalDayRunsTheWholePass)
{
    NewGame(2);
    QuietDays();
    SIM_GetSim()->EndDay();
    EXPECT_EQ(screens.calls, kNormalDay);
    EXPECT_EQ(SIM_GetSim()->GetTurnCount(), 1);
    EXPECT_EQ(SIM_GetSim()->GetActivitiesRemaining(), 1);
    EXPECT_EQ(SIM_GetSim()->GetMode(), TURNMODE_IDLE);
    const SIM_Date* today = SIM_Date::PPresentDay;
    EXPECT_TRUE(today->IsIdentical(4, 6, 2007));
    EXPECT_EQ(today->GetDayOfWeek(), 1);
}

// After six quiet days the seventh EndDay lands on weekday 0. Its screen calls match an ordinary
// day; the royalty step shows only in the step log further down.
TEST_F(SimTest, RoyaltyDayFallsEverySeventhDayAndRunsTheWholePass)
{
    NewGame(2);
    QuietDays();
    EndDays(6);
    screens.Clear();
    SIM_GetSim()->EndDay();
    EXPECT_EQ(SIM_Date::PPresentDay->GetDayOfWeek(), 0);
    EXPECT_TRUE(SIM_Date::PPresentDay->IsIdentical(3, 7, 2007));
    EXPECT_EQ(screens.calls, kNormalDay);
    EXPECT_EQ(SIM_GetSim()->GetTurnCount(), 7);
}

// After DaysPerYear days the date reaches the same day and month a year on. The yearly review
// opens between the calendar refresh and the options rebuild. The band's year count becomes 1 and
// the end-of-year date moves on a year too.
TEST_F(SimTest, YearEndShowsTheReviewWithinThePass)
{
    NewGame(2);
    QuietDays();
    EndDays(SIM_Date::DaysPerYear - 1);
    screens.Clear();
    SIM_GetSim()->EndDay();
    EXPECT_TRUE(SIM_Date::PPresentDay->IsIdentical(3, 6, 2008));
    EXPECT_EQ(screens.calls, (Calls {"DailyOptionsCleared", "RefreshCalendar", "ActivateYearlyReview",
                                     "RebuildDailyOptions", "CheckTimedHints"}));
    EXPECT_EQ(SIM_GetBand()->GetYearCount(), 1);
    EXPECT_TRUE(SIM_Date::EndYearDate.IsIdentical(3, 6, 2009));
}

// On the last day the pass stops after the calendar refresh and the end-game screen. Options are
// not rebuilt, hints are not checked and the turn count does not advance.
TEST_F(SimTest, LastDayStopsAfterTheDateAndNoReviewFollows)
{
    NewGame(2);
    EndDays(2 * SIM_Date::DaysPerYear - 1);
    ASSERT_EQ(SIM_GetSim()->GetTurnCount(), 2 * SIM_Date::DaysPerYear - 1);
    screens.Clear();
    SIM_GetSim()->EndDay();
    EXPECT_TRUE(SIM_Date::PPresentDay->IsIdentical(3, 6, 2009));
    EXPECT_EQ(screens.calls, (Calls {"DailyOptionsCleared", "RefreshCalendar", "ActivateEndGame"}));
    EXPECT_TRUE(SIM_GetSim()->IsTenYearsUp());
    EXPECT_TRUE(SIM_GetSim()->IsEndGameActive());
    EXPECT_EQ(SIM_GetSim()->GetTurnCount(), 2 * SIM_Date::DaysPerYear - 1);

    // Days still pass behind the verdict, without the day's simulation and without a
    // yearly review the day after the verdict stood in for it.
    screens.Clear();
    EndDays(SIM_Date::DaysPerYear - 1);
    EXPECT_FALSE(screens.Has("ActivateYearlyReview"));
    EXPECT_FALSE(screens.Has("RebuildDailyOptions"));
    EXPECT_EQ(SIM_GetSim()->GetTurnCount(), 2 * SIM_Date::DaysPerYear - 1);
}

// A zero-length game ends on the first EndDay. After DeactivateEndGame the next day runs the whole
// ordinary pass again.
TEST_F(SimTest, PlayingOnAfterTheVerdictRunsWholeDaysAgain)
{
    NewGame(0);
    QuietDays();
    SIM_GetSim()->EndDay();
    EXPECT_TRUE(screens.Has("ActivateEndGame")); // day 4 of month 6, 2007 is past the end
    SIM_GetSim()->DeactivateEndGame();
    screens.Clear();
    SIM_GetSim()->EndDay();
    EXPECT_EQ(screens.calls, kNormalDay);
}

// These screens call EndDay from inside RebuildDailyOptions. The nested call must be ignored: the
// log holds exactly one ordinary day and the turn count is 1. The inner scope is installed after
// NewGame, so only this EndDay's calls reach it.
TEST_F(SimTest, EndDayDuringThePassDoesNotNestASecondPass)
{
    struct Reentrant : RecordingScreens {
        void RebuildDailyOptions() override
        {
            RecordingScreens::RebuildDailyOptions();
            SIM_GetSim()->EndDay();
        }
    } reentrant;
    NewGame(2);
    QuietDays();
    RecordingScreens::Scope inner(reentrant);
    SIM_GetSim()->EndDay();
    EXPECT_EQ(reentrant.calls, kNormalDay);
    EXPECT_EQ(SIM_GetSim()->GetTurnCount(), 1);
    // Nor is it counted against the new day: a game saved now must not lose a day on load.
    EXPECT_EQ(SIM_GetSim()->GetActivitiesRemaining(), 1);
}

// A new game clears the ten-years and end-game flags left by the old one and restarts at the
// opening date, so a full ordinary day runs again.
TEST_F(SimTest, ANewGameAfterTheEndStartsClean)
{
    NewGame(0);
    SIM_GetSim()->EndDay();
    ASSERT_TRUE(SIM_GetSim()->IsTenYearsUp());
    ASSERT_TRUE(SIM_GetSim()->IsEndGameActive());
    NewGame(1);
    QuietDays();
    EXPECT_FALSE(SIM_GetSim()->IsTenYearsUp());
    EXPECT_FALSE(SIM_GetSim()->IsEndGameActive());
    EXPECT_TRUE(SIM_Date::PPresentDay->IsIdentical(3, 6, 2007));
    SIM_GetSim()->EndDay();
    EXPECT_EQ(screens.calls, kNormalDay);
}

// The whole pass, step by step, as the step log sees it: every step, not only those that
// reach the screens, on an ordinary day, with the autosave on, on a royalty day, at the
// year end (also a royalty day: a year is twelve weeks) and on the last day. The autosave
// comes after every other step.
TEST_F(SimTest, TheEndOfDayPassRunsItsStepsInExactlyThisOrder)
{
    // head runs on every day, the last one included. On a royalty day the royalty step follows it,
    // and at the year end the year steps come before that. day1 and day2 follow on every day but
    // the last. The autosave step is appended only when the toggle is on, and never on the last
    // day.
    const Calls head = {"SIM_DailyOption::ClearAll", "SIM_Message::ClearMessages", "SIM_Band::ClearDepartures",
                        "SIM_Effect::ProcessAllEffects",
                        "ProcessBase::ProcessAll", "SIM_OtherGig::PurgeOldGigs", "SIM_Date::AddDays",
                        "SIM_Calendar::NextDay"};
    const Calls day1 = {"SIM_Gig::ClearMissedGigs", "SIM_Relationship::NextDayAll", "SIM_OtherGig::UpdateAll",
                        "SIM_OtherBandManager::GenerateGigs", "SIM_CharityGigManager::GenerateGigs",
                        "SIM_Relax::CreateOption", "SIM_Socialise::CreateOption", "SIM_Publicity::GenerateEvents",
                        "SIM_Venue::ProcessAll", "new day's activities, mode day", "SIM_Finances::AddCash benefit", "SIM_Asset::ProcessAll",
                        "SIM_Riza::RecalcAttributes", "SIM_Band::Recalculate", "SIM_Band::NextDay",
                        "SIM_Fame::ProcessTurn", "GAM_PlayBalancer::NextDay", "mode idle", "SIM_Gig::CheckForPostits"};
    const Calls autosave = {"SIM_SaveGame::SaveGame autosave"};
    const Calls day2 = {"SIM_EndorsementManager::NextDay", "GUI_DailyOptions::Initialise",
                        "SIM_GameMode::CheckForPromotion", "SIM_Events::NextTurn", "turncount + 1",
                        "GUI_HintHelp::CheckTimedHints"};
    const Calls royalties = {"SIM_Album::CalculateAllRoyalties"};
    const Calls yearEnd = {"SIM_Band::IncrementYearCount", "GUI_YearlyReview::Activate"};
    const Calls endGame = {"GUI_EndGame::Activate"};
    // Concatenates the parts in the given order, so each case spells out its expected sequence.
    auto join = [](std::initializer_list<Calls> parts) {
        Calls all;
        for (const Calls& p : parts)
            all.insert(all.end(), p.begin(), p.end());
        return all;
    };
    struct Case {
        const char* name;
        int daysBefore; // days passed since the start when the day ends
        bool autosaveOn;
        Calls steps;
    };
    const int year = SIM_Date::DaysPerYear;
    // The autosave toggle is changed per case, so its old value is saved here and restored after
    // the loop.
    const bool autosaveWas = SIM_GetPlayerOptions()->GetToggle(SIM_PlayerOptions::TOGGLE_AUTOSAVE);
    const Case cases[] = {
        {"ordinary day", 0, false, join({head, day1, day2})},
        {"ordinary day, autosave on", 0, true, join({head, day1, day2, autosave})},
        {"royalty day", 6, false, join({head, royalties, day1, day2})},
        {"year end", year - 1, false, join({head, yearEnd, royalties, day1, day2})},
        {"last day", 2 * year - 1, false, join({head, endGame, royalties})},
        {"year end, autosave on", year - 1, true, join({head, yearEnd, royalties, day1, day2, autosave})},
        {"last day, autosave on", 2 * year - 1, true, join({head, endGame, royalties})},
    };
    int autosaves = 0;
    // The installed writer only counts calls, so the autosave step can be checked without writing
    // a save.
    SIM_SIM::SetAutosaveWriter([&autosaves] { ++autosaves; });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NewGame(2);
        SIM_GetPlayerOptions()->SetToggle(SIM_PlayerOptions::TOGGLE_AUTOSAVE, c.autosaveOn);
        EndDays(c.daysBefore);
        Calls steps;
        autosaves = 0;
        // The log is attached only around this EndDay, so steps from NewGame and the earlier
        // EndDays stay out of it.
        SIM_SIM::SetStepLog(&steps);
        SIM_GetSim()->EndDay();
        SIM_SIM::SetStepLog(nullptr);
        EXPECT_EQ(steps, c.steps);
        // The autosave step writes through the installed writer, once; the game's last day
        // writes none.
        EXPECT_EQ(autosaves, std::count(c.steps.begin(), c.steps.end(), autosave.front()));
    }
    // Detaches the counting writer and restores the player's toggle so later tests see the
    // defaults.
    SIM_SIM::SetAutosaveWriter(nullptr);
    SIM_GetPlayerOptions()->SetToggle(SIM_PlayerOptions::TOGGLE_AUTOSAVE, autosaveWas);
    EXPECT_TRUE(screens.Alerts().empty());
}

namespace {
class DayBenefitTest : public BandTest {};
}

// Each day pays the benefit once per member plus once for the player. With 4 members and 7 that is
// 4 * 7 + 7 = 35, with no members it is 7, and a zero benefit pays nothing. Hire cycles through
// the first four instrument values.
TEST_F(DayBenefitTest, TheDailyBenefitFeedsEveryMemberAndThePlayer)
{
    struct Case {
        int members;
        float benefit;
        float gained;
    };
    const Case cases[] = {
        {0, 7.0f, 7.0f},  // the player alone
        {4, 7.0f, 35.0f}, // four members and the player
        {4, 0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.members);
        SIM_GetBand()->ClearMembers();
        for (int i = 0; i < c.members; ++i)
            Hire(INSTRUMENT(i % 4));
        Set("GV_UNEMPLOYMENT_BENEFIT", c.benefit);
        const float before = SIM_GetFinances()->GetCash();
        SIM_GetSim()->EndDay();
        EXPECT_FLOAT_EQ(SIM_GetFinances()->GetCash() - before, c.gained);
    }
}

// Boredom set in one game must not carry into a new game started in the same process.
TEST_F(SimTest, ANewGameInTheSameSittingFindsNoVenueBored)
{
    NewGame(1.0f);
    ASSERT_FALSE(SIM_Venue::All.empty());
    SIM_Venue::All.front()->SetBoredom(0.5f);
    ASSERT_TRUE(SIM_Venue::All.front()->IsBored());
    NewGame(1.0f);
    for (const SIM_Venue* venue : SIM_Venue::All)
        EXPECT_FALSE(venue->IsBored()) << venue->GetName();
}
