#include "career/SIM_Relax.h"

#include "engine/GTranslation.h"
#include "engine/Utilities.h"
#include "sim/SIM_Band.h"
#include "sim/SIM_DailyOption.h"
#include "sim/SIM_Finances.h"
#include "sim/SIM_GlobalVariable.h"
#include "sim/SIM_SIM.h"

std::string SIM_Relax::OptionTitle;
std::string SIM_Relax::OptionText;
bool SIM_Relax::TextsFetched = false;
std::string SIM_Socialise::OptionTitle;
std::string SIM_Socialise::OptionText;
bool SIM_Socialise::TextsFetched = false;

void SIM_Relax::CreateOption()
{
    if (!TextsFetched) {
        OptionText = GTranslation::GetString("RELAX_OPTION_TEXT");
        OptionTitle = GTranslation::GetString("RELAX_OPTION_TITLE");
        TextsFetched = true;
    }
    SIM_DailyOption::Create(SIM_DailyOption::RELAX, std::monostate {}, OptionTitle, OptionText, "relax.jpg",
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
    SIM_DailyOption::Face face {OptionText + " " + cost, MayGoOut()};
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
    if (!TextsFetched) {
        OptionText = GTranslation::GetString("SOCIALISE_OPTION_TEXT");
        OptionTitle = GTranslation::GetString("SOCIALISE_OPTION_TITLE");
        TextsFetched = true;
    }
    const bool tooDear = IsTooDear();
    if (SIM_GetBand()->GetMembers().empty())
        return tooDear; // nobody to go out with
    // The day pass makes the option before the night's benefit, wages and upkeep move the
    // cash: what it costs against the cash is worked out whenever the page reads it.
    SIM_DailyOption::Create(SIM_DailyOption::SOCIALISE, std::monostate {}, OptionTitle, DescribeOption,
                            "option_night_out.jpg");
    return tooDear;
}
