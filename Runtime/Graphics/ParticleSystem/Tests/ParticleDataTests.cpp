// Particle systems from the data builder: a level describes systems, their
// modules and curves by field name, the player's loading code reads them
// back clamped to their legal ranges, and the loaded system runs.

#include "Runtime/Graphics/ParticleSystem/ParticleSystem.h"
#include "Runtime/Graphics/ParticleSystem/ParticleSystemRenderer.h"

#include "Runtime/GameCode/Player.h"
#include "Runtime/GameCode/PersistentDataLoader.h"
#include "Runtime/Misc/SaveAndLoadHelper.h"
#include "Runtime/SerializedFile/PersistentManager.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Utilities/Tests/LogCapture.h"
#include "Tools/DataBuilder/Tests/SceneTestSupport.h"

using Ordel::GameObject;

namespace
{
// Many values are out of range on purpose, among them the zero length, negative speed, nine
// bursts, zero radius and negative particle size, so that loading has something to clamp. The
// death sub-emitter is given by the name of another object in the level.
const char* const kSparks = R"({
  "levels": [{"name": "Sparks", "objects": {
    "Emitter": {
      "ParticleSystem": {
        "lengthInSec": 0, "speed": -2, "randomSeed": 5, "moveWithTransform": false,
        "InitialModule": {
          "startLifetime": {"scalar": 0.01},
          "startSpeed": {"minMaxState": 1, "maxCurve": {"m_Curve": [[0, 0, 0, 0], [1, 4, 0, 0]]}},
          "startColor": {"maxColor": "#ff8000ff"},
          "maxNumParticles": -3
        },
        "EmissionModule": {"m_BurstCount": 9, "cnt0": 7, "time1": 0.5},
        "ShapeModule": {"type": 1, "radius": 0},
        "ColorModule": {"enabled": true, "gradient": {"minMaxState": 1,
          "maxGradient": {"key0": "#ff0000ff", "key1": "#0000ffff", "ctime1": 65535, "atime1": 65535,
                          "m_NumColorKeys": 2, "m_NumAlphaKeys": 2}}},
        "SubModule": {"enabled": true, "subEmitterDeath": "Splash"}
      },
      "ParticleSystemRenderer": {"m_RenderMode": 1, "m_MaxParticleSize": -1,
                                 "m_Materials": [{"builtin": "Default-Particle.mat"}]}
    },
    "Splash": {"ParticleSystem": {"playOnAwake": false, "lengthInSec": 2, "EmissionModule": {"m_BurstCount": 1}}}
  }}]
})";

// Returns the first object whose name matches exactly, or null if there is none; the names in the
// level are distinct, so the order of the search does not matter.
GameObject* FindGameObject(const char* name)
{
    std::vector<Object*> objects;
    Object::FindAllDerivedObjects(ClassID(GameObject), &objects);
    for (Object* object : objects)
        if (std::string(static_cast<GameObject*>(object)->GetName()) == name)
            return static_cast<GameObject*>(object);
    return nullptr;
}
} // namespace

TEST(ParticleData, ALevelsParticleSystemsLoadClampedAndRun)
{
    // The class registration comes before the build, which has to look up the classes and fields
    // named in the level.
    RegisterBuilderClasses();
    SceneSource source;
    std::string resources;
    ASSERT_TRUE(ReadStringFromFile(&resources, ORDEL_DEFAULT_RESOURCES_FILE));
    // The level's renderer uses a built-in material, so the default resources are put beside the
    // source data for that reference to resolve at load.
    source.Write("Data/ordel default resources", resources);
    std::string error;
    // Capturing starts before the build, so the error count checked further down covers building
    // as well as loading.
    LogCapture log;
    ASSERT_TRUE(source.Build(kSparks, error)) << error;

    // The persistent manager and its loader have to be in place before the engine starts and the
    // first level is read through them.
    InitPersistentManager(source.Data());
    InstallPersistentDataLoader();
    ASSERT_TRUE(PlayerInitEngineNoGraphics(source.Data(), source.Data()));
    ASSERT_TRUE(PlayerLoadFirstLevel());

    GameObject* emitter = FindGameObject("Emitter");
    GameObject* splash = FindGameObject("Splash");
    // These are fatal checks because the pointers are dereferenced right after.
    ASSERT_TRUE(emitter && splash);
    ParticleSystem* system = emitter->QueryComponent<ParticleSystem>();
    ParticleSystem* target = splash->QueryComponent<ParticleSystem>();
    ParticleSystemRenderer* renderer = emitter->QueryComponent<ParticleSystemRenderer>();
    ASSERT_TRUE(system && target && renderer);

    // Settings and modules as described, clamped where out of range.
    EXPECT_FLOAT_EQ(0.1f, system->GetSettings().lengthInSec);
    EXPECT_EQ(0.0f, system->GetSettings().speed);
    EXPECT_EQ(5u, system->GetSettings().randomSeed);
    const InitialModule& initial = system->GetInitialModule();
    // The start lifetime is raised from 0.01 to its minimum of 0.05, and the particle limit of -3
    // becomes 0.
    EXPECT_FLOAT_EQ(0.05f, initial.startLifetime.scalar);
    EXPECT_EQ(0, initial.maxNumParticles);
    // The level stores only keys, so a ready polynomial shows that loading rebuilt it. The two
    // keys at 0 and 1 qualify, and the curve ends at 4.
    ASSERT_TRUE(initial.startSpeed.polynomialReady);
    EXPECT_NEAR(4.0f, initial.startSpeed.Evaluate(1.0f, 0.5f), 1e-5f);
    EXPECT_EQ(ColorRGBA32(255, 128, 0, 255), initial.startColor.maxColor);
    const EmissionData& emission = system->GetEmissionModule().GetEmissionData();
    // The count of 9 is cut to the maximum, while the separately named cnt0 and time1 fields still
    // land in entries 0 and 1 of their arrays.
    EXPECT_EQ(EmissionData::kMaxBursts, emission.burstCount);
    EXPECT_EQ(7, emission.burstParticleCount[0]);
    EXPECT_EQ(0.5f, emission.burstTime[1]);
    EXPECT_EQ(kShapeSphereShell, system->GetShapeModule().type);
    EXPECT_FLOAT_EQ(0.01f, system->GetShapeModule().radius);
    EXPECT_TRUE(system->GetColorModule().enabled);
    // At the end of life the gradient gives its second key, the opaque blue.
    EXPECT_EQ(ColorRGBA32(0, 0, 255, 255), system->GetColorModule().gradient.maxGradient.Evaluate(1.0f));
    ParticleSystem* targets[3];
    system->GetSubEmitterTargets(targets);
    // The name from the level must have become a reference to the very system on the Splash
    // object, in the death slot only; the birth slot was not given and stays null.
    EXPECT_EQ(target, targets[kSubEmitterDeath]);
    EXPECT_EQ(nullptr, targets[kSubEmitterBirth]);
    EXPECT_EQ(ParticleSystemRenderer::kVelocityStretched, renderer->GetRenderMode());
    EXPECT_EQ(0.0f, renderer->GetMaxParticleSize());
    Ordel::Material* material = renderer->GetMaterial(0);
    ASSERT_NE(nullptr, material);
    EXPECT_STREQ("Default-Particle.mat", material->GetName());
    // The refused burst count is the only complaint.
    EXPECT_EQ(1u, log.Count(kError)) << (log.Size() ? log.Messages()[0] : "");

    // The loaded system runs: the splash system's own burst, once nothing feeds it.
    system->GetSubModule().enabled = false;
    // Splash has playOnAwake off, so it must be started by hand; a single step of 0.02 seconds is
    // then enough for its burst to appear.
    target->Play();
    ParticleSystem::UpdateAll(0.02f);
    EXPECT_GT(target->GetParticleCount(), 0);

    // The loader is removed before the engine is torn down, so neither is left behind for another
    // test.
    UninstallPersistentDataLoader();
    CleanupEngine();
}
