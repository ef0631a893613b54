// A tool tip is about its control: once the player clicks, it goes, and what the click
// brought up (a question, a window, the shop's hiring question over the full-screen shop)
// is read without the tip over it, however long the pointer rests. A control under a box
// shows no tip, whether the box came before the tip or after it. Each control inside its
// real screen.
#include "harness/GameHarness.h"

#include "career/SIM_Asset.h"
#include "career/SIM_OtherBandManager.h"
#include "career/SIM_OtherGig.h"
#include "engine/GTranslation.h"
#include "mainscreen/GUI_ControlPanel.h"
#include "mainscreen/GUI_DailyOptions.h"
#include "shell/GUI_ButtonBase.h"
#include "shell/GUI_ConfirmDialog.h"
#include "shell/GUI_Dialog.h"
#include "shell/GUI_DesktopItem.h"
#include "shell/GUI_Message.h"
#include "shell/GUI_Tooltip.h"
#include "shell/GUI_WindowManager.h"
#include "sim/SIM_DailyOption.h"
#include "sim/SIM_Finances.h"
#include "sim/SIM_Screens.h"
#include "windows/GUI_AssetDetails.h"
#include "windows/GUI_Assets.h"
#include "windows/GUI_Shopping.h"

#include <functional>

namespace {

// A control with a tip, and what a click on it opens.
struct Control {
    const char* what;
    std::function<GUI_BaseElement*()> open; // brings up its screen; the control
    std::function<GUI_Tooltip*()> tip;
    std::function<GUI_WindowBase*()> opened;
};

SIM_Asset* Asset(const std::string& name)
{
    for (SIM_Asset* asset : SIM_Asset::AvailableAssets)
        if (asset && asset->GetName() == name)
            return asset;
    return nullptr;
}

class TipsOverWhatOpensTest : public GameHarness, public ::testing::WithParamInterface<size_t> {
protected:
    void SetUp() override
    {
        GameHarness::SetUp();
        PutAwayDaysPage();
        SIM_GetFinances()->SetCash(100000.0f);
    }

    static std::vector<Control> Controls()
    {
        return {
            {"the shop's Hire and its question",
             [] {
                 GUI_Shopping::Create();
                 GUI_Shopping* shop = GUI_Shopping::PTheWindow;
                 shop->GetTabButton(GUI_Shopping::STAFF)->Click();
                 for (GUI_AssetWindow* cell : shop->CurrentStore()->Cells())
                     if (cell->GetAsset() == Asset("roadie"))
                         return static_cast<GUI_BaseElement*>(cell->GetBuyButton());
                 return static_cast<GUI_BaseElement*>(nullptr);
             },
             [] {
                 for (GUI_AssetWindow* cell : GUI_Shopping::PTheWindow->CurrentStore()->Cells())
                     if (cell->GetAsset() == Asset("roadie"))
                         return cell->GetBuyButton()->GetTooltip();
                 return static_cast<GUI_Tooltip*>(nullptr);
             },
             [] { return static_cast<GUI_WindowBase*>(GUI_ConfirmDialog::PTheWindow); }},
            {"the control panel's Quit and its question",
             [] { return static_cast<GUI_BaseElement*>(GUI_GetControlPanel()->quit); },
             [] { return GUI_GetControlPanel()->quit->GetTooltip(); },
             [] { return static_cast<GUI_WindowBase*>(GUI_ConfirmDialog::PTheWindow); }},
            {"the posters' icon and their window",
             [] {
                 Asset("posters(100)")->Purchase(false);
                 SIM_GetScreens()->RefreshAssets();
                 for (GUI_AssetIcon* icon : GUI_AssetIcon::All)
                     if (icon->GetAsset() == Asset("posters(100)"))
                         return static_cast<GUI_BaseElement*>(icon);
                 return static_cast<GUI_BaseElement*>(nullptr);
             },
             [] {
                 for (GUI_AssetIcon* icon : GUI_AssetIcon::All)
                     if (icon->GetAsset() == Asset("posters(100)"))
                         return icon->GetTooltip();
                 return static_cast<GUI_Tooltip*>(nullptr);
             },
             [] { return static_cast<GUI_WindowBase*>(GUI_AssetDetails::PTheWindow.Get()); }},
        };
    }
};

TEST_P(TipsOverWhatOpensTest, TheTipIsGoneOnceItsControlIsClicked)
{
    const Control control = Controls()[GetParam()];
    SCOPED_TRACE(control.what);
    GUI_BaseElement* element = control.open();
    ASSERT_NE(element, nullptr);
    WaitFade();
    CloseHints();
    const float x = element->GetCenterX(), y = element->GetCenterY();
    GUI_Tooltip* tip = control.tip();
    ASSERT_NE(tip, nullptr);
    Hover(x, y, tip->GetDelay() + 12);
    ASSERT_GT(tip->GetShownLevel(), 0.9f) << "the tip never came";
    SaveArtifact("tip_before_click_" + std::to_string(GetParam()) + ".png");
    MouseDown(x, y);
    Step();
    MouseUp(x, y);
    // The pointer rests where it clicked while the player reads.
    for (int frame = 0; frame < 40; ++frame) {
        Step();
        ASSERT_NE(control.opened(), nullptr) << "nothing opened";
        ASSERT_EQ(control.tip()->GetShownLevel(), 0.0f) << "frame " << frame;
    }
    SaveArtifact("tip_after_click_" + std::to_string(GetParam()) + ".png");
}

std::string CaseName(const ::testing::TestParamInfo<size_t>& info)
{
    static const char* const names[] = {"ShopHire", "ControlPanelQuit", "PostersIcon"};
    return names[info.param];
}

INSTANTIATE_TEST_SUITE_P(EachControl, TipsOverWhatOpensTest, ::testing::Range<size_t>(0, 3), CaseName);

// The day's page with a rival band's gig the band cannot pay for: its OK is greyed, and
// its tip says why. A charity gig booked from the page tells so in a box over the page.
class TipsUnderABoxTest : public GameHarness {
protected:
    void SetUp() override
    {
        GameHarness::SetUp();
        PutAwayDaysPage();
        SIM_OtherGig* gig = SIM_OtherGig::Create(SIM_GetOtherBands()->GetByName("rustyhinges"));
        ASSERT_NE(gig, nullptr);
        SIM_DailyOption::Create(SIM_DailyOption::OTHERGIG, gig, "The Rusty Hinges", "Tickets are dear tonight.",
                                gig->GetBand()->GetLogo(),
                                SIM_Permit::No(GTranslation::GetString("DAILY_OPTION_TOODEAR_TOOLTIP")));
        GUI_GetDailyOptions()->Initialise();
        WaitFade();
        CloseHints();
        for (GUI_WindowBase* child : GUI_GetDailyOptions()->Children())
            if (auto* row = dynamic_cast<GUI_DailyOption*>(child); row && row->GetTitle() == "The Rusty Hinges")
                ok = row->GetOKButton();
        ASSERT_NE(ok, nullptr);
        ASSERT_FALSE(ok->GetEnabled());
        ASSERT_NE(ok->GetTooltip(), nullptr);
        ASSERT_EQ(ok->GetTooltip()->GetText(), GTranslation::GetString("DAILY_OPTION_TOODEAR_TOOLTIP"));
    }
    // The box a booked charity gig brings, as the booking opens it.
    static GUI_WindowBase* OpenCharityBox()
    {
        SIM_GetScreens()->ShowTextureMessage("", "The band plays for the lifeboats at the Anchor.",
                                             GTranslation::GetString("CHARITYGIG_BOOKED_TITLE"));
        for (GUI_WindowBase* w : GUI_GetWindowManager()->Modals())
            if (auto* box = dynamic_cast<GUI_TextureMessage*>(w))
                return box;
        return nullptr;
    }
    GUI_ButtonBase* ok = nullptr;
};

TEST_F(TipsUnderABoxTest, AGreyedOKUnderTheCharityBoxShowsNoTip)
{
    struct Case {
        const char* what;
        bool tipFirst; // the tip shows before the box comes
    };
    for (const Case& c : {Case {"the box comes over the page while the tip shows", true},
                          Case {"the pointer comes to the greyed OK while the box is up", false}}) {
        SCOPED_TRACE(c.what);
        GUI_Tooltip* tip = ok->GetTooltip();
        const float x = ok->GetCenterX(), y = ok->GetCenterY();
        GUI_WindowBase* box = nullptr;
        if (c.tipFirst) {
            Hover(x, y, tip->GetDelay() + 12);
            ASSERT_GT(tip->GetShownLevel(), 0.9f) << "the tip never came";
            box = OpenCharityBox();
        } else {
            box = OpenCharityBox();
            Hover(x - 20.0f, y, 5);
            MoveMouse(x, y);
        }
        ASSERT_NE(box, nullptr);
        // The pointer rests on the greyed OK while the player reads the box.
        for (int frame = 0; frame < 40; ++frame) {
            Step();
            ASSERT_EQ(tip->GetShownLevel(), 0.0f) << "frame " << frame;
        }
        SaveArtifact(std::string("charity_box_over_greyed_ok_") + (c.tipFirst ? "after_tip" : "before_tip") + ".png");
        // Read and closed: the greyed OK tells why again.
        ClickCentre(static_cast<GUI_Dialog*>(box)->GetCloseButton());
        Hover(x + 1.0f, y, tip->GetDelay() + 12);
        EXPECT_GT(tip->GetShownLevel(), 0.9f) << "the box gone, the tip is back";
        Hover(x, y - 200.0f, 20); // away: the tip fades
    }
}

} // namespace
