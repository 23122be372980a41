#pragma once

// How many particles a system emits in one emission window: a rate (per second
// of cycle time, or per unit the emitter moved) and at most four timed bursts.
// The caller's EmissionState keeps the leftover fraction for the next window.
// The same counting serves the system's own emission and the sub-emitter
// events, which count with a copy of the target's EmissionData.

#include "Runtime/Graphics/ParticleSystem/ParticleSystemCurves.h"
#include "Runtime/Graphics/ParticleSystem/ParticleSystemModule.h"
#include "Runtime/Math/Vector3.h"

enum EmissionType
{
    kEmissionTypeTime = 0,
    kEmissionTypeDistance = 1
};

struct EmissionData
{
    enum { kMaxBursts = 4 };

    EmissionData();

    int type;
    MinMaxCurve rate;
    float burstTime[kMaxBursts];
    UInt16 burstParticleCount[kMaxBursts];
    UInt8 burstCount;
};

// The caller's carry between windows: 1 / the particles of the last window
// (1 below 1e-4) and the fraction of a particle not yet emitted.
struct EmissionState
{
    float invAmount = 0.0f;
    float carry = 0.0f;
};

struct EmissionCount
{
    int count;      // particles of the window
    int rateCount;  // the first rateCount of them came from the rate, the rest are bursts
};

// Emission count for the cycle-time window [t0, t1], dt being its length.
EmissionCount EmitCount(const EmissionData& data, EmissionState& state, const Vector3f& emitterVelocity, float t0,
                        float t1, float dt, float cycleLength);
// span x max(rate at end / cycleLength with weight 1, 0).
float EmissionRateAmount(const EmissionData& data, float cycleLength, float end, float span);
// The counts of the first burstCount bursts whose time t is in [from, to).
int EmissionBurstsBetween(const EmissionData& data, float from, float to);

class EmissionModule : public ParticleSystemModule
{
    DECLARE_PARTICLE_MODULE_NO_PPTR(EmissionModule)

    // Enabled from construction.
    EmissionModule() : ParticleSystemModule(true) {}

    // The rate's scalar becomes 0 unless positive; the burst times in use
    // likewise; a stored burst count above 4 is refused (reported, and only
    // the four stored bursts are used).
    void Validate() override;

    const EmissionData& GetEmissionData() const { return m_Data; }
    EmissionData& GetEmissionData() { return m_Data; }
    int GetType() const { return m_Data.type; }

private:
    EmissionData m_Data;
};

template<class TransferFunction>
void EmissionModule::Transfer(TransferFunction& transfer)
{
    TransferEnabled(transfer);
    transfer.Transfer(m_Data.type, "m_Type");
    transfer.Transfer(m_Data.rate, "rate");
    static const char* const kCountNames[] = {"cnt0", "cnt1", "cnt2", "cnt3"};
    static const char* const kTimeNames[] = {"time0", "time1", "time2", "time3"};
    for (int i = 0; i < EmissionData::kMaxBursts; ++i)
        transfer.Transfer(m_Data.burstParticleCount[i], kCountNames[i]);
    for (int i = 0; i < EmissionData::kMaxBursts; ++i)
        transfer.Transfer(m_Data.burstTime[i], kTimeNames[i]);
    transfer.Transfer(m_Data.burstCount, "m_BurstCount");
    transfer.Align();
}
