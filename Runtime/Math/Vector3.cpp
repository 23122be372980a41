/*
 * Builds perpendicular unit vectors and uses them to orthonormalize a pair and to blend directions
 * by rotation. OrthoNormalVector supplies the replacement direction whenever the inputs leave
 * none: a vanishing v in OrthoNormalize, or opposite vectors in SlerpVector3.
 */
#include "Runtime/Math/Vector3.h"

#include "Runtime/Math/Matrix3x3.h"

Vector3f OrthoNormalVector(const Vector3f& n)
{
    const float kOneOverSqrt2 = 0.70710678118654752440F;
    // For unit n the chosen pair of squares sums to at least about 0.5, so the root never nears
    // zero. (0, 0, 1) gives (0, -1, 0).
    if (std::fabs(n.z) > kOneOverSqrt2)
    {
        // Choose p in the y-z plane.
        float k = 1.0F / std::sqrt(n.y * n.y + n.z * n.z);
        return Vector3f(0.0F, -n.z * k, n.y * k);
    }
    // Choose p in the x-y plane.
    float k = 1.0F / std::sqrt(n.x * n.x + n.y * n.y);
    return Vector3f(-n.y * k, n.x * k, 0.0F);
}

void OrthoNormalize(Vector3f* u, Vector3f* v)
{
    float lenU = Magnitude(*u);
    if (lenU > 0.00001F)
        *u /= lenU;
    else
        *u = Vector3f::xAxis;

    // u must already be unit length here, or the projection would be scaled wrongly.
    Vector3f rest = *v - *u * Dot(*u, *v);
    float lenV = Magnitude(rest);
    if (lenV < 0.00001F)
        *v = OrthoNormalVector(*u);
    else
        *v = rest / lenV;
}

Vector3f SlerpVector3(const Vector3f& from, const Vector3f& to, float t)
{
    float lenA = Magnitude(from);
    float lenB = Magnitude(to);
    if (lenA < 0.00001F || lenB < 0.00001F)
        return to * t + from * (1.0F - t);

    float cosine = Dot(from, to) / (lenA * lenB);
    if (cosine > 0.99999F)
        return to * t + from * (1.0F - t);

    Vector3f unitFrom = from / lenA;
    Vector3f axis;
    float angle;
    if (cosine < -0.99999F)
    {
        // Opposite directions: any perpendicular axis gives a half turn.
        axis = OrthoNormalVector(unitFrom);
        angle = t * kPI;
    }
    else
    {
        // Both near-parallel extremes are handled above, so the cross product has a usable length
        // and acos stays within its domain.
        axis = Normalize(Cross(from, to));
        angle = t * std::acos(cosine);
    }

    Matrix3x3f rotation;
    rotation.SetAxisAngle(axis, angle);
    Vector3f dir = rotation.MultiplyVector3(unitFrom);
    return dir * (t * lenB + (1.0F - t) * lenA);
}
