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
        ASSERT_GE(now, previous);
        previous = now;
    }
}
}
