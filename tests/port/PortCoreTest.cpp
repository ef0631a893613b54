#include "port/AtomicFile.h"
#include "port/MacFile.h"
#include "port/Paths.h"
#include "support/FilePermissions.h"
#include "support/InjectedFileFault.h"
#include "support/TestSupport.h"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <cstdlib>
#include <filesystem>
#include <thread>

class PortCoreTest : public SandboxTest {};

TEST_F(PortCoreTest, MacFopenTriesWorkingFolderThenResourcesWithSlashes)
{
    resources.Write("data/config.muf", "resources");
    FILE* f = Mac_fopen("data\\config.muf", "rb");
    ASSERT_NE(f, nullptr);
    char buf[32] = {};
    std::fread(buf, 1, sizeof buf - 1, f);
    std::fclose(f);
    EXPECT_STREQ(buf, "resources");

    // A file of the same spelling in the working folder wins.
    work.Write("data/config.muf", "working");
    f = Mac_fopen("data/config.muf", "rb");
    ASSERT_NE(f, nullptr);
    std::fread(buf, 1, sizeof buf - 1, f);
    std::fclose(f);
    EXPECT_EQ(std::string(buf, 7), "working");

    EXPECT_EQ(Mac_fopen("data\\missing.txt", "rb"), nullptr);
}

TEST_F(PortCoreTest, DebugLogPathResolvesUnderResources)
{
    std::filesystem::create_directories(resources.Path() / "debugdata");
    FILE* f = Mac_fopen(".\\debugdata\\debug.txt", "wt");
    ASSERT_NE(f, nullptr);
    std::fclose(f);
    EXPECT_TRUE(std::filesystem::exists(resources.Path() / "debugdata" / "debug.txt"));
}

TEST_F(PortCoreTest, BuildResourceDirPath)
{
    char buf[512];
    ASSERT_TRUE(BuildMacResourceDirPath(buf, sizeof buf, ".\\data\\bitmaps"));
    EXPECT_EQ(std::string(buf), resources.Str() + "/data/bitmaps/");
    ASSERT_TRUE(BuildMacResourceDirPath(buf, sizeof buf, ""));
    EXPECT_EQ(std::string(buf), resources.Str() + "/");
    char tiny[4];
    EXPECT_FALSE(BuildMacResourceDirPath(tiny, sizeof tiny, "data"));
}

TEST_F(PortCoreTest, UserFolderFollowsXdgConfigHome)
{
    EXPECT_EQ(GetUserFolder(), config.Str() + "/zelvaamplivance");
    unsetenv("XDG_CONFIG_HOME");
    setenv("HOME", "/home/player", 1);
    EXPECT_EQ(GetUserFolder(), "/home/player/.config/zelvaamplivance");
}

TEST_F(PortCoreTest, AtomicWriteReplacesWholeFileAndLeavesNoTemporary)
{
    std::string path = config.Str() + "/zelvaamplivance/savegames/a.xml";
    ASSERT_TRUE(WriteFileAtomically(path, "first"));
    ASSERT_TRUE(WriteFileAtomically(path, "second"));
    EXPECT_EQ(ReadWholeFile(path), "second");
    int entries = 0;
    for (auto& e : std::filesystem::directory_iterator(config.Path() / "zelvaamplivance/savegames")) {
        (void)e;
        ++entries;
    }
    EXPECT_EQ(entries, 1);
    EXPECT_FALSE(WriteFileAtomically("/proc/nonexistent/x", "data"));
}

// A write or removal the system refuses says why as the player can act on it: the disk is
// full, the folder cannot be written, the change is not allowed, or something else; and
// where. The file is as it was and nothing is left beside it.
TEST_F(PortCoreTest, AWriteOrRemovalThatFailsTellsItsCauseAndChangesNothing)
{
    namespace fs = std::filesystem;
    const fs::path folder = config.Path() / "zelvaamplivance";
    const std::string path = config.Write("zelvaamplivance/a.xml", "kept");
    struct Case {
        int error;
        FileFault fault;
    };
    const Case cases[] = {
        {ENOSPC, FileFault::DISK_FULL},  {EDQUOT, FileFault::DISK_FULL},   {EACCES, FileFault::READ_ONLY},
        {EROFS, FileFault::READ_ONLY},   {EPERM, FileFault::NOT_ALLOWED}, {EIO, FileFault::OTHER},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::strerror(c.error));
        FileFailure wrote, removed;
        {
            const InjectedFileFault fault(c.error);
            EXPECT_FALSE(WriteFileAtomically(path, "lost", &wrote));
            EXPECT_FALSE(RemoveUserFile(path, &removed));
            EXPECT_EQ(InjectedFileFault::Refused(), 2);
        }
        for (const FileFailure* failure : {&wrote, &removed}) {
            EXPECT_EQ(failure->fault, c.fault);
            EXPECT_TRUE(bool(*failure));
            EXPECT_EQ(failure->folder, folder.string());
            EXPECT_NE(failure->detail.find(std::strerror(c.error)), std::string::npos) << failure->detail;
        }
        EXPECT_EQ(ReadWholeFile(path), "kept");
        EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);
    }

    // Done, and a file that is not there, are no failure.
    FileFailure none {FileFault::OTHER, "x", "y"};
    EXPECT_TRUE(WriteFileAtomically(path, "new", &none));
    EXPECT_FALSE(bool(none));
    EXPECT_TRUE(RemoveUserFile(path, &none));
    EXPECT_TRUE(RemoveUserFile(path, &none));
    EXPECT_FALSE(bool(none));
    EXPECT_FALSE(fs::exists(path));
}

// The same causes from a real folder: one the system keeps read-only, and a folder still
// to be made inside it, which names the folder the player can do something about.
TEST_F(PortCoreTest, AReadOnlyFolderIsNamedAsTheFolderThatCannotBeWritten)
{
    namespace fs = std::filesystem;
    if (!ReadOnlyFoldersHold((config.Path() / "read-only trial").c_str()))
        GTEST_SKIP() << "this test's user writes into read-only folders";
    const fs::path folder = config.Path() / "zelvaamplivance";
    const std::string path = config.Write("zelvaamplivance/a.xml", "kept");
    fs::permissions(folder, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    {
        const ObeyFilePermissions obey;
        for (const std::string& target : {path, (folder / "savegames" / "b.xml").string()}) {
            SCOPED_TRACE(target);
            FileFailure failure;
            EXPECT_FALSE(WriteFileAtomically(target, "lost", &failure));
            EXPECT_EQ(failure.fault, FileFault::READ_ONLY);
            EXPECT_EQ(failure.folder, folder.string());
        }
        FileFailure failure;
        EXPECT_FALSE(RemoveUserFile(path, &failure));
        EXPECT_EQ(failure.fault, FileFault::READ_ONLY);
        EXPECT_EQ(failure.folder, folder.string());
    }
    fs::permissions(folder, fs::perms::owner_write, fs::perm_options::add);
    EXPECT_EQ(ReadWholeFile(path), "kept");
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);
}

// A write killed before its rename leaves a temporary file; the next start removes those,
// and only those.
TEST_F(PortCoreTest, StaleTemporaryFilesAreRemovedAndNothingElse)
{
    namespace fs = std::filesystem;
    const fs::path folder = config.Path() / "zelvaamplivance";
    const std::vector<std::string> stale = {"a.xml.tmp4242_0", "player_options.txt.tmp17_12"};
    const std::vector<std::string> kept = {"a.xml", "notes.tmp", "a.xml.tmpx_1", "a.xml.tmp12_", ".tmp1_2",
                                           "sub/b.xml.tmp1_1"};
    for (const auto& names : {stale, kept})
        for (const std::string& name : names)
            config.Write("zelvaamplivance/" + name, "x");
    fs::create_directories(folder / "dir.tmp3_3");
    EXPECT_EQ(RemoveStaleTemporaryFiles(folder.string()), 2);
    for (const std::string& name : stale)
        EXPECT_FALSE(fs::exists(folder / name)) << name;
    for (const std::string& name : kept)
        EXPECT_TRUE(fs::exists(folder / name)) << name;
    EXPECT_TRUE(fs::is_directory(folder / "dir.tmp3_3"));
    EXPECT_EQ(RemoveStaleTemporaryFiles((folder / "missing").string()), 0);
}

TEST_F(PortCoreTest, AlertsGoToTheInstalledSinkAndNeverBlock)
{
    reports.answer = 1;
    EXPECT_EQ(ShowAlert({"Error", "text", {"A", "B"}, 0}), 1);
    ASSERT_EQ(reports.alerts.size(), 1u);
    EXPECT_EQ(reports.alerts[0].title, "Error");

    // An interactive sink is bypassed in non-interactive mode: the default button answers.
    setenv("AMP_NONINTERACTIVE", "1", 1);
    SetReportSink(&reports, true);
    EXPECT_EQ(ShowAlert({"Error", "text", {"A", "B"}, 1}), 1);
    EXPECT_EQ(reports.alerts.size(), 1u);
    unsetenv("AMP_NONINTERACTIVE");
}

TEST(ClockTest, ManualClockReplacesSystemClock)
{
    GManualClock manual(5);
    SetClockSource(&manual);
    EXPECT_EQ(timeGetTime(), 5u);
    manual.Advance(10);
    EXPECT_EQ(timeGetTime(), 15u);
    // Without a source the system clock answers again: it moves on by itself.
    SetClockSource(nullptr);
    const uint32_t a = timeGetTime();
    const auto start = std::chrono::steady_clock::now();
    const auto ceiling = start + std::chrono::seconds(10);
    while (timeGetTime() - a < 25u && std::chrono::steady_clock::now() < ceiling)
        std::this_thread::yield();
    const uint32_t elapsed = timeGetTime() - a;
    EXPECT_GE(elapsed, 25u);
    EXPECT_LT(elapsed, 10000u);
    // It keeps pace with real time: 25 ms of it took about as long.
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(20));
}
