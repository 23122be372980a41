/*
 * Builds, inverts, multiplies and compares 3x3 matrices that act on column vectors. The setters
 * overwrite the whole matrix and return it for chaining, while inversion reports failure through a
 * bool. Invert and MultiplyMatrices3x3 finish their result in a local matrix, so both work in
 * place. Two functions derive rotations from directions: FromToRotationMatrix has no failure
 * result, and LookRotationToMatrix leaves its output untouched when it fails.
 */
#include "Runtime/Math/Matrix3x3.h"

#include "Runtime/Math/Matrix4x4.h"

#include <utility>

Matrix3x3f& Matrix3x3f::SetIdentity()
{
    *this = identity;
    return *this;
}

Matrix3x3f& Matrix3x3f::SetZero()
{
    for (float& f : m_Data)
        f = 0.0F;
    return *this;
}

Matrix3x3f& Matrix3x3f::SetBasis(const Vector3f& x, const Vector3f& y, const Vector3f& z)
{
    SetColumn(0, x);
    SetColumn(1, y);
    SetColumn(2, z);
    return *this;
}

Matrix3x3f& Matrix3x3f::SetScale(const Vector3f& s)
{
    SetZero();
    m_Data[0] = s.x;
    m_Data[4] = s.y;
    m_Data[8] = s.z;
    return *this;
}

// Rodrigues' formula with the angle in radians. The axis must have unit length, as it is not
// normalised here. Axis (0, 0, 1) with a quarter turn gives s = 1, c = 0, t = 1, so Get(1, 0) is 1
// and Get(0, 1) is -1: x turns to y.
Matrix3x3f& Matrix3x3f::SetAxisAngle(const Vector3f& axis, float angle)
{
    float s = std::sin(angle);
    float c = std::cos(angle);
    float t = 1.0F - c;
    float x = axis.x, y = axis.y, z = axis.z;
    Get(0, 0) = t * x * x + c;
    Get(0, 1) = t * x * y - s * z;
    Get(0, 2) = t * x * z + s * y;
    Get(1, 0) = t * x * y + s * z;
    Get(1, 1) = t * y * y + c;
    Get(1, 2) = t * y * z - s * x;
    Get(2, 0) = t * x * z - s * y;
    Get(2, 1) = t * y * z + s * x;
    Get(2, 2) = t * z * z + c;
    return *this;
}

// Keeps the upper-left 3x3 block; the fourth row and column are dropped.
Matrix3x3f& Matrix3x3f::FromMatrix4x4(const Matrix4x4f& m)
{
    for (int col = 0; col < 3; ++col)
        for (int row = 0; row < 3; ++row)
            Get(row, col) = m.Get(row, col);
    return *this;
}

float Matrix3x3f::GetDeterminant() const
{
    return Get(0, 0) * (Get(1, 1) * Get(2, 2) - Get(1, 2) * Get(2, 1))
         - Get(0, 1) * (Get(1, 0) * Get(2, 2) - Get(1, 2) * Get(2, 0))
         + Get(0, 2) * (Get(1, 0) * Get(2, 1) - Get(1, 1) * Get(2, 0));
}

bool Matrix3x3f::Invert()
{
    float det = GetDeterminant();
    // There is no tolerance: just an exact zero or a non-finite determinant is refused, and the
    // matrix then keeps its old values.
    if (det == 0.0F || !IsFinite(det))
        return false;
    float inv = 1.0F / det;
    Matrix3x3f r;
    // Transposed cofactors over the determinant. For a scale of (2, 4, 5) the determinant is 40
    // and the first entry is 20 / 40 = 0.5.
    r.Get(0, 0) = (Get(1, 1) * Get(2, 2) - Get(1, 2) * Get(2, 1)) * inv;
    r.Get(0, 1) = (Get(0, 2) * Get(2, 1) - Get(0, 1) * Get(2, 2)) * inv;
    r.Get(0, 2) = (Get(0, 1) * Get(1, 2) - Get(0, 2) * Get(1, 1)) * inv;
    r.Get(1, 0) = (Get(1, 2) * Get(2, 0) - Get(1, 0) * Get(2, 2)) * inv;
    r.Get(1, 1) = (Get(0, 0) * Get(2, 2) - Get(0, 2) * Get(2, 0)) * inv;
    r.Get(1, 2) = (Get(0, 2) * Get(1, 0) - Get(0, 0) * Get(1, 2)) * inv;
    r.Get(2, 0) = (Get(1, 0) * Get(2, 1) - Get(1, 1) * Get(2, 0)) * inv;
    r.Get(2, 1) = (Get(0, 1) * Get(2, 0) - Get(0, 0) * Get(2, 1)) * inv;
    r.Get(2, 2) = (Get(0, 0) * Get(1, 1) - Get(0, 1) * Get(1, 0)) * inv;
    *this = r;
    return true;
}

Matrix3x3f& Matrix3x3f::Transpose()
{
    std::swap(Get(0, 1), Get(1, 0));
    std::swap(Get(0, 2), Get(2, 0));
    std::swap(Get(1, 2), Get(2, 1));
    return *this;
}

bool Matrix3x3f::InvertTranspose()
{
    if (!Invert())
        return false;
    Transpose();
    return true;
}

Matrix3x3f& Matrix3x3f::operator*=(const Matrix3x3f& m)
{
    // The argument goes on the right, so its transform applies to a column vector first.
    MultiplyMatrices3x3(*this, m, *this);
    return *this;
}

Matrix3x3f& Matrix3x3f::operator*=(float s)
{
    for (float& f : m_Data)
        f *= s;
    return *this;
}

void MultiplyMatrices3x3(const Matrix3x3f& a, const Matrix3x3f& b, Matrix3x3f& out)
{
    Matrix3x3f r;
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col)
            r.Get(row, col) = a.Get(row, 0) * b.Get(0, col) + a.Get(row, 1) * b.Get(1, col) + a.Get(row, 2) * b.Get(2, col);
    out = r;
}

void FromToRotationMatrix(const Vector3f& from, const Vector3f& to, Matrix3x3f& out)
{
    // Moeller and Hughes, "Efficiently building a matrix to rotate one vector
    // to another": a Householder-based path for (anti)parallel vectors, a
    // closed form otherwise.
    const float kParallelEpsilon = 0.000001F;
    Vector3f v = Cross(from, to);
    float e = Dot(from, to);
    float f = std::fabs(e);

    // Both inputs must be unit vectors, or this test on the cosine loses its meaning. Opposite
    // vectors need their own path because 1 / (1 + e) below grows without bound as e nears -1.
    if (f > 1.0F - kParallelEpsilon)
    {
        Vector3f a = Abs(from);
        Vector3f x;
        // Picks the axis with the smallest component of from, which keeps u and w well away from
        // zero length. For from (1, 0, 0) and to (-1, 0, 0) that is z, and the result is diag(-1,
        // 1, -1), a half turn about y.
        if (a.x < a.y)
            x = a.x < a.z ? Vector3f::xAxis : Vector3f::zAxis;
        else
            x = a.y < a.z ? Vector3f::yAxis : Vector3f::zAxis;

        Vector3f u = x - from;
        Vector3f w = x - to;
        float c1 = 2.0F / Dot(u, u);
        float c2 = 2.0F / Dot(w, w);
        float c3 = c1 * c2 * Dot(u, w);
        for (int i = 0; i < 3; ++i)
        {
            for (int j = 0; j < 3; ++j)
                out.Get(i, j) = -c1 * u[i] * u[j] - c2 * w[i] * w[j] + c3 * w[i] * u[j];
            out.Get(i, i) += 1.0F;
        }
        return;
    }

    // For unit vectors h equals (1 - e) / Dot(v, v), which avoids a square root and any
    // trigonometry.
    float h = 1.0F / (1.0F + e);
    float hvx = h * v.x;
    float hvz = h * v.z;
    float hvxy = hvx * v.y;
    float hvxz = hvx * v.z;
    float hvyz = hvz * v.y;
    out.Get(0, 0) = e + hvx * v.x;
    out.Get(0, 1) = hvxy - v.z;
    out.Get(0, 2) = hvxz + v.y;
    out.Get(1, 0) = hvxy + v.z;
    out.Get(1, 1) = e + h * v.y * v.y;
    out.Get(1, 2) = hvyz - v.x;
    out.Get(2, 0) = hvxz - v.y;
    out.Get(2, 1) = hvyz + v.x;
    out.Get(2, 2) = e + hvz * v.z;
}

bool LookRotationToMatrix(const Vector3f& forward, const Vector3f& up, Matrix3x3f* out)
{
    // The comparisons are written so that NaNs fail as well.
    const float kMinLength = 9.99999975e-6F;
    float forwardLen = Magnitude(forward);
    if (!(forwardLen >= kMinLength))
        return false;
    Vector3f z = forward / forwardLen;

    // The cross product vanishes when up is parallel to forward. Up is not normalised, so a very
    // short one fails the length test too.
    Vector3f x = Cross(up, z);
    float xLen = Magnitude(x);
    if (!(xLen >= kMinLength))
        return false;
    x /= xLen;

    Vector3f y = Cross(z, x);
    if (!(std::fabs(SqrMagnitude(y) - 1.0F) < 0.000001F))
        return false;

    // Forward (0, 0, 2) with up (0, 1, 0) gives x (1, 0, 0), y (0, 1, 0) and z (0, 0, 1), the
    // identity.
    out->SetBasis(x, y, z);
    return true;
}

// Elements are compared one by one with the scalar overload, so the tolerance grows with each
// pair's own magnitude.
bool CompareApproximately(const Matrix3x3f& a, const Matrix3x3f& b, float epsilon)
{
    for (int i = 0; i < 9; ++i)
        if (!CompareApproximately(a.m_Data[i], b.m_Data[i], epsilon))
            return false;
    return true;
}
