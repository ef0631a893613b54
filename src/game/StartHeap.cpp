#include "game/StartHeap.h"

#include <malloc.h>

#include <cstdlib>
#include <cstring>
#include <system_error>
#include <thread>

namespace {

// About what the pictures of the loading screen and the first menu frame take in the driver.
constexpr size_t kBlockBytes = 16u << 20;
// The largest block the heap itself serves while the game starts (glibc's own ceiling).
constexpr int kStartMmapThreshold = 32 << 20;
// Afterwards: blocks of a megabyte and more (pictures, the driver's copies of them) are mapped
// on their own, so that what a released picture gives back returns to the system instead of
// staying in the heap (glibc would raise this threshold after the first such free).
constexpr int kMmapThreshold = 1 << 20;
// glibc's own default, which it keeps once the threshold above is set.
constexpr int kTrimThreshold = 128 << 10;

struct StartHeap {
    void* block = nullptr;
    std::thread writer;
    bool begun = false;
    bool ended = false;
};

StartHeap& State()
{
    static StartHeap state;
    return state;
}

} // namespace

void BeginStartHeap()
{
    StartHeap& s = State();
    if (s.begun)
        return;
    s.begun = true;
    mallopt(M_MMAP_THRESHOLD, kStartMmapThreshold);
    mallopt(M_TRIM_THRESHOLD, kStartMmapThreshold * 4);
    s.block = std::malloc(kBlockBytes);
    if (!s.block)
        return;
    try {
        // Nothing else knows the block until the join: the worker is its only user.
        s.writer = std::thread([block = s.block] { std::memset(block, 0, kBlockBytes); });
    } catch (const std::system_error&) {
        // No thread: the block goes back unwritten, and the start pays its faults as before.
    }
}

void ReleaseStartBlock()
{
    StartHeap& s = State();
    if (s.writer.joinable())
        s.writer.join();
    std::free(s.block);
    s.block = nullptr;
}

void EndStartHeap()
{
    StartHeap& s = State();
    if (!s.begun || s.ended)
        return;
    s.ended = true;
    ReleaseStartBlock();
    mallopt(M_MMAP_THRESHOLD, kMmapThreshold);
    mallopt(M_TRIM_THRESHOLD, kTrimThreshold);
    malloc_trim(0);
}
