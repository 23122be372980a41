// The integer pixel blitter behind BlitImage: every integer layout is read
// into 8-bit red, green, blue, alpha rows and written back out, with
// optional nearest or bilinear scaling in 16.16 fixed point.

#include "Runtime/Graphics/Image/Image.h"

#include "Runtime/Utilities/dynamic_array.h"

#include <algorithm>
#include <cstring>

namespace
{

// Channels without a source value read as 255 (alpha of opaque formats; red,
// green and blue of Alpha8). Channels a layout lacks are dropped on writing.
// 4-, 5- and 6-bit channels widen by bit replication and narrow by rounding.

inline uint8_t Expand4(unsigned v) { return (uint8_t)(v * 17); }
// The top bits refill the low ones, so both ends of the range stay exact: 0 gives 0 and 31 gives
// 248 | 7 = 255, while 16 gives 128 | 4 = 132.
inline uint8_t Expand5(unsigned v) { return (uint8_t)((v << 3) | (v >> 2)); }
inline uint8_t Expand6(unsigned v) { return (uint8_t)((v << 2) | (v >> 4)); }
// Adding 127 before the division rounds to nearest: 128 narrowed to 5 bits is (128 * 31 + 127) /
// 255 = 16. Values made by the Expand functions come back unchanged, so 132 gives 16 again.
inline unsigned Narrow(unsigned v, unsigned maxValue) { return (v * maxValue + 127) / 255; }

// memcpy lets p have any alignment; the value is read in the machine's own byte order, as Store16
// writes it.
inline uint16_t Load16(const uint8_t* p)
{
    uint16_t v;
    std::memcpy(&v, p, 2);
    return v;
}

inline void Store16(uint8_t* p, uint16_t v) { std::memcpy(p, &v, 2); }

// Reads count pixels of a layout into RGBA bytes.
void ReadRow(int format, const uint8_t* src, int count, uint8_t* rgba)
{
    // A case has to fill all four bytes of a pixel, since the callers pass uninitialised rows and
    // use them whole.
    switch (format)
    {
    case kTexFormatAlpha8:
        for (int i = 0; i < count; ++i, rgba += 4)
        {
            rgba[0] = rgba[1] = rgba[2] = 255;
            rgba[3] = src[i];
        }
        break;
    case kTexFormatARGB4444:
        for (int i = 0; i < count; ++i, rgba += 4, src += 2)
        {
            // Alpha sits in the top four bits, then red, green, blue: 0xF80C reads as red 136,
            // green 0, blue 204, alpha 255.
            const unsigned v = Load16(src);
            rgba[0] = Expand4((v >> 8) & 15);
            rgba[1] = Expand4((v >> 4) & 15);
            rgba[2] = Expand4(v & 15);
            rgba[3] = Expand4(v >> 12);
        }
        break;
    case kTexFormatRGB24:
    case kTexFormatRGB24Alt:
        for (int i = 0; i < count; ++i, rgba += 4, src += 3)
        {
            rgba[0] = src[0];
            rgba[1] = src[1];
            rgba[2] = src[2];
            rgba[3] = 255;
        }
        break;
    case kTexFormatRGBA32:
        std::memcpy(rgba, src, (size_t)count * 4);
        break;
    case kTexFormatARGB32:
        for (int i = 0; i < count; ++i, rgba += 4, src += 4)
        {
            rgba[0] = src[1];
            rgba[1] = src[2];
            rgba[2] = src[3];
            rgba[3] = src[0];
        }
        break;
    case kTexFormatRGB565:
        for (int i = 0; i < count; ++i, rgba += 4, src += 2)
        {
            const unsigned v = Load16(src);
            rgba[0] = Expand5(v >> 11);
            rgba[1] = Expand6((v >> 5) & 63);
            rgba[2] = Expand5(v & 31);
            rgba[3] = 255;
        }
        break;
    case kTexFormatBGRA32:
        for (int i = 0; i < count; ++i, rgba += 4, src += 4)
        {
            rgba[0] = src[2];
            rgba[1] = src[1];
            rgba[2] = src[0];
            rgba[3] = src[3];
        }
        break;
    // An unknown layout leaves rgba untouched, and the caller would then write out whatever the
    // row held before.
    default:
        break;
    }
}

// Writes count RGBA pixels in a layout.
void WriteRow(int format, const uint8_t* rgba, int count, uint8_t* dst)
{
    switch (format)
    {
    case kTexFormatAlpha8:
        for (int i = 0; i < count; ++i, rgba += 4)
            dst[i] = rgba[3];
        break;
    case kTexFormatARGB4444:
        // Narrow returns at most 15 here, so the shifted fields cannot run into each other.
        for (int i = 0; i < count; ++i, rgba += 4, dst += 2)
            Store16(dst, (uint16_t)((Narrow(rgba[3], 15) << 12) | (Narrow(rgba[0], 15) << 8) | (Narrow(rgba[1], 15) << 4) | Narrow(rgba[2], 15)));
        break;
    case kTexFormatRGB24:
    case kTexFormatRGB24Alt:
        for (int i = 0; i < count; ++i, rgba += 4, dst += 3)
        {
            dst[0] = rgba[0];
            dst[1] = rgba[1];
            dst[2] = rgba[2];
        }
        break;
    case kTexFormatRGBA32:
        std::memcpy(dst, rgba, (size_t)count * 4);
        break;
    case kTexFormatARGB32:
        for (int i = 0; i < count; ++i, rgba += 4, dst += 4)
        {
            dst[0] = rgba[3];
            dst[1] = rgba[0];
            dst[2] = rgba[1];
            dst[3] = rgba[2];
        }
        break;
    case kTexFormatRGB565:
        for (int i = 0; i < count; ++i, rgba += 4, dst += 2)
            Store16(dst, (uint16_t)((Narrow(rgba[0], 31) << 11) | (Narrow(rgba[1], 63) << 5) | Narrow(rgba[2], 31)));
        break;
    case kTexFormatBGRA32:
        for (int i = 0; i < count; ++i, rgba += 4, dst += 4)
        {
            dst[0] = rgba[2];
            dst[1] = rgba[1];
            dst[2] = rgba[0];
            dst[3] = rgba[3];
        }
        break;
    default:
        break;
    }
}

// RGB24 and RGB24Alt share one byte layout.
inline int LayoutOf(int format) { return format == kTexFormatRGB24Alt ? int(kTexFormatRGB24) : format; }

// Source sample positions of a scaled axis, 16.16 fixed point at pixel
// centres, clamped to the edge pixels.
struct AxisSample
{
    // Equal at the last source pixel and in nearest mode; both stay within 0..size-1.
    int i0, i1;     // the two source pixels
    // 256 itself can occur, so the weight of i0, 256 - frac, reaches 0 but never goes below it.
    unsigned frac;  // weight of i1, 0..256
};

// Fills out with one entry per destination pixel, so the blend loop needs no range checks. Both
// sizes must be positive: destSize is a divisor and sourceSize - 1 the upper clamp.
void BuildAxis(int destSize, int sourceSize, bool bilinear, dynamic_array<AxisSample>& out)
{
    out.resize_uninitialized(destSize);
    for (int d = 0; d < destSize; ++d)
    {
        // Centre of destination pixel d in source pixels, minus half a pixel.
        const int64_t pos = ((int64_t)(2 * d + 1) * sourceSize << 16) / (2 * (int64_t)destSize) - (1 << 15);
        // Shrinking 4 pixels to 2, d = 0 gives pos 32768, half way between source pixels 0 and 1.
        // Growing 2 to 4, it gives -16384, left of the first centre, which the clamps below bring
        // back to pixel 0.
        AxisSample& s = out[d];
        if (!bilinear)
        {
            // Adding the half pixel back gives the source pixel that contains the centre: from 4
            // pixels to 2 that picks pixels 1 and 3.
            const int nearest = (int)std::min<int64_t>(std::max<int64_t>((pos + (1 << 15)) >> 16, 0), sourceSize - 1);
            s.i0 = s.i1 = nearest;
            s.frac = 0;
            continue;
        }
        // The upper limit has no fraction, so at the last pixel i1 equals i0 and frac is 0.
        const int64_t clamped = std::min<int64_t>(std::max<int64_t>(pos, 0), (int64_t)(sourceSize - 1) << 16);
        s.i0 = (int)(clamped >> 16);
        s.i1 = std::min(s.i0 + 1, sourceSize - 1);
        // Rounds the 16 fraction bits to 8: 16384 becomes 64, and 65535 becomes 256.
        s.frac = (unsigned)((clamped & 0xFFFF) + 128) >> 8;
    }
}

// Blends two rows and two columns for every destination pixel, even in nearest mode, where each
// pair is the same pixel and the weights are 256 and 0. The views must not share pixels, because
// destination rows are written while source rows are still to be read.
void BlitScaled(const ImageView& dst, const ImageView& src, bool bilinear)
{
    const int sw = src.GetWidth(), sh = src.GetHeight();
    const int dw = dst.GetWidth(), dh = dst.GetHeight();
    const int srcFormat = src.GetFormat(), dstFormat = dst.GetFormat();

    dynamic_array<AxisSample> xs(kMemTempAlloc), ys(kMemTempAlloc);
    BuildAxis(dw, sw, bilinear, xs);
    BuildAxis(dh, sh, bilinear, ys);

    dynamic_array<uint8_t> row0(kMemTempAlloc), row1(kMemTempAlloc), out(kMemTempAlloc);
    row0.resize_uninitialized((size_t)sw * 4);
    row1.resize_uninitialized((size_t)sw * 4);
    out.resize_uninitialized((size_t)dw * 4);
    // -1 matches no source row, so the first pass loads both buffers.
    int loaded0 = -1, loaded1 = -1;

    for (int y = 0; y < dh; ++y)
    {
        const AxisSample& sy = ys[y];
        if (loaded0 != sy.i0)
        {
            // One source row further up, the old upper row becomes the lower one, and a swap saves
            // converting it again. Growing 2 rows to 4, y = 3 moves from rows 0 and 1 to rows 1
            // and 1: row 1 is swapped into row0, then read into row1.
            if (loaded1 == sy.i0)
            {
                std::swap(row0, row1);
                std::swap(loaded0, loaded1);
            }
            else
            {
                ReadRow(srcFormat, src.GetRowPtr(sy.i0), sw, row0.data());
                loaded0 = sy.i0;
            }
        }
        if (loaded1 != sy.i1)
        {
            ReadRow(srcFormat, src.GetRowPtr(sy.i1), sw, row1.data());
            loaded1 = sy.i1;
        }

        uint8_t* o = out.data();
        const uint8_t* r0 = row0.data();
        const uint8_t* r1 = row1.data();
        const unsigned fy = sy.frac;
        for (int x = 0; x < dw; ++x, o += 4)
        {
            const AxisSample& sx = xs[x];
            const uint8_t* a = r0 + sx.i0 * 4;
            const uint8_t* b = r0 + sx.i1 * 4;
            const uint8_t* c = r1 + sx.i0 * 4;
            const uint8_t* d = r1 + sx.i1 * 4;
            const unsigned fx = sx.frac;
            for (int ch = 0; ch < 4; ++ch)
            {
                const unsigned top = a[ch] * (256 - fx) + b[ch] * fx;
                const unsigned bottom = c[ch] * (256 - fx) + d[ch] * fx;
                // Each pair of weights sums to 256, so the total carries a factor of 65536, and
                // 32768 rounds it. Between 0 and 255 with fx 128 and fy 0, top is 32640 and the
                // result is (32640 * 256 + 32768) >> 16 = 128.
                o[ch] = (uint8_t)((top * (256 - fy) + bottom * fy + 32768) >> 16);
            }
        }
        WriteRow(dstFormat, out.data(), dw, dst.GetRowPtr(y));
    }
}

} // namespace

// This list has to match the cases of ReadRow and WriteRow: a format added here needs a case in
// both.
bool IsBlittableImageFormat(int format)
{
    switch (format)
    {
    case kTexFormatAlpha8:
    case kTexFormatARGB4444:
    case kTexFormatRGB24:
    case kTexFormatRGB24Alt:
    case kTexFormatRGBA32:
    case kTexFormatARGB32:
    case kTexFormatRGB565:
    case kTexFormatBGRA32:
        return true;
    default:
        return false;
    }
}

// Takes one of three paths: scaling, a plain byte copy for equal layouts, or a row by row
// conversion through RGBA bytes.
bool BlitImage(const ImageView& destination, const ImageView& source, int blitMode)
{
    if (!destination.HasPixels() || !source.HasPixels())
        return false;
    if (!IsBlittableImageFormat(destination.GetFormat()) || !IsBlittableImageFormat(source.GetFormat()))
        return false;

    const bool sameSize = destination.GetWidth() == source.GetWidth() && destination.GetHeight() == source.GetHeight();
    // Equal sizes skip the scaler even in a scaling mode, because the 1:1 copy below gives the
    // same pixels without blending.
    if (blitMode != kImageBlitCopy && !sameSize)
    {
        BlitScaled(destination, source, blitMode == kImageBlitBilinear);
        return true;
    }

    // Both views start at row 0, so the shared area is the bottom left corner: from 4 x 4 into 2 x
    // 8, the lowest 4 rows get 2 pixels each and the rest of the destination keeps its old
    // contents.
    const int width = std::min(destination.GetWidth(), source.GetWidth());
    const int height = std::min(destination.GetHeight(), source.GetHeight());
    if (LayoutOf(destination.GetFormat()) == LayoutOf(source.GetFormat()))
    {
        // Counts pixel bytes, not the row pitch: the pitches may differ, and a view may be part of
        // a wider image whose neighbouring pixels must stay.
        const size_t bytes = (size_t)width * GetBytesFromTextureFormat(source.GetFormat());
        for (int y = 0; y < height; ++y)
            std::memmove(destination.GetRowPtr(y), source.GetRowPtr(y), bytes);
        return true;
    }

    dynamic_array<uint8_t> rgba(kMemTempAlloc);
    rgba.resize_uninitialized((size_t)width * 4);
    for (int y = 0; y < height; ++y)
    {
        ReadRow(source.GetFormat(), source.GetRowPtr(y), width, rgba.data());
        WriteRow(destination.GetFormat(), rgba.data(), width, destination.GetRowPtr(y));
    }
    return true;
}
