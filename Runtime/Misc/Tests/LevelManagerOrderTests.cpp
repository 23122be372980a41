// A level's managers are in their slots before any object of the level is
// post-loaded: a light that joins the light manager (held by the level's
// render settings) while its game object activates must find it, whether the
// level is loaded at once or in the background.

#include "Runtime/BaseClasses/GameManager.h"
#include "Tests/World/CoreWorld.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Camera/Light.h"
#include "Runtime/Camera/RenderSettings.h"
#include "Runtime/GameCode/BuildSettings.h"
#include "Runtime/GameCode/Player.h"
#include "Runtime/GameCode/TagManager.h"
#include "Runtime/GameCode/PersistentDataLoader.h"
#include "Runtime/Misc/PreloadManager.h"
#include "Runtime/Misc/SaveAndLoadHelper.h"
#include "Runtime/SerializedFile/PersistentManager.h"
#include "Tests/World/PersistenceTestUtilities.h"
#include "Runtime/Utilities/Tests/LogCapture.h"
#include "Tools/DataBuilder/DataBuilder.h"

#include <gtest/gtest.h>

namespace
{
// The render settings come after the lights in each level file, so file
// order alone would post-load the lights first.
const char* kLevelData = R"({"files": {
  "mainData": {"objects": [
    {"class": "TagManager", "id": 3, "fields": {"tags": []}},
    {"class": "BuildSettings", "id": 12, "fields": {"levels": ["Assets/Menu.level", "Assets/Lit.level", "Assets/Other.level", "Assets/Doubled.level"]}}
  ]},
  "level0": {"objects": [
    {"class": "GameObject", "id": 1, "fields": {"m_Name": "Sun", "m_Component": [[4, 2], [108, 3]], "m_IsActive": true}},
    {"class": "Transform", "id": 2, "fields": {"m_GameObject": 1}},
    {"class": "Light", "id": 3, "fields": {"m_GameObject": 1, "m_Enabled": true}},
    {"class": "GameObject", "id": 4, "fields": {"m_Name": "Off", "m_Component": [[4, 5], [108, 6]], "m_IsActive": true}},
    {"class": "Transform", "id": 5, "fields": {"m_GameObject": 4}},
    {"class": "Light", "id": 6, "fields": {"m_GameObject": 4, "m_Enabled": false}},
    {"class": "RenderSettings", "id": 7, "fields": {}}
  ]},
  "level1": {"objects": [
    {"class": "GameObject", "id": 1, "fields": {"m_Name": "Lamp", "m_Component": [[4, 2], [108, 3]], "m_IsActive": true}},
    {"class": "Transform", "id": 2, "fields": {"m_GameObject": 1}},
    {"class": "Light", "id": 3, "fields": {"m_GameObject": 1, "m_Enabled": true}},
    {"class": "RenderSettings", "id": 4, "fields": {}}
  ]},
  "level2": {"objects": [
    {"class": "RenderSettings", "id": 1, "fields": {}},
    {"class": "GameObject", "id": 2, "fields": {"m_Name": "Torch", "m_Component": [[4, 3], [108, 4]], "m_IsActive": true}},
    {"class": "Transform", "id": 3, "fields": {"m_GameObject": 2}},
    {"class": "Light", "id": 4, "fields": {"m_GameObject": 2, "m_Enabled": true}},
    {"class": "RenderSettings", "id": 5, "fields": {}}
  ]}
}})";

// Walks every loaded light and returns the first whose game object has exactly this name, or null
// when none matches. Null therefore also tells a test that a light was unloaded.
Light* FindLight(const char* gameObjectName)
{
    std::vector<Object*> lights;
    Object::FindAllDerivedObjects(ClassID(Light), &lights);
    for (Object* object : lights)
    {
        Light* light = static_cast<Light*>(object);
        // A light without a game object is passed over here, before its name would be read through
        // a null pointer.
        if (light->GetGameObjectPtr() != nullptr && std::string(light->GetGameObjectPtr()->GetName()) == gameObjectName)
            return light;
    }
    return nullptr;
}

class LevelManagerOrderTest : public ::testing::Test
{
protected:
    // The steps build on each other: the data builder makes the managers through the class
    // registry, so the classes are registered first, and the folder must be filled before the
    // persistent manager and the player start read from it. A failed ASSERT skips the test body,
    // yet TearDown still runs.
    void SetUp() override
    {
        StartClassRegistry(ClassesOf<TagManager, BuildSettings, Light, RenderSettings>());
        std::string error;
        ASSERT_TRUE(DataBuilder::BuildDataFolder(kLevelData, m_Folder.Path(), error)) << error;
        InitPersistentManager(m_Folder.Path());
        InstallPersistentDataLoader();
        ASSERT_TRUE(PlayerInitEngineNoGraphics(m_Folder.Path(), m_Folder.Path()));
    }
    void TearDown() override
    {
        UninstallPersistentDataLoader();
        CleanupEngine();
    }

    // As a member it outlives TearDown, so the data folder is still there while the engine shuts
    // down.
    TemporaryFolder m_Folder;
};

TEST_F(LevelManagerOrderTest, LevelLoadedAtOnceHasItsEnabledLightsInTheLightManager)
{
    // Capturing starts before the load so that errors logged during it are counted below.
    LogCapture log;
    // Level 0 of the build is "mainData"; level 1 is "level0".
    ASSERT_TRUE(PlayerLoadLevel("", 1, false));
    RenderSettings* settings = static_cast<RenderSettings*>(GetGameManager(ManagerContext::kRenderSettings));
    ASSERT_NE(nullptr, settings);
    // The settings came in with the level and must be able to leave with it, so they may not be
    // marked persistent.
    EXPECT_FALSE(settings->IsPersistent());
    Light* sun = FindLight("Sun");
    Light* off = FindLight("Off");
    ASSERT_NE(nullptr, sun);
    ASSERT_NE(nullptr, off);
    EXPECT_TRUE(sun->IsInLightManager());
    // Both game objects are active and differ only in the light's m_Enabled, so this shows that
    // joining depends on the enabled flag and not merely on being loaded.
    EXPECT_FALSE(off->IsInLightManager());
    EXPECT_EQ(0u, log.Count(kError));
}

TEST_F(LevelManagerOrderTest, LevelLoadedInTheBackgroundHasItsEnabledLightsInTheLightManager)
{
    ASSERT_TRUE(PlayerLoadLevel("", 1, false));
    RenderSettings* first = static_cast<RenderSettings*>(GetGameManager(ManagerContext::kRenderSettings));
    ASSERT_NE(nullptr, first);
    // The ID is kept as a number because the level change destroys the object, after which the
    // pointer may not be used.
    int firstID = first->GetInstanceID();

    // Index 2 goes with "level1", as "mainData" takes index 0. The first false makes the load
    // replace the current level instead of adding to it, and the shared assets name is empty
    // because this build has none.
    AsyncOperation* operation = GetPreloadManager().LoadLevelAsync("level1", "", 2, false, false);
    GetPreloadManager().WaitForAllOperations();
    EXPECT_TRUE(operation->IsDone());
    // Gives up the caller's reference, so the operation may not be touched after this.
    operation->Release();

    RenderSettings* settings = static_cast<RenderSettings*>(GetGameManager(ManagerContext::kRenderSettings));
    ASSERT_NE(nullptr, settings);
    EXPECT_NE(firstID, settings->GetInstanceID());
    // A new manager in the slot is not enough: the old level's settings must be gone as well.
    EXPECT_EQ(nullptr, Object::FindLoadedObject(firstID));
    EXPECT_FALSE(settings->IsPersistent());
    Light* lamp = FindLight("Lamp");
    ASSERT_NE(nullptr, lamp);
    EXPECT_TRUE(lamp->IsInLightManager());
    EXPECT_EQ(nullptr, FindLight("Sun"));
}
// A damaged level holding two managers of one kind: the second replaces the
// first while the level loads, and no later loading step reaches the first.
TEST_F(LevelManagerOrderTest, ASecondManagerOfAKindInALevelReplacesTheFirst)
{
    std::vector<Object*> before;
    // Index 3 is "level2", where the settings with ids 1 and 5 stand on either side of the torch's
    // objects.
    ASSERT_TRUE(PlayerLoadLevel("", 3, false));
    RenderSettings* settings = static_cast<RenderSettings*>(GetGameManager(ManagerContext::kRenderSettings));
    ASSERT_NE(nullptr, settings);
    Object::FindAllDerivedObjects(ClassID(RenderSettings), &before);
    // Counts loaded objects rather than looking at the slot, so a replaced manager that stayed in
    // memory would make this 2.
    EXPECT_EQ(1u, before.size());
    Light* torch = FindLight("Torch");
    ASSERT_NE(nullptr, torch);
    // The torch must still have joined although the level brought two managers.
    EXPECT_TRUE(torch->IsInLightManager());
}
} // namespace
