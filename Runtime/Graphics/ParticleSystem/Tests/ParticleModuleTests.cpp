// The modules one by one on buffers made in the test: start values and
// seeds, gravity, the velocity limit, forces and velocity over life in the
// right space, colour, size, rotation and the texture sheet.

#include "Runtime/Graphics/ParticleSystem/Tests/ParticleTestSupport.h"

#include "Runtime/Graphics/ParticleSystem/ParticleModuleHelpers.h"
#include "Runtime/Math/Quaternion.h"

#include <cmath>

namespace
{
const float kPi = 3.14159265f;

// One particle at rest, halfway through a life of 2 s.
void OneParticle(ParticleBuffer& particles, const Vector3f& velocity = Vector3f::zero, float randomValue = 0.5f)
{
    // The values below are all written on every call, so a test can call this again on the same
    // buffer to start afresh without traces of the previous step.
    particles.Resize(1);
    particles.position[0] = Vector3f::zero;
    particles.velocity[0] = velocity;
    particles.lifetimeVelocity[0] = Vector3f::zero;
    particles.rotation[0] = particles.angularVelocity[0] = 0.0f;
    particles.size[0] = 1.0f;
    particles.color[0] = ColorRGBA32(255, 255, 255, 255);
    particles.randomValue[0] = randomValue;
    particles.startLifetime[0] = 2.0f;
    // One second left of two puts the particle at time 0.5 of its life, the point where curves
    // over life are read.
    particles.remainingLifetime[0] = 1.0f;
}

void SetConstant(MinMaxCurve& curve, float value)
{
    curve.scalar = value;
    curve.SetState(kMinMaxCurveScalar);
    // The polynomials are derived from the curve's values and state, so they are rebuilt last;
    // setting the scalar alone could leave evaluation on old data.
    curve.RebuildPolynomials();
}

// Builds a pure rotation with no translation, so a test sees only the change of direction between
// local and world space. The angle is converted to radians for the quaternion: 90 degrees becomes
// about 1.5708.
Matrix4x4f Rotated(const Vector3f& axis, float degrees)
{
    Matrix4x4f m;
    m.SetTR(Vector3f::zero, AxisAngleToQuaternion(axis, degrees * kPi / 180.0f));
    return m;
}
} // namespace

TEST(InitialModule, ValidationSeedsAndStartValues)
{
    InitialModule module;
    // Both values lie below their lower limits: the lifetime is raised to 0.05 s, while the size
    // only has to reach 0.
    module.startLifetime.scalar = 0.01f;
    module.startSize.scalar = -2.0f;
    module.Validate();
    EXPECT_FLOAT_EQ(0.05f, module.startLifetime.scalar);
    EXPECT_EQ(0.0f, module.startSize.scalar);

    // Unseeded systems take 4920, 4921, ... from the class's own counter.
    InitialModule::SeedCounter() = 4919;
    ParticleSystemSettings settings;
    InitialModule a, b, fixed;
    a.AwakeFromLoad(settings);
    b.AwakeFromLoad(settings);
    EXPECT_EQ(4921, InitialModule::SeedCounter());
    settings.randomSeed = 4921;
    fixed.AwakeFromLoad(settings);

    // A size curve below zero gives size 0; one draw per particle, shared
    // by the colour and the size.
    b.startSize.SetState(kMinMaxCurveCurve);
    // Both keys are set to -1, so the curve is negative at whatever time it is read.
    b.startSize.maxCurve.SetKeyValue(0, -1.0f);
    b.startSize.maxCurve.SetKeyValue(1, -1.0f);
    b.startSize.RebuildPolynomials();
    ParticleBuffer pb, pf;
    pb.Resize(3);
    pf.Resize(3);
    b.Start(settings, pb, Matrix4x4f::identity, 0, 0.0f);
    fixed.Start(settings, pf, Matrix4x4f::identity, 0, 0.0f);
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_EQ(0.0f, pb.size[i]);
        // The size curve of b was changed and that of fixed was not, so equal values also show
        // that the kind of size curve does not shift the random stream.
        EXPECT_EQ(pb.randomValue[i], pf.randomValue[i]) << "seed 4921 either way";
        EXPECT_EQ(Vector3f(0, 0, 1), pb.velocity[i]);
    }
}

TEST(InitialModule, GravityIsAddedInTheSimulationSpace)
{
    InitialModule module;
    module.gravityModifier = 1.0f;
    ParticleSystemSettings settings;
    settings.moveWithTransform = false;
    ParticleSystemState state;
    state.gravity = Vector3f(0, -9.81f, 0);
    ParticleBuffer particles;
    OneParticle(particles);
    particles.lifetimeVelocity[0] = Vector3f(5, 5, 5);
    particles.angularVelocity[0] = 3.0f;
    module.Update(settings, state, particles, 0, 1, 0.02f);
    // One step adds gravity times the modifier times the step: -9.81 * 1 * 0.02 = -0.1962.
    EXPECT_NEAR(-0.1962f, particles.velocity[0].y, 1e-6f);
    // This update also clears the velocity over life and the angular velocity. Other modules add
    // to these every step, so it has to run before them: run later it would wipe their work, and
    // without it their values would pile up from step to step.
    EXPECT_EQ(Vector3f::zero, particles.lifetimeVelocity[0]);
    EXPECT_EQ(0.0f, particles.angularVelocity[0]);

    // Local simulation under a transform turned +90 degrees about z: world
    // down is local -x.
    settings.moveWithTransform = true;
    state.localToWorld = Rotated(Vector3f(0, 0, 1), 90.0f);
    OneParticle(particles);
    module.Update(settings, state, particles, 0, 1, 1.0f);
    // The transform carries local x onto world y, so the inverse carries world -y onto local -x. A
    // step of 1 s makes the velocity equal to the full 9.81.
    EXPECT_NEAR(-9.81f, particles.velocity[0].x, 1e-4f);
    EXPECT_NEAR(0.0f, particles.velocity[0].y, 1e-4f);
}

TEST(ClampVelocityModule, LimitsTheTotalVelocityThroughTheOwnVelocity)
{
    ClampVelocityModule module;
    // The dampening is kept within 0 to 1 and the limit at 0 or above. The values here and below
    // lie outside on either side.
    module.dampen = 1.5f;
    module.magnitude.scalar = -3.0f;
    module.Validate();
    EXPECT_EQ(1.0f, module.dampen);
    EXPECT_EQ(0.0f, module.magnitude.scalar);
    module.dampen = -0.2f;
    module.Validate();
    EXPECT_EQ(0.0f, module.dampen);

    module.dampen = 1.0f;
    SetConstant(module.magnitude, 5.0f);
    ParticleBuffer particles;
    // The speed is 10, the length of (6, 8, 0), against a limit of 5. With full dampening the
    // whole excess goes, so the vector is halved to (3, 4, 0) and keeps its direction.
    OneParticle(particles, Vector3f(6, 8, 0));
    module.Update(particles, 0, 1);
    EXPECT_TRUE(CompareApproximately(Vector3f(3, 4, 0), particles.velocity[0], 1e-5f));
    OneParticle(particles, Vector3f(5, 8, 0));
    // The limit applies to the sum of both velocities: (5, 8, 0) + (1, 0, 0) has length 10 and is
    // cut to (3, 4, 0). Only the particle's own velocity may change, so the velocity over life is
    // taken off again, leaving (2, 4, 0).
    particles.lifetimeVelocity[0] = Vector3f(1, 0, 0);
    module.Update(particles, 0, 1);
    EXPECT_TRUE(CompareApproximately(Vector3f(2, 4, 0), particles.velocity[0], 1e-5f));

    // Per axis, with half the excess kept.
    module.separateAxis = true;
    module.dampen = 0.5f;
    SetConstant(module.x, 4.0f);
    SetConstant(module.y, 100.0f);
    SetConstant(module.z, 100.0f);
    // On x, 10 exceeds the limit of 4 by 6, and half of that stays: 4 + 3 = 7. On y, -3 is within
    // 100 and keeps its value and sign.
    OneParticle(particles, Vector3f(10, -3, 0));
    module.Update(particles, 0, 1);
    EXPECT_FLOAT_EQ(7.0f, particles.velocity[0].x);
    EXPECT_FLOAT_EQ(-3.0f, particles.velocity[0].y);
}

TEST(ForceModule, ForcesAccelerateInTheSpaceTheyAreGivenIn)
{
    ForceModule module;
    SetConstant(module.x, 0.0f);
    SetConstant(module.y, 1.0f);
    SetConstant(module.z, 0.0f);
    ParticleSystemSettings settings;
    settings.moveWithTransform = false;
    ParticleSystemState state;
    // Local force, world simulation, transform turned 90 degrees about x (y onto z).
    state.localToWorld = Rotated(Vector3f(1, 0, 0), 90.0f);
    ParticleBuffer particles;
    OneParticle(particles);
    // Two steps of 0.5 s under a force of 1 add up to a velocity of 1, since forces accumulate in
    // the particle's own velocity.
    module.Update(settings, state, particles, 0, 1, 0.5f);
    module.Update(settings, state, particles, 0, 1, 0.5f);
    EXPECT_TRUE(CompareApproximately(Vector3f(0, 0, 1), particles.velocity[0], 1e-5f));

    // Fresh weights per step from the module's own stream, the same for
    // every module made alike.
    ForceModule a, b;
    for (ForceModule* m : {&a, &b})
    {
        m->randomizePerFrame = true;
        m->y.SetState(kMinMaxCurveTwoScalars);
        m->y.scalar = 1.0f;
        m->y.RebuildPolynomials();
        SetConstant(m->x, 0.0f);
        SetConstant(m->z, 0.0f);
    }
    // In local simulation a local force needs no turning, so the y force lands directly in
    // velocity.y although the state still holds the rotated matrix.
    settings.moveWithTransform = true;
    ParticleBuffer pa, pb;
    OneParticle(pa);
    OneParticle(pb);
    a.Update(settings, state, pa, 0, 1, 1.0f);
    const float first = pa.velocity[0].y;
    a.Update(settings, state, pa, 0, 1, 1.0f);
    // The velocity accumulates, so subtracting the first result leaves what the second step added.
    // It must differ, because that step draws a new weight.
    EXPECT_NE(first, pa.velocity[0].y - first);
    b.Update(settings, state, pb, 0, 1, 1.0f);
    // Module b has its own stream and starts where a did. If the two shared one, b would continue
    // after a's two draws and get another value.
    EXPECT_EQ(first, pb.velocity[0].y);
}

TEST(VelocityModule, VelocityOverLifeIsAddedEachStepNotAccumulated)
{
    VelocityModule module;
    SetConstant(module.x, 1.0f);
    SetConstant(module.y, 0.0f);
    SetConstant(module.z, 0.0f);
    ParticleSystemSettings settings;
    settings.moveWithTransform = false;
    ParticleSystemState state;
    state.localToWorld = Rotated(Vector3f(0, 1, 0), 90.0f);
    ParticleBuffer particles;
    OneParticle(particles);
    // No time step is passed: the curve gives a velocity rather than an acceleration, so it goes
    // into lifetimeVelocity unscaled and leaves the particle's own velocity alone.
    module.Update(settings, state, particles, 0, 1);
    // The emitter's local x in world space.
    EXPECT_TRUE(CompareApproximately(Vector3f(0, 0, -1), particles.lifetimeVelocity[0], 1e-5f));
    EXPECT_EQ(Vector3f::zero, particles.velocity[0]);
}

TEST(RenderModules, ColourAndSizeOverLifeAndSpeed)
{
    ParticleBuffer particles;
    OneParticle(particles, Vector3f(4, 0, 0));
    // The render modules change these separate arrays in place and take the particles only as
    // input, so the colour and size stored in the buffer stay as they were.
    ColorRGBA32 colors[1] = {ColorRGBA32(200, 100, 50, 255)};
    float sizes[1] = {2.0f};

    ColorBySpeedModule bySpeed;
    bySpeed.range = Vector2f(2, 6);
    bySpeed.gradient.SetState(kMinMaxGradientGradient);
    // Only the key at the start is made black, so the gradient runs from black at speed 2 to its
    // default colour at speed 6.
    bySpeed.gradient.maxGradient.GetKey(0) = ColorRGBA32(0, 0, 0, 255);
    bySpeed.UpdateRender(particles, colors);
    // Speed 4 is time 0.5 of the range: about half of each channel.
    EXPECT_NEAR(100, colors[0].r, 1);
    EXPECT_NEAR(50, colors[0].g, 1);
    // An empty range would make the mapping from speed to time divide by zero, so validation keeps
    // a width of at least 0.001. Here the lower end gives way, from 5 to 4.999.
    bySpeed.range = Vector2f(5, 5);
    bySpeed.Validate();
    EXPECT_FLOAT_EQ(4.999f, bySpeed.range.x);

    SizeModule size;
    size.curve.scalar = -1.0f;
    size.curve.RebuildPolynomials();
    // A factor of -1 would turn the size of 2 into a negative one, so the result is held at 0.
    size.UpdateRender(particles, sizes);
    EXPECT_EQ(0.0f, sizes[0]) << "never a negative size";

    SizeBySpeedModule sizeBySpeed;
    sizeBySpeed.range = Vector2f(1, 1);
    sizeBySpeed.Validate();
    EXPECT_FLOAT_EQ(0.999f, sizeBySpeed.range.x);
}

TEST(RotationModules, AngularVelocityOverLifeAndBySpeedAdd)
{
    RotationModule rotation;
    SetConstant(rotation.curve, 3.14159f);
    RotationBySpeedModule bySpeed;
    bySpeed.range = Vector2f(0, 10);
    SetConstant(bySpeed.curve, 2.0f);
    ParticleBuffer particles;
    OneParticle(particles);
    // Both modules add to the angular velocity, which OneParticle set to 0, so the result is the
    // sum of the two constants. The resting particle has speed 0, the lower end of the range.
    rotation.Update(particles, 0, 1);
    bySpeed.Update(particles, 0, 1);
    EXPECT_NEAR(3.14159f + 2.0f, particles.angularVelocity[0], 1e-5f);
    // For this module the upper end gives way: the reversed range 3 to 2 becomes 3 to 3.001.
    bySpeed.range = Vector2f(3, 2);
    bySpeed.Validate();
    EXPECT_EQ(Vector2f(3, 3.001f), bySpeed.range);
}

TEST_F(ParticleTest, ARotatingParticleTurnsByItsAngularVelocity)
{
    ParticleSystem& system = MakeSystem("Turning", [](ParticleSystem& s) {
        MakeCountingSystem(s, 0.0f, 5.0f);
        // A rate of 0 and a single burst of one particle leave exactly one to follow, and its life
        // of 5 s outlasts the frames below.
        s.GetEmissionModule().GetEmissionData().burstCount = 1;
        s.GetEmissionModule().GetEmissionData().burstParticleCount[0] = 1;
        s.GetRotationModule().enabled = true;
        SetConstant(s.GetRotationModule().curve, 3.14159f);
    });
    Frames(1, 1.0f / 64.0f);
    ASSERT_EQ(1, system.GetParticleCount());
    // The rotation is read after the frame of birth, so neither the start rotation nor that
    // frame's own turn enters the difference. The 32 frames that follow last 0.5 s, which turns
    // the particle by 3.14159 * 0.5 = 1.5708.
    const float start = system.GetParticleBuffer().rotation[0];
    Frames(32, 1.0f / 64.0f);
    EXPECT_NEAR(1.5708f, system.GetParticleBuffer().rotation[0] - start, 1e-4f);
}

TEST(UVModule, ValidationAndSheetPositions)
{
    UVModule module;
    // Cycles become a whole number of at least 1, so 2.7 gives 2 and -3 gives 1. The row is kept
    // within the sheet: with 4 rows, 9 becomes 3 and -1 becomes 0.
    module.cycles = 2.7f;
    module.tilesY = 4;
    module.rowIndex = 9;
    module.Validate();
    EXPECT_EQ(2.0f, module.cycles);
    EXPECT_EQ(3, module.rowIndex);
    module.cycles = -3.0f;
    module.rowIndex = -1;
    module.Validate();
    EXPECT_EQ(1.0f, module.cycles);
    EXPECT_EQ(0, module.rowIndex);

    // A curve value of exactly 1 with one cycle wraps to 0.
    ParticleBuffer particles;
    OneParticle(particles, Vector3f::zero, 0.99f);
    // The start value lies outside the range of results, so a call that wrote nothing would be
    // noticed.
    float frame = -1.0f;
    module.UpdateRender(particles, &frame);
    EXPECT_EQ(0.0f, frame);

    // One row picked by the random value: 0.99 of 4 rows is row 3.
    module.animationType = UVModule::kSingleRow;
    module.tilesX = 2;
    SetConstant(module.frameOverTime, 0.5f);
    module.UpdateRender(particles, &frame);
    // Row 3 of 4 starts at 0.75 of the sheet, and half of a row's 0.25 adds 0.125, giving 0.875.
    // On this sheet of 2 by 4 tiles that is tile 7, the second one of the last row.
    EXPECT_FLOAT_EQ(0.75f + 0.5f * 0.25f, frame);
}

TEST(UVModule, AFixedRowIsTheStoredRow)
{
    // One column of 25 rows: row 5 as a fraction of the sheet times the row
    // count rounds below 5 in single precision; the stored row is used.
    UVModule module;
    module.animationType = UVModule::kSingleRow;
    // With this off, the particle's random value no longer picks the row.
    module.randomRow = false;
    module.tilesX = 1;
    module.tilesY = 25;
    module.rowIndex = 5;
    SetConstant(module.frameOverTime, 0.0f);
    module.Validate();
    ParticleBuffer particles;
    OneParticle(particles);
    float frame = -1.0f;
    module.UpdateRender(particles, &frame);
    EXPECT_NEAR(5.0f / 25.0f, frame, 1e-6f);
    // A small amount is added before truncating, because 0.2 * 25 may come out just below 5 and
    // would then be read as row 4.
    EXPECT_EQ(5, int(frame * 25.0f + 0.001f));
}
