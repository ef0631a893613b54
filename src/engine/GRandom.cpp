/*
 * Scales either the shared rand() sequence or a private minstd_rand sequence into a float range.
 * Seed restarts only the private sequence.
 */
#include "engine/GRandom.h"

#include <random>

namespace {

std::minstd_rand& EffectSequence()
{
    static std::minstd_rand sequence;
    return sequence;
}

} // namespace

float GRandom::RandReal(float low, float high)
{
    float r = float(std::rand()) / 2147483648.0f;
    return r * (high - low) + low;
}

float EffectRandom::RandReal(float low, float high)
{
    // minstd_rand yields 1 to 2^31-2, so r lies strictly between 0 and 1.
    float r = float(EffectSequence()()) / 2147483648.0f;
    return r * (high - low) + low;
}

void EffectRandom::Seed(uint32_t seed)
{
    EffectSequence().seed(seed);
}
