// The legacy emitter: the class can make no emitter, the list of emitters is
// walked once per frame, and a concrete kind (a test one) emits by rate or in
// one shot within its capacity.

#include "Runtime/Graphics/ParticleSystem/Tests/ParticleTestSupport.h"

namespace
{
TestEmitter& AddEmitter(Ordel::GameObject& gameObject)
{
    return *static_cast<TestEmitter*>(AddComponent(gameObject, ClassID(TestEmitter)));
}
} // namespace

TEST_F(ParticleTest, TheEmitterClassMakesNothing)
{
    EXPECT_EQ(nullptr, Object::Produce(ClassID(ParticleEmitter)));
    EXPECT_TRUE(Object::ClassIDToRTTI(ClassID(ParticleEmitter))->isAbstract);
}

TEST_F(ParticleTest, ContinuousEmittersCarryFractionsBetweenFrames)
{
    // The generator is static, so resetting it makes the run independent of emitters that drew
    // from it in earlier tests.
    ParticleEmitter::ResetRandomGenerator();
    TestEmitter& emitter = AddEmitter(MakeObject("Steady"));
    emitter.SetEmissionRates(10.0f, 10.0f);
    // A particle may live 2 s, longer than the 0.96 s simulated below, so none dies and the list
    // can only grow.
    emitter.SetMaxEnergy(2.0f);
    emitter.SetEmit(true);
    EXPECT_EQ(1u, ParticleEmitter::GetEmitterListSize());
    ParticleEmitter::UpdateAllEmitters(0.00005f);
    EXPECT_EQ(0u, emitter.GetParticles().size()) << "below 1e-4 s nothing runs";
    int emittedFrames = 0;
    size_t before = 0;
    for (int frame = 0; frame < 60; ++frame)
    {
        ParticleEmitter::UpdateAllEmitters(0.016f);
        // This adds one for each frame in which the list grew. At 10 per second a frame of 0.016 s
        // earns 0.16 of a particle, and 60 frames earn 9.6. Nine whole ones appear in nine
        // different frames and the last 0.6 stays carried. Dropping the fraction each frame would
        // emit nothing at all.
        emittedFrames += emitter.GetParticles().size() > before;
        before = emitter.GetParticles().size();
    }
    EXPECT_EQ(9u, emitter.GetParticles().size());
    EXPECT_EQ(9, emittedFrames);
    EXPECT_TRUE(emitter.GetParticleInfo().hadEverEmitted);
    emitter.ClearParticles();
    EXPECT_EQ(0u, emitter.GetParticles().size());
}

TEST_F(ParticleTest, OneShotEmittersEmitOnlyWhenEmptyAndWithinTheCap)
{
    TestEmitter& emitter = AddEmitter(MakeObject("Shot"));
    emitter.SetOneShot(true);
    // One shot takes the rate as a plain amount: scaled by the 0.02 s frame it would give only
    // 400, yet the list is expected to fill to the cap. The second update then finds particles
    // present and adds none.
    emitter.SetEmissionRates(20000.0f, 20000.0f);
    emitter.SetEmit(true);
    ParticleEmitter::UpdateAllEmitters(0.02f);
    EXPECT_EQ(size_t(ParticleEmitter::kMaxParticles), emitter.GetParticles().size());
    ParticleEmitter::UpdateAllEmitters(0.02f);
    EXPECT_EQ(size_t(ParticleEmitter::kMaxParticles), emitter.GetParticles().size());

    // Disabled, or on an inactive game object, it does nothing.
    emitter.ClearParticles();
    emitter.SetEnabled(false);
    ParticleEmitter::UpdateAllEmitters(0.02f);
    EXPECT_EQ(0u, emitter.GetParticles().size());
    emitter.SetEnabled(true);
    emitter.GetGameObjectPtr()->Deactivate();
    emitter.SetEmit(false);
    // The list is shared by the whole class, so an emitter left in it would also upset the size
    // checked by the other tests.
    EXPECT_EQ(0u, ParticleEmitter::GetEmitterListSize());
}

TEST_F(ParticleTest, SwitchingEmissionOnAddsNoEmitterMotion)
{
    Ordel::GameObject& moving = MakeObject("Moving");
    TestEmitter& emitter = AddEmitter(moving);
    emitter.SetStartVelocities(Vector3f::zero, Vector3f::zero, 1.0f);
    emitter.SetEmissionRates(100.0f, 100.0f);
    // The object jumps 10 units while emission is off. Measured from the old position, the first
    // update would see 10 / 0.1 = 100 units per second, so switching on has to take the current
    // position as the starting point. The later move of 1 unit in 0.1 s gives the expected 10.
    moving.GetTransformPtr()->SetPosition(Vector3f(10, 0, 0));
    emitter.SetEmit(true);
    ParticleEmitter::UpdateAllEmitters(0.1f);
    EXPECT_EQ(Vector3f::zero, emitter.lastVelocity);
    moving.GetTransformPtr()->SetPosition(Vector3f(11, 0, 0));
    ParticleEmitter::UpdateAllEmitters(0.1f);
    EXPECT_TRUE(CompareApproximately(Vector3f(10, 0, 0), emitter.lastVelocity, 1e-4f));
}
