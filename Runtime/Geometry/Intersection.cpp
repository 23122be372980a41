/*
 * Overlap tests between boxes, spheres and sets of planes, and the unprojection of the clip cube's
 * corners. The plane tests reject a volume only when a single plane has it wholly on the negative
 * side, so a volume just outside an edge where two planes meet can still pass. No function keeps
 * state.
 */
#include "Runtime/Geometry/Intersection.h"

#include "Runtime/Math/Matrix4x4.h"

bool IntersectAABBAABB(const AABB& a, const AABB& b)
{
    // The negated less-than makes a NaN in either box count as no overlap.
    for (int i = 0; i < 3; ++i)
        if (!(std::fabs(a.m_Center[i] - b.m_Center[i]) < a.m_Extent[i] + b.m_Extent[i]))
            return false;
    return true;
}

bool IntersectAABBPlanes(const AABB& box, const Plane* planes, int planeCount)
{
    for (int i = 0; i < planeCount; ++i)
    {
        const Plane& p = planes[i];
        float dist = p.GetDistanceToPoint(box.m_Center);
        // The box's reach along the normal: extent (1, 1, 1) and normal (0.707, 0.707, 0) give
        // about 1.414.
        float radius = Dot(Abs(p.normal), box.m_Extent);
        if (dist + radius < 0.0F)
            return false;
    }
    return true;
}

bool IntersectAABBSphere(const AABB& box, const Vector3f& center, float radius)
{
    Vector3f mn = box.GetMin(), mx = box.GetMax();
    float sqrDist = 0.0F;
    for (int i = 0; i < 3; ++i)
    {
        // An axis where the centre lies between the faces adds nothing.
        float c = center[i];
        if (c < mn[i])
            sqrDist += (mn[i] - c) * (mn[i] - c);
        else if (c > mx[i])
            sqrDist += (c - mx[i]) * (c - mx[i]);
    }
    return sqrDist < radius * radius;
}

bool IntersectSpherePlanes(const Vector3f& center, float radius, const Plane* planes, int planeCount)
{
    // The radius is added unscaled, so the normals must have unit length; the box test scales its
    // reach with the normal instead.
    for (int i = 0; i < planeCount; ++i)
        if (Dot(planes[i].normal, center) + planes[i].distance + radius < 0.0F)
            return false;
    return true;
}

void GetFrustumCorners(const Matrix4x4f& clipToWorld, Vector3f outCorners[8])
{
    static const Vector3f kCorners[8] = {
        Vector3f(-1, -1, -1), Vector3f(1, -1, -1), Vector3f(1, 1, -1), Vector3f(-1, 1, -1),
        Vector3f(-1, -1, 1), Vector3f(1, -1, 1), Vector3f(1, 1, 1), Vector3f(-1, 1, 1),
    };
    for (int i = 0; i < 8; ++i)
        if (!clipToWorld.PerspectiveMultiplyPoint3(kCorners[i], outCorners[i]))
            outCorners[i] = clipToWorld.MultiplyPoint3(kCorners[i]);
}
