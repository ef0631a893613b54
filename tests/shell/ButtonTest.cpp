// Buttons' states, clicks and callbacks, the check box, the close button, button lists,
// and tool tips' delay and fade.
#include "harness/GameHarness.h"

#include "engine/LibTextEngine.h"
#include "shell/GUI_ButtonTypes.h"
#include "shell/GUI_Dialog.h"
#include "shell/GUI_Tooltip.h"
#include "shell/GUI_WindowManager.h"

namespace {

std::vector<intptr_t> calls;
void Record(intptr_t argument) { calls.push_back(argument); }

class Panel : public GUI_WindowBase {
public:
    Panel()
    {
        GUI_BaseElement::SetPosition(100, 100, 500, 400);
        AddToGUI();
    }
    GUI_ButtonText* AddText(const char* key, float l, float t, intptr_t argument = 0)
    {
        auto* b = new GUI_ButtonText(key, Record, argument);
        b->SetPosition(l, t, l + 100, t + 30);
        AddButton(b);
        return b;
    }
};

class ButtonTest : public GameHarness {
protected:
    void SetUp() override
    {
        GameHarness::SetUp();
        calls.clear();
        panel = new Panel;
    }
    void TearDown() override
    {
        delete panel;
        GameHarness::TearDown();
    }
    Panel* panel = nullptr;
};

// Deletes the window that owns the clicked button.
void DeleteOwner(intptr_t window) { delete reinterpret_cast<GUI_WindowBase*>(window); }

} // namespace

TEST_F(ButtonTest, HoverHighlightsAndAClickRunsTheCallbackWithItsArgument)
{
    GUI_ButtonText* b = panel->AddText("OK", 120, 120, 77);
    Hover(150, 130, 2);
    EXPECT_EQ(b->GetState(), GUI_ButtonBase::HIGHLIGHTED);
    Click(150, 130);
    EXPECT_EQ(calls, std::vector<intptr_t> {77});
    EXPECT_EQ(audio.Count("data/sounds/click.ogg"), 1);
    Hover(450, 350, 1);
    EXPECT_EQ(b->GetState(), GUI_ButtonBase::NORMAL);
}

TEST_F(ButtonTest, DisabledButtonFallsThroughToTheWindow)
{
    GUI_ButtonText* b = panel->AddText("OK", 120, 120);
    b->Follow(Permit::No(""));
    Hover(150, 130, 2);
    EXPECT_EQ(b->GetState(), GUI_ButtonBase::NORMAL);
    Click(150, 130);
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(audio.Count("data/sounds/click.ogg"), 0);
    EXPECT_TRUE(panel->CheckClick(150, 130)); // the background takes it
}

TEST_F(ButtonTest, HidingDisablesAndShowingEnables)
{
    GUI_ButtonText* b = panel->AddText("OK", 120, 120);
    b->SetVisible(false);
    EXPECT_FALSE(b->GetEnabled());
    EXPECT_EQ(FindButton("OK"), nullptr);
    b->SetVisible(true);
    EXPECT_TRUE(b->GetEnabled());
    EXPECT_EQ(FindButton("OK"), b);
}

// A button greys only by following a permit: enabled and tip follow the answer together,
// the refusal's reason is the tip while greyed, and the usual tip (or none) comes back as
// soon as it may be used, is hidden, or is shown again.
TEST_F(ButtonTest, AButtonFollowsAPermitWithItsReason)
{
    enum Do { YES, NO_A, NO_B, NO_SILENT, HIDE, SHOW };
    const struct {
        const char* what;
        const char* usual; // its own tip; null: none
        std::vector<Do> steps;
        bool enabled;
        const char* tip; // null: no tip at all
    } cases[] = {
        {"refused", "Usual.", {NO_A}, false, "Reason A."},
        {"refused, then allowed", "Usual.", {NO_A, YES}, true, "Usual."},
        {"refused for another reason", "Usual.", {NO_A, NO_B}, false, "Reason B."},
        {"refused without a reason", "Usual.", {NO_SILENT}, false, "Usual."},
        {"a reason, then none", "Usual.", {NO_A, NO_SILENT}, false, "Usual."},
        {"no tip of its own, refused", nullptr, {NO_A}, false, "Reason A."},
        {"no tip of its own, allowed again", nullptr, {NO_A, YES}, true, nullptr},
        {"no tip of its own, refused without a reason", nullptr, {NO_SILENT}, false, nullptr},
        {"refused, then hidden", "Usual.", {NO_A, HIDE}, false, "Usual."},
        {"refused, hidden and shown: the reason is forgotten", nullptr, {NO_A, HIDE, SHOW}, true, nullptr},
        {"shown, then refused", "Usual.", {HIDE, SHOW, NO_B}, false, "Reason B."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto* b = new GUI_ButtonBase(Record, 0);
        b->SetPosition(120, 300, 220, 330);
        panel->AddButton(b);
        if (c.usual)
            b->SetRawTooltip(c.usual, 0);
        const GUI_Tooltip* first = nullptr;
        for (Do step : c.steps) {
            switch (step) {
            case YES: b->Follow(Permit::Yes()); break;
            case NO_A: b->Follow(Permit::No("Reason A.")); break;
            case NO_B: b->Follow(Permit::No("Reason B.")); break;
            case NO_SILENT: b->Follow(Permit::No("")); break;
            case HIDE: b->SetVisible(false); break;
            case SHOW: b->SetVisible(true); break;
            }
            // A tip that is up stays the same tip as its words change, so it keeps showing.
            if (!first) {
                first = b->GetTooltip();
            } else if (b->GetTooltip()) {
                EXPECT_EQ(b->GetTooltip(), first);
            }
        }
        EXPECT_EQ(b->GetEnabled(), c.enabled);
        if (c.enabled) {
            EXPECT_EQ(b->GetGreyedReason(), "") << "a usable button keeps no reason to be greyed";
        }
        if (c.tip) {
            ASSERT_NE(b->GetTooltip(), nullptr);
            EXPECT_EQ(b->GetTooltip()->GetText(), c.tip);
        } else {
            EXPECT_EQ(b->GetTooltip(), nullptr);
        }
        panel->RemoveButton(b);
        delete b;
    }
}

TEST_F(ButtonTest, WithAModalWindowUpOnlyItsButtonsHighlight)
{
    GUI_ButtonText* under = panel->AddText("UNDER", 120, 120);
    Panel* modal = new Panel;
    modal->SetPosition(600, 100, 900, 400);
    GUI_GetWindowManager()->AddModal(modal);
    GUI_ButtonText* top = modal->AddText("TOP", 620, 120);
    under->SetRawTooltip("under the modal", 0);
    // Drawn under the modal window, the button cannot be used now: it does not light, and
    // its tip does not show however long the pointer rests.
    Hover(150, 130, 2);
    EXPECT_EQ(under->GetState(), GUI_ButtonBase::NORMAL);
    for (int frame = 0; frame < 12; ++frame) {
        Step();
        ASSERT_EQ(under->GetTooltip()->GetShownLevel(), 0.0f) << "frame " << frame;
    }
    Hover(650, 130, 2);
    EXPECT_EQ(top->GetState(), GUI_ButtonBase::HIGHLIGHTED);
    delete modal;
    EXPECT_FALSE(GUI_GetWindowManager()->ModalWindowsActive());
}

TEST_F(ButtonTest, CallbackThatDeletesItsWindowIsSafe)
{
    auto* b = new GUI_ButtonText("BYE", DeleteOwner, reinterpret_cast<intptr_t>(panel));
    b->SetPosition(120, 120, 220, 150);
    panel->AddButton(b);
    Click(150, 130);
    EXPECT_TRUE(ScreenWindows().empty());
    panel = nullptr;
}

TEST_F(ButtonTest, CloseButtonDeletesItsOwnerAndReportsWithoutOne)
{
    GUI_Dialog* d = new GUI_Dialog(true);
    d->SetSize(200, 100);
    d->GUI_BaseElement::SetPosition(600.0f, 500.0f);
    Step();
    ASSERT_NE(d->GetCloseButton(), nullptr);
    Click(float(d->rect.right - 22), float(d->rect.top + 22));
    EXPECT_FALSE(GUI_GetWindowManager()->DialogActive());

    GUI_CloseButton orphan;
    orphan.Click();
    auto taken = TakeReports();
    ASSERT_EQ(taken.size(), 1u);
    EXPECT_EQ(taken[0].title, "Problem encountered");
    EXPECT_NE(DebugLog().find("filename:GUI_ButtonTypes"), std::string::npos);
}

TEST_F(ButtonTest, CheckBoxTakesClicksOnItsBoxOnly)
{
    auto* box = new GUI_CheckButton("Music", Record, 5);
    box->SetPosition(120, 200, 300, 226);
    panel->AddButton(box);
    Click(133, 213);
    EXPECT_TRUE(box->IsChecked());
    EXPECT_EQ(calls, std::vector<intptr_t> {5});
    EXPECT_FALSE(box->CheckClick(200, 213)); // the label
    EXPECT_TRUE(box->IsChecked());
    box->Follow(Permit::No(""));
    EXPECT_FALSE(box->CheckClick(133, 213));
    EXPECT_TRUE(box->IsChecked());
    EXPECT_EQ(calls.size(), 1u);
}

TEST_F(ButtonTest, NamedButtonNotifiesListenersEvenWithoutACallback)
{
    static std::vector<std::string> heard;
    heard.clear();
    GUI_ButtonBase::AddClickListener([](const std::string& name) { heard.push_back(name); });
    auto* b = new GUI_ButtonBase(nullptr, 0);
    b->SetPosition(120, 300, 220, 330);
    b->SetName("book_gig");
    panel->AddButton(b);
    Click(150, 310);
    EXPECT_EQ(heard, std::vector<std::string> {"book_gig"});
    EXPECT_EQ(audio.Count("data/sounds/click.ogg"), 0);
}

TEST_F(ButtonTest, NullButtonIsReportedAndNeverListed)
{
    panel->AddButton(nullptr);
    panel->RemoveButton(nullptr);
    EXPECT_TRUE(panel->Buttons().empty());
    auto taken = TakeReports();
    EXPECT_EQ(taken.size(), 2u);
    EXPECT_NE(DebugLog().find("filename:GUIButtonsList"), std::string::npos);
    Step();
}

TEST_F(ButtonTest, IconButtonWithAShortNameHasNoTexture)
{
    GUI_IconButton icon("x", Record, 0);
    EXPECT_TRUE(icon.NormalSprite().GetTextureName().empty());
    GUI_IconButton named("button_close.dds", Record, 0);
    EXPECT_EQ(named.NormalSprite().GetTextureName(), "button_close.dds");
}

TEST_F(ButtonTest, TooltipWaitsForTheDelayThenFadesInAndOut)
{
    GUI_ButtonText* b = panel->AddText("OK", 120, 120);
    b->SetRawTooltip("Plays the gig", 10);
    // While the mouse rests for no more than 10 frames the tip stays hidden.
    Hover(150, 130, 11);
    EXPECT_EQ(b->GetTooltip()->GetLevel(), 0.0f);
    // Then it gains 0.25 a frame and loses 0.125 a drawn frame: full after 8 frames.
    Step(6);
    EXPECT_FLOAT_EQ(b->GetTooltip()->GetShownLevel(), 0.875f);
    Step(2);
    EXPECT_FLOAT_EQ(b->GetTooltip()->GetShownLevel(), 1.0f);
    EXPECT_FLOAT_EQ(b->GetTooltip()->GetLevel(), 0.875f);
    // Leaving: it falls by 0.125 a drawn frame.
    Hover(450, 350, 4);
    EXPECT_FLOAT_EQ(b->GetTooltip()->GetLevel(), 0.375f);
    Step(3);
    EXPECT_FLOAT_EQ(b->GetTooltip()->GetLevel(), 0.0f);
}

TEST_F(ButtonTest, TooltipsSizeAndPlacement)
{
    GUI_Tooltip tip("Short", 0);
    GetTextEngine()->SetCurrentFont("verdana14.dds");
    GetTextEngine()->SetPointsize(14);
    int width = GetTextEngine()->GetStringLength("Short");
    // The text keeps clear of the box's edges.
    EXPECT_EQ(tip.GetWidth(), 2 * GUI_Tooltip::PAD_X + width);
    EXPECT_EQ(tip.GetHeight(), 2 * GUI_Tooltip::PAD_Y + 14);
    // Kept on the screen, clear of its edges.
    const int edge = int(GUI_Tooltip::EDGE);
    tip.SetPosition(2000, 2000);
    EXPECT_EQ(tip.rect.right, 1024 - edge);
    EXPECT_EQ(tip.rect.bottom, 768 - edge);
    tip.SetPosition(-5, -5);
    EXPECT_EQ(tip.rect.left, edge);
    EXPECT_EQ(tip.rect.top, edge);
    // Near the bottom-right corner it opens above and to the left of the mouse.
    Hover(1020, 760, 1);
    tip.AutoPosition();
    EXPECT_EQ(tip.rect.right, 1020);
    EXPECT_LT(tip.rect.bottom, 760);
    // Long texts wrap at 240 pixels.
    GUI_Tooltip wrapped(std::string(200, 'w'), 0);
    EXPECT_LE(wrapped.GetWidth(), 2 * GUI_Tooltip::PAD_X + 240);
    EXPECT_GT(wrapped.GetHeight(), 2 * GUI_Tooltip::PAD_Y + 14);
}

namespace {

class TipFrameTest : public ToolkitHarness {};

} // namespace

// A tip pushed against each corner of the picture is drawn whole: every line of its frame
// and all of its box lie inside the picture.
TEST_F(TipFrameTest, ATipAtTheEdgesOfThePictureShowsItsWholeFrame)
{
    GUI_Tooltip tip("This is the end of the list.", 0);
    for (const auto& [x, y] : {std::pair {-50.0f, -50.0f}, std::pair {2000.0f, -50.0f}, std::pair {-50.0f, 2000.0f},
                               std::pair {2000.0f, 2000.0f}}) {
        SCOPED_TRACE(testing::Message() << "pushed to " << x << ", " << y);
        tip.SetPosition(x, y);
        for (int frame = 0; frame < 10; ++frame) {
            tip.Ping();
            tip.Draw();
            Step();
        }
        tip.Ping();
        tip.Draw();
        const RgbaImage frame = CaptureFrame();
        ASSERT_GT(tip.GetShownLevel(), 0.9f);
        const tagRECT r = tip.GetRect();
        EXPECT_TRUE(r.left > 0 && r.top > 0 && r.right < 1023 && r.bottom < 767);
        // The white frame: its top and bottom rows, its left and right columns (each line
        // on either side of the rectangle's edge).
        const auto light = [&](int x0, int y0, int x1, int y1) { return LightPixels(frame, {x0, y0, x1, y1}); };
        const int w = r.right - r.left, h = r.bottom - r.top;
        EXPECT_GT(light(r.left + 4, r.top - 1, r.right - 4, r.top + 1), w / 2) << "top";
        EXPECT_GT(light(r.left + 4, r.bottom - 1, r.right - 4, r.bottom + 1), w / 2) << "bottom";
        EXPECT_GT(light(r.left - 1, r.top + 4, r.left + 1, r.bottom - 4), h / 2) << "left";
        EXPECT_GT(light(r.right - 1, r.top + 4, r.right + 1, r.bottom - 4), h / 2) << "right";
    }
}

TEST_F(ButtonTest, ATooltipNeverCoversTheButtonItTellsAbout)
{
    // Pointed at its top, middle and bottom, at the screen's middle and at its bottom edge.
    struct Case {
        float top, dy;
    };
    for (Case c : {Case {150, 1}, Case {150, 15}, Case {150, 29}, Case {738, 1}, Case {738, 29}}) {
        SCOPED_TRACE(testing::Message() << c.top << " + " << c.dy);
        GUI_ButtonText* b = panel->AddText("OK", 300, c.top);
        b->SetRawTooltip("A tip long enough to reach over the label", 0);
        Hover(320, c.top + c.dy, 10);
        const tagRECT tip = b->GetTooltip()->GetRect();
        EXPECT_GT(b->GetTooltip()->GetShownLevel(), 0.5f);
        EXPECT_TRUE(tip.top > b->rect.bottom || tip.bottom < b->rect.top)
            << "tip " << tip.top << ".." << tip.bottom << ", button " << b->rect.top << ".." << b->rect.bottom;
        panel->RemoveButton(b);
        delete b;
    }
}

// A tip fixed above, to the left or to the right of its button stays there wherever on the
// button the mouse rests, clear of the button and of what lies below it, also when the
// button's owner places the button again as it draws (as the shop's cards do every frame).
// Where that side has no room in the picture, the tip opens on the other side.
TEST_F(ButtonTest, ATipPlacedBesideItsButtonStaysThere)
{
    enum Side { ABOVE, BELOW, LEFT, RIGHT };
    struct Case {
        GUI_ButtonBase::TIPPLACE place;
        float left, top; // the button's corner
        float dx, dy;    // where on it the mouse rests
        Side side;
    };
    const Case cases[] = {
        {GUI_ButtonBase::TIP_ABOVE, 500, 300, 2, 2, ABOVE}, {GUI_ButtonBase::TIP_ABOVE, 500, 300, 60, 20, ABOVE},
        {GUI_ButtonBase::TIP_LEFT, 500, 300, 2, 2, LEFT},   {GUI_ButtonBase::TIP_LEFT, 500, 300, 60, 20, LEFT},
        {GUI_ButtonBase::TIP_RIGHT, 300, 300, 2, 2, RIGHT}, {GUI_ButtonBase::TIP_RIGHT, 300, 300, 60, 20, RIGHT},
        // At the picture's edges: on the other side.
        {GUI_ButtonBase::TIP_ABOVE, 500, 4, 60, 20, BELOW}, {GUI_ButtonBase::TIP_LEFT, 4, 300, 60, 20, RIGHT},
        {GUI_ButtonBase::TIP_RIGHT, 916, 300, 60, 20, LEFT},
    };
    // The panel reaches the picture's edges, so a button can stand at them.
    panel->GUI_BaseElement::SetPosition(0, 0, 1024, 768);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.place << " of a button at " << c.left << ", " << c.top << ", pointed at "
                                        << c.dx << ", " << c.dy);
        GUI_ButtonText* b = panel->AddText("OK", c.left, c.top);
        b->SetRawTooltip("A tip long enough to wrap onto a second line of its box, or so", 0);
        b->SetTooltipPlace(c.place);
        Hover(c.left + c.dx, c.top + c.dy, 10);
        EXPECT_GT(b->GetTooltip()->GetShownLevel(), 0.5f);
        for (bool placedAgain : {false, true}) {
            SCOPED_TRACE(placedAgain ? "placed again" : "as hovered");
            if (placedAgain)
                b->SetPosition(float(b->rect.left), float(b->rect.top), float(b->rect.right), float(b->rect.bottom));
            const tagRECT tip = b->GetTooltip()->GetRect();
            switch (c.side) {
            case ABOVE:
                EXPECT_LT(tip.bottom, b->rect.top);
                EXPECT_EQ(tip.right, b->rect.right);
                break;
            case BELOW:
                EXPECT_GT(tip.top, b->rect.bottom);
                break;
            case LEFT:
            case RIGHT:
                EXPECT_TRUE(c.side == LEFT ? tip.right < b->rect.left : tip.left > b->rect.right)
                    << tip.left << ".." << tip.right << " beside " << b->rect.left << ".." << b->rect.right;
                EXPECT_LT(tip.top, b->rect.bottom);
                EXPECT_GT(tip.bottom, b->rect.top);
                break;
            }
            EXPECT_TRUE(tip.left >= 4 && tip.top >= 4 && tip.right <= 1020 && tip.bottom <= 764);
        }
        panel->RemoveButton(b);
        delete b;
    }
}

TEST_F(ButtonTest, MeasuringATooltipKeepsTheTextEnginesFont)
{
    LibTextEngine* text = GetTextEngine();
    text->SetCurrentFont("LCD16.dds");
    text->SetPointsize(24);
    LibFont* before = text->GetCurrentFont();
    GUI_Tooltip tip("Measured", 0);
    EXPECT_EQ(text->GetCurrentFont(), before);
    EXPECT_EQ(text->GetPointsize(), 24.0f);
}

TEST_F(ButtonTest, DeletedOwnersTipLeavesTheDrawList)
{
    GUI_ButtonText* b = panel->AddText("OK", 120, 120);
    b->SetRawTooltip("tip", 0);
    b->GetTooltip()->Draw(); // queued
    ASSERT_EQ(GUI_Tooltip::DrawList().size(), 1u);
    panel->RemoveButton(b);
    delete b;
    EXPECT_TRUE(GUI_Tooltip::DrawList().empty());
    GUI_Tooltip::DrawAll();
}

namespace {

// A dialog over the panel where its buttons' tips open, as a click's question opens.
GUI_Dialog* opened = nullptr;
void OpenDialog(intptr_t)
{
    opened = new GUI_Dialog(true);
    opened->SetPosition(250, 200, 650, 400);
}

} // namespace

// The player's complaint: a button's tip stayed over the question its click opened and hid
// its second line until the mouse moved. A click puts every tip away until the pointer
// moves; a window that opens over a tip afterwards, by a click, a key or by itself, is
// never covered by it. Otherwise the tip is drawn last, over what was there before it.
TEST_F(ButtonTest, ATipGoesWithAClickAndNeverCoversAWindowOpenedAfterIt)
{
    auto* b = new GUI_ButtonText("OK", OpenDialog, 0);
    b->SetPosition(200, 160, 300, 190);
    panel->AddButton(b);
    b->SetRawTooltip("A tip long enough to reach over the dialog below the button", 0);
    GUI_Tooltip* tip = b->GetTooltip();
    struct Case {
        const char* what;
        bool click;      // the button clicked, else the window opens of itself
        bool overTheTip; // the window opens where the tip is
        bool tipAfter;   // the tip shows at the end
    };
    for (const Case& c : {Case {"a click opens a dialog over the tip", true, true, false},
                          Case {"a dialog opens over the tip", false, true, false},
                          Case {"a window opens away from the tip", false, false, true}}) {
        SCOPED_TRACE(c.what);
        Hover(220, 175, 10);
        ASSERT_GT(tip->GetShownLevel(), 0.9f);
        if (c.click) {
            Click(220, 175);
        } else {
            OpenDialog(0);
            if (!c.overTheTip)
                opened->SetPosition(600, 500, 900, 700);
        }
        ASSERT_NE(opened, nullptr);
        // The pointer stays where it was.
        for (int frame = 0; frame < 20; ++frame) {
            Step();
            EXPECT_EQ(tip->GetShownLevel() > 0.0f, c.tipAfter) << "frame " << frame;
        }
        SaveArtifact(std::string("tip_and_") + (c.click ? "click" : c.overTheTip ? "window_over" : "window_away") +
                     ".png");
        delete opened;
        opened = nullptr;
        Hover(450, 350, 20); // away; the tip fades
    }

    // A click that opens nothing puts the tip away too, until the pointer moves.
    panel->AddText("NOTHING", 200, 250)->SetRawTooltip("Opens nothing", 0);
    GUI_Tooltip* quiet = panel->Buttons().back()->GetTooltip();
    Hover(220, 265, 10);
    ASSERT_GT(quiet->GetShownLevel(), 0.9f);
    Click(220, 265);
    Step(20);
    EXPECT_EQ(quiet->GetShownLevel(), 0.0f);
    Hover(221, 265, 10);
    EXPECT_GT(quiet->GetShownLevel(), 0.9f) << "back once the pointer moved";
}

// A dialog already standing where a control's tip would go, over the control's window:
// the tip does not come while the pointer rests, however long; once the dialog stands
// elsewhere, it does.
TEST_F(ButtonTest, ATipNeverCoversADialogStandingOverItsWindow)
{
    auto* b = new GUI_ButtonText("OK", Record, 0);
    b->SetPosition(200, 160, 300, 190);
    panel->AddButton(b);
    b->SetRawTooltip("A tip long enough to reach over the dialog below the button", 0);
    OpenDialog(0);
    Hover(220, 175, 40);
    EXPECT_EQ(b->GetTooltip()->GetShownLevel(), 0.0f);
    opened->SetPosition(600, 500, 900, 700);
    Hover(221, 175, 10);
    EXPECT_GT(b->GetTooltip()->GetShownLevel(), 0.9f);
    delete opened;
    opened = nullptr;
}

// Over a full screen, a question is drawn over the full screen's controls: a control it
// covers shows no hover and no tip, wherever the pointer goes on the question.
TEST_F(ButtonTest, AQuestionOverAFullScreenCoversItsControlsTips)
{
    auto* screen = new Panel;
    screen->MakeFullScreenWindow();
    auto* under = new GUI_ButtonText("UNDER", Record, 0);
    under->SetPosition(400, 340, 620, 380);
    screen->AddButton(under);
    under->SetRawTooltip("Under the question", 0);
    Hover(500, 360, 10);
    ASSERT_GT(under->GetTooltip()->GetShownLevel(), 0.9f);
    auto* question = new Panel;
    question->SetPosition(330, 300, 690, 440);
    GUI_GetWindowManager()->AddModal(question);
    for (float x : {500.0f, 505.0f, 560.0f}) {
        Hover(x, 360, 10);
        EXPECT_EQ(under->GetTooltip()->GetShownLevel(), 0.0f) << x;
        EXPECT_EQ(under->GetState(), GUI_ButtonBase::NORMAL) << x;
    }
    delete question;
    Hover(510, 360, 10);
    EXPECT_GT(under->GetTooltip()->GetShownLevel(), 0.9f) << "the question gone, the tip is back";
    GUI_GetWindowManager()->RemoveFullscreen(screen);
    delete screen;
}

// The pointer resting on a question's button over a full screen: the question's button
// lights and its tip shows, and the full screen's control under it neither lights nor
// shows its tip, whether the full screen takes the pointer or lets it through (as the
// shop does).
TEST_F(ButtonTest, AQuestionOverAFullScreenLightsItsOwnButtonAndItsTip)
{
    for (bool screenTakesPointer : {true, false}) {
        SCOPED_TRACE(screenTakesPointer ? "a screen that takes the pointer" : "a screen that lets it through");
        auto* screen = new Panel;
        screen->MakeFullScreenWindow();
        screen->SetEatsMouse(screenTakesPointer);
        GUI_ButtonText* under = screen->AddText("UNDER", 450, 340);
        under->SetRawTooltip("Under the question", 0);
        auto* question = new Panel;
        question->SetPosition(330, 300, 690, 440);
        GUI_GetWindowManager()->AddModal(question);
        GUI_ButtonText* ok = question->AddText("OK", 450, 340);
        ok->SetRawTooltip("Answers the question", 0);
        Hover(500, 355, 12);
        EXPECT_EQ(ok->GetState(), GUI_ButtonBase::HIGHLIGHTED);
        EXPECT_GT(ok->GetTooltip()->GetShownLevel(), 0.9f);
        EXPECT_EQ(under->GetState(), GUI_ButtonBase::NORMAL);
        EXPECT_EQ(under->GetTooltip()->GetShownLevel(), 0.0f);
        delete question;
        GUI_GetWindowManager()->RemoveFullscreen(screen);
        delete screen;
    }
}
