/*
 * Keeps a process-wide array of manager pointers, written by SetGlobalManager and read through one
 * bounds-checked lookup that the other two getters share. The array does not own its managers, so
 * the destructor clears their entries and a later lookup gives null instead of a dangling pointer.
 */
#include "Runtime/BaseClasses/GameManager.h"

#include "Runtime/BaseClasses/ObjectSerialize.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/Word.h"

namespace
{
GameManager* gManagers[ManagerContext::kManagerCount] = {};
}

GameManager::~GameManager()
{
    // Runs on past the first match, because SetGlobalManager does not stop one manager from being
    // stored in several slots.
    for (GameManager*& slot : gManagers)
        if (slot == this)
            slot = nullptr;
}

template<class TransferFunction>
void GlobalGameManager::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
}

template<class TransferFunction>
void LevelGameManager::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
}

IMPLEMENT_CLASS(GameManager)
IMPLEMENT_CLASS(GlobalGameManager)
IMPLEMENT_CLASS(LevelGameManager)
IMPLEMENT_OBJECT_SERIALIZE(GlobalGameManager)
IMPLEMENT_OBJECT_SERIALIZE(LevelGameManager)

GameManager* GetGlobalManager(int slot)
{
    return GetGlobalManagerPtr(slot);
}

GameManager* GetGlobalManagerPtr(int slot)
{
    // With kManagerCount at 23, slot 22 is read and slot 23 gives null.
    if (slot < 0 || slot >= ManagerContext::kManagerCount)
        return nullptr;
    return gManagers[slot];
}

GameManager* GetGameManager(int slot)
{
    return GetGlobalManagerPtr(slot);
}

void SetGlobalManager(int slot, GameManager* manager)
{
    if (slot < 0 || slot >= ManagerContext::kManagerCount)
    {
        ErrorString(Format("Manager slot %d is outside the managers table", slot));
        return;
    }
    gManagers[slot] = manager;
}
