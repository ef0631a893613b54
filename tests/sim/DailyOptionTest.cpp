// Daily options (ordering, carrying out, once-only types, clearing) and musicians' messages.
#include "career/SIM_Gig.h"
#include "career/SIM_OtherBandManager.h"
#include "career/SIM_OtherGig.h"
#include "career/SIM_Relax.h"
#include "career/SIM_Venue.h"
#include "engine/GTranslation.h"
#include "sim/BandFixture.h"
#include "sim/RecordingScreens.h"
#include "sim/SIM_DailyOption.h"
#include "sim/SIM_Date.h"
#include "sim/SIM_Finances.h"
#include "sim/SIM_Message.h"
#include "sim/SIM_Musician.h"
#include "sim/SimFixture.h"
#include "support/TestSupport.h"

#include <functional>
#include <memory>
#include <string>

namespace {

// Fixture for options built by hand. The venue and gigs give GIG and CHARITYGIG rows a real
// object, and rivalGig does the same for OTHERGIG rows. TearDown empties the static option and
// message lists while the recording screens are still installed, so no row or message leaks into
// the next test.
class DailyOptionTest : public SandboxTest {
protected:
    void TearDown() override
    {
        SIM_DailyOption::ClearAll();
        SIM_Message::ClearMessages();
        SandboxTest::TearDown();
    }
    // Fixes the title, text, texture and a Yes permit so a test varies only the type and the
    // object. As CreateKeepsFieldsInOrder shows, each new option is appended to the end of
    // SIM_DailyOption::All.
    static SIM_DailyOption* Make(SIM_DailyOption::DailyOptionType type, SIM_DailyOption::Object object)
    {
        return SIM_DailyOption::Create(type, object, "title", "text", "texture.png", SIM_Permit::Yes());
    }

    SIM_Venue venue; // outlives the gigs played there
    SIM_Gig gig {&venue, SIM_Gig::NORMAL};
    SIM_Gig otherGig {&venue, SIM_Gig::NORMAL};
    SIM_OtherGig rivalGig;
    RecordingScreens screens;
    // The scope is declared after the recorder it is built from, so it is constructed after it and
    // destroyed before it.
    RecordingScreens::Scope scope {screens};
};

using Type = SIM_DailyOption::DailyOptionType;

} // namespace

// Create appends to All in call order. A No permit makes IsDoable false and its reason comes back
// through MayTake. GetGig returns the object of a GIG row and GetOtherGig stays null for it. A row
// made with an empty object reports no gig.
TEST_F(DailyOptionTest, CreateKeepsFieldsInOrder)
{
    SIM_DailyOption* a =
        SIM_DailyOption::Create(SIM_DailyOption::GIG, &gig, "Tonight", "The gig", "gig.png", SIM_Permit::No("Off."));
    SIM_DailyOption* b = Make(SIM_DailyOption::RELAX, {});
    ASSERT_EQ(SIM_DailyOption::All, (std::vector<SIM_DailyOption*> {a, b}));
    EXPECT_EQ(a->GetType(), SIM_DailyOption::GIG);
    EXPECT_EQ(a->GetTitle(), "Tonight");
    EXPECT_EQ(a->GetText(), "The gig");
    EXPECT_EQ(a->GetTexture(), "gig.png");
    EXPECT_FALSE(a->IsDoable());
    EXPECT_EQ(a->MayTake().why, "Off.");
    EXPECT_EQ(a->GetGig(), &gig);
    EXPECT_EQ(a->GetOtherGig(), nullptr);
    EXPECT_EQ(b->GetGig(), nullptr);
}

// The list starts as [relax, gig1, rival, charity, gig2]. Only GIG rows move up, keeping gig1
// before gig2. OTHERGIG and CHARITYGIG rows stay among the rest in their old order. A second call
// finds nothing to move and leaves the order as it is.
TEST_F(DailyOptionTest, PushGigsToTopKeepsTheOrderOfTheRest)
{
    SIM_DailyOption* relax = Make(SIM_DailyOption::RELAX, {});
    SIM_DailyOption* gig1 = Make(SIM_DailyOption::GIG, &gig);
    SIM_DailyOption* rival = Make(SIM_DailyOption::OTHERGIG, &rivalGig);
    SIM_DailyOption* charity = Make(SIM_DailyOption::CHARITYGIG, &otherGig);
    SIM_DailyOption* gig2 = Make(SIM_DailyOption::GIG, &otherGig);
    SIM_DailyOption::PushGigsToTop();
    EXPECT_EQ(SIM_DailyOption::All, (std::vector<SIM_DailyOption*> {gig1, gig2, relax, rival, charity}));
    SIM_DailyOption::PushGigsToTop();
    EXPECT_EQ(SIM_DailyOption::All, (std::vector<SIM_DailyOption*> {gig1, gig2, relax, rival, charity}));
}

TEST_F(DailyOptionTest, ClearAllTellsTheScreensFirst)
{
    Make(SIM_DailyOption::RELAX, {});
    Make(SIM_DailyOption::GIG, &gig);
    SIM_DailyOption::ClearAll();
    EXPECT_TRUE(SIM_DailyOption::All.empty());
    // The clear notice is the only call the screens get. The list is empty afterwards.
    EXPECT_EQ(screens.calls, (std::vector<std::string> {"DailyOptionsCleared"}));
}

// Each row is picked twice to tell repeatable types from once-only ones. For GIG, the first pick
// plays the sound and opens the cancelled-gig screen, and the second pick does nothing because the
// row is already done. The unknown type opens no screen and is never marked done.
TEST_F(DailyOptionTest, ActivateOpensTheScreenOfItsType)
{
    struct Case {
        Type type;
        SIM_DailyOption::Object object;
        std::vector<std::string> afterTwoPicks;
    };
    const Case cases[] = {
        {SIM_DailyOption::OTHERGIG, &rivalGig, {"OpenOtherGig", "OpenOtherGig"}}, // repeatable
        // played once; with no band here the gig is called off
        {SIM_DailyOption::GIG, &gig, {"PlaySound data/sounds/ahh.ogg", "OpenCancelledGig"}},
        {SIM_DailyOption::RELAX, {}, {"OpenRelaxChooser", "OpenRelaxChooser"}},  // repeatable
        {Type(7), &gig, {}},                                                     // unknown type
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.type));
        screens.Clear();
        SIM_DailyOption* option = Make(c.type, c.object);
        option->Activate();
        option->Activate();
        EXPECT_EQ(screens.calls, c.afterTwoPicks);
        // With no game loaded the gig's band check warns about the missing band table.
        if (c.type != SIM_DailyOption::GIG) {
            // The streamed reports.front() is evaluated only when the expectation fails, that is,
            // only when reports is non-empty.
            EXPECT_TRUE(screens.reports.empty()) << screens.reports.front();
        }
        // Only the GIG row ends up done after two picks; the repeatable and unknown types never
        // do.
        EXPECT_EQ(option->IsDone(), c.type == SIM_DailyOption::GIG);
    }
}

// A GIG row holding a rival's gig (an object of the wrong kind) and a PUBLICITY row with no object
// open no screen. Each pick raises one alert, two in all. The mismatched row is not marked done,
// so it could still be picked.
TEST_F(DailyOptionTest, AnOptionWithoutItsObjectDoesNothing)
{
    SIM_DailyOption* wrongKind = Make(SIM_DailyOption::GIG, &rivalGig);
    SIM_DailyOption* none = Make(SIM_DailyOption::PUBLICITY, {});
    wrongKind->Activate();
    none->Activate();
    EXPECT_TRUE(screens.calls.empty());
    EXPECT_EQ(screens.Alerts().size(), 2u);
    EXPECT_FALSE(wrongKind->IsDone());
}

// ForgetObject nulls the object only in rows that hold it. The row left without its gig is not
// doable and its pick reaches no screen. The other row is untouched and still calls its gig off.
TEST_F(DailyOptionTest, ForgettingAnObjectDisablesItsOptions)
{
    SIM_DailyOption* a = Make(SIM_DailyOption::GIG, &gig);
    SIM_DailyOption* b = Make(SIM_DailyOption::GIG, &otherGig);
    SIM_DailyOption::ForgetObject(&gig);
    EXPECT_EQ(a->GetGig(), nullptr);
    EXPECT_FALSE(a->IsDoable());
    EXPECT_EQ(b->GetGig(), &otherGig);
    a->Activate();
    EXPECT_FALSE(screens.Has("OpenCancelledGig"));
    b->Activate();
    EXPECT_TRUE(screens.Has("OpenCancelledGig"));
}

// Uses the full sim fixture so NewGame loads real venues and a running turn count.
class CharityOptionTest : public SimTest {};

// A new game has one activity a day, so booking the charity gig uses it and the day's pass runs:
// the turn count rises by one and the options are cleared. The option pointer dangles after that,
// so the check below looks for the charity gig in the rebuilt rows instead.
TEST_F(CharityOptionTest, BookingACharityGigEndsTheDayAndDeletesTheOption)
{
    NewGame(1.0f);
    auto* charity = new SIM_Gig(SIM_Venue::All.front(), SIM_Gig::CHARITY); // the booked list owns it
    int turns = SIM_GetSim()->GetTurnCount();
    SIM_DailyOption* option =
        SIM_DailyOption::Create(SIM_DailyOption::CHARITYGIG, charity, "Charity", "", "", SIM_Permit::Yes());
    option->Activate(); // the day's pass deletes the option
    EXPECT_EQ(SIM_GetSim()->GetTurnCount(), turns + 1);
    EXPECT_TRUE(screens.Has("DailyOptionsCleared"));
    for (SIM_DailyOption* o : SIM_DailyOption::All)
        EXPECT_NE(o->GetGig(), charity);
}

// With two activities a day, the first booking uses one and marks the row done, without ending the
// day. A second pick of the done row is refused, so the count stays at 1 and the gig is not booked
// twice.
TEST_F(CharityOptionTest, ACharityGigIsNotBookedTwiceOnALongerDay)
{
    NewGame(1.0f);
    SIM_GetSim()->SetMaxActivities(2); // the first booking does not end the day
    auto* charity = new SIM_Gig(SIM_Venue::All.front(), SIM_Gig::CHARITY); // the booked list owns it
    SIM_DailyOption* option =
        SIM_DailyOption::Create(SIM_DailyOption::CHARITYGIG, charity, "Charity", "", "", SIM_Permit::Yes());
    option->Activate();
    ASSERT_EQ(SIM_GetSim()->GetActivities(), 1);
    EXPECT_TRUE(option->IsDone());
    option->Activate();
    EXPECT_EQ(SIM_GetSim()->GetActivities(), 1);
}

namespace {

// Options made the way the day makes them, in a game whose band has a drummer only.
class DailyOptionRuleTest : public BandTest {
protected:
    // The base set-up must run first so the band exists before a member is hired into it.
    void SetUp() override
    {
        BandTest::SetUp();
        Hire(INSTRUMENT_DRUMS); // somebody to go out with; too few to play a gig
    }
    void TearDown() override
    {
        SIM_DailyOption::ClearAll();
        BandTest::TearDown();
    }
    // Returns the row the preceding call just offered, since each new row is appended last. It
    // returns null when nothing was offered.
    static SIM_DailyOption* Newest() { return SIM_DailyOption::All.empty() ? nullptr : SIM_DailyOption::All.back(); }
    static void SetCash(float cash) { SIM_GetFinances()->SetCash(cash); }
    // A rival's gig dated today, offered on the day's page.
    static SIM_OtherGig* RivalGigTonight(SIM_OtherBand* band)
    {
        SIM_OtherGig* gig = SIM_OtherGig::Create(band);
        // Callers read Newest() straight after this as the gig's row, so the Update following the
        // date change is what offers it for today.
        gig->GetDate().Set(SIM_Date::PPresentDay);
        gig->Update();
        return gig;
    }
};

} // namespace

// A row that cannot be taken says the reason of the rule that refused it, asked of that
// rule as the page reads the row (the cash may have moved since the day made it), and
// comes back once the rule allows it; a row whose object has gone, or that was carried
// out, says so.
TEST_F(DailyOptionRuleTest, ARowThatCannotBeTakenSaysWhy)
{
    // The cash cases need a real rival with a positive cost, so that cash one unit below it is
    // still a valid amount that refuses the night.
    SIM_OtherBand* rival = SIM_GetOtherBands()->GetByName("rustyhinges");
    ASSERT_NE(rival, nullptr);
    ASSERT_GT(rival->GetCost(), 0.0f);
    // Each case offers a row in a state its rule refuses. The rule lambda asks that rule directly.
    // mendedByCash marks the refusals that lifting the cash should undo.
    const struct {
        const char* what;
        std::function<SIM_DailyOption*()> offer;
        std::function<SIM_Permit()> rule;
        bool mendedByCash;
    } cases[] = {
        {"a rival's gig dearer than the cash",
         [&] {
             // Cash one unit below the rival's cost makes MayWatch refuse before the gig is
             // offered.
             SetCash(rival->GetCost() - 1.0f);
             RivalGigTonight(rival);
             return Newest();
         },
         [&] { return rival->MayWatch(); }, true},
        {"a night out dearer than the cash",
         [] {
             SetCash(0.0f);
             SIM_Socialise::CreateOption();
             return Newest();
         },
         [] { return SIM_Socialise::MayGoOut(); }, true},
        {"tonight's gig without a band to play it",
         [] {
             (new SIM_Gig(SIM_Venue::All.front(), SIM_Gig::NORMAL))->CreateReminder(); // the cancelled list owns it
             return Newest();
         },
         [] { return SIM_Gig::Off(); }, false},
        {"last night's gig missed",
         [] {
             SIM_Gig::PostMissedNotice({"anchor", "The Anchor", SIM_Gig::NORMAL});
             return Newest();
         },
         [] { return SIM_Gig::Off(); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Clearing before each case makes Newest the case's own row and not a leftover.
        SIM_DailyOption::ClearAll();
        const SIM_DailyOption* option = c.offer();
        ASSERT_NE(option, nullptr);
        // The rule is asked after the row exists. The row's reason must equal the rule's current
        // reason word for word.
        const SIM_Permit rule = c.rule();
        ASSERT_FALSE(rule.ok);
        EXPECT_FALSE(rule.why.empty());
        const SIM_Permit may = option->MayTake();
        EXPECT_FALSE(may.ok);
        EXPECT_EQ(may.why, rule.why);
        // Raising the cash lifts the rule and the row together, with an empty reason. This shows
        // the row asks its rule at read time instead of storing the refusal.
        if (c.mendedByCash) {
            SetCash(100000.0f);
            ASSERT_TRUE(c.rule().ok);
            EXPECT_TRUE(option->MayTake().ok);
            EXPECT_EQ(option->MayTake().why, "");
        }
    }

    // The object goes: a row that could be taken has gone; one refused keeps its reason.
    SIM_DailyOption::ClearAll();
    // Two rows for the same rival: one offered while affordable, one while too dear. Both are then
    // takeable at high cash, so neither holds a stale refusal while its object lives.
    SetCash(100000.0f);
    SIM_OtherGig* open = RivalGigTonight(rival);
    const SIM_DailyOption* openRow = Newest();
    SetCash(0.0f);
    SIM_OtherGig* refused = RivalGigTonight(rival);
    const SIM_DailyOption* refusedRow = Newest();
    SetCash(100000.0f);
    ASSERT_TRUE(openRow->MayTake().ok);
    ASSERT_TRUE(refusedRow->MayTake().ok);
    // Once its gig is deleted, the row that was offered while takeable reports the gone tooltip.
    delete open;
    EXPECT_FALSE(openRow->MayTake().ok);
    EXPECT_EQ(openRow->MayTake().why, Worded("DAILY_OPTION_GONE_TOOLTIP"));
    SetCash(0.0f);
    // The refusal text is captured at zero cash before the gig goes. After deletion the row
    // offered while refused keeps reporting that reason, even with the cash raised again.
    const std::string dear = rival->MayWatch().why;
    delete refused;
    SetCash(100000.0f);
    EXPECT_FALSE(refusedRow->MayTake().ok);
    EXPECT_EQ(refusedRow->MayTake().why, dear);

    // Tonight's gig played (here called off: there is no band) is done with.
    auto* gig = new SIM_Gig(SIM_Venue::All.front(), SIM_Gig::NORMAL); // the cancelled list owns it once played
    SIM_DailyOption* played =
        SIM_DailyOption::Create(SIM_DailyOption::GIG, gig, "Tonight", "The gig", "gig.png", SIM_Permit::Yes());
    ASSERT_TRUE(played->MayTake().ok);
    // With no band the gig is called off, which still counts as playing it. The row is marked done
    // and from then on reports the done tooltip.
    played->Activate();
    ASSERT_TRUE(played->IsDone());
    EXPECT_FALSE(played->MayTake().ok);
    EXPECT_EQ(played->MayTake().why, Worded("DAILY_OPTION_DONE_TOOLTIP"));
}

namespace {

// Message fixture: anna and ben are two distinct speakers whose addresses tag messages. TearDown
// empties the static message list.
class MessageTest : public SandboxTest {
protected:
    void TearDown() override
    {
        SIM_Message::ClearMessages();
        SandboxTest::TearDown();
    }
    // Copies each message's text in list order, so tests can compare the whole list at once.
    static std::vector<std::string> Texts()
    {
        std::vector<std::string> texts;
        for (const SIM_Message* m : SIM_Message::All)
            texts.push_back(m->GetMessageText());
        return texts;
    }

    SIM_Musician anna;
    SIM_Musician ben;
    RecordingScreens screens;
    RecordingScreens::Scope scope {screens};
};

} // namespace

// AddMessage wraps the text in double quotes and keeps the speaker pointer as given.
TEST_F(MessageTest, TextIsQuotedAndSpeakerKept)
{
    SIM_Message::AddMessage("Hello", &anna);
    ASSERT_EQ(SIM_Message::All.size(), 1u);
    EXPECT_EQ(SIM_Message::All[0]->GetMessageText(), "\"Hello\"");
    EXPECT_EQ(SIM_Message::All[0]->GetMusician(), &anna);
}

// RemoveMessage drops only anna's oldest message, a1, and returns true. ClearMine then drops her
// remaining a2 and a3, keeping b1 and b2 in order. With none of hers left, RemoveMessage returns
// false. None of these report an error.
TEST_F(MessageTest, ClearMineLeavesTheOthersInOrder)
{
    SIM_Message::AddMessage("a1", &anna);
    SIM_Message::AddMessage("b1", &ben);
    SIM_Message::AddMessage("a2", &anna);
    SIM_Message::AddMessage("b2", &ben);
    SIM_Message::AddMessage("a3", &anna);
    EXPECT_TRUE(SIM_Message::RemoveMessage(&anna));
    EXPECT_EQ(Texts(), (std::vector<std::string> {"\"b1\"", "\"a2\"", "\"b2\"", "\"a3\""}));
    SIM_Message::ClearMine(&anna);
    EXPECT_EQ(Texts(), (std::vector<std::string> {"\"b1\"", "\"b2\""}));
    EXPECT_FALSE(SIM_Message::RemoveMessage(&anna));
    SIM_Message::ClearMessages();
    EXPECT_TRUE(SIM_Message::All.empty());
    EXPECT_TRUE(screens.reports.empty());
}

// A null speaker is refused with one report and nothing is stored. RemoveMessage(nullptr) and
// ClearMine(nullptr) each add a report of their own, three in all.
TEST_F(MessageTest, AMessageForNoMusicianIsDropped)
{
    SIM_Message::AddMessage("nobody said this", nullptr);
    EXPECT_TRUE(SIM_Message::All.empty());
    EXPECT_EQ(screens.reports.size(), 1u);
    EXPECT_FALSE(SIM_Message::RemoveMessage(nullptr));
    SIM_Message::ClearMine(nullptr);
    EXPECT_EQ(screens.reports.size(), 3u);
}

// Destroying a musician removes every message it spoke, here c1 and c2. Other speakers' messages
// remain.
TEST_F(MessageTest, ADeletedMusiciansMessagesGoWithIt)
{
    auto carl = std::make_unique<SIM_Musician>();
    SIM_Message::AddMessage("c1", carl.get());
    SIM_Message::AddMessage("a1", &anna);
    SIM_Message::AddMessage("c2", carl.get());
    carl.reset();
    EXPECT_EQ(Texts(), (std::vector<std::string> {"\"a1\""}));
}
