/*
 * Builds and runs the year-end review, a single window shared by all callers. Activate opens it
 * once as a story screen, makes its continue button, mutes the music, starts the applause and the
 * timer, composes the summary, and lays out one portrait per band member through Populate. Draw
 * paints the background, the black panel, the title, the summary and seven statistics, and reveals
 * that text bit by bit as time passes. The button appears only after kButtonDelayMs. Continue and
 * Clear both stop the applause and go through Deactivate, but Continue restarts the music and
 * moves the statistics to the next year, while Clear only resumes the music.
 */
#include "menus/GUI_YearlyReview.h"

#include "engine/GTranslation.h"
#include "engine/Utilities.h"
#include "engine/gfx/D3DEngine.h"
#include "engine/gfx/GDIText.h"
#include "menus/GUI_GameMode.h"
#include "menus/GUI_StoryScreens.h"
#include "shell/GUI_ButtonTypes.h"
#include "shell/GUI_FitText.h"
#include "shell/GUI_Fonts.h"
#include "shell/GUI_Sounds.h"
#include "shell/GUI_WindowManager.h"
#include "sim/SIM_Band.h"
#include "sim/SIM_Musician.h"
#include "sim/SIM_Statistics.h"

#include <algorithm>

namespace {

const char* const kApplause = "data/sounds/crowd_small_clap.ogg";

} // namespace

GUI_YearlyReview* GUI_GetYearlyReview()
{
    // Created on the first call and never deleted, so the static Continue callback always finds
    // the same review that Activate set up.
    static GUI_YearlyReview* review = new GUI_YearlyReview;
    return review;
}

GUI_ReviewPortrait::GUI_ReviewPortrait(SIM_Musician* musician, float nameWidth) : nameWidth_(nameWidth)
{
    // A null musician leaves the picture without a texture and the name empty. The name is fitted
    // once here to nameWidth in bold at kNameSize.
    if (musician) {
        picture_.SetTexture(musician->GetPortraitTexture());
        name_ = GUI_FitText(musician->GetFullName(), kBoldFontName, kNameSize, nameWidth);
    }
}

void GUI_ReviewPortrait::Draw()
{
    // The portrait is a square as wide as the window. The picture is 12/13 of the side on the same
    // centre, leaving a white border of side/26 on each edge: a 105 px portrait shows about a 96.9
    // px picture in a border of about 4 px.
    const float side = float(GetWidth());
    frame_.width = frame_.height = side;
    frame_.PlaceLocal(GetCenterX(), GetCenterY());
    picture_.width = picture_.height = side * 12.0f / 13.0f;
    picture_.PlaceLocal(GetCenterX(), GetCenterY());
    GetD3DEngine()->FillRect(frame_, 0xFFFFFFFFu);
    picture_.Draw();
    // The name under the picture, within the musician's share of the panel.
    GDIText::AddChunk(GetCenterX() - nameWidth_ / 2.0f, float(rect.bottom) + 6.0f, name_, kBoldFontName, kNameSize,
                      nameWidth_, 1, 255, 255, 255);
}

GUI_YearlyReview::GUI_YearlyReview()
{
    // The order matters: Draw uses entries 0 to 3 for the left column, 4 to 6 for the right
    // column, and 7 for the title.
    static const char* const keys[8] = {"YEAREND_GIGS_PLAYED",        "YEAREND_SONGS_WRITTEN",
                                        "YEAREND_REHEARSALS",         "YEAREND_REHEARSALS_CANCELLED",
                                        "YEAREND_AUDIENCE_PLAYEDTO",  "YEAREND_DAMAGE_COSTS",
                                        "YEAREND_MONEY_EARNED",       "YEAREND_TITLE"};
    for (int i = 0; i < 8; ++i)
        labels_[i] = GTranslation::GetString(keys[i]);
    background_.SetTexture("leather.jpg");
    SetCloseOnRestart(false);
}

std::string GUI_YearlyReview::Summary(const std::string& bandName, int years)
{
    std::string text = GTranslation::GetString("YEAREND_SUMMARY");
    // <YEAR> takes the singular word for any count of 1 or less, including 0, and the plural only
    // above 1. The band name and the number are filled in after it.
    GTranslation::ReplaceToken(text, "<YEAR>",
                               GTranslation::GetString(years > 1 ? "YEARCOUNT_YEARS" : "YEARCOUNT_YEAR"));
    GTranslation::ReplaceToken(text, "<BANDNAME>", bandName);
    GTranslation::ReplaceToken(text, "<YEARCOUNT>", years);
    return text;
}

void GUI_YearlyReview::Activate()
{
    // Without this guard a second Activate would add another button and start the applause and the
    // timer over.
    if (active_)
        return;
    const float w = D3DEngine::W, h = D3DEngine::H;
    active_ = true;
    GUI_OpenStoryScreen(this);
    ClearButtons();
    continue_ = new GUI_ButtonText("YEAREND_CONTINUE", Continue, 0);
    continue_->SetPosition(w / 2.0f - 150.0f, h - 60.0f, w / 2.0f + 150.0f, h - 38.0f);
    AddButton(continue_);
    SetReturnButton(continue_);
    // The panel is inset 73 px from the left and right edges and runs from y 81 to 574; on an 800
    // px wide screen it spans x 73 to 727.
    SetRect(&panel_, 73, 81, int(w) - 73, 574);
    GUI_GetSounds()->MuteMusic();
    applause_ = GUI_GetSounds()->PlaySound(kApplause, false);
    timer_.StartTimer();
    // The summary is built once here, so a change to the band's name while the review is up does
    // not show until the next activation.
    summary_ = Summary(SIM_GetBand()->GetSponsoredName(), SIM_GetBand()->GetYearCount());
    Populate();
}

void GUI_YearlyReview::Populate()
{
    // Old portraits go first, so repeated calls never stack them. A band with no members leaves
    // the panel without portraits.
    KillChildren();
    const std::vector<SIM_Musician*> members = SIM_GetBand()->GetMembers();
    if (members.empty())
        return;
    // Each member gets an equal share of the panel width less a 30 px margin on each side. The 105
    // px portrait is centred in that share, and its name may use the share less 10 px, but never
    // less than 105 px. For a 654 px panel and 4 members: share 148.5, portrait offset 21.75, name
    // width 138.5.
    const float share = float(panel_.right - panel_.left - 60) / float(members.size());
    float x = float(panel_.left) + 30.0f;
    for (SIM_Musician* musician : members) {
        auto* portrait = new GUI_ReviewPortrait(musician, std::max(105.0f, share - 10.0f));
        const float left = x + (share - 105.0f) / 2.0f;
        portrait->SetPosition(left, 246.0f, left + 105.0f, 351.0f);
        AddChild(portrait);
        x += share;
    }
}

void GUI_YearlyReview::DrawStatistic(float x, float y, int value, const std::string& label)
{
    // The label fills a 220 px column, and the value, as NumToDelimitedChar formats it, starts
    // right after it.
    GDIText::AddChunk(x, y, label, kBoldFontName, 18, 220.0f, 0, 255, 255, 255);
    GDIText::AddChunk(x + 220.0f, y, NumToDelimitedChar(value), kBoldFontName, 18, 200.0f, 0, 255, 255, 255);
}

void GUI_YearlyReview::Draw()
{
    timer_.Update();
    const float w = D3DEngine::W;
    GetD3DEngine()->FillScreen(background_);
    GetD3DEngine()->FillRect(panel_, 0xFF000000u);
    // Labels and tool tips queued before are no story text: they never wait.
    GDIText::RenderChunks(-1);
    if (timer_.GetElapsed() > kButtonDelayMs)
        DrawButtons();
    // This second full flush puts out the button labels DrawButtons queued, so only the text
    // queued below is held back by the reveal at the end.
    GDIText::RenderChunks(-1);

    GDIText::AddChunk(0.0f, 106.0f, labels_[7], kBoldFontName, 26, w, 1, 255, 255, 255);
    GDIText::AddChunk(110.0f, 190.0f, summary_, kBoldFontName, 24, w - 220.0f, 0, 255, 255, 255);
    const SIM_Statistics* stats = SIM_GetStatistics();
    const int left[4] = {stats->GetIntCounter(SIM_Statistics::GIGS_PLAYED),
                         stats->GetIntCounter(SIM_Statistics::SONGS_WRITTEN),
                         stats->GetIntCounter(SIM_Statistics::REHEARSALS),
                         stats->GetIntCounter(SIM_Statistics::REHEARSALS_CANCELLED)};
    for (int i = 0; i < 4; ++i)
        DrawStatistic(189.0f, 390.0f + 22.0f * i, left[i], labels_[i]);
    // The audience and money totals are kept as long long and clamped to ±2,000,000,000 before the
    // int conversion, so a huge total shows as the bound instead of overflowing: an income of
    // 3.5e9 shows as 2,000,000,000.
    const long long right[3] = {stats->GetIntCounter(SIM_Statistics::TOTAL_AUDIENCE),
                                WholeNumber(stats->GetFloatCounter(SIM_Statistics::DAMAGE_COST)),
                                WholeNumber(stats->GetFloatCounter(SIM_Statistics::TOTAL_INCOME))};
    for (int i = 0; i < 3; ++i)
        DrawStatistic(478.0f, 390.0f + 22.0f * i, int(std::clamp(right[i], -2000000000LL, 2000000000LL)),
                      labels_[4 + i]);
    DrawChildren();
    // Text queued since the last flush is rendered only up to the number of characters
    // GUI_GameMode::CharactersShown gives for the elapsed time and the title.
    GDIText::RenderChunks(GUI_GameMode::CharactersShown(timer_.GetElapsed(), labels_[7]));
}

void GUI_YearlyReview::Continue(intptr_t)
{
    GUI_YearlyReview* review = GUI_GetYearlyReview();
    // A click that arrives after the review is already down does nothing.
    if (!review->active_)
        return;
    GUI_GetSounds()->StopSound(review->applause_);
    review->applause_ = {};
    review->Deactivate();
    // A new year starts with the title music again.
    GUI_GetSounds()->StartMusic();
    // Unlike Clear, the statistics move to the next year; their timer restarts first.
    SIM_GetStatistics()->StartTimer();
    SIM_GetStatistics()->NextYear();
}

void GUI_YearlyReview::Deactivate()
{
    active_ = false;
    GUI_GetWindowManager()->RemoveModal(this);
    // The button's own click may be running: it is deleted with the list, after the click.
    ClearButtons();
    continue_ = nullptr;
    KillChildren();
}

void GUI_YearlyReview::Clear()
{
    // With no review up this returns at once, touching neither the sound nor the statistics.
    if (!active_)
        return;
    GUI_GetSounds()->StopSound(applause_);
    applause_ = {};
    Deactivate();
    // ResumeMusic brings back the music muted in Activate instead of starting the title music, and
    // no year passes.
    GUI_GetSounds()->ResumeMusic();
    SIM_GetStatistics()->StartTimer();
}
