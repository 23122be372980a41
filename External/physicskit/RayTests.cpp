/*
 * Solves ray hits on primitives in closed form. The box and the convex polyhedron narrow an
 * interval between the latest entry and the earliest exit, while the sphere and the capsule take
 * the smaller root of a quadratic, the capsule reusing the sphere test for its ends. The outputs t
 * and normal are written only on a hit.
 */
#include "External/physicskit/RayTests.h"

#include <cmath>
#include <limits>

namespace physicskit
{
// Clips the ray against three pairs of faces. From (-3, 0, 0) along +x with half extents of 1, the
// x faces give 2 and 4, so t is 2 and the normal is (-1, 0, 0).
bool RayBox(const btVector3& o, const btVector3& d, float maxT, const btVector3& half, float& t, btVector3& normal)
{
    float tEnter = -std::numeric_limits<float>::infinity();
    float tExit = std::numeric_limits<float>::infinity();
    int enterAxis = -1;
    float enterSign = 0.0f;
    for (int axis = 0; axis < 3; ++axis)
    {
        const float origin = o[axis];
        const float dir = d[axis];
        const float h = half[axis];
        // A ray parallel to these faces either misses for good or is not limited by them; dividing
        // by dir would be meaningless.
        if (std::fabs(dir) < 1e-12f)
        {
            if (origin < -h || origin > h)
                return false;
            continue;
        }
        float t0 = (-h - origin) / dir;
        float t1 = (h - origin) / dir;
        // Moving in the positive direction enters through the negative face; the swap below
        // handles the opposite case.
        float sign = -1.0f;
        if (t0 > t1)
        {
            std::swap(t0, t1);
            sign = 1.0f;
        }
        if (t0 > tEnter)
        {
            tEnter = t0;
            enterAxis = axis;
            enterSign = sign;
        }
        tExit = std::fmin(tExit, t1);
        if (tEnter > tExit)
            return false;
    }
    // A negative entry means the ray starts inside or the box lies behind. No axis is set when all
    // components of d are nearly zero.
    if (enterAxis < 0 || tEnter < 0.0f || tEnter > maxT)
        return false;
    t = tEnter;
    normal.setZero();
    normal[enterAxis] = enterSign;
    return true;
}

bool RaySphere(const btVector3& o, const btVector3& d, float maxT, float radius, float& t, btVector3& normal)
{
    // With unit d the quadratic is t² + 2bt + c = 0. For o = (-5, 0, 0), d = +x and radius 2: b =
    // -5, c = 21, disc = 4, and the hit is 5 - 2 = 3.
    const float b = o.dot(d);
    const float c = o.length2() - radius * radius;
    if (c < 0.0f)
        return false;  // starts inside
    const float disc = b * b - c;
    if (disc < 0.0f)
        return false;
    const float hit = -b - std::sqrt(disc);
    if (hit < 0.0f || hit > maxT)
        return false;
    t = hit;
    normal = (o + d * hit) / radius;
    return true;
}

bool RayCapsule(const btVector3& o, const btVector3& d, float maxT, float radius, float halfHeight, float& t,
                btVector3& normal)
{
    // Inside: closer than the radius to the axis segment.
    {
        // Clamping y gives the axis point nearest to the origin.
        const float y = std::fmax(-halfHeight, std::fmin(halfHeight, o.y()));
        if ((o - btVector3(0, y, 0)).length2() < radius * radius)
            return false;
    }
    float best = std::numeric_limits<float>::infinity();
    btVector3 bestNormal(0, 0, 0);
    // The cylinder part.
    const float a = d.x() * d.x() + d.z() * d.z();
    // Seen along y, the cylinder is a circle in xz. A ray nearly parallel to y can only enter
    // through the end spheres, and dividing by a would fail.
    if (a > 1e-12f)
    {
        const float b = o.x() * d.x() + o.z() * d.z();
        const float c = o.x() * o.x() + o.z() * o.z() - radius * radius;
        const float disc = b * b - a * c;
        if (disc >= 0.0f)
        {
            const float hit = (-b - std::sqrt(disc)) / a;
            const float y = o.y() + d.y() * hit;
            // Beyond this range the infinite cylinder is not part of the capsule.
            if (hit >= 0.0f && y >= -halfHeight && y <= halfHeight)
            {
                best = hit;
                const btVector3 p = o + d * hit;
                bestNormal = btVector3(p.x(), 0.0f, p.z()) / radius;
            }
        }
    }
    // The end spheres.
    for (float end : {-halfHeight, halfHeight})
    {
        float hit;
        btVector3 n;
        // Shifting the origin puts the sphere at zero and leaves the normal unchanged. The nearest
        // entry wins, so a sphere hit inside the cylinder loses to the side hit before it.
        if (RaySphere(o - btVector3(0, end, 0), d, maxT, radius, hit, n) && hit < best)
        {
            best = hit;
            bestNormal = n;
        }
    }
    // best is still infinite when nothing was hit, so one comparison covers a miss and a hit out
    // of range.
    if (!(best <= maxT))
        return false;
    t = best;
    normal = bestNormal;
    return true;
}

bool RayConvex(const btVector3& o, const btVector3& d, float maxT, const std::vector<btVector4>& planes, float& t,
               btVector3& normal)
{
    float tEnter = -std::numeric_limits<float>::infinity();
    float tExit = std::numeric_limits<float>::infinity();
    btVector3 enterNormal(0, 0, 0);
    for (const btVector4& plane : planes)
    {
        const btVector3 n(plane.x(), plane.y(), plane.z());
        const float denom = n.dot(d);
        const float dist = plane.w() - n.dot(o);  // positive inside
        if (std::fabs(denom) < 1e-12f)
        {
            if (dist < 0.0f)
                return false;
            continue;
        }
        // A negative denom means the ray goes inwards through the plane. For n = +x, w = 1, o =
        // (3, 0, 0) and d = -x, dist is -2 and denom is -1, so it enters at 2.
        const float hit = dist / denom;
        if (denom < 0.0f)
        {
            if (hit > tEnter)
            {
                tEnter = hit;
                enterNormal = n;
            }
        }
        else
            tExit = std::fmin(tExit, hit);
        if (tEnter > tExit)
            return false;
    }
    // If no plane faces the ray, as with an empty list, tEnter is still minus infinity and this
    // reports a miss.
    if (tEnter < 0.0f || tEnter > maxT)
        return false;
    t = tEnter;
    normal = enterNormal;
    return true;
}

// Solves for u and v from dot products; a point off the plane is treated as its projection. With a
// = (0, 0, 0), b = (2, 0, 0), c = (0, 4, 0) and p = (1, 1, 0), denom is 64, u = 0.5 and v = 0.25.
void Barycentric(const btVector3& p, const btVector3& a, const btVector3& b, const btVector3& c, float& u, float& v)
{
    const btVector3 e1 = b - a;
    const btVector3 e2 = c - a;
    const btVector3 ep = p - a;
    const float d11 = e1.dot(e1);
    const float d12 = e1.dot(e2);
    const float d22 = e2.dot(e2);
    const float dp1 = ep.dot(e1);
    const float dp2 = ep.dot(e2);
    const float denom = d11 * d22 - d12 * d12;
    // A triangle with almost no area has no unique solution, so the result falls back to corner a.
    if (std::fabs(denom) < 1e-20f)
    {
        u = v = 0.0f;
        return;
    }
    u = (d22 * dp1 - d12 * dp2) / denom;
    v = (d11 * dp2 - d12 * dp1) / denom;
}
} // namespace physicskit
