/*
 * Runs the desk an album is mixed on. The constructor seeds each strip's fader and hidden ideal at
 * random and puts the band's members on the first strips. Every reader goes through Get, so a
 * strip number out of range reads as empty instead of indexing past the array. Happiness comes
 * from a strip's level against the others, and quality from how close the fader is to its ideal
 * and how driven the musician is. ReleaseAlbum reads both before it changes any motivation.
 * ForgetMusician keeps the strips free of musicians who have been deleted.
 */
#include "career/SIM_MixingDesk.h"

#include "career/SIM_Album.h"
#include "career/SIM_RecordingStudio.h"
#include "engine/GRandom.h"
#include "engine/GAssert.h"
#include "sim/SIM_Band.h"
#include "sim/SIM_GlobalVariable.h"
#include "sim/SIM_Musician.h"
#include "sim/SIM_Riza.h"

#include <algorithm>
#include <cmath>

SIM_MixingDesk::SIM_MixingDesk()
{
    for (Strip& s : strips_) {
        // Each strip draws its level and then its ideal, so the random sequence runs strip by
        // strip.
        s.level = GRandom::RandReal(0.2f, 0.8f);
        s.target = GRandom::RandReal(0.2f, 0.8f);
    }
    const std::vector<SIM_Musician*>& members = SIM_GetBand()->GetMembers();
    // With fewer than five members the remaining strips keep a null musician, and with more than
    // five the extra members get no strip.
    for (size_t i = 0; i < members.size() && i < strips_.size(); ++i)
        strips_[i].musician = members[i];
}

const SIM_MixingDesk::Strip* SIM_MixingDesk::Get(int strip) const
{
    return strip >= 0 && strip < Strips ? &strips_[size_t(strip)] : nullptr;
}

SIM_Musician* SIM_MixingDesk::GetMusician(int strip) const
{
    const Strip* s = Get(strip);
    return s ? s->musician : nullptr;
}

float SIM_MixingDesk::GetLevel(int strip) const
{
    const Strip* s = Get(strip);
    return s ? s->level : 0.0f;
}

void SIM_MixingDesk::SetLevel(int strip, float level)
{
    if (Get(strip))
        strips_[size_t(strip)].level = std::isfinite(level) ? std::clamp(level, 0.0f, 1.0f) : 0.0f;
}

float SIM_MixingDesk::GetTarget(int strip) const
{
    const Strip* s = Get(strip);
    return s ? s->target : 0.0f;
}

void SIM_MixingDesk::SetTarget(int strip, float target)
{
    if (Get(strip))
        strips_[size_t(strip)].target = target;
}

float SIM_MixingDesk::GetHappiness(int strip) const
{
    const Strip* s = Get(strip);
    if (!s || !s->musician)
        return 0.0f;
    float sum = 0.0f;
    int others = 0;
    // Only other strips that hold a musician count toward the mean, e.g. with the others at 0.4
    // and 0.6 the mean is 0.5, so a level of 0.8 gives 2 x 0.3 = 0.6.
    for (const Strip& other : strips_)
        if (&other != s && other.musician) {
            sum += other.level;
            ++others;
        }
    const float mean = others > 0 ? sum / float(others) : 0.5f;
    return std::clamp(2.0f * (s->level - mean), -1.0f, 1.0f);
}

float SIM_MixingDesk::GetStripQuality(int strip) const
{
    const Strip* s = Get(strip);
    if (!s || !s->musician)
        return 0.0f;
    // For example, an ideal of 0.6 and a level of 0.5 give a match of 0.9. A motivation of 0.8 and
    // an inspiration of 0.5 give a drive of 0.4, so the quality is 0.1 + 0.675 = 0.775.
    const float match = 1.0f - std::fabs(s->target - s->level);
    const float drive = std::clamp(s->musician->GetMotivation() * SIM_GetRiza()->GetValue("inspiration"), 0.0f, 1.0f);
    return std::clamp(0.25f * drive + 0.75f * match, 0.0f, 1.0f);
}

float SIM_MixingDesk::GetQuality() const
{
    float sum = 0.0f;
    int count = 0;
    for (int i = 0; i < Strips; ++i)
        if (strips_[size_t(i)].musician) {
            sum += GetStripQuality(i);
            ++count;
        }
    return count > 0 ? sum / float(count) : 0.0f;
}

void SIM_MixingDesk::ReleaseAlbum(SIM_Album* album) const
{
    GAssert(album != nullptr, __FILE__, __LINE__);
    if (!album)
        return;
    // The mix is what the desk read when the player finished, before anyone's mood moved.
    const float mix = GetQuality();
    // All happiness values are gathered before the loop that changes motivation.
    std::array<float, Strips> happiness {};
    for (int i = 0; i < Strips; ++i)
        happiness[size_t(i)] = GetHappiness(i);
    SIM_GlobalVariable* gv = SIM_GetGlobalVariables();
    const float k = gv->Get("RS_DEMOCD_HAPPINESS");
    const float degrade = gv->Get("RS_MOTIVATION_DEGRADE");
    for (int i = 0; i < Strips; ++i) {
        SIM_Musician* musician = strips_[size_t(i)].musician;
        // Only members still in the band are changed.
        if (musician && SIM_GetBand()->IsMember(musician))
            musician->ChangeMotivation(happiness[size_t(i)] * k, degrade, "Demo cd");
    }
    if (SIM_RecordingStudio* studio = SIM_RecordingStudio::GetCurrentStudio())
        studio->Use(album);
    // Without a studio the album's own rules report the missing studio and keep its quality.
    album->SetMixQuality(mix);
    album->Release();
}

// Compares pointers only, so the musician is never dereferenced and may already be deleted.
void SIM_MixingDesk::ForgetMusician(const SIM_Musician* musician)
{
    for (Strip& s : strips_)
        if (s.musician == musician)
            s.musician = nullptr;
}
