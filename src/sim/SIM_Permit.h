#pragma once
// Whether the player may do something now and, when not, why, in the words the player
// reads. A rule answers with one, and a screen greys its control by it and shows its
// reason, so the tip can never say other than the rule decided.
#include <string>
#include <utility>

struct SIM_Permit {
    bool ok = true;
    std::string why; // empty when ok

    static SIM_Permit Yes() { return {}; }
    static SIM_Permit No(std::string why) { return {false, std::move(why)}; }
};
