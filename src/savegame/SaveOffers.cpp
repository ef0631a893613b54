// Offers and messages: the day's open publicity and charity offers, the gigs missed last
// night and what the band said that morning.
#include "savegame/SIM_LoadGame.h"

#include "career/SIM_CharityGigManager.h"
#include "career/SIM_Gig.h"
#include "career/SIM_OtherGig.h"
#include "career/SIM_Publicity.h"
#include "career/SIM_Relax.h"
#include "career/SIM_Venue.h"
#include "savegame/SIM_SaveGame.h"
#include "savegame/SaveDomains.h"
#include "savegame/SaveFormat.h"
#include "sim/SIM_Band.h"
#include "sim/SIM_DailyOption.h"
#include "sim/SIM_Message.h"
#include "sim/SIM_Musician.h"

#include <algorithm>

using namespace SaveFormat;
using namespace SaveDomains;

void SIM_SaveGame::SaveOffers()
{
    // The day's publicity and charity offers the player has not taken yet: the rest of the
    // day's page is made again from the state the file already holds.
    Open(Tag::Offers);
    for (const SIM_DailyOption* o : SIM_DailyOption::All) {
        if (o->IsDone())
            continue;
        if (o->GetType() == SIM_DailyOption::PUBLICITY) {
            const SIM_PublicityEvent* event = o->GetPublicityEvent();
            if (!event || !event->GetType())
                continue;
            Open(Tag::PublicityOffer);
            Value(Key::Name, event->GetType()->GetName());
            Close(Tag::PublicityOffer);
        } else if (o->GetType() == SIM_DailyOption::CHARITYGIG) {
            const SIM_Gig* gig = o->GetGig();
            if (!gig || gig->Booked() || !gig->GetVenue() || !gig->GetCharity())
                continue;
            Open(Tag::CharityOffer);
            Value(Key::VenueKey, gig->GetVenue()->GetName());
            Value(Key::Charity, gig->GetCharity()->name);
            Close(Tag::CharityOffer);
        }
    }
    // The gigs missed last night, named on the page while it lasts.
    const bool notices = std::any_of(SIM_DailyOption::All.begin(), SIM_DailyOption::All.end(),
                                     [](const SIM_DailyOption* o) { return o->GetType() == SIM_DailyOption::MISSEDGIG; });
    if (notices)
        for (const SIM_Gig::Missed& missed : SIM_Gig::MissedLastNight) {
            Open(Tag::MissedGig);
            Value(Key::VenueKey, missed.venue);
            Value(Key::Type, static_cast<int>(missed.type));
            Close(Tag::MissedGig);
        }
    // What the band said that morning, which the page shows beside the offers.
    for (const SIM_Message* m : SIM_Message::All) {
        if (!m->GetMusician())
            continue;
        Open(Tag::Message);
        Value(Key::Slid, m->GetMusician()->GetSLID());
        Value(Key::Text, m->GetMessageText());
        Close(Tag::Message);
    }
    Close(Tag::Offers);
}

void SIM_LoadGame::PostDailyOptions(const Record& offers)
{
    // The day's page as the day pass made it, in its order: the gigs missed last night,
    // rival gigs, the saved charity offer, relaxing, the night out, the saved publicity
    // events, then tonight's gigs, so that a game saved on a gig day can still play it. A
    // file without offers has none of its own.
    for (const Record& item : offers.Blocks(Tag::MissedGig)) {
        const std::string venueName = item.Str(Key::VenueKey);
        const SIM_Venue* venue = FindByName(SIM_Venue::All, venueName, [](const SIM_Venue* v) { return v->GetName(); });
        if (venue)
            SIM_Gig::PostMissedNotice({venue->GetName(), venue->GetGUIName(),
                                       static_cast<SIM_Gig::GIGTYPE>(item.Int(Key::Type, 0, 1))});
        else
            Drop("missed gig", "missed gig at an unknown venue skipped: " + venueName);
    }
    SIM_OtherGig::UpdateAll();
    for (const Record& item : offers.Blocks(Tag::CharityOffer)) {
        const std::string venueName = item.Str(Key::VenueKey);
        SIM_Venue* venue = FindByName(SIM_Venue::All, venueName, [](const SIM_Venue* v) { return v->GetName(); });
        const std::string charityName = item.Str(Key::Charity);
        const auto& charities = SIM_GetCharityGigManager()->GetCharities();
        SIM_Charity* charity = FindByName(charities, charityName, [](const SIM_Charity* c) { return c->name; });
        if (venue && charity)
            SIM_GetCharityGigManager()->Offer(venue, charity);
        else
            Drop("charity offer", "charity offer skipped: " + charityName + " at " + venueName);
    }
    SIM_Relax::CreateOption();
    SIM_Socialise::CreateOption();
    for (const Record& item : offers.Blocks(Tag::PublicityOffer)) {
        const std::string name = item.Str(Key::Name);
        SIM_PublicityEventType* type = FindByName(SIM_PublicityEventType::All, name,
                                                  [](const SIM_PublicityEventType* t) { return t->GetName(); });
        if (type)
            SIM_Publicity::CreateEvent(type);
        else
            Drop("publicity offer", "publicity offer skipped: " + name);
    }
    SIM_Gig::CheckForPostits();
    // What the band said that morning, by members still in the band.
    for (const Record& item : offers.Blocks(Tag::Message)) {
        SIM_Musician* speaker = FindMusician(item.Int(Key::Slid));
        if (speaker && SIM_GetBand()->IsMember(speaker))
            SIM_Message::RestoreMessage(item.Str(Key::Text), speaker);
        else
            Drop("message", "message of a musician not in the band skipped");
    }
}
