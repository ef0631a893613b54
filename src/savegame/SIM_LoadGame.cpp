#include "savegame/SIM_LoadGame.h"

#include "career/SIM_Album.h"
#include "career/SIM_Asset.h"
#include "career/SIM_Endorsement.h"
#include "career/SIM_EndorsementManager.h"
#include "career/SIM_Gig.h"
#include "career/SIM_OtherBandManager.h"
#include "career/SIM_Performance.h"
#include "career/SIM_Song.h"
#include "career/SIM_SongElement.h"
#include "career/SIM_Venue.h"
#include "engine/GAssert.h"
#include "engine/GTranslation.h"
#include "savegame/SIM_SaveGame.h"
#include "savegame/SaveChecks.h"
#include "savegame/SaveDomains.h"
#include "savegame/SaveFormat.h"
#include "sim/GAM_PlayBalancer.h"
#include "sim/SIM_Attribute.h"
#include "sim/SIM_Band.h"
#include "sim/SIM_Calendar.h"
#include "sim/SIM_Date.h"
#include "sim/SIM_Events.h"
#include "sim/SIM_Fame.h"
#include "sim/SIM_Finances.h"
#include "sim/SIM_GameMode.h"
#include "sim/SIM_GlobalVariable.h"
#include "sim/SIM_Musician.h"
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
using namespace SaveDomains;

namespace {
// The sections a save must hold, in the order they must come.
constexpr const char* RequiredSections[] = {
    Tag::Header, Tag::Riza, Tag::Date, Tag::Assets, Tag::Musicians, Tag::Band, Tag::SongElements, Tag::Songs,
    Tag::RetiredSongs, Tag::Albums, Tag::GameMode, Tag::RecordingStudio, Tag::Gigs, Tag::OtherGigs,
    Tag::Practice, Tag::Relationships, Tag::Endorsements, Tag::RehearsalData, Tag::Venues, Tag::Balance,
    Tag::Events, Tag::Finances, Tag::Fame, Tag::Globals, Tag::Statistics, Tag::Sim, Tag::Misc,
};

// The most a game can be set to last.
constexpr int LongestCareerYears = 100;

// A damaged file could log a line per value; past this many a load logs no more.
constexpr int MaxLoggedProblems = 64;
int problemsLogged = 0;

// The picture beside the notice of records left out.
constexpr const char* kNoticeTexture = "notset.dds";

// What a load could not use of the file: each is logged, and the player is told once.
SaveChecks::DroppedRecords dropped;

// How much of a file too large to read is read for its header.
constexpr size_t kHeadBytes = 64u * 1024u;

// Reads a whole file of at most MaxFileBytes; why not, with `why` set for the log, when it
// cannot be read or is larger.
Refusal ReadFile(const std::string& path, std::string& text, std::string& why)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        why = "Failed to open save game";
        return Refusal::CannotOpen;
    }
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    if (size < 0 || static_cast<unsigned long long>(size) > MaxFileBytes) {
        // A later layout may well be larger: its header tells.
        std::string head(kHeadBytes, '\0');
        in.seekg(0, std::ios::beg);
        in.read(head.data(), static_cast<std::streamsize>(head.size()));
        head.resize(static_cast<size_t>(std::max<std::streamsize>(in.gcount(), 0)));
        if (const Refusal layout = SaveDomains::ReadableFormat(head, why); layout != Refusal::None)
            return layout;
        why = "Save game file is too large";
        return Refusal::TooLarge;
    }
    in.seekg(0, std::ios::beg);
    text.resize(static_cast<size_t>(size));
    in.read(text.data(), size);
    if (in.gcount() != size) {
        why = "Failed to read save game";
        return Refusal::CannotRead;
    }
    return Refusal::None;
}

// Reads the save called `name` whole, as ReadFile does; a name the game never saves under
// opens no file.
Refusal ReadNamed(const std::string& name, std::string& text, std::string& why)
{
    if (IsValidSaveName(name))
        return ReadFile(SavePath(name), text, why);
    why = "Failed to open save game";
    return Refusal::CannotOpen;
}

// Parses and checks the layout: the root, then every section in order (others are passed
// over). False with `why` set when a section is missing.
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
}

void SaveDomains::Problem(const std::string& text)
{
    if (problemsLogged >= MaxLoggedProblems)
        return;
    if (++problemsLogged == MaxLoggedProblems)
        GWarning("Saved game: further problems are not logged", __FILE__, __LINE__);
    else
        GWarning(("Saved game: " + text).c_str(), __FILE__, __LINE__);
}

void SaveDomains::Drop(const char* kind, const std::string& text)
{
    dropped.Add(kind);
    Problem(text);
}

void SaveDomains::Corrected(const std::string& text)
{
    dropped.AddCorrected();
    Problem(text);
}

SIM_LoadGame* SIM_GetLoadGame()
{
    static SIM_LoadGame* instance = new SIM_LoadGame;
    return instance;
}

std::string SIM_LoadConfig::Reason() const
{
    return SaveChecks::PlainReason(refusal);
}

std::string SIM_LoadGame::GetFailure() const
{
    return SaveChecks::PlainReason(refusal);
}

bool SIM_LoadGame::LoadGame(const std::string& name)
{
    std::string text;
    std::string why;
    const Refusal kind = ReadNamed(name, text, why);
    if (kind == Refusal::None)
        return LoadText(std::move(text), name);
    return Refuse(kind, why, name);
}

bool SIM_LoadGame::LoadFromText(const std::string& text, const std::string& name)
{
    return LoadText(text, name);
}

bool SIM_LoadGame::LoadText(std::string text, const std::string& name)
{
    Document doc;
    std::string why;
    if (const Refusal kind = ReadDocument(std::move(text), doc, why); kind != Refusal::None)
        return Refuse(kind, why, name);
    refusal = Refusal::None;
    Restore(doc);
    TellDropped();
    return true;
}

Refusal SIM_LoadGame::ReadDocument(std::string text, Document& doc, std::string& why)
{
    // The layout number first: what a later layout holds cannot be judged by this game's
    // rules, so such a file is told as newer whatever else is in it.
    if (const Refusal layout = ReadableFormat(text, why); layout != Refusal::None)
        return layout;
    if (!doc.Parse(std::move(text))) {
        why = doc.error;
        return doc.refusal;
    }
    if (!Validate(doc, why))
        return Refusal::PartMissing;
    if (!IdsAreSound(doc, why))
        return Refusal::Damaged;
    return Refusal::None;
}

bool SIM_LoadGame::Refuse(Refusal kind, const std::string& why, const std::string& name)
{
    // The player is told in the game's own words by whoever asked for the load; the
    // reader's reason is for the log.
    refusal = kind;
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
    Refusal kind = ReadNamed(name, text, why);
    if (kind == Refusal::None)
        kind = ReadDocument(std::move(text), doc, why);
    const int dataIndex = kind == Refusal::None ? doc.Find(doc.Root(), Tag::LoadData) : -1;
    if (kind == Refusal::None && dataIndex < 0) {
        why = "missing tag: load_data";
        kind = Refusal::PartMissing;
    }
    if (kind != Refusal::None) {
        GWarning(("Save game summary unreadable: " + name + ": " + why).c_str(), __FILE__, __LINE__);
        config->refusal = kind;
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
    LoadFinances(section(Tag::Finances), section(Tag::Ledger));
    screens->DrawLoadingScreen(0.5f);
    LoadFame(section(Tag::Fame));
    LoadGlobals(section(Tag::Globals));
    LoadStatistics(section(Tag::Statistics));
    screens->DrawLoadingScreen(0.75f);
    LoadMisc(section(Tag::Misc));
    LoadSim(section(Tag::Sim));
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
