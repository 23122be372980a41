/*
 * Maps objects in serialized files to instance IDs and loads, reloads and writes those objects. A
 * path gets a file index, a (file index, local ID) pair gets an instance ID, and an object is then
 * read singly, on the loading thread, or as a whole batch. While a file is read or written it is
 * the innermost active file of the thread, and the reference conversions work relative to it. One
 * mutex guards the tables; newly read objects are registered under it, and the batch load lets go
 * of it before its post-load steps run.
 */
#include "Runtime/SerializedFile/PersistentManager.h"

#include "Runtime/BaseClasses/ClassIDs.h"
#include "Runtime/BaseClasses/EditorExtension.h"
#include "Runtime/Serialize/TransferPPtr.h"
#include "Runtime/Threads/Thread.h"
#include "Runtime/Utilities/File.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/PathNameUtility.h"
#include "Runtime/Utilities/Word.h"

#include <algorithm>

namespace
{
PersistentManager* gPersistentManager = nullptr;

// The casts to UInt32 keep a negative local ID from spreading its sign into the file half: file 1
// with local ID -1 gives 0x00000001FFFFFFFF.
UInt64 LocalKey(int fileIndex, SInt32 localIdentifier)
{
    return (UInt64(UInt32(fileIndex)) << 32) | UInt64(UInt32(localIdentifier));
}

// The files being read or written on this thread, innermost last.
thread_local std::vector<const void*> tActiveFiles;

Object* ReadObjectHook(int instanceID)
{
    if (gPersistentManager == nullptr)
        return nullptr;
    // A reference resolved on the loading thread (in a threaded post-load)
    // must not integrate objects there.
    if (!Thread::CurrentThreadIsMainThread())
        return gPersistentManager->ReadObjectThreaded(instanceID);
    // On the main thread the object is loaded completely, with registration and post-load.
    return gPersistentManager->ReadObject(instanceID);
}

Object* ReadObjectThreadedHook(int instanceID)
{
    return gPersistentManager != nullptr ? gPersistentManager->ReadObjectThreaded(instanceID) : nullptr;
}

void ObjectDestroyedHook(Object& object)
{
    if (gPersistentManager != nullptr)
        gPersistentManager->ObjectDestroyed(object);
}

bool IsGameObjectClass(int classID)
{
    return Object::IsDerivedFromClassID(classID, ClassID(GameObject));
}

// Before its post-load, so that it never enters the scene.
void MarkPrefab(Object& gameObject)
{
    // The cast needs a game object; both callers test IsGameObjectClass first.
    static_cast<EditorExtension&>(gameObject).SetIsPrefabParent(true);
}
} // namespace

// Makes a file the active one for this thread while it lives. It pushes the address of its own
// copy, so scopes have to end in reverse order, as locals do. A nested read of another file goes
// on top, and the conversions look at the top entry.
class PersistentManager::ScopedActiveFile
{
public:
    explicit ScopedActiveFile(const ActiveFile& file) : m_File(file) { tActiveFiles.push_back(&m_File); }
    ~ScopedActiveFile() { tActiveFiles.pop_back(); }

private:
    ActiveFile m_File;
};

// Instance IDs of stored objects are even and start at 2, so an ID gives its place in
// m_InstanceToLocal as (ID - 2) / 2: ID 2 is entry 0, ID 8 is entry 3.
PersistentManager::PersistentManager(const std::string& dataFolder)
    : m_DataFolder(dataFolder), m_NextInstanceID(2), m_MapFiles(false), m_SingleReads(0)
{
}

PersistentManager::~PersistentManager()
{
    // Objects read on the loading thread that were never integrated belong to nobody else.
    std::vector<Object*> threaded;
    // The count ends the scan early once the last waiting object is found. Entries are emptied
    // before anything is deleted, so none points at a freed object while the others go.
    for (size_t i = 0; m_ThreadedCount != 0 && i < m_InstanceToLocal.size(); ++i)
        if (Object* object = m_InstanceToLocal[i].threaded)
        {
            m_InstanceToLocal[i].threaded = nullptr;
            --m_ThreadedCount;
            threaded.push_back(object);
        }
    for (Object* object : threaded)
        DeleteObjectLocked(object);
}

// An absolute path is used as it is, a relative one is taken below the data folder, and without a
// data folder PathToAbsolutePath decides.
std::string PersistentManager::ResolvePath(const std::string& path) const
{
    if (!path.empty() && path[0] == '/')
        return path;
    if (!m_DataFolder.empty())
        return AppendPathName(m_DataFolder, path);
    return PathToAbsolutePath(path);
}

// ---------------------------------------------------------------- levels and prefabs

void PersistentManager::SetGameObjectsOutsideLevelsArePrefabs(bool on)
{
    Mutex::AutoLock lock(m_Mutex);
    // Sets the flag alone: game objects that were read earlier are not marked again.
    m_PrefabsOutsideLevels = on;
}

void PersistentManager::MarkLevelFile(const std::string& path)
{
    Mutex::AutoLock lock(m_Mutex);
    // Enters the path when it is new, so a level can be marked before its file is opened.
    m_Files[InsertPathName(path)].levelFile = true;
}

// ---------------------------------------------------------------- path table

int PersistentManager::InsertPathName(const std::string& path)
{
    Mutex::AutoLock lock(m_Mutex);
    std::map<std::string, int>::iterator i = m_PathToIndex.find(path);
    if (i != m_PathToIndex.end())
        return i->second;
    // The file index is the position in m_Files. Unloading a file keeps its entry, so an index
    // stays valid as long as the manager lives.
    int index = int(m_Files.size());
    // This can move the entries, so a FileEntry reference must not be used across a call to this
    // function.
    m_Files.emplace_back();
    m_Files.back().path = path;
    m_PathToIndex[path] = index;
    return index;
}

int PersistentManager::FindPathName(const std::string& path)
{
    Mutex::AutoLock lock(m_Mutex);
    std::map<std::string, int>::iterator i = m_PathToIndex.find(path);
    return i != m_PathToIndex.end() ? i->second : -1;
}

std::string PersistentManager::GetPathName(int fileIndex)
{
    Mutex::AutoLock lock(m_Mutex);
    return fileIndex >= 0 && fileIndex < int(m_Files.size()) ? m_Files[fileIndex].path : std::string();
}

bool PersistentManager::IsFileKnown(const std::string& path)
{
    // FindPathName locks m_Mutex again on the same thread, so the mutex has to allow nested
    // locking.
    Mutex::AutoLock lock(m_Mutex);
    int index = FindPathName(path);
    if (index < 0)
        return false;
    // The path has to be in the table already; a file that merely exists on disk is not known.
    return m_Files[index].file != nullptr || m_MemoryFiles.count(path) != 0 || IsFileCreated(ResolvePath(path));
}

// Unlike IsFileKnown this also answers for a path that was not entered, and it does not enter it.
bool PersistentManager::IsFileAvailable(const std::string& path)
{
    Mutex::AutoLock lock(m_Mutex);
    int index = FindPathName(path);
    if (index >= 0 && m_Files[index].file != nullptr)
        return true;
    return m_MemoryFiles.count(path) != 0 || IsFileCreated(ResolvePath(path));
}

void PersistentManager::AddMemoryFile(const std::string& path, std::vector<UInt8> bytes)
{
    Mutex::AutoLock lock(m_Mutex);
    m_MemoryFiles[path] = std::make_shared<const std::vector<UInt8>>(std::move(bytes));
    int index = InsertPathName(path);
    // Drops a file opened from earlier bytes or from disk and forgets an earlier failure, so the
    // next access opens the new bytes. Instance IDs already handed out for the path stay.
    m_Files[index].file.reset();
    m_Files[index].failed = false;
}

void PersistentManager::RemoveMemoryFile(const std::string& path)
{
    Mutex::AutoLock lock(m_Mutex);
    // From here on the path is looked for on disk again.
    m_MemoryFiles.erase(path);
    int index = FindPathName(path);
    if (index >= 0)
    {
        m_Files[index].file.reset();
        m_Files[index].failed = false;
    }
}

// Opens a file on first use and hands out the same reader until it is unloaded. The entry keeps
// ownership, so the pointer is valid only until the file is unloaded or its memory bytes are
// replaced or removed.
SerializedFile* PersistentManager::GetSerializedFile(int fileIndex)
{
    Mutex::AutoLock lock(m_Mutex);
    if (fileIndex < 0 || fileIndex >= int(m_Files.size()))
        return nullptr;
    FileEntry& entry = m_Files[fileIndex];
    if (entry.file != nullptr)
        return entry.file.get();
    // A file that failed to open is not tried again, so its error is reported once. Unloading it
    // or changing its memory bytes clears the mark.
    if (entry.failed)
        return nullptr;

    std::unique_ptr<SerializedFile> file(new SerializedFile());
    // Bytes added with AddMemoryFile win over a file of the same path on disk.
    auto memory = m_MemoryFiles.find(entry.path);
    bool ok;
    if (memory != m_MemoryFiles.end())
        ok = file->InitializeReadFromMemory(entry.path, memory->second, false);
    else
    {
        std::string resolved = ResolvePath(entry.path);
        if (!IsFileCreated(resolved))
        {
            ErrorString("The file '" + entry.path + "' could not be found (looked for '" + resolved + "')");
            ok = false;
        }
        else
            ok = file->InitializeRead(resolved, m_MapFiles);
    }
    if (!ok)
    {
        m_Files[fileIndex].failed = true;
        return nullptr;
    }

    // Enters the paths of the referenced files without opening them. The order has to stay that of
    // the file's external list, because file ID n in its data means element n - 1 here.
    std::vector<int> externals;
    for (const FileIdentifier& identifier : file->GetExternalRefs())
        externals.push_back(InsertPathName(identifier.pathName));
    // InsertPathName may have grown m_Files.
    FileEntry& opened = m_Files[fileIndex];
    opened.externalFileIndices = externals;
    opened.file = std::move(file);
    return opened.file.get();
}

void PersistentManager::UnloadStream(const std::string& path)
{
    Mutex::AutoLock lock(m_Mutex);
    int index = FindPathName(path);
    if (index >= 0)
    {
        // Only the reader goes. The path, its index and its instance IDs remain, so references
        // into the file still resolve and the file is opened again when needed.
        m_Files[index].file.reset();
        m_Files[index].failed = false;
    }
}

void PersistentManager::UnloadStreams()
{
    Mutex::AutoLock lock(m_Mutex);
    for (FileEntry& entry : m_Files)
    {
        entry.file.reset();
        entry.failed = false;
    }
}

// ---------------------------------------------------------------- instance IDs

namespace
{
// Local identifiers up to this go in their file's flat table (at most 1 MB of
// it); data files number their objects from 1.
const SInt32 kMaxTableLocalIdentifier = 1 << 18;
} // namespace

// Returns the place that holds the instance ID of a local ID, 0 when none was handed out yet. The
// reference is good only until the next call, which may grow the table.
int& PersistentManager::LocalToInstanceSlot(int fileIndex, SInt32 localIdentifier)
{
    // Negative and very large local IDs go to the map, so a single odd ID cannot blow up the flat
    // table.
    if (localIdentifier > 0 && localIdentifier <= kMaxTableLocalIdentifier && size_t(fileIndex) < m_Files.size())
    {
        std::vector<int>& table = *m_Files[fileIndex].localToInstance;
        // Grows at least to double, so rising local IDs do not resize each time: a table of 10
        // becomes 20 for local ID 15, and 51 for local ID 50.
        if (size_t(localIdentifier) >= table.size())
            table.resize(std::max(size_t(localIdentifier) + 1, table.size() * 2), 0);
        return table[size_t(localIdentifier)];
    }
    return m_LocalToInstance[LocalKey(fileIndex, localIdentifier)];
}

const PersistentManager::FileAndLocal* PersistentManager::FindFileAndLocal(int instanceID) const
{
    const FileAndLocal* entry = const_cast<PersistentManager*>(this)->FindEntry(instanceID);
    // An entry whose object was made unpersistent still exists but has file index -1, and counts
    // as not found.
    return entry != nullptr && entry->fileIndex >= 0 ? entry : nullptr;
}

// Gives the pair its instance ID, handing out a new one the first time. The result is 0 (null) for
// local ID 0, for a negative file index and when the IDs have run out. Whether the file holds such
// an object is not checked.
int PersistentManager::GetInstanceIDLocked(int fileIndex, SInt32 localIdentifier)
{
    if (localIdentifier == 0 || fileIndex < 0)
        return 0;
    int& slot = LocalToInstanceSlot(fileIndex, localIdentifier);
    if (slot != 0)
        return slot;
    // The last ID handed out is 0x7ffffffc; adding 2 to it still fits an int.
    if (m_NextInstanceID >= 0x7ffffffe)
    {
        ErrorString("Out of instance IDs for objects stored in files");
        return 0;
    }
    int instanceID = m_NextInstanceID;
    m_NextInstanceID += 2;
    slot = instanceID;
    // ID and entry have to be added together, as the entry is later found by position: the third
    // ID, 6, belongs to entry 2.
    m_InstanceToLocal.push_back(FileAndLocal{fileIndex, localIdentifier, nullptr, nullptr});
    return instanceID;
}

// Does the work of GetInstanceIDLocked for all objects of an open file in one pass. `ids` runs
// parallel to the object table, with -1 for an object that was not selected and 0 when the IDs ran
// out. Returns true when each selected object got a new ID here; otherwise `storageBytes` lacks
// the objects that took the single step.
bool PersistentManager::GetBatchInstanceIDsLocked(int fileIndex, const std::function<bool(int, SInt32)>& select, int* ids,
                                                  std::vector<int>* out, size_t& storageBytes)
{
    const SerializedObjectTable& objects = m_Files[fileIndex].file->GetObjects();
    const size_t count = objects.size();
    // The file's table grows once, to its largest small local ID (the object
    // table is sorted: found from its end).
    std::vector<int>& table = *m_Files[fileIndex].localToInstance;
    for (SerializedObjectTable::const_iterator i = objects.end(); i != objects.begin();)
        if ((--i)->first <= kMaxTableLocalIdentifier)
        {
            if (i->first > 0 && size_t(i->first) >= table.size())
                table.resize(size_t(i->first) + 1);
            break;
        }
    // Room for an entry per object, cut back to those handed out below.
    const size_t firstEntry = m_InstanceToLocal.size();
    // At least doubles the capacity, so loading many small files does not reallocate for each one:
    // with room for 100 and a need of 120 it reserves 200.
    if (firstEntry + count > m_InstanceToLocal.capacity())
        m_InstanceToLocal.reserve(std::max(firstEntry + count, 2 * m_InstanceToLocal.capacity()));
    m_InstanceToLocal.resize_uninitialized(firstEntry + count);

    // New IDs of small local IDs are handed out here; every other object
    // (an ID handed out before, a local ID kept in the map, out of IDs)
    // takes the single step afterwards.
    FileAndLocal* entries = m_InstanceToLocal.data() + firstEntry;
    int* slots = table.data();
    const size_t slotCount = table.size();
    int next = m_NextInstanceID;
    std::vector<size_t> others;
    int runClassID = -1;
    size_t runSlot = 0;
    size_t bytes = 0;
    size_t index = 0;
    const bool selecting = bool(select);
    const SerializedObjectTable::const_iterator end = objects.end();
    for (SerializedObjectTable::const_iterator i = objects.begin(); i != end; ++i, ++index)
    {
        if (selecting && !select(i->second.classID, i->first))
        {
            ids[index] = -1;
            continue;
        }
        const SInt32 local = i->first;
        // The tests run in this order so that slots[local] is read only for an index inside the
        // table.
        if (local <= 0 || size_t(local) >= slotCount || slots[local] != 0 || next >= 0x7ffffffe)
        {
            others.push_back(index);
            continue;
        }
        // The slot, the ID and the entry written below advance together, which keeps the entry at
        // (ID - 2) / 2 even when objects in between are skipped.
        ids[index] = slots[local] = next;
        next += 2;
        *entries++ = FileAndLocal{fileIndex, local, nullptr, nullptr};
        // Files hold runs of objects of one class: its record is looked up once a run.
        if (i->second.classID != runClassID)
        {
            runClassID = i->second.classID;
            const RTTI* rtti = Object::ClassIDToRTTI(runClassID);
            runSlot = rtti != nullptr ? ObjectStorageBlock::SlotSize(*rtti) : 0;
        }
        bytes += runSlot;
    }
    storageBytes += bytes;
    // The next ID and the real table length have to be stored before the single steps:
    // GetInstanceIDLocked takes its ID from the one and appends to the other.
    m_NextInstanceID = next;
    m_InstanceToLocal.resize_uninitialized(size_t(entries - m_InstanceToLocal.data()));
    for (size_t other : others)
        ids[other] = GetInstanceIDLocked(fileIndex, (objects.begin() + other)->first);

    if (out != nullptr)
    {
        if (!select)
            out->insert(out->end(), ids, ids + count);
        else
            for (size_t i = 0; i < count; ++i)
                if (ids[i] != -1)
                    out->push_back(ids[i]);
    }
    return others.empty();
}

int PersistentManager::GetInstanceIDFromPathAndFileID(const std::string& path, SInt32 localIdentifier)
{
    Mutex::AutoLock lock(m_Mutex);
    // Enters the path when it is new, so an ID can be had before the file is opened or even
    // exists.
    return GetInstanceIDLocked(InsertPathName(path), localIdentifier);
}

bool PersistentManager::InstanceIDToPathAndLocalID(int instanceID, std::string& path, SInt32& localIdentifier)
{
    Mutex::AutoLock lock(m_Mutex);
    const FileAndLocal* where = FindFileAndLocal(instanceID);
    if (where == nullptr)
        return false;
    path = m_Files[where->fileIndex].path;
    localIdentifier = where->localIdentifier;
    return true;
}

bool PersistentManager::IsInstanceIDPersistent(int instanceID)
{
    Mutex::AutoLock lock(m_Mutex);
    return FindFileAndLocal(instanceID) != nullptr;
}

// Turns a stored reference into an instance ID, relative to the innermost active file. It takes no
// lock itself: each scope that makes a file active is opened with m_Mutex held. The result is null
// when no file is active or the reference cannot be resolved.
void PersistentManager::LocalToInstanceID(const LocalSerializedObjectIdentifier& local, SInt32& instanceID)
{
    instanceID = 0;
    PersistentManager* manager = gPersistentManager;
    if (manager == nullptr || tActiveFiles.empty() || local.localIdentifierInFile == 0)
        return;
    const ActiveFile& active = *static_cast<const ActiveFile*>(tActiveFiles.back());
    int fileIndex = -1;
    // File ID 0 means the active file itself.
    if (local.localSerializedFileIndex == 0)
        fileIndex = active.fileIndex;
    else if (active.reading && local.localSerializedFileIndex > 0)
    {
        // Looked up now: the file table may have grown (and moved) since the
        // scope began, when a nested read opened another file.
        const std::vector<int>& externals = manager->m_Files[active.fileIndex].externalFileIndices;
        // File IDs count from 1, so with two external files 1 and 2 are valid and use elements 0
        // and 1.
        if (size_t(local.localSerializedFileIndex) <= externals.size())
            fileIndex = externals[local.localSerializedFileIndex - 1];
    }
    // A file ID outside the external table is a damaged reference: it stays null.
    if (fileIndex < 0)
        return;
    instanceID = manager->GetInstanceIDLocked(fileIndex, local.localIdentifierInFile);
}

// The reverse of LocalToInstanceID, used while writing. It may add to the active file's list of
// external files, so that list is complete only once every object has been written.
void PersistentManager::InstanceIDToLocal(SInt32 instanceID, LocalSerializedObjectIdentifier& local)
{
    local.localSerializedFileIndex = 0;
    local.localIdentifierInFile = 0;
    PersistentManager* manager = gPersistentManager;
    if (manager == nullptr || tActiveFiles.empty() || instanceID == 0)
        return;
    const ActiveFile& active = *static_cast<const ActiveFile*>(tActiveFiles.back());
    const FileAndLocal* where = manager->FindFileAndLocal(instanceID);
    // Objects that are in no file (made at run time) are written as null.
    if (where == nullptr)
        return;
    local.localIdentifierInFile = where->localIdentifier;
    if (where->fileIndex == active.fileIndex)
        return;
    // Without a list to add to, another file cannot be named, so the reference becomes null
    // instead of pointing at an unrelated object of this file.
    if (active.writeExternals == nullptr)
    {
        local.localIdentifierInFile = 0;
        return;
    }
    std::vector<int>& externals = *active.writeExternals;
    std::vector<int>::iterator found = std::find(externals.begin(), externals.end(), where->fileIndex);
    if (found == externals.end())
    {
        externals.push_back(where->fileIndex);
        found = externals.end() - 1;
    }
    // Counts from 1, as 0 is the file itself. With externals {4, 7} a reference into file 7 gets
    // 2; one into file 9 is appended and gets 3.
    local.localSerializedFileIndex = SInt32(found - externals.begin()) + 1;
}

// ---------------------------------------------------------------- loading

Object* PersistentManager::ReadObjectLocked(int instanceID, int flags)
{
    // Makes and fills one object from its file. The caller holds the lock, has checked that the
    // object does not exist yet, and has to register and post-load the result or keep it as a
    // threaded object.
    const FileAndLocal* found = FindFileAndLocal(instanceID);
    if (found == nullptr)
        return nullptr;
    // Copied out of the entry, because later steps can move the table and leave `found` dangling.
    const int fileIndex = found->fileIndex;
    const SInt32 localIdentifier = found->localIdentifier;
    SerializedFile* file = GetSerializedFile(fileIndex);
    if (file == nullptr)
        return nullptr;
    const SerializedObjectInfo* info = file->FindObject(localIdentifier);
    if (info == nullptr)
    {
        ErrorString(Format("The object %d of the file '%s' could not be found", localIdentifier,
                           m_Files[fileIndex].path.c_str()));
        return nullptr;
    }
    // Lets a running batch load notice that a nested read may have loaded some of its objects.
    ++m_SingleReads;
    ActiveFile active = {fileIndex, true, nullptr};
    ScopedActiveFile scope(active);
    Object* object = file->ProduceObject(*info, instanceID);
    if (object == nullptr)
        return nullptr;
    // The entry is looked up again after the read: reading references hands
    // out IDs, which may move the table.
    FindEntry(instanceID)->beingRead = object;
    file->ReadObjectData(*info, *object, flags);
    FindEntry(instanceID)->beingRead = nullptr;
    object->SetIsPersistent(true);
    // Done before the caller's post-load, which must see the prefab mark.
    if (HoldsPrefabs(fileIndex) && IsGameObjectClass(info->classID))
        MarkPrefab(*object);
    return object;
}

// The steps that follow a single read, in the order the batch load uses too. The flag tells
// PostLoad that the threaded step has already run.
void PersistentManager::PostLoadLoaded(Object* object)
{
    object->PostLoadThreaded();
    object->CheckConsistency();
    object->PostLoad(kPostLoadFromFile | kPostLoadThreadedDone);
}

Object* PersistentManager::ReadObject(int instanceID)
{
    Object* object;
    {
        Mutex::AutoLock lock(m_Mutex);
        // Looks for the object in each state it can be in before reading it: registered, being
        // read, or read by the loading thread and waiting. Skipping one of them would create a
        // second object under the same ID.
        object = Object::FindLoadedObject(instanceID);
        if (object != nullptr)
            return object;
        if (FileAndLocal* entry = FindEntry(instanceID))
        {
            // Reached when references form a cycle: if A refers to B and B back to A, B gets the
            // half-read A rather than starting another read of it.
            if (entry->beingRead != nullptr)
                return entry->beingRead;
            if (FindThreaded(instanceID) != nullptr)
                return IntegrateThreadedObject(instanceID);
        }
        object = ReadObjectLocked(instanceID, 0);
        if (object == nullptr)
            return nullptr;
        // An object that cannot be registered would be unreachable by its ID, so it is deleted and
        // the call gives null.
        if (!Object::RegisterInstanceID(object))
        {
            DeleteObjectLocked(object);
            return nullptr;
        }
    }
    // Runs after this function has released its lock, so that post-load code does not by itself
    // keep the loading thread waiting.
    PostLoadLoaded(object);
    return object;
}

// Reads an object without registering it: it waits in its entry until IntegrateThreadedObject or a
// batch load takes it over on the main thread. An object that is already loaded, waiting or being
// read is returned as it is.
Object* PersistentManager::ReadObjectThreaded(int instanceID)
{
    Mutex::AutoLock lock(m_Mutex);
    Object* object = Object::FindLoadedObject(instanceID);
    if (object != nullptr)
        return object;
    if (Object* threaded = FindThreaded(instanceID))
        return threaded;
    if (FileAndLocal* entry = FindEntry(instanceID))
        if (entry->beingRead != nullptr)
            return entry->beingRead;
    object = ReadObjectLocked(instanceID, kThreadedSerialization);
    if (object == nullptr)
        return nullptr;
    // The entry is found now: reading references handed out IDs, which may
    // have moved the table.
    FileAndLocal* entry = FindEntry(instanceID);
    // Keeps the count equal to the number of filled entries, on which the destructor's early stop
    // relies.
    if (entry->threaded == nullptr)
        ++m_ThreadedCount;
    entry->threaded = object;
    // Under the lock, so the main thread cannot integrate the object before
    // its threaded step has finished.
    object->PostLoadThreaded();
    return object;
}

// Returns true only when this call did the read, so a caller can tell its own work from objects
// that were already there or are just being read.
bool PersistentManager::ReadUnreadObjectThreaded(int instanceID)
{
    Mutex::AutoLock lock(m_Mutex);
    const FileAndLocal* entry = FindEntry(instanceID);
    if (entry == nullptr || entry->threaded != nullptr || entry->beingRead != nullptr ||
        Object::FindLoadedObject(instanceID) != nullptr)
        return false;
    return ReadObjectThreaded(instanceID) != nullptr;
}

bool PersistentManager::VisitThreadedObject(int instanceID, const std::function<void(Object&)>& visit)
{
    Mutex::AutoLock lock(m_Mutex);
    Object* object = FindThreaded(instanceID);
    if (object == nullptr)
        return false;
    // Runs under the lock, so the object cannot be integrated or freed by another thread
    // meanwhile. The visitor must not wait for a thread that needs the manager.
    visit(*object);
    return true;
}

Object* PersistentManager::IntegrateThreadedObject(int instanceID)
{
    Object* object;
    {
        Mutex::AutoLock lock(m_Mutex);
        // Taking the object out of its entry makes this caller the one that finishes it. A later
        // call finds nothing waiting and gets the registered object instead.
        object = TakeThreaded(instanceID);
        if (object == nullptr)
            return Object::FindLoadedObject(instanceID);
        if (!Object::RegisterInstanceID(object))
        {
            DeleteObjectLocked(object);
            return nullptr;
        }
    }
    // PostLoadThreaded is missing here because ReadObjectThreaded has run it already.
    object->CheckConsistency();
    object->PostLoad(kPostLoadFromFile | kPostLoadThreadedDone);
    return object;
}

void PersistentManager::FindLoadedOrThreadedObjects(const int* instanceIDs, size_t count, Object** out)
{
    // One lock over both lookups: an object on its way from waiting to registered is otherwise
    // missed by both. Entries found in neither place stay null.
    Mutex::AutoLock lock(m_Mutex);
    Object::FindLoadedObjects(instanceIDs, count, out);
    for (size_t i = 0; i < count; ++i)
        if (out[i] == nullptr)
            out[i] = FindThreaded(instanceIDs[i]);
}

bool PersistentManager::LoadFileCompletely(const std::string& path, std::vector<int>* instanceIDs)
{
    // No selection function means every object of the file.
    return LoadObjects(path, nullptr, nullptr, instanceIDs);
}

namespace
{
// An object of a batch that takes post-load steps (with a before-post-load
// callback: every object of the batch).
struct BatchObject
{
    // Null for a newly read object until the batch is entered, and null again once the object was
    // destroyed.
    Object* object;
    int instanceID;
    SInt32 localIdentifier;
    bool hasPostLoadSteps;
    size_t readIndex; // its place in the batch's list of read objects
};

// Objects whose IDs were handed out before may be loaded already: those are
// not read again (their ids become -1). The storage bytes of the others.
size_t SkipLoadedObjects(const SerializedObjectTable& table, int* ids)
{
    // Walks the table in the order in which `ids` was filled, so `index` matches both. The bytes
    // are summed afresh here, because the sum made while handing out IDs covers just the new ones.
    std::vector<Object*> present(table.size());
    Object::FindLoadedObjects(ids, table.size(), present.data());
    size_t bytes = 0;
    size_t index = 0;
    for (const SerializedObjectTable::value_type& entry : table)
    {
        if (present[index] != nullptr)
            ids[index] = -1;
        else if (ids[index] > 0)
            if (const RTTI* rtti = Object::ClassIDToRTTI(entry.second.classID))
                bytes += ObjectStorageBlock::SlotSize(*rtti);
        ++index;
    }
    return bytes;
}

// Objects whose class overrides no post-load step leave the list (and with
// them the steps' per-object work), as do objects not entered.
void KeepObjectsWithPostLoadSteps(std::vector<BatchObject>& objects)
{
    objects.erase(std::remove_if(objects.begin(), objects.end(),
                                 [](const BatchObject& entry) { return entry.object == nullptr || !entry.hasPostLoadSteps; }),
                  objects.end());
}

// The storage block of a batch, let go of when the batch is read (its objects
// keep it).
struct BatchStorage
{
    // With nothing to store there is no block, and objects are produced with a null one.
    explicit BatchStorage(size_t bytes) : block(bytes > 0 ? ObjectStorageBlock::Create(bytes, kMemBaseObject) : nullptr) {}
    ~BatchStorage()
    {
        if (block != nullptr)
            block->Release();
    }
    BatchStorage(const BatchStorage&) = delete;
    BatchStorage& operator=(const BatchStorage&) = delete;

    ObjectStorageBlock* block;
};

// The post-load steps of a batch. Each step may destroy objects of the batch
// (a second level manager of a kind replaces the first): whenever any object
// was destroyed since the last look, every object of the batch is looked up
// again, and those gone take no further step.
class BatchSteps
{
public:
    BatchSteps(std::vector<BatchObject>& loaded, std::vector<BatchObject>& integrated)
        : m_Lists{&loaded, &integrated}, m_Destroyed(GetDestroyedObjectCount()) {}

    template<class Step>
    void Each(std::vector<BatchObject>& objects, Step step)
    {
        for (BatchObject& entry : objects)
        {
            // Tested before each object, since the step of the previous one may have destroyed it.
            // Comparing a counter is cheap, so the lookup of all objects is paid only after a
            // destruction.
            if (GetDestroyedObjectCount() != m_Destroyed)
                ForgetDestroyed();
            if (entry.object != nullptr)
                step(*entry.object, entry.localIdentifier);
        }
    }

private:
    void ForgetDestroyed()
    {
        m_Destroyed = GetDestroyedObjectCount();
        std::vector<int> ids;
        std::vector<Object*> found;
        for (std::vector<BatchObject>* list : m_Lists)
        {
            ids.clear();
            for (const BatchObject& entry : *list)
                ids.push_back(entry.instanceID);
            found.resize(ids.size());
            Object::FindLoadedObjects(ids.data(), ids.size(), found.data());
            // Compares the pointers rather than testing for null, as another object may by now be
            // registered under the same ID.
            for (size_t i = 0; i < list->size(); ++i)
                if (found[i] != (*list)[i].object)
                    (*list)[i].object = nullptr;
        }
    }

    std::vector<BatchObject>* m_Lists[2];
    uint64_t m_Destroyed;
};
} // namespace

// Ends the being-read state of a batch and registers all its objects in one go. Objects destroyed
// meanwhile become null in `objects`, so callers have to take their pointers from that array
// afterwards.
void PersistentManager::EnterBatchLocked(Object** objects, const int* ids, size_t count)
{
    for (size_t i = 0; i < count; ++i)
    {
        // An object destroyed during the batch left its entry.
        FileAndLocal& entry = m_InstanceToLocal[size_t(ids[i] - 2) / 2];
        if (entry.beingRead != objects[i])
            objects[i] = nullptr;
        entry.beingRead = nullptr;
    }
    Object::RegisterInstanceIDs(objects, count);
}

bool PersistentManager::LoadObjects(const std::string& path, const std::function<bool(int, SInt32)>& select,
                                    const std::function<void(Object&, SInt32)>& beforePostLoad,
                                    std::vector<int>* instanceIDs)
{
    // Works in two halves. With the lock held, the selected objects get IDs, are read and are
    // entered together; then, after the lock is released, the post-load steps run over the whole
    // batch. `loaded` holds objects read here, `integrated` those the loading thread had read
    // before.
    std::vector<BatchObject> loaded;
    std::vector<BatchObject> integrated;
    {
        Mutex::AutoLock lock(m_Mutex);
        int fileIndex = InsertPathName(path);
        SerializedFile* file = GetSerializedFile(fileIndex);
        if (file == nullptr)
            return false;

        // The IDs of the selected objects and the storage block they are
        // made in; objects under IDs handed out just now cannot be loaded yet.
        const SerializedObjectTable& table = file->GetObjects();
        // (Both lists are filled before they are read: no zero fill.)
        std::unique_ptr<int[]> ids(new int[table.size()]);
        size_t storageBytes = 0;
        // When each ID is new, no object can be loaded yet and the lookup is saved. Otherwise
        // loaded objects are taken out and the storage is summed again.
        if (!GetBatchInstanceIDsLocked(fileIndex, select, ids.get(), instanceIDs, storageBytes))
            storageBytes = SkipLoadedObjects(table, ids.get());
        BatchStorage storage(storageBytes);

        // Read objects stay out of the instance-ID map until the whole batch
        // is read; references to them resolve through their being-read entry.
        // Their IDs are packed to the front of `ids` as they are read.
        std::unique_ptr<Object*[]> read(new Object*[table.size()]);
        size_t readCount = 0;
        ActiveFile active = {fileIndex, true, nullptr};
        ScopedActiveFile scope(active);
        const UInt64 singleReads = m_SingleReads;
        BinaryReadTransfer transfer;
        file->PrepareRead(transfer);
        transfer.SetLocalInstanceIDs(m_Files[fileIndex].localToInstance.get());
        int runClassID = -1;
        const RTTI* runRTTI = nullptr;
        // Whether the run's objects go on the post-load list, and whether they are prefabs.
        const bool listEvery = bool(beforePostLoad);
        const bool holdsPrefabs = HoldsPrefabs(fileIndex);
        bool runListed = false;
        bool runPrefabs = false;
        size_t index = 0;
        const SerializedObjectTable::const_iterator end = table.end();
        for (SerializedObjectTable::const_iterator i = table.begin(); i != end; ++i, ++index)
        {
            const int instanceID = ids[index];
            // Skips objects that were not selected or are loaded already (-1) and those that got
            // no ID (0).
            if (instanceID <= 0)
                continue;
            // A single read nested in an earlier object's read may have loaded it.
            if (m_SingleReads != singleReads && Object::FindLoadedObject(instanceID) != nullptr)
                continue;
            FileAndLocal& entry = m_InstanceToLocal[size_t(instanceID - 2) / 2];
            // Being read further up the call stack, which happens when the load starts from inside
            // another read; that read finishes the object.
            if (entry.beingRead != nullptr)
                continue;
            if (Object* threaded = TakeThreaded(instanceID))
            {
                // Read by the loading thread already: only the main-thread half is left.
                entry.beingRead = threaded;
                // The read index is not used for these, as they are not in `read`.
                integrated.push_back(BatchObject{threaded, instanceID, i->first, true, 0});
                continue;
            }
            // Files hold runs of objects of one class: its record is looked up once a run.
            const SerializedObjectInfo& info = i->second;
            if (info.classID != runClassID)
            {
                runClassID = info.classID;
                runRTTI = Object::ClassIDToRTTI(runClassID);
                runListed = runRTTI != nullptr && (listEvery || runRTTI->hasPostLoadSteps);
                runPrefabs = holdsPrefabs && IsGameObjectClass(runClassID);
            }
            Object* object = runRTTI != nullptr ? Object::ProduceForRead(*runRTTI, instanceID, storage.block) : nullptr;
            if (object == nullptr)
            {
                SerializedFile::ReportUnproducibleClass(info.classID);
                // An object of a class that cannot be produced is left out, and the rest of the
                // file still loads.
                continue;
            }
            // The last use of `entry`: the read below may hand out IDs and move the table it
            // refers to.
            entry.beingRead = object;
            // Persistent from here on, so that destroying it (code run by a
            // nested read) clears its being-read entry.
            object->SetIsPersistent(true);
            file->ReadObjectData(transfer, info, *object, 0);
            if (runPrefabs)
                MarkPrefab(*object);
            // The pointer is left null and filled in after the batch is entered, so an object
            // destroyed meanwhile does not leave a dangling one.
            if (runListed)
                loaded.push_back(BatchObject{nullptr, instanceID, info.localIdentifier, runRTTI->hasPostLoadSteps, readCount});
            read[readCount] = object;
            // readCount is at most `index` here, so packing overwrites only IDs that the loop has
            // already used.
            ids[readCount++] = instanceID;
        }
        transfer.EndRead();

        EnterBatchLocked(read.get(), ids.get(), readCount);
        // Objects that were destroyed during the batch are null in `read` and so drop out of the
        // steps.
        for (BatchObject& entry : loaded)
            entry.object = read[entry.readIndex];
        if (!integrated.empty())
        {
            std::vector<Object*> objects;
            std::vector<int> integratedIDs;
            for (const BatchObject& entry : integrated)
            {
                objects.push_back(entry.object);
                integratedIDs.push_back(entry.instanceID);
            }
            EnterBatchLocked(objects.data(), integratedIDs.data(), objects.size());
            for (size_t i = 0; i < objects.size(); ++i)
                integrated[i].object = objects[i];
        }
    }
    // Every selected object of the file is in place, and repaired against
    // the others, before the first post-load runs.
    BatchSteps steps(loaded, integrated);
    if (beforePostLoad)
    {
        // Called for objects read in this batch, not for those the loading thread had read. The
        // list shrinks afterwards, since it held every object just for this callback.
        steps.Each(loaded, [&](Object& object, SInt32 local) { beforePostLoad(object, local); });
        KeepObjectsWithPostLoadSteps(loaded);
    }
    // The integrated objects skip this step: ReadObjectThreaded has run it for them.
    steps.Each(loaded, [](Object& object, SInt32) { object.PostLoadThreaded(); });
    steps.Each(integrated, [](Object& object, SInt32) { object.CheckConsistency(); });
    steps.Each(loaded, [](Object& object, SInt32) { object.CheckConsistency(); });
    steps.Each(integrated, [](Object& object, SInt32) { object.PostLoad(kPostLoadFromFile | kPostLoadThreadedDone); });
    steps.Each(loaded, [](Object& object, SInt32) { object.PostLoad(kPostLoadFromFile | kPostLoadThreadedDone); });
    return true;
}

// Reads each object of the file and leaves it waiting for the main thread; nothing is registered
// or post-loaded here beyond the threaded step. True means that the file could be opened, not that
// each object could be read.
bool PersistentManager::LoadFileCompletelyThreaded(const std::string& path, std::vector<int>& instanceIDs)
{
    Mutex::AutoLock lock(m_Mutex);
    int fileIndex = InsertPathName(path);
    SerializedFile* file = GetSerializedFile(fileIndex);
    if (file == nullptr)
        return false;
    // The local IDs are copied first, so the loop does not walk the file's table while reads run.
    std::vector<SInt32> locals;
    for (const auto& entry : file->GetObjects())
        locals.push_back(entry.first);
    for (SInt32 local : locals)
    {
        int instanceID = GetInstanceIDLocked(fileIndex, local);
        // Added before the read and whatever its result, so the list can name objects that do not
        // exist.
        instanceIDs.push_back(instanceID);
        ReadObjectThreaded(instanceID);
    }
    return true;
}

bool PersistentManager::ReloadFromDisk(Object* object)
{
    if (object == nullptr)
        return false;
    {
        Mutex::AutoLock lock(m_Mutex);
        const FileAndLocal* where = FindFileAndLocal(object->GetInstanceID());
        SerializedFile* file = where != nullptr ? GetSerializedFile(where->fileIndex) : nullptr;
        if (file == nullptr || !file->IsAvailable(where->localIdentifier))
        {
            ErrorStringWithInstanceID("Trying to reload asset from disk that is not stored on disk", object->GetInstanceID());
            return false;
        }
        ActiveFile active = {where->fileIndex, true, nullptr};
        ScopedActiveFile scope(active);
        // Reads over the existing object, so its address and instance ID stay and references to it
        // remain valid.
        if (!file->ReadObjectInto(where->localIdentifier, *object, 0))
        {
            ErrorStringWithInstanceID("Trying to reload asset from disk that is not stored on disk", object->GetInstanceID());
            return false;
        }
    }
    // The fields are new, so the object is repaired and post-loaded as after a first read.
    PostLoadLoaded(object);
    return true;
}

// ---------------------------------------------------------------- writing

bool PersistentManager::WriteFile(const std::string& path, std::vector<UInt8>* outBytes, const std::string& outputPath)
{
    Mutex::AutoLock lock(m_Mutex);
    int fileIndex = InsertPathName(path);
    SerializedFileWriter writer;
    std::vector<int> externals;
    // Null unless the file is open at the moment. Platform, type trees and external list are
    // carried over only from an open file.
    SerializedFile* source = m_Files[fileIndex].file.get();
    if (source != nullptr)
    {
        // Starting from the source's list keeps its file IDs unchanged; files referenced for the
        // first time are added behind them.
        externals = m_Files[fileIndex].externalFileIndices;
        writer.SetPlatform(source->GetPlatform());
        writer.SetTypeTreesEnabled(source->HasTypeTrees());
    }

    std::vector<std::pair<SInt32, int>> objects;
    // Turns positions back into instance IDs: entry 3 belongs to ID 2 + 2 * 3 = 8.
    for (size_t index = 0; index < m_InstanceToLocal.size(); ++index)
        if (m_InstanceToLocal[index].fileIndex == fileIndex)
            objects.push_back(std::make_pair(m_InstanceToLocal[index].localIdentifier, int(2 + 2 * index)));
    // Sorts by local ID, so objects are written in that order however their instance IDs were
    // handed out.
    std::sort(objects.begin(), objects.end());

    {
        ActiveFile active = {fileIndex, false, &externals};
        ScopedActiveFile scope(active);
        for (const auto& entry : objects)
        {
            Object* object = Object::FindLoadedObject(entry.second);
            // Only objects in memory are written. Those not loaded are left out of the result, so
            // a file that should keep them has to be loaded completely first.
            if (object != nullptr)
                writer.AddObject(entry.first, *object);
        }
    }

    // Has to follow the objects, because writing their references is what extends the list. The
    // first entries reuse the source's whole identifier; added ones have just a path.
    for (size_t i = 0; i < externals.size(); ++i)
    {
        FileIdentifier identifier;
        if (source != nullptr && i < source->GetExternalRefs().size())
            identifier = source->GetExternalRefs()[i];
        else
            identifier.pathName = m_Files[externals[i]].path;
        writer.AddExternalRef(identifier);
    }

    if (outBytes != nullptr)
    {
        *outBytes = writer.Write();
        return true;
    }
    return writer.WriteToFile(outputPath.empty() ? ResolvePath(path) : outputPath);
}

void PersistentManager::MakeObjectUnpersistent(int instanceID)
{
    MakeObjectsUnpersistent(&instanceID, 1);
}

void PersistentManager::MakeObjectsUnpersistent(const int* instanceIDs, size_t count)
{
    Mutex::AutoLock lock(m_Mutex);
    std::vector<Object*> objects(count);
    // Looks all objects up at once; an ID without a loaded object gives null and still loses its
    // place in the file.
    Object::FindLoadedObjects(instanceIDs, count, objects.data());
    for (size_t i = 0; i < count; ++i)
        MakeObjectUnpersistentLocked(instanceIDs[i], objects[i]);
}

void PersistentManager::MakeObjectUnpersistentLocked(int instanceID, Object* loaded)
{
    const FileAndLocal* where = FindFileAndLocal(instanceID);
    if (where != nullptr)
    {
        LocalToInstanceSlot(where->fileIndex, where->localIdentifier) = 0;
        // Local IDs outside the flat table live in the map, where zeroing the slot would leave an
        // empty entry behind.
        m_LocalToInstance.erase(LocalKey(where->fileIndex, where->localIdentifier));
        // Comes last because it changes the entry that `where` points to. The entry itself has to
        // stay, as removing it would shift the place of each later ID; the ID is not handed out
        // again.
        m_InstanceToLocal[size_t(instanceID - 2) / 2].fileIndex = -1;
    }
    if (loaded != nullptr)
        loaded->SetIsPersistent(false);
}

// Removes the manager's pointers to an object that is going away. Both are compared with the
// object first, since the entry may hold a different one under the same ID.
void PersistentManager::ObjectDestroyed(Object& object)
{
    Mutex::AutoLock lock(m_Mutex);
    if (FileAndLocal* entry = FindEntry(object.GetInstanceID()))
        if (entry->beingRead == &object)
            entry->beingRead = nullptr;
    if (FindThreaded(object.GetInstanceID()) == &object)
        TakeThreaded(object.GetInstanceID());
}

// ---------------------------------------------------------------- global

void InitPersistentManager(const std::string& dataFolder)
{
    // Ends an earlier manager first, so calling this twice starts over with empty tables.
    CleanupPersistentManager();
    gPersistentManager = new PersistentManager(dataFolder);
    SetLocalIdentifierConversion(&PersistentManager::LocalToInstanceID, &PersistentManager::InstanceIDToLocal);
    SetPersistentStorageHooks({&ReadObjectHook, &ReadObjectThreadedHook, &ObjectDestroyedHook});
}

void CleanupPersistentManager()
{
    if (gPersistentManager == nullptr)
        return;
    // Hooks and conversions go first, so that objects deleted by the destructor do not call back
    // into a manager that is being torn down.
    SetPersistentStorageHooks({nullptr, nullptr, nullptr});
    SetLocalIdentifierConversion(nullptr, nullptr);
    delete gPersistentManager;
    gPersistentManager = nullptr;
}

PersistentManager& GetPersistentManager()
{
    // Starts a manager without a data folder on first use. The reference is valid until the
    // manager is cleaned up or started anew.
    if (gPersistentManager == nullptr)
        InitPersistentManager(std::string());
    return *gPersistentManager;
}

// Null when no manager runs; unlike GetPersistentManager it does not start one.
PersistentManager* GetPersistentManagerPtr()
{
    return gPersistentManager;
}

bool IsStreamedLevelFileKnown(const std::string& name)
{
    PersistentManager* manager = GetPersistentManagerPtr();
    // The name "Level1" is looked up as the path "BuildPlayer-Level1". Without a manager no level
    // is known.
    return manager != nullptr && manager->IsFileKnown("BuildPlayer-" + name);
}
