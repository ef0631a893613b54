// Publicity: the table and its faults, the daily trigger of each class, each person's
// contribution, the event's effect and reach, and the daily round of events.
#include "career/CareerFixture.h"

#include "career/SIM_Publicity.h"
#include "career/SIM_RecordingStudio.h"
#include "sim/SIM_Commenter.h"
#include "sim/SIM_DailyOption.h"
#include "sim/SIM_Date.h"
#include "sim/SIM_Effect.h"
#include "sim/SIM_Fame.h"
#include "sim/SIM_NamedValue.h"

#include <functional>

namespace {
// Tests the publicity tables, the daily trigger of each event type, member and player
// contributions, event effects and the daily posting of events. UseTypes writes rows into the
// publicity table file and reopens it, so each test starts from its own table, and Type(i) indexes
// the types in row order. The fixture keeps a copy of the static HasBookedGig hook, taken when the
// fixture is built, and TearDown puts it back. TearDown also resets the record company and clears
// posted events, so cases that change these shared statics do not leak into later tests.
class PublicityTest : public CareerTest {
protected:
    void SetUp() override
    {
        CareerTest::SetUp();
        QuietMotivation();
        // The threshold above which a member counts as too stressed; the contribution test pushes
        // one member past it with ChangeStress(0.9f, ...).
        Set("RS_PUBLICITY_TOOSTRESSED", 0.8f);
    }
    void TearDown() override
    {
        // Undoes the Restore calls made per case in the trigger test, before the base fixture
        // tears down the rest of the game.
        SIM_GetRecordCompany()->Reset();
        SIM_PublicityEventType::HasBookedGig = savedGig;
        // Events created by GenerateEvents live in the static SIM_PublicityEvent::All until
        // cleared here.
        SIM_PublicityEvent::ClearEvents();
        CareerTest::TearDown();
    }
    // Replaces the table with these rows (each without its marker) and reads it.
    void UseTypes(std::initializer_list<const char*> rows)
    {
        // Open reads the file just written, so these two calls must stay in this order.
        WriteTable(SIM_PublicityEventType::File, rows);
        SIM_PublicityEventType::Open();
    }
    // at() throws std::out_of_range when fewer types were read than asked for, so a skipped row
    // fails the test loudly.
    static SIM_PublicityEventType* Type(size_t i) { return SIM_PublicityEventType::All.at(i); }
    static std::vector<const SIM_Effect*> HypeEffects(const std::string& name)
    {
        std::vector<const SIM_Effect*> out;
        // An event applies its hype as an effect on the band's band_hype attribute, debug-named
        // after its type; this collects those effects by that name.
        auto* hype = dynamic_cast<SIM_Attribute*>(SIM_GetBand()->GetAttributes().GetNamedValue("band_hype"));
        for (const SIM_Effect* e : hype->GetEffects())
            if (e->GetDebugName() == name)
                out.push_back(e);
        return out;
    }
    static size_t PoorReachComments(SIM_Musician* m)
    {
        size_t n = 0;
        for (const auto& c : m->GetCommenter()->GetTimedComments())
            n += c->type == SIM_Commenter::PUBLICITY_POOR_REACH;
        return n;
    }

    // Initialised when the fixture is constructed, before SetUp and the test body, so it holds the
    // hook as it was before any case replaced it.
    std::function<bool()> savedGig = SIM_PublicityEventType::HasBookedGig;
};

// A row of an ordinary type with no inputs: the name, the numbers, then the inputs.
const char* kPlain = "talk,,Title,pic.jpg,Text,snd.ogg,Desc,0,100,0,0,0.4,0.9,,#";
}

TEST_F(PublicityTest, RowsReadEveryColumnAndBadRowsAreReportedWithTheirLineAndSkipped)
{
    // Columns are name, class, title, image, text, sound, description, minimum fame, reach,
    // minimum and maximum chance, hype effect, hype degrade and a spare cell, then input cells up
    // to "#", then modifier cells. A quoted cell may hold commas.
    UseTypes({"print interview,flyers,Paper,paper.jpg,\"Talk, then print\",ding.ogg,Printed,5,600,0.1,0.3,0.2,0.97,spare,"
              "\"charismatic,0.4\",\"random,0.1,0.5\",,\"riza_live_experience,0.5\",#,\"band_stress,0.03,0.9\"",
              "no end,,T,p,x,s,d,0,1,0,0,0,0,,\"shy,0.1\"",                 // line 3: no "#" cell
              "bad input,,T,p,x,s,d,0,1,0,0,0,0,,\"charismatic\",#",        // line 4: no number
              "bad number,,T,p,x,s,d,0,1,0,0,0,0,,\"random,0.1,lots\",#",   // line 5
              "no such person,,T,p,x,s,d,0,1,0,0,0,0,,\"juggler,0.3\",#",   // line 6
              "open quote,,T,p,x,s,d,0,1,0,0,0,0,,\"random,0.1,#",          // line 7
              "short,,T,p,x,s,d,0,1",                                       // line 8
              "bad reach,,T,p,x,s,d,0,far,0,0,0,0,,#",                      // line 9
              "signed one,signed,T,p,x,s,d,0,1,0,0,0,0,,,#"});
    // Only the first and last rows survive; each of the seven rows between them is reported and
    // dropped.
    ASSERT_EQ(SIM_PublicityEventType::All.size(), 2u);
    const SIM_PublicityEventType* t = Type(0);
    EXPECT_EQ(t->GetName(), "print interview");
    EXPECT_EQ(t->GetClass(), SIM_PublicityEventType::FLYERS);
    EXPECT_EQ(t->GetTitle(), "Paper");
    EXPECT_EQ(t->GetImage(), "paper.jpg");
    EXPECT_EQ(t->GetText(), "Talk, then print");
    EXPECT_EQ(t->GetSound(), "ding.ogg");
    EXPECT_EQ(t->GetDescription(), "Printed");
    EXPECT_FLOAT_EQ(t->GetMinimumFame(), 5.0f);
    EXPECT_FLOAT_EQ(t->GetReach(), 600.0f);
    EXPECT_FLOAT_EQ(t->GetMinimumChance(), 0.1f);
    EXPECT_FLOAT_EQ(t->GetMaximumChance(), 0.3f);
    EXPECT_FLOAT_EQ(t->GetHypeEffect(), 0.2f);
    EXPECT_FLOAT_EQ(t->GetHypeDegrade(), 0.97f);
    ASSERT_EQ(t->GetInputs().size(), 3u) << "the empty input cell adds nothing";
    EXPECT_EQ(t->GetInputs()[0].name, "charismatic");
    // An input given one number leaves b at 0, while the random input's second number is read into
    // b, as the next line shows.
    EXPECT_FLOAT_EQ(t->GetInputs()[0].b, 0.0f);
    EXPECT_FLOAT_EQ(t->GetInputs()[1].b, 0.5f);
    EXPECT_EQ(t->GetInputs()[2].name, "riza_live_experience");
    ASSERT_EQ(t->GetModifiers().size(), 1u);
    // The modifier after "#" is debug-named after its type, not after the attribute it changes.
    EXPECT_EQ(t->GetModifiers()[0].GetDebugName(), "print interview");
    EXPECT_EQ(Type(1)->GetClass(), SIM_PublicityEventType::SIGNED);

    std::vector<std::string> lines;
    for (const std::string& r : screens.reports)
        lines.push_back(r.substr(r.find(" line ") + 6, 1));
    EXPECT_EQ(lines, (std::vector<std::string> {"3", "4", "5", "6", "7", "8", "9"}));
    EXPECT_TRUE(screens.Alerts().empty()) << "a bad row never stops the game";
}

TEST_F(PublicityTest, TheClassesDecideWhenATypeIsOffered)
{
    UseTypes({kPlain});
    SIM_PublicityEventType* t = Type(0);
    struct Case {
        const char* what;
        const char* cls;
        float minFame, fame, minChance, maxChance;
        bool deal, booked;
        int weekday;
        bool publicist, expected;
    };
    // Fields run: description, class, minimum fame, fame, minimum and maximum chance, record deal,
    // booked gig, weekday, publicist, expected trigger.
    const Case cases[] = {
        {"too little fame", "", 50, 10, 1, 1, false, false, 1, false, false},
        {"ordinary, sure chance", "", 0, 10, 1, 1, false, false, 1, false, true},
        {"ordinary, no chance", "", 0, 10, 0, 0, false, false, 1, false, false},
        {"publicist: 0.8 becomes 1", "", 0, 0, 0.8f, 0.8f, false, false, 1, true, true},
        {"signed without a deal", "signed", 0, 10, 1, 1, false, false, 1, false, false},
        {"signed with a deal", "signed", 0, 10, 1, 1, true, false, 1, false, true},
        {"booked without a gig", "booked", 0, 10, 1, 1, false, false, 1, false, false},
        {"booked: no chance drawn", "booked", 0, 10, 0, 0, false, true, 1, false, true},
        {"flyers without a gig", "flyers", 0, 10, 1, 1, false, false, 5, false, false},
        {"flyers on day 4", "flyers", 0, 10, 0, 0, false, true, 4, false, true},
        {"flyers on day 6", "flyers", 0, 10, 0, 0, false, true, 6, false, true},
        {"flyers on day 2, no chance", "flyers", 0, 10, 0, 0, false, true, 2, false, false},
        {"flyers on day 0, sure chance", "flyers", 0, 10, 1, 1, false, true, 0, false, true},
    };
    // Chances here are 0 or 1, apart from the publicist case whose 0.8 the publicist lifts to 1,
    // so every case has one steady answer.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        t->SetClass(c.cls);
        t->SetMinimumFame(c.minFame);
        t->SetChances(c.minChance, c.maxChance);
        SetFame(c.fame);
        const bool booked = c.booked;
        // The record company's own answer decides the "signed" class.
        SIM_GetRecordCompany()->Restore(SIM_RecordCompany::DefaultName, c.deal, 0.0f, 0.0f);
        // The lambda copies booked, so it stays valid after this iteration ends and until TearDown
        // restores the saved hook.
        SIM_PublicityEventType::HasBookedGig = [booked] { return booked; };
        SIM_Date::PPresentDay->SetDayOfWeek(c.weekday);
        SIM_NamedValueList::ForceGlobal("publicist", c.publicist ? 1.0f : 0.0f);
        // Twenty draws per case would show a chance that was not really 0 or 1.
        for (int i = 0; i < 20; ++i)
            ASSERT_EQ(t->IsTriggered(), c.expected);
    }
    // The chance grows with fame from the minimum towards the maximum.
    t->SetClass("");
    t->SetMinimumFame(0);
    t->SetChances(0.0f, 1.0f);
    SIM_NamedValueList::ForceGlobal("publicist", 0.0f);
    // At fame 0 the chance sits at its minimum, 0 here, so the type is not offered.
    SetFame(0.0f);
    EXPECT_FALSE(t->IsTriggered());
    EXPECT_TRUE(screens.reports.empty());
}

TEST_F(PublicityTest, AMembersContributionCountsPersonalitiesMotivationAndStress)
{
    // Input weights: charismatic +0.4, shy −0.3, optimistic +0.3.
    UseTypes({"talk,,T,p,x,s,d,0,100,0,0,0.4,0.9,,\"charismatic,0.4\",\"shy,-0.3\",\"optimistic,0.3\",#"});
    SIM_PublicityEventType* t = Type(0);
    SIM_Musician* star = Hire(INSTRUMENT_GUITAR, 0.5f, {"charismatic", "optimistic"});
    SIM_Musician* shy = Hire(INSTRUMENT_BASS, 0.5f, {"shy"});
    SIM_Musician* stressed = Hire(INSTRUMENT_DRUMS, 0.5f, {"charismatic"});
    SetMotivation(star, 0.0f); // 0.5
    SetMotivation(shy, 0.5f);
    SetMotivation(stressed, 0.5f);
    stressed->ChangeStress(0.9f, 1.0f, "test");

    SIM_PublicityEvent event(t);
    // The expected 0.35 equals (0.4 + 0.3) × 0.5: both matching weights summed, then scaled by
    // motivation.
    EXPECT_NEAR(t->CalculateEffectiveness(star, &event), 0.35f, 1e-6f);
    // The shy member's −0.3 scales to a negative sum, which is clamped to 0.
    EXPECT_FLOAT_EQ(t->CalculateEffectiveness(shy, &event), 0.0f) << "clamped at 0";
    EXPECT_FLOAT_EQ(t->CalculateEffectiveness(stressed, &event), 0.0f);
    // A contribution is recorded for each call, in call order, even when the member adds nothing.
    const auto& c = event.GetContributions();
    ASSERT_EQ(c.size(), 3u);
    EXPECT_EQ(c[0].member, star);
    EXPECT_EQ(c[0].personalities,
              (std::vector<std::string> {SIM_Personality::GetByName("charismatic")->GetGUIName(),
                                         SIM_Personality::GetByName("optimistic")->GetGUIName()}));
    EXPECT_FALSE(c[0].tooStressed);
    // With stress above the 0.8 threshold the contribution is 0 even though charismatic matched,
    // and the match is still listed.
    EXPECT_TRUE(c[2].tooStressed) << "too stressed even with a matching personality";
    EXPECT_EQ(c[2].personalities.size(), 1u);
    EXPECT_TRUE(screens.reports.empty());
}

TEST_F(PublicityTest, TheEventsEffectIsTheAverageContributionTimesItsReach)
{
    Set("RS_BOREDOM_REDUCT_PR", 0.1f);
    // Each member adds 0.5 at full motivation; the player character adds its vocals.
    UseTypes({"talk,,T,p,x,s,d,0,15,0,0,0.4,0.9,,\"charismatic,0.5\",\"riza_attrib_vocals,1\",#"});
    SIM_PublicityEventType* t = Type(0);
    std::vector<SIM_Musician*> band;
    for (INSTRUMENT i : {INSTRUMENT_DRUMS, INSTRUMENT_BASS, INSTRUMENT_GUITAR}) {
        band.push_back(Hire(i, 0.5f, {"charismatic"}));
        SetMotivation(band.back(), 0.5f);
    }
    SIM_GetRiza()->InitAttrib("attrib_vocals", 0.3f);
    SIM_GetRiza()->RecalcAttributes();
    // The player's share comes from the riza_attrib_vocals input with weight 1, so it equals the
    // vocals value.
    const float riza = t->GetRizaEffect();
    ASSERT_FLOAT_EQ(riza, SIM_GetRiza()->GetValue("attrib_vocals"));

    const float audience = SIM_GetFame()->GetPotentialAudience();
    // Reach is measured against the potential audience; twice the audience is capped to an
    // effective reach of 1.
    t->SetReach(audience * 2.0f);
    SIM_PublicityEvent full(t);
    full.Process();
    // The average is taken over four contributors, three members at 0.5 each plus the player.
    EXPECT_NEAR(full.GetEffectiveness(), (1.5f + riza) / 4.0f, 1e-5f);
    EXPECT_FLOAT_EQ(full.GetEffectiveReach(), 1.0f);
    // Effect is effectiveness × the 0.4 hype effect column × the effective reach, which is 1 here.
    EXPECT_NEAR(full.GetEffect(), full.GetEffectiveness() * 0.4f, 1e-6f);
    ASSERT_EQ(HypeEffects("talk").size(), 1u);
    EXPECT_FLOAT_EQ(HypeEffects("talk")[0]->GetEffect(), full.GetEffect());
    // The hype degrade column, 0.9, is passed to the effect unchanged.
    EXPECT_FLOAT_EQ(HypeEffects("talk")[0]->GetDegrade(), 0.9f);
    const auto& c = full.GetContributions();
    ASSERT_EQ(c.size(), 4u);
    EXPECT_EQ(c.back().person, SIM_GetRiza());
    EXPECT_EQ(c.back().member, nullptr) << "the player character is never a member";
    EXPECT_FLOAT_EQ(c.back().effectiveness, riza);
    for (SIM_Musician* m : band)
        EXPECT_EQ(PoorReachComments(m), 0u);

    // An effective reach of 0.4 counts as poor, and exactly one member comments on it.
    t->SetReach(audience * 0.4f);
    SIM_PublicityEvent poor(t);
    poor.Process();
    EXPECT_NEAR(poor.GetEffectiveReach(), 0.4f, 1e-6f);
    size_t comments = 0;
    for (SIM_Musician* m : band)
        comments += PoorReachComments(m);
    EXPECT_EQ(comments, 1u) << "one member complains about the poor reach";
    EXPECT_TRUE(screens.reports.empty());
}

TEST_F(PublicityTest, ThreeMembersAndThePlayerAddingUpToTwoMakeAnEffectivenessOfAHalf)
{
    // Hype effect 1 and a reach large enough for full effective reach, so the effect equals the
    // effectiveness.
    UseTypes({"talk,,T,p,x,s,d,0,100000,0,0,1,0.9,,\"charismatic,0.5\",\"riza_attrib_vocals,1\",#"});
    for (INSTRUMENT i : {INSTRUMENT_DRUMS, INSTRUMENT_BASS, INSTRUMENT_GUITAR})
        SetMotivation(Hire(i, 0.5f, {"charismatic"}), 0.5f);
    SIM_GetRiza()->InitAttrib("attrib_vocals", 0.5f);
    SIM_GetRiza()->RecalcAttributes();
    ASSERT_NEAR(Type(0)->GetRizaEffect(), 0.5f, 1e-5f);
    SIM_PublicityEvent event(Type(0));
    event.Process();
    // (3 × 0.5 + 0.5) / 4 = 0.5.
    EXPECT_NEAR(event.GetEffectiveness(), 0.5f, 1e-5f);
    EXPECT_NEAR(event.GetEffect(), 0.5f, 1e-5f);
}

TEST_F(PublicityTest, WithNoMembersOnlyThePlayerContributesAndNothingIsGained)
{
    // The random input with both bounds 1 gives the player exactly 1.
    UseTypes({"talk,,T,p,x,s,d,0,1,0,0,0.4,0.9,,\"random,1,1\",#"});
    SIM_PublicityEvent event(Type(0));
    event.Process();
    // With no members the event gains nothing, even though the player's own contribution is 1.
    EXPECT_FLOAT_EQ(event.GetEffectiveness(), 0.0f);
    EXPECT_FLOAT_EQ(event.GetEffect(), 0.0f);
    ASSERT_EQ(event.GetContributions().size(), 1u);
    EXPECT_EQ(event.GetContributions()[0].person, SIM_GetRiza());
    EXPECT_FLOAT_EQ(event.GetContributions()[0].effectiveness, 1.0f);
    EXPECT_TRUE(screens.reports.empty()) << "poor reach and no one to complain";
}

// The result says who was in it: everyone who took part, the player character first, the
// members in the band's order, a member hired after the event was offered among them.
TEST_F(PublicityTest, TheResultNamesEveryoneWhoTookPart)
{
    // Only the first type's description holds the <PEOPLE> placeholder.
    UseTypes({"print interview,,T,p,x,s,The article ran with a photo of <PEOPLE>.,0,100,0,0,0.4,0.9,,#",
              "talk,,T,p,x,s,The band talked.,0,100,0,0,0.4,0.9,,#"});
    SIM_GetRiza()->SetName("Sam", "Reyes");
    struct Case {
        const char* what;
        std::vector<std::pair<INSTRUMENT, const char*>> hires; // before the event is offered
        std::vector<std::pair<INSTRUMENT, const char*>> late;  // after, before it is carried out
        const char* description;
    };
    const Case cases[] = {
        {"no band yet", {}, {}, "The article ran with a photo of Sam Reyes."},
        {"one member", {{INSTRUMENT_DRUMS, "Ann"}}, {}, "The article ran with a photo of Sam Reyes and Ann Test."},
        {"a member hired the day before",
         {{INSTRUMENT_DRUMS, "Ann"}, {INSTRUMENT_BASS, "Bob"}, {INSTRUMENT_GUITAR, "Cy"}},
         {{INSTRUMENT_KEYBOARD, "Dee"}},
         "The article ran with a photo of Sam Reyes, Ann Test, Bob Test, Cy Test and Dee Test."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Hire adds to the band, so each case starts from an empty band.
        SIM_GetBand()->ClearMembers();
        const auto hire = [](const std::pair<INSTRUMENT, const char*>& h) {
            Hire(h.first)->SetName(h.second, "Test");
        };
        for (const auto& h : c.hires)
            hire(h);
        // Building the event stands for offering it; the late hires join before Process, and the
        // names are read when it is carried out.
        SIM_PublicityEvent event(Type(0));
        for (const auto& h : c.late)
            hire(h);
        event.Process();
        // The player comes first, members follow in hire order, names are joined by commas and the
        // last one by "and".
        EXPECT_EQ(event.Description(), c.description);
    }
    SIM_PublicityEvent talk(Type(1));
    talk.Process();
    // A description without the placeholder is left as it is.
    EXPECT_EQ(talk.Description(), "The band talked.") << "a description that names no one is left as it is";
}

TEST_F(PublicityTest, EachDayPostsTodaysEventsWhichAreCarriedOutOnceAndGoneTheNextDay)
{
    // The first row's chances are both 0 until the next line sets them to 1; "never" has chances 0
    // and "again" has chances 1, so two of the three are posted.
    UseTypes({kPlain, "never,,T,p,x,s,d,0,1,0,0,0,0,,#", "again,,T2,p2,x2,s,d,0,1,1,1,0,0,,#"});
    Type(0)->SetChances(1.0f, 1.0f);
    SIM_Publicity::GenerateEvents();
    ASSERT_EQ(SIM_PublicityEvent::All.size(), 2u);
    // Events are posted in table order, so the second one is "again".
    EXPECT_EQ(SIM_PublicityEvent::All[1]->GetType(), Type(2));
    ASSERT_EQ(SIM_DailyOption::All.size(), 2u);
    SIM_DailyOption* option = SIM_DailyOption::All[1];
    EXPECT_EQ(option->GetType(), SIM_DailyOption::PUBLICITY);
    // The option takes its title, text and texture from the type's title, text and image columns.
    EXPECT_EQ(option->GetTitle(), "T2");
    EXPECT_EQ(option->GetText(), "x2");
    EXPECT_EQ(option->GetTexture(), "p2");
    EXPECT_TRUE(option->IsDoable());

    screens.Clear();
    option->Activate();
    // A second Activate does nothing: one screen is shown and one contribution, the player's
    // alone, is recorded.
    option->Activate();
    EXPECT_EQ(screens.calls, (std::vector<std::string> {"ShowPublicity"}));
    EXPECT_EQ(SIM_PublicityEvent::All[1]->GetContributions().size(), 1u) << "carried out once";

    SIM_DailyOption::ClearAll();
    // Generating again replaces the earlier events instead of adding to them, so there are two,
    // not four.
    SIM_Publicity::GenerateEvents();
    EXPECT_EQ(SIM_PublicityEvent::All.size(), 2u) << "yesterday's events are gone";

    // A new game leaves no event behind.
    SIM_GetSim()->Reset();
    EXPECT_TRUE(SIM_PublicityEvent::All.empty());
    EXPECT_TRUE(screens.reports.empty());
}

// How far the word went reads as a share, except where it reached everyone there is to
// reach (a new band's few possible fans), or nobody worth a whole percent.
TEST_F(PublicityTest, TheReachLineFollowsTheReach)
{
    struct Case {
        float reach;
        const char* starts;
    };
    // The shares straddle rounding to a whole percent: 0.004 rounds to 0% and reads as hardly
    // anyone, 0.994 gives 99%, and 0.996 rounds to 100% and reads as everyone.
    for (Case c : {Case {0.0f, "The word reached hardly anyone"}, Case {0.004f, "The word reached hardly anyone"},
                   Case {0.4f, "The word reached 40% of the people"}, Case {0.994f, "The word reached 99% of"},
                   Case {0.996f, "The word reached everyone who might come"},
                   Case {1.0f, "The word reached everyone who might come"}}) {
        const std::string line = SIM_PublicityEvent::ReachText(c.reach);
        // rfind with position 0 returns 0 only when the line starts with the expected text.
        EXPECT_EQ(line.rfind(c.starts, 0), 0u) << c.reach << ": " << line;
    }
}
