#pragma once

#include "Runtime/Geometry/AABB.h"
#include "Runtime/Geometry/Plane.h"
#include "Runtime/Geometry/Sphere.h"

class Matrix4x4f;

// Overlap: per axis, |centre a - centre b| < half size a + half size b.
bool IntersectAABBAABB(const AABB& a, const AABB& b);
// False as soon as one plane has the whole box behind it.
bool IntersectAABBPlanes(const AABB& box, const Plane* planes, int planeCount);
// The squared distance from the sphere centre to the box is below the squared radius.
bool IntersectAABBSphere(const AABB& box, const Vector3f& center, float radius);
inline bool IntersectAABBSphere(const AABB& box, const Sphere& s) { return IntersectAABBSphere(box, s.m_Center, s.m_Radius); }
// False when n . centre + d + radius < 0 for one of the planes.
bool IntersectSpherePlanes(const Vector3f& center, float radius, const Plane* planes, int planeCount);

// The clip cube's corners in world space: the near face first (x, y going
// counter-clockwise from (-1, -1)), then the far face in the same order, each
// divided by its w after clipToWorld; a w of zero leaves the product undivided.
void GetFrustumCorners(const Matrix4x4f& clipToWorld, Vector3f outCorners[8]);
