/*
 * Exercises BlitImage on images small enough to check by hand. One constant table, kLayouts, holds
 * the stored bytes of one colour in each layout under test and drives the writing, reading and
 * pair-by-pair conversion tests, so a layout added there is picked up by all three. The remaining
 * tests build their own pixels for narrow channels, refusals, clipping, scaling and padded rows.
 * The tests share no state that changes, so their order does not matter.
 */
#include "Runtime/Graphics/Image/Image.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace
{

// One pixel of the colour (0x11, 0x22, 0x33, 0x44) in every integer layout,
// and what reading that pixel back gives as red, green, blue, alpha.
struct LayoutCase
{
    TextureFormat format;
    std::vector<uint8_t> bytes;
    // Channels the layout does not store come back as 255: the colour of Alpha8, and the alpha of
    // the layouts without one.
    uint8_t readBack[4];
};

// Bytes stand in memory order. The 16-bit entries are little-endian words: ARGB4444 holds 0x4123,
// and RGB565 holds 2 << 11 | 8 << 5 | 6 = 0x1106.
const LayoutCase kLayouts[] = {
    { kTexFormatAlpha8, { 0x44 }, { 255, 255, 255, 0x44 } },
    { kTexFormatARGB4444, { 0x23, 0x41 }, { 0x11, 0x22, 0x33, 0x44 } },
    { kTexFormatRGB24, { 0x11, 0x22, 0x33 }, { 0x11, 0x22, 0x33, 255 } },
    { kTexFormatRGB24Alt, { 0x11, 0x22, 0x33 }, { 0x11, 0x22, 0x33, 255 } },
    { kTexFormatRGBA32, { 0x11, 0x22, 0x33, 0x44 }, { 0x11, 0x22, 0x33, 0x44 } },
    { kTexFormatARGB32, { 0x44, 0x11, 0x22, 0x33 }, { 0x11, 0x22, 0x33, 0x44 } },
    // 5-6-5 of (17, 34, 51) rounds to (2, 8, 6) and widens to (16, 32, 49).
    { kTexFormatRGB565, { 0x06, 0x11 }, { 16, 32, 49, 255 } },
    { kTexFormatBGRA32, { 0x33, 0x22, 0x11, 0x44 }, { 0x11, 0x22, 0x33, 0x44 } },
};

ImageView OnePixel(TextureFormat format, uint8_t* pixels)
{
    // The row pitch is the size of one pixel. The view refers to the caller's bytes, so they must
    // outlive it.
    return ImageView(1, 1, GetBytesFromTextureFormat(format), format, pixels);
}

TEST(ImageBlitterTests, WritesEveryLayoutFromRGBA32)
{
    uint8_t rgba[4] = { 0x11, 0x22, 0x33, 0x44 };
    for (const LayoutCase& c : kLayouts)
    {
        uint8_t out[16] = {};
        EXPECT_TRUE(BlitImage(OnePixel(c.format, out), OnePixel(kTexFormatRGBA32, rgba), kImageBlitCopy));
        EXPECT_EQ(0, std::memcmp(c.bytes.data(), out, c.bytes.size())) << "format " << c.format;
    }
}

TEST(ImageBlitterTests, ReadsEveryLayoutIntoRGBA32)
{
    for (const LayoutCase& c : kLayouts)
    {
        std::vector<uint8_t> in = c.bytes;
        uint8_t out[4] = {};
        EXPECT_TRUE(BlitImage(OnePixel(kTexFormatRGBA32, out), OnePixel(c.format, in.data()), kImageBlitCopy));
        EXPECT_EQ(0, std::memcmp(c.readBack, out, 4)) << "format " << c.format;
    }
}

TEST(ImageBlitterTests, DirectConversionMatchesGoingThroughRGBA32)
{
    // Every pair of layouts: converting directly gives the same bytes as
    // reading into RGBA32 first, so no pair swaps or drops channels.
    for (const LayoutCase& from : kLayouts)
    {
        for (const LayoutCase& to : kLayouts)
        {
            std::vector<uint8_t> in = from.bytes;
            // Zeroed and compared at full length, so a path that alone writes past its pixel also
            // shows up as a difference.
            uint8_t direct[16] = {}, rgba[4] = {}, viaRGBA[16] = {};
            BlitImage(OnePixel(to.format, direct), OnePixel(from.format, in.data()), kImageBlitCopy);
            BlitImage(OnePixel(kTexFormatRGBA32, rgba), OnePixel(from.format, in.data()), kImageBlitCopy);
            BlitImage(OnePixel(to.format, viaRGBA), OnePixel(kTexFormatRGBA32, rgba), kImageBlitCopy);
            EXPECT_EQ(0, std::memcmp(direct, viaRGBA, 16)) << from.format << " -> " << to.format;
        }
    }
}

TEST(ImageBlitterTests, NarrowChannelsSurviveARoundTrip)
{
    // Every 4-bit and 5-6-5 value widens to 8 bits and narrows back to itself.
    for (unsigned v = 0; v < 65536; v += 1)
    {
        // The counter is wider than the word, so it can reach 65536 and end the loop instead of
        // wrapping to 0.
        uint16_t word = (uint16_t)v, back = 0;
        uint8_t rgba[4];
        BlitImage(OnePixel(kTexFormatRGBA32, rgba), OnePixel(kTexFormatARGB4444, (uint8_t*)&word), kImageBlitCopy);
        BlitImage(OnePixel(kTexFormatARGB4444, (uint8_t*)&back), OnePixel(kTexFormatRGBA32, rgba), kImageBlitCopy);
        ASSERT_EQ(word, back);
        // The same word is now read as 5-6-5. A 5-bit 2 widens to 16, and 16 * 31 / 255 is 1.95,
        // so narrowing has to round to get 2 back.
        BlitImage(OnePixel(kTexFormatRGBA32, rgba), OnePixel(kTexFormatRGB565, (uint8_t*)&word), kImageBlitCopy);
        BlitImage(OnePixel(kTexFormatRGB565, (uint8_t*)&back), OnePixel(kTexFormatRGBA32, rgba), kImageBlitCopy);
        ASSERT_EQ(word, back);
    }
}

TEST(ImageBlitterTests, RefusesFloatAndMissingPixels)
{
    float source[4] = { 1, 0, 0, 1 };
    uint8_t out[4] = { 9, 9, 9, 9 };
    EXPECT_FALSE(BlitImage(OnePixel(kTexFormatRGBA32, out), ImageView(1, 1, 16, kTexFormatARGBFloat, source), kImageBlitCopy));
    EXPECT_FALSE(BlitImage(ImageView(1, 1, 16, kTexFormatARGBFloat, source), OnePixel(kTexFormatRGBA32, out), kImageBlitCopy));
    EXPECT_FALSE(BlitImage(OnePixel(kTexFormatRGBA32, out), ImageView(), kImageBlitCopy));
    // A refused blit must leave its destination as it was.
    EXPECT_EQ(9, out[0]);
}

TEST(ImageBlitterTests, CopyModeTouchesOnlyTheOverlap)
{
    const uint8_t source[6] = { 1, 2, 3, 4, 5, 6 }; // 3x2 Alpha8
    uint8_t destination[4] = { 0, 0, 0, 0 };        // 2x2 Alpha8
    // The overlap is 2x2: columns 0 and 1 of both rows are taken, and the 3 and 6 in column 2 are
    // dropped.
    BlitImage(ImageView(2, 2, 2, kTexFormatAlpha8, destination), ImageView(3, 2, 3, kTexFormatAlpha8, (void*)source), kImageBlitCopy);
    const uint8_t expected[4] = { 1, 2, 4, 5 };
    EXPECT_EQ(0, std::memcmp(expected, destination, 4));

    uint8_t larger[9];
    std::memset(larger, 0xEE, 9);
    // The 2x2 result above is now the source. The filler must survive in the third column and the
    // third row.
    BlitImage(ImageView(3, 3, 3, kTexFormatAlpha8, larger), ImageView(2, 2, 2, kTexFormatAlpha8, destination), kImageBlitCopy);
    const uint8_t expectedLarger[9] = { 1, 2, 0xEE, 4, 5, 0xEE, 0xEE, 0xEE, 0xEE };
    EXPECT_EQ(0, std::memcmp(expectedLarger, larger, 9));
}

TEST(ImageBlitterTests, ScalingModes)
{
    // Sizes are source, then destination. Nearest takes the source pixel under the destination
    // centre: from 4 to 2, centres 1.0 and 3.0 pick indices 1 and 3, giving 2 and 4. Bilinear
    // halving of the 4x2 case averages 0, 10, 20 and 31 to 15.25, stored as 15. Upscaling 0, 200
    // to 4 samples at -0.25, 0.25, 0.75 and 1.25, so the outer two clamp to the edges.
    struct Case { int mode, sw, sh; std::vector<uint8_t> source; int dw, dh; std::vector<uint8_t> expected; };
    const Case cases[] = {
        // Nearest doubles each pixel.
        { kImageBlitClosest, 2, 1, { 10, 20 }, 4, 1, { 10, 10, 20, 20 } },
        { kImageBlitClosest, 4, 1, { 1, 2, 3, 4 }, 2, 1, { 2, 4 } },
        // Bilinear halving averages pairs (rounded).
        { kImageBlitBilinear, 4, 2, { 0, 10, 100, 200, 20, 31, 0, 0 }, 2, 1, { 15, 75 } },
        // Bilinear upscaling blends between the edge-clamped centres.
        { kImageBlitBilinear, 2, 1, { 0, 200 }, 4, 1, { 0, 50, 150, 200 } },
        // Same size: an exact copy.
        { kImageBlitBilinear, 3, 1, { 7, 8, 9 }, 3, 1, { 7, 8, 9 } },
        { kImageBlitClosest, 1, 1, { 42 }, 2, 3, { 42, 42, 42, 42, 42, 42 } },
    };
    for (const Case& c : cases)
    {
        std::vector<uint8_t> source = c.source;
        // The filler 0xEE is in none of the expected results, so a pixel left unwritten fails the
        // comparison.
        std::vector<uint8_t> out(c.expected.size(), 0xEE);
        EXPECT_TRUE(BlitImage(ImageView(c.dw, c.dh, c.dw, kTexFormatAlpha8, out.data()),
                              ImageView(c.sw, c.sh, c.sw, kTexFormatAlpha8, source.data()), c.mode));
        EXPECT_EQ(c.expected, out) << "mode " << c.mode << " " << c.sw << "x" << c.sh << " -> " << c.dw << "x" << c.dh;
    }
}

TEST(ImageBlitterTests, ScalingConvertsFormatAndHonoursRowPitch)
{
    // 2x2 RGB24 with 8-byte rows (2 bytes of padding) to 1x1 ARGB32.
    uint8_t source[16] = { 10, 20, 30, 50, 60, 70, 0xFF, 0xFF, 90, 100, 110, 130, 140, 150, 0xFF, 0xFF };
    uint8_t out[4] = {};
    // Red averages (10 + 50 + 90 + 130) / 4 = 70, and alpha is filled with 255 and stored first.
    // Taking the rows as 6 bytes apart would pull the 0xFF padding into the averages.
    EXPECT_TRUE(BlitImage(ImageView(1, 1, 4, kTexFormatARGB32, out), ImageView(2, 2, 8, kTexFormatRGB24, source), kImageBlitBilinear));
    const uint8_t expected[4] = { 255, 70, 80, 90 };
    EXPECT_EQ(0, std::memcmp(expected, out, 4));
}

} // namespace
