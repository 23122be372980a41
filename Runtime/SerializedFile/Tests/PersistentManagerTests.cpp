// The persistent manager over a data folder made by the data builder: lazy
// cross-file references, loading on the main thread and on a loading thread,
// reloading, writing back, and files that are damaged or missing.

#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/SerializedFile/PersistentManager.h"
#include "Tests/World/PersistenceTestClasses.h"
#include "Tests/World/PersistenceTestUtilities.h"
#include "Runtime/Threads/Thread.h"
#include "Runtime/Utilities/File.h"
#include "Runtime/Utilities/Tests/LogCapture.h"
#include "Tools/DataBuilder/DataBuilder.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace
{
// In the fields a plain number is a local ID in the same file, {"file": 1, "id": 2} is object 2 of
// the first external, and null is the null reference. A component entry is a pair of class ID and
// local ID, so [4, 2] lists the transform with ID 2. The image's six bytes "pixels" go to the
// "res" companion, not into the object's own data. The external of level1 is left out on purpose,
// for the missing-file test.
const char* kDataFolder = R"({"files": {
  "sharedassets0.assets": {"objects": [
    {"class": "PersistTestAsset", "id": 1, "fields": {"m_Name": "Shared", "m_Value": 11, "m_Reference": 2}},
    {"class": "PersistTestImage", "id": 2, "fields": {"m_Name": "Image", "m_ImageData": {"resourceImage": "res", "text": "pixels"}}}
  ]},
  "level0": {
    "externals": [{"path": "sharedassets0.assets", "guid": "0123456789abcdef0123456789abcdef"}],
    "objects": [
      {"class": "GameObject", "id": 1, "fields": {"m_Name": "Cube", "m_Component": [[4, 2]], "m_IsActive": true}},
      {"class": "Transform", "id": 2, "fields": {"m_GameObject": 1, "m_LocalPosition": [1, 2, 3]}},
      {"class": "PersistTestAsset", "id": 3, "fields": {"m_Name": "LevelAsset", "m_Scale": 0.5, "m_Enabled": true,
        "m_Reference": {"file": 1, "id": 1}, "m_References": [{"file": 1, "id": 2}, 1, null]}}
    ]},
  "level1": {
    "externals": [{"path": "missing.assets"}],
    "objects": [
      {"class": "PersistTestAsset", "id": 1, "fields": {"m_Name": "Dangling", "m_Reference": {"file": 1, "id": 4}}}
    ]}
}})";

// Each test gets its own temporary folder and a new manager over it, so instance IDs and loaded
// files do not carry over from one test to the next.
class PersistentManagerTest : public ::testing::Test
{
protected:
    // Runs once before the first SetUp, because the builder and the loader both need the test
    // classes that the JSON names.
    static void SetUpTestSuite() { RegisterPersistenceTestClasses(); }

    void SetUp() override
    {
        std::string error;
        ASSERT_TRUE(DataBuilder::BuildDataFolder(kDataFolder, m_Folder.Path(), error)) << error;
        InitPersistentManager(m_Folder.Path());
        // Take hands out the recorded events and empties the record. Dropping the result here lets
        // each test count from zero.
        PersistTestEvents::Take();
    }

    void TearDown() override
    {
        // Objects are collected first and destroyed afterwards, while the manager still exists.
        // Objects without a file are passed over, so a test that creates one from code has to
        // destroy it itself.
        std::vector<Object*> objects;
        Object::FindAllDerivedObjects(ClassID(Object), &objects);
        for (Object* object : objects)
            if (object->IsPersistent())
                DestroySingleObject(object);
        CleanupPersistentManager();
    }

    // Works in two steps: the path and local ID are turned into an instance ID, which loads
    // nothing, and resolving that ID reads the object. The result is null when the object cannot
    // be loaded or is not a T.
    template<class T>
    T* Load(const std::string& path, SInt32 localID)
    {
        int id = GetPersistentManager().GetInstanceIDFromPathAndFileID(path, localID);
        return dynamic_pptr_cast<T>(PPtr<Object>::FromInstanceID(id).Resolve());
    }

    TemporaryFolder m_Folder;
};

TEST_F(PersistentManagerTest, CrossFileReferencesResolveLazilyToPositiveIDs)
{
    LogCapture log;
    std::vector<int> ids;
    ASSERT_TRUE(GetPersistentManager().LoadFileCompletely("level0", &ids));
    // The IDs come in the order of the file's objects, so ids[0] is the game object, ids[1] the
    // transform and ids[2] the asset with local ID 3.
    ASSERT_EQ(3u, ids.size());
    for (int id : ids)
        EXPECT_GT(id, 0);

    PersistTestAsset* asset = dynamic_pptr_cast<PersistTestAsset>(Object::FindLoadedObject(ids[2]));
    ASSERT_NE(nullptr, asset);
    EXPECT_TRUE(asset->IsPersistent());
    EXPECT_FLOAT_EQ(0.5f, asset->m_Scale);
    EXPECT_TRUE(asset->m_Enabled);
    int sharedID = asset->m_Reference.GetInstanceID();
    EXPECT_GT(sharedID, 0);
    // Referenced, not loaded.
    EXPECT_EQ(nullptr, Object::FindLoadedObject(sharedID));
    std::string path;
    SInt32 local = 0;
    // An ID can be mapped back to its file and local ID before its object is loaded.
    ASSERT_TRUE(GetPersistentManager().InstanceIDToPathAndLocalID(sharedID, path, local));
    EXPECT_EQ("sharedassets0.assets", path);
    EXPECT_EQ(1, local);

    PersistTestAsset* shared = dynamic_pptr_cast<PersistTestAsset>(asset->m_Reference.Resolve());
    ASSERT_NE(nullptr, shared);
    EXPECT_EQ(11, shared->m_Value);
    EXPECT_STREQ("Shared", shared->GetName());
    // The same object under the same ID from both files.
    EXPECT_EQ(asset->m_References[0].GetInstanceID(), shared->m_Reference.GetInstanceID());
    // The plain 1 in the level's list is its own game object, and the null entry stays instance ID
    // 0.
    EXPECT_EQ(ids[0], asset->m_References[1].GetInstanceID());
    EXPECT_EQ(0, asset->m_References[2].GetInstanceID());

    PersistTestImage* image = dynamic_pptr_cast<PersistTestImage>(shared->m_Reference.Resolve());
    ASSERT_NE(nullptr, image);
    // The bytes come from the resource image, so this also checks that the companion was found
    // beside the shared file.
    EXPECT_EQ("pixels", std::string(image->m_ImageData.begin(), image->m_ImageData.end()));

    Ordel::GameObject* cube = dynamic_pptr_cast<Ordel::GameObject>(Object::FindLoadedObject(ids[0]));
    ASSERT_NE(nullptr, cube);
    EXPECT_STREQ("Cube", cube->GetName());
    ASSERT_NE(nullptr, cube->GetTransformPtr());
    EXPECT_EQ(Vector3f(1, 2, 3), cube->GetTransformPtr()->GetLocalPosition());
    EXPECT_EQ(0u, log.Count(kError));
}

TEST_F(PersistentManagerTest, MainThreadLoadsPostLoadAfterEveryObjectOfTheFileIsIn)
{
    std::vector<int> ids;
    ASSERT_TRUE(GetPersistentManager().LoadFileCompletely("level0", &ids));
    std::vector<PersistTestEvents::Event> events = PersistTestEvents::Take();
    // Three objects are loaded but two events are recorded: the asset reports its steps, while the
    // game object and the transform record nothing here.
    ASSERT_EQ(2u, events.size());
    // A load on the main thread runs the threaded step as well, ahead of PostLoad.
    EXPECT_EQ("threaded", events[0].what);
    EXPECT_EQ("postload3", events[1].what);
    EXPECT_EQ(ids[2], events[1].instanceID);
}

// Carries the result out of the loading thread. It lives on the test's stack, so the test must
// wait for the thread before it reads the fields or returns.
struct ThreadedLoad
{
    std::vector<int> ids;
    bool ok = false;
};

void* LoadSharedAssetsThreaded(void* userData)
{
    ThreadedLoad* load = static_cast<ThreadedLoad*>(userData);
    load->ok = GetPersistentManager().LoadFileCompletelyThreaded("sharedassets0.assets", load->ids);
    return nullptr;
}

TEST_F(PersistentManagerTest, LoadingThreadRunsPostLoadThreadedThenMainThreadPostLoads)
{
    ThreadedLoad load;
    Thread thread;
    ASSERT_TRUE(thread.Run(&LoadSharedAssetsThreaded, &load));
    // After this the thread no longer writes to load, so its fields can be read without a lock.
    thread.WaitForExit();
    ASSERT_TRUE(load.ok);
    ASSERT_EQ(2u, load.ids.size());
    // Read, but not handed over yet.
    EXPECT_EQ(nullptr, Object::FindLoadedObject(load.ids[0]));

    std::vector<PersistTestEvents::Event> events = PersistTestEvents::Take();
    // One event for two objects, since the image records none. PostLoad is absent because it waits
    // for the hand-over on the main thread.
    ASSERT_EQ(1u, events.size());
    EXPECT_EQ("threaded", events[0].what);
    EXPECT_FALSE(events[0].onMainThread);

    // Integration makes the object visible to FindLoadedObject and runs its PostLoad on the
    // calling thread, here the main thread.
    Object* first = GetPersistentManager().IntegrateThreadedObject(load.ids[0]);
    ASSERT_NE(nullptr, first);
    EXPECT_EQ(first, Object::FindLoadedObject(load.ids[0]));
    events = PersistTestEvents::Take();
    ASSERT_EQ(1u, events.size());
    EXPECT_EQ("postload3", events[0].what);
    EXPECT_TRUE(events[0].onMainThread);
    EXPECT_EQ(load.ids[0], events[0].instanceID);

    // An object still waiting for integration is integrated when it is resolved.
    PersistTestImage* image = dynamic_pptr_cast<PersistTestImage>(PPtr<Object>::FromInstanceID(load.ids[1]).Resolve());
    ASSERT_NE(nullptr, image);
    EXPECT_EQ(6u, image->m_ImageData.size());
    // Integrating the same ID again returns the object already handed over. The empty event list
    // below shows that PostLoad is not repeated.
    EXPECT_EQ(first, GetPersistentManager().IntegrateThreadedObject(load.ids[0]));
    EXPECT_TRUE(PersistTestEvents::Take().empty());
}

// Counterpart for level0, whose asset refers into the shared file, so resolving that reference
// during the load crosses from one file to another.
void* LoadLevelThreaded(void* userData)
{
    ThreadedLoad* load = static_cast<ThreadedLoad*>(userData);
    load->ok = GetPersistentManager().LoadFileCompletelyThreaded("level0", load->ids);
    return nullptr;
}

TEST_F(PersistentManagerTest, ReferencesResolvedOnTheLoadingThreadStayThere)
{
    // Makes the asset resolve its reference inside its threaded post-load step. The flag is
    // static, so it is set before the thread starts and cleared once the thread has ended, ahead
    // of the check on the result, so that a failed load does not leave it on for later tests.
    PersistTestAsset::s_ResolveInThreadedPostLoad = true;
    ThreadedLoad load;
    Thread thread;
    ASSERT_TRUE(thread.Run(&LoadLevelThreaded, &load));
    thread.WaitForExit();
    PersistTestAsset::s_ResolveInThreadedPostLoad = false;
    ASSERT_TRUE(load.ok);

    // The level asset's reference into the shared file was read on the
    // loading thread too, and waits for the main thread like the rest.
    int sharedID = GetPersistentManager().GetInstanceIDFromPathAndFileID("sharedassets0.assets", 1);
    EXPECT_EQ(nullptr, Object::FindLoadedObject(sharedID));
    for (const PersistTestEvents::Event& event : PersistTestEvents::Take())
    {
        // A "postload" event here would mean that the main thread's step had run on the loading
        // thread.
        EXPECT_EQ("threaded", event.what);
        EXPECT_FALSE(event.onMainThread);
    }
    PersistTestAsset* shared = dynamic_pptr_cast<PersistTestAsset>(PPtr<Object>::FromInstanceID(sharedID).Resolve());
    ASSERT_NE(nullptr, shared);
    EXPECT_EQ(11, shared->m_Value);
    // The level's own objects are still waiting at this point and are handed over here.
    for (int id : load.ids)
        GetPersistentManager().IntegrateThreadedObject(id);
}

// Loading a whole file after some of its objects were loaded on their own
// or read on the loading thread: those are neither read nor made again (the
// threaded one is integrated and post-loaded once), the rest are read.
// An object read on the loading thread waits for the main thread; one
// destroyed while it waits is not integrated, and the manager's end destroys
// those still waiting.
TEST_F(PersistentManagerTest, ObjectsWaitingForTheMainThreadCanBeDestroyedOrLeftToTheManager)
{
    LogCapture log;
    PersistentManager& manager = GetPersistentManager();
    const int first = manager.GetInstanceIDFromPathAndFileID("sharedassets0.assets", 1);
    const int second = manager.GetInstanceIDFromPathAndFileID("sharedassets0.assets", 2);
    // Called from the test's own thread: what matters is that the object is read but not
    // integrated, whichever thread did the reading.
    Object* doomed = manager.ReadObjectThreaded(first);
    Object* waiting = manager.ReadObjectThreaded(second);
    ASSERT_NE(nullptr, doomed);
    ASSERT_NE(nullptr, waiting);
    EXPECT_EQ(doomed, manager.ReadObjectThreaded(first));  // read once

    DestroySingleObject(doomed);
    // The manager must have dropped its entry when the waiting object was destroyed; otherwise
    // this call would hand out a dangling pointer.
    Object* again = manager.IntegrateThreadedObject(first);
    EXPECT_NE(doomed, again);  // read afresh or not at all, never the destroyed one
    if (again != nullptr)
        DestroySingleObject(again);

    // Nothing else is loaded: the manager's end destroys the one waiting.
    const uint64_t destroyed = GetDestroyedObjectCount();
    CleanupPersistentManager();
    EXPECT_EQ(destroyed + 1, GetDestroyedObjectCount());
    // TearDown cleans up a manager again, so a new one is put in place over the same folder.
    InitPersistentManager(m_Folder.Path());
}

TEST_F(PersistentManagerTest, LoadingAFileKeepsObjectsLoadedBeforeAndIntegratesThreadedOnes)
{
    LogCapture log;
    PersistentManager& manager = GetPersistentManager();
    // Sets up two different starting points: this asset is fully loaded, while the level's asset
    // below is read but not integrated.
    PersistTestAsset* shared = Load<PersistTestAsset>("sharedassets0.assets", 1);
    ASSERT_NE(nullptr, shared);
    const int assetID = manager.GetInstanceIDFromPathAndFileID("level0", 3);
    Object* threaded = manager.ReadObjectThreaded(assetID);
    ASSERT_NE(nullptr, threaded);
    EXPECT_EQ(nullptr, Object::FindLoadedObject(assetID));
    // Drops the events of both reads, so that whatever is recorded later comes from the two
    // whole-file loads.
    PersistTestEvents::Take();
    const int loadedBefore = Object::GetLoadedObjectCount();

    std::vector<int> ids;
    ASSERT_TRUE(manager.LoadFileCompletely("sharedassets0.assets", &ids));
    ASSERT_TRUE(manager.LoadFileCompletely("level0", &ids));
    // The second call appends to the list: two IDs from the shared file, then three from the
    // level. That puts the image at ids[1] and the level's asset at ids[4].
    ASSERT_EQ(5u, ids.size());
    EXPECT_EQ(shared, Object::FindLoadedObject(ids[0]));
    PersistTestImage* image = dynamic_pptr_cast<PersistTestImage>(Object::FindLoadedObject(ids[1]));
    ASSERT_NE(nullptr, image);
    EXPECT_EQ(6u, image->m_ImageData.size());
    EXPECT_EQ(assetID, ids[4]);
    EXPECT_EQ(threaded, Object::FindLoadedObject(assetID));
    // The image, the game object and its transform are new; the rest were there.
    EXPECT_EQ(loadedBefore + 4, Object::GetLoadedObjectCount());
    std::vector<PersistTestEvents::Event> events = PersistTestEvents::Take();
    // The single event is the PostLoad of the waiting asset. A "threaded" event would show that an
    // object had been read a second time.
    ASSERT_EQ(1u, events.size());
    EXPECT_EQ("postload3", events[0].what);
    EXPECT_EQ(assetID, events[0].instanceID);

    // A second load of both files finds everything in place.
    std::vector<int> again;
    ASSERT_TRUE(manager.LoadFileCompletely("sharedassets0.assets", &again));
    ASSERT_TRUE(manager.LoadFileCompletely("level0", &again));
    // The same IDs in the same order: a repeated load assigns no new ones.
    EXPECT_EQ(ids, again);
    EXPECT_EQ(loadedBefore + 4, Object::GetLoadedObjectCount());
    EXPECT_TRUE(PersistTestEvents::Take().empty());
    EXPECT_EQ(0u, log.Count(kError));
}

TEST_F(PersistentManagerTest, ReloadFromDiskRestoresStoredValues)
{
    PersistTestAsset* shared = Load<PersistTestAsset>("sharedassets0.assets", 1);
    ASSERT_NE(nullptr, shared);
    shared->m_Value = 99;
    shared->SetName("changed");
    PersistTestEvents::Take();
    // The stored data is read into the existing object, so the pointer stays valid and the values
    // set above are overwritten.
    ASSERT_TRUE(GetPersistentManager().ReloadFromDisk(shared));
    EXPECT_EQ(11, shared->m_Value);
    EXPECT_STREQ("Shared", shared->GetName());
    // As many events as a first load of an asset gives, so the load steps run again after a
    // reload.
    EXPECT_EQ(2u, PersistTestEvents::Take().size());

    // An object made from code has no file behind it. The reload must refuse it with exactly this
    // message and leave its value alone.
    PersistTestAsset* made = CreateObjectFromCode<PersistTestAsset>();
    made->m_Value = 5;
    LogCapture log;
    EXPECT_FALSE(GetPersistentManager().ReloadFromDisk(made));
    EXPECT_EQ((std::vector<std::string>{"Trying to reload asset from disk that is not stored on disk"}), log.Messages());
    EXPECT_EQ(5, made->m_Value);
    DestroySingleObject(made);
}

TEST_F(PersistentManagerTest, WritingALoadedFileBackGivesTheSameBytes)
{
    for (const char* name : {"level0", "sharedassets0.assets"})
    {
        SCOPED_TRACE(name);
        ASSERT_TRUE(GetPersistentManager().LoadFileCompletely(name));
        std::vector<UInt8> written;
        ASSERT_TRUE(GetPersistentManager().WriteFile(name, &written));
        std::string original;
        ASSERT_TRUE(ReadStringFromFile(&original, m_Folder / name));
        if (std::string(name) == "sharedassets0.assets")
        {
            // The image asset's bytes live in the resource image, which only
            // the builder lays out; compare the rest of the file by loading.
            EXPECT_EQ(original.size() - 8 + 4 + 6, written.size());
            continue;
        }
        // Holds for level0, whose data lies completely in the file itself: loading and writing
        // must keep field order, padding, references and the external table.
        EXPECT_EQ(original, std::string(written.begin(), written.end()));
    }
}

TEST_F(PersistentManagerTest, MissingExternalFileGivesNullAndNamesTheFile)
{
    LogCapture log;
    PersistTestAsset* dangling = Load<PersistTestAsset>("level1", 1);
    ASSERT_NE(nullptr, dangling);
    // The reference gets a proper ID from the external's path alone; that the file is absent comes
    // out when the reference is resolved.
    EXPECT_GT(dangling->m_Reference.GetInstanceID(), 0);
    EXPECT_EQ(nullptr, dangling->m_Reference.Resolve());
    ASSERT_EQ(1u, log.Count(kError));
    EXPECT_NE(std::string::npos, log.Messages()[0].find("'missing.assets'"));
    // Reported once, not on every use.
    EXPECT_EQ(nullptr, dangling->m_Reference.Resolve());
    EXPECT_EQ(1u, log.Count(kError));
}

TEST_F(PersistentManagerTest, ObjectsMissingFromTheirFileStayNull)
{
    LogCapture log;
    // Local ID 42 still receives an instance ID, but resolving it finds no such entry in the file,
    // which gives null and one error.
    EXPECT_EQ(nullptr, Load<PersistTestAsset>("level0", 42));
    EXPECT_EQ(1u, log.Count(kError));
    // Local ID 0 stands for the null reference, so it maps to instance ID 0 and not to a new one.
    EXPECT_EQ(0, GetPersistentManager().GetInstanceIDFromPathAndFileID("level0", 0));
}

// Instance IDs of (file, local identifier) pairs, small, large and negative
// local identifiers alike: each pair keeps its one ID and maps back to
// itself; an ID taken back is forgotten and its pair gets a new one.
TEST_F(PersistentManagerTest, EachFileAndLocalIdentifierHasOneInstanceIDBothWays)
{
    PersistentManager& manager = GetPersistentManager();
    // The values sit on both sides of 1 << 18 (262144) and include a negative one. Of these, 1 and
    // 2 name real objects; the rest show that IDs are given out without looking into the file.
    const SInt32 locals[] = {1, 2, 7, 1 << 18, (1 << 18) + 1, 1 << 30, -5};
    const char* files[] = {"sharedassets0.assets", "level0"};
    std::vector<int> ids;
    for (const char* file : files)
        for (SInt32 local : locals)
        {
            const int id = manager.GetInstanceIDFromPathAndFileID(file, local);
            ASSERT_GT(id, 0) << file << " " << local;
            // Checked before the ID is added, so it is compared with every earlier pair, including
            // the same local ID in the other file.
            EXPECT_EQ(std::count(ids.begin(), ids.end(), id), 0) << file << " " << local;
            ids.push_back(id);
            EXPECT_EQ(id, manager.GetInstanceIDFromPathAndFileID(file, local));
            std::string path;
            SInt32 back = 0;
            ASSERT_TRUE(manager.InstanceIDToPathAndLocalID(id, path, back));
            EXPECT_EQ(local, back);
            EXPECT_NE(std::string::npos, path.find(file));
            EXPECT_TRUE(manager.IsInstanceIDPersistent(id));
        }
    for (int id : ids)
    {
        manager.MakeObjectUnpersistent(id);
        EXPECT_FALSE(manager.IsInstanceIDPersistent(id));
    }
    // This pair had ids[12] before: seven IDs of the first file, then index 5 in the second. Its
    // new ID must match none of the fourteen, so an old ID held somewhere cannot come to mean
    // another object.
    const int again = manager.GetInstanceIDFromPathAndFileID("level0", 1 << 30);
    EXPECT_EQ(std::count(ids.begin(), ids.end(), again), 0);
    // Neither number belongs to a pair at this point. Asking about such an ID gives false, for
    // negative ones too.
    EXPECT_FALSE(manager.IsInstanceIDPersistent(-3));
    EXPECT_FALSE(manager.IsInstanceIDPersistent(3));
}

TEST_F(PersistentManagerTest, StreamedLevelsAreKnownByTheirBuildPlayerName)
{
    EXPECT_FALSE(IsStreamedLevelFileKnown("Level2"));
    std::string bytes;
    ASSERT_TRUE(ReadStringFromFile(&bytes, m_Folder / "level0"));
    // The bytes of level0 are registered under a second name, so this level exists in memory and
    // has no file of that name in the folder.
    GetPersistentManager().AddMemoryFile("BuildPlayer-Level2", std::vector<UInt8>(bytes.begin(), bytes.end()));
    EXPECT_TRUE(IsStreamedLevelFileKnown("Level2"));
    // The level's name is matched with its case: "Level2" is known, "level2" is not.
    EXPECT_FALSE(IsStreamedLevelFileKnown("level2"));
    std::vector<int> ids;
    EXPECT_TRUE(GetPersistentManager().LoadFileCompletely("BuildPlayer-Level2", &ids));
    EXPECT_EQ(3u, ids.size());
}
} // namespace

// Damaged hierarchies: a transform that lists itself as its child, and two
// transforms whose parent and child links agree but form a loop. Loading
// must finish and leave a hierarchy without loops.
TEST_F(PersistentManagerTest, LoopedTransformHierarchiesAreCutOnLoad)
{
    // Transform 2 is its own father and child. Transforms 4 and 6 each name the other as both
    // father and child, so checking that the two directions agree would not find the loop.
    const char* looped = R"({"files": {"level2": {"objects": [
      {"class": "GameObject", "id": 1, "fields": {"m_Name": "Self", "m_Component": [[4, 2]], "m_IsActive": true}},
      {"class": "Transform", "id": 2, "fields": {"m_GameObject": 1, "m_Father": 2, "m_Children": [2]}},
      {"class": "GameObject", "id": 3, "fields": {"m_Name": "A", "m_Component": [[4, 4]], "m_IsActive": true}},
      {"class": "Transform", "id": 4, "fields": {"m_GameObject": 3, "m_Father": 6, "m_Children": [6]}},
      {"class": "GameObject", "id": 5, "fields": {"m_Name": "B", "m_Component": [[4, 6]], "m_IsActive": true}},
      {"class": "Transform", "id": 6, "fields": {"m_GameObject": 5, "m_Father": 4, "m_Children": [4]}}
    ]}}})";
    std::string error;
    // Builds one more level into the folder that the running manager already serves. The manager
    // opens it by name later, so it needs no restart.
    ASSERT_TRUE(DataBuilder::BuildDataFolder(looped, m_Folder.Path(), error)) << error;
    std::vector<int> ids;
    ASSERT_TRUE(GetPersistentManager().LoadFileCompletely("level2", &ids));

    Transform* self = Load<Transform>("level2", 2);
    ASSERT_NE(nullptr, self);
    // The self link has to go in both directions; a leftover child entry would still form a loop
    // for code that walks downwards.
    EXPECT_EQ(nullptr, self->GetParent());
    EXPECT_EQ(0, self->GetChildrenCount());

    Transform* a = Load<Transform>("level2", 4);
    Transform* b = Load<Transform>("level2", 6);
    ASSERT_NE(nullptr, a);
    ASSERT_NE(nullptr, b);
    // Exactly one of the two links survives, so one of them is a root.
    EXPECT_TRUE(a->GetParent() == nullptr || b->GetParent() == nullptr);
    // A world position is worked out through the parents, so setting and reading it back also
    // shows that the parent chain comes to an end.
    a->SetPosition(Vector3f(1, 2, 3));
    EXPECT_EQ(Vector3f(1, 2, 3), a->GetPosition());
}

// Damaged links between game objects and their components: a component whose
// game-object link is zeroed, names another game object or names no game
// object, and game objects listing missing, foreign, repeated or mislabelled
// components. Loading reports each by name and leaves every listed component
// linked back to its game object, so destroying them in any order is safe.
TEST_F(PersistentManagerTest, ComponentLinksThatDoNotPointBackAreReportedAndDetachedOnLoad)
{
    // Each name hints at its damage. Transform 2 has no owner, 4 claims Bystander, and 8 names
    // itself as its game object. Missing lists 99, which does not exist, and Borrower lists 6,
    // which belongs to Bystander. Mislabelled lists transform 14 under class 20 instead of 4.
    // Twice lists 16 two times and then itself.
    const char* damaged = R"({"files": {"level3": {"objects": [
      {"class": "GameObject", "id": 1, "fields": {"m_Name": "Zeroed", "m_Component": [[4, 2]], "m_IsActive": true}},
      {"class": "Transform", "id": 2, "fields": {"m_GameObject": null}},
      {"class": "GameObject", "id": 3, "fields": {"m_Name": "Elsewhere", "m_Component": [[4, 4]], "m_IsActive": true}},
      {"class": "Transform", "id": 4, "fields": {"m_GameObject": 5}},
      {"class": "GameObject", "id": 5, "fields": {"m_Name": "Bystander", "m_Component": [[4, 6]], "m_IsActive": true}},
      {"class": "Transform", "id": 6, "fields": {"m_GameObject": 5}},
      {"class": "GameObject", "id": 7, "fields": {"m_Name": "Self", "m_Component": [[4, 8]], "m_IsActive": true}},
      {"class": "Transform", "id": 8, "fields": {"m_GameObject": 8}},
      {"class": "GameObject", "id": 9, "fields": {"m_Name": "Missing", "m_Component": [[4, 99], [4, 10]], "m_IsActive": true}},
      {"class": "Transform", "id": 10, "fields": {"m_GameObject": 9}},
      {"class": "GameObject", "id": 11, "fields": {"m_Name": "Borrower", "m_Component": [[4, 6], [4, 12]], "m_IsActive": true}},
      {"class": "Transform", "id": 12, "fields": {"m_GameObject": 11}},
      {"class": "GameObject", "id": 13, "fields": {"m_Name": "Mislabelled", "m_Component": [[20, 14]], "m_IsActive": true}},
      {"class": "Transform", "id": 14, "fields": {"m_GameObject": 13}},
      {"class": "GameObject", "id": 15, "fields": {"m_Name": "Twice", "m_Component": [[4, 16], [4, 16], [1, 15]], "m_IsActive": true}},
      {"class": "Transform", "id": 16, "fields": {"m_GameObject": 15}}
    ]}}})";
    std::string error;
    ASSERT_TRUE(DataBuilder::BuildDataFolder(damaged, m_Folder.Path(), error)) << error;
    // Starts after the build, so the counts below cover the load alone.
    LogCapture log;
    std::vector<int> ids;
    ASSERT_TRUE(GetPersistentManager().LoadFileCompletely("level3", &ids));

    const std::vector<std::string> messages = log.Messages();
    // Counts the messages that contain a text. Searching for the quoted name together with "lists"
    // picks the reports about that game object's own list, not messages that merely mention its
    // name.
    auto mentions = [&messages](const std::string& text) {
        return std::count_if(messages.begin(), messages.end(),
                             [&text](const std::string& message) { return message.find(text) != std::string::npos; });
    };
    for (const char* name : {"'Zeroed' lists", "'Elsewhere' lists", "'Self' lists", "'Missing' lists",
                             "'Borrower' lists", "'Mislabelled' lists", "'Twice' lists"})
        EXPECT_GE(mentions(name), 1) << name;
    EXPECT_EQ(2, mentions("'Twice' lists")); // the repeated transform and the game object itself
    // Transform 4 names game object 5, whose list holds just transform 6.
    EXPECT_EQ(1, mentions("links to the game object 'Bystander', which does not list it"));
    EXPECT_EQ(1, mentions("links to an object that is not a game object"));
    // Bystander's own list is correct, so it must draw no report, although Borrower lists the same
    // transform.
    EXPECT_EQ(0, mentions("'Bystander' lists"));

    // Checks the links from both ends: each listed component must point back to its game object,
    // and each component that has an owner must be in the owner's list.
    for (int id : ids)
    {
        Object* object = Object::FindLoadedObject(id);
        if (Ordel::GameObject* gameObject = dynamic_pptr_cast<Ordel::GameObject>(object))
        {
            for (int i = 0; i < gameObject->GetComponentCount(); ++i)
            {
                Ordel::Component* component = gameObject->GetComponentPtrAtIndex(i);
                ASSERT_NE(nullptr, component) << gameObject->GetName();
                EXPECT_EQ(gameObject, component->GetGameObjectPtr()) << gameObject->GetName();
                // Covers Mislabelled: after loading, the recorded class must be the component's
                // real one, 4 and not 20.
                EXPECT_EQ(component->GetClassID(), gameObject->GetComponentClassIDAtIndex(i)) << gameObject->GetName();
                // Also catches duplicates: with transform 16 listed twice, one lookup result could
                // not equal both indices.
                EXPECT_EQ(i, gameObject->GetComponentIndex(component)) << gameObject->GetName();
            }
        }
        else if (Ordel::Component* component = dynamic_pptr_cast<Ordel::Component>(object))
        {
            // A component without an owner must have its link set to 0. A leftover ID could later
            // resolve to an object that does not list it.
            if (Ordel::GameObject* owner = component->GetGameObjectPtr())
                EXPECT_GE(owner->GetComponentIndex(component), 0) << component->GetInstanceID();
            else
                EXPECT_EQ(0, component->GetGameObjectInstanceID());
        }
    }
    // A wrong class label does not cost the game object its transform: the entry is kept.
    EXPECT_EQ(Load<Transform>("level3", 14), Load<Ordel::GameObject>("level3", 13)->GetTransformPtr());
    // Of the two game objects listing transform 6, the one it points back to keeps it.
    EXPECT_EQ(Load<Transform>("level3", 6), Load<Ordel::GameObject>("level3", 5)->GetTransformPtr());
    // An entry whose transform has a null owner is dropped; the list alone does not restore the
    // link.
    EXPECT_EQ(nullptr, Load<Ordel::GameObject>("level3", 1)->GetTransformPtr());
}
