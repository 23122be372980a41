#pragma once

// Exact ray tests of the primitive shapes in their own space: origin o, unit
// direction d, up to maxT. A ray that starts inside a shape does not hit it.
// Each answers the entry distance t and the outward normal there.

#include <LinearMath/btVector3.h>

#include <vector>

namespace physicskit
{
bool RayBox(const btVector3& o, const btVector3& d, float maxT, const btVector3& half, float& t, btVector3& normal);
bool RaySphere(const btVector3& o, const btVector3& d, float maxT, float radius, float& t, btVector3& normal);
// Capsule along y: end sphere centres at +-halfHeight.
bool RayCapsule(const btVector3& o, const btVector3& d, float maxT, float radius, float halfHeight, float& t,
                btVector3& normal);
// Convex polyhedron given by outward planes (n, w): n . x <= w inside.
bool RayConvex(const btVector3& o, const btVector3& d, float maxT, const std::vector<btVector4>& planes, float& t,
               btVector3& normal);
// Barycentric (u, v) of point p in triangle (a, b, c): p = a + u (b - a) + v (c - a).
void Barycentric(const btVector3& p, const btVector3& a, const btVector3& b, const btVector3& c, float& u, float& v);
} // namespace physicskit
