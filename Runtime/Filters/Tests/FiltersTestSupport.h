#pragma once

// Game objects and components for the filter tests.

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Math/Quaternion.h"

class Transform;

#include <vector>

// A game object with a Transform, under `parent` when given.
Transform* MakeTestTransform(const char* name, Transform* parent = nullptr);

// A component made the way AddComponent makes one: allocated, given an ID,
// reset, added, post-loaded as created, then announced to the game object.
Ordel::Component* AddTestComponent(Ordel::GameObject& gameObject, Ordel::Component* component);
template<class T>
T* AddTestComponent(Ordel::GameObject& gameObject)
{
	return static_cast<T*>(AddTestComponent(gameObject, AllocateRuntimeInstanceID(NewObject<T>())));
}

// Destroys the game object with its components and descendants.
void DestroyTestHierarchy(Ordel::GameObject* gameObject);

// Transform access for tests that cannot include the transform's header
// next to the device's (both define the transform-kind bits).
Ordel::GameObject* GetTestGameObject(Transform* transform);
void SetTestLocalPosition(Transform* transform, const Vector3f& position);
void SetTestLocalRotation(Transform* transform, const Quaternionf& rotation);
Matrix4x4f GetTestWorldToLocal(Transform* transform);
int GetTestInstanceID(Transform* transform);
