/*
 * Tests the seconds clock as it runs freely, under a fixed override and as a virtual clock that
 * moves by explicit advances. Override and virtual mode outlast the call that sets them, so a test
 * ends them again before it finishes.
 */
#include "Runtime/Utilities/Clock.h"

#include <gtest/gtest.h>

namespace
{
TEST(MonotonicSeconds, OverrideDrivesTheClock)
{
    SetMonotonicSecondsOverride(12.5);
    EXPECT_EQ(12.5, MonotonicSeconds());
    SetMonotonicSecondsOverride(13.0);
    EXPECT_EQ(13.0, MonotonicSeconds());
    ClearMonotonicSecondsOverride();
    EXPECT_NE(13.0, MonotonicSeconds());
}

TEST(MonotonicSeconds, NeverGoesBackwards)
{
    double previous = MonotonicSeconds();
    EXPECT_GE(previous, 0.0);
    for (int i = 0; i < 1000; ++i)
    {
        double now = MonotonicSeconds();
        // Equal neighbouring readings pass, since two calls may fall within one clock step; the
        // first backward step ends the test.
        ASSERT_GE(now, previous);
        previous = now;
    }
}
}

namespace
{
// Until the machine's clock has moved past `seconds`.
void WaitPastMachineSeconds(double seconds)
{
    // Spins on the machine's clock because MonotonicSeconds stands still in virtual mode, and a
    // loop on it would not end.
    while (MachineMonotonicSeconds() <= seconds)
    {
    }
}

TEST(MonotonicSeconds, VirtualClockMovesOnlyWhenAdvancedAndNeverBack)
{
    const double before = MonotonicSeconds();
    StartVirtualMonotonicClock();
    ASSERT_TRUE(IsMonotonicClockVirtual());
    const double start = MonotonicSeconds();
    EXPECT_GE(start, before);
    WaitPastMachineSeconds(MachineMonotonicSeconds() + 0.002);
    EXPECT_EQ(start, MonotonicSeconds()) << "it stands still while the machine's clock runs";

    AdvanceVirtualMonotonicClock(start + 1.0 / 60.0);
    EXPECT_EQ(start + 1.0 / 60.0, MonotonicSeconds());
    AdvanceVirtualMonotonicClock(start);
    EXPECT_EQ(start + 1.0 / 60.0, MonotonicSeconds()) << "an earlier reading changes nothing";

    // Far ahead of the machine: stopped, the clock runs on from there.
    AdvanceVirtualMonotonicClock(start + 1000.0);
    // Set while the virtual clock is still active, so the reading of 5.0 shows which of the two
    // wins.
    SetMonotonicSecondsOverride(5.0);
    EXPECT_EQ(5.0, MonotonicSeconds()) << "a test's override comes first";
    ClearMonotonicSecondsOverride();
    StopVirtualMonotonicClock();
    EXPECT_FALSE(IsMonotonicClockVirtual());
    const double after = MonotonicSeconds();
    EXPECT_GE(after, start + 1000.0);
    // The strict comparison below needs real time to pass first, or both readings could be equal.
    WaitPastMachineSeconds(MachineMonotonicSeconds() + 0.002);
    EXPECT_GT(MonotonicSeconds(), after);
    EXPECT_LT(MachineMonotonicSeconds(), start + 1000.0) << "the machine's clock was never moved";
}
}
