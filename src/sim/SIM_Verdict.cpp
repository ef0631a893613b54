/*
 * Judge reads fame and total income, turns each into a share of its full-marks figure, picks each
 * share's text entry and sets cheer from the mean of the two shares.
 */
#include "sim/SIM_Verdict.h"

#include "engine/GTranslation.h"
#include "engine/Utilities.h"
#include "sim/SIM_Fame.h"
#include "sim/SIM_Statistics.h"

#include <algorithm>
#include <cmath>

float SIM_Verdict::Share(double value, double full)
{
    // Writing !(full > 0) also rejects a NaN scale, which a plain full <= 0 would let through.
    if (!std::isfinite(value) || !(full > 0.0))
        return 0.0f;
    // Fame 125 gives 125 / 250 = 0.5; earnings of 150,000 clamp to 1.
    return float(std::clamp(value / full, 0.0, 1.0));
}

SIM_Verdict SIM_Verdict::Judge()
{
    SIM_Verdict v;
    v.fame = SIM_GetFame()->GetFame();
    v.fameShare = Share(v.fame, FameForFullMarks);
    v.earned = WholeNumber(SIM_GetStatistics()->GetFloatCounter(SIM_Statistics::TOTAL_INCOME));
    v.fortuneShare = Share(double(v.earned), EarningsForFullMarks);
    v.fameRung = GTranslation::GetValueIndex(v.fameShare, "ENDGAME_FAME");
    v.fortuneRung = GTranslation::GetValueIndex(v.fortuneShare, "ENDGAME_FORTUNE");
    v.fameText = GTranslation::GetValueName(v.fameShare, "ENDGAME_FAME");
    v.fortuneText = GTranslation::GetValueName(v.fortuneShare, "ENDGAME_FORTUNE");
    // Shares 0.6 and 0.4 give a mean of 0.5, so the crowd cheers; 0.6 and 0.3 give 0.45, so it
    // only claps.
    v.cheer = (v.fameShare + v.fortuneShare) / 2.0f >= 0.5f;
    return v;
}
