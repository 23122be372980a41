#pragma once

// A level's navigation settings (class 196, level slot 22): the reference to
// the level's baked navigation data. No class of baked navigation data
// exists in this player, so the reference never resolves and the navigation
// runtime the player loop steps every frame stays empty.

#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/BaseClasses/PPtr.h"

class NavMeshSettings : public LevelGameManager
{
    REGISTER_DERIVED_CLASS(NavMeshSettings, LevelGameManager)
    DECLARE_OBJECT_SERIALIZE(NavMeshSettings)

    NavMeshSettings(MemLabelId label, ObjectCreationMode mode);

    static void InitializeClass();
    static void CleanupClass();

    void PostLoad(int mode) override;

    int GetNavMeshInstanceID() const { return m_NavMesh.GetInstanceID(); }

private:
    PPtr<Object> m_NavMesh;
};

// The navigation runtime: slots for a crowd, its query and a height query,
// all empty here.
class NavigationRuntime
{
public:
    static void Create();
    static void Destroy();
    static NavigationRuntime* Get();
    // The player loop's per-frame step: nothing without a crowd.
    static void Update();
    // Drops any crowd; with no navigation data the runtime stays empty.
    void LoadNavMesh(Object* navMesh, Object* heightMesh);
    bool HasCrowd() const { return m_Crowd != nullptr; }

private:
    void* m_Crowd = nullptr;
    void* m_Query = nullptr;
    void* m_HeightQuery = nullptr;
};
