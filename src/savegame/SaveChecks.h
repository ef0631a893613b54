#pragma once
// What the loader checks beyond the file's layout: the range the game keeps for every
// number it reads back, the records a load leaves out, and the player's words for a file
// that cannot be read at all.
#include <map>
#include <string>
#include <string_view>

namespace SaveChecks {

// The values a number read from a save may take.
struct Range {
    float lo;
    float hi;
};

// The range of the value `key` of a `block`; a value no entry names must be finite and
// below a billion either way.
Range RangeOf(std::string_view block, std::string_view key);

// The records a load could not use, counted by kind ("musician", "asset"...).
class DroppedRecords {
public:
    void Clear() { counts_.clear(); }
    void Add(const std::string& kind) { ++counts_[kind]; }
    int Total() const;
    // The player's notice: "2 musicians and 1 asset in this save were not recognised and
    // were left out. Everything else was loaded." Empty when nothing was dropped.
    std::string Notice() const;

private:
    std::map<std::string, int> counts_;
};

// The player's words for why a file could not be read, from the reader's own reason
// (which goes to the debug log). Never a source place or a tag name.
std::string PlainReason(const std::string& technical);

}
