/*
 * Checks the image code from size and format validation up to pixel work: views, owned buffers,
 * reformatting, clipping, padding, mip chains, wrapped pixel writes and block copies. Tables of
 * cases drive the plain functions, while the pixel tests fill small buffers by hand and compare
 * exact bytes. Several buffers start with a marker value such as 7, 0xCD or 0xEE, so that a stray
 * write shows up. The allocation tests read the kMemImage count as a difference from a starting
 * value, so blocks that already exist don't disturb them.
 */
#include "Runtime/Graphics/Image/Image.h"
#include "Runtime/GfxDevice/TextureSettings.h"

#include "Runtime/Utilities/Tests/LogCapture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace
{

TEST(ImageTests, ValidImageFormatNeedsPositiveSizeAndAnUncompressedFormat)
{
    struct Case { int width, height, format; bool valid; };
    // Both sides must be above zero and the format uncompressed, but that isn't enough:
    // kTexFormatAlpha16 is refused as well, and so is format 0.
    const Case cases[] = {
        { 1, 1, kTexFormatAlpha8, true },     { 4, 4, kTexFormatRGB24Alt, true },  { 4, 4, kTexFormatBGRA32, true },
        { 4, 4, kTexFormatARGBFloat, true },  { 4, 4, kTexFormatAlpha16, false },  { 4, 4, kTexFormatDXT1, false },
        { 4, 4, kTexFormatPVRTC_RGB4, false }, { 0, 4, kTexFormatRGBA32, false },  { 4, -1, kTexFormatRGBA32, false },
        { 4, 4, 0, false },
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.valid, IsValidImageFormat(c.width, c.height, c.format)) << c.width << "x" << c.height << " format " << c.format;
}

TEST(ImageTests, CheckedImageSizeRefusesOverflowAndHugeSizes)
{
    struct Case { int width, height; bool ok; };
    // Zero sides pass here, unlike in IsValidImageFormat, because this check is about the size
    // alone. Looking at the product would not be enough: 65536 * 65536 wraps to 0 in 32 bits, and
    // -3 * 0 is 0, yet both must be refused.
    const Case cases[] = {
        { 0, 0, true },
        { 1, (1 << 27) - 1, true },
        { 1, 1 << 27, false },          // limit is exclusive
        { 1 << 14, 1 << 13, false },    // exactly 2^27
        { 65536, 65536, false },        // product overflows 32 bits
        { -3, 0, false },               // 2^32 - 3 as unsigned
        { -1, 1, false },
        { 100000, 100000, false },
        { 4096, 4096, true },
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.ok, CheckedImageSize(c.width, c.height)) << c.width << "x" << c.height;
}

TEST(ImageTests, ViewKeepsPixelsOnlyForValidImages)
{
    // Left unfilled on purpose of the checks below, which compare the address and never read a
    // pixel.
    uint8_t pixels[64];
    ImageView valid(4, 4, 16, kTexFormatRGBA32, pixels);
    EXPECT_EQ(pixels, valid.GetImageData());
    // A refused format drops the pixel pointer but keeps the dimensions, so callers have to test
    // HasPixels and not the width.
    ImageView compressed(4, 4, 16, kTexFormatDXT5, pixels);
    EXPECT_FALSE(compressed.HasPixels());
    EXPECT_EQ(4, compressed.GetWidth());
    ImageView empty(0, 4, 16, kTexFormatRGBA32, pixels);
    EXPECT_FALSE(empty.HasPixels());
}

TEST(ImageTests, AllocateSetsRowBytesAndFreesUnderTheImageLabel)
{
    const size_t before = GetMemoryManager().GetAllocationCount(kMemImage);
    {
        Image image(5, 3, kTexFormatRGB24);
        ASSERT_TRUE(image.HasPixels());
        // 5 pixels of 3 bytes give 15: rows are packed, not rounded up to 16. The alignment
        // checked next therefore holds for the start of the buffer, while row 1 begins at byte 15.
        EXPECT_EQ(15, image.GetRowBytes());
        EXPECT_EQ(0u, (uintptr_t)image.GetImageData() % 16);
        EXPECT_EQ(before + 1, GetMemoryManager().GetAllocationCount(kMemImage));

        // Moving hands the buffer over: the count stays one above the start, and the source is
        // left without pixels.
        Image moved(std::move(image));
        EXPECT_FALSE(image.HasPixels());
        EXPECT_TRUE(moved.HasPixels());
        EXPECT_EQ(before + 1, GetMemoryManager().GetAllocationCount(kMemImage));
    }
    // Both images have been destroyed by now, and the single buffer they passed between them must
    // have been released exactly once.
    EXPECT_EQ(before, GetMemoryManager().GetAllocationCount(kMemImage));
}

TEST(ImageTests, AllocateRefusesBadSizesWithoutAllocating)
{
    const size_t before = GetMemoryManager().GetAllocationCount(kMemImage);
    Image image;
    // One refusal for each reason: too large, negative, compressed. None may leave the image with
    // pixels or change the count.
    EXPECT_FALSE(image.Allocate(100000, 100000, kTexFormatARGB32));
    EXPECT_FALSE(image.Allocate(-1, 4, kTexFormatARGB32));
    EXPECT_FALSE(image.Allocate(4, 4, kTexFormatDXT1));
    EXPECT_FALSE(image.HasPixels());
    EXPECT_EQ(before, GetMemoryManager().GetAllocationCount(kMemImage));
}

TEST(ImageTests, ReformatConvertsSizeAndFormat)
{
    Image image(2, 1, kTexFormatRGBA32);
    const uint8_t pixels[8] = { 10, 20, 30, 40, 50, 60, 70, 80 };
    std::memcpy(image.GetImageData(), pixels, 8);

    // Same size and format, so the call succeeds and the bytes stay as they were.
    EXPECT_TRUE(image.ReformatIfDifferent(2, 1, kTexFormatRGBA32, kImageBlitCopy));
    EXPECT_EQ(0, std::memcmp(pixels, image.GetImageData(), 8));

    // Doubling the width with the closest filter repeats each source pixel twice, and the channels
    // move from RGBA to ARGB order: 10, 20, 30, 40 becomes 40, 10, 20, 30.
    ASSERT_TRUE(image.Reformat(4, 1, kTexFormatARGB32, kImageBlitClosest));
    EXPECT_EQ(kTexFormatARGB32, image.GetFormat());
    EXPECT_EQ(4, image.GetWidth());
    const uint8_t expected[16] = { 40, 10, 20, 30, 40, 10, 20, 30, 80, 50, 60, 70, 80, 50, 60, 70 };
    EXPECT_EQ(0, std::memcmp(expected, image.GetImageData(), 16));
}

TEST(ImageTests, SubImageViewClipsToTheImage)
{
    Image image(8, 4, kTexFormatRGB24);
    struct Case { int x, y, width, height; int ex, ey, ew, eh; };
    // The origin is clamped first and the size is then cut to what remains. A start of -3 with
    // width 5 gives x 0 and still width 5, not 2. A start of 6 with width 10 leaves 8 - 6 = 2. A
    // start of 9 clamps to 8, where nothing remains, and a negative width becomes 0.
    const Case cases[] = {
        { 1, 1, 2, 2, 1, 1, 2, 2 },
        { -3, -1, 5, 3, 0, 0, 5, 3 },
        { 6, 2, 10, 10, 6, 2, 2, 2 },
        { 9, 5, 2, 2, 8, 4, 0, 0 },
        { 2, 1, -4, 2, 2, 1, 0, 2 },
    };
    for (const Case& c : cases)
    {
        const ImageView view = SubImageView(image, c.x, c.y, c.width, c.height);
        EXPECT_EQ(c.ew, view.GetWidth());
        EXPECT_EQ(c.eh, view.GetHeight());
        // A view steps by its parent's rows, here 8 * 3 = 24 bytes, whatever its own width; this
        // holds for empty views too.
        EXPECT_EQ(image.GetRowBytes(), view.GetRowBytes());
        if (c.ew > 0 && c.eh > 0)
            EXPECT_EQ(image.GetRowPtr(c.ey) + c.ex * 3, view.GetImageData());
        else
            EXPECT_FALSE(view.HasPixels());
    }
    const ImageView none = SubImageView(Image(), 0, 0, 2, 2);
    EXPECT_FALSE(none.HasPixels());
}

TEST(ImageTests, PadImageEdgesRepeatsLastColumnThenLastRow)
{
    Image image(4, 3, kTexFormatAlpha8);
    std::memset(image.GetImageData(), 0, 12);
    image.GetRowPtr(0)[0] = 1;
    image.GetRowPtr(0)[1] = 2;
    image.GetRowPtr(1)[0] = 3;
    image.GetRowPtr(1)[1] = 4;
    // The order matters for the corner. Row 1 first grows from 3, 4 to 3, 4, 4, 4, and that
    // finished row is then copied to row 2; copying the row first would leave zeros to be padded
    // there.
    PadImageEdges(image, 2, 2);
    const uint8_t expected[12] = { 1, 2, 2, 2, 3, 4, 4, 4, 3, 4, 4, 4 };
    EXPECT_EQ(0, std::memcmp(expected, image.GetImageData(), 12));
}

TEST(ImageTests, MipChainIsBuiltFromBilinearReductions)
{
    // 4x2 RGBA32 + 2x1 + 1x1 levels.
    std::vector<uint8_t> chain((8 + 2 + 1) * 4 + 16, 0xCD);
    const uint8_t base[4][2] = { { 0, 100 }, { 40, 200 }, { 8, 8 }, { 16, 24 } }; // columns: value of row 0, row 1
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x)
            for (int ch = 0; ch < 4; ++ch)
                chain[(y * 4 + x) * 4 + ch] = base[x][y];
    // Levels lie back to back: 8 pixels of 4 bytes put level 1 at byte 32, and its 2 pixels put
    // level 2 at byte 40.
    BuildMipChainByBlits(chain.data(), 4, 2, 1, 4, kTexFormatRGBA32);
    // Level 1: averages of 2x2 squares.
    EXPECT_EQ(85, chain[32]);  // (0 + 100 + 40 + 200) / 4
    EXPECT_EQ(14, chain[36]);  // (8 + 8 + 16 + 24) / 4
    // Level 2: average of level 1.
    EXPECT_EQ(50, chain[40]);  // (85 + 14 + 1) / 2 rounded
    // Byte 44 is the first one after the last level, so the marker must survive there.
    EXPECT_EQ(0xCD, chain[44]);
}

TEST(ImageTests, WrapCoordinateRepeatsAndClamps)
{
    struct Case { int c, size, mode, expected; };
    // Repeat has to give a result from 0 to size - 1 even for negative input: -5 % 4 is -1 in C++,
    // and adding 4 gives 3. The lowest int leaves -2 for size 3, which becomes 1. Size 0 yields 0
    // in both modes, where a plain modulo would divide by zero.
    const Case cases[] = {
        { -1, 4, kTexWrapRepeat, 3 }, { -4, 4, kTexWrapRepeat, 0 }, { -5, 4, kTexWrapRepeat, 3 },
        { 9, 4, kTexWrapRepeat, 1 },  { 5, 0, kTexWrapRepeat, 0 },  { -2147483647 - 1, 3, kTexWrapRepeat, 1 },
        { -1, 4, kTexWrapClamp, 0 },  { 9, 4, kTexWrapClamp, 3 },   { 2, 4, kTexWrapClamp, 2 },
        { 2, 0, kTexWrapClamp, 0 },
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, WrapCoordinate(c.c, c.size, c.mode)) << c.c << " in " << c.size << " mode " << c.mode;
}

TEST(ImageTests, SetImagePixelWrapsCoordinates)
{
    Image image(4, 1, kTexFormatAlpha8);
    std::memset(image.GetImageData(), 0, 4);
    // Only alpha is set, since that is the channel an Alpha8 image stores. Column -1 lands on 3
    // when repeating and on 0 when clamping.
    SetImagePixel(image, -1, 0, kTexWrapRepeat, ColorRGBAf(0, 0, 0, 1));
    EXPECT_EQ(255, image.GetImageData()[3]);
    SetImagePixel(image, -1, 0, kTexWrapClamp, ColorRGBAf(0, 0, 0, 1));
    EXPECT_EQ(255, image.GetImageData()[0]);
    EXPECT_EQ(0, image.GetImageData()[1]);
}

TEST(ImageTests, SetImagePixelClampsAndRoundsChannelsPerLayout)
{
    // 1.5 clamps to 255 and -0.2 to 0; 0.5 * 255 = 127.5 rounds to 128, and 0.25 * 255 = 63.75
    // rounds to 64.
    const ColorRGBAf color(1.5F, -0.2F, 0.5F, 0.25F);
    struct Case { TextureFormat format; std::vector<uint8_t> bytes; };
    const Case cases[] = {
        { kTexFormatARGB32, { 64, 255, 0, 128 } },
        { kTexFormatRGBA32, { 255, 0, 128, 64 } },
        { kTexFormatRGB24, { 255, 0, 128 } },
        { kTexFormatAlpha8, { 64 } },
    };
    for (const Case& c : cases)
    {
        Image image(2, 2, c.format);
        std::memset(image.GetImageData(), 7, image.GetRowBytes() * 2);
        SetImagePixel(image, 1, 1, kTexWrapClamp, color);
        // The length of the expected bytes is also the pixel size, so it serves as the offset of
        // column 1 in the row.
        EXPECT_EQ(0, std::memcmp(c.bytes.data(), image.GetRowPtr(1) + c.bytes.size(), c.bytes.size())) << "format " << c.format;
        EXPECT_EQ(7, image.GetRowPtr(0)[0]);
    }
}

TEST(ImageTests, SetImagePixelReportsOtherFormats)
{
    LogCapture log;
    Image image(2, 2, kTexFormatRGB565);
    // 2 x 2 pixels of 2 bytes each make 8; the pixel must still hold 7 after the refused write.
    std::memset(image.GetImageData(), 7, 8);
    SetImagePixel(image, 0, 0, kTexWrapClamp, ColorRGBAf(1, 1, 1, 1));
    EXPECT_TRUE(log.Contains("Unsupported texture format - needs to be ARGB32, RGBA32, RGB24 or Alpha8"));
    EXPECT_EQ(7, image.GetImageData()[0]);
}

TEST(ImageTests, CopyCompressedWithPaddingCopiesBlockRows)
{
    // DXT1 8x4 (two 8-byte blocks in one row) into 12x8 (three blocks by two rows).
    std::vector<uint8_t> source(16);
    for (size_t i = 0; i < source.size(); ++i)
        source[i] = (uint8_t)(i + 1);
    std::vector<uint8_t> destination(48, 0xEE);
    // A destination row is 3 * 8 = 24 bytes. The two source blocks fill bytes 0 to 15, the padding
    // block 16 to 23, and the whole second row from 24 on is padding.
    CopyCompressedWithPadding(kTexFormatDXT1, source.data(), 8, 4, destination.data(), 12, 8, true);
    EXPECT_EQ(0, std::memcmp(source.data(), destination.data(), 16));
    for (size_t i = 16; i < 48; ++i)
        EXPECT_EQ(0, destination[i]) << i;

    // DXT5 blocks are 16 bytes; without zero-fill the padding is left alone.
    std::vector<uint8_t> source5(32, 3), destination5(64, 0xEE);
    // One block by two rows goes into two by two. Destination rows are 32 bytes apart, so the
    // second source block lands at 32, and the blocks at 16 and 48 are padding.
    CopyCompressedWithPadding(kTexFormatDXT5, source5.data(), 4, 8, destination5.data(), 8, 8, false);
    EXPECT_EQ(3, destination5[0]);
    EXPECT_EQ(0xEE, destination5[16]);
    EXPECT_EQ(3, destination5[32]);
    EXPECT_EQ(0xEE, destination5[48]);
}

} // namespace
