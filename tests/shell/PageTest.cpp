// The life cycle of a full-screen page: the keys and the fade in on opening, one fade out
// however often it is left, the page gone before its day ends, and no day ended for a
// page that went another way.
#include "harness/GameHarness.h"

#include "shell/GUI_GUI.h"
#include "shell/GUI_GameLink.h"
#include "shell/GUI_Page.h"
#include "shell/GUI_ScreenFader.h"
#include "shell/GUI_WindowBase.h"

namespace {

class TestPage;

// Records each day's end with whether a page was still open then.
class DayLink : public GUI_GameLink {
public:
    void EndDay() override;
    std::vector<bool> pageOpenAtDayEnd;
};

DayLink dayLink;
int otherWays = 0;

class TestPage : public GUI_WindowBase {
public:
    static GUI_WindowSlot<TestPage> PTheWindow;
    static void Close(intptr_t endDay) { GUI_Page::Close(PTheWindow.Get(), endDay != 0); }
    static void OtherWay(intptr_t)
    {
        ++otherWays;
        GUI_Page::Close(PTheWindow.Get(), false);
    }

    TestPage()
    {
        PTheWindow = this;
        MakeFullScreenWindow();
        AddToGUI();
        page.Open();
    }
    GUI_Page page {this, &TestPage::Close};
};
GUI_WindowSlot<TestPage> TestPage::PTheWindow;

void DayLink::EndDay() { pageOpenAtDayEnd.push_back(TestPage::PTheWindow != nullptr); }

class PageTest : public ToolkitHarness {
protected:
    void SetUp() override
    {
        ToolkitHarness::SetUp();
        dayLink.pageOpenAtDayEnd.clear();
        otherWays = 0;
        GUI_SetGameLink(&dayLink);
    }
    void TearDown() override
    {
        delete TestPage::PTheWindow.Get();
        GUI_SetGameLink(nullptr);
        ToolkitHarness::TearDown();
    }
};

} // namespace

// A page opens with the keys and a fade in. However it is left (its button twice, a key in
// the same frame), one fade runs and the day ends once, after the page is gone; a page
// that ends no day, or leaves another way, ends none.
TEST_F(PageTest, LeavingFadesOnceAndTheDayEndsOnceThePageIsGone)
{
    struct Case {
        const char* name;
        intptr_t argument;
        GUI_Callback then;
        std::vector<bool> dayEnds;
        int otherWays;
    };
    const Case cases[] = {
        {"ends the day", 1, nullptr, {false}, 0},
        {"keeps the day", 0, nullptr, {}, 0},
        {"opens another screen", 1, &TestPage::OtherWay, {}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dayLink.pageOpenAtDayEnd.clear();
        otherWays = 0;
        auto* page = new TestPage;
        EXPECT_EQ(GUI_GetGUI()->GetInputHandler(), page);
        EXPECT_EQ(GUI_GetFader()->GetType(), GUI_ScreenFader::FADE_IN);
        WaitFade();
        EXPECT_FALSE(page->page.IsLeaving());
        EXPECT_TRUE(page->page.Leave(c.argument, c.then));
        EXPECT_FALSE(page->page.Leave(c.argument, c.then));
        EXPECT_TRUE(page->page.IsLeaving());
        EXPECT_EQ(GUI_GetFader()->GetType(), GUI_ScreenFader::FADE_OUT);
        EXPECT_EQ(GUI_GetFader()->PendingCallbacks(), 1u);
        WaitFade();
        EXPECT_EQ(TestPage::PTheWindow, nullptr);
        EXPECT_EQ(GUI_GetGUI()->GetInputHandler(), nullptr);
        EXPECT_EQ(dayLink.pageOpenAtDayEnd, c.dayEnds);
        EXPECT_EQ(otherWays, c.otherWays);
    }
}

// A new game or a load deletes the page while its fade is still on its way: the fade
// finds nothing to close, and no day of the next game is spent.
TEST_F(PageTest, APageDeletedDuringItsFadeEndsNoDay)
{
    auto* page = new TestPage;
    WaitFade();
    page->page.Leave(1);
    Step();
    delete page;
    EXPECT_EQ(GUI_GetFader()->PendingCallbacks(), 0u);
    WaitFade();
    EXPECT_TRUE(dayLink.pageOpenAtDayEnd.empty());
    GUI_Page::Close(nullptr);
    EXPECT_TRUE(dayLink.pageOpenAtDayEnd.empty());
}
