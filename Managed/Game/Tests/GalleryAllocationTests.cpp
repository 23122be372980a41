// The item gallery's steady frames allocate nothing, native or managed: the gallery's
// data (Data/ItemGallery) in the player in-process, left alone once the
// level has started (no input; the spinner spins, the sliders and dials
// that run every frame run). Counted, not timed.

#include "Managed/Game/Tests/SteadyFrameCount.h"

#include <gtest/gtest.h>

namespace
{
TEST(GalleryAllocationTest, SteadyFramesOfTheItemGalleryAllocateNothing)
{
    // The first frames start the level, restore it (nothing saved yet), put
    // the turned items to sleep and spin the spinner up.
    const SteadyFrameCount count = CountSteadyFrames(ORDEL_ITEM_GALLERY_DATA, 240, 300);
    ASSERT_TRUE(count.started);
    EXPECT_EQ(0u, count.objects) << count.objects / 300.0 << " managed objects per frame";
    EXPECT_EQ(0u, count.bytes) << count.bytes / 300.0 << " managed bytes per frame";
    EXPECT_EQ(0u, count.heapCalls) << count.heapCalls / 300.0 << " heap calls per frame";
    EXPECT_GT(count.presented, 0);
}
} // namespace
