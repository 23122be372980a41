#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

// Float helpers shared by the whole engine. Several of them are written step
// by step in float32 on purpose: callers compare their results bit for bit.

const float kPI = 3.14159265358979323846264338327950288419716939937510F; // 3.14159274f
const float kEpsilon = 0.000001F;

// degrees / 360, doubled, times pi; every step rounded to float32.
inline float Deg2Rad(float deg)
{
    float turns = deg / 360.0F;
    float doubled = turns * 2.0F;
    return doubled * 3.14159274F;
}

// The engine's radian-to-degree factor in single precision.
inline float Rad2Deg(float rad)
{
    return rad * 57.295776F;
}

template<class T>
inline T clamp(T value, T lo, T hi)
{
    return value < lo ? lo : (value > hi ? hi : value);
}

// NaN clamps to 0, so a byte conversion after it is always defined.
inline float clamp01(float v)
{
    return v > 0.0F ? (v < 1.0F ? v : 1.0F) : 0.0F;
}

inline float Abs(float v) { return std::fabs(v); }
inline double Abs(double v) { return std::fabs(v); }
inline int Abs(int v) { return v < 0 ? -v : v; }

inline float Sqr(float v) { return v * v; }

inline float Lerp(float from, float to, float t)
{
    return from + (to - from) * t;
}

inline float Sign(float v)
{
    return v < 0.0F ? -1.0F : 1.0F;
}

inline bool IsFinite(float v)
{
    return std::isfinite(v);
}

// True when a and b differ by at most epsilon, scaled by their magnitude once
// that is above 1 (so large values compare relatively, small ones absolutely).
inline bool CompareApproximately(float a, float b, float epsilon = kEpsilon)
{
    float diff = std::fabs(a - b);
    float scale = std::fmax(1.0F, std::fmax(std::fabs(a), std::fabs(b)));
    return diff <= epsilon * scale;
}

inline int FloorfToInt(float v)
{
    return static_cast<int>(std::floor(v));
}

inline int CeilfToInt(float v)
{
    return static_cast<int>(std::ceil(v));
}

// Round half up.
inline int RoundfToInt(float v)
{
    return FloorfToInt(v + 0.5F);
}

// Clamps to [0, 1], scales to 0..255 and rounds (adds 0.5, truncates).
inline std::uint8_t NormalizedToByte(float v)
{
    return static_cast<std::uint8_t>(clamp01(v) * 255.0F + 0.5F);
}

inline float ByteToNormalized(std::uint8_t v)
{
    return static_cast<float>(v) / 255.0F;
}
