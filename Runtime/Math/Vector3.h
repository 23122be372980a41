#pragma once

#include "Runtime/Math/FloatConversion.h"

class Vector3f
{
public:
    float x, y, z;

    constexpr Vector3f() : x(0.0F), y(0.0F), z(0.0F) {}
    constexpr Vector3f(float inX, float inY, float inZ) : x(inX), y(inY), z(inZ) {}
    explicit Vector3f(const float* v) : x(v[0]), y(v[1]), z(v[2]) {}

    float* GetPtr() { return &x; }
    const float* GetPtr() const { return &x; }
    float& operator[](int i) { return (&x)[i]; }
    const float& operator[](int i) const { return (&x)[i]; }

    void Set(float inX, float inY, float inZ) { x = inX; y = inY; z = inZ; }

    Vector3f& operator+=(const Vector3f& v) { x += v.x; y += v.y; z += v.z; return *this; }
    Vector3f& operator-=(const Vector3f& v) { x -= v.x; y -= v.y; z -= v.z; return *this; }
    Vector3f& operator*=(float s) { x *= s; y *= s; z *= s; return *this; }
    Vector3f& operator/=(float s) { x /= s; y /= s; z /= s; return *this; }
    Vector3f operator-() const { return Vector3f(-x, -y, -z); }

    bool operator==(const Vector3f& v) const { return x == v.x && y == v.y && z == v.z; }
    bool operator!=(const Vector3f& v) const { return !(*this == v); }

    static const Vector3f zero;
    static const Vector3f one;
    static const Vector3f xAxis;
    static const Vector3f yAxis;
    static const Vector3f zAxis;
};

inline const Vector3f Vector3f::zero(0.0F, 0.0F, 0.0F);
inline const Vector3f Vector3f::one(1.0F, 1.0F, 1.0F);
inline const Vector3f Vector3f::xAxis(1.0F, 0.0F, 0.0F);
inline const Vector3f Vector3f::yAxis(0.0F, 1.0F, 0.0F);
inline const Vector3f Vector3f::zAxis(0.0F, 0.0F, 1.0F);

inline Vector3f operator+(const Vector3f& a, const Vector3f& b) { return Vector3f(a.x + b.x, a.y + b.y, a.z + b.z); }
inline Vector3f operator-(const Vector3f& a, const Vector3f& b) { return Vector3f(a.x - b.x, a.y - b.y, a.z - b.z); }
inline Vector3f operator*(const Vector3f& a, float s) { return Vector3f(a.x * s, a.y * s, a.z * s); }
inline Vector3f operator*(float s, const Vector3f& a) { return Vector3f(a.x * s, a.y * s, a.z * s); }
inline Vector3f operator/(const Vector3f& a, float s) { return Vector3f(a.x / s, a.y / s, a.z / s); }

inline Vector3f Scale(const Vector3f& a, const Vector3f& b) { return Vector3f(a.x * b.x, a.y * b.y, a.z * b.z); }
inline float Dot(const Vector3f& a, const Vector3f& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
inline Vector3f Cross(const Vector3f& a, const Vector3f& b)
{
    return Vector3f(a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x);
}
inline float SqrMagnitude(const Vector3f& v) { return Dot(v, v); }
inline float Magnitude(const Vector3f& v) { return std::sqrt(SqrMagnitude(v)); }
inline Vector3f Lerp(const Vector3f& a, const Vector3f& b, float t)
{
    return Vector3f(a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t);
}
inline Vector3f Min(const Vector3f& a, const Vector3f& b) { return Vector3f(std::fmin(a.x, b.x), std::fmin(a.y, b.y), std::fmin(a.z, b.z)); }
inline Vector3f Max(const Vector3f& a, const Vector3f& b) { return Vector3f(std::fmax(a.x, b.x), std::fmax(a.y, b.y), std::fmax(a.z, b.z)); }
inline Vector3f Abs(const Vector3f& v) { return Vector3f(std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)); }
inline Vector3f ReciprocalScale(const Vector3f& v) { return Vector3f(1.0F / v.x, 1.0F / v.y, 1.0F / v.z); }

// v / |v| (no check: a zero vector gives NaNs).
inline Vector3f Normalize(const Vector3f& v) { return v / Magnitude(v); }
inline Vector3f NormalizeVector3(const Vector3f& v) { return Normalize(v); }

// v / |v| when |v| is above 1e-5, otherwise the fallback (zero unless the caller
// names another vector).
inline Vector3f NormalizeSafe(const Vector3f& v, const Vector3f& fallback = Vector3f::zero)
{
    float len = Magnitude(v);
    return len > 0.00001F ? v / len : fallback;
}

inline Vector3f NormalizeVector3Safe(const Vector3f& v, const Vector3f& fallback = Vector3f::zero)
{
    return NormalizeSafe(v, fallback);
}

inline bool CompareApproximately(const Vector3f& a, const Vector3f& b, float maxDist = 0.00001F)
{
    return SqrMagnitude(b - a) <= maxDist * maxDist;
}

inline bool IsFinite(const Vector3f& v)
{
    return IsFinite(v.x) && IsFinite(v.y) && IsFinite(v.z);
}

// Some unit vector perpendicular to the unit vector n.
Vector3f OrthoNormalVector(const Vector3f& n);

// u becomes unit length ((1, 0, 0) when |u| <= 1e-5); v is made perpendicular
// to u and unit length (any perpendicular unit vector when what remains of it
// is shorter than 1e-5).
void OrthoNormalize(Vector3f* u, Vector3f* v);

// Rotates the unit vector `from` towards `to` by the angle t * (angle between
// them) and scales it between the two lengths; the spherical blend of two
// directions. Never fails: short or parallel inputs blend linearly, opposite
// ones turn about a perpendicular axis.
Vector3f SlerpVector3(const Vector3f& from, const Vector3f& to, float t);
