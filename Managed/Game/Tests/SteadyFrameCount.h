#pragma once

// A game's data folder in the player in-process, headless, on a clock of
// its own and a fresh user folder, left alone (no input): what a run of
// steady frames after a warm-up allocates in the managed heap, counted
// through the runtime's allocation hook (objects and their bytes), and the
// heap calls they make.
// Once per test program: the runtime starts once.

#include <cstddef>

struct SteadyFrameCount
{
    bool started = false;
    size_t objects = 0;
    size_t bytes = 0;
    // The process's heap calls (Classes/Tests/HeapCallCounter.h).
    size_t heapCalls = 0;
    // Frames presented while counting.
    int presented = 0;
};

SteadyFrameCount CountSteadyFrames(const char* dataFolder, int warmUpFrames, int countedFrames);
