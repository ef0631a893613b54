// The system's requests to end (SIGTERM, SIGINT) are noted for the main loop to take, not
// acted on in the handler; a second one ends the process at once. A process the program
// waits on (a message box) ends with the first, and the program ends by the signal itself.
// Every signal is raised in a child process (death tests), so this program keeps its own
// handling of them.
#include "port/StopSignals.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <optional>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

const int kStopSignals[] = {SIGTERM, SIGINT};

// Ends the child with 0 when the condition holds, else with the line that failed.
#define CHILD_CHECK(condition)                                                                                   \
    do {                                                                                                           \
        if (!(condition))                                                                                          \
            _exit(__LINE__);                                                                                       \
    } while (0)

// A child process that says it runs (a byte on the pipe) and then waits to be ended; one
// that nothing ends goes by itself after a while, so a failure never holds the test up.
pid_t StartWaitingChild(int ranPipe)
{
    const pid_t child = fork();
    if (child == 0) {
        alarm(30);
        const char ran = 1;
        if (write(ranPipe, &ran, 1) != 1)
            _exit(1);
        for (;;)
            pause();
    }
    return child;
}

// The signal that ended the child, once it has ended; 0 when it exited by itself.
int EndingSignal(pid_t child)
{
    int status = 0;
    if (waitpid(child, &status, 0) != child)
        return -1;
    return WIFSIGNALED(status) ? WTERMSIG(status) : 0;
}

} // namespace

TEST(StopSignalsTest, ARequestIsNotedAndTakenOnce)
{
    for (int signal : kStopSignals) {
        SCOPED_TRACE(signal);
        EXPECT_EXIT(
            {
                StopSignalCatcher catcher;
                CHILD_CHECK(TakeStopSignal() == 0);
                CHILD_CHECK(StopSignalNoted() == 0);
                std::raise(signal);
                CHILD_CHECK(TakeStopSignal() == signal);
                CHILD_CHECK(TakeStopSignal() == 0);
                // Taken, it still tells how the program is to end.
                CHILD_CHECK(StopSignalNoted() == signal);
                _exit(0);
            },
            ::testing::ExitedWithCode(0), "");
    }
}

TEST(StopSignalsTest, ASecondRequestEndsTheProcess)
{
    // Taken or not, the first request stands until the process ends: the second is the
    // system's ending, whichever of the two signals it is.
    for (bool firstTaken : {false, true}) {
        for (int second : kStopSignals) {
            SCOPED_TRACE(std::to_string(second) + (firstTaken ? " after the first was taken" : ""));
            EXPECT_EXIT(
                {
                    StopSignalCatcher catcher;
                    std::raise(SIGTERM);
                    if (firstTaken)
                        TakeStopSignal();
                    std::raise(second);
                    _exit(0);
                },
                ::testing::KilledBySignal(second), "");
        }
    }
}

TEST(StopSignalsTest, TheCatchersEndPutsBackTheHandlingBeforeAndForgetsTheRequest)
{
    EXPECT_EXIT(
        {
            std::signal(SIGTERM, SIG_IGN);
            {
                StopSignalCatcher catcher;
                std::raise(SIGTERM);
            }
            CHILD_CHECK(TakeStopSignal() == 0);
            CHILD_CHECK(StopSignalNoted() == 0);
            std::raise(SIGTERM); // ignored again
            {
                // A new catcher starts with no request.
                StopSignalCatcher catcher;
                CHILD_CHECK(TakeStopSignal() == 0);
            }
            std::signal(SIGINT, SIG_DFL);
            {
                StopSignalCatcher catcher;
            }
            std::raise(SIGINT);
            _exit(0);
        },
        ::testing::KilledBySignal(SIGINT), "");
}

TEST(StopSignalsTest, TheProcessEndsByTheSignalItselfWithItsStreamsWrittenOut)
{
    // However the signal was handled before (caught by a catcher that still lives, or
    // ignored), the end is the signal's, so a parent sees what ended the program.
    const TempDir dir;
    const std::string out = (dir.Path() / "out.txt").string();
    for (bool caught : {true, false}) {
        for (int signal : kStopSignals) {
            SCOPED_TRACE(std::to_string(signal) + (caught ? " caught" : " ignored"));
            EXPECT_EXIT(
                {
                    CHILD_CHECK(std::freopen(out.c_str(), "w", stdout) != nullptr);
                    std::signal(signal, SIG_IGN);
                    std::optional<StopSignalCatcher> catcher;
                    if (caught)
                        catcher.emplace();
                    std::printf("said before the end");
                    EndAsSignalled(signal);
                },
                ::testing::KilledBySignal(signal), "");
            EXPECT_EQ(ReadWholeFile(out), "said before the end");
        }
    }
}

TEST(StopSignalsTest, TheChildWaitedOnEndsWithARequestAndOnlyThatOne)
{
    EXPECT_EXIT(
        {
            alarm(20); // a child never ended fails the test instead of holding it up
            StopSignalCatcher catcher;
            int ran[2];
            CHILD_CHECK(pipe(ran) == 0);
            char byte = 0;
            // Started without being waited on: a request leaves it alone.
            const pid_t other = StartWaitingChild(ran[1]);
            CHILD_CHECK(read(ran[0], &byte, 1) == 1);
            {
                const StopEndsChildProcess endsWithStop;
                const pid_t child = StartWaitingChild(ran[1]);
                CHILD_CHECK(read(ran[0], &byte, 1) == 1);
                std::raise(SIGTERM);
                CHILD_CHECK(EndingSignal(child) == SIGKILL);
            }
            CHILD_CHECK(waitpid(other, nullptr, WNOHANG) == 0);
            kill(other, SIGKILL);
            CHILD_CHECK(EndingSignal(other) == SIGKILL);
            {
                // Started after the request: it ends before anything of its own runs.
                const StopEndsChildProcess endsWithStop;
                const pid_t late = StartWaitingChild(ran[1]);
                CHILD_CHECK(EndingSignal(late) == 0);
            }
            close(ran[1]);
            CHILD_CHECK(read(ran[0], &byte, 1) == 0);
            _exit(0);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST(StopSignalsTest, TheChildWaitedOnEndsWithTheProcessThatStartedIt)
{
    // However the process ends (a second request, a crash), its child does not stay behind.
    EXPECT_EXIT(
        {
            alarm(20);
            // The child left behind comes to this process, to be waited on.
            CHILD_CHECK(prctl(PR_SET_CHILD_SUBREAPER, 1) == 0);
            int ids[2];
            CHILD_CHECK(pipe(ids) == 0);
            const pid_t starter = fork();
            if (starter == 0) {
                StopSignalCatcher catcher;
                const StopEndsChildProcess endsWithStop;
                int ran[2];
                if (pipe(ran) != 0)
                    _exit(1);
                const pid_t child = StartWaitingChild(ran[1]);
                char byte = 0;
                if (read(ran[0], &byte, 1) != 1 || write(ids[1], &child, sizeof child) != sizeof child)
                    _exit(1);
                // Gone without a word to its child.
                _exit(0);
            }
            pid_t child = 0;
            CHILD_CHECK(read(ids[0], &child, sizeof child) == sizeof child);
            CHILD_CHECK(EndingSignal(starter) == 0);
            CHILD_CHECK(EndingSignal(child) == SIGKILL);
            _exit(0);
        },
        ::testing::ExitedWithCode(0), "");
}
