#include "Runtime/Graphics/Image/PVRTCDecompressor.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{

// Blocks are built by hand from the bit layout: word 0 the modulation, word 1
// colour A in the low half (bit 0 the mode flag) and colour B in the high half.
struct Block
{
    uint32_t modulation;
    uint32_t colours;
};

uint32_t Opaque(unsigned r, unsigned g, unsigned b) { return 0x8000u | (r << 10) | (g << 5) | b; }
uint32_t Translucent(unsigned a3, unsigned r4, unsigned g4, unsigned b4) { return (a3 << 12) | (r4 << 8) | (g4 << 4) | b4; }
uint32_t Colours(uint32_t a, uint32_t b, bool modeFlag) { return (a & 0xFFFEu) | (modeFlag ? 1u : 0u) | (b << 16); }

// 5-bit and 4-bit channels widened the way the decoder widens them.
uint8_t Wide5(unsigned c) { return (uint8_t)((c << 3) | (c >> 2)); }

typedef std::vector<uint8_t> Bytes;

Bytes Surface(const std::vector<Block>& blocks)
{
    Bytes out;
    for (const Block& block : blocks)
        for (uint32_t word : { block.modulation, block.colours })
            for (int i = 0; i < 4; ++i)
                out.push_back((uint8_t)(word >> (8 * i)));
    return out;
}

Bytes UniformSurface(int blockCount, Block block)
{
    return Surface(std::vector<Block>(blockCount, block));
}

int BlockCount(int format, int width, int height)
{
    return ComputeTextureSurfaceSize(width, height, format) / 8;
}

Bytes Decode(int format, int width, int height, const Bytes& source)
{
    Bytes out((size_t)width * height * 4, 0xEE);
    EXPECT_TRUE(PvrtcSoftwareDecoder(format, width, height, source.data(), out.data()));
    return out;
}

struct SizeCase
{
    int format, width, height;
};

const SizeCase kSizes[] = {
    { kTexFormatPVRTC_RGB4, 8, 8 },   { kTexFormatPVRTC_RGBA4, 4, 4 }, { kTexFormatPVRTC_RGB4, 1, 1 },
    { kTexFormatPVRTC_RGB4, 16, 8 },  { kTexFormatPVRTC_RGB4, 8, 32 }, { kTexFormatPVRTC_RGB4, 2, 16 },
    { kTexFormatPVRTC_RGB2, 16, 8 },  { kTexFormatPVRTC_RGBA2, 8, 8 }, { kTexFormatPVRTC_RGB2, 1, 1 },
    { kTexFormatPVRTC_RGB2, 64, 4 },  { kTexFormatPVRTC_RGB2, 16, 32 },
};

TEST(PVRTCDecompressorTests, EqualColoursDecodeToThatColourEverywhere)
{
    // Any modulation and either mode: A == B leaves nothing to blend.
    const uint32_t colour = Opaque(10, 20, 6);
    const uint8_t expected[4] = { Wide5(10), Wide5(20), Wide5(6), 255 };
    for (const SizeCase& size : kSizes)
    {
        for (bool mode : { false, true })
        {
            if (mode && (size.format == kTexFormatPVRTC_RGB4 || size.format == kTexFormatPVRTC_RGBA4))
                continue; // punch-through value 2 clears alpha; covered below
            const Bytes source = UniformSurface(BlockCount(size.format, size.width, size.height), { 0x9C3A65E1u, Colours(colour, colour, mode) });
            const Bytes out = Decode(size.format, size.width, size.height, source);
            for (size_t i = 0; i < out.size(); ++i)
                ASSERT_EQ(expected[i % 4], out[i]) << "format " << size.format << " " << size.width << "x" << size.height << " byte " << i;
        }
    }
}

TEST(PVRTCDecompressorTests, SmallSurfacesUseATwoByTwoBlockGrid)
{
    EXPECT_EQ(32, ComputeTextureSurfaceSize(4, 4, kTexFormatPVRTC_RGB4));
    EXPECT_EQ(32, ComputeTextureSurfaceSize(8, 8, kTexFormatPVRTC_RGB4));
    EXPECT_EQ(32, ComputeTextureSurfaceSize(1, 1, kTexFormatPVRTC_RGB2));
}

TEST(PVRTCDecompressorTests, TranslucentColoursUnpackToAlphaAndColour)
{
    // Alpha 5 of 3 bits is 10 of 4 bits (170); red 9 of 4 bits is 19 of 5 bits.
    const uint32_t colour = Translucent(5, 9, 3, 0);
    const Bytes source = UniformSurface(4, { 0, Colours(colour, colour, false) });
    const Bytes out = Decode(kTexFormatPVRTC_RGBA4, 8, 8, source);
    const uint8_t expected[4] = { Wide5(19), Wide5(6), 0, 170 };
    for (size_t i = 0; i < out.size(); ++i)
        ASSERT_EQ(expected[i % 4], out[i]) << i;
}

// Black colour A, white colour B: the output grey is the modulation weight.
const uint32_t kBlackWhite = (0x8000u) | (0xFFFFu << 16);

TEST(PVRTCDecompressorTests, FourBitModulationWeights)
{
    // Pixel (row r, column c) of every block holds the value (r + c) & 3.
    uint32_t modulation = 0;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            modulation |= (uint32_t)((r + c) & 3) << (2 * (4 * r + c));

    const uint8_t standard[4] = { 0, 95, 159, 255 };     // weights 0, 3, 5, 8 of 255
    const uint8_t punchThrough[4] = { 0, 127, 127, 255 }; // weights 0, 4, 4, 8
    for (bool punch : { false, true })
    {
        const Bytes source = UniformSurface(16, { modulation, kBlackWhite | (punch ? 1u : 0u) });
        const Bytes out = Decode(kTexFormatPVRTC_RGBA4, 16, 16, source);
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x)
            {
                const int value = ((y & 3) + (x & 3)) & 3;
                const uint8_t* p = &out[(y * 16 + x) * 4];
                const uint8_t grey = punch ? punchThrough[value] : standard[value];
                ASSERT_EQ(grey, p[0]) << x << "," << y << " punch " << punch;
                ASSERT_EQ(grey, p[2]);
                ASSERT_EQ(punch && value == 2 ? 0 : 255, p[3]) << x << "," << y;
            }
    }
}

TEST(PVRTCDecompressorTests, TwoBitDirectModulation)
{
    // One bit per pixel: set in the odd columns.
    const Bytes source = UniformSurface(8, { 0xAAAAAAAAu, kBlackWhite });
    const Bytes out = Decode(kTexFormatPVRTC_RGB2, 16, 16, source);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            ASSERT_EQ((x & 1) ? 255 : 0, out[(y * 16 + x) * 4 + 1]) << x << "," << y;
}

TEST(PVRTCDecompressorTests, TwoBitInterpolatedModulation)
{
    // Stored values (pixels with even row + column): 3 on even rows, 0 on odd
    // rows. The others average their four neighbours: (8 + 8 + 0 + 0 + 2) / 4 = 4.
    const Bytes source = UniformSurface(8, { 0x00FF00FFu, kBlackWhite | 1u });
    const Bytes out = Decode(kTexFormatPVRTC_RGBA2, 16, 16, source);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
        {
            const int r = y & 3, c = x & 7;
            const uint8_t expected = ((r + c) & 1) ? 127 : ((r & 1) ? 0 : 255);
            ASSERT_EQ(expected, out[(y * 16 + x) * 4]) << x << "," << y;
            ASSERT_EQ(255, out[(y * 16 + x) * 4 + 3]); // no punch-through in 2-bit formats
        }
}

TEST(PVRTCDecompressorTests, ColoursBlendBetweenNeighbouringBlocksAndWrap)
{
    // 8x8, 4-bit: block (0, 0) white, the other three black.
    const uint32_t white = Opaque(31, 31, 31), black = Opaque(0, 0, 0);
    std::vector<Block> blocks(4, { 0, Colours(black, black, false) });
    blocks[0].colours = Colours(white, white, false);
    const Bytes out = Decode(kTexFormatPVRTC_RGB4, 8, 8, Surface(blocks));
    struct Case { int x, y; uint8_t red; };
    const Case cases[] = {
        { 2, 2, 255 }, // centre of block (0, 0)
        { 6, 2, 0 },   // centre of block (1, 0)
        { 4, 2, 127 }, // halfway across
        { 0, 2, 127 }, // halfway, wrapping around the left edge
        { 0, 0, 63 },  // a quarter: both axes wrap
        { 3, 3, 143 }, // one quarter into both blends
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.red, out[(c.y * 8 + c.x) * 4]) << c.x << "," << c.y;
}

TEST(PVRTCDecompressorTests, BlocksAreReadInMortonOrder)
{
    // Each block gets its own red level; the pixel at a block's centre shows
    // the block stored at the expected index.
    struct Case { int format, width, height; std::vector<std::vector<int>> index; }; // index[by][bx]
    const Case cases[] = {
        { kTexFormatPVRTC_RGB4, 16, 16, { { 0, 2, 8, 10 }, { 1, 3, 9, 11 }, { 4, 6, 12, 14 }, { 5, 7, 13, 15 } } },
        { kTexFormatPVRTC_RGB4, 16, 8, { { 0, 2, 4, 6 }, { 1, 3, 5, 7 } } },
        { kTexFormatPVRTC_RGB4, 8, 16, { { 0, 2 }, { 1, 3 }, { 4, 6 }, { 5, 7 } } },
        { kTexFormatPVRTC_RGB2, 32, 8, { { 0, 2, 4, 6 }, { 1, 3, 5, 7 } } },
    };
    for (const Case& c : cases)
    {
        const int blockWidth = c.format == kTexFormatPVRTC_RGB2 ? 8 : 4;
        const int count = (int)(c.index.size() * c.index[0].size());
        std::vector<Block> blocks;
        for (int i = 0; i < count; ++i)
        {
            const uint32_t colour = Opaque((unsigned)i * 2, 0, 0);
            blocks.push_back({ 0, Colours(colour, colour, false) });
        }
        const Bytes out = Decode(c.format, c.width, c.height, Surface(blocks));
        for (size_t by = 0; by < c.index.size(); ++by)
            for (size_t bx = 0; bx < c.index[by].size(); ++bx)
            {
                const int x = (int)bx * blockWidth + blockWidth / 2, y = (int)by * 4 + 2;
                EXPECT_EQ(Wide5((unsigned)c.index[by][bx] * 2), out[(y * c.width + x) * 4])
                    << c.width << "x" << c.height << " block " << bx << "," << by;
            }
    }
}

TEST(PVRTCDecompressorTests, RefusesOtherFormatsAndSizes)
{
    const Bytes source(1024, 0x55);
    struct Case { int format, width, height; };
    const Case cases[] = {
        { kTexFormatDXT1, 8, 8 }, { kTexFormatETC_RGB4, 8, 8 }, { kTexFormatRGBA32, 8, 8 }, { 29, 8, 8 }, { 34, 8, 8 },
        { kTexFormatPVRTC_RGB4, 6, 8 }, { kTexFormatPVRTC_RGB2, 8, 12 }, { kTexFormatPVRTC_RGBA4, 0, 8 },
        { kTexFormatPVRTC_RGBA2, 8, -8 },
    };
    for (const Case& c : cases)
    {
        Bytes out(256, 0xEE);
        EXPECT_FALSE(PvrtcSoftwareDecoder(c.format, c.width, c.height, source.data(), out.data())) << c.format;
        EXPECT_EQ(Bytes(256, 0xEE), out);
    }
}

} // namespace
