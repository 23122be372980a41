#pragma once

#include "Runtime/Math/Vector3.h"

class Matrix3x3f;
class Matrix4x4f;

// Rotation quaternion, stored x, y, z, w (w is the scalar part).
class Quaternionf
{
public:
    float x, y, z, w;

    constexpr Quaternionf() : x(0.0F), y(0.0F), z(0.0F), w(1.0F) {}
    constexpr Quaternionf(float inX, float inY, float inZ, float inW) : x(inX), y(inY), z(inZ), w(inW) {}

    float* GetPtr() { return &x; }
    const float* GetPtr() const { return &x; }
    float& operator[](int i) { return (&x)[i]; }
    const float& operator[](int i) const { return (&x)[i]; }

    void Set(float inX, float inY, float inZ, float inW) { x = inX; y = inY; z = inZ; w = inW; }

    Quaternionf& operator+=(const Quaternionf& q) { x += q.x; y += q.y; z += q.z; w += q.w; return *this; }
    Quaternionf& operator-=(const Quaternionf& q) { x -= q.x; y -= q.y; z -= q.z; w -= q.w; return *this; }
    Quaternionf& operator*=(float s) { x *= s; y *= s; z *= s; w *= s; return *this; }
    Quaternionf& operator/=(float s) { x /= s; y /= s; z /= s; w /= s; return *this; }
    Quaternionf& operator*=(const Quaternionf& q);
    Quaternionf operator-() const { return Quaternionf(-x, -y, -z, -w); }

    bool operator==(const Quaternionf& q) const { return x == q.x && y == q.y && z == q.z && w == q.w; }
    bool operator!=(const Quaternionf& q) const { return !(*this == q); }

    static const Quaternionf identity;
};

inline const Quaternionf Quaternionf::identity(0.0F, 0.0F, 0.0F, 1.0F);

inline Quaternionf operator+(const Quaternionf& a, const Quaternionf& b) { return Quaternionf(a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w); }
inline Quaternionf operator-(const Quaternionf& a, const Quaternionf& b) { return Quaternionf(a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w); }
inline Quaternionf operator*(const Quaternionf& q, float s) { return Quaternionf(q.x * s, q.y * s, q.z * s, q.w * s); }
inline Quaternionf operator*(float s, const Quaternionf& q) { return q * s; }
inline Quaternionf operator/(const Quaternionf& q, float s) { return Quaternionf(q.x / s, q.y / s, q.z / s, q.w / s); }

// Hamilton product: (a * b) applied to v rotates v by b first, then by a.
inline Quaternionf operator*(const Quaternionf& a, const Quaternionf& b)
{
    return Quaternionf(
        a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y,
        a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z,
        a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x,
        a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z);
}

inline Quaternionf& Quaternionf::operator*=(const Quaternionf& q)
{
    *this = *this * q;
    return *this;
}

inline float Dot(const Quaternionf& a, const Quaternionf& b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
inline float SqrMagnitude(const Quaternionf& q) { return Dot(q, q); }
inline float Magnitude(const Quaternionf& q) { return std::sqrt(SqrMagnitude(q)); }
inline Quaternionf Normalize(const Quaternionf& q) { return q / Magnitude(q); }
inline Quaternionf NormalizeQuaternion(const Quaternionf& q) { return Normalize(q); }
inline Quaternionf Conjugate(const Quaternionf& q) { return Quaternionf(-q.x, -q.y, -q.z, q.w); }

// The inverse of any non-zero quaternion (the conjugate divided by the squared
// length); for unit quaternions this is the conjugate.
inline Quaternionf Inverse(const Quaternionf& q)
{
    return Conjugate(q) / SqrMagnitude(q);
}

// q / |q|, or the identity when |q| is below 1e-5.
Quaternionf NormalizeQuaternionSafe(const Quaternionf& q);

inline bool CompareApproximately(const Quaternionf& a, const Quaternionf& b, float maxDist = 0.00001F)
{
    return SqrMagnitude(a - b) <= maxDist * maxDist || SqrMagnitude(a + b) <= maxDist * maxDist;
}

// v rotated by the unit quaternion q.
Vector3f RotateVectorByQuat(const Quaternionf& q, const Vector3f& v);

// Unit axis and angle in radians.
Quaternionf AxisAngleToQuaternion(const Vector3f& axis, float angle);
void QuaternionToAxisAngle(const Quaternionf& q, Vector3f* axis, float* angle);

// Euler angles (x, y, z) in radians to qy * qx * qz: z applied first, then x,
// then y. Not renormalised.
Quaternionf EulerToQuaternion(const Vector3f& euler);
// Euler angles (x, y, z) in radians of a unit quaternion, each in [0, 2 pi).
Vector3f QuaternionToEuler(const Quaternionf& q);

// Rotation matrices (column-major); q is used as given, not normalised.
void QuaternionToMatrix(const Quaternionf& q, Matrix3x3f& m);
void QuaternionToMatrix(const Quaternionf& q, Matrix4x4f& m);
Matrix3x3f QuaternionToMatrix3x3(const Quaternionf& q);
// Unit quaternion of a 3x3 rotation matrix.
void MatrixToQuaternion(const Matrix3x3f& m, Quaternionf& q);
Quaternionf MatrixToQuaternion(const Matrix3x3f& m);

// Normalised linear blend; `to` is negated first when the two lie in
// opposite hemispheres.
Quaternionf QuaternionLerp(const Quaternionf& from, const Quaternionf& to, float t);
inline Quaternionf Lerp(const Quaternionf& from, const Quaternionf& to, float t) { return QuaternionLerp(from, to, t); }
// Spherical blend along the shorter arc; falls back to QuaternionLerp when
// the two are within acos(0.95) of each other.
Quaternionf Slerp(const Quaternionf& from, const Quaternionf& to, float t);

// Rotation looking along `forward` with `up` as the up hint. Returns false and
// leaves *q untouched when forward is too short, when up is parallel to
// forward, or when the basis built from them is not orthonormal.
bool LookRotationToQuaternion(const Vector3f& forward, const Vector3f& up, Quaternionf* q);

// Shortest-arc rotation turning `from` into `to`; the identity when either is
// shorter than 9.99999975e-6.
Quaternionf FromToQuaternionSafe(const Vector3f& from, const Vector3f& to);
