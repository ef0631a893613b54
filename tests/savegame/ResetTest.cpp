// The reset that runs around every test: a whole career, saved, goes with it, and what the
// next test builds is what it would build first in a fresh process.
#include "savegame/SaveGameFixture.h"

#include "port/Clock.h"
#include "port/Paths.h"
#include "port/Report.h"
#include "sim/SIM_DailyOption.h"
#include "sim/SIM_Effect.h"
#include "sim/SIM_Person.h"
#include "sim/SIM_SLIDBase.h"
#include "support/TestResets.h"

#include <cstddef>
#include <utility>
#include <vector>

namespace {

class ResetTest : public SaveGameTest {
protected:
    // The reset puts the platform's seams and the screens back as a fresh process has
    // them; the rest of the test runs in its sandbox again, as the fixture set it up.
    void ResetAndSandboxAgain()
    {
        ResetProcessState();
        SetResourcesFolder(resources.Str());
        SetClockSource(&clock);
        SetReportSink(&reports);
        SIM_SetScreens(&screens);
        SIM_SIM::SetSeed(1234);
    }
    // The game the fixture starts with: a new game of two years, saved only when asked.
    static void StartAsTheFixtureDoes()
    {
        SIM_GetSim()->Open();
        SIM_GetGlobalVariables()->Set("GAME_DURATION_YEARS", 2.0f);
        SIM_GetSim()->Reset();
        SIM_GetGameConfig()->SetSkin("skin_night");
        SIM_GetPlayerOptions()->SetToggle(SIM_PlayerOptions::TOGGLE_AUTOSAVE, false);
    }
};

} // namespace

TEST_F(ResetTest, LeavesNothingOfACareerInTheListsOrTheSingletons)
{
    BuildCareer(5);
    ResetAndSandboxAgain();

    const std::pair<const char*, size_t> lists[] = {
        {"musicians", SIM_Musician::All.size()},
        {"band members", SIM_GetBand()->GetMembers().size()},
        {"band attributes", SIM_GetBand()->GetAttributes().GetRawList().size()},
        {"relationships", SIM_Relationship::All.size()},
        {"messages", SIM_Message::All.size()},
        {"daily options", SIM_DailyOption::All.size()},
        {"songs", SIM_Song::All.size()},
        {"retired songs", SIM_Song::Retired.size()},
        {"albums", SIM_Album::All.size()},
        {"booked gigs", SIM_Gig::BookedGigs.size()},
        {"played gigs", SIM_Gig::PlayedGigs.size()},
        {"potential gigs", SIM_Gig::PotentialGigs.size()},
        {"rival gigs", SIM_OtherGig::All.size()},
        {"charity offers", SIM_GetCharityGigManager()->GetGigs().size()},
        {"venues", SIM_Venue::All.size()},
        {"assets", SIM_Asset::All.size()},
        {"owned assets", SIM_Asset::OwnedAssets.size()},
        {"endorsements", SIM_Endorsement::All.size()},
        {"offered endorsements", SIM_Endorsement::Offered.size()},
        {"effects", SIM_Effect::All.size()},
        {"fame effects", SIM_GetFame()->GetEffects().size()},
        {"globals", SIM_NamedValueList::Globals().GetRawList().size()},
        {"balance history", GAM_GetBalancer()->GetHistory().size()},
    };
    for (const auto& [list, size] : lists)
        EXPECT_EQ(size, 0u) << list;
    // The player character, built anew, is the one person, with the first id.
    EXPECT_EQ(SIM_Person::All, std::vector<SIM_Person*> {SIM_GetRiza()});
    EXPECT_EQ(SIM_GetRiza()->GetSLID(), 0);
    EXPECT_EQ(SIM_SLIDBase::GetTopSLID(), 1);
    EXPECT_FALSE(SIM_GetSim()->IsOpened());
    EXPECT_EQ(SIM_GetFinances()->GetCash(), 0.0f);
    EXPECT_EQ(SIM_GetGameMode()->GetCurrentMode(), 0);
    EXPECT_FALSE(SIM_GetRecordCompany()->IsSigned());
    EXPECT_EQ(SIM_Date::PPresentDay->DayCount(), 0);
    EXPECT_EQ(SIM_GetBand()->GetName(), "");
}

// Whatever the reset missed would show in the second career: an id drawn from a counter
// left running, a list with the first career's entries, a value the first one moved.
TEST_F(ResetTest, TheSameCareerAfterItSavesAsTheFirstOfTheProcess)
{
    BuildCareer(5);
    const std::string first = Masked(Compose());
    const std::string digest = Digest();

    ResetAndSandboxAgain();
    StartAsTheFixtureDoes();
    BuildCareer(5);
    EXPECT_EQ(Digest(), digest);
    EXPECT_EQ(Masked(Compose()), first);
}
