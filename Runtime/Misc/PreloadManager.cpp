/*
 * Loads levels and asset bundles in two stages: a loading thread reads the objects, then the main
 * thread integrates them in queue order. AddToQueue puts an operation into a work queue and an
 * integration queue. The thread takes it from the first, runs Perform and marks it performed;
 * UpdatePreloading or WaitForAllOperations then finishes it from the second through
 * IntegrateFront. The performed flag is the handover between the threads, and the main thread
 * leaves an operation alone until it is set.
 */
#include "Runtime/Misc/PreloadManager.h"

#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/Misc/AssetBundle.h"

#include "Runtime/Misc/SaveAndLoadHelper.h"
#include "Runtime/SerializedFile/PersistentManager.h"
#include "Runtime/Utilities/Clock.h"
#include "Runtime/Utilities/LogAssert.h"

#include <limits>

namespace
{
PreloadManager* gPreloadManager = nullptr;
PreloadLevelOperation::Hooks gLevelHooks = {nullptr, nullptr};

size_t gLevelHeapReserveBytes = 0;
bool gHeapReserved = false;
LevelReadHook* gLevelReadHook = nullptr;

bool PastDeadline(double deadline)
{
    return MonotonicSeconds() >= deadline;
}
} // namespace

// ---------------------------------------------------------------- level loading

void PreloadLevelOperation::SetHooks(const Hooks& hooks)
{
    gLevelHooks = hooks;
}

PreloadLevelOperation::PreloadLevelOperation(const std::string& levelFile, const std::string& sharedAssetsFile,
                                             int levelIndex, bool additive, bool mustCompleteNextFrame)
    : m_LevelFile(levelFile), m_SharedAssetsFile(sharedAssetsFile), m_LevelIndex(levelIndex), m_Additive(additive),
      m_MustCompleteNextFrame(mustCompleteNextFrame), m_IntegrationPosition(0), m_IntegrationStarted(false),
      m_Failed(false)
{
    // Before the loading thread reads it: its game objects are the scene's, not prefabs.
    if (PersistentManager* manager = GetPersistentManagerPtr())
        manager->MarkLevelFile(m_LevelFile);
    // The first operation built while a size is set takes the reserve. With a size of 0 the flag
    // stays false, so a later operation can still take it.
    if (!gHeapReserved && gLevelHeapReserveBytes != 0)
    {
        gHeapReserved = true;
        m_HeapReserve.Take(gLevelHeapReserveBytes);
    }
}

void PreloadLevelOperation::Perform()
{
    PersistentManager& manager = GetPersistentManager();
    // A shared assets file that is absent is passed over without an error; only the level file's
    // failure makes the operation fail.
    if (!m_SharedAssetsFile.empty() && manager.IsFileAvailable(m_SharedAssetsFile))
        manager.LoadFileCompletelyThreaded(m_SharedAssetsFile, m_SharedObjects);
    m_Progress = 0.5f;
    if (!manager.LoadFileCompletelyThreaded(m_LevelFile, m_LevelObjects))
    {
        ErrorString("The level file '" + m_LevelFile + "' could not be loaded");
        // Perform still runs to its end, so the operation is marked performed and the main thread
        // can finish it and move on to the next.
        m_Failed = true;
    }
    if (!m_Failed)
    {
        // What the level refers to in other files and is not loaded enters
        // with its shared assets, before the frame of its own objects.
        std::vector<int> read(m_SharedObjects);
        read.insert(read.end(), m_LevelObjects.begin(), m_LevelObjects.end());
        const std::vector<int> referenced = ReadReferencedObjectsThreaded(read);
        // Appended after the search, which ran on a copy of both lists. With shared objects {1,
        // 2}, level objects {3} and a referenced object 9, the shared list becomes {1, 2, 9}, and
        // 9 is integrated within the budget like the others.
        m_SharedObjects.insert(m_SharedObjects.end(), referenced.begin(), referenced.end());
    }
    if (!m_Failed && gLevelReadHook != nullptr)
        gLevelReadHook(m_LevelObjects, m_SharedObjects);
    m_HeapReserve.MakeResident();
    m_Progress = 0.9f;
}

bool PreloadLevelOperation::IntegrateMainThread(double deadline, bool whole)
{
    // Work done in this call before the level's own objects.
    bool before = false;
    if (!m_IntegrationStarted)
    {
        before = true;
        m_IntegrationStarted = true;
        // Given back ahead of the failure test, so both outcomes return the reserve.
        m_HeapReserve.Give();
        // A level that could not be read leaves the current level alone.
        if (m_Failed)
        {
            // Shared objects may have been read even though the level was not, so they are still
            // integrated, all in this call. Neither hook runs, and returning true takes the
            // operation off the queue.
            PersistentManager& manager = GetPersistentManager();
            for (int instanceID : m_SharedObjects)
                manager.IntegrateThreadedObject(instanceID);
            m_Progress = 1.0f;
            return true;
        }
        if (gLevelHooks.beginIntegration != nullptr)
            gLevelHooks.beginIntegration(*this);
        // Comes after the hook, which unloads the current level on a non-additive load, so the new
        // managers take their slots once that is over.
        PlaceLevelManagers();
    }
    PersistentManager& manager = GetPersistentManager();
    while (m_IntegrationPosition < m_SharedObjects.size())
    {
        manager.IntegrateThreadedObject(m_SharedObjects[m_IntegrationPosition++]);
        before = true;
        // The time is checked after an object, so each call that gets here makes progress even
        // when it starts late. With three shared objects and the deadline already past, calls one
        // and two return here, call three ends the loop and returns below because it did work, and
        // call four integrates the level's own objects.
        if (m_IntegrationPosition < m_SharedObjects.size() && !whole && PastDeadline(deadline))
            return false;
    }
    // The level's own objects enter in one frame, so none of them is updated
    // (or started) before the rest of its level has woken and heard that the
    // level was loaded. That frame, the longest of the change, holds nothing
    // else: unloading the last level and the shared assets came before.
    if (before && !whole)
        return false;
    for (int instanceID : m_LevelObjects)
        manager.IntegrateThreadedObject(instanceID);
    // Needs the whole level integrated, and the hook that follows is told only once this set-up is
    // done.
    SetupLoadedLevelObjects(m_LevelObjects);
    if (gLevelHooks.levelLoaded != nullptr)
        gLevelHooks.levelLoaded(m_LevelIndex, m_Additive);
    m_Progress = 1.0f;
    return true;
}

void PreloadLevelOperation::PlaceLevelManagers()
{
    // The managers were read on the loading thread; they enter their slots
    // (and are integrated) before any other object is post-loaded, as on the
    // synchronous path.
    PersistentManager& manager = GetPersistentManager();
    // The managers are found among the objects read, under one lock; an
    // object not read (nor loaded) is asked for as before.
    std::vector<Object*> read(m_LevelObjects.size());
    manager.FindLoadedOrThreadedObjects(m_LevelObjects.data(), m_LevelObjects.size(), read.data());
    std::vector<int> asked;
    // Objects found and known not to be level managers are left out, so the loop below asks the
    // persistent manager for few of them. Those not found stay in, as their class is still
    // unknown.
    for (size_t i = 0; i < m_LevelObjects.size(); ++i)
        if (read[i] == nullptr || read[i]->IsDerivedFrom(ClassID(LevelGameManager)))
            asked.push_back(m_LevelObjects[i]);
    for (int instanceID : asked)
    {
        Object* object = manager.ReadObjectThreaded(instanceID);
        if (object == nullptr || !object->IsDerivedFrom(ClassID(LevelGameManager)))
            continue;
        int slot = GetLevelManagerSlot(object->GetClassID());
        // A manager class without a slot is left to be integrated with the rest of the level's
        // objects.
        if (slot < 0)
            continue;
        // Remembered before the slot is overwritten: it is put back if the new manager does not
        // enter, and destroyed only once the new one has.
        GameManager* previous = GetGameManager(slot);
        SetGlobalManager(slot, static_cast<GameManager*>(object));
        if (manager.IntegrateThreadedObject(instanceID) != object)
        {
            // Not entered (its ID was taken): the object is gone.
            SetGlobalManager(slot, previous);
            continue;
        }
        // The second test keeps a manager that already held the slot from being destroyed as its
        // own predecessor.
        if (previous != nullptr && previous != object)
            DestroySingleObject(previous);
    }
}

// ---------------------------------------------------------------- asset bundles from memory

namespace
{
StreamedContainerReader gContainerReader = nullptr;
}

void SetStreamedContainerReader(StreamedContainerReader reader)
{
    gContainerReader = reader;
}

AssetBundleCreateRequest::AssetBundleCreateRequest(const std::string& name, std::vector<unsigned char> bytes)
    : m_Name(name), m_Bytes(std::move(bytes)), m_IntegrationPosition(0), m_Succeeded(false), m_AssetBundleInstanceID(0)
{
}

void AssetBundleCreateRequest::Perform()
{
    PersistentManager& manager = GetPersistentManager();
    std::string fileName = m_Name;
    // A container's files are registered by its reader; the first is the bundle's.
    if (gContainerReader != nullptr && gContainerReader(m_Bytes.data(), m_Bytes.size(), fileName))
    {
        // The container was recognised but is broken. Nothing was read, so m_Succeeded stays false
        // and the empty object list lets integration complete in its first call.
        if (fileName.empty())
        {
            ErrorString("The asset bundle '" + m_Name + "' could not be decoded");
            m_Progress = 0.9f;
            return;
        }
    }
    else
        manager.AddMemoryFile(m_Name, std::move(m_Bytes));
    // After the container reader the bytes are still held here; they are dropped before the
    // objects are read, so both need not be in memory together.
    m_Bytes.clear();
    m_Bytes.shrink_to_fit();
    m_Succeeded = manager.LoadFileCompletelyThreaded(fileName, m_Objects);
    m_Progress = 0.9f;
}

bool AssetBundleCreateRequest::IntegrateMainThread(double deadline, bool whole)
{
    PersistentManager& manager = GetPersistentManager();
    while (m_IntegrationPosition < m_Objects.size())
    {
        Object* object = manager.IntegrateThreadedObject(m_Objects[m_IntegrationPosition++]);
        // The first AssetBundle object is kept, 0 meaning none so far. An object that did not
        // enter comes back null and is passed over.
        if (object != nullptr && m_AssetBundleInstanceID == 0 && object->IsDerivedFrom(CLASS_AssetBundle))
            m_AssetBundleInstanceID = object->GetInstanceID();
        // Unlike a level, a bundle has no part that must enter in a frame of its own, so its
        // objects may be split at any point.
        if (m_IntegrationPosition < m_Objects.size() && !whole && PastDeadline(deadline))
            return false;
    }
    m_Progress = 1.0f;
    return true;
}

// ---------------------------------------------------------------- manager

PreloadManager::PreloadManager()
    : m_Quit(false), m_Working(false), m_Integrating(false), m_ThreadStarted(false), m_Priority(Thread::kDefaultPriority)
{
    m_Thread.SetName("OrdelPreload");
    // It reads script behaviours, whose managed objects it creates.
    m_Thread.SetRunsManagedCode(true);
}

PreloadManager::~PreloadManager()
{
    // The thread must have ended before the semaphore, mutexes and queues it uses are destroyed.
    Stop();
}

double PreloadManager::GetIntegrationBudget(int priority)
{
    switch (priority)
    {
        case 1: return 0.004;
        case 2: return 0.010;
        case 4: return 0.050;
        default: return 0.002;
    }
}

void PreloadManager::SetThreadPriority(int priority)
{
    // Kept as well as passed on, because a thread started later is given this value and
    // UpdatePreloading picks its budget by it.
    m_Priority = priority;
    m_Thread.SetPriority(priority);
}

void PreloadManager::StartThreadIfNeeded()
{
    if (m_ThreadStarted)
        return;
    // Stop leaves the flag true, so it is cleared before a new thread can read it. If Run fails,
    // m_ThreadStarted stays false and the next AddToQueue tries again.
    m_Quit = false;
    m_ThreadStarted = m_Thread.Run(&PreloadManager::LoadingThreadEntry, this, kLoadingThreadStackSize, m_Priority);
}

void* PreloadManager::LoadingThreadEntry(void* self)
{
    static_cast<PreloadManager*>(self)->LoadingThreadLoop();
    return nullptr;
}

namespace
{
LoadingThreadHook* gLoadingThreadBegin = nullptr;
LoadingThreadHook* gLoadingThreadEnd = nullptr;
} // namespace

void SetLoadingThreadHooks(LoadingThreadHook* begin, LoadingThreadHook* end)
{
    gLoadingThreadBegin = begin;
    gLoadingThreadEnd = end;
}

void SetLevelHeapReserve(size_t bytes)
{
    gLevelHeapReserveBytes = bytes;
}

void SetLevelReadHook(LevelReadHook* hook)
{
    gLevelReadHook = hook;
}

void PreloadManager::LoadingThreadLoop()
{
    if (gLoadingThreadBegin != nullptr)
        gLoadingThreadBegin();
    for (;;)
    {
        m_Semaphore.WaitForSignal();
        // Tested before any work is taken, so once Stop has asked for the end, operations still
        // queued are left for it to drop.
        if (m_Quit)
        {
            if (gLoadingThreadEnd != nullptr)
                gLoadingThreadEnd();
            return;
        }
        PreloadManagerOperation* operation = nullptr;
        {
            Mutex::AutoLock workLock(m_WorkMutex);
            {
                // The queue lock covers only the taking of the operation, so the main thread can
                // add or look at operations during a long read.
                Mutex::AutoLock lock(m_QueueMutex);
                if (m_Queue.empty())
                    continue;
                operation = m_Queue.front();
                m_Queue.pop_front();
                m_Working = true;
            }
            operation->Perform();
            // The thread's last touch of the operation, once its results are written: from here
            // the main thread may integrate and release it.
            operation->m_Performed = true;
            m_Working = false;
        }
    }
}

void PreloadManager::AddToQueue(PreloadManagerOperation* operation)
{
    if (operation == nullptr)
        return;
    // The manager's own reference, taken before the loading thread can see the operation;
    // IntegrateFront or Stop gives it back.
    operation->Retain();
    {
        Mutex::AutoLock lock(m_QueueMutex);
        // Both queues are filled under one lock, so they keep the same order.
        m_Queue.push_back(operation);
        m_IntegrationQueue.push_back(operation);
    }
    StartThreadIfNeeded();
    if (!m_ThreadStarted)
    {
        // Without a loading thread the work is done here, so nothing is lost.
        Mutex::AutoLock lock(m_QueueMutex);
        // Takes back the operation just added at the end. It stays in m_IntegrationQueue and is
        // integrated in its turn like any other.
        m_Queue.pop_back();
        operation->Perform();
        operation->m_Performed = true;
        return;
    }
    // One signal for each operation, sent once it is in the queue, so the woken thread finds it
    // there.
    m_Semaphore.Signal();
}

AsyncOperation* PreloadManager::LoadLevelAsync(const std::string& levelFile, const std::string& sharedAssetsFile,
                                               int levelIndex, bool additive, bool mustCompleteNextFrame)
{
    PreloadLevelOperation* operation = new PreloadLevelOperation(levelFile, sharedAssetsFile, levelIndex, additive,
                                                                 mustCompleteNextFrame);
    AddToQueue(operation);
    return operation;
}

bool PreloadManager::IntegrateFront(double deadline, bool whole)
{
    PreloadManagerOperation* operation;
    {
        Mutex::AutoLock lock(m_QueueMutex);
        if (m_IntegrationQueue.empty())
            return false;
        // Only looked at, not removed: an operation that needs more frames stays in front and is
        // continued by the next call, and IsLoadingLevel stays true meanwhile.
        operation = m_IntegrationQueue.front();
    }
    if (!operation->IsPerformed())
        return false;
    // The queue lock is not held while integrating, so the loading thread can go on taking work.
    m_Integrating = true;
    bool completed = operation->IntegrateMainThread(deadline, whole);
    m_Integrating = false;
    if (!completed)
        return false;
    {
        Mutex::AutoLock lock(m_QueueMutex);
        m_IntegrationQueue.pop_front();
    }
    // Set before the coroutine is invoked, so code it runs sees the operation as done. The release
    // comes last because it may destroy the operation.
    operation->m_Done = true;
    operation->InvokeCoroutine();
    operation->Release();
    return true;
}

void PreloadManager::UpdatePreloading()
{
    // On the virtual clock of a headless run the tick waits for the loading
    // thread, whose time is no game time, and the budget has no end: a load
    // takes the same frames on every run.
    const bool virtualClock = IsMonotonicClockVirtual();
    // For priority 2 and a clock at 5.000 s the deadline is 5.010 s; an infinite deadline is never
    // reached.
    const double deadline =
        virtualClock ? std::numeric_limits<double>::infinity() : MonotonicSeconds() + GetIntegrationBudget(m_Priority);
    for (;;)
    {
        PreloadManagerOperation* front;
        {
            Mutex::AutoLock lock(m_QueueMutex);
            if (m_IntegrationQueue.empty())
                return;
            front = m_IntegrationQueue.front();
        }
        const bool whole = front->MustCompleteNextFrame();
        if (whole || virtualClock)
            while (!front->IsPerformed())
                Thread::Sleep(0.001);
        if (whole)
        {
            // The budget does not apply here: the operation completes in this call, and the loop
            // goes on to the next one however long it took.
            IntegrateFront(std::numeric_limits<double>::infinity(), true);
            continue;
        }
        // Ends the tick when the front is not performed yet, needs another frame or has used up
        // the time. On a virtual clock a level still stops here, since it returns false to keep
        // its own objects for the next frame.
        if (!IntegrateFront(deadline, false) || PastDeadline(deadline))
            return;
    }
}

void PreloadManager::WaitForAllOperations()
{
    for (;;)
    {
        PreloadManagerOperation* front;
        {
            // The queue is looked at afresh in each round, so operations added during integration
            // are waited for too.
            Mutex::AutoLock lock(m_QueueMutex);
            if (m_IntegrationQueue.empty())
                return;
            front = m_IntegrationQueue.front();
        }
        if (!front->IsPerformed())
        {
            Thread::Sleep(0.001);
            continue;
        }
        IntegrateFront(std::numeric_limits<double>::infinity(), true);
    }
}

bool PreloadManager::IsLoadingLevel()
{
    if (m_Working || m_Integrating)
        return true;
    Mutex::AutoLock lock(m_QueueMutex);
    // An operation is in this queue from AddToQueue until it completes, so a queued asset bundle
    // request counts as well as a level.
    return !m_IntegrationQueue.empty();
}

void PreloadManager::Stop()
{
    if (m_ThreadStarted)
    {
        // Set before the signal, so the woken thread sees it. A Perform already running is
        // finished first, and WaitForExit waits for that.
        m_Quit = true;
        m_Semaphore.Signal();
        m_Thread.WaitForExit();
        m_ThreadStarted = false;
    }
    std::deque<PreloadManagerOperation*> dropped;
    {
        Mutex::AutoLock lock(m_QueueMutex);
        // Operations are moved out under the lock and released after it, so no destructor runs
        // with the queue locked. m_Queue holds no references of its own and is just cleared;
        // dropped operations never become done.
        dropped.swap(m_IntegrationQueue);
        m_Queue.clear();
    }
    for (PreloadManagerOperation* operation : dropped)
        operation->Release();
}

PreloadManager& GetPreloadManager()
{
    if (gPreloadManager == nullptr)
        gPreloadManager = new PreloadManager();
    return *gPreloadManager;
}

PreloadManager* GetPreloadManagerPtr()
{
    return gPreloadManager;
}

void StopPreloadManager()
{
    if (gPreloadManager == nullptr)
        return;
    // The destructor calls Stop, so this waits for the loading thread. A later GetPreloadManager
    // makes a new manager.
    delete gPreloadManager;
    gPreloadManager = nullptr;
}
