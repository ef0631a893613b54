// Songs: the starting songs of a new game, the draws every song makes, quality and links,
// descriptions, classic status, boredom, writing and retiring, and the set-wide queries.
#include "career/CareerFixture.h"

#include "career/SIM_Rehearsal.h"
#include "engine/GRandom.h"
#include "engine/GTranslation.h"
#include "engine/Utilities.h"
#include "sim/SIM_Names.h"
#include "sim/SIM_Statistics.h"

#include <algorithm>
#include <cstdlib>
#include <tuple>

namespace {
// What a song is made of, for comparing two games.
using Snapshot = std::vector<std::tuple<std::string, float, std::string, int, float>>;

// Records, for each live song in SIM_Song::All order, its name, quality, description, number of
// element fits and first fit (0 when it has none); two snapshots are equal only if every song
// matches position by position, so a change of order also counts as a difference.
Snapshot TakeSnapshot()
{
    Snapshot out;
    for (const SIM_Song* s : SIM_Song::All)
        out.emplace_back(s->GetName(), s->GetQuality(), s->GetDescription(),
                         static_cast<int>(s->GetElementSuitabilities().size()),
                         s->GetElementSuitabilities().empty() ? 0.0f : s->GetElementSuitabilities()[0].suitability);
    return out;
}
}

TEST_F(CareerTest, ANewGameStartsWithCoverSongsOfTheDefaultElements)
{
    // RS_INITIAL_SONGS is held as a float among the global variables and truncated here; the
    // starting set must hold exactly that many songs, none of them retired.
    const int n = static_cast<int>(SIM_GetGlobalVariables()->Get("RS_INITIAL_SONGS"));
    ASSERT_GT(n, 0);
    ASSERT_EQ(SIM_Song::All.size(), static_cast<size_t>(n));
    EXPECT_TRUE(SIM_Song::Retired.empty());
    // The expected element of each section in SONG_SECTION order; the loop below indexes it up to
    // NUM_SONG_SECTIONS, so it has to hold one name per section.
    const char* defaults[] = {"clichedlyrics", "basicdrums", "basicbass", "basicguitar", "backing vocals", "ambition",
                              "uptempo"};
    const auto& titles = SIM_NamesList::SongNames.GetNames();
    for (const SIM_Song* s : SIM_Song::All) {
        EXPECT_TRUE(s->IsCover());
        EXPECT_FALSE(s->IsClassic());
        EXPECT_FLOAT_EQ(s->GetInitialInspiration(), 0.5f);
        EXPECT_EQ(s->GetBoredom(), 0.0f);
        // Each starting cover takes its title from the song-name suggestions, so the title must be
        // found in that pool.
        EXPECT_NE(std::find(titles.begin(), titles.end(), s->GetName()), titles.end()) << s->GetName();
        EXPECT_GT(s->GetQuality(), 0.0f);
        EXPECT_LE(s->GetQuality(), 1.0f);
        EXPECT_FALSE(s->GetDescription().empty());
        // No '<' left means every token of the base text, such as <A> and <B>, was filled in.
        EXPECT_EQ(s->GetDescription().find('<'), std::string::npos) << s->GetDescription();
        // One fit per known element: the starting draw ran once, since a second draw would double
        // the list, as the next test shows.
        EXPECT_EQ(s->GetElementSuitabilities().size(), SIM_SongElement::All.size());
        for (int i = 0; i < NUM_SONG_SECTIONS; ++i) {
            ASSERT_NE(s->GetElement(SONG_SECTION(i)), nullptr) << i;
            EXPECT_EQ(s->GetElement(SONG_SECTION(i))->GetName(), defaults[i]);
        }
    }
    // Starting songs are not the player's writing.
    EXPECT_EQ(SIM_GetStatistics()->GetIntCounter(SIM_Statistics::SONGS_WRITTEN), 0);
    // Making the starting songs raises none of the signals that writing a song does: no studio
    // flag, no UpdateBookGigButton message and no report.
    EXPECT_FALSE(SIM_Song::BSongsForStudio);
    EXPECT_FALSE(screens.Has("UpdateBookGigButton"));
    EXPECT_TRUE(screens.reports.empty());
}

TEST_F(CareerTest, TheSameSeedGivesTheSameStartingSongs)
{
    const Snapshot first = TakeSnapshot();
    SIM_GetSim()->Close();
    SIM_GetSim()->Open();
    // Changing the game length between the two runs must not shift any song draw; with the seed
    // unchanged, the snapshot matches.
    SIM_GetGlobalVariables()->Set("GAME_DURATION_YEARS", 2.0f);
    SIM_GetSim()->Reset();
    EXPECT_EQ(TakeSnapshot(), first);

    SIM_GetSim()->Close();
    // A new seed set before Open and Reset must give a different starting set.
    SIM_SIM::SetSeed(4321);
    SIM_GetSim()->Open();
    SIM_GetSim()->Reset();
    EXPECT_NE(TakeSnapshot(), first);
}

TEST_F(CareerTest, EachElementDrawsItsFitThenItsLeftThenItsRightLink)
{
    UseElements({"a,A,1,MUSIC,0.5", "b,B,1,MUSIC,1", "c,C,1,LYRICS,0.25"});
    SIM_Song* song = new SIM_Song;
    // Seeding 77, drawing the expected values, then seeding 77 again makes the test and
    // GenerateElementValues use the same rand() sequence. For each element in All order the draw
    // is its fit (RandUnitFloat times the element's base value), then left, then right, each
    // rand() % 3. Any other call in between would shift every later value.
    std::srand(77);
    struct Drawn {
        float fit;
        int left, right;
    } expected[3];
    // The base values as given in the last field of each UseElements row; the fit scales a unit
    // draw by this, so it never exceeds it.
    const float base[] = {0.5f, 1.0f, 0.25f};
    for (int i = 0; i < 3; ++i) {
        expected[i].fit = GRandom::RandUnitFloat() * base[i];
        expected[i].left = std::rand() % 3;
        expected[i].right = std::rand() % 3;
    }
    std::srand(77);
    song->GenerateElementValues();
    const auto& fits = song->GetElementSuitabilities();
    ASSERT_EQ(fits.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(fits[i].element, SIM_SongElement::All[i]->GetName());
        EXPECT_FLOAT_EQ(fits[i].suitability, expected[i].fit) << i;
        EXPECT_EQ(fits[i].left, expected[i].left) << i;
        EXPECT_EQ(fits[i].right, expected[i].right) << i;
        EXPECT_LE(fits[i].suitability, base[i]);
    }
    // Drawing again appends a second set; the first entry of a name is the one used.
    song->GenerateElementValues();
    // Three elements drawn twice give 6 entries; GetSuitability then reports the first b entry,
    // the one from the seeded draw.
    EXPECT_EQ(song->GetElementSuitabilities().size(), 6u);
    EXPECT_FLOAT_EQ(song->GetSuitability(Element("b")), expected[1].fit);
    // Element quality here is three quarters of the fit; for example, a fit of 0.8 gives 0.6.
    EXPECT_FLOAT_EQ(song->GetElementQuality(Element("b")), 0.75f * expected[1].fit);
    // A null element has no fit and is worth 0.
    EXPECT_EQ(song->GetSuitability(nullptr), 0.0f);

    // Two songs rate the same element each in their own way.
    SIM_Song* other = new SIM_Song;
    // This song is not reseeded, so it draws from where the first song left off in the rand()
    // stream.
    other->GenerateElementValues();
    EXPECT_NE(other->GetSuitability(Element("b")), song->GetSuitability(Element("b")));
}

TEST_F(CareerTest, QualityIsTheMeanElementQualityPlusLinksWeightedByInspiration)
{
    UseElements({"a,A,1,MUSIC,1", "b,B,1,MUSIC,1", "c,C,1,MUSIC,1", "stranger,S,1,MUSIC,1"});
    Set("RS_SONG_QUAL_PER_LINK", 0.1f);
    // a links into b, b into c and c into a.
    const std::initializer_list<Fit> fits = {{"a", 0.4f, 0, 1}, {"b", 0.8f, 1, 2}, {"c", 0.2f, 2, 0}};
    struct Case {
        const char* what;
        std::vector<const char*> sections; // "" leaves a section empty
        float inspiration;
        float quality;
        // The number of alerts the case must raise. Only an element that the song has no fit for
        // raises one, and it counts as 0 in the mean: (0.3 + 0) / 2 = 0.15.
        size_t asserts;
    };
    // Quality = (mean element quality of the placed sections + RS_SONG_QUAL_PER_LINK per link) ×
    // (0.25 + 0.75 × inspiration), clamped to 1. Element quality is 0.75 × fit, and a link is a
    // placed section whose right value equals the left value of the very next section. Worked: a
    // then b give (0.3 + 0.6) / 2 + 0.1 = 0.55; with inspiration 0 that is 0.55 × 0.25 = 0.1375.
    // Six links at inspiration 0.5: a sum of 2.4 over 7 elements, plus 0.6, times 0.625.
    const Case cases[] = {
        {"one element", {"a"}, 1.0f, 0.3f, 0},
        {"a linked pair", {"a", "b"}, 1.0f, 0.55f, 0},
        {"no inspiration: a quarter", {"a", "b"}, 0.0f, 0.1375f, 0},
        {"a gap breaks the link", {"a", "", "b"}, 1.0f, 0.45f, 0},
        {"edges that do not match", {"b", "b"}, 1.0f, 0.6f, 0},
        {"six links", {"a", "b", "c", "a", "b", "c", "a"}, 0.5f, 0.625f * (2.4f / 7.0f + 0.6f), 0},
        {"nothing placed is worth nothing", {}, 1.0f, 0.0f, 0},
        {"an element the song has no fit for", {"a", "stranger"}, 1.0f, 0.15f, 1},
    };
    for (const Case& c : cases) {
        // Alerts are counted per case, so the screen log is cleared first.
        screens.Clear();
        SIM_Song* song = SongWith(fits, c.inspiration);
        // Section i gets the i-th name; an empty name leaves that section unset, which is how a
        // gap is made.
        for (size_t i = 0; i < c.sections.size(); ++i)
            if (*c.sections[i])
                song->AddElement(Element(c.sections[i]), SONG_SECTION(i));
        song->CalculateQuality();
        EXPECT_NEAR(song->GetQuality(), c.quality, 1e-5f) << c.what;
        EXPECT_EQ(screens.Alerts().size(), c.asserts) << c.what;
    }
    // At 0.5 per link, the six links alone add 3, so the result must be cut down to 1.
    Set("RS_SONG_QUAL_PER_LINK", 0.5f);
    SIM_Song* linked = SongWith(fits);
    const char* sections[] = {"b", "c", "a", "b", "c", "a", "b"};
    for (int i = 0; i < NUM_SONG_SECTIONS; ++i)
        linked->AddElement(Element(sections[i]), SONG_SECTION(i));
    linked->CalculateQuality();
    EXPECT_EQ(linked->GetQuality(), 1.0f) << "clamped";
}

TEST_F(CareerTest, ClearingTheSectionsEmptiesThemAll)
{
    // Clearing a starting song's sections leaves nothing placed, and an empty song is worth 0, as
    // in the empty case above.
    SIM_Song* song = SIM_Song::All.front();
    song->ClearElements();
    for (int i = 0; i < NUM_SONG_SECTIONS; ++i)
        EXPECT_EQ(song->GetElement(SONG_SECTION(i)), nullptr);
    song->CalculateQuality();
    EXPECT_EQ(song->GetQuality(), 0.0f);
}

TEST_F(CareerTest, DescriptionsFillTheBaseTextWithTheTwoBestSuitedElements)
{
    UseElements({"riff,R,1,MUSIC,1", "words,W,1,LYRICS,1", "big drums,D,1,MUSIC,1", "plain,P,1,MUSIC,1"});
    resources.Write("data/strings.ini", "[strings]\nOK = OK\n"
                                        "[SONG_DESCRIPTION_KEY]\n0 = Poor: <A> / <B>.\n1 = Fine: <A> / <B>.\n"
                                        "[SONG_DESCRIPTION_RIFF]\n0 = low riff\n1 = high riff\n"
                                        "[SONG_DESCRIPTION_WORDS]\n0 = low words\n1 = high words\n"
                                        "[SONG_DESCRIPTION_BIG DRUMS]\n0 = drums\n"
                                        "[CLASSIC_DESCRIPTIONS]\n0 = Timeless.\n");
    // Closing the translations makes the next lookup use the strings.ini just written rather than
    // text read earlier.
    GTranslation::Close();
    struct Case {
        const char* what;
        std::vector<Fit> fits;
        std::vector<const char*> sections;
        float quality;
        const char* description;
    };
    // The base text is picked by quality: 0.2 and 0.0 give entry 0, and 0.7 and 1.0 give entry 1.
    // <A> and <B> take the texts of the placed elements with the highest and second highest fit.
    // Each text comes from the section named SONG_DESCRIPTION_ plus the element name in upper
    // case. Riff and words at 0.3 or 0.2 pick entry 0, and at 0.6 or 0.9 entry 1; big drums has
    // only entry 0, which its case uses. A token with no usable element stays as written.
    const Case cases[] = {
        {"best first", {{"riff", 0.9f, 0, 0}, {"words", 0.3f, 0, 0}}, {"words", "riff"}, 0.2f,
         "Poor: high riff / low words."},
        {"equals: the earlier section wins", {{"riff", 0.6f, 0, 0}, {"words", 0.6f, 0, 0}}, {"words", "riff"}, 0.7f,
         "Fine: high words / high riff."},
        {"upper-case section names keep their blanks", {{"big drums", 0.7f, 0, 0}, {"riff", 0.2f, 0, 0}},
         {"riff", "big drums"}, 0.0f, "Poor: drums / low riff."},
        {"an element without texts leaves its token", {{"riff", 0.2f, 0, 0}, {"plain", 0.9f, 0, 0}},
         {"plain", "riff"}, 0.0f, "Poor: low riff / <B>."},
        {"a fit of 0 is never chosen", {{"riff", 0.0f, 0, 0}, {"words", 0.0f, 0, 0}}, {"riff", "words"}, 1.0f,
         "Fine: <A> / <B>."},
        {"the same element twice", {{"riff", 0.9f, 0, 0}}, {"riff", "", "riff"}, 0.0f,
         "Poor: high riff / high riff."},
    };
    for (const Case& c : cases) {
        SIM_Song* song = new SIM_Song;
        // Fits are set by hand instead of drawn, so each case controls which elements rank first.
        for (const Fit& f : c.fits)
            song->AddElementSuitability({f.element, f.suitability, f.left, f.right});
        for (size_t i = 0; i < c.sections.size(); ++i)
            if (*c.sections[i])
                song->AddElement(Element(c.sections[i]), SONG_SECTION(i));
        // Quality is set directly, so the base text depends only on the case.
        song->SetQuality(c.quality);
        song->GenerateDescription();
        EXPECT_EQ(song->GetDescription(), c.description) << c.what;
    }
    // A classic takes its text from CLASSIC_DESCRIPTIONS and needs no fits or sections.
    SIM_Song* classic = new SIM_Song;
    classic->SetClassic(true);
    classic->GenerateDescription();
    EXPECT_EQ(classic->GetDescription(), "Timeless.");
}

TEST_F(CareerTest, ClassicStatusNeedsSkillQualityRoomAndLuck)
{
    struct Case {
        const char* what;
        bool skilled;
        float quality;
        int classics;
        float chance;
        bool classic;
    };
    // Each case changes one condition from the first. Songwriting must be at least 1. Quality must
    // be at least RS_MIN_QUALITY_CLASSIC_SONG, and 0.7 itself passes. Existing classics must
    // number no more than RS_MAX_CLASSIC_SONGS: 2 against a limit of 2 still allows one more, 3
    // does not. Last comes a roll against RS_CLASSIC_SONG_CHANCE, which 1 always passes and 0
    // never does.
    const Case cases[] = {
        {"everything right", true, 0.9f, 0, 1.0f, true},
        {"songwriting below 1", false, 0.9f, 0, 1.0f, false},
        {"quality below the minimum", true, 0.69f, 0, 1.0f, false},
        {"quality at the minimum", true, 0.7f, 0, 1.0f, true},
        {"as many classics as the limit: one more", true, 0.9f, 2, 1.0f, true},
        {"one more than the limit: no more", true, 0.9f, 3, 1.0f, false},
        {"no luck", true, 0.9f, 0, 0.0f, false},
    };
    Set("RS_MIN_QUALITY_CLASSIC_SONG", 0.7f);
    Set("RS_MAX_CLASSIC_SONGS", 2.0f);
    for (const Case& c : cases) {
        // Each case starts from an empty set, so classics made by earlier cases are not counted
        // toward the limit.
        SIM_Song::Open();
        // Reloading the attributes drops songwriting gained in an earlier case; the assert below
        // checks that the skill is where the case wants it.
        SIM_GetRiza()->LoadAttributes();
        if (c.skilled)
            SIM_GetRiza()->ApplyEffect("songwriting", 1.0f, 1.0f, "test");
        ASSERT_EQ(SIM_GetRiza()->GetValue("songwriting") >= 1.0f, c.skilled) << c.what;
        // These classics are made up front only to fill the count; they stay live songs in the
        // set.
        for (int i = 0; i < c.classics; ++i)
            (new SIM_Song)->SetClassic(true);
        Set("RS_CLASSIC_SONG_CHANCE", c.chance);
        SIM_Song* song = new SIM_Song;
        song->SetQuality(c.quality);
        screens.Clear();
        song->CheckForClassicStatus();
        EXPECT_EQ(song->IsClassic(), c.classic) << c.what;
        // Becoming a classic shows the classic-song hint exactly once; failing shows none.
        EXPECT_EQ(screens.Count("LaunchHint classic song"), c.classic ? 1 : 0) << c.what;
    }
}

TEST_F(CareerTest, PlayingMakesSongsBoringUpToOneExceptClassics)
{
    SIM_Song::Open();
    Set("RS_SONG_BOREDOM_INCREASE", 0.3f);
    SIM_Song* plain = new SIM_Song;
    SIM_Song* classic = new SIM_Song;
    classic->SetClassic(true);
    SIM_Song* retired = new SIM_Song;
    // This song is retired before any playing, so it must stay out of every PerformAll.
    retired->Retire();
    // Each PerformAll adds RS_SONG_BOREDOM_INCREASE to every live song that is not a classic,
    // capped at 1: 0.3, 0.6, 0.9, then 1.2 cut down to 1.
    const float expected[] = {0.3f, 0.6f, 0.9f, 1.0f, 1.0f};
    for (float boredom : expected) {
        SIM_Song::PerformAll();
        EXPECT_NEAR(plain->GetBoredom(), boredom, 1e-6f);
    }
    EXPECT_EQ(classic->GetBoredom(), 0.0f);
    EXPECT_EQ(retired->GetBoredom(), 0.0f);
    EXPECT_EQ(SIM_Song::GetMostBoringSong(), plain);
}

TEST_F(CareerTest, SetWideQueriesOverTheLiveSongs)
{
    SIM_Song::Open();
    EXPECT_EQ(SIM_Song::GetTotalSongQuality(), 0.0f);
    EXPECT_EQ(SIM_Song::GetMostBoringSong(), nullptr);
    EXPECT_EQ(SIM_Song::GetRandomTitle(), "");
    EXPECT_FALSE(SIM_Song::EnoughSongsToGig());

    SIM_Song* a = new SIM_Song;
    SIM_Song* b = new SIM_Song;
    SIM_Song* c = new SIM_Song;
    // The most boring song needs boredom above 0; with every song at 0 there is none.
    EXPECT_EQ(SIM_Song::GetMostBoringSong(), nullptr) << "no song is boring yet";
    a->SetQuality(0.8f);
    b->SetQuality(0.4f);
    b->SetBoredom(0.5f);
    c->SetBoredom(0.5f);
    // Total quality is the mean over live songs of quality × (1 − boredom): a gives 0.8, b gives
    // 0.4 × 0.5 = 0.2, and c has no quality, so the result is 1.0 / 3.
    EXPECT_FLOAT_EQ(SIM_Song::GetTotalSongQuality(), (0.8f + 0.2f + 0.0f) / 3.0f);
    EXPECT_EQ(SIM_Song::GetMostBoringSong(), b) << "the first of equals";
    a->SetName("Only Title");
    b->SetName("Only Title");
    c->SetName("Only Title");
    EXPECT_EQ(SIM_Song::GetRandomTitle(), "Only Title");

    // EnoughSongsToGig compares the live song count with the cached requirement: 3 songs meet a
    // requirement of 3 but not 4.
    SIM_Song::Cache_RS_SONGS_REQ_FOR_GIG = 3;
    EXPECT_TRUE(SIM_Song::EnoughSongsToGig());
    SIM_Song::Cache_RS_SONGS_REQ_FOR_GIG = 4;
    EXPECT_FALSE(SIM_Song::EnoughSongsToGig());
    Set("RS_SONGS_REQ_FOR_GIG", 0.0f);
    // Open reloads the cached requirement from RS_SONGS_REQ_FOR_GIG, here 0.
    SIM_Song::Open();
    EXPECT_TRUE(SIM_Song::EnoughSongsToGig()) << "a missing value asks for no songs";
}

TEST_F(CareerTest, WritingASongCountsItTeachesTheWriterAndEveryMusicianLearnsIt)
{
    // One musician is hired into the band and one is only made, as a candidate; both must get the
    // new song.
    SIM_Musician* member = Hire(INSTRUMENT_DRUMS);
    SIM_Musician* candidate = Make(INSTRUMENT_BASS);
    const float songwriting = SIM_GetRiza()->GetValue("songwriting");
    const size_t before = SIM_Song::All.size();
    screens.Clear();

    // Inspiration is clamped into 0..1: 1.7 becomes 1 here, and -0.5 becomes 0 below.
    SIM_Song* song = SIM_Song::CreateNew(1.7f);
    ASSERT_EQ(SIM_Song::All.size(), before + 1);
    EXPECT_EQ(SIM_Song::All.back(), song);
    EXPECT_EQ(song->GetInitialInspiration(), 1.0f);
    EXPECT_EQ(song->GetName(), "Unknown Song");
    EXPECT_TRUE(song->GetDescription().empty());
    EXPECT_FALSE(song->IsCover());
    EXPECT_GT(song->GetQuality(), 0.0f);
    // The outro section of a written song holds the uptempo element.
    EXPECT_EQ(song->GetElement(SONG_SECTION_OUTTRO), Element("uptempo"));
    // Writing counts toward SONGS_WRITTEN and asks once for the gig button to update, unlike the
    // starting covers.
    EXPECT_EQ(SIM_GetStatistics()->GetIntCounter(SIM_Statistics::SONGS_WRITTEN), 1);
    EXPECT_EQ(screens.Count("UpdateBookGigButton"), 1);
    for (SIM_Musician* m : {member, candidate}) {
        EXPECT_TRUE(m->GetRehearsalData()->HasSong(song));
        EXPECT_EQ(m->GetRehearsalData()->GetReadiness(song), 0.0f);
    }
    // Songwriting rises by RS_SONGWRITING_PER_SONG for each song written, and five days later it
    // is still raised by exactly that.
    const float gain = SIM_GetGlobalVariables()->Get("RS_SONGWRITING_PER_SONG");
    EXPECT_NEAR(SIM_GetRiza()->GetValue("songwriting"), songwriting + gain, 1e-5f);
    EndDays(5);
    EXPECT_NEAR(SIM_GetRiza()->GetValue("songwriting"), songwriting + gain, 1e-5f) << "writing is never forgotten";

    EXPECT_EQ(SIM_Song::CreateNew(-0.5f)->GetInitialInspiration(), 0.0f);
    // Neither write raises an alert, including the one with out-of-range inspiration.
    EXPECT_TRUE(screens.Alerts().empty());
}

TEST_F(CareerTest, RetiringMovesTheSongOffTheSetAndOutOfEveryRehearsalRecord)
{
    SIM_Song::Open();
    SIM_Musician* member = Hire(INSTRUMENT_DRUMS);
    std::vector<SIM_Song*> songs;
    // Open left the set empty, so these nine are the member's only rehearsal entries.
    for (int i = 0; i < 9; ++i)
        songs.push_back(SIM_Song::CreateNew(0.5f));
    EXPECT_TRUE(SIM_Song::BSongsForStudio);
    screens.Clear();

    songs[3]->Retire();
    EXPECT_TRUE(SIM_Song::BSongsForStudio) << "eight songs off albums are still enough";
    EXPECT_FALSE(member->GetRehearsalData()->HasSong(songs[3]));
    // Nine entries less the retired one.
    EXPECT_EQ(member->GetRehearsalData()->GetSongData().size(), 8u);
    songs[0]->Retire();
    // With seven songs left, the studio flag drops.
    EXPECT_FALSE(SIM_Song::BSongsForStudio);
    // Retired keeps songs in the order they were retired, and All loses each of them.
    EXPECT_EQ(SIM_Song::Retired, (std::vector<SIM_Song*> {songs[3], songs[0]}));
    EXPECT_EQ(SIM_Song::All.size(), 7u);
    // Each real retirement asks once for the gig button to update.
    EXPECT_EQ(screens.Count("UpdateBookGigButton"), 2);

    songs[0]->Retire(); // already retired: nothing
    EXPECT_EQ(SIM_Song::Retired.size(), 2u);
    EXPECT_EQ(screens.Count("UpdateBookGigButton"), 2);
}

// What the player may do with a song, and why not: a cover is somebody else's to rewrite,
// a classic is neither reworked nor dropped, and a song dropped already is dropped.
TEST_F(CareerTest, ACoverOrAClassicOrARetiredSongSaysWhatMayNotBeDone)
{
    SIM_Song::Open();
    const struct {
        const char* what;
        bool cover, classic, retired;
        const char *improve, *retire; // null: may
    } cases[] = {
        {"the band's own", false, false, false, nullptr, nullptr},
        {"a cover", true, false, false, "SONGDETAILS_IMPROVE_TOOLTIP_COVER", nullptr},
        {"a classic", false, true, false, "SONGDETAILS_IMPROVE_TOOLTIP_CLASSIC", "SONGDETAILS_RETIRE_TOOLTIP_CLASSIC"},
        {"a classic cover", true, true, false, "SONGDETAILS_IMPROVE_TOOLTIP_COVER",
         "SONGDETAILS_RETIRE_TOOLTIP_CLASSIC"},
        {"a retired song", false, false, true, nullptr, "SONGDETAILS_RETIRE_TOOLTIP_RETIRED"},
    };
    // A permit is ok exactly when no reason is expected, and its reason is the translated text of
    // the key, empty when the action is allowed.
    auto says = [](const SIM_Permit& may, const char* why) {
        EXPECT_EQ(may.ok, why == nullptr);
        EXPECT_EQ(may.why, why ? Worded(why) : "");
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SIM_Song* song = SIM_Song::CreateNew(0.5f);
        song->SetCover(c.cover);
        song->SetClassic(c.classic);
        if (c.retired)
            song->Retire();
        // For improving, cover is checked ahead of classic: a classic cover still gets the cover
        // reason.
        says(song->MayImprove(), c.improve);
        says(song->MayRetire(), c.retire);
        // CanRetire must agree with the verdict of MayRetire.
        EXPECT_EQ(song->CanRetire(), c.retire == nullptr);
    }
}

TEST_F(CareerTest, ADeletedSongLeavesNoRehearsalEntryBehind)
{
    SIM_Musician* member = Hire(INSTRUMENT_DRUMS);
    SIM_Song* song = SIM_Song::CreateNew(0.5f);
    // Deleting the song must clear every rehearsal entry of it, duplicates included, and take it
    // out of All.
    member->GetRehearsalData()->AddSong(song, 0.4f); // a second entry of the same song
    delete song;
    EXPECT_FALSE(member->GetRehearsalData()->HasSong(song));
    EXPECT_EQ(std::find(SIM_Song::All.begin(), SIM_Song::All.end(), song), SIM_Song::All.end());
}

TEST_F(CareerTest, ANewGameKeepsNothingOfTheLastGamesSongs)
{
    HireFullBand();
    for (int i = 0; i < 8; ++i)
        SIM_Song::CreateNew(0.5f);
    // One live song is retired and the full band holds rehearsal records, so there is something of
    // each kind for Reset to clear.
    SIM_Song::All.front()->Retire();
    EXPECT_TRUE(SIM_Song::BSongsForStudio);
    // A song written takes its name out of the suggestions, for this game only.
    SIM_NamesList::SongNames.GetRandom();
    // The pool size is measured only after GetRandom has opened the lists.
    const size_t suggestions = SIM_NamesList::SongNames.GetNames().size();
    // Finishing a written song takes its name out of the pool.
    SIM_Song::StartWriting()->FinishWriting(true);
    EXPECT_LT(SIM_NamesList::SongNames.GetNames().size(), suggestions);
    // No starting songs, so after Reset every list checked below must be empty.
    Set("RS_INITIAL_SONGS", 0.0f);
    SIM_GetSim()->Reset();
    // Opening the lists again after Reset must give back the full pool.
    SIM_NamesList::SongNames.GetRandom();
    EXPECT_EQ(SIM_NamesList::SongNames.GetNames().size(), suggestions);
    EXPECT_TRUE(SIM_Song::All.empty());
    EXPECT_TRUE(SIM_Song::Retired.empty());
    EXPECT_FALSE(SIM_Song::BSongsForStudio);
    EXPECT_TRUE(SIM_RehearsalData::All.empty());
}

// A suggested song name is never one the band's songs, live or retired, already carry,
// whatever its case; only when every suggestion is taken may one come again.
TEST_F(CareerTest, SuggestedSongNamesAvoidTheBandsTitles)
{
    // The titles of the starting covers must all differ; sorting puts duplicates side by side for
    // adjacent_find.
    std::vector<std::string> names;
    for (const SIM_Song* song : SIM_Song::All)
        names.push_back(song->GetName());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(std::adjacent_find(names.begin(), names.end()), names.end()) << "the starting covers share a title";

    SIM_NamesList::SongNames.GetRandom(); // the lists are open
    // Copied, so later changes to the live list do not affect the comparison.
    const std::vector<std::string> pool = SIM_NamesList::SongNames.GetNames();
    ASSERT_GE(pool.size(), 3u);
    // Every suggestion but the last taken, one by a retired song and one in other case.
    for (size_t i = 0; i + 1 < pool.size(); ++i) {
        // Songs with no fits, used only to carry a title.
        SIM_Song* song = SongWith({});
        // The first title differs from its suggestion only in case and must still count as taken.
        song->SetName(i == 0 ? UpperCase(pool[i]) : pool[i]);
        // The title of a retired song still counts as taken.
        if (i == 1)
            song->Retire();
    }
    // With every other suggestion taken, the last is the only one left, on every draw.
    for (int draw = 0; draw < 20; ++draw)
        EXPECT_EQ(SIM_Song::RandomUnusedName(), pool.back());
    SongWith({})->SetName(pool.back());
    const std::string any = SIM_Song::RandomUnusedName();
    EXPECT_NE(std::find(pool.begin(), pool.end(), any), pool.end()) << "all taken: any suggestion";
}
