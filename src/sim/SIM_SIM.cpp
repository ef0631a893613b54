#include "sim/SIM_SIM.h"

#include "career/SIM_Album.h"
#include "career/SIM_Asset.h"
#include "career/SIM_CharityGigManager.h"
#include "career/SIM_Endorsement.h"
#include "career/SIM_EndorsementManager.h"
#include "career/SIM_Gig.h"
#include "career/SIM_OtherBandManager.h"
#include "career/SIM_OtherGig.h"
#include "career/SIM_Performance.h"
#include "career/SIM_Publicity.h"
#include "career/SIM_RecordingStudio.h"
#include "career/SIM_Rehearsal.h"
#include "career/SIM_RehearsalVenue.h"
#include "career/SIM_Relax.h"
#include "career/SIM_RelaxVenue.h"
#include "career/SIM_Song.h"
#include "career/SIM_SongElement.h"
#include "career/SIM_Venue.h"
#include "engine/GTranslation.h"
#include "engine/ProcessBase.h"
#include "port/Clock.h"
#include "sim/GAM_PlayBalancer.h"
#include "sim/SIM_Attribute.h"
#include "sim/SIM_Auditionee.h"
#include "sim/SIM_Band.h"
#include "sim/SIM_Calendar.h"
#include "sim/SIM_DailyOption.h"
#include "sim/SIM_Date.h"
#include "sim/SIM_Effect.h"
#include "sim/SIM_Events.h"
#include "sim/SIM_Fame.h"
#include "sim/SIM_Finances.h"
#include "sim/SIM_GameMode.h"
#include "sim/SIM_GlobalVariable.h"
#include "sim/SIM_Message.h"
#include "sim/SIM_Musician.h"
#include "sim/SIM_NamedValue.h"
#include "sim/SIM_Names.h"
#include "sim/SIM_Personality.h"
#include "sim/SIM_PlayerOptions.h"
#include "sim/SIM_PortraitDatabase.h"
#include "sim/SIM_Practice.h"
#include "sim/SIM_Relationship.h"
#include "sim/SIM_GameConfig.h"
#include "sim/SIM_Riza.h"
#include "sim/SIM_Screens.h"
#include "sim/SIM_SoloActivityInstance.h"
#include "sim/SIM_Statistics.h"

#include <algorithm>
#include <cstdlib>
#include <optional>

namespace {
std::optional<unsigned> fixedSeed;
std::vector<std::string>* stepLog = nullptr;
std::function<void()>& AutosaveWriter()
{
    static std::function<void()> writer;
    return writer;
}

// One step of the end-of-day pass: noted in the step log, then run.
template <class Run>
void Step(const char* name, Run&& run)
{
    SIM_SIM::LogStep(name);
    run();
}

void LoadingScreen(float fraction)
{
    SIM_GetScreens()->DrawLoadingScreen(fraction);
}
}

SIM_SIM* SIM_GetSim()
{
    static SIM_SIM* sim = new SIM_SIM;
    return sim;
}

void SIM_SIM::SetSeed(unsigned seed)
{
    fixedSeed = seed;
}

void SIM_SIM::ClearSeed()
{
    fixedSeed.reset();
}

void SIM_SIM::Open()
{
    if (opened)
        return;
    SIM_GetGlobalVariables()->Load();
    SIM_GetPlayerOptions()->Load();
    std::srand(fixedSeed ? *fixedSeed : timeGetTime());
    SIM_Date::Open();
    SIM_Names::Open();
    SIM_RehearsalVenue::Open();
    LoadingScreen(0.35f);
    SIM_Venue::Open();
    SIM_RelaxVenue::Open();
    SIM_Personality::Open();
    SIM_PublicityEventType::Open(); // checks the table now, not on the first day
    LoadingScreen(0.4f);
    SIM_RecordingStudio::Open();
    opened = true;
}

void SIM_SIM::ClearCareer()
{
    SetTenYearsUp(false);
    DeactivateEndGame();
    SIM_GetGameMode()->Reset();
    SIM_DailyOption::ClearAll();
    SIM_PublicityEvent::ClearEvents();
    SIM_Message::ClearMessages();

    SIM_Gig::Reset();
    SIM_GetCharityGigManager()->PurgeUnbookedGigs();
    SIM_GetRecordCompany()->Reset();
    SIM_GetPractice()->Clear();

    SIM_GetBand()->ClearMembers();
    SIM_GetBand()->InitialiseData();
    SIM_Relationship::Clear();
    SIM_Musician::Close();

    SIM_Rehearsal::Open();
    SIM_Song::Open();
    SIM_Album::Open();
    // A song written takes its name out of the suggestions for that game only.
    SIM_NamesList::Close();
    // The venues are read once a sitting; the last game's nights there are not the next one's.
    for (SIM_Venue* venue : SIM_Venue::All)
        venue->SetBoredom(0.0f);
    // The last game's studio is not the next one's choice.
    SIM_RecordingStudio::SetCurrentStudio(static_cast<SIM_RecordingStudio*>(nullptr));
    // Every face is free again; the game's own people take theirs as they come.
    SIM_GetPortraits()->Open();
}

void SIM_SIM::Reset()
{
    ClearCareer();

    // The coming player character's face is no one else's.
    SIM_GetPortraits()->MakeUsed(SIM_GetGameConfig()->GetAvatarTexture());
    SIM_Auditionee::Open();

    SIM_NamedValueList::Globals().Clear();
    SIM_Attribute::Clear();
    LoadingScreen(0.0f);

    SIM_GetStatistics()->Reset();
    SIM_Date::Reset();
    SIM_GetCalendar()->Initialise();
    LoadingScreen(0.125f);

    SIM_GetFinances()->Reset();
    SIM_GetRiza()->Initialise();
    SIM_SoloActivityInstance::Open();

    LoadingScreen(0.25f);
    SIM_GetFame()->Initialise();
    LoadingScreen(0.375f);

    SIM_Performance::Open();
    LoadingScreen(0.5f);

    SIM_SongElement::Open();
    SIM_Asset::Open();
    SIM_Endorsement::Open();
    SIM_GetEndorsements()->Initialise();

    LoadingScreen(0.6f);
    SIM_GetOtherBands()->Open();
    SIM_Song::CreateInitialSongs();
    SIM_Message::ClearMessages(); // the initial songs may have made the musicians speak

    LoadingScreen(0.75f);
    SIM_GetRiza()->RecalcAttributes();
    SIM_GetFame()->ProcessTurn();
    GAM_GetBalancer()->Reset();
    SIM_GetEvents()->Reset();

    mode = TURNMODE_IDLE;
    acts = 0;
    max_acts = 1;
    turncount = 0;
    LoadingScreen(1.0f);
}

void SIM_SIM::Close()
{
    SIM_RelaxVenue::Close();
    SIM_Auditionee::Close();
    SIM_Rehearsal::Close();
    SIM_GetOtherBands()->Close();
    SIM_SongElement::Close();
    SIM_Personality::Close();
    SIM_Performance::Close();
    SIM_Gig::Reset();
    SIM_Album::Close();
    SIM_Venue::Close();
    SIM_RehearsalVenue::Close();
    SIM_Asset::Close();
    SIM_SoloActivityInstance::Close();
    SIM_Names::Close();
    SIM_RecordingStudio::Close();
    SIM_Message::ClearMessages();
    GTranslation::Close();
    SIM_Endorsement::Close();
    SIM_PublicityEvent::ClearEvents();
    SIM_PublicityEventType::Close();
    SIM_GetPlayerOptions()->Save();
    SIM_GetScreens()->StopMusic();
    opened = false;
}

void SIM_SIM::EndDay()
{
    // An activity that ends inside the pass belongs to no day: counting it would leave
    // the new day used up (and a game saved then would run a pass as soon as it loads).
    if (processing)
        return;
    ++acts;
    if (acts >= max_acts)
        ReallyEndDay();
}

void SIM_SIM::ActivateEndGame()
{
    endGameActive = true;
    SIM_GetScreens()->ActivateEndGame();
}

void SIM_SIM::ReallyEndDay()
{
    SIM_GetSim()->Process();
}

void SIM_SIM::SetStepLog(std::vector<std::string>* log)
{
    stepLog = log;
}

void SIM_SIM::SetAutosaveWriter(std::function<void()> writer)
{
    AutosaveWriter() = std::move(writer);
}

void SIM_SIM::LogStep(const char* step)
{
    if (stepLog)
        stepLog->push_back(step);
}

std::vector<std::string> SIM_SIM::TimedHintsDue() const { return TimedHints(true); }

std::vector<std::string> SIM_SIM::TimedHintsStillTrue() const { return TimedHints(false); }

std::vector<std::string> SIM_SIM::TimedHints(bool onTheirTurn) const
{
    std::vector<std::string> due;
    if ((!onTheirTurn || turncount == 4) && SIM_GetBand()->GetMembers().empty())
        due.push_back("timed_audition");
    if ((!onTheirTurn || turncount == 20) && SIM_Song::All.size() < 5)
        due.push_back("need_more_songs");
    if (SIM_GetFinances()->GetCash() < 5.0f)
        due.push_back("no_money");
    return due;
}

SIM_SIM::BrokeAdvice SIM_SIM::AdviseBroke()
{
    BrokeAdvice advice;
    // A gig the band cannot play is called off on the night: no tickets.
    const bool canPlay = SIM_GetBand()->Valid() && SIM_Song::EnoughSongsToGig();
    advice.playBookedGig = canPlay && SIM_Gig::NormalGigAhead();
    advice.bookGig = canPlay && std::any_of(SIM_Venue::All.begin(), SIM_Venue::All.end(),
                                            [](const SIM_Venue* v) { return SIM_Gig::VenueWouldTake(v); });
    advice.sellGear = SIM_Asset::AnySellableNow();
    advice.cutDailyCosts = SIM_Asset::GetDailyCosts() > 0.0f;
    return advice;
}

std::string SIM_SIM::TimedHintText(const std::string& key)
{
    if (key != "no_money")
        return {};
    const BrokeAdvice advice = AdviseBroke();
    std::string text = GTranslation::GetString("HINT_TEXT_NO_MONEY");
    const auto add = [&text](const char* part) { text += std::string(" ") + GTranslation::GetString(part); };
    if (advice.playBookedGig)
        add("HINT_NO_MONEY_PLAY_GIG");
    if (advice.bookGig)
        add("HINT_NO_MONEY_BOOK_GIG");
    if (advice.cutDailyCosts)
        add("HINT_NO_MONEY_DAILY_COSTS");
    if (advice.sellGear)
        add("HINT_NO_MONEY_SELL");
    if (!advice.playBookedGig && !advice.bookGig && !advice.sellGear)
        add("HINT_NO_MONEY_WAIT");
    return text;
}

bool SIM_SIM::IsEvening() const
{
    return max_acts == 1 || (max_acts > 1 && acts == max_acts - 1);
}

void SIM_SIM::Process()
{
    // A screen opened by a step may end its activity at once; that must not start a
    // second pass inside this one.
    if (processing)
        return;
    processing = true;
    // Before anything of the new day opens: only windows of the ending day are told.
    SIM_GetScreens()->DayEnding();

    Step("SIM_DailyOption::ClearAll", [] { SIM_DailyOption::ClearAll(); });
    Step("SIM_Message::ClearMessages", [] { SIM_Message::ClearMessages(); });
    Step("SIM_Band::ClearDepartures", [] { SIM_GetBand()->ClearDepartures(); });
    Step("SIM_Effect::ProcessAllEffects", [] { SIM_Effect::ProcessAllEffects(); });
    Step("ProcessBase::ProcessAll", [] { ProcessBase::ProcessAll(); });
    Step("SIM_OtherGig::PurgeOldGigs", [] { SIM_OtherGig::PurgeOldGigs(); });
    Step("SIM_Date::AddDays", [] { SIM_Date::PPresentDay->AddDays(1); });
    if (SIM_Date::PPresentDay->GetDayOfWeek() == 0)
        Step("SIM_Album::CalculateAllRoyalties", [] { SIM_Album::CalculateAllRoyalties(); });
    if (!endGameActive)
        ProcessDay();

    processing = false;
}

void SIM_SIM::ProcessDay()
{
    Step("SIM_Gig::ClearMissedGigs", [] { SIM_Gig::ClearMissedGigs(); });
    Step("SIM_Relationship::NextDayAll", [] { SIM_Relationship::NextDayAll(); });
    Step("SIM_OtherGig::UpdateAll", [] { SIM_OtherGig::UpdateAll(); });
    Step("SIM_OtherBandManager::GenerateGigs", [] { SIM_GetOtherBands()->GenerateGigs(); });
    Step("SIM_CharityGigManager::GenerateGigs", [] { SIM_GetCharityGigManager()->GenerateGigs(); });
    Step("SIM_Relax::CreateOption", [] { SIM_Relax::CreateOption(); });
    Step("SIM_Socialise::CreateOption", [] { SIM_Socialise::CreateOption(); });
    Step("SIM_Publicity::GenerateEvents", [] { SIM_Publicity::GenerateEvents(); });
    Step("SIM_Venue::ProcessAll", [] { SIM_Venue::ProcessAll(); });

    Step("new day's activities, mode day", [this] {
        acts = 0;
        CalculateMaxActivities();
        mode = TURNMODE_DAY;
    });
    Step("SIM_Finances::AddCash benefit", [] {
        SIM_GetFinances()->AddCash(DailyBenefit(), SIM_Finances::BENEFIT);
    });
    Step("SIM_Asset::ProcessAll", [] { SIM_Asset::ProcessAll(); });
    Step("SIM_Riza::RecalcAttributes", [] { SIM_GetRiza()->RecalcAttributes(); });
    Step("SIM_Band::Recalculate", [] { SIM_GetBand()->Recalculate(); });
    Step("SIM_Band::NextDay", [] { SIM_GetBand()->NextDay(); });
    Step("SIM_Fame::ProcessTurn", [] { SIM_GetFame()->ProcessTurn(); });
    Step("GAM_PlayBalancer::NextDay", [] { GAM_GetBalancer()->NextDay(); });
    Step("mode idle", [this] { mode = TURNMODE_IDLE; });

    Step("SIM_Gig::CheckForPostits", [] { SIM_Gig::CheckForPostits(); });
    Step("SIM_EndorsementManager::NextDay", [] { SIM_GetEndorsements()->NextDay(); });
    Step("GUI_DailyOptions::Initialise", [] { SIM_GetScreens()->RebuildDailyOptions(); });
    Step("SIM_GameMode::CheckForPromotion", [] { SIM_GetGameMode()->CheckForPromotion(); });
    Step("SIM_Events::NextTurn", [] { SIM_GetEvents()->NextTurn(); });
    Step("turncount + 1", [this] { ++turncount; });
    Step("GUI_HintHelp::CheckTimedHints", [] { SIM_GetScreens()->CheckTimedHints(); });
    // Written last, once the whole day has been made: a game loaded from it is the
    // morning the player left, the sponsors' day, the stage reached, the lucky break had
    // and the day counted included.
    if (SIM_GetPlayerOptions()->GetToggle(SIM_PlayerOptions::TOGGLE_AUTOSAVE))
        Step("SIM_SaveGame::SaveGame autosave", [] {
            if (AutosaveWriter())
                AutosaveWriter()();
        });
}

float SIM_SIM::DailyBenefit()
{
    // The player character counts as one more mouth to feed.
    const float heads = static_cast<float>(SIM_GetBand()->GetMembers().size() + 1);
    return heads * SIM_GetGlobalVariables()->Get("GV_UNEMPLOYMENT_BENEFIT");
}
