// Songs and albums: the song elements unlocked, live and retired songs, the albums and
// their tracks, the studio in use and how ready each musician is with each song.
#include "savegame/SIM_LoadGame.h"

#include "career/SIM_Album.h"
#include "career/SIM_RecordingStudio.h"
#include "career/SIM_Rehearsal.h"
#include "career/SIM_Song.h"
#include "career/SIM_SongElement.h"
#include "engine/GAssert.h"
#include "savegame/SIM_SaveGame.h"
#include "savegame/SaveChecks.h"
#include "savegame/SaveDomains.h"
#include "savegame/SaveFormat.h"
#include "sim/SIM_Band.h"
#include "sim/SIM_Date.h"
#include "sim/SIM_Musician.h"
#include "sim/SIM_Riza.h"
#include "sim/SIM_SLIDBase.h"
#include "sim/SIM_Screens.h"

#include <algorithm>

using namespace SaveFormat;
using namespace SaveDomains;

namespace {
// Bounds on what a file may rebuild, far above any career (songs are looked up per
// rehearsal entry).
constexpr size_t MaxSongs = 5000;
// LoadAlbums applies this cap through Record::Capped.
constexpr size_t MaxAlbums = 1000;
}

namespace SaveDomains {

// Each row gives a block, a key and its allowed range, as in the other range tables. The album
// amounts are bounded by kCash and the copies by kAnyNumber.
std::span<const SaveChecks::Field> SongRanges()
{
    static constexpr SaveChecks::Field fields[] = {
        {"song", "quality", {0.0f, 1.0f}},
        {"song", "boredom", {0.0f, 1.0f}},
        {"song", "initialinspiration", {0.0f, 1.0f}},
        {"suitability", "suitability", {0.0f, 1.0f}},
        {"songdata", "readiness", {0.0f, 1.0f}},
        {"album", "songqaulity", {0.0f, 1.0f}},
        {"album", "productionquality", {0.0f, 1.0f}},
        {"album", "productioncost", {0.0f, SaveChecks::kCash}},
        {"album", "royaltiesearned", {0.0f, SaveChecks::kCash}},
        {"album", "totalearned", {0.0f, SaveChecks::kCash}},
        {"album", "copiessold", {0.0f, SaveChecks::kAnyNumber}},
        {"album", "daysinstudio", {0.0f, 1.0e5f}},
    };
    return fields;
}

}

void SIM_SaveGame::SaveElements()
{
    Open(Tag::SongElements);
    // Only available elements are written. LoadElements maps the unlocker id back: the player
    // character's saved id to him, -1 to no one, any other id to a musician.
    for (const SIM_SongElement* e : SIM_SongElement::All) {
        if (!e->IsAvailable())
            continue;
        Open(Tag::Unlocked);
        Value(Key::Name, e->GetName());
        Value(Key::Slid, SLIDOf(e->GetUnlocker()));
        Close(Tag::Unlocked);
    }
    Close(Tag::SongElements);
}

void SIM_SaveGame::SaveSongs()
{
    // One lambda writes both the live and the retired list, so the two share one layout. LoadSongs
    // takes a flag to retire a song.
    const auto saveSong = [this](const SIM_Song* s) {
        // The id is asserted to lie in 0..MaxSLID-1 before it is written.
        GAssert(s->GetSLID() >= 0 && s->GetSLID() < SIM_SLIDBase::MaxSLID, __FILE__, __LINE__);
        Open(Tag::Song);
        Value(Key::Slid, s->GetSLID());
        Value(Key::Name, s->GetName());
        Value(Key::Boredom, s->GetBoredom());
        Value(Key::Quality, s->GetQuality());
        Value(Key::InitialInspiration, s->GetInitialInspiration());
        Value(Key::Description, s->GetDescription());
        Value(Key::Classic, s->IsClassic());
        // LoadSongs keeps this id in songAlbumIds, and LoadAlbums gives an album the value found
        // on its first accepted track.
        Value(Key::AlbumSlid, SLIDOf(s->GetAlbum()));
        Open(Tag::Suitabilities);
        for (const SIM_Song::ElementSuitability& f : s->GetElementSuitabilities()) {
            Open(Tag::Suitability);
            Value(Key::Name, f.element);
            Value(Key::SuitabilityKey, f.suitability);
            Value(Key::Left, f.left);
            Value(Key::Right, f.right);
            Close(Tag::Suitability);
        }
        Close(Tag::Suitabilities);
        Open(Tag::Elements);
        for (int i = 0; i < NUM_SONG_SECTIONS; ++i) {
            const SIM_SongElement* e = s->GetElement(static_cast<SONG_SECTION>(i));
            // Each section is keyed by its index. An empty section is written as NoneUpper, which
            // LoadSongs skips.
            Value(std::to_string(i).c_str(), e ? e->GetName() : std::string(NoneUpper));
        }
        Close(Tag::Elements);
        // LoadSongs sets cover only when this key is present, so a file without it keeps the new
        // song's default.
        Value(Key::Cover, s->IsCover());
        Close(Tag::Song);
    };
    Open(Tag::Songs);
    for (const SIM_Song* s : SIM_Song::All)
        saveSong(s);
    Close(Tag::Songs);
    Open(Tag::RetiredSongs);
    // Retired songs go in their own block, and LoadSongs retires each one after building it.
    for (const SIM_Song* s : SIM_Song::Retired)
        saveSong(s);
    Close(Tag::RetiredSongs);
}

void SIM_SaveGame::SaveAlbums()
{
    Open(Tag::Albums);
    for (const SIM_Album* a : SIM_Album::All) {
        Open(Tag::Album);
        // This is the album's own id, claimed first on load. It is separate from the id the songs
        // name through AlbumSlid.
        Value(Key::Slid, a->GetAlbumID());
        Value(Key::Mode, a->GetMode());
        Value(Key::Title, a->GetTitle());
        Value(Key::WeeksSinceRelease, a->GetWeeksSinceRelease());
        Value(Key::SongQuality, a->GetSongQuality());
        Value(Key::ProductionQuality, a->GetProductionQuality());
        Value(Key::ProductionCost, a->GetProductionCost());
        Value(Key::DaysInStudio, a->GetDaysInStudio());
        Value(Key::CoverTexture, a->GetCoverTexture());
        Value(Key::RoyaltiesEarned, a->GetRoyaltiesEarned());
        Value(Key::TotalEarned, a->GetTotalEarned());
        Value(Key::CopiesSold, a->GetCopiesSold());
        Open(Tag::Tracks);
        // Only tracks found in the live or retired list are written, so every saved track id
        // belongs to a song in this file.
        for (const SIM_Song* s : a->GetTracks()) {
            // A track list may still name a song deleted since; only live songs are saved.
            if (std::find(SIM_Song::All.begin(), SIM_Song::All.end(), s) == SIM_Song::All.end() &&
                std::find(SIM_Song::Retired.begin(), SIM_Song::Retired.end(), s) == SIM_Song::Retired.end())
                continue;
            // The same id range is asserted as for the songs themselves.
            GAssert(s->GetSLID() >= 0 && s->GetSLID() < SIM_SLIDBase::MaxSLID, __FILE__, __LINE__);
            Open(Tag::Track);
            Value(Key::Slid, s->GetSLID());
            Close(Tag::Track);
        }
        Close(Tag::Tracks);
        Close(Tag::Album);
    }
    Close(Tag::Albums);
}

void SIM_SaveGame::SaveRecordingStudio()
{
    const SIM_RecordingStudio* studio = SIM_RecordingStudio::GetCurrentStudio();
    Open(Tag::RecordingStudio);
    // With no studio, NoneLower is written, and LoadRecordingStudio accepts it as none without a
    // report.
    Value(Key::Name, studio ? studio->GetName() : std::string(NoneLower));
    Close(Tag::RecordingStudio);
}

void SIM_SaveGame::SaveRehearsalData()
{
    Open(Tag::RehearsalData);
    for (const SIM_RehearsalData* d : SIM_RehearsalData::All) {
        Open(Tag::Data);
        // One block per rehearsal record, holding its owner's id and a readiness for each song.
        Value(Key::OwnerSlid, SLIDOf(d->GetMusician()));
        for (const SIM_RehearsalData::SongData& s : d->GetSongData()) {
            Open(Tag::SongData);
            Value(Key::SongSlid, SLIDOf(s.song));
            Value(Key::Readiness, s.readiness);
            Close(Tag::SongData);
        }
        Close(Tag::Data);
    }
    Close(Tag::RehearsalData);
}

void SIM_LoadGame::LoadElements(const Record& r)
{
    for (const Record& item : r.Blocks(Tag::Unlocked)) {
        // An unknown name drops only that entry, and the loop goes on with the rest.
        SIM_SongElement* e = FindElement(item.Str(Key::Name));
        if (!e) {
            Drop("song element", "unknown song element " + item.Str(Key::Name));
            continue;
        }
        const int id = item.Int(Key::Slid);
        SIM_Person* person = nullptr;
        // An id of -1 leaves person null. RestoreUnlock is still called, so the element is
        // unlocked with no unlocker.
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
        // An id that ClaimId refuses drops the whole song.
        if (!ClaimId(id, "song"))
            continue;
        auto* s = new SIM_Song;
        s->SetSLID(id);
        // LoadAlbums and LoadRehearsalData find songs by this id through FindSong.
        songs[id] = s;
        s->SetName(item.Str(Key::Name));
        s->SetBoredom(item.Float(Key::Boredom));
        s->SetQuality(item.Float(Key::Quality));
        s->SetInitialInspiration(item.Float(Key::InitialInspiration));
        s->SetDescription(item.Str(Key::Description));
        s->SetClassic(item.Bool(Key::Classic));
        // Older files without the key keep the new song's default.
        if (item.Has(Key::Cover))
            s->SetCover(item.Bool(Key::Cover));
        songAlbumIds[s] = item.Int(Key::AlbumSlid);
        // Left and right are held to 0..2 each.
        for (const Record& f : item.Items(Tag::Suitabilities, Tag::Suitability))
            s->AddElementSuitability({f.Str(Key::Name), f.Float(Key::SuitabilityKey), f.Int(Key::Left, 0, 2),
                                      f.Int(Key::Right, 0, 2)});
        // A song saved before the element table grew has no fit with the newer pieces.
        s->CompleteElementValues();
        // Element names are looked up. NoneUpper and empty names leave the section empty, and
        // unknown names are reported and skipped.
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
        // The song is retired only after it is fully built.
        if (retired)
            s->Retire();
    }
}

void SIM_LoadGame::LoadAlbums(const Record& r)
{
    std::vector<SIM_Album*> needBaseId;
    const std::vector<Record> items = Record::Capped(r.Blocks(Tag::Album), MaxAlbums, "albums");
    // Every album's own id is taken before any album is given its other id (from its
    // songs, or a free one), so that the two never meet.
    std::vector<bool> claimed;
    // The first pass claims every album's own id before any album is built.
    for (const Record& item : items)
        claimed.push_back(ClaimId(item.Int(Key::Slid), "album"));
    for (size_t i = 0; i < items.size(); ++i) {
        // An album whose own id was refused is skipped entirely.
        if (!claimed[i])
            continue;
        const Record& item = items[i];
        SIM_Album::SavedState state;
        state.albumId = item.Int(Key::Slid);
        state.mode = item.Int(Key::Mode, 0, 1);
        state.weeksSinceRelease =
            item.Int(Key::WeeksSinceRelease, 0, std::min(SIM_Album::MaxWeeks, careerDays / SIM_Date::DaysPerMonth));
        state.songQuality = item.Float(Key::SongQuality);
        state.productionQuality = item.Float(Key::ProductionQuality);
        state.productionCost = item.Float(Key::ProductionCost);
        state.daysInStudio = item.Int(Key::DaysInStudio, 0, careerDays);
        // The album is created before the cover is checked, so a rejected cover falls back to the
        // new album's default.
        auto* album = new SIM_Album;
        state.coverTexture = item.Str(Key::CoverTexture);
        if (!IsSafeTextureName(state.coverTexture)) {
            Problem("unsafe album cover: the default is used");
            state.coverTexture = album->GetCoverTexture();
        }
        state.royaltiesEarned = item.Float(Key::RoyaltiesEarned);
        state.totalEarned = item.Float(Key::TotalEarned);
        // Copies sold are held to 0..1000000000.
        state.copiesSold = item.Int(Key::CopiesSold, 0, 1000000000);
        album->SetTitle(item.Str(Key::Title));
        int baseId = -1;
        for (const Record& t : item.Items(Tag::Tracks, Tag::Track)) {
            SIM_Song* s = FindSong(t.Int(Key::Slid));
            // A missing song, or one already on an album, is dropped, so no song lands on two
            // albums.
            if (!s || s->GetAlbum()) {
                Drop("album track", "album track skipped");
                continue;
            }
            album->AddTrack(s);
            // The id comes from the first accepted track only.
            if (baseId < 0)
                baseId = songAlbumIds[s];
        }
        // The saved state is applied after the tracks are added.
        album->Restore(state);
        // The songs name their album by its save/load id; it comes back from them.
        if (baseId >= 0 && ClaimId(baseId, "album", false))
            album->SetSLID(baseId);
        else
            needBaseId.push_back(album);
        // Every album has its icon, the one still in the studio too.
        SIM_GetScreens()->AddAlbumIcon(album);
    }
    // Each album without an id takes the lowest free one, in order: with 0, 1 and 3 used, two
    // albums get 2 and then 4.
    for (SIM_Album* album : needBaseId) {
        int id = 0;
        while (usedIds.count(id))
            ++id;
        usedIds[id] = true;
        album->SetSLID(id);
    }
}

void SIM_LoadGame::LoadRecordingStudio(const Record& r)
{
    const std::string name = r.Str(Key::Name);
    SIM_RecordingStudio* studio =
        FindByName(SIM_RecordingStudio::All, name, [](const SIM_RecordingStudio* s) { return s->GetName(); });
    // An unknown name is reported, but the current studio is still set, to none.
    if (!studio && name != NoneLower)
        Drop("recording studio", "unknown recording studio " + name);
    SIM_RecordingStudio::SetCurrentStudio(studio);
}

void SIM_LoadGame::LoadRehearsalData(const Record& r)
{
    for (const Record& item : r.Blocks(Tag::Data)) {
        SIM_Musician* owner = FindMusician(item.Int(Key::OwnerSlid));
        // A record whose owner is missing or has no rehearsal data is dropped whole.
        if (!owner || !owner->GetRehearsalData()) {
            Drop("rehearsal record", "rehearsal record skipped");
            continue;
        }
        SIM_RehearsalData* data = owner->GetRehearsalData();
        // Clearing first makes the file's songs the owner's only readiness entries.
        data->Clear();
        for (const Record& s : item.Blocks(Tag::SongData)) {
            SIM_Song* song = FindSong(s.Int(Key::SongSlid));
            // A song must exist and appear only once. Later duplicates and unknown ids are
            // reported and skipped.
            if (song && !data->HasSong(song))
                data->AddSong(song, s.Float(Key::Readiness));
            else
                Drop("rehearsal record", "rehearsed song skipped");
        }
        // Each owner's value is recalculated from their songs, then the band's once all owners are
        // loaded.
        data->CalculateValue();
    }
    SIM_GetBand()->CalculateRehearsal();
}
