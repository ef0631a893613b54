/*
 * Loads the recording studios from their table into a list that each studio joins itself, keeps
 * the studio the band records in, and says whether the band may record or stay another day, with
 * the translated reason when it may not. Each studio day is paid unless the band is signed, adds
 * its cost and a day to the album, and stresses the band. The record company is one object made on
 * first use. A played gig may bring a scout, the scout may offer a deal with random terms, and
 * signing applies the marketing to the band's hype.
 */
#include "career/SIM_RecordingStudio.h"

#include "career/SIM_Album.h"
#include "career/SIM_Performance.h"
#include "career/SIM_Venue.h"
#include "engine/CSpreadsheet.h"
#include "engine/GAssert.h"
#include "engine/GRandom.h"
#include "engine/GTranslation.h"
#include "engine/Utilities.h"
#include "sim/SIM_Band.h"
#include "sim/SIM_Fame.h"
#include "sim/SIM_Finances.h"
#include "sim/SIM_GlobalVariable.h"
#include "sim/SIM_NamedValue.h"
#include "sim/SIM_Relationship.h"

#include <algorithm>
#include <memory>

std::vector<SIM_RecordingStudio*> SIM_RecordingStudio::All;
SIM_RecordingStudio* SIM_RecordingStudio::PCurrentStudio = nullptr;

SIM_RecordingStudio::SIM_RecordingStudio()
{
    // Every studio joins All itself, so Open only has to make one per row, and Close can find
    // every studio to delete.
    All.push_back(this);
}

SIM_RecordingStudio::~SIM_RecordingStudio()
{
    // Clearing the current pointer here keeps GetCurrentStudio from returning a deleted studio
    // after Close.
    All.erase(std::remove(All.begin(), All.end(), this), All.end());
    if (PCurrentStudio == this)
        PCurrentStudio = nullptr;
}

void SIM_RecordingStudio::Open()
{
    // A second call while studios are loaded reads nothing, so rows are never loaded twice;
    // reloading needs Close first.
    if (!All.empty())
        return;
    std::unique_ptr<CSpreadsheet> sheet = CSpreadsheet::Create(File);
    for (const std::string& row : *sheet)
        (new SIM_RecordingStudio)->ReadRow(row);
}

void SIM_RecordingStudio::Close()
{
    // Each delete shrinks All through the destructor, and that is what ends this loop.
    while (!All.empty())
        delete All.front();
}

void SIM_RecordingStudio::ReadRow(const std::string& row)
{
    // The columns, in order, are: marker, name, GUI name, daily cost, quality, texture, stress.
    CSV csv;
    csv.Initialise(row, ',');
    csv.GetNextToken(); // the row marker
    name = csv.GetNextString();
    guiname = csv.GetNextString();
    dailyCost = csv.GetNextFloat();
    quality = csv.GetNextFloat();
    texture = csv.GetNextString();
    stress = csv.GetNextFloat();
}

void SIM_RecordingStudio::SetCurrentStudio(const std::string& studioName)
{
    for (SIM_RecordingStudio* s : All)
        if (s->name == studioName) {
            PCurrentStudio = s;
            return;
        }
    GError("Failed to set recording studio", __FILE__, __LINE__);
}

void SIM_RecordingStudio::ChooseBestStudio()
{
    SIM_RecordingStudio* best = nullptr;
    // The strict comparison keeps the first of equal quality. A studio of quality 0 or below is
    // never chosen, so when no studio is above 0 the current studio becomes null.
    for (SIM_RecordingStudio* s : All)
        if (s->quality > 0.0f && (!best || s->quality > best->quality))
            best = s;
    PCurrentStudio = best;
}

void SIM_RecordingStudio::ValidateStudio()
{
    if (PCurrentStudio && !PCurrentStudio->Affordable())
        PCurrentStudio = nullptr;
}

SIM_Permit SIM_RecordingStudio::MayRecordInCurrent()
{
    if (PCurrentStudio)
        return SIM_Permit::Yes();
    const SIM_RecordingStudio* cheapest = nullptr;
    bool anyAffordable = false;
    // The cheapest studio is found by daily cost (first of equals), and whether any studio is
    // affordable is collected in the same pass. Example: with cash of 500 and studios at 800 and
    // 1200 that both fail MayHire, the reason is the wait message, with <COST> 800 and <CASH> 500.
    for (const SIM_RecordingStudio* studio : All) {
        anyAffordable = anyAffordable || studio->Affordable();
        if (!cheapest || studio->dailyCost < cheapest->dailyCost)
            cheapest = studio;
    }
    if (!cheapest)
        return SIM_Permit::No(GTranslation::GetString("NEWALBUM_FINISH_NOSTUDIOS_TOOLTIP"));
    if (anyAffordable)
        return SIM_Permit::No(GTranslation::GetString("NEWALBUM_FINISH_PICKSTUDIO_TOOLTIP"));
    std::string why = GTranslation::GetString("NEWALBUM_FINISH_NOSTUDIO_TOOLTIP");
    GTranslation::ReplaceToken(why, "<COST>", FormatMoney(cheapest->dailyCost));
    GTranslation::ReplaceToken(why, "<CASH>", FormatMoney(SIM_GetFinances()->GetCash()));
    return SIM_Permit::No(why);
}

SIM_Permit SIM_RecordingStudio::MayStayAnotherDay()
{
    if (PCurrentStudio && PCurrentStudio->Affordable())
        return SIM_Permit::Yes();
    std::string why = GTranslation::GetString("STUDIO_FINISH_NOSTUDIO_TOOLTIP");
    GTranslation::ReplaceToken(why, "<CASH>", FormatMoney(SIM_GetFinances()->GetCash()));
    return SIM_Permit::No(why);
}

bool SIM_RecordingStudio::BandIsStressed()
{
    return SIM_GetBand()->GetValue("band_stress") > GV("RS_STUDIO_MAX_STRESS");
}

bool SIM_RecordingStudio::BandIsDemotivated()
{
    return SIM_GetBand()->GetValue("band_motivation") < GV("RS_STUDIO_MIN_MOTIVATION");
}

void SIM_RecordingStudio::Use(SIM_Album* album)
{
    GAssert(album != nullptr, __FILE__, __LINE__);
    if (!album)
        return;
    // A signed band does not pay its studio days from cash, but the cost is still added to the
    // album below.
    if (!SIM_GetRecordCompany()->IsSigned())
        SIM_GetFinances()->SpendCash(dailyCost, SIM_Finances::STUDIO);
    SIM_Relationship::ResolveMeeting(GV("RS_MEETSCALAR_STUDIO"));
    album->AddCost(dailyCost);
    album->AddDay();
    SIM_GetBand()->ApplyToAttribute("band_stress", stress, 0.9f, "studio");
}

SIM_RecordCompany* SIM_GetRecordCompany()
{
    // Made on the first call and never deleted; Reset puts it back to a new game's state instead
    // of replacing it.
    static SIM_RecordCompany* instance = new SIM_RecordCompany;
    return instance;
}

bool SIM_RecordCompany::AttendedGig(const SIM_Performance* performance)
{
    if (!performance || !performance->GetVenue())
        return false;
    if (static_cast<float>(performance->GetVenue()->GetCapacity()) < GV("RS_COMPANY_SCOUT_MINCAPACITY"))
        return false;
    if (!GRandom::IsChance(GV("RS_COMPANY_SCOUT_BASECHANCE")))
        return false;
    const std::string scout = GTranslation::GetRandomString("record companies");
    // An empty random name leaves the company's current name in place.
    if (!scout.empty())
        name = scout;
    return true;
}

float SIM_RecordCompany::OfferChance(const SIM_Performance* performance)
{
    const float fame = SIM_GetFame()->GetFame();
    if (!performance || !performance->GetVenue() || fame < 40.0f)
        return 0.0f;
    const float fill = SIM_Performance::Fill(performance->GetAttendence(), performance->GetVenue()->GetCapacity());
    // Fame counts in proportion up to 500 and in full beyond that: fame 250 adds half of
    // RS_DEAL_FAME_MODIFIER, and fame 1000 adds all of it. Fill and quality add in proportion, and
    // the sum is clamped to 0..1.
    const float chance = GV("RS_COMPANY_OFFER_BASECHANCE") + GV("RS_DEAL_FAME_MODIFIER") * std::clamp(fame / 500.0f, 0.0f, 1.0f) +
                         GV("RS_DEAL_ATTENDENCE_MODIFIER") * fill + GV("RS_DEAL_QUALITY_MODIFIER") * performance->GetQuality();
    return std::clamp(chance, 0.0f, 1.0f);
}

bool SIM_RecordCompany::OfferedDeal(const SIM_Performance* performance)
{
    if (SIM_GetFame()->GetFame() < 40.0f)
        return false;
    if (!GRandom::IsChance(OfferChance(performance)))
        return false;
    PutTogetherDeal();
    return true;
}

SIM_RecordCompany::SCOUTING SIM_RecordCompany::ScoutGig(const SIM_Performance* performance)
{
    // Only an unsigned band is scouted. AttendedGig runs before any offer, so its name change
    // stands even when no deal follows.
    if (!performance || signed_ || !AttendedGig(performance))
        return SCOUT_NONE;
    return OfferedDeal(performance) ? SCOUT_OFFER : SCOUT_NO_OFFER;
}

void SIM_RecordCompany::PutTogetherDeal()
{
    // Fresh terms are drawn for each offer. A businessman member or a manager raises them, so a
    // drawn marketing of 0.25 becomes 0.28 and a royalty of 0.4 becomes 0.48.
    marketing = GRandom::RandReal(0.1f, 0.3f);
    royalty = GRandom::RandReal(0.2f, 0.5f);
    if (SIM_GetBand()->CountPersonalities("businessman") > 0 || SIM_NamedValueList::Globals().IsTrue("manager")) {
        marketing *= 1.12f;
        royalty *= 1.2f;
    }
}

void SIM_RecordCompany::SignDeal()
{
    signed_ = true;
    SIM_GetBand()->ApplyToAttribute("band_hype", marketing, 1.0f, "record deal");
}

void SIM_RecordCompany::Reset()
{
    *this = SIM_RecordCompany();
}

void SIM_RecordCompany::Restore(const std::string& name_, bool isSigned, float royalty_, float marketing_)
{
    // An empty saved name falls back to the default, and the terms are clamped to 0..1 whatever
    // the save holds.
    name = name_.empty() ? DefaultName : name_;
    signed_ = isSigned;
    royalty = std::clamp(royalty_, 0.0f, 1.0f);
    marketing = std::clamp(marketing_, 0.0f, 1.0f);
}

SIM_Permit SIM_RecordingStudio::MayHire() const
{
    if (SIM_GetFinances()->CanAfford(dailyCost))
        return SIM_Permit::Yes();
    std::string why = GTranslation::GetString("STUDIO_TOO_DEAR_TOOLTIP");
    GTranslation::ReplaceToken(why, "<COST>", FormatMoney(dailyCost));
    GTranslation::ReplaceToken(why, "<CASH>", FormatMoney(SIM_GetFinances()->GetCash()));
    return SIM_Permit::No(why);
}
