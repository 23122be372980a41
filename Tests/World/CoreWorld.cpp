#include "Tests/World/CoreWorld.h"

#include "Runtime/BaseClasses/MessageHandler.h"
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
    for (const ClassRegistration& entry : classes)
        if (Object::ClassIDToRTTI(entry.first) == nullptr)
            entry.second();
}

void StartClassRegistry(const std::vector<ClassRegistration>& classes, void (*registerMore)())
{
    if (Object::ClassIDToRTTI(ClassID(GameObject)) != nullptr)
        return;
    RegisterEngineClasses(classes);
    if (registerMore != nullptr)
        registerMore();
    CallClassRegistrationCallbacks();
    InitializeAllClasses();
}

namespace
{
class ClassWorld : public ::testing::Environment
{
public:
    ClassWorld(std::vector<ClassRegistration> classes, bool playing) : m_Classes(std::move(classes)), m_Playing(playing) {}

    void SetUp() override
    {
        StartClassRegistry(m_Classes);
        if (m_Playing)
            SetIsPlaying(true);
    }
    void TearDown() override { CleanupAllClasses(); }

private:
    std::vector<ClassRegistration> m_Classes;
    bool m_Playing;
};
} // namespace

::testing::Environment* AddClassWorld(std::vector<ClassRegistration> classes, bool playing)
{
    return ::testing::AddGlobalTestEnvironment(new ClassWorld(std::move(classes), playing));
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
            SetGlobalManager(slot, nullptr);
            DestroySingleObject(manager);
        }
}

void DestroyAllGameObjects()
{
    std::vector<Object*> gameObjects;
    Object::FindAllDerivedObjects(ClassID(GameObject), &gameObjects, true);
    std::vector<int> ids;
    for (Object* object : gameObjects)
        ids.push_back(object->GetInstanceID());
    for (int id : ids)
    {
        Ordel::GameObject* gameObject = dynamic_pptr_cast<Ordel::GameObject>(Object::FindLoadedObject(id));
        if (gameObject == nullptr || gameObject->IsDestroying())
            continue;
        Transform* transform = gameObject->GetTransformPtr();
        if (transform == nullptr || transform->GetParent() == nullptr)
            DestroyObjectHighLevel(gameObject, true);
    }
}

Transform* MakeTestTransform(const char* name, Transform* parent, bool active)
{
    Ordel::GameObject* go = CreateObjectFromCode<Ordel::GameObject>();
    go->SetName(name);
    if (active)
        go->Activate();
    Transform* t = AddTestComponent<Transform>(*go);
    if (parent)
        t->Reparent(parent, 0);
    return t;
}

Ordel::Component* AddTestComponent(Ordel::GameObject& gameObject, Ordel::Component* component)
{
    component->Reset();
    gameObject.AddComponentInternal(component);
    component->PostLoad(kPostLoadCreated);
    gameObject.SendMessage(kDidAddComponent, component, ClassID(Component));
    return component;
}

void DestroyTestHierarchy(Ordel::GameObject* gameObject)
{
    if (!gameObject)
        return;
    if (Transform* t = gameObject->GetTransformPtr())
        while (t->GetChildrenCount() > 0)
        {
            Transform* child = t->GetChild(t->GetChildrenCount() - 1);
            if (child == nullptr || child->GetGameObjectPtr() == nullptr)
                DestroySingleObject(child);
            else
                DestroyTestHierarchy(child->GetGameObjectPtr());
        }
    gameObject->SetIsDestroying(true);
    gameObject->Deactivate(Ordel::kWillDestroyDeactivate);
    while (gameObject->GetComponentCount() > 0)
    {
        Ordel::Component* c = gameObject->GetComponentPtrAtIndex(gameObject->GetComponentCount() - 1);
        if (!c)
        {
            gameObject->RemoveComponentAtIndex(gameObject->GetComponentCount() - 1);
            continue;
        }
        c->WillDestroy();
        DestroySingleObject(c);
    }
    DestroySingleObject(gameObject);
}

Ordel::GameObject* GetTestGameObject(Transform* transform)
{
    return transform->GetGameObjectPtr();
}

void SetTestLocalPosition(Transform* transform, const Vector3f& position)
{
    transform->SetLocalPosition(position);
}

void SetTestLocalRotation(Transform* transform, const Quaternionf& rotation)
{
    transform->SetLocalRotation(rotation);
}

void SetTestLocalScale(Transform* transform, const Vector3f& scale)
{
    transform->SetLocalScale(scale);
}

int GetTestInstanceID(Transform* transform)
{
    return transform->GetInstanceID();
}

Matrix4x4f GetTestWorldToLocal(Transform* transform)
{
    return transform->GetWorldToLocalMatrix();
}
