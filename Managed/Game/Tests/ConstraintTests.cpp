// The view constraints the camera control asks: the distance, and the
// orientations a fixed view, a pitch range and a cone allow.

#include "Managed/Game/Tests/GameTestWorld.h"

#include <gtest/gtest.h>

using namespace GameWorld;

namespace
{
TEST(ViewConstraint, ADistanceOfZeroOrLessIsMeasured)
{
    EXPECT_EQ("5 5 3", Text(Call("ConstraintCases", "Distances")));
}

TEST(ViewConstraint, PitchIsKeptWithinItsRange)
{
    struct Case
    {
        float pitch, min, max;
        bool absolute;
        const char* expected;
    };
    const Case cases[] = {
        {30, -10, 30, false, "30 False"}, // on the limit: left alone
        {40, -10, 30, false, "30 True"},
        {-20, -10, 30, false, "-10 True"},
        {0, -10, 30, true, "0 False"},
        {50, -10, 30, true, "30 True"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, Text(Call("ConstraintCases", "Pitch", {c.pitch, c.min, c.max, c.absolute}))) << c.pitch;
}

TEST(ViewConstraint, TheConeHoldsTheViewWithinItsAngle)
{
    EXPECT_EQ("20 True", Text(Call("ConstraintCases", "Cone", {50.0f, 20.0f})));
    EXPECT_EQ("20 True", Text(Call("ConstraintCases", "Cone", {-50.0f, 20.0f})));
    EXPECT_EQ("15 False", Text(Call("ConstraintCases", "Cone", {15.0f, 20.0f})));
    // A cone of 0 or less never constrains.
    EXPECT_EQ("50 False", Text(Call("ConstraintCases", "Cone", {50.0f, 0.0f})));
}

TEST(ViewConstraint, AFixedViewLooksFromItsRestAtThePivot)
{
    EXPECT_EQ("0 0 1 True", Text(Call("ConstraintCases", "Fixed")));
}
} // namespace
