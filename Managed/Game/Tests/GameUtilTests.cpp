// The game's shared helpers: angles, the twist about an axis, a segment
// against a sphere, picks and hit sorting, the screen's aspect class, and
// assertions, which never speak or stop anything on the device's platform.

#include "Managed/Game/Tests/GameTestWorld.h"

#include "Runtime/Utilities/Tests/LogCapture.h"

#include <gtest/gtest.h>

#include <limits>

using namespace GameWorld;

namespace
{
TEST(GameUtil, NormalizeAngleTurnsByWholeTurnsInSinglePrecision)
{
    struct Case
    {
        float angle;
        const char* expected;
    };
    const Case cases[] = {
        {360.0f, "0"}, {-360.0f, "0"}, {720.5f, "0.5"}, {-90.0f, "270"}, {45.0f, "45"},
        // -1e-6 + 360 rounds to 360 in single precision.
        {-1e-6f, "360"},
        {std::numeric_limits<float>::quiet_NaN(), "NaN"},
        // No whole turn changes these: they come back instead of looping.
        {std::numeric_limits<float>::infinity(), "Infinity"}, {1e10f, "1E+10"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, Text(Call("UtilityCases", "NormalizeAngle", {c.angle}))) << c.angle;
}

TEST(GameUtil, TwistAngleIsSignedAboutTheAxis)
{
    EXPECT_EQ("0 30 -30 | 0 30 -30 | 0 30 -30 | 90", Text(Call("UtilityCases", "TwistAngles")));
}

TEST(GameUtil, SegmentAgainstTheUnitSphere)
{
    struct Case
    {
        float s[3], e[3];
        const char* expected;
    };
    const Case cases[] = {
        {{0, 0, 0}, {2, 0, 0}, "1 | 1 0 0"},               // from inside out: the exit
        {{-2, 0, 0}, {2, 0, 0}, "2 | 1 0 0 | -1 0 0"},     // through: the far crossing first
        {{-3, 0, 0}, {-2, 0, 0}, "0"},                      // stops short
        {{-2, 2, 0}, {2, 2, 0}, "0"},                       // a line that misses
        {{-2, 1, 0}, {2, 1, 0}, "1 | 0 1 0"},               // a touching line
        {{0, 0, 0}, {0, 0, 0}, "0"},                        // no segment at all
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, Text(Call("UtilityCases", "SegmentSphere", {c.s[0], c.s[1], c.s[2], c.e[0], c.e[1], c.e[2]})));
}

TEST(GameUtil, PicksFromEmptyListsGiveTheDefault)
{
    EXPECT_EQ("null only 0", Text(Call("UtilityCases", "Picks")));
}

TEST(GameUtil, AspectClassOfTheMainCamera)
{
    EXPECT_EQ(1, Int(Call("UtilityCases", "AspectClass", {1136.0f / 640.0f})));
    EXPECT_EQ(0, Int(Call("UtilityCases", "AspectClass", {1024.0f / 768.0f})));
    EXPECT_EQ(2, Int(Call("UtilityCases", "AspectClass", {960.0f / 640.0f})));
}

TEST(GameUtil, AFailedAssertionOnTheDeviceLogsNothingAndGoesOn)
{
    ScriptLog();
    LogCapture log;
    Call("UtilityCases", "FailedAssertion");
    EXPECT_EQ(0u, log.Size());
    EXPECT_EQ("after the assertion", ScriptLog());
}
} // namespace
