#pragma once

// Baked spherical-harmonics samples at scattered points and their
// interpolation: the tetrahedral cell containing a point is found by walking
// from the cell used last time, and the cell's probes are blended with
// barycentric weights. Beyond the hull, each hull triangle continues outward
// as an unbounded cell along rays stored per probe.

#include "Runtime/Math/Vector3.h"

#include <vector>

struct LightProbeTetrahedron
{
    int indices[4];    // probes; an outer cell has a negative fourth index (-1 cubic, else quadratic)
    int neighbors[4];  // neighbour i across the face opposite vertex i
    float matrix[12];  // column-major 3x4
};

struct LightProbeSet
{
    std::vector<Vector3f> positions;
    std::vector<float> coefficients; // 27 per probe
    std::vector<LightProbeTetrahedron> tetrahedra;
    std::vector<Vector3f> hullRays;  // one per probe

    // Walks to the cell containing the point; `index` is the start (replaced
    // by 0 when out of range) and the result. Returns the steps taken.
    int FindTetrahedron(const Vector3f& p, int& index, float weights[4], float& t) const;
    // The interpolated SH (27 floats, cleared first). `lastIndex` is the
    // caller's remembered cell (updated when a cell is found); may be null.
    void GetInterpolatedSH(const Vector3f& p, int* lastIndex, float out[27]) const;

    void GetInnerBarycentric(const LightProbeTetrahedron& tet, const Vector3f& p, float weights[4]) const;
    void GetOuterBarycentric(const LightProbeTetrahedron& tet, const Vector3f& p, float weights[4], float& t) const;
};

// The light probe set of the loaded level, or null. TODO(core): the lightmap
// settings' light probe reference resolves to nothing while no class for
// probe sets is registered; a loader that builds one installs it here.
const LightProbeSet* GetCurrentLightProbes();
void SetCurrentLightProbes(const LightProbeSet* probes);
