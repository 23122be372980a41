#pragma once

// Background loading. The preload manager owns the loading thread
// "OrdelPreload" (512 KB stack), woken by a semaphore for every queued
// operation. An operation first runs Perform on the loading thread (reading
// objects, PostLoadThreaded), then is integrated on the main thread by
// UpdatePreloading, once a frame, within a time budget chosen by the loading
// thread's priority: 2 ms (lowest), 4 ms (below normal, 1), 10 ms (normal, 2,
// the initial value) or 50 ms (high, 4). An operation that must complete next
// frame is waited for and integrated whole. On a virtual clock
// (IsMonotonicClockVirtual) every operation is waited for, and the budget has
// no end: time stands still within a tick.
//
// A level (unless integrated whole) takes at least two frames: the first
// unloads the current one (unless additive) and integrates the shared
// assets, spread over as many frames as the budget asks; the level's own
// objects then enter together in a frame of their own.

#include "Runtime/Allocator/ResidentHeapReserve.h"
#include "Runtime/Misc/AsyncOperation.h"
#include "Runtime/Threads/Mutex.h"
#include "Runtime/Threads/Semaphore.h"
#include "Runtime/Threads/Thread.h"

#include <atomic>
#include <deque>
#include <string>
#include <vector>

class PreloadManagerOperation : public AsyncOperation
{
public:
    PreloadManagerOperation() : m_Done(false), m_Performed(false), m_Progress(0.0f) {}

    bool IsDone() override { return m_Done.load(); }
    float GetProgress() override { return m_Progress.load(); }

    // On the loading thread.
    virtual void Perform() = 0;
    // On the main thread, until it returns true. With `whole` it completes in
    // this call; otherwise it returns once the monotonic clock passes
    // `deadline` (seconds), or earlier to leave work to a frame of its own.
    virtual bool IntegrateMainThread(double deadline, bool whole) = 0;
    virtual bool MustCompleteNextFrame() const { return false; }
    virtual std::string GetDebugName() const = 0;

    bool IsPerformed() const { return m_Performed.load(); }

protected:
    friend class PreloadManager;
    std::atomic<bool> m_Done;
    std::atomic<bool> m_Performed;
    std::atomic<float> m_Progress;
};

// Loading a level: the shared assets file, then the level file, read on the
// loading thread; then integrated on the main thread.
class PreloadLevelOperation : public PreloadManagerOperation
{
public:
    // What the player does around the integration of a level; either may be null.
    struct Hooks
    {
        // Before the first object is integrated (a non-additive load unloads the current level here;
        // the operation's objects are read, none integrated).
        void (*beginIntegration)(const PreloadLevelOperation& operation);
        // After every object was integrated and the level was set up.
        void (*levelLoaded)(int levelIndex, bool additive);
    };
    static void SetHooks(const Hooks& hooks);

    PreloadLevelOperation(const std::string& levelFile, const std::string& sharedAssetsFile, int levelIndex,
                          bool additive, bool mustCompleteNextFrame);

    void Perform() override;
    bool IntegrateMainThread(double deadline, bool whole) override;
    bool MustCompleteNextFrame() const override { return m_MustCompleteNextFrame; }
    std::string GetDebugName() const override { return "Loading level " + m_LevelFile; }

    const std::string& GetLevelFile() const { return m_LevelFile; }
    int GetLevelIndex() const { return m_LevelIndex; }
    bool IsAdditive() const { return m_Additive; }
    // The level file's objects and the shared assets file's (valid after Perform).
    const std::vector<int>& GetLevelObjects() const { return m_LevelObjects; }
    const std::vector<int>& GetSharedObjects() const { return m_SharedObjects; }

private:
    // Puts the level's managers into their slots before the first post-load.
    void PlaceLevelManagers();

    std::string m_LevelFile;
    std::string m_SharedAssetsFile;
    int m_LevelIndex;
    bool m_Additive;
    bool m_MustCompleteNextFrame;
    std::vector<int> m_SharedObjects;
    std::vector<int> m_LevelObjects;
    ResidentHeapReserve m_HeapReserve;
    size_t m_IntegrationPosition; // into m_SharedObjects
    bool m_IntegrationStarted;
    bool m_Failed;
};

// Creating an asset bundle from bytes in memory: a serialized file, or a
// streamed web container whose first file is the bundle's. The file is
// served from memory under the given name and read on the loading thread;
// its objects are integrated on the main thread, and the request then holds
// a reference to the file's AssetBundle object.
class AssetBundleCreateRequest : public PreloadManagerOperation
{
public:
    AssetBundleCreateRequest(const std::string& name, std::vector<unsigned char> bytes);

    void Perform() override;
    bool IntegrateMainThread(double deadline, bool whole) override;
    std::string GetDebugName() const override { return "Loading asset bundle " + m_Name; }

    // The bundle's objects (after integration).
    const std::vector<int>& GetObjects() const { return m_Objects; }
    bool Succeeded() const { return m_Succeeded; }
    // The AssetBundle object of the file (0 until integrated or when there is none).
    int GetAssetBundleInstanceID() const { return m_AssetBundleInstanceID; }

private:
    std::string m_Name;
    std::vector<unsigned char> m_Bytes;
    std::vector<int> m_Objects;
    size_t m_IntegrationPosition;
    bool m_Succeeded;
    int m_AssetBundleInstanceID;
};

// Reads a streamed web container from memory: false when the bytes are not
// one; otherwise registers its files with the persistent manager and gives the
// first file's name (empty when the container is broken). The container
// format belongs to the platform layer, which installs its reader at start-up;
// without one, bytes are always read as a serialized file.
typedef bool (*StreamedContainerReader)(const unsigned char* bytes, size_t size, std::string& firstFile);
void SetStreamedContainerReader(StreamedContainerReader reader);

class PreloadManager
{
public:
    enum { kLoadingThreadStackSize = 512 * 1024 };

    PreloadManager();
    ~PreloadManager();

    // Queues the operation (the manager holds a reference) and wakes the thread.
    void AddToQueue(PreloadManagerOperation* operation);
    // A new level-load operation, queued; the caller owns the returned reference.
    AsyncOperation* LoadLevelAsync(const std::string& levelFile, const std::string& sharedAssetsFile, int levelIndex,
                                   bool additive, bool mustCompleteNextFrame);

    // Main thread, once a frame: integrates performed operations within the budget.
    void UpdatePreloading();
    // Integrates every queued operation until none is left (main thread).
    void WaitForAllOperations();
    // True while the loading thread works, an operation is being integrated or operations are queued.
    bool IsLoadingLevel();

    int GetThreadPriority() const { return m_Priority; }
    void SetThreadPriority(int priority);
    // Seconds of integration per frame for a priority.
    static double GetIntegrationBudget(int priority);

    // Stops the loading thread; queued operations that were not performed are dropped.
    void Stop();

private:
    static void* LoadingThreadEntry(void* self);
    void LoadingThreadLoop();
    void StartThreadIfNeeded();
    // Integrates the front operation; true when it completed.
    bool IntegrateFront(double deadline, bool whole);

    Thread m_Thread;
    Semaphore m_Semaphore;
    Mutex m_QueueMutex;
    Mutex m_WorkMutex; // held by the loading thread while it performs
    std::deque<PreloadManagerOperation*> m_Queue;          // waiting to be performed
    std::deque<PreloadManagerOperation*> m_IntegrationQueue; // performed or performing, in queue order
    std::atomic<bool> m_Quit;
    std::atomic<bool> m_Working;
    std::atomic<bool> m_Integrating;
    bool m_ThreadStarted;
    int m_Priority;
};

// Run on the loading thread when it starts and just before it ends. Reading
// script behaviours runs managed code, so the scripting module attaches the
// thread to its runtime here. Either may be null.
typedef void LoadingThreadHook();
void SetLoadingThreadHooks(LoadingThreadHook* begin, LoadingThreadHook* end);

// Run on the loading thread once a level's objects are read, none of them
// integrated: work the level's first frame would otherwise do on the main
// thread (the scripting module compiles the level's script classes). The
// objects of the level file and of its shared assets file; may be null.
// The heap the first level read in the background brings into memory on the
// loading thread, given back as it is integrated, for the level's first
// frames (ResidentHeapReserve); none by default. Once a process: the heap
// keeps it where its top is kept.
void SetLevelHeapReserve(size_t bytes);

typedef void LevelReadHook(const std::vector<int>& levelObjects, const std::vector<int>& sharedObjects);
void SetLevelReadHook(LevelReadHook* hook);

// The preload manager, created on first use.
PreloadManager& GetPreloadManager();
PreloadManager* GetPreloadManagerPtr();
// Stops the loading thread and destroys the manager when it exists.
void StopPreloadManager();
