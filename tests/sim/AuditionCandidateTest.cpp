// Audition candidates made from rows: names, gender and portrait, the personalities the
// game knows, song element, ability against the band's musicianship, and a possession
// taken from the asset catalogue as it is when the candidate is made; and the chemistry
// advice the members give on the candidates.
#include "career/SIM_Asset.h"
#include "career/SIM_SongElement.h"
#include "sim/BandFixture.h"
#include "sim/SIM_Auditionee.h"
#include "sim/SIM_Finances.h"
#include "sim/SIM_MusicianFactory.h"
#include "sim/SIM_Names.h"
#include "sim/SIM_PortraitDatabase.h"

#include <algorithm>
#include <memory>
#include <set>

namespace {

// An asset of the catalogue with just a name.
struct NamedAsset : SIM_Asset {
    explicit NamedAsset(const std::string& n) { name = n; }
};

class AuditionCandidateTest : public BandTest {
protected:
    void TearDown() override
    {
        for (SIM_Musician* m : made)
            delete m;
        BandTest::TearDown();
    }
    void UseRows(const std::string& rows)
    {
        resources.Write(SIM_Auditionee::File, "Columns: marker, instrument...\n" + rows);
        SIM_Auditionee::Open();
    }
    SIM_Musician* Create(INSTRUMENT instrument)
    {
        SIM_Musician* m = SIM_Auditionee::CreateFromAvailable(instrument);
        if (m)
            made.push_back(m);
        return m;
    }
    static void SetMusicianship(float value)
    {
        SIM_GetBand()->GetAttributes().GetNamedValue("band_musicianship")->SetValue(value);
    }
    static bool Contains(const std::vector<std::string>& list, const std::string& name)
    {
        return std::find(list.begin(), list.end(), name) != list.end();
    }

    std::vector<SIM_Musician*> made;
};

} // namespace

TEST_F(AuditionCandidateTest, ACandidateTakesEverythingFromItsRow)
{
    NamedAsset guitar("red guitar");
    UseRows("#,DRUMS,MALE,uptempo,0.5,red guitar,none\n"
            "#,GUITAR,FEMALE,uptempo,0.8,red guitar,lazy,none,,shy\n");
    const std::string forename = SIM_Auditionee::Available.back()->GetForename();
    const std::string surname = SIM_Auditionee::Available.back()->GetSurname();
    const float potential = SIM_Auditionee::Available.back()->GetPotential();
    SetMusicianship(0.5f);

    SIM_Musician* m = Create(INSTRUMENT_GUITAR);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->GetInstrument(), INSTRUMENT_GUITAR);
    EXPECT_EQ(m->GetGender(), SIM_GENDER_FEMALE);
    EXPECT_EQ(m->GetForeName(), forename);
    EXPECT_EQ(m->GetFullName(), forename + " " + surname);
    const std::string face = m->GetMoodPortrait(SIM_Musician::MOOD_NEUTRAL);
    ASSERT_GT(face.size(), std::string("_neutral.jpg").size());
    const std::string base = face.substr(0, face.size() - std::string("_neutral.jpg").size());
    EXPECT_EQ(face, base + "_neutral.jpg");
    EXPECT_TRUE(Contains(SIM_GetPortraits()->GetAllFemale(), base)) << base;
    EXPECT_FALSE(Contains(SIM_GetPortraits()->GetFreeFemale(), base)) << "the face is taken";

    // "lazy" is a personality although its name is short; "none" and empty cells are not.
    ASSERT_EQ(m->GetPersonalities().size(), 2u);
    EXPECT_TRUE(m->HasPersonality("lazy"));
    EXPECT_TRUE(m->HasPersonality("shy"));
    ASSERT_NE(SIM_SongElement::GetByName("uptempo"), nullptr);
    EXPECT_EQ(m->GetSongElement(), SIM_SongElement::GetByName("uptempo"));
    EXPECT_FLOAT_EQ(m->GetAbility(), 0.8f * 0.5f);
    EXPECT_FLOAT_EQ(m->GetMaxAbility(), potential);
    EXPECT_EQ(m->GetPossesions(), (std::vector<SIM_Asset*> {&guitar}));
    EXPECT_FALSE(SIM_GetBand()->IsMember(m));

    // The row is used up; the drummer's row is still there.
    ASSERT_EQ(SIM_Auditionee::Available.size(), 1u);
    EXPECT_EQ(SIM_Auditionee::Available.front()->GetInstrument(), INSTRUMENT_DRUMS);
    EXPECT_TRUE(screens.reports.empty()) << screens.reports.front();
}

TEST_F(AuditionCandidateTest, AbilityFollowsTheBandsMusicianshipFromAFloorOfATenth)
{
    NamedAsset guitar("red guitar");
    const std::pair<float, float> cases[] = {{0.0f, 0.1f}, {0.05f, 0.1f}, {0.6f, 0.6f}, {1.0f, 1.0f}};
    for (const auto& [musicianship, factor] : cases) {
        UseRows("#,BASS,MALE,uptempo,0.5,red guitar,none\n");
        SetMusicianship(musicianship);
        SIM_Musician* m = Create(INSTRUMENT_BASS);
        ASSERT_NE(m, nullptr);
        EXPECT_FLOAT_EQ(m->GetAbility(), 0.5f * factor) << musicianship;
    }
    // A factor that would lift ability above 1 is clamped.
    UseRows("#,BASS,MALE,uptempo,3.0,red guitar,none\n");
    SetMusicianship(0.9f);
    EXPECT_FLOAT_EQ(Create(INSTRUMENT_BASS)->GetAbility(), 1.0f);
}

TEST_F(AuditionCandidateTest, NamesTheTablesDoNotKnowAreReportedAndLeftOut)
{
    UseRows("#,SAXOPHONE,MALE,no such riff,0.5,no such horn,ambitious,grumpy\n");
    SIM_Musician* m = Create(INSTRUMENT_SAXOPHONE);
    ASSERT_NE(m, nullptr);
    EXPECT_TRUE(m->HasPersonality("ambitious"));
    EXPECT_EQ(m->GetPersonalities().size(), 1u);
    EXPECT_EQ(m->GetSongElement(), nullptr);
    EXPECT_TRUE(m->GetPossesions().empty());
    // The unknown personality and the missing possession are assertions; the missing
    // song element is a warning.
    EXPECT_EQ(screens.Alerts().size(), 2u);
    EXPECT_EQ(std::count(screens.reports.begin(), screens.reports.end(), "GWarning Song element not found"), 1);
}

TEST_F(AuditionCandidateTest, APossessionComesFromTheCatalogueAsItIsWhenTheCandidateIsMade)
{
    // A new game reads the rows before it reloads the asset catalogue: the rows keep
    // names only, so a candidate made afterwards holds an asset of the new catalogue.
    UseRows("#,GUITAR,MALE,uptempo,0.5,starter guitar,none\n#,GUITAR,MALE,uptempo,0.5,starter guitar,none\n");
    SIM_Asset::Open();
    SIM_Asset* reloaded = SIM_Asset::GetByName("starter guitar");
    ASSERT_NE(reloaded, nullptr);
    SIM_Musician* m = Create(INSTRUMENT_GUITAR);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->GetPossesions(), (std::vector<SIM_Asset*> {reloaded}));

    // The same through a whole new game, whose catalogue holds the row's asset.
    SIM_GetSim()->Reset();
    made.clear(); // the new game deleted every musician
    SIM_Musician* again = Create(INSTRUMENT_GUITAR);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->GetPossesions(), (std::vector<SIM_Asset*> {SIM_Asset::GetByName("starter guitar")}));
    EXPECT_TRUE(screens.Alerts().empty()) << screens.Alerts().front();
}

TEST_F(AuditionCandidateTest, OneAuditionsThreeCandidatesHaveThreeFaces)
{
    NamedAsset guitar("red guitar");
    UseRows("#,GUITAR,MALE,uptempo,0.5,red guitar,none\n#,GUITAR,MALE,uptempo,0.5,red guitar,none\n"
            "#,GUITAR,MALE,uptempo,0.5,red guitar,none\n");
    std::set<std::string> faces;
    for (int i = 0; i < 3; ++i) {
        SIM_Musician* m = Create(INSTRUMENT_GUITAR);
        ASSERT_NE(m, nullptr);
        faces.insert(m->GetMoodPortrait(SIM_Musician::MOOD_HAPPY));
    }
    EXPECT_EQ(faces.size(), 3u);
}

TEST_F(AuditionCandidateTest, NoRowOfTheInstrumentGivesNoCandidate)
{
    UseRows("#,GUITAR,MALE,uptempo,0.5,red guitar,none\n");
    screens.Clear();
    EXPECT_EQ(Create(INSTRUMENT_DRUMS), nullptr);
    EXPECT_EQ(screens.Alerts().size(), 1u);
}

TEST_F(AuditionCandidateTest, AFactoryMusicianHasTheInstrumentAGenderAFaceAndAName)
{
    for (int i = 0; i < 6; ++i) {
        SIM_Musician* m = SIM_MusicianFactory::CreateMusician(INSTRUMENT_SAXOPHONE);
        ASSERT_NE(m, nullptr);
        made.push_back(m);
        EXPECT_EQ(m->GetInstrument(), INSTRUMENT_SAXOPHONE);
        const bool female = m->GetGender() == SIM_GENDER_FEMALE;
        EXPECT_TRUE(female || m->GetGender() == SIM_GENDER_MALE);
        EXPECT_TRUE(Contains(female ? SIM_GetPortraits()->GetAllFemale() : SIM_GetPortraits()->GetAllMale(),
                             m->SIM_Person::GetPortraitTexture()));
        // Screens draw the mood's picture: every mood has the face's own.
        const std::string face = m->SIM_Person::GetPortraitTexture();
        EXPECT_EQ(m->GetMoodPortrait(SIM_Musician::MOOD_VERYSAD), face + "_vsad.jpg");
        EXPECT_EQ(m->GetMoodPortrait(SIM_Musician::MOOD_HAPPY), face + "_happy.jpg");
        EXPECT_EQ(m->GetPortraitTexture(), m->GetMoodPortrait(m->GetMood()));
        EXPECT_FALSE(m->GetForeName().empty());
        EXPECT_EQ(m->GetFullName(), m->GetForeName() + " " + m->GetSurName());
    }
    EXPECT_TRUE(screens.reports.empty()) << screens.reports.front();
}

// An audition brings three candidates and costs "AUDITION_COST" once, when anyone came; it
// is held only for a real instrument no member plays, with the cost in the cash.
TEST_F(AuditionCandidateTest, AnAuditionCostsItsFeeOnceAndIsHeldOnlyWhenItCanBe)
{
    NamedAsset guitar("red guitar");
    UseRows("#,GUITAR,MALE,uptempo,0.5,red guitar,none\n#,GUITAR,FEMALE,uptempo,0.6,red guitar,none\n"
            "#,GUITAR,MALE,uptempo,0.7,red guitar,none\n#,GUITAR,MALE,uptempo,0.8,red guitar,none\n");
    SIM_GetGlobalVariables()->Set("AUDITION_COST", 75.0f);
    EXPECT_FLOAT_EQ(SIM_Auditionee::GetAuditionCost(), 75.0f);
    Hire(INSTRUMENT_DRUMS);

    const struct {
        const char* why;
        INSTRUMENT instrument;
        float cash;
        bool held;
        const char* refusal; // what the refusal says; null when held
    } cases[] = {
        {"a drummer plays already", INSTRUMENT_DRUMS, 1000.0f, false, "AUDITION_FILLED_TOOLTIP"},
        {"the player character sings", INSTRUMENT_VOCALS, 1000.0f, false, "AUDITION_RIZA_TOOLTIP"},
        {"no instrument", INSTRUMENT_NONE, 1000.0f, false, "AUDITION_RIZA_TOOLTIP"},
        {"a cent short", INSTRUMENT_GUITAR, 74.99f, false, "AUDITIONS_NOMONEY"},
        {"exactly the cost", INSTRUMENT_GUITAR, 75.0f, true, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        SIM_GetFinances()->SetCash(c.cash);
        EXPECT_EQ(SIM_Auditionee::CanAudition(c.instrument), c.held);
        EXPECT_EQ(SIM_Auditionee::MayAudition(c.instrument).why, c.refusal ? Worded(c.refusal) : "");
        const SIM_Auditionee::Candidates candidates = SIM_Auditionee::HoldAudition(c.instrument);
        int came = 0;
        for (SIM_Musician* m : candidates)
            if (m) {
                made.push_back(m);
                ++came;
            }
        EXPECT_EQ(came, c.held ? 3 : 0);
        EXPECT_FLOAT_EQ(SIM_GetFinances()->GetCash(), c.held ? c.cash - 75.0f : c.cash);
    }
    EXPECT_TRUE(screens.Alerts().empty()) << screens.Alerts().front();

    // No row of the instrument at all: no one comes and nothing is paid.
    SIM_GetFinances()->SetCash(1000.0f);
    const SIM_Auditionee::Candidates none = SIM_Auditionee::HoldAudition(INSTRUMENT_BASS);
    EXPECT_TRUE(std::all_of(none.begin(), none.end(), [](const SIM_Musician* m) { return m == nullptr; }));
    EXPECT_FLOAT_EQ(SIM_GetFinances()->GetCash(), 1000.0f);
}

// A card says its candidate brings a new song skill only when it is new to the band: not
// known, not brought by a member, and not offered by an earlier card on the same page.
TEST_F(AuditionCandidateTest, OnlyASkillNewToTheBandAndThePageIsOffered)
{
    // Two pieces a new band cannot write with yet.
    SIM_SongElement* piece = nullptr;
    SIM_SongElement* other = nullptr;
    for (SIM_SongElement* e : SIM_SongElement::All)
        if (!e->IsAvailable() && !piece)
            piece = e;
        else if (!e->IsAvailable() && !other)
            other = e;
    ASSERT_NE(piece, nullptr);
    ASSERT_NE(other, nullptr);
    auto candidate = [&](SIM_SongElement* element) {
        auto* m = new SIM_Musician;
        m->SetSongElement(element);
        made.push_back(m);
        return m;
    };
    SIM_Musician* first = candidate(piece);
    SIM_Musician* same = candidate(piece);
    SIM_Musician* different = candidate(other);
    SIM_Musician* none = candidate(nullptr);
    struct Case {
        const char* what;
        const SIM_Musician* who;
        std::vector<const SIM_Musician*> before;
        bool known, memberBrings, brings;
    };
    const Case cases[] = {
        {"new to all", first, {}, false, false, true},
        {"already known", first, {}, true, false, false},
        {"a member brings it", first, {}, false, true, false},
        {"an earlier card offered it", same, {first}, false, false, false},
        {"the first of two offers it", first, {}, false, false, true},
        {"a different one beside it", different, {first, same}, false, false, true},
        {"no skill at all", none, {first}, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.known)
            piece->UnlockElement(none);
        SIM_Musician* member = nullptr;
        if (c.memberBrings) {
            member = candidate(piece);
            made.pop_back();
            SIM_GetBand()->AddMusician(member);
        }
        EXPECT_EQ(SIM_Auditionee::BringsNewSkill(c.who, c.before), c.brings);
        if (member)
            SIM_GetBand()->RemoveMusician(member);
        delete member;
        if (c.known)
            piece->RelockElement(none);
        ASSERT_FALSE(piece->IsAvailable());
    }
}

// ---- chemistry advice ----

TEST_F(AuditionCandidateTest, AdviceKeepsTheStrongestTwoPairs)
{
    Set("RS_CHEMISTRY_CLASH_THRESHOLD", 0.6f);
    Set("RS_CHEMISTRY_MATCH_THRESHOLD", 0.15f);
    SIM_Musician a, b, x, y, z;
    auto set = [](SIM_Musician& m, float c) { m.SetChemistry(c); };
    const struct {
        const char* name;
        std::vector<float> members;    // chemistry of a, b
        std::vector<float> candidates; // chemistry of x, y, z
        SIM_Musician* best;
        SIM_Musician* second;
    } cases[] = {
        {"empty band", {}, {0.5f, 0.5f, 0.5f}, nullptr, nullptr},
        {"one clash only", {0.0f}, {0.9f, 0.3f, 0.4f}, &x, nullptr},
        {"a match outweighs a clash", {0.0f}, {0.7f, 0.05f, 0.3f}, &y, &x},
        {"ties keep the first", {0.5f, 0.5f}, {0.5f, 0.3f, 0.3f}, &x, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<SIM_Musician*> members, candidates;
        SIM_Musician* ms[] = {&a, &b};
        SIM_Musician* cs[] = {&x, &y, &z};
        for (size_t i = 0; i < c.members.size(); ++i) {
            set(*ms[i], c.members[i]);
            members.push_back(ms[i]);
        }
        for (size_t i = 0; i < c.candidates.size(); ++i) {
            set(*cs[i], c.candidates[i]);
            candidates.push_back(cs[i]);
        }
        const auto [best, second] = SIM_PotentialChemistryAdvice::Choose(members, candidates);
        EXPECT_EQ(best.candidate, c.best);
        if (c.second || std::string(c.name) != "ties keep the first")
            EXPECT_EQ(second.candidate, c.second);
        else
            EXPECT_EQ(second.member, &b); // the same candidate seen by the second member
    }
}

TEST_F(AuditionCandidateTest, AdviceIsAQuotedTextAboutTheCandidate)
{
    Set("RS_CHEMISTRY_CLASH_THRESHOLD", 0.6f);
    Set("RS_CHEMISTRY_MATCH_THRESHOLD", 0.15f);
    SIM_Musician member, candidate;
    candidate.SetName("Ada", "Quill");
    for (float chemistry : {0.9f, 0.05f}) { // a clash, then a match
        member.SetChemistry(0.0f);
        candidate.SetChemistry(chemistry);
        const std::string advice = SIM_PotentialChemistryAdvice {&member, &candidate, 1.0f}.GetAdvice();
        ASSERT_GE(advice.size(), 2u);
        EXPECT_EQ(advice.front(), '"');
        EXPECT_EQ(advice.back(), '"');
        EXPECT_NE(advice.find("Ada Quill"), std::string::npos) << advice;
    }
}
