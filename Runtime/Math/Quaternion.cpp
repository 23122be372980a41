/*
 * Converts rotations between quaternions, matrices, axis-angle and Euler angles in radians, and
 * blends between them. The conversions out of a quaternion mostly use it as given, so callers
 * should pass unit quaternions. Look and from-to rotations are built as a 3x3 matrix first and
 * then go through MatrixToQuaternion, which normalises its result.
 */
#include "Runtime/Math/Quaternion.h"

#include "Runtime/Math/Matrix3x3.h"
#include "Runtime/Math/Matrix4x4.h"

Quaternionf NormalizeQuaternionSafe(const Quaternionf& q)
{
    float len = Magnitude(q);
    if (len < 0.00001F)
        return Quaternionf::identity;
    return q / len;
}

Vector3f RotateVectorByQuat(const Quaternionf& q, const Vector3f& v)
{
    // Uses the same terms as WriteRotation, so it equals applying the matrix without building one.
    // A quarter turn about z has zz = 1 and wz = 1, which takes (1, 0, 0) to (0, 1, 0).
    float x2 = q.x * 2.0F, y2 = q.y * 2.0F, z2 = q.z * 2.0F;
    float xx = q.x * x2, yy = q.y * y2, zz = q.z * z2;
    float xy = q.x * y2, xz = q.x * z2, yz = q.y * z2;
    float wx = q.w * x2, wy = q.w * y2, wz = q.w * z2;
    return Vector3f((1.0F - (yy + zz)) * v.x + (xy - wz) * v.y + (xz + wy) * v.z,
                    (xy + wz) * v.x + (1.0F - (xx + zz)) * v.y + (yz - wx) * v.z,
                    (xz - wy) * v.x + (yz + wx) * v.y + (1.0F - (xx + yy)) * v.z);
}

Quaternionf AxisAngleToQuaternion(const Vector3f& axis, float angle)
{
    // The axis must have unit length, or the result is not a unit quaternion.
    float half = angle * 0.5F;
    float s = std::sin(half);
    return Quaternionf(axis.x * s, axis.y * s, axis.z * s, std::cos(half));
}

void QuaternionToAxisAngle(const Quaternionf& q, Vector3f* axis, float* angle)
{
    Quaternionf n = NormalizeQuaternionSafe(q);
    // Rounding can leave w just outside [-1, 1], where acos returns NaN.
    float w = clamp(n.w, -1.0F, 1.0F);
    *angle = 2.0F * std::acos(w);
    *axis = NormalizeSafe(Vector3f(n.x, n.y, n.z), Vector3f::xAxis);
}

Quaternionf EulerToQuaternion(const Vector3f& euler)
{
    float hx = euler.x * 0.5F, hy = euler.y * 0.5F, hz = euler.z * 0.5F;
    Quaternionf qx(std::sin(hx), 0.0F, 0.0F, std::cos(hx));
    Quaternionf qy(0.0F, std::sin(hy), 0.0F, std::cos(hy));
    Quaternionf qz(0.0F, 0.0F, std::sin(hz), std::cos(hz));
    // Rotates about z first, then x, then y. QuaternionToEuler reads its angles for this same
    // order, so the two must change together.
    return (qy * qx) * qz;
}

namespace
{
inline float WrapAngle(float a)
{
    const float kTwoPi = 6.2831855F;
    if (a < -0.0001F)
        a += kTwoPi;
    else if (a > 6.2830853F)
        a -= kTwoPi;
    return a;
}
}

Vector3f QuaternionToEuler(const Quaternionf& q)
{
    float m00 = 1.0F - 2.0F * (q.y * q.y + q.z * q.z);
    float m10 = 2.0F * (q.x * q.y + q.w * q.z);
    float m01 = 2.0F * (q.x * q.y - q.w * q.z);
    float m11 = 1.0F - 2.0F * (q.x * q.x + q.z * q.z);
    float m02 = 2.0F * (q.x * q.z + q.w * q.y);
    float m12 = 2.0F * (q.y * q.z - q.w * q.x);
    float m22 = 1.0F - 2.0F * (q.x * q.x + q.y * q.y);

    const float kHalfPi = kPI * 0.5F;
    Vector3f e;
    // m12 is -sin(x). Near a quarter turn about x, the y and z turns share one axis and only their
    // combination is defined, so z is fixed at 0 and y takes it all: y + z here, y - z in the next
    // branch.
    if (m12 >= 0.999F)
    {
        e.x = -kHalfPi;
        e.y = std::atan2(-m01, m00);
        e.z = 0.0F;
    }
    else if (m12 <= -0.999F)
    {
        e.x = kHalfPi;
        e.y = std::atan2(m01, m00);
        e.z = 0.0F;
    }
    else
    {
        // Here cos(x) is positive and appears in both arguments of each atan2, so it cancels.
        e.x = std::asin(-m12);
        e.y = std::atan2(m02, m22);
        e.z = std::atan2(m10, m11);
    }
    e.x = WrapAngle(e.x);
    e.y = WrapAngle(e.y);
    e.z = WrapAngle(e.z);
    return e;
}

namespace
{
// Works for both matrix sizes through Get and writes only the upper 3x3.
template<class M>
inline void WriteRotation(const Quaternionf& q, M& m)
{
    float x2 = q.x * 2.0F, y2 = q.y * 2.0F, z2 = q.z * 2.0F;
    float xx = q.x * x2, yy = q.y * y2, zz = q.z * z2;
    float xy = q.x * y2, xz = q.x * z2, yz = q.y * z2;
    float wx = q.w * x2, wy = q.w * y2, wz = q.w * z2;
    m.Get(0, 0) = 1.0F - (yy + zz);
    m.Get(1, 0) = xy + wz;
    m.Get(2, 0) = xz - wy;
    m.Get(0, 1) = xy - wz;
    m.Get(1, 1) = 1.0F - (xx + zz);
    m.Get(2, 1) = yz + wx;
    m.Get(0, 2) = xz + wy;
    m.Get(1, 2) = yz - wx;
    m.Get(2, 2) = 1.0F - (xx + yy);
}
}

void QuaternionToMatrix(const Quaternionf& q, Matrix3x3f& m)
{
    WriteRotation(q, m);
}

void QuaternionToMatrix(const Quaternionf& q, Matrix4x4f& m)
{
    WriteRotation(q, m);
    // WriteRotation leaves the fourth row and column alone; SetTR and SetTRS rely on them being
    // filled here.
    m.Get(3, 0) = m.Get(3, 1) = m.Get(3, 2) = 0.0F;
    m.Get(0, 3) = m.Get(1, 3) = m.Get(2, 3) = 0.0F;
    m.Get(3, 3) = 1.0F;
}

Matrix3x3f QuaternionToMatrix3x3(const Quaternionf& q)
{
    Matrix3x3f m;
    WriteRotation(q, m);
    return m;
}

void MatrixToQuaternion(const Matrix3x3f& m, Quaternionf& q)
{
    float trace = m.Get(0, 0) + m.Get(1, 1) + m.Get(2, 2);
    // For a rotation the trace is 4 * w * w - 1, so this branch means |w| is above 0.5 and s is
    // well away from zero. The identity has trace 3, giving s = 2 and w = 1.
    if (trace > 0.0F)
    {
        float s = std::sqrt(trace + 1.0F);
        q.w = s * 0.5F;
        s = 0.5F / s;
        q.x = (m.Get(2, 1) - m.Get(1, 2)) * s;
        q.y = (m.Get(0, 2) - m.Get(2, 0)) * s;
        q.z = (m.Get(1, 0) - m.Get(0, 1)) * s;
    }
    else
    {
        // Work from the largest diagonal element.
        static const int kNext[3] = { 1, 2, 0 };
        // The largest diagonal element belongs to the largest of x, y and z, which keeps the
        // divisor large. A half turn about x has diagonal (1, -1, -1), so i = 0, s = 2, x = 1 and
        // w = 0.
        int i = 0;
        if (m.Get(1, 1) > m.Get(0, 0))
            i = 1;
        if (m.Get(2, 2) > m.Get(i, i))
            i = 2;
        int j = kNext[i];
        int k = kNext[j];
        float s = std::sqrt(m.Get(i, i) - m.Get(j, j) - m.Get(k, k) + 1.0F);
        // Indexes x, y and z as an array, so they must stay adjacent and in that order in
        // Quaternionf.
        float* v = &q.x;
        v[i] = s * 0.5F;
        s = 0.5F / s;
        q.w = (m.Get(k, j) - m.Get(j, k)) * s;
        v[j] = (m.Get(j, i) + m.Get(i, j)) * s;
        v[k] = (m.Get(k, i) + m.Get(i, k)) * s;
    }
    q = Normalize(q);
}

Quaternionf MatrixToQuaternion(const Matrix3x3f& m)
{
    Quaternionf q;
    MatrixToQuaternion(m, q);
    return q;
}

Quaternionf QuaternionLerp(const Quaternionf& from, const Quaternionf& to, float t)
{
    // q and -q are the same rotation; flipping the sign takes the shorter way round.
    Quaternionf target = Dot(from, to) < 0.0F ? -to : to;
    return NormalizeQuaternion(from + (target - from) * t);
}

Quaternionf Slerp(const Quaternionf& from, const Quaternionf& to, float t)
{
    float dot = Dot(from, to);
    Quaternionf target = to;
    if (dot < 0.0F)
    {
        dot = -dot;
        target = -to;
    }
    // For close rotations sin(angle) nears zero and the division below loses precision, so
    // normalised linear blending takes over, at about 18 degrees between the quaternions.
    if (dot >= 0.95F)
        return QuaternionLerp(from, target, t);

    float angle = std::acos(dot);
    float s = std::sin(angle);
    return (from * std::sin((1.0F - t) * angle) + target * std::sin(t * angle)) / s;
}

bool LookRotationToQuaternion(const Vector3f& forward, const Vector3f& up, Quaternionf* q)
{
    Matrix3x3f m;
    if (!LookRotationToMatrix(forward, up, &m))
        return false;
    // *q is written only on success.
    MatrixToQuaternion(m, *q);
    return true;
}

Quaternionf FromToQuaternionSafe(const Vector3f& from, const Vector3f& to)
{
    const float kMinLength = 9.99999975e-6F;
    float fromLen = Magnitude(from);
    float toLen = Magnitude(to);
    // The negated comparisons also send NaN lengths to the identity.
    if (!(fromLen >= kMinLength) || !(toLen >= kMinLength))
        return Quaternionf::identity;

    Matrix3x3f m;
    FromToRotationMatrix(from / fromLen, to / toLen, m);
    return MatrixToQuaternion(m);
}
