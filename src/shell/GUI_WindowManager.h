#pragma once
// Holds every open window of the in-game screen in three ordered lists (the last is the
// top) and decides which windows are drawn, get per-frame input and are offered a click.
// It does not own the windows: a window's destructor takes it out of every list.
#include <algorithm>
#include <cstdint>
#include <vector>

class GUI_WindowBase;

class GUI_WindowManager {
public:
    using List = std::vector<GUI_WindowBase*>;

    void AddWindow(GUI_WindowBase* window);
    void RemoveWindow(GUI_WindowBase* window);
    void AddModal(GUI_WindowBase* window);
    void RemoveModal(GUI_WindowBase* window);
    void AddFullscreen(GUI_WindowBase* window);
    void RemoveFullscreen(GUI_WindowBase* window);
    // Takes the window out of every list (a window's destructor calls it).
    void Forget(GUI_WindowBase* window);

    void MakeTopmost(GUI_WindowBase* window);
    bool ModalWindowsActive() const { return !modals_.empty(); }
    bool DialogActive() const;

    // The dialog drawn on top of the ordinary windows, null when none is open.
    GUI_WindowBase* TopDialog() const;
    void CloseTopDialog();
    bool RemoveCloseOnRestart();
    void CloseOnRestart();
    // The end of a day: every dialog among the ordinary windows that closes at the day's
    // end (GUI_Dialog::SetCloseAtDayEnd) is deleted. Questions and messages (modal) wait
    // for their answer, and the full screens are the day's activities, which close
    // themselves.
    void CloseAtDayEnd();

    void Draw();
    void DrawFullscreen();
    void ProcessInput();
    bool CheckClick();
    bool CheckRightClick();

    const List& Windows() const { return windows_; }
    // The windows list as the screen stacks it, bottom first: the ordinary windows, then
    // the dialogs, then the questions (modal dialogs), each layer in list order. Drawing,
    // per-frame input and clicks all follow it, so what is seen on top is what is clicked.
    List Stacked() const;
    const List& Modals() const { return modals_; }
    const List& Fullscreens() const { return fullscreens_; }
    bool IsRegistered(const GUI_WindowBase* window) const;
    // How many times a window has opened (was registered, or shown again) so far; each
    // window keeps the count of its latest opening (GUI_WindowBase::GetOpenedAt).
    uint64_t Openings() const { return openings_; }
    void NoteOpened(GUI_WindowBase* window);

    // Offers a click to a list's windows from the top down. Walks a snapshot, skips windows
    // that an earlier handler closed, and stops at once when one takes it (that handler may
    // have deleted anything).
    template <class Offer>
    static bool OfferTopDown(const List& live, Offer offer)
    {
        return OfferTopDown(live, live, offer);
    }
    // The same, walking `order` (the live list's windows in the order they are stacked on
    // screen, bottom first) and skipping those no longer in `live`.
    template <class Offer>
    static bool OfferTopDown(const List& order, const List& live, Offer offer)
    {
        const List snapshot = order;
        for (auto it = snapshot.rbegin(); it != snapshot.rend(); ++it) {
            if (std::find(live.begin(), live.end(), *it) == live.end())
                continue;
            if (offer(*it))
                return true;
        }
        return false;
    }

private:
    // The pointer is on a hint or a modal window drawn over the full screens.
    bool PointerOverFullscreenCover() const;

    uint64_t openings_ = 0;
    List windows_;
    List modals_;
    List fullscreens_;
};

GUI_WindowManager* GUI_GetWindowManager();
