/*
 * Shows the full-screen notice for a gig cancelled by absence. The constructor copies the title,
 * text, footer and each absent member's name, opens the page and plays a sound. Draw stacks title,
 * text, one line per name and the footer, taking the y positions from NameY and FooterY. Continue
 * calls Finish, which starts the page's fade; the page then calls Close, which closes this screen
 * through GUI_Page.
 */
#include "windows/GUI_CancelledGig.h"

#include "career/SIM_Performance.h"
#include "engine/GAssert.h"
#include "engine/GTranslation.h"
#include "engine/gfx/D3DEngine.h"
#include "engine/gfx/GDIText.h"
#include "shell/GUI_ButtonTypes.h"
#include "shell/GUI_Fonts.h"
#include "shell/GUI_Sounds.h"
#include "sim/SIM_Musician.h"

GUI_WindowSlot<GUI_CancelledGig> GUI_CancelledGig::PTheWindow;

void GUI_CancelledGig::Create(SIM_Performance* performance)
{
    // A null performance opens nothing; any open screen is deleted first.
    GAssert(performance != nullptr, __FILE__, __LINE__);
    if (!performance)
        return;
    delete PTheWindow.Get();
    new GUI_CancelledGig(performance);
}

GUI_CancelledGig::GUI_CancelledGig(const SIM_Performance* performance) : page_(this, &GUI_CancelledGig::Close)
{
    PTheWindow = this;
    AddToGUI();
    MakeFullScreenWindow();
    continue_ = AddContinueAtFoot(*this, &GUI_CancelledGig::Finish, 0);
    continue_->SetTooltip("CONTINUE_ENDS_DAY_TOOLTIP", 0);

    text_ = GTranslation::GetString("CANCELLED_GIG_TEXT");
    title_ = GTranslation::GetString("CANCELLED_GIG_TITLE");
    footer_ = GTranslation::GetString("CANCELLED_GIG_FOOTER");
    // Null entries are skipped, so there may be fewer names than absent entries.
    for (const SIM_Musician* member : performance->GetMissed())
        if (member)
            missed_.push_back(member->GetFullName());

    page_.Open();
    GUI_GetSounds()->PlaySound("data/sounds/ahh.ogg", false);
}

GUI_CancelledGig::~GUI_CancelledGig() = default;

void GUI_CancelledGig::Finish(intptr_t)
{
    if (PTheWindow)
        PTheWindow->page_.Leave();
}

void GUI_CancelledGig::Close(intptr_t) { GUI_Page::Close(PTheWindow.Get()); }

void GUI_CancelledGig::Draw()
{
    const float W = D3DEngine::W;
    GetD3DEngine()->ClearScreen();
    GDIText::AddChunk(100.0f, 180.0f, title_, kBoldFontName, 32, W - 200.0f, 1, 255, 255, 255);
    GDIText::AddChunk(100.0f, 230.0f, text_, kBoldFontName, 18, W - 200.0f, 0, 255, 255, 255);
    // With two names, they sit at y 280 and 310, and the footer at NameY(2) + 50 = 390.
    for (size_t i = 0; i < missed_.size(); ++i)
        GDIText::AddChunk(200.0f, NameY(i), missed_[i], kBoldFontName, 20, W - 400.0f, 0, 255, 255, 255);
    GDIText::AddChunk(100.0f, FooterY(missed_.size()), footer_, kBoldFontName, 18, W - 200.0f, 0, 255, 255, 255);
    DrawButtons();
    GDIText::RenderChunks(-1);
}
