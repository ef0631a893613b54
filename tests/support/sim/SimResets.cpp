// Linked whole into every test program of the simulation and the layers above it.
#include "support/sim/SimResets.h"

#include "career/SIM_Album.h"
#include "career/SIM_Asset.h"
#include "career/SIM_CharityGigManager.h"
#include "career/SIM_Community.h"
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
#include "career/SIM_RelaxVenue.h"
#include "career/SIM_Song.h"
#include "career/SIM_SongElement.h"
#include "career/SIM_Venue.h"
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
#include "sim/SIM_GameConfig.h"
#include "sim/SIM_GameMode.h"
#include "sim/SIM_GlobalVariable.h"
#include "sim/SIM_Message.h"
#include "sim/SIM_ModifierContainer.h"
#include "sim/SIM_Musician.h"
#include "sim/SIM_NamedValue.h"
#include "sim/SIM_Names.h"
#include "sim/SIM_Personality.h"
#include "sim/SIM_PlayerOptions.h"
#include "sim/SIM_PortraitDatabase.h"
#include "sim/SIM_Practice.h"
#include "sim/SIM_Quote.h"
#include "sim/SIM_Relationship.h"
#include "sim/SIM_Riza.h"
#include "sim/SIM_SIM.h"
#include "sim/SIM_SLIDBase.h"
#include "sim/SIM_Screens.h"
#include "sim/SIM_SoloActivityInstance.h"
#include "sim/SIM_Statistics.h"
#include "support/TestResets.h"
#include "support/engine/EngineResets.h"

#include <functional>

namespace {

// What a test may install in place of the game's own and a fresh process starts without.
void UninstallSeams()
{
    // From here on nothing reaches a screen a test installed: it may be gone by now.
    SIM_SetScreens(nullptr);
    Renew(SIM_GetHeadlessScreens());
    SIM_SIM::SetStepLog(nullptr);
    SIM_SIM::SetAutosaveWriter(nullptr);
    SIM_SIM::ClearSeed();
    SIM_Events::SetBalance(nullptr);
    SIM_SoloActivityInstance::SetHookTrigger(nullptr);
    SIM_Community::SetHost("");
    // The game's own answer, as the first reset (before any test) found it.
    static const std::function<bool()> gigBooked = SIM_PublicityEventType::HasBookedGig;
    SIM_PublicityEventType::HasBookedGig = gigBooked;
}

// What a career holds: what a new game empties, and what it reads afresh.
void ClearCareer()
{
    SIM_DailyOption::ClearAll();
    SIM_PublicityEvent::ClearEvents();
    SIM_Message::ClearMessages();
    SIM_Gig::Reset();
    while (!SIM_Gig::PotentialGigs.empty())
        delete SIM_Gig::PotentialGigs.front();
    SIM_Gig::WithheldVenues.clear();
    // Its offers, and the charities it read from an earlier test's data.
    SIM_GetCharityGigManager()->PurgeUnbookedGigs();
    Renew(SIM_GetCharityGigManager());
    SIM_GetBand()->ClearMembers();
    SIM_Relationship::Clear();
    SIM_Musician::Close();
    SIM_Auditionee::Close();
    SIM_Rehearsal::Close();
    SIM_Song::Close();
    SIM_Album::Close();
    SIM_Performance::Close();
    SIM_Endorsement::Close();
    SIM_SoloActivityInstance::Close();
    SIM_SoloActivityType::All.clear(); // tests' own, never owned by the list
    SIM_GetOtherBands()->Close();
}

// The tables a sitting reads once (SIM_SIM::Open) or a game reads at its start.
void CloseTables()
{
    SIM_RecordingStudio::SetCurrentStudio(static_cast<SIM_RecordingStudio*>(nullptr));
    SIM_RecordingStudio::Close();
    SIM_Asset::Close();
    SIM_SongElement::Close();
    SIM_Venue::Close();
    SIM_RehearsalVenue::Close();
    SIM_RelaxVenue::Close();
    SIM_Personality::Close();
    SIM_PublicityEventType::Close();
    SIM_Names::Close();
    SIM_NamesList::Close();
    SIM_Quote::Close();
}

// The singletons as their first use builds them. The band and the player character go
// last: the career's objects above reach them as they are deleted.
void RenewSingletons()
{
    Renew(SIM_GetSim());
    Renew(SIM_GetOtherBands());
    Renew(SIM_GetEndorsements());
    SIM_GetRecordCompany()->Reset();
    Renew(SIM_GetFame());
    Renew(SIM_GetFinances());
    Renew(SIM_GetStatistics());
    Renew(SIM_GetCalendar());
    Renew(SIM_GetGameMode());
    Renew(SIM_GetPractice());
    Renew(SIM_GetEvents());
    Renew(GAM_GetBalancer());
    Renew(SIM_GetGlobalVariables());
    Renew(SIM_GetPlayerOptions());
    Renew(SIM_GetGameConfig());
    Renew(SIM_GetPortraits());
    // The function table is left as it is: the game's screens, built once a process, add
    // their hooks to it as they are made.
    SIM_NamedValueList::Globals().Clear();
    Renew(SIM_GetBand());
    // Ids count from the start again; the player character, built anew, takes the first
    // (built first here before the first test, when it draws an id of its own).
    SIM_Riza* riza = SIM_GetRiza();
    SIM_SLIDBase::SetTopSLID(0);
    SIM_SLIDBase::ForgetUnresolved();
    Renew(riza);
}

// Class-wide values, and what no list owns now that every owner is gone.
void ClearClassState()
{
    *SIM_Date::PPresentDay = SIM_Date();
    SIM_Date::EndYearDate = SIM_Date();
    SIM_Date::EndGameDate = SIM_Date();
    for (std::string& name : SIM_Date::MonthNames)
        name.clear();
    for (std::string& name : SIM_Date::DayNames)
        name.clear();
    SIM_Song::Cache_RS_SONGS_REQ_FOR_GIG = 0;
    // What a sitting reports once: each test is told again.
    SIM_Modifier::ForgetWarnedTargets();
    SIM_Performance::ForgetReportedRows();
    SIM_Asset::DaysInDebt = 0;
    // Effects a test made on no one's list (an attribute's or the fame's went with them).
    while (!SIM_Effect::All.empty())
        delete SIM_Effect::All.front();
    // Attributes a test made and kept itself are no longer looked up by name.
    SIM_Attribute::Clear();
}

void Reset()
{
    UninstallSeams();
    ClearCareer();
    CloseTables();
    RenewSingletons();
    ClearClassState();
    ResetEngine();
}

const bool installed = (InstallTestReset(TestLayer::Simulation, ResetSimulation), true);

} // namespace

void ResetSimulation() { Reset(); }
