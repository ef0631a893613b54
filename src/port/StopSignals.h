#pragma once
// The system's requests that the program end: SIGTERM (a shutdown, a logout, kill) and
// SIGINT (Ctrl-C in a terminal). Nobody is there to answer a question then, so the game
// ends at once; but never inside a handler: the handler only notes the request, and the
// main loop takes it between frames, so no write of a user file is cut short. Once the
// game has let go of everything, the process ends by the signal itself, so that whoever
// asked (a shell, a session manager) sees it obeyed.
#include <csignal>

// While an object lives, SIGTERM and SIGINT are noted rather than ending the process (one
// object at a time). A second request, taken or not the first, ends the process the
// system's way at once (the loop may be held up elsewhere): every user file is written
// whole to a temporary file and renamed, so even that leaves none half written. Its end
// puts back the handling there was before and forgets any request.
class StopSignalCatcher {
public:
    StopSignalCatcher();
    ~StopSignalCatcher();
    StopSignalCatcher(const StopSignalCatcher&) = delete;
    StopSignalCatcher& operator=(const StopSignalCatcher&) = delete;

private:
    struct sigaction previousTerm_ {};
    struct sigaction previousInt_ {};
};

// The signal of a request not yet taken, once; 0 when there is none (or no catcher lives).
int TakeStopSignal();

// The signal of the first request while the catcher lives, taken or not; 0 when none came.
int StopSignalNoted();

// Ends the process as the signal ends it where nothing catches it: what the standard
// streams hold is written out, the signal's default action is put back and the signal
// raised again. For the end of the program, once everything is let go.
[[noreturn]] void EndAsSignalled(int signal);

// While an object lives on a thread, the process that thread starts next (the platform's
// message box runs in one, and waits for it) ends with a stop request: at once when the
// request comes while it runs, at its very start when the request came before. It also
// ends when this process ends, however that happens, so it never stays behind. Without a
// catcher living, processes are started as usual.
class StopEndsChildProcess {
public:
    StopEndsChildProcess();
    ~StopEndsChildProcess();
    StopEndsChildProcess(const StopEndsChildProcess&) = delete;
    StopEndsChildProcess& operator=(const StopEndsChildProcess&) = delete;
};
