// The built game as a process among others: a second copy started on the per-user folder
// of one that runs says so and ends, changing nothing there (told on standard error alone
// when nobody can answer, and in a message box in a desktop session, which waits for the
// player's OK, or ends at one SIGTERM); SIGTERM and SIGINT during a career end the game
// unasked, leave every save as it was, and end the process by that signal. A per-user folder
// the game cannot write to is told of at start, and the game goes on.
#include "outside/OutsideCareerFixture.h"
#include "outside/XDriver.h"

#include "support/FilePermissions.h"
#include "support/FolderSnapshot.h"
#include "support/TestSupport.h"

#include <X11/keysym.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <functional>
#include <sys/stat.h>
#include <sys/wait.h>

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

const char* const kRefusedTitle = "Amplivance is already running";
const char* const kFolderTroubleTitle = "Amplivance cannot use its folder fully";

// Where a message box's button is on the screen: the lowest band of the box that holds
// anything but its background (the button stands at the foot, apart from the text above
// it), centred. False when the box shows no such band of a button's size.
bool FindBoxButton(const RgbaImage& box, int& x, int& y)
{
    const uint32_t background = box.At(0, 0);
    const auto differs = [&](int i, int j) {
        const uint32_t p = box.At(i, j);
        for (int shift : {0, 8, 16})
            if (std::abs(int((p >> shift) & 0xFF) - int((background >> shift) & 0xFF)) > 24)
                return true;
        return false;
    };
    int top = -1, bottom = -1, left = box.width, right = -1;
    for (int j = box.height - 1; j >= 0; --j) {
        bool any = false;
        for (int i = 0; i < box.width; ++i)
            if (differs(i, j)) {
                any = true;
                left = std::min(left, i);
                right = std::max(right, i);
            }
        if (any) {
            bottom = bottom < 0 ? j : bottom;
            top = j;
        } else if (bottom >= 0) {
            break;
        }
    }
    const int w = right - left + 1, h = bottom - top + 1;
    if (bottom < 0 || w < 30 || w > box.width / 2 || h < 10 || h > box.height / 2)
        return false;
    x = left + w / 2;
    y = top + h / 2;
    return true;
}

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
        // As a player's process: a read-only folder stays read-only, even to root.
        ObeyFilePermissionsInProgramsStarted();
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
        exitCode_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        endingSignal_ = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
        return true;
    }
    bool WaitEnd(std::chrono::milliseconds patience)
    {
        return PollUntil([this] { return Ended(); }, patience, 5ms);
    }
    // The status it exited with; -1 when a signal ended it.
    int ExitCode() const { return exitCode_; }
    // The signal that ended it; 0 when it exited.
    int EndingSignal() const { return endingSignal_; }

private:
    pid_t pid_ = -1;
    bool ended_ = false;
    int exitCode_ = -1;
    int endingSignal_ = 0;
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

    // A message box of the game up on the screen, at rest, under this title: its window's
    // area, its picture left in the artifacts under the name given.
    void AwaitBox(const char* title, const fs::path& errors, const std::string& picture, int& bx, int& by, int& bw,
                  int& bh)
    {
        unsigned long box = 0;
        ASSERT_TRUE(PollUntil([&] { return (box = x.FindWindow(title)) != 0; }, 20s))
            << "no message box showed; the copy said: " << ReadWholeFile(errors.string());
        ASSERT_TRUE(x.WindowArea(box, bx, by, bw, bh));
        ASSERT_TRUE(x.WaitSteady(bx, by, bw, bh, 10s));
        WritePng((ArtifactDir() / (RunName(x) + "_" + picture + ".png")).string(), x.Grab(bx, by, bw, bh));
    }

    // The player answers the box: where a window manager runs, it gives the new box the keys
    // and Return answers; with none, the keys stay with the game's window, and the player
    // clicks OK where the box shows it.
    void AnswerBox(int bx, int by, int bw, int bh)
    {
        if (x.WindowManagerRuns()) {
            x.Key(XK_Return);
            return;
        }
        int okX = 0, okY = 0;
        ASSERT_TRUE(FindBoxButton(x.Grab(bx, by, bw, bh), okX, okY)) << "no button shows at the box's foot";
        x.MoveTo(bx + okX, by + okY);
        Click();
    }

    // How the second copy's message ends.
    enum class Answer {
        NobodyThere, // no box: the line on standard error is all
        OK,          // the player answers the box
        Sigterm,     // the system asks the copy to end while its box is up
    };

    // A second copy on the same folder ends with its message, once its box (where one
    // shows) is answered or the system asks it to end, and the first copy's folder is as it
    // was: its saves, options and logs, its log neither moved nor emptied.
    void SecondCopyIsRefused(Answer answer)
    {
        const char* const names[] = {"second_alone", "second_desktop", "second_sigterm"};
        const std::string name = names[int(answer)];
        SCOPED_TRACE(name);
        const fs::path liveLog = DebugLogPath();
        struct stat logBefore {};
        ASSERT_EQ(stat(liveLog.c_str(), &logBefore), 0);
        const std::string logTextBefore = ReadWholeFile(liveLog.string());
        const auto before = SnapshotFolder(userDir, liveLog);
        ASSERT_TRUE(before.count("savegames/a career.xml"));

        const fs::path errors = errorsDir.Path() / (name + ".txt");
        Copy second(program, home.Path(), errors, answer != Answer::NobodyThere);
        if (answer != Answer::NobodyThere) {
            int bx = 0, by = 0, bw = 0, bh = 0;
            ASSERT_NO_FATAL_FAILURE(AwaitBox(kRefusedTitle, errors, name + "_message", bx, by, bw, bh));
            EXPECT_FALSE(second.Ended()) << "the message box did not wait for the player";
            if (answer == Answer::OK)
                ASSERT_NO_FATAL_FAILURE(AnswerBox(bx, by, bw, bh));
            else
                second.Signal(SIGTERM);
        }
        ASSERT_TRUE(second.WaitEnd(20s)) << "the second copy did not end";
        if (answer == Answer::Sigterm) {
            EXPECT_EQ(second.EndingSignal(), SIGTERM);
        } else {
            EXPECT_EQ(second.ExitCode(), 1);
        }
        const std::string said = ReadWholeFile(errors.string());
        EXPECT_NE(said.find("Amplivance is already running with the folder " + userDir.string() + "."),
                  std::string::npos)
            << said;
        // The box goes with its copy.
        EXPECT_TRUE(PollUntil([this] { return x.FindWindow(kRefusedTitle) == 0; }, 3s)) << "the message box stayed";

        const auto after = SnapshotFolder(userDir, liveLog);
        EXPECT_EQ(after, before) << "before: " << FileNames(before) << "\nafter: " << FileNames(after);
        struct stat logAfter {};
        ASSERT_EQ(stat(liveLog.c_str(), &logAfter), 0);
        EXPECT_EQ(logAfter.st_ino, logBefore.st_ino) << "the first copy's log was moved";
        EXPECT_EQ(ReadWholeFile(liveLog.string()).substr(0, logTextBefore.size()), logTextBefore)
            << "the first copy's log was written over";
        EXPECT_FALSE(first->Ended()) << "the first copy ended";
    }

    // The signal during a career: the game ends without its question, every save is as it
    // was, and the process ends by the signal itself.
    void SignalEndsTheCareer(int signal)
    {
        SaveShot(RunName(x) + (signal == SIGTERM ? "_sigterm" : "_sigint") + "_career.png");
        const auto saves = SnapshotFolder(userDir / "savegames");
        ASSERT_GE(saves.size(), 2u);
        log->TakeNew();
        first->Signal(signal);
        ASSERT_TRUE(first->WaitEnd(3s)) << "the game did not end; its log ends:\n" << LogTail(20);
        EXPECT_EQ(first->EndingSignal(), signal) << "it exited with " << first->ExitCode();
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
    for (Answer answer : {Answer::NobodyThere, Answer::OK, Answer::Sigterm})
        ASSERT_NO_FATAL_FAILURE(SecondCopyIsRefused(answer));
    ASSERT_NO_FATAL_FAILURE(LoadCareer());
    ASSERT_NO_FATAL_FAILURE(SignalEndsTheCareer(SIGTERM));
}

TEST_F(OutsideProcessTest, SigintEndsACareerWithItsSavesWhole)
{
    ASSERT_NO_FATAL_FAILURE(StartFirstCopy());
    ASSERT_NO_FATAL_FAILURE(LoadCareer());
    ASSERT_NO_FATAL_FAILURE(SignalEndsTheCareer(SIGINT));
}

// A per-user folder the game cannot write to: the player is told at start, in a box of the
// game's words over the desktop; once answered, the game goes on to its main menu, and its
// close button ends it as always, with status 0.
TEST_F(OutsideProcessTest, AReadOnlyFolderIsToldAtStartAndTheGameGoesOn)
{
    for (const char* sub : {"mods/portraits_m", "mods/portraits_f", "mods/skins", "mods/avatars"})
        fs::create_directories(userDir / sub);
    const auto readOnly = [this](bool on) {
        for (const auto& entry : fs::recursive_directory_iterator(userDir))
            if (entry.is_directory())
                fs::permissions(entry.path(), fs::perms::owner_write, on ? fs::perm_options::remove : fs::perm_options::add);
        fs::permissions(userDir, fs::perms::owner_write, on ? fs::perm_options::remove : fs::perm_options::add);
    };
    readOnly(true);
    // Writable again at the end, however the test ends, so that its folder can go.
    struct WritableAgain {
        std::function<void()> undo;
        ~WritableAgain() { undo(); }
    } const writableAgain {[&] { readOnly(false); }};
    {
        const ObeyFilePermissions obey;
        if (CanMakeFileIn(userDir.c_str()))
            GTEST_SKIP() << "this test's user writes into read-only folders";
    }
    const auto before = SnapshotFolder(userDir);

    const fs::path errors = errorsDir.Path() / "read_only.txt";
    Copy game(program, home.Path(), errors, true);
    int bx = 0, by = 0, bw = 0, bh = 0;
    ASSERT_NO_FATAL_FAILURE(AwaitBox(kFolderTroubleTitle, errors, "read_only_folder_message", bx, by, bw, bh));
    EXPECT_NE(ReadWholeFile(errors.string()).find("Amplivance cannot write to its folder " + userDir.string() + "."),
              std::string::npos)
        << ReadWholeFile(errors.string());
    ASSERT_NO_FATAL_FAILURE(AnswerBox(bx, by, bw, bh));

    // No log can be kept there: the main menu is seen come to rest in the game's window.
    ASSERT_TRUE(PollUntil([this] { return (window = x.FindWindow("Amplivance")) != 0; }, 20s))
        << "the game did not go on; it said: " << ReadWholeFile(errors.string());
    Locate();
    const auto loadGameShows = [this] {
        // The Load Game button's cream face (the loading screen is dark there).
        const std::array<double, 3> c = MeanColour(kLoadGame.x - 60.0f, kLoadGame.y - 6.0f, 40.0f, 4.0f);
        return c[0] > 200.0 && c[1] > 180.0 && c[2] > 130.0;
    };
    ASSERT_TRUE(PollUntil([&] { return Settle() && loadGameShows(); }, 30s)) << "the main menu never came to rest";
    SaveShot(RunName(x) + "_read_only_folder_menu.png");
    EXPECT_FALSE(game.Ended());

    x.CloseWindow(window);
    ASSERT_TRUE(game.WaitEnd(10s)) << "the close button did not end the game";
    EXPECT_EQ(game.ExitCode(), 0);
    EXPECT_EQ(SnapshotFolder(userDir), before);
}
