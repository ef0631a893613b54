// Ids: the save/load id counter, the check of every id a file holds before anything is
// restored, and the ids the loader hands out and looks up.
#include "savegame/SIM_LoadGame.h"

#include "career/SIM_Song.h"
#include "savegame/SIM_SaveGame.h"
#include "savegame/SaveDomains.h"
#include "sim/SIM_Musician.h"
#include "sim/SIM_SLIDBase.h"

#include <initializer_list>
#include <string_view>
#include <unordered_map>

using namespace SaveFormat;
using namespace SaveDomains;

namespace {
// One step of a path through the file: the first block with the tag (a section or a list),
// or every block with it (the items of a list), as the loader reads them.
struct Step {
    const char* tag;
    bool each;
};

// Where the file keeps the ids of its objects, which share one space: the player
// character, the musicians, the songs live and retired and the albums' own ids.
struct IdPlace {
    const char* kind;
    std::initializer_list<Step> path;
    const char* key;
};
const IdPlace kObjectIds[] = {
    {"player character", {{Tag::Riza, false}}, Key::SLIDUpper},
    {"musician", {{Tag::Musicians, false}, {Tag::Musician, true}}, Key::Slid},
    {"song", {{Tag::Songs, false}, {Tag::Song, true}}, Key::Slid},
    {"song", {{Tag::RetiredSongs, false}, {Tag::Song, true}}, Key::Slid},
    {"album", {{Tag::Albums, false}, {Tag::Album, true}}, Key::Slid},
};

// Where the file refers to them, -1 for none. A reference to an id no object of its kind
// has is left out when it is read; one that is no id at all is damage.
const IdPlace kReferences[] = {
    {"band member", {{Tag::Band, false}, {Tag::Members, false}, {Tag::Member, true}}, Key::Slid},
    {"unlocker", {{Tag::SongElements, false}, {Tag::Unlocked, true}}, Key::Slid},
    {"song's album", {{Tag::Songs, false}, {Tag::Song, true}}, Key::AlbumSlid},
    {"song's album", {{Tag::RetiredSongs, false}, {Tag::Song, true}}, Key::AlbumSlid},
    {"album track", {{Tag::Albums, false}, {Tag::Album, true}, {Tag::Tracks, false}, {Tag::Track, true}}, Key::Slid},
    {"relationship", {{Tag::Relationships, false}, {Tag::Relationship, true}}, Key::P1},
    {"relationship", {{Tag::Relationships, false}, {Tag::Relationship, true}}, Key::P2},
    {"rehearsal record", {{Tag::RehearsalData, false}, {Tag::Data, true}}, Key::OwnerSlid},
    {"rehearsed song", {{Tag::RehearsalData, false}, {Tag::Data, true}, {Tag::SongData, true}}, Key::SongSlid},
    {"message", {{Tag::Offers, false}, {Tag::Message, true}}, Key::Slid},
};

// Calls `visit` with the value of `key` (null when the block has none) in every block the
// path reaches from `node`.
template <class Visit>
void Walk(const Document& doc, int node, const Step* step, const Step* end, const char* key, Visit& visit)
{
    if (step == end) {
        for (int c = doc.At(node).firstChild; c >= 0; c = doc.At(c).next)
            if (doc.At(c).leaf && SameTag(doc.At(c).tag, key))
                return visit(&doc.At(c).value);
        return visit(nullptr);
    }
    for (int c = doc.At(node).firstChild; c >= 0; c = doc.At(c).next) {
        if (doc.At(c).leaf || !SameTag(doc.At(c).tag, step->tag))
            continue;
        Walk(doc, c, step + 1, end, key, visit);
        if (!step->each)
            return;
    }
}

// The id a value spells, or why it is none: a whole number from `lowest` up to below the
// id space's end.
bool ReadId(const std::string_view* text, int lowest, int& id, std::string& why)
{
    if (!text) {
        why = "missing";
        return false;
    }
    if (!ParseNumber(*text, id)) {
        why = "unreadable \"" + std::string(text->substr(0, 24)) + "\"";
        return false;
    }
    if (id < lowest || id >= SIM_SLIDBase::MaxSLID) {
        why = "out of range " + std::to_string(id);
        return false;
    }
    return true;
}
}

bool SaveDomains::IdsAreSound(const Document& doc, std::string& why)
{
    std::unordered_map<int, const char*> owners;
    for (const IdPlace& place : kObjectIds) {
        auto visit = [&](const std::string_view* text) {
            int id = 0;
            std::string wrong;
            if (!why.empty())
                return;
            if (!ReadId(text, 0, id, wrong))
                why = std::string("bad id: ") + place.kind + " id " + wrong;
            else if (const auto [it, fresh] = owners.emplace(id, place.kind); !fresh)
                why = std::string("bad id: ") + place.kind + " id " + std::to_string(id) + " is also a " + it->second + "'s";
        };
        Walk(doc, 0, place.path.begin(), place.path.end(), place.key, visit);
    }
    for (const IdPlace& place : kReferences) {
        auto visit = [&](const std::string_view* text) {
            int id = 0;
            std::string wrong;
            if (why.empty() && !ReadId(text, -1, id, wrong))
                why = std::string("bad id: ") + place.kind + " reference " + wrong;
        };
        Walk(doc, 0, place.path.begin(), place.path.end(), place.key, visit);
    }
    return why.empty();
}

int SIM_SaveGame::CreateSLID()
{
    return SIM_SLIDBase::CreateSLID();
}

void SIM_SaveGame::SetSLID(int id)
{
    SIM_SLIDBase::SetTopSLID(id);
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
