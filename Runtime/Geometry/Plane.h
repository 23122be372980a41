#pragma once

#include "Runtime/Math/Vector3.h"

// Plane n . p + d = 0; the positive side is where n points.
class Plane
{
public:
    Vector3f normal;
    float distance;

    constexpr Plane() : distance(0.0F) {}
    constexpr Plane(const Vector3f& n, float d) : normal(n), distance(d) {}
    constexpr Plane(float a, float b, float c, float d) : normal(a, b, c), distance(d) {}

    const Vector3f& GetNormal() const { return normal; }
    void SetABCD(float a, float b, float c, float d) { normal.Set(a, b, c); distance = d; }
    // Through point p with the unit normal n.
    void SetNormalAndPosition(const Vector3f& n, const Vector3f& p) { normal = n; distance = -Dot(n, p); }
    // Through three points, counter-clockwise seen from the positive side.
    void Set3Points(const Vector3f& a, const Vector3f& b, const Vector3f& c)
    {
        normal = ::Normalize(Cross(b - a, c - a));
        distance = -Dot(normal, a);
    }
    // Scales n and d so that |n| = 1 (nothing for a zero normal).
    void Normalize()
    {
        float len = Magnitude(normal);
        if (len > 0.0F)
        {
            float inv = 1.0F / len;
            normal *= inv;
            distance *= inv;
        }
    }

    float GetDistanceToPoint(const Vector3f& p) const { return Dot(normal, p) + distance; }
    bool GetSide(const Vector3f& p) const { return GetDistanceToPoint(p) > 0.0F; }
};
