#include "port/StopSignals.h"

#include <atomic>
#include <cassert>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <pthread.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <unistd.h>

namespace {

// The handler may run on any thread while the main thread reads: only atomics that never
// take a lock may be shared with it.
static_assert(std::atomic<int>::is_always_lock_free);

// What this process and the child it waits on both see: the child's id, and whether a
// request came. Each writes its own and then reads the other's, so that whichever of the
// two comes second acts: the handler ends the child, or the child ends itself.
struct SharedWithChild {
    std::atomic<int> child {0};
    std::atomic<int> stop {0};
};

// The first request's signal, 0 before any (written by the handler).
std::atomic<int> requested {0};
// Mapped shared once, by the first catcher, before any child may be started.
std::atomic<SharedWithChild*> shared {nullptr};
static_assert(std::atomic<SharedWithChild*>::is_always_lock_free);
// Read and written by the main thread only.
bool taken = false;
bool catching = false;

// Set on the thread whose next child is to end with a stop request; read in that child
// (a copy of the thread), with the id of the process that started it.
thread_local bool childEndsWithStop = false;
pid_t childsParent = 0;

SharedWithChild* MapShared()
{
    void* page = mmap(nullptr, sizeof(SharedWithChild), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    return page == MAP_FAILED ? nullptr : new (page) SharedWithChild;
}

// Runs in every child this process starts, before anything else runs there.
extern "C" void ChildStarted()
{
    SharedWithChild* with = shared.load();
    if (!childEndsWithStop || !with)
        return;
    childEndsWithStop = false;
    // The child is not the game: a request sent to it alone ends it as usual.
    std::signal(SIGTERM, SIG_DFL);
    std::signal(SIGINT, SIG_DFL);
    // Ends when the thread that started it ends (the whole process included); where that
    // has happened already, at once.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (getppid() != childsParent)
        _exit(1);
    with->child.store(getpid());
    if (with->stop.load() != 0)
        _exit(1);
}

extern "C" void NoteStopSignal(int signal)
{
    const int savedErrno = errno;
    int none = 0;
    if (!requested.compare_exchange_strong(none, signal)) {
        // Asked again: the system's own ending, at once.
        std::signal(signal, SIG_DFL);
        std::raise(signal);
        errno = savedErrno;
        return;
    }
    // A child this process waits on (a message box) would hold the main loop up: it ends.
    if (SharedWithChild* with = shared.load()) {
        with->stop.store(signal);
        if (const int child = with->child.load(); child > 0)
            kill(child, SIGKILL);
    }
    errno = savedErrno;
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

void Forget()
{
    requested = 0;
    taken = false;
    if (SharedWithChild* with = shared.load())
        with->stop = 0;
}

} // namespace

StopSignalCatcher::StopSignalCatcher()
{
    assert(!catching);
    catching = true;
    if (!shared.load()) {
        shared = MapShared();
        pthread_atfork(nullptr, nullptr, ChildStarted);
    }
    Forget();
    Catch(SIGTERM, previousTerm_);
    Catch(SIGINT, previousInt_);
}

StopSignalCatcher::~StopSignalCatcher()
{
    sigaction(SIGTERM, &previousTerm_, nullptr);
    sigaction(SIGINT, &previousInt_, nullptr);
    Forget();
    catching = false;
}

int TakeStopSignal()
{
    if (!catching || taken || requested == 0)
        return 0;
    taken = true;
    return requested;
}

int StopSignalNoted() { return catching ? requested.load() : 0; }

void EndAsSignalled(int signal)
{
    std::fflush(nullptr);
    struct sigaction action {};
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    sigaction(signal, &action, nullptr);
    sigset_t only;
    sigemptyset(&only);
    sigaddset(&only, signal);
    pthread_sigmask(SIG_UNBLOCK, &only, nullptr);
    std::raise(signal);
    // A signal whose default is not to end the process: the shell's way of saying it.
    std::_Exit(128 + signal);
}

StopEndsChildProcess::StopEndsChildProcess()
{
    childsParent = getpid();
    childEndsWithStop = catching;
}

StopEndsChildProcess::~StopEndsChildProcess()
{
    childEndsWithStop = false;
    if (SharedWithChild* with = shared.load())
        with->child = 0;
}
