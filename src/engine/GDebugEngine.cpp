#include "engine/GDebugEngine.h"

#include "engine/EngineAssert.h"
#include "port/Paths.h"
#include "port/FileLock.h"

#include <algorithm>
#include <cstdarg>
#include <cstdlib>
#include <ctime>
#include <filesystem>

namespace {

std::string DebugFolder() { return GetUserFolder() + "/debugdata"; }

// "Started 2026-12-10 16:41:30", local time: which run a log belongs to.
std::string StartLine()
{
    std::time_t now = std::time(nullptr);
    std::tm local {};
    char text[64] = "Started (time unknown)";
    if (localtime_r(&now, &local))
        std::strftime(text, sizeof text, "Started %Y-%m-%d %H:%M:%S", &local);
    return text;
}

// The log of the n-th copy of the game running at once (from 1) and its lock: "debug.txt",
// then "debug2.txt" and so on, each with ".lock" and ".old.txt" beside it.
std::string LogFileOfCopy(int copy, const char* ending)
{
    return DebugFolder() + "/debug" + (copy == 1 ? std::string() : std::to_string(copy)) + ending;
}

// "debug2.txt" -> "debug2.old.txt".
std::string PreviousOf(const std::string& log) { return log.substr(0, log.size() - 4) + ".old.txt"; }

} // namespace

std::string GetDebugLogPath()
{
    // The run's own log where it writes one in today's per-user folder.
    const std::string& open = GetDebug()->Path();
    return !open.empty() && open.rfind(DebugFolder() + "/", 0) == 0 ? open : LogFileOfCopy(1, ".txt");
}

std::string GetPreviousDebugLogPath() { return PreviousOf(GetDebugLogPath()); }

void EngineAssertFailed(const char* file, unsigned line, const char* condition)
{
    std::fprintf(stderr, "%s:%u: failed assertion `%s'\n", file, line, condition);
    std::fflush(stderr);
    std::abort();
}

GDebugEngine::~GDebugEngine()
{
    if (log_)
        std::fclose(log_);
}

void GDebugEngine::Open()
{
    log_ = std::fopen(path_.c_str(), "wt");
    if (log_) {
        std::fputs("----DEBUG FILE----\n", log_);
        DebugOut(StartLine());
    }
}

void GDebugEngine::Initialise()
{
    if (log_)
        return;
    std::error_code ec;
    std::filesystem::create_directories(DebugFolder(), ec);
    // A copy of the game running already owns its log: this copy writes the first log no
    // running copy holds, and never moves or empties another's. Where no lock can be made
    // at all, the usual log is written as before.
    path_.clear();
    for (int copy = 1; copy <= kMostCopies && path_.empty(); ++copy) {
        const FileLock::Result lock = lock_.TryLock(LogFileOfCopy(copy, ".lock"));
        if (lock == FileLock::Result::Busy)
            continue;
        path_ = LogFileOfCopy(copy, ".txt");
    }
    // As many copies running as there are logs: this one keeps none.
    keepsNoLog_ = path_.empty();
    if (keepsNoLog_)
        return;
    // A second run must not overwrite the log of the first silently: the one before is
    // kept (a crash is usually looked into after starting the game again).
    if (std::filesystem::exists(path_, ec))
        std::filesystem::rename(path_, PreviousOf(path_), ec);
    Open();
}

void GDebugEngine::DebugOut(const char* text)
{
    if (!log_)
        return;
    std::fputs(text ? text : "", log_);
    std::fputc('\n', log_);
    std::fflush(log_);
}

void GDebugEngine::Shutdown()
{
    if (!log_)
        return;
    std::fputs("END DEBUG---\n", log_);
    std::fclose(log_);
    log_ = nullptr;
    lock_.Unlock();
}

void GDebugEngine::ResetFile()
{
    if (log_) {
        std::fclose(log_);
        log_ = nullptr;
    }
    if (keepsNoLog_)
        return;
    if (path_.empty())
        path_ = GetDebugLogPath();
    Open();
}

void GDebugEngine::SetFlag(const char* name)
{
    flags_.emplace_back(name ? name : "");
}

bool GDebugEngine::IsSet(const char* name) const
{
    return name && std::find(flags_.begin(), flags_.end(), name) != flags_.end();
}

GDebugEngine* GetDebug()
{
    static GDebugEngine engine;
    return &engine;
}

void DebugOutF(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    va_list copy;
    va_copy(copy, args);
    int n = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    std::string text(n > 0 ? size_t(n) : 0, '\0');
    if (n > 0)
        std::vsnprintf(text.data(), text.size() + 1, format, args);
    va_end(args);
    GetDebug()->DebugOut(text.c_str());
}
