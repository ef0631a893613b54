// The comment rules: scores per type, damping, ties, band-wide knock-back, texts.
#include "engine/GProfileStore.h"
#include "engine/GTranslation.h"
#include "sim/RecordingScreens.h"
#include "sim/SIM_Commenter.h"
#include "sim/SIM_GlobalVariable.h"
#include "sim/SIM_Musician.h"
#include "support/TestSupport.h"

#include <cstdlib>

namespace {

// The musician a fake commenter speaks for (made before the commenter, gone after it).
struct Speaker {
    // Kept in a base rather than a member because bases are built in the order they are listed, so
    // this musician exists before SIM_Commenter's constructor is handed its address; a member
    // would still be unbuilt at that point.
    SIM_Musician speaker;
};

// A commenter whose world is a fixed situation and whose remarks are recorded.
class FakeCommenter : private Speaker, public SIM_Commenter {
public:
    // The address of speaker is valid here only because the private Speaker base comes first in
    // the base list.
    explicit FakeCommenter(const Situation& s) : SIM_Commenter(&speaker), situation(s) {}
    // Tests edit this between rounds; Observe copies it afresh on every round, so each change
    // counts from the next round on.
    Situation situation;
    // Every text passed to Say, in order, so a test can compare the whole sequence against what it
    // expects.
    std::vector<std::string> said;

protected:
    // Everything comes from the fixed situation except the rehearsal flag, which is true only when
    // a venue pointer is passed; the pointer is compared with null and nothing more.
    Situation Observe(SIM_RehearsalVenue* venue) const override
    {
        Situation s = situation;
        s.rehearsal = venue != nullptr;
        return s;
    }
    // Recorded instead of posted, so no message or screen is involved.
    void Say(const std::string& text) override { said.push_back(text); }
    // The fixed title and band name let a test spell out the finished text, as in "Tired of Tin
    // Crown and Kettle Song".
    std::string RandomSongTitle() const override { return "Kettle Song"; }
    std::string BandName() const override { return "Tin Crown"; }
};

// Each test gets its own config and strings, written into the sandbox before the global variables
// and translations are read.
class CommenterTest : public SandboxTest {
protected:
    // Translations are closed so the strings file written below is read fresh, and the fixed seed
    // makes any random choice of text repeat from run to run.
    void SetUp() override
    {
        SandboxTest::SetUp();
        GetProfileStore()->Forget();
        GTranslation::Close();
        std::srand(5);
        // These values are the marks behind the expected numbers: for example, stress 0.8 over the
        // 0.5 minimum gives a raw 0.3, and each round wears damping down by 0.25 while each remark
        // raises it by 0.5.
        resources.Write("data/config.txt", "[config]\n"
                        "RS_COMMENT_REPETITION_DECAY = 0.25\nRS_COMMENT_REPETITION_KNOCKBACK = 0.5\n"
                        "RS_STRESS_RESENT_COMMENT_MIN = 0.5\nRS_BOREDOM_THRESHOLD = 0.6\n"
                        "RS_POSSESION_RESENT_COMMENT_MIN = 0.2\nRS_REHEARSAL_NOTENOUGH = 0.3\n"
                        "RS_REHEARSAL_TOOMUCH = 0.9\nREHEARSE_MINSONGS = 4\nRS_LOW_MOTIVE_COMMENT = 0.3\n"
                        "RS_HIGH_MOTIVE_COMMENT = 0.8\nRS_RELATE_LOW_COMMENT = -0.5\nRS_RELATE_HIGH_COMMENT = 0.5\n"
                        "COMMENT_SONG_BOREDOM = 0.3\nHYPE_LOW_COMMENT = 0.4\nRS_COMMENT_INSPIRE_HIGH = 0.75\n");
        // COMMENT_BOREDOM has keys 0 and 2 but no 1, a gap on purpose; the demand section's name
        // ends in the desired asset's name in capitals, "STAGE PIANO".
        resources.Write("data/strings.ini", "[strings]\nHE = he\nSHE = she\n"
                        "[COMMENT_STRESS]\n0 = Tired of <BANDNAME> and <RANDOM_SONG_TITLE>\n"
                        "[COMMENT_BOREDOM]\n0 = one\n2 = gap\n"
                        "[COMMENT_LOW_RELATIONSHIP]\n0 = <NEMESIS> again, <HE_SHE> is trouble\n"
                        "[COMMENT_SONGS_BORED]\n0 = Not <SONGNAME>, not <BANDNAME>\n"
                        "[COMMENT_SHOULD_REHEARSE]\n0 = Rehearse\n"
                        "[COMMENT_DEFAULT_REHEARSAL]\n0 = Fine\n"
                        "[COMMENT_STAGESHOWLOW]\n0 = Dull show\n"
                        "[COMMENT_POSSESION_DEMAND_STAGE PIANO]\n0 = <BANDNAME> needs a piano for <RANDOM_SONG_TITLE>\n");
        // Has to follow the config write above, or the marks would be missing when the scores are
        // worked out.
        SIM_GetGlobalVariables()->Load();
    }
    // Closing again keeps this test's loaded strings out of the next test, which writes its own
    // file.
    void TearDown() override
    {
        GTranslation::Close();
        SandboxTest::TearDown();
    }
    RecordingScreens screens;
    // Declared after screens, so it is built after the recorder and destroyed before it.
    RecordingScreens::Scope scope {screens};
};

using S = SIM_Commenter::Situation;
using C = SIM_Commenter;

// A musician with nothing on the mind: middling motivation, nothing else.
S Calm()
{
    // Motivation 0.5 lies between the 0.3 low mark and the 0.8 high mark, so neither motivation
    // remark scores; every other field keeps its default.
    S s;
    s.motivation = 0.5f;
    return s;
}

} // namespace

TEST_F(CommenterTest, RawScoresByType)
{
    struct Case {
        const char* what;
        C::TYPE type;
        S s;
        float expected;
    };
    // Builds a default Situation and applies one edit, so each case states only what sets it
    // apart.
    auto with = [](auto f) { S s; f(s); return s; };
    // Pairs at a mark show where it is exclusive: stress at exactly 0.5 and motivation at exactly
    // 0.8 both expect 0. Affordability is checked against cash: a 1300 price against 367 cash
    // expects 0.
    const Case cases[] = {
        {"stress above the minimum", C::STRESS, with([](S& s) { s.stress = 0.8f; }), 0.3f},
        {"stress at the minimum", C::STRESS, with([](S& s) { s.stress = 0.5f; }), 0.0f},
        {"resentment", C::POSSESION_DEMAND, with([](S& s) { s.resentment = 1.4f; }), 1.0f},
        {"boredom", C::BOREDOM, with([](S& s) { s.boredom = 0.9f; }), 0.3f},
        {"bad room", C::STUDIOTOOBAD, with([](S& s) { s.rehearsal = true; s.venueMotivation = -0.1f; }), 0.4f},
        {"good room", C::STUDIOTOOGOOD, with([](S& s) { s.rehearsal = true; s.venueMotivation = 0.1f; }), 0.4f},
        {"unrehearsed", C::UNREHEARSED, with([](S& s) { s.bandRehearsal = 0.1f; }), 0.2f},
        {"over-rehearsed", C::OVERREHEARSED, with([](S& s) { s.bandRehearsal = 0.92f; }), 0.2f},
        {"few songs", C::NEEDNEWSONGS, with([](S& s) { s.songCount = 1; }), 0.75f},
        {"practice", C::NEEDPRACTICE, with([](S& s) { s.expectation = 250; s.ability = 0.2f; }), 0.3f},
        {"ambitious practice", C::NEEDPRACTICE, with([](S& s) { s.expectation = 200; s.ambitious = true; }), 0.5f},
        {"low motivation", C::LOW_MOTIVATION, with([](S& s) { s.motivation = 0.15f; }), 0.5f},
        {"high motivation", C::HIGH_MOTIVATION, with([](S& s) { s.motivation = 0.9f; }), 0.5f},
        {"motivation at the high mark", C::HIGH_MOTIVATION, with([](S& s) { s.motivation = 0.8f; }), 0.0f},
        {"low relationship", C::LOW_RELATIONSHIP, with([](S& s) { s.hasWorst = true; s.worstValue = -0.7f; }), 0.7f},
        {"no worst relationship", C::LOW_RELATIONSHIP, with([](S& s) { s.worstValue = -0.7f; }), 0.0f},
        {"high relationship", C::HIGH_RELATIONSHIP, with([](S& s) { s.hasBest = true; s.bestValue = 0.5f; }), 0.5f},
        {"bored of a song", C::SONGS_BORED, with([](S& s) { s.hasBoringSong = true; s.boringSongBoredom = 0.4f; }), 0.8f},
        {"need hype", C::NEED_HYPE, with([](S& s) { s.gigBooked = true; s.bandHype = 0.1f; }), 0.9f},
        {"no hype talk on gig night", C::NEED_HYPE, with([](S& s) { s.gigBooked = s.gigTonight = true; }), 0.0f},
        {"inspired", C::INSPIRATION_HIGH, with([](S& s) { s.inspiration = 0.875f; }), 0.5f},
        {"resigning", C::CONSIDERING_RESIGNATION, with([](S& s) { s.intentionToQuit = 2; }), 0.5f},
        {"resigning for long", C::CONSIDERING_RESIGNATION, with([](S& s) { s.intentionToQuit = 9; }), 1.0f},
        {"no van talk with a van", C::NEEDVAN, with([](S& s) { s.fame = 60; s.cheapVan = true; }), 0.0f},
        {"never checked", C::POOR_ATTENDENCE, with([](S& s) { s.stress = 1; }), 0.0f},
        // Remarks that today's state would contradict stay unsaid.
        {"no hype talk the day after posters", C::NEED_HYPE,
         with([](S& s) { s.gigBooked = true; s.bandHype = 0.1f; s.daysSincePublicity = 1; }), 0.0f},
        {"no hype talk three days after", C::NEED_HYPE,
         with([](S& s) { s.gigBooked = true; s.bandHype = 0.1f; s.daysSincePublicity = 3; }), 0.0f},
        {"hype talk once the posters are old", C::NEED_HYPE,
         with([](S& s) { s.gigBooked = true; s.bandHype = 0.1f; s.daysSincePublicity = 4; }), 0.9f},
        {"no demand the band cannot pay for", C::POSSESION_DEMAND,
         with([](S& s) { s.resentment = 1.4f; s.desiredAsset = "concert synth"; s.desiredPrice = 1300; s.cash = 367; }),
         0.0f},
        {"a demand the band can pay for", C::POSSESION_DEMAND,
         with([](S& s) { s.resentment = 1.4f; s.desiredAsset = "concert synth"; s.desiredPrice = 300; s.cash = 367; }),
         1.0f},
        {"no better instrument on sale", C::REACHEDINSTRUMENTLIMIT,
         with([](S& s) { s.reachedInstrumentLimit = true; s.cash = 5000; }), 0.0f},
        {"a better instrument beyond the cash", C::REACHEDINSTRUMENTLIMIT,
         with([](S& s) { s.reachedInstrumentLimit = true; s.cheapestUpgrade = 1300; s.cash = 367; }), 0.0f},
    };
    // The near-compare absorbs float rounding in values such as 0.9 - 0.6.
    for (const Case& c : cases)
        EXPECT_NEAR(C::RawScore(c.type, c.s), c.expected, 1e-5f) << c.what;
    // The about-right score is only checked to lie within 0.5..0.8, not pinned to one value.
    S r = with([](S& s) { s.bandRehearsal = 0.5f; });
    float right = C::RawScore(C::ABOUTRIGHT, r);
    EXPECT_TRUE(right >= 0.5f && right <= 0.8f);
    // The price of 300 fits within the 367 cash, unlike the 1300 case in the table, which expects
    // 0.
    S affordable = with([](S& s) { s.reachedInstrumentLimit = true; s.cheapestUpgrade = 300; s.cash = 367; });
    EXPECT_GT(C::RawScore(C::REACHEDINSTRUMENTLIMIT, affordable), 0.0f) << "an upgrade the band can buy";
}

// A thin crowd after a week of publicity is not blamed on the lack of it.
TEST_F(CommenterTest, APoorCrowdAfterPublicityIsNotBlamedOnIt)
{
    struct Case {
        int days;
        const char* section;
    };
    // 7 days is the last count that still uses the after-publicity texts and 8 the first that does
    // not; 1 << 20 checks a very large count.
    for (Case c : {Case {0, "COMMENT_POOR_ATTENDENCE_AFTER_PUBLICITY"}, Case {7, "COMMENT_POOR_ATTENDENCE_AFTER_PUBLICITY"},
                   Case {8, "COMMENT_POOR_ATTENDENCE"}, Case {1 << 20, "COMMENT_POOR_ATTENDENCE"}}) {
        S s;
        s.daysSincePublicity = c.days;
        EXPECT_EQ(C::TextSection(C::POOR_ATTENDENCE, s), c.section) << c.days;
    }
    // Zero days would switch the section for a poor crowd, but NEED_HYPE keeps its own name.
    S s;
    s.daysSincePublicity = 0;
    EXPECT_EQ(C::TextSection(C::NEED_HYPE, s), "COMMENT_NEED_HYPE") << "other types keep their own";
}

TEST_F(CommenterTest, DampingSilencesATypeUntilItDecays)
{
    // Raw stress is 1.0 - 0.5 = 0.5. Damping goes 1.0 to 0.75 to 0.5 over two rounds, stays
    // silent, and only the third round's 0.25 is beaten.
    FakeCommenter c(Calm());
    c.situation.stress = 1.0f; // raw 0.5
    c.SetDamping(C::STRESS, 1.0f);
    c.GenerateDailyComments(); // decays to 0.75: still silent
    c.GenerateDailyComments(); // 0.5: the raw score does not exceed it
    EXPECT_TRUE(c.said.empty());
    c.GenerateDailyComments(); // 0.25
    ASSERT_EQ(c.said.size(), 1u);
    EXPECT_EQ(c.said[0], "Tired of Tin Crown and Kettle Song");
    EXPECT_EQ(c.GetDamping(C::STRESS), 0.75f); // knocked back
    c.SetDamping(C::STRESS, 3.0f);             // not clamped until the next decay
    // 3.0 - 0.25 is still above 1, so the decay clamps it to 1.0.
    c.DecayPreventers();
    EXPECT_EQ(c.GetDamping(C::STRESS), 1.0f);
}

TEST_F(CommenterTest, BandWideCommentsDampEveryMusician)
{
    // Rehearsal 0.1 is under the 0.3 mark, which makes rehearsing a remark to make, while hype 0.9
    // keeps NEED_HYPE quiet.
    S s = Calm();
    s.gigBooked = true;
    s.bandRehearsal = 0.1f;
    s.bandHype = 0.9f;
    FakeCommenter a(s), b(s);
    // With no gig, b has no rehearsal remark of its own, so b's damping can only rise from a's
    // remark.
    b.situation.gigBooked = false;
    a.GenerateDailyComments();
    ASSERT_EQ(a.said, (std::vector<std::string> {"Rehearse"}));
    // From 0, one knock-back of 0.5 gives 0.5 for the speaker and for the silent member alike.
    EXPECT_NEAR(a.GetDamping(C::SHOULD_REHEARSE), 0.5f, 1e-5f);
    EXPECT_NEAR(b.GetDamping(C::SHOULD_REHEARSE), 0.5f, 1e-5f);
}

TEST_F(CommenterTest, TimedCommentsCompeteAndTiesGoToTheDailyCandidate)
{
    FakeCommenter c(Calm());
    // A timed remark of its own words with empty text is not queued at all.
    c.AddTimedComment(C::OWN_TEXT, 1.0f, "");
    EXPECT_TRUE(c.GetTimedComments().empty());
    c.AddTimedComment(C::STAGESHOWLOW, 1.0f, "ignored text");
    // Resignation at 9 days scores 1.0 and ties the queued 1.0; the tie goes to the daily
    // candidate.
    c.situation.intentionToQuit = 9; // scores 1.0 as well
    // The new section is appended and translations are closed so the next lookup rereads the file.
    resources.Write("data/strings.ini", ReadWholeFile(resources.Str() + "/data/strings.ini") +
                    "[COMMENT_CONSIDERING_RESIGNATION]\n0 = I quit\n");
    GTranslation::Close();
    c.GenerateDailyComments();
    EXPECT_EQ(c.said, (std::vector<std::string> {"I quit"}));
    // The queue is emptied even though its remark lost.
    EXPECT_TRUE(c.GetTimedComments().empty());

    c.situation.intentionToQuit = 0;
    // With resignation gone, the queued remark wins, and it speaks its section's text rather than
    // any text given with it.
    c.AddTimedComment(C::STAGESHOWLOW, 1.0f);
    c.GenerateDailyComments();
    EXPECT_EQ(c.said.back(), "Dull show");
}

TEST_F(CommenterTest, RehearsalRoundsSayAPlainRemarkAndKeepTimedComments)
{
    FakeCommenter c(Calm());
    // 10 songs is above the minimum of 4, so NEEDNEWSONGS stays quiet; full damping silences the
    // about-right remark, so the default rehearsal text is said.
    c.situation.bandRehearsal = 0.5f; // about right: 0.5..0.8
    c.situation.songCount = 10;
    c.SetDamping(C::ABOUTRIGHT, 1.0f);
    int venue = 0;
    // The address of a local int serves as a non-null venue; the fake's Observe only compares it
    // with null.
    c.GenerateRehearsalComments(reinterpret_cast<SIM_RehearsalVenue*>(&venue));
    EXPECT_EQ(c.said, (std::vector<std::string> {"Fine"}));
    c.AddTimedComment(C::OWN_TEXT, 0.9f, "Thanks for the amp");
    c.GenerateRehearsalComments(reinterpret_cast<SIM_RehearsalVenue*>(&venue));
    EXPECT_EQ(c.said.back(), "Thanks for the amp");
    // Saying it in a rehearsal round keeps it queued, and it is knocked back to 0.5.
    EXPECT_EQ(c.GetTimedComments().size(), 1u);
    EXPECT_EQ(c.GetDamping(C::OWN_TEXT), 0.5f);
    c.GenerateDailyComments();
    // The daily round says the same queued remark again.
    EXPECT_EQ(c.said.back(), "Thanks for the amp");
}

// A remark about the day itself (a gig called off) is queued with how it is said on the
// night and the morning after. The daily round runs as the day ends and its line is read
// on the next morning's page: it says the morning's words; a rehearsal's round, read the
// same day, says the night's. A remark with no morning words reads the same either way.
TEST_F(CommenterTest, ARemarkAboutTheDayIsToldAsPastOnTheNextMorningsPage)
{
    struct Case {
        const char* name;
        bool rehearsal;
        std::string morning;
        const char* says;
    } cases[] = {
        {"the next morning's page", false, "I missed last night", "I missed last night"},
        {"a rehearsal the same day", true, "I missed last night", "I miss tonight"},
        {"the next morning, no morning words", false, "", "I miss tonight"},
    };
    // A fresh commenter per case, so no damping or queue carries over between cases.
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        FakeCommenter c(Calm());
        c.situation.songCount = 10; // a rehearsal with nothing else to say
        // Queued with its night words and its morning words; empty morning words make both rounds
        // say the night's.
        c.AddTimedComment(C::OWN_TEXT, 1.0f, "I miss tonight", k.morning);
        int venue = 0;
        if (k.rehearsal)
            c.GenerateRehearsalComments(reinterpret_cast<SIM_RehearsalVenue*>(&venue));
        else
            c.GenerateDailyComments();
        EXPECT_EQ(c.said, (std::vector<std::string> {k.says}));
    }
    // Only a remark of its own words has morning words.
    FakeCommenter c(Calm());
    // Given a typed remark rather than own words, the morning words are dropped.
    c.AddTimedComment(C::STAGESHOWLOW, 1.0f, "", "ignored");
    EXPECT_EQ(c.GetTimedComments().front()->morningText, "");
}

TEST_F(CommenterTest, MissingOrBrokenTextsAndNoDesiredAssetSayNothing)
{
    FakeCommenter c(Calm());
    // The text section has a gap, so nothing is said and the damping stays 0: no knock-back
    // without a remark.
    c.situation.boredom = 1.0f;            // section with a gap
    c.GenerateDailyComments();
    c.situation.boredom = 0;
    c.situation.resentment = 0.9f;         // no desired asset
    c.GenerateDailyComments();
    // There is no COMMENT_POSSESION_DEMAND_TOUR BUS section, so this demand stays silent as well.
    c.situation.desiredAsset = "tour bus"; // no section for it
    c.GenerateDailyComments();
    EXPECT_TRUE(c.said.empty());
    EXPECT_EQ(c.GetDamping(C::BOREDOM), 0.0f);
    EXPECT_EQ(c.GetDamping(C::POSSESION_DEMAND), 0.0f);
}

TEST_F(CommenterTest, RelationshipAndSongTextsNameWhoAndWhat)
{
    FakeCommenter c(Calm());
    c.situation.hasWorst = true;
    c.situation.worstValue = -0.9f;
    c.situation.worstName = "Cora";
    // A female worst relation fills <HE_SHE> from the SHE entry, "she".
    c.situation.worstFemale = true;
    c.GenerateDailyComments();
    c.situation = Calm();
    c.situation.hasBoringSong = true;
    c.situation.boringSongBoredom = 0.5f;
    c.situation.boringSongName = "Paper Cuts";
    c.GenerateDailyComments();
    // The bored-of-a-song text fills only <SONGNAME>, so its <BANDNAME> is left as written.
    EXPECT_EQ(c.said, (std::vector<std::string> {"Cora again, she is trouble", "Not Paper Cuts, not <BANDNAME>"}));
}

TEST_F(CommenterTest, ADemandIsForTheDesiredAssetInTheBandsWords)
{
    FakeCommenter c(Calm());
    c.situation.resentment = 0.9f;
    // "stage piano" in capitals names the section written in SetUp, and both keyed tokens are
    // filled in, as the expected text shows.
    c.situation.desiredAsset = "stage piano";
    c.GenerateDailyComments();
    EXPECT_EQ(c.said, (std::vector<std::string> {"Tin Crown needs a piano for Kettle Song"}));
    EXPECT_EQ(c.GetDamping(C::POSSESION_DEMAND), 0.5f);
}
