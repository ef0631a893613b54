/*
 * Shows one endorsement offer on a full screen and takes the band's answer. Create replaces any
 * open offer window, and the static button callbacks act on whatever window PTheWindow holds.
 * Accepting asks the live endorsement for its fame share and switches to a result page with only
 * Finish left. Rejecting, or finishing after an accept, fades out into Close, which resumes the
 * postponed daily options and then closes the window. Draw chooses the offer page or the result
 * page from accepted_.
 */
#include "windows/GUI_Endorsements.h"

#include "career/SIM_Endorsement.h"
#include "engine/GAssert.h"
#include "engine/GTranslation.h"
#include "engine/Utilities.h"
#include "engine/gfx/D3DEngine.h"
#include "engine/gfx/GDIText.h"
#include "shell/GUI_ButtonTypes.h"
#include "shell/GUI_Fonts.h"
#include "shell/GUI_GUI.h"
#include "shell/GUI_GameLink.h"
#include "shell/GUI_ScreenFader.h"
#include "shell/GUI_Sounds.h"
#include "sim/SIM_Band.h"

#include <algorithm>
#include <cstdio>

GUI_WindowSlot<GUI_Endorsements> GUI_Endorsements::PTheWindow;

// A null endorsement trips the assertion and then returns, leaving any open window as it is.
void GUI_Endorsements::Create(SIM_Endorsement* endorsement)
{
    GAssert(endorsement != nullptr, __FILE__, __LINE__);
    if (!endorsement)
        return;
    // The old window is deleted before the new one is built, because the constructor takes over
    // PTheWindow.
    delete PTheWindow.Get();
    new GUI_Endorsements(endorsement);
}

std::string GUI_Endorsements::ResultText(float fameShare)
{
    // When PercentOf gives zero or less, the page shows the no-effect text. A positive result puts
    // the formatted share into the negative-effect text in place of <AMOUNT>.
    const int percent = PercentOf(double(fameShare));
    if (percent <= 0)
        return GTranslation::GetString("ENDORSEMENT_NOEFFECT");
    std::string text = GTranslation::GetString("ENDORSEMENT_NEGATIVE_EFFECT");
    GTranslation::ReplaceToken(text, "<AMOUNT>", FormatPercent(double(fameShare)));
    return text;
}

GUI_Endorsements::GUI_Endorsements(SIM_Endorsement* endorsement) : endorsement_(endorsement)
{
    PTheWindow = this;
    AddToGUI();
    MakeFullScreenWindow();
    GUI_GetFader()->StartFade(GUI_ScreenFader::FADE_IN);
    // On a screen 1024 wide, cx is 512, so Accept spans 212 to 462, Reject 562 to 812 and Finish
    // 412 to 612, all on the row from 650 to 670.
    const float cx = D3DEngine::W / 2.0f;
    struct Spec {
        GUI_ButtonText** button;
        const char* label;
        const char* tooltip;
        GUI_Callback callback;
        float left, right;
    };
    const Spec buttons[] = {
        {&accept_, "ENDORSEMENT_ACCEPT", "ENDORSEMENT_ACCEPT_TOOLTIP", &GUI_Endorsements::Accept, cx - 300.0f, cx - 50.0f},
        {&reject_, "ENDORSEMENT_REJECT", "ENDORSEMENT_REJECT_TOOLTIP", &GUI_Endorsements::Reject, cx + 50.0f, cx + 300.0f},
        {&finish_, "ENDORSEMENT_FINISH", "ENDORSEMENT_FINISH_TOOLTIP", &GUI_Endorsements::Finish, cx - 100.0f, cx + 100.0f},
    };
    for (const Spec& b : buttons) {
        *b.button = new GUI_ButtonText(b.label, b.callback, 0);
        (*b.button)->SetTooltip(b.tooltip, 60);
        (*b.button)->SetPosition(b.left, 650.0f, b.right, 670.0f);
        AddButton(*b.button);
    }
    // Finish shares the others' row and stays hidden until an accept hides Accept and Reject.
    finish_->SetVisible(false);

    advice_ = GTranslation::GetString("ENDORSEMENT_ADVICE");
    GTranslation::ReplaceToken(advice_, "<BANDNAME>", SIM_GetBand()->GetName());
    title_ = GTranslation::GetString("ENDORSEMENT_TITLE");
    offerLabel_ = GTranslation::GetString("ENDORSEMENT_OFFER");
    amount_ = FormatMoney(double(endorsement->GetAmount()));
    text_ = endorsement->GetText();
    background_.SetTexture("leather.jpg");
    contract_.width = 220.0f;
    contract_.height = 150.0f;
    contract_.SetTexture("endorsement_contract.png");

    GUI_GetGUI()->SetInputHandler(this);
    // Offered during the night: the morning's page waits until the offer is answered.
    GUI_GetGameLink()->PostponeDailyOptions(this);
}

GUI_Endorsements::~GUI_Endorsements()
{
    // A fade started by Reject or Finish drops its Close callback here, so that callback cannot
    // run after this window is deleted.
    GUI_GetFader()->CancelCallback(&GUI_Endorsements::Close);
    GUI_GetGUI()->RemoveInputHandler(this);
}

SIM_Endorsement* GUI_Endorsements::LiveEndorsement() const
{
    // The stored endorsement is returned only while one of the two simulation lists still holds
    // it. Otherwise this gives null, so no answer reaches an endorsement those lists have dropped.
    for (const auto* list : {&SIM_Endorsement::All, &SIM_Endorsement::Offered})
        if (std::find(list->begin(), list->end(), endorsement_) != list->end())
            return endorsement_;
    return nullptr;
}

void GUI_Endorsements::Accept(intptr_t)
{
    GUI_Endorsements* offer = PTheWindow;
    if (!offer || offer->answered_)
        return;
    GUI_GetSounds()->PlaySound("data/sounds/cash.ogg", false);
    offer->AcceptEndorsement();
}

void GUI_Endorsements::AcceptEndorsement()
{
    // Setting answered_ first makes the Accept callback ignore any repeated click.
    answered_ = true;
    SIM_Endorsement* endorsement = LiveEndorsement();
    GAssert(endorsement != nullptr, __FILE__, __LINE__);
    // An endorsement that is no longer listed yields a share of zero, which is passed on to
    // ResultText.
    const float share = endorsement ? endorsement->Accept() : 0.0f;
    accepted_ = true;
    finish_->SetVisible(true);
    accept_->SetVisible(false);
    reject_->SetVisible(false);
    result_ = ResultText(share);
}

void GUI_Endorsements::Reject(intptr_t)
{
    GUI_Endorsements* offer = PTheWindow;
    if (!offer || offer->answered_)
        return;
    // Both flags are set so that neither Accept nor Finish acts while the fade runs.
    offer->answered_ = true;
    offer->leaving_ = true;
    if (SIM_Endorsement* endorsement = offer->LiveEndorsement())
        endorsement->Reject();
    GUI_GetFader()->StartFade(GUI_ScreenFader::FADE_OUT, &GUI_Endorsements::Close, 0);
}

void GUI_Endorsements::Finish(intptr_t)
{
    GUI_Endorsements* offer = PTheWindow;
    // Finish acts only after an accept, and only once; a fade already under way has set leaving_.
    if (!offer || !offer->accepted_ || offer->leaving_)
        return;
    offer->leaving_ = true;
    GUI_GetFader()->StartFade(GUI_ScreenFader::FADE_OUT, &GUI_Endorsements::Close, 0);
}

void GUI_Endorsements::Close(intptr_t)
{
    GUI_Endorsements* offer = PTheWindow;
    if (!offer)
        return;
    // The page held back for the offer is built now, under the offer that goes next.
    GUI_GetGameLink()->ResumeDailyOptions(offer);
    CloseWin(offer);
}

void GUI_Endorsements::Draw()
{
    const float W = D3DEngine::W;
    GetD3DEngine()->FillScreen(background_);
    // The base draw comes after the background fill, so the buttons lie on top of the leather.
    GUI_WindowBase::Draw();
    GDIText::AddChunk(0.0f, 100.0f, title_, kBoldFontName, 24, W, 1, 255, 255, 255);
    if (accepted_)
        DrawPostMortem();
    else
        DrawOffer();
    // The text queued by either page is rendered here in one pass.
    GDIText::RenderChunks(-1);
}

void GUI_Endorsements::DrawOffer()
{
    const float W = D3DEngine::W;
    contract_.PlaceLocal(W - 200.0f, 305.0f);
    contract_.Draw();
    GDIText::AddChunk(100.0f, 150.0f, advice_, kBoldFontName, 22, W - 200.0f, 0, 255, 255, 255);
    GDIText::AddChunk(100.0f, 300.0f, offerLabel_, kBoldFontName, 22, 390.0f, 0, 255, 255, 255);
    GDIText::AddChunk(500.0f, 300.0f, amount_, kBoldFontName, 22, 180.0f, 0, 255, 255, 255);
    GDIText::AddChunk(100.0f, 380.0f, text_, kBoldFontName, 22, W - 200.0f, 0, 255, 255, 255);
}

void GUI_Endorsements::DrawPostMortem()
{
    const float W = D3DEngine::W;
    // On the result page the contract is centred lower down; on the offer page it sits at the
    // right.
    contract_.PlaceLocal(W / 2.0f, 480.0f);
    contract_.Draw();
    GDIText::AddChunk(100.0f, 300.0f, result_, kBoldFontName, 22, W - 200.0f, 0, 255, 255, 255);
}
