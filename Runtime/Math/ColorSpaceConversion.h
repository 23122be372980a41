#pragma once

#include "Runtime/Math/FloatConversion.h"

// The sRGB transfer curves used for colours and images, one float at a time.

inline float GammaToLinearSpace(float v)
{
    if (v <= 0.04045F)
        return v / 12.92F;
    if (v < 1.0F)
        return std::pow((v + 0.055F) / 1.055F, 2.4F);
    return std::pow(v, 2.4F);
}

// The exponent is the constant 0.41666, not 1 / 2.4.
inline float LinearToGammaSpace(float v)
{
    if (v <= 0.0F)
        return 0.0F;
    if (v <= 0.0031308F)
        return 12.92F * v;
    if (v <= 1.0F)
        return 1.055F * std::pow(v, 0.41666F) - 0.055F;
    return std::pow(v, 0.41666F);
}

// BT.601 studio levels (luma 16..235, chroma centred on 128) to 8-bit RGB,
// the integer form of 1.164 (Y - 16) + 1.596 V, - 0.813 V - 0.391 U,
// + 2.018 U, clamped to 0..255: the conversion video and camera frames share.
struct RGB8
{
    unsigned char r, g, b;
};
inline RGB8 YCbCrToRGB(int y, int cb, int cr)
{
    const int c = 298 * (y - 16) + 128, d = cb - 128, e = cr - 128;
    auto clamp = [](int v) { return static_cast<unsigned char>(v < 0 ? 0 : v > 255 ? 255 : v); };
    return {clamp((c + 409 * e) >> 8), clamp((c - 100 * d - 208 * e) >> 8), clamp((c + 516 * d) >> 8)};
}
