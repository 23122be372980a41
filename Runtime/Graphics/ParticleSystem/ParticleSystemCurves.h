#pragma once

// The two animated value types every particle module setting is made of:
// MinMaxCurve for scalars (a constant, a curve, a random blend of two curves
// or of two constants) and MinMaxGradient for colours (a colour, a gradient,
// a random blend of two colours or of two gradients). Short curves spanning
// 0..1 are also kept in dual-cubic form, so a module evaluates them per
// particle with one comparison and one cubic.

#include "Runtime/Filters/Misc/ParticleHelpers.h"
#include "Runtime/Math/AnimationCurve.h"
#include "Runtime/Math/Color.h"
#include "Runtime/Math/Gradient.h"
#include "Runtime/Serialize/SerializeTypes.h"
#include "Runtime/Serialize/SerializeUtility.h"

enum MinMaxCurveState
{
    kMinMaxCurveScalar = 0,
    kMinMaxCurveCurve = 1,
    kMinMaxCurveTwoCurves = 2,
    kMinMaxCurveTwoScalars = 3
};

enum MinMaxGradientState
{
    kMinMaxGradientColor = 0,
    kMinMaxGradientGradient = 1,
    kMinMaxGradientTwoColors = 2,
    kMinMaxGradientTwoGradients = 3
};

// The curve's keys made constant at value, its cache invalidated, and the
// dual cubic built from it with factor 1.
void SetCurveConstant(AnimationCurve& curve, DualCubicCurve& target, float value);

struct MinMaxCurve
{
    DECLARE_SERIALIZE_NO_PPTR(MinMaxCurve)

    // Scalar 1, state Scalar; the max curve constant 1, the min curve 0.
    MinMaxCurve();

    // t: normalised time (0 at birth or cycle start, 1 at the end); r: the
    // blend between the two curves or constants, in [0, 1], usually the
    // particle's randomValue.
    float Evaluate(float t, float r) const;
    // The two forms modules choose between by polynomialReady.
    float EvaluatePolynomial(float t, float r) const
    {
        return r * maxPolynomial.Evaluate(t) + (1.0f - r) * minPolynomial.Evaluate(t);
    }
    float EvaluateSlow(float t, float r) const;
    float EvaluateAt(float t, float r) const { return polynomialReady ? EvaluatePolynomial(t, r) : EvaluateSlow(t, r); }

    // Rebuilds both dual cubics; after every change of the keys or scalar.
    void RebuildPolynomials();

    // The state value as stored (0..3; anything else evaluates like Curve).
    int GetState() const { return minMaxState; }
    void SetState(int state) { minMaxState = SInt16(state); }

    DualCubicCurve maxPolynomial;
    DualCubicCurve minPolynomial;
    float scalar;
    SInt16 minMaxState;
    bool polynomialReady;
    // Evaluation caches its segment: a curve is only ever evaluated by the
    // one job (or the main thread) that owns its particle system.
    mutable AnimationCurve maxCurve;
    mutable AnimationCurve minCurve;
};

// a + ((b - a) * w) / 256 per 8-bit channel, w in 0..255.
inline ColorRGBA32 LerpColor32(ColorRGBA32 a, ColorRGBA32 b, int w)
{
    ColorRGBA32 out;
    Color32Lerp(out, a, b, uint32_t(w));
    return out;
}

struct MinMaxGradient
{
    DECLARE_SERIALIZE_NO_PPTR(MinMaxGradient)

    // Both gradients reset (white), both colours opaque white, state Color.
    MinMaxGradient();

    ColorRGBAf Evaluate(float t, float r) const;
    int GetState() const { return minMaxState; }
    void SetState(int state) { minMaxState = SInt16(state); }

    Gradient maxGradient;
    Gradient minGradient;
    ColorRGBA32 minColor;
    ColorRGBA32 maxColor;
    SInt16 minMaxState;
};

template<class TransferFunction>
void MinMaxCurve::Transfer(TransferFunction& transfer)
{
    transfer.Transfer(scalar, "scalar");
    transfer.Transfer(maxCurve, "maxCurve");
    transfer.Transfer(minCurve, "minCurve");
    transfer.Transfer(minMaxState, "minMaxState");
    transfer.Align();
    if (transfer.IsReading())
        RebuildPolynomials();
}

template<class TransferFunction>
void MinMaxGradient::Transfer(TransferFunction& transfer)
{
    transfer.Transfer(maxGradient, "maxGradient");
    transfer.Transfer(minGradient, "minGradient");
    transfer.Transfer(minColor, "minColor");
    transfer.Transfer(maxColor, "maxColor");
    transfer.Transfer(minMaxState, "minMaxState");
    transfer.Align();
}
