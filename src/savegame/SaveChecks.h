#pragma once
// What the loader checks beyond the file's layout: the range the game keeps for every
// number it reads back, the records a load leaves out, and the player's words for a file
// that cannot be read at all.
#include "savegame/SaveFormat.h"

#include <map>
#include <string>
#include <string_view>

namespace SaveChecks {

// The values a number read from a save may take.
struct Range {
    float lo;
    float hi;
};

// A number's range, named by the block it sits in and its key.
struct Field {
    std::string_view block;
    std::string_view key;
    Range range;
};

// Limits the domains' ranges are written with. Money a record or the balance keeps:
// beyond a hundred million is no career the game makes; fame within its top.
constexpr float kCash = 1.0e8f;
constexpr float kMaxFame = 500.0f;
constexpr float kAnyNumber = 1.0e9f;

// The range of the value `key` of a `block`; a value no entry names must be finite and
// below a billion either way.
Range RangeOf(std::string_view block, std::string_view key);

// The records a load could not use, counted by kind ("musician", "asset"...), and the
// values it had to bring into the game's ranges.
class DroppedRecords {
public:
    void Clear()
    {
        counts_.clear();
        corrected_ = 0;
    }
    void Add(const std::string& kind) { ++counts_[kind]; }
    void AddCorrected() { ++corrected_; }
    int Total() const;
    int Corrected() const { return corrected_; }
    // The player's notice: "2 musicians and 1 asset in this save were not recognised and
    // left out. 3 values were outside the game's limits and were set within them.
    // Everything else was loaded." Empty when the whole file was used as it stands.
    std::string Notice() const;

private:
    std::map<std::string, int> counts_;
    int corrected_ = 0;
};

// The player's words for why a file could not be read, in the strings file's words; empty
// for a file that reads. Never a source place or a tag name: the reader's own account is
// for the debug log.
std::string PlainReason(SaveFormat::Refusal refusal);

}
