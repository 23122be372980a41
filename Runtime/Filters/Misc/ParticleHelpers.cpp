/*
 * Turns curves of up to three keys into the form DualCubicCurve::Evaluate reads. BuildDualCubic
 * checks the keys with CurveFitsDualCubic, then takes each segment's polynomial from
 * ComputeSegmentCubic and scales it. No state is kept between calls.
 */
#include "Runtime/Filters/Misc/ParticleHelpers.h"

#include <limits>

void ComputeSegmentCubic(const CurveKey& left, const CurveKey& right, float out[4])
{
    const float m0 = left.outSlope, m1 = right.inSlope;
    if (m0 == std::numeric_limits<float>::infinity() || m1 == std::numeric_limits<float>::infinity())
    {
        out[0] = out[1] = out[2] = 0.0f;
        out[3] = left.value;
        return;
    }
    float dx = right.time - left.time;
    // Keys at the same time would otherwise divide by zero below. From (0, 0) to (1, 1) with flat
    // slopes the result is -2, 3, 0, 0.
    if (dx < 0.0001f)
        dx = 0.0001f;
    const float dy = right.value - left.value;
    out[0] = (dx * m0 + dx * m1 - 2.0f * dy) / (dx * dx * dx);
    out[1] = (3.0f * dy - 2.0f * dx * m0 - dx * m1) / (dx * dx);
    out[2] = m0;
    out[3] = left.value;
}

bool CurveFitsDualCubic(const CurveKey* keys, int count)
{
    if (count > 3)
        return false;
    if (count <= 1)
        return true;
    return std::fabs(keys[0].time) < 0.0001f && std::fabs(keys[count - 1].time - 1.0f) < 0.0001f;
}

bool BuildDualCubic(DualCubicCurve& out, const CurveKey* keys, int count, float scale)
{
    if (!CurveFitsDualCubic(keys, count))
        return false;
    DualCubicCurve result = {0, 0, 0, 0, 0, 0, 0, 0, 1.0f};
    if (count == 1)
    {
        result.d0 = result.d1 = keys[0].value * scale;
        out = result;
        return true;
    }
    if (count >= 2)
    {
        float segment[4];
        ComputeSegmentCubic(keys[0], keys[1], segment);
        result.a0 = segment[0];
        result.b0 = segment[1];
        result.c0 = segment[2];
        result.d0 = segment[3];
        if (count == 3)
        {
            ComputeSegmentCubic(keys[1], keys[2], segment);
            result.split = keys[1].time;
        }
        // With two keys, segment still holds the first cubic and split stays 1, so both halves
        // match.
        result.a1 = segment[0];
        result.b1 = segment[1];
        result.c1 = segment[2];
        result.d1 = segment[3];
        // split is a time, so the scale leaves it alone.
        float* coefficients = &result.a0;
        for (int i = 0; i < 8; ++i)
            coefficients[i] *= scale;
    }
    out = result;
    return true;
}
