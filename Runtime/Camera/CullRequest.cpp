/*
 * Derives the six culling planes straight from a world-to-clip matrix.
 */
#include "Runtime/Camera/CullRequest.h"

void ExtractProjectionPlanes(const Matrix4x4f& m, Plane planes[6])
{
    // Row 3 plus or minus rows 0, 1, 2 of the world-to-clip matrix.
    for (int axis = 0; axis < 3; ++axis)
    {
        for (int side = 0; side < 2; ++side)
        {
            float sign = side == 0 ? 1.0f : -1.0f;
            // The index follows the CullRequest plane order: axis 1, side 1 is plane 3, the top.
            Plane& p = planes[axis * 2 + side];
            p.SetABCD(m.Get(3, 0) + sign * m.Get(axis, 0), m.Get(3, 1) + sign * m.Get(axis, 1),
                      m.Get(3, 2) + sign * m.Get(axis, 2), m.Get(3, 3) + sign * m.Get(axis, 3));
            p.Normalize();
        }
    }
}
