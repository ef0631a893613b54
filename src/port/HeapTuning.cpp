#include "port/HeapTuning.h"

#include <malloc.h>

#include <cstdlib>
#include <cstring>
#include <system_error>
#include <thread>
#include <utility>

namespace {

// About what the pictures of the loading screen and the first menu frame take in the driver.
constexpr size_t kBlockBytes = 16u << 20;
// The largest block the heap itself serves while the game starts (glibc's own ceiling).
constexpr int kStartMmapThreshold = 32 << 20;
// Afterwards: blocks of a megabyte and more (pictures, the driver's copies of them) are mapped
// on their own, so that what a released picture gives back returns to the system instead of
// staying in the heap (glibc would raise this threshold after the first such free).
constexpr int kMmapThreshold = 1 << 20;
// The free top of the heap is given back beyond this. At glibc's own 128 KB, what a frame
// of the show takes and lets go at the top (the driver's working blocks, about 200 KB) went
// back to the system at every frame, to be faulted in again at the next; HeapFrame
// trims the whole heap every 64 frames anyway.
constexpr int kTrimThreshold = 8 << 20;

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

HeapTrimmer::HeapTrimmer(std::function<void()> trim, std::function<size_t()> freeBytes)
    : trim_(std::move(trim)), freeBytes_(std::move(freeBytes))
{
    if (!trim_)
        trim_ = [] { malloc_trim(0); };
    if (!freeBytes_)
        freeBytes_ = [] { return mallinfo2().fordblks; };
}

void HeapTrimmer::Frame()
{
    ++frames_;
    if (frames_ % kPeriod == 0 && freeBytes_() >= kTrimWhenFree)
        trim_();
}

void HeapFrame(bool firstFrameShown)
{
    // The start is over once its first frame is on screen (not timed as part of that frame).
    if (firstFrameShown)
        EndStartHeap();
    static HeapTrimmer trimmer;
    trimmer.Frame();
}
