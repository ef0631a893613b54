/*
 * Connects the simulation's screen calls to the game's real windows and panels. Assertion reports
 * are kept in one function-local string: ReportAssert writes it, and GAssertLastReport and
 * GAssertEmail read it. StartNewGame clears and rebuilds every permanent part of the main screen
 * in a fixed order. MusicianDeleted and RemoveBandIcon drop the musician's pointer from each
 * screen that may still hold it. Most other methods pass one request to one screen.
 */
#include "game/ShellScreens.h"

#include "engine/GDebugEngine.h"
#include "engine/Utilities.h"
#include "game/Game.h"
#include "mainscreen/GUI_Attribute.h"
#include "mainscreen/GUI_Auditions.h"
#include "mainscreen/GUI_BandIcon.h"
#include "mainscreen/GUI_Calendar.h"
#include "mainscreen/GUI_ControlPanel.h"
#include "mainscreen/GUI_DailyOptions.h"
#include "mainscreen/GUI_Date.h"
#include "mainscreen/GUI_MindState.h"
#include "mainscreen/GUI_Musician.h"
#include "mainscreen/GUI_Relax.h"
#include "mainscreen/GUI_Socialise.h"
#include "menus/GUI_EndGame.h"
#include "menus/GUI_FMVScreen.h"
#include "menus/GUI_GameMode.h"
#include "menus/GUI_StoryScreens.h"
#include "menus/GUI_YearlyReview.h"
#include "port/Report.h"
#include "shell/GUI_Avatar.h"
#include "shell/GUI_Backdrop.h"
#include "shell/GUI_GUI.h"
#include "shell/GUI_HintHelp.h"
#include "shell/GUI_Message.h"
#include "shell/GUI_Sounds.h"
#include "shell/GUI_WindowManager.h"
#include "shell/Input.h"
#include "show/GUI_Gig.h"
#include "show/GUI_Practice.h"
#include "sim/SIM_Musician.h"
#include "sim/SIM_SIM.h"
#include "windows/GUI_AlbumIcon.h"
#include "windows/GUI_AlbumListen.h"
#include "windows/GUI_AssetDetails.h"
#include "windows/GUI_AssetMusic.h"
#include "windows/GUI_Assets.h"
#include "windows/GUI_CDMixer.h"
#include "windows/GUI_CancelledGig.h"
#include "windows/GUI_Endorsements.h"
#include "windows/GUI_OtherGig.h"
#include "windows/GUI_Publicity.h"
#include "windows/GUI_Resignation.h"
#include "windows/GUI_Shopping.h"
#include "windows/GUI_SongList.h"

const char* const kSupportMailAddress = "support@zelvaamplivance.example";

namespace {

// A function-local static, so the string exists on first use wherever it is called from; it stays
// "" until the first ReportAssert.
std::string& LastReport()
{
    static std::string report;
    return report;
}

} // namespace

ShellScreens* GetShellScreens()
{
    // One instance, made on the first call and never deleted.
    static ShellScreens* screens = new ShellScreens;
    return screens;
}

const std::string& GAssertLastReport() { return LastReport(); }

void GAssertEmail()
{
    LaunchEmail("bugreport", LastReport(), kSupportMailAddress);
}

void ShellScreens::ReportAssert(const char* file, int line)
{
    // The report is stored before the alert, so the GAssertEmail call below mails this report and
    // not the previous one. It is written to the debug output whatever the alert answers.
    LastReport() = GAssertReportText(file, line, SIM_GetSim()->GetVersionString());
    if (ShowAlert(GAssertAlert()) == 1)
        GAssertEmail();
    GetDebug()->DebugOut(LastReport());
}

void ShellScreens::ReportWarning(const char* text, const char* file, int line)
{
    // Warnings are only logged; no alert is shown.
    GetDebug()->DebugOut(GReportLogText(text, file, line));
}

void ShellScreens::ReportError(const char* text, const char* file, int line)
{
    GetDebug()->DebugOut(GReportLogText(text, file, line));
    // The error is logged before the alert is shown.
    ShowAlert(GErrorAlert(text));
}

void ShellScreens::SwitchMode(int mode) { Game::SwitchMode(mode); }

void ShellScreens::SetGameInProgress(bool inProgress) { GetGame()->SetGameInProgress(inProgress); }

bool ShellScreens::GetGameInProgress() { return GetGame()->GetGameInProgress(); }

void ShellScreens::SetMouseSpeed(float speed) { GetInput()->SetMouseSpeed(speed); }

void ShellScreens::PlaySound(const std::string& path) { GUI_GetSounds()->PlaySound(path.c_str(), false); }

void ShellScreens::PlaySoundId(int id) { GUI_GetSounds()->PlaySound(GUI_Sounds::SOUNDID(id)); }

void ShellScreens::StopMusic() { GUI_GetSounds()->StopMusic(); }

bool ShellScreens::LaunchHint(const std::string& key) { return GUI_HintHelp::Launch(key); }

void ShellScreens::CheckTimedHints() { GUI_HintHelp::CheckTimedHints(); }

void ShellScreens::ShowTextureMessage(const std::string& texture, const std::string& text,
                                      const std::string& title)
{
    GUI_TextureMessage::Create(texture, text, title);
}

void ShellScreens::DrawLoadingScreen(float fraction) { GetGame()->DrawLoadingScreen(fraction); }

void ShellScreens::StartNewGame()
{
    GUI_GUI* gui = GUI_GetGUI();
    // The last game's screens close before any permanent part is initialised again.
    gui->CloseGameScreens();
    // Nothing of the last game's band stays up.
    GUI_Attribute::Close();
    GUI_Musician::CloseAll();
    GUI_BandIcon::KillIcons();
    GUI_GetDailyOptions()->Clear();
    GUI_GetDate()->Initialise();
    GUI_GetCash()->Initialise();
    GUI_GetFame()->Initialise();
    GUI_GetCalendar()->Initialise();
    // The new main screen does not start with the left button counted as held.
    GetInput()->LeftMouseUp();
    gui->SetMode(GUI_GUI::GUIMODE_NORMAL);
    GUI_GetBackdrop()->Initialise();
    // The avatar shows the player character's picture; here it only takes its corner.
    GUI_GetAvatar()->Initialise();
    GUI_GetMindState()->Initialise();
    GUI_GetControlPanel()->Initialise();
    GUI_GetSongList()->Initialise();
    // The game's assets and albums on the desktop.
    GUI_GetAssets()->Refresh();
    GUI_GetBandState()->Initialise();
}

// Only the player's panel is rebuilt; StartNewGame does the same step among its others.
void ShellScreens::PlayerCharacterLoaded() { GUI_GetMindState()->Initialise(); }

void ShellScreens::ActivateEndGame() { GUI_GetEndGame()->Activate(); }

void ShellScreens::ActivateYearlyReview()
{
    GUI_GetYearlyReview()->Activate();
}

void ShellScreens::ShowCaption(const std::string& text) { GUI_GetFMV()->Initialise(text); }

void ShellScreens::ShowCareerStage() { GUI_GetGameMode()->Initialise(); }

// ---- Activities, the gig and the gig business ----

void ShellScreens::OpenPractice() { GUI_Practice::Create(); }

void ShellScreens::OpenRelaxChooser() { GUI_RelaxChooser::Create(); }
void ShellScreens::OpenSocialise() { GUI_Socialise::Create(); }

void ShellScreens::OpenGig(SIM_Performance* performance) { GUI_Gig::Create(performance); }

void ShellScreens::OpenOtherGig(SIM_OtherGig* gig) { GUI_OtherGig::Create(gig); }

void ShellScreens::OpenCancelledGig(SIM_Performance* performance) { GUI_CancelledGig::Create(performance); }

// ---- The main screen: the day's page, the date, the calendar strip, the panel, songs ----

void ShellScreens::DayEnding() { GUI_GetWindowManager()->CloseAtDayEnd(); }

// Builds the day's page again, whereas DailyOptionsCleared below only drops its rows.
void ShellScreens::RebuildDailyOptions() { GUI_GetDailyOptions()->Initialise(); }

void ShellScreens::RefreshDate() { GUI_GetDate()->Refresh(); }

void ShellScreens::RefreshCalendar() { GUI_GetCalendar()->Refresh(); }

void ShellScreens::UpdateBookGigButton() { GUI_GetControlPanel()->UpdateBookGigButton(); }

void ShellScreens::DailyOptionsCleared() { GUI_GetDailyOptions()->ForgetRows(); }

void ShellScreens::RefreshSongList() { GUI_GetSongList()->Refresh(); }

// ---- Album icons, the assets panel, asset details, the music asset window, the shop ----

void ShellScreens::OpenShop() { GUI_Shopping::Create(); }

// The same refresh StartNewGame runs for the desktop's asset and album icons.
void ShellScreens::RefreshAssets() { GUI_GetAssets()->Refresh(); }

void ShellScreens::AddAlbumIcon(SIM_Album* album) { GUI_AlbumIcon::AddNew(album); }

void ShellScreens::OpenAssetDetails(SIM_Asset* asset) { GUI_AssetDetails::Create(asset); }

void ShellScreens::OpenAssetMusic(SIM_AssetMusic* asset) { GUI_AssetMusic::Create(asset); }

void ShellScreens::OpenAlbumListen(SIM_AssetMusic* asset) { GUI_AlbumListen::Create(asset); }

// ---- Publicity results, sponsors' offers and resignations ----

void ShellScreens::ShowPublicity(SIM_PublicityEvent* event) { GUI_GetPublicity()->Initialise(event); }

void ShellScreens::OpenEndorsement(SIM_Endorsement* endorsement) { GUI_Endorsements::Create(endorsement); }

void ShellScreens::OpenResignation(SIM_Musician* musician, float fameLoss)
{
    GUI_Resignation::Create(musician, fameLoss);
}

// ---- The band on the main screen ----

void ShellScreens::OpenAttributeWindow(SIM_Attribute* attribute) { GUI_Attribute::Create(attribute); }

void ShellScreens::AddBandIcon(SIM_Musician* musician) { GUI_BandIcon::AddMusician(musician); }

void ShellScreens::RemoveBandIcon(SIM_Musician* musician)
{
    // The musician left the band (a resignation): its icon and its window go with it.
    GUI_BandIcon::RemoveMusician(musician);
    GUI_Musician::Close(musician);
    // If this musician is waiting in GUI_Musician's pending-deletion slot, the slot is emptied so
    // it no longer names a musician who has left.
    if (GUI_Musician::PPendingDeletion == musician)
        GUI_Musician::PPendingDeletion = nullptr;
}

void ShellScreens::PositionBandIcons() { GUI_BandIcon::PositionBandIcons(); }

SIM_RelationshipView* ShellScreens::CreateRelationshipLine(SIM_Relationship* relationship)
{
    // A null relationship gives no view. Otherwise the new GUI_Relationship adds itself to
    // GUI_Relationship::All, where DrawAll finds it, and its destructor removes it again.
    return relationship ? new GUI_Relationship(relationship) : nullptr;
}

void ShellScreens::MusicianDeleted(SIM_Musician* musician)
{
    // A null musician changes nothing.
    if (!musician)
        return;
    // Each screen that may keep this musician's pointer forgets it: band icons, auditionees, the
    // CD mixer, musician and debug windows, and the pending-deletion slot.
    GUI_BandIcon::RemoveMusician(musician);
    GUI_Auditionee::ForgetMusician(musician);
    GUI_CDMixer::ForgetMusician(musician);
    GUI_Musician::Close(musician);
    GUI_MusicianDebug::CloseFor(musician);
    if (GUI_Musician::PPendingDeletion == musician)
        GUI_Musician::PPendingDeletion = nullptr;
    // The attribute pop-up closes only if it shows one of these four attributes of the musician; a
    // pop-up for any other attribute stays open.
    GUI_Attribute::CloseFor({musician->GetMotivationAttribute(), musician->GetStress(),
                             musician->GetThirdAttribute(), musician->GetLiveExperience()});
}
