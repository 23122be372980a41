/*
 * Holds the level's navigation reference and the single navigation runtime of the process. Class
 * initialization creates the runtime and class cleanup deletes it; in between, PostLoad empties it
 * when settings load.
 */
#include "Runtime/NavMesh/NavMeshSettings.h"

#include "Runtime/BaseClasses/ObjectSerialize.h"
#include "Runtime/Serialize/TransferPPtr.h"

namespace
{
// Owned by Create and Destroy; null before the first and after the second, so users of Get check
// for null.
NavigationRuntime* gRuntime = nullptr;

constexpr char kNavMeshPPtr[] = "PPtr<NavMesh>";
} // namespace

NavMeshSettings::NavMeshSettings(MemLabelId label, ObjectCreationMode mode) : Super(label, mode)
{
}

template<class TransferFunction>
void NavMeshSettings::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    TransferNamedPPtr<kNavMeshPPtr>(m_NavMesh.GetInstanceIDRef(), "m_NavMesh", transfer);
}

void NavMeshSettings::InitializeClass()
{
    NavigationRuntime::Create();
}

void NavMeshSettings::CleanupClass()
{
    NavigationRuntime::Destroy();
}

// A reapply during play returns early and leaves the runtime as it is; other loads clear it.
void NavMeshSettings::PostLoad(int mode)
{
    Super::PostLoad(mode);
    if (mode == kPostLoadReapply && IsPlaying())
        return;
    // No class of baked navigation data is registered: nothing resolves.
    if (NavigationRuntime* runtime = NavigationRuntime::Get())
        runtime->LoadNavMesh(nullptr, nullptr);
}

void NavigationRuntime::Create()
{
    if (gRuntime == nullptr)
        gRuntime = new NavigationRuntime();
}

// Resetting the pointer makes a second call harmless, as deleting null does nothing, and lets
// Create build a new runtime.
void NavigationRuntime::Destroy()
{
    delete gRuntime;
    gRuntime = nullptr;
}

NavigationRuntime* NavigationRuntime::Get()
{
    return gRuntime;
}

// Static, so it can be called while no runtime exists; the null test must come before m_Crowd is
// read.
void NavigationRuntime::Update()
{
    if (gRuntime == nullptr || gRuntime->m_Crowd == nullptr)
        return;
}

void NavigationRuntime::LoadNavMesh(Object* navMesh, Object* heightMesh)
{
    m_Crowd = nullptr;
    m_Query = nullptr;
    m_HeightQuery = nullptr;
}

IMPLEMENT_CLASS_HAS_INIT(NavMeshSettings)
IMPLEMENT_OBJECT_SERIALIZE(NavMeshSettings)
