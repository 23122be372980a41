#include "Runtime/GameCode/PersistentDataLoader.h"

#include "Runtime/GameCode/PlayerLoop.h"
#include "Runtime/Misc/PreloadManager.h"
#include "Runtime/Misc/SaveAndLoadHelper.h"
#include "Runtime/SerializedFile/PersistentManager.h"
#include "Runtime/SerializedFile/SerializedFile.h"
#include "Runtime/Utilities/LogAssert.h"

namespace
{
PersistentDataLoader gLoader;

// A level change in the background sweeps the unused assets in its first
// frame, once the last level is gone, with the new level's objects (read,
// not yet integrated) as roots: what the new level uses stays loaded, and the
// sweep stays out of the frame that integrates, wakes and starts that level.
void BeginLevelIntegration(const PreloadLevelOperation& operation)
{
    if (operation.IsAdditive())
        return;
    PlayerUnloadLevelObjects();
    std::vector<int> incoming(operation.GetSharedObjects());
    incoming.insert(incoming.end(), operation.GetLevelObjects().begin(), operation.GetLevelObjects().end());
    UnloadUnusedAssets(incoming);
}

// The frame that brings a level's objects in also wakes them, tells the level
// it was loaded and starts it: the longest frame of the change, too long to
// draw as well. Its picture waits for the next frame, a display tick later
// (a change is mostly covered by a fade to black, which the screen keeps).
void LevelIntegrated(int levelIndex, bool additive)
{
    PlayerLevelWasLoaded(levelIndex, additive);
    DrawNothingThisFrame();
}
// A level whose file names a file the data folder lacks (its shared assets,
// the built-in resources) would play with holes where their objects belong,
// each reference saying so again: the load fails at once, in one line.
bool ReferencedFilesPresent(PersistentManager& manager, const std::string& levelFile)
{
    SerializedFile* level = manager.GetSerializedFile(levelFile);
    if (level == nullptr)
        return true;
    for (const FileIdentifier& external : level->GetExternalRefs())
        if (!manager.IsFileAvailable(external.pathName))
        {
            ErrorString("The level file '" + levelFile + "' needs the file '" + external.pathName +
                        "', which the data folder '" + manager.GetDataFolder() + "' lacks");
            return false;
        }
    return true;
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
    if (!ReferencedFilesPresent(manager, levelFile))
        return false;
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
