// The "nearly broke" tip through the real day: the night's pass calls for it, it waits
// behind the morning's page, and it comes up only if the cash the read-out shows is still
// low then. One that does not come is not used up: it comes on a later morning that is
// broke.
#include "harness/GameHarness.h"

#include "engine/GTranslation.h"
#include "engine/Utilities.h"
#include "mainscreen/GUI_DailyOptions.h"
#include "mainscreen/GUI_Date.h"
#include "shell/GUI_ButtonTypes.h"
#include "shell/GUI_HintHelp.h"
#include "sim/SIM_Finances.h"
#include "sim/SIM_SIM.h"

namespace {

class BrokeTipTest : public GameHarness {
protected:
    void SetUp() override
    {
        GameHarness::SetUp();
        PutAwayDaysPage();
    }

    static const GUI_HintHelp* BrokeTip()
    {
        for (const GUI_HintHelp* w : GUI_HintHelp::AllWindows)
            if (w->GetRow()->key == "no_money")
                return w;
        return nullptr;
    }
    static bool BrokeTipUp() { return BrokeTip() != nullptr; }
};

TEST_F(BrokeTipTest, TheBrokeTipComesOnlyWhileTheCashTheReadOutShowsIsLow)
{
    struct Case {
        const char* what;
        bool cashBack; // money came in before the page was put away (a gig, an offer)
        bool shows;
    };
    for (const Case& c : {Case {"the cash came back", true, false}, Case {"still broke", false, true}}) {
        SCOPED_TRACE(c.what);
        // Far enough below nothing that the night's benefit leaves it so.
        SIM_GetFinances()->SetCash(-500.0f);
        SIM_GetSim()->EndDay();
        WaitFade();
        GUI_DailyOptions* page = GUI_GetDailyOptions();
        ASSERT_TRUE(page->IsUp());
        CloseHints(); // the page's own
        EXPECT_FALSE(BrokeTipUp()) << "over the page";
        if (c.cashBack)
            SIM_GetFinances()->SetCash(476.0f);
        ClickCentre(page->GetContinueButton());
        WaitFade();
        // The main screen's tips, one at a time: the broke tip among them or not at all.
        bool seen = false;
        for (int i = 0; i < 8; ++i) {
            Step();
            if (BrokeTipUp()) {
                seen = true;
                // What the read-out shows as the tip comes: the debt, not the takings.
                EXPECT_EQ(GUI_GetCash()->GetValueText(), FormatMoneyReadOut(SIM_GetFinances()->GetCash()));
                EXPECT_LT(SIM_GetFinances()->GetCash(), 5.0f);
                // Its advice is what the band can do now: a new player with nothing to sell
                // and no band to gig with is told to hold on, not to gig and sell.
                const std::string& body = BrokeTip()->GetBody();
                EXPECT_EQ(body, SIM_SIM::TimedHintText("no_money"));
                EXPECT_NE(body.find(GTranslation::GetString("HINT_NO_MONEY_WAIT")), std::string::npos) << body;
                EXPECT_EQ(body.find(GTranslation::GetString("HINT_NO_MONEY_SELL")), std::string::npos) << body;
                SaveArtifact("broke_tip.png");
            }
            if (!GUI_HintHelp::CloseTop())
                break;
        }
        EXPECT_EQ(seen, c.shows);
        EXPECT_EQ(GUI_HintHelp::Find("no_money")->shown, c.shows) << "used up";
        EXPECT_TRUE(GUI_HintHelp::WaitingTips.empty());
    }
}

} // namespace
