#include "External/physicskit/Tests/KitTestSupport.h"

#include "External/physicskit/KitInternal.h"

#include <LinearMath/btPoolAllocator.h>

#include <cmath>
#include <vector>

namespace physicskit
{
namespace
{
using SceneTest = KitTest;

TEST_F(SceneTest, SphereDroppedOnFloorTouchesOnceComesToRestAndSleeps)
{
    Actor* floor = StaticBox(Vec3(0, -0.5f, 0), Vec3(10, 0.5f, 10));
    Actor* ball = DynamicSphere(Vec3(0, 2.0f, 0), 0.5f);
    ASSERT_NE(nullptr, floor);
    ASSERT_NE(nullptr, ball);
    Step(250);
    EXPECT_EQ(1, contacts.Count(kNotifyStartTouch));
    EXPECT_EQ(0, contacts.Count(kNotifyEndTouch));
    // The report carries the speed of impact, about sqrt(2 g 1.5).
    const ContactLog::Event& first = contacts.events.front();
    const float impact = first.a == ball ? -first.velocityA.y : -first.velocityB.y;
    EXPECT_NEAR(std::sqrt(2.0f * 9.81f * 1.5f), impact, 1.0f);
    EXPECT_NEAR(0.5f, ball->getGlobalPosition().y, 0.05f);
    EXPECT_TRUE(ball->isSleeping());
    // The normal points from the second actor towards the first.
    const float normalY = first.a == ball ? first.normal.y : -first.normal.y;
    EXPECT_GT(normalY, 0.9f);
}

TEST_F(SceneTest, ActorGroupZeroPairsReportNothing)
{
    StaticBox(Vec3(0, -0.5f, 0), Vec3(10, 0.5f, 10));
    Actor* ball = DynamicSphere(Vec3(0, 1.0f, 0), 0.5f);
    ball->setGroup(0);
    Step(60);
    EXPECT_TRUE(contacts.events.empty());
}

TEST_F(SceneTest, StayIsReportedWhileTouchingAndAwake)
{
    StaticBox(Vec3(0, -0.5f, 0), Vec3(10, 0.5f, 10));
    Actor* ball = DynamicSphere(Vec3(0, 0.6f, 0), 0.5f);
    ball->setGroup(2);
    Step(20);
    EXPECT_EQ(1, contacts.Count(kNotifyStartTouch));
    EXPECT_GT(contacts.Count(kNotifyTouch), 5);
}

// Contacts are looked at only while some pair of reporting groups has
// actors in both; every way an actor comes to be in such a pair is seen.
TEST_F(SceneTest, ContactsAreReportedHoweverAnActorComesIntoAReportingPair)
{
    enum How
    {
        kJoinsAGroup,
        kFlagsSetLater,
        kLargeGroup,
        kAfterTheLastWasReleased
    };
    for (How how : {kJoinsAGroup, kFlagsSetLater, kLargeGroup, kAfterTheLastWasReleased})
    {
        TearDown();
        SetUp();
        contacts.events.clear();
        StaticBox(Vec3(0, -0.5f, 0), Vec3(10, 0.5f, 10));
        Actor* ball = nullptr;
        switch (how)
        {
            case kJoinsAGroup:
                ball = DynamicSphere(Vec3(0, 1.0f, 0), 0.5f);
                ball->setGroup(0);
                Step(1);
                ball->setGroup(1);
                break;
            case kFlagsSetLater:
                scene->setActorGroupPairFlags(0, 1, 0);
                ball = DynamicSphere(Vec3(0, 1.0f, 0), 0.5f);
                Step(1);
                scene->setActorGroupPairFlags(0, 1, 14);
                break;
            case kLargeGroup:
                ball = DynamicSphere(Vec3(0, 1.0f, 0), 0.5f);
                ball->setGroup(40);
                scene->setActorGroupPairFlags(40, 0, 14);
                break;
            case kAfterTheLastWasReleased:
            {
                Actor* first = DynamicSphere(Vec3(50, 1.0f, 0), 0.5f);
                Step(1);
                scene->releaseActor(*first);
                ball = DynamicSphere(Vec3(0, 1.0f, 0), 0.5f);
                break;
            }
        }
        ASSERT_NE(nullptr, ball);
        Step(60);
        EXPECT_EQ(1, contacts.Count(kNotifyStartTouch)) << "case " << how;
    }
}

TEST_F(SceneTest, BodyPassingThroughTriggerEntersStaysAndLeavesOnce)
{
    Actor* trigger = StaticTrigger(Vec3(0, 0, 0), Vec3(1, 1, 1));
    Actor* ball = DynamicSphere(Vec3(0, 3.0f, 0), 0.25f);
    ball->setLinearVelocity(Vec3(0, -5.0f, 0));
    Step(120);
    ASSERT_EQ(1, triggers.Count(kTriggerEnter));
    EXPECT_EQ(1, triggers.Count(kTriggerLeave));
    EXPECT_GE(triggers.Count(kTriggerStay), 1);
    EXPECT_EQ(unsigned(kTriggerEnter), triggers.events.front().status);
    EXPECT_EQ(unsigned(kTriggerLeave), triggers.events.back().status);
    EXPECT_EQ(trigger->getShapes()[0], triggers.events.front().trigger);
    EXPECT_EQ(ball->getShapes()[0], triggers.events.front().other);
    EXPECT_TRUE(contacts.events.empty());  // a trigger never collides
}

TEST_F(SceneTest, TriggerIgnoresBodiesOfGroupsItDoesNotCollideWith)
{
    Actor* trigger = StaticTrigger(Vec3(0, 0, 0), Vec3(1, 1, 1));
    trigger->getShapes()[0]->setGroup(8);
    Actor* ball = DynamicSphere(Vec3(0, 3.0f, 0), 0.25f, 9);
    scene->setGroupCollisionFlag(8, 9, false);
    ball->setLinearVelocity(Vec3(0, -5.0f, 0));
    Step(60);
    EXPECT_TRUE(triggers.events.empty());
}

TEST_F(SceneTest, GroupCollisionMatrixAndIgnoredPairsLetBodiesPass)
{
    struct Case
    {
        bool matrix;
        bool ignorePair;
        bool fallsThrough;
    };
    const Case cases[] = {{true, false, false}, {false, false, true}, {true, true, true}};
    for (const Case& c : cases)
    {
        TearDown();
        SetUp();
        Actor* floor = StaticBox(Vec3(0, -0.5f, 0), Vec3(10, 0.5f, 10), 8);
        Actor* ball = DynamicSphere(Vec3(0, 1.0f, 0), 0.5f, 9);
        scene->setGroupCollisionFlag(8, 9, c.matrix);
        EXPECT_EQ(c.matrix, scene->getGroupCollisionFlag(9, 8));
        if (c.ignorePair)
            scene->setShapePairFlags(*floor->getShapes()[0], *ball->getShapes()[0], kIgnorePair);
        Step(100);
        EXPECT_EQ(c.fallsThrough, ball->getGlobalPosition().y < -1.0f) << c.matrix << c.ignorePair;
    }
}

// A body or static actor with one shape collides as that shape; pairs of
// such shapes are kept apart or let touch by the broadphase, so a pair
// ignored or let go again while resting takes effect at once.
TEST_F(SceneTest, IgnoringAPairOfOneShapeActorsWhileTheyTouchTakesEffect)
{
    Actor* floor = StaticBox(Vec3(0, -0.5f, 0), Vec3(10, 0.5f, 10));
    Actor* ball = DynamicSphere(Vec3(0, 0.5f, 0), 0.5f);
    Step(20);
    ASSERT_NEAR(0.5f, ball->getGlobalPosition().y, 0.05f);
    scene->setShapePairFlags(*floor->getShapes()[0], *ball->getShapes()[0], kIgnorePair);
    ball->wakeUp(0.4f);
    Step(16);
    EXPECT_LT(ball->getGlobalPosition().y, 0.0f);
    // Let touch again while still inside the floor: pushed back out.
    scene->setShapePairFlags(*floor->getShapes()[0], *ball->getShapes()[0], 0);
    Step(50);
    EXPECT_NEAR(0.5f, ball->getGlobalPosition().y, 0.1f);
}

// Shapes off the body frame: a static floor whose one box sits 2 below the
// actor, a body whose centre of mass was moved off its one sphere, and a
// body of two spheres. Each comes to rest where its shapes are.
TEST_F(SceneTest, ShapesOffTheBodyFrameCollideWhereTheyAre)
{
    ShapeDesc offsetFloor = BoxDesc(Vec3(10, 0.5f, 10));
    offsetFloor.localPose.p = Vec3(0, -2.5f, 0);
    const ShapeDesc* floorShapes[] = {&offsetFloor};
    ActorDesc floorDesc;
    floorDesc.shapes = floorShapes;
    floorDesc.shapeCount = 1;
    floorDesc.globalPose.p = Vec3(0, 2, 0); // the box's top at y 0
    Actor* floor = scene->createActor(floorDesc);
    ASSERT_NE(nullptr, floor);
    EXPECT_NEAR(2.0f, floor->getGlobalPosition().y, 1e-5f);
    RaycastHit hit;
    Ray down;
    down.orig = Vec3(3, 10, 0);
    down.dir = Vec3(0, -1, 0);
    ASSERT_EQ(floor->getShapes()[0], scene->raycastClosestShape(down, kAllShapes, hit));
    EXPECT_NEAR(10.0f, hit.distance, 1e-3f);

    Actor* moved = DynamicSphere(Vec3(-3, 2, 0), 0.5f);
    moved->setCMassOffsetLocalPosition(Vec3(0, 0.25f, 0));
    Actor* pair = DynamicSphere(Vec3(3, 2, 0), 0.5f);
    pair->createShape(SphereDesc(0.5f));
    ShapeDesc second = SphereDesc(0.5f);
    second.localPose.p = Vec3(0, 0, 1);
    pair->createShape(second);
    Step(150);
    EXPECT_NEAR(0.5f, moved->getGlobalPosition().y, 0.1f);
    EXPECT_NEAR(0.5f, pair->getGlobalPosition().y, 0.1f);
    EXPECT_NEAR(2.0f, floor->getGlobalPosition().y, 1e-5f);
}

// A body's pose is its actor frame, not its centre of mass, whichever offset
// the centre has had: none, one, or one taken back.
TEST_F(SceneTest, GlobalPoseIsTheActorFrameWhateverTheCentreOfMass)
{
    struct Case
    {
        const char* name;
        std::vector<Vec3> offsets; // set in turn
    };
    const Case cases[] = {
        {"at the origin", {}},
        {"offset", {Vec3(0, 0.25f, 0.5f)}},
        {"offset, then back", {Vec3(0.3f, 0, 0), Vec3(0, 0, 0)}},
    };
    Pose pose;
    pose.p = Vec3(1, 40, -2);
    pose.q = Quat(0, 0.38268343f, 0, 0.92387953f); // 45 degrees about y
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Actor* body = DynamicBox(Vec3(0, 40, 0), Vec3(0.5f, 0.5f, 0.5f));
        body->raiseBodyFlag(kBodyDisableGravity);
        for (const Vec3& offset : c.offsets)
            body->setCMassOffsetLocalPosition(offset);
        body->setGlobalPose(pose);
        const Pose read = body->getGlobalPose();
        EXPECT_NEAR(pose.p.x, read.p.x, 1e-5f);
        EXPECT_NEAR(pose.p.y, read.p.y, 1e-5f);
        EXPECT_NEAR(pose.p.z, read.p.z, 1e-5f);
        EXPECT_NEAR(1.0f, std::fabs(pose.q.x * read.q.x + pose.q.y * read.q.y + pose.q.z * read.q.z + pose.q.w * read.q.w),
                    1e-5f);
        EXPECT_NEAR(pose.p.y, body->getGlobalPosition().y, 1e-5f);
        body->setAngularVelocity(Vec3(0, 1, 0));
        Step(10);
        // Turning about its centre of mass moves the frame only when the
        // centre is off it.
        const bool offset = !c.offsets.empty() && c.offsets.back().x + c.offsets.back().y + c.offsets.back().z != 0.0f;
        const Vec3 at = body->getGlobalPosition();
        const float drift = std::sqrt((at.x - pose.p.x) * (at.x - pose.p.x) + (at.z - pose.p.z) * (at.z - pose.p.z));
        if (offset)
            EXPECT_GT(drift, 0.01f);
        else
            EXPECT_LT(drift, 1e-4f);
        pose.p.x += 5.0f;
    }
}

TEST_F(SceneTest, KinematicBodyIgnoresForcesAndFollowsItsTarget)
{
    Actor* body = DynamicBox(Vec3(0, 5, 0), Vec3(0.5f, 0.5f, 0.5f));
    body->raiseBodyFlag(kBodyKinematic);
    body->addForce(Vec3(100, 0, 0));
    Step(10);
    EXPECT_NEAR(5.0f, body->getGlobalPosition().y, 1e-4f);
    EXPECT_NEAR(0.0f, body->getGlobalPosition().x, 1e-4f);
    Pose target;
    target.p = Vec3(1, 5, 0);
    body->moveGlobalPose(target);
    EXPECT_NEAR(0.0f, body->getGlobalPosition().x, 1e-4f);
    Step(1);
    EXPECT_NEAR(1.0f, body->getGlobalPosition().x, 1e-4f);
}

TEST_F(SceneTest, MassFromShapesPutsTheCentreOfMassAtTheSolidShapes)
{
    BodyDesc body;
    body.mass = 1.0f;
    body.massSpaceInertia = Vec3(1, 1, 1);
    ActorDesc desc;
    desc.body = &body;
    Actor* actor = scene->createActor(desc);
    ASSERT_NE(nullptr, actor);
    ShapeDesc trigger = BoxDesc(Vec3(1, 1, 1));
    trigger.flags = kTriggerEnable;
    trigger.localPose.p = Vec3(-3, 0, 0);
    actor->createShape(trigger);
    actor->updateMassFromShapes(0.0f, 5.0f);
    EXPECT_FLOAT_EQ(1.0f, actor->getMass());  // triggers only: nothing to derive
    ShapeDesc box = BoxDesc(Vec3(0.5f, 0.5f, 0.5f));
    box.localPose.p = Vec3(2, 0, 0);
    actor->createShape(box);
    actor->updateMassFromShapes(0.0f, 5.0f);
    EXPECT_FLOAT_EQ(5.0f, actor->getMass());
    EXPECT_NEAR(2.0f, actor->getCMassLocalPosition().x, 1e-4f);
    // The actor's own frame does not move with the centre of mass.
    EXPECT_NEAR(0.0f, actor->getGlobalPosition().x, 1e-4f);
    const Vec3 inertia = actor->getMassSpaceInertiaTensor();
    EXPECT_NEAR(5.0f / 6.0f, inertia.x, 1e-3f);  // a unit cube of mass 5
}

// A body described without mass takes it from its shapes' density once they
// are made; it was made a static body then (a mass of 0) and never fell.
TEST_F(SceneTest, BodyDescribedWithoutMassTakesItFromItsShapesAndFalls)
{
    const ShapeDesc box = BoxDesc(Vec3(0.5f, 0.5f, 0.5f));
    const ShapeDesc* shapes[] = {&box};
    BodyDesc body;
    ActorDesc desc;
    desc.body = &body;
    desc.shapes = shapes;
    desc.shapeCount = 1;
    desc.density = 2.0f;
    desc.globalPose.p = Vec3(0, 5, 0);
    Actor* actor = scene->createActor(desc);
    ASSERT_NE(nullptr, actor);
    EXPECT_FLOAT_EQ(2.0f, actor->getMass());
    Step(25);
    EXPECT_LT(actor->getGlobalPosition().y, 4.0f);
    EXPECT_FALSE(actor->isSleeping());
    // Made kinematic and back: still filed as a moving body.
    actor->raiseBodyFlag(kBodyKinematic);
    actor->clearBodyFlag(kBodyKinematic);
    const float before = actor->getGlobalPosition().y;
    Step(10);
    EXPECT_LT(actor->getGlobalPosition().y, before - 0.1f);
}

TEST_F(SceneTest, AngularVelocityIsClampedAfterEachStep)
{
    Actor* body = DynamicBox(Vec3(0, 5, 0), Vec3(0.5f, 0.5f, 0.5f));
    sdk->setParameter(kParamMaxAngularVelocity, 7.0f);
    body->setAngularVelocity(Vec3(0, 50, 0));
    Step(1);
    const Vec3 w = body->getAngularVelocity();
    EXPECT_NEAR(7.0f, std::sqrt(w.x * w.x + w.y * w.y + w.z * w.z), 1e-3f);
}

TEST_F(SceneTest, RefusedDescriptionsAreReportedAndCreateNothing)
{
    ShapeDesc bad = BoxDesc(Vec3(-1, 1, 1));
    const ShapeDesc* shapes[] = {&bad};
    ActorDesc desc;
    desc.shapes = shapes;
    desc.shapeCount = 1;
    EXPECT_EQ(nullptr, scene->createActor(desc));
    ShapeDesc nanPose = SphereDesc(1.0f);
    nanPose.localPose.p.x = std::nanf("");
    EXPECT_FALSE(nanPose.isValid());
    ShapeDesc badGroup = SphereDesc(1.0f, 32);
    EXPECT_FALSE(badGroup.isValid());
    EXPECT_FALSE(output.errors.empty());
    EXPECT_EQ(0u, scene->getNbActors());
}

TEST_F(SceneTest, MaterialsCombineByTheStrongerMode)
{
    MaterialDesc bouncy;
    bouncy.restitution = 1.0f;
    bouncy.restitutionCombineMode = kCombineMax;
    Material* material = scene->createMaterial(bouncy);
    ASSERT_NE(nullptr, material);
    EXPECT_NE(0u, material->getMaterialIndex());
    StaticBox(Vec3(0, -0.5f, 0), Vec3(10, 0.5f, 10));
    ShapeDesc ball = SphereDesc(0.25f);
    ball.materialIndex = material->getMaterialIndex();
    const ShapeDesc* shapes[] = {&ball};
    BodyDesc body;
    body.mass = 1.0f;
    ActorDesc desc;
    desc.body = &body;
    desc.shapes = shapes;
    desc.shapeCount = 1;
    desc.globalPose.p = Vec3(0, 2, 0);
    Actor* actor = scene->createActor(desc);
    float highest = 0.0f;
    bool bounced = false;
    for (int i = 0; i < 150; ++i)
    {
        Step(1);
        if (actor->getLinearVelocity().y > 1.0f)
            bounced = true;
        if (bounced)
            highest = std::fmax(highest, actor->getGlobalPosition().y);
    }
    EXPECT_GT(highest, 1.0f);
}
} // namespace
} // namespace physicskit

namespace physicskit
{
namespace
{
// What one play of a little level gives: every contact report and trigger
// status in order, then where each body came to be.
struct PlayRecord
{
    std::vector<unsigned> reports;
    std::vector<float> poses;
};

class SceneReuseTest : public KitTest
{
protected:
    // A ball resting on a floor, a stack of two boxes and a ball inside a
    // trigger when the play ends: manifolds, algorithms and trigger pairs
    // all alive.
    PlayRecord Play()
    {
        StaticBox(Vec3(0, -0.5f, 0), Vec3(10, 0.5f, 10), 1);
        const std::vector<Actor*> bodies = {DynamicSphere(Vec3(-3, 2, 0), 0.5f, 1),
                                            DynamicBox(Vec3(3, 0.6f, 0), Vec3(0.5f, 0.5f, 0.5f), 1),
                                            DynamicBox(Vec3(3, 1.8f, 0), Vec3(0.5f, 0.5f, 0.5f), 1),
                                            DynamicSphere(Vec3(0, 3, 4), 0.25f, 1)};
        StaticTrigger(Vec3(0, 0.5f, 4), Vec3(1, 1, 1));
        Step(120);
        PlayRecord record;
        for (const ContactLog::Event& e : contacts.events)
            record.reports.push_back(e.events << 8 | e.points);
        for (const TriggerLog::Event& e : triggers.events)
            record.reports.push_back(0x10000u | e.status);
        for (Actor* body : bodies)
        {
            const Vec3 p = body->getGlobalPosition();
            record.poses.insert(record.poses.end(), {p.x, p.y, p.z});
        }
        contacts.events.clear();
        triggers.events.clear();
        return record;
    }

    static bool PoolsFull()
    {
        btDefaultCollisionConfiguration& configuration = GetSDKImpl()->GetCollisionConfiguration();
        const btPoolAllocator* manifolds = configuration.getPersistentManifoldPool();
        const btPoolAllocator* algorithms = configuration.getCollisionAlgorithmPool();
        return manifolds->getFreeCount() == manifolds->getMaxCount() &&
               algorithms->getFreeCount() == algorithms->getMaxCount();
    }
};

TEST_F(SceneReuseTest, SceneMadeAfterAReleasedOneCollidesAlikeAndInheritsNothing)
{
    const PlayRecord first = Play();
    ASSERT_FALSE(first.reports.empty());
    EXPECT_FALSE(PoolsFull()) << "the touching bodies hold manifolds";
    sdk->releaseScene(*scene);
    EXPECT_TRUE(PoolsFull()) << "the released scene handed its manifolds and algorithms back";

    MakeScene();
    EXPECT_EQ(0u, scene->getNbActors());
    const PlayRecord second = Play();
    EXPECT_EQ(first.reports, second.reports) << "a pair left from the old scene would hide a start of touch";
    EXPECT_EQ(first.poses, second.poses);
}
} // namespace
} // namespace physicskit
