/*
 * Moves gigs between four static lists. PotentialGigs holds the offers built from venues each
 * round; Book moves one to BookedGigs with a date a set number of days ahead; FinishPlaying or
 * CancelGig then moves it on to PlayedGigs or CancelledGigs. Venues left out of a round are
 * recorded in WithheldVenues with the reason, which NoGigsText turns into the empty-list message.
 * A gig's destructor takes it off every list and notifies the performance, daily option and
 * charity code, so deleting a gig leaves no list pointing at it.
 */
#include "career/SIM_Gig.h"

#include "career/SIM_CharityGigManager.h"
#include "career/SIM_Performance.h"
#include "career/SIM_Song.h"
#include "career/SIM_Venue.h"
#include "engine/GAssert.h"
#include "engine/GTranslation.h"
#include "engine/Utilities.h"
#include "sim/SIM_Band.h"
#include "sim/SIM_Calendar.h"
#include "sim/SIM_DailyOption.h"
#include "sim/SIM_Fame.h"
#include "sim/SIM_Finances.h"
#include "sim/SIM_GlobalVariable.h"
#include "sim/SIM_NamedValue.h"
#include "sim/SIM_Screens.h"

#include <algorithm>
#include <cmath>

std::vector<SIM_Gig*> SIM_Gig::PotentialGigs;
std::vector<SIM_Gig*> SIM_Gig::BookedGigs;
std::vector<SIM_Gig*> SIM_Gig::PlayedGigs;
std::vector<SIM_Gig*> SIM_Gig::CancelledGigs;
bool SIM_Gig::BBoredVenues = false;
std::vector<SIM_Gig::Missed> SIM_Gig::MissedLastNight;
std::vector<SIM_Gig::Withheld> SIM_Gig::WithheldVenues;

namespace {
void Remove(std::vector<SIM_Gig*>& list, const SIM_Gig* gig)
{
    list.erase(std::remove(list.begin(), list.end(), gig), list.end());
}

void DeleteAll(std::vector<SIM_Gig*>& list)
{
    while (!list.empty())
        delete list.front(); // the destructor takes it off
}
} // namespace

SIM_Gig::SIM_Gig(SIM_Venue* venue_, GIGTYPE type_) : type(type_), venue(venue_)
{
    GAssert(venue != nullptr, __FILE__, __LINE__);
}

SIM_Gig::~SIM_Gig()
{
    // The gig is removed from all four lists, wherever it sits, and then from the other registries
    // that can hold it.
    for (auto* list : {&PotentialGigs, &BookedGigs, &PlayedGigs, &CancelledGigs})
        Remove(*list, this);
    SIM_Performance::GigDeleted(this);
    SIM_DailyOption::ForgetObject(this);
    SIM_GetCharityGigManager()->GigDeleted(this);
}

void SIM_Gig::GeneratePotentialGigs()
{
    // The previous round's offers are freed and every venue is judged again against the current
    // fame.
    DeleteAll(PotentialGigs);
    WithheldVenues.clear();
    BBoredVenues = false;
    const float fame = SIM_GetFame()->GetFame();
    for (SIM_Venue* v : SIM_Venue::All) {
        // Fame is checked first, so a venue that is both too demanding and bored is withheld as
        // not famous.
        const BOOKING why = fame < v->GetMinFame() ? BOOK_NOT_FAMOUS : Resting(v);
        if (why == BOOK_OK) {
            PotentialGigs.push_back(new SIM_Gig(v, NORMAL));
            continue;
        }
        WithheldVenues.push_back({v, why});
        if (why == BOOK_BORED)
            BBoredVenues = true;
    }
}

SIM_Gig::BOOKING SIM_Gig::Resting(const SIM_Venue* v)
{
    if (v->IsBored())
        return BOOK_BORED;
    if (AlreadyBooked(v))
        return BOOK_BOOKED;
    return BOOK_OK;
}

int SIM_Gig::NightsUntilFree(const SIM_Venue* v)
{
    int nights = v->DaysUntilFresh();
    // A negative rest count is passed on as -1.
    if (nights < 0)
        return -1;
    // A resting venue that also holds a gig takes the next one only once that is played.
    for (const SIM_Gig* g : BookedGigs)
        if (g->venue == v)
            nights = std::max(nights, SIM_Date::DaysDifference(SIM_Date::PPresentDay, &g->date) + 1);
    // Example: 2 nights of rest plus a gig booked 5 days ahead give max(2, 5 + 1) = 6.
    return nights;
}

std::string SIM_Gig::NoGigsText()
{
    // Returns empty when any offer exists, because the text only explains an empty list.
    if (!PotentialGigs.empty())
        return {};
    const SIM_Venue* smallest = nullptr;
    bool withinFame = false, bored = false;
    int nextFree = -1;
    for (const Withheld& w : WithheldVenues) {
        // The smallest minimum fame among venues out of reach names the next goal.
        if (w.why == BOOK_NOT_FAMOUS) {
            if (!smallest || w.venue->GetMinFame() < smallest->GetMinFame())
                smallest = w.venue;
            continue;
        }
        withinFame = true;
        if (w.why != BOOK_BORED)
            continue;
        bored = true;
        const int nights = NightsUntilFree(w.venue);
        // Only bored venues feed the next-free count, and the soonest positive count wins.
        if (nights > 0 && (nextFree < 0 || nights < nextFree))
            nextFree = nights;
    }
    // Every withheld venue is out of fame reach, so the message names the least demanding one, or
    // says there are no venues at all.
    if (!withinFame) {
        if (!smallest)
            return GTranslation::GetString("BOOKGIG_EMPTY_NOVENUES");
        std::string text = GTranslation::GetString("BOOKGIG_EMPTY_FAME");
        GTranslation::ReplaceToken(text, "<FAME>", int(std::ceil(smallest->GetMinFame())));
        GTranslation::ReplaceToken(text, "<VENUE>", smallest->GetGUIName());
        return text;
    }
    std::string text = GTranslation::GetString(bored ? "BOOKGIG_EMPTY_BORED" : "BOOKGIG_EMPTY_BOOKED");
    // One night reads as tomorrow and more nights use the count; a count of -1, with no bored
    // venue freeing up, adds nothing.
    if (nextFree == 1) {
        text += std::string(" ") + GTranslation::GetString("BOOKGIG_NEXTFREE_TOMORROW");
    } else if (nextFree > 1) {
        std::string next = GTranslation::GetString("BOOKGIG_NEXTFREE");
        GTranslation::ReplaceToken(next, "<DAYS>", nextFree);
        text += " " + next;
    }
    return text;
}

bool SIM_Gig::AlreadyBooked(const SIM_Venue* v)
{
    return std::any_of(BookedGigs.begin(), BookedGigs.end(), [v](const SIM_Gig* g) { return g->venue == v; });
}

bool SIM_Gig::VenueWouldTake(const SIM_Venue* v)
{
    return v && SIM_GetFame()->GetFame() >= v->GetMinFame() && Resting(v) == BOOK_OK && v->Bookable() &&
           v->Reachable();
}

bool SIM_Gig::NormalGigAhead()
{
    return std::any_of(BookedGigs.begin(), BookedGigs.end(),
                       [](const SIM_Gig* g) { return g->type == NORMAL && !SIM_Date::IsInThePast(&g->date); });
}

SIM_Gig::BOOKING SIM_Gig::CanBook() const
{
    // Checks run in this order, so the first failing reason is the one shown; charity gigs skip
    // the rest, manager, distance and rental checks.
    if (booked)
        return BOOK_BOOKED;
    if (type == CHARITY)
        return BOOK_OK;
    if (const BOOKING resting = Resting(venue); resting != BOOK_OK)
        return resting;
    if (!venue->Bookable())
        return BOOK_NO_MANAGER;
    if (!venue->Reachable())
        return BOOK_TOO_FAR;
    if (!SIM_GetFinances()->CanAfford(venue->GetRental()))
        return BOOK_NO_CASH;
    return BOOK_OK;
}

SIM_Permit SIM_Gig::MayBook() const
{
    std::string why;
    switch (CanBook()) {
    case BOOK_OK:
        return SIM_Permit::Yes();
    case BOOK_NOT_FAMOUS:
        why = GTranslation::GetString("BOOKGIG_NOTFAMOUS_TOOLTIP");
        GTranslation::ReplaceToken(why, "<FAME>", int(std::ceil(venue->GetMinFame())));
        break;
    case BOOK_BORED:
        why = GTranslation::GetString("BOOKGIG_BORED_TOOLTIP");
        break;
    case BOOK_BOOKED:
        why = GTranslation::GetString("BOOKGIG_BOOKED_TOOLTIP");
        break;
    case BOOK_NO_MANAGER:
        why = GTranslation::GetString("BOOKGIG_NOMANAGER_TOOLTIP");
        break;
    case BOOK_TOO_FAR:
        why = GTranslation::GetString("BOOKGIG_TOOFAR_TOOLTIP");
        break;
    case BOOK_NO_CASH:
        why = GTranslation::GetString("BOOKGIG_NOCASH_TOOLTIP");
        // Example: with 50 cash and a 120 rental, <RENTAL> and <CASH> are filled with both
        // amounts, formatted as money.
        GTranslation::ReplaceToken(why, "<RENTAL>", FormatMoney(venue->GetRental()));
        GTranslation::ReplaceToken(why, "<CASH>", FormatMoney(SIM_GetFinances()->GetCash()));
        break;
    }
    return SIM_Permit::No(why);
}

SIM_Permit SIM_Gig::MayLookForGigs()
{
    // A band that is not valid is explained first, by its own shortfall text.
    const SIM_Band* band = SIM_GetBand();
    if (!band->Valid())
        return SIM_Permit::No(band->ShortfallText("BOOKGIG_TOOLTIP_BANDINVALID"));
    if (!SIM_Song::EnoughSongsToGig())
        return SIM_Permit::No(GTranslation::GetString("BOOKGIG_TOOLTIP_NOTENOUGHSONGS"));
    return SIM_Permit::Yes();
}

bool SIM_Gig::Book()
{
    if (CanBook() != BOOK_OK)
        return false;
    // Taken off the offers before being listed as booked; a charity gig was never an offer, so for
    // it this removal finds nothing.
    Remove(PotentialGigs, this);
    BookedGigs.push_back(this);
    // Stays zero unless the discounted rental was actually spent; charity gigs never pay hire.
    hireCharged = 0.0f;
    if (type != CHARITY && SIM_GetFinances()->SpendDiscountedCash(venue->GetRental(), SIM_Finances::VENUE_HIRE))
        hireCharged = SIM_Finances::DiscountedPrice(venue->GetRental());
    // Only the gig's own date moves: advancing it as the present day would run the day's
    // calendar and year-end checks from a booking.
    date.Set(SIM_Date::PPresentDay);
    // Example: booked today with RS_GIGS_DAYS_AHEAD at 3, the gig falls three days from now; the
    // value is truncated to whole days.
    date.IncrementDays(static_cast<int>(SIM_GetGlobalVariables()->Get("RS_GIGS_DAYS_AHEAD")));
    AddBookingToCalendar();
    return true;
}

void SIM_Gig::SetHireCharged(float amount)
{
    // Non-finite amounts store 0, and negative amounts are raised to 0.
    hireCharged = std::isfinite(amount) ? std::max(amount, 0.0f) : 0.0f;
}

float SIM_Gig::EstimatedHireCharged() const
{
    return type == CHARITY || !venue ? 0.0f : SIM_Finances::DiscountedPrice(venue->GetRental());
}

void SIM_Gig::AddBookingToCalendar()
{
    std::string text = GTranslation::GetString("GIG_CALENDAR");
    GTranslation::ReplaceToken(text, "<VENUE>", venue->GetGUIName());
    SIM_GetCalendar()->AddEntry(date.GetDay(), date.GetMonth(), date.GetYear(), text, "calendar_gig.dds");
    // The booked flag is set here rather than in Book, so any caller that adds a gig's calendar
    // entry also marks it booked.
    booked = true;
}

int SIM_Gig::DaysTillNextGig()
{
    // NoGigBooked is returned when no booked gig falls today or later.
    int best = NoGigBooked;
    for (const SIM_Gig* g : BookedGigs)
        if (!SIM_Date::IsInThePast(&g->date))
            best = std::min(best, SIM_Date::DaysDifference(SIM_Date::PPresentDay, &g->date));
    return best;
}

bool SIM_Gig::GigTonight()
{
    return std::any_of(BookedGigs.begin(), BookedGigs.end(),
                       [](const SIM_Gig* g) { return SIM_Date::IsToday(&g->date); });
}

SIM_Gig* SIM_Gig::UnplayedTonight()
{
    for (SIM_Gig* g : BookedGigs)
        if (SIM_Date::IsToday(&g->date))
            return g;
    return nullptr;
}

std::string SIM_Gig::MissQuestion()
{
    const SIM_Gig* gig = UnplayedTonight();
    if (!gig)
        return {};
    // Charity and normal gigs get different questions; with no gig tonight the text is empty.
    std::string text = GTranslation::GetString(gig->type == CHARITY ? "GIG_TONIGHT_MISS_CHARITY" : "GIG_TONIGHT_MISS");
    GTranslation::ReplaceToken(text, "<VENUE>", gig->venue->GetGUIName());
    return text;
}

void SIM_Gig::Reset()
{
    BBoredVenues = false;
    MissedLastNight.clear();
    DeleteAll(BookedGigs);
    DeleteAll(PlayedGigs);
    DeleteAll(CancelledGigs);
}

void SIM_Gig::ClearMissedGigs()
{
    MissedLastNight.clear();
    for (SIM_Gig* g : BookedGigs)
        if (SIM_Date::IsInThePast(&g->date)) {
            PostMissedNotice({g->venue->GetName(), g->venue->GetGUIName(), g->type});
            delete g;
            // Its day is past: the calendar has let it go already.
            SIM_GetCalendar()->Refresh();
            return;
        }
}

void SIM_Gig::PostMissedNotice(const Missed& missed)
{
    // The missed gig is kept by venue names and type, so the notice survives the gig's deletion.
    MissedLastNight.push_back(missed);
    std::string title = GTranslation::GetString("GIG_MISSED_TITLE");
    GTranslation::ReplaceToken(title, "<VENUE>", missed.guiName);
    std::string text =
        GTranslation::GetString(missed.type == CHARITY ? "DAILY_OPTIONS_CHARITYGIG_MISSED" : "DAILY_OPTIONS_GIG_MISSED");
    GTranslation::ReplaceToken(text, "<VENUE>", missed.guiName);
    SIM_DailyOption::Create(SIM_DailyOption::MISSEDGIG, std::monostate {}, title, text, "option_yourgig_cancelled.jpg",
                            Off());
}

void SIM_Gig::CheckForPostits()
{
    const std::vector<SIM_Gig*> snapshot = BookedGigs; // a reminder may cancel its gig
    for (SIM_Gig* g : snapshot)
        if (SIM_Date::IsToday(&g->date))
            g->CreateReminder();
}

void SIM_Gig::CreateReminder()
{
    const char* const cancelledPicture = "option_yourgig_cancelled.jpg";
    if (!SIM_GetBand()->Valid()) {
        SIM_DailyOption::Create(SIM_DailyOption::GIG, this, GTranslation::GetString("GIG_NOBAND"),
                                GTranslation::GetString("DAILY_OPTIONS_GIG_NOBAND"), cancelledPicture, Off());
        // A gig with no valid band or too few songs is cancelled on its day and gets a disabled
        // option.
        CancelGig();
    } else if (!SIM_Song::EnoughSongsToGig()) {
        SIM_DailyOption::Create(SIM_DailyOption::GIG, this, GTranslation::GetString("GIG_NOSONGS"),
                                GTranslation::GetString("DAILY_OPTIONS_GIG_NOSONGS"), cancelledPicture, Off());
        CancelGig();
    } else {
        std::string title = GTranslation::GetString("GIG_REMINDER");
        GTranslation::ReplaceToken(title, "<VENUE>", venue->GetGUIName());
        // Tonight's text depends on whether the van or tour bus global is set.
        SIM_DailyOption::Create(SIM_DailyOption::GIG, this, title, GTranslation::GetString(TonightTextKey()),
                                venue->GetSprite(), SIM_Permit::Yes());
    }
}

SIM_Permit SIM_Gig::Off() { return SIM_Permit::No(GTranslation::GetString("DAILY_OPTION_GIGOFF_TOOLTIP")); }

void SIM_Gig::CancelGig()
{
    SIM_GetScreens()->PlaySound("data/sounds/ahh.ogg");
    // Cancelling applies a fame effect equal to the venue's fame boost for an argument of 0, times
    // RS_GIG_FAMEEFFECT; the gig is then kept in CancelledGigs, listed once.
    SIM_GetFame()->AddEffect(venue->GetFameBoost(0.0f) * SIM_GetGlobalVariables()->Get("RS_GIG_FAMEEFFECT"),
                             SIM_GetGlobalVariables()->Get("RS_GIG_FAME_DEGRADE"), venue->GetGUIName());
    Remove(BookedGigs, this);
    if (std::find(CancelledGigs.begin(), CancelledGigs.end(), this) == CancelledGigs.end())
        CancelledGigs.push_back(this);
}

void SIM_Gig::FinishPlaying()
{
    Remove(BookedGigs, this);
    // Listed at most once, even if called twice.
    if (std::find(PlayedGigs.begin(), PlayedGigs.end(), this) == PlayedGigs.end())
        PlayedGigs.push_back(this);
}

void SIM_Gig::VenueDeleted(const SIM_Venue* v)
{
    // Every gig at the venue is deleted from all lists, played and cancelled gigs included; each
    // list is walked through a copy because delete edits it.
    std::erase_if(WithheldVenues, [v](const Withheld& w) { return w.venue == v; });
    for (auto* list : {&PotentialGigs, &BookedGigs, &PlayedGigs, &CancelledGigs}) {
        const std::vector<SIM_Gig*> snapshot = *list;
        for (SIM_Gig* g : snapshot)
            if (g->venue == v)
                delete g;
    }
    // Offers not yet booked are dropped rather than left pointing at the venue.
    SIM_GetCharityGigManager()->PurgeUnbookedGigs();
}

const char* SIM_Gig::TonightTextKey()
{
    const SIM_NamedValueList& globals = SIM_NamedValueList::Globals();
    return globals.IsTrue("cheap van") || globals.IsTrue("tour bus") ? "DAILY_OPTIONS_GIG" : "DAILY_OPTIONS_GIG_NOVAN";
}
