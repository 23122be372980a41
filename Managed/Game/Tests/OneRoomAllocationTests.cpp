// The one-room level's steady frames make no managed objects: the game's
// data (Data/Game) in the player in-process, headless, left alone once the
// start scene has continued into the level (no input), its managed allocations counted through the
// runtime's allocation hook and the collector's byte count. Counted, not timed.

#include "Classes/Tests/InProcessPlayer.h"
#include "PlatformDependent/iPhonePlayer/Tests/TempFolder.h"
#include "Runtime/Utilities/Clock.h"
#include "Tests/World/ManagedAllocationCounter.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

// The collector's count of bytes allocated since the runtime started.
extern "C" size_t GC_get_total_bytes(void);

namespace
{
// Kept to the end of the process, as main keeps it.
std::unique_ptr<AppController> gApp;

TEST(ALLOCATION_SUITE, SteadyFramesMakeNoManagedObjects)
{
    TempFolder user;
    ASSERT_FALSE(user.Path().empty());
    setenv("ORDEL_USER_FOLDER", user.Path().c_str(), 1);
    ASSERT_TRUE(InstallManagedAllocationHook());
    double clock = 0.0;
    SetMonotonicSecondsOverride(clock);
    ShellOptions options;
    options.dataFolder = ALLOCATION_DATA;
    gApp = StartInProcessPlayer(options);
    ASSERT_NE(gApp, nullptr);
    auto frames = [&](int count) {
        for (int i = 0; i < count; ++i)
        {
            clock += 1.0 / 60.0;
            SetMonotonicSecondsOverride(clock);
            gApp->RepaintDisplayLink();
        }
    };
    // The first frames continue the game from the start scene behind the
    // fader, start the level, restore it, fade its music in and fill the caches.
    frames(480);
    const int presentedBefore = gApp->GetView().layer.presentCount;
    const size_t bytesBefore = GC_get_total_bytes();
    size_t objects = 0;
    {
        ManagedAllocationCounter counter;
        frames(300);
        objects = counter.Objects();
    }
    const size_t bytes = GC_get_total_bytes() - bytesBefore;
    EXPECT_EQ(0u, objects) << objects / 300.0 << " managed objects per frame";
    EXPECT_EQ(0u, bytes) << bytes / 300.0 << " managed bytes per frame";
    EXPECT_GT(gApp->GetView().layer.presentCount - presentedBefore, 0);
}
} // namespace
