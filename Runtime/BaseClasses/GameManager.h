#pragma once

// Game managers and the managers table.
//
// Global managers (time, input, audio, physics, settings...) derive from
// GlobalGameManager; per-level managers (the scene, render and lightmap
// settings...) from LevelGameManager. Each sits in one slot of the managers
// table. The player loop calls the hooks below on the managers at fixed
// points of a frame; the base versions do nothing.

#include "Runtime/BaseClasses/BaseObject.h"
#include "Runtime/Math/Vector3.h"

class GameManager : public Object
{
    REGISTER_DERIVED_ABSTRACT_CLASS(GameManager, Object)

    GameManager(MemLabelId label, ObjectCreationMode mode) : Object(label, mode) {}
    // A manager that goes away leaves every slot that holds it.
    ~GameManager() override;

    // Once a frame.
    virtual void Update() {}
    // Before the first fixed step of a frame, each fixed step, after the last.
    virtual void BeginFixedSteps() {}
    virtual void FixedStep() {}
    virtual void EndFixedSteps() {}
    // Runs in place of the fixed steps while time is (almost) paused.
    virtual void UpdateWhileTimeStopped() {}
    // Before the pending renderer updates and the cameras.
    virtual void PreRender() {}
    // After the objects of an unloaded scene were destroyed.
    virtual void SceneObjectsDestroyed() {}
    // Once a frame after the update scripts and animation (networking).
    virtual void NetworkUpdate() {}
    // Whether the ray hits anything in the layer mask within the distance.
    virtual bool Raycast(const Vector3f& origin, const Vector3f& direction, float distance, int layerMask) { return false; }
};

class GlobalGameManager : public GameManager
{
    REGISTER_DERIVED_ABSTRACT_CLASS(GlobalGameManager, GameManager)
    DECLARE_OBJECT_SERIALIZE(GlobalGameManager)

    GlobalGameManager(MemLabelId label, ObjectCreationMode mode) : GameManager(label, mode) {}
};

class LevelGameManager : public GameManager
{
    REGISTER_DERIVED_ABSTRACT_CLASS(LevelGameManager, GameManager)
    DECLARE_OBJECT_SERIALIZE(LevelGameManager)

    LevelGameManager(MemLabelId label, ObjectCreationMode mode) : GameManager(label, mode) {}
};

// Slots of the managers table. 0-17 hold global managers, 18-22 the managers
// of the loaded level.
struct ManagerContext
{
    enum
    {
        kPlayerSettings = 0,
        kInputManager = 1,
        kTagManager = 2,
        kAudioManager = 3,
        kScriptMapper = 4,
        kMonoManager = 5,          // the script manager
        kRenderManager = 6,
        kTimeManager = 7,
        kAnimationManager = 8,
        kDelayedCallManager = 9,
        kPhysicsManager = 10,
        kBuildSettings = 11,
        kQualitySettings = 12,
        kResourceManager = 13,
        kNotificationManager = 14,
        kNetworkManager = 15,
        kMasterServerInterface = 16,
        kNavMeshLayers = 17,
        kGlobalManagerCount = 18,

        kFirstLevelManager = 18,
        kScene = 18,
        kRenderSettings = 19,
        kHaloManager = 20,
        kLightmapSettings = 21,
        kNavMeshSettings = 22,

        kManagerCount = 23
    };

    static bool IsLevelManagerSlot(int slot) { return slot >= kFirstLevelManager && slot < kManagerCount; }
};

// The manager in a slot, without a check that one is there (null when the
// slot is empty or out of range).
GameManager* GetGlobalManager(int slot);
// The same; callers use it where the manager may not exist.
GameManager* GetGlobalManagerPtr(int slot);
GameManager* GetGameManager(int slot);
// Stores the manager (or null) in the slot; a slot out of range is an error.
void SetGlobalManager(int slot, GameManager* manager);
