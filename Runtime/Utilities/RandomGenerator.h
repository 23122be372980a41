#pragma once

// The engine's pseudo-random generator: xorshift128 over four 32-bit words.
// Every user owns its own instance (particles, the scripts' Random, the
// built-in textures), so each stream of draws is reproducible on its own.

#include <cstdint>
#include <cstring>

class RandomGenerator
{
public:
    explicit RandomGenerator(uint32_t seed = 0) { SetSeed(seed); }

    void SetSeed(uint32_t seed)
    {
        x = seed;
        y = x * 1812433253U + 1;
        z = y * 1812433253U + 1;
        w = z * 1812433253U + 1;
    }

    uint32_t NextUInt32()
    {
        uint32_t t = x ^ (x << 11);
        x = y;
        y = z;
        z = w;
        w = w ^ (w >> 19) ^ t ^ (t >> 8);
        return w;
    }

    // 0 to 1, both ends included: the low 23 bits times one unit above 2^-23.
    float GetFloat()
    {
        float scale;
        const uint32_t bits = 0x34000001U;
        std::memcpy(&scale, &bits, sizeof(scale));
        return float(NextUInt32() & 0x007FFFFFU) * scale;
    }

    // min * r + max * (1 - r): r = 0 gives max, r = 1 gives min.
    float Range(float min, float max)
    {
        float r = GetFloat();
        return min * r + max * (1.0F - r);
    }

    // min up to max - 1 (max + 1 up to min when min > max); min when equal,
    // without drawing.
    int RangeInt(int min, int max)
    {
        if (min < max)
            return int(uint32_t(min) + NextUInt32() % (uint32_t(max) - uint32_t(min)));
        if (min > max)
            return int(uint32_t(min) - NextUInt32() % (uint32_t(min) - uint32_t(max)));
        return min;
    }

    // A point in the box of half extents (ex, ey, ez), drawn x, y, z.
    void RandomInExtents(float ex, float ey, float ez, float out[3])
    {
        out[0] = Range(-ex, ex);
        out[1] = Range(-ey, ey);
        out[2] = Range(-ez, ez);
    }

    uint32_t x, y, z, w;
};
