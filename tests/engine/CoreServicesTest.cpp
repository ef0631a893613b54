#include "engine/GAssert.h"
#include "engine/GDebugEngine.h"
#include "engine/GRandom.h"
#include "engine/GTimer.h"
#include "engine/RefCounted.h"
#include "port/Version.h"
#include "support/LogCapture.h"
#include "support/TestSupport.h"

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

class DebugLogTest : public SandboxTest {};

TEST_F(DebugLogTest, FirstAndLastLinesAndEmptyLine)
{
    GDebugEngine log;
    log.DebugOut("before open is dropped");
    log.Initialise();
    log.DebugOut("hello");
    log.DebugOut("");
    DebugOutF("%s %d", "ignored", 1); // goes to the global log, which is not open
    log.Shutdown();
    // In the per-user folder, made when missing; the second line dates the run.
    EXPECT_EQ(GetDebugLogPath(), config.Str() + "/zelvaamplivance/debugdata/debug.txt");
    std::string text = ReadWholeFile(GetDebugLogPath());
    ASSERT_EQ(text.rfind("----DEBUG FILE----\nStarted 2", 0), 0u) << text;
    std::string rest = text.substr(text.find('\n', 19) + 1);
    EXPECT_EQ(rest, "hello\n\nEND DEBUG---\n");
}

// A crash must not cost the log's last lines: each is on disk as soon as it is written.
TEST_F(DebugLogTest, EachLineIsOnDiskAtOnce)
{
    GDebugEngine log;
    log.Initialise();
    for (const char* line : {"first line", "last line before a crash"}) {
        log.DebugOut(line);
        const std::string text = ReadWholeFile(GetDebugLogPath());
        EXPECT_EQ(text.substr(text.size() - std::string(line).size() - 1), std::string(line) + "\n");
    }
}

TEST_F(DebugLogTest, TheRunBeforeIsKeptAndOnlyThatOne)
{
    for (const char* line : {"first run", "second run", "third run"}) {
        GDebugEngine log;
        log.Initialise();
        log.DebugOut(line);
        log.Shutdown();
    }
    std::string current = ReadWholeFile(GetDebugLogPath());
    std::string previous = ReadWholeFile(GetPreviousDebugLogPath());
    EXPECT_NE(current.find("third run"), std::string::npos);
    EXPECT_EQ(current.find("second run"), std::string::npos);
    EXPECT_NE(previous.find("second run"), std::string::npos);
    EXPECT_EQ(previous.find("first run"), std::string::npos);
}

TEST_F(DebugLogTest, ACopyStartedWhileAnotherRunsLeavesThatCopysLogAlone)
{
    const std::string folder = config.Str() + "/zelvaamplivance/debugdata";
    GDebugEngine first;
    first.Initialise();
    first.DebugOut("first copy");
    EXPECT_EQ(first.Path(), folder + "/debug.txt");

    // Another process, as a second copy of the game is.
    const pid_t child = fork();
    if (child == 0) {
        GDebugEngine second;
        second.Initialise();
        second.DebugOut("second copy");
        second.Shutdown();
        _exit(second.Path() == folder + "/debug2.txt" ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the second copy did not write debug2.txt";
    EXPECT_NE(ReadWholeFile(folder + "/debug2.txt").find("second copy"), std::string::npos);

    // More copies at once, each with a log of its own, up to the most; past that, none.
    std::vector<std::unique_ptr<GDebugEngine>> more;
    for (int copy = 2; copy <= GDebugEngine::kMostCopies + 1; ++copy) {
        more.push_back(std::make_unique<GDebugEngine>());
        more.back()->Initialise();
        more.back()->ResetFile();
        const bool logs = copy <= GDebugEngine::kMostCopies;
        EXPECT_EQ(more.back()->IsOpen(), logs) << copy;
        EXPECT_EQ(more.back()->Path(), logs ? folder + "/debug" + std::to_string(copy) + ".txt" : "") << copy;
    }
    // The first copy's log is where it was, whole, and goes on.
    first.DebugOut("still the first");
    const std::string text = ReadWholeFile(folder + "/debug.txt");
    EXPECT_NE(text.find("first copy\nstill the first\n"), std::string::npos) << text;
    EXPECT_FALSE(std::filesystem::exists(folder + "/debug.old.txt"));

    // Once the first has ended, the next copy takes its log and keeps it as the one before.
    first.Shutdown();
    more.clear();
    GDebugEngine next;
    next.Initialise();
    EXPECT_EQ(next.Path(), folder + "/debug.txt");
    EXPECT_NE(ReadWholeFile(folder + "/debug.old.txt").find("still the first"), std::string::npos);
}

TEST_F(DebugLogTest, LogThatCannotOpenIsSilent)
{
    // The per-user folder cannot be made: a file stands where its parent should be.
    std::string blocker = config.Write("blocker", "a file");
    setenv("XDG_CONFIG_HOME", blocker.c_str(), 1);
    GDebugEngine log;
    log.Initialise();
    EXPECT_FALSE(log.IsOpen());
    log.DebugOut("nothing");
    log.Shutdown();
}

// With no reporter installed, a failed check alerts and logs its report with the build's
// version, an error alerts with its text alone, a warning only logs; an installed
// reporter takes all three, until nullptr gives them back to the default.
TEST_F(DebugLogTest, ReportsGoToTheLogAndAlertsUntilAReporterIsInstalled)
{
    OpenSandboxDebugLog();
    GAssert(true, "Fine.cpp", 1);
    GAssert(false, "Broken.cpp", 7);
    GError("no such hook", "Hooks.cpp", 9);
    GWarning("odd value", "Slider.cpp", 3);
    ASSERT_EQ(reports.alerts.size(), 2u);
    EXPECT_EQ(reports.alerts[0].title, "Problem encountered");
    EXPECT_EQ(reports.alerts[1].title, "Error");
    EXPECT_EQ(reports.alerts[1].message, "no such hook");
    const std::string log = SandboxDebugLog();
    EXPECT_NE(log.find(std::string("Assertion failure:filename:Broken.cpp,linenum:7,build:") + AmpVersionString()),
              std::string::npos);
    EXPECT_NE(log.find("no such hook:Hooks.cpp 9"), std::string::npos);
    EXPECT_NE(log.find("odd value:Slider.cpp 3"), std::string::npos);
    EXPECT_EQ(log.find("Fine.cpp"), std::string::npos);

    struct Recorder : GReporter {
        std::vector<std::string> seen;
        void ReportAssert(const char* file, int line) override { seen.push_back(file + std::to_string(line)); }
        void ReportWarning(const char* text, const char*, int) override { seen.push_back(text); }
        void ReportError(const char* text, const char*, int) override { seen.push_back(text); }
    } recorder;
    SetReporter(&recorder);
    GAssert(false, "A", 1);
    GWarning("w", "B", 2);
    GError("e", "C", 3);
    SetReporter(nullptr);
    EXPECT_EQ(recorder.seen, (std::vector<std::string> {"A1", "w", "e"}));
    EXPECT_EQ(reports.alerts.size(), 2u);
    GError("back", "D", 4);
    EXPECT_EQ(reports.alerts.size(), 3u);
}

TEST(DebugFlagsTest, ExactNames)
{
    GDebugEngine log;
    log.SetFlag("Trace");
    EXPECT_TRUE(log.IsSet("Trace"));
    EXPECT_FALSE(log.IsSet("trace"));
}

class TimerTest : public ::testing::Test {
protected:
    void SetUp() override { SetClockSource(&clock); }
    void TearDown() override { SetClockSource(nullptr); }
    GManualClock clock {1000};
};

TEST_F(TimerTest, PausedSpanIsNotCounted)
{
    GTimer t;
    EXPECT_TRUE(t.IsPaused());
    t.StartTimer();
    clock.Advance(100);
    t.PauseTimer();
    clock.Advance(5000);
    t.Update();
    t.UnPauseTimer();
    t.Update();
    EXPECT_DOUBLE_EQ(t.GetElapsed(), 100.0);
}

TEST_F(TimerTest, MultiplierScalesThrottleAndElapsed)
{
    GTimer t;
    t.SetMultiplier(2.0f);
    t.StartTimer();
    clock.Advance(120);
    t.Update();
    EXPECT_FLOAT_EQ(t.GetThrottle(), 20.0f);
    EXPECT_DOUBLE_EQ(t.GetElapsed(), 240.0);
}

TEST_F(TimerTest, ClockWrapGivesSmallPositiveDelta)
{
    clock.Set(0xFFFFFFF0u);
    GTimer t;
    t.StartTimer();
    clock.Set(0x20u);
    t.Update();
    EXPECT_DOUBLE_EQ(t.GetElapsed(), 48.0);
}

TEST(FormatAsTimeTest, Table)
{
    struct Case { double ms; const char* text; } cases[] = {
        {83456, "1:23:45"}, {59999, "0:59:99"}, {0, "0:00:00"}, {600000, "10:00:00"},
    };
    for (auto& c : cases) {
        char buf[32];
        GTimer::FormatAsTime(buf, c.ms);
        EXPECT_STREQ(buf, c.text) << c.ms;
    }
}

TEST(RandomTest, ChanceAndRanges)
{
    std::srand(7);
    for (int i = 0; i < 1000; ++i) {
        EXPECT_FALSE(GRandom::IsChance(0.0f));
        EXPECT_EQ(GRandom::RandReal(5, 5), 5.0f);
        float r = GRandom::RandReal(2, 4);
        EXPECT_GE(r, 2.0f);
        EXPECT_LE(r, 4.0f);
    }
    EXPECT_EQ(GRandom::RandIndex(0), 0u);
}

namespace {
struct Counted : RefCounted {
    explicit Counted(bool* flag) : deleted(flag) {}
    ~Counted() override { *deleted = true; }
    bool* deleted;
};
} // namespace

TEST(RefCountedTest, DeletesAtZero)
{
    bool deleted = false;
    auto* c = new Counted(&deleted);
    c->AddRefcount();
    c->RemoveRefcount();
    EXPECT_FALSE(deleted);
    c->RemoveRefcount();
    EXPECT_TRUE(deleted);
}
