/*
 * Checks colour conversion and gradient evaluation against hand-worked numbers. The colour tests
 * cover float to byte rounding, byte packing, the linear and gamma curves and studio-range YCbCr.
 * The gradient tests write straight into the key and time arrays and then call Evaluate, so they
 * depend on the stored form: colour and alpha share m_Keys but have their own times and counts.
 * Times are 16-bit, with 65535 standing for t = 1.
 */
#include "Runtime/Math/Color.h"
#include "Runtime/Math/ColorSpaceConversion.h"
#include "Runtime/Math/Gradient.h"

#include <gtest/gtest.h>

#include <limits>

TEST(Color, ToColor32ClampsScalesAndRounds)
{
    struct Case { float in; int expected; };
    // Scaling is by 255 and then to the nearest integer: 0.5 gives 127.5 and so 128, while 0.998
    // gives 254.49 and so 254. NaN must come out as 0, since casting it straight to an integer is
    // undefined.
    const Case cases[] = {
        { 0.0F, 0 }, { 1.0F, 255 }, { 0.5F, 128 }, { 0.998F, 254 }, { 0.999F, 255 },
        { -1.0F, 0 }, { 2.0F, 255 }, { std::numeric_limits<float>::quiet_NaN(), 0 },
    };
    for (const Case& c : cases)
    {
        ColorRGBA32 out = ColorRGBAf(c.in, c.in, c.in, c.in).ToColor32();
        EXPECT_EQ(c.expected, out.r) << c.in;
        EXPECT_EQ(c.expected, out.a) << c.in;
    }
}

TEST(Color, Color32Layout)
{
    ColorRGBA32 c(1, 2, 3, 4);
    // r is the lowest byte of the packed value and a the highest.
    EXPECT_EQ(0x04030201u, c.GetUInt32());
    EXPECT_EQ(c, ColorRGBA32::FromUInt32(0x04030201u));
    ColorRGBAf f = c;
    EXPECT_EQ(1.0F / 255.0F, f.r);
    EXPECT_EQ(4.0F / 255.0F, f.a);
}

TEST(ColorSpace, Curves)
{
    EXPECT_NEAR(0.02584F, LinearToGammaSpace(0.002F), 0.00001F);
    EXPECT_NEAR(1.0F, LinearToGammaSpace(1.0F), 1e-5F);
    EXPECT_EQ(0.0F, LinearToGammaSpace(-1.0F));
    // Small inputs lie on the straight part of the curve, a plain multiply by 12.92, so equality
    // can be exact here.
    EXPECT_EQ(12.92F * 0.001F, LinearToGammaSpace(0.001F));
    EXPECT_NEAR(0.5F, LinearToGammaSpace(GammaToLinearSpace(0.5F)), 1e-4F);
    EXPECT_EQ(0.04F / 12.92F, GammaToLinearSpace(0.04F));
}

TEST(ColorSpace, StudioLevelYCbCrToRGB)
{
    struct Case
    {
        int y, cb, cr;
        RGB8 expected;
    };
    // Studio luma runs from 16 to 235, so mid grey is (126 - 16) x 255 / 219 = 128.08, which
    // rounds to 128.
    const Case cases[] = {
        {16, 128, 128, {0, 0, 0}},       // studio black
        {235, 128, 128, {255, 255, 255}}, // studio white
        {126, 128, 128, {128, 128, 128}}, // mid grey
        {81, 90, 240, {255, 0, 0}},       // red
        {145, 54, 34, {0, 255, 0}},       // green
        {41, 240, 110, {0, 0, 255}},      // blue
        {0, 255, 0, {0, 36, 237}},        // red below 0: clamped, not wrapped
        {255, 0, 255, {255, 225, 20}},    // red above 255: clamped
    };
    for (const Case& c : cases)
    {
        const RGB8 rgb = YCbCrToRGB(c.y, c.cb, c.cr);
        EXPECT_NEAR(c.expected.r, rgb.r, 1) << c.y << " " << c.cb << " " << c.cr;
        EXPECT_NEAR(c.expected.g, rgb.g, 1) << c.y << " " << c.cb << " " << c.cr;
        EXPECT_NEAR(c.expected.b, rgb.b, 1) << c.y << " " << c.cb << " " << c.cr;
    }
}

namespace
{
Gradient BlackToWhite()
{
    Gradient g;
    // Only the keys change; the times keep their defaults of 0 and 65535, so the ramp spans t from
    // 0 to 1.
    g.m_Keys[0] = ColorRGBA32(0, 0, 0, 255);
    g.m_Keys[1] = ColorRGBA32(255, 255, 255, 255);
    return g;
}
}

TEST(Gradient, DefaultIsOpaqueWhite)
{
    Gradient g;
    EXPECT_EQ(2, g.GetNumColorKeys());
    EXPECT_EQ(2, g.GetNumAlphaKeys());
    EXPECT_EQ(0, g.m_ColorTimes[0]);
    EXPECT_EQ(65535, g.m_ColorTimes[1]);
    EXPECT_EQ(65535, g.m_AlphaTimes[1]);
    EXPECT_EQ(ColorRGBA32(0, 0, 0, 0), g.m_Keys[2]);
    for (float t : { -1.0F, 0.0F, 0.3F, 1.0F, 5.0F })
        EXPECT_EQ(ColorRGBA32(255, 255, 255, 255), g.Evaluate(t));
}

TEST(Gradient, BlackToWhiteHalfWay)
{
    Gradient g = BlackToWhite();
    EXPECT_EQ(ColorRGBA32(128, 128, 128, 255), g.Evaluate(0.5F));
    EXPECT_EQ(ColorRGBA32(0, 0, 0, 255), g.Evaluate(0.0F));
    EXPECT_EQ(ColorRGBA32(255, 255, 255, 255), g.Evaluate(1.0F));
    EXPECT_EQ(ColorRGBA32(64, 64, 64, 255), g.Evaluate(0.25F));
}

TEST(Gradient, KeysAroundTAndOutsideTheKeys)
{
    // Colour keys red at 0.25, blue at 0.75; alpha keys 0 at 0.5, 200 at 1.
    Gradient g;
    // The alpha byte here belongs to alpha key 0 at time 0.5, not to the red key at 0.25; the two
    // only share a slot.
    g.m_Keys[0] = ColorRGBA32(255, 0, 0, 0);
    g.m_Keys[1] = ColorRGBA32(0, 0, 255, 200);
    g.m_ColorTimes[0] = 16384;
    g.m_ColorTimes[1] = 49151;
    g.m_AlphaTimes[0] = 32768;
    g.m_AlphaTimes[1] = 65535;

    struct Case { float t; ColorRGBA32 expected; };
    const Case cases[] = {
        { 0.0F, ColorRGBA32(255, 0, 0, 0) },        // before the first keys
        { 0.25F, ColorRGBA32(255, 0, 0, 0) },
        { 0.5F, ColorRGBA32(128, 0, 127, 0) },
        { 0.75F, ColorRGBA32(0, 0, 255, 100) },
        { 0.9F, ColorRGBA32(0, 0, 255, 160) },      // after the last colour key
        { 1.0F, ColorRGBA32(0, 0, 255, 200) },
    };
    for (const Case& c : cases)
    {
        ColorRGBA32 r = g.Evaluate(c.t);
        EXPECT_NEAR(c.expected.r, r.r, 1) << c.t;
        EXPECT_EQ(c.expected.g, r.g) << c.t;
        EXPECT_NEAR(c.expected.b, r.b, 1) << c.t;
        EXPECT_NEAR(c.expected.a, r.a, 1) << c.t;
    }
}

TEST(Gradient, ThreeKeys)
{
    Gradient g;
    // With the default count of 2 the third key would be left out.
    g.SetNumColorKeys(3);
    g.m_Keys[0] = ColorRGBA32(0, 0, 0, 255);
    g.m_Keys[1] = ColorRGBA32(0, 255, 0, 255);
    g.m_Keys[2] = ColorRGBA32(0, 0, 0, 255);
    g.m_ColorTimes[0] = 0;
    // 32768 / 65535 is a hair above 0.5, so t = 0.5 falls just before the peak; about 254.996
    // still rounds to 255.
    g.m_ColorTimes[1] = 32768;
    g.m_ColorTimes[2] = 65535;
    EXPECT_EQ(255, g.Evaluate(0.5F).g);
    EXPECT_NEAR(128, g.Evaluate(0.25F).g, 1);
    EXPECT_NEAR(128, g.Evaluate(0.75F).g, 1);
}

TEST(Gradient, CorruptKeyCountsStayInBounds)
{
    Gradient g = BlackToWhite();
    g.SetNumColorKeys(200);
    g.SetNumAlphaKeys(0);
    // Keys past the second have time 0 and are never between; the result is
    // some colour of the eight keys, read without going out of bounds.
    ColorRGBA32 c = g.Evaluate(0.5F);
    // Halfway between the two keys that were set, as with a valid count of 2.
    EXPECT_EQ(128, c.r);
    EXPECT_EQ(255, c.a);
}
