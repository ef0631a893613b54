#pragma once
// The verdict on a career: how famous and how rich the band became, each as a share of
// the top of its scale (fame 250, 100,000 dollars earned in all), the wording each share
// reaches on its scale of texts, and whether the crowd cheers or only claps.
#include <string>

struct SIM_Verdict {
    static constexpr double FameForFullMarks = 250.0;
    static constexpr double EarningsForFullMarks = 100000.0;

    float fame = 0.0f;        // the band's fame now
    long long earned = 0;     // every dollar the career earned, whole
    float fameShare = 0.0f;   // 0..1
    float fortuneShare = 0.0f;
    int fameRung = -1;        // the entry of "ENDGAME_FAME" the share picks, from 0; -1 no texts
    int fortuneRung = -1;     // the same of "ENDGAME_FORTUNE"
    std::string fameText;
    std::string fortuneText;
    bool cheer = false;       // the mean of the two shares is at least one half

    // The verdict on the career as it stands.
    static SIM_Verdict Judge();
    // value / full, within 0..1; 0 for no number or no scale.
    static float Share(double value, double full);
};
