/*
 * Counts the particles due in a time window by adding the rate's fractional amount to a carry and
 * then adding the bursts that fall inside the window. The carry lives in the caller's
 * EmissionState, so one state has to follow one emitter from window to window. Accumulate
 * overwrites the count, which is why bursts are added after it.
 */
#include "Runtime/Graphics/ParticleSystem/EmissionModule.h"

#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/Word.h"

#include <algorithm>
#include <cmath>

namespace
{
// A window's count stays far from the int range however large the rate.
const float kMaxWindowCount = 1073741824.0f;

void Accumulate(EmissionState& state, float amount, EmissionCount& result)
{
    state.invAmount = amount >= 0.0001f ? 1.0f / amount : 1.0f;
    state.carry += amount;
    // A carry of 0.75 plus an amount of 1.5 makes 2.25: two particles now, 0.25 kept. Anything
    // above the cap also stays in the carry.
    const float whole = std::min(std::floor(state.carry), kMaxWindowCount);
    result.count = whole > 0.0f ? int(whole) : 0;
    state.carry -= float(result.count);
    result.rateCount = result.count;
}
} // namespace

EmissionData::EmissionData() : type(kEmissionTypeTime), burstCount(0)
{
    rate.scalar = 1.0f;
    rate.SetState(kMinMaxCurveScalar);
    for (int i = 0; i < kMaxBursts; ++i)
    {
        burstTime[i] = 0.0f;
        burstParticleCount[i] = 30;
    }
}

float EmissionRateAmount(const EmissionData& data, float cycleLength, float end, float span)
{
    // The rate is sampled once, at the window's end, and applied to the whole span.
    return span * std::max(data.rate.Evaluate(end / cycleLength, 1.0f), 0.0f);
}

int EmissionBurstsBetween(const EmissionData& data, float from, float to)
{
    int count = 0;
    const int bursts = std::min<int>(data.burstCount, EmissionData::kMaxBursts);
    // The half-open range counts a burst on the border of two adjoining windows once, in the later
    // one.
    for (int i = 0; i < bursts; ++i)
        if (from <= data.burstTime[i] && data.burstTime[i] < to)
            count += data.burstParticleCount[i];
    return count;
}

EmissionCount EmitCount(const EmissionData& data, EmissionState& state, const Vector3f& emitterVelocity, float t0,
                        float t1, float dt, float cycleLength)
{
    EmissionCount result = {0, 0};
    if (data.type == kEmissionTypeDistance)
    {
        // Speed times dt is the distance moved. This mode returns before the bursts, so it has
        // none.
        Accumulate(state, EmissionRateAmount(data, cycleLength, t1, dt) * Magnitude(emitterVelocity), result);
        return result;
    }
    const float a = std::max(t0, 0.0f);
    const float b = std::max(t1, 0.0f);
    // Times running backwards mean that the cycle restarted within the window. For a cycle of 5, a
    // window from 4.9 to 0.1 adds 0.1 at the start of the cycle and 0.1 at its end.
    const bool wrapped = a > b;
    float amount = 0.0f, end = b;
    if (wrapped)
    {
        amount = EmissionRateAmount(data, cycleLength, b, b);
        end = cycleLength;
    }
    amount += EmissionRateAmount(data, cycleLength, end, end - a);
    Accumulate(state, amount, result);
    float upper = b;
    if (wrapped)
    {
        result.count += EmissionBurstsBetween(data, 0.0f, b);
        // The small excess lets a burst set exactly at the cycle's end fire despite the open upper
        // bound.
        upper = cycleLength + 0.0001f;
    }
    result.count += EmissionBurstsBetween(data, a, upper);
    return result;
}

void EmissionModule::Validate()
{
    // The negated test also turns NaN into 0.
    if (!(m_Data.rate.scalar > 0.0f))
        m_Data.rate.scalar = 0.0f;
    m_Data.rate.RebuildPolynomials();
    if (m_Data.burstCount > EmissionData::kMaxBursts)
    {
        ErrorString(Format("A particle system's emission names %d bursts; only %d are stored, the others are ignored",
                           int(m_Data.burstCount), int(EmissionData::kMaxBursts)));
        m_Data.burstCount = EmissionData::kMaxBursts;
    }
    // EmitCount's windows never begin below 0, so a negative burst time would never be reached.
    for (int i = 0; i < m_Data.burstCount; ++i)
        if (!(m_Data.burstTime[i] > 0.0f))
            m_Data.burstTime[i] = 0.0f;
}
