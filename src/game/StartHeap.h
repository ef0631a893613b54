#pragma once
// The heap while the game starts. The first frames put their largest blocks in fresh memory
// (the driver's copies of the loading screen's and the main menu's pictures), and a fresh
// page costs a fault the first time it is written: on a virtual machine that is a large
// part of the start. So, while the window opens, a worker thread writes a block of the heap
// once; the block is then handed back to the heap, where those pictures find it, and once the
// first frame is drawn the usual rules come back and what was left unused returns to the
// system.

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
