/*
 * The gig result window: it builds every result string once from the performance, puts up the
 * full-screen stage, seven VU meters and a single finish button, and each frame draws the figures
 * in one of two layouts. Finish hides the button and starts the page leaving. Close, which the
 * page holds, acts only while the page is leaving. It closes the window, asks the record company's
 * scout about the gig, and requests the day's end. An offer window or a "no offer" caption
 * postpones the day's options, and the file-scope pointers below remember which window to resume
 * them for.
 */
#include "show/GUI_Gig.h"

#include "career/SIM_AssetKinds.h"
#include "career/SIM_CharityGigManager.h"
#include "career/SIM_Gig.h"
#include "career/SIM_Performance.h"
#include "career/SIM_RecordingStudio.h"
#include "career/SIM_Venue.h"
#include "engine/GAssert.h"
#include "engine/GTranslation.h"
#include "engine/Utilities.h"
#include "engine/gfx/D3DEngine.h"
#include "engine/gfx/GDIText.h"
#include "port/sdl/PortEvent.h"
#include "shell/GUI_ButtonTypes.h"
#include "shell/GUI_DayEnd.h"
#include "shell/GUI_FitText.h"
#include "shell/GUI_GameLink.h"
#include "shell/GUI_Fonts.h"
#include "shell/GUI_HintHelp.h"
#include "shell/GUI_ScreenFader.h"
#include "shell/GUI_Sounds.h"
#include "shell/GUI_WindowManager.h"
#include "show/GUI_GigBackdrop.h"
#include "show/GUI_VUMeter.h"
#include "sim/SIM_Band.h"
#include "sim/SIM_SIM.h"

#include <cmath>
#include <cstdio>

// The single live gig window. Finish and Close are static callbacks that get only an intptr_t, so
// they reach the window through this slot.
GUI_WindowSlot<GUI_Gig> GUI_Gig::PTheWindow;

namespace {

const char* T(const char* key) { return GTranslation::GetString(key); }

// A merchandise count shows when the band stocks the item or sold some.
std::string MerchandiseText(const char* asset, int sold)
{
    // Stock stays 0 when the name finds no asset or the asset is not merchandise.
    int stock = 0;
    if (auto* item = dynamic_cast<SIM_Merchandise*>(SIM_Asset::GetByName(asset)))
        stock = item->GetQuantity();
    // Stock 0 with 3 sold gives "3". Stock 0 with 0 sold gives the no-stock text. Stock 5 with 0
    // sold gives "0".
    if (stock > 0 || sold >= 1)
        return NumToDelimitedChar(sold);
    return T("GIGSCREEN_NOSTOCK");
}

// The offer window, while the day's page waits for it to close.
GUI_WindowBase* PostponingOffer = nullptr;

// Registered as a listener on every window's destruction, so it must ignore every window but the
// recorded offer. The pointer is cleared before resuming, so a second call for the same window
// does nothing.
void OfferDestroyed(GUI_WindowBase* window)
{
    if (window && window == PostponingOffer) {
        PostponingOffer = nullptr;
        GUI_GetGameLink()->ResumeDailyOptions(window);
    }
}

// The caption that holds the day's page back while the scout's "no offer" is read.
GUI_WindowBase* PostponingCaption = nullptr;

// The scout's "no offer" caption has been read: the day's page it held back comes.
void NoOfferRead(intptr_t)
{
    // Cleared before resuming, so this caption is never resumed twice.
    GUI_WindowBase* caption = PostponingCaption;
    PostponingCaption = nullptr;
    GUI_GetGameLink()->ResumeDailyOptions(caption);
}

} // namespace

std::string GUI_Gig::EffectText(const char* labelKey, int n, bool percent, bool keepZero)
{
    char buffer[64];
    // A zero has no sign, so a kept zero prints " 0%  " rather than "+0%" or "-0%".
    if (n == 0) {
        if (!keepZero)
            return "";
        std::snprintf(buffer, sizeof buffer, percent ? " 0%%  " : " 0  ");
        return std::string(T(labelKey)) + buffer;
    }
    // The sign is printed by hand from n. For example, n = -12 with percent gives the label then "
    // -12%  ", and n = 7 without percent gives " +7  ".
    const int magnitude = n < 0 ? -n : n;
    std::snprintf(buffer, sizeof buffer, percent ? " %c%d%%  " : " %c%d  ", n > 0 ? '+' : '-', magnitude);
    return std::string(T(labelKey)) + buffer;
}

std::string GUI_Gig::EffectsLine(float motivation, float inspiration, float stress, float fame, bool charity)
{
    // Motivation, inspiration and stress are fractions shown as percents: 0.154 becomes 15.4 and
    // then a whole number through WholeNumber. Fame is not scaled. Only motivation and stress keep
    // a zero, and only on a charity night.
    auto percent = [](float v) { return int(WholeNumber(double(v) * 100.0)); };
    return EffectText("GIG_MOTIVATION_EFFECT", percent(motivation), true, charity) +
           EffectText("GIG_INSPIRATION_EFFECT", percent(inspiration), true) +
           EffectText("GIG_STRESS_EFFECT", percent(stress), true, charity) +
           EffectText("GIG_FAME_EFFECT", int(WholeNumber(fame)), false);
}

std::string GUI_Gig::CapacityText(bool soldOut, int attendance, int capacity)
{
    // Sold out wins over the percentage.
    if (soldOut)
        return T("GIG_SOLD_OUT");
    char buffer[32];
    // A zero or negative capacity shows "0%" instead of dividing by it. For example, 150 people in
    // a 200-seat venue gives 75.0, printed as "75%".
    const double share = capacity > 0 ? 100.0 * double(attendance) / double(capacity) : 0.0;
    std::snprintf(buffer, sizeof buffer, "%.0f%%", share);
    return buffer;
}

GigResultTexts GUI_Gig::BuildTexts(const SIM_Performance& p)
{
    GigResultTexts t;
    const SIM_Venue* venue = p.GetVenue();
    t.venueLine = T("GIG_LIVEAT");
    // With no venue, the token is replaced by an empty name and the capacity below is 0.
    GTranslation::ReplaceToken(t.venueLine, "<VENUE>", venue ? venue->GetGUIName() : "");
    t.attendance = NumToDelimitedChar(p.GetAttendence()) + " " + T("PERFORMANCE_PEOPLE");
    t.capacityLabel = T("PERFORMANCE_CAPACITY");
    t.capacity = CapacityText(p.IsSoldOut(), p.GetAttendence(), venue ? venue->GetCapacity() : 0);
    t.ticketSales = FormatMoney(p.GetTicketSales());
    t.rental = FormatMoney(p.GetVenueHire());
    t.perGigCosts = FormatMoney(p.GetPerGigCosts());
    t.damage = FormatMoney(p.GetDamage());
    t.merchandise = FormatMoney(p.GetMerchandiseSales());
    t.profit = FormatMoney(p.GetProfit());
    t.albumSales = NumToDelimitedChar(p.GetSales(SIM_Performance::ALBUMS));
    t.albumIncome = FormatMoney(p.GetAlbumIncome());
    t.tshirts = MerchandiseText("tshirts(20)", p.GetSales(SIM_Performance::TSHIRTS));
    t.sweatshirts = MerchandiseText("sweatshirts(20)", p.GetSales(SIM_Performance::SWEATSHIRTS));
    t.posters = MerchandiseText("posters(100)", p.GetSales(SIM_Performance::POSTERS));
    t.effects = EffectsLine(p.GetEffect(SIM_Performance::MOTIVATION), p.GetEffect(SIM_Performance::INSPIRATION),
                            p.GetEffect(SIM_Performance::STRESS), p.GetEffect(SIM_Performance::FAME),
                            p.GetGigType() == SIM_Gig::CHARITY);
    return t;
}

void GUI_Gig::Create(SIM_Performance* performance)
{
    // Asserts and then also returns, so builds without asserts do not go on to build a window
    // around a null performance.
    GAssert(performance != nullptr, "GUI_Gig", __LINE__);
    if (!performance)
        return;
    // The old window is closed before the new one is made, so PTheWindow names at most one gig.
    GUI_WindowBase::CloseWin(PTheWindow.Get());
    new GUI_Gig(performance);
}

// No close button: a gig is played once and left only by its finish button.
GUI_Gig::GUI_Gig(SIM_Performance* performance) : GUI_Dialog(false), performance_(performance)
{
    // Set first, so the static callbacks and the backdrop setup below can already find this
    // window.
    PTheWindow = this;
    const float w = D3DEngine::W, h = D3DEngine::H;
    SetPosition(0.0f, 0.0f, w, h);
    finish_ = new GUI_ButtonText("GIG_FINISH", Finish, 0);
    finish_->SetTooltip("GIG_FINISH_TOOLTIP", 60);
    // A 130 by 30 button, 10 pixels in from the bottom-right corner.
    finish_->SetPosition(w - 140.0f, h - 40.0f, w - 10.0f, h - 10.0f);
    AddButton(finish_);
    // Return presses the finish button, which is the only way out.
    SetReturnButton(finish_);
    GAssert(performance_ != nullptr, "GUI_Gig", __LINE__);
    if (performance_)
        texts_ = BuildTexts(*performance_);
    // 240 is used only when the performance has no venue; a venue's own person height replaces it.
    GUI_GetGigBackdrop()->Initialise(performance_, 240.0f);
    GUI_GetWindowManager()->AddFullscreen(this);
    page_.Open();
    MakeMeters();
    LaunchHints();
    // The music stays silent while the crowd and band sounds play; the destructor turns it back
    // on.
    GUI_GetSounds()->MuteMusic();
}

GUI_Gig::~GUI_Gig()
{
    GUI_GetSounds()->UnMuteMusic();
    GUI_GetWindowManager()->RemoveFullscreen(this);
    GUI_GetGigBackdrop()->Release();
}

void GUI_Gig::MakeMeters()
{
    static const char* const labels[kMeters][2] = {
        {"VU_MUSICIANSHIP", "VU_MUSICIANSHIP_TIP"}, {"VU_EXPERIENCE", "VU_EXPERIENCE_TIP"},
        {"VU_CHEMISTRY", "VU_CHEMISTRY_TIP"},       {"VU_SONGS", "VU_SONGS_TIP"},
        {"VU_REHEARSAL", "VU_REHEARSAL_TIP"},       {"VU_STAGESHOW", "VU_STAGESHOW_TIP"},
        {"VU_PERFORMANCE", "VU_PERFORMANCE_TIP"},
    };
    // Seven equal columns across the screen. With a width of 1024, each is about 146 pixels. The
    // meters sit 10 pixels under the stage and are 67 tall.
    const float slice = D3DEngine::W / float(kMeters);
    const float top = float(GUI_GetGigBackdrop()->GetStageRect().bottom) + 10.0f;
    for (int i = 0; i < kMeters; ++i) {
        // Meter i shows aspect i, so the label rows must stay in the aspects' order.
        const float value =
            performance_ ? performance_->GetPerformanceAspect(SIM_Performance::PERFORMANCE_ASPECTS(i)) : 0.0f;
        meters_[i] = new GUI_VUMeter(value, T(labels[i][0]), T(labels[i][1]));
        meters_[i]->SetPosition(float(i) * slice, top, float(i + 1) * slice, top + 67.0f);
        AddChild(meters_[i]);
    }
}

void GUI_Gig::LaunchHints()
{
    // The fame hint is tried only when the general gig hint did not come up this time.
    const bool shown = GUI_HintHelp::Launch("gig", this);
    if (!shown && performance_ && performance_->GetEffect(SIM_Performance::FAME) > 0.0f)
        GUI_HintHelp::Launch("gig fame boost", this);
}

void GUI_Gig::HandleKey(unsigned int key)
{
    // The gig is left by its finish button only (Return presses it): Escape must not
    // reach the quit question or close the show without ending the day.
    GUI_WindowBase::HandleKey(key);
}

void GUI_Gig::Finish(intptr_t)
{
    GUI_Gig* gig = PTheWindow;
    // A second press while the page is already leaving does nothing.
    if (!gig || gig->page_.IsLeaving())
        return;
    // Hidden, so the button cannot be pressed again during the leave.
    gig->finish_->SetVisible(false);
    gig->page_.Leave();
}

void GUI_Gig::Close(intptr_t)
{
    GUI_Gig* gig = PTheWindow;
    // Acts only once Finish has started the leave, so the scout and the day's end cannot run
    // without the finish button.
    if (!gig || !gig->page_.IsLeaving())
        return;
    // Taken from the window before the page closes it; the window is not touched after that.
    SIM_Performance* performance = gig->performance_;
    // The gig goes first; the scout's news comes between it and the day's end.
    GUI_Page::Close(gig, false);
    GUI_GetFader()->StartFade(GUI_ScreenFader::FADE_IN);

    // The record company's scout, before the day ends: an offer waits on the day's page.
    SIM_RecordCompany* company = SIM_GetRecordCompany();
    const SIM_RecordCompany::SCOUTING scouting = company->ScoutGig(performance);
    if (scouting != SIM_RecordCompany::SCOUT_NONE) {
        if (scouting == SIM_RecordCompany::SCOUT_OFFER) {
            if (GUI_WindowBase* offer = GUI_GetGameLink()->OpenRecordCompanyOffer()) {
                // A function-local static, so the destroy listener is registered once for the
                // whole run, however many gigs are played.
                static const bool listening = (GUI_WindowBase::AddDestroyListener(OfferDestroyed), true);
                (void)listening;
                PostponingOffer = offer;
                GUI_GetGameLink()->PostponeDailyOptions(offer);
            }
        } else {
            std::string caption = T("RECORD_COMPANY_NOOFFER_FMV");
            GTranslation::ReplaceToken(caption, "<COMPANYNAME>", company->GetGUIName());
            // Captions queue behind one another, so this one is never lost; tonight's news
            // is read before the next day's page, which waits for it.
            if (GUI_WindowBase* shown = GUI_GetGameLink()->ShowCaption(caption, NoOfferRead)) {
                PostponingCaption = shown;
                GUI_GetGameLink()->PostponeDailyOptions(shown);
            }
        }
    }
    // Reached on every path, with or without a scout, so the day's end is requested exactly once
    // per Close.
    GUI_DayEnd::Request();
}

void GUI_Gig::KeepClearAreas(std::vector<tagRECT>& out) const
{
    const int W = int(D3DEngine::W), H = int(D3DEngine::H);
    // The font must be set before its line height is read. The top band runs from the title at 4
    // down past the venue line drawn at 42 in this font.
    GDIText::SetFont("Journal", 50, false);
    out.push_back({0, 4, W, 42 + GDIText::GetLineHeight()});
    // The bottom band covers the columns, which start at 615, and the effects line at the screen's
    // height minus 35.
    out.push_back({0, 610, W, H});
}

void GUI_Gig::Draw()
{
    const float w = D3DEngine::W, h = D3DEngine::H;
    GUI_GetGigBackdrop()->Draw();
    DrawButtons();
    DrawChildren();
    // Empty when every effect rounds to zero and the night was not for charity.
    if (!texts_.effects.empty())
        GDIText::AddChunk(0.0f, h - 35.0f, texts_.effects, kBoldFontName, 20, w, 1, 255, 255, 255);
    if (performance_ && performance_->GetGigType() == 1)
        DrawCharityLayout();
    else
        DrawNormalLayout();
    // Flushes every chunk added above in this frame.
    GDIText::RenderChunks(-1);
}

namespace {

void DrawColumn(float labelX, float valueX, const std::vector<std::pair<std::string, const std::string*>>& rows)
{
    // Rows start at 615 and step 20 down. The label gets the room up to valueX, and the value gets
    // 200 pixels.
    float y = 615.0f;
    for (const auto& [label, value] : rows) {
        GDIText::AddChunk(labelX, y, label, kBoldFontName, 18, valueX - labelX, 0, 255, 255, 255);
        // The values are pointers into texts_, so the strings are not copied for each frame's
        // rows.
        GDIText::AddChunk(valueX, y, *value, kBoldFontName, 18, 200.0f, 0, 255, 255, 255);
        y += 20.0f;
    }
}

} // namespace

void GUI_Gig::DrawNormalLayout()
{
    const float w = D3DEngine::W;
    // One line only: the venue's line is drawn right below it.
    const GUI_TextRoom title = GUI_NameRooms::GigTitle();
    // The band's name is fitted into the title's room and centred on the screen.
    GDIText::AddChunk((w - title.width) / 2.0f, 4.0f, GUI_FitText(SIM_GetBand()->GetSponsoredName(), title), title.font,
                      title.size, title.width, 1, 255, 255, 255);
    GDIText::AddChunk(0.0f, 42.0f, texts_.venueLine, "Journal", 50, w, 1, 255, 255, 255);
    DrawColumn(50, 204,
               {{T("GIGSCREEN_ATTENDENCE"), &texts_.attendance},
                {texts_.capacityLabel, &texts_.capacity},
                {T("GIGSCREEN_TICKETSALES"), &texts_.ticketSales}});
    std::vector<std::pair<std::string, const std::string*>> column2 = {
        {T("GIGSCREEN_RENTAL"), &texts_.rental},
        {T("GIGSCREEN_PERGIGCOSTS"), &texts_.perGigCosts},
        {T("GIGSCREEN_ALBUMSALES"), &texts_.albumSales},
        {T("GIGSCREEN_ALBUMINCOME"), &texts_.albumIncome}};
    // The damage row appears only when there was damage. The column then grows to five rows, the
    // last at 695.
    if (performance_ && performance_->GetDamage() > 0)
        column2.push_back({T("GIGSCREEN_DAMAGE"), &texts_.damage});
    DrawColumn(330, 530, column2);
    DrawColumn(606, 796,
               {{T("GIGSCREEN_TSHIRTS"), &texts_.tshirts},
                {T("GIGSCREEN_SWEATSHIRTS"), &texts_.sweatshirts},
                {T("GIGSCREEN_POSTERS"), &texts_.posters},
                {T("GIGSCREEN_MERCHANDISE"), &texts_.merchandise},
                {T("GIGSCREEN_PROFIT"), &texts_.profit}});
}

void GUI_Gig::DrawCharityLayout()
{
    const float w = D3DEngine::W;
    // A missing gig or charity leaves the second line empty and skips the description. The assert
    // reports it.
    const SIM_Gig* gig = performance_->GetGig();
    const SIM_Charity* charity = gig ? gig->GetCharity() : nullptr;
    GAssert(charity != nullptr, "GUI_Gig", __LINE__);
    // The band, as on any gig's result, then whom it played for.
    const GUI_TextRoom title = GUI_NameRooms::GigTitle();
    GDIText::AddChunk((w - title.width) / 2.0f, 4.0f, GUI_FitText(SIM_GetBand()->GetSponsoredName(), title), title.font,
                      title.size, title.width, 1, 255, 255, 255);
    GDIText::AddChunk(0.0f, 42.0f, charity ? charity->guiname : std::string(), "Journal", 50, w, 1, 255, 255, 255);
    std::vector<std::pair<std::string, const std::string*>> column1 = {
        {T("GIGSCREEN_ATTENDENCE"), &texts_.attendance},
        {T("GIGSCREEN_PERGIGCOSTS"), &texts_.perGigCosts},
        {T("GIGSCREEN_ALBUMSALES"), &texts_.albumSales},
        {T("GIGSCREEN_ALBUMINCOME"), &texts_.albumIncome}};
    if (performance_->GetDamage() > 0)
        column1.push_back({T("GIGSCREEN_DAMAGE"), &texts_.damage});
    DrawColumn(54, 214, column1);
    DrawColumn(596, 786,
               {{T("GIGSCREEN_TSHIRTS"), &texts_.tshirts},
                {T("GIGSCREEN_SWEATSHIRTS"), &texts_.sweatshirts},
                {T("GIGSCREEN_POSTERS"), &texts_.posters},
                {T("GIGSCREEN_MERCHANDISE"), &texts_.merchandise},
                {T("GIGSCREEN_PROFIT"), &texts_.profit}});
    if (charity)
        GDIText::AddChunk(330.0f, 615.0f, charity->description, kBoldFontName, 16, 250.0f, 0, 255, 255, 255);
}
