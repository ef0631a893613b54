/*
 * Keeps the band's songs. Start builds a song, draws its fit with every element, fills the default
 * sections and scores it. CreateInitialSongs and CreateNew then enter it into every musician's
 * rehearsal record; Retire moves it from All to Retired and out of those records; the destructor
 * takes it off both lists and every record. Quality comes from the placed elements' fit, matching
 * link colours between neighbouring sections, and the inspiration the song was written with. Open
 * must run before EnoughSongsToGig reads the cached gig count.
 */
#include "career/SIM_Song.h"

#include "career/SIM_Rehearsal.h"
#include "career/SIM_SongElement.h"
#include "engine/GAssert.h"
#include "engine/GRandom.h"
#include "engine/GTranslation.h"
#include "engine/Utilities.h"
#include "sim/SIM_GlobalVariable.h"
#include "sim/SIM_NamedValue.h"
#include "sim/SIM_Names.h"
#include "sim/SIM_Riza.h"
#include "sim/SIM_Screens.h"
#include "sim/SIM_Statistics.h"

#include <algorithm>
#include <cstdlib>

std::vector<SIM_Song*> SIM_Song::All;
std::vector<SIM_Song*> SIM_Song::Retired;
bool SIM_Song::BSongsForStudio = false;
int SIM_Song::Cache_RS_SONGS_REQ_FOR_GIG = 0;

namespace {
// Removes every occurrence of the song, not only the first.
void Erase(std::vector<SIM_Song*>& list, const SIM_Song* song)
{
    list.erase(std::remove(list.begin(), list.end(), song), list.end());
}

// The elements every new song starts with, by section.
const std::array<const char*, NUM_SONG_SECTIONS> kDefaultElements = {
    "clichedlyrics", "basicdrums", "basicbass", "basicguitar", "backing vocals", "ambition", "uptempo",
};

// A song's own fit with one element, drawn suitability first, then left and right.
SIM_Song::ElementSuitability DrawFit(const SIM_SongElement* e)
{
    SIM_Song::ElementSuitability s;
    s.element = e->GetName();
    s.suitability = GRandom::RandUnitFloat() * e->GetBaseQuality();
    s.left = std::rand() % 3;
    s.right = std::rand() % 3;
    return s;
}

// Songs with no album needed before the band can go into the studio.
const size_t kSongsForStudio = 8;
}

SIM_Song::SIM_Song()
{
    GAssert(GetSLID() >= 0 && GetSLID() <= MaxSLID, __FILE__, __LINE__);
    All.push_back(this);
    // A new song has no album, so it counts toward the songs needed for the studio at once.
    UpdateSongsForStudio();
}

SIM_Song::~SIM_Song()
{
    // A song is on either All or Retired; erasing from both covers either case.
    Erase(All, this);
    Erase(Retired, this);
    // Every record of the song goes, not only the first: nothing may point here after.
    for (SIM_RehearsalData* data : SIM_RehearsalData::All)
        while (data->HasSong(this))
            data->RemoveSong(this);
}

void SIM_Song::Open()
{
    Close();
    // Cached once per game so the gig check needs no lookup; Close runs first so no earlier song
    // survives into the new game.
    Cache_RS_SONGS_REQ_FOR_GIG = static_cast<int>(GV("RS_SONGS_REQ_FOR_GIG"));
}

void SIM_Song::Close()
{
    // Destructors erase their song from its list, so the front changes on each pass; live songs go
    // before retired ones.
    while (!All.empty())
        delete All.front();
    while (!Retired.empty())
        delete Retired.front();
    UpdateSongsForStudio(); // the last game's flag must not outlive its songs
}

SIM_Song* SIM_Song::Start(float inspiration)
{
    auto* song = new SIM_Song;
    // Fits are drawn before the default elements are placed and the quality is computed, because
    // the link check in CalculateQuality expects a fit for every placed element.
    song->initialInspiration = SIM_ClampValue(inspiration, 0.0f, 1.0f);
    song->GenerateElementValues();
    song->AddDefaultElements();
    song->CalculateQuality();
    return song;
}

void SIM_Song::CreateInitialSongs()
{
    const int n = static_cast<int>(GV("RS_INITIAL_SONGS"));
    for (int i = 0; i < n; ++i) {
        // Covers start at inspiration 0.5, which keeps 0.25 + 0.75 × 0.5 = 0.625 of their raw
        // quality.
        SIM_Song* song = Start(0.5f);
        // The description reads quality, so it comes after Start has computed it.
        song->GenerateDescription();
        song->name = RandomUnusedName();
        song->cover = true;
        // Starting covers enter every record at readiness 0 and are not counted as songs written.
        SIM_RehearsalData::AddSongAll(song);
    }
}

SIM_Song* SIM_Song::CreateNew(float inspiration)
{
    SIM_Song* song = Start(inspiration);
    // Counted here and undone by TakeBack when the player leaves the song unwritten.
    SIM_GetStatistics()->ChangeCounter(1, SIM_Statistics::SONGS_WRITTEN);
    SIM_RehearsalData::AddSongAll(song);
    SIM_GetRiza()->ApplyEffect("songwriting", GV("RS_SONGWRITING_PER_SONG"), 1.0f, "song");
    SIM_GetScreens()->UpdateBookGigButton();
    return song;
}

void SIM_Song::TakeBack(SIM_Song* song)
{
    GAssert(song != nullptr, __FILE__, __LINE__);
    if (!song)
        return;
    // The destructor clears the lists and rehearsal records but not the studio flag, so the flag
    // is recomputed afterwards.
    delete song;
    UpdateSongsForStudio();
    SIM_GetStatistics()->ChangeCounter(-1, SIM_Statistics::SONGS_WRITTEN);
    SIM_GetScreens()->UpdateBookGigButton();
}

float SIM_Song::GetTotalSongQuality()
{
    if (All.empty())
        return 0.0f;
    float sum = 0.0f;
    // Boredom discounts quality: a song at 0.8 with boredom 0.5 and one at 0.4 with none give (0.4
    // + 0.4) / 2 = 0.4.
    for (const SIM_Song* s : All)
        sum += s->quality * (1.0f - s->boredom);
    return sum / static_cast<float>(All.size());
}

void SIM_Song::PerformAll()
{
    for (SIM_Song* s : All)
        s->Perform();
}

SIM_Song* SIM_Song::GetMostBoringSong()
{
    SIM_Song* most = nullptr;
    float boredom = 0.0f;
    // Strictly greater with a start of 0: ties keep the earlier song, and a song at boredom 0 is
    // never picked.
    for (SIM_Song* s : All)
        if (s->boredom > boredom) {
            most = s;
            boredom = s->boredom;
        }
    return most;
}

void SIM_Song::UpdateSongsForStudio()
{
    // Retired songs are not on All, so they never count.
    const auto offAlbum = std::count_if(All.begin(), All.end(), [](const SIM_Song* s) { return !s->album; });
    BSongsForStudio = static_cast<size_t>(offAlbum) >= kSongsForStudio;
}

std::string SIM_Song::GetRandomTitle()
{
    if (All.empty())
        return {};
    return All[GRandom::RandIndex(All.size())]->name;
}

bool SIM_Song::EnoughSongsToGig()
{
    // Only live songs count; retired ones are not on All.
    return All.size() >= static_cast<unsigned>(Cache_RS_SONGS_REQ_FOR_GIG);
}

SIM_SongElement* SIM_Song::GetElement(SONG_SECTION section) const
{
    // A section outside 0..6 gives null rather than reading past the array.
    return section >= 0 && section < NUM_SONG_SECTIONS ? elements[section] : nullptr;
}

void SIM_Song::ClearElements()
{
    elements.fill(nullptr);
}

void SIM_Song::AddElement(SIM_SongElement* element, SONG_SECTION section)
{
    GAssert(section >= 0 && section < NUM_SONG_SECTIONS, __FILE__, __LINE__);
    // After the assert, an out-of-range section is ignored.
    if (section >= 0 && section < NUM_SONG_SECTIONS)
        elements[section] = element;
}

void SIM_Song::AddDefaultElements()
{
    for (int i = 0; i < NUM_SONG_SECTIONS; ++i)
        elements[i] = SIM_SongElement::GetByName(kDefaultElements[size_t(i)]);
}

const std::array<const char*, NUM_SONG_SECTIONS>& SIM_Song::DefaultElementNames()
{
    return kDefaultElements;
}

void SIM_Song::GenerateElementValues()
{
    // Appends without clearing. Lookups by name use the first fit of an element, so a second call
    // adds only entries that are never read.
    for (const SIM_SongElement* e : SIM_SongElement::All)
        suitabilities.push_back(DrawFit(e));
}

void SIM_Song::CompleteElementValues()
{
    for (const SIM_SongElement* e : SIM_SongElement::All)
        if (!GetElementSuitability(e))
            suitabilities.push_back(DrawFit(e));
}

// Example: three filled sections with suitability 0.8 each have quality 0.6, so the mean is 0.6;
// two links at a bonus of 0.05 make 0.7; inspiration 0.5 scales that to 0.7 × 0.625 = 0.4375.
void SIM_Song::CalculateQuality()
{
    float sum = 0.0f;
    int filled = 0;
    for (const SIM_SongElement* e : elements)
        if (e) {
            sum += GetElementQuality(e);
            ++filled;
        }
    // An empty song (only while the jigsaw is open) is worth nothing rather than 0 / 0.
    float q = filled ? sum / static_cast<float>(filled) : 0.0f;

    int links = 0;
    // Only neighbouring sections link, pairs 0-1 through 5-6; an empty section links on neither
    // side.
    for (int i = 0; i + 1 < NUM_SONG_SECTIONS; ++i) {
        if (!elements[i] || !elements[i + 1])
            continue;
        const ElementSuitability* a = GetElementSuitability(elements[i]);
        const ElementSuitability* b = GetElementSuitability(elements[i + 1]);
        GAssert(a && b, __FILE__, __LINE__);
        if (a && b && a->right == b->left)
            ++links;
    }
    q += static_cast<float>(links) * GV("RS_SONG_QUAL_PER_LINK");
    // Inspiration 0 keeps a quarter of the quality; inspiration 1 keeps all of it.
    q = 0.25f * q + 0.75f * initialInspiration * q;
    quality = SIM_ClampValue(q, 0.0f, 1.0f);
}

void SIM_Song::GenerateDescription()
{
    // A classic takes a random classic text and skips the element tokens.
    if (classic) {
        description = GTranslation::GetRandomString("CLASSIC_DESCRIPTIONS", GTranslation::StringsFile);
        return;
    }
    // The base text is chosen by overall quality and holds the <A> and <B> tokens for the two best
    // elements.
    std::string text = GTranslation::GetValueName(quality, "SONG_DESCRIPTION_KEY");

    std::vector<ElementDescription> found;
    for (const SIM_SongElement* e : elements) {
        if (!e)
            continue;
        ElementDescription d;
        d.suitability = GetSuitability(e);
        d.text = GTranslation::GetValueName(d.suitability, "SONG_DESCRIPTION_" + UpperCase(e->GetName()));
        // An element whose suitability has no text is left out of the choice.
        if (!d.text.empty())
            found.push_back(d);
    }
    // The best two, the first of equals winning; a token with no entry stays as it is.
    auto best = [&found](const ElementDescription* other) {
        const ElementDescription* pick = nullptr;
        float top = 0.0f;
        for (const ElementDescription& d : found)
            if (&d != other && d.suitability > top) {
                pick = &d;
                top = d.suitability;
            }
        return pick;
    };
    const ElementDescription* a = best(nullptr);
    const ElementDescription* b = a ? best(a) : nullptr;
    if (a)
        GTranslation::ReplaceToken(text, "<A>", a->text);
    if (b)
        GTranslation::ReplaceToken(text, "<B>", b->text);
    description = text;
}

void SIM_Song::CheckForClassicStatus()
{
    // A song can become a classic only while the songwriting value is at 1 or more.
    if (SIM_GetRiza()->GetValue("songwriting") < 1.0f)
        return;
    if (quality < GV("RS_MIN_QUALITY_CLASSIC_SONG"))
        return;
    const auto classics = std::count_if(All.begin(), All.end(), [](const SIM_Song* s) { return s->classic; });
    // A count equal to the limit still admits one more.
    if (static_cast<float>(classics) > GV("RS_MAX_CLASSIC_SONGS"))
        return;
    // The chance is rolled only after every other test has passed.
    if (GRandom::IsChance(GV("RS_CLASSIC_SONG_CHANCE"))) {
        classic = true;
        SIM_GetScreens()->LaunchHint("classic song");
    }
}

void SIM_Song::Perform()
{
    if (classic)
        return;
    // Boredom rises by a fixed step per performance and stops at 1.
    boredom = SIM_ClampValue(boredom + GV("RS_SONG_BOREDOM_INCREASE"), 0.0f, 1.0f);
}

SIM_Song* SIM_Song::StartWriting()
{
    SIM_Song* song = CreateNew(SIM_GetRiza()->GetValue("inspiration"));
    if (song)
        song->SetName(RandomUnusedName());
    return song;
}

void SIM_Song::FinishWriting(bool isNew)
{
    // The chosen name is no longer suggested.
    SIM_NamesList::SongNames.Remove(name);
    // Only a new song gets a classic roll; an improved one does not.
    if (isNew)
        CheckForClassicStatus();
    // Written last so that a song that has just become a classic gets a classic description.
    GenerateDescription();
}

SIM_Permit SIM_Song::MayRetire() const
{
    // Classic is tested first, so a retired classic reports the classic reason.
    if (classic)
        return SIM_Permit::No(GTranslation::GetString("SONGDETAILS_RETIRE_TOOLTIP_CLASSIC"));
    if (std::find(All.begin(), All.end(), this) == All.end())
        return SIM_Permit::No(GTranslation::GetString("SONGDETAILS_RETIRE_TOOLTIP_RETIRED"));
    return SIM_Permit::Yes();
}

SIM_Permit SIM_Song::MayImprove() const
{
    // Cover is tested first, so a cover that is also a classic reports the cover reason.
    if (cover)
        return SIM_Permit::No(GTranslation::GetString("SONGDETAILS_IMPROVE_TOOLTIP_COVER"));
    if (classic)
        return SIM_Permit::No(GTranslation::GetString("SONGDETAILS_IMPROVE_TOOLTIP_CLASSIC"));
    return SIM_Permit::Yes();
}

void SIM_Song::Retire()
{
    // Only a live song retires, and only once.
    if (std::find(All.begin(), All.end(), this) == All.end())
        return;
    Erase(All, this);
    Retired.push_back(this);
    UpdateSongsForStudio();
    // RemoveSongAll removes one entry per record, whereas the destructor loops until none is left.
    SIM_RehearsalData::RemoveSongAll(this);
    SIM_GetScreens()->UpdateBookGigButton();
}

float SIM_Song::GetSuitability(const SIM_SongElement* element) const
{
    if (!element)
        return 0.0f;
    // The first fit with the element's name wins; no element or no fit gives 0.
    for (const ElementSuitability& s : suitabilities)
        if (s.element == element->GetName())
            return s.suitability;
    return 0.0f;
}

float SIM_Song::GetElementQuality(const SIM_SongElement* element) const
{
    // Element quality is three quarters of the song's fit, so a fit of 0.8 gives 0.6.
    return 0.75f * GetSuitability(element);
}

SIM_Song::ElementSuitability* SIM_Song::GetElementSuitability(const SIM_SongElement* element)
{
    if (!element)
        return nullptr;
    // The returned pointer points into suitabilities and goes stale when that vector grows.
    for (ElementSuitability& s : suitabilities)
        if (s.element == element->GetName())
            return &s;
    return nullptr;
}

void SIM_Song::ForgetElement(const SIM_SongElement* element)
{
    // Every section holding the element is emptied, since AddElement lets one element fill several
    // sections.
    for (SIM_SongElement*& e : elements)
        if (e == element)
            e = nullptr;
}

std::string SIM_Song::RandomUnusedName()
{
    SIM_NamesList& list = SIM_NamesList::SongNames;
    // Opens the names list on first use.
    if (!SIM_NamesList::BOpened)
        SIM_NamesList::Open();
    auto taken = [](const std::string& name) {
        // Names are compared in upper case across live and retired songs, so a difference in case
        // alone does not make a name unused.
        const std::string wanted = UpperCase(name);
        for (const auto* songs : {&All, &Retired})
            for (const SIM_Song* song : *songs)
                if (UpperCase(song->GetName()) == wanted)
                    return true;
        return false;
    };
    std::vector<std::string> unused;
    for (const std::string& name : list.GetNames())
        if (!taken(name))
            unused.push_back(name);
    // When every name is taken, any name may come back, even one already in use.
    if (unused.empty())
        return list.GetRandom();
    return unused[GRandom::RandIndex(unused.size())];
}
