// The player's class list: every class it names is registered under its own
// ID with its base class, so data of every module can be read by the player
// and written by the data builder.

#include "Runtime/BaseClasses/BaseObject.h"
#include "Runtime/PlayerClasses/RegisterPlayerClasses.h"

#include <gtest/gtest.h>

TEST(PlayerClasses, EveryListedClassIsRegisteredWithItsBase)
{
    InstallPlayerClassRegistrars();
    RegisterAllClasses();
    InitializeAllClasses();

    const struct
    {
        const char* name;
        int classID;
        int baseID;
    } expected[] = {
        {"GameObject", 1, 18},   {"Transform", 4, 2},  {"Camera", 20, 8},        {"Material", 21, 130},
        {"MeshRenderer", 23, 25}, {"Renderer", 25, 2},  {"Texture2D", 28, 27},    {"Mesh", 43, 130},
        {"Shader", 48, 49},      {"TextAsset", 49, 130}, {"MonoManager", 116, 6},
        {"MonoBehaviour", 114, 8}, {"MonoScript", 115, 49},
        {"TimeManager", 5, 6},   {"TagManager", 78, 6},  {"ResourceManager", 147, 6},
        {"Rigidbody", 54, 2},    {"PhysicsManager", 55, 6}, {"Collider", 56, 2},  {"BoxCollider", 65, 56},
        {"MeshCollider", 64, 56}, {"CharacterController", 143, 56}, {"HingeJoint", 59, 57}, {"Joint", 57, 2},
        {"ConstantForce", 75, 8}, {"PhysicMaterial", 134, 130}, {"NavMeshLayers", 126, 6},
        {"NavMeshSettings", 196, 3},
    };
    for (const auto& c : expected)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.classID, Object::StringToClassID(c.name));
        EXPECT_EQ(c.baseID, Object::GetSuperClassID(c.classID));
    }
    CleanupAllClasses();
    SetClassRegistrars(nullptr, 0);
}
