// One copy of the game per per-user folder: a second claim on a folder that another copy
// holds is refused with a plain message and changes nothing in the folder; once the first
// copy has gone, the folder is free again.
#include "game/UserFolderClaim.h"

#include "port/AtomicFile.h"
#include "port/Paths.h"
#include "support/FilePermissions.h"
#include "support/FolderSnapshot.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sys/inotify.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Sets or clears an environment variable for the life of the object.
class EnvironmentValue {
public:
    EnvironmentValue(const char* name, const char* value) : name_(name)
    {
        if (const char* old = std::getenv(name))
            old_ = old;
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~EnvironmentValue()
    {
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }

private:
    const char* name_;
    std::optional<std::string> old_;
};

class UserFolderClaimTest : public SandboxTest {
protected:
    void SetUp() override
    {
        SandboxTest::SetUp();
        CopyShippedData(); // the message's text
    }
};

} // namespace

TEST_F(UserFolderClaimTest, ASecondCopyIsToldAndChangesNothingWhileTheFirstHoldsTheFolder)
{
    const fs::path folder = GetUserFolder();
    ASSERT_FALSE(fs::exists(folder));
    struct Session {
        const char* name;
        const char* nonInteractive; // AMP_NONINTERACTIVE
        size_t boxes;               // message boxes shown
    };
    for (const Session& session : {Session {"desktop session", nullptr, 1}, Session {"nobody to answer", "1", 0}}) {
        SCOPED_TRACE(session.name);
        const EnvironmentValue ci("CI", nullptr);
        const EnvironmentValue nonInteractive("AMP_NONINTERACTIVE", session.nonInteractive);
        reports.alerts.clear();
        auto first = std::make_unique<UserFolderClaim>();
        ASSERT_FALSE(first->Refused());
        // The first copy's files: a career, its options, its log and the last run's log.
        config.Write("zelvaamplivance/savegames/my band.xml", "<xml>\n</xml>\n");
        config.Write("zelvaamplivance/player_options.txt", "options\n");
        config.Write("zelvaamplivance/debugdata/debug.txt", "----DEBUG FILE----\n");
        config.Write("zelvaamplivance/debugdata/debug.old.txt", "----DEBUG FILE----\nEND DEBUG---\n");
        const auto before = SnapshotFolder(folder);

        ::testing::internal::CaptureStderr();
        {
            const UserFolderClaim second;
            EXPECT_TRUE(second.Refused());
        }
        const std::string said = ::testing::internal::GetCapturedStderr();
        EXPECT_NE(said.find("Amplivance is already running with the folder " + folder.string() + "."),
                  std::string::npos)
            << said;
        ASSERT_EQ(reports.alerts.size(), session.boxes);
        if (session.boxes) {
            EXPECT_EQ(reports.alerts[0].title, "Amplivance is already running");
            EXPECT_EQ(reports.alerts[0].message + "\n", said);
        }
        EXPECT_EQ(SnapshotFolder(folder), before);

        // The first copy gone, the next one has the folder.
        first.reset();
        const UserFolderClaim next;
        EXPECT_FALSE(next.Refused());
    }
}

// A folder that takes no lock, or no new file, is no reason to stop: the game goes on, the
// player told at start what that means, and nothing in the folder changes.
TEST_F(UserFolderClaimTest, AFolderThatTakesNoLockOrNoNewFileIsToldOfAndChangesNothing)
{
    const fs::path folder = GetUserFolder();
    const fs::path lockFile = folder / UserFolderClaim::kLockName;
    const EnvironmentValue ci("CI", nullptr);
    const EnvironmentValue nonInteractive("AMP_NONINTERACTIVE", nullptr);
    enum class Lock { None, File, Blocked };
    struct Case {
        const char* what;
        Lock lock;             // what is there already under the lock file's name
        const char* readOnly;  // the folder made read-only ("" the per-user folder), or none
        bool unlocked;
        bool unwritable;
        const char* told;      // what the player is told, or nothing
    };
    const Case cases[] = {
        {"a folder as it should be", Lock::None, nullptr, false, false, nullptr},
        {"a lock that cannot be taken", Lock::Blocked, nullptr, true, false, "cannot lock its folder "},
        {"a read-only folder", Lock::None, "", true, true, "cannot write to its folder "},
        {"a read-only folder with its lock file", Lock::File, "", false, true, "cannot write to its folder "},
        {"a read-only saves folder", Lock::None, "savegames", false, true, "cannot write to its folder "},
    };
    const auto allowWrites = [&] {
        std::error_code ignored;
        for (const fs::path& f : {folder, folder / "savegames"})
            fs::permissions(f, fs::perms::owner_write, fs::perm_options::add, ignored);
    };
    const bool readOnlyHolds = ReadOnlyFoldersHold((folder.parent_path() / "read-only trial").c_str());
    int leftOut = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.readOnly && !readOnlyHolds) {
            ++leftOut;
            continue;
        }
        allowWrites();
        fs::remove_all(folder);
        config.Write("zelvaamplivance/savegames/my band.xml", "<xml>\n</xml>\n");
        if (c.lock == Lock::File)
            config.Write("zelvaamplivance/running.lock", "");
        else if (c.lock == Lock::Blocked)
            fs::create_directory(lockFile); // no file can be opened there to lock
        if (c.readOnly)
            fs::permissions(folder / c.readOnly, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                            fs::perm_options::remove);
        const auto before = SnapshotFolder(folder, lockFile);
        reports.alerts.clear();

        const ObeyFilePermissions obey;
        ::testing::internal::CaptureStderr();
        {
            const UserFolderClaim claim;
            EXPECT_FALSE(claim.Refused());
            EXPECT_EQ(claim.Unlocked(), c.unlocked);
            EXPECT_EQ(claim.Unwritable(), c.unwritable);
        }
        const std::string said = ::testing::internal::GetCapturedStderr();
        if (c.told) {
            EXPECT_NE(said.find(std::string("Amplivance ") + c.told + folder.string()), std::string::npos) << said;
            ASSERT_EQ(reports.alerts.size(), 1u);
            EXPECT_EQ(reports.alerts[0].title, "Amplivance cannot use its folder fully");
            EXPECT_EQ(reports.alerts[0].message + "\n", said);
        } else {
            EXPECT_EQ(said, "");
            EXPECT_TRUE(reports.alerts.empty());
        }
        EXPECT_EQ(SnapshotFolder(folder, lockFile), before);
    }
    allowWrites();
    if (leftOut > 0)
        GTEST_SKIP() << leftOut << " read-only cases left out: this test's user writes into read-only folders";
}

// Should the game be killed while its write check stands, the check's file is one the next
// start clears away: it is named as the atomic writer names its temporary files.
TEST_F(UserFolderClaimTest, TheWriteCheckLeavesNothingTheNextStartWouldKeep)
{
    const fs::path folder = GetUserFolder();
    fs::create_directories(folder / "savegames");
    const int watch = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    ASSERT_GE(watch, 0);
    std::map<int, fs::path> watched;
    for (const fs::path& f : {folder, folder / "savegames"})
        watched[inotify_add_watch(watch, f.c_str(), IN_CREATE)] = f;
    ASSERT_EQ(watched.count(-1), 0u);
    {
        const UserFolderClaim claim;
        EXPECT_FALSE(claim.Unwritable());
    }
    // Every file the claim made, bar its lock.
    std::vector<fs::path> made;
    alignas(inotify_event) char events[4096];
    for (ssize_t n; (n = read(watch, events, sizeof events)) > 0;)
        for (ssize_t at = 0; at < n;) {
            const auto* event = reinterpret_cast<const inotify_event*>(events + at);
            if (event->len > 0 && std::string(event->name) != UserFolderClaim::kLockName)
                made.push_back(watched[event->wd] / event->name);
            at += ssize_t(sizeof(inotify_event) + event->len);
        }
    close(watch);
    ASSERT_EQ(made.size(), 2u) << "one check in each folder";
    for (const fs::path& file : made) {
        SCOPED_TRACE(file.string());
        EXPECT_FALSE(fs::exists(file)) << "the check took its file away";
        std::ofstream(file) << "";
        EXPECT_EQ(RemoveStaleTemporaryFiles(file.parent_path().string()), 1);
        EXPECT_FALSE(fs::exists(file));
    }
}
