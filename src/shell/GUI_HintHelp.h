#pragma once
// Context hints: small windows that pop up the first time the player reaches a screen or
// a situation, each shown once per player, ever. The rows come from
// "data/simulation/hints.csv"; the ones already shown are kept in the player's
// "hints.txt". Also the help pop-up of one text (GUI_HelpWindow) and the tutorial marker
// (GUI_TutHighlighter).
#include "engine/GTimer.h"
#include "engine/V2.h"
#include "port/AtomicFile.h"
#include "shell/GUI_WindowBase.h"

#include <string>
#include <vector>

class GUI_CloseButton;
class GUI_GameModeBase;

class GUI_HintHelp : public GUI_WindowBase {
public:
    // One row of the table.
    struct HintData {
        std::string key;
        std::string text;       // a key of the string table (a plain text shows as it is)
        float x = 0, y = 0;     // top-left corner in 1024 x 768 design pixels
        bool shown = false;     // launched (for good)
        bool waiting = false;   // launched, but waiting for its screen to be in front
        bool seen = false;      // drawn on the screen: the player has had it
        std::string highlightTarget;
        bool waitForMain = false;
        std::string nextKey;
        std::string onOpen;
        std::string onClose;
        std::string closeOnButton;
    };

    // A tip waiting for its screen to be the one in front (the main screen when it has no
    // owner), oldest first.
    struct Waiting {
        HintData* row = nullptr;
        const GUI_WindowBase* window = nullptr;
        const GUI_GameModeBase* mode = nullptr;
        // Called for by the game's state (CheckTimedHints): it shows only if the state
        // still calls for it then, and is not used up otherwise.
        bool timed = false;
    };

    static void OpenData();
    static void CloseData();
    // Takes the hint the first time; false when unknown or already shown. A hint belongs to
    // the screen that asked for it (`owner`, a window or a game mode; without one, or for a
    // row that waits for the main screen, the main screen). One tip shows at a time, and
    // only while its screen is the one in front: a tip asked for meanwhile waits, and a tip
    // whose screen another covers steps back to wait for it. It closes for good when its
    // screen closes, hides or is left.
    static bool Launch(const std::string& key, const GUI_WindowBase* owner = nullptr);
    static bool Launch(const std::string& key, const GUI_GameModeBase* owner);
    // Closes every hint the screen opened; the ones it still had waiting are shown another
    // time instead.
    static void CloseOwnedBy(const GUI_WindowBase* owner);
    static void CloseOwnedBy(const GUI_GameModeBase* owner);
    // Closes the hint on top; false when none is open.
    static bool CloseTop();
    // Once a frame (and whenever a screen closes): the tip up steps back if its screen is no
    // longer in front (but one the player has had and moved on from, to another screen,
    // is done with); with none up, the first waiting tip whose screen is in front opens.
    static void Tend();
    static void ReleaseWaitingHints() { Tend(); }
    // Whether the screen is the one the player is looking at (null, null: the main screen).
    static bool ScreenInFront(const GUI_WindowBase* window, const GUI_GameModeBase* mode);
    static void NotifyClick(const std::string& buttonName);
    // Launches the hints the game's state calls for at the end of a day (each still
    // once only).
    static void CheckTimedHints();
    static bool IsActive() { return !AllWindows.empty(); }
    static void DrawAll();
    static bool CheckClickAll();
    static void HandleKeyAll(unsigned key);
    // Rewrites the player's "hints.txt" (atomically): a row counts as shown once its
    // window has opened. A failure is logged, and answered.
    static FileFailure WriteHint();
    // While held, closing a hint does not launch its next hint (a new game closes every
    // window; a chain must not be used up unseen).
    static void HoldChains(bool hold) { BChainsHeld = hold; }
    static HintData* Find(const std::string& key);
    static std::string HintsFilePath();

    static std::vector<HintData*> All;
    static std::vector<GUI_HintHelp*> AllWindows;
    static std::vector<Waiting> WaitingTips;

    GUI_HintHelp(HintData* row, const GUI_WindowBase* window, const GUI_GameModeBase* mode);
    ~GUI_HintHelp() override;
    void Draw() override;
    void HandleKey(unsigned int) override {}
    bool IsDialog() override { return true; }

    HintData* GetRow() const { return row_; }
    // The words the tip shows: the game's own for a tip that follows it, else its row's.
    const std::string& GetBody() const { return body_; }
    // The line under the body: that the tip shows once, or why it could not be noted so.
    const std::string& GetFooter() const { return footer_; }
    GUI_CloseButton* GetCloseButton() const { return closeButton_; }

    const GUI_WindowBase* GetOwnerWindow() const { return ownerWindow_; }

private:
    static bool LaunchFor(const std::string& key, const GUI_WindowBase* window, const GUI_GameModeBase* mode,
                          bool timed = false);
    static void CloseOwned(const GUI_WindowBase* window, const GUI_GameModeBase* mode);
    // Closes this tip and puts it first in the queue again, to show when its screen is back
    // in front (no chain follows; its hooks run again when it shows).
    void StepBack();
    static bool BChainsHeld;
    static bool BTendHeld; // while a screen's tips close
    GUI_CloseButton* closeButton_ = nullptr; // owned through the button list
    HintData* row_ = nullptr;
    const GUI_WindowBase* ownerWindow_ = nullptr;
    const GUI_GameModeBase* ownerMode_ = nullptr;
public:
    // How a tip's texts stand at a width: the usual form, or a compact one (smaller type,
    // narrower margins) for a screen that leaves no room of the usual form's size. The
    // title keeps clear of the close button; every text wraps, none is cut.
    struct Form {
        int titleSize, bodySize, footerSize;
        float margin;     // beside the body and the footer
        float titleTop;   // from the top to the title
        float bodyGap;    // from the title's first line to the body
        float footerGap;  // from the body's end to the footer
        float footerRoom; // from the footer's last line to the bottom
    };
    static const Form UsualForm;
    static const Form CompactForm;
    struct Layout {
        const Form* form = &UsualForm;
        float width = 0;
        std::vector<std::string> title, footer; // one centred row each
        float bodyTop = 0, footerTop = 0, height = 0;
    };
    static Layout LayOut(const Form& form, float width, const std::string& title, const std::string& body,
                         const std::string& footer, bool closeButton);
    const Layout& GetLayout() const { return layout_; }

private:
    // Sizes the tip to its text and keeps it off its screen's text and controls, from its
    // own place, again whenever they change under it.
    void Place(const std::string& body);
    Layout layout_;
    bool steppingBack_ = false;
    bool measured_ = false;
    tagRECT own_ {};                 // its own place, sized to its text
    std::vector<tagRECT> clearOf_;   // the screen's controls it was last placed clear of
    std::string title_;
    std::string footer_;
    std::string body_;
};

// The help pop-up of one translated text beside the "?" button that was clicked.
class GUI_HelpWindow : public GUI_WindowBase {
public:
    static void Create(const char* textKey, V2 point);
    static void Close();
    static GUI_WindowSlot<GUI_HelpWindow> PTheWindow;

    ~GUI_HelpWindow() override;
    void Draw() override;
    bool IsDialog() override { return true; }

private:
    GUI_HelpWindow(const char* textKey, V2 point);
    std::string text_;
    bool measured_ = false;
};

// The tutorial marker: a bouncing pointer beside a named control until it is clicked.
class GUI_TutHighlighter {
public:
    void SetHighlight(const std::string& target);
    void NotifyClick(const std::string& name);
    void Draw();
    bool IsActive() const { return active_; }
    void SetPosition(float x, float y) { x_ = x; y_ = y; }

private:
    std::string target_;
    bool active_ = false;
    GTimer timer_;
    float x_ = 0, y_ = 0;
};

GUI_TutHighlighter* GUI_GetTutHighlighter();
