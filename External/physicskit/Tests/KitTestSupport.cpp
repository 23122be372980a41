/*
 * Implements the shared test fixture, its in-memory stream and its event logs. SetUp creates the
 * SDK, cooking and a scene that reports to the logs; the box and sphere helpers fill that scene,
 * and Step advances it. Tests then read the logged events or the errors gathered in output.
 */
#include "External/physicskit/Tests/KitTestSupport.h"

#include <algorithm>
#include <cstring>

namespace physicskit
{
void VectorStream::readBuffer(void* buffer, uint32_t size) const
{
    // A read past the end copies nothing and leaves the position and the caller's buffer as they
    // were. Nothing is returned, so the reader has to notice short data itself. With 10 bytes
    // stored and 8 read, a read of 2 succeeds and one of 4 does not.
    if (readPosition + size > bytes.size())
        return;
    std::memcpy(buffer, bytes.data() + readPosition, size);
    readPosition += size;
}

Stream& VectorStream::storeBuffer(const void* buffer, uint32_t size)
{
    const uint8_t* data = static_cast<const uint8_t*>(buffer);
    bytes.insert(bytes.end(), data, data + size);
    return *this;
}

int TriggerLog::Count(unsigned status) const
{
    // The status has to match exactly, unlike ContactLog::Count, which counts an event if any of
    // the asked bits is set.
    return int(std::count_if(events.begin(), events.end(), [&](const Event& e) { return e.status == status; }));
}

void ContactLog::onContactNotify(const ContactPair& pair, unsigned bits)
{
    // Only the first contact point is kept. A pair without points gets a null shape and a default
    // normal, because points[0] must not be read then.
    Event e{pair.actors[0], pair.actors[1], bits, pair.velocities[0], pair.velocities[1], pair.pointCount,
            pair.pointCount > 0 ? pair.points[0].shapes[0] : nullptr, pair.pointCount > 0 ? pair.points[0].normal : Vec3()};
    events.push_back(e);
}

int ContactLog::Count(unsigned bit) const
{
    return int(std::count_if(events.begin(), events.end(), [&](const Event& e) { return (e.events & bit) != 0; }));
}

void KitTest::SetUp()
{
    sdk = CreateSDK(nullptr, &output, SDKDesc());
    // Cooking reports to the same output object as the SDK, so a test finds both kinds of error in
    // one list.
    InitCooking(&output);
    ASSERT_NE(nullptr, sdk);
    MakeScene();
}

void KitTest::MakeScene()
{
    SceneDesc desc;
    desc.gravity = Vec3(0.0f, -9.81f, 0.0f);
    scene = sdk->createScene(desc);
    // Both orders of each pair are set. Groups 0 with 0 get no flags and the other pairs get 14,
    // which includes those of the dynamic actors, as Dynamic puts them in group 1.
    for (unsigned i = 0; i < 3; ++i)
        for (unsigned j = 0; j < 3; ++j)
            scene->setActorGroupPairFlags(i, j, i == 0 && j == 0 ? 0u : 14u);
    scene->setUserTriggerReport(&triggers);
    scene->setUserContactReport(&contacts);
}

void KitTest::TearDown()
{
    CloseCooking();
    ReleaseSDK(sdk);
}

Actor* KitTest::StaticBox(const Vec3& position, const Vec3& halfExtents, unsigned group, const Quat& rotation)
{
    ShapeDesc shape = BoxDesc(halfExtents, group);
    const ShapeDesc* shapes[] = {&shape};
    ActorDesc desc;
    desc.shapes = shapes;
    desc.shapeCount = 1;
    desc.globalPose.p = position;
    desc.globalPose.q = rotation;
    return scene->createActor(desc);
}

namespace
{
Actor* Dynamic(Scene* scene, const Vec3& position, const ShapeDesc& shape, float mass)
{
    const ShapeDesc* shapes[] = {&shape};
    BodyDesc body;
    body.mass = mass;
    body.massSpaceInertia = Vec3(1, 1, 1);
    ActorDesc desc;
    desc.body = &body;
    desc.shapes = shapes;
    desc.shapeCount = 1;
    desc.globalPose.p = position;
    desc.group = 1;
    Actor* actor = scene->createActor(desc);
    // The unit inertia above only fills in the description; this call then works from the shapes,
    // with no density and the wanted mass given instead.
    if (actor != nullptr)
        actor->updateMassFromShapes(0.0f, mass);
    return actor;
}
} // namespace

Actor* KitTest::DynamicSphere(const Vec3& position, float radius, unsigned group, float mass)
{
    return Dynamic(scene, position, SphereDesc(radius, group), mass);
}

Actor* KitTest::DynamicBox(const Vec3& position, const Vec3& halfExtents, unsigned group, float mass)
{
    return Dynamic(scene, position, BoxDesc(halfExtents, group), mass);
}

Actor* KitTest::StaticTrigger(const Vec3& position, const Vec3& halfExtents)
{
    ShapeDesc shape = BoxDesc(halfExtents);
    // This assignment replaces whatever flags BoxDesc set, so the trigger flag is the only one
    // left.
    shape.flags = kTriggerEnable;
    const ShapeDesc* shapes[] = {&shape};
    ActorDesc desc;
    desc.shapes = shapes;
    desc.shapeCount = 1;
    desc.globalPose.p = position;
    return scene->createActor(desc);
}

void KitTest::Step(int steps, float dt)
{
    for (int i = 0; i < steps; ++i)
    {
        // Each step is flushed and fetched before the next simulate starts, so results can be read
        // as soon as Step returns.
        scene->simulate(dt);
        scene->flushStream();
        scene->fetchResults(true);
    }
}
} // namespace physicskit
