#pragma once

// The engine classes and global managers a test process needs without a
// player: the managers' classes registered once, fresh managers per test and
// the clean-up of every game object a test left behind.

#include "Runtime/BaseClasses/BaseObject.h"
#include "Runtime/BaseClasses/GameManager.h"

#include <utility>
#include <vector>

// A class id and the registrar to call when the player's class list did not
// register that class.
using ClassRegistration = std::pair<int, int (*)()>;

// Registers the engine's classes, then each of these not registered yet.
void RegisterEngineClasses(const std::vector<ClassRegistration>& classes);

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

// Every game object goes, roots first (with their hierarchy).
void DestroyAllGameObjects();
