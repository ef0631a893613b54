// The platform's message box sets a message on one line however long: the alerts' texts
// are broken at their spaces first, so a long one stays on the screen. A box up when the
// system asks the game to end is taken down and answered at once; none comes up after.
#include "port/sdl/MessageBoxSink.h"

#include "DisplayWindows.h"
#include "port/StopSignals.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <string>
#include <sys/prctl.h>
#include <sys/wait.h>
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

constexpr const char* kTitle = "Nobody answers";

// While it lives, death tests run in the style given; then the style before is back, for
// the tests after.
class DeathTestStyle {
public:
    explicit DeathTestStyle(const char* style) : before_(GTEST_FLAG_GET(death_test_style))
    {
        GTEST_FLAG_SET(death_test_style, style);
    }
    ~DeathTestStyle() { GTEST_FLAG_SET(death_test_style, before_); }
    DeathTestStyle(const DeathTestStyle&) = delete;
    DeathTestStyle& operator=(const DeathTestStyle&) = delete;

private:
    std::string before_;
};

// Watches the display from a process of its own, started before the box's: says through
// `seen` once the box is on the screen and then, when `askToEnd`, asks this program to end
// (even when the box never came, so that the test ends).
pid_t StartWatching(int seen, bool askToEnd)
{
    const pid_t program = getpid();
    const pid_t watcher = fork();
    if (watcher != 0)
        return watcher;
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (DisplayWindows().WaitUntil(kTitle, true, std::chrono::seconds(20)))
        (void)!write(seen, "s", 1);
    if (askToEnd)
        kill(program, SIGTERM);
    _exit(0);
}

// Shows a box in a process with a catcher, the stop request coming before the box or once
// the box is on the screen, and says on standard error what went wrong: 0 when the box
// came (only when it should), went, and answered with its default button.
int ShowAsAStopRequestComes(bool whileUp)
{
    alarm(60); // a box nobody takes down fails the test instead of holding it up
    StopSignalCatcher catcher;
    if (!whileUp)
        std::raise(SIGTERM);
    int seenPipe[2];
    if (pipe(seenPipe) != 0)
        return 2;
    const pid_t watcher = StartWatching(seenPipe[1], whileUp);
    close(seenPipe[1]);
    AlertRequest alert;
    alert.title = kTitle;
    alert.message = "The system asks the program to end.";
    alert.buttons = {"Go on", "Stop"};
    alert.defaultButton = 1;
    MessageBoxSink sink;
    const int answer = sink.ShowAlert(alert);
    kill(watcher, SIGKILL);
    waitpid(watcher, nullptr, 0);
    char said = 0;
    const bool seen = read(seenPipe[0], &said, 1) == 1;
    close(seenPipe[0]);
    const bool gone = DisplayWindows().WaitUntil(kTitle, false, std::chrono::seconds(5));
    int faults = 0;
    const auto fault = [&faults](bool wrong, const char* what) {
        if (wrong) {
            std::fprintf(stderr, "%s\n", what);
            ++faults;
        }
    };
    fault(whileUp && !seen, "the box was never on the screen");
    fault(!gone, "the box stayed on the screen");
    fault(answer != 1, "the box answered other than with its default button");
    return faults == 0 ? 0 : 1;
}

} // namespace

TEST(MessageBoxSinkTest, AStopRequestTakesTheBoxDownAndAnswersWithItsDefault)
{
    if (!DisplayWindows().Connected())
        GTEST_SKIP() << "no display to show a box on";
    const std::string style = GTEST_FLAG_GET(death_test_style);
    {
        // Each in a fresh process: the request is real, and the box the platform's own.
        const DeathTestStyle threadsafe("threadsafe");
        for (bool whileUp : {false, true}) {
            SCOPED_TRACE(whileUp ? "the request while the box is up" : "the request before the box");
            EXPECT_EXIT(_exit(ShowAsAStopRequestComes(whileUp)), ::testing::ExitedWithCode(0), "");
        }
    }
    EXPECT_EQ(GTEST_FLAG_GET(death_test_style), style);
}
