#pragma once

#include "Runtime/Math/Vector3.h"

#include <limits>

class Matrix4x4f;
class Quaternionf;
class MinMaxAABB;

// Axis-aligned box as centre and half extents.
class AABB
{
public:
    Vector3f m_Center;
    Vector3f m_Extent;

    constexpr AABB() {}
    constexpr AABB(const Vector3f& center, const Vector3f& extent) : m_Center(center), m_Extent(extent) {}
    explicit AABB(const MinMaxAABB& box) { FromMinMaxAABB(box); }

    const Vector3f& GetCenter() const { return m_Center; }
    const Vector3f& GetExtent() const { return m_Extent; }
    Vector3f& GetCenter() { return m_Center; }
    Vector3f& GetExtent() { return m_Extent; }
    Vector3f GetMin() const { return m_Center - m_Extent; }
    Vector3f GetMax() const { return m_Center + m_Extent; }
    void SetCenterAndExtent(const Vector3f& c, const Vector3f& e) { m_Center = c; m_Extent = e; }

    // Grows the box to contain the point.
    void Encapsulate(const Vector3f& p);
    void Encapsulate(const AABB& box);
    void Expand(float amount) { m_Extent += Vector3f(amount, amount, amount); }
    bool IsInside(const Vector3f& p) const;
    // The eight corners: bit 0 of the index picks max x, bit 1 max y, bit 2 max z.
    void GetVertices(Vector3f out[8]) const;
    void FromMinMaxAABB(const MinMaxAABB& box);

    bool operator==(const AABB& b) const { return m_Center == b.m_Center && m_Extent == b.m_Extent; }
    bool operator!=(const AABB& b) const { return !(*this == b); }

    static const AABB zero;
};

inline const AABB AABB::zero(Vector3f(0.0F, 0.0F, 0.0F), Vector3f(0.0F, 0.0F, 0.0F));

// Axis-aligned box as minimum and maximum corners. A fresh box is empty
// (min +infinity, max -infinity) until a point is added.
class MinMaxAABB
{
public:
    Vector3f m_Min;
    Vector3f m_Max;

    MinMaxAABB() { Init(); }
    MinMaxAABB(const Vector3f& min, const Vector3f& max) : m_Min(min), m_Max(max) {}
    explicit MinMaxAABB(const AABB& box) : m_Min(box.GetMin()), m_Max(box.GetMax()) {}

    void Init()
    {
        const float inf = std::numeric_limits<float>::infinity();
        m_Min = Vector3f(inf, inf, inf);
        m_Max = Vector3f(-inf, -inf, -inf);
    }
    const Vector3f& GetMin() const { return m_Min; }
    const Vector3f& GetMax() const { return m_Max; }
    Vector3f GetCenter() const { return (m_Min + m_Max) * 0.5F; }
    Vector3f GetExtent() const { return (m_Max - m_Min) * 0.5F; }
    // False for an empty box.
    bool IsValid() const { return m_Min.x <= m_Max.x && m_Min.y <= m_Max.y && m_Min.z <= m_Max.z; }

    void Encapsulate(const Vector3f& p)
    {
        m_Min = Min(m_Min, p);
        m_Max = Max(m_Max, p);
    }
    void Encapsulate(const MinMaxAABB& box)
    {
        m_Min = Min(m_Min, box.m_Min);
        m_Max = Max(m_Max, box.m_Max);
    }
    bool IsInside(const Vector3f& p) const
    {
        return p.x >= m_Min.x && p.x <= m_Max.x && p.y >= m_Min.y && p.y <= m_Max.y && p.z >= m_Min.z && p.z <= m_Max.z;
    }
};

typedef MinMaxAABB MinMaxBounds;

inline void AABB::FromMinMaxAABB(const MinMaxAABB& box)
{
    m_Center = box.GetCenter();
    m_Extent = box.GetExtent();
}

// The centre is transformed as a point; the extents by the 3x3 part with
// every element made positive. `out` may be `in`.
void TransformAABB(const AABB& in, const Matrix4x4f& m, AABB& out);
// The same for a rotation followed by a translation (no scale).
void TransformAABBByPose(const AABB& in, const Vector3f& position, const Quaternionf& rotation, AABB& out);
// The box brought into the space of the given world position and rotation
// (the inverse of TransformAABBByPose).
void InverseTransformAABBByPose(const AABB& in, const Vector3f& position, const Quaternionf& rotation, AABB& out);
