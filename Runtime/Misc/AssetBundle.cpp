/*
 * Serializes a bundle's asset table, loads assets from it by path or by class, and unloads the
 * bundle. Both load methods first resolve the entry's slice of the preload table, then the asset
 * itself, and filter by class last.
 */
#include "Runtime/Misc/AssetBundle.h"

#include "Runtime/BaseClasses/ObjectSerialize.h"
#include "Runtime/SerializedFile/PersistentManager.h"
#include "Runtime/Utilities/Word.h"

#include <algorithm>

template<class TransferFunction>
void AssetBundle::AssetInfo::Transfer(TransferFunction& transfer)
{
    TRANSFER(preloadIndex);
    TRANSFER(preloadSize);
    TRANSFER(asset);
}

template<class TransferFunction>
void AssetBundle::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    TRANSFER(m_PreloadTable);
    TRANSFER(m_Container);
    TRANSFER(m_MainAsset);
    // LoadAsset lower-cases the path it is given and compares exactly, so the stored keys must be
    // lower case as well.
    if (transfer.IsReading())
        for (auto& entry : m_Container)
            entry.first = ToLower(entry.first);
}

IMPLEMENT_CLASS(AssetBundle)
IMPLEMENT_OBJECT_SERIALIZE(AssetBundle)

void AssetBundle::LoadPreloadRange(const AssetInfo& info)
{
    // Ranges come from the file: only the part inside the table is used.
    if (info.preloadIndex < 0 || info.preloadSize <= 0 || size_t(info.preloadIndex) >= m_PreloadTable.size())
        return;
    // Both values are widened before the addition, so large ones cannot overflow int. With 5 table
    // entries, index 3 and size 10, end is 5 and entries 3 and 4 are resolved.
    size_t end = std::min(m_PreloadTable.size(), size_t(info.preloadIndex) + size_t(info.preloadSize));
    for (size_t i = size_t(info.preloadIndex); i < end; ++i)
        m_PreloadTable[i].Resolve();
}

Object* AssetBundle::LoadAsset(const std::string& path, int classID)
{
    std::string key = ToLower(path);
    for (const auto& entry : m_Container)
    {
        if (entry.first != key)
            continue;
        LoadPreloadRange(entry.second);
        Object* asset = entry.second.asset.Resolve();
        // A class mismatch does not end the search: a later entry under the same path may hold the
        // wanted type.
        if (asset != nullptr && asset->IsDerivedFrom(classID))
            return asset;
    }
    return nullptr;
}

std::vector<Object*> AssetBundle::LoadAllAssets(int classID)
{
    std::vector<Object*> assets;
    // An asset listed under two paths is returned twice.
    for (const auto& entry : m_Container)
    {
        LoadPreloadRange(entry.second);
        Object* asset = entry.second.asset.Resolve();
        if (asset != nullptr && asset->IsDerivedFrom(classID))
            assets.push_back(asset);
    }
    return assets;
}

void AssetBundle::Unload(bool unloadAllObjects)
{
    PersistentManager& manager = GetPersistentManager();
    std::string path;
    SInt32 localIdentifier;
    if (!manager.InstanceIDToPathAndLocalID(GetInstanceID(), path, localIdentifier))
        return;
    std::vector<int> ids;
    if (unloadAllObjects)
    {
        // The ids are collected before the stream is unloaded, while the file's object list can
        // still be read.
        Mutex::AutoLock lock(manager.GetMutex());
        if (SerializedFile* file = manager.GetSerializedFile(path))
            for (const auto& entry : file->GetObjects())
                ids.push_back(manager.GetInstanceIDFromPathAndFileID(path, entry.first));
    }
    manager.UnloadStream(path);
    manager.RemoveMemoryFile(path);
    int self = GetInstanceID();
    for (int id : ids)
        if (id != self)
            if (Object* object = Object::FindLoadedObject(id))
                DestroySingleObject(object);
    // Must stay last, as it destroys the object this method runs on.
    if (unloadAllObjects)
        DestroySingleObject(this);
}
