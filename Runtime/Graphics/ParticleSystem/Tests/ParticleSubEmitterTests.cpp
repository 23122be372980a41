// Sub-emitters: births, deaths and collisions of a parent's particles start
// particles in the target systems; targets do not play on their own while
// fed, and may again once no system feeds them; references that form a
// cycle neither hang the prewarm nor the renderer's walks.

#include "Runtime/Graphics/ParticleSystem/Tests/ParticleTestSupport.h"

#include "Runtime/GameCode/DestroyObject.h"
#include "Runtime/Math/Quaternion.h"

namespace
{
// A target that emits a burst of `burst` particles at time 0 and a rate of 10.
void MakeTarget(ParticleSystem& s, int burst)
{
    MakeCountingSystem(s, 10.0f, 30.0f, 100000);
    EmissionData& data = s.GetEmissionModule().GetEmissionData();
    data.burstCount = 1;
    data.burstParticleCount[0] = UInt16(burst);
}

// A parent that emits `count` particles at once, living `lifetime` seconds.
void MakeParent(ParticleSystem& s, int count, float lifetime)
{
    MakeCountingSystem(s, 0.0f, lifetime);
    EmissionData& data = s.GetEmissionModule().GetEmissionData();
    data.burstCount = 1;
    data.burstParticleCount[0] = UInt16(count);
    s.GetSubModule().enabled = true;
}
} // namespace

TEST_F(ParticleTest, DeathsStartTheTargetsBurstAtTheDyingParticle)
{
    ParticleSystem& target = MakeSystem("Target", [](ParticleSystem& s) { MakeTarget(s, 30); });
    ParticleSystem& parent = MakeSystem("Parent", [&](ParticleSystem& s) {
        MakeParent(s, 10, 0.1f);
        s.GetInitialModule().startSpeed.scalar = 2.0f;
        s.GetSubModule().subEmitterDeath = PPtr<ParticleSystem>(&target);
    }, Vector3f(0, 5, 0));
    const float dt = 1.0f / 64.0f;
    Frames(1, dt);
    ASSERT_EQ(10, parent.GetParticleCount());
    // The target's own time-based emission has stopped: it is fed only.
    EXPECT_EQ(0, target.GetParticleCount());
    EXPECT_TRUE(target.IsSubEmitter());
    Frames(8, dt);
    EXPECT_EQ(0, parent.GetParticleCount());
    // A window of 1e-4 s gives the burst and no rate particle: 30 per death.
    EXPECT_EQ(300, target.GetParticleCount());
    // They start where the parents died, about 0.1 s along +z from (0, 5, 0).
    const ParticleBuffer& p = target.GetParticleBuffer();
    for (size_t i = 0; i < p.Count(); ++i)
        EXPECT_NEAR(0.2f, p.position[i].z, 0.05f) << i;
    // Play is ignored while the parent feeds it.
    target.Play();
    EXPECT_TRUE(target.IsStopped());
}

TEST_F(ParticleTest, BirthsFeedTheTargetAtItsRateForEveryLivingParticle)
{
    ParticleSystem& target = MakeSystem("Trail", [](ParticleSystem& s) { MakeTarget(s, 0); });
    ParticleSystem& parent = MakeSystem("Rocket", [&](ParticleSystem& s) {
        MakeParent(s, 4, 5.0f);
        s.GetSubModule().subEmitterBirth = PPtr<ParticleSystem>(&target);
    });
    Frames(65, 1.0f / 64.0f);
    ASSERT_EQ(4, parent.GetParticleCount());
    EXPECT_TRUE(parent.GetParticleBuffer().HasBirthEmitCarry());
    // Four particles for one second at 10 per second each (carried per particle).
    EXPECT_NEAR(40, target.GetParticleCount(), 4);
}

TEST_F(ParticleTest, CollisionsStartTheCollisionTarget)
{
    Ordel::GameObject& floor = MakeObject("Floor", Vector3f(0, 0, 0));
    ParticleSystem& target = MakeSystem("Splash", [](ParticleSystem& s) { MakeTarget(s, 3); });
    ParticleSystem& parent = MakeSystem("Rain", [&](ParticleSystem& s) {
        MakeParent(s, 5, 5.0f);
        s.GetInitialModule().startSpeed.scalar = 4.0f;
        s.GetSettings().moveWithTransform = false;
        s.GetSubModule().subEmitterCollision = PPtr<ParticleSystem>(&target);
        s.GetCollisionModule().enabled = true;
        s.GetCollisionModule().planes[0] = PPtr<Transform>(floor.GetTransformPtr());
    }, Vector3f(0, 1, 0));
    // Aim the rain down onto the floor.
    parent.GetGameObjectPtr()->GetTransformPtr()->SetRotation(AxisAngleToQuaternion(Vector3f(1, 0, 0), 3.14159265f / 2));
    parent.Play();
    Frames(32, 1.0f / 64.0f);
    EXPECT_EQ(5, parent.GetParticleCount()) << "bounced, alive";
    EXPECT_EQ(15, target.GetParticleCount());
}

TEST_F(ParticleTest, ATargetPlaysOnItsOwnAgainOnceNoSystemFeedsIt)
{
    ParticleSystem& target = MakeSystem("Target", [](ParticleSystem& s) { MakeTarget(s, 1); });
    ParticleSystem& parent = MakeSystem("Parent", [&](ParticleSystem& s) {
        MakeParent(s, 1, 5.0f);
        s.GetSubModule().subEmitterDeath = PPtr<ParticleSystem>(&target);
    });
    Frames(1, 0.02f);
    ASSERT_TRUE(target.IsSubEmitter());
    parent.GetSubModule().subEmitterDeath = PPtr<ParticleSystem>();
    Frames(1, 0.02f);
    EXPECT_FALSE(target.IsSubEmitter());
    target.Play();
    EXPECT_FALSE(target.IsStopped());
    Frames(1, 0.02f);
    EXPECT_GT(target.GetParticleCount(), 0);

    // The same when the feeding system goes.
    parent.GetSubModule().subEmitterDeath = PPtr<ParticleSystem>(&target);
    Frames(1, 0.02f);
    ASSERT_TRUE(target.IsSubEmitter());
    DestroyObjectHighLevel(parent.GetGameObjectPtr(), true);
    EXPECT_FALSE(target.IsSubEmitter());
}

TEST_F(ParticleTest, CyclesOfSubEmittersAreCut)
{
    ParticleSystem& a = MakeSystem("A", [](ParticleSystem& s) { MakeParent(s, 3, 0.05f); });
    ParticleSystem& b = MakeSystem("B", [](ParticleSystem& s) { MakeParent(s, 3, 0.05f); });
    a.GetSubModule().subEmitterDeath = PPtr<ParticleSystem>(&b);
    b.GetSubModule().subEmitterDeath = PPtr<ParticleSystem>(&a);
    a.GetSubModule().subEmitterBirth = PPtr<ParticleSystem>(&a);
    // The prewarm looks down the chain of targets: it ends.
    a.GetSettings().prewarm = true;
    a.GetSettings().looping = true;
    a.Play();
    // The renderer's walk visits each system once.
    EXPECT_EQ(a.GetParticleBuffer().Count() + b.GetParticleBuffer().Count(), ParticleSystemRenderer::CountTreeParticles(a));
    Frames(20, 0.02f);
    EXPECT_LE(a.GetParticleCount(), 1000);
}
