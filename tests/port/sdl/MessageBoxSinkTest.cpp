// The platform's message box sets a message on one line however long: the alerts' texts
// are broken at their spaces first, so a long one stays on the screen. A box up when the
// system asks the game to end is taken down and answered at once.
#include "port/sdl/MessageBoxSink.h"

#include "port/StopSignals.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <thread>
#include <unistd.h>

TEST(MessageBoxSinkTest, LongMessagesAreBrokenAtSpacesIntoShortLines)
{
    struct Case {
        const char* text;
        size_t columns;
        const char* wrapped;
    };
    const Case cases[] = {
        {"", 10, ""},
        {"fits on one", 11, "fits on one"},
        {"one more than fits", 17, "one more than\nfits"},
        {"aaa bbb ccc ddd eee", 7, "aaa bbb\nccc ddd\neee"},
        // A line break of its own starts the count again.
        {"first line\nsecond one here", 12, "first line\nsecond one\nhere"},
        // A word longer than a line stands whole on a line of its own.
        {"in /a/very/long/folder/name here", 10, "in\n/a/very/long/folder/name\nhere"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WrapForMessageBox(c.text, c.columns), c.wrapped) << c.text;
}

namespace {

// The answer of a box shown while a stop request comes (or after one came), in a process
// with a catcher.
int AnswerAsAStopRequestComes(bool whileUp)
{
    alarm(30); // a box nobody takes down fails the test instead of holding it up
    StopSignalCatcher catcher;
    if (whileUp) {
        std::thread([] {
            std::this_thread::sleep_for(std::chrono::milliseconds(500));
            kill(getpid(), SIGTERM);
        }).detach();
    } else {
        std::raise(SIGTERM);
    }
    AlertRequest alert;
    alert.title = "Nobody answers";
    alert.message = "The system asks the program to end.";
    alert.buttons = {"Go on", "Stop"};
    alert.defaultButton = 1;
    MessageBoxSink sink;
    return sink.ShowAlert(alert);
}

} // namespace

TEST(MessageBoxSinkTest, AStopRequestTakesTheBoxDownAndAnswersWithItsDefault)
{
    // Each in a fresh process: the request is real, and the box the platform's own.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    for (bool whileUp : {false, true}) {
        SCOPED_TRACE(whileUp ? "the request while the box is up" : "the request before the box");
        EXPECT_EXIT(_exit(AnswerAsAStopRequestComes(whileUp) == 1 ? 0 : 1), ::testing::ExitedWithCode(0), "");
    }
}
