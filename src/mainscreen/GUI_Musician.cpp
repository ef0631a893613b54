/*
 * Shows a musician in a draggable window with three tabs: a summary with portrait, gauges and a
 * fire button; personality strips; and a list of possessions. A separate debug dialog lists raw
 * mood figures. Each kind keeps its open windows in a static OpenWindows list, which is filled by
 * the constructors and emptied by the destructors. Find, Close and CloseAll reach windows through
 * that list. Firing takes two steps: Fire stores the musician in PPendingDeletion and opens a
 * confirmation, and ReallyFire reads and clears that slot, fires the musician if he is still live,
 * and closes his window.
 */
#include "mainscreen/GUI_Musician.h"

#include "career/SIM_Asset.h"
#include "career/SIM_Rehearsal.h"
#include "engine/GAssert.h"
#include "engine/GTranslation.h"
#include "engine/gfx/D3DEngine.h"
#include "engine/gfx/GDIText.h"
#include "mainscreen/GUI_Attribute.h"
#include "mainscreen/GUI_BandIcon.h"
#include "mainscreen/GUI_Indicator.h"
#include "shell/GUI_ButtonTypes.h"
#include "shell/GUI_ConfirmDialog.h"
#include "shell/GUI_FitText.h"
#include "shell/GUI_Fonts.h"
#include "shell/GUI_WindowBackground.h"
#include "shell/GUI_WindowManager.h"
#include "shell/Input.h"
#include "sim/SIM_Band.h"
#include "sim/SIM_Musician.h"

#include <algorithm>
#include <cstdio>

std::vector<GUI_Musician*> GUI_Musician::OpenWindows;
SIM_Musician* GUI_Musician::PPendingDeletion = nullptr;
std::vector<GUI_MusicianDebug*> GUI_MusicianDebug::OpenWindows;

namespace {

const char* const kTabKeys[3] = {"MUSICIAN_SUMMARY", "MUSICIAN_PERSONALITY", "MUSICIAN_POSSESSIONS"};

// A musician counts as live only while SIM_Musician::All still holds this exact pointer, so a
// stale pointer is checked by value and never dereferenced.
bool IsLive(const SIM_Musician* musician)
{
    return musician && std::find(SIM_Musician::All.begin(), SIM_Musician::All.end(), musician) !=
                           SIM_Musician::All.end();
}

std::string TitleOf(const SIM_Musician* musician)
{
    // A name and instrument longer than 1023 characters in total are cut short by snprintf rather
    // than overflowing the buffer.
    char title[1024];
    std::snprintf(title, sizeof(title), "%s (%s)", musician->GetFullName().c_str(),
                  GetInstrumentName(musician->GetInstrument()).c_str());
    return title;
}

} // namespace

// ---- The window ----

GUI_Musician* GUI_Musician::Find(const SIM_Musician* musician)
{
    for (GUI_Musician* window : OpenWindows)
        if (window->musician_ == musician)
            return window;
    return nullptr;
}

// One window per musician: asking again raises the open window instead of making a second one.
void GUI_Musician::Create(SIM_Musician* musician)
{
    GAssert(musician != nullptr, __FILE__, __LINE__);
    if (!musician)
        return;
    if (GUI_Musician* open = Find(musician)) {
        GUI_GetWindowManager()->MakeTopmost(open);
        return;
    }
    // The constructor registers the window in OpenWindows, so Find, Close and CloseAll can reach
    // it without the pointer returned by new.
    new GUI_Musician(musician);
}

// Find returns null when no window is open, and deleting null does nothing.
void GUI_Musician::Close(SIM_Musician* musician) { delete Find(musician); }

void GUI_Musician::CloseAll()
{
    // Each destructor removes its own window from OpenWindows, which is what makes this loop
    // shrink and end.
    while (!OpenWindows.empty())
        delete OpenWindows.back();
    // A confirmation still pending after this point finds no target, so ReallyFire does nothing.
    PPendingDeletion = nullptr;
}

GUI_Musician::GUI_Musician(SIM_Musician* musician) : GUI_Dialog(true), musician_(musician)
{
    // Its gauges, portrait and possessions are read as they are drawn: the window may
    // stay open from day to day, to watch how the musician fares.
    SetCloseAtDayEnd(false);
    SetDraggable(true);
    CInput* input = GetInput();
    const float x = input->MouseX(), y = input->MouseY();
    // The window opens with its top-left corner at the mouse, and ForceOnscreen then pulls back
    // any part that lies off the screen.
    SetPosition(x, y, x + float(kWidth), y + float(kHeight));
    ForceOnscreen();
    OpenWindows.push_back(this);
    SetTitle(TitleOf(musician));
    // The client area, recomputed from this margin, is the rectangle the tab container fills.
    marginTop_ = 58.0f;
    UpdateClientArea();

    tabs_ = new GUI_TabContainer;
    const tagRECT& c = GetClientArea();
    tabs_->SetPosition(float(c.left), float(c.top), float(c.right), float(c.bottom));
    summary_ = new GUI_MusicianSummaryTab(musician);
    personality_ = new GUI_MusicianPersonalityTab(musician);
    possessions_ = new GUI_MusicianPossesionsTab(musician);
    // Index i ties each page to kTabKeys[i] and to buttons_[i], and GetTabButton relies on that
    // order.
    GUI_WindowTab* pages[3] = {summary_, personality_, possessions_};
    for (int i = 0; i < 3; ++i) {
        tabs_->AddTab(pages[i]);
        buttons_[i] = new GUI_ButtonTab(kTabKeys[i], pages[i]);
        AddButton(buttons_[i]);
    }
    tabs_->ActivateTab(summary_);
}

GUI_Musician::~GUI_Musician()
{
    OpenWindows.erase(std::remove(OpenWindows.begin(), OpenWindows.end(), this), OpenWindows.end());
    // The tab buttons go with the button list; they must not outlive their pages knowing them.
    delete tabs_;
    tabs_ = nullptr;
}

GUI_ButtonTab* GUI_Musician::GetTabButton(int index) const
{
    return index >= 0 && index < 3 ? buttons_[index] : nullptr;
}

GUI_WindowTab* GUI_Musician::GetTab(int index) const
{
    // Unlike GetTabButton, the bound comes from the container's own tab list, and the result is
    // null once tabs_ is gone.
    return tabs_ && index >= 0 && index < int(tabs_->Tabs().size()) ? tabs_->Tabs()[size_t(index)] : nullptr;
}

void GUI_Musician::Draw()
{
    UpdateClientArea();
    const tagRECT& c = GetClientArea();
    tabs_->SetPosition(float(c.left), float(c.top), float(c.right), float(c.bottom));
    // Integer thirds: with a client width of 300, the buttons start at left, left+100 and
    // left+200. Each runs from 23 px above the client top to 3 px into it, overlapping the tab
    // page.
    const int third = (c.right - c.left) / 3;
    for (int i = 0; i < 3; ++i)
        buttons_[i]->SetPosition(float(c.left + i * third), float(c.top - 23), float(c.left + (i + 1) * third),
                                 float(c.top + 3));
    const tagRECT& r = GetRect();
    if (GUI_CloseButton* close = GetCloseButton())
        close->SetPosition(float(r.right - 35), float(r.top + 8), float(r.right - 11), float(r.top + 32));

    GUI_WindowBackground::DrawDropShadow(r, 30.0f, 6);
    GUI_WindowBackground::DrawTiled(r, TEX_WINDOW, 30.0f, 1.0f);
    const tagRECT strip {r.left + 13, r.top + 8, r.right - 50, r.top + 32};
    GUI_WindowBackground::DrawTiled(strip, "window_lcd.bmp", 8.0f, 1.0f);
    // The title fits the LCD strip less the 18 px indent, so GUI_FitText shortens a long name to
    // that width.
    const float titleW = float(strip.right - r.left - 18);
    GDIText::AddChunk(float(r.left + 18), float(r.top + 12), GUI_FitText(GetTitle(), kBoldFontName, 17, titleW),
                      kBoldFontName, 17, titleW, 0, 0, 0, 0);
    // The title is flushed before the tabs draw, and the tabs' own text is flushed again after the
    // buttons.
    GDIText::RenderChunks(-1);

    tabs_->Draw();
    DrawButtons();
    GDIText::RenderChunks(-1);
}

void GUI_Musician::ProcessInput()
{
    tabs_->ProcessInput();
    GUI_Dialog::ProcessInput();
}

bool GUI_Musician::CheckClick(float x, float y)
{
    // Tabs get the click first, so the fire button wins over the window's own buttons.
    if (tabs_->CheckClick(x, y)) {
        // The click may have fired the musician and closed this window.
        if (std::find(OpenWindows.begin(), OpenWindows.end(), this) != OpenWindows.end())
            GUI_GetWindowManager()->MakeTopmost(this);
        return true;
    }
    return GUI_Dialog::CheckClick(x, y);
}

// ---- Summary ----

GUI_MusicianSummaryTab::GUI_MusicianSummaryTab(SIM_Musician* musician) : musician_(musician)
{
    GAssert(musician != nullptr, __FILE__, __LINE__);
    SetEatsMouse(false);
    portrait_.width = 80.0f;
    portrait_.height = 80.0f;
    if (musician)
        portrait_.SetTexture(musician->GetPortraitTexture());
    backing_.width = 88.0f;
    backing_.height = 86.0f;
    fire_ = new GUI_ButtonText("MUSICIAN_FIRE", Fire, intptr_t(this));
    fire_->SetTooltip("MUSICIAN_FIRE_TOOLTIP", 10);
    AddButton(fire_);
    const char* keys[5] = {"MUSICIAN_ABILITY", "MUSICIAN_MOTIVATION", "MUSICIAN_LIVEEXPERIENCE",
                           "MUSICIAN_REHEARSAL", "MUSICIAN_STRESS"};
    for (int i = 0; i < 5; ++i)
        labels_[i] = GTranslation::GetString(keys[i]);
}

void GUI_MusicianSummaryTab::Draw()
{
    if (!IsVisible() || !musician_)
        return;
    // The fire button is placed every frame, 90 by 20 px in the bottom-right corner, so it follows
    // the tab's rectangle.
    fire_->SetPosition(float(rect.right - 100), float(rect.bottom - 26), float(rect.right - 10),
                       float(rect.bottom - 6));
    GUI_WindowTab::Draw();

    const float cx = float(rect.left + 60);
    const float cy = float((rect.top + rect.bottom) / 2);
    // The mood may have changed while the window was open.
    portrait_.SetTexture(musician_->GetPortraitTexture());
    portrait_.PlaceLocal(cx, cy);
    // The 88×86 white backing sits behind the 80×80 portrait on the same centre, leaving a 4 px
    // border at the sides and 3 px at the top and bottom.
    backing_.PlaceLocal(cx, cy);
    const tagRECT back {int(backing_.Left()), int(backing_.Top()), int(backing_.Right()), int(backing_.Bottom())};
    GUI_WindowBackground::DrawAngledDropShadow("window_sq_dropshadow.dds", back, 8.0f, 0.0f, 6);
    GetD3DEngine()->FillRect(backing_, PackColor(255, 255, 255, 255));
    portrait_.Draw();

    // A musician without rehearsal data shows an empty rehearsal bar rather than being skipped, so
    // the five labels and bars stay aligned.
    const float values[5] = {
        musician_->GetAbility(),
        musician_->GetMotivation(),
        musician_->GetLiveExperience()->GetValue(),
        musician_->GetRehearsalData() ? musician_->GetRehearsalData()->GetValue() : 0.0f,
        musician_->GetStress()->GetValue(),
    };
    const float x = float(rect.right - 300);
    float y = float(rect.top + 10);
    // Rows are 19 px apart from top+10; each bar starts 160 px right of its label.
    for (int i = 0; i < 5; ++i) {
        GDIText::AddChunk(x, y, labels_[i], kBoldFontName, 14, 150.0f, 2, 255, 255, 255);
        GUI_ValueBar::DrawSmallBar(x + 160.0f, y + 2.0f, values[i]);
        y += 19.0f;
    }
    GDIText::RenderChunks(-1);
    DrawButtons();
}

void GUI_MusicianSummaryTab::Fire(intptr_t tab)
{
    // The argument is the tab pointer that the constructor gave the button.
    auto* summary = reinterpret_cast<GUI_MusicianSummaryTab*>(tab);
    if (!summary)
        return;
    // Only one firing can be pending: a second Fire before the first is confirmed replaces its
    // target.
    GUI_Musician::PPendingDeletion = summary->musician_;
    GUI_ConfirmDialog::Create(GTranslation::GetString("FIRE_MUSICIAN_TEXT"),
                              GTranslation::GetString("FIRE_MUSICIAN_TITLE"), ReallyFire);
}

void GUI_MusicianSummaryTab::ReallyFire(intptr_t)
{
    SIM_Musician* musician = GUI_Musician::PPendingDeletion;
    GUI_Musician::PPendingDeletion = nullptr;
    // Only a member still in the band is fired, and only once; his window goes with him.
    if (IsLive(musician) && SIM_GetBand()->Fire(musician))
        GUI_Musician::Close(musician);
}

// ---- Personality ----

GUI_MusicianPersonalityTab::GUI_MusicianPersonalityTab(SIM_Musician* musician) : musician_(musician)
{
    GAssert(musician != nullptr, __FILE__, __LINE__);
    if (!musician)
        return;
    // Without a musician, the tab keeps an empty strip list and draws nothing but its base.
    strips_ = GUI_PersonalityStrip::AddStrips(this, musician);
}

GUI_MusicianPersonalityTab::~GUI_MusicianPersonalityTab() { strips_.clear(); }

void GUI_MusicianPersonalityTab::Draw()
{
    if (!IsVisible())
        return;
    GUI_WindowTab::Draw();
    float y = float(rect.top + 15);
    // Strips are re-laid every frame, 23 px high at a 25 px pitch and inset 20 px from each side,
    // before any of them draws.
    for (GUI_PersonalityStrip* strip : strips_) {
        strip->SetPosition(float(rect.left + 20), y, float(rect.right - 20), y + 23.0f);
        y += 25.0f;
    }
    for (GUI_PersonalityStrip* strip : strips_)
        strip->Draw();
}

void GUI_MusicianPersonalityTab::ProcessInput()
{
    if (IsVisible())
        GUI_WindowTab::ProcessInput();
}

// ---- Possessions ----

GUI_MusicianPossesionsTab::GUI_MusicianPossesionsTab(SIM_Musician* musician) : musician_(musician)
{
    GAssert(musician != nullptr, __FILE__, __LINE__);
}

void GUI_MusicianPossesionsTab::Draw()
{
    if (!IsVisible() || !musician_)
        return;
    GUI_WindowTab::Draw();
    float y = float(rect.top + 15);
    for (const SIM_Asset* asset : musician_->GetPossesions()) {
        // Null entries are skipped without leaving a gap, so rows stay 20 px apart.
        if (!asset)
            continue;
        GDIText::AddChunk(float(rect.left + 20), y, asset->GetGUIName(), kBoldFontName, 14,
                          float(rect.right - rect.left - 40), 0, 255, 255, 255);
        y += 20.0f;
    }
    GDIText::RenderChunks(-1);
}

// ---- The developer's dialog ----

void GUI_MusicianDebug::Create(SIM_Musician* musician)
{
    GAssert(musician != nullptr, __FILE__, __LINE__);
    if (musician)
        new GUI_MusicianDebug(musician);
}

void GUI_MusicianDebug::CloseFor(const SIM_Musician* musician)
{
    // Deleting a dialog removes it from OpenWindows, so the loop walks a copy.
    const std::vector<GUI_MusicianDebug*> snapshot = OpenWindows;
    for (GUI_MusicianDebug* dialog : snapshot)
        if (dialog->musician_ == musician)
            delete dialog;
}

GUI_MusicianDebug::GUI_MusicianDebug(SIM_Musician* musician) : GUI_Dialog(true), musician_(musician)
{
    SetCloseAtDayEnd(false); // the figures are read as they are drawn
    SetSize(400.0f, 280.0f);
    PlaceCentral();
    // The constructor dereferences the musician; Create is the only path shown, and it filters out
    // null first.
    SetTitle(musician->GetFullName());
    OpenWindows.push_back(this);
}

GUI_MusicianDebug::~GUI_MusicianDebug()
{
    OpenWindows.erase(std::remove(OpenWindows.begin(), OpenWindows.end(), this), OpenWindows.end());
}

void GUI_MusicianDebug::Draw()
{
    GUI_Dialog::Draw();
    if (!musician_)
        return;
    const float values[5] = {musician_->GetSatisfaction(), musician_->GetExpectation(), musician_->GetResentment(),
                             musician_->GetStress()->GetValue(), musician_->GetRelationshipEffect()};
    const char* formats[5] = {"Satisfaction: %.2f", "Expectation: %.2f", "Resentment: %.2f", "Tiredness: %.2f",
                              "Relationship: %.2f"};
    float y = float(rect.top + 60);
    for (int i = 0; i < 5; ++i) {
        char line[64];
        // Each figure is printed to two decimals, which fits well within the 64-byte line.
        std::snprintf(line, sizeof(line), formats[i], double(values[i]));
        GDIText::AddChunk(float(rect.left + 50), y, line, kBoldFontName, 14, 300.0f, 0, 255, 255, 255);
        y += 16.0f;
    }
    GDIText::RenderChunks(-1);
}
