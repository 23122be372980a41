#pragma once

// The core layer of the test world, shared by every module's tests: the class
// registry started once per test program with the classes its tests need,
// game objects and components made and destroyed the way the engine does,
// fresh global managers per test and run-time objects owned by a scope.
//
// A test program names its classes once, at namespace scope:
//   ::testing::Environment* const gWorld = AddClassWorld(ClassesOf<Texture, Texture2D>());

#include "Runtime/BaseClasses/BaseObject.h"
#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Math/Quaternion.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

class Transform;

// ---------------------------------------------------------------------------
// Classes

// A class id and the registrar to call when the player's class list did not
// register that class.
using ClassRegistration = std::pair<int, int (*)()>;

template<class... T>
std::vector<ClassRegistration> ClassesOf()
{
    return {{T::GetClassIDStatic(), &T::ClassRegistrar}...};
}

// Registers the engine's classes, then each of these not registered yet.
void RegisterEngineClasses(const std::vector<ClassRegistration>& classes);

// When the registry is not running (the program's first call, or after
// CleanupAllClasses emptied it): the engine's classes and these registered
// (then whatever registerMore registers), the registration callbacks run and
// every class initialised.
void StartClassRegistry(const std::vector<ClassRegistration>& classes, void (*registerMore)() = nullptr);

// Before the program's first test: the engine's classes and these registered
// and initialised (with `playing`, the player's play mode on); after its
// last: every class cleaned up. One per test program.
::testing::Environment* AddClassWorld(std::vector<ClassRegistration> classes, bool playing = false);

// ---------------------------------------------------------------------------
// Managers

// The classes of the managers MakePlayerLoopManagers makes.
std::vector<ClassRegistration> PlayerLoopManagerClasses();

// A fresh manager of type T, reset and installed in its global slot.
template<class T>
T* MakeGlobalManager(int slot)
{
    T* manager = static_cast<T*>(Object::Produce(T::GetClassIDStatic()));
    manager->Reset();
    SetGlobalManager(slot, manager);
    return manager;
}

// The managers the player loop reaches every frame: time (reset), input,
// delayed calls, tags, build settings and player settings.
void MakePlayerLoopManagers();
// Empties those slots and destroys their managers.
void DestroyPlayerLoopManagers();

// ---------------------------------------------------------------------------
// Game objects and components

// A game object (activated unless `active` is false) with a Transform, under
// `parent` when given.
Transform* MakeTestTransform(const char* name, Transform* parent = nullptr, bool active = true);

// A component made the way AddComponent makes one: allocated, given an ID,
// reset, added, post-loaded as created, then announced to the game object.
Ordel::Component* AddTestComponent(Ordel::GameObject& gameObject, Ordel::Component* component);
template<class T>
T* AddTestComponent(Ordel::GameObject& gameObject)
{
    return static_cast<T*>(AddTestComponent(gameObject, AllocateRuntimeInstanceID(NewObject<T>())));
}

// Destroys the game object with its components and, through its transform,
// every descendant's (a child transform without a game object goes alone).
void DestroyTestHierarchy(Ordel::GameObject* gameObject);

// Every game object goes, roots first (with their hierarchy).
void DestroyAllGameObjects();

// Transform access for tests that cannot include the transform's header
// next to the device's (both define the transform-kind bits).
Ordel::GameObject* GetTestGameObject(Transform* transform);
void SetTestLocalPosition(Transform* transform, const Vector3f& position);
void SetTestLocalRotation(Transform* transform, const Quaternionf& rotation);
void SetTestLocalScale(Transform* transform, const Vector3f& scale);
Matrix4x4f GetTestWorldToLocal(Transform* transform);
int GetTestInstanceID(Transform* transform);

// Destroys a run-time object at the end of a scope.
template<class T>
struct ScopedObject
{
    T* object;
    explicit ScopedObject(T* o) : object(o) {}
    ~ScopedObject() { DestroySingleObject(object); }
    T* operator->() const { return object; }
    T& operator*() const { return *object; }
    ScopedObject(const ScopedObject&) = delete;
    ScopedObject& operator=(const ScopedObject&) = delete;
};
