#pragma once

#include "Runtime/Math/Vector3.h"

class Matrix4x4f;

// 3x3 float matrix, column-major: element (row, col) is m_Data[row + col * 3].
class Matrix3x3f
{
public:
    float m_Data[9];

    constexpr Matrix3x3f() : m_Data{} {}
    // Arguments in reading order (row by row).
    constexpr Matrix3x3f(float m00, float m01, float m02, float m10, float m11, float m12, float m20, float m21, float m22)
        : m_Data{m00, m10, m20, m01, m11, m21, m02, m12, m22} {}
    explicit Matrix3x3f(const Matrix4x4f& m) { FromMatrix4x4(m); }

    float& Get(int row, int col) { return m_Data[row + col * 3]; }
    const float& Get(int row, int col) const { return m_Data[row + col * 3]; }
    float& operator[](int i) { return m_Data[i]; }
    const float& operator[](int i) const { return m_Data[i]; }
    float* GetPtr() { return m_Data; }
    const float* GetPtr() const { return m_Data; }

    Vector3f GetColumn(int col) const { return Vector3f(&m_Data[col * 3]); }
    void SetColumn(int col, const Vector3f& v) { m_Data[col * 3] = v.x; m_Data[col * 3 + 1] = v.y; m_Data[col * 3 + 2] = v.z; }

    Matrix3x3f& SetIdentity();
    Matrix3x3f& SetZero();
    // Columns x, y and z.
    Matrix3x3f& SetBasis(const Vector3f& x, const Vector3f& y, const Vector3f& z);
    Matrix3x3f& SetScale(const Vector3f& scale);
    Matrix3x3f& SetAxisAngle(const Vector3f& unitAxis, float angle);
    // The upper-left 3x3 of a 4x4 matrix.
    Matrix3x3f& FromMatrix4x4(const Matrix4x4f& m);

    float GetDeterminant() const;
    // In place; false (matrix unchanged) when singular.
    bool Invert();
    Matrix3x3f& Transpose();
    // In place inverse transposed (the normal matrix); false when singular.
    bool InvertTranspose();

    Matrix3x3f& operator*=(const Matrix3x3f& m);
    Matrix3x3f& operator*=(float s);

    Vector3f MultiplyVector3(const Vector3f& v) const
    {
        return Vector3f(m_Data[0] * v.x + m_Data[3] * v.y + m_Data[6] * v.z,
                        m_Data[1] * v.x + m_Data[4] * v.y + m_Data[7] * v.z,
                        m_Data[2] * v.x + m_Data[5] * v.y + m_Data[8] * v.z);
    }
    Vector3f MultiplyPoint3(const Vector3f& v) const { return MultiplyVector3(v); }
    Vector3f MultiplyVector3Transpose(const Vector3f& v) const
    {
        return Vector3f(m_Data[0] * v.x + m_Data[1] * v.y + m_Data[2] * v.z,
                        m_Data[3] * v.x + m_Data[4] * v.y + m_Data[5] * v.z,
                        m_Data[6] * v.x + m_Data[7] * v.y + m_Data[8] * v.z);
    }

    static const Matrix3x3f identity;
};

inline const Matrix3x3f Matrix3x3f::identity(1.0F, 0.0F, 0.0F, 0.0F, 1.0F, 0.0F, 0.0F, 0.0F, 1.0F);

// out = a * b; out may be a or b.
void MultiplyMatrices3x3(const Matrix3x3f& a, const Matrix3x3f& b, Matrix3x3f& out);
inline Matrix3x3f operator*(const Matrix3x3f& a, const Matrix3x3f& b)
{
    Matrix3x3f out;
    MultiplyMatrices3x3(a, b, out);
    return out;
}

// Rotation turning the unit vector `from` into the unit vector `to`
// (also for parallel and opposite vectors).
void FromToRotationMatrix(const Vector3f& from, const Vector3f& to, Matrix3x3f& out);

// Rotation whose z axis is forward normalised, x = normalise(up x z) and
// y = z x x. Returns false and leaves *out untouched when |forward| or
// |up x z| is below 9.99999975e-6 or when y is not of unit length within 1e-6.
bool LookRotationToMatrix(const Vector3f& forward, const Vector3f& up, Matrix3x3f* out);

bool CompareApproximately(const Matrix3x3f& a, const Matrix3x3f& b, float epsilon = 0.00001F);
