/*
 * Provides a two-component float vector and the free functions that work on it. Compound
 * assignments change the vector in place, while the free operators build new values. Length,
 * normalization and approximate comparison all rest on Dot through SqrMagnitude. Of the two
 * normalizing functions, only NormalizeSafe tests the length before dividing.
 */
#pragma once

#include "Runtime/Math/FloatConversion.h"

class Vector2f
{
public:
    // GetPtr and the index operators reach y by stepping on from x, so the two must stay adjacent
    // and in this order.
    float x, y;

    constexpr Vector2f() : x(0.0F), y(0.0F) {}
    constexpr Vector2f(float inX, float inY) : x(inX), y(inY) {}

    float* GetPtr() { return &x; }
    const float* GetPtr() const { return &x; }
    // The index is not checked: 0 gives x and 1 gives y.
    float& operator[](int i) { return (&x)[i]; }
    const float& operator[](int i) const { return (&x)[i]; }

    void Set(float inX, float inY) { x = inX; y = inY; }

    Vector2f& operator+=(const Vector2f& v) { x += v.x; y += v.y; return *this; }
    Vector2f& operator-=(const Vector2f& v) { x -= v.x; y -= v.y; return *this; }
    Vector2f& operator*=(float s) { x *= s; y *= s; return *this; }
    Vector2f& operator/=(float s) { x /= s; y /= s; return *this; }
    Vector2f operator-() const { return Vector2f(-x, -y); }

    // Exact comparison: a vector holding NaN is not even equal to itself. CompareApproximately is
    // the one to use on computed results.
    bool operator==(const Vector2f& v) const { return x == v.x && y == v.y; }
    bool operator!=(const Vector2f& v) const { return !(*this == v); }

    static const Vector2f zero;
    static const Vector2f one;
    static const Vector2f xAxis;
    static const Vector2f yAxis;
};

// Defined outside the class because the type is incomplete inside it; inline lets several source
// files include the header without duplicate definitions.
inline const Vector2f Vector2f::zero(0.0F, 0.0F);
inline const Vector2f Vector2f::one(1.0F, 1.0F);
inline const Vector2f Vector2f::xAxis(1.0F, 0.0F);
inline const Vector2f Vector2f::yAxis(0.0F, 1.0F);

inline Vector2f operator+(const Vector2f& a, const Vector2f& b) { return Vector2f(a.x + b.x, a.y + b.y); }
inline Vector2f operator-(const Vector2f& a, const Vector2f& b) { return Vector2f(a.x - b.x, a.y - b.y); }
inline Vector2f operator*(const Vector2f& a, float s) { return Vector2f(a.x * s, a.y * s); }
inline Vector2f operator*(float s, const Vector2f& a) { return Vector2f(a.x * s, a.y * s); }
inline Vector2f operator/(const Vector2f& a, float s) { return Vector2f(a.x / s, a.y / s); }

inline Vector2f Scale(const Vector2f& a, const Vector2f& b) { return Vector2f(a.x * b.x, a.y * b.y); }
inline float Dot(const Vector2f& a, const Vector2f& b) { return a.x * b.x + a.y * b.y; }
inline float SqrMagnitude(const Vector2f& v) { return Dot(v, v); }
inline float Magnitude(const Vector2f& v) { return std::sqrt(SqrMagnitude(v)); }
// A zero vector divides 0 by 0 and gives NaNs.
inline Vector2f Normalize(const Vector2f& v) { return v / Magnitude(v); }
// t is not clamped, so values outside 0 to 1 extrapolate: from 2 to 4 with t = 1.5 gives 5.
inline Vector2f Lerp(const Vector2f& a, const Vector2f& b, float t) { return Vector2f(a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t); }
// When one operand is NaN, fmin and fmax return the other one.
inline Vector2f Min(const Vector2f& a, const Vector2f& b) { return Vector2f(std::fmin(a.x, b.x), std::fmin(a.y, b.y)); }
inline Vector2f Max(const Vector2f& a, const Vector2f& b) { return Vector2f(std::fmax(a.x, b.x), std::fmax(a.y, b.y)); }
inline Vector2f Abs(const Vector2f& v) { return Vector2f(std::fabs(v.x), std::fabs(v.y)); }

// v / |v| when |v| is above 1e-5, else the given fallback.
inline Vector2f NormalizeSafe(const Vector2f& v, const Vector2f& fallback = Vector2f::zero)
{
    float len = Magnitude(v);
    return len > 0.00001F ? v / len : fallback;
}

inline bool CompareApproximately(const Vector2f& a, const Vector2f& b, float maxDist = 0.00001F)
{
    // Comparing squares saves the square root; a distance of exactly maxDist is meant to count as
    // equal.
    return SqrMagnitude(b - a) <= maxDist * maxDist;
}
