/*
 * Evaluates curves and gradients per particle, by age or by speed, to drive rotation, colour, size
 * and sheet frame. The rotation modules add to the angular velocity during simulation. The
 * UpdateRender methods leave the particles alone and write to arrays that need an element for each
 * particle. Colours and sizes are multiplied in, so those arrays must hold starting values and
 * several modules can stack; sheet frames are overwritten.
 */
#include "Runtime/Graphics/ParticleSystem/LifetimeModules.h"

#include "Runtime/Graphics/ParticleSystem/ParticleModuleHelpers.h"

#include <algorithm>
#include <cmath>

namespace
{
// The speed of particle i mapped into [0, 1] by scale and offset.
float SpeedTime(const ParticleBuffer& particles, size_t i, float scale, float offset)
{
    // The sum includes what other modules added in this step, so the result depends on their
    // having run. With scale 0.25 and offset -0.5, speed 3 gives 0.25, while speeds below 2 clamp
    // to 0 and above 6 to 1.
    const float speed = Magnitude(particles.velocity[i] + particles.lifetimeVelocity[i]);
    return clamp01(speed * scale + offset);
}

float PositiveOrZero(float f)
{
    // NaN fails the comparison too and becomes 0.
    return f > 0.0f ? f : 0.0f;
}
} // namespace

void RotationModule::Update(ParticleBuffer& particles, size_t from, size_t to) const
{
    // Read once, since the curve does not change during the loop.
    const bool polynomial = curve.polynomialReady;
    for (size_t i = from; i < to; ++i)
        particles.angularVelocity[i] += EvaluateAtAge(curve, polynomial, particles, i);
}

void RotationBySpeedModule::Validate()
{
    // Keeps the lower end and raises the upper: (5, 3) becomes (5, 5.001). A range without width
    // could not be mapped onto 0 to 1.
    if (!(range.x + 0.001f < range.y))
        range.y = range.x + 0.001f;
}

void RotationBySpeedModule::Update(ParticleBuffer& particles, size_t from, size_t to) const
{
    float scale, offset;
    RangeToScaleOffset(range.x, range.y, scale, offset);
    const bool polynomial = curve.polynomialReady;
    for (size_t i = from; i < to; ++i)
    {
        const float t = SpeedTime(particles, i, scale, offset);
        const float r = particles.randomValue[i];
        particles.angularVelocity[i] += polynomial ? curve.EvaluatePolynomial(t, r) : curve.EvaluateSlow(t, r);
    }
}

void ColorModule::UpdateRender(const ParticleBuffer& particles, ColorRGBA32* colors) const
{
    for (size_t i = 0; i < particles.Count(); ++i)
        colors[i] = MultiplyColor32(colors[i], EvaluateGradientColor32(gradient, NormalizedAge(particles, i), particles.randomValue[i]));
}

void ColorBySpeedModule::Validate()
{
    // Here the upper end stays and the lower one gives way, so (5, 3) becomes (2.999, 3).
    if (range.y - 0.001f < range.x)
        range.x = range.y - 0.001f;
}

void ColorBySpeedModule::UpdateRender(const ParticleBuffer& particles, ColorRGBA32* colors) const
{
    float scale, offset;
    RangeToScaleOffset(range.x, range.y, scale, offset);
    for (size_t i = 0; i < particles.Count(); ++i)
    {
        const float t = SpeedTime(particles, i, scale, offset);
        colors[i] = MultiplyColor32(colors[i], EvaluateGradientColor32(gradient, t, particles.randomValue[i]));
    }
}

void SizeModule::UpdateRender(const ParticleBuffer& particles, float* sizes) const
{
    const bool polynomial = curve.polynomialReady;
    // A curve may dip below zero; clamping the factor keeps it from flipping the sign of a size.
    for (size_t i = 0; i < particles.Count(); ++i)
        sizes[i] *= PositiveOrZero(EvaluateAtAge(curve, polynomial, particles, i));
}

void SizeBySpeedModule::Validate()
{
    if (range.y - 0.001f < range.x)
        range.x = range.y - 0.001f;
}

void SizeBySpeedModule::UpdateRender(const ParticleBuffer& particles, float* sizes) const
{
    float scale, offset;
    RangeToScaleOffset(range.x, range.y, scale, offset);
    const bool polynomial = curve.polynomialReady;
    for (size_t i = 0; i < particles.Count(); ++i)
    {
        const float t = SpeedTime(particles, i, scale, offset);
        const float r = particles.randomValue[i];
        sizes[i] *= PositiveOrZero(polynomial ? curve.EvaluatePolynomial(t, r) : curve.EvaluateSlow(t, r));
    }
}

UVModule::UVModule()
    : ParticleSystemModule(false), tilesX(1), tilesY(1), animationType(kWholeSheet), rowIndex(0), cycles(1.0f),
      randomRow(true)
{
}

void UVModule::Validate()
{
    animationType = std::min(std::max(animationType, 0), 1);
    if (!(tilesX > 1))
        tilesX = 1;
    if (!(tilesY > 1))
        tilesY = 1;
    // Whole cycles only: 2.7 becomes 2, while 0.5 and NaN become 1.
    float whole = std::trunc(cycles);
    if (!(whole >= 1.0f))
        whole = 1.0f;
    cycles = whole;
    // Relies on tilesY having been corrected above, so that tilesY - 1 is at least 0. With 4 rows,
    // index 9 becomes 3.
    rowIndex = rowIndex < 0 ? 0 : std::min(rowIndex, tilesY - 1);
    frameOverTime.scalar = std::min(std::max(frameOverTime.scalar, 0.0f), 1.0f);
    frameOverTime.RebuildPolynomials();
}

void UVModule::UpdateRender(const ParticleBuffer& particles, float* sheetFrames) const
{
    const bool singleRow = animationType == kSingleRow;
    // For a single row this is one row's share of the sheet, 1 / tilesY.
    const float rowHeight = singleRow ? float(tilesX) * (1.0f / float(tilesX * tilesY)) : 1.0f;
    for (size_t i = 0; i < particles.Count(); ++i)
    {
        const float c = frameOverTime.Evaluate(NormalizedAge(particles, i), particles.randomValue[i]);
        float f = c * cycles;
        // Keeps the fraction within the current cycle: a curve value of 0.75 over 2 cycles is 1.5,
        // which gives 0.5.
        f -= std::floor(f);
        if (!singleRow)
        {
            sheetFrames[i] = f;
            continue;
        }
        // The fixed row is the stored row itself (a row count times its
        // fraction of the sheet can round below the row in single precision).
        const float row = randomRow ? std::floor(particles.randomValue[i] * float(tilesY)) : float(rowIndex);
        // A random row comes from the particle's stored random value, so it stays the same from
        // frame to frame: 0.6 with 4 rows picks row 2.
        const float base = rowHeight * row;
        // Blends from the row's start to its end. With 4 rows, row 2 and f = 0.5, base is 0.5 and
        // the result 0.5 * 0.75 + 0.5 * 0.5 = 0.625.
        sheetFrames[i] = f * (base + rowHeight) + (1.0f - f) * base;
    }
}
