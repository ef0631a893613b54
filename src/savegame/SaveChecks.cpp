#include "savegame/SaveChecks.h"

#include "engine/GTranslation.h"
#include "savegame/SaveDomains.h"

#include <array>
#include <cstdint>
#include <iterator>
#include <unordered_map>
#include <vector>

namespace SaveChecks {

namespace {

// Every value the game keeps in a narrower range than "any finite number": each domain's
// own table, joined once.
const std::vector<Field>& AllFields()
{
    static const std::vector<Field> all = [] {
        std::vector<Field> fields;
        for (const auto ranges : {SaveDomains::SessionRanges(), SaveDomains::PlayerRanges(), SaveDomains::BandRanges(),
                                  SaveDomains::SongRanges(), SaveDomains::GigRanges(), SaveDomains::MoneyRanges()})
            fields.insert(fields.end(), ranges.begin(), ranges.end());
        return fields;
    }();
    return all;
}

// "1 musician", "2 musicians": the kinds a load can leave out, with their plurals.
struct Kind {
    const char* one;
    const char* many;
};
constexpr Kind kKinds[] = {
    {"personality", "personalities"},
};

std::string CountOf(const std::string& kind, int n)
{
    std::string plural = kind + "s";
    for (const Kind& k : kKinds)
        if (kind == k.one)
            plural = k.many;
    return std::to_string(n) + " " + (n == 1 ? kind : plural);
}

// For each length of key, the first letters of the keys of that length that have a range:
// most keys asked for have none, and are told so without a look-up.
constexpr size_t kLongestKey = 32;
bool MayHaveRange(std::string_view key)
{
    static const std::array<uint64_t, kLongestKey> firstLetters = [] {
        std::array<uint64_t, kLongestKey> letters {};
        for (const Field& f : AllFields())
            letters[f.key.size()] |= uint64_t(1) << (static_cast<unsigned char>(f.key[0]) & 63);
        return letters;
    }();
    return !key.empty() && key.size() < kLongestKey &&
           (firstLetters[key.size()] >> (static_cast<unsigned char>(key[0]) & 63) & 1) != 0;
}

} // namespace

Range RangeOf(std::string_view block, std::string_view key)
{
    // Asked for every number a save holds: most keys have no range of their own, so the
    // fields are found by key first.
    if (!MayHaveRange(key))
        return {-kAnyNumber, kAnyNumber};
    static const std::unordered_multimap<std::string_view, const Field*> byKey = [] {
        std::unordered_multimap<std::string_view, const Field*> map;
        for (const Field& f : AllFields())
            map.emplace(f.key, &f);
        return map;
    }();
    const auto [first, last] = byKey.equal_range(key);
    for (auto it = first; it != last; ++it)
        if (it->second->block == block)
            return it->second->range;
    return {-kAnyNumber, kAnyNumber};
}

int DroppedRecords::Total() const
{
    int total = 0;
    for (const auto& [kind, n] : counts_)
        total += n;
    return total;
}

std::string DroppedRecords::Notice() const
{
    if (counts_.empty() && corrected_ == 0)
        return {};
    std::string notice;
    if (!counts_.empty()) {
        size_t i = 0;
        for (const auto& [kind, n] : counts_) {
            if (i > 0)
                notice += i + 1 == counts_.size() ? " and " : ", ";
            notice += CountOf(kind, n);
            ++i;
        }
        notice += std::string(" in this save ") + (Total() == 1 ? "was" : "were") + " not recognised and left out. ";
    }
    if (corrected_ > 0)
        notice += CountOf("value", corrected_) + (corrected_ == 1 ? " was" : " were") +
                  " outside the game's limits and set within them. ";
    return notice + "Everything else was loaded.";
}

std::string PlainReason(SaveFormat::Refusal refusal)
{
    using SaveFormat::Refusal;
    switch (refusal) {
    case Refusal::None:
        return {};
    case Refusal::CannotOpen:
        return GTranslation::GetString("LOADGAME_WHY_CANNOT_OPEN");
    case Refusal::CannotRead:
        return GTranslation::GetString("LOADGAME_WHY_CANNOT_READ");
    case Refusal::Empty:
        return GTranslation::GetString("LOADGAME_WHY_EMPTY");
    case Refusal::TooLarge:
        return GTranslation::GetString("LOADGAME_WHY_TOO_LARGE");
    case Refusal::CutShort:
        return GTranslation::GetString("LOADGAME_WHY_CUT_SHORT");
    case Refusal::NotASave:
        return GTranslation::GetString("LOADGAME_WHY_NOT_A_SAVE");
    case Refusal::PartMissing:
        return GTranslation::GetString("LOADGAME_WHY_PART_MISSING");
    case Refusal::Newer:
        return GTranslation::GetString("LOADGAME_WHY_NEWER");
    case Refusal::Damaged:
        break;
    }
    return GTranslation::GetString("LOADGAME_WHY_DAMAGED");
}

}
