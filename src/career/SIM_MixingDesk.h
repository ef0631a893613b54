#pragma once
// The mixing desk an album is finished on: one strip per member, five at most, each with
// the fader level the player sets and a hidden ideal level. A member's happiness follows
// how loud he is set against the others; his part of the mix, how near his fader is to its
// ideal and how driven he and the player character are. Releasing the album from the desk
// changes each member's motivation by his happiness, spends the day in the studio, takes
// the desk's quality as the album's mix and releases it.
#include <array>

class SIM_Album;
class SIM_Musician;

class SIM_MixingDesk {
public:
    static constexpr int Strips = 5;

    // The band's members, in band order, on the first strips; every strip's level and ideal
    // drawn between 0.2 and 0.8 (level first, strip by strip).
    SIM_MixingDesk();

    // The strip's musician; null for an empty strip or a strip out of range.
    SIM_Musician* GetMusician(int strip) const;
    float GetLevel(int strip) const;
    // The fader, kept within 0..1.
    void SetLevel(int strip, float level);
    float GetTarget(int strip) const;
    void SetTarget(int strip, float target);
    // 2 x (level - the mean level of the other strips with a musician; 0.5 when there are
    // none), within -1..1.
    float GetHappiness(int strip) const;
    // 0.25 x drive + 0.75 x (1 - |ideal - level|), within 0..1, where drive is the
    // musician's motivation times the player character's inspiration; 0 for an empty strip.
    float GetStripQuality(int strip) const;
    // The mean quality of the strips with a musician; 0 with none.
    float GetQuality() const;
    // The album leaves the desk: each strip's musician still in the band changes his
    // motivation by happiness x "RS_DEMOCD_HAPPINESS" ("Demo cd", fading by
    // "RS_MOTIVATION_DEGRADE"); a day in the current studio; the desk's quality, as it was
    // before those changes, becomes the mix; the album is released.
    void ReleaseAlbum(SIM_Album* album) const;
    // A musician deleted while the desk is up leaves his strip empty.
    void ForgetMusician(const SIM_Musician* musician);

private:
    struct Strip {
        SIM_Musician* musician = nullptr; // not owned
        float level = 0.5f;
        float target = 0.5f;
    };
    const Strip* Get(int strip) const;
    std::array<Strip, Strips> strips_ {};
};
