#pragma once

// Per-particle helpers shared by the modules.

#include "Runtime/Graphics/ParticleSystem/ParticleBuffer.h"
#include "Runtime/Graphics/ParticleSystem/ParticleSystemCurves.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Utilities/RandomGenerator.h"

#include <cmath>
#include <cstring>

// (draw & 0x7FFFFF) x 2^-23: a float in [0, 1).
inline float RandomToUnit(uint32_t draw)
{
    return float(draw & 0x7FFFFFu) * (1.0f / 8388608.0f);
}

inline float RandomUnit(RandomGenerator& generator)
{
    return RandomToUnit(generator.NextUInt32());
}

// 0 at birth, 1 at death.
inline float NormalizedAge(const ParticleBuffer& particles, size_t i)
{
    return (particles.startLifetime[i] - particles.remainingLifetime[i]) / particles.startLifetime[i];
}

inline float EvaluateAtAge(const MinMaxCurve& curve, bool polynomial, const ParticleBuffer& particles, size_t i)
{
    const float t = NormalizedAge(particles, i);
    const float r = particles.randomValue[i];
    return polynomial ? curve.EvaluatePolynomial(t, r) : curve.EvaluateSlow(t, r);
}

// Three fixed weights of a particle: its random value, then two draws of a
// generator seeded with that float's bits.
inline void RandomTriple(float value, float out[3])
{
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof(bits));
    RandomGenerator generator(bits);
    out[0] = value;
    out[1] = RandomUnit(generator);
    out[2] = RandomUnit(generator);
}

// The part of |value| above limit is kept times (1 - dampen).
inline float Dampen(float value, float limit, float dampen)
{
    float a = std::fabs(value);
    if (!(a > limit))
        return value;
    a = limit + (a - limit) * (1.0f - dampen);
    return value < 0.0f ? -a : a;
}

// The matrix that takes a value given in one space to the simulation's
// space; false (and identity) when both agree.
bool SpaceConversion(bool simulationInWorld, bool valueInWorld, const Matrix4x4f& localToWorld, Matrix4x4f& out);

// Per channel floor(a x b / 255).
inline ColorRGBA32 MultiplyColor32(ColorRGBA32 a, ColorRGBA32 b)
{
    return ColorRGBA32(uint8_t(a.r * b.r / 255), uint8_t(a.g * b.g / 255), uint8_t(a.b * b.b / 255),
                       uint8_t(a.a * b.a / 255));
}

inline ColorRGBA32 EvaluateGradientColor32(const MinMaxGradient& gradient, float t, float r)
{
    return gradient.Evaluate(t, r).ToColor32();
}

// speed * scale + offset: 0 at range.x, 1 at range.y.
inline void RangeToScaleOffset(float lower, float upper, float& scale, float& offset)
{
    scale = 1.0f / (upper - lower);
    offset = -lower * scale;
}
