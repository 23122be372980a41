// Internal calls of Mathf, Vector3, Quaternion and Matrix4x4: the operations
// that need trigonometry or a general inverse. None holds an engine object.

#include "Runtime/Export/Bindings/ExportBindings.h"

#include "Runtime/Math/Matrix3x3.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Math/Quaternion.h"
#include "Runtime/Math/Vector3.h"
#include "Runtime/Utilities/LogAssert.h"

#include <cmath>
#include <cstdint>

namespace
{
// Computes rotations, interpolations and matrix inverses for scripts, reading its inputs through
// pointers and writing results to storage the caller provides. The functions keep no state between
// calls, so they can be called in any order. Interpolation factors are clamped to 0..1 first, and
// degenerate input such as a zero axis, a zero view direction or a singular matrix gets a fixed
// fallback result instead of an exception. This constant is the length a view direction must
// exceed before LookRotation divides by it.
const float kSmallVector = 9.99999975e-6F;

// NaN passes through unchanged.
inline float Clamp01PassNaN(float t)
{
    // Both comparisons are false for NaN, so t itself is returned; rewriting the test as "inside
    // the range, else clamp" would change that. -0.5 gives 0, 1.5 gives 1.
    return t < 0.0F ? 0.0F : (t > 1.0F ? 1.0F : t);
}
}

// Value-type results come back through the trailing out argument.

MonoBoolean OrdelEngine_Mathf_IsPowerOfTwo(int value)
{
    // In 32-bit two's complement, so 0 and -2147483648 also pass.
    uint32_t bits = uint32_t(value);
    // Subtracting 1 flips the lowest set bit and all bits below it, so the AND is zero when at
    // most one bit is set: 8 & 7 is 0, but 6 & 5 is 4. Unsigned arithmetic keeps 0 - 1 well
    // defined.
    return (bits & (bits - 1U)) == 0;
}

void OrdelEngine_Vector3_INTERNAL_CALL_Slerp(const Vector3f* from, const Vector3f* to, float t, Vector3f* result)
{
    *result = SlerpVector3(*from, *to, Clamp01PassNaN(t));
}

void OrdelEngine_Quaternion_INTERNAL_CALL_AngleAxis(float angle, const Vector3f* axis, Quaternionf* result)
{
    // Degrees to radians step by step in float32.
    float radians = angle / 360.0F;
    // Merging the factors into one constant could round differently in the last bits. For 90
    // degrees the steps give 0.25, 0.5 and about 1.5708.
    radians = radians * 2.0F;
    radians = radians * 3.14159274F;
    float length = Magnitude(*axis);
    // A zero or tiny axis has no usable direction and yields the identity. A NaN length fails the
    // comparison too and ends there as well.
    if (length > 0.000001F)
    {
        float half = radians * 0.5F;
        // Dividing by the length here normalises the axis in the same step. Axis (0, 2, 0) at 90
        // degrees gives s = 0.3536, so y = 0.7071 and w = 0.7071.
        float s = std::sin(half) / length;
        *result = Quaternionf(axis->x * s, axis->y * s, axis->z * s, std::cos(half));
    }
    else
    {
        *result = Quaternionf::identity;
    }
}

void OrdelEngine_Quaternion_INTERNAL_CALL_FromToRotation(const Vector3f* fromDirection, const Vector3f* toDirection,
                                                        Quaternionf* result)
{
    *result = FromToQuaternionSafe(*fromDirection, *toDirection);
}

void OrdelEngine_Quaternion_INTERNAL_CALL_LookRotation(const Vector3f* forward, const Vector3f* upwards, Quaternionf* result)
{
    Quaternionf q = Quaternionf::identity;
    // The result is written only on success; on failure the fallbacks below decide, first by the
    // forward vector alone, then by the identity.
    if (LookRotationToQuaternion(*forward, *upwards, &q))
    {
        *result = q;
        return;
    }
    float length = Magnitude(*forward);
    if (length > kSmallVector)
    {
        Matrix3x3f m;
        // Turns the z axis onto the normalised forward vector. The upwards vector plays no part
        // here, so it does not influence the roll.
        FromToRotationMatrix(Vector3f::zAxis, *forward / length, m);
        *result = MatrixToQuaternion(m);
        return;
    }
    // Logged as a plain message, not raised, and the script still receives a usable rotation.
    ReportMessage("Look rotation viewing vector is zero", 0, __FILE__, __LINE__, kLog, 0, 0);
    *result = Quaternionf::identity;
}

void OrdelEngine_Quaternion_INTERNAL_CALL_Slerp(const Quaternionf* from, const Quaternionf* to, float t, Quaternionf* result)
{
    *result = Slerp(*from, *to, Clamp01PassNaN(t));
}

void OrdelEngine_Quaternion_INTERNAL_CALL_Lerp(const Quaternionf* from, const Quaternionf* to, float t, Quaternionf* result)
{
    *result = QuaternionLerp(*from, *to, Clamp01PassNaN(t));
}

void OrdelEngine_Quaternion_INTERNAL_CALL_Inverse(const Quaternionf* rotation, Quaternionf* result)
{
    // The conjugate: a unit rotation's inverse, without dividing by the length.
    *result = Quaternionf(-rotation->x, -rotation->y, -rotation->z, rotation->w);
}

// Normalising first makes a quaternion that has drifted from unit length convert like its unit
// counterpart.
void OrdelEngine_Quaternion_INTERNAL_CALL_Internal_ToEulerRad(const Quaternionf* rotation, Vector3f* result)
{
    *result = QuaternionToEuler(NormalizeQuaternionSafe(*rotation));
}

void OrdelEngine_Quaternion_INTERNAL_CALL_Internal_FromEulerRad(const Vector3f* euler, Quaternionf* result)
{
    *result = EulerToQuaternion(*euler);
}

void OrdelEngine_Quaternion_INTERNAL_CALL_Internal_ToAxisAngleRad(const Quaternionf* rotation, Vector3f* axis, float* angle)
{
    Quaternionf q = NormalizeQuaternionSafe(*rotation);
    *angle = 2.0F * std::acos(q.w);
    // At an angle near 0 the vector part is almost zero and gives no direction, so the x axis is
    // returned. Otherwise it is scaled to unit length: with w = 0.7071 and y = 0.7071 the factor
    // is about 1.4142, giving (0, 1, 0).
    if (std::fabs(*angle) < 0.000001F)
        *axis = Vector3f::xAxis;
    else
        *axis = Vector3f(q.x, q.y, q.z) * (1.0F / std::sqrt(1.0F - q.w * q.w));
}

void OrdelEngine_Matrix4x4_INTERNAL_CALL_TRS(const Vector3f* pos, const Quaternionf* q, const Vector3f* s, Matrix4x4f* result)
{
    result->SetTRS(*pos, *q, *s);
}

void OrdelEngine_Matrix4x4_INTERNAL_CALL_Inverse(const Matrix4x4f* m, Matrix4x4f* result)
{
    // Working on locals allows the source and result to be the same matrix, since the result is
    // assigned last.
    Matrix4x4f copy = *m;
    Matrix4x4f inverse;
    // A singular matrix inverts to the zero matrix.
    if (!Matrix4x4f::Invert(copy, inverse))
        inverse.SetZero();
    *result = inverse;
}

namespace
{
const ScriptingInternalCall kMathfCalls[] = {
    ORDEL_EXPORT_CALL(Mathf, IsPowerOfTwo),
};
const ScriptingInternalCall kVector3Calls[] = {
    ORDEL_EXPORT_CALL(Vector3, INTERNAL_CALL_Slerp),
};
const ScriptingInternalCall kQuaternionCalls[] = {
    ORDEL_EXPORT_CALL(Quaternion, INTERNAL_CALL_AngleAxis),
    ORDEL_EXPORT_CALL(Quaternion, INTERNAL_CALL_FromToRotation),
    ORDEL_EXPORT_CALL(Quaternion, INTERNAL_CALL_LookRotation),
    ORDEL_EXPORT_CALL(Quaternion, INTERNAL_CALL_Slerp),
    ORDEL_EXPORT_CALL(Quaternion, INTERNAL_CALL_Lerp),
    ORDEL_EXPORT_CALL(Quaternion, INTERNAL_CALL_Inverse),
    ORDEL_EXPORT_CALL(Quaternion, INTERNAL_CALL_Internal_ToEulerRad),
    ORDEL_EXPORT_CALL(Quaternion, INTERNAL_CALL_Internal_FromEulerRad),
    ORDEL_EXPORT_CALL(Quaternion, INTERNAL_CALL_Internal_ToAxisAngleRad),
};
const ScriptingInternalCall kMatrix4x4Calls[] = {
    ORDEL_EXPORT_CALL(Matrix4x4, INTERNAL_CALL_TRS),
    ORDEL_EXPORT_CALL(Matrix4x4, INTERNAL_CALL_Inverse),
};
}

// One table per managed class, each with static lifetime.
void AppendMathCalls(ExportCallTableList& tables)
{
    tables.push_back(ORDEL_EXPORT_TABLE(kMathfCalls));
    tables.push_back(ORDEL_EXPORT_TABLE(kVector3Calls));
    tables.push_back(ORDEL_EXPORT_TABLE(kQuaternionCalls));
    tables.push_back(ORDEL_EXPORT_TABLE(kMatrix4x4Calls));
}
