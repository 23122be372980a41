#pragma once

#include <cstdint>

// How many windows of three consecutive strip indices (starting at 0 up to
// count-3) name three distinct vertices.
int CountTrianglesInStrip(const std::uint16_t* strip, int count);

// Writes the non-degenerate triangles of a 16-bit strip as a list:
// odd windows swap their first two indices so every triangle keeps the
// strip's winding. At most `dstCapacity` indices are written (whole triangles
// only); returns the number written.
int Destripify(const std::uint16_t* strip, int count, std::uint16_t* dst, int dstCapacity);

// The same triangles appended as 32-bit values to any array with push_back.
template<class Container>
void Destripify(const std::uint16_t* strip, int count, Container& out)
{
    for (int j = 0; j + 2 < count; ++j)
    {
        std::uint16_t a = strip[j], b = strip[j + 1], c = strip[j + 2];
        if (a == b || a == c || b == c)
            continue;
        if (j & 1)
        {
            out.push_back(std::uint32_t(b));
            out.push_back(std::uint32_t(a));
        }
        else
        {
            out.push_back(std::uint32_t(a));
            out.push_back(std::uint32_t(b));
        }
        out.push_back(std::uint32_t(c));
    }
}
