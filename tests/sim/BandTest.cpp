// The band: recalculation, line-up changes, attribute changes, the daily step and the
// resignation rule.
#include "sim/BandFixture.h"

#include "career/SIM_Asset.h"
#include "career/SIM_Rehearsal.h"
#include "engine/GTranslation.h"
#include "sim/SIM_Effect.h"
#include "sim/SIM_Fame.h"
#include "sim/SIM_Message.h"
#include "sim/SIM_SIM.h"

#include <algorithm>
#include <cmath>

namespace {
// Finds an effect by the debug name given when it was added, such as "gig" or "resignation"; the
// tests use it to see which attribute an event reached.
bool HasEffectNamed(SIM_Attribute* a, const std::string& name)
{
    const SIM_EffectList& effects = a->GetEffects();
    return std::any_of(effects.begin(), effects.end(),
                       [&](const SIM_Effect* e) { return e->GetDebugName() == name; });
}
}

// ---- Recalculate ----

TEST_F(BandTest, RehearsalIsTheMeanCappedByTheLeastRehearsedMember)
{
    // Members at 0.9, 0.9 and 0.1 have a mean of about 0.633, yet the expected 0.3 is lower: the
    // least rehearsed member holds the band value down.
    for (float readiness : {0.9f, 0.9f, 0.1f}) {
        SIM_Musician* m = Hire(INSTRUMENT_DRUMS);
        m->GetRehearsalData()->AddSong(nullptr, readiness);
    }
    SIM_GetBand()->Recalculate();
    EXPECT_NEAR(SIM_GetBand()->GetValue("band_rehearsal"), 0.3f, 1e-6f);
}

TEST_F(BandTest, MusicianshipAndLiveExperienceCountThePlayerAsOneMore)
{
    // One drummer at 0.6 and the player's vocals at 0.2 count as two musicians, so musicianship is
    // (0.6 + 0.2) / 2 = 0.4. Live experience likewise averages the drummer's 0.3 with the player's
    // own.
    SIM_Musician* m = Hire(INSTRUMENT_DRUMS, 0.6f);
    SIM_GetRiza()->GetNamedValue("music_vocals", true)->SetValue(0.2f);
    m->GetLiveExperience()->AddEffect(0.3f, 1.0f, "gig");
    SIM_GetBand()->Recalculate();
    EXPECT_NEAR(SIM_GetBand()->GetValue("band_musicianship"), 0.4f, 1e-6f);
    const float player = SIM_GetRiza()->GetValue("live_experience");
    EXPECT_NEAR(SIM_GetBand()->GetValue("band_live_experience"), (0.3f + player) / 2.0f, 1e-6f);
}

TEST_F(BandTest, ChemistryIsTheAverageRelationshipMovedToZeroToOne)
{
    SIM_GetBand()->Recalculate();
    // With no pair to average, chemistry sits at the middle, 0.5.
    EXPECT_FLOAT_EQ(SIM_GetBand()->GetValue("band_chemistry"), 0.5f) << "no relationships";
    SIM_Musician* a = Hire(INSTRUMENT_DRUMS);
    SIM_Musician* b = Hire(INSTRUMENT_BASS);
    SIM_Musician* c = Hire(INSTRUMENT_GUITAR);
    SIM_Relationship::GetRelationship(a, b)->ChangeValue(0.9f);
    SIM_Relationship::GetRelationship(b, c)->ChangeValue(-0.3f);
    SIM_GetBand()->Recalculate();
    // With a-c left where it starts, the average relationship is (0.9 - 0.3 + 0) / 3 = 0.2, and
    // (0.2 + 1) / 2 = 0.6 maps it into 0 to 1.
    EXPECT_NEAR(SIM_GetBand()->GetValue("band_chemistry"), (0.2f + 1.0f) / 2.0f, 1e-6f);
}

TEST_F(BandTest, AnEmptyBandAveragesToZeroWithoutDividingByZero)
{
    // Rehearsal, stress and motivation fall to 0 with no members, and musicianship must be a
    // number rather than NaN, with no alert raised.
    SIM_GetBand()->Recalculate();
    for (const char* name : {"band_rehearsal", "band_stress", "band_motivation"})
        EXPECT_EQ(SIM_GetBand()->GetValue(name), 0.0f) << name;
    EXPECT_FALSE(std::isnan(SIM_GetBand()->GetValue("band_musicianship")));
    EXPECT_TRUE(screens.Alerts().empty());
}

TEST_F(BandTest, BandMotivationIsTheMembersMeanBeforeTheyRecalculate)
{
    QuietMotivation();
    SIM_Musician* a = Hire(INSTRUMENT_DRUMS);
    SIM_Musician* b = Hire(INSTRUMENT_BASS);
    // QuietMotivation leaves only the motivation attribute acting, so the two members sit at 0.8
    // and 0.2 and the band's mean is 0.5.
    SetMotivation(a, 0.3f); // 0.8
    SetMotivation(b, -0.3f); // 0.2
    SIM_GetBand()->Recalculate();
    EXPECT_NEAR(SIM_GetBand()->GetValue("band_motivation"), 0.5f, 1e-6f);
}

// ---- line-up ----

TEST_F(BandTest, JoiningPairsTheNewcomerWithEveryMember)
{
    SIM_Musician* a = Hire(INSTRUMENT_DRUMS);
    SIM_Musician* b = Hire(INSTRUMENT_BASS);
    // Clearing here leaves only the calls made by the third hire.
    screens.Clear();
    SIM_Musician* c = Hire(INSTRUMENT_GUITAR);
    // Three members make three pairs. The newcomer adds two, one with each of a and b, and each is
    // drawn as a relationship line.
    EXPECT_EQ(SIM_Relationship::All.size(), 3u);
    SIM_Relationship* ca = SIM_Relationship::GetRelationship(a, c);
    ASSERT_NE(ca, nullptr);
    EXPECT_EQ(ca->GetP1(), c) << "the newcomer comes first";
    // Lookup is symmetric: either order of the pair finds the same relationship.
    EXPECT_EQ(ca, SIM_Relationship::GetRelationship(c, a));
    EXPECT_EQ(c->GetRelationships().size(), 2u);
    EXPECT_EQ(a->GetRelationships().size(), 2u);
    EXPECT_EQ(b->GetRelationships().size(), 2u);
    EXPECT_EQ(screens.Count("CreateRelationshipLine"), 2);
    EXPECT_EQ(screens.Count("UpdateBookGigButton"), 1);
    // The newcomer's portrait goes up on the desktop.
    EXPECT_EQ(screens.Count("AddBandIcon"), 1);
}

TEST_F(BandTest, JoiningTwiceIsRefused)
{
    SIM_Musician* a = Hire(INSTRUMENT_DRUMS);
    // A second AddMusician of the same musician is refused with one alert and creates no
    // relationship with itself.
    SIM_GetBand()->AddMusician(a);
    EXPECT_EQ(SIM_GetBand()->GetMembers().size(), 1u);
    EXPECT_TRUE(a->GetRelationships().empty());
    EXPECT_EQ(screens.Alerts().size(), 1u);
}

TEST_F(BandTest, ANewMemberInspiresThePlayerAndAnImaginativeOneForAsLongAsHeStays)
{
    Set("RS_NEWMEMBER_INSPIRATION", 0.1f);
    Set("RS_NEWMEMBER_INSPIRATION_DEG", 1.0f);
    Set("RS_IMAGINITIVE_INSPIRATION_BOOST", 0.2f);
    SIM_Riza* riza = SIM_GetRiza();
    const float before = riza->GetValue("inspiration");
    SIM_Musician* dreamer = Hire(INSTRUMENT_KEYBOARD, 0.5f, {"imaginitive"});
    SIM_Musician* plain = Hire(INSTRUMENT_DRUMS);
    // The dreamer brings 0.1 for joining plus 0.2 for being imaginitive, and the plain drummer
    // another 0.1, all capped at 1.
    EXPECT_NEAR(riza->GetValue("inspiration"), std::min(1.0f, before + 0.1f + 0.2f + 0.1f), 1e-6f);
    ASSERT_EQ(dreamer->GetPermanentEffects().size(), 1u);
    EXPECT_TRUE(plain->GetPermanentEffects().empty());
    SIM_Effect* boost = dreamer->GetPermanentEffects()[0];
    EXPECT_EQ(boost->GetDebugName(), "imaginitive");
    EXPECT_EQ(boost->GetDegrade(), 1.0f);

    SIM_GetBand()->RemoveMusician(dreamer);
    // After he leaves, only the two joining effects of 0.1 remain. The 0.2 boost is no longer in
    // any effect list while the musician still holds it, hence the null GetList.
    EXPECT_NEAR(riza->GetValue("inspiration"), std::min(1.0f, before + 0.2f), 1e-6f);
    ASSERT_EQ(dreamer->GetPermanentEffects().size(), 1u) << "kept with the musician";
    EXPECT_EQ(boost->GetList(), nullptr);
}

TEST_F(BandTest, APermanentEffectDeletedElsewhereIsForgottenByItsMusician)
{
    // Two ways the player's side deletes the dreamer's boost: a boost too small to matter is
    // cleared by the day's effect processing, or the player's attributes are loaded afresh. Either
    // way the musician's list must end up empty.
    const struct {
        const char* what;
        float boost;
        bool reloadPlayer;
    } cases[] = {
        {"negligible, cleared out at the day's decay", 0.0005f, false},
        {"the player's attributes are loaded again", 0.2f, true},
    };
    for (const auto& c : cases) {
        Set("RS_IMAGINITIVE_INSPIRATION_BOOST", c.boost);
        SIM_Musician* dreamer = Hire(INSTRUMENT_KEYBOARD, 0.5f, {"imaginitive"});
        SIM_Musician* other = Hire(INSTRUMENT_DRUMS);
        ASSERT_EQ(dreamer->GetPermanentEffects().size(), 1u) << c.what;
        if (c.reloadPlayer)
            SIM_GetRiza()->LoadAttributes();
        else
            SIM_Effect::ProcessAllEffects();
        EXPECT_TRUE(dreamer->GetPermanentEffects().empty()) << c.what;

        // A later effect may take the freed place; leaving must not touch it.
        other->ChangeMotivation(0.3f, 1.0f, "keep");
        SIM_GetBand()->RemoveMusician(dreamer);
        // RemoveMusician keeps the musician object, so the test deletes it.
        delete dreamer;
        EXPECT_TRUE(HasEffectNamed(other->GetMotivationAttribute(), "keep")) << c.what;
        SIM_GetBand()->RemoveMusician(other);
        // Reloading the player's attributes gives the next case a fresh start.
        SIM_GetRiza()->LoadAttributes();
    }
}

TEST_F(BandTest, LeavingDeletesOnlyTheLeaversRelationships)
{
    SIM_Musician* a = Hire(INSTRUMENT_DRUMS);
    SIM_Musician* b = Hire(INSTRUMENT_BASS);
    SIM_Musician* c = Hire(INSTRUMENT_GUITAR);
    SIM_Relationship* ab = SIM_Relationship::GetRelationship(a, b);
    screens.Clear();
    // Removing c deletes a-c and b-c only. a-b survives in the global list and in both remaining
    // members' lists, and the line-up keeps its order.
    SIM_GetBand()->RemoveMusician(c);
    EXPECT_EQ(SIM_GetBand()->GetMembers(), (std::vector<SIM_Musician*> {a, b}));
    EXPECT_EQ(SIM_Relationship::All, std::vector<SIM_Relationship*> {ab});
    EXPECT_TRUE(c->GetRelationships().empty());
    EXPECT_EQ(a->GetRelationships(), std::vector<SIM_Relationship*> {ab});
    EXPECT_EQ(b->GetRelationships(), std::vector<SIM_Relationship*> {ab});
    EXPECT_EQ(screens.Count("UpdateBookGigButton"), 1);
    EXPECT_TRUE(screens.Alerts().empty());
}

TEST_F(BandTest, AValidLineUpNeedsDrumsBassAndOneMore)
{
    SIM_Band* band = SIM_GetBand();
    EXPECT_FALSE(band->Valid());
    Hire(INSTRUMENT_DRUMS);
    EXPECT_FALSE(band->Valid());
    Hire(INSTRUMENT_BASS);
    // The player's vocals count for HasInstrument, but no member plays them, so GetFirstMember
    // gives null and drums plus bass alone are not valid.
    EXPECT_FALSE(band->Valid()) << "the player's vocals are not enough";
    EXPECT_TRUE(band->HasInstrument(INSTRUMENT_VOCALS));
    EXPECT_EQ(band->GetFirstMember(INSTRUMENT_VOCALS), nullptr);
    SIM_Musician* keys = Hire(INSTRUMENT_KEYBOARD);
    EXPECT_TRUE(band->Valid());
    EXPECT_EQ(band->GetFirstMember(INSTRUMENT_KEYBOARD), keys);
}

TEST_F(BandTest, PicksFromAnEmptyBandAreNone)
{
    // Each pick from an empty band gives null with one alert, two in all.
    EXPECT_EQ(SIM_GetBand()->GetRandomMember(), nullptr);
    EXPECT_EQ(SIM_GetBand()->GetMostTalented(), nullptr);
    EXPECT_EQ(screens.Alerts().size(), 2u);
    SIM_Musician* a = Hire(INSTRUMENT_DRUMS, 0.3f);
    SIM_Musician* b = Hire(INSTRUMENT_BASS, 0.7f);
    Hire(INSTRUMENT_GUITAR, 0.7f);
    // b and the guitarist tie at 0.7; the one hired earlier wins.
    EXPECT_EQ(SIM_GetBand()->GetMostTalented(), b) << "the first of equals";
    SIM_Musician* r = SIM_GetBand()->GetRandomMember();
    EXPECT_TRUE(r == a || r == b || r == SIM_GetBand()->GetMembers()[2]);
}

TEST_F(BandTest, PersonalitiesAreCountedOverTheMembers)
{
    Set("RS_CHARISMA_BOOST", 0.4f);
    Hire(INSTRUMENT_DRUMS, 0.5f, {"charismatic"});
    Hire(INSTRUMENT_BASS, 0.5f, {"charismatic", "lazy"});
    Hire(INSTRUMENT_GUITAR, 0.5f, {"charismatic"});
    Make(INSTRUMENT_KEYBOARD, 0.5f, {"charismatic"}); // not in the band
    EXPECT_EQ(SIM_GetBand()->CountPersonalities("charismatic"), 3);
    EXPECT_EQ(SIM_GetBand()->CountPersonalities("lazy"), 1);
    // Counting goes by the exact name: "Lazy" matches nothing.
    EXPECT_EQ(SIM_GetBand()->CountPersonalities("Lazy"), 0);
    // Three charismatic members at 0.4 each would give 1.2; the expected charisma is 1.0.
    EXPECT_FLOAT_EQ(SIM_GetBand()->GetCharisma(), 1.0f);
}

// ---- ApplyToAttribute ----

TEST_F(BandTest, BoredomChangeLowersEveryMembersBoredom)
{
    SIM_Musician* a = Hire(INSTRUMENT_DRUMS);
    SIM_Musician* b = Hire(INSTRUMENT_BASS);
    a->SetBoredom(0.5f);
    b->SetBoredom(0.1f);
    // A boredom change is taken off each member's boredom and stops at zero: 0.5 - 0.3 = 0.2,
    // while 0.1 - 0.3 gives 0.
    SIM_GetBand()->ApplyToAttribute("band_boredom", 0.3f, 0.0f, "rehearsal");
    EXPECT_NEAR(a->GetBoredom(), 0.2f, 1e-6f);
    EXPECT_EQ(b->GetBoredom(), 0.0f);
}

TEST_F(BandTest, BandAttributeChangesReachEachMember)
{
    Set("RS_LAZY_STRESS_MULTIPLIER", 1.0f);
    SIM_Musician* a = Hire(INSTRUMENT_DRUMS);
    SIM_Musician* b = Hire(INSTRUMENT_BASS, 0.5f, {"lazy"});
    SIM_Band* band = SIM_GetBand();
    // With RS_LAZY_STRESS_MULTIPLIER at 1, the lazy bassist takes 0.2 where the drummer takes 0.1,
    // and the band's stress is their mean, 0.15.
    band->ApplyToAttribute("band_stress", 0.1f, 0.9f, "gig");
    EXPECT_NEAR(a->GetStress()->GetValue(), 0.1f, 1e-6f);
    EXPECT_NEAR(b->GetStress()->GetValue(), 0.2f, 1e-6f);
    EXPECT_NEAR(band->GetValue("band_stress"), 0.15f, 1e-6f);
    // Motivation arrives as an effect under the given name rather than as a direct value.
    band->ApplyToAttribute("band_motivation", 0.1f, 0.9f, "gig");
    EXPECT_TRUE(HasEffectNamed(a->GetMotivationAttribute(), "gig"));
    band->ApplyToAttribute("band_live_experience", 0.2f, 0.9f, "gig");
    EXPECT_NEAR(b->GetLiveExperience()->GetValue(), 0.2f, 1e-6f);
    EXPECT_TRUE(screens.Alerts().empty());
}

TEST_F(BandTest, HypeGoesToTheBandAloneWithoutARecalculation)
{
    SIM_Musician* a = Hire(INSTRUMENT_DRUMS);
    SIM_Band* band = SIM_GetBand();
    const float hype = band->GetValue("band_hype");
    a->GetMotivationAttribute()->AddEffect(0.3f, 1.0f, "test"); // not yet in a's motivation
    const float motivation = a->GetMotivation();
    // Hype is raised on the band alone, capped at 1. No recalculation runs, so the member's
    // motivation and its pending effect are untouched and no "video" effect reaches him.
    band->ApplyToAttribute("band_hype", 0.25f, 0.9f, "video");
    EXPECT_NEAR(band->GetValue("band_hype"), std::min(1.0f, hype + 0.25f), 1e-6f);
    EXPECT_EQ(a->GetMotivation(), motivation);
    EXPECT_FALSE(HasEffectNamed(a->GetMotivationAttribute(), "video"));
}

TEST_F(BandTest, AnUnknownBandAttributeIsReportedOncePerMember)
{
    Hire(INSTRUMENT_DRUMS);
    Hire(INSTRUMENT_BASS);
    // An unknown name raises one error per member, two here; reading it back gives 0 and a single
    // warning.
    SIM_GetBand()->ApplyToAttribute("band_glamour", 0.1f, 0.9f, "x");
    EXPECT_EQ(screens.Alerts(), (std::vector<std::string> {"GError Band attribute not recognised",
                                                           "GError Band attribute not recognised"}));
    screens.Clear();
    EXPECT_EQ(SIM_GetBand()->GetValue("band_glamour"), 0.0f);
    EXPECT_EQ(screens.reports, std::vector<std::string> {"GWarning failed to find band value"});
}

// ---- resignation ----

namespace {
struct ResignCase {
    const char* what;
    float change;      // motivation = 0.5 + change
    int intention;     // days already counted
    bool pending;      // someone resigned earlier today
    bool resigns;
    int intentionAfter;
};
}

TEST_F(BandTest, ResignationRule)
{
    QuietMotivation();
    Set("RS_RESIGN_CONSIDER_THRESHOLD", 0.3f);
    Set("RS_MUSICIAN_RESIGN_MINDAYS", 3.0f);
    Set("RS_RESIGNATION_MORALE_BOOST", 0.0f);
    // Threshold 0.3 with three days needed. Content at 0.5 resets the count. At 0.0 the count
    // grows: 0 to 1 means staying, 2 to 3 means leaving. A resignation already made today holds
    // the musician back, while his count still reaches 3.
    const ResignCase cases[] = {
        {"content", 0.0f, 2, false, false, 0},
        {"unhappy, first day", -0.5f, 0, false, false, 1},
        {"unhappy long enough, sure to go", -0.5f, 2, false, true, 3},
        {"someone already left today", -0.5f, 2, true, false, 3},
    };
    for (const ResignCase& c : cases) {
        SIM_Musician* m = Hire(INSTRUMENT_DRUMS);
        SetMotivation(m, c.change);
        m->SetIntentionToQuit(c.intention);
        // The pending flag is shared by all musicians, so each case sets it and clears it
        // afterwards.
        SIM_Musician::BResignationPending = c.pending;
        m->ConsiderResignation();
        EXPECT_EQ(!m->IsActive(), c.resigns) << c.what;
        EXPECT_EQ(m->GetIntentionToQuit(), c.intentionAfter) << c.what;
        SIM_Musician::BResignationPending = false;
        // Empties the line-up for the next case.
        SIM_GetBand()->RemoveMusician(m);
    }
}

TEST_F(BandTest, MotivationExactlyAtTheThresholdResetsTheIntention)
{
    QuietMotivation();
    SIM_Musician* m = Hire(INSTRUMENT_DRUMS);
    SetMotivation(m, -0.2f);
    // The threshold is put at exactly the musician's motivation, 0.3. That is not below it, so the
    // count of 5 falls to 0 and he stays.
    Set("RS_RESIGN_CONSIDER_THRESHOLD", m->GetMotivation());
    m->SetIntentionToQuit(5);
    m->ConsiderResignation();
    EXPECT_EQ(m->GetIntentionToQuit(), 0);
    EXPECT_TRUE(m->IsActive());
}

TEST_F(BandTest, AtMostOneMusicianResignsADay)
{
    QuietMotivation();
    Set("RS_RESIGN_CONSIDER_THRESHOLD", 0.3f);
    // One day is enough, so all three are ready to go on the first day, yet only one leaves per
    // day; the first hired goes first.
    Set("RS_MUSICIAN_RESIGN_MINDAYS", 1.0f);
    Set("RS_RESIGNATION_MORALE_BOOST", 0.0f);
    for (INSTRUMENT i : {INSTRUMENT_DRUMS, INSTRUMENT_BASS, INSTRUMENT_GUITAR})
        SetMotivation(Hire(i), -0.5f);
    const std::vector<SIM_Musician*> hired = SIM_GetBand()->GetMembers();

    SIM_GetBand()->NextDay();
    EXPECT_EQ(SIM_GetBand()->GetMembers().size(), 2u);
    EXPECT_FALSE(hired[0]->IsActive());
    // NextDay clears the flag once the day is over, so another member may leave the next day.
    EXPECT_FALSE(SIM_Musician::BResignationPending) << "cleared after the band's day";
    SIM_GetBand()->NextDay();
    EXPECT_EQ(SIM_GetBand()->GetMembers().size(), 1u);
    EXPECT_EQ(screens.Count("RemoveBandIcon"), 2);
    // Two days, two leavers: the third is still a member, and the two who left remain in All,
    // inactive.
    EXPECT_EQ(SIM_Musician::All.size(), 3u) << "those who left stay, inactive";
}

TEST_F(BandTest, ResigningLeavesTheBandAndCheersUpTheRest)
{
    QuietMotivation();
    Set("RS_RESIGNATION_MORALE_BOOST", 0.1f);
    Set("RS_MOTIVATION_DEGRADE", 0.9f);
    Set("RS_RESIGN_FAME_REDUCTION_PERCENTAGE", 0.1f);
    Set("RS_RESIGN_FAME_DEGRADE", 1.0f);
    // A fame effect of 100 with a 10% resign reduction leaves 90 after the resignation.
    SIM_GetFame()->AddEffect(100.0f, 1.0f, "test");
    SIM_Musician* a = Hire(INSTRUMENT_DRUMS);
    SIM_Musician* b = Hire(INSTRUMENT_BASS);
    SIM_Musician* c = Hire(INSTRUMENT_GUITAR);
    screens.Clear();
    c->Resign();
    EXPECT_FALSE(c->IsActive());
    EXPECT_EQ(SIM_GetBand()->GetMembers(), (std::vector<SIM_Musician*> {a, b}));
    EXPECT_EQ(SIM_Relationship::All.size(), 1u);
    EXPECT_TRUE(SIM_Musician::BResignationPending);
    EXPECT_TRUE(screens.Has("RemoveBandIcon"));
    EXPECT_TRUE(screens.Has("OpenResignation 10"));
    EXPECT_NEAR(SIM_GetFame()->GetFame(), 90.0f, 1e-4f);
    // The morale boost goes to those who stay, as an effect named "resignation", and not to the
    // leaver.
    EXPECT_TRUE(HasEffectNamed(a->GetMotivationAttribute(), "resignation"));
    EXPECT_TRUE(HasEffectNamed(b->GetMotivationAttribute(), "resignation"));
    EXPECT_FALSE(HasEffectNamed(c->GetMotivationAttribute(), "resignation"));
    EXPECT_EQ(c->GetIcon(), nullptr);

    screens.Clear();
    c->Resign(); // already gone: nothing more happens
    EXPECT_TRUE(screens.calls.empty());
}

// A member who walks out is told on the morning's page: who, and what the line-up now
// lacks before the band may rehearse and play; a new day's pass starts with nobody gone.
TEST_F(BandTest, TheMorningNoticeSaysWhoLeftAndWhatTheLineUpNowLacks)
{
    struct Case {
        const char* what;
        std::vector<INSTRUMENT> lineUp;
        size_t leaver; // index into the line-up
        const char* shortfall;
    };
    const Case cases[] = {
        {"a lead of two", {INSTRUMENT_DRUMS, INSTRUMENT_BASS, INSTRUMENT_GUITAR, INSTRUMENT_KEYBOARD}, 2, ""},
        {"the drummer", {INSTRUMENT_DRUMS, INSTRUMENT_BASS, INSTRUMENT_GUITAR}, 0, "a drummer"},
        {"the only lead", {INSTRUMENT_DRUMS, INSTRUMENT_BASS, INSTRUMENT_SAXOPHONE}, 2,
         "a guitar, keyboard or saxophone player"},
        {"the bassist of a band without a drummer", {INSTRUMENT_BASS, INSTRUMENT_GUITAR}, 0,
         "a drummer and a bass player"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The line-up and the day's departures are both cleared, so each case starts with an empty
        // notice.
        SIM_GetBand()->ClearMembers();
        SIM_GetBand()->ClearDepartures();
        EXPECT_EQ(SIM_GetBand()->DepartureNotice(), "");
        std::vector<SIM_Musician*> band;
        for (INSTRUMENT instrument : c.lineUp)
            band.push_back(Hire(instrument));
        band[c.leaver]->Resign();
        // The shortfall names what the line-up still needs: drums, bass and one of guitar,
        // keyboard or saxophone. Losing one of two leads leaves nothing lacking.
        EXPECT_EQ(SIM_GetBand()->LineUpShortfall(), c.shortfall);
        const std::string notice = SIM_GetBand()->DepartureNotice();
        // The notice begins with the leaver's full name, then carries the plays-on or the need
        // text, depending on whether the band is still valid.
        EXPECT_EQ(notice.find(band[c.leaver]->GetFullName()), 0u) << notice;
        const bool playsOn = std::string(c.shortfall).empty();
        EXPECT_EQ(SIM_GetBand()->Valid(), playsOn);
        EXPECT_NE(notice.find(GTranslation::GetString(playsOn ? "RESIGN_NOTICE_PLAYS_ON" : "RESIGN_NOTICE_NEED")),
                  std::string::npos)
            << notice;
        // The rehearsal tooltip built from the shortfall must contain it; for an empty shortfall,
        // find gives 0 and the check holds.
        EXPECT_NE(SIM_GetBand()->ShortfallText("TOOLTIP_REHEARSAL_INVALIDBAND").find(c.shortfall), std::string::npos);
        SIM_Musician::BResignationPending = false;
    }
    SIM_GetSim()->Process();
    EXPECT_TRUE(SIM_GetBand()->GetDepartures().empty()) << "a new day's pass starts with nobody gone";
}

// Firing and resigning are one way out of the band: inactive, out of the line-up, the
// possessions freed, the messages and icon gone, and the same share of the fame lost; only
// a resignation brings the notice and cheers the rest up, and only a member can be fired.
TEST_F(BandTest, FiredOrResignedAMemberLeavesTheSameWay)
{
    QuietMotivation();
    Set("RS_RESIGNATION_MORALE_BOOST", 0.1f);
    Set("RS_RESIGN_FAME_REDUCTION_PERCENTAGE", 0.2f);
    Set("RS_RESIGN_FAME_DEGRADE", 1.0f);
    for (const bool fired : {true, false}) {
        SCOPED_TRACE(fired ? "fired" : "resigned");
        SIM_GetFame()->Clear();
        // Fame starts at 50 each round; a 20% reduction on leaving gives 40 whether the member is
        // fired or resigns.
        SIM_GetFame()->AddEffect(50.0f, 1.0f, "test");
        SIM_Musician* stays = Hire(INSTRUMENT_DRUMS);
        SIM_Musician* goes = Hire(INSTRUMENT_BASS);
        SIM_Asset* bass = SIM_Asset::GetByName("starter bass");
        ASSERT_NE(bass, nullptr);
        // Buying the starter bass puts it among the bass player's possessions, which leaving must
        // free again.
        bass->Purchase(false);
        ASSERT_EQ(goes->GetPossesions(), (std::vector<SIM_Asset*> {bass}));
        // A message tied to the leaver must be gone once he has left.
        SIM_Message::AddMessage("a word before leaving", goes);
        screens.Clear();
        if (fired)
            EXPECT_TRUE(SIM_GetBand()->Fire(goes));
        else
            goes->Resign();
        EXPECT_FALSE(goes->IsActive());
        EXPECT_FALSE(SIM_GetBand()->IsMember(goes));
        EXPECT_FALSE(bass->IsOwned());
        EXPECT_TRUE(std::none_of(SIM_Message::All.begin(), SIM_Message::All.end(),
                                 [goes](const SIM_Message* m) { return m->GetMusician() == goes; }));
        EXPECT_EQ(screens.Count("RemoveBandIcon"), 1);
        EXPECT_NEAR(SIM_GetFame()->GetFame(), 40.0f, 1e-4f);
        EXPECT_EQ(screens.Has("OpenResignation 10"), !fired);
        EXPECT_EQ(SIM_Musician::BResignationPending, !fired);
        EXPECT_EQ(HasEffectNamed(stays->GetMotivationAttribute(), "resignation"), !fired);
        // Gone already, or never in the band: nothing more happens.
        screens.Clear();
        // Fire returns false for someone no longer in the band and for null, with no screen call
        // and no further loss of fame.
        EXPECT_FALSE(SIM_GetBand()->Fire(goes));
        EXPECT_FALSE(SIM_GetBand()->Fire(nullptr));
        EXPECT_TRUE(screens.calls.empty());
        EXPECT_NEAR(SIM_GetFame()->GetFame(), 40.0f, 1e-4f);
        // Fires the remaining drummer and clears the flag, so the second round starts with an
        // empty band.
        SIM_GetBand()->Fire(stays);
        SIM_Musician::BResignationPending = false;
    }
}
