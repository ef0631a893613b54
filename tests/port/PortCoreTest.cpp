#include "port/AtomicFile.h"
#include "port/MacFile.h"
#include "port/Paths.h"
#include "support/TestSupport.h"

#include <chrono>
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
