/*
 * Runs the full-screen page of the day: a notice of who left, one row per daily option with gigs
 * first, and messages two to a row, scrolled one row at a time under a dated title and a random
 * quote. Choosing an option fades out and then activates it from the fader's callback, which finds
 * the row by address and checks that the page still holds it. Continue or Escape fades out to
 * Close. Initialise builds the page but waits while any postpone window is open;
 * RemovePostponeWindow or RunDueRebuild runs it later. ForgetRows and Clear mark the page stale so
 * the next Show builds it afresh.
 */
#include "mainscreen/GUI_DailyOptions.h"

#include "career/SIM_Gig.h"
#include "engine/GAssert.h"
#include "engine/GTranslation.h"
#include "engine/gfx/D3DEngine.h"
#include "engine/gfx/D3DTypes.h"
#include "engine/gfx/GDIText.h"
#include "port/sdl/PortEvent.h"
#include "shell/GUI_ButtonTypes.h"
#include "shell/GUI_ConfirmDialog.h"
#include "shell/GUI_Fonts.h"
#include "shell/GUI_GUI.h"
#include "shell/GUI_HintHelp.h"
#include "shell/GUI_ScreenFader.h"
#include "shell/GUI_TextureCache.h"
#include "shell/GUI_WindowBackground.h"
#include "shell/GUI_WindowManager.h"
#include "sim/SIM_Band.h"
#include "sim/SIM_Date.h"
#include "sim/SIM_Message.h"
#include "sim/SIM_Musician.h"
#include "sim/SIM_Quote.h"
#include "sim/SIM_SIM.h"

#include <algorithm>
#include <cstdio>

namespace {

constexpr uint32_t kWhite = PackColor(255, 255, 255, 255);

// Rows are the page's children; the int of a row callback carries the row itself and is
// trusted only while the page still holds it.
GUI_DailyOption* LiveRow(intptr_t row)
{
    // Compares addresses only. A row killed by Populate, ForgetRows or Clear is no longer a child,
    // so a late callback for it finds nothing and does nothing.
    for (GUI_WindowBase* child : GUI_GetDailyOptions()->Children())
        if (reinterpret_cast<intptr_t>(child) == row)
            return dynamic_cast<GUI_DailyOption*>(child);
    return nullptr;
}

} // namespace

GUI_DailyOptions* GUI_GetDailyOptions()
{
    static GUI_DailyOptions* page = new GUI_DailyOptions;
    return page;
}

// ---------------------------------------------------------------------------------------
// Option rows

GUI_DailyOption::GUI_DailyOption(const SIM_DailyOption* option)
    : option_(option), type_(option->GetType()), title_(option->GetTitle())
{
    // The button's argument is this row's address, which LiveRow checks before any use.
    ok_ = new GUI_ButtonText("DAILY_OPTION_OK", OK, reinterpret_cast<intptr_t>(this));
    // Only an option that ends the day gives its OK button the tooltip.
    if (option->EndsTheDay())
        ok_->SetTooltip("DAILY_OPTION_OK_TOOLTIP", 0);
    AddButton(ok_);
    picture_.width = 64.0f;
    picture_.height = 64.0f;
    picture_.SetTexture(option->GetTexture());
    ReadFace();
}

void GUI_DailyOption::ReadFace()
{
    // Only an option still in today's list is read: one the day pass deleted keeps the
    // words it had last.
    const auto& today = SIM_DailyOption::All;
    if (std::find(today.begin(), today.end(), option_) == today.end())
        return;
    text_ = option_->GetText();
    // The OK button is enabled or greyed by the option's rule, read again every frame from Draw.
    ok_->Follow(option_->MayTake());
}

void GUI_DailyOption::PlaceButtons()
{
    const tagRECT r = GetRect();
    // The OK button sits 10 in from the row's bottom-right corner, 110 wide and 20 high.
    ok_->SetPosition(float(r.right - 120), float(r.bottom - 30), float(r.right - 10), float(r.bottom - 10));
}

void GUI_DailyOption::Draw()
{
    const tagRECT r = GetRect();
    ReadFace();
    PlaceButtons();
    D3DEngine* d3d = GetD3DEngine();
    const bool over = MouseInside();
    d3d->SetTexture(0, 0);
    // Gig rows are always filled dark red, and brighter under the pointer; other rows are filled
    // only under the pointer.
    if (type_ == SIM_DailyOption::GIG) {
        d3d->FillRect(r, over ? PackColor(128, 32, 32, 255) : PackColor(64, 0, 0, 255));
        d3d->FrameRect(r, over ? kWhite : PackColor(192, 32, 32, 255));
    } else {
        if (over)
            d3d->FillRect(r, PackColor(32, 32, 32, 255));
        d3d->FrameRect(r, over ? PackColor(192, 192, 192, 255) : PackColor(128, 128, 128, 255));
    }
    // The 64-wide picture is centred 40 from the left edge, so it spans left+8..left+72, and the
    // text starts 10 to its right.
    picture_.PlaceLocal(float(r.left + 40), (r.top + r.bottom) / 2.0f);
    picture_.Draw();
    d3d->SetTexture(0, 0);
    picture_.Frame(kWhite);
    DrawButtons();
    const float textLeft = picture_.Right() + 10.0f;
    // Text is only queued here; the page's Draw renders every queued chunk once at the end.
    GDIText::AddChunk(textLeft, float(r.top + 5), title_, kBoldFontName, 18, 0.0f, 0, 255, 255, 255);
    GDIText::AddChunk(textLeft, float(r.top + 25), text_, kBoldFontName, 14, float(r.right) - picture_.Right() - 20.0f,
                      0, 255, 255, 255);
}

void GUI_DailyOption::OK(intptr_t row)
{
    GUI_DailyOption* shown = LiveRow(row);
    // leaving_ turns away a second choice while a fade already runs.
    if (GUI_GetDailyOptions()->leaving_ || !shown)
        return;
    // Any choice but tonight's gig spends the day that the gig is on.
    if (shown->type_ == SIM_DailyOption::GIG)
        Go(row);
    else
        GUI_ConfirmDialog::AskFirst(SIM_Gig::MissQuestion(), GTranslation::GetString("GIG_TONIGHT_MISS_TITLE"), Go,
                                    row);
}

void GUI_DailyOption::Go(intptr_t row)
{
    GUI_DailyOptions* page = GUI_GetDailyOptions();
    if (page->leaving_ || !LiveRow(row))
        return;
    // Set before the fade, so another OK, Continue or Escape during it is ignored until Close or
    // StayAfterChoice clears the flag.
    page->leaving_ = true;
    GUI_GetFader()->StartFade(GUI_ScreenFader::FADE_OUT, Select, row);
}

void GUI_DailyOption::Select(intptr_t row)
{
    GUI_DailyOption* shown = LiveRow(row);
    if (!shown) {
        // The day's options went while the screen faded: nothing to carry out.
        GUI_DailyOptions::Close(0);
        return;
    }
    const SIM_DailyOption* key = shown->option_;
    // Taken while the row is certain to exist.
    const bool charity = shown->type_ == SIM_DailyOption::CHARITYGIG;
    auto it = std::find(SIM_DailyOption::All.begin(), SIM_DailyOption::All.end(), key);
    // The row can still be held while its option has already left today's list; then the page only
    // closes.
    if (it == SIM_DailyOption::All.end()) {
        GUI_DailyOptions::Close(0);
        return;
    }
    // Activate may end the day, which deletes the option and this row and builds the
    // next day's page: nothing of either is touched afterwards.
    const int day = SIM_GetSim()->GetTurnCount();
    (*it)->Activate();
    // Only a charity gig keeps the page up, and only when Activate left the turn count unchanged.
    // A charity gig that ended the day closes nothing here.
    if (!charity)
        GUI_DailyOptions::Close(0);
    else if (SIM_GetSim()->GetTurnCount() == day)
        GUI_GetDailyOptions()->StayAfterChoice();
}

// ---------------------------------------------------------------------------------------
// Message rows

GUI_MessageStrip::GUI_MessageStrip(const SIM_Message* message)
{
    GAssert(message != nullptr, __FILE__, __LINE__);
    if (!message)
        return;
    text_ = message->GetMessageText();
    // Only a message about a musician gets a name and a portrait; Draw skips the portrait when it
    // has no texture.
    if (const SIM_Musician* musician = message->GetMusician()) {
        name_ = musician->GetFullName();
        portrait_.SetTexture(musician->GetPortraitTexture());
    }
    portrait_.width = 64.0f;
    portrait_.height = 64.0f;
    // The backing is 6 wider than the portrait, so 3 pixels of it border the portrait on each
    // side.
    backing_.width = 70.0f;
    backing_.height = 70.0f;
}

void GUI_MessageStrip::Draw()
{
    const tagRECT r = GetRect();
    D3DEngine* d3d = GetD3DEngine();
    d3d->SetTexture(0, 0);
    d3d->FrameRect(r, PackColor(128, 128, 128, 255));
    const float cx = float(r.left + 40), cy = (r.top + r.bottom) / 2.0f;
    backing_.PlaceLocal(cx, cy);
    tagRECT back;
    SetRect(&back, int(backing_.Left()), int(backing_.Top()), int(backing_.Right()), int(backing_.Bottom()));
    // The shadow comes from the backing's rectangle after the backing is placed, so the two line
    // up.
    GUI_WindowBackground::DrawDropShadow(TEX_SQ_DROPSHADOW, back, 8.0f, 6);
    d3d->SetTexture(0, 0);
    backing_.Draw();
    portrait_.PlaceLocal(cx, cy);
    if (!portrait_.GetTextureName().empty())
        portrait_.Draw();
    const float textLeft = portrait_.Right() + 10.0f;
    GDIText::AddChunk(textLeft, float(r.top + 5), name_, kBoldFontName, 18, 0.0f, 0, 255, 255, 255);
    GDIText::AddChunk(textLeft, float(r.top + 25), text_, kBoldFontName, 14, float(r.right) - portrait_.Right() - 20.0f,
                      0, 255, 255, 255);
}

void GUI_NoticeStrip::Draw()
{
    const tagRECT r = GetRect();
    D3DEngine* d3d = GetD3DEngine();
    d3d->SetTexture(0, 0);
    d3d->FrameRect(r, PackColor(255, 200, 120, 255));
    // The text wraps within the strip's width less kInset on each side.
    GDIText::AddChunk(float(r.left) + kInset, float(r.top) + 8.0f, text_, kBoldFontName, kTextSize,
                      float(r.right - r.left) - 2.0f * kInset, 0, 255, 230, 190);
}

// ---------------------------------------------------------------------------------------
// The page

GUI_DailyOptions::GUI_DailyOptions()
{
    SetCloseOnRestart(false);
    // Day names keyed by weekday number, read by ComposeTitle.
    dayNames_.LoadSection("days", GTranslation::StringsFile);
    // Every destroyed window is reported here, so a postpone window that goes without
    // RemovePostponeWindow still leaves the list.
    GUI_WindowBase::AddDestroyListener(ForgetWindow);
}

GUI_DailyOptions::~GUI_DailyOptions() = default;

void GUI_DailyOptions::ForgetWindow(GUI_WindowBase* window)
{
    GUI_DailyOptions* page = GUI_GetDailyOptions();
    auto& list = page->postpone_;
    auto it = std::find(list.begin(), list.end(), window);
    if (it == list.end())
        return;
    list.erase(it);
    // A held build is only marked due here. RunDueRebuild, called from the control panel's Draw,
    // runs it on a later frame rather than inside the window's destruction.
    if (list.empty() && page->held_)
        page->rebuildDue_ = true;
}

bool GUI_DailyOptions::IsUp() const
{
    const auto& full = GUI_GetWindowManager()->Fullscreens();
    // The page counts as up while the window manager lists it as full-screen.
    return std::find(full.begin(), full.end(), this) != full.end();
}

void GUI_DailyOptions::Initialise()
{
    // While a postpone window is open the build is held, and no other state changes.
    if (!postpone_.empty()) {
        held_ = true;
        return;
    }
    held_ = false;
    rebuildDue_ = false;
    // Clearing stale_ here is what stops Show from calling back into Initialise.
    stale_ = false;
    leaving_ = false;
    const float w = D3DEngine::W, h = D3DEngine::H;
    SetPosition(0.0f, 0.0f, w, h);
    firstRow_ = 0;
    ClearButtons();
    continue_ = new GUI_ButtonText("DAILYOPTIONS_CONTINUE", Continue, 0);
    continue_->SetTooltip("DAILYOPTIONS_CONTINUE_TOOLTIP", 0);
    // Example: on a 1024-wide screen the 380-wide continue button spans 322..702 at the foot.
    continue_->SetPosition(w / 2.0f - 190.0f, h - 35.0f, w / 2.0f + 190.0f, h - 8.0f);
    AddButton(continue_);
    SetReturnButton(continue_);
    // The list area runs from 175 down to 660, 55 in from each side, with the scroll arrows at its
    // top and bottom on the right.
    SetRect(&list_, 55, 175, int(w) - 55, 660);
    up_ = new GUI_IconButton("up.dds", ScrollUp, 0);
    up_->SetPosition(w - 50.0f, 175.0f, w - 25.0f, 205.0f);
    AddButton(up_);
    down_ = new GUI_IconButton("down.dds", ScrollDown, 0);
    down_->SetPosition(w - 50.0f, 630.0f, w - 25.0f, 660.0f);
    AddButton(down_);
    up_->SetStepper(true);
    down_->SetStepper(true);

    ComposeTitle();

    quote_.clear();
    const SIM_Quote* quote = SIM_Quote::GetRandomQuote();
    GAssert(quote != nullptr, __FILE__, __LINE__);
    if (quote) {
        quote_ = quote->Line();
        // Retired once its line has been copied.
        SIM_Quote::Retire(quote);
    }

    // Show runs Populate, which sets the hasEvents_ that ComposeText reads next.
    Show();
    ComposeText(); // from the rows of the top of the page
    GUI_GetFader()->StartFade(GUI_ScreenFader::FADE_IN);
    GUI_HintHelp::Launch("daily options", this);
    background_.SetTexture("leather.jpg");
}

void GUI_DailyOptions::Show()
{
    // A stale page is rebuilt through Initialise, which clears stale_ and calls Show again. While
    // the build is held, it returns with the page still stale and not shown.
    if (stale_) {
        Initialise();
        return;
    }
    // The rows are made afresh each time the page is shown: what an option costs against
    // the cash, and whether it can be chosen, are as things stand now.
    Populate();
    GUI_GetWindowManager()->AddFullscreen(this);
    GUI_GetGUI()->SetInputHandler(this);
}

void GUI_DailyOptions::Populate()
{
    KillChildren();
    hasEvents_ = 0;
    const float w = D3DEngine::W;
    float y = 180.0f;
    int row = 0;
    // Rows are counted from 0 whether shown or not; only those in the window from firstRow_ get a
    // strip.
    auto visible = [this](int index) { return index >= firstRow_ && index < firstRow_ + kVisibleRows; };

    // Who left in the night comes first: it changes what the band can do today.
    const std::string notice = SIM_GetBand()->DepartureNotice();
    if (!notice.empty()) {
        if (visible(row)) {
            auto* strip = new GUI_NoticeStrip(notice);
            AddChild(strip);
            strip->SetPosition(60.0f, y, w - 60.0f, y + 90.0f);
            y += 95.0f;
            // Only shown notice and option rows set hasEvents_; messages never do.
            hasEvents_ = 1;
        }
        ++row;
    }
    SIM_DailyOption::PushGigsToTop();
    for (const SIM_DailyOption* option : SIM_DailyOption::All) {
        if (visible(row)) {
            auto* strip = new GUI_DailyOption(option);
            AddChild(strip);
            strip->SetPosition(60.0f, y, w - 60.0f, y + 90.0f);
            strip->PlaceButtons(); // clickable before its first frame, as the page is shown again
            y += 95.0f;
            hasEvents_ = 1;
        }
        ++row;
    }

    int inRow = 0;
    // Messages pair up into rows, and inRow also counts hidden messages, so the pairs stay the
    // same whichever row is at the top.
    for (const SIM_Message* message : SIM_Message::All) {
        if (visible(row)) {
            auto* strip = new GUI_MessageStrip(message);
            AddChild(strip);
            if (inRow == 0)
                strip->SetPosition(60.0f, y, w / 2.0f - 10.0f, y + 90.0f);
            else
                strip->SetPosition(w / 2.0f + 10.0f, y, w - 60.0f, y + 90.0f);
            // y moves down only after the right-hand strip of a pair.
            if (inRow == 1)
                y += 95.0f;
        }
        if (++inRow == 2) {
            ++row;
            inRow = 0;
        }
    }
    if (inRow != 0)
        ++row; // a last row holding a single message
    // Example: a notice, three options and five messages make 1 + 3 + 3 = 7 rows, so the last top
    // row is 7 - kVisibleRows, or 0 when every row fits.
    lastFirstRow_ = std::max(row - kVisibleRows, 0);
}

void GUI_DailyOptions::ComposeTitle()
{
    const SIM_Date* today = SIM_Date::PPresentDay;
    if (!today) {
        title_.clear();
        return;
    }
    char key[16];
    // The weekday number is the key into the day names: weekday 3 reads key "3". The title then
    // reads day name, month name and year.
    std::snprintf(key, sizeof key, "%d", today->GetDayOfWeek());
    char title[256];
    std::snprintf(title, sizeof title, "%s %s %d", dayNames_.GetValue(key).c_str(),
                  SIM_Date::GetMonthName(today->GetMonth()).c_str(), today->GetYear());
    title_ = title;
}

void GUI_DailyOptions::ComposeText()
{
    text_ = GTranslation::GetString(hasEvents_ ? "DAILY_OPTIONS_EVENTS" : "DAILY_OPTIONS_NONE");
}

void GUI_DailyOptions::Draw()
{
    const float w = D3DEngine::W, h = D3DEngine::H;
    // Each arrow shows only while scrolling that way can move.
    if (up_)
        up_->SetVisible(firstRow_ > 0);
    if (down_)
        down_->SetVisible(firstRow_ < lastFirstRow_);
    D3DEngine* d3d = GetD3DEngine();
    d3d->FillScreen(background_);
    GUI_WindowBackground::DrawTiled(list_, TEX_WINDOW, 30.0f, 1.0f);
    GDIText::AddChunk(0.0f, 60.0f, title_, kBoldFontName, 32, w, 1, 255, 255, 255);
    GDIText::AddChunk(0.0f, 145.0f, text_, kBoldFontName, 18, w, 1, 255, 255, 255);
    GUI_WindowBase::Draw();
    DrawChildren();
    // Queued last, so it goes out in the same RenderChunks call as the title and the rows' text.
    GDIText::AddItalicChunk(50.0f, h - 100.0f, quote_.c_str(), kBoldFontName, 18, w - 100.0f, 0, 255, 255, 255);
    GDIText::RenderChunks(-1);
}

void GUI_DailyOptions::HandleKey(unsigned int key)
{
    // Escape does what the continue button does.
    if (key == kKeyEscape) {
        Continue(0);
        return;
    }
    GUI_WindowBase::HandleKey(key);
}

void GUI_DailyOptions::Continue(intptr_t)
{
    GUI_DailyOptions* page = GUI_GetDailyOptions();
    // Ignored while a fade runs or when the page is not on screen.
    if (page->leaving_ || !page->IsUp())
        return;
    page->leaving_ = true;
    // Input goes at once, so the page gets no keys or clicks during the fade.
    GUI_GetGUI()->RemoveInputHandler(page);
    GUI_GetFader()->StartFade(GUI_ScreenFader::FADE_OUT, Close, 0);
}

void GUI_DailyOptions::Close(intptr_t)
{
    GUI_DailyOptions* page = GUI_GetDailyOptions();
    page->leaving_ = false;
    GUI_GetWindowManager()->RemoveFullscreen(page);
    GUI_GetGUI()->RemoveInputHandler(page);
    GUI_GetFader()->StartFade(GUI_ScreenFader::FADE_IN);
    // The page's own tip goes with it; the tips that waited for the main screen come.
    GUI_HintHelp::CloseOwnedBy(page);
    GUI_HintHelp::ReleaseWaitingHints();
}

void GUI_DailyOptions::StayAfterChoice()
{
    leaving_ = false;
    // Rebuilt so the rows show costs and choices as they stand after the charity gig.
    Populate();
    if (IsUp())
        GUI_GetGUI()->SetInputHandler(this);
    GUI_GetFader()->StartFade(GUI_ScreenFader::FADE_IN);
}

void GUI_DailyOptions::ScrollUp(intptr_t)
{
    GUI_DailyOptions* page = GUI_GetDailyOptions();
    if (page->firstRow_ > 0) {
        --page->firstRow_;
        // Scrolling rebuilds the rows from the new top row.
        page->Populate();
    }
}

void GUI_DailyOptions::ScrollDown(intptr_t)
{
    GUI_DailyOptions* page = GUI_GetDailyOptions();
    if (page->firstRow_ < page->lastFirstRow_) {
        ++page->firstRow_;
        page->Populate();
    }
}

void GUI_DailyOptions::AddPostponeWindow(GUI_WindowBase* window)
{
    // Null and duplicates are ignored.
    if (window && std::find(postpone_.begin(), postpone_.end(), window) == postpone_.end())
        postpone_.push_back(window);
}

void GUI_DailyOptions::RemovePostponeWindow(GUI_WindowBase* window)
{
    auto it = std::find(postpone_.begin(), postpone_.end(), window);
    if (it == postpone_.end())
        return;
    postpone_.erase(it);
    // Removing the last window builds and shows the page at once, whether or not a build had been
    // held.
    if (postpone_.empty())
        Initialise();
}

void GUI_DailyOptions::RunDueRebuild()
{
    // Called each frame from the control panel's Draw.
    if (rebuildDue_ && postpone_.empty())
        Initialise();
}

void GUI_DailyOptions::ForgetRows()
{
    KillChildren();
    hasEvents_ = 0;
    // stale_ makes the next Show build everything again through Initialise.
    stale_ = true;
    leaving_ = false;
    GUI_GetWindowManager()->RemoveFullscreen(this);
    GUI_GetGUI()->RemoveInputHandler(this);
}

void GUI_DailyOptions::Clear()
{
    // Pending fade callbacks from the last game are cancelled, so a late Close or Select cannot
    // act on the new one.
    GUI_GetFader()->CancelCallback(Close);
    GUI_GetFader()->CancelCallback(GUI_DailyOption::Select);
    KillChildren();
    postpone_.clear();
    held_ = false;
    rebuildDue_ = false;
    stale_ = true; // the next Today builds the page for the game now on
    leaving_ = false;
    firstRow_ = 0;
    lastFirstRow_ = 0;
    GUI_GetWindowManager()->RemoveFullscreen(this);
    GUI_GetGUI()->RemoveInputHandler(this);
}
