#include "Runtime/GameCode/PersistentDataLoader.h"

#include "Runtime/Misc/PreloadManager.h"
#include "Runtime/Misc/SaveAndLoadHelper.h"
#include "Runtime/Serialize/PersistentManager.h"

namespace
{
PersistentDataLoader gLoader;

void BeginLevelIntegration(int, bool additive)
{
    if (!additive)
        PlayerUnloadLevelObjects();
}

void LevelIntegrated(int levelIndex, bool additive)
{
    if (!additive)
        gLoader.CollectUnusedAssets();
    PlayerLevelWasLoaded(levelIndex, additive);
}
} // namespace

bool PersistentDataLoader::IsFileAvailable(const std::string& fileName)
{
    return GetPersistentManager().IsFileAvailable(fileName);
}

bool PersistentDataLoader::IsStreamedLevelFileKnown(const std::string& name)
{
    return ::IsStreamedLevelFileKnown(name);
}

bool PersistentDataLoader::LoadGlobalManagers(const std::string& mainDataFile)
{
    // The player's data keeps its scenes in level files: game objects stored
    // anywhere else are prefabs.
    GetPersistentManager().SetGameObjectsOutsideLevelsArePrefabs(true);
    return ::LoadGlobalManagers(mainDataFile);
}

bool PersistentDataLoader::LoadLevel(const std::string& levelFile, const std::string& sharedAssetsFile, int, bool)
{
    PersistentManager& manager = GetPersistentManager();
    manager.MarkLevelFile(levelFile);
    if (!sharedAssetsFile.empty() && manager.IsFileAvailable(sharedAssetsFile))
        manager.LoadFileCompletely(sharedAssetsFile);
    std::vector<int> objects;
    // The level's managers take their slots before its first post-load.
    if (!manager.LoadObjects(levelFile, nullptr, [](Object& object, SInt32) { PlaceLevelManager(object); }, &objects))
        return false;
    SetupLoadedLevelObjects(objects);
    return true;
}

void PersistentDataLoader::CollectUnusedAssets()
{
    UnloadUnusedAssets();
}

void InstallPersistentDataLoader()
{
    SetPlayerDataLoader(&gLoader);
    PreloadLevelOperation::SetHooks({&BeginLevelIntegration, &LevelIntegrated});
}

void UninstallPersistentDataLoader()
{
    if (GetPlayerDataLoader() == &gLoader)
        SetPlayerDataLoader(nullptr);
    PreloadLevelOperation::SetHooks({nullptr, nullptr});
}
