// Physics and navigation data as the data builder writes it (by class and
// field name) reads back into the components and managers.

#include "Runtime/Dynamics/Tests/PhysicsTestSupport.h"

#include "Runtime/Dynamics/BoxCollider.h"
#include "Runtime/Dynamics/Joints.h"
#include "Runtime/Dynamics/PhysicMaterial.h"
#include "Runtime/Dynamics/Rigidbody.h"
#include "Runtime/NavMesh/NavMeshLayers.h"
#include "Runtime/SerializedFile/SerializedFile.h"
#include "Tools/DataBuilder/DataBuilder.h"

#include <memory>

namespace
{
// Sends a list of fields through the data builder into a serialized file held in memory and reads
// the object back, so the tests cover writing and loading together.
class PhysicsDataTest : public PhysicsTest
{
protected:
    // Builds one object from its fields and reads it back.
    template<class T>
    T* BuildAndRead(const std::string& fields)
    {
        DataBuilder::BuiltFile built;
        std::string error;
        // The one object gets id 1, which is the id ReadObject asks for below. The class name
        // comes from T as well, which is what makes the unchecked cast of the result valid.
        const std::string json = std::string(R"({"objects": [{"class": ")") + T::GetClassStringStatic() +
                                 R"(", "id": 1, "fields": )" + fields + "}]}";
        EXPECT_TRUE(DataBuilder::BuildSerializedFile(json, built, error)) << error;
        // Each call replaces the file of the call before, so only the latest one stays open.
        m_File.reset(new SerializedFile());
        EXPECT_TRUE(m_File->InitializeReadFromMemory("built", built.bytes, false));
        // The number passed on rises with each call (7100, 7101, ...), so objects read in one test
        // never get the same one.
        return static_cast<T*>(m_File->ReadObject(1, 7100 + m_Next++, 0));
    }

    std::unique_ptr<SerializedFile> m_File;
    // Starts at 0 for each test, because gtest makes a new fixture object per test.
    int m_Next = 0;
};

TEST_F(PhysicsDataTest, BodiesCollidersJointsAndMaterialsLoadTheirFields)
{
    // 126 is 0x7E, with the lowest bit clear. The body drops that bit from its constraints, so a
    // value without it must read back unchanged.
    Rigidbody* body = BuildAndRead<Rigidbody>(R"({"m_Mass": 4, "m_Drag": 0.5, "m_IsKinematic": true,
                                                 "m_Interpolate": 1, "m_Constraints": 126})");
    ASSERT_NE(nullptr, body);
    EXPECT_FLOAT_EQ(4.0f, body->GetMassSetting());
    EXPECT_TRUE(body->GetIsKinematic());
    EXPECT_EQ(kInterpolate, body->GetInterpolation());
    EXPECT_EQ(126, body->GetConstraints());
    // The fields name no game object, so destroying the scene's game objects would not reach this
    // component; the test deletes it.
    DeleteObjectLocked(body);

    BoxCollider* box = BuildAndRead<BoxCollider>(R"({"m_IsTrigger": true, "m_Size": [2, 3, 4], "m_Center": [0, 1, 0]})");
    ASSERT_NE(nullptr, box);
    EXPECT_TRUE(box->GetIsTrigger());
    // The data does not mention the enabled state, so this is the default surviving the load.
    EXPECT_TRUE(box->GetEnabled());
    EXPECT_EQ(Vector3f(2, 3, 4), box->GetSize());
    EXPECT_EQ(Vector3f(0, 1, 0), box->GetCenter());
    DeleteObjectLocked(box);

    // The limits have min above max on purpose: loading must neither swap nor clamp them, and max
    // still reads -30.
    HingeJoint* hinge = BuildAndRead<HingeJoint>(R"({"m_Axis": [0, 1, 0], "m_UseMotor": true,
        "m_Motor": {"targetVelocity": 90, "force": 10, "freeSpin": 0},
        "m_UseLimits": true, "m_Limits": {"min": 30, "max": -30, "minBounce": 0, "maxBounce": 0},
        "m_BreakForce": 500})");
    ASSERT_NE(nullptr, hinge);
    EXPECT_EQ(Vector3f(0, 1, 0), hinge->GetAxis());
    EXPECT_TRUE(hinge->GetUseMotor());
    EXPECT_FLOAT_EQ(90.0f, hinge->GetMotor().targetVelocity);
    EXPECT_FLOAT_EQ(-30.0f, hinge->GetLimits().max);
    EXPECT_FLOAT_EQ(500.0f, hinge->GetBreakForce());
    // Only the break force is in the data. The torque keeps its default, infinity, which means the
    // joint never breaks by torque.
    EXPECT_TRUE(std::isinf(hinge->GetBreakTorque()));
    DeleteObjectLocked(hinge);

    PhysicMaterial* material = BuildAndRead<PhysicMaterial>(R"({"m_Name": "Ice", "dynamicFriction": 0.05,
                                                               "bounciness": 0.5, "frictionCombine": 1})");
    ASSERT_NE(nullptr, material);
    EXPECT_STREQ("Ice", material->GetName());
    EXPECT_FLOAT_EQ(0.05f, material->GetDynamicFriction());
    EXPECT_FLOAT_EQ(0.5f, material->GetBounciness());
    EXPECT_EQ(1, material->GetFrictionCombine());
    DeleteObjectLocked(material);
}

TEST_F(PhysicsDataTest, ManagerAndNavigationLayersLoadAsStored)
{
    // The values are chosen to show what loading does to them: the sleep velocity reaches the kit
    // squared (0.2 becomes 0.04), 500 solver iterations are cut to 100, and the matrix holds rows
    // 0 to 2 only, so row 31 has to be filled in.
    PhysicsManager* loaded = BuildAndRead<PhysicsManager>(R"({"m_Gravity": [0, -3, 0], "m_SleepVelocity": 0.2,
        "m_SolverIterationCount": 500, "m_RaycastsHitTriggers": false, "m_LayerCollisionMatrix": [1, 2, 3]})");
    ASSERT_NE(nullptr, loaded);
    EXPECT_EQ(Vector3f(0, -3, 0), loaded->GetGravity());
    EXPECT_NEAR(0.04f, GetPhysicsSDK()->getParameter(physicskit::kParamSleepLinearVelocitySquared), 1e-6f);
    EXPECT_EQ(100, loaded->GetSolverIterationCount());
    EXPECT_FALSE(loaded->GetRaycastsHitTriggers());
    // Rows the data lacks collide with everything.
    EXPECT_EQ(2u, loaded->GetLayerCollisionMask(1));
    EXPECT_EQ(0xFFFFFFFFu, loaded->GetLayerCollisionMask(31));
    DeleteObjectLocked(loaded);

    // Layers are stored under their field names, not by index: "Built-in Layer 2" is index 2 and
    // "User Layer 0" is index 3.
    NavMeshLayers* layers = BuildAndRead<NavMeshLayers>(R"({"Built-in Layer 2": {"name": "Jump", "cost": 5, "editType": 2},
                                                           "User Layer 0": {"name": "Water", "cost": 3, "editType": 3}})");
    ASSERT_NE(nullptr, layers);
    EXPECT_FLOAT_EQ(5.0f, layers->GetLayer(2).cost);
    EXPECT_EQ("Water", layers->GetLayer(3).name);
    EXPECT_FLOAT_EQ(3.0f, layers->GetLayer(3).cost);
    DeleteObjectLocked(layers);
}
} // namespace
