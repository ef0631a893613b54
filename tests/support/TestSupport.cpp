/*
 * Helpers for the test sandbox. These cover temporary folders, reading files, the SandboxTest
 * fixture that redirects the working, Resources and config folders, and rerunning a single test in
 * a child copy of this program. The child learns its shared folder from one environment variable,
 * which FreshProcessFolder reads back.
 */
#include "support/TestSupport.h"

#include "port/Paths.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>
#include <string_view>

namespace fs = std::filesystem;

extern char** environ;

namespace {
// The variable that hands a fresh process its folder, with its "=".
const std::string_view kFreshFolderSetting = "AMP_FRESH_PROCESS_FOLDER=";
}

TempDir::TempDir()
{
    // Seeded once per process from random_device, so different processes pick different names.
    static std::mt19937_64 gen {std::random_device {}()};
    for (;;) {
        path_ = fs::temp_directory_path() / ("amp-test-" + std::to_string(gen()));
        std::error_code ec;
        // create_directory returns false when the name already exists, so the loop keeps drawing
        // names until it makes a new folder.
        if (fs::create_directory(path_, ec))
            break;
    }
}

TempDir::~TempDir()
{
    std::error_code ec;
    // The error_code form keeps a failed removal from throwing out of the destructor.
    fs::remove_all(path_, ec);
}

std::string TempDir::Write(const std::string& relative, const std::string& contents) const
{
    fs::path p = path_ / relative;
    fs::create_directories(p.parent_path());
    std::ofstream out(p, std::ios::binary);
    out << contents;
    return p.string();
}

std::string ReadWholeFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

void SandboxTest::SetUp()
{
    oldCwd_ = fs::current_path();
    // The old working folder is saved first so TearDown can return to it; TearDown undoes these
    // steps in reverse order.
    fs::current_path(work.Path());
    SetResourcesFolder(resources.Str());
    setenv("XDG_CONFIG_HOME", config.Str().c_str(), 1);
    // No session bus: with none named, a window's start forks to launch one for the
    // display, and that fork has been seen to hang the test in the window's start.
    setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 1);
    SetClockSource(&clock);
    SetReportSink(&reports);
}

void SandboxTest::TearDown()
{
    SetReportSink(nullptr);
    SetClockSource(nullptr);
    SetResourcesFolder("");
    fs::current_path(oldCwd_);
}

void SandboxTest::CopyShippedData() const
{
    // overwrite_existing lets the copy run again over files already copied.
    fs::copy(fs::path(GameDir()) / "data", resources.Path() / "data",
             fs::copy_options::recursive | fs::copy_options::overwrite_existing);
}

bool RunTestInFreshProcess(const std::string& test, const std::string& shared)
{
    // /proc/self/exe starts this same test binary again; the extra flag is needed to run a test
    // named DISABLED_.
    std::vector<std::string> args = {"/proc/self/exe", "--gtest_filter=" + test, "--gtest_also_run_disabled_tests"};
    std::vector<std::string> env;
    // Any inherited folder setting is left out, so the child gets only the one appended below.
    for (char** e = environ; *e; ++e)
        if (std::string_view(*e).substr(0, kFreshFolderSetting.size()) != kFreshFolderSetting)
            env.emplace_back(*e);
    std::string setting(kFreshFolderSetting);
    setting.append(shared);
    env.push_back(std::move(setting));
    // The char pointers point into the strings, so args and env must stay alive until the spawn
    // returns.
    const auto pointers = [](std::vector<std::string>& texts) {
        std::vector<char*> out;
        for (std::string& t : texts)
            out.push_back(t.data());
        out.push_back(nullptr);
        return out;
    };
    std::vector<char*> argv = pointers(args);
    std::vector<char*> envp = pointers(env);
    // Flushing first makes the parent's buffered output appear before the child's.
    std::fflush(nullptr);
    pid_t child = 0;
    if (posix_spawn(&child, argv[0], nullptr, nullptr, argv.data(), envp.data()) != 0)
        return false;
    int status = 0;
    // waitpid is called again when a signal interrupts it; any other error counts as a failure.
    while (waitpid(child, &status, 0) < 0)
        if (errno != EINTR)
            return false;
    // The test passes only if the child exited normally with status 0; a crash or signal counts as
    // a failure.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

std::string FreshProcessFolder()
{
    // The variable name is the setting without its trailing "=".
    const std::string name(kFreshFolderSetting.substr(0, kFreshFolderSetting.size() - 1));
    const char* folder = std::getenv(name.c_str());
    return folder ? folder : "";
}
