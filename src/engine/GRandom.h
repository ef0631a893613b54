#pragma once
// Random numbers. All of the game's randomness comes from the one standard rand()
// sequence, seeded once when the simulation opens (tests seed it with srand).
#include <cstddef>
#include <cstdint>
#include <cstdlib>

class GRandom {
public:
    // rand() / 2^31 scaled to low..high, in 32-bit floats.
    static float RandReal(float low, float high);
    static float RandUnitFloat() { return RandReal(0.0f, 1.0f); }
    // True when p is strictly greater than a fresh RandUnitFloat().
    static bool IsChance(float p) { return p > RandUnitFloat(); }
    // An index into a list of `count` entries: rand() % count, or 0 for an empty list
    // (callers assert first; an empty list must never reach rand() % 0).
    static size_t RandIndex(size_t count) { return count ? size_t(std::rand()) % count : 0; }
};

// Random numbers for what is only seen (stage effects, particles, meters): a sequence of its
// own, so that drawing never moves the rand() sequence the simulation's course depends on,
// whatever is on screen and however often it is drawn.
class EffectRandom {
public:
    // A number in low..high, as GRandom::RandReal gives from rand().
    static float RandReal(float low, float high);
    static float RandUnitFloat() { return RandReal(0.0f, 1.0f); }
    static bool IsChance(float p) { return p > RandUnitFloat(); }
    // Starts the sequence again from a seed (tests that draw the same frame twice).
    static void Seed(uint32_t seed);
};
