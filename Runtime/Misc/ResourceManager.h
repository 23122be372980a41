#pragma once

// The resource manager (class 147, global manager slot 13): the assets that
// scripts load by path. Its path table maps lower-cased paths to objects (one
// path may name several, kept in table order); its dependency table lists,
// for an object, the objects it needs loaded with it.

#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/Serialize/SerializeUtility.h"

#include <set>
#include <string>
#include <utility>
#include <vector>

enum { CLASS_ResourceManager = 147 };

class ResourceManager : public GlobalGameManager
{
    REGISTER_DERIVED_CLASS(ResourceManager, GlobalGameManager)
    DECLARE_OBJECT_SERIALIZE(ResourceManager)

    typedef std::pair<std::string, PPtr<Object>> PathEntry;
    typedef std::vector<PathEntry> Container;
    typedef Container::const_iterator iterator;
    typedef std::pair<iterator, iterator> range;

    struct Dependency
    {
        DECLARE_SERIALIZE(Dependency)
        PPtr<Object> m_Object;
        std::vector<PPtr<Object>> m_Dependencies;
    };

    ResourceManager(MemLabelId label, ObjectCreationMode mode) : GlobalGameManager(label, mode) {}

    // The entries whose path equals `path` compared without case, in table order.
    range GetPathRange(const std::string& path) const;
    // Loads every object the dependency table lists for the object, and
    // theirs in turn (each once).
    void PreloadDependencies(int instanceID);

    // Adds an entry; the path is stored lower-cased.
    void AddResource(const std::string& path, PPtr<Object> object);
    void AddDependencies(PPtr<Object> object, const std::vector<PPtr<Object>>& dependencies);
    const Container& GetContainer() const { return m_Container; }

private:
    // Lower-cases the paths and sorts the table by path, keeping the order of equal paths.
    void RebuildIndex();

    Container m_Container;
    std::vector<Dependency> m_DependentAssets;
};

// The resource manager of the managers table, or null.
ResourceManager* GetResourceManagerPtr();
