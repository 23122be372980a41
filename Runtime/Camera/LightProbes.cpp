/*
 * Interpolates baked light at a point by walking through tetrahedral cells to the one around it
 * and blending its probes. A negative weight marks both that the point is outside the cell and
 * which neighbour to try next. Outer cells solve for how far the hull triangle must move out along
 * its rays to reach the point, then weight its three corners.
 */
#include "Runtime/Camera/LightProbes.h"

#include <cmath>

namespace
{
// Not owned: the setter just stores the pointer, so the set must outlive its use or be replaced
// first.
const LightProbeSet* gCurrentLightProbes = nullptr;

double CubeRoot(double x)
{
    // std::pow gives NaN for a negative base with a fractional exponent, so the sign is handled
    // apart: -8 gives -2.
    return x < 0.0 ? -std::pow(-x, 1.0 / 3.0) : std::pow(x, 1.0 / 3.0);
}
} // namespace

const LightProbeSet* GetCurrentLightProbes()
{
    return gCurrentLightProbes;
}

void SetCurrentLightProbes(const LightProbeSet* probes)
{
    gCurrentLightProbes = probes;
}

void LightProbeSet::GetInnerBarycentric(const LightProbeTetrahedron& tet, const Vector3f& p, float w[4]) const
{
    Vector3f v = p - positions[tet.indices[3]];
    const float* m = tet.matrix;
    for (int i = 0; i < 3; ++i)
        w[i] = m[i] * v.x + m[i + 3] * v.y + m[i + 6] * v.z;
    // The weights sum to 1, so the fourth follows from the others, and a negative one means the
    // point lies beyond the face opposite that vertex.
    w[3] = 1.0f - w[0] - w[1] - w[2];
}

void LightProbeSet::GetOuterBarycentric(const LightProbeTetrahedron& tet, const Vector3f& p, float w[4], float& t) const
{
    const Vector3f& A = positions[tet.indices[0]];
    const Vector3f& B = positions[tet.indices[1]];
    const Vector3f& C = positions[tet.indices[2]];
    float h = Dot(Cross(C - A, B - A), p - A);
    // The point is on the inner side of the hull face. A fourth weight of -1 makes FindTetrahedron
    // cross to neighbour 3; `t` is not set.
    if (h < 0.0f)
    {
        w[0] = w[1] = w[2] = 0.0f;
        w[3] = -1.0f;
        return;
    }
    const float* m = tet.matrix;
    float coeff[3];
    for (int r = 0; r < 3; ++r)
        coeff[r] = m[r] * p.x + m[r + 3] * p.y + m[r + 6] * p.z + m[r + 9];
    double a = coeff[0], b = coeff[1], c = coeff[2];
    if (tet.indices[3] == -1)
    {
        // Solves t^3 + a t^2 + b t + c = 0 by Cardano's method, after shifting by a / 3. H tells
        // the cases apart: one real root if positive, three if negative, where the cosine form
        // yields the largest. Roots 1, 2 and 3 (a = -6, b = 11, c = -6) give H = -1/27 and t = 3.
        double E = a / 3.0, F = b / 3.0 - E * E, G = E * E * E - b * E / 2.0 + c / 2.0, H = F * F * F + G * G;
        if (H >= 0.0)
        {
            double I = CubeRoot(std::sqrt(H) - G);
            t = float(-E - F / I + I);
        }
        else
        {
            double s = std::sqrt(-F * F * F);
            double I = CubeRoot(s);
            double J = std::cos(std::acos(-G / s) / 3.0);
            t = float(J * (I - F / I) - E);
        }
    }
    else
    {
        // A vanishing leading term would divide by zero, so the equation is solved as linear.
        if (std::fabs(a) < 0.00001)
            t = std::fabs(b) > 0.00001 ? float(-c / b) : 0.0f;
        else
        {
            double D = b * b - 4.0 * a * c;
            t = D < 0.0 ? 0.0f : float((std::sqrt(D) - b) * 0.5 / a);
        }
    }
    Vector3f A2 = A + hullRays[tet.indices[0]] * t;
    Vector3f B2 = B + hullRays[tet.indices[1]] * t;
    Vector3f C2 = C + hullRays[tet.indices[2]] * t;
    Vector3f n = Cross(B2 - A2, C2 - A2);
    // Project on the two axes other than the normal's largest one.
    int drop = (std::fabs(n.x) >= std::fabs(n.y) && std::fabs(n.x) >= std::fabs(n.z)) ? 0
               : (std::fabs(n.y) >= std::fabs(n.z) ? 1 : 2);
    auto proj = [drop](const Vector3f& v, float& u, float& q) {
        u = drop == 0 ? v.y : v.x;
        q = drop == 2 ? v.y : v.z;
    };
    float ax, ay, bx, by, cx, cy, px, py;
    proj(A2, ax, ay);
    proj(B2, bx, by);
    proj(C2, cx, cy);
    proj(p, px, py);
    float det = (by - cy) * (ax - cx) + (cx - bx) * (ay - cy);
    // A triangle collapsed to a line has no unique weights; equal ones avoid the division.
    if (det == 0.0f)
    {
        w[0] = w[1] = w[2] = 1.0f / 3.0f;
        w[3] = 0.0f;
        return;
    }
    w[0] = ((by - cy) * (px - cx) + (cx - bx) * (py - cy)) / det;
    w[1] = ((cy - ay) * (px - cx) + (ax - cx) * (py - cy)) / det;
    w[2] = 1.0f - w[0] - w[1];
    w[3] = 0.0f;
}

int LightProbeSet::FindTetrahedron(const Vector3f& p, int& index, float w[4], float& t) const
{
    int count = int(tetrahedra.size());
    if (index < 0 || index >= count)
        index = 0;
    int steps = 0;
    // The step limit ends a walk that rounding sends in circles.
    for (; steps < count; ++steps)
    {
        const LightProbeTetrahedron& tet = tetrahedra[index];
        if (tet.indices[3] >= 0)
            GetInnerBarycentric(tet, p, w);
        else
            GetOuterBarycentric(tet, p, w, t);
        if (w[0] >= 0 && w[1] >= 0 && w[2] >= 0 && w[3] >= 0)
            break;
        int across;
        if (w[0] < w[1] && w[0] < w[2] && w[0] < w[3])
            across = 0;
        else if (w[1] < w[2] && w[1] < w[3])
            across = 1;
        else if (w[2] < w[3])
            across = 2;
        else
            across = 3;
        int next = tet.neighbors[across];
        // The walk left the mesh. The invalid index is passed out, and GetInterpolatedSH answers
        // it with zeros.
        if (next < 0 || next >= count)
        {
            index = next;
            return steps + 1;
        }
        index = next;
    }
    return steps;
}

void LightProbeSet::GetInterpolatedSH(const Vector3f& p, int* lastIndex, float out[27]) const
{
    for (int i = 0; i < 27; ++i)
        out[i] = 0.0f;
    if (tetrahedra.empty())
        return;
    int index = lastIndex != nullptr ? *lastIndex : -1;
    float w[4] = { 0, 0, 0, 0 };
    float t = 0.0f;
    FindTetrahedron(p, index, w, t);
    if (index < 0 || index >= int(tetrahedra.size()))
        return;
    // Stored only for a valid cell, so a failed search keeps the earlier starting point.
    if (lastIndex != nullptr)
        *lastIndex = index;
    const LightProbeTetrahedron& tet = tetrahedra[index];
    int probes = tet.indices[3] >= 0 ? 4 : 3;
    for (int k = 0; k < probes; ++k)
    {
        int probe = tet.indices[k];
        // Skips a probe without a full set of coefficients: probe 2 needs 81 floats. Its weight is
        // not shared out among the rest.
        if (probe < 0 || size_t(probe + 1) * 27 > coefficients.size())
            continue;
        const float* c = &coefficients[size_t(probe) * 27];
        for (int i = 0; i < 27; ++i)
            out[i] += w[k] * c[i];
    }
}
