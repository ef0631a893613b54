// How the day's page signs a quote: the artist, and the quote's band only when no band of
// the game goes by that name; and no shipped quote borrows a name the game gives its bands.
#include "career/SIM_OtherBandManager.h"
#include "sim/BandFixture.h"
#include "sim/SIM_Names.h"
#include "sim/SIM_Quote.h"

namespace {

class QuoteLineTest : public BandTest {};

} // namespace

TEST_F(QuoteLineTest, AQuoteIsSignedWithItsBandOnlyWhenNoBandOfTheGameHasThatName)
{
    ASSERT_FALSE(SIM_GetOtherBands()->GetBands().empty());
    const std::string rival = SIM_GetOtherBands()->GetBands().front()->GetGUIName();
    struct Case {
        const char* what;
        std::string ours; // the player's band
        std::string band; // the quote's
        std::string line;
    };
    const Case cases[] = {
        {"a band of its own", "The Spare Tyres", "The Paper Boats", "Loud. - Dee Marlow (The Paper Boats)"},
        {"no band", "The Spare Tyres", "", "Loud. - Dee Marlow"},
        {"the player's band", "Lowlight Circus", "Lowlight Circus", "Loud. - Dee Marlow"},
        {"the player's band in other letters", "lowlight circus", "LOWLIGHT CIRCUS", "Loud. - Dee Marlow"},
        {"the player's band with a The", "Lowlight Circus", "The Lowlight Circus", "Loud. - Dee Marlow"},
        {"the player's band without its The", "The Lowlight Circus", " Lowlight Circus ", "Loud. - Dee Marlow"},
        {"a rival band", "The Spare Tyres", rival, "Loud. - Dee Marlow"},
        {"a name that only starts like ours", "Lowlight", "Lowlight Circus", "Loud. - Dee Marlow (Lowlight Circus)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SIM_GetBand()->SetName(c.ours);
        EXPECT_EQ(SIM_Quote("Dee Marlow", c.band, "Loud.").Line(), c.line);
    }
}

// Whichever name the player takes from the suggestions, the quotes keep their bands: none
// is a suggested name, a rival band or another quote's band.
TEST_F(QuoteLineTest, NoShippedQuoteNamesABandOfTheGame)
{
    SIM_Quote::Close();
    SIM_Quote::Load();
    ASSERT_GE(SIM_Quote::All.size(), 40u);
    SIM_NamesList::Open();
    const std::vector<std::string>& suggestions = SIM_NamesList::BandNames.GetNames();
    ASSERT_FALSE(suggestions.empty());
    for (const std::string& name : suggestions) {
        SIM_GetBand()->SetName(name);
        for (const auto& q : SIM_Quote::All)
            EXPECT_FALSE(SIM_Quote::TakenBandName(q->GetBand())) << q->GetBand() << " is suggested as " << name;
    }
    for (const auto& q : SIM_Quote::All) {
        SIM_GetBand()->SetName(q->GetBand());
        int named = 0;
        for (const auto& other : SIM_Quote::All)
            named += SIM_Quote::TakenBandName(other->GetBand()) ? 1 : 0;
        EXPECT_EQ(named, 1) << q->GetBand() << " signs more than one quote";
    }
    SIM_Quote::Close();
}
