/*
 * Builds and runs the full-screen studio report for one album. Create replaces any open screen.
 * The constructor lays out the two buttons and fixes every label and figure once. Draw repaints
 * the text and five bar read-outs each frame. Continue and Release each start the page leaving,
 * Continue with Mix as the step that follows; Mix and Close act only while the page is leaving, so
 * a repeated click or a call with no screen does nothing, while Cancel deletes the screen without
 * those checks.
 */
#include "windows/GUI_Studio.h"

#include "career/SIM_Album.h"
#include "career/SIM_RecordingStudio.h"
#include "engine/GAssert.h"
#include "engine/GTranslation.h"
#include "engine/Utilities.h"
#include "engine/gfx/D3DEngine.h"
#include "engine/gfx/D3DTypes.h"
#include "engine/gfx/GDIText.h"
#include "shell/GUI_ButtonTypes.h"
#include "shell/GUI_Fonts.h"
#include "shell/GUI_GameLink.h"
#include "shell/GUI_WindowManager.h"
#include "sim/SIM_Band.h"
#include "sim/SIM_SIM.h"

#include <algorithm>

namespace {

// The stored album pointer is used only while that album is still in SIM_Album::All, so a screen
// that outlives its album draws zeros instead of touching it; null is never live.
bool IsLiveAlbum(const SIM_Album* album)
{
    return album && std::find(SIM_Album::All.begin(), SIM_Album::All.end(), album) != SIM_Album::All.end();
}

} // namespace

GUI_WindowSlot<GUI_Studio> GUI_Studio::PTheWindow;

void GUI_Studio::Create(SIM_Album* album)
{
    // A null album is reported, and the early return then leaves whatever screen is open
    // untouched.
    GAssert(album != nullptr, __FILE__, __LINE__);
    if (!album)
        return;
    // Deleting the current screen first keeps one studio screen at a time; the new object is
    // reached afterwards through PTheWindow, which its constructor sets.
    delete PTheWindow.Get();
    new GUI_Studio(album);
}

const char* GUI_Studio::DescriptionKey()
{
    // Demotivation is tested before stress, so a band that is both gets the demotivated sentence;
    // neither gives the normal one.
    if (SIM_RecordingStudio::BandIsDemotivated())
        return "STUDIO_TIME_DEMOTIVATED";
    if (SIM_RecordingStudio::BandIsStressed())
        return "STUDIO_TIME_TIRED";
    return "STUDIO_TIME_NORMAL";
}

float GUI_Studio::StudioQuality()
{
    const SIM_RecordingStudio* studio = SIM_RecordingStudio::GetCurrentStudio();
    // Returns 0 instead of dereferencing a missing studio; the read-out bar then shows empty.
    return studio ? studio->GetQuality() : 0.0f;
}

GUI_Studio::GUI_Studio(SIM_Album* album) : album_(album)
{
    MakeFullScreenWindow();
    // Set first, so the static button handlers can find this screen through the slot.
    PTheWindow = this;
    // Registered as a window too, so a new game or a load closes it with the other screens.
    AddToGUI();
    // The screen holds the keys while it is up so that Escape never asks to quit beneath it.
    page_.Open();
    const float w = D3DEngine::W, h = D3DEngine::H;
    continue_ = new GUI_ButtonText("STUDIO_FINISH", Continue, 0);
    continue_->SetTooltip("STUDIO_FINISH_TOOLTIP", 0);
    continue_->SetPosition(w - 280.0f, h - 35.0f, w - 10.0f, h - 8.0f);
    AddButton(continue_);
    // The studio is validated before the permit is read, so Continue reflects a studio dropped
    // because a day is out of reach.
    SIM_RecordingStudio::ValidateStudio();
    continue_->Follow(SIM_RecordingStudio::MayStayAnotherDay());
    release_ = new GUI_ButtonText("STUDIO_RELEASE", Release, 0);
    release_->SetTooltip("STUDIO_RELEASE_TOOLTIP", 0);
    release_->SetPosition(10.0f, h - 35.0f, 280.0f, h - 8.0f);
    AddButton(release_);

    title_ = GTranslation::GetString("STUDIO_TITLE");
    albumTitle_ = album->GetTitle();
    costLabel_ = GTranslation::GetString("STUDIO_TOTALCOST");
    daysLabel_ = GTranslation::GetString("STUDIO_DAYS");
    qualityLabel_ = GTranslation::GetString("STUDIO_QUALITY");
    songQualityLabel_ = GTranslation::GetString("STUDIO_SONGQUALITY");
    studioQualityLabel_ = GTranslation::GetString("STUDIO_STUDIOQUALITY");
    motivationLabel_ = GTranslation::GetString("STUDIO_MOTIVATION");
    tirednessLabel_ = GTranslation::GetString("STUDIO_TIREDNESS");
    // One sprite, 250 by 24, serves all five read-outs; DrawReadout moves it before each draw.
    readout_.width = 250.0f;
    readout_.height = 24.0f;
    readout_.SetTexture("song_lcd_wide.bmp");
    // Cost, days and the description are fixed when the screen opens and are not refreshed while
    // it stays up.
    costValue_ = FormatMoney(album->GetProductionCost());
    daysValue_ = std::to_string(album->GetDaysInStudio());
    description_ = GTranslation::GetString(DescriptionKey());
}

GUI_Studio::~GUI_Studio()
{
    // Removes the screen from the window manager's full-screen list, whether it closes through the
    // page or through Cancel.
    GUI_GetWindowManager()->RemoveFullscreen(this);
}

void GUI_Studio::Draw()
{
    const float w = D3DEngine::W;
    D3DEngine* d3d = GetD3DEngine();
    // Order matters: clear, base window, queue and render the headings, then the read-outs queue
    // their labels and draw their bars, render again, and the buttons are drawn last, over
    // everything.
    d3d->ClearScreen();
    GUI_WindowBase::Draw();
    auto white = [](float x, float y, const std::string& text, const char* font, int size, float width, int align) {
        GDIText::AddChunk(x, y, text, font, size, width, align, 255, 255, 255);
    };
    white(0.0f, 60.0f, title_, kBoldFontName, 32, w, GTEXTALIGN_CENTRE);
    white(0.0f, 110.0f, albumTitle_, "Journal", 44, w, GTEXTALIGN_CENTRE);
    white(100.0f, 260.0f, description_, kBoldFontName, 20, w - 200.0f, GTEXTALIGN_LEFT);
    white(100.0f, 320.0f, costLabel_, kBoldFontName, 20, 0.0f, GTEXTALIGN_LEFT);
    white(400.0f, 320.0f, costValue_, kBoldFontName, 20, 0.0f, GTEXTALIGN_LEFT);
    white(100.0f, 350.0f, daysLabel_, kBoldFontName, 20, 0.0f, GTEXTALIGN_LEFT);
    white(400.0f, 350.0f, daysValue_, kBoldFontName, 20, 0.0f, GTEXTALIGN_LEFT);
    GDIText::RenderChunks(-1);

    // The album's two read-outs fall back to 0 once it is not live; the others read the studio and
    // the band directly.
    const bool live = IsLiveAlbum(album_);
    const SIM_Band* band = SIM_GetBand();
    DrawReadout(410.0f, qualityLabel_, live ? album_->GetProductionQuality() : 0.0f);
    DrawReadout(440.0f, songQualityLabel_, live ? album_->GetMaximumQuality() : 0.0f);
    DrawReadout(470.0f, studioQualityLabel_, StudioQuality());
    DrawReadout(500.0f, tirednessLabel_, band->GetValue("band_stress"));
    DrawReadout(530.0f, motivationLabel_, band->GetValue("band_motivation"));
    GDIText::RenderChunks(-1);
    DrawChildren();
}

void GUI_Studio::DrawReadout(float y, const std::string& label, float value)
{
    // Labels go in black LCD text at the sprite's left, rendered by the caller's next
    // RenderChunks. The bar's frame spans 70 px, from 80 to 10 px short of the right edge, inset 6
    // px top and bottom. The fill is that width times the value clamped to 0..1: 0.45 gives right
    // = left + int(31.5) = left + 31.
    readout_.PlaceLocal(D3DEngine::W / 2.0f, y);
    readout_.Draw();
    GDIText::AddChunk(readout_.Left() + 10.0f, readout_.Top() + 4.0f, label, kLCDFontName, 16, 0.0f,
                      GTEXTALIGN_LEFT, 0, 0, 0);
    const tagRECT frame = {int(readout_.Right()) - 80, int(readout_.Top()) + 6, int(readout_.Right()) - 10,
                           int(readout_.Bottom()) - 6};
    tagRECT fill = frame;
    fill.right = frame.left + int(float(frame.right - frame.left) * std::clamp(value, 0.0f, 1.0f));
    D3DEngine* d3d = GetD3DEngine();
    d3d->SetTexture(0, 0);
    d3d->FillRect(fill, PackColor(0, 0, 0, 255));
    d3d->FrameRect(frame, PackColor(32, 32, 32, 255));
}

void GUI_Studio::Continue(intptr_t)
{
    GUI_Studio* screen = PTheWindow;
    // Once leaving, further clicks are ignored, so no second exit is queued.
    if (!screen || screen->page_.IsLeaving())
        return;
    // Mixing needs a current studio; without one the click is reported and dropped.
    GAssert(SIM_RecordingStudio::GetCurrentStudio() != nullptr, __FILE__, __LINE__);
    if (!SIM_RecordingStudio::GetCurrentStudio())
        return;
    screen->page_.Leave(0, Mix);
}

void GUI_Studio::Mix(intptr_t)
{
    // Acts only as the step Continue queued; the screen is closed before the mixing game opens.
    if (!PTheWindow || !PTheWindow->page_.IsLeaving())
        return;
    // The mixing game takes the studio's day.
    GUI_Page::Close(PTheWindow.Get(), false);
    GUI_GetGameLink()->OpenMixingGame();
}

void GUI_Studio::Release(intptr_t)
{
    GUI_Studio* screen = PTheWindow;
    if (!screen || screen->page_.IsLeaving())
        return;
    // Only a live album is released; the page then leaves with its default arguments.
    if (IsLiveAlbum(screen->album_))
        screen->album_->Release();
    screen->page_.Leave();
}

void GUI_Studio::Close(intptr_t)
{
    // Closes the page only while it is leaving, so a stray call does nothing.
    if (PTheWindow && PTheWindow->page_.IsLeaving())
        GUI_Page::Close(PTheWindow.Get());
}

void GUI_Studio::Cancel(intptr_t) { delete PTheWindow.Get(); }
