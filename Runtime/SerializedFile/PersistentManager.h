#pragma once

// The persistent manager owns the loaded serialized files and gives every
// object stored in them a positive instance ID.
//
// - Path table: each file path (as written in the data folder or in external
//   references, "sharedassets0.assets") has a file index; relative paths are
//   opened under the data folder.
// - ID tables: (file index, local ID) <-> instance ID. IDs are handed out on
//   first mention (a reference read from another file is enough), so
//   references resolve lazily: the object itself is read on first use.
// - One global mutex guards the tables and every read from a file.
//
// Loading on the main thread (ReadObject, LoadFileCompletely) reads the
// objects, enters them in the instance-ID map, then runs PostLoadThreaded and
// PostLoad(kPostLoadFromFile | kPostLoadThreadedDone) on each. The loading
// thread (ReadObjectThreaded, LoadFileCompletelyThreaded) reads objects and
// runs PostLoadThreaded there; the objects stay out of the instance-ID map
// until the main thread integrates them (IntegrateThreadedObject), which enters
// them and runs PostLoad(3). Objects made by code are post-loaded with
// kPostLoadCreated (4) by their makers.

#include "Runtime/SerializedFile/SerializedFile.h"
#include "Runtime/Serialize/TransferPPtr.h"
#include "Runtime/Threads/Mutex.h"
#include "Runtime/Utilities/dynamic_array.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

class PersistentManager
{
public:
    // dataFolder is where relative paths are opened ("" for the working folder).
    explicit PersistentManager(const std::string& dataFolder = std::string());
    ~PersistentManager();

    Mutex& GetMutex() { return m_Mutex; }
    const std::string& GetDataFolder() const { return m_DataFolder; }

    // --- path table
    // The file index of the path, entered when new.
    int InsertPathName(const std::string& path);
    // The file index, or -1.
    int FindPathName(const std::string& path);
    // The path of a file index ("" when none).
    std::string GetPathName(int fileIndex);
    // True when the path is entered and its file is open, held in memory or on disk.
    bool IsFileKnown(const std::string& path);
    // True when the file is open, held in memory or on disk (entered or not).
    bool IsFileAvailable(const std::string& path);

    // Serves a file from memory instead of the data folder (decoded web
    // streams, tests). Replaces an earlier registration and closes the file
    // when it was open.
    void AddMemoryFile(const std::string& path, std::vector<UInt8> bytes);
    // Forgets a file served from memory and closes it.
    void RemoveMemoryFile(const std::string& path);

    // --- levels and prefabs
    // A player's scenes are stored in level files; a game object stored in
    // any other file (shared assets, an asset bundle) is a prefab: something
    // to clone, never part of the running scene. With the rule on, game
    // objects read from a file not marked as a level file are marked as
    // prefabs before their post-load. Off by default: every stored game
    // object is read as a scene object.
    void SetGameObjectsOutsideLevelsArePrefabs(bool on);
    // The file holds a level (marked before its objects are read).
    void MarkLevelFile(const std::string& path);

    // --- instance IDs
    // The ID of (path, local ID); 0 for local ID 0.
    int GetInstanceIDFromPathAndFileID(const std::string& path, SInt32 localIdentifier);
    // False for IDs that are not stored in a file.
    bool InstanceIDToPathAndLocalID(int instanceID, std::string& path, SInt32& localIdentifier);
    bool IsInstanceIDPersistent(int instanceID);

    // --- loading
    // The object with that ID, read from its file when not loaded (main thread).
    Object* ReadObject(int instanceID);
    // Read on the loading thread; see above.
    Object* ReadObjectThreaded(int instanceID);
    // On the loading thread: the object stored under the ID, read there when
    // it is neither loaded nor read yet; true only when this call read it.
    bool ReadUnreadObjectThreaded(int instanceID);
    // Runs `visit` on the object read on the loading thread under the ID and
    // not yet integrated, under the lock, so the main thread cannot integrate
    // it meanwhile; false when there is no such object.
    bool VisitThreadedObject(int instanceID, const std::function<void(Object&)>& visit);
    // Enters an object read on the loading thread and runs PostLoad(3); the
    // loaded object (also when it was integrated before) or null.
    Object* IntegrateThreadedObject(int instanceID);
    // For many IDs under one lock: the loaded object, else the one read on
    // the loading thread and not yet integrated, else null (nothing is read).
    void FindLoadedOrThreadedObjects(const int* instanceIDs, size_t count, Object** out);
    // Reads every object of the file (main thread) and post-loads them after
    // all were read. Their IDs are appended in local-ID order. False when the
    // file cannot be opened.
    bool LoadFileCompletely(const std::string& path, std::vector<int>* instanceIDs = nullptr);
    // The same for the objects of the file that `select` (class ID, local ID)
    // accepts; `beforePostLoad` sees each newly read object before any of
    // them is post-loaded (managers take their slots there).
    bool LoadObjects(const std::string& path, const std::function<bool(int, SInt32)>& select,
                     const std::function<void(Object&, SInt32)>& beforePostLoad, std::vector<int>* instanceIDs);
    // Reads every object of the file on the loading thread (for later
    // integration); IDs appended in local-ID order.
    bool LoadFileCompletelyThreaded(const std::string& path, std::vector<int>& instanceIDs);
    // Reads the object's data again from its file and post-loads it. An
    // object with no file is left as it is, with the message
    // "Trying to reload asset from disk that is not stored on disk".
    bool ReloadFromDisk(Object* object);

    // Whether files on disk are read through memory mappings (default off:
    // on the machine this was measured on, mapping and unmapping a file cost
    // about ten times reading it; bench/Serialize compares both). Applies to
    // files opened afterwards.
    void SetMapFiles(bool map) { m_MapFiles = map; }
    bool GetMapFiles() const { return m_MapFiles; }

    // The opened file of an index, opening it when needed; null when it
    // cannot be opened (reported once).
    SerializedFile* GetSerializedFile(int fileIndex);
    SerializedFile* GetSerializedFile(const std::string& path) { return GetSerializedFile(InsertPathName(path)); }

    // --- writing
    // Writes every loaded object of the file back (to `outputPath`, or into
    // `outBytes` when given), with the file's external references in their
    // original order and new ones appended.
    bool WriteFile(const std::string& path, std::vector<UInt8>* outBytes, const std::string& outputPath = std::string());

    // --- unloading
    // Closes the file; its objects stay loaded and keep their IDs.
    void UnloadStream(const std::string& path);
    void UnloadStreams();

    // The object stays loaded under its ID but no longer belongs to its file
    // (scene objects of a loaded level).
    void MakeObjectUnpersistent(int instanceID);
    void MakeObjectsUnpersistent(const int* instanceIDs, size_t count);

    // Called when a persistent object is destroyed.
    void ObjectDestroyed(Object& object);

    // The reference conversion for the file being read or written on the
    // calling thread (installed by InitPersistentManager).
    static void LocalToInstanceID(const LocalSerializedObjectIdentifier& local, SInt32& instanceID);
    static void InstanceIDToLocal(SInt32 instanceID, LocalSerializedObjectIdentifier& local);

private:
    struct FileEntry
    {
        std::string path;
        std::unique_ptr<SerializedFile> file;
        std::vector<int> externalFileIndices; // file ID k -> file index at k - 1
        // Instance IDs by local identifier for the small positive ones (0:
        // none given yet); the others are in m_LocalToInstance. A table of
        // its own, so a batch's transfer can look references up in it while
        // the file table grows.
        std::unique_ptr<std::vector<int>> localToInstance = std::make_unique<std::vector<int>>();
        bool failed = false;
        bool levelFile = false;
    };
    // What the manager knows of one instance ID it handed out (16 bytes: a
    // batch appends one per object).
    struct FileAndLocal
    {
        int fileIndex; // -1: the entry was taken back
        SInt32 localIdentifier;
        // The object while its data is being read, or read in a batch not yet
        // entered in the instance-ID map. A reference that resolves to it then
        // (a script field naming its own behaviour, two behaviours naming each
        // other) gets the object as it is, not a second read of it that would
        // recurse without end.
        Object* beingRead;
        // The object read on the loading thread, waiting for the main thread
        // to integrate it.
        Object* threaded;
    };

    // The file a conversion on this thread applies to. Scopes are only made
    // with the manager's mutex held, so conversions take no lock of their own.
    struct ActiveFile
    {
        int fileIndex;
        bool reading;                     // references are read through the file's external table
        std::vector<int>* writeExternals; // writing: indices of the file IDs, extended as needed
    };
    class ScopedActiveFile;

    int GetInstanceIDLocked(int fileIndex, SInt32 localIdentifier);
    // The IDs of the objects of an opened file that `select` accepts, in one
    // pass over its table: ids[i] for its i-th object (-1 when not selected,
    // 0 when out of IDs), also appended to `out`. `storageBytes` sums the
    // storage slots of the objects whose IDs were handed out by this call;
    // returns whether every selected ID was.
    bool GetBatchInstanceIDsLocked(int fileIndex, const std::function<bool(int, SInt32)>& select, int* ids,
                                   std::vector<int>* out, size_t& storageBytes);
    // Enters the objects of a batch read under their IDs: those whose
    // being-read entry no longer names them (destroyed meanwhile) become
    // null, as do those the instance-ID map refuses.
    void EnterBatchLocked(Object** objects, const int* ids, size_t count);
    // The object read on the loading thread under the ID and not yet integrated, or null.
    Object* FindThreaded(int instanceID)
    {
        if (m_ThreadedCount == 0)
            return nullptr;
        const FileAndLocal* entry = FindEntry(instanceID);
        return entry != nullptr ? entry->threaded : nullptr;
    }
    // Takes the object read on the loading thread under the ID out of its
    // entry; null when there is none.
    Object* TakeThreaded(int instanceID)
    {
        if (m_ThreadedCount == 0)
            return nullptr;
        FileAndLocal* entry = FindEntry(instanceID);
        if (entry == nullptr || entry->threaded == nullptr)
            return nullptr;
        Object* object = entry->threaded;
        entry->threaded = nullptr;
        --m_ThreadedCount;
        return object;
    }
    // The file and local identifier of a persistent instance ID; null for
    // any other ID.
    const FileAndLocal* FindFileAndLocal(int instanceID) const;
    // The entry of an instance ID handed out by this manager (also one taken
    // back); null for any other ID.
    FileAndLocal* FindEntry(int instanceID)
    {
        if (instanceID < 2 || (instanceID & 1) != 0)
            return nullptr;
        const size_t index = size_t(instanceID - 2) / 2;
        return index < m_InstanceToLocal.size() ? &m_InstanceToLocal[index] : nullptr;
    }
    // The slot of the instance ID of (file, local identifier): in the file's
    // table when small, else in the map.
    int& LocalToInstanceSlot(int fileIndex, SInt32 localIdentifier);
    Object* ReadObjectLocked(int instanceID, int flags);
    void MakeObjectUnpersistentLocked(int instanceID, Object* loaded);
    // Whether game objects read from the file are prefabs.
    bool HoldsPrefabs(int fileIndex) const { return m_PrefabsOutsideLevels && !m_Files[fileIndex].levelFile; }
    std::string ResolvePath(const std::string& path) const;
    void PostLoadLoaded(Object* object);

    Mutex m_Mutex;
    std::string m_DataFolder;
    std::vector<FileEntry> m_Files;
    std::map<std::string, int> m_PathToIndex;
    std::map<std::string, std::shared_ptr<const std::vector<UInt8>>> m_MemoryFiles;
    // Local identifiers too large or negative for their file's table.
    std::unordered_map<UInt64, int> m_LocalToInstance;
    // Where each instance ID handed out came from: instance IDs are handed
    // out in steps of two from 2, so the table is indexed by (ID - 2) / 2.
    dynamic_array<FileAndLocal> m_InstanceToLocal{kMemPersistentManager};
    // The entries whose object read on the loading thread waits for the
    // main thread (looked up only while there are any).
    size_t m_ThreadedCount = 0;
    int m_NextInstanceID;
    bool m_MapFiles;
    bool m_PrefabsOutsideLevels = false;
    // Counts single reads (ReadObjectLocked): a batch that sees it move knows
    // a nested read may have loaded objects it has yet to read.
    UInt64 m_SingleReads;
};

// The global manager; installs the reference conversion and the persistent
// storage hooks of the object model while it exists.
void InitPersistentManager(const std::string& dataFolder);
void CleanupPersistentManager();
PersistentManager& GetPersistentManager();
PersistentManager* GetPersistentManagerPtr();

// True when the persistent manager knows the file "BuildPlayer-" + name
// (a level delivered by a web stream).
bool IsStreamedLevelFileKnown(const std::string& name);
