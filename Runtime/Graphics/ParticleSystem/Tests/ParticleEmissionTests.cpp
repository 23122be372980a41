// Emission and the update: the counting of rate and bursts per window, the
// particle counts of a system after given frames (bursts, lifetime, the
// particle limit), byte-identical runs with a fixed seed, step sizes, start
// delay, the end of a non-looping cycle, and play, stop and clear.

#include "Runtime/Graphics/ParticleSystem/Tests/ParticleTestSupport.h"
#include "Runtime/Threads/JobScheduler.h"
#include "Tests/World/CoreWorld.h"

#include "Runtime/Serialize/TransferFunctions/BinaryReadTransfer.h"
#include "Runtime/Utilities/Tests/LogCapture.h"

namespace
{
EmissionData RateData(float rate)
{
    EmissionData data;
    data.rate.scalar = rate;
    data.rate.RebuildPolynomials();
    return data;
}

void AddBurst(EmissionData& data, float time, int count)
{
    data.burstTime[data.burstCount] = time;
    data.burstParticleCount[data.burstCount] = UInt16(count);
    ++data.burstCount;
}
} // namespace

TEST(Emission, RateCarriesFractionsAcrossWindows)
{
    const EmissionData data = RateData(10.0f);
    EmissionState state;
    int counts[8];
    for (int i = 0; i < 8; ++i)
    {
        counts[i] = EmitCount(data, state, Vector3f::zero, 0.025f * i, 0.025f * (i + 1), 0.025f, 5.0f).count;
        EXPECT_FLOAT_EQ(4.0f, state.invAmount);
    }
    const int expected[8] = {0, 0, 0, 1, 0, 0, 0, 1};
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(expected[i], counts[i]) << i;
    EXPECT_NEAR(0.0f, state.carry, 1e-5f);
}

TEST(Emission, BurstsFireInTheWindowThatHoldsThem)
{
    EmissionData data = RateData(0.0f);
    AddBurst(data, 1.0f, 7);
    AddBurst(data, 0.0f, 30);
    EmissionState state;
    // Rate 0: invAmount 1, no rate particles; the burst at 0 fires in the first window.
    EmissionCount first = EmitCount(data, state, Vector3f::zero, 0.0f, 0.5f, 0.5f, 2.0f);
    EXPECT_EQ(30, first.count);
    EXPECT_EQ(0, first.rateCount);
    EXPECT_EQ(1.0f, state.invAmount);
    EXPECT_EQ(0, EmitCount(data, state, Vector3f::zero, 0.5f, 1.0f, 0.5f, 2.0f).count) << "from <= 1.0 < to";
    EXPECT_EQ(7, EmitCount(data, state, Vector3f::zero, 1.0f, 1.5f, 0.5f, 2.0f).count);
    // A window that wraps past the end of a looping cycle fires the burst at 0 again.
    EXPECT_EQ(30, EmitCount(data, state, Vector3f::zero, 1.75f, 0.25f, 0.5f, 2.0f).count);
    data.burstCount = 0;
    EXPECT_EQ(0, EmitCount(data, state, Vector3f::zero, 0.0f, 2.0f, 2.0f, 2.0f).count);
}

TEST(Emission, DistanceEmittersCountTravelAndIgnoreBursts)
{
    EmissionData data = RateData(2.0f);
    data.type = kEmissionTypeDistance;
    AddBurst(data, 0.0f, 30);
    EmissionState state;
    EXPECT_EQ(0, EmitCount(data, state, Vector3f::zero, 0.0f, 1.0f, 1.0f, 5.0f).count);
    // 2 per unit, 5 units per second for half a second.
    EXPECT_EQ(5, EmitCount(data, state, Vector3f(0, 5, 0), 0.0f, 0.5f, 0.5f, 5.0f).count);
}

TEST(Emission, ValidationClampsRatesBurstTimesAndRefusesExtraBursts)
{
    EmissionModule module;
    EmissionData& data = module.GetEmissionData();
    data.rate.scalar = -3.0f;
    data.burstCount = 9;
    data.burstTime[1] = -2.0f;
    LogCapture log;
    module.Validate();
    EXPECT_EQ(0.0f, data.rate.scalar);
    EXPECT_EQ(EmissionData::kMaxBursts, data.burstCount);
    EXPECT_EQ(0.0f, data.burstTime[1]);
    EXPECT_EQ(1u, log.Count(kError));
    // The count never reads past the four stored bursts.
    EmissionState state;
    EXPECT_EQ(4 * 30, EmitCount(data, state, Vector3f::zero, 0.0f, 0.1f, 0.1f, 5.0f).count);
}

TEST(ParticleUpdate, StepSizesAndTheStartDelay)
{
    const struct
    {
        float dt, step;
    } steps[] = {{0.1f, 0.025f}, {0.03f, 0.03f}, {0.05f, 0.025f}, {0.01f, 0.01f}};
    for (const auto& s : steps)
        EXPECT_FLOAT_EQ(s.step, ParticleSystem::StepSize(s.dt, false)) << s.dt;
    float delay = 1.0f, amount = 0.25f;
    ParticleSystem::ConsumeDelay(delay, amount);
    EXPECT_EQ(0.75f, delay);
    EXPECT_EQ(0.0f, amount);
    delay = 0.1f;
    amount = 0.25f;
    ParticleSystem::ConsumeDelay(delay, amount);
    EXPECT_EQ(0.0f, delay);
    EXPECT_FLOAT_EQ(0.15f, amount);
}

TEST_F(ParticleTest, CountsFollowRateBurstsLifetimeAndTheLimit)
{
    // 16 per second (particle k born at k/16 s), a burst of 5 at 0.5 s,
    // lifetime 0.7 s; frames of 1/64 s are exact in binary and no death
    // falls on a frame's end. The second system holds at most 10.
    auto configure = [](int limit) {
        return [limit](ParticleSystem& s) {
            MakeCountingSystem(s, 16.0f, 0.7f, limit);
            EmissionData& data = s.GetEmissionModule().GetEmissionData();
            data.burstTime[0] = 0.5f;
            data.burstParticleCount[0] = 5;
            data.burstCount = 1;
        };
    };
    ParticleSystem& open = MakeSystem("Open", configure(1000));
    ParticleSystem& capped = MakeSystem("Capped", configure(10));
    const float dt = 1.0f / 64.0f;
    const struct
    {
        int frames, open, capped;
    } checks[] = {
        {16, 4, 4},    // 0.25 s: the rate alone
        {16, 8, 8},    // 0.5 s
        {1, 13, 10},   // the burst's window; the limit drops 3 of it
        {15, 17, 10},  // 0.75 s: nothing has died, the limit keeps what was dropped dropped
        {80, 12, 10},  // 2 s: the burst died at 1.2 s, the rate's last 0.7 s live
    };
    for (const auto& check : checks)
    {
        Frames(check.frames, dt);
        EXPECT_EQ(check.open, open.GetParticleCount()) << "after " << check.frames;
        EXPECT_EQ(check.capped, capped.GetParticleCount()) << "after " << check.frames;
    }
}

TEST_F(ParticleTest, TwoRunsWithOneSeedGiveTheSameBytes)
{
    auto configure = [](ParticleSystem& s) {
        MakeCountingSystem(s, 200.0f, 0.8f);
        s.GetShapeModule().enabled = true;
        s.GetShapeModule().type = kShapeSphere;
        s.GetInitialModule().startSpeed.scalar = 3.0f;
        s.GetInitialModule().gravityModifier = 0.5f;
        s.GetRotationModule().enabled = true;
        s.GetSettings().moveWithTransform = false;
    };
    ParticleSystem& a = MakeSystem("A", configure, Vector3f(1, 2, 3));
    ParticleSystem& b = MakeSystem("B", configure, Vector3f(1, 2, 3));
    Frames(40, 0.05f);
    ASSERT_GT(a.GetParticleCount(), 100);
    EXPECT_EQ(BufferBytes(a.GetParticleBuffer()), BufferBytes(b.GetParticleBuffer()));
}

// A frame's update runs on the calling thread when it is little work and is
// shared out over the workers when it is much: either way every system is
// stepped once with the frame's time, so the bytes match those of a run
// without workers.
TEST_F(ParticleTest, SystemsGiveTheSameBytesOnTheCallingThreadAndSharedOut)
{
    struct Scene
    {
        int systems;
        int particles;
    };
    for (const Scene& scene : {Scene{3, 50}, Scene{12, 4000}})
    {
        std::vector<std::vector<unsigned char>> reference;
        for (int workers : {0, 3})
        {
            CreateJobScheduler(workers);
            std::vector<ParticleSystem*> systems;
            for (int i = 0; i < scene.systems; ++i)
                systems.push_back(&MakeSystem("S", [&](ParticleSystem& s) {
                    MakeCountingSystem(s, 6.0f * float(scene.particles), 1.0f, scene.particles);
                    s.GetSettings().randomSeed = 10 + i;
                    s.GetShapeModule().enabled = true;
                    s.GetInitialModule().startSpeed.scalar = 2.0f;
                }));
            Frames(30, 1.0f / 60.0f);
            for (int i = 0; i < scene.systems; ++i)
            {
                ASSERT_EQ(scene.particles, systems[size_t(i)]->GetParticleCount());
                if (workers == 0)
                    reference.push_back(BufferBytes(systems[size_t(i)]->GetParticleBuffer()));
                else
                    EXPECT_EQ(reference[size_t(i)], BufferBytes(systems[size_t(i)]->GetParticleBuffer()))
                        << scene.systems << " systems, system " << i;
            }
            DestroyAllGameObjects();
        }
    }
    DestroyJobScheduler();
}

TEST_F(ParticleTest, StartDelayPassesBeforeTheFirstParticle)
{
    ParticleSystem& system = MakeSystem("Delayed", [](ParticleSystem& s) {
        MakeCountingSystem(s, 0.0f, 5.0f);
        s.GetSettings().startDelay = 1.0f;
        EmissionData& data = s.GetEmissionModule().GetEmissionData();
        data.burstParticleCount[0] = 3;
        data.burstCount = 1;
    });
    Frames(4, 0.25f);
    EXPECT_EQ(0, system.GetParticleCount());
    Frames(1, 0.25f);
    EXPECT_EQ(3, system.GetParticleCount());
}

TEST_F(ParticleTest, ANonLoopingSystemStopsAndLeavesTheListWhenItsParticlesDie)
{
    ParticleSystem& system = MakeSystem("Once", [](ParticleSystem& s) {
        MakeCountingSystem(s, 10.0f, 0.5f);
        s.GetSettings().looping = false;
        s.GetSettings().lengthInSec = 2.0f;
    });
    Frames(81, 0.025f);
    EXPECT_TRUE(system.IsStopped());
    EXPECT_TRUE(system.IsPlaying());
    const int left = system.GetParticleCount();
    EXPECT_GT(left, 0);
    Frames(30, 0.025f);
    EXPECT_EQ(0, system.GetParticleCount());
    EXPECT_FALSE(system.IsPlaying());
    EXPECT_FALSE(system.IsInUpdateList());
}

// 64 per second in frames of 1/64 s: one particle per frame, exactly.
TEST_F(ParticleTest, PlayRestartsStopEndsEmissionClearEmpties)
{
    const float dt = 1.0f / 64.0f;
    ParticleSystem& system = MakeSystem("Played", [](ParticleSystem& s) { MakeCountingSystem(s, 64.0f, 10.0f); });
    Frames(10, dt);
    EXPECT_EQ(10, system.GetParticleCount());
    EXPECT_EQ(10 * dt, system.GetState().time);
    system.Play();
    EXPECT_EQ(0.0f, system.GetState().time);
    EXPECT_EQ(10, system.GetParticleCount()) << "the particles stay";
    system.Stop();
    Frames(10, dt);
    EXPECT_EQ(10, system.GetParticleCount());
    system.Clear();
    EXPECT_EQ(0, system.GetParticleCount());
    EXPECT_FALSE(system.IsInUpdateList());
    EXPECT_FALSE(system.IsPlaying());
    system.Play();
    Frames(4, dt);
    EXPECT_EQ(4, system.GetParticleCount());
}

TEST_F(ParticleTest, AnInactiveSystemKeepsItsParticles)
{
    const float dt = 1.0f / 64.0f;
    ParticleSystem& system = MakeSystem("Paused", [](ParticleSystem& s) { MakeCountingSystem(s, 64.0f, 10.0f); });
    Frames(5, dt);
    system.GetGameObjectPtr()->Deactivate();
    Frames(5, dt);
    EXPECT_EQ(5, system.GetParticleCount());
    EXPECT_FALSE(system.IsInUpdateList());
}

TEST_F(ParticleTest, ParticleLimitsAreClampedOnLoad)
{
    InitialModule module;
    module.maxNumParticles = -5;
    module.Validate();
    EXPECT_EQ(0, module.maxNumParticles);
    module.maxNumParticles = 2000000000;
    module.Validate();
    EXPECT_EQ(int(InitialModule::kMaxParticleLimit), module.maxNumParticles);
    // A system limited to none emits none, however large its bursts.
    ParticleSystem& system = MakeSystem("None", [](ParticleSystem& s) {
        MakeCountingSystem(s, 1000.0f, 1.0f, 0);
        s.GetEmissionModule().GetEmissionData().burstCount = 4;
    });
    Frames(3, 0.025f);
    EXPECT_EQ(0, system.GetParticleCount());
}

TEST_F(ParticleTest, ScriptParticlesAreReadAndWrittenWithinBothCounts)
{
    ParticleSystem& system = MakeSystem("Scripted", [](ParticleSystem& s) { MakeCountingSystem(s, 0.0f, 10.0f); });
    std::vector<ScriptParticle> records(5);
    for (size_t i = 0; i < records.size(); ++i)
    {
        records[i].size = float(i);
        records[i].remainingLifetime = i == 1 ? -1.0f : 2.0f;
        records[i].startLifetime = 2.0f;
    }
    system.SetParticles(records.data(), 5);
    ASSERT_EQ(4, system.GetParticleCount());
    std::vector<ScriptParticle> read(4);
    system.GetParticles(read.data(), 4);
    // The last record filled the hole of the one with a negative lifetime.
    const float sizes[4] = {0, 4, 2, 3};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(sizes[i], read[i].size) << i;
    EXPECT_TRUE(system.GetParticleBuffer().HasRotationAxis());
}
