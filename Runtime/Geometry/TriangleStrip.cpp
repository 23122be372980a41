/*
 * Counts and unrolls triangle strips by sliding a three-index window and skipping windows with a
 * repeated index. Both functions skip alike, so three times the count is the room Destripify
 * needs.
 */
#include "Runtime/Geometry/TriangleStrip.h"

int CountTrianglesInStrip(const std::uint16_t* strip, int count)
{
    int triangles = 0;
    for (int j = 0; j + 2 < count; ++j)
    {
        std::uint16_t a = strip[j], b = strip[j + 1], c = strip[j + 2];
        if (a != b && a != c && b != c)
            ++triangles;
    }
    return triangles;
}

int Destripify(const std::uint16_t* strip, int count, std::uint16_t* dst, int dstCapacity)
{
    int written = 0;
    for (int j = 0; j + 2 < count; ++j)
    {
        std::uint16_t a = strip[j], b = strip[j + 1], c = strip[j + 2];
        if (a == b || a == c || b == c)
            continue;
        if (written + 3 > dstCapacity)
            break;
        // Parity follows the window's position, not the triangles written, so skipped windows
        // still count.
        if (j & 1)
        {
            dst[written] = b;
            dst[written + 1] = a;
        }
        else
        {
            dst[written] = a;
            dst[written + 1] = b;
        }
        dst[written + 2] = c;
        written += 3;
    }
    return written;
}
