// Charity gigs: which venue is chosen, when an offer is made, what it shows, how long it
// lives, and offers whose charity is gone.
#include "career/GigFixture.h"

#include "career/SIM_CharityGigManager.h"
#include "sim/SIM_DailyOption.h"
#include "sim/SIM_Finances.h"

namespace {
// Each test starts from GigTest's new game with a one-row charity table. So any offer it generates
// can only be for "kitchen", and a test that needs no charity or another one replaces the table.
class CharityGigTest : public GigTest {
protected:
    void SetUp() override
    {
        GigTest::SetUp();
        UseCharities({"kitchen,The Kitchen,kitchen.jpg,Meals for all"});
    }
    // Writes the table before reloading because the reload reads the file. Reloading is also what
    // drops booked charity gigs whose charity has left the table, as the last test shows.
    void UseCharities(std::initializer_list<const char*> rows)
    {
        WriteTable(SIM_CharityGigManager::File, rows);
        SIM_GetCharityGigManager()->ReloadCharities();
    }
    // Returns a fresh snapshot each call. Callers call it again after EndDay instead of keeping
    // the old vector, because a pass can remove offers.
    static std::vector<SIM_DailyOption*> Offers()
    {
        std::vector<SIM_DailyOption*> offers;
        for (SIM_DailyOption* o : SIM_DailyOption::All)
            if (o->GetType() == SIM_DailyOption::CHARITYGIG)
                offers.push_back(o);
        return offers;
    }
};
} // namespace

TEST_F(CharityGigTest, TheLargestVenueWithinTwiceTheFameIsChosen)
{
    // Columns 4 and 7 are min fame and capacity. At fame 10 the reach is 20, so b (20, 400 seats)
    // qualifies and c (21, 900) does not. The b/d tie at 400 goes to the earlier row, and the
    // 99999-seat TEST VENUE is expected never to be picked despite its fame bar of 0.
    UseVenues({"a,A,LOCAL,0,0,0,100,10,0,1,1,1,80,d,s,b", "b,B,LOCAL,20,0,0,400,10,0,1,1,1,80,d,s,b",
               "c,C,LOCAL,21,0,0,900,10,0,1,1,1,80,d,s,b", "d,D,LOCAL,0,0,0,400,10,0,1,1,1,80,d,s,b",
               "t,TEST VENUE,LOCAL,0,0,0,99999,10,0,1,1,1,80,d,s,b"});
    SetFame(10.0f);
    EXPECT_EQ(SIM_GetCharityGigManager()->SelectVenue(), Venue("b")) << "fame 20 qualifies, 21 not; first of equals";
    // A venue the band is booked at is not asked again: the next largest is.
    SIM_Gig* booked = BookAt(Venue("b"), SIM_Gig::CHARITY);
    EXPECT_EQ(SIM_GetCharityGigManager()->SelectVenue(), Venue("d"));
    // Deleting frees b, but at fame 0 only the fame-0 rooms a (100) and d (400) are in reach, so d
    // is still the largest.
    delete booked;
    SetFame(0.0f);
    EXPECT_EQ(SIM_GetCharityGigManager()->SelectVenue(), Venue("d"));
    BookAt(Venue("d"));
    BookAt(Venue("a"));
    // With d and a booked, no room within reach at fame 0 is free, and the TEST VENUE still does
    // not count.
    EXPECT_EQ(SIM_GetCharityGigManager()->SelectVenue(), nullptr) << "every room within reach is booked";
    Set("RS_CHARITY_GIG_CHANCE", 2.0f);
    ReadyBand();
    // The band is ready and the chance is 2, so here the lack of a free venue alone must stop the
    // offer, and it must do so without a report.
    SIM_GetCharityGigManager()->GenerateGigs();
    EXPECT_TRUE(SIM_GetCharityGigManager()->GetGigs().empty());
    EXPECT_TRUE(screens.reports.empty()) << screens.reports.front();
    // Only c (fame 21) remains, and at fame 0 there is no fallback to a room out of reach.
    UseVenues({"c,C,LOCAL,21,0,0,900,10,0,1,1,1,80,d,s,b"});
    EXPECT_EQ(SIM_GetCharityGigManager()->SelectVenue(), nullptr);
}

TEST_F(CharityGigTest, AnOfferNeedsABandSongsAndCharities)
{
    UseTwoVenues();
    Set("RS_CHARITY_GIG_CHANCE", 2.0f);
    SIM_CharityGigManager* manager = SIM_GetCharityGigManager();
    // The three guards are met one at a time, and each alone must block the offer: no band, a full
    // band with too few songs, then a ready band with an empty charity table.
    manager->GenerateGigs();
    EXPECT_TRUE(manager->GetGigs().empty()) << "no band";
    HireFullBand();
    manager->GenerateGigs();
    EXPECT_TRUE(manager->GetGigs().empty()) << "three songs are too few";
    ReadyBand();
    UseCharities({});
    manager->GenerateGigs();
    EXPECT_TRUE(manager->GetGigs().empty()) << "no charity to play for";
    EXPECT_TRUE(screens.reports.empty()) << screens.reports.front();
}

TEST_F(CharityGigTest, AnOfferShowsItsCharityAndGoesAtTheNextPass)
{
    UseTwoVenues();
    ReadyBand();
    Set("RS_CHARITY_GIG_CHANCE", 2.0f);
    SIM_GetSim()->EndDay();
    std::vector<SIM_DailyOption*> offers = Offers();
    ASSERT_EQ(offers.size(), 1u);
    EXPECT_EQ(offers[0]->GetTitle(), "Play for The Kitchen");
    EXPECT_EQ(offers[0]->GetTexture(), "kitchen.jpg");
    SIM_Gig* gig = offers[0]->GetGig();
    ASSERT_NE(gig, nullptr);
    EXPECT_EQ(gig->GetType(), SIM_Gig::CHARITY);
    EXPECT_EQ(gig->GetCharity()->name, "kitchen") << "a one-row table always gives that charity";
    EXPECT_EQ(gig->GetVenue(), Venue("pub"));

    Set("RS_CHARITY_GIG_CHANCE", 0.0f);
    // At chance 0 the pass makes no new offer, so this checks that the old unpicked one is
    // discarded together with its gig.
    SIM_GetSim()->EndDay(); // unpicked: the offer and its gig are gone
    EXPECT_TRUE(Offers().empty());
    EXPECT_TRUE(SIM_GetCharityGigManager()->GetGigs().empty());
}

TEST_F(CharityGigTest, PickingTheOfferBooksItFreeAndItOutlivesThePurge)
{
    UseTwoVenues();
    ReadyBand();
    Set("RS_CHARITY_GIG_CHANCE", 2.0f);
    SIM_GetSim()->EndDay();
    ASSERT_EQ(Offers().size(), 1u);
    SIM_Gig* gig = Offers()[0]->GetGig();
    // Cash is set before activating so that any rental taken would show as a drop below 100; the
    // pub rents for 20.
    SIM_GetFinances()->SetCash(100.0f);
    Set("RS_CHARITY_GIG_CHANCE", 0.0f);
    // Clearing the recorded calls means the order check below sees only what activation did.
    screens.Clear();
    Offers()[0]->Activate(); // books and ends the day
    EXPECT_EQ(SIM_Gig::BookedGigs, std::vector<SIM_Gig*> {gig});
    EXPECT_TRUE(gig->Booked());
    // The player is told, over the next day's page.
    EXPECT_EQ(screens.Count("ShowTextureMessage kitchen.jpg"), 1);
    // Gives the index of the first matching call, or the list's size when the call is absent. The
    // comparison below therefore requires the daily options to be rebuilt before the message is
    // shown.
    const auto at = [this](const char* call) {
        return std::find(screens.calls.begin(), screens.calls.end(), call) - screens.calls.begin();
    };
    EXPECT_LT(at("RebuildDailyOptions"), at("ShowTextureMessage kitchen.jpg"));
    EXPECT_GE(SIM_GetFinances()->GetCash(), 100.0f) << "no rental";
    EXPECT_EQ(gig->GetCharity()->name, "kitchen");
}

TEST_F(CharityGigTest, AGigWhoseCharityIsGoneIsDroppedWithAReport)
{
    UseTwoVenues();
    SIM_CharityGigManager* manager = SIM_GetCharityGigManager();
    auto* gig = new SIM_Gig(Venue("pub"), SIM_Gig::CHARITY);
    gig->SetCharity(manager->GetByName("kitchen"));
    gig->Book();
    // The reloaded table still lists "kitchen" under a new display name. The booked gig keeps that
    // charity and shows the new name.
    UseCharities({"kitchen,The New Kitchen,kitchen.jpg,Meals"});
    ASSERT_EQ(SIM_Gig::BookedGigs.size(), 1u);
    EXPECT_EQ(gig->GetCharity()->guiname, "The New Kitchen") << "kept under its name";
    screens.Clear();
    // This table lacks "kitchen", so the reload removes the booked gig and reports the missing
    // charity once.
    UseCharities({"other,Other,other.jpg,Else"});
    EXPECT_TRUE(SIM_Gig::BookedGigs.empty());
    EXPECT_EQ(Reports("failed to find charity"), 1);
    EXPECT_EQ(manager->GetByName("nobody"), nullptr);
}
