// Lucky breaks for a stuck player, and the game functions that data starts by name.
#include "sim/BandFixture.h"

#include "career/SIM_Asset.h"
#include "engine/Utilities.h"
#include "sim/SIM_Date.h"
#include "sim/SIM_Events.h"
#include "sim/SIM_Fame.h"
#include "sim/SIM_Finances.h"
#include "sim/SIM_FunctionTable.h"

#include <cmath>
#include <limits>
#include <string>

namespace {
// The play balancer's judgement and net worth as the test sets them.
class FakeBalance : public SIM_EventsBalance {
public:
    // Starts as stuck, so by default the balancer asks for help; tests change this and `worth` to
    // steer which events may fire and how much the relative gives.
    int status = StatusStuck;
    float worth = 0.0f;
    int GetStatus() override { return status; }
    float GetNetWorth() override { return worth; }
};

// Runs each event test against a fresh event state and a FakeBalance that the test controls.
class EventsTest : public BandTest {
protected:
    void SetUp() override
    {
        BandTest::SetUp();
        // Registers a pointer to the fixture's own balance, so TearDown must unregister it before
        // the fixture is destroyed.
        SIM_Events::SetBalance(&balance);
        // Clears the fired flags and the day counter that an earlier test may have left in the
        // shared event singleton.
        SIM_GetEvents()->Reset();
    }
    void TearDown() override
    {
        // Unregisters before the base teardown, so no code run during teardown can reach the
        // FakeBalance after it is gone.
        SIM_Events::SetBalance(nullptr);
        BandTest::TearDown();
    }
    static SIM_Events* Events() { return SIM_GetEvents(); }
    // Replaces every fame effect with one effect of this size, so GetFame reads exactly `fame`.
    static void SetFame(float fame)
    {
        SIM_GetFame()->Clear();
        SIM_GetFame()->AddEffect(fame, 1.0f, "test");
    }
    // The story-screen captions shown so far.
    std::vector<std::string> Captions() const
    {
        std::vector<std::string> out;
        // Keeps only the calls that start with "ShowCaption " and drops that 12-character prefix,
        // leaving the caption text.
        for (const auto& c : screens.calls)
            if (c.rfind("ShowCaption ", 0) == 0)
                out.push_back(c.substr(12));
        return out;
    }
    // Counts how many event ids are marked fired; each true flag adds one.
    int FiredCount() const
    {
        int n = 0;
        for (int id = 0; id < SIM_Events::NumEvents; ++id)
            n += Events()->GetFired(id);
        return n;
    }

    FakeBalance balance;
};

// Counters for the hooks that TheFirstHookOfANameAnswersIt registers. They are file-wide, so that
// test zeroes them before use.
int practiceCalls = 0;
int otherCalls = 0;
void CountPractice() { ++practiceCalls; }
void CountOther() { ++otherCalls; }
}

// Each expected gift is a quarter of the worth, rounded down to a multiple of 5, with 60 as the
// least. For example, 1010 / 4 = 252.5 gives 250; 279 / 4 = 69.75 gives 65; 236 / 4 = 59 is raised
// to 60. NaN and the infinities also give 60.
TEST(EventAmounts, TheRelativesGiftIsAQuarterOfTheNetWorthAtLeast60InFives)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        float worth;
        float gift;
    } const cases[] = {
        {100, 60}, {1000, 250}, {1010, 250}, {0, 60}, {-5000, 60}, {220, 60}, {236, 60}, {259, 60},
        {260, 65}, {279, 65}, {280, 70}, {1e6f, 250000}, {nan, 60}, {inf, 60}, {-inf, 60},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.worth);
        const float gift = SIM_Events::WealthyRelativeAmount(c.worth);
        EXPECT_EQ(gift, c.gift);
        // Every gift, including the 60 floor, must be a whole multiple of 5.
        EXPECT_EQ(std::fmod(gift, 5.0f), 0.0f);
    }
}

// The boost is a quarter of the fame with 5 as the least: 20 / 4 = 5, 21 / 4 = 5.25, and 4.01 is
// raised to 5.
TEST(EventAmounts, AMentionAddsAQuarterOfTheFameAtLeast5)
{
    struct Case {
        float fame;
        float boost;
    } const cases[] = {{4.01f, 5}, {20, 5}, {21, 5.25f}, {100, 25}, {500, 125}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fame);
        EXPECT_FLOAT_EQ(SIM_Events::MentionFame(c.fame), c.boost);
    }
}

TEST_F(EventsTest, NoEventInTheFirstTenDaysNorForAPlayerWhoIsNotStuckOrAlreadyKnown)
{
    // This is the fame at which a band counts as known and the helping events stop.
    const float known = SIM_GetGlobalVariables()->Get("RS_HELPING_EVENT_MAX_FAME");
    // A mention needs fame above 4, so the "just below known" case only has a mention to give if
    // `known` is above 4.
    ASSERT_GT(known, 4.0f) << "a rock star's mention needs more fame than 4";
    struct Case {
        const char* name;
        int status;
        int days;
        float fame;
        int fired;
    } const cases[] = {
        {"stuck, ten days", SIM_EventsBalance::StatusStuck, 10, 0, 0},
        {"stuck, eleven days", SIM_EventsBalance::StatusStuck, 11, 0, 1},
        {"stuck, just below the fame that makes a band known", SIM_EventsBalance::StatusStuck, 11, known - 0.1f, 1},
        {"stuck, but known", SIM_EventsBalance::StatusStuck, SIM_Date::DaysPerYear, known, 0},
        {"normal, a year", 0, SIM_Date::DaysPerYear, 0, 0},
        {"winning, a year", 1, SIM_Date::DaysPerYear, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Reset between cases so the day counter and fired flags start from zero for each case.
        Events()->Reset();
        SetFame(c.fame);
        balance.status = c.status;
        // Each NextTurn is one day; ten turns are not enough, and the eleventh fires when the
        // player is stuck and not yet known.
        for (int day = 0; day < c.days; ++day)
            Events()->NextTurn();
        EXPECT_EQ(Events()->GetDaysSinceLastEvent(), c.days);
        EXPECT_EQ(FiredCount(), c.fired);
    }
}

TEST_F(EventsTest, AStuckPlayerGetsEachEventOnceAndThenNothingMore)
{
    // A drummer makes the given instrument valid, so all three events can fire.
    Hire(INSTRUMENT_DRUMS, 0.9f);
    // Fame enough for a mention; help for any fame, so the mention's fame stops nothing.
    Set("RS_HELPING_EVENT_MAX_FAME", 1000.0f);
    SetFame(20);
    // Ten days already passed, so the very next turn qualifies and each of the three turns fires
    // one more event.
    Events()->SetDaysSinceLastEvent(10);
    for (int day = 1; day <= 3; ++day) {
        Events()->NextTurn();
        EXPECT_EQ(FiredCount(), day);
    }
    screens.Clear();
    // After every event has fired, twenty more days must bring no caption, no change in cash and
    // no alert.
    const float cash = SIM_GetFinances()->GetCash();
    for (int day = 0; day < 20; ++day)
        Events()->NextTurn();
    EXPECT_TRUE(Captions().empty());
    EXPECT_EQ(SIM_GetFinances()->GetCash(), cash);
    EXPECT_TRUE(screens.Alerts().empty());
}

TEST_F(EventsTest, WhichEventsAreValid)
{
    struct Case {
        const char* name;
        bool drummer;
        float fame;
        bool instrumentOnSale;
        bool relativeFired;
        // The array is indexed by event id, so the comment gives the order of the three ids.
        bool valid[SIM_Events::NumEvents]; // given instrument, wealthy relative, mention
    } const cases[] = {
        {"nobody in the band, no fame", false, 0, true, false, {false, true, false}},
        {"fame 4 is not enough for a mention", false, 4, true, false, {false, true, false}},
        {"fame just above 4", false, 4.01f, true, false, {false, true, true}},
        {"a drummer with a kit on sale", true, 0, true, false, {true, true, false}},
        {"a drummer with every kit gone", true, 0, false, false, {false, true, false}},
        {"a fired event is not valid again", false, 0, true, true, {false, false, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new game per case, so band members and purchases from the previous case are gone.
        NewGame(2);
        Events()->Reset();
        if (c.drummer)
            Hire(INSTRUMENT_DRUMS);
        SetFame(c.fame);
        // Buying every drum kit leaves none on sale, which the test expects to make the given
        // instrument invalid even with a drummer.
        if (!c.instrumentOnSale)
            for (SIM_Asset* a : SIM_Asset::All)
                if (a->GetTypeName() == "instrument" && a->GetAssigneeInstrument() == INSTRUMENT_DRUMS)
                    a->Purchase(false);
        // Sets the relative's flag in both directions, so the cases that leave it unfired also
        // clear it.
        Events()->SetFired(SIM_Events::WEALTHY_RELATIVE, c.relativeFired);
        for (int id = 0; id < SIM_Events::NumEvents; ++id)
            EXPECT_EQ(Events()->IsValid(SIM_Events::EVENTID(id)), c.valid[id]) << "event " << id;
    }
}

TEST_F(EventsTest, AWealthyRelativePaysAndSaysHowMuch)
{
    // A net worth of 1e6 gives a quarter, 250000, which is already a multiple of 5.
    balance.worth = 1e6f;
    const float cash = SIM_GetFinances()->GetCash();
    Events()->TriggerEvent(SIM_Events::WEALTHY_RELATIVE);
    EXPECT_FLOAT_EQ(SIM_GetFinances()->GetCash(), cash + 250000.0f);
    ASSERT_EQ(Captions().size(), 1u);
    EXPECT_NE(Captions()[0].find(FormatMoney(250000.0)), std::string::npos) << Captions()[0];
    // No '<' left in the caption means that no placeholder token such as "<PRICE>" was left
    // unreplaced.
    EXPECT_EQ(Captions()[0].find('<'), std::string::npos);
    EXPECT_TRUE(screens.Has("PlaySound data/sounds/cash.ogg"));
    EXPECT_TRUE(Events()->GetFired(SIM_Events::WEALTHY_RELATIVE));
}

TEST_F(EventsTest, ARockStarsMentionRaisesTheFameAndNamesTheBand)
{
    // Fame 20 boosts by a quarter, 5, so the expected fame is 25.
    SetFame(20);
    SIM_GetBand()->SetName("The Velvet Hinges");
    Events()->TriggerEvent(SIM_Events::ROCKSTAR_MENTION);
    EXPECT_NEAR(SIM_GetFame()->GetFame(), 25.0f, 1e-4f);
    ASSERT_EQ(Captions().size(), 1u);
    EXPECT_NE(Captions()[0].find("The Velvet Hinges"), std::string::npos) << Captions()[0];
    EXPECT_EQ(Captions()[0].find('<'), std::string::npos);
}

TEST_F(EventsTest, TheMostTalentedMusicianIsGivenTheCheapestDesirableInstrument)
{
    // The drummer's 0.8 beats the guitarist's 0.3, so the drummer is the one expected to receive
    // an instrument.
    Hire(INSTRUMENT_GUITAR, 0.3f);
    SIM_Musician* drummer = Hire(INSTRUMENT_DRUMS, 0.8f);
    SIM_Asset* expected = nullptr;
    // Works out the expected gift independently: the cheapest desirable drum kit priced below
    // Priceless.
    for (SIM_Asset* a : SIM_Asset::All)
        if (a->GetTypeName() == "instrument" && a->GetAssigneeInstrument() == INSTRUMENT_DRUMS
            && a->GetFlag(SIM_Asset::DESIRABLE) && a->GetPurchaseCost() < SIM_Events::Priceless
            && (!expected || a->GetPurchaseCost() < expected->GetPurchaseCost()))
            expected = a;
    ASSERT_NE(expected, nullptr) << "the shipped shop has a desirable drum kit";
    EXPECT_EQ(SIM_Events::GetGivenInstrument(drummer), expected);

    const float cash = SIM_GetFinances()->GetCash();
    Events()->TriggerEvent(SIM_Events::GIVEN_INSTRUMENT);
    EXPECT_TRUE(expected->IsOwned());
    // The kit becomes owned while the cash stays as it was.
    EXPECT_EQ(SIM_GetFinances()->GetCash(), cash) << "a gift costs nothing";
    ASSERT_EQ(Captions().size(), 1u);
    EXPECT_NE(Captions()[0].find(drummer->GetFullName()), std::string::npos) << Captions()[0];
    EXPECT_NE(Captions()[0].find(GetInstrumentName(INSTRUMENT_DRUMS)), std::string::npos) << Captions()[0];
    EXPECT_TRUE(screens.Alerts().empty());
    // The next cheapest is not handed out: the event is spent.
    EXPECT_FALSE(Events()->IsValid(SIM_Events::GIVEN_INSTRUMENT));
}

TEST_F(EventsTest, AnInstrumentIsNeverGivenToAnEmptyBandAndTheGiftWaits)
{
    // The fixture starts with nobody in the band, so there is no one to give an instrument to.
    screens.Clear();
    Events()->TriggerEvent(SIM_Events::GIVEN_INSTRUMENT);
    // The event stays unfired, so it can still be given once the band has a member.
    EXPECT_FALSE(Events()->GetFired(SIM_Events::GIVEN_INSTRUMENT));
    EXPECT_TRUE(Captions().empty());
    EXPECT_EQ(screens.Alerts().size(), 1u) << "a caller that skipped the check is reported";
    for (SIM_Asset* a : SIM_Asset::All)
        EXPECT_FALSE(a->IsOwned()) << a->GetName();

    // Stuck with nothing valid: no pick from an empty list, nothing happens.
    Events()->SetFired(SIM_Events::WEALTHY_RELATIVE, true);
    screens.Clear();
    // Choosing from an empty set of valid events must neither show anything nor report an error.
    Events()->ChoosePositiveEvent();
    EXPECT_TRUE(screens.calls.empty());
    EXPECT_TRUE(screens.reports.empty());
}

TEST_F(EventsTest, TheDayPassBringsTheEventToAStuckPlayerOnTheEleventhDay)
{
    // A worth of 100 gives a quarter of 25, which is raised to the 60 floor.
    balance.worth = 100.0f;
    // After ten days nothing has fired yet; the eleventh EndDay below is the first that can bring
    // an event.
    EndDays(10);
    EXPECT_TRUE(Captions().empty());
    SIM_GetSim()->EndDay();
    ASSERT_EQ(Captions().size(), 1u) << "only the relative is valid for a band of one with no fame";
    EXPECT_NE(Captions()[0].find(FormatMoney(60.0)), std::string::npos) << Captions()[0];
    EXPECT_TRUE(Events()->GetFired(SIM_Events::WEALTHY_RELATIVE));
    // A new game forgets it all.
    NewGame(2);
    EXPECT_EQ(Events()->GetDaysSinceLastEvent(), 0);
    EXPECT_EQ(FiredCount(), 0);
}

TEST_F(SimTest, HooksAreCalledByNameAndAnUnknownNameIsAnError)
{
    struct Case {
        const char* name;
        const char* call;    // what the screens were asked to do
        const char* report;  // what was reported
    } const cases[] = {
        {"practice", "OpenPractice", nullptr},
        {"shopping", "OpenShop", nullptr},
        {"Practice", nullptr, "GError Hook not found: Practice"},
        {"HideNonAuditionButtons", nullptr, "GError Hook not found: HideNonAuditionButtons"},
        {"", nullptr, "GError Hook not found: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        screens.Clear();
        // Trigger returns true only when the name has a hook, which is exactly the cases that
        // expect a screen call.
        EXPECT_EQ(SIM_GetFunctionTable()->Trigger(c.name), c.call != nullptr);
        EXPECT_EQ(screens.calls, c.call ? std::vector<std::string> {c.call} : std::vector<std::string> {});
        EXPECT_EQ(screens.reports, c.report ? std::vector<std::string> {c.report} : std::vector<std::string> {});
    }
}

TEST_F(SimTest, TheFirstHookOfANameAnswersIt)
{
    // A new table already holds the built-in hooks, as the "practice" trigger below shows.
    SIM_FunctionTable table;
    practiceCalls = otherCalls = 0;
    // A later hook under the same name never runs; the first one registered answers.
    table.AddHook("practice", CountOther); // registered after the built-in one: never called
    table.AddHook("tune up", CountPractice);
    table.AddHook("tune up", CountOther);
    // A null hook counts as not found: Trigger returns false and reports the same error as an
    // unknown name.
    table.AddHook("broken", nullptr);
    screens.Clear();
    EXPECT_TRUE(table.Trigger("practice"));
    EXPECT_TRUE(table.Trigger("tune up"));
    EXPECT_FALSE(table.Trigger("broken"));
    EXPECT_EQ(practiceCalls, 1);
    EXPECT_EQ(otherCalls, 0);
    EXPECT_EQ(screens.calls, (std::vector<std::string> {"OpenPractice"}));
    EXPECT_EQ(screens.reports, (std::vector<std::string> {"GError Hook not found: broken"}));
}

// What the player sees at the end of such a day, in order: the day's options, then the new
// career stage, then the lucky break, and the timed hints last.
TEST_F(EventsTest, APromotionAndALuckyBreakComeAfterTheDailyOptionsAndBeforeTheHints)
{
    // Zeroes this chance so that it has no bearing on the day checked here.
    SIM_GetGlobalVariables()->Set("RS_OTHER_BAND_CHANCE", 0.0f);
    // Ten days are passed before the hiring, so the EndDay below is the eleventh and brings the
    // event.
    EndDays(10);
    for (INSTRUMENT i : {INSTRUMENT_DRUMS, INSTRUMENT_BASS, INSTRUMENT_GUITAR})
        Hire(i);
    // The band has members and a drummer, so the gift is marked fired here by hand; with zero fame
    // the mention is invalid too, which leaves only the relative.
    Events()->SetFired(SIM_Events::GIVEN_INSTRUMENT, true); // only the relative is left
    screens.Clear();
    SIM_GetSim()->EndDay();
    std::vector<std::string> seen;
    // Keeps only the four kinds of call whose order is checked, and folds every caption into one
    // "ShowCaption" entry.
    for (const std::string& c : screens.calls)
        if (c == "RebuildDailyOptions" || c == "ShowCareerStage" || c.rfind("ShowCaption", 0) == 0
            || c == "CheckTimedHints")
            seen.push_back(c.rfind("ShowCaption", 0) == 0 ? "ShowCaption" : c);
    EXPECT_EQ(seen, (std::vector<std::string> {"RebuildDailyOptions", "ShowCareerStage", "ShowCaption",
                                               "CheckTimedHints"}));
}
