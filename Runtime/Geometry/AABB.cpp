/*
 * Grows, tests and transforms boxes stored as centre and half extents. Growing goes through the
 * minimum and maximum corners and back. Transforming moves the centre as a point and recomputes
 * the extents, so the result is again axis-aligned and encloses the turned box.
 */
#include "Runtime/Geometry/AABB.h"

#include "Runtime/Math/Matrix3x3.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Math/Quaternion.h"

void AABB::Encapsulate(const Vector3f& p)
{
    // Both corners are taken before either member is written, since each depends on both. On one
    // axis, centre 0 and extent 1 with point 3 give -1 to 3, so centre 1 and extent 2.
    Vector3f mn = Min(GetMin(), p);
    Vector3f mx = Max(GetMax(), p);
    m_Center = (mn + mx) * 0.5F;
    m_Extent = (mx - mn) * 0.5F;
}

void AABB::Encapsulate(const AABB& box)
{
    Vector3f mn = Min(GetMin(), box.GetMin());
    Vector3f mx = Max(GetMax(), box.GetMax());
    m_Center = (mn + mx) * 0.5F;
    m_Extent = (mx - mn) * 0.5F;
}

bool AABB::IsInside(const Vector3f& p) const
{
    Vector3f mn = GetMin(), mx = GetMax();
    // Points on the surface count as inside.
    return p.x >= mn.x && p.x <= mx.x && p.y >= mn.y && p.y <= mx.y && p.z >= mn.z && p.z <= mx.z;
}

void AABB::GetVertices(Vector3f out[8]) const
{
    for (int i = 0; i < 8; ++i)
        out[i] = Vector3f(m_Center.x + ((i & 1) ? m_Extent.x : -m_Extent.x),
                          m_Center.y + ((i & 2) ? m_Extent.y : -m_Extent.y),
                          m_Center.z + ((i & 4) ? m_Extent.z : -m_Extent.z));
}

namespace
{
// Extents through the element-wise absolute value of a 3x3 part.
template<class M>
inline Vector3f AbsTransformExtent(const M& m, const Vector3f& e)
{
    // Without the absolute values, opposite signs would cancel. Extents (1, 1, 1) turned 45
    // degrees about z give about (1.41, 1.41, 1).
    return Vector3f(std::fabs(m.Get(0, 0)) * e.x + std::fabs(m.Get(0, 1)) * e.y + std::fabs(m.Get(0, 2)) * e.z,
                    std::fabs(m.Get(1, 0)) * e.x + std::fabs(m.Get(1, 1)) * e.y + std::fabs(m.Get(1, 2)) * e.z,
                    std::fabs(m.Get(2, 0)) * e.x + std::fabs(m.Get(2, 1)) * e.y + std::fabs(m.Get(2, 2)) * e.z);
}
}

void TransformAABB(const AABB& in, const Matrix4x4f& m, AABB& out)
{
    Vector3f center = m.MultiplyPoint3(in.m_Center);
    Vector3f extent = AbsTransformExtent(m, in.m_Extent);
    out.m_Center = center;
    out.m_Extent = extent;
}

void TransformAABBByPose(const AABB& in, const Vector3f& position, const Quaternionf& rotation, AABB& out)
{
    Matrix3x3f r = QuaternionToMatrix3x3(rotation);
    Vector3f center = r.MultiplyVector3(in.m_Center) + position;
    Vector3f extent = AbsTransformExtent(r, in.m_Extent);
    out.m_Center = center;
    out.m_Extent = extent;
}

void InverseTransformAABBByPose(const AABB& in, const Vector3f& position, const Quaternionf& rotation, AABB& out)
{
    // For a unit quaternion the conjugate is the inverse rotation. The position is subtracted
    // before rotating, the reverse of the forward order.
    Matrix3x3f r = QuaternionToMatrix3x3(Conjugate(rotation));
    Vector3f center = r.MultiplyVector3(in.m_Center - position);
    Vector3f extent = AbsTransformExtent(r, in.m_Extent);
    out.m_Center = center;
    out.m_Extent = extent;
}
