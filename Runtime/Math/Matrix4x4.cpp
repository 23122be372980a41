/*
 * Builds, multiplies, inverts and applies column-major 4x4 matrices. The Set and From builders
 * overwrite all sixteen elements and return *this, so calls can be chained. Products, transposes
 * and inverses are worked out in local storage or registers and stored last, which lets the output
 * be one of the inputs. The array kernels at the end walk points by byte stride.
 */
#include "Runtime/Math/Matrix4x4.h"

#include "Runtime/Math/Matrix3x3.h"
#include "Runtime/Math/Quaternion.h"

#include <cstring>
#include <utility>

#if defined(__SSE__)
#include <xmmintrin.h>
#endif

Matrix4x4f::Matrix4x4f(const float data[16])
{
    for (int i = 0; i < 16; ++i)
        m_Data[i] = data[i];
}

Matrix4x4f& Matrix4x4f::SetIdentity()
{
    *this = identity;
    return *this;
}

Matrix4x4f& Matrix4x4f::SetZero()
{
    for (float& f : m_Data)
        f = 0.0F;
    return *this;
}

Matrix4x4f& Matrix4x4f::SetScale(const Vector3f& s)
{
    SetIdentity();
    m_Data[0] = s.x;
    m_Data[5] = s.y;
    m_Data[10] = s.z;
    return *this;
}

Matrix4x4f& Matrix4x4f::SetTranslate(const Vector3f& p)
{
    SetIdentity();
    SetPosition(p);
    return *this;
}

Matrix4x4f& Matrix4x4f::SetTR(const Vector3f& position, const Quaternionf& rotation)
{
    // QuaternionToMatrix writes all sixteen elements, including a zero translation, so the
    // position must be set after it.
    QuaternionToMatrix(rotation, *this);
    SetPosition(position);
    return *this;
}

Matrix4x4f& Matrix4x4f::SetTRInverse(const Vector3f& position, const Quaternionf& rotation)
{
    // For a unit quaternion the conjugate is the inverse rotation. Undoing p' = R * p + t gives
    // R^-1 * p' - R^-1 * t, so the new translation is -position turned by the 3x3 part just
    // written. With no rotation, position (1, 2, 3) gives translation (-1, -2, -3).
    QuaternionToMatrix(Conjugate(rotation), *this);
    SetPosition(MultiplyVector3(-position));
    return *this;
}

Matrix4x4f& Matrix4x4f::SetTRS(const Vector3f& position, const Quaternionf& rotation, const Vector3f& scale)
{
    QuaternionToMatrix(rotation, *this);
    // Scaling the columns equals multiplying by a scale matrix on the right, so the scale acts
    // before the rotation, along the local axes. The translation is set separately and is not
    // scaled.
    for (int row = 0; row < 3; ++row)
    {
        Get(row, 0) *= scale.x;
        Get(row, 1) *= scale.y;
        Get(row, 2) *= scale.z;
    }
    SetPosition(position);
    return *this;
}

Matrix4x4f& Matrix4x4f::FromMatrix3x3(const Matrix3x3f& m)
{
    SetIdentity();
    for (int col = 0; col < 3; ++col)
        for (int row = 0; row < 3; ++row)
            Get(row, col) = m.Get(row, col);
    return *this;
}

Matrix4x4f& Matrix4x4f::SetOrtho(float left, float right, float bottom, float top, float zNear, float zFar)
{
    // Each axis is mapped linearly onto [-1, 1]. For left 0 and right 800, element (0, 0) is
    // 0.0025 and (0, 3) is -1, so x = 800 lands on 1. The view looks down -z: z = -zNear maps to
    // -1 and z = -zFar to 1. The two bounds of each pair must differ, as their difference is a
    // divisor.
    SetIdentity();
    float dx = right - left;
    float dy = top - bottom;
    float dz = zFar - zNear;
    Get(0, 0) = 2.0F / dx;
    Get(1, 1) = 2.0F / dy;
    Get(2, 2) = -2.0F / dz;
    Get(0, 3) = -(right + left) / dx;
    Get(1, 3) = -(top + bottom) / dy;
    Get(2, 3) = -(zFar + zNear) / dz;
    return *this;
}

Matrix4x4f& Matrix4x4f::SetPerspective(float fovy, float aspect, float zNear, float zFar)
{
    // Half the field of view is the angle from the view axis to the top edge: 90 degrees gives
    // tan(45 degrees) = 1 and a cotangent of 1.
    float cotangent = 1.0F / std::tan(Deg2Rad(fovy / 2.0F));
    SetPerspectiveCotan(cotangent, zNear, zFar);
    // Must follow SetPerspectiveCotan, which writes the plain cotangent here. An aspect of 2 with
    // cotangent 1 gives 0.5, so twice the width fits on screen.
    Get(0, 0) = cotangent / aspect;
    return *this;
}

Matrix4x4f& Matrix4x4f::SetPerspectiveCotan(float cotangent, float zNear, float zFar)
{
    SetZero();
    // Negative when zFar is greater than zNear. For planes 1 and 3 it is -2, so elements (2, 2)
    // and (2, 3) are -2 and -3. Then z = -1 gives clip z -1 with w 1, and z = -3 gives 3 with w 3,
    // which are -1 and 1 after the division.
    float depth = zNear - zFar;
    Get(0, 0) = cotangent;
    Get(1, 1) = cotangent;
    Get(2, 2) = (zFar + zNear) / depth;
    Get(2, 3) = 2.0F * zFar * zNear / depth;
    // Puts -z into w, so the later division by w shrinks distant points. Element (3, 3) stays zero
    // from SetZero.
    Get(3, 2) = -1.0F;
    return *this;
}

Matrix4x4f& Matrix4x4f::Transpose()
{
    TransposeMatrix4x4(*this, *this);
    return *this;
}

Matrix4x4f& Matrix4x4f::MultiplyInPlace(const Matrix4x4f& m)
{
    MultiplyMatrices4x4(*this, m, *this);
    return *this;
}

bool Matrix4x4f::Invert(const Matrix4x4f& in, Matrix4x4f& out)
{
    // Augmented rows [A | I], reduced to [I | A^-1].
    float a[4][8];
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col)
        {
            a[row][col] = in.Get(row, col);
            a[row][col + 4] = row == col ? 1.0F : 0.0F;
        }

    for (int col = 0; col < 4; ++col)
    {
        // Partial pivoting: the largest magnitude at or below the diagonal.
        // NaN entries are never chosen, so a column of NaNs counts as singular.
        int pivot = -1;
        // There is no tolerance: a tiny nonzero pivot is accepted and simply yields large entries
        // in the result.
        float best = 0.0F;
        // Rows above col already hold finished pivots and must not be swapped again.
        for (int row = col; row < 4; ++row)
        {
            float v = std::fabs(a[row][col]);
            if (v > best)
            {
                best = v;
                pivot = row;
            }
        }
        if (pivot < 0)
        {
            // `in` was copied into the work array first, so clearing `out` loses nothing needed
            // even when both are the same matrix.
            out.SetZero();
            return false;
        }
        // All eight columns are swapped, so the right half records the row exchange and no
        // reordering is needed at the end.
        if (pivot != col)
            for (int k = 0; k < 8; ++k)
                std::swap(a[pivot][k], a[col][k]);

        // Taken before the loop, which overwrites the pivot itself with 1.
        float inv = 1.0F / a[col][col];
        for (int k = 0; k < 8; ++k)
            a[col][k] *= inv;

        // Clears the column above the diagonal as well as below it, so no back substitution
        // follows.
        for (int row = 0; row < 4; ++row)
        {
            if (row == col)
                continue;
            // Kept in a local because the subtraction turns a[row][col] into zero while later
            // columns still need the factor.
            float f = a[row][col];
            if (f == 0.0F)
                continue;
            for (int k = 0; k < 8; ++k)
                a[row][k] -= f * a[col][k];
        }
    }

    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col)
            out.Get(row, col) = a[row][col + 4];
    return true;
}

bool Matrix4x4f::InvertGeneral3D(const Matrix4x4f& in, Matrix4x4f& out)
{
    // Inverts x' = R * x + t as x = R^-1 * x' - R^-1 * t; the bottom row of `in` is never read. A
    // uniform scale of 2 with translation (4, 0, 0) becomes a scale of 0.5 with translation (-2,
    // 0, 0).
    Matrix3x3f r(in);
    if (!r.Invert())
    {
        out.SetZero();
        return false;
    }
    Vector3f t = in.GetPosition();
    Matrix4x4f result;
    result.FromMatrix3x3(r);
    result.SetPosition(-r.MultiplyVector3(t));
    out = result;
    return true;
}

bool Matrix4x4f::PerspectiveMultiplyPoint3(const Vector3f& v, Vector3f& out) const
{
    Vector4f p = MultiplyPoint4(Vector4f(v, 1.0F));
    // Only an exact zero is refused. With a SetPerspective matrix w is -z, so a point behind the
    // viewer has a negative w and still returns true, with x and y mirrored.
    if (p.w == 0.0F)
        return false;
    float inv = 1.0F / p.w;
    out = Vector3f(p.x * inv, p.y * inv, p.z * inv);
    return true;
}

// Each column of the product is a's columns weighted by b's column, summed in
// the order of the scalar path, ((a0 * b0 + a1 * b1) + a2 * b2) + a3 * b3, so
// both give the same bits. All of a and b is read before out is written.
void MultiplyMatrices4x4(const Matrix4x4f& a, const Matrix4x4f& b, Matrix4x4f& out)
{
#if defined(__SSE__)
    // Unaligned loads, because m_Data is a plain float array with no 16-byte alignment promised.
    const __m128 a0 = _mm_loadu_ps(&a.m_Data[0]);
    const __m128 a1 = _mm_loadu_ps(&a.m_Data[4]);
    const __m128 a2 = _mm_loadu_ps(&a.m_Data[8]);
    const __m128 a3 = _mm_loadu_ps(&a.m_Data[12]);
    const auto column = [&](const float* bc) {
        return _mm_add_ps(_mm_add_ps(_mm_add_ps(_mm_mul_ps(a0, _mm_set1_ps(bc[0])), _mm_mul_ps(a1, _mm_set1_ps(bc[1]))),
                                     _mm_mul_ps(a2, _mm_set1_ps(bc[2]))),
                          _mm_mul_ps(a3, _mm_set1_ps(bc[3])));
    };
    const __m128 r0 = column(&b.m_Data[0]);
    const __m128 r1 = column(&b.m_Data[4]);
    const __m128 r2 = column(&b.m_Data[8]);
    const __m128 r3 = column(&b.m_Data[12]);
    _mm_storeu_ps(&out.m_Data[0], r0);
    _mm_storeu_ps(&out.m_Data[4], r1);
    _mm_storeu_ps(&out.m_Data[8], r2);
    _mm_storeu_ps(&out.m_Data[12], r3);
#else
    Matrix4x4f r;
    for (int col = 0; col < 4; ++col)
        for (int row = 0; row < 4; ++row)
            r.Get(row, col) = a.Get(row, 0) * b.Get(0, col) + a.Get(row, 1) * b.Get(1, col)
                            + a.Get(row, 2) * b.Get(2, col) + a.Get(row, 3) * b.Get(3, col);
    out = r;
#endif
}

void MultiplyMatrices3x4(const Matrix4x4f& a, const Matrix4x4f& b, Matrix4x4f& out)
{
    Matrix4x4f r;
    for (int col = 0; col < 4; ++col)
        for (int row = 0; row < 3; ++row)
            r.Get(row, col) = a.Get(row, 0) * b.Get(0, col) + a.Get(row, 1) * b.Get(1, col) + a.Get(row, 2) * b.Get(2, col);
    // b's implied bottom row ends in 1, which brings in a's translation once. For translations 1
    // and 2 along x, the loop leaves 2 and this step makes it 3.
    for (int row = 0; row < 3; ++row)
        r.Get(row, 3) += a.Get(row, 3);
    r.Get(3, 3) = 1.0F;
    out = r;
}

void TransposeMatrix4x4(const Matrix4x4f& in, Matrix4x4f& out)
{
    // Writing directly would break the in-place case: element (1, 0) would be overwritten before
    // it is read.
    Matrix4x4f r;
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col)
            r.Get(col, row) = in.Get(row, col);
    out = r;
}

bool CompareApproximately(const Matrix4x4f& a, const Matrix4x4f& b, float epsilon)
{
    // The same epsilon applies to each element, translation included, and the first mismatch ends
    // the test.
    for (int i = 0; i < 16; ++i)
        if (!CompareApproximately(a.m_Data[i], b.m_Data[i], epsilon))
            return false;
    return true;
}

namespace
{
// Steps in bytes rather than whole vectors, so points can sit inside larger vertex records; a
// packed array uses sizeof(Vector3f).
inline const Vector3f* Advance(const Vector3f* p, size_t stride)
{
    return reinterpret_cast<const Vector3f*>(reinterpret_cast<const char*>(p) + stride);
}
inline Vector3f* Advance(Vector3f* p, size_t stride)
{
    return reinterpret_cast<Vector3f*>(reinterpret_cast<char*>(p) + stride);
}
}

// The matrix columns stay in registers; every point is read before its
// output is written, so in-place use is safe. The SSE path multiplies whole
// columns in the same order as the scalar path, so both give the same bits.
void TransformPoints3x4(const Matrix4x4f& m, const Vector3f* in, size_t inStride, Vector3f* out, size_t outStride, int count)
{
#if defined(__SSE__)
    const __m128 c0 = _mm_loadu_ps(&m.m_Data[0]);
    const __m128 c1 = _mm_loadu_ps(&m.m_Data[4]);
    const __m128 c2 = _mm_loadu_ps(&m.m_Data[8]);
    const __m128 c3 = _mm_loadu_ps(&m.m_Data[12]);
    for (int i = 0; i < count; ++i)
    {
        __m128 r = _mm_add_ps(_mm_add_ps(_mm_add_ps(_mm_mul_ps(c0, _mm_set1_ps(in->x)), _mm_mul_ps(c1, _mm_set1_ps(in->y))),
                                         _mm_mul_ps(c2, _mm_set1_ps(in->z))), c3);
        // The register holds four floats, but only sizeof(Vector3f) bytes may reach `out`; storing
        // it directly would spill into whatever follows the point.
        float res[4];
        _mm_storeu_ps(res, r);
        std::memcpy(out, res, sizeof(Vector3f));
        in = Advance(in, inStride);
        out = Advance(out, outStride);
    }
#else
    const float m0 = m.m_Data[0], m1 = m.m_Data[1], m2 = m.m_Data[2];
    const float m4 = m.m_Data[4], m5 = m.m_Data[5], m6 = m.m_Data[6];
    const float m8 = m.m_Data[8], m9 = m.m_Data[9], m10 = m.m_Data[10];
    const float m12 = m.m_Data[12], m13 = m.m_Data[13], m14 = m.m_Data[14];
    for (int i = 0; i < count; ++i)
    {
        // Copied first because out->x may be in->x, which the y and z rows still need.
        float x = in->x, y = in->y, z = in->z;
        out->x = m0 * x + m4 * y + m8 * z + m12;
        out->y = m1 * x + m5 * y + m9 * z + m13;
        out->z = m2 * x + m6 * y + m10 * z + m14;
        in = Advance(in, inStride);
        out = Advance(out, outStride);
    }
#endif
}

void TransformPoints3x3(const Matrix4x4f& m, const Vector3f* in, size_t inStride, Vector3f* out, size_t outStride, int count)
{
    // Column 3 is left out, so translation has no effect, as suits directions.
    const float m0 = m.m_Data[0], m1 = m.m_Data[1], m2 = m.m_Data[2];
    const float m4 = m.m_Data[4], m5 = m.m_Data[5], m6 = m.m_Data[6];
    const float m8 = m.m_Data[8], m9 = m.m_Data[9], m10 = m.m_Data[10];
    for (int i = 0; i < count; ++i)
    {
        float x = in->x, y = in->y, z = in->z;
        out->x = m0 * x + m4 * y + m8 * z;
        out->y = m1 * x + m5 * y + m9 * z;
        out->z = m2 * x + m6 * y + m10 * z;
        in = Advance(in, inStride);
        out = Advance(out, outStride);
    }
}
