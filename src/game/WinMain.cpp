#include "game/WinMain.h"

#include "engine/Utilities.h"
#include "engine/gfx/D3DEngine.h"
#include "engine/gfx/MainWindow.h"
#include "game/Game.h"
#include "game/UserFolderClaim.h"
#include "port/HeapTuning.h"
#include "port/StopSignals.h"
#include "shell/Input.h"

namespace {

// Whether the game's window has the focus; events are dropped while it has not.
bool appActive = true;

// In full screen the game draws its own pointer; in a window the system's shows.
void MatchSystemCursor()
{
    bool full = !GetD3DEngine()->GetIsWindowed();
    bool shown = IsSystemCursorShown();
    if (full && shown)
        ShowSystemCursor(false);
    else if (!full && !shown)
        ShowSystemCursor(true);
}

} // namespace

void WindowProc(const GEvent& e)
{
    // Closing and quitting are always answered: at once, or by asking during a career.
    // The window's end that follows the request is the request's to decide.
    if (e.kind == GEventKind::Close) {
        GetGame()->CloseRequested();
        return;
    }
    if (e.kind == GEventKind::Closed)
        return;
    if (e.kind == GEventKind::Terminate) {
        GetGame()->EndRequested();
        return;
    }
    if (e.kind == GEventKind::AppDeactivated) {
        appActive = false;
        GetInput()->ClearHeldInput();
        return;
    }
    if (e.kind == GEventKind::AppActivated) {
        appActive = true;
        return;
    }
    if (!appActive || !BActive)
        return;
    MatchSystemCursor();
    // Command-Return switches between window and full screen on every screen; no screen
    // sees the key.
    if (e.kind == GEventKind::RawKeyDown && e.keyCode == kKeyReturn && (e.modifiers & kModCommand)) {
        GetGame()->ToggleFullscreen();
        return;
    }
    switch (e.kind) {
    case GEventKind::RawKeyDown:
    case GEventKind::RawKeyUp:
    case GEventKind::TextInput:
    case GEventKind::MouseMoved:
    case GEventKind::MouseDragged:
        GetInput()->Record(e);
        break;
    case GEventKind::MouseDown:
    case GEventKind::MouseUp:
        // Only the left button is fed: the right-click and wheel routes stay idle.
        if (e.button == 1)
            GetInput()->Record(e);
        else {
            GEvent move = e;
            move.kind = GEventKind::MouseMoved;
            GetInput()->Record(move);
        }
        break;
    default:
        break;
    }
}

void TimerLoop() { GetGame()->GameProc(); }

bool StartApplication()
{
    BeginStartHeap();
    PrepareGraphicsDriver(); // before the picture thread starts
    PrefetchStartPictures();
    MainWindowRef window = CreateMainWindow("Amplivance", WindowProc);
    ReleaseStartBlock();
    if (!window)
        WindowsError("CreateMainWindow");
    ShowWindow(window);
    SelectWindow(window);
    // The Game may exist already (a test prepared its modes); else it is made here.
    BActive = GetGame()->InitApp();
    return BActive;
}

namespace {

// The game from its claim on the per-user folder to its release, with everything it
// holds let go on return; the signal of a stop request that came meanwhile in `stopSignal`.
int RunGame(int& stopSignal)
{
    // Before SDL starts: it leaves alone the signals a program handles itself.
    StopSignalCatcher stopSignals;
    InstallInteractiveAlerts();
    int status = 0;
    {
        const UserFolderClaim folder;
        if (folder.Refused())
            status = 1;
        else if (StopSignalNoted() == 0 && StartApplication())
            RunApplicationEventLoop(TimerLoop);
    }
    stopSignal = StopSignalNoted();
    return status;
}

} // namespace

int WinMain(int, char**)
{
    int stopSignal = 0;
    const int status = RunGame(stopSignal);
    // Asked by the system to end, the game has ended as its Quit ends it; the process then
    // ends by that signal, so that whoever sent it (a shell, a session) sees it obeyed.
    if (stopSignal != 0)
        EndAsSignalled(stopSignal);
    return status;
}
