/*
 * Runs auditions in two windows. The dialog keeps a snapshot of what it can offer (whether an
 * audition is affordable, with the refusal text, and the portrait of the member on each
 * instrument) and rebuilds its six buttons whenever a fresh snapshot differs. A free instrument's
 * button opens the picker and then deletes the dialog. The picker holds the audition in its
 * constructor, builds three candidate cards and up to two remarks. A hire, or a rejection of every
 * card, commits it, fades out and then deletes it and requests the day's end. Each card deletes
 * its musician unless hired, and a static list of live cards lets ForgetMusician detach a musician
 * deleted elsewhere.
 */
#include "mainscreen/GUI_Auditions.h"

#include "mainscreen/GUI_Attribute.h"

#include "career/SIM_SongElement.h"
#include "engine/GAssert.h"
#include "engine/GTranslation.h"
#include "engine/Utilities.h"
#include "engine/gfx/D3DEngine.h"
#include "engine/gfx/GDIText.h"
#include "mainscreen/GUI_Indicator.h"
#include "port/sdl/PortEvent.h"
#include "shell/GUI_Avatar.h"
#include "shell/GUI_DayEnd.h"
#include "shell/GUI_Fonts.h"
#include "shell/GUI_GUI.h"
#include "shell/GUI_HintHelp.h"
#include "shell/GUI_ScreenFader.h"
#include "shell/GUI_Sounds.h"
#include "shell/GUI_TextureCache.h"
#include "shell/GUI_Tooltip.h"
#include "shell/GUI_WindowBackground.h"
#include "shell/GUI_WindowManager.h"
#include "shell/Input.h"
#include "sim/SIM_Auditionee.h"
#include "sim/SIM_Band.h"
#include "sim/SIM_Musician.h"
#include "sim/SIM_Personality.h"
#include "sim/SIM_SIM.h"
#include "sim/SIM_Screens.h"

#include <algorithm>
#include <cstdio>

GUI_WindowSlot<GUI_Auditions> GUI_Auditions::PTheWindow;
GUI_WindowSlot<GUI_AuditionPicker> GUI_AuditionPicker::PTheWindow;
// The button that last played the hover sound; Build and the dialog's destructor null it before
// its button goes, so it does not point at a deleted button.
GUI_AuditionButton* GUI_AuditionButton::PHighlighted = nullptr;

namespace {

constexpr uint32_t kWhite = 0xFFFFFFFFu;

// Only the horizontal extent of r is used: its width is the text box width, and y is given
// separately.
void Centred(const tagRECT& r, float y, const std::string& text, int size)
{
    GDIText::AddChunk(float(r.left), y, text, kBoldFontName, size, float(r.right - r.left), 1, 255, 255, 255);
}

struct InstrumentRow {
    const char* picture;
    const char* tooltip;
};
// Indexed like buttons_ by instrument number; row 5 is never read because AddInstrumentButton
// gives that slot the player's avatar.
constexpr InstrumentRow kInstruments[6] = {
    {"audition_keyboard_h.jpg", "AUDITION_KEYBOARD_TOOLTIP"},
    {"audition_drums_h.jpg", "AUDITION_DRUMS_TOOLTIP"},
    {"audition_bass_h.jpg", "AUDITION_BASS_TOOLTIP"},
    {"audition_guitar_h.jpg", "AUDITION_GUITAR_TOOLTIP"},
    {"audition_saxophone_h.jpg", "AUDITION_SAXOPHONE_TOOLTIP"},
    {nullptr, nullptr}, // the player character's part: the rule says why it is not auditioned
};

// Tests the live mouse position on every call; nothing is cached.
bool MouseOver(GUI_ButtonBase* button)
{
    CInput* input = GetInput();
    return button->PtInside(input->MouseX(), input->MouseY());
}

} // namespace

// ---- instrument button --------------------------------------------------------------

GUI_AuditionButton::GUI_AuditionButton(const char* texture, GUI_Callback callback, intptr_t argument,
                                       const std::string& name)
    : GUI_IconButton(texture, callback, argument), name_(name)
{
}

// The sound plays only when the mouse is over a different button than last time; PHighlighted is
// not cleared on leaving, so moving off and back onto the same button stays silent.
void GUI_AuditionButton::Process()
{
    if (MouseOver(this) && PHighlighted != this) {
        PHighlighted = this;
        GUI_GetSounds()->PlaySound("data/sounds/mouseover.ogg", false);
    }
    GUI_IconButton::Process();
}

void GUI_AuditionButton::Draw()
{
    GUI_IconButton::Draw();
    const tagRECT& r = GetRect();
    // Occupied instruments are made unselectable in AddInstrumentButton, so they get no hover
    // outline.
    if (MouseOver(this) && selectable_) {
        BaseSprite outline(r);
        outline.Frame(kWhite);
    }
    // The name strip is inset 16 px at each side and sits 2 px above the bottom, 14 px tall, drawn
    // as a light grey fill with a dark frame and black text.
    tagRECT strip {r.left + 16, r.bottom - 16, r.right - 16, r.bottom - 2};
    GetD3DEngine()->FillRect(strip, 0xFFE0E0E0u);
    BaseSprite frame(strip);
    frame.Frame(0xFF404040u);
    GDIText::AddChunk(float(strip.left), float(strip.top), name_, kBoldFontName, 12, float(strip.right - strip.left),
                      1, 0, 0, 0);
}

// ---- auditions dialog ---------------------------------------------------------------

void GUI_Auditions::Create()
{
    // The constructor stores itself in PTheWindow, which is how a later Create or ChooseInstrument
    // finds it to delete it.
    delete PTheWindow.Get();
    new GUI_Auditions;
}

GUI_Auditions::GUI_Auditions() : GUI_Dialog(true)
{
    PTheWindow = this;
    SetSize(600.0f, 520.0f);
    PlaceCentral();
    SetTitle(GTranslation::GetString("AUDITIONS_TITLE"));
    AddToGUI();
    // It reads what it offers whenever it is drawn, so it may stay open into another day.
    SetCloseAtDayEnd(false);
    // This snapshot becomes offer_, which Draw compares with a fresh one on every frame.
    Build(CurrentOffer());
    GUI_HintHelp::Launch("audition", this);
}

// Only instruments 0 to 4 are read; slot 5 is the player's. Equality compares the flag, the
// refusal text and all five portrait names, so a change in any of them makes Draw rebuild.
GUI_Auditions::Offer GUI_Auditions::CurrentOffer()
{
    Offer offer;
    const SIM_Permit may = SIM_Auditionee::MayHoldAuditions();
    offer.affordable = may.ok;
    offer.refusal = may.why;
    SIM_Band* band = SIM_GetBand();
    for (int i = 0; i < 5; ++i)
        if (band->HasInstrument(INSTRUMENT(i)))
            if (const SIM_Musician* member = band->GetFirstMember(INSTRUMENT(i)))
                offer.members[i] = member->GetPortraitTexture();
    return offer;
}

void GUI_Auditions::Build(const Offer& offer)
{
    // Each old button is unhighlighted and removed from the button list before it is deleted, and
    // its slot is nulled so the destructor and a later Build skip it.
    for (GUI_AuditionButton*& button : buttons_) {
        if (!button)
            continue;
        if (GUI_AuditionButton::PHighlighted == button)
            GUI_AuditionButton::PHighlighted = nullptr;
        RemoveButton(button);
        delete button;
        button = nullptr;
    }
    offer_ = offer;
    affordable_ = offer.affordable;
    chooseText_.clear();
    costText_.clear();
    noMoneyText_.clear();
    // The client area is refreshed before the grid below is laid out from it.
    UpdateClientArea();
    if (affordable_) {
        for (int i = 0; i < 6; ++i)
            AddInstrumentButton(i);
        chooseText_ = GTranslation::GetString("AUDITIONS_CHOOSE_TEXT");
        costText_ = std::string(GTranslation::GetString("AUDITIONS_COST")) + " " + FormatMoney(SIM_Auditionee::GetAuditionCost());
        const tagRECT& c = GetClientArea();
        // A 3 by 2 grid of square cells below the two text lines: with a client width of 570, cell
        // is 190, and button 4 (column 1, row 1) spans left+200 to left+370 across and top+258 to
        // top+428 down, 170 px square.
        const int cell = (c.right - c.left) / 3;
        for (int i = 0; i < 6; ++i) {
            const int x = c.left + (i % 3) * cell;
            const int y = c.top + 58 + (i / 3) * cell;
            buttons_[i]->SetPosition(float(x + 10), float(y + 10), float(x + cell - 10), float(y + cell - 10));
            buttons_[i]->PlaceSprite();
        }
    } else {
        // With no affordable audition, no buttons are made and only the refusal is drawn.
        noMoneyText_ = offer.refusal;
    }
}

// Only the highlight pointer is cleared here; the buttons are not deleted in this destructor.
GUI_Auditions::~GUI_Auditions()
{
    for (GUI_AuditionButton* button : buttons_)
        if (button && GUI_AuditionButton::PHighlighted == button)
            GUI_AuditionButton::PHighlighted = nullptr;
}

void GUI_Auditions::AddInstrumentButton(int i)
{
    SIM_Band* band = SIM_GetBand();
    const INSTRUMENT instrument = INSTRUMENT(i);
    const std::string name = GetInstrumentName(instrument);
    GUI_AuditionButton* button = nullptr;
    // The avatar button has no callback, so clicking it does nothing; its tool tip is the rule's
    // reason.
    if (i == 5) {
        // The player sings: vocals are never auditioned.
        button = new GUI_AuditionButton(GUI_GetAvatar()->GetTexture().c_str(), nullptr, 0, name);
        button->SetRawTooltip(SIM_Auditionee::MayAudition(instrument).why, 0);
    } else if (band->HasInstrument(instrument)) {
        SIM_Musician* member = band->GetFirstMember(instrument);
        // If HasInstrument and GetFirstMember disagree, the assert reports it and the button gets
        // an empty portrait name.
        GAssert(member != nullptr, __FILE__, __LINE__);
        const std::string portrait = member ? member->GetPortraitTexture() : std::string();
        button = new GUI_AuditionButton(portrait.c_str(), nullptr, 0, name);
        button->SetRawTooltip(SIM_Auditionee::MayAudition(instrument).why, 0);
        button->SetSelectable(false);
    } else {
        // The instrument number travels as the callback argument to ChooseInstrument.
        button = new GUI_AuditionButton(kInstruments[i].picture, ChooseInstrument, i, name);
        button->SetTooltip(kInstruments[i].tooltip, 0);
    }
    buttons_[i] = button;
    AddButton(button);
}

void GUI_Auditions::ChooseInstrument(intptr_t instrument)
{
    // Only the open dialog's free buttons lead here; anything else is refused. The cash
    // is looked at again: it may have gone since the dialog opened.
    if (!PTheWindow || instrument < 0 || instrument > 4 || !SIM_Auditionee::CanAudition(INSTRUMENT(instrument)))
        return;
    // The picker is made before the dialog goes; if no candidate came it has already deleted
    // itself, and the dialog still closes.
    GUI_AuditionPicker::Create(INSTRUMENT(instrument));
    delete PTheWindow.Get();
}

void GUI_Auditions::Draw()
{
    // For example, when cash falls below the cost, affordable turns false and Build drops the
    // buttons for the refusal text.
    if (const Offer now = CurrentOffer(); !(now == offer_))
        Build(now);
    GUI_Dialog::Draw();
    const tagRECT& r = GetRect();
    const tagRECT& c = GetClientArea();
    if (affordable_) {
        Centred(r, float(c.top + 12), chooseText_, 16);
        Centred(r, float(c.top + 32), costText_, 16);
    } else {
        Centred(r, GetCenterY(), noMoneyText_, 16);
    }
    GDIText::RenderChunks(-1);
}

// ---- picker -------------------------------------------------------------------------

void GUI_AuditionPicker::Create(INSTRUMENT instrument)
{
    // Deleting the previous picker first keeps PTheWindow to a single picker.
    delete PTheWindow.Get();
    auto* picker = new GUI_AuditionPicker(instrument);
    // No candidate came (the table has none for the instrument, already reported): there
    // was no audition, so nothing was paid and the day goes on.
    if (!picker->HasCandidate())
        delete picker;
}

bool GUI_AuditionPicker::HasCandidate() const
{
    // Null slots are skipped because cards_ starts all null.
    for (const GUI_Auditionee* card : cards_)
        if (card && card->GetMusician())
            return true;
    return false;
}

GUI_AuditionPicker::GUI_AuditionPicker(INSTRUMENT instrument) : GUI_Dialog(false), instrument_(instrument)
{
    PTheWindow = this;
    MakeFullScreenWindow();
    SetTitle(GTranslation::GetString("AUDITIONPICKER_TITLE"));
    UpdateClientArea();
    const tagRECT& c = GetClientArea();
    const int cell = (c.right - c.left) / 3;
    // The audition is held (and paid for) as the picker opens.
    const SIM_Auditionee::Candidates candidates = SIM_Auditionee::HoldAudition(instrument);
    for (int k = 0; k < 3; ++k) {
        // Each card registers itself in LiveCards as it is built, so card k sees the musicians of
        // cards built before it when deciding whether to show its song skill.
        cards_[k] = new GUI_Auditionee(candidates[size_t(k)]);
        // Cards fill thirds of the client width with 5 px gaps and a fixed height from 150 to 660.
        cards_[k]->SetPosition(float(c.left + k * cell + 5), 150.0f, float(c.left + (k + 1) * cell - 5), 660.0f);
        AddChild(cards_[k]);
    }
    GUI_GetSounds()->PlayInstrument(instrument);
    GenerateAdvice();
    // The cash sound plays only if some candidate came.
    if (HasCandidate())
        GUI_GetSounds()->PlaySound("data/sounds/cash.ogg", false);
    GUI_GetFader()->StartFade(GUI_ScreenFader::FADE_IN);

    // Abilities 40, 80 and 60 give best 80 and bars 0.5, 1 and 0.75.
    float best = 0.0f;
    for (GUI_Auditionee* card : cards_)
        if (card->GetMusician() && card->GetMusician()->GetAbility() > best)
            best = card->GetMusician()->GetAbility();
    // Candidates without any ability all show an empty bar rather than a division by 0.
    for (GUI_Auditionee* card : cards_)
        card->SetRelativeAbility(best > 0.0f && card->GetMusician() ? card->GetMusician()->GetAbility() / best : 0.0f);
    GUI_HintHelp::Launch("audition picker", this);
    background_.SetTexture("leather.jpg");
    // The picker takes input handling, and HandleKey ignores every key.
    GUI_GetGUI()->SetInputHandler(this);
}

void GUI_AuditionPicker::GenerateAdvice()
{
    // Both slots are emptied first; a pair returned by Choose fills its slot only when it names a
    // member.
    first_ = {};
    second_ = {};
    std::vector<SIM_Musician*> candidates;
    for (GUI_Auditionee* card : cards_)
        if (card->GetMusician())
            candidates.push_back(card->GetMusician());
    const auto [best, next] = SIM_PotentialChemistryAdvice::Choose(SIM_GetBand()->GetMembers(), candidates);
    if (best.member)
        first_ = {best.member, best.candidate, best.GetAdvice()};
    if (next.member)
        second_ = {next.member, next.candidate, next.GetAdvice()};
}

void GUI_AuditionPicker::ForgetAdviceAbout(const SIM_Musician* candidate)
{
    // Each slot keeps its place: the remark left standing does not jump across the foot.
    for (Advice* advice : {&first_, &second_})
        if (candidate && advice->candidate == candidate)
            *advice = {};
}

void GUI_AuditionPicker::Continue(intptr_t)
{
    GUI_AuditionPicker* picker = PTheWindow;
    // Hire and Reject also refuse once committed_ is set, so the fade and Close start once.
    if (!picker || picker->committed_)
        return;
    // The decision is made: no second hire or rejection during the fade.
    picker->committed_ = true;
    GUI_GetFader()->StartFade(GUI_ScreenFader::FADE_OUT, Close, 0);
}

void GUI_AuditionPicker::Close(intptr_t)
{
    // A picker torn down by a new game or a load ends no day.
    if (!PTheWindow)
        return;
    delete PTheWindow.Get();
    // The day end is requested only after the picker has been deleted.
    GUI_DayEnd::Request();
}

void GUI_AuditionPicker::CheckRejections()
{
    GUI_AuditionPicker* picker = PTheWindow;
    if (!picker)
        return;
    // Any card not REJECTED stops the check; cards that came without a musician start as REJECTED,
    // so two empty cards and one rejection end the day.
    for (GUI_Auditionee* card : picker->cards_)
        if (card->GetDecision() != GUI_Auditionee::REJECTED)
            return;
    Continue(0);
}

void GUI_AuditionPicker::DrawAdvice(const Advice& advice, float x, float y)
{
    if (!advice.member)
        return;
    // The texture is unset so the 69.33 px frame draws untextured behind the 64 px portrait placed
    // at the same point.
    BaseSprite frame;
    frame.width = frame.height = 69.33f;
    frame.PlaceLocal(x, y);
    GetD3DEngine()->SetTexture(0, 0u);
    frame.Draw();
    CTexturedSprite portrait;
    portrait.width = portrait.height = 64.0f;
    portrait.SetTexture(advice.member->GetPortraitTexture());
    portrait.PlaceLocal(x, y);
    portrait.Draw();
    // The remark starts 16 px right of the frame at a fixed height of H - 90, wrapped at 330 px.
    GDIText::AddChunk(frame.Right() + 16.0f, D3DEngine::H - 90.0f, advice.text, kBoldFontName, 16, 330.0f, 0, 255,
                      255, 255);
}

void GUI_AuditionPicker::KeepClearAreas(std::vector<tagRECT>& out) const
{
    const int W = int(D3DEngine::W), H = int(D3DEngine::H);
    // The title's font and size match those Draw uses for it.
    out.push_back(CentredLineArea(GetTitle(), kBoldFontName, 38, 60));
    // The bottom 100 px are kept only while a remark is on show.
    if (first_.member || second_.member)
        out.push_back({0, H - 100, W, H});
}

void GUI_AuditionPicker::Draw()
{
    const float h = D3DEngine::H;
    // The title is flushed before the cards draw; the second flush covers the remarks' text.
    GetD3DEngine()->FillScreen(background_);
    GDIText::AddChunk(0.0f, 60.0f, GetTitle(), kBoldFontName, 38, D3DEngine::W, 1, 255, 255, 255);
    GDIText::RenderChunks(-1);
    DrawChildren();
    DrawButtons();
    DrawAdvice(first_, 75.0f, h - 65.0f);
    DrawAdvice(second_, 620.0f, h - 65.0f);
    GDIText::RenderChunks(-1);
}

// ---- candidate card -----------------------------------------------------------------

GUI_Auditionee::GUI_Auditionee(SIM_Musician* musician) : musician_(musician)
{
    // Registers first so cards built later see this one; a null musician is reported but still
    // handled below.
    LiveCards().push_back(this);
    GAssert(musician != nullptr, __FILE__, __LINE__);
    // The frame is 162.5 px against a 150 px portrait, leaving 6.25 px of frame on each side.
    frame_.width = frame_.height = 1.0833334f * 150.0f;
    portrait_.width = portrait_.height = 150.0f;
    rejected_.SetTexture("rejected.dds");
    rejected_.width = 220.0f;
    rejected_.height = 110.0f;
    rejected_.Rotate(340.0f);
    // The card's own address is the callback argument; Hire and Reject cast it back and check its
    // parent is the open picker.
    hire_ = new GUI_IconButton("audition_hire.dds", Hire, reinterpret_cast<intptr_t>(this));
    hire_->SetHighlightTexture("audition_hire_h.dds");
    hire_->SetTooltip("AUDITIONEE_HIRE_TOOLTIP", 0);
    AddButton(hire_);
    reject_ = new GUI_IconButton("audition_reject.dds", Reject, reinterpret_cast<intptr_t>(this));
    reject_->SetHighlightTexture("audition_reject_h.dds");
    reject_->SetTooltip("AUDITIONEE_REJECT_TOOLTIP", 0);
    AddButton(reject_);
    abilityLabel_ = GTranslation::GetString("AUDITIONEE_ABILITY");
    // The bar is relative to the best of the three: its tool tip says so.
    abilityTip_ = std::make_unique<GUI_Tooltip>(GTranslation::GetString("AUDITIONEE_ABILITY_TOOLTIP"), 30);
    abilityTip_->SetMode(GUI_Tooltip::PLACED);
    songSkillLabel_ = GTranslation::GetString("AUDITIONEE_SONGSKILL");
    personalitiesLabel_ = GTranslation::GetString("AUDITIONEE_PERSONALITIES");
    if (!musician_) {
        // No candidate left for the instrument: the card shows nothing to decide on.
        hire_->SetVisible(false);
        // With nothing to decide, the card counts as rejected for CheckRejections, and Draw hides
        // both buttons.
        decision_ = REJECTED;
        return;
    }
    portrait_.SetTexture(musician_->GetPortraitTexture());
    if (SIM_SongElement* element = musician_->GetSongElement()) {
        std::vector<const SIM_Musician*> before;
        for (const GUI_Auditionee* card : LiveCards())
            if (card != this)
                before.push_back(card->musician_);
        // Song skill is shown only if BringsNewSkill finds it among the other live cards'
        // musicians.
        showSongSkill_ = SIM_Auditionee::BringsNewSkill(musician_, before);
        songElementName_ = element->GetGUIName();
    }
    strips_ = GUI_PersonalityStrip::AddStrips(this, musician_);
}

GUI_Auditionee::~GUI_Auditionee()
{
    LiveCards().erase(std::remove(LiveCards().begin(), LiveCards().end(), this), LiveCards().end());
    // A hired musician belongs to the band and is left alone; a pointer cleared by ForgetMusician
    // makes this delete nothing.
    SIM_Musician* own = decision_ != HIRED ? musician_ : nullptr;
    musician_ = nullptr;
    delete own;
}

std::vector<GUI_Auditionee*>& GUI_Auditionee::LiveCards()
{
    static std::vector<GUI_Auditionee*> cards;
    return cards;
}

void GUI_Auditionee::ForgetMusician(const SIM_Musician* musician)
{
    // A null musician is ignored so it cannot match cards whose musician is already cleared.
    if (!musician)
        return;
    for (GUI_Auditionee* card : LiveCards()) {
        if (card->musician_ == musician) {
            card->musician_ = nullptr;
            if (card->decision_ == UNDECIDED)
                card->decision_ = REJECTED;
        }
    }
}

void GUI_Auditionee::Hire(intptr_t argument)
{
    GUI_AuditionPicker* picker = GUI_AuditionPicker::PTheWindow;
    auto* card = reinterpret_cast<GUI_Auditionee*>(argument);
    // Refuses unless the picker is open and uncommitted, the card is its child, undecided and
    // still has a musician.
    if (!picker || picker->IsCommitted() || !card || card->GetParent() != picker || card->decision_ != UNDECIDED ||
        !card->musician_)
        return;
    card->decision_ = HIRED;
    // From here the band holds the musician, and the destructor skips it because decision_ is
    // HIRED.
    SIM_GetBand()->AddMusician(card->musician_);
    GUI_AuditionPicker::Continue(0);
}

void GUI_Auditionee::Reject(intptr_t argument)
{
    GUI_AuditionPicker* picker = GUI_AuditionPicker::PTheWindow;
    auto* card = reinterpret_cast<GUI_Auditionee*>(argument);
    if (!picker || picker->IsCommitted() || !card || card->GetParent() != picker || card->decision_ != UNDECIDED)
        return;
    card->decision_ = REJECTED;
    // The remarks go before the check, and the sigh plays even when this rejection has just
    // started the fade.
    picker->ForgetAdviceAbout(card->musician_);
    GUI_AuditionPicker::CheckRejections();
    GUI_GetSounds()->PlaySound("data/sounds/male_sigh.ogg", false);
}

void GUI_Auditionee::ProcessInput()
{
    GUI_WindowBase::ProcessInput();
    CInput* input = GetInput();
    const float x = input->MouseX(), y = input->MouseY();
    // Uses the area from the last Draw; before any draw it is all zero, so the width test fails.
    if (decision_ != REJECTED && musician_ && abilityArea_.right > abilityArea_.left &&
        x >= float(abilityArea_.left) && x < float(abilityArea_.right) && y >= float(abilityArea_.top) &&
        y < float(abilityArea_.bottom)) {
        abilityTip_->Ping();
        abilityTip_->AutoPosition();
    }
}

void GUI_Auditionee::Draw()
{
    const tagRECT& r = GetRect();
    GUI_WindowBackground::DrawTiled(r, TEX_WINDOW_CLIENT, 32.0f, 1.0f);
    // The buttons are placed on every draw from the current rect: 60 px squares 20 px in from the
    // bottom corners.
    hire_->SetPosition(float(r.left + 20), float(r.bottom - 80), float(r.left + 80), float(r.bottom - 20));
    reject_->SetPosition(float(r.right - 80), float(r.bottom - 80), float(r.right - 20), float(r.bottom - 20));
    hire_->PlaceSprite();
    reject_->PlaceSprite();
    const bool open = decision_ == UNDECIDED && musician_;
    hire_->SetVisible(open);
    reject_->SetVisible(open);
    GUI_WindowBase::Draw();
    const float cx = GetCenterX();
    if (musician_)
        Centred(r, float(r.top + 12), musician_->GetFullName(), 21);
    frame_.PlaceLocal(cx, float(r.top + 120));
    portrait_.PlaceLocal(cx, float(r.top + 120));
    tagRECT shadow {int(frame_.Left()), int(frame_.Top()), int(frame_.Right()), int(frame_.Bottom())};
    GUI_WindowBackground::DrawDropShadow(TEX_SQ_DROPSHADOW, shadow, 16.0f, 8);
    GetD3DEngine()->SetTexture(0, 0u);
    frame_.Draw();
    if (musician_)
        portrait_.Draw();
    // Below the portrait: label at +20, bar 21 px lower, then +40 for song skill, +20 its element,
    // +30 personalities, +30 the strips at 25 px steps, so three strips take 75 px.
    float y = portrait_.Bottom() + 20.0f;
    if (decision_ != REJECTED) {
        Centred(r, y, abilityLabel_, 18);
        GDIText::RenderChunks(-1);
        GUI_ValueBar::DrawSmallBar(cx - 58.5f, y + 21.0f, relativeAbility_);
        abilityArea_ = {r.left + 16, int(y), r.right - 16, int(y + 21.0f + GUI_ValueBar::kSmallHeight)};
        abilityTip_->Draw();
        y += 40.0f;
        if (showSongSkill_)
            Centred(r, y, songSkillLabel_, 18);
        y += 20.0f;
        if (showSongSkill_)
            Centred(r, y, songElementName_, 16);
        y += 30.0f;
        Centred(r, y, personalitiesLabel_, 18);
        y += 30.0f;
        for (GUI_PersonalityStrip* strip : strips_) {
            strip->SetPosition(float(r.left + 16), y, float(r.right - 16), y + 23.0f);
            y += 25.0f;
        }
        DrawChildren();
    }
    GDIText::RenderChunks(-1);
    // The stamp is drawn after the text flush, only while the card still has a musician.
    if (decision_ == REJECTED && musician_) {
        rejected_.PlaceLocal(cx, GetCenterY());
        rejected_.Draw();
    }
}
