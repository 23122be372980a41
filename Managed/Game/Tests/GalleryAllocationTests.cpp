// The item gallery's steady frames make no managed objects: the gallery's
// data (Data/ItemGallery) in the player in-process, headless, left alone
// once the level has started (no input; the spinner spins, the sliders and
// dials that run every frame run), its managed allocations counted through
// the runtime's allocation hook and the collector's byte count. Counted,
// not timed.

#include "Classes/Tests/InProcessPlayer.h"
#include "PlatformDependent/iPhonePlayer/Tests/TempFolder.h"
#include "Runtime/Utilities/Clock.h"
#include "Tests/World/ManagedAllocationCounter.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

// The collector's count of bytes allocated since the runtime started.
extern "C" size_t GC_get_total_bytes(void);

namespace
{
// Kept to the end of the process, as main keeps it.
std::unique_ptr<AppController> gApp;

TEST(GalleryAllocationTest, SteadyFramesOfTheItemGalleryMakeNoManagedObjects)
{
    TempFolder user;
    ASSERT_FALSE(user.Path().empty());
    setenv("ORDEL_USER_FOLDER", user.Path().c_str(), 1);
    ASSERT_TRUE(InstallManagedAllocationHook());
    double clock = 0.0;
    SetMonotonicSecondsOverride(clock);
    ShellOptions options;
    options.dataFolder = ORDEL_ITEM_GALLERY_DATA;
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
    // The first frames start the level, restore it (nothing saved yet), put
    // the turned items to sleep and spin the spinner up.
    frames(240);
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
}
} // namespace
