/*
 * A half-line whose points are the origin plus t times the direction.
 */
#pragma once

#include "Runtime/Math/Vector3.h"

class Ray
{
public:
    Vector3f m_Origin;
    Vector3f m_Direction; // unit length when built with SetDirection

    constexpr Ray() {}
    Ray(const Vector3f& origin, const Vector3f& direction) : m_Origin(origin) { SetDirection(direction); }

    const Vector3f& GetOrigin() const { return m_Origin; }
    const Vector3f& GetDirection() const { return m_Direction; }
    void SetOrigin(const Vector3f& origin) { m_Origin = origin; }
    void SetDirection(const Vector3f& direction) { m_Direction = NormalizeSafe(direction); }
    // Stores the vector as given, so t in GetPoint measures distance only if the caller passes a
    // unit vector.
    void SetApproxDirection(const Vector3f& direction) { m_Direction = direction; }

    Vector3f GetPoint(float t) const { return m_Origin + m_Direction * t; }
};
