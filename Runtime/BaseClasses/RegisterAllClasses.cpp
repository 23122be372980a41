#include "Runtime/BaseClasses/Behaviour.h"
#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/NamedObject.h"
#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/Utilities/LogAssert.h"

namespace
{
typedef int ClassRegistrar();

struct ClassRegistrarEntry
{
    int classID;
    ClassRegistrar* registrar;  // null until the class's module is part of the player
};

// Every engine class of the player, in start-up order. A module adds its
// class by naming its registrar (TYPE::ClassRegistrar) in its entry.
const ClassRegistrarEntry kClassRegistrars[] = {
    {1, &Ordel::GameObject::ClassRegistrar},
    {2, &Ordel::Component::ClassRegistrar},
    {3, &LevelGameManager::ClassRegistrar},
    {4, &Transform::ClassRegistrar},
    {8, &Behaviour::ClassRegistrar},
    {9, &GameManager::ClassRegistrar},
    {18, &EditorExtension::ClassRegistrar},
    {20, nullptr},
    {21, nullptr},
    {23, nullptr},
    {25, nullptr},
    {27, nullptr},
    {28, nullptr},
    {29, nullptr},
    {33, nullptr},
    {43, nullptr},
    {48, nullptr},
    {49, nullptr},
    {56, nullptr},
    {64, nullptr},
    {65, nullptr},
    {74, nullptr},
    {81, nullptr},
    {82, nullptr},
    {83, nullptr},
    {84, nullptr},
    {92, nullptr},
    {104, nullptr},
    {108, nullptr},
    {111, nullptr},
    {114, nullptr},
    {115, nullptr},
    {127, nullptr},
    {130, &NamedObject::ClassRegistrar},
    {134, nullptr},
    {135, nullptr},
    {136, nullptr},
    {137, nullptr},
    {157, nullptr},
    {180, nullptr},
    {196, nullptr},
    {198, nullptr},
    {199, nullptr},
    {150, nullptr},
    {89, nullptr},
    {205, nullptr},
    {55, nullptr},
    {54, nullptr},
    {5, nullptr},
    {11, nullptr},
    {13, nullptr},
    {30, nullptr},
    {47, nullptr},
    {52, nullptr},
    {71, nullptr},
    {78, nullptr},
    {94, nullptr},
    {98, nullptr},
    {116, nullptr},
    {126, nullptr},
    {129, nullptr},
    {141, nullptr},
    {147, nullptr},
    {155, nullptr},
    {142, nullptr},
    {143, nullptr},
    {75, nullptr},
    {121, nullptr},
    {128, nullptr},
    {133, nullptr},
    {132, nullptr},
    {131, nullptr},
    {59, nullptr},
    {57, nullptr},
    {148, nullptr},
    {88, nullptr},
    {149, nullptr},
};
static_assert(sizeof(kClassRegistrars) / sizeof(kClassRegistrars[0]) == 77, "the player registers 77 classes");
} // namespace

void RegisterAllClasses()
{
    SetHighestClassID(kHighestClassID);
    for (const ClassRegistrarEntry& entry : kClassRegistrars)
    {
        if (entry.registrar == nullptr)
            continue;
        int classID = entry.registrar();
        Assert(classID == entry.classID);
    }
    CallClassRegistrationCallbacks();
}
