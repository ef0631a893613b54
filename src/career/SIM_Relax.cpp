#include "career/SIM_Relax.h"

#include "engine/GTranslation.h"
#include "engine/Utilities.h"
#include "sim/SIM_Band.h"
#include "sim/SIM_DailyOption.h"
#include "sim/SIM_Finances.h"
#include "sim/SIM_GlobalVariable.h"
#include "sim/SIM_SIM.h"

void SIM_Relax::CreateOption()
{
    // The words of the string table the game has now (each game reads its own).
    SIM_DailyOption::Create(SIM_DailyOption::RELAX, std::monostate {}, GTranslation::GetString("RELAX_OPTION_TITLE"),
                            GTranslation::GetString("RELAX_OPTION_TEXT"), "relax.jpg",
                            SIM_Permit::Yes());
}

void SIM_Relax::Process()
{
    SIM_GetBand()->ApplyToAttribute("band_stress", GV("RS_RELAX_STRESS"), GV("RS_STRESS_DEGRADE"), "relax");
}

float SIM_Socialise::GetCost()
{
    return GV("RS_SOCIALISE_COST_PER_MUSICIAN") * static_cast<float>(SIM_GetBand()->GetMembers().size());
}

bool SIM_Socialise::IsTooDear() { return !SIM_GetFinances()->CanAfford(GetCost()); }

SIM_Permit SIM_Socialise::MayGoOut()
{
    return SIM_Permit::When(!IsTooDear(), GTranslation::GetString("DAILY_OPTION_TOODEAR_TOOLTIP"));
}

std::string SIM_Socialise::TooDearText()
{
    // The cash is quoted as the read-out shows it now; a debt is told as a debt.
    const float cash = SIM_GetFinances()->GetCash();
    std::string text = GTranslation::GetString(cash < 0.0f ? "SOCIALISE_TOO_DEAR_DEBT" : "SOCIALISE_TOO_DEAR");
    GTranslation::ReplaceToken(text, "<COST>", FormatMoney(GetCost()));
    GTranslation::ReplaceToken(text, "<CASH>", FormatMoney(cash));
    GTranslation::ReplaceToken(text, "<DEBT>", FormatMoney(-cash));
    return text;
}

SIM_DailyOption::Face SIM_Socialise::DescribeOption()
{
    std::string cost = GTranslation::GetString("SOCIALISE_OPTION_COST");
    GTranslation::ReplaceToken(cost, "<COST>", FormatMoney(GetCost()));
    GTranslation::ReplaceToken(cost, "<EACH>", FormatMoney(GV("RS_SOCIALISE_COST_PER_MUSICIAN")));
    SIM_DailyOption::Face face {GTranslation::GetString("SOCIALISE_OPTION_TEXT") + std::string(" ") + cost, MayGoOut()};
    if (!face.may.ok)
        face.text += " " + TooDearText();
    return face;
}

bool SIM_Socialise::Process()
{
    if (IsTooDear() || !SIM_GetFinances()->SpendCash(GetCost(), SIM_Finances::SOCIALISING))
        return false;
    SIM_Band* band = SIM_GetBand();
    band->ApplyToAttribute("band_stress", GV("RS_SOCIALISE_STRESS"), GV("RS_STRESS_DEGRADE"), "relax");
    band->ApplyToAttribute("band_hype", GV("RS_SOCIALISE_HYPE"), GV("_HYPE_DEGRADE"), "socialise");
    SIM_GetSim()->EndDay();
    return true;
}

bool SIM_Socialise::CreateOption()
{
    const bool tooDear = IsTooDear();
    if (SIM_GetBand()->GetMembers().empty())
        return tooDear; // nobody to go out with
    // The day pass makes the option before the night's benefit, wages and upkeep move the
    // cash: what it costs against the cash is worked out whenever the page reads it.
    SIM_DailyOption::Create(SIM_DailyOption::SOCIALISE, std::monostate {},
                            GTranslation::GetString("SOCIALISE_OPTION_TITLE"), DescribeOption, "option_night_out.jpg");
    return tooDear;
}
