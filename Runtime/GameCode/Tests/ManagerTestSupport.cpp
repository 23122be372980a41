/*
 * Sets up and clears away the global state that a test needs to run the player loop without a
 * player. Classes are registered first, since managers are produced by class ID; then the managers
 * are made for each test, and afterwards they and all leftover game objects are destroyed.
 */
#include "Runtime/GameCode/Tests/ManagerTestSupport.h"

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/GameCode/BuildSettings.h"
#include "Runtime/GameCode/CallDelayed.h"
#include "Runtime/GameCode/DestroyObject.h"
#include "Runtime/GameCode/PlayerSettings.h"
#include "Runtime/GameCode/TagManager.h"
#include "Runtime/Input/InputManager.h"
#include "Runtime/Input/TimeManager.h"

#include <vector>

void RegisterEngineClasses(const std::vector<ClassRegistration>& classes)
{
    RegisterAllClasses();
    // Runs after RegisterAllClasses, so it only fills gaps: a class that already has type
    // information is skipped and not registered twice.
    for (const ClassRegistration& entry : classes)
        if (Object::ClassIDToRTTI(entry.first) == nullptr)
            entry.second();
}

std::vector<ClassRegistration> PlayerLoopManagerClasses()
{
    return {{ClassID(TimeManager), &TimeManager::ClassRegistrar},
            {ClassID(InputManager), &InputManager::ClassRegistrar},
            {ClassID(DelayedCallManager), &DelayedCallManager::ClassRegistrar},
            {ClassID(TagManager), &TagManager::ClassRegistrar},
            {ClassID(BuildSettings), &BuildSettings::ClassRegistrar},
            {ClassID(PlayerSettings), &PlayerSettings::ClassRegistrar}};
}

void MakePlayerLoopManagers()
{
    // Time alone needs a second step after the general Reset, so that its clock starts afresh.
    MakeGlobalManager<TimeManager>(ManagerContext::kTimeManager)->ResetTime();
    MakeGlobalManager<InputManager>(ManagerContext::kInputManager);
    MakeGlobalManager<DelayedCallManager>(ManagerContext::kDelayedCallManager);
    MakeGlobalManager<TagManager>(ManagerContext::kTagManager);
    MakeGlobalManager<BuildSettings>(ManagerContext::kBuildSettings);
    MakeGlobalManager<PlayerSettings>(ManagerContext::kPlayerSettings);
}

void DestroyPlayerLoopManagers()
{
    for (int slot : {ManagerContext::kTimeManager, ManagerContext::kInputManager, ManagerContext::kDelayedCallManager,
                     ManagerContext::kTagManager, ManagerContext::kBuildSettings, ManagerContext::kPlayerSettings})
        if (GameManager* manager = GetGlobalManagerPtr(slot))
        {
            // Emptied first, so nothing can reach a half-destroyed manager through the slot. Slots
            // that are already empty are skipped.
            SetGlobalManager(slot, nullptr);
            DestroySingleObject(manager);
        }
}

void DestroyAllGameObjects()
{
    std::vector<Object*> gameObjects;
    Object::FindAllDerivedObjects(ClassID(GameObject), &gameObjects, true);
    // IDs are kept instead of pointers because destroying a root takes its children along. A
    // child's ID then finds no object, where its pointer would dangle.
    std::vector<int> ids;
    for (Object* object : gameObjects)
        ids.push_back(object->GetInstanceID());
    for (int id : ids)
    {
        Ordel::GameObject* gameObject = dynamic_pptr_cast<Ordel::GameObject>(Object::FindLoadedObject(id));
        if (gameObject == nullptr || gameObject->IsDestroying())
            continue;
        Transform* transform = gameObject->GetTransformPtr();
        // A child is left to its root. Objects without a Transform have no parent and are
        // destroyed directly.
        if (transform == nullptr || transform->GetParent() == nullptr)
            DestroyObjectHighLevel(gameObject, true);
    }
}
