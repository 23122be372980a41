#pragma once

// The player's data loader over the persistent manager: the player module
// decides which files a level needs and what a level change keeps; this
// reads them. InstallPersistentDataLoader also routes the background level
// loads of the preload manager through the player's level change.

#include "Runtime/GameCode/Player.h"

class PersistentDataLoader : public PlayerDataLoader
{
public:
    bool IsFileAvailable(const std::string& fileName) override;
    bool IsStreamedLevelFileKnown(const std::string& name) override;
    // Also makes game objects stored outside level files prefabs.
    bool LoadGlobalManagers(const std::string& mainDataFile) override;
    // Reads the shared assets file (when there is one) and the level file,
    // post-loads everything, then hands the level's game objects, components
    // and level managers to the scene (SetupLoadedLevelObjects).
    bool LoadLevel(const std::string& levelFile, const std::string& sharedAssetsFile, int levelIndex,
                   bool additive) override;
    // UnloadUnusedAssets.
    void CollectUnusedAssets() override;
};

// Makes a PersistentDataLoader the player's loader and sets the preload
// manager's level hooks: a non-additive background load unloads the current
// level before integrating, and the player is told when the level was loaded.
void InstallPersistentDataLoader();
void UninstallPersistentDataLoader();
