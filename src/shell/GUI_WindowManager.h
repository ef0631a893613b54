#pragma once
// Holds every open window and stacks them in one order of layers, bottom first:
//
//   LAYER_WINDOW      ordinary windows (the main screen's read-outs, panels, icons)
//   LAYER_DIALOG      dialogs over them
//   LAYER_FULLSCREEN  full screens (a day's activity, a page), covering both layers above
//   LAYER_HINT        hint pop-ups: tips about the screen in front, over it
//   LAYER_MODAL       questions and messages (and the story screens' registration)
//   LAYER_OVERSCREEN  the question asked over the whole screen, whatever mode shows
//
// Within a layer, windows stack in the order they were listed (clicking a window raises
// it within its layer). Drawing goes up this order; per-frame input (hover, tips), clicks
// and right clicks all go down it through one walk (OfferDown), so what is seen on top is
// what is pointed at. A layer holds everything under it while it is up (a full screen, a
// question or message, the question over the screen): the walk ends there whether or not
// one of its windows took the input, and a click it refused is answered with the error
// sound. It does not own the windows: a window's destructor takes it out of every list.
#include "port/Rect.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <vector>

class GUI_WindowBase;

class GUI_WindowManager {
public:
    using List = std::vector<GUI_WindowBase*>;

    enum Layer { LAYER_WINDOW, LAYER_DIALOG, LAYER_FULLSCREEN, LAYER_HINT, LAYER_MODAL, LAYER_OVERSCREEN };
    static constexpr Layer kTopLayer = LAYER_OVERSCREEN;

    void AddWindow(GUI_WindowBase* window);
    void RemoveWindow(GUI_WindowBase* window);
    void AddModal(GUI_WindowBase* window);
    void RemoveModal(GUI_WindowBase* window);
    void AddFullscreen(GUI_WindowBase* window);
    void RemoveFullscreen(GUI_WindowBase* window);
    // The layer over every screen: a window there is modal, and is drawn by the application
    // over whatever the mode and its fade show (DrawOverScreen).
    void AddOverScreen(GUI_WindowBase* window);
    void RemoveOverScreen(GUI_WindowBase* window);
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

    // The layers up to the question over the screen, bottom up (the in-game screen's
    // windows), then the queued text.
    void Draw();
    // The layer over every screen, bottom up.
    void DrawOverScreen();

    // How an input fared down the walk.
    enum class Reach {
        TAKEN,  // a window took it
        HELD,   // none did, but a layer that holds everything under it is up
        PASSED, // nothing took or held it: it is the screen's beneath every window
    };
    // What the windows under a layer that holds get of an input: nothing (a click, a
    // key), or the input with the pointer taken from them (the per-frame input: they show
    // no hover and no tip and begin no drag, and a button lit before the question came
    // goes out).
    enum class Under { NOTHING, WITHOUT_POINTER };
    // Asks `offer` of each window from the top layer down to `lowest`, top first within a
    // layer; true from `offer` means the window took the input. The walk is over a
    // snapshot, skips windows that an earlier handler closed, and stops at once when one
    // takes the input (that handler may have deleted anything).
    using Offer = std::function<bool(GUI_WindowBase*)>;
    Reach OfferDown(const Offer& offer, Layer lowest = LAYER_WINDOW, Under under = Under::NOTHING);

    // The frame's per-frame input, left click and right click, down the walk. A click that
    // a holding layer refuses plays the error sound and counts as taken; true when taken.
    void ProcessInput(Layer lowest = LAYER_WINDOW);
    bool CheckClick(Layer lowest = LAYER_WINDOW);
    bool CheckRightClick(Layer lowest = LAYER_WINDOW);
    // The error sound of a click that nothing under the pointer may take.
    static void RefuseClick();

    // The layer a listed window stands in. A window in several lists stands in the highest
    // of them (a dialog listed as a full screen is a full screen).
    Layer LayerOf(const GUI_WindowBase* window) const;
    // Whether a layer is up and holds everything under it.
    bool Holds(Layer layer) const;
    // The top window of the layer that is shown, null when none.
    GUI_WindowBase* TopShown(Layer layer) const;

    const List& Windows() const { return windows_; }
    // Every window as the screen stacks it, bottom first (the layers under a full screen
    // left out while one is up: they are neither drawn nor offered input).
    List Stacked() const;
    const List& Modals() const { return modals_; }
    const List& Fullscreens() const { return fullscreens_; }
    const List& OverScreen() const { return overScreen_; }
    bool IsRegistered(const GUI_WindowBase* window) const;

    // The windows drawn this frame, in the order they were drawn (so bottom up), for the
    // tool tips: a tip is drawn last, over everything, and must know what was drawn over
    // the control it belongs to. Each window is noted as it begins to draw, wherever it is
    // drawn from (this manager, the hint pop-ups, a menu drawing its question); a window
    // within another (a panel, a card) is part of it and is not noted.
    void NoteDrawn(GUI_WindowBase* window);
    // How many windows were noted so far this frame: what a tip queued now lies over.
    size_t DrawnSoFar();
    // Whether a window drawn this frame after the first `since` stands over a control at
    // the point: it holds up everything under it (a question, a message), or it takes the
    // pointer there, or it is a dialog (a hint among them) that the tip's box would cover.
    bool DrawnOver(size_t since, float x, float y, const tagRECT& box);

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
    struct Placed {
        GUI_WindowBase* window;
        Layer layer;
    };
    // Every window with its layer, bottom first, from the layer `lowest` up.
    std::vector<Placed> Stack(Layer lowest = LAYER_WINDOW) const;
    // The list a window of the layer is kept in.
    const List& ListOf(Layer layer) const;
    // Whether the window, standing in its layer, holds everything under it.
    bool HoldsUnder(const Placed& placed) const;
    // Any list changed: a walk's snapshot may name a window that has gone.
    void NoteChange();

    struct Drawn {
        const GUI_WindowBase* window; // only compared, never followed
        tagRECT rect;
        bool modal;
        bool dialog;
        bool takesPointer;
    };
    // Forgets the windows of an earlier frame.
    void StartFrameRecord();

    std::vector<Drawn> drawn_;
    uint64_t drawnFrame_ = 0;
    uint64_t changes_ = 0;
    List windows_;
    List modals_;
    List fullscreens_;
    List overScreen_;
};

GUI_WindowManager* GUI_GetWindowManager();
