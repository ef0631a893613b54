#pragma once
// Shared helpers for the tests: a temporary folder that is removed afterwards, a fixture
// that points the Resources and per-user folders at temporary copies, a recording report
// sink and the manual clock.
#include "port/Clock.h"
#include "port/Report.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

// A fresh folder under the system's temporary folder, deleted on destruction.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& Path() const { return path_; }
    std::string Str() const { return path_.string(); }
    // Writes a file below the folder (creating sub-folders) and returns its full path.
    std::string Write(const std::string& relative, const std::string& contents) const;

private:
    std::filesystem::path path_;
};

std::string ReadWholeFile(const std::string& path);

// Records alerts instead of showing them and answers with a chosen button.
class RecordingReportSink : public ReportSink {
public:
    int ShowAlert(const AlertRequest& alert) override
    {
        alerts.push_back(alert);
        return answer;
    }
    std::vector<AlertRequest> alerts;
    int answer = 0;
};

// Runs each test with the working folder, the Resources folder and XDG_CONFIG_HOME in
// temporary folders, a manual clock, and alerts recorded rather than shown. What the game
// keeps for the whole process is put back around every test, this fixture's or none,
// before the fixture is made and after it is gone (support/TestResets.h): a reset here
// would delete the game's objects a fixture holds as members.
class SandboxTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // Copies the shipped data tree of the build into the sandbox's Resources folder.
    void CopyShippedData() const;

    TempDir work;       // working folder
    TempDir resources;  // Resources folder (holds data/)
    TempDir config;     // XDG_CONFIG_HOME
    GManualClock clock {1000};
    RecordingReportSink reports;

private:
    std::filesystem::path oldCwd_;
};

// A test that goes on in a fresh process, as a player's next sitting starts the program
// anew with none of the last one's state: runs one test of this program (its full name;
// named DISABLED_ so that it never runs on its own) in a process of its own, handing it
// the folder `shared`, and answers whether it passed.
bool RunTestInFreshProcess(const std::string& test, const std::string& shared);
// The folder the parent test handed to this process; "" when none did.
std::string FreshProcessFolder();

// The build's runnable tree (executable, data/, debugdata/).
// Defined in one unit of their own, so the folders' paths reach no other compile line and
// builds of two checkouts share their cached objects.
std::string GameDir();
std::string SourceDir();
