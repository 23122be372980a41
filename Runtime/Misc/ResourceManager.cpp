/*
 * Maps lower-case paths to objects in a vector kept sorted by path, and lists which objects depend
 * on which. RebuildIndex after a read and AddResource both keep the order that the binary search
 * in GetPathRange needs. PreloadDependencies walks the second list.
 */
#include "Runtime/Misc/ResourceManager.h"

#include "Runtime/BaseClasses/ObjectSerialize.h"
#include "Runtime/Utilities/Word.h"

#include <algorithm>

template<class TransferFunction>
void ResourceManager::Dependency::Transfer(TransferFunction& transfer)
{
    TRANSFER(m_Object);
    TRANSFER(m_Dependencies);
}

template<class TransferFunction>
void ResourceManager::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_Container, "m_Container");
    transfer.Transfer(m_DependentAssets, "m_DependentAssets");
    // Follows the transfer of m_Container, whose paths as read may be in another case or order.
    if (transfer.IsReading())
        RebuildIndex();
}

IMPLEMENT_CLASS(ResourceManager)
IMPLEMENT_OBJECT_SERIALIZE(ResourceManager)

namespace
{
bool PathLess(const ResourceManager::PathEntry& a, const ResourceManager::PathEntry& b)
{
    return a.first < b.first;
}
}

void ResourceManager::RebuildIndex()
{
    for (PathEntry& entry : m_Container)
        entry.first = ToLower(entry.first);
    // Stable, so entries with equal paths keep the order they were read in.
    std::stable_sort(m_Container.begin(), m_Container.end(), PathLess);
}

ResourceManager::range ResourceManager::GetPathRange(const std::string& path) const
{
    PathEntry key(ToLower(path), PPtr<Object>());
    // Several objects may share a path, so a range is returned, empty for an unknown path.
    // "Textures/Box" and "textures/box" give the same one.
    return std::equal_range(m_Container.begin(), m_Container.end(), key, PathLess);
}

void ResourceManager::AddResource(const std::string& path, PPtr<Object> object)
{
    PathEntry entry(ToLower(path), object);
    // Goes in after entries with an equal path, so earlier ones stay first.
    m_Container.insert(std::upper_bound(m_Container.begin(), m_Container.end(), entry, PathLess), entry);
}

void ResourceManager::AddDependencies(PPtr<Object> object, const std::vector<PPtr<Object>>& dependencies)
{
    Dependency dependency;
    dependency.m_Object = object;
    dependency.m_Dependencies = dependencies;
    m_DependentAssets.push_back(dependency);
}

void ResourceManager::PreloadDependencies(int instanceID)
{
    std::set<int> visited;
    std::vector<int> pending(1, instanceID);
    // Marking the start ends cycles: if A needs B and B needs A, B is resolved and A is not queued
    // again.
    visited.insert(instanceID);
    while (!pending.empty())
    {
        int current = pending.back();
        pending.pop_back();
        for (const Dependency& dependency : m_DependentAssets)
        {
            if (dependency.m_Object.GetInstanceID() != current)
                continue;
            for (const PPtr<Object>& needed : dependency.m_Dependencies)
            {
                int id = needed.GetInstanceID();
                // An ID of 0 refers to nothing, and a failed insert means the object was already
                // reached.
                if (id == 0 || !visited.insert(id).second)
                    continue;
                // Resolving loads it when it is not loaded yet.
                needed.Resolve();
                pending.push_back(id);
            }
        }
    }
}

ResourceManager* GetResourceManagerPtr()
{
    return dynamic_pptr_cast<ResourceManager>(GetGlobalManagerPtr(ManagerContext::kResourceManager));
}
