#pragma once

// An asset bundle (class 142): a file of assets loaded at run time, whose
// bundle object lists its assets by lower-cased path. Each entry names the
// asset and the range of the preload table that must be loaded with it.

#include "Runtime/BaseClasses/NamedObject.h"
#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/Serialize/SerializeUtility.h"

#include <string>
#include <utility>
#include <vector>

enum { CLASS_AssetBundle = 142 };

class AssetBundle : public NamedObject
{
    REGISTER_DERIVED_CLASS(AssetBundle, NamedObject)
    DECLARE_OBJECT_SERIALIZE(AssetBundle)

    struct AssetInfo
    {
        DECLARE_SERIALIZE(AssetInfo)
        int preloadIndex = 0;
        int preloadSize = 0;
        PPtr<Object> asset;
    };
    typedef std::vector<std::pair<std::string, AssetInfo>> Container;

    AssetBundle(MemLabelId label, ObjectCreationMode mode) : NamedObject(label, mode) {}

    // The first asset stored under the path (compared without case) whose
    // class is classID or derives from it, with its preload range loaded; null
    // when there is none.
    Object* LoadAsset(const std::string& path, int classID);
    // Every asset of the class (or derived), loaded.
    std::vector<Object*> LoadAllAssets(int classID);
    Object* GetMainAsset() const { return m_MainAsset.asset.Resolve(); }
    const Container& GetContainer() const { return m_Container; }

    // The file the bundle was read from is closed; with unloadAllObjects every
    // loaded object of it is destroyed too (this bundle included, last).
    void Unload(bool unloadAllObjects);

private:
    void LoadPreloadRange(const AssetInfo& info);

    std::vector<PPtr<Object>> m_PreloadTable;
    Container m_Container;
    AssetInfo m_MainAsset;
};
