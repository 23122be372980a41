/*
 * Checks colliders through the kit shapes they make: sizes under scale, joining and leaving a
 * body, enabling and disabling, contact groups, illegal input and materials. Each test builds its
 * objects with the fixture's helpers, changes them through the engine's setters and then reads the
 * shape, actor or material back from the kit. A null shape is how a test sees that a collider has
 * nothing in the kit.
 */
#include "Runtime/Dynamics/Tests/PhysicsTestSupport.h"

#include "Runtime/Dynamics/BoxCollider.h"
#include "Runtime/Dynamics/CapsuleCollider.h"
#include "Runtime/Dynamics/PhysicMaterial.h"
#include "Runtime/Dynamics/Rigidbody.h"
#include "Runtime/Dynamics/SphereCollider.h"
#include "Runtime/Utilities/Tests/LogCapture.h"

#include <cmath>

using namespace Ordel;

namespace
{
using ColliderTest = PhysicsTest;

TEST_F(ColliderTest, PrimitiveSizesFollowTheWorldScale)
{
    GameObject& scaled = Make("Scaled", Vector3f::zero);
    scaled.GetTransformPtr()->SetLocalScale(Vector3f(-1, 1, 0.5f));
    BoxCollider& box = Add<BoxCollider>(scaled);
    box.SetSize(Vector3f(2, 4, 6));
    // The kit stores half sizes and the sign of the scale is dropped: (2, 4, 6) times (1, 1, 0.5),
    // halved, is (1, 2, 1.5).
    const physicskit::Vec3 half = box.GetShape()->getDimensions();
    EXPECT_EQ(Vector3f(1, 2, 1.5f), Vector3f(half.x, half.y, half.z));

    GameObject& tall = Make("Tall", Vector3f(5, 0, 0));
    tall.GetTransformPtr()->SetLocalScale(Vector3f(1, 3, 2));
    SphereCollider& sphere = Add<SphereCollider>(tall);
    // The default radius 0.5 times the largest axis, 3, gives 1.5. A radius of zero is then raised
    // to the smallest size.
    EXPECT_FLOAT_EQ(1.5f, sphere.GetShape()->getRadius());
    sphere.SetRadius(0.0f);
    EXPECT_FLOAT_EQ(0.00001f, sphere.GetShape()->getRadius());

    struct Case
    {
        Vector3f scale;
        float height;
        float kitRadius;
        float kitHeight;
    };
    // The kit height is the straight part between the two caps: height 3 less twice 0.5 leaves 2.
    // Height 1 leaves 0, and with x scale 3 the radius is 1.5 and 1 - 3 is negative, so both end
    // at the lower bound.
    const Case capsules[] = {{Vector3f(1, 1, 1), 1.0f, 0.5f, 0.00001f},
                             {Vector3f(1, 1, 1), 3.0f, 0.5f, 2.0f},
                             {Vector3f(3, 1, 1), 1.0f, 1.5f, 0.00001f}};
    for (const Case& c : capsules)
    {
        GameObject& object = Make("Capsule", Vector3f(10, 0, 0));
        object.GetTransformPtr()->SetLocalScale(c.scale);
        CapsuleCollider& capsule = Add<CapsuleCollider>(object);
        capsule.SetHeight(c.height);
        EXPECT_FLOAT_EQ(c.kitRadius, capsule.GetShape()->getRadius());
        EXPECT_FLOAT_EQ(c.kitHeight, capsule.GetShape()->getHeight());
    }
}

TEST_F(ColliderTest, ScaleChangesResizeTheShapeWithoutMakingItAgain)
{
    BoxCollider& box = Add<BoxCollider>(Make("Box", Vector3f::zero));
    // Held across the scale change: the same pointer afterwards proves that the shape was resized
    // in place. Its half size goes from 0.5 to 1.
    physicskit::Shape* shape = box.GetShape();
    box.GetGameObjectPtr()->GetTransformPtr()->SetLocalScale(Vector3f(2, 2, 2));
    EXPECT_EQ(shape, box.GetShape());
    EXPECT_FLOAT_EQ(1.0f, shape->getDimensions().x);
}

TEST_F(ColliderTest, StaticColliderJoinsABodyActivatedAboveItAndLeavesWhenReparented)
{
    GameObject& root = Make("Root", Vector3f(0, 5, 0));
    GameObject& child = Make("Child", Vector3f(1, 5, 0), root.GetTransformPtr());
    BoxCollider& box = Add<BoxCollider>(child);
    // With no body above it the box is static; adding one to the parent must pick it up without
    // any call on the box.
    EXPECT_EQ(nullptr, box.GetRigidbody());
    Rigidbody& body = Add<Rigidbody>(root);
    EXPECT_EQ(&body, box.GetRigidbody());
    EXPECT_FLOAT_EQ(1.0f, body.GetMass());
    // The body's centre of mass moves to the box, its frame stays.
    EXPECT_NEAR(1.0f, body.GetActor()->getCMassLocalPosition().x, 1e-4f);
    child.GetTransformPtr()->Reparent(nullptr);
    EXPECT_EQ(nullptr, box.GetRigidbody());
    // Leaving the body must not cost the box its shape: it goes on as a static collider.
    ASSERT_NE(nullptr, box.GetShape());
}

TEST_F(ColliderTest, DisablingReleasesTheShapeAndEnablingMakesItAgain)
{
    BoxCollider& box = Add<BoxCollider>(Make("Box", Vector3f(0, 2, 0)));
    const AABB bounds = box.GetBounds();
    EXPECT_EQ(Vector3f(0.5f, 0.5f, 0.5f), bounds.GetExtent());
    box.SetEnabled(false);
    EXPECT_EQ(nullptr, box.GetShape());
    // Without a shape the bounds shrink to a point at the object's position, so callers still get
    // a valid box.
    EXPECT_EQ(AABB(Vector3f(0, 2, 0), Vector3f::zero), box.GetBounds());
    box.SetEnabled(true);
    EXPECT_NE(nullptr, box.GetShape());
}

TEST_F(ColliderTest, SupportedMessagesChooseTheStaticActorsContactGroup)
{
    BoxCollider& box = Add<BoxCollider>(Make("Box", Vector3f(0, 2, 0)));
    EXPECT_EQ(0u, box.GetShape()->getActor().getGroup());
    Add<PhysicsMessageRecorder>(*box.GetGameObjectPtr());  // handles "OnCollisionStay"
    // Adding a component that handles the message is enough to move the actor from group 0 to 2;
    // the collider itself is not touched.
    EXPECT_EQ(2u, box.GetShape()->getActor().getGroup());
}

TEST_F(ColliderTest, IllegalSizesReportAndMakeNoShape)
{
    GameObject& object = Make("Box", Vector3f::zero);
    object.GetTransformPtr()->SetLocalScale(Vector3f(NAN, 1, 1));
    // The capture has to exist before the collider is added, because the report comes during the
    // add.
    LogCapture log;
    BoxCollider& box = Add<BoxCollider>(object);
    EXPECT_EQ(nullptr, box.GetShape());
    EXPECT_TRUE(log.Contains("This collider has some illegal parameters. Choose 'Reset' in the component popup menu "
                             "to fix it."));
}

TEST_F(ColliderTest, PhysicMaterialsClampBounceAndFollowTheDefault)
{
    PhysicMaterial* material = CreateObjectFromCode<PhysicMaterial>();
    // Index 0 is where the default material is read further down, so a material of its own must
    // lie beyond it.
    EXPECT_GT(material->GetMaterialIndex(), 1);
    physicskit::MaterialDesc desc;
    material->GetKitMaterial()->saveToDesc(desc);
    EXPECT_FLOAT_EQ(0.4f, desc.dynamicFriction);
    EXPECT_FLOAT_EQ(0.0f, desc.restitution);
    // Bounciness is limited to 0 to 1 on its way to the kit: 1.5 arrives as 1 and -0.2 as 0.
    material->SetBounciness(1.5f);
    material->GetKitMaterial()->saveToDesc(desc);
    EXPECT_FLOAT_EQ(1.0f, desc.restitution);
    material->SetBounciness(-0.2f);
    material->GetKitMaterial()->saveToDesc(desc);
    EXPECT_FLOAT_EQ(0.0f, desc.restitution);
    // A direction as short as 0.05 leaves anisotropy off. Length 2 turns it on, and the kit gets
    // the direction at unit length.
    material->SetFrictionDirection2(Vector3f(0, 0, 0.05f));
    EXPECT_EQ(0u, material->GetKitMaterial()->getFlags() & physicskit::kMaterialAnisotropic);
    material->SetFrictionDirection2(Vector3f(0, 0, 2));
    material->GetKitMaterial()->saveToDesc(desc);
    EXPECT_NE(0u, desc.flags & physicskit::kMaterialAnisotropic);
    EXPECT_FLOAT_EQ(1.0f, desc.dirOfAnisotropy.z);

    manager->SetDefaultMaterial(material);
    // Changed after it became the default, so this shows that later edits reach index 0 too, not
    // just the values at the time of the call.
    material->SetDynamicFriction(0.9f);
    GetDynamicsScene()->getMaterialFromIndex(0)->saveToDesc(desc);
    EXPECT_FLOAT_EQ(0.9f, desc.dynamicFriction);
    // A collider names its material's kit index.
    BoxCollider& box = Add<BoxCollider>(Make("Box", Vector3f::zero));
    box.SetMaterial(material);
    EXPECT_EQ(unsigned(material->GetMaterialIndex()), box.GetShape()->getMaterial());
}
} // namespace
