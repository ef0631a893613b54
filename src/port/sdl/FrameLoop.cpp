/*
 * Runs the single-threaded loop: it waits with SDL until a frame is due, hands events to the
 * target window, then runs the frame under FrameScheduler's timing; QuitFrameLoop only sets a flag
 * that the loop reads.
 */
#include "port/sdl/FrameLoop.h"

#include "port/StopSignals.h"
#include "port/sdl/PortWindow.h"

#include <SDL2/SDL.h>

#include <chrono>
#include <cmath>

namespace {

bool quitRequested = false;
unsigned waits = 0;
PortWindow* eventTarget = nullptr;

double NowMs()
{
    using namespace std::chrono;
    return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

void DispatchOne(const SDL_Event& e)
{
    if (eventTarget)
        eventTarget->Dispatch(e);
}

} // namespace

void SetEventTarget(PortWindow* window)
{
    eventTarget = window;
}

void FrameScheduler::FrameRan(double nowMs)
{
    // With a period of 33.3 and next at 100, a frame at 110 sets next to 133.3; after a stall to
    // 200, 133.3 is past, so next becomes 233.3.
    next_ += period_;
    if (next_ <= nowMs)
        next_ = nowMs + period_;
}

void PumpEvents()
{
    SDL_Event e;
    while (SDL_PollEvent(&e))
        DispatchOne(e);
    // A pointer warped by another program reports nothing: looked for once the events are in.
    if (eventTarget)
        eventTarget->FollowPlacedPointer();
    // A request of the system to end comes after whatever the display sent before it.
    if (eventTarget && TakeStopSignal() != 0) {
        GEvent stop;
        stop.kind = GEventKind::Terminate;
        eventTarget->Deliver(stop);
    }
}

void RunFrameLoop(const std::function<void()>& frame)
{
    quitRequested = false;
    waits = 0;
    FrameScheduler scheduler(1000.0 / 30.0);
    scheduler.Start(NowMs());
    while (!quitRequested) {
        double wait = scheduler.WaitMs(NowMs());
        SDL_Event e;
        waits += wait > 0.0 ? 1u : 0u;
        // The wait is rounded up so the loop does not wake before the frame is due; PumpEvents
        // takes the rest of the events.
        if (wait > 0.0 && SDL_WaitEventTimeout(&e, int(std::ceil(wait))))
            DispatchOne(e);
        PumpEvents();
        // A quit set by an event stops the loop before another frame runs.
        if (quitRequested)
            break;
        double now = NowMs();
        if (scheduler.Due(now)) {
            scheduler.FrameRan(now);
            frame();
        }
    }
    quitRequested = false;
}

void QuitFrameLoop()
{
    quitRequested = true;
}

unsigned FrameLoopWaits()
{
    return waits;
}
