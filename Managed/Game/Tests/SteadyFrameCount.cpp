/*
 * Runs a game under a hand-set clock and measures only the frames after the warm-up, so start-up
 * allocations stay out of the counts. Managed allocations come from a scoped counter, heap calls
 * and presented frames from differences between readings. An early return leaves started false.
 */
#include "Managed/Game/Tests/SteadyFrameCount.h"

#include "Classes/Tests/HeapCallCounter.h"
#include "Classes/Tests/InProcessPlayer.h"
#include "PlatformDependent/iPhonePlayer/Tests/TempFolder.h"
#include "Runtime/Utilities/Clock.h"
#include "Tests/World/ManagedAllocationCounter.h"

#include <cstdlib>
#include <memory>

namespace
{
// Kept to the end of the process, as main keeps it.
std::unique_ptr<AppController> gApp;
}

SteadyFrameCount CountSteadyFrames(const char* dataFolder, int warmUpFrames, int countedFrames)
{
    SteadyFrameCount count;
    // Static, so the folder outlives this call, as the app kept in gApp does.
    static TempFolder user;
    if (user.Path().empty())
        return count;
    setenv("ORDEL_USER_FOLDER", user.Path().c_str(), 1);
    if (!InstallManagedAllocationHook())
        return count;
    double clock = 0.0;
    SetMonotonicSecondsOverride(clock);
    ShellOptions options;
    options.dataFolder = dataFolder;
    gApp = StartInProcessPlayer(options);
    if (gApp == nullptr)
        return count;
    count.started = true;
    auto frames = [&](int n) {
        for (int i = 0; i < n; ++i)
        {
            // The clock moves before the repaint, so each frame sees a time 1/60 second later.
            clock += 1.0 / 60.0;
            SetMonotonicSecondsOverride(clock);
            gApp->RepaintDisplayLink();
        }
    };
    frames(warmUpFrames);
    const int presentedBefore = gApp->GetView().layer.presentCount;
    const size_t heapCallsBefore = HeapCallCount();
    TraceHeapCalls(4);
    {
        ManagedAllocationCounter counter;
        frames(countedFrames);
        // Read inside the block, while the counter still exists.
        count.objects = counter.Objects();
        count.bytes = counter.Bytes();
    }
    TraceHeapCalls(0);
    count.heapCalls = HeapCallCount() - heapCallsBefore;
    count.presented = gApp->GetView().layer.presentCount - presentedBefore;
    return count;
}
