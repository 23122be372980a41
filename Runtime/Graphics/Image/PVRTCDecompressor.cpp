// PVRTC stores two low-precision colours per 64-bit block (blocks in Morton
// order). Each pixel blends the bilinearly upscaled colour A and colour B
// images of its 2x2 block neighbourhood with a per-pixel modulation weight.

#include "Runtime/Graphics/Image/PVRTCDecompressor.h"

#include <algorithm>
#include <vector>

namespace
{

enum { kChannels = 4 }; // red, green, blue (5 bits), alpha (4 bits)

inline uint32_t Load32(const uint8_t* p)
{
    return (uint32_t)p[0] | ((uint32_t)p[1] << 8) | ((uint32_t)p[2] << 16) | ((uint32_t)p[3] << 24);
}

inline bool IsPowerOfTwo(int v) { return v > 0 && (v & (v - 1)) == 0; }

// Morton placement of a block: y bits go to the even bits, x bits to the odd
// bits, for as many bits as the shorter side of the block grid has; the rest
// of the longer side's coordinate sits above them. The index of block
// (bx, by) is TwiddleY (by) + TwiddleX (bx).
uint32_t Twiddle(uint32_t coordinate, int bits, int firstBit, bool placeRest)
{
    uint32_t r = 0;
    for (int i = 0; i < bits; ++i)
        r |= ((coordinate >> i) & 1u) << (2 * i + firstBit);
    if (placeRest)
        r |= (coordinate >> bits) << (2 * bits);
    return r;
}

// Colour A (low half, mode bit cleared) and colour B (high half) of a
// block's colour word.
void UnpackColours(uint32_t colourWord, int colourA[kChannels], int colourB[kChannels])
{
    for (int which = 0; which < 2; ++which)
    {
        const bool isA = which == 0;
        const uint32_t c = isA ? (colourWord & 0xFFFEu) : (colourWord >> 16);
        int* out = isA ? colourA : colourB;
        if (c & 0x8000u)
        {
            out[0] = (c >> 10) & 31;
            out[1] = (c >> 5) & 31;
            int blue = c & 31;
            if (isA)
                blue |= blue >> 4;
            out[2] = blue;
            out[3] = 15;
        }
        else
        {
            int red = ((c >> 8) & 15) << 1;
            int green = ((c >> 4) & 15) << 1;
            int blue = (c & 15) << 1;
            out[0] = red | (red >> 4);
            out[1] = green | (green >> 4);
            out[2] = blue | (isA ? (blue >> 3) : (blue >> 4));
            out[3] = (c >> 11) & 14;
        }
    }
}

const int kStandardWeights[4] = { 0, 3, 5, 8 };
const int kPunchThroughWeights[4] = { 0, 4, 4, 8 };

// The unpacked 2x2 block neighbourhood P Q / R S: colours per block and the
// modulation values and modes over an area of 8 rows by 2 block widths.
struct Neighbourhood
{
    int colourA[4][kChannels];
    int colourB[4][kChannels];
    uint8_t value[8][16];
    uint8_t mode[8][16];
};

class PvrtcDecoder
{
public:
    PvrtcDecoder(bool twoBit, int width, int height, const uint8_t* source)
        : m_TwoBit(twoBit), m_Width(width), m_Height(height), m_Source(source)
    {
        m_BlockWidth = twoBit ? 8 : 4;
        m_BlocksX = std::max(width / m_BlockWidth, 2);
        m_BlocksY = std::max(height / 4, 2);
        const int shorter = std::min(m_BlocksX, m_BlocksY);
        int bits = 0;
        while ((1 << bits) < shorter)
            ++bits;
        m_TwiddleX.resize(m_BlocksX);
        m_TwiddleY.resize(m_BlocksY);
        for (int bx = 0; bx < m_BlocksX; ++bx)
            m_TwiddleX[bx] = Twiddle((uint32_t)bx, bits, 1, m_BlocksX > m_BlocksY);
        for (int by = 0; by < m_BlocksY; ++by)
            m_TwiddleY[by] = Twiddle((uint32_t)by, bits, 0, m_BlocksY >= m_BlocksX);
    }

    void Decode(uint8_t* destination)
    {
        int currentX = -1, currentY = -1;
        for (int y = 0; y < m_Height; ++y)
        {
            const int by0 = ((y - 2) & (m_Height - 1)) / 4;
            const int v = (y + 2) & 3;
            const int areaRow = (y & 3) + ((y & 3) < 2 ? 4 : 0);
            for (int x = 0; x < m_Width; ++x)
            {
                int bx0, u, areaColumn;
                if (m_TwoBit)
                {
                    bx0 = ((x - 4) & (m_Width - 1)) / 8;
                    u = (x + 4) & 7;
                    areaColumn = (x & 7) + ((x & 7) < 4 ? 8 : 0);
                }
                else
                {
                    bx0 = ((x - 2) & (m_Width - 1)) / 4;
                    u = (x + 2) & 3;
                    areaColumn = (x & 3) + ((x & 3) < 2 ? 4 : 0);
                }
                if (bx0 != currentX || by0 != currentY)
                {
                    Unpack(bx0, by0);
                    currentX = bx0;
                    currentY = by0;
                }
                WritePixel(u, v, areaRow, areaColumn, destination + ((size_t)y * m_Width + x) * 4);
            }
        }
    }

private:
    void Unpack(int bx0, int by0)
    {
        const int bx1 = (bx0 + 1) & (m_BlocksX - 1);
        const int by1 = (by0 + 1) & (m_BlocksY - 1);
        const int bxs[4] = { bx0, bx1, bx0, bx1 };
        const int bys[4] = { by0, by0, by1, by1 };
        for (int i = 0; i < 4; ++i)
        {
            const uint8_t* block = m_Source + (size_t)(m_TwiddleY[bys[i]] + m_TwiddleX[bxs[i]]) * 8;
            const uint32_t modulation = Load32(block);
            const uint32_t colours = Load32(block + 4);
            UnpackColours(colours, m_Area.colourA[i], m_Area.colourB[i]);
            UnpackModulation(modulation, colours & 1u, (i >> 1) * 4, (i & 1) * m_BlockWidth);
        }
    }

    void UnpackModulation(uint32_t bits, uint32_t modeFlag, int rowOffset, int columnOffset)
    {
        for (int r = 0; r < 4; ++r)
        {
            for (int c = 0; c < m_BlockWidth; ++c)
            {
                uint8_t value;
                if (!m_TwoBit)
                    value = (uint8_t)((bits >> (2 * (4 * r + c))) & 3u);
                else if (!modeFlag)
                    value = ((bits >> (8 * r + c)) & 1u) ? 3 : 0;
                else if (((r + c) & 1) == 0)
                    value = (uint8_t)((bits >> (2 * (4 * r + c / 2))) & 3u); // the even pixels in row-major order
                else
                    value = 0; // taken from the neighbours when decoded
                m_Area.value[rowOffset + r][columnOffset + c] = value;
                m_Area.mode[rowOffset + r][columnOffset + c] = (uint8_t)modeFlag;
            }
        }
    }

    int Weight(int row, int column) const { return kStandardWeights[m_Area.value[row][column]]; }

    void WritePixel(int u, int v, int row, int column, uint8_t* out) const
    {
        int colourA[kChannels], colourB[kChannels];
        Interpolate(m_Area.colourA, u, v, colourA);
        Interpolate(m_Area.colourB, u, v, colourB);

        const int value = m_Area.value[row][column];
        const bool modeFlag = m_Area.mode[row][column] != 0;
        int weight;
        bool punchedOut = false;
        if (!m_TwoBit)
        {
            weight = modeFlag ? kPunchThroughWeights[value] : kStandardWeights[value];
            punchedOut = modeFlag && value == 2;
        }
        else if (!modeFlag || ((row + column) & 1) == 0)
        {
            weight = kStandardWeights[value];
        }
        else
        {
            weight = (Weight(row - 1, column) + Weight(row + 1, column) + Weight(row, column - 1) + Weight(row, column + 1) + 2) / 4;
        }

        for (int ch = 0; ch < kChannels; ++ch)
            out[ch] = (uint8_t)((8 * colourA[ch] + weight * (colourB[ch] - colourA[ch])) >> 3);
        if (punchedOut)
            out[3] = 0;
    }

    // Bilinear upscale of one colour of the four blocks to 8-bit channels.
    void Interpolate(const int colours[4][kChannels], int u, int v, int out[kChannels]) const
    {
        const int scale = m_TwoBit ? 8 : 4;
        for (int ch = 0; ch < kChannels; ++ch)
        {
            const int p = colours[0][ch], q = colours[1][ch], r = colours[2][ch], s = colours[3][ch];
            const int top = scale * p + u * (q - p);
            const int bottom = scale * r + u * (s - r);
            int value = 4 * top + v * (bottom - top);
            if (ch < 3)
            {
                value >>= m_TwoBit ? 2 : 1;
                value += value >> 5;
            }
            else
            {
                value >>= m_TwoBit ? 1 : 0;
                value += value >> 4;
            }
            out[ch] = value;
        }
    }

    bool m_TwoBit;
    int m_Width, m_Height;
    const uint8_t* m_Source;
    int m_BlockWidth;
    int m_BlocksX, m_BlocksY;
    std::vector<uint32_t> m_TwiddleX, m_TwiddleY;
    Neighbourhood m_Area;
};

} // namespace

bool PvrtcSoftwareDecoder(int format, int width, int height, const uint8_t* source, uint8_t* destination)
{
    bool twoBit;
    switch (format)
    {
    case kTexFormatPVRTC_RGB2:
    case kTexFormatPVRTC_RGBA2:
        twoBit = true;
        break;
    case kTexFormatPVRTC_RGB4:
    case kTexFormatPVRTC_RGBA4:
        twoBit = false;
        break;
    default:
        return false;
    }
    // The wrap-around block addressing only holds for power-of-two sizes;
    // anything else would read outside the surface.
    if (!IsPowerOfTwo(width) || !IsPowerOfTwo(height) || source == nullptr || destination == nullptr)
        return false;
    PvrtcDecoder decoder(twoBit, width, height, source);
    decoder.Decode(destination);
    return true;
}
