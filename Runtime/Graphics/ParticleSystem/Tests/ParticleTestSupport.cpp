/*
 * Builds a small engine world around a particle test and takes it down again. SetUp registers the
 * classes and makes the managers, the object helpers put systems and renderers into that world,
 * and Frames steps it. TearDown removes game objects, then managers, then meshes. Class
 * registration lasts for the whole process, while managers and objects last for one test.
 */
#include "Runtime/Graphics/ParticleSystem/Tests/ParticleTestSupport.h"

#include "Runtime/Filters/Mesh/LodMesh.h"
#include "Runtime/Filters/Mesh/LodMeshFilter.h"
#include "Runtime/BaseClasses/ObjectSerialize.h"
#include "Tests/World/CoreWorld.h"
#include "Runtime/Graphics/ParticleSystem/ParticleEmitter.h"

#include <cstring>

void RegisterParticleTestClasses()
{
    // SetUp comes here before each test, but only the first call gets past this flag, so the
    // classes are not registered twice.
    static bool registered = false;
    if (registered)
        return;
    registered = true;
    std::vector<ClassRegistration> classes = PlayerLoopManagerClasses();
    classes.push_back({ClassID(Mesh), &Mesh::ClassRegistrar});
    classes.push_back({ClassID(MeshFilter), &MeshFilter::ClassRegistrar});
    classes.push_back({ClassID(ParticleSystem), &ParticleSystem::ClassRegistrar});
    classes.push_back({ClassID(ParticleSystemRenderer), &ParticleSystemRenderer::ClassRegistrar});
    classes.push_back({ClassID(ParticleEmitter), &ParticleEmitter::ClassRegistrar});
    classes.push_back({ClassID(TestEmitter), &TestEmitter::ClassRegistrar});
    RegisterEngineClasses(classes);
    CallClassRegistrationCallbacks();
    InitializeAllClasses();
    SetIsPlaying(true);
}

IMPLEMENT_CLASS(TestEmitter)

void ParticleTest::SetUp()
{
    RegisterParticleTestClasses();
    MakePlayerLoopManagers();
    // A fatal failure here makes gtest skip the test body, yet TearDown still runs and clears the
    // world.
    ASSERT_EQ(0u, ParticleSystem::GetUpdateListSize()) << "a test left systems behind";
}

void ParticleTest::TearDown()
{
    // Game objects go first, so the managers are still in place while components are destroyed.
    DestroyAllGameObjects();
    for (int slot = 0; slot < ManagerContext::kManagerCount; ++slot)
        if (GameManager* manager = GetGlobalManagerPtr(slot))
        {
            // The slot is emptied before the manager dies, so a lookup from its destructor finds
            // null, not a half-destroyed object.
            SetGlobalManager(slot, nullptr);
            DestroySingleObject(manager);
        }
    std::vector<Object*> meshes;
    Object::FindAllDerivedObjects(ClassID(Mesh), &meshes);
    for (Object* mesh : meshes)
        DestroySingleObject(mesh);
}

Ordel::GameObject& ParticleTest::MakeObject(const char* name, const Vector3f& position)
{
    Ordel::GameObject& gameObject = CreateGameObject(name);
    gameObject.GetTransformPtr()->SetPosition(position);
    return gameObject;
}

ParticleSystem& ParticleTest::AddSystem(Ordel::GameObject& gameObject)
{
    std::string error;
    Ordel::Component* component = AddComponent(gameObject, ClassID(ParticleSystem), nullptr, &error);
    EXPECT_NE(nullptr, component) << error;
    return *static_cast<ParticleSystem*>(component);
}

ParticleSystemRenderer& ParticleTest::AddRenderer(ParticleSystem& system)
{
    return *static_cast<ParticleSystemRenderer*>(
        AddComponent(*system.GetGameObjectPtr(), ClassID(ParticleSystemRenderer)));
}

void ParticleTest::Frames(int n, float dt)
{
    for (int i = 0; i < n; ++i)
        ParticleSystem::UpdateAll(dt);
}

// The live count settles near rate times lifetime unless maxParticles caps it: 10 per second
// living 2 s gives about 20 particles.
void MakeCountingSystem(ParticleSystem& system, float rate, float lifetime, int maxParticles)
{
    system.GetSettings().randomSeed = 77;
    system.GetShapeModule().enabled = false;
    InitialModule& initial = system.GetInitialModule();
    initial.startLifetime.scalar = lifetime;
    initial.startSpeed.scalar = 0.0f;
    initial.maxNumParticles = maxParticles;
    initial.Validate();
    system.GetEmissionModule().GetEmissionData().rate.scalar = rate;
    system.GetEmissionModule().Validate();
}

// Arrays are laid end to end, not interleaved per particle, and an empty buffer gives an empty
// vector.
std::vector<unsigned char> BufferBytes(const ParticleBuffer& p)
{
    std::vector<unsigned char> bytes;
    auto add = [&](const void* data, size_t size) {
        const unsigned char* begin = static_cast<const unsigned char*>(data);
        bytes.insert(bytes.end(), begin, begin + size);
    };
    const size_t n = p.Count();
    add(p.position, n * sizeof(Vector3f));
    add(p.velocity, n * sizeof(Vector3f));
    add(p.lifetimeVelocity, n * sizeof(Vector3f));
    add(p.rotation, n * sizeof(float));
    add(p.angularVelocity, n * sizeof(float));
    add(p.size, n * sizeof(float));
    add(p.color, n * sizeof(ColorRGBA32));
    add(p.randomValue, n * sizeof(float));
    add(p.remainingLifetime, n * sizeof(float));
    add(p.startLifetime, n * sizeof(float));
    // Buffers with particles that differ only in having this array give results of different
    // length, so they compare unequal.
    if (p.HasRotationAxis())
        add(p.rotationAxis, n * sizeof(Vector3f));
    return bytes;
}
