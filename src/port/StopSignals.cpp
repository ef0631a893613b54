#include "port/StopSignals.h"

#include <cassert>

namespace {

// Written by the handler only: the first request's signal, 0 before any.
volatile std::sig_atomic_t requested = 0;
// Read and written by the main thread only.
bool taken = false;
bool catching = false;

extern "C" void NoteStopSignal(int signal)
{
    if (requested != 0) {
        // Asked again: the system's own ending, at once.
        std::signal(signal, SIG_DFL);
        std::raise(signal);
        return;
    }
    requested = signal;
}

void Catch(int signal, struct sigaction& previous)
{
    struct sigaction action {};
    action.sa_handler = NoteStopSignal;
    sigemptyset(&action.sa_mask);
    // A second request is handled only once the first has been noted.
    sigaddset(&action.sa_mask, SIGTERM);
    sigaddset(&action.sa_mask, SIGINT);
    action.sa_flags = SA_RESTART;
    sigaction(signal, &action, &previous);
}

} // namespace

StopSignalCatcher::StopSignalCatcher()
{
    assert(!catching);
    catching = true;
    requested = 0;
    taken = false;
    Catch(SIGTERM, previousTerm_);
    Catch(SIGINT, previousInt_);
}

StopSignalCatcher::~StopSignalCatcher()
{
    sigaction(SIGTERM, &previousTerm_, nullptr);
    sigaction(SIGINT, &previousInt_, nullptr);
    requested = 0;
    taken = false;
    catching = false;
}

int TakeStopSignal()
{
    if (!catching || taken || requested == 0)
        return 0;
    taken = true;
    return requested;
}
