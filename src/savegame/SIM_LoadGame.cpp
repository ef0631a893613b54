#include "savegame/SIM_LoadGame.h"

#include "career/SIM_Album.h"
#include "career/SIM_Asset.h"
#include "career/SIM_AssetMusic.h"
#include "career/SIM_CharityGigManager.h"
#include "career/SIM_Endorsement.h"
#include "career/SIM_EndorsementManager.h"
#include "career/SIM_Gig.h"
#include "career/SIM_OtherBandManager.h"
#include "career/SIM_OtherGig.h"
#include "career/SIM_Performance.h"
#include "career/SIM_Publicity.h"
#include "career/SIM_RecordingStudio.h"
#include "career/SIM_Rehearsal.h"
#include "career/SIM_Relax.h"
#include "career/SIM_Song.h"
#include "career/SIM_SongElement.h"
#include "career/SIM_Venue.h"
#include "engine/GAssert.h"
#include "engine/GTranslation.h"
#include "engine/ParseNumber.h"
#include "engine/Utilities.h"
#include "savegame/SIM_SaveGame.h"
#include "savegame/SaveChecks.h"
#include "savegame/SaveFormat.h"
#include "sim/GAM_PlayBalancer.h"
#include "sim/SIM_Attribute.h"
#include "sim/SIM_Band.h"
#include "sim/SIM_Calendar.h"
#include "sim/SIM_DailyOption.h"
#include "sim/SIM_Date.h"
#include "sim/SIM_Events.h"
#include "sim/SIM_Fame.h"
#include "sim/SIM_Finances.h"
#include "sim/SIM_GameConfig.h"
#include "sim/SIM_GameMode.h"
#include "sim/SIM_GlobalVariable.h"
#include "sim/SIM_Message.h"
#include "sim/SIM_Musician.h"
#include "sim/SIM_Personality.h"
#include "sim/SIM_PortraitDatabase.h"
#include "sim/SIM_Practice.h"
#include "sim/SIM_Relationship.h"
#include "sim/SIM_Riza.h"
#include "sim/SIM_SIM.h"
#include "sim/SIM_SLIDBase.h"
#include "sim/SIM_Screens.h"
#include "sim/SIM_SoloActivityInstance.h"
#include "sim/SIM_Statistics.h"

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>
#include <fstream>
#include <iterator>
#include <set>

using namespace SaveFormat;

namespace {
// The sections a save must hold, in the order they must come.
constexpr const char* RequiredSections[] = {
    Tag::Header, Tag::Riza, Tag::Date, Tag::Assets, Tag::Musicians, Tag::Band, Tag::SongElements, Tag::Songs,
    Tag::RetiredSongs, Tag::Albums, Tag::GameMode, Tag::RecordingStudio, Tag::Gigs, Tag::OtherGigs,
    Tag::Practice, Tag::Relationships, Tag::Endorsements, Tag::RehearsalData, Tag::Venues, Tag::Balance,
    Tag::Events, Tag::Finances, Tag::Fame, Tag::Globals, Tag::Statistics, Tag::Sim, Tag::Misc,
};

// The band attributes a save holds, in file order; saves written before ours hold the
// first six.
constexpr const char* SavedBandAttributes[] = {
    "band_rehearsal", "band_musicianship", "band_chemistry", "band_live_experience", "band_hype", "band_motivation",
    "band_stress",
};

// Bounds on what a file may rebuild, far above any career: a hostile file cannot make the
// load crawl (members pair up with each other, songs are looked up per rehearsal entry).
constexpr size_t MaxMusicians = 2000;
constexpr size_t MaxMembers = 16;
constexpr size_t MaxSongs = 5000;
constexpr size_t MaxAlbums = 1000;
constexpr size_t MaxAttributes = 256;

// After the verdict a player may play on; a save from that far on is still a career.
constexpr int PlayOnYears = 100;
// The most a game can be set to last.
constexpr int LongestCareerYears = 100;

// A date as the log names it: "day 3 month 6 year 2007".
std::string DateText(const SIM_Date& d)
{
    return "day " + std::to_string(d.GetDay()) + " month " + std::to_string(d.GetMonth()) + " year " +
           std::to_string(d.GetYear());
}

// A damaged file could log a line per value; past this many a load logs no more.
constexpr int MaxLoggedProblems = 64;
int problemsLogged = 0;

// The picture beside the notice of records left out.
constexpr const char* kNoticeTexture = "notset.dds";

void Problem(const std::string& text)
{
    if (problemsLogged >= MaxLoggedProblems)
        return;
    if (++problemsLogged == MaxLoggedProblems)
        GWarning("Saved game: further problems are not logged", __FILE__, __LINE__);
    else
        GWarning(("Saved game: " + text).c_str(), __FILE__, __LINE__);
}

// What a load could not use of the file: each is logged, and the player is told once.
SaveChecks::DroppedRecords dropped;

void Drop(const char* kind, const std::string& text)
{
    dropped.Add(kind);
    Problem(text);
}

void Corrected(const std::string& text)
{
    dropped.AddCorrected();
    Problem(text);
}

// A booked charity gig whose charity this game does not know: logged, and the player told
// by a message that waits over the game once it is up.
void DropCharityGig(const SIM_Venue* venue)
{
    Problem("charity gig for an unknown charity dropped at " + venue->GetName());
    std::string text = GTranslation::GetString("LOAD_CHARITYGIG_DROPPED_TEXT");
    GTranslation::ReplaceToken(text, "<VENUE>", venue->GetGUIName());
    SIM_GetScreens()->ShowTextureMessage("option_yourgig_cancelled.jpg", text,
                                         GTranslation::GetString("LOAD_CHARITYGIG_DROPPED_TITLE"));
}

// Reads a whole file of at most MaxFileBytes; false when it cannot be read or is larger.
bool ReadFile(const std::string& path, std::string& text, std::string& why)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        why = "Failed to open save game";
        return false;
    }
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    if (size < 0 || static_cast<unsigned long long>(size) > MaxFileBytes) {
        why = "Save game file is too large";
        return false;
    }
    in.seekg(0, std::ios::beg);
    text.resize(static_cast<size_t>(size));
    in.read(text.data(), size);
    if (in.gcount() != size) {
        why = "Failed to read save game";
        return false;
    }
    return true;
}

// Parses and checks the layout: the root, then every section in order (others are passed
// over). False with `why` set when the file is damaged.
bool Validate(const Document& doc, std::string& why)
{
    size_t next = 0;
    for (int child = doc.Root().firstChild; child >= 0; child = doc.At(child).next) {
        const Node& n = doc.At(child);
        if (n.leaf || next == std::size(RequiredSections))
            continue;
        if (n.tag == RequiredSections[next])
            ++next;
    }
    if (next < std::size(RequiredSections)) {
        why = std::string("missing tag: ") + RequiredSections[next];
        return false;
    }
    return true;
}

template <class T, class Name>
T* FindByName(const std::vector<T*>& all, const std::string& name, Name nameOf)
{
    for (T* t : all)
        if (t && nameOf(t) == name)
            return t;
    return nullptr;
}

SIM_Asset* FindAsset(const std::string& name)
{
    return FindByName(SIM_Asset::All, name, [](const SIM_Asset* a) { return a->GetName(); });
}

SIM_SongElement* FindElement(const std::string& name)
{
    return FindByName(SIM_SongElement::All, name, [](const SIM_SongElement* e) { return e->GetName(); });
}

// The portrait a mood picture belongs to: "male07" of "male07_happy.jpg".
std::string PortraitBase(const std::string& happy)
{
    static const std::string suffix = "_happy.jpg";
    if (happy.size() > suffix.size() && happy.compare(happy.size() - suffix.size(), suffix.size(), suffix) == 0)
        return happy.substr(0, happy.size() - suffix.size());
    return happy;
}
}

// One block of the file: its values by key (only its own, never a later record's) and its
// child blocks.
class SIM_LoadGame::Record {
public:
    Record(const Document& d, int i) : doc(&d), index(i) {}
    bool Valid() const { return index >= 0; }
    const Node& Self() const { return doc->At(index); }

    const std::string_view* Find(std::string_view key) const
    {
        if (!Valid())
            return nullptr;
        // Keys are views, measured where the loader names them (at compile time), never here.
        for (int c = Self().firstChild; c >= 0; c = doc->At(c).next) {
            const Node& n = doc->At(c);
            if (n.leaf && SameTag(n.tag, key))
                return &n.value;
        }
        return nullptr;
    }
    bool Has(std::string_view key) const { return Find(key) != nullptr; }
    std::string_view Raw(std::string_view key) const
    {
        const std::string_view* v = Find(key);
        if (!v) {
            Problem("<" + std::string(Valid() ? Self().tag : std::string_view("?")) + "> has no " + std::string(key));
            return {};
        }
        return *v;
    }
    std::string Str(std::string_view key) const { return std::string(TrimmedEnd(Raw(key))); }
    // A number in the range the game keeps for it (SaveChecks::RangeOf): a text that is
    // no number reads as 0 and a number outside is held at the nearest end, each with one
    // log line that says which and what the value became.
    float Float(std::string_view key) const
    {
        const SaveChecks::Range range = SaveChecks::RangeOf(BlockTag(), key);
        return FloatIn(key, range.lo, range.hi);
    }
    float FloatIn(std::string_view key, float lo, float hi) const
    {
        const std::string_view text = Raw(key);
        float v = 0.0f;
        const bool number = Real(text, v);
        const float kept = std::clamp(v, lo, hi);
        if (!number && !text.empty())
            Corrected(Where(key) + " \"" + Cut(text) + "\" is not a number: set to " + FormatFloat(kept));
        else if (kept != v)
            Corrected(Where(key) + " " + Cut(text) + " is outside " + FormatFloat(lo) + ".." +
                      FormatFloat(hi) + ": set to " + FormatFloat(kept));
        return kept;
    }
    int Int(std::string_view key, int lo = INT_MIN, int hi = INT_MAX) const
    {
        const SaveChecks::Range range = SaveChecks::RangeOf(BlockTag(), key);
        lo = std::max(lo, static_cast<int>(std::max(range.lo, -2.0e9f)));
        hi = std::min(hi, static_cast<int>(std::min(range.hi, 2.0e9f)));
        int v = 0;
        const std::string_view text = Raw(key);
        const bool number = Whole(text, v);
        const int kept = std::clamp(v, lo, hi);
        if (!number && !text.empty())
            Corrected(Where(key) + " \"" + Cut(text) + "\" is not a whole number: set to " +
                      std::to_string(kept));
        else if (kept != v)
            Corrected(Where(key) + " " + Cut(text) + " is outside " + std::to_string(lo) + ".." +
                      std::to_string(hi) + ": set to " + std::to_string(kept));
        return kept;
    }
    // A whole number of any size (held at the int's ends); false for a text that is none,
    // which then reads 0. Nothing is logged.
    static bool Whole(std::string_view text, int& v)
    {
        return ParseNumber(text, v) || v == INT_MAX || v == INT_MIN;
    }
    // A number of any size (one beyond the float's range held at its largest); false for
    // a text that is none, which then reads 0. Nothing is logged.
    static bool Real(std::string_view text, float& v)
    {
        if (ParseNumber(text, v))
            return true;
        if (!std::isinf(v))
            return false;
        v = v < 0.0f ? -FLT_MAX : FLT_MAX;
        return true;
    }
    // The key's whole number as it stands, logged only when it is no number (read as 0).
    int Count(std::string_view key) const
    {
        int v = 0;
        const std::string_view text = Raw(key);
        if (!Whole(text, v) && !text.empty())
            Corrected(Where(key) + " \"" + Cut(text) + "\" is not a whole number: read as 0");
        return v;
    }
    std::string_view BlockTag() const { return Valid() ? Self().tag : std::string_view("?"); }
    std::string Where(std::string_view key) const { return "<" + std::string(BlockTag()) + "> " + std::string(key); }
    // The start of a value as the log quotes it.
    static std::string Cut(std::string_view text) { return std::string(text.substr(0, 24)); }
    bool Bool(std::string_view key) const { return Int(key) != 0; }

    Record Block(const char* tag) const
    {
        return Record(*doc, Valid() ? doc->Find(Self(), tag) : -1);
    }
    // Child blocks with the tag, in order.
    std::vector<Record> Blocks(const char* tag) const
    {
        std::vector<Record> out;
        const std::string_view wanted(tag);
        if (Valid())
            for (int c = Self().firstChild; c >= 0; c = doc->At(c).next)
                if (!doc->At(c).leaf && SameTag(doc->At(c).tag, wanted))
                    out.emplace_back(*doc, c);
        return out;
    }
    // At most `limit` of the blocks, with a log line when there were more.
    static std::vector<Record> Capped(std::vector<Record> records, size_t limit, const char* what)
    {
        if (records.size() > limit) {
            Problem(std::string("too many ") + what + ": the rest are skipped");
            records.erase(records.begin() + static_cast<std::ptrdiff_t>(limit), records.end());
        }
        return records;
    }
    // The items of the list block `list`.
    std::vector<Record> Items(const char* list, const char* item) const { return Block(list).Blocks(item); }

private:
    const Document* doc;
    int index;
};

SIM_LoadGame* SIM_GetLoadGame()
{
    static SIM_LoadGame* instance = new SIM_LoadGame;
    return instance;
}

bool SIM_LoadGame::LoadGame(const std::string& name)
{
    std::string text;
    std::string why;
    if (!IsValidSaveName(name))
        why = "Failed to open save game";
    else if (ReadFile(SavePath(name), text, why))
        return LoadText(std::move(text), name);
    return Refuse(why, name);
}

bool SIM_LoadGame::LoadFromText(const std::string& text, const std::string& name)
{
    return LoadText(text, name);
}

bool SIM_LoadGame::LoadText(std::string text, const std::string& name)
{
    Document doc;
    std::string why;
    if (!ReadDocument(std::move(text), doc, why))
        return Refuse(why, name);
    failure.clear();
    Restore(doc);
    TellDropped();
    return true;
}

bool SIM_LoadGame::ReadDocument(std::string text, Document& doc, std::string& why)
{
    if (!doc.Parse(std::move(text)))
        why = doc.error;
    else
        Validate(doc, why);
    return why.empty();
}

bool SIM_LoadGame::Refuse(const std::string& why, const std::string& name)
{
    // The player is told in the game's own words by whoever asked for the load; the
    // reader's reason is for the log.
    failure = SaveChecks::PlainReason(why);
    droppedNotice.clear();
    GWarning(("Damaged save game " + name + ": " + why).c_str(), __FILE__, __LINE__);
    return false;
}

void SIM_LoadGame::TellDropped()
{
    droppedNotice = dropped.Notice();
    if (droppedNotice.empty())
        return;
    GWarning(("Saved game loaded without " + std::to_string(dropped.Total()) + " records and with " +
              std::to_string(dropped.Corrected()) + " values corrected")
                 .c_str(),
             __FILE__, __LINE__);
    SIM_GetScreens()->ShowTextureMessage(kNoticeTexture, droppedNotice, GTranslation::GetString("LOADGAME_PARTLY_TITLE"));
}

std::unique_ptr<SIM_LoadConfig> SIM_LoadGame::GetLoadConfig(const std::string& name)
{
    std::string text;
    std::string why;
    Document doc;
    auto config = std::make_unique<SIM_LoadConfig>();
    if (!IsValidSaveName(name))
        why = "Failed to open save game";
    else if (ReadFile(SavePath(name), text, why))
        ReadDocument(std::move(text), doc, why);
    const int dataIndex = why.empty() ? doc.Find(doc.Root(), Tag::LoadData) : -1;
    if (why.empty() && dataIndex < 0)
        why = "missing tag: load_data";
    if (!why.empty()) {
        GWarning(("Save game summary unreadable: " + name + ": " + why).c_str(), __FILE__, __LINE__);
        config->damaged = SaveChecks::PlainReason(why);
        return config;
    }
    const Record data(doc, dataIndex);
    config->avatarTexture = data.Str(Key::AvatarTexture);
    if (!IsSafeTextureName(config->avatarTexture))
        config->avatarTexture.clear();
    config->bandName = data.Str(Key::BandName);
    config->fame = data.Float(Key::Fame);
    config->cash = data.Float(Key::Cash);
    config->date = data.Str(Key::Date);
    return config;
}

bool SIM_LoadGame::ClaimId(int id, const char* what, bool leftOut)
{
    if (id < 0 || id >= SIM_SLIDBase::MaxSLID || usedIds.count(id)) {
        const std::string text = std::string(what) + " with a bad or repeated id " + std::to_string(id);
        if (leftOut)
            Drop(what, text + " skipped");
        else
            Problem(text + ": another id is given");
        return false;
    }
    usedIds[id] = true;
    return true;
}

SIM_Musician* SIM_LoadGame::FindMusician(int id) const
{
    auto it = musicians.find(id);
    if (it == musicians.end()) {
        Problem("no musician has id " + std::to_string(id));
        return nullptr;
    }
    return it->second;
}

SIM_Song* SIM_LoadGame::FindSong(int id) const
{
    auto it = songs.find(id);
    if (it == songs.end()) {
        Problem("no song has id " + std::to_string(id));
        return nullptr;
    }
    return it->second;
}

void SIM_LoadGame::ClearGame()
{
    SIM_SIM* sim = SIM_GetSim();
    sim->ClearCareer();
    // A new game offers fresh gigs later; a loaded one must not keep this game's offers.
    while (!SIM_Gig::PotentialGigs.empty())
        delete SIM_Gig::PotentialGigs.front();

    SIM_NamedValueList::Globals().Clear();
    SIM_Attribute::Clear();
    SIM_GetStatistics()->Reset();
    SIM_Date::Reset();
    SIM_GetCalendar()->Initialise();
    SIM_GetFinances()->Reset();
    SIM_GetFame()->Initialise();
    SIM_SoloActivityInstance::Open();
    SIM_Performance::Open();
    SIM_SongElement::Open();
    SIM_Asset::Open();
    SIM_Venue::Open();
    SIM_Endorsement::Open();
    SIM_GetEndorsements()->Initialise();
    SIM_GetOtherBands()->Open();
    GAM_GetBalancer()->Reset();
    SIM_GetEvents()->Reset();
}

void SIM_LoadGame::Restore(const Document& doc)
{
    problemsLogged = 0;
    dropped.Clear();
    musicians.clear();
    songs.clear();
    songAlbumIds.clear();
    usedIds.clear();
    resentments.clear();
    savedValues.clear();
    derived.clear();
    desired.clear();
    SIM_SLIDBase::ForgetUnresolved();
    const float length = SIM_GetGlobalVariables()->Get("GAME_DURATION_YEARS");
    careerYears = std::isfinite(length) ? std::clamp(static_cast<int>(length), 1, LongestCareerYears) : 1;
    careerYears += PlayOnYears;
    careerDays = careerYears * SIM_Date::DaysPerYear;
    SIM_Screens* screens = SIM_GetScreens();
    const auto section = [&doc](const char* tag) { return Record(doc, doc.Find(doc.Root(), tag)); };

    screens->DrawLoadingScreen(0.0f);
    ClearGame();
    // Ids drawn while the objects are rebuilt are replaced by the saved ones.
    SIM_SLIDBase::SetTopSLID(0);
    screens->StartNewGame();

    LoadHeader(section(Tag::Header));
    screens->DrawLoadingScreen(0.1f);
    LoadRiza(section(Tag::Riza));
    LoadDate(section(Tag::Date), section(Tag::Sim));
    screens->DrawLoadingScreen(0.25f);
    LoadAssets(section(Tag::Assets));
    LoadMusicians(section(Tag::Musicians));
    LoadBand(section(Tag::Band));
    LoadElements(section(Tag::SongElements));
    LoadSongs(section(Tag::Songs), false);
    screens->RefreshSongList();
    LoadSongs(section(Tag::RetiredSongs), true);
    LoadAlbums(section(Tag::Albums));
    LoadGameMode(section(Tag::GameMode));
    LoadRecordingStudio(section(Tag::RecordingStudio));
    LoadGigs(section(Tag::Gigs));
    LoadOtherGigs(section(Tag::OtherGigs));
    LoadPractice(section(Tag::Practice));
    LoadRelationships(section(Tag::Relationships));
    LoadEndorsements(section(Tag::Endorsements));
    LoadRehearsalData(section(Tag::RehearsalData));
    LoadVenues(section(Tag::Venues));
    LoadBalance(section(Tag::Balance));
    LoadEvents(section(Tag::Events));
    LoadFinances(section(Tag::Finances));
    screens->DrawLoadingScreen(0.5f);
    LoadFame(section(Tag::Fame));
    LoadGlobals(section(Tag::Globals));
    LoadStatistics(section(Tag::Statistics));
    screens->DrawLoadingScreen(0.75f);
    LoadMisc(section(Tag::Misc));
    const Record sim = section(Tag::Sim);
    // One activity a day is the game's rule.
    savedMaxActs = sim.Int(Key::MaxActs, 1, 1);
    savedActs = sim.Int(Key::Acts, 0, savedMaxActs);
    SIM_GetSim()->SetTurnCount(sim.Int(Key::TurnCount, 0, careerDays));
    Finish(section(Tag::Offers));
}

void SIM_LoadGame::RestoreFigures()
{
    for (SIM_Musician* m : SIM_Musician::All) {
        if (auto it = resentments.find(m); it != resentments.end())
            m->SetResentment(it->second);
        if (auto it = desired.find(m); it != desired.end())
            m->SetDesiredAsset(it->second);
    }
    // As the game works them out, for a save that does not hold them: from the state as
    // it stands, with no day's step (no resentment moves, no asset is chosen).
    SIM_Band* band = SIM_GetBand();
    for (SIM_Musician* m : band->GetMembers())
        m->CalculateExpectation();
    band->Refresh();
    // The file's own figures last: the band's among the attribute values.
    for (const auto& [attribute, value] : savedValues)
        attribute->SetValue(value);
    for (const auto& [musician, figures] : derived)
        musician->RestoreDerived(figures.motivation, figures.expectation);
}

void SIM_LoadGame::PostDailyOptions(const Record& offers)
{
    // The day's page as the day pass made it, in its order: the gigs missed last night,
    // rival gigs, the saved charity offer, relaxing, the saved publicity events, then
    // tonight's gigs, so that a game saved on a gig day can still play it. A file without
    // offers has none of its own.
    for (const Record& item : offers.Blocks(Tag::MissedGig)) {
        const std::string venueName = item.Str(Key::VenueKey);
        const SIM_Venue* venue = FindByName(SIM_Venue::All, venueName, [](const SIM_Venue* v) { return v->GetName(); });
        if (venue)
            SIM_Gig::PostMissedNotice({venue->GetName(), venue->GetGUIName(),
                                       static_cast<SIM_Gig::GIGTYPE>(item.Int(Key::Type, 0, 1))});
        else
            Drop("missed gig", "missed gig at an unknown venue skipped: " + venueName);
    }
    SIM_OtherGig::UpdateAll();
    for (const Record& item : offers.Blocks(Tag::CharityOffer)) {
        const std::string venueName = item.Str(Key::VenueKey);
        SIM_Venue* venue = FindByName(SIM_Venue::All, venueName, [](const SIM_Venue* v) { return v->GetName(); });
        const std::string charityName = item.Str(Key::Charity);
        const auto& charities = SIM_GetCharityGigManager()->GetCharities();
        SIM_Charity* charity = FindByName(charities, charityName, [](const SIM_Charity* c) { return c->name; });
        if (venue && charity)
            SIM_GetCharityGigManager()->Offer(venue, charity);
        else
            Drop("charity offer", "charity offer skipped: " + charityName + " at " + venueName);
    }
    SIM_Relax::CreateOption();
    for (const Record& item : offers.Blocks(Tag::PublicityOffer)) {
        const std::string name = item.Str(Key::Name);
        SIM_PublicityEventType* type = FindByName(SIM_PublicityEventType::All, name,
                                                  [](const SIM_PublicityEventType* t) { return t->GetName(); });
        if (type)
            SIM_Publicity::CreateEvent(type);
        else
            Drop("publicity offer", "publicity offer skipped: " + name);
    }
    SIM_Gig::CheckForPostits();
    // What the band said that morning, by members still in the band.
    for (const Record& item : offers.Blocks(Tag::Message)) {
        SIM_Musician* speaker = FindMusician(item.Int(Key::Slid));
        if (speaker && SIM_GetBand()->IsMember(speaker))
            SIM_Message::RestoreMessage(item.Str(Key::Text), speaker);
        else
            Drop("message", "message of a musician not in the band skipped");
    }
}

void SIM_LoadGame::LoadHeader(const Record& r)
{
    // The number after the name ("Final 1.13", "Amplivance 0.1"); nothing compares it.
    const std::string text = r.Str(Key::Version);
    const size_t blank = text.find(' ');
    float v = 0.0f;
    if (blank != std::string::npos)
        ParseNumber(text.substr(blank + 1), v);
    version = v;
}

void SIM_LoadGame::LoadRiza(const Record& r)
{
    SIM_Riza* riza = SIM_GetRiza();
    savedRizaSLID = r.Int(Key::SLIDUpper);
    if (ClaimId(savedRizaSLID, "player character", false))
        riza->SetSLID(savedRizaSLID);
    riza->SetForename(r.Str(Key::Forename));
    // The attribute rows give each attribute its parent; the file gives the rest.
    riza->LoadAttributes();
    std::set<std::string> seen;
    for (const Record& a : Record::Capped(r.Items(Tag::Attributes, Tag::Attribute), MaxAttributes, "attributes")) {
        const std::string name = a.Str(Key::Name);
        if (name.empty() || name == "none" || !seen.insert(name).second)
            continue;
        LoadAttribute(a);
    }
    riza->GetSkills().Clear();
    seen.clear();
    for (const Record& s : Record::Capped(r.Items(Tag::Skills, Tag::Skill), MaxAttributes, "skills")) {
        const std::string name = s.Str(Key::Name);
        if (name.empty() || !seen.insert(name).second)
            continue;
        riza->GetSkills().AddValue(new SIM_NamedValue(name, s.Str(Key::GuiName), s.Float(Key::Value)));
    }
    std::string avatar = r.Str(Key::AvatarTexture);
    if (!IsSafeTextureName(avatar)) {
        Problem("unsafe avatar texture: the default is used");
        avatar = SIM_GetGameConfig()->GetAvatarTexture();
    }
    riza->SetAvatarTexture(avatar);
    SIM_GetScreens()->SetAvatarTexture(avatar);
    SIM_GetPortraits()->MakeUsed(avatar);
    riza->SelectInstrument();
    if (!avatar.empty() && (avatar[0] == 'm' || avatar[0] == 'f'))
        riza->GetGenderFromTexture(avatar);
    // The attributes the player panel showed were replaced.
    SIM_GetScreens()->PlayerCharacterLoaded();
}

void SIM_LoadGame::LoadAttribute(const Record& r)
{
    SIM_Riza* riza = SIM_GetRiza();
    const std::string name = r.Str(Key::Name);
    SIM_Attribute* a = riza->GetAttribute(name);
    if (!a) {
        a = new SIM_Attribute(name, r.Str(Key::GuiName), 0.0f);
        riza->GetAttributes().AddValue(a);
    }
    a->SetDescription(r.Str(Key::Description));
    a->SetBaseValue(r.Float(Key::BaseValue));
    a->SetAlwaysShown(r.Bool(Key::AlwaysShow));
    a->SetHighGood(r.Bool(Key::HighIsGood));
    a->SetWarning(r.Int(Key::Criteria, 0, 2), r.Float(Key::WarnLimit));
    LoadAttributeData(r, a);
}

void SIM_LoadGame::LoadAttributeData(const Record& r, SIM_Attribute* a)
{
    if (!a)
        return;
    a->ClearEffects();
    for (const Record& e : r.Blocks(Tag::Effect))
        a->RestoreEffect(e.Float(Key::Effect), e.Float(Key::Degrade), e.Str(Key::DebugName));
    a->CalculateValue();
    if (r.Has(Key::Value))
        savedValues.emplace_back(a, r.Float(Key::Value));
}

SIM_Date SIM_LoadGame::DateIn(const Record& r, const char* dayKey, const char* monthKey, const char* yearKey,
                               long long earliest, long long latest, const char* what, long long fallback) const
{
    const int day = r.Count(dayKey);
    const int month = r.Count(monthKey);
    const int year = r.Count(yearKey);
    const bool parts = day >= 0 && day < SIM_Date::DaysPerMonth && month >= 0 && month < SIM_Date::MonthsPerYear;
    const long long count = static_cast<long long>(year) * SIM_Date::DaysPerYear +
                            static_cast<long long>(month) * SIM_Date::DaysPerMonth + day;
    if (parts && count >= earliest && count <= latest)
        return SIM_Date(day, month, year);
    const bool fits = fallback >= earliest && fallback <= latest;
    const SIM_Date kept = SIM_Date::FromDayCount(fits ? fallback : std::clamp(count, earliest, latest));
    Corrected("<" + std::string(r.BlockTag()) + "> " + what + " day " + std::to_string(day) + " month " +
              std::to_string(month) + " year " + std::to_string(year) + " lies outside " +
              DateText(SIM_Date::FromDayCount(earliest)) + " to " + DateText(SIM_Date::FromDayCount(latest)) +
              ": set to " + DateText(kept));
    return kept;
}

void SIM_LoadGame::LoadDate(const Record& r, const Record& sim)
{
    // The dates of the career this game would make: its first day and (from the game's
    // length) its last; the file's dates are held within them. A career's present day is
    // its first plus the days it has played, which rebuilds a date that lies outside.
    SIM_Date::Reset();
    const long long first = SIM_Date::CareerStart().DayCount();
    int played = 0;
    if (const std::string_view* text = sim.Find(Key::TurnCount); !text || !Record::Whole(*text, played))
        played = 0;
    const long long longest = SIM_Date::EndGameDate.DayCount();
    const bool over = r.Bool(Key::TenYearsUp);
    SIM_Date::EndGameDate =
        DateIn(r, Key::GameEndDay, Key::GameEndMonth, Key::GameEndYear, first + 1, longest, "game end");
    const long long end = SIM_Date::EndGameDate.DayCount();
    // Before the end while the career runs; after the verdict the player may play on.
    const long long playOn = static_cast<long long>(PlayOnYears) * SIM_Date::DaysPerYear;
    *SIM_Date::PPresentDay = over ? DateIn(r, Key::Day, Key::Month, Key::Year, end, end + playOn, "present day", end)
                                  : DateIn(r, Key::Day, Key::Month, Key::Year, first, end - 1, "present day",
                                           first + std::max(played, 0));
    SIM_Date::PPresentDay->SetDayOfWeek(r.Int(Key::DayOfWeek, 0, 6));
    // The next year's end: a year from the verdict on after it, else the career's next
    // anniversary.
    const long long today = SIM_Date::PPresentDay->DayCount();
    const long long anniversary = first + ((today - first) / SIM_Date::DaysPerYear + 1) * SIM_Date::DaysPerYear;
    SIM_Date::EndYearDate = DateIn(r, Key::YearEndDay, Key::YearEndMonth, Key::YearEndYear, today + 1,
                                   today + SIM_Date::DaysPerYear, "year end",
                                   over ? today + SIM_Date::DaysPerYear : anniversary);
    SIM_GetSim()->SetTenYearsUp(over);
}

void SIM_LoadGame::LoadAssets(const Record& r)
{
    std::set<std::string> seen;
    for (const Record& item : r.Blocks(Tag::Asset)) {
        const std::string name = item.Str(Key::Name);
        SIM_Asset* a = FindAsset(name);
        if (!a || !seen.insert(name).second) {
            Drop("asset", "asset skipped: " + name);
            continue;
        }
        a->SetAssigned(item.Bool(Key::Assigned));
        if (item.Bool(Key::Owned))
            a->LoadAsOwned();
    }
    for (const Record& item : r.Items(Tag::AssetMusic, Tag::Music)) {
        const std::string name = item.Str(Key::Name);
        auto* music = dynamic_cast<SIM_AssetMusic*>(FindAsset(name));
        if (!music) {
            Drop("asset", "recorded music skipped: " + name);
            continue;
        }
        music->SetTracksListenedTo(item.Int(Key::Listened, 0, 100000));
    }
    std::vector<SIM_Asset*> order;
    for (const Record& item : r.Items(Tag::Acquired, Tag::Asset))
        if (SIM_Asset* a = FindAsset(item.Str(Key::Name)))
            order.push_back(a);
    SIM_Asset::RestoreOwnedOrder(order);
    SIM_GetScreens()->RefreshAssets();
}

void SIM_LoadGame::LoadMusicians(const Record& r)
{
    std::vector<SIM_Musician*> faceless;
    for (const Record& item : Record::Capped(r.Blocks(Tag::Musician), MaxMusicians, "musicians")) {
        const int id = item.Int(Key::Slid);
        if (!ClaimId(id, "musician"))
            continue;
        auto* m = new SIM_Musician;
        m->SetSLID(id);
        musicians[id] = m;
        m->SetName(item.Str(Key::Forename), item.Str(Key::Surname));
        m->SetLoadedGender(static_cast<SIM_GENDER>(item.Int(Key::Gender, 0, 1)));
        bool safe = true;
        for (int mood = 0; mood < 4; ++mood) {
            const std::string texture = item.Str(Key::Portraits[mood]);
            safe = safe && IsSafeTextureName(texture);
            m->SetMoodPortrait(mood, texture);
        }
        if (safe)
            SIM_GetPortraits()->MakeUsed(PortraitBase(m->GetMoodPortrait(3)));
        else
            faceless.push_back(m);
        m->SetInstrument(static_cast<INSTRUMENT>(item.Int(Key::Instrument, 0, INSTRUMENT_VOCALS)));
        const float ability = item.Float(Key::Ability);
        m->SetLoadedAbility(ability, item.Float(Key::MaxAbility));
        m->SetResentment(item.Float(Key::Resentment));
        resentments[m] = m->GetResentment();
        m->SetChemistry(item.Float(Key::Chemistry));
        m->SetBoredom(item.Float(Key::Boredom));
        m->SetInnocence(item.Float(Key::Innocence));
        m->SetCynicism(item.Float(Key::Cynicism));
        m->SetDaysInBand(item.Int(Key::DaysInBand, 0, careerDays));
        m->SetIntentionToQuit(item.Int(Key::IntentionToQuit, 0, careerDays));
        const std::vector<Record> attributes = item.Blocks(Tag::Attribute);
        SIM_Attribute* own[] = {m->GetMotivationAttribute(), m->GetStress(), m->GetThirdAttribute(),
                                m->GetLiveExperience()};
        for (size_t i = 0; i < std::size(own) && i < attributes.size(); ++i)
            LoadAttributeData(attributes[i], own[i]);
        const std::string element = item.Str(Key::SongElement);
        m->SetSongElement(element == NoneUpper ? nullptr : FindElement(element));
        if (element != NoneUpper && !m->GetSongElement())
            Drop("song element", "unknown song element " + element);
        m->SetActive(item.Bool(Key::Active));
        for (const Record& p : item.Items(Tag::Personalities, Tag::Personality)) {
            const std::string name = p.Str(Key::Name);
            SIM_Personality* personality =
                FindByName(SIM_Personality::All, name, [](const SIM_Personality* x) { return x->GetName(); });
            if (personality && !m->HasPersonality(name))
                m->AddPersonality(personality);
            else
                Drop("personality", "personality skipped: " + name);
        }
        for (const Record& p : item.Items(Tag::Possessions, Tag::Possession)) {
            SIM_Asset* a = FindAsset(p.Str(Key::Name));
            const auto& owned = m->GetPossesions();
            if (a && std::find(owned.begin(), owned.end(), a) == owned.end())
                m->AddLoadedPossesion(a);
            else
                Drop("asset", "possession skipped: " + p.Str(Key::Name));
        }
        if (item.Has(Key::Ego))
            m->SetEgo(item.Float(Key::Ego));
        if (item.Has(Key::Motivation) && item.Has(Key::Expectation))
            derived[m] = {item.Float(Key::Motivation), item.Float(Key::Expectation)};
        const std::string wanted = item.Has(Key::Desired) ? item.Str(Key::Desired) : std::string(NoneLower);
        if (wanted != NoneLower) {
            if (SIM_Asset* a = FindAsset(wanted))
                desired[m] = a;
            else
                Drop("asset", "asset asked for skipped: " + wanted);
        }
    }
    // Once every saved face is taken: a face of the musician's gender, for every mood.
    for (SIM_Musician* m : faceless) {
        Problem("unsafe portrait: a new one is chosen");
        SIM_PortraitDatabase* portraits = SIM_GetPortraits();
        const SIM_GENDER gender = m->GetGender();
        m->SetGender(gender, gender == SIM_GENDER_FEMALE ? portraits->GetFemalePortrait() : portraits->GetMalePortrait());
    }
}

void SIM_LoadGame::LoadBand(const Record& r)
{
    SIM_Band* band = SIM_GetBand();
    band->ClearMembers();
    SIM_Relationship::Clear();
    band->SetName(std::string(r.Raw(Key::BandNameKey)));
    band->SetSponsoredname(std::string(r.Raw(Key::SponsoredName)));
    band->SetYearCount(r.Int(Key::YearCount, 0, careerYears));
    for (const Record& item : Record::Capped(r.Items(Tag::Members, Tag::Member), MaxMembers, "members")) {
        SIM_Musician* m = FindMusician(item.Int(Key::Slid));
        if (!m || band->IsMember(m) || !m->IsActive()) {
            // One who has left the band is a former member, never both.
            Drop("band member", "band member skipped");
            continue;
        }
        band->AddLoadedMember(m);
        SIM_GetScreens()->AddBandIcon(m);
    }
    const std::vector<Record> attributes = r.Blocks(Tag::Attribute);
    for (size_t i = 0; i < std::size(SavedBandAttributes) && i < attributes.size(); ++i)
        LoadAttributeData(attributes[i],
                          dynamic_cast<SIM_Attribute*>(band->GetAttributes().GetNamedValue(SavedBandAttributes[i])));
    for (const Record& item : r.Items(Tag::CommunalAssets, Tag::Asset)) {
        SIM_Asset* a = FindAsset(item.Str(Key::Name));
        const auto& shared = band->GetCommunalAssets();
        if (a && std::find(shared.begin(), shared.end(), a) == shared.end())
            band->AddCommunalAsset(a);
        else
            Drop("asset", "communal asset skipped");
    }
    // The figures for now; they are worked out again once everything they rest on is read.
    band->Refresh();
}

void SIM_LoadGame::LoadElements(const Record& r)
{
    for (const Record& item : r.Blocks(Tag::Unlocked)) {
        SIM_SongElement* e = FindElement(item.Str(Key::Name));
        if (!e) {
            Drop("song element", "unknown song element " + item.Str(Key::Name));
            continue;
        }
        const int id = item.Int(Key::Slid);
        SIM_Person* person = nullptr;
        if (id == savedRizaSLID && id != -1)
            person = SIM_GetRiza();
        else if (id != -1)
            person = FindMusician(id);
        e->RestoreUnlock(person);
    }
}

void SIM_LoadGame::LoadSongs(const Record& r, bool retired)
{
    for (const Record& item : Record::Capped(r.Blocks(Tag::Song), MaxSongs, "songs")) {
        const int id = item.Int(Key::Slid);
        if (!ClaimId(id, "song"))
            continue;
        auto* s = new SIM_Song;
        s->SetSLID(id);
        songs[id] = s;
        s->SetName(item.Str(Key::Name));
        s->SetBoredom(item.Float(Key::Boredom));
        s->SetQuality(item.Float(Key::Quality));
        s->SetInitialInspiration(item.Float(Key::InitialInspiration));
        s->SetDescription(item.Str(Key::Description));
        s->SetClassic(item.Bool(Key::Classic));
        if (item.Has(Key::Cover))
            s->SetCover(item.Bool(Key::Cover));
        songAlbumIds[s] = item.Int(Key::AlbumSlid);
        for (const Record& f : item.Items(Tag::Suitabilities, Tag::Suitability))
            s->AddElementSuitability({f.Str(Key::Name), f.Float(Key::SuitabilityKey), f.Int(Key::Left, 0, 2),
                                      f.Int(Key::Right, 0, 2)});
        const Record elements = item.Block(Tag::Elements);
        for (int i = 0; i < NUM_SONG_SECTIONS; ++i) {
            const std::string key = std::to_string(i);
            const std::string name = elements.Str(key.c_str());
            if (name == NoneUpper || name.empty())
                continue;
            if (SIM_SongElement* e = FindElement(name))
                s->AddElement(e, static_cast<SONG_SECTION>(i));
            else
                Drop("song element", "unknown song element " + name);
        }
        if (retired)
            s->Retire();
    }
}

void SIM_LoadGame::LoadAlbums(const Record& r)
{
    std::set<int> albumIds;
    std::vector<SIM_Album*> needBaseId;
    for (const Record& item : Record::Capped(r.Blocks(Tag::Album), MaxAlbums, "albums")) {
        SIM_Album::SavedState state;
        state.albumId = item.Int(Key::Slid);
        if (state.albumId < 0 || state.albumId >= SIM_SLIDBase::MaxSLID || !albumIds.insert(state.albumId).second) {
            Drop("album", "album with a bad or repeated id skipped");
            continue;
        }
        state.mode = item.Int(Key::Mode, 0, 1);
        state.weeksSinceRelease =
            item.Int(Key::WeeksSinceRelease, 0, std::min(SIM_Album::MaxWeeks, careerDays / SIM_Date::DaysPerMonth));
        state.songQuality = item.Float(Key::SongQuality);
        state.productionQuality = item.Float(Key::ProductionQuality);
        state.productionCost = item.Float(Key::ProductionCost);
        state.daysInStudio = item.Int(Key::DaysInStudio, 0, careerDays);
        auto* album = new SIM_Album;
        state.coverTexture = item.Str(Key::CoverTexture);
        if (!IsSafeTextureName(state.coverTexture)) {
            Problem("unsafe album cover: the default is used");
            state.coverTexture = album->GetCoverTexture();
        }
        state.royaltiesEarned = item.Float(Key::RoyaltiesEarned);
        state.totalEarned = item.Float(Key::TotalEarned);
        state.copiesSold = item.Int(Key::CopiesSold, 0, 1000000000);
        album->SetTitle(item.Str(Key::Title));
        int baseId = -1;
        for (const Record& t : item.Items(Tag::Tracks, Tag::Track)) {
            SIM_Song* s = FindSong(t.Int(Key::Slid));
            if (!s || s->GetAlbum()) {
                Drop("album track", "album track skipped");
                continue;
            }
            album->AddTrack(s);
            if (baseId < 0)
                baseId = songAlbumIds[s];
        }
        album->Restore(state);
        // The songs name their album by its save/load id; it comes back from them.
        if (baseId >= 0 && ClaimId(baseId, "album", false))
            album->SetSLID(baseId);
        else
            needBaseId.push_back(album);
        // Every album has its icon, the one still in the studio too.
        SIM_GetScreens()->AddAlbumIcon(album);
    }
    for (SIM_Album* album : needBaseId) {
        int id = 0;
        while (usedIds.count(id))
            ++id;
        usedIds[id] = true;
        album->SetSLID(id);
    }
}

void SIM_LoadGame::LoadGameMode(const Record& r)
{
    SIM_GetGameMode()->SetCurrentMode(r.Int(Key::Mode, 0, 3));
    if (r.Has(Key::DealSigned))
        SIM_GetRecordCompany()->Restore(r.Str(Key::DealLabel), r.Bool(Key::DealSigned), r.Float(Key::DealRoyalty),
                                        r.Float(Key::DealMarketing));
}

void SIM_LoadGame::LoadRecordingStudio(const Record& r)
{
    const std::string name = r.Str(Key::Name);
    SIM_RecordingStudio* studio =
        FindByName(SIM_RecordingStudio::All, name, [](const SIM_RecordingStudio* s) { return s->GetName(); });
    if (!studio && name != NoneLower)
        Drop("recording studio", "unknown recording studio " + name);
    SIM_RecordingStudio::SetCurrentStudio(studio);
}

void SIM_LoadGame::LoadGigs(const Record& r)
{
    for (const Record& item : r.Items(Tag::Booked, Tag::Booking)) {
        const std::string venueName = item.Str(Key::VenueKey);
        SIM_Venue* venue = FindByName(SIM_Venue::All, venueName, [](const SIM_Venue* v) { return v->GetName(); });
        if (!venue) {
            Drop("booked gig", "booking at an unknown venue skipped: " + venueName);
            continue;
        }
        const auto type = static_cast<SIM_Gig::GIGTYPE>(item.Int(Key::Type, 0, 1));
        const std::string charity = item.Str(Key::Charity);
        SIM_Charity* c = nullptr;
        if (charity != NoneLower) {
            const auto& all = SIM_GetCharityGigManager()->GetCharities();
            c = FindByName(all, charity, [](const SIM_Charity* x) { return x->name; });
            if (!c)
                Problem("unknown charity " + charity);
        }
        // A charity gig for a charity this game does not know could never be played: it is
        // dropped here, and the player told, rather than failing on stage.
        if (type == SIM_Gig::CHARITY && !c) {
            DropCharityGig(venue);
            continue;
        }
        auto* gig = new SIM_Gig(venue, type);
        SIM_Gig::BookedGigs.push_back(gig);
        gig->SetCharity(c);
        // Booked from today's page at the most a few days ahead; one missed lately may
        // still be waiting to go.
        const long long today = SIM_Date::PPresentDay->DayCount();
        const long long ahead = std::max(7LL, static_cast<long long>(SIM_GetGlobalVariables()->Get("RS_GIGS_DAYS_AHEAD")));
        gig->GetDate() = DateIn(item, Key::DateDay, Key::DateMonth, Key::DateYear, today - SIM_Date::DaysPerMonth,
                                today + ahead, "gig date");
        gig->AddBookingToCalendar();
    }
    SIM_GetScreens()->RefreshCalendar();
}

void SIM_LoadGame::LoadOtherGigs(const Record& r)
{
    SIM_OtherBandManager* manager = SIM_GetOtherBands();
    for (const Record& item : r.Blocks(Tag::Gig)) {
        const std::string name = item.Str(Key::Name);
        if (!FindByName(manager->GetBands(), name, [](const SIM_OtherBand* b) { return b->GetName(); })) {
            Drop("rival gig", "gig of an unknown band skipped: " + name);
            continue;
        }
        // A rival band's gig is in the calendar at most a year ahead.
        const long long today = SIM_Date::PPresentDay->DayCount();
        const SIM_Date date = DateIn(item, Key::Day, Key::Month, Key::Year, today - SIM_Date::DaysPerMonth,
                                     today + SIM_Date::DaysPerYear, "rival gig date");
        manager->RestoreGig(name, date.GetDay(), date.GetMonth(), date.GetYear());
    }
}

void SIM_LoadGame::LoadPractice(const Record& r)
{
    SIM_Practice* practice = SIM_GetPractice();
    practice->Clear();
    const std::vector<std::string> bpm = SplitCommaList(r.Str(Key::Bpm));
    for (int i = 0; i < SIM_Practice::NumInstruments; ++i) {
        int v = SIM_Practice::StartBPM;
        if (static_cast<size_t>(i) >= bpm.size() || !ParseNumber(bpm[static_cast<size_t>(i)], v))
            Problem("practice tempo missing");
        practice->SetBPM(i, std::clamp(v, SIM_Practice::StartBPM, SIM_Practice::MaxBPM));
    }
    practice->SetInstrument(r.Int(Key::Inst, 0, SIM_Practice::NumInstruments - 1));
    const std::vector<Record> melodies = r.Blocks(Tag::Melody);
    for (int i = 0; i < SIM_Practice::NumInstruments && static_cast<size_t>(i) < melodies.size(); ++i)
        LoadPracticeMelody(i, melodies[static_cast<size_t>(i)]);
}

// One instrument's block: its "ids" join that instrument's beaten melodies.
void SIM_LoadGame::LoadPracticeMelody(int instrument, const Record& r)
{
    for (const std::string& token : SplitCommaList(r.Str(Key::Ids))) {
        int id = 0;
        if (ParseNumber(token, id) && id >= 0 && id < 100000)
            SIM_GetPractice()->AddBeaten(instrument, id);
        else
            Problem("melody id skipped");
    }
}

void SIM_LoadGame::LoadRelationships(const Record& r)
{
    for (const Record& item : r.Blocks(Tag::Relationship)) {
        SIM_Musician* a = FindMusician(item.Int(Key::P1));
        SIM_Musician* b = FindMusician(item.Int(Key::P2));
        SIM_Relationship* rel = a && b ? SIM_Relationship::GetRelationship(a, b) : nullptr;
        if (!rel) {
            Drop("relationship", "relationship skipped");
            continue;
        }
        rel->SetValue(item.Float(Key::Value));
    }
}

void SIM_LoadGame::LoadEndorsements(const Record& r)
{
    for (const Record& item : r.Blocks(Tag::Endorsement))
        if (!SIM_Endorsement::MarkOffered(item.Str(Key::Name)))
            Drop("endorsement", "endorsement skipped: " + item.Str(Key::Name));
    if (r.Has(Key::EndorsementDays))
        SIM_GetEndorsements()->SetDays(r.Int(Key::EndorsementDays, 0, careerDays));
}

void SIM_LoadGame::LoadRehearsalData(const Record& r)
{
    for (const Record& item : r.Blocks(Tag::Data)) {
        SIM_Musician* owner = FindMusician(item.Int(Key::OwnerSlid));
        if (!owner || !owner->GetRehearsalData()) {
            Drop("rehearsal record", "rehearsal record skipped");
            continue;
        }
        SIM_RehearsalData* data = owner->GetRehearsalData();
        data->Clear();
        for (const Record& s : item.Blocks(Tag::SongData)) {
            SIM_Song* song = FindSong(s.Int(Key::SongSlid));
            if (song && !data->HasSong(song))
                data->AddSong(song, s.Float(Key::Readiness));
            else
                Drop("rehearsal record", "rehearsed song skipped");
        }
        data->CalculateValue();
    }
    SIM_GetBand()->CalculateRehearsal();
}

void SIM_LoadGame::LoadVenues(const Record& r)
{
    for (const Record& item : r.Blocks(Tag::Venue)) {
        const std::string name = item.Str(Key::Name);
        SIM_Venue* v = FindByName(SIM_Venue::All, name, [](const SIM_Venue* x) { return x->GetName(); });
        if (v)
            v->SetBoredom(item.Float(Key::Boredom));
        else
            Drop("venue", "unknown venue " + name);
    }
}

void SIM_LoadGame::LoadBalance(const Record& r)
{
    GAM_PlayBalancer* balancer = GAM_GetBalancer();
    balancer->Reset();
    balancer->SetStatus(r.Int(Key::Status, GAM_PlayBalancer::STATUS_NORMAL, GAM_PlayBalancer::STATUS_STUCK));
    for (const Record& e : r.Blocks(Tag::Entry))
        balancer->AddEntry(e.Float(Key::Worth));
}

void SIM_LoadGame::LoadEvents(const Record& r)
{
    SIM_Events* events = SIM_GetEvents();
    events->Reset();
    events->SetDaysSinceLastEvent(r.Int(Key::DaysSinceLastEvent, 0, careerDays));
    for (int i = 0; i < SIM_Events::NumEvents; ++i)
        events->SetFired(i, r.Bool(std::to_string(i).c_str()));
}

void SIM_LoadGame::LoadFinances(const Record& r)
{
    SIM_GetFinances()->Reset();
    SIM_GetFinances()->SetCash(r.Float(Key::Cash));
}

void SIM_LoadGame::LoadFame(const Record& r)
{
    SIM_Fame* fame = SIM_GetFame();
    fame->Clear();
    for (const Record& e : r.Blocks(Tag::FameEffect))
        fame->AddEffect(e.Float(Key::Effect), e.Float(Key::Degrade), e.Str(Key::DebugName));
    fame->CalculateValue();
}

void SIM_LoadGame::LoadGlobals(const Record& r)
{
    // The file's globals are the whole list, in the file's order: flags raised while the
    // assets were restored are in it too when they were set.
    SIM_NamedValueList& globals = SIM_NamedValueList::Globals();
    globals.Clear();
    std::set<std::string> seen;
    for (const Record& g : r.Blocks(Tag::Global)) {
        const std::string name = g.Str(Key::Name);
        if (name.empty() || !seen.insert(name).second)
            continue;
        globals.AddValue(new SIM_NamedValue(name, g.Str(Key::GuiName), g.Float(Key::Value)));
    }
}

void SIM_LoadGame::LoadStatistics(const Record& r)
{
    SIM_Statistics* stats = SIM_GetStatistics();
    // What a career can count: a gig, song or rehearsal a day at most, every seat of the
    // biggest room every night, clicks beyond counting.
    int seats = 0;
    for (const SIM_Venue* v : SIM_Venue::All)
        seats = std::max(seats, v->GetCapacity());
    const long long days = careerDays;
    const long long mostInts[SIM_Statistics::NUM_COUNTERS] = {1000000000LL, days, days, days, days, days,
                                                              std::min(days * std::max(seats, 1), 2000000000LL)};
    const std::vector<std::string> ints = SplitCommaList(r.Str(Key::Ints));
    for (size_t i = 0; i < ints.size() && i < SIM_Statistics::NUM_COUNTERS; ++i) {
        int v = 0;
        const bool number = Record::Whole(ints[i], v);
        const int kept = std::clamp(v, 0, static_cast<int>(mostInts[i]));
        if (!number)
            Corrected("statistics counter " + std::to_string(i) + " \"" + ints[i].substr(0, 24) +
                      "\" is not a count: set to " + std::to_string(kept));
        else if (kept != v)
            Corrected("statistics counter " + std::to_string(i) + " " + ints[i].substr(0, 24) + " is outside 0.." +
                      std::to_string(mostInts[i]) + ": set to " + std::to_string(kept));
        stats->SetIntCounter(static_cast<SIM_Statistics::COUNTERS>(i), kept);
    }
    // Damage of at most a few hundred a night, income no career comes near, the most cash
    // the game holds.
    const float mostFloats[SIM_Statistics::NUM_FLOATCOUNTERS] = {static_cast<float>(days) * 300.0f, 1.0e9f,
                                                                 SIM_Finances::MaxCash};
    const std::vector<std::string> floats = SplitCommaList(r.Str(Key::Floats));
    for (size_t i = 0; i < floats.size() && i < SIM_Statistics::NUM_FLOATCOUNTERS; ++i) {
        float v = 0.0f;
        const bool number = Record::Real(floats[i], v);
        const float kept = std::clamp(v, 0.0f, mostFloats[i]);
        if (!number)
            Corrected("statistics sum " + std::to_string(i) + " \"" + floats[i].substr(0, 24) +
                      "\" is not a number: set to " + FormatFloat(kept));
        else if (kept != v)
            Corrected("statistics sum " + std::to_string(i) + " " + floats[i].substr(0, 24) + " is outside 0.." +
                      FormatFloat(mostFloats[i]) + ": set to " + FormatFloat(kept));
        stats->SetFloatCounter(static_cast<SIM_Statistics::FLOATCOUNTERS>(i), kept);
    }
    // Play time: no more than the career's days, every hour of them.
    stats->GetTimer().ForceMilliseconds(r.FloatIn(Key::Elapsed, 0.0f, static_cast<float>(days) * 86400000.0f));
}

void SIM_LoadGame::LoadMisc(const Record& r)
{
    savedTopSLID = r.Int(Key::TopSLID, 0, SIM_SLIDBase::MaxSLID - 1);
    const std::string skin = r.Str(Key::Skin);
    if (IsSafeTextureName(skin))
        SIM_GetScreens()->SetCurrentSkin(skin);
    else
        Problem("unsafe skin name: the skin is left as it was");
}

void SIM_LoadGame::Finish(const Record& offers)
{
    // The id counter ends above every living id, whatever the file said.
    int top = savedTopSLID;
    for (const SIM_SLIDBase* object : SIM_SLIDBase::All)
        top = std::max(top, object->GetSLID() + 1);
    for (const SIM_Album* album : SIM_Album::All)
        top = std::max(top, album->GetAlbumID() + 1);
    if (top != savedTopSLID)
        Problem("TopSLID raised above the living ids");
    SIM_GetSaveGame()->SetSLID(std::min(top, SIM_SLIDBase::MaxSLID - 1));

    // What the rules keep beside the file: assets lost for good stay off sale, and each
    // imaginitive member owns the inspiration he gives the player character.
    SIM_Asset::WithdrawLostAssets();
    SIM_Attribute* inspiration = SIM_GetRiza()->GetAttribute("inspiration");
    if (inspiration) {
        std::vector<SIM_Musician*> imaginitive;
        for (SIM_Musician* m : SIM_GetBand()->GetMembers())
            if (m->HasPersonality("imaginitive"))
                imaginitive.push_back(m);
        const SIM_EffectList effects = inspiration->GetEffects();
        for (SIM_Effect* e : effects)
            e->RemoveFromList();
        size_t next = 0;
        for (SIM_Effect* e : effects) {
            if (e->GetDebugName() == "imaginitive" && next < imaginitive.size()) {
                SIM_Effect* owned = imaginitive[next++]->AddPermanentEffect(e->GetEffect(), "imaginitive");
                delete e;
                inspiration->RestoreEffect(owned);
            } else {
                inspiration->RestoreEffect(e);
            }
        }
    }

    SIM_GetCalendar()->Refresh();
    SIM_GetRiza()->RecalcAttributes();
    SIM_GetFame()->ProcessTurn();
    RestoreFigures();
    // The albums hold their tracks now: the studio needs songs not on any of them.
    SIM_Song::UpdateSongsForStudio();
    PostDailyOptions(offers);

    SIM_SIM* sim = SIM_GetSim();
    sim->SetMode(TURNMODE_IDLE);
    sim->SetMaxActivities(savedMaxActs);
    sim->SetActivities(savedActs);
    SIM_Screens* screens = SIM_GetScreens();
    screens->DrawLoadingScreen(1.0f);
    screens->SwitchMode(8);
    screens->SetGameInProgress(true);
    screens->UpdateBookGigButton();
    screens->RefreshSongList();
    if (savedActs >= savedMaxActs)
        SIM_SIM::ReallyEndDay();
}
