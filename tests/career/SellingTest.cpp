// Giving an asset up (sold, let go) leaves the band where it would stand had the asset
// never come: every band and player figure, and the gig the band plays that evening.
#include "career/GigFixture.h"
#include "career/SIM_Asset.h"
#include "career/SIM_Performance.h"
#include "sim/SIM_Finances.h"

#include <cstdlib>
#include <sstream>

namespace {

class SellingTest : public GigTest {
protected:
    // A young, tired band on the evening of its booked gig: a new game from the same seed
    // every time, so two calls give the same career to the last figure. The members'
    // possession resentment has settled at its floor, as it does while fame is low.
    void ComeToGigEvening()
    {
        SIM_GetSim()->Close();
        NewGame(2);
        UseTwoVenues();
        SetFame(4.0f);
        ReadyBand(0.55f);
        for (SIM_Musician* m : SIM_GetBand()->GetMembers())
            m->SetResentment(-0.2f);
        SIM_GetBand()->ApplyToAttribute("band_stress", 0.5f, 0.95f, "long week");
        SIM_GetBand()->ApplyToAttribute("band_live_experience", 0.3f, 0.99f, "open mic");
        gig = BookAt(Venue("pub"));
        ComeToGigDay();
        SIM_GetFinances()->SetCash(50000.0f);
    }

    // What the player can see of the band, and what the evening's gig reads of it.
    static std::string Figures()
    {
        std::ostringstream out;
        out.precision(9);
        for (const SIM_NamedValue* v : SIM_GetBand()->GetAttributes().GetRawList())
            out << v->GetName() << " " << v->GetValue() << "\n";
        for (SIM_Musician* m : SIM_GetBand()->GetMembers())
            out << m->GetFullName() << " motivation " << m->GetMotivation() << " stress "
                << m->GetStress()->GetValue() << " experience " << m->GetLiveExperience()->GetValue() << " mood "
                << m->GetMood() << "\n";
        for (const char* name : {"inspiration", "attrib_vocals", "live_experience"})
            out << name << " " << SIM_GetRiza()->GetValue(name) << "\n";
        out << "fame " << SIM_GetFame()->GetFame() << "\n";
        return out.str();
    }

    // The gig played from the same point of the random sequence.
    std::string PlayGig() const
    {
        std::srand(2024);
        const SIM_Performance* p = SIM_Performance::Create(gig);
        if (!p)
            return "no performance";
        std::ostringstream out;
        out.precision(9);
        out << "cancelled " << p->IsCancelled() << " quality " << p->GetQuality() << " attendance "
            << p->GetAttendence();
        for (int a = 0; a < SIM_Performance::NUM_ASPECTS; ++a)
            out << " " << p->GetPerformanceAspect(static_cast<SIM_Performance::PERFORMANCE_ASPECTS>(a));
        for (int e = 0; e < SIM_Performance::NUM_EFFECTS; ++e)
            out << " " << p->GetEffect(static_cast<SIM_Performance::EFFECT>(e));
        return out.str();
    }

    SIM_Gig* gig = nullptr;
};

// Each shipped asset that moves the band (the tour bus and the staff, whose upkeep is let
// go the same way a sale is made), bought and given up on the evening of a gig, against the
// same career that never bought it.
TEST_F(SellingTest, GivingAnAssetUpLeavesTheBandAsIfItHadNeverComeAndTheGigTheSame)
{
    ComeToGigEvening();
    const std::string neverBought = Figures();
    const std::string gigNeverBought = PlayGig();
    ASSERT_NE(gigNeverBought, "no performance");
    ASSERT_NE(neverBought.find("band_musicianship 0."), std::string::npos) << neverBought;

    for (const char* name : {"tour bus", "roadie", "manager", "publicist", "backstage rider"}) {
        SCOPED_TRACE(name);
        ComeToGigEvening();
        SIM_Asset* asset = SIM_Asset::GetByName(name);
        ASSERT_NE(asset, nullptr);
        asset->Purchase(true);
        EXPECT_NE(Figures(), neverBought) << "the purchase moved nothing";
        asset->Sell();
        EXPECT_EQ(Figures(), neverBought);
        EXPECT_EQ(PlayGig(), gigNeverBought);
        EXPECT_TRUE(screens.Alerts().empty()) << screens.Alerts().front();
    }
}

} // namespace
