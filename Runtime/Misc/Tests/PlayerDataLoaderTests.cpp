// The player's levels read through the persistent data loader: start-up from
// a built data folder, the first level from "mainData", a level change, and a
// background level load through the preload manager.

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/GameCode/CloneObject.h"
#include "Tests/World/CoreWorld.h"
#include "Runtime/GameCode/BuildSettings.h"
#include "Runtime/GameCode/Player.h"
#include "Runtime/GameCode/TagManager.h"
#include "Runtime/GameCode/PersistentDataLoader.h"
#include "Runtime/Misc/PreloadManager.h"
#include "Runtime/Misc/SaveAndLoadHelper.h"
#include "Runtime/SerializedFile/PersistentManager.h"
#include "Tests/World/PersistenceTestClasses.h"
#include "Tests/World/PersistenceTestUtilities.h"
#include "Runtime/Utilities/Clock.h"
#include "Runtime/Utilities/Tests/LogCapture.h"
#include "Tools/DataBuilder/DataBuilder.h"

#include <gtest/gtest.h>

namespace
{
const char* kPlayerData = R"({"files": {
  "mainData": {"objects": [
    {"class": "TagManager", "id": 3, "fields": {"tags": ["Enemy", "Pickup"]}},
    {"class": "BuildSettings", "id": 12, "fields": {"levels": ["Assets/Menu.level", "Assets/Forest.level"]}},
    {"class": "GameObject", "id": 20, "fields": {"m_Name": "Camera", "m_Component": [[4, 21]], "m_IsActive": true}},
    {"class": "Transform", "id": 21, "fields": {"m_GameObject": 20}}
  ]},
  "level0": {"objects": [
    {"class": "GameObject", "id": 1, "fields": {"m_Name": "Tree", "m_Component": [[4, 2]], "m_IsActive": true}},
    {"class": "Transform", "id": 2, "fields": {"m_GameObject": 1, "m_LocalPosition": [4, 0, 0]}}
  ]},
  "sharedassets1.assets": {"objects": [
    {"class": "GameObject", "id": 1, "fields": {"m_Name": "Crate", "m_Component": [[4, 2]], "m_IsActive": true}},
    {"class": "Transform", "id": 2, "fields": {"m_GameObject": 1, "m_Children": [4]}},
    {"class": "GameObject", "id": 3, "fields": {"m_Name": "Lid", "m_Component": [[4, 4]], "m_IsActive": true}},
    {"class": "Transform", "id": 4, "fields": {"m_GameObject": 3, "m_Father": 2}}
  ]},
  "sharedassets2.assets": {"objects": [
    {"class": "PersistTestAsset", "id": 1, "fields": {"m_Name": "Stone"}},
    {"class": "PersistTestAsset", "id": 2, "fields": {"m_Name": "Moss"}}
  ]},
  "level2": {
    "externals": [{"path": "sharedassets2.assets"}],
    "objects": [
      {"class": "PersistTestAsset", "id": 1, "fields": {"m_Name": "Wall", "m_References": [{"file": 1, "id": 1}, {"file": 1, "id": 2}]}}
    ]},
  "sharedassets3.assets": {"objects": [
    {"class": "PersistTestAsset", "id": 1, "fields": {"m_Name": "Sand"}}
  ]},
  "level3": {
    "externals": [{"path": "sharedassets2.assets"}, {"path": "sharedassets3.assets"}],
    "objects": [
      {"class": "PersistTestAsset", "id": 1, "fields": {"m_Name": "Gate", "m_References": [{"file": 1, "id": 1}, {"file": 2, "id": 1}]}}
    ]}
}})";

Ordel::GameObject* FindLoadedGameObject(const char* name)
{
    std::vector<Object*> objects;
    Object::FindAllDerivedObjects(ClassID(GameObject), &objects);
    for (Object* object : objects)
        if (std::string(object->GetName()) == name)
            return static_cast<Ordel::GameObject*>(object);
    return nullptr;
}

// The loaded game objects with that name.
int CountGameObjects(const char* name)
{
    std::vector<Object*> objects;
    Object::FindAllDerivedObjects(ClassID(GameObject), &objects);
    int count = 0;
    for (Object* object : objects)
        if (std::string(object->GetName()) == name)
            ++count;
    return count;
}

// The loaded objects of any class with that name.
std::vector<Object*> FindLoadedObjectsNamed(const char* name)
{
    std::vector<Object*> objects, named;
    Object::FindAllDerivedObjects(ClassID(Object), &objects);
    for (Object* object : objects)
        if (std::string(object->GetName()) == name)
            named.push_back(object);
    return named;
}

class PlayerDataLoaderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The builder makes the settings managers through the class registry.
        StartClassRegistry(ClassesOf<TagManager, BuildSettings, PersistTestAsset>());
        std::string error;
        ASSERT_TRUE(DataBuilder::BuildDataFolder(kPlayerData, m_Folder.Path(), error)) << error;
        InitPersistentManager(m_Folder.Path());
        InstallPersistentDataLoader();
    }
    void TearDown() override
    {
        UninstallPersistentDataLoader();
        CleanupEngine();
    }

    TemporaryFolder m_Folder;
};

TEST_F(PlayerDataLoaderTest, PlayerStartsLoadsTheFirstLevelAndChangesLevels)
{
    LogCapture log;
    ASSERT_TRUE(PlayerInitEngineNoGraphics(m_Folder.Path(), m_Folder.Path()));
    EXPECT_EQ((std::vector<std::string>{"Enemy", "Pickup"}), GetTagManager().GetUserTags());
    EXPECT_EQ(0, CountGameObjects("Camera"));

    ASSERT_TRUE(PlayerLoadFirstLevel());
    EXPECT_EQ(1, CountGameObjects("Camera"));
    std::vector<Object*> objects;
    Object::FindAllDerivedObjects(ClassID(GameObject), &objects);
    ASSERT_EQ(1u, objects.size());
    Ordel::GameObject* camera = static_cast<Ordel::GameObject*>(objects[0]);
    EXPECT_FALSE(camera->IsPersistent());
    EXPECT_TRUE(camera->IsActive());

    // Level 1 is "level0"; the first level's objects go.
    ASSERT_TRUE(PlayerLoadLevel("", 1, false));
    EXPECT_EQ(0, CountGameObjects("Camera"));
    EXPECT_EQ(1, CountGameObjects("Tree"));
    EXPECT_EQ(1, GetLoadedLevelIndex());
    EXPECT_EQ(0u, log.Count(kError));
}

TEST_F(PlayerDataLoaderTest, BackgroundLevelLoadGoesThroughTheLevelChange)
{
    ASSERT_TRUE(PlayerInitEngineNoGraphics(m_Folder.Path(), m_Folder.Path()));
    ASSERT_TRUE(PlayerLoadFirstLevel());
    AsyncOperation* additive = GetPreloadManager().LoadLevelAsync("level0", "sharedassets1.assets", 1, true, false);
    GetPreloadManager().WaitForAllOperations();
    EXPECT_TRUE(additive->IsDone());
    EXPECT_EQ(1, CountGameObjects("Camera"));
    EXPECT_EQ(1, CountGameObjects("Tree"));
    additive->Release();

    AsyncOperation* replacing = GetPreloadManager().LoadLevelAsync("mainData", "sharedassets0.assets", 0, false, false);
    GetPreloadManager().WaitForAllOperations();
    EXPECT_TRUE(replacing->IsDone());
    EXPECT_EQ(1, CountGameObjects("Camera"));
    EXPECT_EQ(0, CountGameObjects("Tree"));
    EXPECT_EQ(0, GetLoadedLevelIndex());
    replacing->Release();
}
// A level change in the background sweeps the unused assets in its first
// frame, the last level gone and the new one read but not yet in: what only
// the last level used goes, what the new one uses stays as it was (not read
// again); the next frame brings the new level's objects.
TEST_F(PlayerDataLoaderTest, ABackgroundLevelChangeSweepsInItsFirstFrameKeepingWhatTheNewLevelUses)
{
    ASSERT_TRUE(PlayerInitEngineNoGraphics(m_Folder.Path(), m_Folder.Path()));
    ASSERT_TRUE(PlayerLoadFirstLevel());
    PersistentManager& manager = GetPersistentManager();
    const int stoneID = manager.GetInstanceIDFromPathAndFileID("sharedassets2.assets", 1);
    const int mossID = manager.GetInstanceIDFromPathAndFileID("sharedassets2.assets", 2);
    const int sandID = manager.GetInstanceIDFromPathAndFileID("sharedassets3.assets", 1);
    AsyncOperation* first = GetPreloadManager().LoadLevelAsync("level2", "sharedassets2.assets", 2, false, false);
    GetPreloadManager().WaitForAllOperations();
    Object* stone = Object::FindLoadedObject(stoneID);
    ASSERT_NE(nullptr, stone);
    ASSERT_NE(nullptr, Object::FindLoadedObject(mossID));
    first->Release();

    // On a virtual clock each update is a frame that waits for the reading.
    StartVirtualMonotonicClock();
    AsyncOperation* change = GetPreloadManager().LoadLevelAsync("level3", "sharedassets3.assets", 3, false, false);
    GetPreloadManager().UpdatePreloading();
    EXPECT_FALSE(change->IsDone());
    EXPECT_EQ(nullptr, Object::FindLoadedObject(mossID)) << "only the last level used it";
    EXPECT_EQ(stone, Object::FindLoadedObject(stoneID)) << "the new level uses it";
    EXPECT_EQ(0u, FindLoadedObjectsNamed("Gate").size());
    GetPreloadManager().UpdatePreloading();
    StopVirtualMonotonicClock();
    EXPECT_TRUE(change->IsDone());
    EXPECT_EQ(stone, Object::FindLoadedObject(stoneID));
    EXPECT_NE(nullptr, Object::FindLoadedObject(sandID));
    EXPECT_EQ(1u, FindLoadedObjectsNamed("Gate").size());
    EXPECT_EQ(0u, FindLoadedObjectsNamed("Wall").size());
    change->Release();
}

// A game object stored outside the level files is a prefab: it loads with
// its stored active byte but stays out of the scene (no active list, its
// components not alive); its clone is a scene object and goes with the level.
TEST_F(PlayerDataLoaderTest, GameObjectsOfSharedAssetsArePrefabsAndTheirClonesSceneObjects)
{
    LogCapture log;
    ASSERT_TRUE(PlayerInitEngineNoGraphics(m_Folder.Path(), m_Folder.Path()));
    ASSERT_TRUE(PlayerLoadFirstLevel());
    // Level 1's shared assets hold the prefab (an additive load keeps what
    // nothing references).
    ASSERT_TRUE(PlayerLoadLevel("", 1, true));
    Ordel::GameObject* crate = FindLoadedGameObject("Crate");
    ASSERT_NE(nullptr, crate);
    for (const char* name : {"Crate", "Lid"})
    {
        SCOPED_TRACE(name);
        Ordel::GameObject* prefab = FindLoadedGameObject(name);
        ASSERT_NE(nullptr, prefab);
        EXPECT_TRUE(prefab->IsPrefabParent());
        EXPECT_TRUE(prefab->IsActive());
        EXPECT_FALSE(prefab->GetTransformPtr()->IsGameObjectActive());
    }
    EXPECT_EQ(nullptr, FindTransformWithPath("Crate"));
    EXPECT_FALSE(FindLoadedGameObject("Tree")->IsPrefabParent());
    EXPECT_NE(nullptr, FindTransformWithPath("Tree"));

    Ordel::GameObject* clone = CastToGameObject(CloneNamed(*crate));
    ASSERT_NE(nullptr, clone);
    EXPECT_FALSE(clone->IsPrefabParent());
    EXPECT_EQ(clone->GetTransformPtr(), FindTransformWithPath("Crate(Clone)"));
    ASSERT_EQ(1, clone->GetTransformPtr()->GetChildrenCount());
    EXPECT_TRUE(clone->GetTransformPtr()->GetChild(0)->IsGameObjectActive());
    EXPECT_EQ(clone->GetTransformPtr()->GetChild(0), FindTransformWithPath("Crate(Clone)/Lid"));

    ASSERT_TRUE(PlayerLoadLevel("", 0, false));
    EXPECT_EQ(0, CountGameObjects("Crate(Clone)"));
    EXPECT_EQ(0, CountGameObjects("Lid"));
    EXPECT_EQ(0u, log.Count(kError));
}
} // namespace
