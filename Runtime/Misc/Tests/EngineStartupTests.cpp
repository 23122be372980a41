// Engine start-up from a built data folder, the built-in resources, scene
// unloading and shutdown.

#include "Runtime/BaseClasses/Behaviour.h"
#include "Runtime/Misc/BuiltinResourceManager.h"
#include "Runtime/Misc/SaveAndLoadHelper.h"
#include "Tests/World/MiscTestData.h"
#include "Runtime/SerializedFile/PersistentManager.h"
#include "Runtime/Utilities/Tests/LogCapture.h"

namespace
{
// Builds a fresh data folder for each test but leaves starting the engine to the test, so that one
// can start it on another folder or expect the start to fail.
class EngineStartupTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        RegisterMiscTestClasses();
        BuildMiscTestData(m_Folder.Path());
        // Throws away events recorded so far, so a test that counts them sees its own alone.
        PersistTestEvents::Take();
    }

    void TearDown() override
    {
        // A test that already ran CleanupEngine has no persistent manager left and is passed over.
        // After a failed InitializeEngine there still is one, so that case is cleaned up here.
        if (GetPersistentManagerPtr() != nullptr)
            CleanupEngine();
    }

    TemporaryFolder m_Folder;
};

TEST_F(EngineStartupTest, InitializeEngineLoadsTheGlobalManagersIntoTheirSlots)
{
    LogCapture log;
    ASSERT_TRUE(InitializeEngine(m_Folder.Path()));
    EXPECT_EQ(0u, log.Count(kError));

    // The cast gives null for an object of another class, so the assertion below checks both that
    // the slot is filled and that the right manager is in it.
    PersistTestSettings* settings = dynamic_pptr_cast<PersistTestSettings>(GetGlobalManagerPtr(ManagerContext::kPlayerSettings));
    ASSERT_NE(nullptr, settings);
    EXPECT_EQ(7, settings->m_Setting);
    EXPECT_EQ("main", settings->m_Label);
    ResourceManager* resources = GetResourceManagerPtr();
    ASSERT_NE(nullptr, resources);
    EXPECT_EQ(3u, resources->GetContainer().size());

    // Each manager was post-loaded once, after it took its slot.
    std::vector<PersistTestEvents::Event> events = PersistTestEvents::Take();
    ASSERT_EQ(1u, events.size());
    EXPECT_EQ("postload3", events[0].what);
    EXPECT_EQ(settings->GetInstanceID(), events[0].instanceID);

    // The objects of level 0 in the same file are not loaded with the managers.
    EXPECT_EQ(0, Object::FindAllDerivedObjects(ClassID(GameObject), nullptr));
}

TEST_F(EngineStartupTest, InitializeEngineFailsWithoutMainData)
{
    // The folder exists but is empty, so the start fails for want of "mainData" and not for want
    // of a folder.
    TemporaryFolder empty;
    LogCapture log;
    EXPECT_FALSE(InitializeEngine(empty.Path()));
    EXPECT_TRUE(log.Contains("The global managers could not be loaded from 'mainData'"));
}

TEST_F(EngineStartupTest, BuiltinResourcesLoadOnDemandByClassAndName)
{
    ASSERT_TRUE(InitializeEngine(m_Folder.Path()));
    // With null in place of a list the call just counts. Comparing the counts before and after
    // shows that the look-up read the asset, and that start-up had not.
    int before = Object::FindAllDerivedObjects(CLASS_PersistTestAsset, nullptr);
    PersistTestAsset* asset = dynamic_pptr_cast<PersistTestAsset>(GetBuiltinResourceManager().GetResource(CLASS_PersistTestAsset, "Default-Asset"));
    ASSERT_NE(nullptr, asset);
    EXPECT_EQ(42, asset->m_Value);
    EXPECT_EQ(before + 1, Object::FindAllDerivedObjects(CLASS_PersistTestAsset, nullptr));
    // Asking by a base class must find the same object; equal pointers show that no second copy
    // was read.
    EXPECT_EQ(asset, GetBuiltinResourceManager().GetResource(ClassID(NamedObject), "Default-Asset"));

    PersistTestImage* image = dynamic_pptr_cast<PersistTestImage>(GetBuiltinResourceManager().GetResource(CLASS_PersistTestImage, "Soft.psd"));
    ASSERT_NE(nullptr, image);
    EXPECT_EQ(std::vector<UInt8>{0xff}, image->m_ImageData);

    // A look-up that must fail. The cases below cover a name that does not exist and a name that
    // exists under a different class; both give null and the same message.
    struct Missing
    {
        int classID;
        const char* name;
    };
    for (const Missing& missing : {Missing{CLASS_PersistTestAsset, "NoSuchThing"}, Missing{CLASS_PersistTestImage, "Default-Asset"}})
    {
        // A new capture for each case, so comparing the whole message list proves that exactly one
        // message was logged.
        LogCapture log;
        EXPECT_EQ(nullptr, GetBuiltinResourceManager().GetResource(missing.classID, missing.name));
        EXPECT_EQ((std::vector<std::string>{std::string("The resource ") + missing.name + " could not be loaded from the resource file!"}),
                  log.Messages());
    }
}

// Without its file every look-up would fail again (the GUI asks for its
// font each frame): the absence is said once, naming the file and folder,
// and the look-ups after it say nothing more.
TEST_F(EngineStartupTest, AMissingBuiltinResourcesFileIsSaidOnce)
{
    ASSERT_TRUE(InitializeEngine(m_Folder.Path()));
    // A separate instance instead of the shared one, so its missing file does not affect the
    // engine's own built-in resources.
    BuiltinResourceManager missing("no such resources");
    LogCapture log;
    // The same name twice and then another: the single message expected below shows that the
    // report is made per file, not per resource or per look-up.
    for (const char* name : {"Arial.ttf", "Arial.ttf", "Internal-GUITexture.shader"})
        EXPECT_EQ(nullptr, missing.GetResource(ClassID(NamedObject), name)) << name;
    ASSERT_EQ(1u, log.Messages().size());
    EXPECT_EQ("The built-in resources file 'no such resources' is not in the data folder '" + m_Folder.Path() +
                  "': the engine's own shaders, meshes and font are missing",
              log.Messages()[0]);
}

TEST_F(EngineStartupTest, UnloadAllSceneObjectsKeepsAssetsAndManagers)
{
    ASSERT_TRUE(InitializeEngine(m_Folder.Path()));
    std::vector<int> level;
    // Fills `level` with the IDs of the file's objects. The checks below depend on their order:
    // the first two belong to the scene and the third is an asset.
    ASSERT_TRUE(GetPersistentManager().LoadFileCompletely("level0", &level));
    // Needed before the unload: until it runs, the level's objects are persistent and
    // UnloadAllSceneObjects would leave them loaded.
    SetupLoadedLevelObjects(level);
    Object* cube = Object::FindLoadedObject(level[0]);
    ASSERT_NE(nullptr, cube);
    EXPECT_FALSE(cube->IsPersistent());
    PersistTestAsset* asset = dynamic_pptr_cast<PersistTestAsset>(Object::FindLoadedObject(level[2]));
    ASSERT_NE(nullptr, asset);
    EXPECT_TRUE(asset->IsPersistent());

    UnloadAllSceneObjects();
    EXPECT_EQ(nullptr, Object::FindLoadedObject(level[0]));
    EXPECT_EQ(nullptr, Object::FindLoadedObject(level[1]));
    EXPECT_EQ(asset, Object::FindLoadedObject(level[2]));
    EXPECT_NE(nullptr, GetResourceManagerPtr());
}

// A behaviour that joined its manager when its level loaded leaves it before
// the unload destroys it: destroyed while added it would report the
// "!m_IsAdded" assertion and leave the manager with a freed entry.
TEST_F(EngineStartupTest, UnloadAllSceneObjectsTakesBehavioursOutOfTheirManagersFirst)
{
    // Uses a level of its own, with an enabled script on an active game object, since a behaviour
    // joins its manager only in that state.
    TemporaryFolder folder;
    std::string error;
    ASSERT_TRUE(DataBuilder::BuildDataFolder(R"({"files": {
        "mainData": {"objects": [{"class": "PersistTestSettings", "id": 1}]},
        "level0": {"objects": [
          {"class": "GameObject", "id": 1, "fields": {"m_Name": "Lamp", "m_Component": [[4, 2], [114, 3]], "m_IsActive": true}},
          {"class": "Transform", "id": 2, "fields": {"m_GameObject": 1}},
          {"class": "PersistTestScript", "id": 3, "fields": {"m_GameObject": 1, "m_Enabled": true}}]}}})",
                                             folder.Path(), error))
        << error;
    ASSERT_TRUE(InitializeEngine(folder.Path()));
    std::vector<int> level;
    ASSERT_TRUE(GetPersistentManager().LoadFileCompletely("level0", &level));
    SetupLoadedLevelObjects(level);
    Behaviour* script = dynamic_pptr_cast<Behaviour>(Object::FindLoadedObject(level[2]));
    ASSERT_NE(nullptr, script);
    // If the script had never joined its manager, the unload would raise no assertion and the test
    // would prove nothing.
    ASSERT_TRUE(script->IsAddedToManager());
    // Starts after the level was loaded, so the assertions counted below come from the unload.
    LogCapture log;
    UnloadAllSceneObjects();
    EXPECT_EQ(nullptr, Object::FindLoadedObject(level[2]));
    EXPECT_EQ(0u, log.Count(kAssert)) << (log.Size() != 0 ? log.Messages()[0] : "");
}

TEST_F(EngineStartupTest, UnusedAssetsAreUnloadedAndReadAgainOnUse)
{
    ASSERT_TRUE(InitializeEngine(m_Folder.Path()));
    PersistentManager& manager = GetPersistentManager();
    int woodID = manager.GetInstanceIDFromPathAndFileID("sharedassets0.assets", 1);
    int neededID = manager.GetInstanceIDFromPathAndFileID("sharedassets0.assets", 3);
    int alsoNeededID = manager.GetInstanceIDFromPathAndFileID("sharedassets0.assets", 4);
    // Resolve reads an object that is not loaded, so all three assets are in memory before the
    // sweep.
    ASSERT_NE(nullptr, PPtr<Object>::FromInstanceID(woodID).Resolve());
    PersistTestAsset* needed = dynamic_pptr_cast<PersistTestAsset>(PPtr<Object>::FromInstanceID(neededID).Resolve());
    ASSERT_NE(nullptr, needed);
    ASSERT_NE(nullptr, PPtr<Object>::FromInstanceID(alsoNeededID).Resolve());
    // Only an object made at run time holds one of them, and that one holds the next.
    PersistTestAsset* holder = CreateObjectFromCode<PersistTestAsset>();
    // Builds a chain from `holder` through `needed` to the third asset. `holder` is stored in no
    // file and so is a root; the third asset survives only if the sweep also follows the
    // references of what it reaches.
    holder->m_Reference = PPtr<Object>::FromInstanceID(neededID);
    needed->m_References.push_back(PPtr<Object>::FromInstanceID(alsoNeededID));

    // The resource manager lists the wood asset; that does not keep it.
    EXPECT_EQ(1, UnloadUnusedAssets());
    // Looked up instead of resolved: Resolve would read the asset back in and hide that it had
    // been unloaded.
    EXPECT_EQ(nullptr, Object::FindLoadedObject(woodID));
    EXPECT_NE(nullptr, Object::FindLoadedObject(neededID));
    EXPECT_NE(nullptr, Object::FindLoadedObject(alsoNeededID));
    EXPECT_NE(nullptr, GetResourceManagerPtr());

    // The ID taken before the sweep still works, and the stored value checked below shows that the
    // object was read from its file again.
    PersistTestAsset* wood = dynamic_pptr_cast<PersistTestAsset>(PPtr<Object>::FromInstanceID(woodID).Resolve());
    ASSERT_NE(nullptr, wood);
    EXPECT_EQ(1, wood->m_Value);
    // As a run-time object it is a root, so no sweep would ever remove it.
    DestroySingleObject(holder);
}

TEST_F(EngineStartupTest, CleanupEngineReleasesEverything)
{
    ASSERT_TRUE(InitializeEngine(m_Folder.Path()));
    // SetupLoadedLevelObjects is left out, so the level's objects are still persistent. The scene
    // unload passes them over, and they fall to CleanupEngine's last pass over the remaining
    // objects.
    ASSERT_TRUE(GetPersistentManager().LoadFileCompletely("level0"));
    // Static because a callback is a plain function pointer, so the lambda cannot capture a local.
    // It is set to zero separately, since a static keeps its value if the test is run again in the
    // same process.
    static int cleanupCalls;
    cleanupCalls = 0;
    AddCleanupEngineCallback([] { ++cleanupCalls; });
    CleanupEngine();
    EXPECT_EQ(1, cleanupCalls);
    EXPECT_EQ(nullptr, GetPersistentManagerPtr());
    EXPECT_EQ(nullptr, GetGlobalManagerPtr(ManagerContext::kPlayerSettings));
    EXPECT_EQ(0, Object::GetLoadedObjectCount());
    // The class registry is empty as well, which is why SetUp registers the test classes for every
    // test.
    EXPECT_EQ(nullptr, Object::ClassIDToRTTI(CLASS_PersistTestAsset));
}
} // namespace
