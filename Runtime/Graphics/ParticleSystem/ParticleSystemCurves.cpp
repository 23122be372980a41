/*
 * Evaluates the curve and gradient settings and prepares the fast form of the curves.
 * RebuildPolynomials bakes keys and scalar into two dual cubics and records success in
 * polynomialReady, by which Evaluate picks the cubic or the keyframe path. In blends, r of 1 gives
 * the max side and 0 the min side.
 */
#include "Runtime/Graphics/ParticleSystem/ParticleSystemCurves.h"

#include <cmath>

namespace
{
// The shape MakeConstantCurve writes through.
struct CurveKeysWriter
{
    AnimationCurve& curve;

    void SetKeys(const CurveKey* keys, int count)
    {
        Keyframe frames[2];
        for (int i = 0; i < count && i < 2; ++i)
        {
            frames[i].time = keys[i].time;
            frames[i].value = keys[i].value;
            frames[i].inSlope = keys[i].inSlope;
            frames[i].outSlope = keys[i].outSlope;
        }
        curve.Assign(frames, frames + count);
    }
    void InvalidateCache() { curve.InvalidateCache(); }
    int GetKeyCount() const { return curve.GetKeyCount(); }
    const Keyframe& GetKey(int i) const { return curve.GetKey(i); }
};

// An empty curve counts as the constant 0.
float FirstKeyValue(const AnimationCurve& curve)
{
    return curve.GetKeyCount() > 0 ? curve.GetKey(0).value : 0.0f;
}
} // namespace

void SetCurveConstant(AnimationCurve& curve, DualCubicCurve& target, float value)
{
    CurveKeysWriter writer{curve};
    MakeConstantCurve(writer, target, value);
}

// polynomialReady starts false, so the curve states use the keyframe path until RebuildPolynomials
// succeeds.
MinMaxCurve::MinMaxCurve() : scalar(1.0f), minMaxState(kMinMaxCurveScalar), polynomialReady(false)
{
    SetCurveConstant(maxCurve, maxPolynomial, 1.0f);
    SetCurveConstant(minCurve, minPolynomial, 0.0f);
}

float MinMaxCurve::Evaluate(float t, float r) const
{
    if (minMaxState == kMinMaxCurveScalar)
        return scalar;
    if (minMaxState == kMinMaxCurveTwoScalars)
    {
        // Each constant is the scalar times the curve's first key; t plays no part. With scalar 5,
        // first keys 1 and 0.4 and r 0.25, the result is 0.25 * 5 + 0.75 * 2 = 2.75.
        const float a = scalar * FirstKeyValue(maxCurve);
        const float b = scalar * FirstKeyValue(minCurve);
        return r * a + (1.0f - r) * b;
    }
    if (polynomialReady)
        return EvaluatePolynomial(t, r);
    return EvaluateSlow(t, r);
}

float MinMaxCurve::EvaluateSlow(float t, float r) const
{
    // The scalar is applied here because the raw keys lack it, unlike the cubics.
    const float v = scalar * maxCurve.Evaluate(t);
    if (minMaxState == kMinMaxCurveTwoCurves)
        return r * v + (1.0f - r) * (scalar * minCurve.Evaluate(t));
    return v;
}

void MinMaxCurve::RebuildPolynomials()
{
    bool ok = BuildDualCubicFromCurve(maxPolynomial, maxCurve, scalar);
    if (ok)
    {
        // A single curve fills both cubics, so the blend gives the same value for any r. Switching
        // to two curves therefore needs a rebuild as well.
        const bool useMin = minMaxState == kMinMaxCurveTwoCurves || minMaxState == kMinMaxCurveTwoScalars;
        ok = BuildDualCubicFromCurve(minPolynomial, useMin ? minCurve : maxCurve, scalar);
    }
    polynomialReady = ok;
}

MinMaxGradient::MinMaxGradient()
    : minColor(255, 255, 255, 255), maxColor(255, 255, 255, 255), minMaxState(kMinMaxGradientColor)
{
}

ColorRGBAf MinMaxGradient::Evaluate(float t, float r) const
{
    switch (minMaxState)
    {
    case kMinMaxGradientColor:
        return maxColor.ToColorf();
    case kMinMaxGradientTwoColors:
        // r is rounded to a weight in 0..255: 0.5 gives floor(128.0) = 128.
        return LerpColor32(minColor, maxColor, int(std::floor(r * 255.0f + 0.5f))).ToColorf();
    case kMinMaxGradientTwoGradients:
    {
        const ColorRGBAf a = minGradient.Evaluate(t).ToColorf();
        const ColorRGBAf b = maxGradient.Evaluate(t).ToColorf();
        return a * (1.0f - r) + b * r;
    }
    // Unknown states are treated as a single gradient.
    default:
        return maxGradient.Evaluate(t).ToColorf();
    }
}
