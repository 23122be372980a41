// Background level loads through the preload manager, asynchronous
// operations and their coroutine slot.

#include "Runtime/Misc/PreloadManager.h"
#include "Runtime/Misc/SaveAndLoadHelper.h"
#include "Tests/World/MiscTestData.h"
#include "Runtime/SerializedFile/PersistentManager.h"
#include "Runtime/Threads/Thread.h"
#include "Runtime/Utilities/Clock.h"
#include "Runtime/Utilities/File.h"
#include "Runtime/Utilities/Tests/LogCapture.h"

#include <algorithm>
#include <limits>
#include <map>

namespace
{
class PreloadManagerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        RegisterMiscTestClasses();
        BuildMiscTestData(m_Folder.Path());
        ASSERT_TRUE(InitializeEngine(m_Folder.Path()));
        PersistTestEvents::Take();
        HookLog().clear();
        PreloadLevelOperation::SetHooks({&BeginIntegration, &LevelLoaded});
    }

    void TearDown() override
    {
        PreloadLevelOperation::SetHooks({nullptr, nullptr});
        CleanupEngine();
    }

    static std::vector<std::string>& HookLog()
    {
        static std::vector<std::string> log;
        return log;
    }
    static void BeginIntegration(const PreloadLevelOperation& operation)
    {
        HookLog().push_back("begin " + std::to_string(operation.GetLevelIndex()) + (operation.IsAdditive() ? " additive" : ""));
    }
    static void LevelLoaded(int index, bool additive)
    {
        HookLog().push_back("loaded " + std::to_string(index) + (additive ? " additive" : ""));
    }

    TemporaryFolder m_Folder;
};

struct CoroutineRecord
{
    int calls = 0;
    int cleanups = 0;
    bool onMainThread = false;
    Object* owner = nullptr;
};

void RecordCoroutine(Object* owner, void* userData)
{
    CoroutineRecord* record = static_cast<CoroutineRecord*>(userData);
    ++record->calls;
    record->owner = owner;
    record->onMainThread = Thread::CurrentThreadIsMainThread();
}

void RecordCleanup(void* userData)
{
    ++static_cast<CoroutineRecord*>(userData)->cleanups;
}

TEST_F(PreloadManagerTest, LevelLoadsOnTheLoadingThreadAndIntegratesOnTheMainThread)
{
    PreloadManager& preload = GetPreloadManager();
    EXPECT_EQ(2, preload.GetThreadPriority());
    AsyncOperation* operation = preload.LoadLevelAsync("level0", "sharedassets0.assets", 1, false, false);
    CoroutineRecord record;
    operation->SetCoroutineCallback(&RecordCoroutine, nullptr, &record, &RecordCleanup);
    EXPECT_TRUE(preload.IsLoadingLevel());
    EXPECT_FALSE(operation->IsDone());

    preload.WaitForAllOperations();
    EXPECT_TRUE(operation->IsDone());
    EXPECT_FLOAT_EQ(1.0f, operation->GetProgress());
    EXPECT_FALSE(preload.IsLoadingLevel());
    EXPECT_EQ(1, record.calls);
    EXPECT_EQ(1, record.cleanups);
    EXPECT_TRUE(record.onMainThread);
    EXPECT_EQ((std::vector<std::string>{"begin 1", "loaded 1"}), HookLog());

    const std::vector<int>& objects = static_cast<PreloadLevelOperation*>(operation)->GetLevelObjects();
    ASSERT_EQ(3u, objects.size());
    Object* cube = Object::FindLoadedObject(objects[0]);
    ASSERT_NE(nullptr, cube);
    EXPECT_FALSE(cube->IsPersistent());

    // Every test asset: its threaded step on the loading thread strictly
    // before its post-load (mode 3) on the main thread.
    std::map<int, std::vector<PersistTestEvents::Event>> byObject;
    for (const PersistTestEvents::Event& event : PersistTestEvents::Take())
        byObject[event.instanceID].push_back(event);
    int assets = 0;
    for (const auto& entry : byObject)
    {
        if (Object::FindLoadedObject(entry.first) == nullptr ||
            Object::FindLoadedObject(entry.first)->GetClassID() != CLASS_PersistTestAsset)
            continue;
        ++assets;
        ASSERT_EQ(2u, entry.second.size());
        EXPECT_EQ("threaded", entry.second[0].what);
        EXPECT_FALSE(entry.second[0].onMainThread);
        EXPECT_EQ("postload3", entry.second[1].what);
        EXPECT_TRUE(entry.second[1].onMainThread);
    }
    EXPECT_EQ(4, assets); // three shared assets and the level's own
    operation->Release();
}

// A level's shared assets are read on the loading thread also when nothing
// read before names their file (the level's file is the first to): none of
// them is left for the main thread to read when the level's objects refer
// to them.
TEST_F(PreloadManagerTest, SharedAssetsNamedOnlyByTheLevelAreReadOnTheLoadingThread)
{
    std::string error;
    ASSERT_TRUE(DataBuilder::BuildDataFolder(R"({"files": {
  "sharedassets2.assets": {"objects": [
    {"class": "PersistTestAsset", "id": 1, "fields": {"m_Name": "Stone", "m_Value": 5}}
  ]},
  "level2": {
    "externals": [{"path": "sharedassets2.assets"}],
    "objects": [
      {"class": "PersistTestAsset", "id": 1, "fields": {"m_Name": "Wall", "m_Reference": {"file": 1, "id": 1}}}
    ]}
}})", m_Folder.Path(), error)) << error;
    PersistTestEvents::Take();
    AsyncOperation* operation = GetPreloadManager().LoadLevelAsync("level2", "sharedassets2.assets", 2, false, false);
    GetPreloadManager().WaitForAllOperations();
    ASSERT_TRUE(operation->IsDone());

    const int stoneID = GetPersistentManager().GetInstanceIDFromPathAndFileID("sharedassets2.assets", 1);
    PersistTestAsset* stone = dynamic_pptr_cast<PersistTestAsset>(Object::FindLoadedObject(stoneID));
    ASSERT_NE(nullptr, stone);
    EXPECT_EQ(5, stone->m_Value);
    std::vector<std::string> stoneEvents;
    for (const PersistTestEvents::Event& event : PersistTestEvents::Take())
        if (event.instanceID == stoneID)
            stoneEvents.push_back(event.what + (event.onMainThread ? " on the main thread" : " on the loading thread"));
    EXPECT_EQ((std::vector<std::string>{"threaded on the loading thread", "postload3 on the main thread"}), stoneEvents);
    operation->Release();
}

// What a level refers to in files its load does not read (an earlier
// level's shared assets, swept when it left) is read on the loading thread
// with it, and what that refers to in turn: the level's first frame reads none
// of it from its file. What is loaded already is not read again, and a
// reference to an object its file lacks reads nothing.
TEST_F(PreloadManagerTest, ObjectsALevelRefersToInOtherFilesAreReadOnTheLoadingThread)
{
    std::string error;
    ASSERT_TRUE(DataBuilder::BuildDataFolder(R"({"files": {
  "earlier.assets": {
    "externals": [{"path": "further.assets"}],
    "objects": [
      {"class": "PersistTestAsset", "id": 1, "fields": {"m_Name": "Glass", "m_Reference": {"file": 1, "id": 1}}},
      {"class": "PersistTestAsset", "id": 2, "fields": {"m_Name": "Loaded", "m_Value": 2}}
    ]},
  "further.assets": {"objects": [
    {"class": "PersistTestAsset", "id": 1, "fields": {"m_Name": "Sand", "m_Value": 7}}
  ]},
  "level2": {
    "externals": [{"path": "earlier.assets"}],
    "objects": [
      {"class": "PersistTestAsset", "id": 1, "fields": {"m_Name": "Window",
        "m_References": [{"file": 1, "id": 1}, {"file": 1, "id": 2}, {"file": 1, "id": 9}]}}
    ]}
}})", m_Folder.Path(), error)) << error;
    PersistentManager& manager = GetPersistentManager();
    const int glassID = manager.GetInstanceIDFromPathAndFileID("earlier.assets", 1);
    const int loadedID = manager.GetInstanceIDFromPathAndFileID("earlier.assets", 2);
    const int missingID = manager.GetInstanceIDFromPathAndFileID("earlier.assets", 9);
    const int sandID = manager.GetInstanceIDFromPathAndFileID("further.assets", 1);
    ASSERT_NE(nullptr, manager.ReadObject(loadedID));
    PersistTestEvents::Take();

    AsyncOperation* operation = GetPreloadManager().LoadLevelAsync("level2", "", 2, false, false);
    GetPreloadManager().WaitForAllOperations();
    ASSERT_TRUE(operation->IsDone());

    std::map<int, std::vector<std::string>> events;
    for (const PersistTestEvents::Event& event : PersistTestEvents::Take())
        events[event.instanceID].push_back(event.what + (event.onMainThread ? " on the main thread" : " on the loading thread"));
    const std::vector<std::string> readThere = {"threaded on the loading thread", "postload3 on the main thread"};
    EXPECT_EQ(readThere, events[glassID]);
    EXPECT_EQ(readThere, events[sandID]);
    EXPECT_TRUE(events[loadedID].empty());
    EXPECT_NE(nullptr, Object::FindLoadedObject(glassID));
    EXPECT_NE(nullptr, Object::FindLoadedObject(sandID));
    EXPECT_EQ(nullptr, Object::FindLoadedObject(missingID));
    operation->Release();
}

TEST_F(PreloadManagerTest, MustCompleteNextFrameIsIntegratedWholeInOneUpdate)
{
    PreloadManager& preload = GetPreloadManager();
    AsyncOperation* operation = preload.LoadLevelAsync("level0", "", 1, true, true);
    preload.UpdatePreloading();
    EXPECT_TRUE(operation->IsDone());
    EXPECT_EQ((std::vector<std::string>{"begin 1 additive", "loaded 1 additive"}), HookLog());
    operation->Release();
}

TEST_F(PreloadManagerTest, OnAVirtualClockALoadTakesTheSameUpdatesHoweverLongItsReading)
{
    // Loads end in the same frame on every run of a headless player, however
    // long the loading thread takes (here it starts late): an update waits
    // for the reading, unloads and integrates the shared assets; the next
    // brings the level's own objects, then starts the next load.
    StartVirtualMonotonicClock();
    SetLoadingThreadHooks([] { Thread::Sleep(0.05); }, nullptr);
    PreloadManager& preload = GetPreloadManager();
    AsyncOperation* first = preload.LoadLevelAsync("level0", "sharedassets0.assets", 1, false, false);
    AsyncOperation* second = preload.LoadLevelAsync("level0", "", 1, true, false);
    struct Update
    {
        size_t hooks;
        bool firstDone, secondDone;
    };
    const Update expected[] = {{1, false, false}, {3, true, false}, {4, true, true}};
    for (const Update& update : expected)
    {
        preload.UpdatePreloading();
        const size_t index = size_t(&update - expected);
        EXPECT_EQ(update.hooks, HookLog().size()) << "update " << index;
        EXPECT_EQ(update.firstDone, first->IsDone()) << "update " << index;
        EXPECT_EQ(update.secondDone, second->IsDone()) << "update " << index;
    }
    StopVirtualMonotonicClock();
    StopPreloadManager();
    SetLoadingThreadHooks(nullptr, nullptr);
    EXPECT_EQ((std::vector<std::string>{"begin 1", "loaded 1", "begin 1 additive", "loaded 1 additive"}), HookLog());
    first->Release();
    second->Release();
}

TEST_F(PreloadManagerTest, UpdatesIntegrateUntilDone)
{
    PreloadManager& preload = GetPreloadManager();
    AsyncOperation* operation = preload.LoadLevelAsync("level0", "sharedassets0.assets", 1, false, false);
    for (int frame = 0; frame < 10000 && !operation->IsDone(); ++frame)
    {
        preload.UpdatePreloading();
        Thread::Sleep(0.001);
    }
    EXPECT_TRUE(operation->IsDone());
    operation->Release();
}

// Out of budget at every step, the shared assets enter one a step; with no
// end to the budget, all in the first. Either way the level's own objects
// all enter in a step of their own that finishes the load, so none is awake
// and updated in a frame before its level has heard it was loaded, and that
// frame integrates nothing else.
TEST_F(PreloadManagerTest, ALevelsOwnObjectsEnterTogetherInAStepOfTheirOwn)
{
    const struct
    {
        double deadline;
        bool sharedStepsApart;
    } budgets[] = {{0.0, true}, {std::numeric_limits<double>::infinity(), false}};
    for (const auto& budget : budgets)
    {
        SCOPED_TRACE(budget.deadline);
        if (&budget != budgets)
        {
            // A fresh engine: the level is not loaded yet.
            TearDown();
            SetUp();
        }
        PreloadLevelOperation* operation = static_cast<PreloadLevelOperation*>(
            GetPreloadManager().LoadLevelAsync("level0", "sharedassets0.assets", 1, false, false));
        while (!operation->IsPerformed())
            Thread::Sleep(0.001);
        const std::vector<int>& objects = operation->GetLevelObjects();
        ASSERT_FALSE(objects.empty());
        PersistTestEvents::Take();
        int steps = 1;
        for (; !operation->IntegrateMainThread(budget.deadline, false); ++steps)
        {
            for (int instanceID : objects)
                EXPECT_EQ(nullptr, Object::FindLoadedObject(instanceID)) << "step " << steps;
            EXPECT_EQ((std::vector<std::string>{"begin 1"}), HookLog());
            PersistTestEvents::Take();
        }
        EXPECT_EQ(budget.sharedStepsApart, steps > 2) << steps << " steps";
        EXPECT_GT(steps, 1) << "the level's objects took a step of their own";
        for (const PersistTestEvents::Event& event : PersistTestEvents::Take())
            EXPECT_NE(objects.end(), std::find(objects.begin(), objects.end(), event.instanceID))
                << "the last step integrated " << event.instanceID << ", not the level's";
        for (int instanceID : objects)
            EXPECT_NE(nullptr, Object::FindLoadedObject(instanceID));
        EXPECT_EQ((std::vector<std::string>{"begin 1", "loaded 1"}), HookLog());
        GetPreloadManager().WaitForAllOperations();
        operation->Release();
    }
}

TEST_F(PreloadManagerTest, IntegrationBudgetFollowsThePriority)
{
    const std::pair<int, double> budgets[] = {{0, 0.002}, {1, 0.004}, {2, 0.010}, {4, 0.050}, {3, 0.002}, {-1, 0.002}};
    for (const auto& budget : budgets)
        EXPECT_DOUBLE_EQ(budget.second, PreloadManager::GetIntegrationBudget(budget.first)) << budget.first;
    GetPreloadManager().SetThreadPriority(4);
    EXPECT_EQ(4, GetPreloadManager().GetThreadPriority());
}

TEST_F(PreloadManagerTest, MissingLevelFileCompletesWithAnError)
{
    LogCapture log;
    AsyncOperation* operation = GetPreloadManager().LoadLevelAsync("level9", "sharedassets9.assets", 10, false, false);
    GetPreloadManager().WaitForAllOperations();
    EXPECT_TRUE(operation->IsDone());
    EXPECT_TRUE(log.Contains("The level file 'level9' could not be loaded"));
    // The current level stays: the level change never started.
    EXPECT_TRUE(HookLog().empty());
    operation->Release();
}

TEST_F(PreloadManagerTest, AssetBundleFromMemoryLoadsItsObjects)
{
    std::string bytes;
    ASSERT_TRUE(ReadStringFromFile(&bytes, m_Folder / "sharedassets0.assets"));
    AssetBundleCreateRequest* request = new AssetBundleCreateRequest("bundle-1", std::vector<unsigned char>(bytes.begin(), bytes.end()));
    GetPreloadManager().AddToQueue(request);
    GetPreloadManager().WaitForAllOperations();
    EXPECT_TRUE(request->IsDone());
    EXPECT_TRUE(request->Succeeded());
    ASSERT_EQ(4u, request->GetObjects().size());
    PersistTestAsset* wood = dynamic_pptr_cast<PersistTestAsset>(Object::FindLoadedObject(request->GetObjects()[0]));
    ASSERT_NE(nullptr, wood);
    EXPECT_STREQ("Wood", wood->GetName());
    request->Release();
}

TEST_F(PreloadManagerTest, StoppingDropsQueuedOperations)
{
    AsyncOperation* first = GetPreloadManager().LoadLevelAsync("level0", "sharedassets0.assets", 1, false, false);
    AsyncOperation* second = GetPreloadManager().LoadLevelAsync("level0", "", 1, true, false);
    StopPreloadManager();
    EXPECT_EQ(nullptr, GetPreloadManagerPtr());
    // Only the callers' references are left.
    EXPECT_EQ(1, first->GetRetainCount());
    EXPECT_EQ(1, second->GetRetainCount());
    first->Release();
    second->Release();
}

std::atomic<int> gThreadBegins{0};
std::atomic<int> gThreadEnds{0};
std::atomic<bool> gBeganOffMainThread{false};
void CountThreadBegin()
{
    ++gThreadBegins;
    gBeganOffMainThread = !Thread::CurrentThreadIsMainThread();
}
void CountThreadEnd()
{
    ++gThreadEnds;
}

// The loading thread runs the hooks that attach it to the scripting runtime
// once when it starts and once when it stops, on itself.
TEST_F(PreloadManagerTest, LoadingThreadRunsItsStartAndStopHooksOnItself)
{
    gThreadBegins = 0;
    gThreadEnds = 0;
    gBeganOffMainThread = false;
    SetLoadingThreadHooks(&CountThreadBegin, &CountThreadEnd);
    AsyncOperation* operation = GetPreloadManager().LoadLevelAsync("level0", "sharedassets0.assets", 1, false, false);
    GetPreloadManager().WaitForAllOperations();
    StopPreloadManager();
    SetLoadingThreadHooks(nullptr, nullptr);
    operation->Release();
    EXPECT_EQ(1, gThreadBegins.load());
    EXPECT_EQ(1, gThreadEnds.load());
    EXPECT_TRUE(gBeganOffMainThread.load());
}

class CountedOperation : public AsyncOperation
{
public:
    explicit CountedOperation(bool* deleted) : m_Deleted(deleted) {}
    ~CountedOperation() override { *m_Deleted = true; }
    bool IsDone() override { return false; }
    float GetProgress() override { return 0.0f; }

private:
    bool* m_Deleted;
};

TEST(AsyncOperation, DeletedWithItsLastReferenceAndCleansUpItsCoroutine)
{
    bool deleted = false;
    CountedOperation* operation = new CountedOperation(&deleted);
    operation->Retain();
    EXPECT_EQ(2, operation->GetRetainCount());
    CoroutineRecord first, second;
    operation->SetCoroutineCallback(&RecordCoroutine, nullptr, &first, &RecordCleanup);
    // A new callback replaces the old one, whose user data is cleaned up.
    operation->SetCoroutineCallback(&RecordCoroutine, nullptr, &second, &RecordCleanup);
    EXPECT_EQ(1, first.cleanups);
    EXPECT_EQ(0, first.calls);
    operation->Release();
    EXPECT_FALSE(deleted);
    operation->Release();
    EXPECT_TRUE(deleted);
    EXPECT_EQ(0, second.calls);
    EXPECT_EQ(1, second.cleanups);
}

TEST(AsyncOperation, CoroutineRunsOnceAndNullsClearTheSlot)
{
    bool deleted = false;
    CountedOperation* operation = new CountedOperation(&deleted);
    CoroutineRecord record;
    operation->SetCoroutineCallback(&RecordCoroutine, nullptr, &record, &RecordCleanup);
    EXPECT_TRUE(operation->HasCoroutineCallback());
    operation->InvokeCoroutine();
    operation->InvokeCoroutine();
    EXPECT_EQ(1, record.calls);
    EXPECT_EQ(1, record.cleanups);
    EXPECT_FALSE(operation->HasCoroutineCallback());
    operation->SetCoroutineCallback(&RecordCoroutine, nullptr, &record, &RecordCleanup);
    operation->SetCoroutineCallback(nullptr, nullptr, nullptr, nullptr);
    EXPECT_FALSE(operation->HasCoroutineCallback());
    EXPECT_EQ(2, record.cleanups);
    operation->Release();
}
} // namespace
