/*
 * A full-screen page for booking one gig for the day. Opening it has the simulation generate the
 * potential gigs, and Populate shows one page of them as GUI_PotentialGig cards in two columns,
 * with paging buttons, the cash line and an info panel. Each card asks the simulation whether its
 * gig can be booked and, when clicked, calls back into the page through PTheWindow. A successful
 * booking sets committed_, closes the page and requests the end of the day. Finish instead fades
 * out and then closes; committed_ and leaving_ keep either path from running twice.
 */
#include "windows/GUI_BookGig.h"

#include "career/SIM_Gig.h"
#include "career/SIM_Venue.h"
#include "engine/GAssert.h"
#include "engine/GTranslation.h"
#include "engine/Utilities.h"
#include "engine/gfx/D3DEngine.h"
#include "engine/gfx/GDIText.h"
#include "port/Report.h"
#include "port/sdl/PortEvent.h"
#include "shell/GUI_BusinessDiscount.h"
#include "shell/GUI_ButtonTypes.h"
#include "shell/GUI_DayEnd.h"
#include "shell/GUI_Fonts.h"
#include "shell/GUI_GUI.h"
#include "shell/GUI_HintHelp.h"
#include "shell/GUI_ScreenFader.h"
#include "shell/GUI_Sounds.h"
#include "shell/GUI_TextureCache.h"
#include "shell/GUI_WindowBackground.h"
#include "sim/SIM_Band.h"
#include "sim/SIM_Finances.h"
#include "sim/SIM_Musician.h"

#include <algorithm>
#include <iterator>

GUI_WindowSlot<GUI_BookGig> GUI_BookGig::PTheWindow;

namespace {

bool IsPotential(const SIM_Gig* gig)
{
    const auto& gigs = SIM_Gig::PotentialGigs;
    // Null is never potential; any other gig is found by a linear search of the current list.
    return gig && std::find(gigs.begin(), gigs.end(), gig) != gigs.end();
}

} // namespace

void GUI_BookGig::Create()
{
    delete PTheWindow.Get();
    new GUI_BookGig;
}

GUI_BookGig::GUI_BookGig()
{
    const float W = D3DEngine::W;
    const float H = D3DEngine::H;
    PTheWindow = this;
    AddToGUI();
    MakeFullScreenWindow();

    finish_ = new GUI_ButtonText("BOOKGIG_FINISH", &GUI_BookGig::Finish, 0);
    finish_->SetTooltip("BOOKGIG_FINISH_TOOLTIP", 0);
    finish_->SetPosition(W - 140.0f, H - 32.0f, W - 10.0f, H - 10.0f);
    AddButton(finish_);

    title_ = GTranslation::GetString("BOOKGIG_TITLE");
    info_ = GTranslation::GetString("BOOKGIG_INFO");
    page_ = 0;

    // The gigs must be generated before NoGigsText and Populate, which both read the new list.
    SIM_Gig::GeneratePotentialGigs();
    emptyReason_ = SIM_Gig::NoGigsText();
    // With nothing to book, the panel says why instead of introducing places to play.
    if (!emptyReason_.empty())
        info_ = emptyReason_;
    Populate();

    const tagRECT& r = GetRect();
    prev_ = new GUI_IconButton("left.dds", &GUI_BookGig::PrevPage, 0);
    prev_->SetHighlightTexture("left_h.dds");
    prev_->SetPosition(float(r.left + 60), float(r.bottom - 40), float(r.left + 100), float(r.bottom - 10));
    AddButton(prev_);
    next_ = new GUI_IconButton("right.dds", &GUI_BookGig::NextPage, 0);
    next_->SetHighlightTexture("right_h.dds");
    next_->SetPosition(float(r.right - 220), float(r.bottom - 40), float(r.right - 160), float(r.bottom - 10));
    AddButton(next_);
    prev_->SetStepper(true);
    next_->SetStepper(true);

    GUI_GetFader()->StartFade(GUI_ScreenFader::FADE_IN);
    GUI_GetGUI()->SetInputHandler(this);

    // The info panel is 840 pixels wide, centred on the screen from y 50 to 185; KeepClearAreas
    // reports it to the GUI.
    SetRect(&infoPanel_, int(W / 2.0f) - 420, 50, int(W / 2.0f) + 420, 185);

    // The boredom hint is tried only when the general booking hint did not launch and some venue
    // is bored, so at most one hint opens.
    if (!GUI_HintHelp::Launch("book gig", this) && SIM_Gig::BBoredVenues)
        GUI_HintHelp::Launch("venue_boredom", this);

    // A debt is drawn in red as well.
    cashLine_ = std::string(GTranslation::GetString("BOOKGIG_CASH")) + " : " + FormatMoney(SIM_GetFinances()->GetCash());
}

GUI_BookGig::~GUI_BookGig()
{
    // A fade still on its way must not close (and so end the day of) a later window.
    GUI_GetFader()->CancelCallback(&GUI_BookGig::Close);
    // The input handler is removed so the GUI does not pass keys to a deleted page.
    GUI_GetGUI()->RemoveInputHandler(this);
}

void GUI_BookGig::Finish(intptr_t)
{
    GUI_BookGig* window = PTheWindow;
    if (!window || window->committed_ || window->leaving_)
        return;
    // leaving_ is set before the fade starts, so a second press, or Escape during the fade, is
    // ignored.
    window->leaving_ = true;
    GUI_GetFader()->StartFade(GUI_ScreenFader::FADE_OUT, &GUI_BookGig::Close, 0);
}

void GUI_BookGig::Close(intptr_t) { CloseWin(PTheWindow.Get()); }

void GUI_BookGig::HandleKey(unsigned int key)
{
    if (key == kKeyEscape)
        Finish(0);
    else
        GUI_WindowBase::HandleKey(key);
}

void GUI_BookGig::NextPage(intptr_t)
{
    GUI_BookGig* window = PTheWindow;
    if (!window || window->committed_)
        return;
    // Another page exists while the first index past this page is still in range. Were kPerPage 4,
    // 9 gigs would give pages 0 to 2, and the step from page 2 is refused because 12 is not below
    // 9.
    if ((window->page_ + 1) * kPerPage < int(SIM_Gig::PotentialGigs.size())) {
        ++window->page_;
        window->Populate();
    }
}

void GUI_BookGig::PrevPage(intptr_t)
{
    GUI_BookGig* window = PTheWindow;
    if (!window || window->committed_)
        return;
    if (window->page_ >= 1) {
        --window->page_;
        window->Populate();
    }
}

void GUI_BookGig::Populate()
{
    const float W = D3DEngine::W;
    const float H = D3DEngine::H;
    // The previous page's cards and discount strip are removed before this page's are built.
    KillChildren();
    const SIM_Musician* businessman = SIM_GetBand()->GetBusinessman();
    auto* strip = new GUI_BusinessDiscount(businessman ? businessman->GetPortraitTexture() : std::string(),
                                           SIM_Finances::GetDiscount());
    strip->SetPosition(110.0f, H - 70.0f, W - 230.0f, H);
    AddChild(strip);

    const auto& gigs = SIM_Gig::PotentialGigs;
    float x = W / 2.0f - 450.0f;
    float y = 200.0f;
    const size_t first = size_t(page_) * kPerPage;
    for (size_t i = first; i < gigs.size() && i < first + kPerPage; ++i) {
        auto* card = new GUI_PotentialGig(gigs[i]);
        card->SetPosition(x, y, x + 430.0f, y + 155.0f);
        AddChild(card);
        // Cards fill left, then right: an even position on the page moves x 470 pixels to the
        // right column, and an odd one returns to the left and drops 170 pixels to the next row.
        if ((i - first) % 2 == 0) {
            x += 470.0f;
        } else {
            x = W / 2.0f - 450.0f;
            y += 170.0f;
        }
    }
}

void GUI_BookGig::Book(SIM_Gig* gig)
{
    // Looked up again: a card never books a gig the simulation no longer offers.
    if (committed_ || leaving_ || !IsPotential(gig) || !gig->Book())
        return;
    // From here on, paging, Finish and further booking clicks do nothing.
    committed_ = true;
    GUI_GetSounds()->PlaySound("data/sounds/cash.ogg", false);
    // The day ends once the click is handled, after the window has gone.
    CloseWin(this);
    GUI_DayEnd::Request();
}

void GUI_BookGig::KeepClearAreas(std::vector<tagRECT>& out) const { out.push_back(infoPanel_); }

void GUI_BookGig::Draw()
{
    const float W = D3DEngine::W;
    // The steppers are greyed, with a tooltip, on the first and last page, using the same tests as
    // PrevPage and NextPage.
    prev_->Follow(Permit::When(page_ >= 1, GTranslation::GetString("LIST_FIRSTPAGE_TOOLTIP")));
    next_->Follow(Permit::When((page_ + 1) * kPerPage < int(SIM_Gig::PotentialGigs.size()),
                               GTranslation::GetString("LIST_LASTPAGE_TOOLTIP")));

    GetD3DEngine()->FillScreen("leather.jpg");
    GUI_WindowBackground::DrawTiled(infoPanel_, TEX_WINDOW_CLIENT, 20.0f, 1.0f);
    GDIText::AddChunk(0.0f, 65.0f, title_, kBoldFontName, 32, W, 1, 255, 255, 255);
    const bool inDebt = SIM_GetFinances()->GetCash() < 0.0f;
    // The cash figure is the one taken when the page opened; only its colour follows the current
    // cash, turning red (green and blue 0) below zero.
    GDIText::AddChunk(0.0f, 102.0f, cashLine_, kBoldFontName, 20, W, 1, 255, inDebt ? 0 : 255,
                      inDebt ? 0 : 255);
    GDIText::AddChunk(W / 2.0f - 400.0f, 130.0f, info_, kBoldFontName, 16, 800.0f, 0, 255, 255, 255);
    DrawButtons();
    DrawChildren();
    // One flush renders the text queued here and by each card's Draw, after the buttons and cards
    // are drawn.
    GDIText::RenderChunks(-1);
}

GUI_PotentialGig::GUI_PotentialGig(SIM_Gig* gig) : gig_(gig)
{
    GAssert(gig != nullptr && gig->GetVenue() != nullptr, __FILE__, __LINE__);
    capacityLabel_ = GTranslation::GetString("BOOKGIG_CAPACITY");
    priceLabel_ = GTranslation::GetString("BOOKGIG_PRICE");
    rentalLabel_ = GTranslation::GetString("BOOKGIG_RENTAL");
    const SIM_Venue* venue = gig ? gig->GetVenue() : nullptr;
    picture_.width = 128.0f;
    picture_.height = 128.0f;
    if (!venue) {
        // Without a venue the card shows a disabled button with no callback and stops there,
        // leaving its text fields empty.
        button_ = new GUI_ButtonText("BOOKGIG_NOCASH", nullptr, 0);
        button_->Follow(Permit::No(""));
        AddButton(button_);
        return;
    }
    venueName_ = venue->GetGUIName();
    description_ = venue->GetDescription();
    capacity_ = NumToDelimitedChar(venue->GetCapacity());
    price_ = FormatMoney(venue->GetTicketPrice());
    rental_ = FormatMoney(venue->GetRental());
    picture_.SetTexture(venue->GetSprite());

    // The simulation decides and says why not; the card only labels its answer.
    struct Label {
        SIM_Gig::BOOKING why;
        const char* label;
    };
    static constexpr Label kLabels[] = {
        {SIM_Gig::BOOK_OK, "BOOKGIG_BOOK"},
        {SIM_Gig::BOOK_BORED, "BOOKGIG_BORED"},
        {SIM_Gig::BOOK_BOOKED, "BOOKGIG_BOOKED"},
        {SIM_Gig::BOOK_NO_MANAGER, "BOOKGIG_NOMANAGER"},
        {SIM_Gig::BOOK_TOO_FAR, "BOOKGIG_TOOFAR"},
        {SIM_Gig::BOOK_NO_CASH, "BOOKGIG_NOCASH"},
    };
    const SIM_Gig::BOOKING why = gig->CanBook();
    // The label comes from CanBook and falls back to the last entry when the answer matches none;
    // whether the button works comes from MayBook alone.
    const Label* label = &kLabels[std::size(kLabels) - 1];
    for (const Label& l : kLabels)
        if (l.why == why)
            label = &l;
    const SIM_Permit may = gig->MayBook();
    bookable_ = may.ok;
    button_ = new GUI_ButtonText(label->label, bookable_ ? &GUI_PotentialGig::Book : nullptr,
                                 bookable_ ? intptr_t(this) : 0);
    if (bookable_)
        button_->SetTooltip("BOOKGIG_BOOK_TOOLTIP", 0);
    button_->Follow(may);
    AddButton(button_);
}

GUI_PotentialGig::~GUI_PotentialGig() = default;

void GUI_PotentialGig::Book(intptr_t card)
{
    auto* self = reinterpret_cast<GUI_PotentialGig*>(card);
    if (GUI_BookGig* window = GUI_BookGig::PTheWindow; window && self && self->bookable_)
        window->Book(self->gig_); // deletes this card with the window
}

void GUI_PotentialGig::Draw()
{
    const tagRECT& r = GetRect();
    // The button is placed every frame from the card's current rect: 190 by 20 pixels, 10 in from
    // the bottom-right corner.
    button_->SetPosition(float(r.right - 200), float(r.bottom - 30), float(r.right - 10), float(r.bottom - 10));
    GUI_WindowBackground::DrawTiled(r, MouseInside() ? TEX_WINDOW_CLIENT : TEX_WINDOW, 20.0f, 1.0f);
    picture_.PlaceLocal(float(r.left + 75), float(r.top + r.bottom) / 2.0f);
    picture_.Draw();

    const int grey = bookable_ ? 255 : 101;
    const float x = picture_.Right() + 10.0f;
    const float width = float(r.right - 10) - x;
    float y = float(r.top + 4);
    GDIText::AddChunk(x, y, venueName_, kBoldFontName, 20, width, 1, grey, grey, grey);
    const auto row = [&](const std::string& label, const std::string& value) {
        GDIText::AddChunk(x, y, label, kBoldFontName, 14, width, 0, grey, grey, grey);
        GDIText::AddChunk(float(r.right - 110), y, value, kBoldFontName, 14, 100.0f, 2, grey, grey, grey);
    };
    // Rows step down from the venue name: 23 pixels to the capacity row, then 16 each to the
    // price, the rental and the description.
    y += 23.0f;
    row(capacityLabel_, capacity_);
    y += 16.0f;
    row(priceLabel_, price_);
    y += 16.0f;
    row(rentalLabel_, rental_);
    y += 16.0f;
    GDIText::AddChunk(x, y, description_, kBoldFontName, 14, width, 0, grey, grey, grey);
    DrawButtons();
}
