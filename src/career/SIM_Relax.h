#pragma once
// The two restful day activities besides a relax place's own modifiers: the relax outing's
// daily option and the stress it takes off once its result has been seen, and a night out
// socialising. Each Process is the activity's finish call: the result screen calls it from
// its leave path (never from a destructor), so the end-of-day pass a step may start never
// runs while a window is being deleted.
#include "sim/SIM_DailyOption.h"

#include <string>

class SIM_Relax {
public:
    // Offers the day's relax option (type 4, "relax.jpg"), whatever the cash.
    static void CreateOption();
    // The band's stress falls by "RS_RELAX_STRESS". The day itself was ended when the
    // place was used.
    static void Process();
};

class SIM_Socialise {
public:
    // Stress down, hype up, "RS_SOCIALISE_COST_PER_MUSICIAN" per member paid, and the
    // day's activity counted. Refused, with nothing changed and the day kept, when the
    // band cannot pay for the evening; true when the evening happened.
    static bool Process();
    // Offers the day's night out (type 6, "option_night_out.jpg") to a band with
    // musicians; true when it is too dear as the cash stands now. The row says what it
    // does and what it costs the line-up, and, while the cash does not cover it, that the
    // band cannot afford it (it then cannot be chosen), all as things stand when read.
    static bool CreateOption();
    // The option's words and doability as things stand.
    static SIM_DailyOption::Face DescribeOption();
    // The cost of a night out for the current line-up.
    static float GetCost();
    // The night out costs more than the cash (one that costs nothing never does).
    static bool IsTooDear();
    // Whether the band can go out tonight; when not, why, as the day's row says it.
    static SIM_Permit MayGoOut();
    // Why the band cannot go out tonight: the cost against the cash, or against the debt.
    static std::string TooDearText();
};
