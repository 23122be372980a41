/*
 * Merges vertices at equal positions and redirects the indices to the survivors. A hash table of
 * chained vertex numbers finds earlier equals, and remap carries each old number to its new one.
 */
#include "Runtime/Filters/Misc/VertexWelding.h"

#include <cstring>

namespace
{
uint32_t FloatBits(float f)
{
    uint32_t bits;
    std::memcpy(&bits, &f, sizeof(bits));
    return bits;
}

// The sign bit of every coordinate lands in bit 31 alone, which is cleared,
// so +0 and -0 hash alike.
uint32_t HashPosition(const Vector3f& p)
{
    const uint32_t a = (FloatBits(p.x) + 11u * FloatBits(p.y) - 17u * FloatBits(p.z)) & 0x7FFFFFFFu;
    return (a >> 12) ^ (a >> 22) ^ a;
}
}

bool WeldVertices(dynamic_array<Vector3f>& positions, dynamic_array<uint16_t>& indices, dynamic_array<uint16_t>& remap)
{
    const size_t n = positions.size();
    size_t buckets = 1;
    // A power of two lets a mask pick the bucket: 24 vertices get 32, none get 1.
    while (buckets < n)
        buckets <<= 1;
    dynamic_array<int> heads(buckets, -1, kMemGeometryTemp);
    dynamic_array<int> links(n, -1, kMemGeometryTemp);
    remap.resize(n);

    size_t kept = 0;
    for (size_t j = 0; j < n; ++j)
    {
        const Vector3f p = positions[j];
        const size_t bucket = HashPosition(p) & (buckets - 1);
        int found = -1;
        for (int k = heads[bucket]; k != -1; k = links[k])
            if (positions[k].x == p.x && positions[k].y == p.y && positions[k].z == p.z)
            {
                found = k;
                break;
            }
        if (found != -1)
        {
            remap[j] = uint16_t(found);
            continue;
        }
        // kept never exceeds j, so compacting in place overwrites no position still to be read.
        positions[kept] = p;
        remap[j] = uint16_t(kept);
        links[kept] = heads[bucket];
        heads[bucket] = int(kept);
        ++kept;
    }
    // Nothing merged: each position was written onto itself and remap is the identity, so the
    // indices already hold.
    if (kept == n)
        return false;
    positions.resize(kept);
    for (uint16_t& index : indices)
        index = remap[index];
    return true;
}
