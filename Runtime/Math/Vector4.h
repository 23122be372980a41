/*
 * Provides a four-component float vector with componentwise arithmetic and a dot product from
 * which its lengths are derived. All four components are treated alike: w gets no special role in
 * sums, scaling, length or comparison.
 */
#pragma once

#include "Runtime/Math/Vector3.h"

class Vector4f
{
public:
    /* The order and adjacency matter, since GetPtr and the index operators address y, z and w as
       offsets 1, 2 and 3 from x. */
    float x, y, z, w;

    constexpr Vector4f() : x(0.0F), y(0.0F), z(0.0F), w(0.0F) {}
    constexpr Vector4f(float inX, float inY, float inZ, float inW) : x(inX), y(inY), z(inZ), w(inW) {}
    /* The caller supplies w explicitly; xyz() is the reverse step and drops it. */
    constexpr Vector4f(const Vector3f& v, float inW) : x(v.x), y(v.y), z(v.z), w(inW) {}

    float* GetPtr() { return &x; }
    const float* GetPtr() const { return &x; }
    /* No range check is made, so i must be 0 to 3. */
    float& operator[](int i) { return (&x)[i]; }
    const float& operator[](int i) const { return (&x)[i]; }

    void Set(float inX, float inY, float inZ, float inW) { x = inX; y = inY; z = inZ; w = inW; }
    Vector3f xyz() const { return Vector3f(x, y, z); }

    Vector4f& operator+=(const Vector4f& v) { x += v.x; y += v.y; z += v.z; w += v.w; return *this; }
    Vector4f& operator-=(const Vector4f& v) { x -= v.x; y -= v.y; z -= v.z; w -= v.w; return *this; }
    Vector4f& operator*=(float s) { x *= s; y *= s; z *= s; w *= s; return *this; }
    Vector4f operator-() const { return Vector4f(-x, -y, -z, -w); }

    /* Exact on all four components, so one NaN makes two vectors unequal. */
    bool operator==(const Vector4f& v) const { return x == v.x && y == v.y && z == v.z && w == v.w; }
    bool operator!=(const Vector4f& v) const { return !(*this == v); }

    static const Vector4f zero;
    static const Vector4f one;
};

inline const Vector4f Vector4f::zero(0.0F, 0.0F, 0.0F, 0.0F);
inline const Vector4f Vector4f::one(1.0F, 1.0F, 1.0F, 1.0F);

inline Vector4f operator+(const Vector4f& a, const Vector4f& b) { return Vector4f(a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w); }
inline Vector4f operator-(const Vector4f& a, const Vector4f& b) { return Vector4f(a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w); }
inline Vector4f operator*(const Vector4f& a, float s) { return Vector4f(a.x * s, a.y * s, a.z * s, a.w * s); }
inline Vector4f operator*(float s, const Vector4f& a) { return a * s; }
inline Vector4f operator/(const Vector4f& a, float s) { return Vector4f(a.x / s, a.y / s, a.z / s, a.w / s); }

inline float Dot(const Vector4f& a, const Vector4f& b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
inline float SqrMagnitude(const Vector4f& v) { return Dot(v, v); }
inline float Magnitude(const Vector4f& v) { return std::sqrt(SqrMagnitude(v)); }
/* t is not clamped. At t = 1 the result is a + (b - a), which rounding can leave slightly
   different from b. */
inline Vector4f Lerp(const Vector4f& a, const Vector4f& b, float t) { return a + (b - a) * t; }

inline bool CompareApproximately(const Vector4f& a, const Vector4f& b, float maxDist = 0.00001F)
{
    /* The difference in w counts towards the distance too: vectors equal in x, y and z but 0.001
       apart in w fail the default tolerance. */
    return SqrMagnitude(b - a) <= maxDist * maxDist;
}
