/*
 * Keeps every daily option in the static All list from construction to destruction, so creating
 * one registers it and deleting one, including through ClearAll, unregisters it. Activate
 * dispatches on the option's type either to the screens or to a private handler. The gig,
 * publicity and charity handlers set done, which MayTake then reports. Options built with a
 * describer work out their face on each read instead of using the stored text and permit, and
 * ForgetObject detaches options from an object, leaving their rows in place but no longer
 * choosable.
 */
#include "sim/SIM_DailyOption.h"

#include "career/SIM_CharityGigManager.h"
#include "career/SIM_Gig.h"
#include "career/SIM_Performance.h"
#include "career/SIM_Publicity.h"
#include "career/SIM_Relax.h"
#include "career/SIM_Venue.h"
#include "engine/GAssert.h"
#include "engine/GDebugEngine.h"
#include "engine/GTranslation.h"
#include "sim/SIM_Date.h"
#include "sim/SIM_SIM.h"
#include "sim/SIM_Screens.h"

#include <algorithm>
#include <utility>

std::vector<SIM_DailyOption*> SIM_DailyOption::All;

SIM_DailyOption::SIM_DailyOption(DailyOptionType type_, Object object_, const std::string& title_,
                                 const std::string& text_, const std::string& texture_, SIM_Permit may_)
    : object(object_), type(type_), text(text_), title(title_), texture(texture_), may(std::move(may_))
{
    // Registration in All is what lets ClearAll, PushGigsToTop and ForgetObject reach the option;
    // the destructor undoes it.
    All.push_back(this);
}

SIM_DailyOption::~SIM_DailyOption()
{
    // The constructor adds exactly one entry, so removing the first match is enough; a pointer not
    // found is ignored.
    auto it = std::find(All.begin(), All.end(), this);
    if (it != All.end())
        All.erase(it);
}

SIM_DailyOption* SIM_DailyOption::Create(DailyOptionType type, Object object, const std::string& title,
                                         const std::string& text, const std::string& texture, SIM_Permit may)
{
    return new SIM_DailyOption(type, object, title, text, texture, std::move(may));
}

SIM_DailyOption* SIM_DailyOption::Create(DailyOptionType type, Object object, const std::string& title,
                                         Describer describe, const std::string& texture)
{
    // The empty text and Yes permit are placeholders: GetFace calls the describer whenever it is
    // set, so they are not read while it is.
    auto* option = new SIM_DailyOption(type, object, title, std::string(), texture, SIM_Permit::Yes());
    option->describe = std::move(describe);
    return option;
}

SIM_Gig* SIM_DailyOption::GetGig() const
{
    // get_if gives null when the variant holds another alternative, so asking a publicity option
    // for its gig yields null rather than a bad cast.
    auto held = std::get_if<SIM_Gig*>(&object);
    return held ? *held : nullptr;
}

SIM_OtherGig* SIM_DailyOption::GetOtherGig() const
{
    auto held = std::get_if<SIM_OtherGig*>(&object);
    return held ? *held : nullptr;
}

SIM_PublicityEvent* SIM_DailyOption::GetPublicityEvent() const
{
    auto held = std::get_if<SIM_PublicityEvent*>(&object);
    return held ? *held : nullptr;
}

void SIM_DailyOption::Activate()
{
    // Only these three record done; OTHERGIG, RELAX and SOCIALISE may be opened again, and
    // MISSEDGIG falls to the default and does nothing.
    bool onceOnly = type == GIG || type == PUBLICITY || type == CHARITYGIG;
    if (onceOnly && done) {
        DebugOutF("Daily option \"%s\" has already been carried out", title.c_str());
        return;
    }
    switch (type) {
    case OTHERGIG:
        if (SIM_OtherGig* gig = GetOtherGig())
            SIM_GetScreens()->OpenOtherGig(gig);
        else
            GAssert(false, __FILE__, __LINE__);
        break;
    case GIG:
        PlayGig();
        break;
    case PUBLICITY:
        CarryOutPublicity();
        break;
    case CHARITYGIG:
        BookCharityGig(); // may delete this option
        break;
    case RELAX:
        SIM_GetScreens()->OpenRelaxChooser();
        break;
    case SOCIALISE:
        if (SIM_Socialise::IsTooDear())
            SIM_GetScreens()->ShowTextureMessage(texture, SIM_Socialise::TooDearText(),
                                                 GTranslation::GetString("SOCIALISE_TOO_DEAR_TITLE"));
        else
            SIM_GetScreens()->OpenSocialise();
        break;
    default:
        break;
    }
}

void SIM_DailyOption::PlayGig()
{
    SIM_Gig* gig = GetGig();
    if (!gig) {
        GAssert(false, __FILE__, __LINE__);
        return;
    }
    // done is set before the performance is created, so even when creation fails the option counts
    // as carried out and a second pick returns early.
    done = true;
    SIM_Performance* performance = SIM_Performance::Create(gig);
    if (!performance) {
        GAssert(false, __FILE__, __LINE__);
        return;
    }
    if (performance->IsCancelled())
        SIM_GetScreens()->OpenCancelledGig(performance);
    else
        SIM_GetScreens()->OpenGig(performance);
}

void SIM_DailyOption::CarryOutPublicity()
{
    SIM_PublicityEvent* event = GetPublicityEvent();
    if (!event) {
        GAssert(false, __FILE__, __LINE__);
        return;
    }
    // done is set before Process, so a second Activate returns early without processing the event
    // again.
    done = true;
    event->Process();
    SIM_GetScreens()->ShowPublicity(event);
}

void SIM_DailyOption::BookCharityGig()
{
    SIM_Gig* gig = GetGig();
    if (!gig) {
        GAssert(false, __FILE__, __LINE__);
        return;
    }
    done = true;
    gig->Book();
    // The player is told where and when, over the next day's page: the words are made
    // now, for ending the day runs the end-of-day pass, which deletes this option.
    std::string text = GTranslation::GetString("CHARITYGIG_BOOKED_TEXT");
    // A gig with no charity fills the name token with an empty string.
    GTranslation::ReplaceToken(text, "<NAME>", gig->GetCharity() ? gig->GetCharity()->guiname : std::string());
    GTranslation::ReplaceToken(text, "<VENUE>", gig->GetVenue()->GetGUIName());
    GTranslation::ReplaceToken(text, "<DATE>", SIM_Date::Describe(gig->GetDate()));
    // texture is copied to a local because EndDay deletes this option, after which none of its
    // members may be read; text is already a local.
    const std::string picture = texture;
    SIM_GetSim()->EndDay();
    SIM_GetScreens()->ShowTextureMessage(picture, text, GTranslation::GetString("CHARITYGIG_BOOKED_TITLE"));
}

SIM_Permit SIM_DailyOption::MayTake() const
{
    // done is checked before the face, so a carried-out option is refused with the done reason
    // even when its rule would say yes.
    if (done)
        return SIM_Permit::No(GTranslation::GetString("DAILY_OPTION_DONE_TOOLTIP"));
    return GetFace().may;
}

void SIM_DailyOption::ClearAll()
{
    // The screens are told before any option is deleted.
    SIM_GetScreens()->DailyOptionsCleared();
    // Each delete runs the destructor, which erases that option from All, so the list shrinks by
    // one each pass and the loop ends when it is empty.
    while (!All.empty())
        delete All.front();
}

void SIM_DailyOption::PushGigsToTop()
{
    // stable_partition keeps both groups in their previous order: [relax, gig A, publicity, gig B]
    // becomes [gig A, gig B, relax, publicity].
    std::stable_partition(All.begin(), All.end(),
                          [](const SIM_DailyOption* option) { return option->type == GIG; });
}

void SIM_DailyOption::ForgetObject(Object gone)
{
    // Without this guard an empty object would equal every option that holds no object, since
    // variant equality compares the held alternative and value, and all of them would be marked
    // gone.
    if (std::holds_alternative<std::monostate>(gone))
        return;
    for (SIM_DailyOption* option : All) {
        if (option->object == gone) {
            // A row refused already keeps its rule's reason; one that could be taken has gone.
            const Face last = option->GetFace();
            option->text = last.text;
            // The face was read above before the describer is cleared, so the row keeps the words
            // its describer gave last.
            option->describe = nullptr;
            option->object = std::monostate {};
            option->may = last.may.ok ? SIM_Permit::No(GTranslation::GetString("DAILY_OPTION_GONE_TOOLTIP")) : last.may;
        }
    }
}
