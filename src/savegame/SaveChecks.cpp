#include "savegame/SaveChecks.h"

#include "sim/SIM_Finances.h"

#include <array>
#include <cstdint>
#include <iterator>
#include <unordered_map>

namespace SaveChecks {

namespace {

// Names as views, so that a look-up compares lengths first and never measures a name.
struct Field {
    std::string_view block;
    std::string_view key;
    Range range;
};

// Money a record or the balance keeps: beyond a hundred million is no career the game
// makes. The band's own cash is held within what the game keeps and shows; fame within its
// top.
constexpr float kCash = 1.0e8f;
constexpr float kMaxFame = 500.0f;
constexpr float kAnyNumber = 1.0e9f;

// Every value the game keeps in a narrower range than "any finite number".
constexpr Field kFields[] = {
    {"load_data", "fame", {0.0f, kMaxFame}},
    {"load_data", "cash", {SIM_Finances::MinCash, SIM_Finances::MaxCash}},
    {"finances", "cash", {SIM_Finances::MinCash, SIM_Finances::MaxCash}},
    {"attribute", "basevalue", {0.0f, 1.0f}},
    {"attribute", "warnlimit", {0.0f, 1.0f}},
    {"skill", "value", {0.0f, 1.5f}},
    // Practice takes a player past the talent ceiling, up to half as much again.
    {"musician", "ability", {0.0f, 1.5f}},
    {"musician", "maxability", {0.0f, 1.0f}},
    {"musician", "possesion_resentment", {-0.2f, 1.0f}},
    {"musician", "chemistry", {0.0f, 1.0f}},
    {"musician", "innocence", {0.0f, 1.0f}},
    {"musician", "cynicism", {0.0f, 1.0f}},
    {"musician", "ego", {0.5f, 2.0f}},
    {"musician", "motivation", {0.0f, 1.0f}},
    {"musician", "expectation", {0.0f, 1.0e4f}},
    {"attribute", "value", {0.0f, 1.0f}},
    {"musician", "daysinband", {0.0f, 1.0e6f}},
    {"musician", "intentiontoquit", {0.0f, 1.0e6f}},
    {"song", "quality", {0.0f, 1.0f}},
    {"song", "boredom", {0.0f, 1.0f}},
    {"song", "initialinspiration", {0.0f, 1.0f}},
    {"suitability", "suitability", {0.0f, 1.0f}},
    {"songdata", "readiness", {0.0f, 1.0f}},
    {"album", "songqaulity", {0.0f, 1.0f}},
    {"album", "productionquality", {0.0f, 1.0f}},
    {"album", "productioncost", {0.0f, kCash}},
    {"album", "royaltiesearned", {0.0f, kCash}},
    {"album", "totalearned", {0.0f, kCash}},
    {"album", "copiessold", {0.0f, kAnyNumber}},
    {"album", "daysinstudio", {0.0f, 1.0e5f}},
    {"sim_effect", "degrade", {0.0f, 1.0f}},
    // An attribute's effects are held within -1..1 as they fade.
    {"sim_effect", "effect", {-1.0f, 1.0f}},
    {"effect", "degrade", {0.0f, 1.0f}},
    {"effect", "effect", {-2.0f * kMaxFame, 2.0f * kMaxFame}},
    {"relationship", "value", {-1.0f, 1.0f}},
    {"venue", "boredom", {0.0f, 1.0f}},
    {"entry", "worth", {-kCash, kCash}},
    {"gamemode", "deal_royalty", {0.0f, 1.0f}},
    {"gamemode", "deal_marketing", {0.0f, 1.0f}},
    {"global", "value", {-1.0e6f, 1.0e6f}},
};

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
constexpr std::array<uint64_t, kLongestKey> kFirstLetters = [] {
    std::array<uint64_t, kLongestKey> letters {};
    for (const Field& f : kFields)
        letters[f.key.size()] |= uint64_t(1) << (static_cast<unsigned char>(f.key[0]) & 63);
    return letters;
}();

bool MayHaveRange(std::string_view key)
{
    return !key.empty() && key.size() < kLongestKey &&
           (kFirstLetters[key.size()] >> (static_cast<unsigned char>(key[0]) & 63) & 1) != 0;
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
        for (const Field& f : kFields)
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

std::string PlainReason(const std::string& technical)
{
    struct Plain {
        const char* starts;
        const char* words;
    };
    static constexpr Plain kPlain[] = {
        {"empty file", "The file is empty."},
        {"file too large", "The file is far too large to be a saved game."},
        {"Save game file is too large", "The file is far too large to be a saved game."},
        {"the file ends inside", "The file is cut short: its end is missing."},
        {"missing tag", "Part of the game is missing from the file."},
        {"the file does not begin", "The file is not a saved game of Amplivance."},
        {"Failed to open", "The file cannot be opened."},
        {"Failed to read", "The file cannot be read."},
    };
    for (const Plain& p : kPlain)
        if (technical.rfind(p.starts, 0) == 0)
            return p.words;
    return "The file has been damaged or changed and cannot be read.";
}

}
