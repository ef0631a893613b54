// Venues (fame boost, boredom, who may book and reach them, refused rows) and gigs
// (potential gigs, booking, reminders, cancelled and missed gigs).
#include "career/GigFixture.h"

#include "engine/Utilities.h"
#include "sim/SIM_Calendar.h"
#include "sim/SIM_DailyOption.h"
#include "sim/SIM_Finances.h"
#include "sim/SIM_NamedValue.h"

#include <cmath>
#include <functional>


TEST_F(GigTest, FameBoostFollowsTheQualityBands)
{
    UseTwoVenues();
    // The club's boost runs from -0.2 at quality 0 up to 0 at 0.2, stays 0 through 0.5, then rises
    // in a straight line from 0.3 just above 0.5 to 1.5 at 1.0. For 0.75 that is 0.3 + (0.25 /
    // 0.5) × 1.2 = 0.9.
    const SIM_Venue* club = Venue("club"); // boosts 0.3 .. 1.5
    struct Case {
        float quality, boost;
    } cases[] = {{0.0f, -0.2f}, {0.1f, -0.1f}, {0.2f, 0.0f}, {0.35f, 0.0f}, {0.5f, 0.0f}, {0.5001f, 0.3f}, {0.75f, 0.9f}, {1.0f, 1.5f}};
    for (const Case& c : cases)
        EXPECT_NEAR(club->GetFameBoost(c.quality), c.boost, 1e-3f) << c.quality;
}

TEST_F(GigTest, BoredomIsClampedAndFallsDayByDay)
{
    UseTwoVenues();
    Set("RS_VENUE_BOREDOM_DECREASE", 0.3f);
    SIM_Venue* pub = Venue("pub");
    // SetBoredom clamps to 1, so 2.0 reads back as 1.0. With a fall of 0.3 a day the value goes 1,
    // 0.7, 0.4, 0.1 and is then held at 0 on the fourth pass.
    pub->SetBoredom(2.0f);
    EXPECT_FLOAT_EQ(pub->GetBoredom(), 1.0f);
    int days = 0;
    // The ten-day cap ends the loop if boredom never falls, so a boredom that never drops fails
    // the count instead of hanging the test.
    while (pub->IsBored() && days < 10) {
        SIM_Venue::ProcessAll();
        ++days;
    }
    EXPECT_EQ(days, 4); // 1 -> 0.7 -> 0.4 -> 0.1 -> 0
    EXPECT_FLOAT_EQ(pub->GetBoredom(), 0.0f);
}

TEST_F(GigTest, ManagersAndTransportOpenTheBiggerVenues)
{
    // The two rows differ only in the type and the ninth cell: "far" is DISTANT and has 1 there,
    // and here that makes booking need a manager.
    UseVenues({"near,Near,LOCAL,0,0,0,10,0,0,1,1,1,80,d,s,b", "far,Far,DISTANT,0,0,0,10,0,1,1,1,1,80,d,s,b"});
    EXPECT_TRUE(Venue("near")->Reachable());
    EXPECT_TRUE(Venue("near")->Bookable());
    EXPECT_FALSE(Venue("far")->Reachable());
    EXPECT_FALSE(Venue("far")->Bookable());
    for (const char* transport : {"cheap van", "tour bus"}) {
        // Each transport is switched on alone and then off again, so each one by itself is shown
        // to make a DISTANT venue reachable.
        SIM_NamedValueList::ForceGlobal(transport, 1.0f);
        EXPECT_TRUE(Venue("far")->Reachable()) << transport;
        SIM_NamedValueList::ForceGlobal(transport, 0.0f);
    }
    // Both transports are off again here, so "far" becomes bookable with a manager while it is
    // still unreachable: the right to book and the reach are judged apart.
    SIM_NamedValueList::ForceGlobal("manager", 1.0f);
    EXPECT_TRUE(Venue("far")->Bookable());
}

TEST_F(GigTest, RowsThatWouldDivideByZeroAreRefusedByName)
{
    // Compared with "ok", "empty" has 0 in the seventh cell, "deaf" has 0 in the eleventh and
    // "blind" has 0.001 in the twelfth; each is dropped with a report naming it. "odd" has an
    // unknown type and is kept as LOCAL with a report of its own, which gives two venues and four
    // reports.
    UseVenues({"ok,Ok,LOCAL,0,0,0,10,0,0,1,1,1,80,d,s,b", "empty,Empty,LOCAL,0,0,0,0,0,0,1,1,1,80,d,s,b",
               "deaf,Deaf,LOCAL,0,0,0,10,0,0,1,0,1,80,d,s,b", "blind,Blind,LOCAL,0,0,0,10,0,0,1,1,0.001,80,d,s,b",
               "odd,Odd,SOMEWHERE,0,0,0,10,0,0,1,1,1,80,d,s,b"});
    ASSERT_EQ(SIM_Venue::All.size(), 2u);
    EXPECT_EQ(SIM_Venue::All[1]->GetName(), "odd");
    EXPECT_EQ(SIM_Venue::All[1]->GetType(), SIM_Venue::LOCAL);
    EXPECT_EQ(screens.reports.size(), 4u);
    for (const char* refused : {"empty", "deaf", "blind"})
        EXPECT_EQ(Reports(refused), 1) << refused;
    EXPECT_EQ(Reports("Invalid venue type"), 1);
    // The reports are cleared so that the lookup's own "Failed to find venue" report is counted
    // alone.
    screens.Clear();
    EXPECT_EQ(SIM_Venue::GetByName("empty"), nullptr);
    EXPECT_EQ(Reports("Failed to find venue"), 1);
}

TEST_F(GigTest, PotentialGigsSkipUnreachableFameBoredAndBookedVenues)
{
    UseTwoVenues();
    // At fame 5 only the pub will have the band, and no venue is counted as bored.
    SetFame(5.0f);
    SIM_Gig::GeneratePotentialGigs();
    ASSERT_EQ(SIM_Gig::PotentialGigs.size(), 1u);
    EXPECT_EQ(SIM_Gig::PotentialGigs[0]->GetVenue(), Venue("pub"));
    EXPECT_FALSE(SIM_Gig::BBoredVenues);

    SetFame(20.0f);
    // At fame 20 both venues will have the band, so the pub's rest is the only thing that keeps it
    // out, and that raises the bored flag.
    Venue("pub")->SetBoredom(0.5f);
    SIM_Gig::GeneratePotentialGigs();
    ASSERT_EQ(SIM_Gig::PotentialGigs.size(), 1u);
    EXPECT_EQ(SIM_Gig::PotentialGigs[0]->GetVenue(), Venue("club"));
    EXPECT_TRUE(SIM_Gig::BBoredVenues);

    // Once the club holds a booked gig and the pub is still resting, a fresh generation offers
    // nothing.
    SIM_Gig::PotentialGigs[0]->Book();
    SIM_Gig::GeneratePotentialGigs();
    EXPECT_TRUE(SIM_Gig::PotentialGigs.empty());
}

// The empty booking page's explanation comes from what the generation of the offers
// noted at each venue, so a venue that is both resting and holding a gig counts as
// resting, as it did there, and is free once both have passed.
TEST_F(GigTest, TheNoGigsTextFollowsWhatTheGenerationPassedOver)
{
    UseTwoVenues();
    // Boredom falls by 0.1 a day, so a pub boredom of 0.3 rests the pub 3 days and 0.2 rests it 2.
    Set("RS_VENUE_BOREDOM_DECREASE", 0.1f);
    SIM_GetFinances()->SetCash(1000.0f);
    struct Case {
        const char* name;
        float fame;
        float pubBoredom;
        int pubGigIn; // the nights until a gig booked there; -1 none
        int clubGigIn;
        std::vector<SIM_Gig::BOOKING> withheld; // pub, club
        std::string text;
    };
    const std::string bored = "No venue will book you today: every one that will have a band of your fame has had "
                              "you on too recently and wants a rest from you.";
    const std::string booked = "No venue will book you today: every one that will have a band of your fame already "
                               "has a gig of yours booked.";
    // In "the pub free" an offer exists, so the text is empty. In "resting and booked" the pub
    // rests 2 days but its gig is 5 nights off, so it is free on day 6, the day after the gig; the
    // club's gig 2 nights off does not shorten the wait, because the club was noted as booked, not
    // resting. In "resting past its gig" the pub's gig is tonight and its one day of rest ends
    // tomorrow.
    const Case cases[] = {
        {"the pub free", 5.0f, 0.0f, -1, -1, {SIM_Gig::BOOK_NOT_FAMOUS}, ""},
        {"the pub resting", 5.0f, 0.3f, -1, -1, {SIM_Gig::BOOK_BORED, SIM_Gig::BOOK_NOT_FAMOUS},
         bored + " The next room is free in 3 days."},
        {"both booked", 20.0f, 0.0f, 4, 2, {SIM_Gig::BOOK_BOOKED, SIM_Gig::BOOK_BOOKED}, booked},
        {"resting and booked", 20.0f, 0.2f, 5, 2, {SIM_Gig::BOOK_BORED, SIM_Gig::BOOK_BOOKED},
         bored + " The next room is free in 6 days."},
        {"resting past its gig", 20.0f, 0.1f, 0, 3, {SIM_Gig::BOOK_BORED, SIM_Gig::BOOK_BOOKED},
         bored + " The next room is free tomorrow."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetFame(c.fame);
        // The days ahead are set before each booking, because they fix that booking's date; a
        // count of -1 books nothing at that venue.
        for (const auto& [venue, nights] : {std::pair {"pub", c.pubGigIn}, std::pair {"club", c.clubGigIn}})
            if (nights >= 0) {
                Set("RS_GIGS_DAYS_AHEAD", float(nights));
                BookAt(Venue(venue));
            }
        Venue("pub")->SetBoredom(c.pubBoredom);
        SIM_Gig::GeneratePotentialGigs();
        std::vector<SIM_Gig::BOOKING> withheld;
        // WithheldVenues holds one note for each venue passed over, pub first, each with the
        // reason it was passed over.
        for (const SIM_Gig::Withheld& w : SIM_Gig::WithheldVenues)
            withheld.push_back(w.why);
        EXPECT_EQ(withheld, c.withheld);
        EXPECT_EQ(SIM_Gig::NoGigsText(), c.text);
        EXPECT_EQ(SIM_Gig::BBoredVenues, c.pubBoredom > 0.0f);

        // The loop relies on each delete taking the gig off BookedGigs. Boredom is reset as well,
        // so each case starts from a free pub.
        while (!SIM_Gig::BookedGigs.empty())
            delete SIM_Gig::BookedGigs.front();
        Venue("pub")->SetBoredom(0.0f);
    }
    // A venue that goes leaves no note behind.
    Venue("pub")->SetBoredom(0.5f);
    SIM_Gig::GeneratePotentialGigs();
    ASSERT_EQ(SIM_Gig::WithheldVenues.size(), 1u);
    // The test expects deleting the venue to drop its note, so WithheldVenues keeps no pointer to
    // a freed venue.
    delete Venue("pub");
    EXPECT_TRUE(SIM_Gig::WithheldVenues.empty());
}

TEST_F(GigTest, BookingPaysOnceDatesAheadAndEntersTheCalendar)
{
    UseTwoVenues();
    Set("RS_GIGS_DAYS_AHEAD", 3.0f);
    SIM_GetFinances()->SetCash(1000.0f);
    SIM_Gig::GeneratePotentialGigs();
    // at(0) throws instead of reading past the end if no offer was made.
    SIM_Gig* gig = SIM_Gig::PotentialGigs.at(0);
    gig->Book();
    const float paid = 1000.0f - SIM_GetFinances()->GetCash();
    // The cash taken is the first offer's rental less the band's discount.
    EXPECT_NEAR(paid, 20.0f * (1.0f - SIM_Finances::GetDiscount()), 1e-3f);
    gig->Book(); // a second booking changes nothing
    EXPECT_FLOAT_EQ(1000.0f - SIM_GetFinances()->GetCash(), paid);
    EXPECT_EQ(SIM_Gig::BookedGigs, std::vector<SIM_Gig*> {gig});
    EXPECT_TRUE(SIM_Gig::PotentialGigs.empty());
    EXPECT_TRUE(gig->Booked());
    // The countdown and the date difference both equal RS_GIGS_DAYS_AHEAD, which is 3.
    EXPECT_EQ(SIM_Gig::DaysTillNextGig(), 3);
    EXPECT_EQ(SIM_Date::DaysDifference(SIM_Date::PPresentDay, &gig->GetDate()), 3);
    int entries = 0;
    for (const auto& e : SIM_GetCalendar()->GetEntries())
        entries += e->text == "Gig: The Pub" && e->icon == "calendar_gig.dds";
    EXPECT_EQ(entries, 1);

    // The charity booking at the club leaves the cash where the pub booking left it.
    BookAt(Venue("club"), SIM_Gig::CHARITY);
    EXPECT_FLOAT_EQ(1000.0f - SIM_GetFinances()->GetCash(), paid) << "a charity gig pays no rental";
}

// A booking the gig's venue or the band's means do not allow is refused whole: no cash
// leaves, no list, flag, date or calendar entry moves, and the refusal says why (a room
// too dear with its hire and the cash). A charity gig goes wherever it was offered and
// pays nothing.
TEST_F(GigTest, AnIneligibleBookingIsRefusedAndChangesNothing)
{
    // The pub is the free case. The hall has 1 in the ninth cell, so it needs a manager. The arena
    // is DISTANT and no transport is set. The palace's 5000 in the eighth cell, its rental, is
    // more than the 1000 cash each case starts with.
    UseVenues({"pub,The Pub,LOCAL,0,0.1,0.5,50,20,0,5,1,1,80,d,s,b",
               "hall,The Hall,LOCAL,0,0.1,0.5,500,100,1,8,1,1,80,d,s,b",
               "arena,The Arena,DISTANT,0,0.1,0.5,900,100,0,9,1,1,80,d,s,b",
               "palace,The Palace,LOCAL,0,0.1,0.5,2000,5000,0,9,1,1,80,d,s,b"});
    struct Case {
        const char* name;
        const char* venue;
        SIM_Gig::GIGTYPE type;
        // setUp runs after the gig has joined PotentialGigs, so it can book that very gig or
        // another one at the same venue.
        std::function<void(SIM_Gig*)> setUp;
        SIM_Gig::BOOKING expected;
        std::string why; // empty: it books
    };
    const auto nothing = [](SIM_Gig*) {};
    const std::string booked = Worded("BOOKGIG_BOOKED_TOOLTIP");
    const Case cases[] = {
        {"free", "pub", SIM_Gig::NORMAL, nothing, SIM_Gig::BOOK_OK, ""},
        {"no manager", "hall", SIM_Gig::NORMAL, nothing, SIM_Gig::BOOK_NO_MANAGER, Worded("BOOKGIG_NOMANAGER_TOOLTIP")},
        {"too far", "arena", SIM_Gig::NORMAL, nothing, SIM_Gig::BOOK_TOO_FAR, Worded("BOOKGIG_TOOFAR_TOOLTIP")},
        {"too dear", "palace", SIM_Gig::NORMAL, nothing, SIM_Gig::BOOK_NO_CASH,
         Worded("BOOKGIG_NOCASH_TOOLTIP", {{"<RENTAL>", FormatMoney(5000.0f)}, {"<CASH>", FormatMoney(1000.0f)}})},
        {"bored", "pub", SIM_Gig::NORMAL, [](SIM_Gig*) { Venue("pub")->SetBoredom(0.5f); }, SIM_Gig::BOOK_BORED,
         Worded("BOOKGIG_BORED_TOOLTIP")},
        {"another gig booked there", "pub", SIM_Gig::NORMAL, [](SIM_Gig*) { BookAt(Venue("pub")); },
         SIM_Gig::BOOK_BOOKED, booked},
        {"booked already", "pub", SIM_Gig::NORMAL, [](SIM_Gig* g) { g->Book(); }, SIM_Gig::BOOK_BOOKED, booked},
        // Resting venues and the cash do not hold back a charity gig.
        {"charity at a bored, dear room", "palace", SIM_Gig::CHARITY,
         [](SIM_Gig*) { Venue("palace")->SetBoredom(0.5f); }, SIM_Gig::BOOK_OK, ""},
        {"charity where a gig is booked", "pub", SIM_Gig::CHARITY, [](SIM_Gig*) { BookAt(Venue("pub")); },
         SIM_Gig::BOOK_OK, ""},
        {"charity booked already", "pub", SIM_Gig::CHARITY, [](SIM_Gig* g) { g->Book(); }, SIM_Gig::BOOK_BOOKED,
         booked},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SIM_GetFinances()->SetCash(1000.0f);
        // An offered gig, as the booking window holds it.
        auto* gig = new SIM_Gig(Venue(c.venue), c.type);
        SIM_Gig::PotentialGigs.push_back(gig);
        c.setUp(gig);
        // The ASSERT ends the case at once if the reason differs, so the state checks below never
        // run on a booking given the wrong reason.
        ASSERT_EQ(gig->CanBook(), c.expected);
        const SIM_Permit may = gig->MayBook();
        EXPECT_EQ(may.ok, c.expected == SIM_Gig::BOOK_OK);
        EXPECT_EQ(may.why, c.why);

        // Everything that Book could change is recorded first, so a refused booking can be shown
        // to have moved none of it.
        const float cash = SIM_GetFinances()->GetCash();
        const std::vector<SIM_Gig*> potential = SIM_Gig::PotentialGigs, booked = SIM_Gig::BookedGigs;
        const size_t entries = SIM_GetCalendar()->GetEntries().size();
        const bool wasBooked = gig->Booked();
        const int date = gig->GetDate().DayCount();
        EXPECT_EQ(gig->Book(), c.expected == SIM_Gig::BOOK_OK);
        if (c.expected == SIM_Gig::BOOK_OK) {
            EXPECT_TRUE(gig->Booked());
            EXPECT_EQ(SIM_Gig::BookedGigs.back(), gig);
        } else {
            EXPECT_EQ(SIM_GetFinances()->GetCash(), cash);
            EXPECT_EQ(SIM_Gig::PotentialGigs, potential);
            EXPECT_EQ(SIM_Gig::BookedGigs, booked);
            EXPECT_EQ(SIM_GetCalendar()->GetEntries().size(), entries);
            EXPECT_EQ(gig->Booked(), wasBooked);
            EXPECT_EQ(gig->GetDate().DayCount(), date);
        }

        // The case's gig, any gig booked in setUp and every venue's boredom are cleared, so the
        // next case starts from the same state.
        delete gig;
        while (!SIM_Gig::BookedGigs.empty())
            delete SIM_Gig::BookedGigs.front();
        for (SIM_Venue* v : SIM_Venue::All)
            v->SetBoredom(0.0f);
    }
}

// Whether the band may look for gigs at all: first a line-up that can play, named by what
// it lacks, then songs enough for a set.
TEST_F(GigTest, LookingForGigsNeedsALineUpThenASet)
{
    // With no musicians hired, the line-up check comes first, and its refusal carries the band's
    // shortfall text.
    const SIM_Permit noBand = SIM_Gig::MayLookForGigs();
    EXPECT_FALSE(noBand.ok);
    EXPECT_EQ(noBand.why, SIM_GetBand()->ShortfallText("BOOKGIG_TOOLTIP_BANDINVALID"));
    EXPECT_NE(noBand.why.find(SIM_GetBand()->LineUpShortfall()), std::string::npos);
    // A full band with too few songs fails on the set instead.
    HireFullBand();
    const SIM_Permit noSet = SIM_Gig::MayLookForGigs();
    EXPECT_FALSE(noSet.ok);
    EXPECT_EQ(noSet.why, Worded("BOOKGIG_TOOLTIP_NOTENOUGHSONGS"));
    // ReadyBand supplies the songs, and the permit then carries no reason.
    ReadyBand();
    const SIM_Permit ready = SIM_Gig::MayLookForGigs();
    EXPECT_TRUE(ready.ok);
    EXPECT_EQ(ready.why, "");
}

// Dating a booking moves the gig's date only: it never runs the present day's year-end or
// end-of-game checks, even on the day they are due.
TEST_F(GigTest, BookingNeverRunsThePresentDaysChecks)
{
    UseTwoVenues();
    const struct {
        SIM_Date* due;
        const char* screen;
    } cases[] = {{&SIM_Date::EndGameDate, "ActivateEndGame"}, {&SIM_Date::EndYearDate, "ActivateYearlyReview"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.screen);
        // The due date is saved and put back afterwards, and the gigs are reset, so the second
        // case starts as the first did.
        const SIM_Date saved = *c.due;
        c.due->Set(SIM_Date::PPresentDay);
        const int today = SIM_Date::PPresentDay->DayCount();
        screens.Clear();
        SIM_Gig* gig = BookAt(Venue("pub"));
        EXPECT_FALSE(screens.Has(c.screen));
        EXPECT_FALSE(SIM_GetSim()->IsTenYearsUp());
        EXPECT_EQ(SIM_Date::PPresentDay->DayCount(), today);
        // The gig falls RS_GIGS_DAYS_AHEAD days after today, while today itself stays where it
        // was.
        EXPECT_EQ(gig->GetDate().DayCount(), today + static_cast<int>(SIM_GetGlobalVariables()->Get("RS_GIGS_DAYS_AHEAD")));
        *c.due = saved;
        SIM_Gig::Reset();
    }
}

TEST_F(GigTest, TheGigDayPostsAPlayableReminder)
{
    UseTwoVenues();
    ReadyBand();
    // With two days ahead, the first EndDay leaves one day to go and the second reaches the gig
    // day.
    Set("RS_GIGS_DAYS_AHEAD", 2.0f);
    SIM_Gig* gig = BookAt(Venue("pub"));
    SIM_GetSim()->EndDay();
    EXPECT_FALSE(SIM_Gig::GigTonight());
    SIM_GetSim()->EndDay();
    EXPECT_TRUE(SIM_Gig::GigTonight());
    EXPECT_EQ(SIM_Gig::DaysTillNextGig(), 0);
    int reminders = 0;
    for (SIM_DailyOption* o : SIM_DailyOption::All)
        if (o->GetType() == SIM_DailyOption::GIG) {
            ++reminders;
            EXPECT_EQ(o->GetGig(), gig);
            EXPECT_EQ(o->GetTitle(), "Gig tonight at The Pub");
            EXPECT_EQ(o->GetTexture(), "pub.jpg");
            EXPECT_TRUE(o->IsDoable());
        }
    EXPECT_EQ(reminders, 1);
}

TEST_F(GigTest, AGigThatCannotBePlayedIsCalledOffOnItsDay)
{
    struct Case {
        const char* name;
        bool band;
        const char* title;
    } cases[] = {{"no band", false, "GIG_NOBAND"}, {"too few songs", true, "GIG_NOSONGS"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh game for each case, so the first case's cancelled gig does not carry into the
        // second.
        NewGame(2);
        UseTwoVenues();
        if (c.band)
            HireFullBand(); // the three first songs are too few
        // With one day ahead, a single EndDay reaches the gig day, and the gig is called off then.
        Set("RS_GIGS_DAYS_AHEAD", 1.0f);
        SIM_Gig* gig = BookAt(Venue("pub"));
        screens.Clear();
        SIM_GetSim()->EndDay();
        EXPECT_TRUE(SIM_Gig::BookedGigs.empty());
        EXPECT_EQ(SIM_Gig::CancelledGigs, std::vector<SIM_Gig*> {gig});
        EXPECT_TRUE(screens.Has("PlaySound data/sounds/ahh.ogg"));
        // The last GIG option found is kept, and the assert below needs at least one.
        const SIM_DailyOption* option = nullptr;
        for (SIM_DailyOption* o : SIM_DailyOption::All)
            if (o->GetType() == SIM_DailyOption::GIG)
                option = o;
        ASSERT_NE(option, nullptr);
        EXPECT_FALSE(option->IsDoable());
        EXPECT_EQ(option->GetTitle(), GTranslation::GetString(c.title));
        EXPECT_EQ(option->GetGig(), gig) << "the cancelled gig outlives its option";
        bool penalty = false;
        // The penalty is an effect named after the venue, with a value of -0.2 times
        // RS_GIG_FAMEEFFECT.
        for (const SIM_Effect* e : SIM_GetFame()->GetEffects())
            penalty |= e->GetDebugName() == "The Pub" &&
                       std::fabs(e->GetEffect() + 0.2f * SIM_GetGlobalVariables()->Get("RS_GIG_FAMEEFFECT")) < 1e-3f;
        EXPECT_TRUE(penalty);
    }
    // Resetting the simulation empties the cancelled list.
    SIM_GetSim()->Reset();
    EXPECT_TRUE(SIM_Gig::CancelledGigs.empty());
}

TEST_F(GigTest, MissedGigsGoOneADayAndLeaveNoCountDown)
{
    UseTwoVenues();
    SIM_Gig* first = BookAt(Venue("pub"));
    SIM_Gig* second = BookAt(Venue("club"));
    // Day 0 and month 0 of last year put both gigs in the past.
    SIM_Date past(0, 0, SIM_Date::PPresentDay->GetYear() - 1);
    first->GetDate().Set(&past);
    second->GetDate().Set(&past);
    // With only past gigs booked, the countdown gives the NoGigBooked value and no gig is tonight.
    EXPECT_EQ(SIM_Gig::DaysTillNextGig(), SIM_Gig::NoGigBooked);
    EXPECT_FALSE(SIM_Gig::GigTonight());
    // Each call removes one missed gig, the one booked first going first.
    SIM_Gig::ClearMissedGigs();
    EXPECT_EQ(SIM_Gig::BookedGigs, std::vector<SIM_Gig*> {second});
    SIM_Gig::ClearMissedGigs();
    EXPECT_TRUE(SIM_Gig::BookedGigs.empty());
    SIM_Gig::ClearMissedGigs(); // nothing left: nothing happens
}

// A gig let go by is never lost without a word: while it is still to be played the player
// is asked before any other day's activity, and the morning after it is named on the page
// and gone from the calendar, the room hire with it.
TEST_F(GigTest, AMissedGigIsAskedAboutOnItsDayAndNamedTheMorningAfter)
{
    UseTwoVenues();
    ReadyBand();
    EXPECT_EQ(SIM_Gig::MissQuestion(), "") << "no gig, nothing to ask";
    SIM_Gig* gig = BookAt(Venue("pub"));
    EXPECT_EQ(SIM_Gig::MissQuestion(), "") << "not tonight yet";
    // ComeToGigDay moves the present day to the gig's date without playing the gig.
    ComeToGigDay();
    ASSERT_EQ(SIM_Gig::UnplayedTonight(), gig);
    EXPECT_EQ(SIM_Gig::MissQuestion(),
              "Tonight's gig at The Pub will be missed and the room hire is not refunded. Go ahead?");
    // The cash is noted on the gig day, after the room hire was paid at booking.
    const float cash = SIM_GetFinances()->GetCash();

    EndDays(1); // another day's activity: the gig went by
    EXPECT_EQ(SIM_Gig::UnplayedTonight(), nullptr);
    EXPECT_TRUE(SIM_Gig::BookedGigs.empty());
    std::vector<const SIM_DailyOption*> notices;
    for (const SIM_DailyOption* o : SIM_DailyOption::All)
        if (o->GetType() == SIM_DailyOption::MISSEDGIG)
            notices.push_back(o);
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices.front()->GetTitle(), "Missed gig at The Pub");
    EXPECT_NE(notices.front()->GetText().find("The Pub"), std::string::npos);
    EXPECT_FALSE(notices.front()->IsDoable());
    for (const auto& entry : SIM_GetCalendar()->GetEntries())
        EXPECT_EQ(entry->text.find("The Pub"), std::string::npos) << entry->text;
    EXPECT_GE(SIM_GetFinances()->GetCash(), cash) << "nothing was refunded, nothing more charged";

    // The notice lasts the one morning.
    EndDays(1);
    // After the next day's pass no MISSEDGIG option is left.
    EXPECT_TRUE(std::none_of(SIM_DailyOption::All.begin(), SIM_DailyOption::All.end(),
                             [](const SIM_DailyOption* o) { return o->GetType() == SIM_DailyOption::MISSEDGIG; }));

    // A charity gig is asked about in its own words.
    gig = BookAt(Venue("pub"), SIM_Gig::CHARITY);
    // The question for a charity gig must call it a charity gig.
    ComeToGigDay();
    EXPECT_NE(SIM_Gig::MissQuestion().find("charity gig at The Pub"), std::string::npos) << SIM_Gig::MissQuestion();
}

// The gig night's reminder loads the van only for a band that owns one.
TEST_F(GigTest, TonightsReminderLoadsAVanOnlyWhenThereIsOne)
{
    struct Case {
        float van, bus;
        const char* key;
    };
    // Only a band that owns neither a cheap van nor a tour bus gets the NOVAN key; either one is
    // enough for the normal key.
    for (Case c : {Case {0, 0, "DAILY_OPTIONS_GIG_NOVAN"}, Case {1, 0, "DAILY_OPTIONS_GIG"},
                   Case {0, 1, "DAILY_OPTIONS_GIG"}, Case {1, 1, "DAILY_OPTIONS_GIG"}}) {
        SIM_NamedValueList::ForceGlobal("cheap van", c.van);
        SIM_NamedValueList::ForceGlobal("tour bus", c.bus);
        EXPECT_STREQ(SIM_Gig::TonightTextKey(), c.key) << c.van << ", " << c.bus;
    }
    // The NOVAN string must not mention a van at all.
    EXPECT_EQ(std::string(GTranslation::GetString("DAILY_OPTIONS_GIG_NOVAN")).find("van"), std::string::npos);
}
