#pragma once
// The system's requests that the program end: SIGTERM (a shutdown, a logout, kill) and
// SIGINT (Ctrl-C in a terminal). Nobody is there to answer a question then, so the game
// ends at once; but never inside a handler: the handler only notes the request, and the
// main loop takes it between frames, so no write of a user file is cut short.
#include <csignal>

// While an object lives, SIGTERM and SIGINT are noted rather than ending the process (one
// object at a time). A second request, taken or not the first, ends the process the
// system's way at once (the loop may be held up, say by an alert nobody answers): every user
// file is written whole to a temporary file and renamed, so even that leaves none half
// written. Its end puts back the handling there was before and forgets any request.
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
