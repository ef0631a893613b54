#pragma once
// The game's tuning of the C heap: how it starts, and what it gives back to the system while
// the game runs. The game calls BeginStartHeap and ReleaseStartBlock as it starts, and
// HeapFrame at every frame; nothing else in the game touches the heap's settings.
//
// The heap while the game starts. The first frames put their largest blocks in fresh memory
// (the driver's copies of the loading screen's and the main menu's pictures), and a fresh
// page costs a fault the first time it is written: on a virtual machine that is a large
// part of the start. So, while the window opens, a worker thread writes a block of the heap
// once; the block is then handed back to the heap, where those pictures find it, and once the
// first frame is drawn the usual rules come back and what was left unused returns to the
// system.
#include <cstddef>
#include <cstdint>
#include <functional>

// Before the window is made: large blocks come from the heap, freed memory stays in it, and
// the worker starts writing the block.
void BeginStartHeap();

// Once the window is made, before the first picture: waits for the worker and hands the
// block back to the heap. Does nothing a second time.
void ReleaseStartBlock();

// After the first frame (or at the end, had none been drawn): blocks of a megabyte and more
// are mapped on their own again, the heap gives back what it does not use. Does nothing a
// second time, nor before BeginStartHeap.
void EndStartHeap();


// Gives the heap's free memory back to the system every kPeriod frames when there is much of
// it: what the driver and the game freed in the middle of the heap (pictures let go, the
// shader compiler's scratch), not only its top, which the heap trims by itself.
class HeapTrimmer {
public:
    static constexpr uint64_t kPeriod = 64;
    // Less free than this is the frames' own working memory (13-16 MB in the menus and
    // screens, freed and taken again every frame): trimming it handed it back only for the
    // next frames to fault it in again page by page, about a third of an idle screen's time.
    static constexpr size_t kTrimWhenFree = size_t(32) << 20;
    // trim: what gives the memory back (malloc_trim by default); freeBytes: how much the
    // heap holds free (the heap's own count by default).
    explicit HeapTrimmer(std::function<void()> trim = {}, std::function<size_t()> freeBytes = {});
    // Counts a frame; trims when the count reaches a multiple of kPeriod and the heap holds
    // at least kTrimWhenFree free.
    void Frame();
    uint64_t Frames() const { return frames_; }
    // Sets the frame count (a long run in a test).
    void SetFrames(uint64_t frames) { frames_ = frames; }

private:
    std::function<void()> trim_;
    std::function<size_t()> freeBytes_;
    uint64_t frames_ = 0;
};

// Once a frame, before it is drawn: ends the start's tuning once the first frame has been
// shown, and trims the heap on the trimmer's period.
void HeapFrame(bool firstFrameShown);
