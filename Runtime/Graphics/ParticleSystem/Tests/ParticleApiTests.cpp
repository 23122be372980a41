// Scripts drive particle systems: reading and writing the live particles
// within both counts, play, stop and clear down a hierarchy of child systems
// (a child without a system ends the search), the start colour, destroyed
// systems and the legacy emitter shortcut.

#include "Runtime/Graphics/ParticleSystem/ParticleEmitter.h"
#include "Runtime/Graphics/ParticleSystem/ParticleSystem.h"
#include "Runtime/Graphics/ParticleSystem/ParticleSystemRenderer.h"

#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/Export/ExportRegistry.h"
#include "Runtime/GameCode/DestroyObject.h"
#include "Runtime/GameCode/GameObjectUtility.h"
#include "Tests/World/CoreWorld.h"
#include "Runtime/Misc/ResourceManager.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/MonoUtility.h"
#include "Runtime/Mono/ScriptingObjects.h"
#include "Runtime/Scripting/MonoBehaviour.h"
#include "Tests/World/ScriptingRuntimeTestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
const std::string kDataFolder = PARTICLE_API_TEST_DATA;

// Extends the player loop's class list with scripting, resources and the particle components, so
// that the test world registers them all together.
std::vector<ClassRegistration> ParticleApiClasses()
{
    std::vector<ClassRegistration> classes = PlayerLoopManagerClasses();
    const std::vector<ClassRegistration> more =
        ClassesOf<MonoManager, ResourceManager, ParticleSystem, ParticleSystemRenderer, ParticleEmitter>();
    classes.insert(classes.end(), more.begin(), more.end());
    return classes;
}

void MakeParticleApiManagers(MonoManager&)
{
    MakePlayerLoopManagers();
    SetIsPlaying(true);
}

::testing::Environment* const gWorld =
    AddScriptingWorld({{kDataFolder}, ParticleApiClasses(), &RegisterExportInternalCalls,
                       {"OrdelEngine.dll", "Unused.dll", "ParticleTestScripts.dll"}, &MakeParticleApiManagers});

MonoClass* Cases()
{
    return MonoManagerInstance()->FindClass("OrdelTests", "ParticleCases");
}

// Passes the object's scripting wrapper as the single argument. The named case must return a
// string, because the result is cast to MonoString without a check.
std::string RunCase(const char* name, Object* object)
{
    void* arguments[] = {ObjectToScriptingObject(object)};
    return ScriptingStringToString(reinterpret_cast<MonoString*>(RunTestCase(Cases(), name, arguments)));
}

class ParticleApi : public ::testing::Test
{
protected:
    // Objects made by one test must not survive into the next, since all tests here share one
    // world.
    void TearDown() override { DestroyAllGameObjects(); }

    ParticleSystem& AddSystem(Ordel::GameObject& gameObject)
    {
        ParticleSystem& system = *static_cast<ParticleSystem*>(AddComponent(gameObject, ClassID(ParticleSystem)));
        // A zero rate keeps steady emission from adding particles to the ones a test writes
        // itself, so the expected counts stay exact.
        system.GetEmissionModule().GetEmissionData().rate.scalar = 0.0f;
        return system;
    }

    void Drive(ParticleSystem& root, int what)
    {
        // By Mono's calling convention an object argument is passed as the reference itself and a
        // value type as a pointer to the value, hence &what for the int.
        void* arguments[] = {ObjectToScriptingObject(&root), &what};
        RunTestCase(Cases(), "Drive", arguments);
    }
};
} // namespace

TEST_F(ParticleApi, ParticlesAreReadAndWrittenWithinBothCounts)
{
    ParticleSystem& system = AddSystem(CreateGameObject("System"));
    std::vector<ScriptParticle> records(25);
    for (size_t i = 0; i < records.size(); ++i)
    {
        // Each record's size is its own index, which makes a record recognisable after a copy: the
        // last of the 25 has size 24, the value that closes the string expected from the Reads
        // case.
        records[i].size = float(i);
        records[i].remainingLifetime = records[i].startLifetime = 1.0f;
    }
    system.SetParticles(records.data(), 25);
    EXPECT_EQ("10 25 0 25 24.0", RunCase("Reads", &system));
    // Size -1 and 99 take the whole array; the expired record is gone and
    // the last one filled its place.
    EXPECT_EQ("5 2 5 5 4", RunCase("Writes", &system));
    void* none[] = {};
    // The case returns a boxed int, so the value has to be unboxed before it can be compared.
    EXPECT_EQ(80, *static_cast<int*>(mono_object_unbox(RunTestCase(Cases(), "RecordSize", none))));
}

TEST_F(ParticleApi, PlayStopAndClearGoDownTheChildSystems)
{
    Ordel::GameObject& root = CreateGameObject("Root");
    Ordel::GameObject& child = CreateGameObject("Child");
    Ordel::GameObject& plain = CreateGameObject("Plain");
    Ordel::GameObject& hidden = CreateGameObject("Hidden");
    // Builds Root with the children Child and Plain, and Hidden below Plain. Plain gets no system,
    // so Hidden's system can be reached from Root only through an object that has none.
    child.GetTransformPtr()->Reparent(root.GetTransformPtr(), 0);
    plain.GetTransformPtr()->Reparent(root.GetTransformPtr(), 0);
    hidden.GetTransformPtr()->Reparent(plain.GetTransformPtr(), 0);
    ParticleSystem* systems[3] = {&AddSystem(root), &AddSystem(child), &AddSystem(hidden)};
    // Everything starts out stopped, so a system found running later was started by a Drive call.
    for (ParticleSystem* system : systems)
        system->Stop();

    // The number selects the script call. Judged by the states expected after each one, 0 plays
    // and 1 stops the root with its child, 2 clears both, while 3 plays and 4 stops the root
    // alone.
    Drive(*systems[0], 0);
    EXPECT_FALSE(systems[0]->IsStopped());
    EXPECT_FALSE(systems[1]->IsStopped());
    EXPECT_TRUE(systems[2]->IsStopped()) << "below a child without a system";
    Drive(*systems[0], 4);
    EXPECT_TRUE(systems[0]->IsStopped());
    EXPECT_FALSE(systems[1]->IsStopped());
    Drive(*systems[0], 1);
    EXPECT_TRUE(systems[1]->IsStopped());
    ScriptParticle one = {};
    one.remainingLifetime = 1.0f;
    // The child is stopped by now and would have nothing to clear, so it is handed one live
    // particle. After the clear it must be empty and also gone from the update list.
    systems[1]->SetParticles(&one, 1);
    Drive(*systems[0], 2);
    EXPECT_EQ(0, systems[1]->GetParticleCount());
    EXPECT_FALSE(systems[1]->IsInUpdateList());
    Drive(*systems[0], 3);
    EXPECT_FALSE(systems[0]->IsStopped());
    EXPECT_TRUE(systems[1]->IsStopped());
}

TEST_F(ParticleApi, StartColourDestroyedSystemsAndTheEmitterShortcut)
{
    Ordel::GameObject& gameObject = CreateGameObject("Tinted");
    ParticleSystem& system = AddSystem(gameObject);
    RunCase("Tint", &system);
    EXPECT_EQ(ColorRGBA32(255, 128, 0, 255), system.GetInitialModule().startColor.maxColor);
    EXPECT_EQ("none", RunCase("Emitter", &gameObject));
    // The wrapper is fetched while the system still exists. After the destroy the native pointer
    // must not be used, so the call below passes the wrapper directly instead of going through
    // RunCase, which starts from an Object pointer.
    MonoObject* wrapper = ObjectToScriptingObject(&system);
    DestroyObjectHighLevel(&system, true);
    void* arguments[] = {wrapper};
    // The script case is expected to catch the exception and return its name as a string, so the
    // failure arrives here as an ordinary result.
    EXPECT_EQ("NullReferenceException",
              ScriptingStringToString(reinterpret_cast<MonoString*>(RunTestCase(Cases(), "Destroyed", arguments))));
}
