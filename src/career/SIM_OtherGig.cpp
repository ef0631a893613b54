/*
 * Keeps every rival band gig in the static All list: each constructor adds itself and the
 * destructor removes itself and withdraws its daily options. Create dates a gig
 * RS_OTHERGIG_DAYSAHEAD days from the present day and enters it in the calendar. On its day,
 * Update offers the player a chance to watch it. PurgeOldGigs deletes each gig dated today or
 * earlier and puts the band of a gig already past back in the draw bag.
 */
#include "career/SIM_OtherGig.h"

#include "career/SIM_OtherBandManager.h"
#include "engine/GAssert.h"
#include "engine/GTranslation.h"
#include "engine/Utilities.h"
#include "sim/SIM_Calendar.h"
#include "sim/SIM_DailyOption.h"
#include "sim/SIM_GlobalVariable.h"

#include <algorithm>

std::vector<SIM_OtherGig*> SIM_OtherGig::All;

SIM_OtherGig::SIM_OtherGig()
{
    // Used when restoring a save: the caller sets the band and the date and then adds the calendar
    // entry.
    All.push_back(this);
}

SIM_OtherGig::SIM_OtherGig(SIM_OtherBand* band_) : band(band_)
{
    GAssert(band != nullptr, __FILE__, __LINE__);
    All.push_back(this);
    date.Set(SIM_Date::PPresentDay);
    const int ahead = static_cast<int>(SIM_GetGlobalVariables()->Get("RS_OTHERGIG_DAYSAHEAD"));
    // An ahead value of 0 or less leaves the gig dated today.
    for (int i = 0; i < ahead; ++i)
        date.IncrementDay(); // no read-out refresh: the present day has not moved
    AddCalendarEntry();
}

SIM_OtherGig::~SIM_OtherGig()
{
    All.erase(std::remove(All.begin(), All.end(), this), All.end());
    SIM_DailyOption::ForgetObject(this);
}

SIM_OtherGig* SIM_OtherGig::Create(SIM_OtherBand* band)
{
    if (!band) {
        GAssert(false, __FILE__, __LINE__);
        return nullptr;
    }
    return new SIM_OtherGig(band);
}

void SIM_OtherGig::AddCalendarEntry()
{
    if (!band) {
        GAssert(false, __FILE__, __LINE__);
        return;
    }
    std::string text = GTranslation::GetString("OTHERGIG_CALENDAR");
    GTranslation::ReplaceToken(text, "<BAND>", band->GetGUIName());
    SIM_GetCalendar()->AddEntry(date.GetDay(), date.GetMonth(), date.GetYear(), text, "calender_note.dds");
}

void SIM_OtherGig::Update()
{
    if (!band || !SIM_Date::IsToday(&date))
        return;
    std::string title = GTranslation::GetString("GIG_REMINDER");
    // The reminder title reuses the gig reminder text, with the rival's display name in place of
    // the venue.
    GTranslation::ReplaceToken(title, "<VENUE>", band->GetGUIName());
    std::string text = GTranslation::GetString("OTHERGIG_CHOICE_INFO");
    GTranslation::ReplaceToken(text, "<BAND>", band->GetGUIName());
    GTranslation::ReplaceToken(text, "<COST>", FormatMoney(band->GetCost()));
    // Whether a ticket is within reach is judged on the cash when the page is read, after
    // the night's benefit, wages and upkeep have moved it.
    const SIM_OtherBand* playing = band;
    // The face captures the text and the band rather than the gig, so it depends on the gig only
    // through values copied now.
    SIM_DailyOption::Create(
        SIM_DailyOption::OTHERGIG, this, title,
        [text, playing] { return SIM_DailyOption::Face {text, playing->MayWatch()}; },
        "option_othergig.jpg");
}

void SIM_OtherGig::UpdateAll()
{
    // Loops over a copy, so a change to All during an update cannot disturb the loop.
    const std::vector<SIM_OtherGig*> gigs = All;
    for (SIM_OtherGig* gig : gigs)
        gig->Update();
}

bool SIM_OtherGig::PurgeOld()
{
    for (SIM_OtherGig* gig : All) {
        if (SIM_Date::IsToday(&gig->date) || SIM_Date::IsInThePast(&gig->date)) {
            if (SIM_Date::IsInThePast(&gig->date) && gig->band)
                SIM_GetOtherBands()->ReturnToBag(gig->band);
            delete gig;
            // Deleting removes the gig from All, which invalidates the loop, so each call deletes
            // at most one gig and PurgeOldGigs calls it again.
            return true;
        }
    }
    return false;
}

void SIM_OtherGig::PurgeOldGigs()
{
    while (PurgeOld()) {
    }
}

void SIM_OtherGig::Clear()
{
    // Each delete removes the front gig from All, so the loop ends once every gig is gone.
    while (!All.empty())
        delete All.front();
}
