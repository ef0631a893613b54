// The system's requests to end (SIGTERM, SIGINT) are noted for the main loop to take, not
// acted on in the handler; a second one ends the process at once.
// Every signal is raised in a child process (death tests), so this program keeps its own
// handling of them.
#include "port/StopSignals.h"

#include <gtest/gtest.h>

#include <csignal>
#include <unistd.h>

namespace {

const int kStopSignals[] = {SIGTERM, SIGINT};

// Ends the child with 0 when the condition holds, else with the line that failed.
#define CHILD_CHECK(condition)                                                                                   \
    do {                                                                                                           \
        if (!(condition))                                                                                          \
            _exit(__LINE__);                                                                                       \
    } while (0)

} // namespace

TEST(StopSignalsTest, ARequestIsNotedAndTakenOnce)
{
    for (int signal : kStopSignals) {
        SCOPED_TRACE(signal);
        EXPECT_EXIT(
            {
                StopSignalCatcher catcher;
                CHILD_CHECK(TakeStopSignal() == 0);
                std::raise(signal);
                CHILD_CHECK(TakeStopSignal() == signal);
                CHILD_CHECK(TakeStopSignal() == 0);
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
