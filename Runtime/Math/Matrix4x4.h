#pragma once

#include "Runtime/Math/Vector3.h"
#include "Runtime/Math/Vector4.h"

#include <cstddef>
#include <cstring>

class Matrix3x3f;
class Quaternionf;

// 4x4 float matrix, column-major as the graphics devices take it: element
// (row, col) is m_Data[row + col * 4]; the translation is in elements 12-14.
//
// Every point and vector product is evaluated column by column in the same
// order, ((c0 * x + c1 * y) + c2 * z) + c3, so scalar and vectorised code
// (TransformPoints, the skinning and batching kernels) give identical results.
class Matrix4x4f
{
public:
    float m_Data[16];

    constexpr Matrix4x4f() : m_Data{} {}
    // Arguments in reading order (row by row).
    constexpr Matrix4x4f(float m00, float m01, float m02, float m03,
                         float m10, float m11, float m12, float m13,
                         float m20, float m21, float m22, float m23,
                         float m30, float m31, float m32, float m33)
        : m_Data{m00, m10, m20, m30, m01, m11, m21, m31, m02, m12, m22, m32, m03, m13, m23, m33} {}
    explicit Matrix4x4f(const float data[16]);
    explicit Matrix4x4f(const Matrix3x3f& m) { FromMatrix3x3(m); }

    float& Get(int row, int col) { return m_Data[row + col * 4]; }
    const float& Get(int row, int col) const { return m_Data[row + col * 4]; }
    float& operator[](int i) { return m_Data[i]; }
    const float& operator[](int i) const { return m_Data[i]; }
    float* GetPtr() { return m_Data; }
    const float* GetPtr() const { return m_Data; }

    Vector3f GetAxisX() const { return Vector3f(m_Data[0], m_Data[1], m_Data[2]); }
    Vector3f GetAxisY() const { return Vector3f(m_Data[4], m_Data[5], m_Data[6]); }
    Vector3f GetAxisZ() const { return Vector3f(m_Data[8], m_Data[9], m_Data[10]); }
    Vector3f GetPosition() const { return Vector3f(m_Data[12], m_Data[13], m_Data[14]); }
    // Writes elements 12-14 only.
    void SetPosition(const Vector3f& v) { m_Data[12] = v.x; m_Data[13] = v.y; m_Data[14] = v.z; }
    Vector4f GetRow(int row) const { return Vector4f(Get(row, 0), Get(row, 1), Get(row, 2), Get(row, 3)); }
    Vector4f GetColumn(int col) const { return Vector4f(m_Data[col * 4], m_Data[col * 4 + 1], m_Data[col * 4 + 2], m_Data[col * 4 + 3]); }

    Matrix4x4f& SetIdentity();
    Matrix4x4f& SetZero();
    Matrix4x4f& SetScale(const Vector3f& scale);
    Matrix4x4f& SetScale(float x, float y, float z) { return SetScale(Vector3f(x, y, z)); }
    Matrix4x4f& SetTranslate(const Vector3f& position);
    // Translation * rotation (q used as given).
    Matrix4x4f& SetTR(const Vector3f& position, const Quaternionf& rotation);
    // The inverse of SetTR for a unit rotation.
    Matrix4x4f& SetTRInverse(const Vector3f& position, const Quaternionf& rotation);
    // Translation * rotation * scale. q is used as given (no normalising):
    // its rotation columns are scaled per axis, and column 3 is (position, 1).
    Matrix4x4f& SetTRS(const Vector3f& position, const Quaternionf& rotation, const Vector3f& scale);
    // The 3x3 in the upper-left corner, zero translation, (0, 0, 0, 1) bottom row.
    Matrix4x4f& FromMatrix3x3(const Matrix3x3f& m);

    // OpenGL style projections (clip z in [-1, 1]).
    Matrix4x4f& SetOrtho(float left, float right, float bottom, float top, float zNear, float zFar);
    // Vertical field of view in degrees.
    Matrix4x4f& SetPerspective(float fovy, float aspect, float zNear, float zFar);
    Matrix4x4f& SetPerspectiveCotan(float cotangent, float zNear, float zFar);

    Matrix4x4f& Transpose();
    // this = this * m.
    Matrix4x4f& MultiplyInPlace(const Matrix4x4f& m);
    Matrix4x4f& operator*=(const Matrix4x4f& m) { return MultiplyInPlace(m); }

    // Full inverse by Gauss-Jordan elimination with partial pivoting in
    // float32. On a zero pivot `out` becomes all zeros and false is returned.
    // `in` and `out` may be the same matrix.
    static bool Invert(const Matrix4x4f& in, Matrix4x4f& out);
    // Inverse of an affine matrix (bottom row 0, 0, 0, 1). On a singular 3x3
    // part `out` becomes all zeros and false is returned. In place allowed.
    static bool InvertGeneral3D(const Matrix4x4f& in, Matrix4x4f& out);

    // Affine point: the upper 3x4 applied to (v, 1).
    Vector3f MultiplyPoint3(const Vector3f& v) const
    {
        const float* m = m_Data;
        return Vector3f(m[0] * v.x + m[4] * v.y + m[8] * v.z + m[12],
                        m[1] * v.x + m[5] * v.y + m[9] * v.z + m[13],
                        m[2] * v.x + m[6] * v.y + m[10] * v.z + m[14]);
    }
    // Direction: the upper 3x3 applied to v.
    Vector3f MultiplyVector3(const Vector3f& v) const
    {
        const float* m = m_Data;
        return Vector3f(m[0] * v.x + m[4] * v.y + m[8] * v.z,
                        m[1] * v.x + m[5] * v.y + m[9] * v.z,
                        m[2] * v.x + m[6] * v.y + m[10] * v.z);
    }
    Vector4f MultiplyPoint4(const Vector4f& v) const
    {
        const float* m = m_Data;
        return Vector4f(m[0] * v.x + m[4] * v.y + m[8] * v.z + m[12] * v.w,
                        m[1] * v.x + m[5] * v.y + m[9] * v.z + m[13] * v.w,
                        m[2] * v.x + m[6] * v.y + m[10] * v.z + m[14] * v.w,
                        m[3] * v.x + m[7] * v.y + m[11] * v.z + m[15] * v.w);
    }
    // Full product with (v, 1) and division by w; false (out unchanged) when
    // w is zero.
    bool PerspectiveMultiplyPoint3(const Vector3f& v, Vector3f& out) const;

    static const Matrix4x4f identity;
};

inline const Matrix4x4f Matrix4x4f::identity(1.0F, 0.0F, 0.0F, 0.0F,
                                             0.0F, 1.0F, 0.0F, 0.0F,
                                             0.0F, 0.0F, 1.0F, 0.0F,
                                             0.0F, 0.0F, 0.0F, 1.0F);

// out = a * b; out may alias a or b.
void MultiplyMatrices4x4(const Matrix4x4f& a, const Matrix4x4f& b, Matrix4x4f& out);
// out = a * b for affine matrices: the 3x4 parts multiplied, bottom row (0, 0, 0, 1).
void MultiplyMatrices3x4(const Matrix4x4f& a, const Matrix4x4f& b, Matrix4x4f& out);
inline Matrix4x4f operator*(const Matrix4x4f& a, const Matrix4x4f& b)
{
    Matrix4x4f out;
    MultiplyMatrices4x4(a, b, out);
    return out;
}
// out = transpose(in); in place allowed.
void TransposeMatrix4x4(const Matrix4x4f& in, Matrix4x4f& out);
// Copies 16 floats (a few vector moves; src and dst may be the same).
inline void CopyMatrix(const float* src, float* dst)
{
    std::memmove(dst, src, sizeof(float) * 16);
}
inline void CopyMatrix4x4Kernel(const float* src, float* dst) { CopyMatrix(src, dst); }

bool CompareApproximately(const Matrix4x4f& a, const Matrix4x4f& b, float epsilon = 0.00001F);

// Each point through the full affine transform / through the upper-left 3x3
// only. Strides are in bytes; `in` and `out` may be the same array when the
// strides are equal.
void TransformPoints3x4(const Matrix4x4f& m, const Vector3f* in, size_t inStride, Vector3f* out, size_t outStride, int count);
void TransformPoints3x3(const Matrix4x4f& m, const Vector3f* in, size_t inStride, Vector3f* out, size_t outStride, int count);
inline void TransformPoints(const Matrix4x4f& m, const Vector3f* in, size_t inStride, Vector3f* out, size_t outStride, int count)
{
    TransformPoints3x4(m, in, inStride, out, outStride, count);
}
