// The day's activity screens through the real game: auditions and the picker, the
// rehearsal room chooser and its result, the relax chooser and result, the night out.
// Each flow is driven by real clicks and keys and must end the day exactly once and
// charge exactly once, with Escape safe at every stage.
#include "career/SIM_Rehearsal.h"
#include "career/SIM_RehearsalVenue.h"
#include "career/SIM_Relax.h"
#include "career/SIM_RelaxVenue.h"
#include "engine/GTranslation.h"
#include "engine/Utilities.h"
#include "engine/gfx/D3DEngine.h"
#include "engine/gfx/GDIText.h"
#include "harness/GameHarness.h"
#include "mainscreen/GUI_Attribute.h"
#include "mainscreen/GUI_Auditions.h"
#include "shell/GUI_BusinessDiscount.h"
#include "mainscreen/GUI_Rehearsal.h"
#include "mainscreen/GUI_RehearsalPostMortem.h"
#include "mainscreen/GUI_Relax.h"
#include "mainscreen/GUI_DailyOptions.h"
#include "menus/GUI_YearlyReview.h"
#include "sim/SIM_Date.h"
#include "mainscreen/GUI_Socialise.h"
#include "port/sdl/PortEvent.h"
#include "savegame/SIM_LoadGame.h"
#include "savegame/SIM_SaveGame.h"
#include "shell/GUI_ButtonTypes.h"
#include "shell/GUI_ConfirmDialog.h"
#include "shell/GUI_Fonts.h"
#include "shell/GUI_GUI.h"
#include "shell/GUI_HintHelp.h"
#include "shell/GUI_StandIn.h"
#include "shell/GUI_Tooltip.h"
#include "shell/GUI_WindowManager.h"
#include "sim/GAM_PlayBalancer.h"
#include "sim/SIM_Auditionee.h"
#include "sim/SIM_Band.h"
#include "sim/SIM_DailyOption.h"
#include "sim/SIM_Finances.h"
#include "sim/SIM_GlobalVariable.h"
#include "sim/SIM_Message.h"
#include "sim/SIM_Musician.h"
#include "sim/SIM_Personality.h"
#include "sim/SIM_SIM.h"

#include <algorithm>
#include <filesystem>

namespace {

class ActivityScreensTest : public GameHarness {
protected:
    bool Played(const std::string& path) const
    {
        for (const auto& p : audio.played)
            if (p.path.size() >= path.size() && p.path.compare(p.path.size() - path.size(), path.size(), path) == 0)
                return true;
        return false;
    }
    // The screen's once-only hint was launched; it is closed by its button so that it
    // takes no later click.
    void CloseHint(const char* key)
    {
        EXPECT_TRUE(GUI_HintHelp::Find(key)->shown) << key;
        CloseAnyHints();
    }
    // Hints the day's end brought up (timed hints) are put away before the next flow.
    void CloseAnyHints() { CloseHints(); }
    static int Days() { return SIM_GetSim()->GetTurnCount(); }
    static float Cash() { return SIM_GetFinances()->GetCash(); }
    static void SetCash(float c) { SIM_GetFinances()->SetCash(c); }
    static void SetValue(const char* key, float v) { SIM_GetGlobalVariables()->Set(key, v); }
    // The guitar candidates' picker, open with the cash to hire, its hints put away.
    GUI_AuditionPicker* OpenGuitarPicker()
    {
        SetCash(1000.0f);
        GUI_AuditionPicker::Create(INSTRUMENT_GUITAR);
        WaitFade();
        CloseHints();
        return GUI_AuditionPicker::PTheWindow;
    }
    static void HireThree()
    {
        for (INSTRUMENT i : {INSTRUMENT_DRUMS, INSTRUMENT_BASS, INSTRUMENT_GUITAR})
            Hire(i);
    }
    // Escape must reach neither the quit question nor anything beneath the screen.
    void EscapeIsHarmless()
    {
        PressKey(kKeyEscape);
        Step();
        EXPECT_EQ(GUI_ConfirmDialog::PTheWindow, nullptr);
    }
    // Frames after a flow finished: nothing more happens to the day or the cash.
    void ExpectSettled(int days, float cash)
    {
        Step(10);
        EXPECT_EQ(Days(), days);
        EXPECT_EQ(Cash(), cash);
    }
};

// ---- auditions ----------------------------------------------------------------------

// Every price shown is the price taken: the audition's fee as the dialog states it leaves
// the cash whole, with or without a businessman in the band (whose discount the shops show
// where it applies).
TEST_F(ActivityScreensTest, TheAuditionFeeShownIsTheFeeTaken)
{
    for (bool businessman : {false, true}) {
        SCOPED_TRACE(businessman ? "with a businessman" : "without");
        PutAwayDaysPage();
        SIM_GetBand()->ClearMembers();
        SIM_Musician* bassist = Hire(INSTRUMENT_BASS);
        if (businessman && !bassist->HasPersonality("businessman"))
            bassist->AddPersonality(SIM_Personality::GetByName("businessman"));
        ASSERT_EQ(SIM_GetFinances()->GetDiscount() > 0.0f, businessman);
        SetCash(1000.0f);
        GUI_Auditions::Create();
        WaitFade();
        CloseAnyHints();
        GUI_Auditions* dialog = GUI_Auditions::PTheWindow;
        ASSERT_NE(dialog, nullptr);
        const std::string shown = FormatMoney(SIM_Auditionee::GetAuditionCost());
        ASSERT_NE(dialog->GetCostText().find(shown), std::string::npos) << dialog->GetCostText();
        ClickCentre(dialog->GetButton(INSTRUMENT_GUITAR));
        WaitFade();
        CloseAnyHints();
        ASSERT_NE(GUI_AuditionPicker::PTheWindow, nullptr);
        EXPECT_EQ(FormatMoney(1000.0f - Cash()), shown);
        delete GUI_AuditionPicker::PTheWindow.Get();
        Step();
    }
}

TEST_F(ActivityScreensTest, AuditionDialogOffersOnlyFreeInstrumentsAndClosesForFree)
{
    // The cost is set here: another test of the same run may have changed it.
    SetValue("AUDITION_COST", 50.0f);
    Hire(INSTRUMENT_BASS);
    SetCash(1000.0f);
    const int days = Days();
    GUI_Auditions::Create();
    WaitFade();
    CloseHint("audition");
    GUI_Auditions* dialog = GUI_Auditions::PTheWindow;
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(dialog->IsAffordable());
    EXPECT_EQ(dialog->GetCostText(), "Hiring the hall and placing the advert costs " + FormatMoney(50.0));
    for (int i = 0; i < 6; ++i) {
        const bool free = i != INSTRUMENT_BASS && i != INSTRUMENT_VOCALS;
        EXPECT_EQ(dialog->GetButton(i)->GetCallback() != nullptr, free) << i;
        EXPECT_EQ(dialog->GetButton(i)->IsSelectable(), i != INSTRUMENT_BASS) << i;
        // A part that is not auditioned says why in the words of the rule that refuses it.
        const SIM_Permit rule = SIM_Auditionee::MayAudition(INSTRUMENT(i));
        EXPECT_EQ(rule.ok, free) << i;
        if (!free) {
            ASSERT_NE(dialog->GetButton(i)->GetTooltip(), nullptr) << i;
            EXPECT_EQ(dialog->GetButton(i)->GetTooltip()->GetText(), rule.why) << i;
        }
    }
    // Clicking the filled and the vocals buttons does nothing.
    ClickCentre(dialog->GetButton(INSTRUMENT_BASS));
    ClickCentre(dialog->GetButton(INSTRUMENT_VOCALS));
    EXPECT_EQ(GUI_AuditionPicker::PTheWindow, nullptr);
    Step();
    SaveArtifact("auditions.png");
    // Escape closes the dialog: no cost, no day.
    PressKey(kKeyEscape);
    Step(2);
    EXPECT_EQ(GUI_Auditions::PTheWindow, nullptr);
    EXPECT_EQ(Cash(), 1000.0f);
    EXPECT_EQ(Days(), days);
}

TEST_F(ActivityScreensTest, AuditionsNeedTheCostInCash)
{
    SetValue("AUDITION_COST", 50.0f); // another test of the same run may have changed it
    const struct {
        float cash;
        bool affordable;
    } cases[] = {{49.99f, false}, {50.0f, true}, {-10.0f, false}};
    for (const auto& c : cases) {
        SetCash(c.cash);
        GUI_Auditions::Create();
        Step();
        GUI_Auditions* dialog = GUI_Auditions::PTheWindow;
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->IsAffordable(), c.affordable) << c.cash;
        EXPECT_EQ(dialog->GetButton(0) != nullptr, c.affordable) << c.cash;
        // Out of reach, it says so in the words of the rule that decided it.
        const SIM_Permit rule = SIM_Auditionee::MayHoldAuditions();
        EXPECT_EQ(rule.ok, c.affordable) << c.cash;
        EXPECT_EQ(dialog->GetNoMoneyText(), rule.why) << c.cash;
    }
    SaveArtifact("auditions_nomoney.png");
}

TEST_F(ActivityScreensTest, AFullLineUpOffersNoInstrument)
{
    for (INSTRUMENT i : {INSTRUMENT_KEYBOARD, INSTRUMENT_DRUMS, INSTRUMENT_BASS, INSTRUMENT_GUITAR,
                         INSTRUMENT_SAXOPHONE})
        Hire(i);
    SetCash(1000.0f);
    GUI_Auditions::Create();
    Step();
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(GUI_Auditions::PTheWindow->GetButton(i)->GetCallback(), nullptr) << i;
}

// How a picker flow goes: the cards clicked in order ('h' hire, 'r' reject).
struct PickerFlow {
    const char* name;
    std::string clicks;
    bool hires;
};

TEST_F(ActivityScreensTest, PickerFlowsEndTheDayOnceAndChargeOnce)
{
    const PickerFlow flows[] = {
        {"hire", "h", true},
        {"reject_reject_hire", "rrh", true},
        {"reject_three", "rrr", false},
    };
    for (const PickerFlow& flow : flows) {
        SCOPED_TRACE(flow.name);
        PutAwayDaysPage(); // the last flow ended a day
        SetValue("AUDITION_COST", 75.0f);
        SetCash(1000.0f);
        const int days = Days();
        const size_t members = SIM_GetBand()->GetMembers().size();
        GUI_Auditions::Create();
        WaitFade();
        CloseHint("audition");
        ClickCentre(GUI_Auditions::PTheWindow->GetButton(INSTRUMENT_SAXOPHONE));
        WaitFade();
        CloseHint("audition picker");
        EXPECT_EQ(GUI_Auditions::PTheWindow, nullptr);
        GUI_AuditionPicker* picker = GUI_AuditionPicker::PTheWindow;
        ASSERT_NE(picker, nullptr);
        EXPECT_EQ(GUI_GetGUI()->GetInputHandler(), picker);
        EXPECT_EQ(Cash(), 1000.0f - SIM_Auditionee::GetAuditionCost());
        EXPECT_EQ(Cash(), 925.0f);
        EscapeIsHarmless();
        ASSERT_EQ(GUI_AuditionPicker::PTheWindow, picker);
        float best = 0.0f;
        for (int k = 0; k < 3; ++k)
            best = std::max(best, picker->GetCard(k)->GetRelativeAbility());
        EXPECT_FLOAT_EQ(best, 1.0f);
        if (flow.clicks.size() > 1)
            SaveArtifact("audition_picker.png");

        SIM_Musician* hired = nullptr;
        for (size_t k = 0; k < flow.clicks.size(); ++k) {
            GUI_Auditionee* card = picker->GetCard(int(k));
            if (flow.clicks[k] == 'h') {
                hired = card->GetMusician();
                ClickCentre(card->GetHireButton());
            } else {
                ClickCentre(card->GetRejectButton());
            }
            if (k + 1 < flow.clicks.size()) {
                Step();
                EXPECT_FALSE(picker->IsCommitted()); // two rejections leave it open
            }
        }
        if (flow.clicks.size() == 3 && !flow.hires) {
            Step();
            SaveArtifact("audition_picker_rejected.png");
        }
        EXPECT_TRUE(picker->IsCommitted());
        // During the fade: the remaining card's buttons and Escape change nothing.
        if (flow.clicks.size() < 3)
            ClickCentre(picker->GetCard(2)->GetHireButton());
        PressKey(kKeyEscape);
        EXPECT_EQ(Days(), days);
        WaitFade();
        EXPECT_EQ(GUI_AuditionPicker::PTheWindow, nullptr);
        EXPECT_EQ(Days(), days + 1);
        EXPECT_EQ(SIM_GetBand()->GetMembers().size(), members + (flow.hires ? 1 : 0));
        if (hired) {
            EXPECT_TRUE(SIM_GetBand()->IsMember(hired));
            // The new member can be let go again for the next flow.
            SIM_GetBand()->RemoveMusician(hired);
            delete hired;
        }
        const float after = Cash();
        ExpectSettled(days + 1, after);
    }
}

// The player's complaint: "I could share a tour bus with Billie Crawley" stayed at the foot
// of the picker after Billie Crawley was turned away. A remark goes with its hopeful; the
// one about another hopeful stays where it was.
TEST_F(ActivityScreensTest, RemarksAboutAHopefulGoWhenHeIsRejected)
{
    // One member, far from everyone: every pairing is worth a remark, the two farthest
    // hopefuls get one each.
    Hire(INSTRUMENT_BASS)->SetChemistry(0.0f);
    const float clash = SIM_GetGlobalVariables()->Get("RS_CHEMISTRY_CLASH_THRESHOLD");
    SetValue("RS_CHEMISTRY_CLASH_THRESHOLD", -1.0f);
    GUI_AuditionPicker* picker = OpenGuitarPicker();
    SetValue("RS_CHEMISTRY_CLASH_THRESHOLD", clash);
    ASSERT_NE(picker, nullptr);
    const auto cardOf = [picker](const SIM_Musician* candidate) -> GUI_Auditionee* {
        for (int k = 0; k < 3; ++k)
            if (picker->GetCard(k)->GetMusician() == candidate)
                return picker->GetCard(k);
        return nullptr;
    };
    const auto remarkedOn = [picker](int slot) { return picker->GetAdvice(slot).candidate; };
    const auto says = [picker](int slot, const SIM_Musician* candidate) {
        return picker->GetAdvice(slot).text.find(candidate->GetFullName()) != std::string::npos;
    };
    const SIM_Musician* first = remarkedOn(0);
    const SIM_Musician* second = remarkedOn(1);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    ASSERT_NE(first, second);
    EXPECT_TRUE(says(0, first)) << picker->GetAdvice(0).text;
    EXPECT_TRUE(says(1, second)) << picker->GetAdvice(1).text;
    const std::string secondRemark = picker->GetAdvice(1).text;
    // Where each remark stands at the foot: its speaker's framed portrait and its words.
    const int H = int(D3DEngine::H);
    const tagRECT firstPlace {30, H - 100, 500, H}, secondPlace {575, H - 100, int(D3DEngine::W), H};
    const auto lightAt = [this](const tagRECT& place) {
        MoveMouse(512.0f, 100.0f); // no tip over the foot
        Step(2);
        return LightPixels(CaptureFrame(), place);
    };
    const int secondLight = lightAt(secondPlace);
    ASSERT_GT(lightAt(firstPlace), 300);
    ASSERT_GT(secondLight, 300);
    // The hopeful no remark is about: turning him away changes none.
    for (int k = 0; k < 3; ++k) {
        GUI_Auditionee* card = picker->GetCard(k);
        if (card->GetMusician() != first && card->GetMusician() != second) {
            ClickCentre(card->GetRejectButton());
            Step();
        }
    }
    EXPECT_EQ(remarkedOn(0), first);
    EXPECT_EQ(remarkedOn(1), second);
    // The first remark's hopeful turned away: his remark goes, the other stays as it was.
    ClickCentre(cardOf(first)->GetRejectButton());
    Step();
    EXPECT_EQ(picker->GetAdvice(0).member, nullptr);
    EXPECT_EQ(picker->GetAdvice(0).text, "");
    EXPECT_EQ(remarkedOn(1), second);
    EXPECT_EQ(picker->GetAdvice(1).text, secondRemark);
    EXPECT_LT(lightAt(firstPlace), 50) << "his remark is still drawn";
    EXPECT_NEAR(lightAt(secondPlace), secondLight, 50);
    SaveArtifact("audition_picker_remark_gone.png");
    // The last hopeful hired: the picker closes as ever.
    ClickCentre(cardOf(second)->GetHireButton());
    WaitFade();
    EXPECT_EQ(GUI_AuditionPicker::PTheWindow, nullptr);
}

TEST_F(ActivityScreensTest, CardsShowPersonalityStripsAndSayWhatTheAbilityBarMeasures)
{
    GUI_AuditionPicker* picker = OpenGuitarPicker();
    ASSERT_NE(picker, nullptr);
    Step();
    // Each card lists its candidate's traits as strips, each with its description.
    GUI_PersonalityStrip* described = nullptr;
    for (int k = 0; k < 3; ++k) {
        GUI_Auditionee* card = picker->GetCard(k);
        const auto& traits = card->GetMusician()->GetPersonalities();
        ASSERT_EQ(card->GetStrips().size(), traits.size()) << k;
        for (size_t i = 0; i < traits.size(); ++i) {
            GUI_PersonalityStrip* strip = card->GetStrips()[i];
            EXPECT_EQ(strip->GetParent(), card);
            EXPECT_EQ(strip->GetDisplayName(), traits[i]->GetGUIName());
            EXPECT_FALSE(strip->GetTooltip()->GetText().empty());
            EXPECT_EQ(strip->GetRect().left, card->GetRect().left + 16);
            if (i > 0) {
                EXPECT_EQ(strip->GetRect().top, card->GetStrips()[i - 1]->GetRect().top + 25);
            }
            if (!described)
                described = strip;
        }
    }
    ASSERT_NE(described, nullptr);
    Hover(float(described->GetCenterX()), float(described->GetCenterY()), 60);
    EXPECT_GT(described->GetTooltip()->GetLevel(), 0.5f);
    SaveArtifact("audition_picker_trait.png");

    // The ability bar is relative to the best of the three, and its tool tip says so.
    GUI_Auditionee* card = picker->GetCard(1);
    const tagRECT area = card->GetAbilityArea();
    ASSERT_GT(area.right, area.left);
    EXPECT_NE(card->GetAbilityTooltip()->GetText().find("best of these three"), std::string::npos);
    Hover(float(area.left + area.right) / 2.0f, float(area.bottom - 4), 60);
    EXPECT_GT(card->GetAbilityTooltip()->GetLevel(), 0.5f);
    SaveArtifact("audition_picker_ability.png");
}

// Each tool tip of a card comes up beside the pointer that rests on its control, one
// control after another as a player moves along the cards.
TEST_F(ActivityScreensTest, EveryCardsToolTipsComeUpBesideThePointer)
{
    GUI_AuditionPicker* picker = OpenGuitarPicker();
    ASSERT_NE(picker, nullptr);
    Step();
    struct Spot {
        std::string what;
        float x, y;
        const GUI_Tooltip* tip;
    };
    std::vector<Spot> spots;
    for (int k = 0; k < 3; ++k) {
        GUI_Auditionee* card = picker->GetCard(k);
        const std::string name = "card " + std::to_string(k) + " ";
        const tagRECT area = card->GetAbilityArea();
        spots.push_back({name + "ability", float(area.left + area.right) / 2.0f, float(area.bottom - 4),
                         card->GetAbilityTooltip()});
        for (GUI_PersonalityStrip* strip : card->GetStrips())
            spots.push_back({name + strip->GetDisplayName(), strip->GetCenterX(), strip->GetCenterY(), strip->GetTooltip()});
        for (GUI_IconButton* button : {card->GetHireButton(), card->GetRejectButton()})
            spots.push_back({name + "button", button->GetCenterX(), button->GetCenterY(), button->GetTooltip()});
    }
    for (const Spot& spot : spots) {
        SCOPED_TRACE(spot.what);
        ASSERT_NE(spot.tip, nullptr);
        Hover(spot.x, spot.y, 60);
        ASSERT_GT(spot.tip->GetShownLevel(), 0.5f);
        const tagRECT r = spot.tip->GetRect();
        const float dx = std::max({float(r.left) - spot.x, 0.0f, spot.x - float(r.right)});
        const float dy = std::max({float(r.top) - spot.y, 0.0f, spot.y - float(r.bottom)});
        EXPECT_FALSE(dx == 0.0f && dy == 0.0f) << "the tip lies under the pointer";
        EXPECT_LE(std::max(dx, dy), GUI_Tooltip::POINTER_CLEARANCE + 16.0f)
            << "the tip at " << r.left << "," << r.top << " is away from the pointer at " << spot.x << "," << spot.y;
    }
}

// A load or a new game deletes every musician before the screens close: the candidates
// of a picker still open are deleted once, and no card keeps a pointer to one.
TEST_F(ActivityScreensTest, CandidatesOfAnOpenPickerAreDeletedOnceByALoadOrANewGame)
{
    const std::string save = SIM_GetSaveGame()->Compose();
    for (const bool load : {true, false}) {
        SCOPED_TRACE(load ? "load" : "new game");
        GUI_AuditionPicker* picker = OpenGuitarPicker();
        ASSERT_NE(picker, nullptr);
        ASSERT_NE(picker->GetCard(0)->GetMusician(), nullptr);
        if (load) {
            ASSERT_TRUE(SIM_GetLoadGame()->LoadFromText(save));
        } else {
            GetGame()->StartNewGame();
        }
        WaitFade();
        Step(2);
        EXPECT_EQ(GUI_AuditionPicker::PTheWindow, nullptr);
        for (SIM_Musician* m : SIM_Musician::All)
            EXPECT_TRUE(SIM_GetBand()->IsMember(m)) << m->GetFullName();
    }
}

TEST_F(ActivityScreensTest, NoAuditionIsHeldOrPaidWithoutCashOrCandidates)
{
    // The cash went after the dialog opened: the instrument is refused.
    SetCash(1000.0f);
    const int days = Days();
    GUI_Auditions::Create();
    WaitFade();
    CloseHints();
    SetCash(10.0f);
    ClickCentre(GUI_Auditions::PTheWindow->GetButton(INSTRUMENT_GUITAR));
    Step();
    EXPECT_EQ(GUI_AuditionPicker::PTheWindow, nullptr);
    EXPECT_EQ(Cash(), 10.0f);
    PressKey(kKeyEscape);
    Step();

    // No candidate for the instrument at all (each missing one reported): nothing is paid
    // and the day goes on.
    resources.Write(SIM_Auditionee::File, "Candidates\nColumns\n#,KEYBOARD,FEMALE,ambition,3.5,starter keyboard,shy\n");
    SIM_Auditionee::Open();
    SetCash(1000.0f);
    GUI_Auditions::Create();
    Step();
    ClickCentre(GUI_Auditions::PTheWindow->GetButton(INSTRUMENT_SAXOPHONE));
    EXPECT_FALSE(TakeReports().empty());
    WaitFade();
    EXPECT_EQ(GUI_AuditionPicker::PTheWindow, nullptr);
    EXPECT_EQ(GUI_Auditions::PTheWindow, nullptr);
    EXPECT_EQ(Cash(), 1000.0f);
    ExpectSettled(days, 1000.0f);
    EXPECT_FALSE(Played("data/sounds/cash.ogg"));
}

// ---- rehearsal ----------------------------------------------------------------------

TEST_F(ActivityScreensTest, RehearsalSummaryCountsAThresholdAsMedium)
{
    HireThree();
    SetValue("RS_LAZY_REHEARSAL_CHANCE", 0.0f);
    // However rehearsed the band is, it counts as about right here.
    SetValue("RS_REHEARSAL_NOTENOUGH", -1.0f);
    SetValue("RS_REHEARSAL_TOOMUCH", 2.0f);
    SIM_Rehearsal* rehearsal = SIM_Rehearsal::Create(SIM_RehearsalVenue::All[0]);
    ASSERT_FALSE(rehearsal->IsCancelled());
    const float m = SIM_GetBand()->GetValue("band_motivation");
    const struct {
        float low, high;
        const char* summary;
    } cases[] = {
        {m + 0.01f, m + 0.5f, "REHEARSAL_SUMMARY_LOWMOTIVATION"},
        {m, m + 0.5f, "REHEARSAL_SUMMARY_MEDMOTIVATION"},
        {m - 0.5f, m, "REHEARSAL_SUMMARY_MEDMOTIVATION"},
        {m - 0.5f, m - 0.01f, "REHEARSAL_SUMMARY_HIGHMOTIVATION"},
    };
    for (const auto& c : cases) {
        SetValue("RS_REHEARSAL_LOWMOTIV", c.low);
        SetValue("RS_REHEARSAL_HIGHMOTIV", c.high);
        EXPECT_EQ(GUI_RehearsalPostMortem::ChooseSummary(rehearsal), GTranslation::GetString(c.summary)) << c.summary;
    }
}

// The first time through, each screen's hint pops up beside what it talks about, not over
// it: the instruments of the auditions, the members' quotes after a rehearsal.
TEST_F(ActivityScreensTest, FirstHintsLeaveTheChoicesAndQuotesInView)
{
    auto overlap = [](const tagRECT& a, const tagRECT& b) {
        return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
    };
    auto openHint = [this](const char* key) -> GUI_HintHelp* {
        Step(2);
        for (GUI_HintHelp* hint : GUI_HintHelp::AllWindows)
            if (hint->GetRow() && hint->GetRow()->key == key)
                return hint;
        ADD_FAILURE() << key;
        return nullptr;
    };
    SetCash(1000.0f);
    GUI_Auditions::Create();
    WaitFade();
    GUI_HintHelp* hint = openHint("audition");
    ASSERT_NE(hint, nullptr);
    // Every instrument that can be chosen (vocals never is).
    for (int i = 0; i < INSTRUMENT_VOCALS; ++i)
        EXPECT_FALSE(overlap(hint->GetRect(), GUI_Auditions::PTheWindow->GetButton(i)->GetRect())) << i;
    SaveArtifact("auditions_hint.png");
    CloseHints();
    PressKey(kKeyEscape);
    WaitFade();

    // A full band, so that every member's quote is on the page.
    for (INSTRUMENT i : {INSTRUMENT_KEYBOARD, INSTRUMENT_DRUMS, INSTRUMENT_BASS, INSTRUMENT_GUITAR,
                         INSTRUMENT_SAXOPHONE})
        Hire(i);
    SetValue("RS_LAZY_REHEARSAL_CHANCE", 0.0f);
    GUI_Rehearsal::Create();
    WaitFade();
    CloseHints();
    ClickCentre(GUI_Rehearsal::PTheWindow->GetCards()[0]->GetUseButton());
    WaitFade();
    ASSERT_NE(GUI_RehearsalPostMortem::PTheWindow, nullptr);
    hint = openHint("rehearsal post mortem");
    ASSERT_NE(hint, nullptr);
    GDIText::SetFont(kBoldFontName, 19, false);
    const std::string& summary = GUI_RehearsalPostMortem::PTheWindow->GetSummary();
    const tagRECT summaryLine {80, 100, 80 + int(GDIText::GetStringWidth(summary)), 119};
    EXPECT_FALSE(overlap(hint->GetRect(), summaryLine)) << summary;
    GDIText::SetFont(kBoldFontName, 18, false);
    for (GUI_WindowBase* child : GUI_RehearsalPostMortem::PTheWindow->Children()) {
        auto* comment = dynamic_cast<GUI_RehearsalComment*>(child);
        ASSERT_NE(comment, nullptr);
        const tagRECT r = comment->GetRect();
        // The name and the quote start right of the 80-pixel portrait.
        const int x = r.left + 50 + 40 + 10;
        const tagRECT quote {x, r.top + 35, x + int(GDIText::GetStringWidth(comment->GetText())), r.top + 53};
        EXPECT_FALSE(overlap(hint->GetRect(), quote)) << comment->GetText();
    }
    EXPECT_FALSE(overlap(hint->GetRect(), FindButton("REHEARSAL_FINISH")->GetRect()));
    EXPECT_LE(hint->GetRect().bottom, 768);
    SaveArtifact("rehearsal_result_hint.png");
    CloseHints();
}

TEST_F(ActivityScreensTest, RehearsalCancelKeepsTheDayAndAUsedRoomRunsOnce)
{
    HireThree();
    SetValue("RS_LAZY_REHEARSAL_CHANCE", 0.0f);
    SetCash(1000.0f);
    const int days = Days();
    GUI_Rehearsal::Create();
    WaitFade();
    CloseHint("rehearsals");
    GUI_Rehearsal* screen = GUI_Rehearsal::PTheWindow;
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(GUI_GetGUI()->GetInputHandler(), screen);
    ASSERT_EQ(screen->GetCards().size(), SIM_RehearsalVenue::All.size());
    EXPECT_EQ(screen->GetCashLine(), "Cash : " + FormatMoney(1000.0));
    SaveArtifact("rehearsal_chooser.png");
    // Escape cancels: no cost, no day, no quit question.
    PressKey(kKeyEscape);
    WaitFade();
    EXPECT_EQ(GUI_Rehearsal::PTheWindow, nullptr);
    EXPECT_EQ(GUI_ConfirmDialog::PTheWindow, nullptr);
    EXPECT_EQ(Days(), days);
    EXPECT_EQ(Cash(), 1000.0f);

    GUI_Rehearsal::Create();
    WaitFade();
    screen = GUI_Rehearsal::PTheWindow;
    const size_t rehearsals = SIM_Rehearsal::All.size();
    GUI_RehearsalVenue* church = screen->GetCards()[1];
    // What the room costs this band: a businessman among the members haggles it down.
    const float cost = SIM_GetFinances()->DiscountedPrice(church->GetVenue()->GetCost());
    ClickCentre(church->GetUseButton());
    EXPECT_TRUE(screen->IsCommitted());
    // During the fade: another room, cancel and Escape change nothing.
    ClickCentre(screen->GetCards()[0]->GetUseButton());
    PressKey(kKeyEscape);
    WaitFade();
    EXPECT_EQ(SIM_Rehearsal::All.size(), rehearsals + 1);
    EXPECT_EQ(Cash(), 1000.0f - cost);
    EXPECT_EQ(Days(), days);
    ASSERT_NE(GUI_RehearsalPostMortem::PTheWindow, nullptr);
    CloseHint("rehearsal post mortem");
    EXPECT_EQ(GUI_GetGUI()->GetInputHandler(), GUI_RehearsalPostMortem::PTheWindow.Get());
    EXPECT_EQ(GUI_RehearsalPostMortem::PTheWindow->Children().size(), SIM_Message::All.size());
    Step();
    SaveArtifact("rehearsal_result.png");
    // Escape finishes the result and ends the day, once.
    const float before = Cash();
    PressKey(kKeyEscape);
    EXPECT_EQ(GUI_RehearsalPostMortem::PTheWindow, nullptr);
    EXPECT_EQ(Days(), days + 1);
    ExpectSettled(days + 1, Cash());
    (void)before;
}

TEST_F(ActivityScreensTest, ACancelledRehearsalNamesTheAbsentMembers)
{
    HireThree();
    for (SIM_Musician* m : {SIM_GetBand()->GetMembers()[0], SIM_GetBand()->GetMembers()[2]})
        if (!m->HasPersonality("lazy"))
            m->AddPersonality(SIM_Personality::GetByName("lazy"));
    // Every lazy member stays away, in band order.
    std::string absent;
    for (SIM_Musician* m : SIM_GetBand()->GetMembers())
        if (m->HasPersonality("lazy"))
            absent += (absent.empty() ? "" : ", ") + m->GetFullName();
    SetValue("RS_LAZY_REHEARSAL_CHANCE", 1.0f);
    const int days = Days();
    GUI_Rehearsal::Create();
    WaitFade();
    CloseHint("rehearsals");
    ClickCentre(GUI_Rehearsal::PTheWindow->GetCards()[0]->GetUseButton());
    WaitFade();
    GUI_RehearsalPostMortem* result = GUI_RehearsalPostMortem::PTheWindow;
    ASSERT_NE(result, nullptr);
    CloseHint("rehearsal post mortem");
    const std::string expected = "The rehearsal was called off. These members never turned up: " + absent + ".";
    EXPECT_EQ(result->GetSummary(), expected);
    EXPECT_TRUE(Played("data/sounds/male_sigh.ogg"));
    SaveArtifact("rehearsal_cancelled.png");
    ASSERT_TRUE(ClickButton("REHEARSAL_FINISH"));
    Step();
    EXPECT_EQ(Days(), days + 1);
    ExpectSettled(days + 1, Cash());
}

TEST_F(ActivityScreensTest, RehearsalRoomsNeedTheirCostUnlessFree)
{
    HireThree();
    SIM_RehearsalVenue* church = SIM_RehearsalVenue::All[1];
    const struct {
        float cash;
        bool churchUsable;
        bool red;
    } cases[] = {{church->GetCost(), true, false}, {church->GetCost() - 0.01f, false, false}, {-250.0f, false, true}};
    for (const auto& c : cases) {
        SetCash(c.cash);
        GUI_Rehearsal::Create();
        Step();
        GUI_Rehearsal* screen = GUI_Rehearsal::PTheWindow;
        EXPECT_EQ(screen->GetCards()[1]->GetUseButton()->GetEnabled(), c.churchUsable) << c.cash;
        EXPECT_EQ(c.churchUsable, SIM_GetFinances()->CanAfford(church->GetCost())) << c.cash;
        EXPECT_TRUE(screen->GetCards()[0]->GetUseButton()->GetEnabled()) << "the free garage";
        // The business-discount strip sits under the cards.
        EXPECT_TRUE(std::any_of(screen->Children().begin(), screen->Children().end(),
                                [](GUI_WindowBase* w) { return dynamic_cast<GUI_BusinessDiscount*>(w) != nullptr; }));
        if (c.red) {
            EXPECT_EQ(screen->GetCashLine(), "Cash : " + FormatMoney(-250.0));
            SaveArtifact("rehearsal_chooser_debt.png");
        }
    }
}

TEST_F(ActivityScreensTest, RehearsalEffectsLineWritesSignedWholePercents)
{
    HireThree();
    SIM_Rehearsal* rehearsal = SIM_Rehearsal::Create(SIM_RehearsalVenue::All[0]);
    SIM_Musician* m = SIM_GetBand()->GetMembers()[0];
    SIM_Rehearsal::RehearsalEffect* effect = rehearsal->GetEffect(m);
    ASSERT_NE(effect, nullptr);
    const struct {
        float motivation, stress, value;
        const char* line;
    } cases[] = {
        {-0.25f, 0.1f, 0.0f, "Motivation -25%  Stress +10%  "},
        {0.0f, 0.0f, 0.29f, "Rehearsal +29%"},
        {0.0f, 0.0f, 0.0f, ""},
    };
    for (const auto& c : cases) {
        effect->motivationChange = c.motivation;
        effect->stressChange = c.stress;
        effect->rehearsalValue = c.value;
        EXPECT_EQ(GUI_RehearsalComment::EffectsLine(rehearsal, m), c.line);
    }
}

// ---- relax --------------------------------------------------------------------------

TEST_F(ActivityScreensTest, RelaxThroughTheDailyOptionChargesAndEndsTheDayOnce)
{
    HireThree();
    SetCash(1000.0f);
    const int days = Days();
    SIM_Relax::CreateOption();
    SIM_DailyOption* option = nullptr;
    for (SIM_DailyOption* o : SIM_DailyOption::All)
        if (o->GetType() == SIM_DailyOption::RELAX)
            option = o;
    ASSERT_NE(option, nullptr);
    option->Activate();
    WaitFade();
    GUI_RelaxChooser* chooser = GUI_RelaxChooser::PTheWindow;
    ASSERT_NE(chooser, nullptr);
    EXPECT_EQ(GUI_GetGUI()->GetInputHandler(), chooser);
    ASSERT_EQ(chooser->Children().size(), SIM_RelaxVenue::All.size());
    EXPECT_EQ(chooser->GetCashLine(), "Cash : " + FormatMoney(1000.0));
    EscapeIsHarmless();
    ASSERT_EQ(GUI_RelaxChooser::PTheWindow, chooser);
    SaveArtifact("relax_chooser.png");
    ASSERT_TRUE(ClickButton("RELAX_CHOOSER_CANCEL"));
    Step();
    EXPECT_EQ(GUI_RelaxChooser::PTheWindow, nullptr);
    EXPECT_EQ(Days(), days);
    EXPECT_EQ(Cash(), 1000.0f);

    option->Activate();
    WaitFade();
    CloseHints(); // the band's icons brought theirs
    chooser = GUI_RelaxChooser::PTheWindow;
    auto* beach = static_cast<GUI_RelaxOption*>(chooser->Children()[1]);
    const float cost = beach->GetPlace()->GetCostPerMember() * 3.0f;
    EXPECT_EQ(beach->GetCost(), cost);
    ClickCentre(beach->GetUseButton());
    EXPECT_EQ(GUI_RelaxChooser::PTheWindow, nullptr);
    EXPECT_EQ(Cash(), 1000.0f - cost);
    EXPECT_EQ(Days(), days) << "the day ends once the result has been seen";
    GUI_Relax* result = GUI_Relax::PTheWindow;
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->GetEffectsText(), "Stress -10%   Hype +2%   ");
    EXPECT_EQ(result->Children().size(), 3u);
    EXPECT_EQ(result->Children()[0]->GetRect().top, int(127.0f + (613.0f - 95.0f * 3) / 2.0f));
    WaitFade();
    CloseHints();
    EscapeIsHarmless();
    ASSERT_EQ(GUI_Relax::PTheWindow, result);
    SaveArtifact("relax_result.png");
    ASSERT_TRUE(ClickButton("RELAX_CONTINUE"));
    EXPECT_TRUE(result->IsCommitted());
    EXPECT_EQ(Days(), days + 1);
    const float afterDay = Cash();
    WaitFade();
    CloseHints(); // the new day's page brought its own
    EXPECT_EQ(GUI_Relax::PTheWindow, nullptr);
    ExpectSettled(days + 1, afterDay);
}

// A day off on the last day of a year: its result comes first, then the year's review,
// and the review never brings the result back (it would read as a second day off).
TEST_F(ActivityScreensTest, ADayOffOnTheYearsLastDayShowsItsResultBeforeTheReviewOnly)
{
    HireThree();
    SetCash(1000.0f);
    SIM_Date::EndYearDate = *SIM_Date::PPresentDay;
    SIM_Date::EndYearDate.IncrementDays(1);
    const int days = Days();
    GUI_RelaxChooser::Create();
    WaitFade();
    CloseHints();
    ClickCentre(static_cast<GUI_RelaxOption*>(GUI_RelaxChooser::PTheWindow->Children()[1])->GetUseButton());
    WaitFade();
    CloseHints();
    ASSERT_NE(GUI_Relax::PTheWindow, nullptr);
    EXPECT_FALSE(GUI_GetYearlyReview()->IsActive()) << "the year is reviewed after the day it ends with";
    ASSERT_TRUE(ClickButton("RELAX_CONTINUE"));
    EXPECT_EQ(Days(), days + 1);
    WaitFade();
    ASSERT_TRUE(GUI_GetYearlyReview()->IsActive());
    EXPECT_EQ(GUI_Relax::PTheWindow, nullptr);
    Step(70); // the review's continue shows after two seconds
    SaveArtifact("year_review_after_a_day_off.png");
    ClickCentre(GUI_GetYearlyReview()->GetContinueButton());
    WaitFade();
    EXPECT_FALSE(GUI_GetYearlyReview()->IsActive());
    EXPECT_EQ(GUI_Relax::PTheWindow, nullptr) << "no day off comes back";
    EXPECT_TRUE(GUI_GetDailyOptions()->IsUp());
    EXPECT_EQ(Days(), days + 1);
}

TEST_F(ActivityScreensTest, RelaxCostsAndPicturesFollowTheBandAndItsWorth)
{
    for (INSTRUMENT i : {INSTRUMENT_DRUMS, INSTRUMENT_BASS, INSTRUMENT_GUITAR, INSTRUMENT_KEYBOARD})
        Hire(i);
    SIM_RelaxVenue* beach = SIM_RelaxVenue::All[1];
    SIM_RelaxVenue* home = SIM_RelaxVenue::All[0];
    const float cost = beach->GetCost();
    ASSERT_FLOAT_EQ(cost, beach->GetCostPerMember() * 4.0f);
    const struct {
        float cash;
        bool beachUsable;
    } cases[] = {{cost, true}, {cost - 1.0f, false}, {-50.0f, false}, {2000.0f, true}, {1999.0f, true}};
    for (const auto& c : cases) {
        SetCash(c.cash);
        GUI_RelaxChooser::Create();
        Step();
        auto* beachRow = static_cast<GUI_RelaxOption*>(GUI_RelaxChooser::PTheWindow->Children()[1]);
        auto* homeRow = static_cast<GUI_RelaxOption*>(GUI_RelaxChooser::PTheWindow->Children()[0]);
        EXPECT_EQ(beachRow->GetUseButton()->GetEnabled(), c.beachUsable) << c.cash;
        EXPECT_EQ(c.beachUsable, SIM_GetFinances()->CanAfford(beach->GetCost())) << c.cash;
        EXPECT_TRUE(homeRow->GetUseButton()->GetEnabled()) << "a free place, even in debt";
        GUI_Relax::Create(home);
        // The band owns nothing but its cash here, so its worth is the cash.
        ASSERT_EQ(GAM_PlayBalancer::GetNetWorth(), c.cash);
        const bool rich = c.cash >= 2000.0f;
        EXPECT_EQ(GUI_Relax::PTheWindow->GetBackgroundName(), rich ? "relax_home_luxury.jpg" : "relax_home.jpg")
            << c.cash;
        GUI_Relax::Close(0);
        GUI_RelaxChooser::Close(0);
    }
}

TEST_F(ActivityScreensTest, RelaxEffectsWriteZeroAsMinus)
{
    SIM_RelaxVenue place;
    place.AddModifier("band_stress,0,RS_STRESS_DEGRADE");
    place.AddModifier("band_hype,0.05,_HYPE_DEGRADE");
    EXPECT_EQ(GUI_Relax::EffectsText(&place), "Stress -0%   Hype +5%   ");
}

// ---- socialise ----------------------------------------------------------------------

TEST_F(ActivityScreensTest, SocialiseCommitsOnContinueOnlyAndOnce)
{
    HireThree();
    SetCash(1000.0f);
    SetValue("RS_SOCIALISE_STRESS", -0.1f);
    SetValue("RS_SOCIALISE_HYPE", 0.05f);
    const int days = Days();
    // Torn down without the player's continue (a restart, a load): nothing is committed.
    GUI_Socialise::Create();
    GUI_Socialise::Close(0);
    EXPECT_EQ(Days(), days);
    EXPECT_EQ(Cash(), 1000.0f);

    GUI_Socialise* screen = GUI_Socialise::Create();
    WaitFade();
    EXPECT_EQ(screen->GetStressLine(), "Stress -10%");
    EXPECT_EQ(screen->GetHypeLine(), "Hype +5%");
    EXPECT_EQ(GUI_GetGUI()->GetInputHandler(), screen);
    EscapeIsHarmless();
    ASSERT_EQ(GUI_Socialise::PTheWindow, screen);
    SaveArtifact("socialise.png");
    ClickCentre(screen->GetContinueButton());
    EXPECT_EQ(Days(), days + 1);
    ClickCentre(screen->GetContinueButton()); // a second click during the fade
    PressKey(kKeyEscape);
    WaitFade();
    EXPECT_EQ(GUI_Socialise::PTheWindow, nullptr);
    EXPECT_EQ(Days(), days + 1);
    ExpectSettled(days + 1, Cash());
}

TEST_F(ActivityScreensTest, ANewGameClosesTheScreensWithoutEndingADay)
{
    HireThree();
    SetCash(1000.0f);
    GUI_Socialise::Create();
    GUI_Relax::Create(SIM_RelaxVenue::All[0]);
    GUI_Rehearsal::Create();
    WaitFade();
    CloseHint("rehearsals");
    ClickCentre(GUI_Rehearsal::PTheWindow->GetCards()[0]->GetUseButton());
    // Mid-fade: a new game deletes the chooser and the rehearsal; the fade's close finds
    // nothing to show.
    GetGame()->StartNewGame();
    WaitFade();
    Step(5);
    EXPECT_EQ(GUI_Rehearsal::PTheWindow, nullptr);
    EXPECT_EQ(GUI_RehearsalPostMortem::PTheWindow, nullptr);
    EXPECT_EQ(GUI_Relax::PTheWindow, nullptr);
    EXPECT_EQ(GUI_Socialise::PTheWindow, nullptr);
    EXPECT_EQ(Days(), 0);
}

} // namespace

