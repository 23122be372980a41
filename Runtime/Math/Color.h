/*
 * Holds colours in two forms, four floats for arithmetic and four bytes for storage, and converts
 * between them. Float channels have no enforced range, so sums and products may leave [0, 1] until
 * ToColor32 clamps them. Going down to bytes has to be spelled out, while bytes turn into floats
 * implicitly, so a byte colour given to the free arithmetic operators yields a float colour.
 */
#pragma once

#include "Runtime/Math/FloatConversion.h"

#include <cstdint>

class ColorRGBA32;

// Float colour r, g, b, a.
class ColorRGBAf
{
public:
    float r, g, b, a;

    // The default colour has alpha 0, whereas giving just r, g and b yields alpha 1.
    constexpr ColorRGBAf() : r(0.0F), g(0.0F), b(0.0F), a(0.0F) {}
    constexpr ColorRGBAf(float inR, float inG, float inB, float inA = 1.0F) : r(inR), g(inG), b(inB), a(inA) {}

    // Pointer and index access rely on r, g, b, a staying adjacent in this order; an index must be
    // 0 to 3 and is not checked.
    float* GetPtr() { return &r; }
    const float* GetPtr() const { return &r; }
    float& operator[](int i) { return (&r)[i]; }
    const float& operator[](int i) const { return (&r)[i]; }

    void Set(float inR, float inG, float inB, float inA) { r = inR; g = inG; b = inB; a = inA; }

    ColorRGBAf& operator+=(const ColorRGBAf& c) { r += c.r; g += c.g; b += c.b; a += c.a; return *this; }
    ColorRGBAf& operator*=(const ColorRGBAf& c) { r *= c.r; g *= c.g; b *= c.b; a *= c.a; return *this; }
    ColorRGBAf& operator*=(float s) { r *= s; g *= s; b *= s; a *= s; return *this; }

    bool operator==(const ColorRGBAf& c) const { return r == c.r && g == c.g && b == c.b && a == c.a; }
    bool operator!=(const ColorRGBAf& c) const { return !(*this == c); }

    // Per channel: clamp to [0, 1], scale to 255 and round to nearest.
    ColorRGBA32 ToColor32() const;
};

inline ColorRGBAf operator+(const ColorRGBAf& x, const ColorRGBAf& y) { return ColorRGBAf(x.r + y.r, x.g + y.g, x.b + y.b, x.a + y.a); }
inline ColorRGBAf operator-(const ColorRGBAf& x, const ColorRGBAf& y) { return ColorRGBAf(x.r - y.r, x.g - y.g, x.b - y.b, x.a - y.a); }
inline ColorRGBAf operator*(const ColorRGBAf& x, const ColorRGBAf& y) { return ColorRGBAf(x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a); }
inline ColorRGBAf operator*(const ColorRGBAf& x, float s) { return ColorRGBAf(x.r * s, x.g * s, x.b * s, x.a * s); }
inline ColorRGBAf operator*(float s, const ColorRGBAf& x) { return x * s; }

// 4-byte colour, bytes in memory r, g, b, a. As one 32-bit word (the stored
// "rgba" value) it is read in memory order, i.e. little-endian r in bits 0-7.
class ColorRGBA32
{
public:
    std::uint8_t r, g, b, a;

    constexpr ColorRGBA32() : r(0), g(0), b(0), a(0) {}
    constexpr ColorRGBA32(std::uint8_t inR, std::uint8_t inG, std::uint8_t inB, std::uint8_t inA) : r(inR), g(inG), b(inB), a(inA) {}
    explicit ColorRGBA32(const ColorRGBAf& c) { *this = c.ToColor32(); }

    std::uint32_t GetUInt32() const
    {
        // Each byte is widened before its shift, because a promoted int would push a high alpha
        // into the sign bit. (255, 128, 0, 255) gives 0xFF0080FF.
        return std::uint32_t(r) | (std::uint32_t(g) << 8) | (std::uint32_t(b) << 16) | (std::uint32_t(a) << 24);
    }
    static ColorRGBA32 FromUInt32(std::uint32_t v)
    {
        return ColorRGBA32(std::uint8_t(v), std::uint8_t(v >> 8), std::uint8_t(v >> 16), std::uint8_t(v >> 24));
    }

    std::uint8_t& operator[](int i) { return (&r)[i]; }
    const std::uint8_t& operator[](int i) const { return (&r)[i]; }

    // Each channel divided by 255.
    ColorRGBAf ToColorf() const { return ColorRGBAf(ByteToNormalized(r), ByteToNormalized(g), ByteToNormalized(b), ByteToNormalized(a)); }
    operator ColorRGBAf() const { return ToColorf(); }

    bool operator==(const ColorRGBA32& c) const { return r == c.r && g == c.g && b == c.b && a == c.a; }
    bool operator!=(const ColorRGBA32& c) const { return !(*this == c); }
};

static_assert(sizeof(ColorRGBA32) == 4, "ColorRGBA32 is stored as four bytes");

inline ColorRGBA32 ColorRGBAf::ToColor32() const
{
    return ColorRGBA32(NormalizedToByte(r), NormalizedToByte(g), NormalizedToByte(b), NormalizedToByte(a));
}

// The tolerance is absolute per channel, unlike the scalar overload, which scales it for values
// above 1. A NaN channel makes the result false.
inline bool CompareApproximately(const ColorRGBAf& x, const ColorRGBAf& y, float epsilon = 0.00001F)
{
    return Abs(x.r - y.r) <= epsilon && Abs(x.g - y.g) <= epsilon && Abs(x.b - y.b) <= epsilon && Abs(x.a - y.a) <= epsilon;
}
