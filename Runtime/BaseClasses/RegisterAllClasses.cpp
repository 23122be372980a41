/*
 * Enters a list of classes into the class registry by calling each row's registrar, then runs the
 * registration callbacks. The list is a pointer and a count shared by both functions; it starts
 * out on the built-in core table and can be replaced. A replacement has an effect only on a later
 * RegisterAllClasses call, so it has to come first.
 */
#include "Runtime/BaseClasses/Behaviour.h"
#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/NamedObject.h"
#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/Utilities/LogAssert.h"

namespace
{
// The classes of this module; the player installs the full start-up list.
const ClassRegistrarEntry kCoreClassRegistrars[] = {
    {1, &Ordel::GameObject::ClassRegistrar},
    {2, &Ordel::Component::ClassRegistrar},
    {3, &LevelGameManager::ClassRegistrar},
    {4, &Transform::ClassRegistrar},
    {8, &Behaviour::ClassRegistrar},
    {9, &GameManager::ClassRegistrar},
    {18, &EditorExtension::ClassRegistrar},
    {130, &NamedObject::ClassRegistrar},
};

const ClassRegistrarEntry* gClassRegistrars = kCoreClassRegistrars;
size_t gClassRegistrarCount = sizeof(kCoreClassRegistrars) / sizeof(kCoreClassRegistrars[0]);
} // namespace

void SetClassRegistrars(const ClassRegistrarEntry* entries, size_t count)
{
    // Null goes back to the core table; the count passed with it is ignored.
    if (entries == nullptr)
    {
        entries = kCoreClassRegistrars;
        count = sizeof(kCoreClassRegistrars) / sizeof(kCoreClassRegistrars[0]);
    }
    // Only the pointer is kept, so the array must outlive the registration pass.
    gClassRegistrars = entries;
    gClassRegistrarCount = count;
}

void RegisterAllClasses()
{
    SetHighestClassID(kHighestClassID);
    for (size_t i = 0; i < gClassRegistrarCount; ++i)
    {
        const ClassRegistrarEntry& entry = gClassRegistrars[i];
        // A row without a registrar is skipped, not treated as the end.
        if (entry.registrar == nullptr)
            continue;
        int classID = entry.registrar();
        Assert(classID == entry.classID);
    }
    CallClassRegistrationCallbacks();
}
