// The built game as a process among others: a second copy started on the per-user folder
// of one that runs says so and ends, changing nothing there (told on standard error alone
// when nobody can answer, and in a message box in a desktop session, which waits for the
// player's OK); SIGTERM and SIGINT during a career end the game within a second, unasked, and
// leave every save as it was.
#include "outside/OutsideCareerFixture.h"
#include "outside/XDriver.h"

#include "support/FolderSnapshot.h"
#include "support/TestSupport.h"

#include <X11/keysym.h>
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <sys/stat.h>
#include <sys/wait.h>

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

const char* const kRefusedTitle = "Amplivance is already running";

// Which of the suite's runs this is, to name its pictures apart from the others' (the
// runs go at once).
std::string RunName(const XDriver& x) { return x.WindowManagerRuns() ? "window_wm" : "window"; }

// A copy of the game started as a player starts it, its standard error kept in a file.
class Copy {
public:
    // interactive: with nobody said to be missing (a desktop session), else as the tests'
    // sittings run (AMP_NONINTERACTIVE).
    Copy(const fs::path& program, const fs::path& configHome, const fs::path& errors, bool interactive)
    {
        pid_ = fork();
        if (pid_ != 0)
            return;
        if (chdir(program.parent_path().c_str()) != 0 || !std::freopen(errors.c_str(), "w", stderr))
            _exit(127);
        setenv("XDG_CONFIG_HOME", configHome.c_str(), 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 1);
        unsetenv("CI");
        if (interactive)
            unsetenv("AMP_NONINTERACTIVE");
        else
            setenv("AMP_NONINTERACTIVE", "1", 1);
        execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    ~Copy()
    {
        if (!Ended()) {
            kill(pid_, SIGKILL);
            WaitEnd(3s);
        }
    }
    Copy(const Copy&) = delete;
    Copy& operator=(const Copy&) = delete;

    void Signal(int signal) { kill(pid_, signal); }
    bool Ended()
    {
        if (ended_)
            return true;
        int status = 0;
        if (pid_ <= 0 || waitpid(pid_, &status, WNOHANG) != pid_)
            return false;
        ended_ = true;
        exitCode_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        return true;
    }
    bool WaitEnd(std::chrono::milliseconds patience)
    {
        return PollUntil([this] { return Ended(); }, patience, 5ms);
    }
    int ExitCode() const { return exitCode_; }

private:
    pid_t pid_ = -1;
    bool ended_ = false;
    int exitCode_ = -1;
};

class OutsideProcessTest : public OutsideFixture {
protected:
    void SetUp() override
    {
        const char* full = std::getenv("AMP_OUTSIDE_FULLSCREEN");
        if (full && std::string(full) == "1")
            GTEST_SKIP() << "how the game starts and ends as a process is the same in a window: the window runs cover it";
        ASSERT_NO_FATAL_FAILURE(OutsideFixture::SetUp());
        LaySavedCareer("a career.xml");
        LaySavedCareer("autosave.xml");
    }

    // The first copy: started as a player starts it, up to the main menu at rest.
    void StartFirstCopy()
    {
        first = std::make_unique<Copy>(program, home.Path(), errorsDir.Path() / "first.txt", false);
        AwaitMainMenu();
    }

    void ClickAt(Spot spot)
    {
        float sx = 0.0f, sy = 0.0f;
        ToScreen(spot.x, spot.y, sx, sy);
        x.MoveTo(int(std::lround(sx)), int(std::lround(sy)));
        Click();
    }

    // From the main menu, the first save loaded: the main screen of a career at rest.
    void LoadCareer()
    {
        ClickAt(kLoadGame);
        ASSERT_TRUE(log->WaitFor("game mode 4", 10s)) << "the load menu did not open";
        ASSERT_TRUE(Settle());
        ClickAt(kFirstSave);
        ASSERT_TRUE(log->WaitFor("game mode 8", 20s)) << "the saved career did not load";
        ASSERT_TRUE(PollUntil([this] { return MainScreenShows(); }, 30s)) << "the main screen never showed";
        ASSERT_TRUE(Settle(20s, kMovingParts)) << "the main screen never came to rest";
    }

    // A second copy on the same folder ends with its message, once its box (where one
    // shows) is answered, and the first copy's folder is as it was: its saves, options and
    // logs, its log neither moved nor emptied.
    void SecondCopyIsRefused(bool interactive)
    {
        SCOPED_TRACE(interactive ? "in a desktop session" : "with nobody to answer");
        const fs::path liveLog = DebugLogPath();
        struct stat logBefore {};
        ASSERT_EQ(stat(liveLog.c_str(), &logBefore), 0);
        const std::string logTextBefore = ReadWholeFile(liveLog.string());
        const auto before = SnapshotFolder(userDir, liveLog);
        ASSERT_TRUE(before.count("savegames/a career.xml"));

        const fs::path errors = errorsDir.Path() / (interactive ? "second_desktop.txt" : "second_alone.txt");
        Copy second(program, home.Path(), errors, interactive);
        if (interactive) {
            unsigned long box = 0;
            ASSERT_TRUE(PollUntil([&] { return (box = x.FindWindow(kRefusedTitle)) != 0; }, 20s))
                << "no message box showed; the copy said: " << ReadWholeFile(errors.string());
            int bx = 0, by = 0, bw = 0, bh = 0;
            ASSERT_TRUE(x.WindowArea(box, bx, by, bw, bh));
            ASSERT_TRUE(x.WaitSteady(bx, by, bw, bh, 10s));
            WritePng((ArtifactDir() / (RunName(x) + "_second_copy_message.png")).string(), x.Grab(bx, by, bw, bh));
            EXPECT_FALSE(second.Ended()) << "the message box did not wait for the player";
            if (x.WindowManagerRuns()) {
                // The window manager gives the new box the keys: Return answers it.
                x.Key(XK_Return);
            } else {
                // With none, the keys stay with the game's window: the player clicks OK,
                // centred at the box's foot.
                x.MoveTo(bx + bw / 2, by + bh - 40);
                Click();
            }
        }
        ASSERT_TRUE(second.WaitEnd(20s)) << "the second copy did not end";
        EXPECT_EQ(second.ExitCode(), 1);
        const std::string said = ReadWholeFile(errors.string());
        EXPECT_NE(said.find("Amplivance is already running with the folder " + userDir.string() + "."),
                  std::string::npos)
            << said;
        EXPECT_EQ(x.FindWindow(kRefusedTitle), 0ul);

        const auto after = SnapshotFolder(userDir, liveLog);
        EXPECT_EQ(after, before) << "before: " << FileNames(before) << "\nafter: " << FileNames(after);
        struct stat logAfter {};
        ASSERT_EQ(stat(liveLog.c_str(), &logAfter), 0);
        EXPECT_EQ(logAfter.st_ino, logBefore.st_ino) << "the first copy's log was moved";
        EXPECT_EQ(ReadWholeFile(liveLog.string()).substr(0, logTextBefore.size()), logTextBefore)
            << "the first copy's log was written over";
        EXPECT_FALSE(first->Ended()) << "the first copy ended";
    }

    // The signal during a career: the game ends within a second, without its question,
    // and every save is as it was.
    void SignalEndsTheCareer(int signal)
    {
        SaveShot(RunName(x) + (signal == SIGTERM ? "_sigterm" : "_sigint") + "_career.png");
        const auto saves = SnapshotFolder(userDir / "savegames");
        ASSERT_GE(saves.size(), 2u);
        log->TakeNew();
        const auto sent = std::chrono::steady_clock::now();
        first->Signal(signal);
        ASSERT_TRUE(first->WaitEnd(3s)) << "the game did not end; its log ends:\n" << LogTail(20);
        const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - sent);
        EXPECT_LE(took.count(), 1000) << "the game took " << took.count() << " ms to end";
        EXPECT_EQ(first->ExitCode(), 0);
        const std::string last = log->TakeNew();
        EXPECT_NE(last.find("The system asked the game to end"), std::string::npos) << last;
        EXPECT_NE(last.find("END DEBUG---"), std::string::npos) << "the game did not release what it held";
        const auto after = SnapshotFolder(userDir / "savegames");
        EXPECT_EQ(after, saves) << "before: " << FileNames(saves) << "\nafter: " << FileNames(after);
    }

    TempDir errorsDir;
    std::unique_ptr<Copy> first;
};

} // namespace

TEST_F(OutsideProcessTest, ASecondCopyEndsWithItsMessageAndSigtermThenEndsTheFirstCopysCareerWithItsSavesWhole)
{
    ASSERT_NO_FATAL_FAILURE(StartFirstCopy());
    for (bool interactive : {false, true})
        ASSERT_NO_FATAL_FAILURE(SecondCopyIsRefused(interactive));
    ASSERT_NO_FATAL_FAILURE(LoadCareer());
    ASSERT_NO_FATAL_FAILURE(SignalEndsTheCareer(SIGTERM));
}

TEST_F(OutsideProcessTest, SigintEndsACareerWithItsSavesWhole)
{
    ASSERT_NO_FATAL_FAILURE(StartFirstCopy());
    ASSERT_NO_FATAL_FAILURE(LoadCareer());
    ASSERT_NO_FATAL_FAILURE(SignalEndsTheCareer(SIGINT));
}
