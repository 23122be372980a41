#pragma once

#include "Runtime/Geometry/AABB.h"
#include "Runtime/Geometry/Plane.h"
#include "Runtime/Geometry/Sphere.h"

class Matrix4x4f;

// On every axis the centre distance is below the sum of the half extents.
bool IntersectAABBAABB(const AABB& a, const AABB& b);
// False when the box lies completely on the negative side of one of the planes.
bool IntersectAABBPlanes(const AABB& box, const Plane* planes, int planeCount);
// The squared distance from the sphere centre to the box is below the squared radius.
bool IntersectAABBSphere(const AABB& box, const Vector3f& center, float radius);
inline bool IntersectAABBSphere(const AABB& box, const Sphere& s) { return IntersectAABBSphere(box, s.m_Center, s.m_Radius); }
// False when n . centre + d + radius < 0 for one of the planes.
bool IntersectSpherePlanes(const Vector3f& center, float radius, const Plane* planes, int planeCount);

// The eight corners of the clip cube (-1,-1,-1), (1,-1,-1), (1,1,-1), (-1,1,-1),
// then the same with z = 1, each through clipToWorld with the perspective
// divide. A corner whose w is zero comes out as the undivided product.
void GetFrustumCorners(const Matrix4x4f& clipToWorld, Vector3f outCorners[8]);
