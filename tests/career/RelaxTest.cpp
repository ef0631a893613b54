// Relax places, the relax outing's option and stress step, and socialising.
#include "career/CareerFixture.h"

#include "career/SIM_Asset.h"
#include "career/SIM_Relax.h"
#include "career/SIM_RelaxVenue.h"
#include "sim/SIM_DailyOption.h"
#include "sim/SIM_Effect.h"
#include "sim/SIM_Finances.h"

#include "engine/Utilities.h"

#include <filesystem>

namespace {
// Fixture over CareerTest with helpers that load place rows, fetch a place, read a musician's
// stress effects by debug name, read band hype and find today's option of a type.
class RelaxTest : public CareerTest {
protected:
    void UsePlaces(const std::string& rows)
    {
        // A header line goes ahead of the "#"-marked rows; the place counts below show it is not
        // read as a place.
        resources.Write(SIM_RelaxVenue::File, "Columns: marker, name, ...\n" + rows);
        SIM_RelaxVenue::Open();
    }
    // at() throws for an index past the end instead of reading past the list.
    static SIM_RelaxVenue* Place(size_t i) { return SIM_RelaxVenue::All.at(i); }
    // The effects of that debug name on the musician's stress.
    static std::vector<float> StressEffects(SIM_Musician* m, const std::string& name)
    {
        std::vector<float> out;
        for (const SIM_Effect* e : m->GetStress()->GetEffects())
            if (e->GetDebugName() == name)
                out.push_back(e->GetEffect());
        return out;
    }
    static float Hype() { return SIM_GetBand()->GetValue("band_hype"); }
    // Today's option of that type, if any.
    static SIM_DailyOption* Offered(SIM_DailyOption::DailyOptionType type)
    {
        // Returns the first option of that type, or nullptr when none is offered.
        for (SIM_DailyOption* o : SIM_DailyOption::All)
            if (o->GetType() == type)
                return o;
        return nullptr;
    }
};
}

TEST_F(RelaxTest, PlaceRowsReadEveryColumnAndCutLongModifiers)
{
    // 140 characters, longer than the 127 a modifier name keeps.
    const std::string longName(140, 'x');
    // Columns read: marker, name, GUI name, quoted description, cost per member, texture, icon,
    // then quoted modifiers.
    UsePlaces("#,spa,Spa day,\"Warm, wet\",12.5,spa.jpg,spa_icon.jpg,\"band_stress,-0.2,0.9\",\"band_hype,0.1,0.8\"\n"
              "#,donothing,Stay in,Nothing,0,home.jpg,home_icon.jpg\n"
              "#,long,Long,x,1,l.jpg,l_icon.jpg," + longName + ",0.1,0.9\n");
    ASSERT_EQ(SIM_RelaxVenue::All.size(), 3u);
    const SIM_RelaxVenue* spa = Place(0);
    EXPECT_EQ(spa->GetName(), "spa");
    EXPECT_EQ(spa->GetGUIName(), "Spa day");
    EXPECT_EQ(spa->GetDescription(), "Warm, wet");
    EXPECT_FLOAT_EQ(spa->GetCostPerMember(), 12.5f);
    EXPECT_EQ(spa->GetTexture(), "spa.jpg");
    EXPECT_EQ(spa->GetIcon(), "spa_icon.jpg");
    ASSERT_EQ(spa->GetModifiers().size(), 2u);
    EXPECT_EQ(spa->GetModifiers()[1].GetName(), "band_hype");
    EXPECT_EQ(spa->GetModifiers()[1].GetDebugName(), "spa");
    EXPECT_TRUE(Place(1)->GetModifiers().empty());
    // An unquoted modifier spreads over three cells; its first is cut to 127 characters.
    ASSERT_FALSE(Place(2)->GetModifiers().empty());
    EXPECT_EQ(Place(2)->GetModifiers()[0].GetName(), longName.substr(0, 127));

    // Without its file, Open leaves the list empty and raises no alert.
    std::filesystem::remove(resources.Path() / SIM_RelaxVenue::File);
    SIM_RelaxVenue::Open();
    EXPECT_TRUE(SIM_RelaxVenue::All.empty());
    EXPECT_TRUE(screens.Alerts().empty());
}

TEST_F(RelaxTest, UsingAPlacePaysPerMusicianAppliesItsModifiersAndLeavesTheDayToItsResult)
{
    UsePlaces("#,spa,Spa,x,25,spa.jpg,spa_icon.jpg,\"band_stress,-0.2,0.9\",\"band_hype,0.1,0.8\"\n");
    std::vector<SIM_Musician*> band;
    for (INSTRUMENT i : {INSTRUMENT_DRUMS, INSTRUMENT_BASS, INSTRUMENT_GUITAR, INSTRUMENT_KEYBOARD})
        band.push_back(Hire(i));
    // The benefit is zeroed so only the place moves the cash: 4 members × 25 = 100, leaving 0.
    SIM_GetFinances()->SetCash(100.0f);
    Set("GV_UNEMPLOYMENT_BENEFIT", 0.0f);
    const int turn = SIM_GetSim()->GetTurnCount();
    const float hype = Hype();

    Place(0)->Use();
    EXPECT_FLOAT_EQ(SIM_GetFinances()->GetCash(), 0.0f);
    EXPECT_EQ(SIM_GetSim()->GetTurnCount(), turn) << "the day ends once the result has been seen";
    for (SIM_Musician* m : band)
        EXPECT_EQ(StressEffects(m, "spa").size(), 1u);
    EXPECT_GT(Hype(), hype);
    EXPECT_TRUE(screens.Alerts().empty());
}

TEST_F(RelaxTest, WithNobodyInTheBandRelaxingAndSocialisingCostNothing)
{
    UsePlaces("#,spa,Spa,x,25,spa.jpg,spa_icon.jpg\n");
    // Two days' benefit bring the cash from a debt back to nothing.
    const float benefit = SIM_GetGlobalVariables()->Get("GV_UNEMPLOYMENT_BENEFIT");
    // A debt of two days' benefit.
    SIM_GetFinances()->SetCash(-2 * benefit);
    Place(0)->Use();
    // With no members the per-member cost is zero.
    EXPECT_FLOAT_EQ(SIM_GetFinances()->GetCash(), -2 * benefit);
    SIM_GetSim()->EndDay(); // the result seen
    EXPECT_FLOAT_EQ(SIM_GetFinances()->GetCash(), -benefit);
    EXPECT_FALSE(SIM_Socialise::IsTooDear()) << "what costs nothing is within reach in debt";
    // Process ends the day too, so one more benefit brings -benefit to 0.
    EXPECT_TRUE(SIM_Socialise::Process());
    EXPECT_FLOAT_EQ(SIM_GetFinances()->GetCash(), 0.0f);
    EXPECT_FALSE(Offered(SIM_DailyOption::SOCIALISE)) << "no night out without a band";
}

TEST_F(RelaxTest, TheRelaxResultTakesStressOffWithoutEndingAnotherDay)
{
    // The relax result applies this stress step once, with the global stress degrade.
    Set("RS_RELAX_STRESS", -0.15f);
    SIM_Musician* m = Hire(INSTRUMENT_DRUMS);
    m->ChangeStress(0.5f, 1.0f, "test");
    const int turn = SIM_GetSim()->GetTurnCount();
    SIM_Relax::Process();
    EXPECT_EQ(StressEffects(m, "relax"), (std::vector<float> {-0.15f}));
    const SIM_Effect* effect = m->GetStress()->GetEffects().back();
    EXPECT_FLOAT_EQ(effect->GetDegrade(), SIM_GetGlobalVariables()->Get("RS_STRESS_DEGRADE"));
    // 0.5 stress less 0.15 gives 0.35, and the turn does not move.
    EXPECT_NEAR(m->GetStress()->GetValue(), 0.35f, 1e-6f);
    EXPECT_EQ(SIM_GetSim()->GetTurnCount(), turn);
}

// The day's night out says what it costs this line-up; one the cash does not cover can be
// neither chosen nor carried out, and takes neither the day nor money.
TEST_F(RelaxTest, TheNightOutIsOfferedWithItsCostAndRefusedWhenTooDear)
{
    Set("RS_SOCIALISE_STRESS", -0.1f);
    Set("RS_SOCIALISE_COST_PER_MUSICIAN", 20.0f);
    Set("GV_UNEMPLOYMENT_BENEFIT", 0.0f);
    std::vector<SIM_Musician*> band;
    for (INSTRUMENT i : {INSTRUMENT_DRUMS, INSTRUMENT_BASS, INSTRUMENT_GUITAR})
        band.push_back(Hire(i));
    struct Case {
        float cash;
        bool affordable;
    };
    // Three members at 20 a head cost 60: 60 is enough, 59 and -100 are not.
    for (const Case& c : {Case {60.0f, true}, Case {59.0f, false}, Case {-100.0f, false}}) {
        SCOPED_TRACE(c.cash);
        SIM_GetFinances()->SetCash(c.cash);
        EndDays(1); // the day pass offers it
        SIM_DailyOption* option = Offered(SIM_DailyOption::SOCIALISE);
        ASSERT_NE(option, nullptr);
        EXPECT_EQ(option->GetTitle(), "Night out");
        EXPECT_EQ(option->GetTexture(), "option_night_out.jpg");
        EXPECT_NE(option->GetText().find("eases the stress"), std::string::npos);
        EXPECT_NE(option->GetText().find("$60 for the band ($20 a head)"), std::string::npos);
        EXPECT_EQ(option->IsDoable(), c.affordable);
        EXPECT_EQ(option->GetText().find("can't afford") != std::string::npos, !c.affordable);
        EXPECT_EQ(SIM_Socialise::IsTooDear(), !c.affordable);
        if (c.affordable)
            continue;
        screens.Clear();
        // A night out that is too dear only shows its picture message when activated.
        option->Activate();
        EXPECT_EQ(screens.calls, (std::vector<std::string> {"ShowTextureMessage option_night_out.jpg"}));
        const int turn = SIM_GetSim()->GetTurnCount();
        EXPECT_FALSE(SIM_Socialise::Process());
        EXPECT_EQ(SIM_GetSim()->GetTurnCount(), turn);
        EXPECT_FLOAT_EQ(SIM_GetFinances()->GetCash(), c.cash);
        for (SIM_Musician* m : band)
            EXPECT_TRUE(StressEffects(m, "relax").empty());
    }
}

// The day pass makes the night out before the night's benefit and the roadie's wages move
// the cash; the page is read after. It quotes the cash they leave, the cash the read-out
// shows, judges the night out on it, and tells a debt as a debt.
TEST_F(RelaxTest, TheNightOutQuotesAndIsJudgedOnTheCashTheNightLeaves)
{
    Set("RS_SOCIALISE_COST_PER_MUSICIAN", 20.0f);
    Set("GV_UNEMPLOYMENT_BENEFIT", 1.0f);
    for (INSTRUMENT i : {INSTRUMENT_DRUMS, INSTRUMENT_BASS, INSTRUMENT_GUITAR})
        Hire(i);
    SIM_Asset* roadie = SIM_Asset::GetByName("roadie");
    ASSERT_NE(roadie, nullptr);
    roadie->Purchase(false);
    // The night's cash movement, negative because the roadie's wages outweigh the benefit.
    const float night = 4.0f * 1.0f - roadie->GetDailyCost(); // the benefit of four, less the wages
    ASSERT_LT(night, 0.0f);

    struct Case {
        float left; // the cash the night leaves
        const char* says;
    };
    // 59 falls one short of 60, 60 is exactly enough, and negative cash is quoted as a debt of its
    // absolute value.
    for (const Case& c : {Case {59.0f, "there is only $59 in the kitty"}, Case {60.0f, nullptr},
                          Case {-71.0f, "the band is $71 in debt"}, Case {-1.0f, "the band is $1 in debt"}}) {
        SCOPED_TRACE(c.left);
        // Set so that after the night's movement the cash is exactly c.left.
        SIM_GetFinances()->SetCash(c.left - night);
        EndDays(1);
        ASSERT_FLOAT_EQ(SIM_GetFinances()->GetCash(), c.left);
        const SIM_DailyOption* option = Offered(SIM_DailyOption::SOCIALISE);
        ASSERT_NE(option, nullptr);
        EXPECT_EQ(option->IsDoable(), c.says == nullptr);
        // The option and SIM_Socialise agree on whether the night out is affordable.
        EXPECT_EQ(option->IsDoable(), !SIM_Socialise::IsTooDear());
        if (c.says)
            EXPECT_NE(option->GetText().find(std::string("costs $60 and ") + c.says + "."), std::string::npos)
                << option->GetText();
        else
            EXPECT_EQ(option->GetText().find("can't afford"), std::string::npos) << option->GetText();
    }

    // Read again once the cash has moved during the day, it says what is true then.
    SIM_GetFinances()->SetCash(-3.0f);
    const SIM_DailyOption* option = Offered(SIM_DailyOption::SOCIALISE);
    // The text and doability are worked out at read time, so a later cash change shows at once.
    EXPECT_FALSE(option->IsDoable());
    EXPECT_NE(option->GetText().find("the band is $3 in debt"), std::string::npos) << option->GetText();
    SIM_GetFinances()->SetCash(500.0f);
    EXPECT_TRUE(option->IsDoable());
    EXPECT_EQ(option->GetText().find("can't afford"), std::string::npos) << option->GetText();
}

TEST_F(RelaxTest, SocialisingEasesStressRaisesHypePaysAndEndsTheDay)
{
    Set("RS_SOCIALISE_STRESS", -0.1f);
    Set("RS_SOCIALISE_HYPE", 0.05f);
    Set("RS_SOCIALISE_COST_PER_MUSICIAN", 20.0f);
    Set("GV_UNEMPLOYMENT_BENEFIT", 0.0f);
    SIM_Musician* a = Hire(INSTRUMENT_DRUMS);
    SIM_Musician* b = Hire(INSTRUMENT_BASS);
    SIM_Musician* c = Hire(INSTRUMENT_GUITAR);
    SIM_GetFinances()->SetCash(60.0f);
    // CreateOption returns false when the cash exactly covers the 60.
    EXPECT_FALSE(SIM_Socialise::CreateOption()) << "exactly affordable";
    screens.Clear();
    Offered(SIM_DailyOption::SOCIALISE)->Activate();
    // An affordable night out opens the socialise screen.
    EXPECT_EQ(screens.calls, (std::vector<std::string> {"OpenSocialise"}));

    const float hype = Hype();
    const int turn = SIM_GetSim()->GetTurnCount();
    EXPECT_TRUE(SIM_Socialise::Process());
    EXPECT_FLOAT_EQ(SIM_GetFinances()->GetCash(), 0.0f);
    // The 60 cost takes cash 60 to 0, and the turn advances by one.
    EXPECT_EQ(SIM_GetSim()->GetTurnCount(), turn + 1);
    for (SIM_Musician* m : {a, b, c})
        EXPECT_EQ(StressEffects(m, "relax").size(), 1u);
    EXPECT_GT(Hype(), hype);
}

TEST_F(RelaxTest, TheRelaxOptionIsOfferedEveryDayWhateverTheCash)
{
    // A deep debt, to show the relax option does not depend on cash.
    SIM_GetFinances()->SetCash(-5000.0f);
    for (int day = 0; day < 3; ++day) {
        EndDays(1);
        int relax = 0;
        for (const SIM_DailyOption* o : SIM_DailyOption::All)
            if (o->GetType() == SIM_DailyOption::RELAX) {
                ++relax;
                EXPECT_EQ(o->GetTitle(), "Take it easy");
                EXPECT_FALSE(o->GetText().empty());
                EXPECT_EQ(o->GetTexture(), "relax.jpg");
                EXPECT_TRUE(o->IsDoable());
            }
        // Exactly one relax option each day.
        EXPECT_EQ(relax, 1) << day;
    }
}
