// A game scene's steady frames allocate nothing, native or managed: a data folder
// (ALLOCATION_DATA: the one-room level with its HUD, or the game's title
// menu) in the player in-process, headless, left alone once it has started
// (no input), its managed allocations counted through the runtime's
// allocation hook and the collector's byte count. Counted, not timed.

#include "Managed/Game/Tests/SteadyFrameCount.h"

#include <gtest/gtest.h>

namespace
{
TEST(ALLOCATION_SUITE, SteadyFramesAllocateNothing)
{
    // The first frames continue the game from the start scene behind the
    // fader, start the level, restore it, fade its music in and fill the caches.
    const SteadyFrameCount count = CountSteadyFrames(ALLOCATION_DATA, 480, 300);
    ASSERT_TRUE(count.started);
    EXPECT_EQ(0u, count.objects) << count.objects / 300.0 << " managed objects per frame";
    EXPECT_EQ(0u, count.bytes) << count.bytes / 300.0 << " managed bytes per frame";
    EXPECT_EQ(0u, count.heapCalls) << count.heapCalls / 300.0 << " heap calls per frame";
    EXPECT_GT(count.presented, 0);
}
} // namespace
