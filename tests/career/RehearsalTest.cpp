// Rehearsal rooms, a rehearsal day (held or called off), and each musician's readiness
// per song with its daily fade.
#include "career/CareerFixture.h"

#include "career/SIM_Rehearsal.h"
#include "career/SIM_RehearsalVenue.h"
#include "engine/GTranslation.h"
#include "engine/IniLoader.h"
#include "sim/SIM_Fame.h"
#include "sim/SIM_Finances.h"
#include "sim/SIM_Message.h"
#include "sim/SIM_Statistics.h"

#include <chrono>
#include <cmath>

namespace {
// Fixture over CareerTest with helpers that load room rows, fetch a room by index, read a pair's
// relationship value and gather the cancellation texts the members may say.
class RehearsalTest : public CareerTest {
protected:
    // Replaces the rooms with these rows.
    void UseRooms(std::initializer_list<const char*> rows)
    {
        // The table is written before Open so that Open reads these rows in place of the current
        // ones.
        WriteTable(SIM_RehearsalVenue::File, rows);
        SIM_RehearsalVenue::Open();
    }
    // at() throws std::out_of_range for an index past the end, so a missing room fails the test
    // instead of reading past the list.
    static SIM_RehearsalVenue* Room(size_t i) { return SIM_RehearsalVenue::All.at(i); }
    static float Relationship(SIM_Musician* a, SIM_Musician* b)
    {
        // The tests treat 0.0 as the value of a pair who never met, so a nonzero value shows the
        // rehearsal brought them together.
        return SIM_Relationship::GetRelationship(a, b)->GetValue();
    }
    static std::vector<std::string> CancelledTexts()
    {
        IniLoader section;
        // The section's keys are read as "0" up to GetNumKeys() - 1.
        section.LoadSection("REHEARSAL_COMMENT_CANCELLED", "data/strings.ini");
        std::vector<std::string> texts;
        for (int i = 0; i < section.GetNumKeys(); ++i)
            texts.push_back("\"" + section.GetValue(std::to_string(i)) + "\"");
        return texts;
    }
};
}

// Columns read: name, GUI name, quoted description, level, minimum, maximum, cost, image, a cell
// skipped, then quoted "name,value,degrade" modifiers; the bare row ends in an empty cell and gets
// none.
TEST_F(RehearsalTest, RoomRowsReadEveryColumnAndTheirModifiers)
{
    UseRooms({"garage,The garage,\"Cold, damp\",2,10.5,40,25,garage.jpg,ignored,\"band_rehearsal,0.2,0\","
              "\"band_stress,0.1,RS_STRESS_DEGRADE\"",
              "bare,Bare,Nothing,1,0,5,0,bare.jpg,"});
    ASSERT_EQ(SIM_RehearsalVenue::All.size(), 2u);
    const SIM_RehearsalVenue* garage = Room(0);
    EXPECT_EQ(garage->GetName(), "garage");
    EXPECT_EQ(garage->GetGUIName(), "The garage");
    EXPECT_EQ(garage->GetDescription(), "Cold, damp");
    EXPECT_EQ(garage->GetLevel(), 2);
    EXPECT_FLOAT_EQ(garage->GetMinimum(), 10.5f);
    EXPECT_FLOAT_EQ(garage->GetMaximum(), 40.0f);
    EXPECT_FLOAT_EQ(garage->GetCost(), 25.0f);
    EXPECT_EQ(garage->GetImage(), "garage.jpg");
    ASSERT_EQ(garage->GetModifiers().size(), 2u);
    EXPECT_EQ(garage->GetModifiers()[0].GetName(), "band_rehearsal");
    EXPECT_FLOAT_EQ(garage->GetModifiers()[0].GetValue(), 0.2f);
    EXPECT_EQ(garage->GetModifiers()[1].GetName(), "band_stress");
    // A degrade given as a name is looked up among the global variables.
    EXPECT_FLOAT_EQ(garage->GetModifiers()[1].GetDegrade(), SIM_GetGlobalVariables()->Get("RS_STRESS_DEGRADE"));
    // Each modifier takes the room's name as its debug name.
    EXPECT_EQ(garage->GetModifiers()[1].GetDebugName(), "garage");
    EXPECT_TRUE(Room(1)->GetModifiers().empty());
    EXPECT_TRUE(screens.reports.empty());
}

TEST_F(RehearsalTest, ARoomPleasesOrAnnoysByItsLevelAgainstTheExpectedOne)
{
    // Each level of difference is worth 0.05 and the result is held to [-0.1, 0.2].
    Set("RS_MOTIVE_EFFECT_REHEARSAL", 0.05f);
    Set("RS_MOTIVE_EFFECT_REHEARSAL_MIN", -0.1f);
    Set("RS_MOTIVE_EFFECT_REHEARSAL_MAX", 0.2f);
    // Fame 60 times the musician's ego, truncated to e, is the value a room's minimum..maximum
    // range must contain for its level to be the one expected.
    SIM_GetFame()->AddEffect(60.0f, 1.0f, "test");
    SIM_Musician* m = Make(INSTRUMENT_DRUMS);
    const int e = static_cast<int>(60.0f * m->GetEgo());
    const std::string holds = std::to_string(e - 1) + "," + std::to_string(e + 1);
    // The holds range brackets e; the misses range starts one above it.
    const std::string misses = std::to_string(e + 1) + "," + std::to_string(e + 10);
    struct Case {
        const char* what;
        std::vector<std::string> others; // "level,minimum,maximum" of the other rooms
        int level;                       // of the room asked
        float effect;
    };
    // Worked cases: level 5 against an expected 3 gives 2 × 0.05 = 0.1; 5 against 4 gives 0.05;
    // with no match 0 is expected, so level 2 gives 0.1; 0 against 6 would be -0.3, held to -0.1;
    // 10 against 0 would be 0.5, held to 0.2.
    const Case cases[] = {
        {"a better room than expected", {"3," + holds}, 5, 0.1f},
        {"the last room that matches sets the expectation", {"2," + holds, "4," + holds}, 5, 0.05f},
        {"the bounds are inclusive", {"4," + std::to_string(e) + "," + std::to_string(e)}, 5, 0.05f},
        {"no room matches: nothing is expected", {"4," + misses}, 2, 0.1f},
        {"a much worse room, at the lower limit", {"6," + holds}, 0, -0.1f},
        {"a much better room, at the upper limit", {"0," + holds}, 10, 0.2f},
    };
    for (const Case& c : cases) {
        // Close empties the room list so one case's rooms cannot set the next case's expectation.
        SIM_RehearsalVenue::Close();
        for (const std::string& other : c.others)
            (new SIM_RehearsalVenue)->ReadRow("#,other,Other,x," + other + ",0,x.jpg,\n");
        auto* asked = new SIM_RehearsalVenue;
        // The asked room's -9,-9 range can never contain e, so it never sets the expectation
        // itself.
        asked->ReadRow("#,asked,Asked,x," + std::to_string(c.level) + ",-9,-9,0,x.jpg,\n");
        EXPECT_NEAR(asked->GetMotivation(m), c.effect, 1e-6f) << c.what;
    }
    // Without a musician there is nothing to expect, so the effect is zero.
    EXPECT_EQ(Room(0)->GetMotivation(nullptr), 0.0f);
}

TEST_F(RehearsalTest, AHeldRehearsalPaysMeetsCutsBoredomAndRaisesEveryonesReadiness)
{
    // The room costs 100 and carries a 0.3 rehearsal, a 0.1 stress step with degrade 0.9, and a
    // hype modifier that the rehearsal must leave unused.
    UseRooms({"room,Room,x,0,0,0,100,x.jpg,,\"band_rehearsal,0.3,0\",\"band_stress,0.1,0.9\",\"band_hype,0.5,0.9\""});
    // Boredom 0.5 less 0.05 gives the 0.45 checked for each member.
    Set("RS_BOREDOM_REDUCT_REHEARSAL", 0.05f);
    SIM_Musician* drums = Hire(INSTRUMENT_DRUMS);
    SIM_Musician* bass = Hire(INSTRUMENT_BASS);
    SIM_Musician* guitar = Hire(INSTRUMENT_GUITAR);
    SIM_Song* retired = SIM_Song::CreateNew(0.5f);
    // The retired song must get no readiness entry.
    retired->Retire();
    for (SIM_Musician* m : {drums, bass, guitar})
        m->SetBoredom(0.5f);
    SIM_Message::AddMessage("yesterday's news", drums);
    const float cash = SIM_GetFinances()->GetCash();
    const float hype = SIM_GetBand()->GetValue("band_hype");
    // Cleared so only the calls made by the rehearsal are counted below.
    screens.Clear();

    SIM_Rehearsal* r = SIM_Rehearsal::Create(Room(0));
    ASSERT_NE(r, nullptr);
    EXPECT_FALSE(r->IsCancelled());
    EXPECT_EQ(SIM_Rehearsal::All, (std::vector<SIM_Rehearsal*> {r}));
    EXPECT_FLOAT_EQ(SIM_GetFinances()->GetCash(), cash - 100.0f);
    EXPECT_EQ(screens.Count("PlaySound data/sounds/cash.ogg"), 1);
    EXPECT_EQ(SIM_GetStatistics()->GetIntCounter(SIM_Statistics::REHEARSALS), 1);
    EXPECT_EQ(SIM_GetStatistics()->GetIntCounter(SIM_Statistics::REHEARSALS_CANCELLED), 0);
    EXPECT_NE(Relationship(drums, bass), 0.0f) << "the band met";
    EXPECT_EQ(SIM_GetBand()->GetValue("band_hype"), hype) << "a rehearsal uses only its two modifiers";
    ASSERT_EQ(r->GetNumEffects(), 3u);
    for (SIM_Musician* m : {drums, bass, guitar}) {
        EXPECT_TRUE(r->ShowedUp(m));
        const SIM_Rehearsal::RehearsalEffect* effect = r->GetEffect(m);
        ASSERT_NE(effect, nullptr);
        EXPECT_FLOAT_EQ(effect->rehearsalValue, 0.3f);
        EXPECT_FLOAT_EQ(effect->stressChange, 0.1f);
        // The motivation change is the room's level-based effect for that musician.
        EXPECT_FLOAT_EQ(effect->motivationChange, Room(0)->GetMotivation(m));
        EXPECT_FLOAT_EQ(m->GetBoredom(), 0.45f);
        for (SIM_Song* s : SIM_Song::All)
            EXPECT_FLOAT_EQ(m->GetRehearsalData()->GetReadiness(s), 0.3f);
        EXPECT_FALSE(m->GetRehearsalData()->HasSong(retired));
        // The value is the mean readiness over songs, so 0.3 on every song gives 0.3, and the band
        // value matches.
        EXPECT_FLOAT_EQ(m->GetRehearsalData()->GetValue(), 0.3f);
    }
    EXPECT_FLOAT_EQ(SIM_GetBand()->GetValue("band_rehearsal"), 0.3f);
    for (const SIM_Message* message : SIM_Message::All)
        EXPECT_NE(message->GetMessageText(), "\"yesterday's news\"") << "the day's messages were cleared first";
    EXPECT_EQ(r->GetEffect(Make(INSTRUMENT_SAXOPHONE)), nullptr) << "not in the band";
    EXPECT_TRUE(screens.Alerts().empty());

    // The night's fade follows when the result window ends the day.
    SIM_GetSim()->EndDay();
    // The night's fade multiplies by _REHEARSAL_DEGRADE: 0.3 × 0.9 = 0.27.
    EXPECT_NEAR(drums->GetRehearsalData()->GetReadiness(SIM_Song::All.front()), 0.27f, 1e-6f);
}

TEST_F(RehearsalTest, AFreeRoomWithoutReadinessStillCountsAsARehearsal)
{
    // There is no band_rehearsal modifier, so readiness gains nothing while stress still moves.
    UseRooms({"park,Park,x,0,0,0,0,x.jpg,,\"band_stress,0.05,0.9\""});
    SIM_Musician* m = Hire(INSTRUMENT_DRUMS);
    screens.Clear();
    SIM_Rehearsal* r = SIM_Rehearsal::Create(Room(0));
    // A room that costs 0 charges nothing, so no cash sound plays.
    EXPECT_FALSE(screens.Has("PlaySound data/sounds/cash.ogg"));
    ASSERT_NE(r->GetEffect(m), nullptr);
    EXPECT_EQ(r->GetEffect(m)->rehearsalValue, 0.0f);
    EXPECT_EQ(m->GetRehearsalData()->GetValue(), 0.0f);
    EXPECT_EQ(SIM_GetStatistics()->GetIntCounter(SIM_Statistics::REHEARSALS), 1);
}

TEST_F(RehearsalTest, ALazyNoShowCallsTheDayOffAndTheOthersHoldItAgainstHim)
{
    UseRooms({"room,Room,x,0,0,0,50,x.jpg,,\"band_rehearsal,0.3,0\",\"band_stress,0.1,0.9\""});
    // At chance 1 every member with the lazy trait stays away.
    Set("RS_LAZY_REHEARSAL_CHANCE", 1.0f);
    Set("REHEARSAL_CANCELLED_DEMOTIVATION", -0.1f);
    Set("RS_REHEARSAL_NOSHOW_RELATE_DAMAGE", -0.2f);
    SIM_Musician* lazy = Hire(INSTRUMENT_DRUMS, 0.5f, {"lazy"});
    SIM_Musician* bass = Hire(INSTRUMENT_BASS);
    SIM_Musician* sleepy = Hire(INSTRUMENT_KEYBOARD, 0.5f, {"lazy"});
    SIM_Musician* guitar = Hire(INSTRUMENT_GUITAR);
    for (SIM_Musician* m : {lazy, bass, sleepy, guitar})
        m->SetBoredom(0.5f);
    const float cash = SIM_GetFinances()->GetCash();
    screens.Clear();

    SIM_Rehearsal* r = SIM_Rehearsal::Create(Room(0));
    EXPECT_TRUE(r->IsCancelled());
    // No-shows are listed in hire order, skipping members who came.
    EXPECT_EQ(r->GetNoShows(), (std::vector<SIM_Musician*> {lazy, sleepy}));
    EXPECT_FALSE(r->ShowedUp(lazy));
    EXPECT_EQ(r->GetEffect(lazy), nullptr);
    EXPECT_FLOAT_EQ(SIM_GetFinances()->GetCash(), cash - 50.0f) << "the room is paid all the same";
    EXPECT_EQ(SIM_GetStatistics()->GetIntCounter(SIM_Statistics::REHEARSALS_CANCELLED), 1);
    EXPECT_EQ(SIM_GetStatistics()->GetIntCounter(SIM_Statistics::REHEARSALS), 0);

    const auto texts = CancelledTexts();
    ASSERT_FALSE(texts.empty());
    // Only those who came speak, in hire order, each with one of the cancellation texts.
    ASSERT_EQ(SIM_Message::All.size(), 2u);
    EXPECT_EQ(SIM_Message::All[0]->GetMusician(), bass);
    EXPECT_EQ(SIM_Message::All[1]->GetMusician(), guitar);
    for (const SIM_Message* message : SIM_Message::All)
        EXPECT_NE(std::find(texts.begin(), texts.end(), message->GetMessageText()), texts.end())
            << message->GetMessageText();

    for (SIM_Musician* m : {bass, guitar}) {
        const SIM_Rehearsal::RehearsalEffect* effect = r->GetEffect(m);
        ASSERT_NE(effect, nullptr);
        // Members who came lose REHEARSAL_CANCELLED_DEMOTIVATION and get no stress, readiness or
        // boredom change.
        EXPECT_FLOAT_EQ(effect->motivationChange, -0.1f);
        EXPECT_EQ(effect->stressChange, 0.0f);
        EXPECT_EQ(effect->rehearsalValue, 0.0f);
        EXPECT_EQ(m->GetRehearsalData()->GetValue(), 0.0f) << "nothing was rehearsed";
        EXPECT_EQ(m->GetBoredom(), 0.5f) << "no boredom cut";
        for (SIM_Musician* absent : {lazy, sleepy}) {
            const float v = Relationship(absent, m);
            // The -0.2 damage is scaled by a factor in [0.9, 1.1], so each value lies between
            // -0.22 and -0.18.
            EXPECT_GE(v, 1.1f * -0.2f - 1e-6f);
            EXPECT_LE(v, 0.9f * -0.2f + 1e-6f);
        }
    }
    EXPECT_EQ(Relationship(bass, guitar), 0.0f) << "no meeting";
    EXPECT_EQ(Relationship(lazy, sleepy), 0.0f) << "the two who stayed away do not blame each other";
    EXPECT_TRUE(screens.Alerts().empty());
}

// Two checks: with chance 1 a band without a lazy member always rehearses, and with chance 0 a
// lazy member still turns up.
TEST_F(RehearsalTest, WithoutALazyMemberNoRehearsalIsCalledOff)
{
    UseRooms({"room,Room,x,0,0,0,0,x.jpg,"});
    Set("RS_LAZY_REHEARSAL_CHANCE", 1.0f);
    Hire(INSTRUMENT_DRUMS, 0.5f, {"energetic"});
    Hire(INSTRUMENT_BASS);
    // Ten tries so a random cancellation would very likely show.
    for (int i = 0; i < 10; ++i)
        EXPECT_FALSE(SIM_Rehearsal::Create(Room(0))->IsCancelled());
    Set("RS_LAZY_REHEARSAL_CHANCE", 0.0f);
    Hire(INSTRUMENT_GUITAR, 0.5f, {"lazy"});
    for (int i = 0; i < 10; ++i)
        EXPECT_FALSE(SIM_Rehearsal::Create(Room(0))->IsCancelled());
}

TEST_F(RehearsalTest, ReadinessFadesEveryDay)
{
    SIM_Musician* m = Hire(INSTRUMENT_DRUMS);
    SIM_Song* song = SIM_Song::All.front();
    // Only one song with readiness 1 is left, so GetValue equals that song's readiness.
    m->GetRehearsalData()->Clear();
    m->GetRehearsalData()->AddSong(song, 1.0f);
    ASSERT_FLOAT_EQ(SIM_GetGlobalVariables()->Get("_REHEARSAL_DEGRADE"), 0.9f);
    EndDays(1);
    EXPECT_NEAR(m->GetRehearsalData()->GetReadiness(song), 0.9f, 1e-6f);
    // Five days in all: 0.9^5 = 0.59049.
    EndDays(4);
    EXPECT_NEAR(m->GetRehearsalData()->GetReadiness(song), 0.59049f, 1e-5f);
    EXPECT_NEAR(m->GetRehearsalData()->GetValue(), 0.59049f, 1e-5f);
    Set("_REHEARSAL_DEGRADE", 0.0f);
    EndDays(1);
    EXPECT_EQ(m->GetRehearsalData()->GetValue(), 0.0f) << "a missing key wipes readiness";
}

TEST_F(RehearsalTest, RehearsingKeepsReadinessWithinRangeAndAddsMissingSongs)
{
    // After Open only a and b exist, as the entry counts below bear out.
    SIM_Song::Open();
    SIM_Song* a = new SIM_Song;
    SIM_Song* b = new SIM_Song;
    // A null owner is enough for standalone readiness arithmetic.
    SIM_RehearsalData data(nullptr);
    EXPECT_EQ(data.GetValue(), 0.0f);
    data.AddSong(a, 0.8f);
    // Rehearse adds the step to each song and holds the result to [0, 1]: a goes 0.8 + 0.5 → 1.0
    // and b is added at 0.5, mean 0.75.
    data.Rehearse(0.5f);
    EXPECT_EQ(data.GetReadiness(a), 1.0f);
    EXPECT_EQ(data.GetReadiness(b), 0.5f) << "a song without an entry gets one";
    EXPECT_FLOAT_EQ(data.GetValue(), 0.75f);
    // a drops 1.0 - 0.7 = 0.3; b would be -0.2 and is held at 0.
    data.Rehearse(-0.7f);
    EXPECT_FLOAT_EQ(data.GetReadiness(a), 0.3f);
    EXPECT_EQ(data.GetReadiness(b), 0.0f);
    data.Rehearse(-2.0f);
    EXPECT_EQ(data.GetValue(), 0.0f);

    // AddSong appends a second entry for a, neither merged nor clamped, so there are three
    // entries.
    data.AddSong(a, 1.5f); // restored as saved
    EXPECT_EQ(data.GetSongData().size(), 3u);
    data.RemoveSong(a);
    EXPECT_EQ(data.GetSongData().size(), 2u);
    EXPECT_TRUE(data.HasSong(a)) << "only the first entry goes";
    data.RemoveSong(a);
    data.RemoveSong(a); // none left: nothing happens
    EXPECT_EQ(data.GetSongData().size(), 1u);
    data.AddSong(a, 0.6f);
    const float value = data.GetValue();
    // Clear removes the entries but leaves the last computed value, so GetValue still returns it.
    data.Clear();
    EXPECT_TRUE(data.GetSongData().empty());
    EXPECT_EQ(data.GetValue(), value);
}

TEST_F(RehearsalTest, UsingARoomRecomputesTheBandsRehearsal)
{
    UseRooms({"room,Room,x,0,0,0,0,x.jpg,"});
    SIM_Musician* m = Hire(INSTRUMENT_DRUMS);
    m->GetRehearsalData()->Rehearse(0.4f);
    // Use recomputes band_rehearsal from the members, here one musician at 0.4.
    Room(0)->Use();
    EXPECT_FLOAT_EQ(SIM_GetBand()->GetValue("band_rehearsal"), 0.4f);
}

TEST_F(RehearsalTest, ADeletedMusicianAndANewGameLeaveNoRehearsalPointingAtThem)
{
    UseRooms({"room,Room,x,0,0,0,0,x.jpg,"});
    Set("RS_LAZY_REHEARSAL_CHANCE", 1.0f);
    SIM_Musician* lazy = Hire(INSTRUMENT_DRUMS, 0.5f, {"lazy"});
    SIM_Musician* bass = Hire(INSTRUMENT_BASS);
    SIM_Rehearsal* r = SIM_Rehearsal::Create(Room(0));
    ASSERT_TRUE(r->IsCancelled());
    // Deleting a musician takes him off the no-show list.
    delete lazy;
    EXPECT_TRUE(r->GetNoShows().empty());
    delete bass;
    EXPECT_EQ(r->GetEffect(bass), nullptr);
    // Deleting bass leaves his effect record in place with no musician, so GetEffect(bass) no
    // longer finds it.
    EXPECT_EQ(r->GetNumEffects(), 1u) << "the record stays, without its musician";

    // A reset of the sim empties the rehearsal list.
    SIM_GetSim()->Reset();
    EXPECT_TRUE(SIM_Rehearsal::All.empty());
}

TEST_F(RehearsalTest, ANullRoomIsReportedAndTheDayStillRuns)
{
    SIM_Musician* m = Hire(INSTRUMENT_DRUMS);
    SIM_Rehearsal* r = SIM_Rehearsal::Create(nullptr);
    // A rehearsal is still created for a null room, and the day goes on.
    ASSERT_NE(r, nullptr);
    // Create, the day itself and the members' comments each report the missing room.
    EXPECT_EQ(screens.Alerts().size(), 3u);
    ASSERT_NE(r->GetEffect(m), nullptr);
    // Without a room there is no level to compare, so motivation does not move.
    EXPECT_EQ(r->GetEffect(m)->motivationChange, 0.0f);
}

// A long career writes hundreds of songs: a rehearsal's work grows with the songs in
// proportion, not with their square. Eight times the songs may take about eight times as
// long; the square would be sixty-four.
TEST_F(RehearsalTest, ARehearsalsCostGrowsInProportionToTheSongs)
{
    UseRooms({"room,Room,x,0,0,0,0,x.jpg,,\"band_rehearsal,0.3,0\",\"band_stress,0.1,0.9\""});
    for (INSTRUMENT i : {INSTRUMENT_DRUMS, INSTRUMENT_BASS, INSTRUMENT_GUITAR, INSTRUMENT_KEYBOARD})
        Hire(i);
    // Reopens the songs, makes that many, then times five rehearsals three times and keeps the
    // fastest run to damp scheduler noise.
    auto secondsFor = [this](size_t songs) {
        SIM_Song::Open();
        for (size_t i = 0; i < songs; ++i)
            new SIM_Song;
        double best = 1e9;
        for (int run = 0; run < 3; ++run) {
            const auto start = std::chrono::steady_clock::now();
            for (int r = 0; r < 5; ++r)
                SIM_Rehearsal::Create(Room(0));
            best = std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        }
        return best;
    };
    secondsFor(50); // warm up
    const double few = secondsFor(150);
    const double many = secondsFor(1200);
    // 1200 / 150 = 8 times the songs; the limit of 24 allows three times linear growth, far below
    // the 64 a square would cost.
    EXPECT_LT(many, 24.0 * few) << few << " s for 150 songs, " << many << " s for 1200";
}

// The header of a held rehearsal: keenness from the band's motivation, and never "the
// songs came alive" over members who say the band is unrehearsed or played to death.
TEST_F(RehearsalTest, TheHeaderAgreesWithWhatTheMembersSayAboutTheirRehearsal)
{
    // Motivation under 0.3 is low and above 0.7 high; rehearsal under 0.3 is too little and from
    // 0.9 too much.
    Set("RS_REHEARSAL_LOWMOTIV", 0.3f);
    Set("RS_REHEARSAL_HIGHMOTIV", 0.7f);
    Set("RS_REHEARSAL_NOTENOUGH", 0.3f);
    Set("RS_REHEARSAL_TOOMUCH", 0.9f);
    struct Case {
        float motivation, rehearsal;
        const char* key;
    };
    // Low motivation wins whatever the rehearsal; 0.29 is unrehearsed but 0.3 is not; motivation
    // 0.7 is still medium; 0.9 or more rehearsal reads overrehearsed unless motivation is low.
    for (Case c : {Case {0.1f, 0.1f, "REHEARSAL_SUMMARY_LOWMOTIVATION"},
                   Case {0.1f, 0.95f, "REHEARSAL_SUMMARY_LOWMOTIVATION"},
                   Case {0.5f, 0.1f, "REHEARSAL_SUMMARY_MEDMOTIVATION_UNREHEARSED"},
                   Case {0.9f, 0.1f, "REHEARSAL_SUMMARY_HIGHMOTIVATION_UNREHEARSED"},
                   Case {0.9f, 0.29f, "REHEARSAL_SUMMARY_HIGHMOTIVATION_UNREHEARSED"},
                   Case {0.9f, 0.3f, "REHEARSAL_SUMMARY_HIGHMOTIVATION"},
                   Case {0.5f, 0.5f, "REHEARSAL_SUMMARY_MEDMOTIVATION"},
                   Case {0.7f, 0.5f, "REHEARSAL_SUMMARY_MEDMOTIVATION"},
                   Case {0.9f, 0.9f, "REHEARSAL_SUMMARY_OVERREHEARSED"},
                   Case {0.5f, 1.0f, "REHEARSAL_SUMMARY_OVERREHEARSED"}}) {
        EXPECT_EQ(SIM_Rehearsal::SummaryKey(c.motivation, c.rehearsal), c.key) << c.motivation << ", " << c.rehearsal;
        // The check counts a lookup that returns the key unchanged as having no text.
        EXPECT_STRNE(GTranslation::GetString(c.key), c.key) << "no text for " << c.key;
    }
}
