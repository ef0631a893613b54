#pragma once
// What the save's domain units share: the ranges each of them keeps, the block reader the
// loader's parts read with, and the loader's log of what it had to leave out or correct.
// Only the save and load units include it.
#include "career/SIM_Asset.h"
#include "career/SIM_SongElement.h"
#include "engine/ParseNumber.h"
#include "engine/Utilities.h"
#include "savegame/SIM_LoadGame.h"
#include "savegame/SaveChecks.h"
#include "savegame/SaveFormat.h"
#include "sim/SIM_SLIDBase.h"

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace SaveDomains {

// The ranges each domain keeps for the numbers of its own blocks (SaveChecks::RangeOf
// joins them).
std::span<const SaveChecks::Field> SessionRanges();
std::span<const SaveChecks::Field> PlayerRanges();
std::span<const SaveChecks::Field> BandRanges();
std::span<const SaveChecks::Field> SongRanges();
std::span<const SaveChecks::Field> GigRanges();
std::span<const SaveChecks::Field> MoneyRanges();

// Whether the reader knows the layout of the file's text: Newer for a layout later than
// the reader's own, Damaged for a layout number that is no number, each with `why` set for
// the log; None otherwise. A file without one is of layout 1.
SaveFormat::Refusal ReadableFormat(std::string_view file, std::string& why);

// Whether every id of the file is one the loader can give back: each object's own id a
// whole number in the id space and no other object's, each reference a whole number
// there or -1. False, with `why` set, for a file that fails any of them.
bool IdsAreSound(const SaveFormat::Document& doc, std::string& why);

// After the verdict a player may play on; a save from that far on is still a career.
constexpr int PlayOnYears = 100;

inline int SLIDOf(const SIM_SLIDBase* object)
{
    return object ? object->GetSLID() : -1;
}

// One line of the load's log; a damaged file could log a line per value, so past a bound
// a load logs no more.
void Problem(const std::string& text);
// A record the load could not use, counted by kind for the player's notice, and logged.
void Drop(const char* kind, const std::string& text);
// A value the load had to bring into the game's range, counted and logged.
void Corrected(const std::string& text);

template <class T, class Name>
T* FindByName(const std::vector<T*>& all, const std::string& name, Name nameOf)
{
    for (T* t : all)
        if (t && nameOf(t) == name)
            return t;
    return nullptr;
}

inline SIM_Asset* FindAsset(const std::string& name)
{
    return FindByName(SIM_Asset::All, name, [](const SIM_Asset* a) { return a->GetName(); });
}

inline SIM_SongElement* FindElement(const std::string& name)
{
    return FindByName(SIM_SongElement::All, name, [](const SIM_SongElement* e) { return e->GetName(); });
}

}

// One block of the file: its values by key (only its own, never a later record's) and its
// child blocks.
class SIM_LoadGame::Record {
public:
    Record(const SaveFormat::Document& d, int i) : doc(&d), index(i) {}
    bool Valid() const { return index >= 0; }
    const SaveFormat::Node& Self() const { return doc->At(index); }

    const std::string_view* Find(std::string_view key) const
    {
        if (!Valid())
            return nullptr;
        // Keys are views, measured where the loader names them (at compile time), never here.
        for (int c = Self().firstChild; c >= 0; c = doc->At(c).next) {
            const SaveFormat::Node& n = doc->At(c);
            if (n.leaf && SaveFormat::SameTag(n.tag, key))
                return &n.value;
        }
        return nullptr;
    }
    bool Has(std::string_view key) const { return Find(key) != nullptr; }
    std::string_view Raw(std::string_view key) const
    {
        const std::string_view* v = Find(key);
        if (!v) {
            SaveDomains::Problem("<" + std::string(Valid() ? Self().tag : std::string_view("?")) + "> has no " + std::string(key));
            return {};
        }
        return *v;
    }
    std::string Str(std::string_view key) const { return std::string(TrimmedEnd(Raw(key))); }
    // A number in the range the game keeps for it (SaveChecks::RangeOf): a text that is
    // no number reads as `otherwise` and a number outside is held at the nearest end, each
    // with one log line that says which and what the value became. An empty text reads as
    // `otherwise` unlogged.
    float Float(std::string_view key, float otherwise = 0.0f) const
    {
        const SaveChecks::Range range = SaveChecks::RangeOf(BlockTag(), key);
        return FloatIn(key, range.lo, range.hi, otherwise);
    }
    float FloatIn(std::string_view key, float lo, float hi, float otherwise = 0.0f) const
    {
        const std::string_view text = Raw(key);
        float v = 0.0f;
        const bool number = Real(text, v);
        if (!number)
            v = otherwise;
        const float kept = std::clamp(v, lo, hi);
        if (!number && !text.empty())
            SaveDomains::Corrected(Where(key) + " \"" + Cut(text) + "\" is not a number: set to " + SaveFormat::FormatFloat(kept));
        else if (kept != v)
            SaveDomains::Corrected(Where(key) + " " + Cut(text) + " is outside " + SaveFormat::FormatFloat(lo) + ".." +
                      SaveFormat::FormatFloat(hi) + ": set to " + SaveFormat::FormatFloat(kept));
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
            SaveDomains::Corrected(Where(key) + " \"" + Cut(text) + "\" is not a whole number: set to " +
                      std::to_string(kept));
        else if (kept != v)
            SaveDomains::Corrected(Where(key) + " " + Cut(text) + " is outside " + std::to_string(lo) + ".." +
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
            SaveDomains::Corrected(Where(key) + " \"" + Cut(text) + "\" is not a whole number: read as 0");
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
                if (!doc->At(c).leaf && SaveFormat::SameTag(doc->At(c).tag, wanted))
                    out.emplace_back(*doc, c);
        return out;
    }
    // At most `limit` of the blocks, with a log line when there were more.
    static std::vector<Record> Capped(std::vector<Record> records, size_t limit, const char* what)
    {
        if (records.size() > limit) {
            SaveDomains::Problem(std::string("too many ") + what + ": the rest are skipped");
            records.erase(records.begin() + static_cast<std::ptrdiff_t>(limit), records.end());
        }
        return records;
    }
    // The items of the list block `list`.
    std::vector<Record> Items(const char* list, const char* item) const { return Block(list).Blocks(item); }

private:
    const SaveFormat::Document* doc;
    int index;
};
