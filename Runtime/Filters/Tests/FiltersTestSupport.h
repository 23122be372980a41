#pragma once

// Game objects and components for the filter tests.

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/Transform.h"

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
