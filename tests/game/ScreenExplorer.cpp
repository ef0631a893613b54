/*
 * Drives a seeded random walk of player inputs through the game's menus and in-game screens, and
 * checks after each input that nothing went wrong. Explore seeds the generators, then repeats
 * RandomInput and Check, and every so many inputs calls WayOut, which presses the buttons that
 * lead out of a screen until AtRest finds the bare main screen or main menu. Targets gathers the
 * points to click or drag from whichever window takes the clicks, as chosen by Cover, FrontWindow
 * and TopDialog. Note keeps a rolling trail of the latest inputs, which Fail prints with the
 * window lists and a saved frame. turnBefore_ and inGameBefore_ are set before each input so that
 * Check can judge what that one input did.
 */
#include "ScreenExplorer.h"

#include "engine/GRandom.h"

#include "mainscreen/GUI_Auditions.h"
#include "menus/GUI_EndGame.h"
#include "menus/GUI_MenuLoad.h"
#include "menus/GUI_MenuMain.h"
#include "menus/GUI_MenuNew.h"
#include "menus/GUI_MenuOptions.h"
#include "menus/GUI_MenuSave.h"
#include "menus/GUI_YearlyReview.h"
#include "port/sdl/PortEvent.h"
#include "shell/GUIButtonList.h"
#include "shell/GUI_ButtonTypes.h"
#include "shell/GUI_ConfirmDialog.h"
#include "shell/GUI_DayEnd.h"
#include "shell/GUI_GUI.h"
#include "shell/GUI_HintHelp.h"
#include "shell/GUI_ScreenFader.h"
#include "shell/GUI_SliderControl.h"
#include "shell/GUI_WindowManager.h"
#include "show/GUI_JigSaw.h"
#include "show/GUI_Practice.h"
#include "sim/SIM_SIM.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <typeinfo>

namespace {

// Note keeps at most this many lines in the trail, dropping the oldest first.
constexpr size_t kTrail = 60;
// WayOut gives up and fails after this many steps without reaching a resting screen.
constexpr int kWayOutLimit = 20;

// Demangles the dynamic type's name; when demangling fails (nonzero status or a null buffer) the
// raw typeid name is returned instead.
template <class T>
std::string TypeName(const T& object)
{
    int status = 0;
    // __cxa_demangle returns a malloc'd buffer, so the holder frees it with std::free.
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(typeid(object).name(), nullptr, nullptr, &status),
                                                std::free);
    return status == 0 && name ? name.get() : typeid(object).name();
}

// A text button by its key; a picture button by what it does where the explorer knows it
// (an audition card's hire and reject), else by its type.
std::string ButtonName(const GUI_ButtonBase* b, const GUI_WindowBase* owner = nullptr)
{
    // Text buttons are named by their key, which is what WayOutRank splits into words.
    if (auto* t = dynamic_cast<const GUI_ButtonText*>(b))
        return t->GetKey();
    // The owner only matters for audition cards; called without an owner, a picture button falls
    // through to its type name.
    if (auto* card = dynamic_cast<const GUI_Auditionee*>(owner)) {
        if (b == card->GetRejectButton())
            return "AUDITIONEE_REJECT";
        if (b == card->GetHireButton())
            return "AUDITIONEE_HIRE";
    }
    return TypeName(*b);
}

// A button paired with the name used both in the trail and for ranking way-out words.
struct Named {
    GUI_ButtonBase* button;
    std::string name;
};

// The words of a button's key that lead out of a screen, best first.
int WayOutRank(const std::string& key)
{
    // The index in this list is the rank, lower being better. Matching is by whole
    // underscore-separated tokens: "MENU_BACK" gives BACK, rank 6; "CONFIRM_OK" gives OK, rank 2;
    // a key token "BOOKED" matches nothing.
    static const char* const kWords[] = {"FINISH", "CONTINUE", "OK",     "DONE",   "CLOSE",   "LEAVE",
                                         "BACK",   "MAINMENU", "CANCEL", "REJECT", "DECLINE", "EXIT"};
    std::vector<std::string> tokens;
    std::stringstream in(key);
    for (std::string t; std::getline(in, t, '_');)
        tokens.push_back(t);
    for (size_t i = 0; i < std::size(kWords); ++i)
        if (std::find(tokens.begin(), tokens.end(), kWords[i]) != tokens.end())
            return int(i);
    // No way-out word in the key; WayOutStep skips such buttons.
    return -1;
}

// The visible, enabled buttons of a window and its children, top child first.
void Buttons(GUI_WindowBase* w, std::vector<Named>& out)
{
    // A hidden window hides its whole subtree, buttons and children alike.
    if (!w || !w->IsVisible())
        return;
    const auto& children = w->Children();
    // Children are walked from the back of the list so the topmost child's buttons come first, and
    // the window's own buttons come after all its children's.
    for (auto it = children.rbegin(); it != children.rend(); ++it)
        Buttons(*it, out);
    for (GUI_ButtonBase* b : w->Buttons())
        if (b->IsVisible() && b->GetEnabled())
            out.push_back({b, ButtonName(b, w)});
}

// The visible, enabled buttons of the mode itself (a menu's).
void ModeButtons(std::vector<Named>& out)
{
    // Only a mode that is a GUIButtonList contributes buttons; any other mode adds none.
    if (auto* list = dynamic_cast<GUIButtonList*>(GetGame()->GetCurrentMode()))
        for (GUI_ButtonBase* b : list->Buttons())
            if (b->IsVisible() && b->GetEnabled())
                out.push_back({b, ButtonName(b)});
}

// The end-game verdict or the yearly review, whichever is active, with the end game checked first;
// null when neither is.
GUI_WindowBase* Cover()
{
    if (GUI_GetEndGame()->IsActive())
        return GUI_GetEndGame();
    if (GUI_GetYearlyReview()->IsActive())
        return GUI_GetYearlyReview();
    return nullptr;
}

bool IsHint(const GUI_WindowBase* w)
{
    return std::find(GUI_HintHelp::AllWindows.begin(), GUI_HintHelp::AllWindows.end(), w) !=
           GUI_HintHelp::AllWindows.end();
}

// The window that takes the clicks in the game's screen: the verdict or review, the top
// modal, the top full screen; null when the ordinary windows share them.
GUI_WindowBase* FrontWindow()
{
    if (GUI_WindowBase* cover = Cover())
        return cover;
    GUI_WindowManager* wm = GUI_GetWindowManager();
    // Modals are searched from the top down, skipping hint windows, so a hint over a modal does
    // not hide that modal.
    for (auto it = wm->Modals().rbegin(); it != wm->Modals().rend(); ++it)
        if (!IsHint(*it))
            return *it;
    // The back of the full-screen list is the topmost full screen.
    if (!wm->Fullscreens().empty())
        return wm->Fullscreens().back();
    return nullptr;
}

// The top dialog among the ordinary windows, hints left out.
GUI_WindowBase* TopDialog()
{
    const auto& windows = GUI_GetWindowManager()->Windows();
    // Only visible dialogs count; non-dialog windows and hints are passed over.
    for (auto it = windows.rbegin(); it != windows.rend(); ++it)
        if ((*it)->IsVisible() && (*it)->IsDialog() && !IsHint(*it))
            return *it;
    return nullptr;
}

// The in-game screen's windows, list by list from the bottom up, for a failure's text:
// which window stands where, drawn or not, takes the clicks first.
std::string WindowLists()
{
    std::ostringstream out;
    GUI_WindowManager* wm = GUI_GetWindowManager();
    const std::pair<const char*, const GUI_WindowManager::List*> lists[] = {
        {"windows", &wm->Windows()}, {"modals", &wm->Modals()}, {"full screens", &wm->Fullscreens()}};
    // Each list is printed bottom first, with type, rectangle and whether it is hidden or a
    // dialog, to show which window would take a click.
    for (const auto& [name, list] : lists) {
        out << name << ", bottom first:\n";
        for (GUI_WindowBase* w : *list) {
            const tagRECT& r = w->GetRect();
            out << "  " << TypeName(*w) << " (" << r.left << ", " << r.top << ")-(" << r.right << ", " << r.bottom
                << ")" << (w->IsVisible() ? "" : " hidden") << (w->IsDialog() ? " dialog" : "") << "\n";
        }
    }
    return out.str();
}

} // namespace

// The turn count is what Check compares before and after an input to count days ended.
int ScreenExplorer::Turn() const { return SIM_GetSim()->GetTurnCount(); }

bool ScreenExplorer::InGame() const
{
    return GetGame()->GetCurrentMode() == GetGame()->GetModeObject(Game::MODE_GUI);
}

bool ScreenExplorer::OnMainMenu() const { return GetGame()->GetCurrentMode() == GUI_GetMenuMain(); }

// Any confirm dialog over the main menu is taken to be the question whether to quit.
bool ScreenExplorer::QuitQuestionUp() const { return OnMainMenu() && GUI_ConfirmDialog::PTheWindow; }

// A fade in progress is never at rest. The main menu is at rest only without a question; every
// other non-game mode (load, save, options and so on) never is, so WayOut keeps pressing until it
// gets back to the main menu or the bare main screen. In game, any cover, modal, full screen,
// dialog, hint or pending day end keeps it from rest.
bool ScreenExplorer::AtRest() const
{
    if (GUI_GetFader()->IsFading())
        return false;
    if (OnMainMenu())
        return !GUI_ConfirmDialog::PTheWindow;
    if (!InGame())
        return false;
    GUI_WindowManager* wm = GUI_GetWindowManager();
    return !Cover() && wm->Modals().empty() && wm->Fullscreens().empty() && !TopDialog() &&
           !GUI_HintHelp::IsActive() && !GUI_DayEnd::IsPending();
}

// The name is the key of figures.screens and appears in each trail line, so the same screen must
// always give the same text.
std::string ScreenExplorer::ScreenName() const
{
    if (!InGame()) {
        std::string name = TypeName(*GetGame()->GetCurrentMode());
        if (GUI_ConfirmDialog::PTheWindow)
            name += " + question";
        return name;
    }
    if (GUI_WindowBase* front = FrontWindow())
        return TypeName(*front);
    if (GUI_WindowBase* dialog = TopDialog())
        return TypeName(*dialog);
    return GUI_HintHelp::IsActive() ? "main screen + hint" : "main screen";
}

// Gathers every point the explorer may use; jigsaw pieces and slider knobs are marked draggable,
// everything else is only clicked.
std::vector<ScreenExplorer::Target> ScreenExplorer::Targets() const
{
    std::vector<Named> buttons;
    std::vector<Target> out;
    const auto addWindow = [&](GUI_WindowBase* w) {
        if (!w || !w->IsVisible())
            return;
        Buttons(w, buttons);
        for (GUI_WindowBase* child : w->Children())
            if (auto* piece = dynamic_cast<GUI_JigSawPiece*>(child); piece && piece->IsVisible())
                out.push_back({piece->GetCenterX(), piece->GetCenterY(), "piece " + piece->GetDisplayName(), true});
    };
    // Hint windows' buttons are offered whatever else is up.
    for (GUI_HintHelp* hint : GUI_HintHelp::AllWindows)
        addWindow(hint);
    if (InGame()) {
        // With a front window only its buttons are offered; otherwise every ordinary window's are.
        if (GUI_WindowBase* front = FrontWindow())
            addWindow(front);
        else
            for (GUI_WindowBase* w : GUI_GetWindowManager()->Windows())
                addWindow(w);
    } else if (GUI_ConfirmDialog* question = GUI_ConfirmDialog::PTheWindow) {
        addWindow(question);
    } else {
        ModeButtons(buttons);
        if (GetGame()->GetCurrentMode() == GUI_GetMenuLoad())
            for (const auto& slot : GUI_GetMenuLoad()->GetSlots())
                out.push_back({slot->GetCenterX(), slot->GetCenterY(), "load slot", false});
        if (GetGame()->GetCurrentMode() == GUI_GetMenuSave())
            for (const auto& slot : GUI_GetMenuSave()->GetSlots())
                out.push_back({slot->GetCenterX(), slot->GetCenterY(), "save slot", false});
        if (GetGame()->GetCurrentMode() == GUI_GetMenuOptions()) {
            GUI_MenuOptions* options = GUI_GetMenuOptions();
            // A slider the options menu does not have comes back null and is skipped.
            for (GUI_SliderControl* s :
                 {options->GetMasterVolumeSlider(), options->GetMusicVolumeSlider(), options->GetMouseSpeedSlider()})
                if (s)
                    out.push_back({s->Knob().GetCenterX(), s->Knob().GetCenterY(), "slider " + s->GetLabel(), true});
        }
        if (GetGame()->GetCurrentMode() == GUI_GetMenuNewGame()) {
            GUI_MenuNew* menu = GUI_GetMenuNewGame();
            // A field's centre is the middle of its rectangle: (100, 200)-(300, 240) gives (200,
            // 220).
            for (const tagRECT& r : {menu->GetPlayerField(), menu->GetBandField()})
                out.push_back({float(r.left + r.right) / 2.0f, float(r.top + r.bottom) / 2.0f, "name field", false});
        }
    }
    // Buttons are appended after the special targets, so their order in the list is holes, slots,
    // fields, then buttons.
    for (const Named& b : buttons) {
        // The question whether to quit the program is never asked: the session would end.
        if (b.name == "MENU_QUITGAME")
            continue;
        out.push_back({b.button->GetCenterX(), b.button->GetCenterY(), b.name, false});
    }
    return out;
}

void ScreenExplorer::Note(const std::string& input)
{
    // A trail line reads like "12 [main screen] click OK at (512, 384)"; the number is
    // figures.inputs before this input is counted.
    trail_.push_back(std::to_string(figures.inputs) + " [" + ScreenName() + "] " + input);
    if (trail_.size() > kTrail)
        trail_.pop_front();
}

void ScreenExplorer::Key(int macKey, uint32_t modifiers, const std::string& what)
{
    Note("key " + what);
    PressKey(macKey, modifiers);
}

void ScreenExplorer::ClickAt(float x, float y, const std::string& what)
{
    char where[48];
    std::snprintf(where, sizeof where, " at (%.0f, %.0f)", x, y);
    Note("click " + what + where);
    // Saves are counted by the target's name, so only a click on the button named MENU_SAVE
    // counts, not Return on the save menu.
    if (what == "MENU_SAVE")
        ++figures.saves;
    Click(x, y);
}

void ScreenExplorer::RandomInput()
{
    // One roll splits the input: below 50 a target, 50 to 59 a random point (also taken when there
    // are no targets), 60 to 89 a key or letter, 90 and above a wait.
    std::uniform_int_distribution<int> percent(0, 99);
    // The roll is drawn even when the quit question answers it, so each input uses the generator
    // the same way from the roll on.
    const int roll = percent(rng_);
    // With the question whether to quit the program up, only "no" is given.
    if (QuitQuestionUp()) {
        Key(kKeyEscape, 0, "Escape");
        return;
    }
    if (roll < 50) {
        const std::vector<Target> targets = Targets();
        if (!targets.empty()) {
            const Target& t = targets[std::uniform_int_distribution<size_t>(0, targets.size() - 1)(rng_)];
            // A draggable target is dragged in 60 of 100 cases, to a random point of the 1024 by
            // 768 screen.
            if (t.draggable && percent(rng_) < 60) {
                const float toX = float(std::uniform_int_distribution<int>(0, 1023)(rng_));
                const float toY = float(std::uniform_int_distribution<int>(0, 767)(rng_));
                char to[48];
                std::snprintf(to, sizeof to, " to (%.0f, %.0f)", toX, toY);
                Note("drag " + t.what + to);
                Drag(t.x, t.y, toX, toY);
            } else {
                ClickAt(t.x, t.y, t.what);
            }
            return;
        }
    }
    if (roll < 60) {
        const float x = float(std::uniform_int_distribution<int>(0, 1023)(rng_));
        const float y = float(std::uniform_int_distribution<int>(0, 767)(rng_));
        ClickAt(x, y, "point");
        return;
    }
    if (roll < 90) {
        struct K {
            int code;
            uint32_t mods;
            const char* name;
        };
        // Escape and Return appear twice each, so each is picked twice as often as the other keys:
        // 2 in 12.
        static const K kKeys[] = {
            {kKeyEscape, 0, "Escape"}, {kKeyEscape, 0, "Escape"}, {kKeyReturn, 0, "Return"},
            {kKeyReturn, 0, "Return"}, {kKeySpace, 0, "Space"},   {kKeyBackspace, 0, "Backspace"},
            {kKeyLeft, 0, "Left"},     {kKeyRight, 0, "Right"},   {kKeyUp, 0, "Up"},
            {kKeyDown, 0, "Down"},     {kKeyTab, 0, "Tab"},       {kKeyReturn, kModCommand, "Ctrl-Return"},
        };
        // In 35 of 100 key inputs a single lower-case letter is typed instead.
        if (percent(rng_) < 35) {
            const char c = char('a' + std::uniform_int_distribution<int>(0, 25)(rng_));
            Note(std::string("type ") + c);
            TypeText(std::string(1, c));
            return;
        }
        const K& k = kKeys[std::uniform_int_distribution<size_t>(0, std::size(kKeys) - 1)(rng_)];
        Key(k.code, k.mods, k.name);
        return;
    }
    // A wait: through a fade, and a little longer (delayed buttons, typed text).
    const int frames = std::uniform_int_distribution<int>(5, 60)(rng_);
    Note("wait " + std::to_string(frames) + " frames");
    // A fade is first waited through, for at most 120 frames, then the chosen 5 to 60 frames.
    for (int i = 0; i < 120 && GUI_GetFader()->IsFading(); ++i)
        Step();
    Step(frames);
}

void ScreenExplorer::WayOutStep()
{
    ++figures.wayOutInputs;
    // A question: yes in the game (leave the song, back to the menu), no on a menu.
    if (GUI_ConfirmDialog* question = GUI_ConfirmDialog::PTheWindow) {
        if (!InGame()) {
            Key(kKeyEscape, 0, "Escape (way out)");
            return;
        }
        ClickAt(question->GetOKButton()->GetCenterX(), question->GetOKButton()->GetCenterY(), "CONFIRM_OK (way out)");
        return;
    }
    GUI_WindowBase* screen = nullptr;
    // A hint is handled first, then the front window, then the top dialog; outside the game screen
    // there is none, and the mode's own buttons are used.
    if (InGame()) {
        if (GUI_HintHelp::IsActive())
            screen = GUI_HintHelp::AllWindows.back();
        else if (!(screen = FrontWindow()))
            screen = TopDialog();
    }
    std::vector<Named> buttons;
    if (screen)
        Buttons(screen, buttons);
    else
        ModeButtons(buttons);
    // The best word; among buttons of equal rank (three cards to reject) each in turn.
    std::vector<const Named*> bestOnes;
    int bestRank = 1000;
    for (const Named& b : buttons) {
        // A close button ranks 4, the same as the word CLOSE.
        const int rank = dynamic_cast<GUI_CloseButton*>(b.button) ? 4 : WayOutRank(b.name);
        // Buttons with no way-out word, or a worse rank than the best so far, are skipped; a
        // better rank restarts the list.
        if (rank < 0 || rank > bestRank)
            continue;
        if (rank < bestRank)
            bestOnes.clear();
        bestRank = rank;
        bestOnes.push_back(&b);
    }
    if (!bestOnes.empty()) {
        // turnOfEqual_ cycles through equally ranked buttons: with three REJECT buttons, calls 0,
        // 1, 2 press each in turn, and call 3 the first again.
        const Named& best = *bestOnes[size_t(turnOfEqual_++) % bestOnes.size()];
        ClickAt(best.button->GetCenterX(), best.button->GetCenterY(), best.name + " (way out)");
        Step(2);
        return;
    }
    // The practice, once begun, is played through: a wrong tone ends each melody, as a
    // player who heard the preview can make sure of; between melodies, a wait.
    if (GUI_Practice* practice = GUI_Practice::PTheWindow; practice && screen == practice) {
        const GUI_PracticeMelody* melody = practice->GetMelody();
        if (practice->GetState() == GUI_Practice::PRACTICE && melody && !melody->Finished()) {
            // The typed digit is always 1 to 5: a due tone 4 gives '5', a due tone 5 gives '1'.
            const int due = melody->GetTones()[melody->GetCursor()];
            const std::string wrong(1, char('0' + due % 5 + 1));
            Note("type " + wrong + ", a wrong tone (way out)");
            TypeText(wrong);
            return;
        }
        const int state = practice->GetState();
        Note("wait for the practice (way out)");
        // Waits until the practice's state changes, its window closes, or 400 frames pass.
        for (int i = 0; i < 400 && GUI_Practice::PTheWindow && practice->GetState() == state; ++i)
            Step();
        return;
    }
    // No button leads on yet: Escape, Return, then in turn a wait for a late button and
    // another Escape.
    const int n = fallback_++;
    if (n % 3 == 0) {
        Key(kKeyEscape, 0, "Escape (way out)");
    } else if (n % 3 == 1) {
        Key(kKeyReturn, 0, "Return (way out)");
    } else {
        Note("wait 120 frames (way out)");
        Step(120);
    }
}

bool ScreenExplorer::WayOut()
{
    ++figures.wayOuts;
    fallback_ = 0;
    // Resetting the turn of equal buttons makes each way out begin with the first of them.
    turnOfEqual_ = 0;
    for (int i = 0; i < kWayOutLimit && !failed_; ++i) {
        if (AtRest())
            return true;
        // Set before each step so that Check judges the days ended by this one step.
        turnBefore_ = Turn();
        inGameBefore_ = InGame();
        WayOutStep();
        // A fade is waited through: it is no input of the player's.
        for (int f = 0; f < 120 && GUI_GetFader()->IsFading(); ++f)
            Step();
        // Check sets failed_ through Fail, which also stops the loop.
        if (!Check())
            return false;
    }
    if (failed_)
        return false;
    // The last step may have brought the rest, so it is checked once more before failing.
    if (AtRest())
        return true;
    Fail("no way out of " + ScreenName() + " in " + std::to_string(kWayOutLimit) + " inputs");
    return false;
}

// Checks run in order and only the first problem is reported: alerts, textures, clipped elements,
// then, in game, the key handler and the turn count.
bool ScreenExplorer::Check()
{
    if (failed_)
        return false;
    if (!reports.alerts.empty()) {
        const AlertRequest& a = reports.alerts.front();
        Fail("report \"" + a.title + "\": " + a.message);
        return false;
    }
    if (const std::vector<std::string> textures = TextureProblems(); !textures.empty()) {
        Fail("texture: " + textures.front());
        return false;
    }
    // Whatever the wander left on screen, no tip, title or cross is cut by the picture's edge.
    if (const std::vector<std::string> cut = OutsideThePicture(); !cut.empty()) {
        Fail("outside the picture: " + cut.front());
        return false;
    }
    if (InGame()) {
        GUI_WindowManager* wm = GUI_GetWindowManager();
        if (GUI_WindowBase* handler = GUI_GetGUI()->GetInputHandler()) {
            // The key handler must be visible, registered, and the topmost full screen if any full
            // screen is up; a cover excuses it.
            const bool shown = handler->IsVisible() && wm->IsRegistered(handler) &&
                               (wm->Fullscreens().empty() || wm->Fullscreens().back() == handler);
            if (!shown && !Cover()) {
                Fail("the keys go to " + TypeName(*handler) + ", which does not show");
                return false;
            }
        }
        // More than one day ending on a single input fails; exactly one is counted in
        // figures.days.
        if (inGameBefore_ && Turn() > turnBefore_ + 1) {
            Fail(std::to_string(Turn() - turnBefore_) + " days ended on one input");
            return false;
        }
        if (inGameBefore_ && Turn() > turnBefore_)
            ++figures.days;
    }
    return true;
}

void ScreenExplorer::Fail(const std::string& why)
{
    failed_ = true;
    std::ostringstream text;
    // The seed and input count lead the text, so the same walk can be replayed with Explore and
    // that seed.
    text << "explorer seed " << seed_ << ", input " << figures.inputs << ": " << why << "\nlast inputs:\n";
    for (const std::string& line : trail_)
        text << "  " << line << "\n";
    if (InGame())
        text << WindowLists();
    figures.failures.push_back(why);
    const std::string frame = "explorer_seed_" + std::to_string(seed_) + ".png";
    SaveArtifact(frame);
    text << "frame: artifacts/" << frame << "\n";
    ADD_FAILURE() << text.str();
    // The pending reports are taken once the failure is recorded.
    TakeReports();
}

void ScreenExplorer::Explore(unsigned seed, int inputs, int wayOutEvery)
{
    seed_ = seed;
    // The explorer's generator, std::rand and the effects' generator all get the same seed, so one
    // seed replays the whole walk.
    rng_.seed(seed);
    std::srand(seed);
    EffectRandom::Seed(seed);
    trail_.clear();
    failed_ = false;
    GUI_GameModeBase* lastMode = GetGame()->GetCurrentMode();
    for (int i = 0; i < inputs && !failed_; ++i) {
        turnBefore_ = Turn();
        inGameBefore_ = InGame();
        RandomInput();
        ++figures.inputs;
        ++figures.screens[ScreenName()];
        if (!Check())
            return;
        GUI_GameModeBase* mode = GetGame()->GetCurrentMode();
        // Entering the game screen straight from the new-game menu counts as a new game, from the
        // load menu as a load.
        if (mode != lastMode && mode == GetGame()->GetModeObject(Game::MODE_GUI)) {
            if (lastMode == GUI_GetMenuNewGame())
                ++figures.newGames;
            else if (lastMode == GUI_GetMenuLoad())
                ++figures.loads;
        }
        lastMode = mode;
        // A way out follows every wayOutEvery inputs: with 50, after inputs 50, 100 and so on;
        // zero or less means never.
        if (wayOutEvery > 0 && (i + 1) % wayOutEvery == 0) {
            if (!WayOut())
                return;
            // The mode is taken again after the way out so that its own mode changes are not
            // counted as new games or loads.
            lastMode = GetGame()->GetCurrentMode();
        }
    }
}
