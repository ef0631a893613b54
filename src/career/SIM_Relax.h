#pragma once
// The two restful day activities besides a relax place's own modifiers: the relax outing's
// daily option and the stress it takes off once its result has been seen, and a night out
// socialising. Each Process is the activity's finish call: the result screen calls it from
// its leave path (never from a destructor), so the end-of-day pass a step may start never
// runs while a window is being deleted.
#include <string>

class SIM_Relax {
public:
    // Offers the day's relax option (type 4, "relax.jpg"), whatever the cash.
    static void CreateOption();
    // The band's stress falls by "RS_RELAX_STRESS". The day itself was ended when the
    // place was used.
    static void Process();

private:
    static std::string OptionTitle;
    static std::string OptionText;
    static bool TextsFetched;
};

class SIM_Socialise {
public:
    // Stress down, hype up, "RS_SOCIALISE_COST_PER_MUSICIAN" per member paid, and the
    // day's activity counted. Refused, with nothing changed and the day kept, when the
    // band cannot pay for the evening; true when the evening happened.
    static bool Process();
    // Offers the day's night out (type 6, "bar_sign.jpg") to a band with musicians: what
    // it costs this line-up and what it does, and, when the cash does not cover it, that
    // the band cannot afford it (the option then cannot be chosen). True when too dear.
    static bool CreateOption();
    // The cost of a night out for the current line-up.
    static float GetCost();
    // The night out costs more than the cash (one that costs nothing never does).
    static bool IsTooDear();
    // Why the band cannot go out tonight: the cost against the cash.
    static std::string TooDearText();

    static const std::string& GetOptionTitle() { return OptionTitle; }
    static const std::string& GetOptionText() { return OptionText; }

private:
    static std::string OptionTitle;
    static std::string OptionText;
    static bool TextsFetched;
};
