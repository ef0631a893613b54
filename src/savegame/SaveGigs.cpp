// Gigs and venues: the band's booked gigs, the rival bands' gigs and how bored each
// venue is.
#include "savegame/SIM_LoadGame.h"

#include "career/SIM_CharityGigManager.h"
#include "career/SIM_Gig.h"
#include "career/SIM_OtherBandManager.h"
#include "career/SIM_OtherGig.h"
#include "career/SIM_Venue.h"
#include "engine/GTranslation.h"
#include "savegame/SIM_SaveGame.h"
#include "savegame/SaveChecks.h"
#include "savegame/SaveDomains.h"
#include "savegame/SaveFormat.h"
#include "sim/SIM_Date.h"
#include "sim/SIM_Finances.h"
#include "sim/SIM_GlobalVariable.h"
#include "sim/SIM_Screens.h"

#include <algorithm>

using namespace SaveFormat;
using namespace SaveDomains;

namespace {
// A booked charity gig whose charity this game does not know: logged, and the player told
// by a message that waits over the game once it is up.
void DropCharityGig(const SIM_Venue* venue)
{
    Problem("charity gig for an unknown charity dropped at " + venue->GetName());
    std::string text = GTranslation::GetString("LOAD_CHARITYGIG_DROPPED_TEXT");
    GTranslation::ReplaceToken(text, "<VENUE>", venue->GetGUIName());
    SIM_GetScreens()->ShowTextureMessage("option_yourgig_cancelled.jpg", text,
                                         GTranslation::GetString("LOAD_CHARITYGIG_DROPPED_TITLE"));
}
}

namespace SaveDomains {

std::span<const SaveChecks::Field> GigRanges()
{
    static constexpr SaveChecks::Field fields[] = {
        {"venue", "boredom", {0.0f, 1.0f}},
        {"booking", "hire", {0.0f, SIM_Finances::MaxCash}},
    };
    return fields;
}

}

void SIM_SaveGame::SaveGigs()
{
    Open(Tag::Gigs);
    Open(Tag::Booked);
    for (const SIM_Gig* g : SIM_Gig::BookedGigs) {
        if (!g->GetVenue())
            continue;
        Open(Tag::Booking);
        Value(Key::Type, g->GetType());
        Value(Key::VenueKey, g->GetVenue()->GetName());
        Value(Key::Charity, g->GetCharity() ? g->GetCharity()->name : std::string(NoneLower));
        Value(Key::DateDay, g->GetDate().GetDay());
        Value(Key::DateMonth, g->GetDate().GetMonth());
        Value(Key::DateYear, g->GetDate().GetYear());
        Value(Key::Hire, g->GetHireCharged());
        Close(Tag::Booking);
    }
    Close(Tag::Booked);
    Close(Tag::Gigs);
}

void SIM_SaveGame::SaveOtherGigs()
{
    Open(Tag::OtherGigs);
    for (const SIM_OtherGig* g : SIM_OtherGig::All) {
        if (!g->GetBand())
            continue;
        Open(Tag::Gig);
        Value(Key::Name, g->GetBand()->GetName());
        Value(Key::Day, g->GetDate().GetDay());
        Value(Key::Month, g->GetDate().GetMonth());
        Value(Key::Year, g->GetDate().GetYear());
        Close(Tag::Gig);
    }
    Close(Tag::OtherGigs);
}

void SIM_SaveGame::SaveVenues()
{
    Open(Tag::Venues);
    for (const SIM_Venue* v : SIM_Venue::All) {
        Open(Tag::Venue);
        Value(Key::Name, v->GetName());
        Value(Key::Boredom, v->GetBoredom());
        Close(Tag::Venue);
    }
    Close(Tag::Venues);
}

void SIM_LoadGame::LoadGigs(const Record& r)
{
    for (const Record& item : r.Items(Tag::Booked, Tag::Booking)) {
        const std::string venueName = item.Str(Key::VenueKey);
        SIM_Venue* venue = FindByName(SIM_Venue::All, venueName, [](const SIM_Venue* v) { return v->GetName(); });
        if (!venue) {
            Drop("booked gig", "booking at an unknown venue skipped: " + venueName);
            continue;
        }
        const auto type = static_cast<SIM_Gig::GIGTYPE>(item.Int(Key::Type, 0, 1));
        const std::string charity = item.Str(Key::Charity);
        SIM_Charity* c = nullptr;
        if (charity != NoneLower) {
            const auto& all = SIM_GetCharityGigManager()->GetCharities();
            c = FindByName(all, charity, [](const SIM_Charity* x) { return x->name; });
            if (!c)
                Problem("unknown charity " + charity);
        }
        // A charity gig for a charity this game does not know could never be played: it is
        // dropped here, and the player told, rather than failing on stage.
        if (type == SIM_Gig::CHARITY && !c) {
            DropCharityGig(venue);
            continue;
        }
        auto* gig = new SIM_Gig(venue, type);
        SIM_Gig::BookedGigs.push_back(gig);
        gig->SetCharity(c);
        // Booked from today's page at the most a few days ahead; one missed lately may
        // still be waiting to go.
        const long long today = SIM_Date::PPresentDay->DayCount();
        const long long ahead = std::max(7LL, static_cast<long long>(SIM_GetGlobalVariables()->Get("RS_GIGS_DAYS_AHEAD")));
        gig->GetDate() = DateIn(item, Key::DateDay, Key::DateMonth, Key::DateYear, today - SIM_Date::DaysPerMonth,
                                today + ahead, "gig date");
        // What the room took at booking, whatever its rental is by now: a later change of
        // the rental changes no booking made before it. A save from before it was kept, or
        // whose figure is no number, has the best guess, the rental less the band's
        // discount now.
        const float estimate = gig->EstimatedHireCharged();
        if (type == SIM_Gig::CHARITY)
            gig->SetHireCharged(0.0f);
        else if (item.Has(Key::Hire))
            gig->SetHireCharged(item.Float(Key::Hire, estimate));
        else
            gig->SetHireCharged(estimate);
        gig->AddBookingToCalendar();
    }
    SIM_GetScreens()->RefreshCalendar();
}

void SIM_LoadGame::LoadOtherGigs(const Record& r)
{
    SIM_OtherBandManager* manager = SIM_GetOtherBands();
    for (const Record& item : r.Blocks(Tag::Gig)) {
        const std::string name = item.Str(Key::Name);
        if (!FindByName(manager->GetBands(), name, [](const SIM_OtherBand* b) { return b->GetName(); })) {
            Drop("rival gig", "gig of an unknown band skipped: " + name);
            continue;
        }
        // A rival band's gig is in the calendar at most a year ahead.
        const long long today = SIM_Date::PPresentDay->DayCount();
        const SIM_Date date = DateIn(item, Key::Day, Key::Month, Key::Year, today - SIM_Date::DaysPerMonth,
                                     today + SIM_Date::DaysPerYear, "rival gig date");
        manager->RestoreGig(name, date.GetDay(), date.GetMonth(), date.GetYear());
    }
}

void SIM_LoadGame::LoadVenues(const Record& r)
{
    for (const Record& item : r.Blocks(Tag::Venue)) {
        const std::string name = item.Str(Key::Name);
        SIM_Venue* v = FindByName(SIM_Venue::All, name, [](const SIM_Venue* x) { return x->GetName(); });
        if (v)
            v->SetBoredom(item.Float(Key::Boredom));
        else
            Drop("venue", "unknown venue " + name);
    }
}
