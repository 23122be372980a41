#pragma once

// Small stateless numeric operations of the particle code: colour blends,
// the side offset of stretched particles and the dual cubic form of a short
// curve, which a particle module evaluates with one comparison and one cubic.

#include "Runtime/Math/Color.h"
#include "Runtime/Math/Vector2.h"
#include "Runtime/Math/Vector3.h"

#include <cmath>
#include <cstdint>

// Per channel a + floor((b - a) * t / 256), t in 0..256, two channels per
// multiplication.
inline void Color32Lerp(ColorRGBA32& out, ColorRGBA32 a, ColorRGBA32 b, uint32_t t)
{
    const uint32_t wa = a.GetUInt32(), wb = b.GetUInt32();
    const uint32_t evenA = wa & 0x00FF00FFu, evenB = wb & 0x00FF00FFu;
    const uint32_t oddA = (wa >> 8) & 0x00FF00FFu, oddB = (wb >> 8) & 0x00FF00FFu;
    const uint32_t even = (evenA + ((t * (evenB - evenA)) >> 8)) & 0x00FF00FFu;
    const uint32_t odd = (t * (oddB - oddA) + (wa & 0xFF00FF00u)) & 0xFF00FF00u;
    out = ColorRGBA32::FromUInt32(even | odd);
}

// (1 - t) a + t b per channel; t is not clamped.
inline void ColorRGBAfLerp(ColorRGBAf& out, const ColorRGBAf& a, const ColorRGBAf& b, float t)
{
    const float s = 1.0f - t;
    const ColorRGBAf result(s * a.r + t * b.r, s * a.g + t * b.g, s * a.b + t * b.b, s * a.a + t * b.a);
    out = result;
}

inline void NormalizeVector2(Vector2f& out, const Vector2f& v)
{
    const float q = v.x * v.x + v.y * v.y;
    const float r = q == 0.0f ? 0.0f : 1.0f / std::sqrt(q);
    const float x = v.x * r, y = v.y * r;
    out.x = x;
    out.y = y;
}

// x and y of p x d, normalised as a 2D vector, times scale; out must not be p or d.
inline void SegmentSideOffset(Vector2f& out, const Vector3f& p, const Vector3f& d, float scale)
{
    out.x = p.y * d.z - p.z * d.y;
    out.y = p.z * d.x - p.x * d.z;
    NormalizeVector2(out, out);
    out.x *= scale;
    out.y *= scale;
}

inline float EvaluateCubic(float t, float a, float b, float c, float d)
{
    return ((a * t + b) * t + c) * t + d;
}

struct DualCubicCurve
{
    float a0, b0, c0, d0;
    float a1, b1, c1, d1;
    float split;

    float Evaluate(float t) const
    {
        if (!(t > split))
            return EvaluateCubic(t, a0, b0, c0, d0);
        return EvaluateCubic(t - split, a1, b1, c1, d1);
    }
};

// A key of a curve as these helpers read it.
struct CurveKey
{
    float time, value, inSlope, outSlope;
};

// The Hermite cubic between two keys as a polynomial in the time since the
// left key (a, b, c, d); flat when a slope is +infinity.
void ComputeSegmentCubic(const CurveKey& left, const CurveKey& right, float out[4]);

// Whether BuildDualCubic takes a curve of these keys: at most three keys, and
// two or three span time 0 to 1 (within 0.0001).
bool CurveFitsDualCubic(const CurveKey* keys, int count);
// Fills out from the keys times scale; false (out untouched) when they do not fit.
bool BuildDualCubic(DualCubicCurve& out, const CurveKey* keys, int count, float scale);

// The same over any curve type with GetKeyCount() and GetKey(i) returning
// a key with time, value, inSlope and outSlope.
template<class Curve>
bool BuildDualCubicFromCurve(DualCubicCurve& out, const Curve& curve, float scale)
{
    CurveKey keys[3];
    const int count = curve.GetKeyCount();
    if (count > 3)
        return false;
    for (int i = 0; i < count; ++i)
    {
        const auto& k = curve.GetKey(i);
        keys[i] = CurveKey{k.time, k.value, k.inSlope, k.outSlope};
    }
    return BuildDualCubic(out, keys, count, scale);
}

// Makes the curve constant at value with the two keys (0, value), (1, value)
// (curve.SetKeys(keys, 2) then curve.InvalidateCache()) and builds out from
// it with scale 1.
template<class Curve>
bool MakeConstantCurve(Curve& curve, DualCubicCurve& out, float value)
{
    const CurveKey keys[2] = {{0.0f, value, 0.0f, 0.0f}, {1.0f, value, 0.0f, 0.0f}};
    curve.SetKeys(keys, 2);
    curve.InvalidateCache();
    return BuildDualCubicFromCurve(out, curve, 1.0f);
}
