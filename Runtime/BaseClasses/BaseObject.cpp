/*
 * Keeps the registry of classes and the table of loaded objects, and makes and destroys objects
 * through both. The highest class ID has to be set first, then classes are registered base before
 * derived, initialized in registration order and cleaned up in reverse. Produce builds an object
 * from its class record, in a storage block or on its own, and gives it an instance ID. The ID map
 * and the index by class change together under one object lock, and deletion takes an object out
 * of both before its destructor runs. Scripting and persistent storage are reached through hooks.
 */
#include "Runtime/BaseClasses/BaseObject.h"

#include "Runtime/Allocator/AddressPoisoning.h"
#include "Runtime/BaseClasses/InstanceIDMap.h"
#include "Runtime/BaseClasses/MessageHandler.h"
#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/Threads/Mutex.h"
#include "Runtime/Threads/Thread.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/Word.h"

#include <algorithm>
#include <atomic>
#include <climits>
#include <cstring>
#include <memory>
#include <unordered_map>

class ObjectClassIndex;

namespace
{
// ---------------------------------------------------------------------------
// Class registry

struct ClassCallbacks
{
    int classID;
    Object::ClassCallback* registerCallback;
    Object::ClassCallback* initCallback;
    Object::ClassCallback* cleanupCallback;
    // The two flags let the start-up passes run again without calling a callback twice.
    bool registered;
    bool initialized;
};

struct ClassRegistry
{
    // -1 makes ClassCount() 0, so class lookups fail and registrations are refused until
    // SetHighestClassID has run.
    int highestClassID = -1;
    std::vector<RTTI*> records;                  // by class ID
    // Owns the records. Each is allocated separately, so the pointers in `records` and in
    // RTTI::base stay valid while this vector grows.
    std::vector<std::unique_ptr<RTTI>> owned;
    std::unordered_map<std::string, int> byName;
    // Bit (derived * classCount + base) is set when class `derived` is class
    // `base` or derives from it.
    std::vector<uint32_t> derivedMatrix;
    std::vector<ClassCallbacks> callbacks;       // in registration order
    bool registrationPassDone = false;
    bool initializationPassDone = false;

    int ClassCount() const { return highestClassID + 1; }

    void SetDerivedBit(int derived, int base)
    {
        // With 100 classes, derived 3 and base 2 give bit 302, which is bit 14 of word 9.
        size_t bit = size_t(derived) * size_t(ClassCount()) + size_t(base);
        derivedMatrix[bit >> 5] |= 1u << (bit & 31);
    }

    // The row of one class: itself and every base up to Object.
    void FillDerivedRow(int classID)
    {
        // The walk follows the base pointers, so the chain up to the root must be complete before
        // a row is filled.
        for (RTTI* r = records[classID]; r != nullptr; r = r->base)
            SetDerivedBit(classID, r->classID);
    }

    void RebuildDerivedMatrix()
    {
        // The row length is the class count, so a new highest ID moves the bits and the whole
        // matrix has to be laid out again. Ten classes need 100 bits, rounded up to 4 words.
        size_t bits = size_t(ClassCount()) * size_t(ClassCount());
        derivedMatrix.assign((bits + 31) / 32, 0u);
        for (int id = 0; id < ClassCount(); ++id)
            if (records[id] != nullptr)
                FillDerivedRow(id);
    }
};

ClassRegistry& GetRegistry()
{
    // Built on first use, so code that runs during static construction in another source file can
    // already reach it.
    static ClassRegistry registry;
    return registry;
}

// ---------------------------------------------------------------------------
// Instance IDs

Mutex& GetObjectLock()
{
    // Guards the ID map, the index by class and the run-time ID counter. The owning thread must be
    // able to take it again: DeleteObjectLocked holds it while the destructor runs, and the
    // destructor locks it once more.
    static Mutex lock;
    return lock;
}

InstanceIDTable& GetIDMap()
{
    static InstanceIDTable map(kMemBaseObject);
    return map;
}

ObjectClassIndex& GetClassIndex();

// The last run-time instance ID handed out; the next one is 2 lower.
int gLastRuntimeInstanceID = 0;

// Both sets of hooks start empty, and each call here tests its hook for null, so objects work
// without scripting or persistent storage.
ScriptingObjectHooks gScriptingHooks = {nullptr, nullptr, nullptr};
PersistentStorageHooks gPersistentHooks = {nullptr, nullptr, nullptr};

std::atomic<bool> gIsPlaying{true};
std::atomic<bool> gDisableImmediateDestruction{false};
// Lets ObjectSurvivalWatch skip its lookup as long as nothing has been destroyed.
std::atomic<uint64_t> gDestroyedObjectCount{0};
} // namespace

// The loaded objects by class, kept beside the map by instance ID (entered
// and left with it, under the object lock): a class with loaded objects has
// a list, and each object knows its list and place, so entering and leaving
// are a step each. A search of a class's objects visits the lists of the
// classes derived from it rather than every loaded object (the level's
// unload and the scripts' searches by type asked for a few of thousands).
class ObjectClassIndex
{
public:
    void Enter(Object* object)
    {
        const int classID = object->GetClassID();
        if (classID < 0)
            return;
        // The table grows to the highest class ID seen so far; the gaps are filled with -1, for no
        // list.
        if (size_t(classID) >= m_ListOfClass.size())
            m_ListOfClass.resize(size_t(classID) + 1, -1);
        int& list = m_ListOfClass[size_t(classID)];
        if (list < 0)
        {
            // The object keeps its list number in 16 bits, so numbers 0 to 65535 are all there can
            // be.
            if (m_Lists.size() > 0xffff)
                return;
            list = int(m_Lists.size());
            m_Lists.push_back({classID, {}});
        }
        std::vector<Object*>& objects = m_Lists[size_t(list)].objects;
        object->m_ClassList = uint16_t(list);
        object->m_ClassListSlot = int32_t(objects.size());
        objects.push_back(object);
    }

    void Leave(Object* object)
    {
        // A negative slot marks an object in no list, so leaving a second time does nothing.
        if (object->m_ClassListSlot < 0)
            return;
        std::vector<Object*>& objects = m_Lists[object->m_ClassList].objects;
        // The last object fills the gap, so nothing has to shift: taking A out of [A, B, C] leaves
        // [C, B] with C's slot now 0. If the object is itself the last, it is written over itself,
        // which is why its slot is set to -1 only at the end.
        Object* last = objects.back();
        objects[size_t(object->m_ClassListSlot)] = last;
        last->m_ClassListSlot = object->m_ClassListSlot;
        objects.pop_back();
        object->m_ClassListSlot = -1;
    }

    template<class F>
    void ForEachDerived(int classID, F f) const
    {
        // The class test is made once per list rather than once per object. The callback must not
        // enter or leave objects, because that would change the vectors being walked.
        for (const List& list : m_Lists)
            if (!list.objects.empty() && Object::IsDerivedFromClassID(list.classID, classID))
                for (Object* object : list.objects)
                    f(object);
    }

private:
    struct List
    {
        int classID;
        std::vector<Object*> objects; // in no order
    };
    // Lists are added but not removed, even when empty, so the list number stored in an object
    // stays valid.
    std::vector<List> m_Lists;
    std::vector<int> m_ListOfClass; // by class ID; -1 for a class without a list
};

namespace
{
ObjectClassIndex& GetClassIndex()
{
    static ObjectClassIndex index;
    return index;
}

// The map by instance ID and the index by class change together.
bool EnterObjectLocked(int instanceID, Object* object)
{
    // If the map refuses the ID, the index is left alone as well, so the two keep agreeing.
    if (!GetIDMap().Insert(instanceID, object))
        return false;
    GetClassIndex().Enter(object);
    return true;
}

void LeaveObjectLocked(Object* object)
{
    const int instanceID = object->GetInstanceID();
    InstanceIDTable& map = GetIDMap();
    // The entry is erased only if it names this very object. One that was refused for a duplicate
    // ID still carries that ID, and must not drop the entry of the object that owns it.
    if (instanceID != 0 && map.Find(instanceID) == object)
        map.Erase(instanceID);
    GetClassIndex().Leave(object);
}
} // namespace

// ---------------------------------------------------------------------------
// Object

Object::~Object()
{
    if (m_ScriptingObject != nullptr)
    {
        // The hook gets the scripting object before the next call releases the handle that pins
        // it.
        if (gScriptingHooks.unlinkTwin != nullptr)
            gScriptingHooks.unlinkTwin(m_ScriptingObject);
        SetCachedScriptingObject(nullptr);
    }

    // Objects are taken out of the map before their destructors run
    // (DeleteObjectInternal); this catches any other path.
    if (m_InstanceID != 0 || m_ClassListSlot >= 0)
    {
        // This also runs after DeleteObjectInternal, since the instance ID stays set. The object
        // then has neither map entry nor slot, and nothing changes.
        Mutex::AutoLock lock(GetObjectLock());
        LeaveObjectLocked(this);
    }
}

void Object::RegisterClass()
{
    // A base of -1 makes this the root, where the walk over base classes ends. Being abstract, it
    // gets no factory.
    RegisterClassType(ClassID(Object), -1, "Object", int(sizeof(Object)), nullptr, true, nullptr, 16, false);
}

int Object::GetRuntimeMemorySize() const
{
    RTTI* rtti = ClassIDToRTTI(GetClassID());
    // The size given at registration, without memory the object holds elsewhere. An unregistered
    // class falls back to the size of Object.
    return rtti != nullptr ? rtti->size : int(sizeof(Object));
}

void Object::TransferWrite(BinaryWriteTransfer&) {}
void Object::TransferRead(BinaryReadTransfer&) {}
void Object::TransferRemap(ReferenceRemapTransfer&) {}
void Object::TransferTypeTree(TypeTreeTransfer&) {}

void SetScriptingObjectHooks(const ScriptingObjectHooks& hooks)
{
    gScriptingHooks = hooks;
}

void Object::SetCachedScriptingObject(ScriptingObjectPtr object)
{
    Mutex::AutoLock lock(GetObjectLock());
    // The old handle is released before a new object is taken, so replacing one leaks no handle.
    // Passing null just releases.
    if (m_ScriptingObject != nullptr)
    {
        if (m_ScriptingHandle != 0 && gScriptingHooks.release != nullptr)
            gScriptingHooks.release(m_ScriptingHandle);
        m_ScriptingHandle = 0;
        m_ScriptingObject = nullptr;
    }
    if (object != nullptr)
    {
        m_ScriptingObject = object;
        // Without a pin hook the pointer is kept with handle 0, which the release above skips.
        m_ScriptingHandle = gScriptingHooks.pin != nullptr ? gScriptingHooks.pin(object) : 0;
    }
}

// ---------------------------------------------------------------------------
// Class registry

void SetHighestClassID(int classID)
{
    ClassRegistry& registry = GetRegistry();
    // Lowering the limit would cut off records in use. The same value passes and merely rebuilds
    // the matrix.
    if (classID < registry.highestClassID)
    {
        ErrorString(Format("The highest class ID can not be lowered to %d (classes up to %d are registered)", classID,
                           registry.highestClassID));
        return;
    }
    registry.highestClassID = classID;
    registry.records.resize(registry.ClassCount(), nullptr);
    registry.RebuildDerivedMatrix();
    GetMessageHandler().SetDirty();
}

int GetHighestClassID()
{
    return GetRegistry().highestClassID;
}

void RegisterClassType(int classID, int baseClassID, const char* name, int size, Object::FactoryFunction* factory,
                       bool isAbstract, RTTI::ConstructFunction* construct, int alignment, bool hasPostLoadSteps)
{
    ClassRegistry& registry = GetRegistry();
    if (classID < 0 || classID > registry.highestClassID)
    {
        ErrorString(Format("ClassID: %d is outside the class registry (highest class ID %d)", classID,
                           registry.highestClassID));
        return;
    }
    // Registering a class again is ignored, and the first record stays.
    if (registry.records[classID] != nullptr)
        return;

    RTTI* base = nullptr;
    if (baseClassID >= 0)
    {
        // The base must be on record already, since its pointer is stored just once, here, and the
        // row of the matrix is filled by following it.
        base = baseClassID <= registry.highestClassID ? registry.records[baseClassID] : nullptr;
        if (base == nullptr)
        {
            ErrorString(Format("ClassID: %d (%s) can not be registered before its base class %d", classID, name,
                               baseClassID));
            return;
        }
    }

    registry.owned.push_back(std::make_unique<RTTI>());
    RTTI* rtti = registry.owned.back().get();
    rtti->base = base;
    // Dropping the factory of an abstract class is what makes Produce return null for it.
    rtti->factory = isAbstract ? nullptr : factory;
    rtti->construct = isAbstract ? nullptr : construct;
    rtti->classID = classID;
    rtti->className = name != nullptr ? name : "";
    rtti->size = size;
    rtti->alignment = alignment;
    rtti->isAbstract = isAbstract;
    // The slot size is computed from the size, alignment and construct function, so those have to
    // be set before this line.
    rtti->storageSlot = ObjectStorageBlock::ComputeSlotSize(*rtti);
    rtti->hasPostLoadSteps = hasPostLoadSteps;
    registry.records[classID] = rtti;
    registry.byName[rtti->className] = classID;
    // One row is enough: bases come first, so no registered class can derive from this one yet.
    registry.FillDerivedRow(classID);
    GetMessageHandler().SetDirty();
}

void RegisterClassCallbacks(int classID, Object::ClassCallback* registerCallback, Object::ClassCallback* initCallback,
                            Object::ClassCallback* cleanupCallback)
{
    ClassRegistry& registry = GetRegistry();
    for (const ClassCallbacks& entry : registry.callbacks)
    {
        if (entry.classID == classID)
        {
            ErrorString(Format("ClassID: %d is already registered. ClassID's have to be unique", classID));
            return;
        }
    }
    registry.callbacks.push_back({classID, registerCallback, initCallback, cleanupCallback, false, false});

    // A class that arrives after the start-up passes is brought up at once.
    if (registry.registrationPassDone)
        CallClassRegistrationCallbacks();
    if (registry.initializationPassDone)
    {
        ClassCallbacks& entry = registry.callbacks.back();
        entry.initialized = true;
        if (entry.initCallback != nullptr)
            entry.initCallback();
    }
}

void CallClassRegistrationCallbacks()
{
    ClassRegistry& registry = GetRegistry();
    // Callbacks may record further classes; walk by index.
    for (size_t i = 0; i < registry.callbacks.size(); ++i)
    {
        if (registry.callbacks[i].registered)
            continue;
        // Marked before the call, so that a nested pass, started when the callback records another
        // class, does not run it twice.
        registry.callbacks[i].registered = true;
        if (Object::ClassCallback* callback = registry.callbacks[i].registerCallback)
            callback();
    }
    registry.registrationPassDone = true;
}

void InitializeAllClasses()
{
    ClassRegistry& registry = GetRegistry();
    registry.RebuildDerivedMatrix();
    for (size_t i = 0; i < registry.callbacks.size(); ++i)
    {
        if (registry.callbacks[i].initialized)
            continue;
        registry.callbacks[i].initialized = true;
        if (Object::ClassCallback* callback = registry.callbacks[i].initCallback)
            callback();
    }
    registry.initializationPassDone = true;
    GetMessageHandler().ResolveCallbacks();
}

void CleanupAllClasses()
{
    ClassRegistry& registry = GetRegistry();
    // Cleanup runs in the reverse of registration order, so a class goes before those recorded
    // ahead of it. Testing before the decrement lets the unsigned index reach 0 without wrapping.
    for (size_t i = registry.callbacks.size(); i-- > 0;)
    {
        if (registry.callbacks[i].initialized && registry.callbacks[i].cleanupCallback != nullptr)
            registry.callbacks[i].cleanupCallback();
    }
    // The table keeps its length and the highest ID stays, so classes can be registered again
    // without setting it anew. RTTI pointers fetched earlier dangle once `owned` is cleared.
    registry.records.assign(registry.records.size(), nullptr);
    registry.owned.clear();
    registry.byName.clear();
    registry.callbacks.clear();
    registry.RebuildDerivedMatrix();
    registry.registrationPassDone = false;
    registry.initializationPassDone = false;
    GetMessageHandler().Cleanup();
}

RTTI* Object::ClassIDToRTTI(int classID)
{
    ClassRegistry& registry = GetRegistry();
    // Null stands both for an ID out of range and for one in range with no class registered.
    if (classID < 0 || classID > registry.highestClassID)
        return nullptr;
    return registry.records[classID];
}

const char* Object::ClassIDToString(int classID)
{
    RTTI* rtti = ClassIDToRTTI(classID);
    // An unknown class gives an empty string rather than null. The returned text belongs to the
    // record and lasts until CleanupAllClasses.
    return rtti != nullptr ? rtti->className.c_str() : "";
}

int Object::StringToClassID(const char* className)
{
    if (className == nullptr)
        return -1;
    ClassRegistry& registry = GetRegistry();
    auto it = registry.byName.find(className);
    return it != registry.byName.end() ? it->second : -1;
}

int Object::GetSuperClassID(int classID)
{
    RTTI* rtti = ClassIDToRTTI(classID);
    // 0 is the answer for an unknown class as well as for one without a base.
    return rtti != nullptr && rtti->base != nullptr ? rtti->base->classID : 0;
}

bool Object::IsDerivedFromClassID(int classID, int baseClassID)
{
    ClassRegistry& registry = GetRegistry();
    int count = registry.ClassCount();
    if (classID < 0 || classID >= count || baseClassID < 0 || baseClassID >= count)
        return false;
    // One bit test replaces the walk up the bases. A registered class counts as derived from
    // itself; the row of an unregistered ID is empty, so it derives from nothing.
    size_t bit = size_t(classID) * size_t(count) + size_t(baseClassID);
    return BitSetTest(registry.derivedMatrix.data(), bit);
}

void Object::FindAllDerivedClasses(int classID, std::vector<int>& out, bool onlyNonAbstract)
{
    ClassRegistry& registry = GetRegistry();
    // Results are appended in rising ID order and include the class itself if it is registered.
    for (int id = 0; id < registry.ClassCount(); ++id)
    {
        RTTI* rtti = registry.records[id];
        if (rtti == nullptr || !IsDerivedFromClassID(id, classID))
            continue;
        if (onlyNonAbstract && rtti->isAbstract)
            continue;
        out.push_back(id);
    }
}

// ---------------------------------------------------------------------------
// Instance IDs

void LockObjectCreation()
{
    // While this is held, other threads can not register, find or delete objects. Each call needs
    // its matching UnlockObjectCreation.
    GetObjectLock().Lock();
}

void UnlockObjectCreation()
{
    GetObjectLock().Unlock();
}

Object* AllocateRuntimeInstanceID(Object* object)
{
    if (object == nullptr)
        return nullptr;
    Mutex::AutoLock lock(GetObjectLock());
    // Run-time IDs are negative and even, -2, then -4 and so on, apart from the positive ones that
    // persistent storage reads. Stopping here keeps the next ID above the reserved key.
    if (gLastRuntimeInstanceID <= InstanceIDMap::kDeletedKey + 2)
    {
        FatalErrorString("Out of run-time instance IDs");
        return object;
    }
    gLastRuntimeInstanceID -= 2;
    object->SetInstanceIDInternal(gLastRuntimeInstanceID);
    EnterObjectLocked(gLastRuntimeInstanceID, object);
    return object;
}

namespace
{
// RegisterInstanceID with the object lock held.
bool RegisterInstanceIDLocked(Object* object)
{
    int instanceID = object->GetInstanceID();
    if (InstanceIDMap::IsReservedKey(instanceID))
    {
        ErrorString(Format("Instance ID %d can not name an object", instanceID));
        return false;
    }
    // An object that already stands in the map under its own ID counts as registered, and is not
    // entered into the index twice.
    if (EnterObjectLocked(instanceID, object) || GetIDMap().Find(instanceID) == object)
        return true;
    ErrorString(Format("Instance ID %d is already used by another object", instanceID));
    return false;
}
} // namespace

bool Object::RegisterInstanceID(Object* object)
{
    if (object == nullptr)
        return false;
    Mutex::AutoLock lock(GetObjectLock());
    return RegisterInstanceIDLocked(object);
}

void Object::RegisterInstanceIDs(Object** objects, size_t count)
{
    // One lock serves the whole batch.
    Mutex::AutoLock lock(GetObjectLock());
    InstanceIDTable& map = GetIDMap();
    ObjectClassIndex& index = GetClassIndex();
    // Runs of free IDs are entered a step each; anything else takes the checks.
    for (size_t first = 0; first < count;)
    {
        // The run stops at index i, and the objects before it are in the map but not yet in the
        // index by class. With five objects and the third one's ID taken, i is 2: the first two
        // are indexed, the third is checked alone, and the next run starts at 3.
        const size_t i = map.InsertFreeRun(objects, first, count);
        for (size_t entered = first; entered < i; ++entered)
            index.Enter(objects[entered]);
        first = i + 1;
        if (i >= count || objects[i] == nullptr || EnterObjectLocked(objects[i]->GetInstanceID(), objects[i]))
            continue;
        if (!RegisterInstanceIDLocked(objects[i]))
        {
            // The lock is already held, so the internal form is used. The null left in the array
            // tells the caller that the object is gone.
            DeleteObjectInternal(objects[i]);
            objects[i] = nullptr;
        }
    }
}

void Object::FindLoadedObjects(const int* instanceIDs, size_t count, Object** out)
{
    // Holding the lock across the loop makes all answers come from the same moment.
    Mutex::AutoLock lock(GetObjectLock());
    const InstanceIDTable& map = GetIDMap();
    for (size_t i = 0; i < count; ++i)
        out[i] = map.Find(instanceIDs[i]);
}

Object* Object::FindLoadedObject(int instanceID)
{
    // The lock covers just the lookup. The caller has to make sure that nothing deletes the object
    // while it is in use.
    Mutex::AutoLock lock(GetObjectLock());
    return GetIDMap().Find(instanceID);
}

int Object::GetLoadedObjectCount()
{
    Mutex::AutoLock lock(GetObjectLock());
    return int(GetIDMap().Size());
}

int Object::FindAllDerivedObjectIDs(int classID, std::vector<int>* out, bool sorted)
{
    Mutex::AutoLock lock(GetObjectLock());
    int count = 0;
    // A count, or an answer in ID order, comes from the lists by class; an
    // answer in the map's order from the map.
    if (out == nullptr || sorted)
    {
        GetClassIndex().ForEachDerived(classID, [&](Object* object) {
            ++count;
            if (out != nullptr)
                out->push_back(object->GetInstanceID());
        });
        // `out` is appended to, so only the new tail is sorted: with 3 entries before and 2 found,
        // positions 3 and 4 are ordered and the first three stay put.
        if (out != nullptr)
            std::sort(out->end() - count, out->end());
        return count;
    }
    GetIDMap().ForEach([&](int instanceID, Object* object) {
        if (object != nullptr && IsDerivedFromClassID(object->GetClassID(), classID))
        {
            ++count;
            out->push_back(instanceID);
        }
    });
    return count;
}

namespace
{
// The objects of the class and those derived from it, from the lists by
// class, appended to `out` when given; their number. Under the object lock.
int AppendFromClassIndex(int classID, std::vector<Object*>* out)
{
    int count = 0;
    GetClassIndex().ForEachDerived(classID, [&](Object* object) {
        ++count;
        if (out != nullptr)
            out->push_back(object);
    });
    return count;
}
} // namespace

int Object::FindAllDerivedObjects(int classID, std::vector<Object*>* out, bool sorted)
{
    Mutex::AutoLock lock(GetObjectLock());
    int count = 0;
    if (out == nullptr || sorted)
    {
        // The class lists are in no order, so the appended part is sorted by instance ID
        // afterwards.
        count = AppendFromClassIndex(classID, out);
        if (out != nullptr)
            std::sort(out->end() - count, out->end(),
                      [](Object* a, Object* b) { return a->GetInstanceID() < b->GetInstanceID(); });
        return count;
    }
    GetIDMap().ForEach([&](int, Object* object) {
        if (object != nullptr && IsDerivedFromClassID(object->GetClassID(), classID))
        {
            ++count;
            out->push_back(object);
        }
    });
    return count;
}

int Object::FindAllDerivedObjectsUnordered(int classID, std::vector<Object*>& out)
{
    Mutex::AutoLock lock(GetObjectLock());
    // The order shifts whenever an object leaves a list and the last one takes its place, so
    // callers can not rely on it.
    return AppendFromClassIndex(classID, &out);
}

void SetPersistentStorageHooks(const PersistentStorageHooks& hooks)
{
    gPersistentHooks = hooks;
}

Object* ReadObjectFromPersistentStorage(int instanceID)
{
    // Only positive IDs can name stored objects; run-time IDs are negative, and 0 is the null
    // reference.
    if (instanceID <= 0 || gPersistentHooks.readObject == nullptr)
        return nullptr;
    return gPersistentHooks.readObject(instanceID);
}

Object* PPtrResolve(int instanceID)
{
    if (instanceID == 0)
        return nullptr;
    // A miss may load the object. The object lock taken for the lookup is free again by the time
    // the storage hook runs.
    Object* object = Object::FindLoadedObject(instanceID);
    return object != nullptr ? object : ReadObjectFromPersistentStorage(instanceID);
}

Object* InstanceIDToObjectThreadSafe(int instanceID)
{
    if (instanceID == 0)
        return nullptr;
    if (Thread::CurrentThreadIsMainThread())
    {
        Object* object = Object::FindLoadedObject(instanceID);
        return object != nullptr ? object : ReadObjectFromPersistentStorage(instanceID);
    }
    // Off the main thread a miss goes to the threaded read hook instead, and without that hook the
    // result is null.
    Object* object = Object::FindLoadedObject(instanceID);
    if (object == nullptr && instanceID > 0 && gPersistentHooks.readObjectThreaded != nullptr)
        object = gPersistentHooks.readObjectThreaded(instanceID);
    return object;
}

// ---------------------------------------------------------------------------
// Destruction

void DeleteObjectInternal(Object* object)
{
    // The caller must hold the object lock; DeleteObjectLocked takes it for callers that do not.
    if (object == nullptr)
        return;
    // Leave the map first, so nothing finds the object while its destructors run.
    LeaveObjectLocked(object);

    // Raised after the object has left the map and under the same lock, so a watch that sees the
    // new count can no longer find the object.
    gDestroyedObjectCount.fetch_add(1, std::memory_order_relaxed);
    // Label, storage and class record are read now, because the object can not be asked once its
    // destructor has run.
    MemLabelId label = object->GetMemoryLabel();
    ObjectStorageBlock* storage = object->m_Storage;
    const RTTI* rtti = storage != nullptr ? Object::ClassIDToRTTI(object->GetClassID()) : nullptr;
    // Gives the start of the most derived object, which is the address that was allocated even
    // where the Object part lies further in. It needs the dynamic type, so it has to come before
    // the destructor.
    void* block = dynamic_cast<void*>(object);
    object->~Object();
    // An object from a block gives back its reference, and the memory goes with the whole block.
    // If its class record is gone, the size is 0 and the reference is still dropped.
    if (storage != nullptr)
        storage->Free(block, rtti != nullptr ? size_t(rtti->size) : 0);
    else
        FreeWithLabel(block, label);
}

// ---------------------------------------------------------------------------
// Object storage blocks

namespace
{
const size_t kStorageAlignment = ObjectStorageBlock::kAlignment;

size_t AlignUp(size_t value, size_t alignment)
{
    // Works for powers of two only: 50 aligned to 16 is 65 with the low four bits cleared, which
    // is 64.
    return (value + alignment - 1) & ~(alignment - 1);
}

const size_t kStorageHeader = ObjectStorageBlock::HeaderSize();
} // namespace

namespace
{
// The loader's hold on a block: while it lasts, the block counts every object
// it may yet make, so Take needs no atomic step; Release gives back those
// that were not made.
const int kLoaderHold = 1 << 30;
} // namespace

ObjectStorageBlock::ObjectStorageBlock(size_t capacity, MemLabelId label)
    : m_References(kLoaderHold), m_Capacity(capacity), m_Used(0), m_Taken(0), m_Label(label)
{
}

ObjectStorageBlock* ObjectStorageBlock::Create(size_t bytes, MemLabelId label)
{
    // Every slot takes at least kDefaultMemoryAlignment bytes: a block of at
    // most this size can never take as many objects as the loader's hold counts.
    const size_t kMaxBytes = size_t(kLoaderHold - kStorageAlignment) * kDefaultMemoryAlignment;
    // A larger request is cut to the limit, so the capacity can be less than what was asked for.
    bytes = AlignUp(std::min(bytes, kMaxBytes), kStorageAlignment);
    // Header and slots share one allocation, with the slots starting right after the header.
    void* memory = AllocateWithLabel(kStorageHeader + bytes, kStorageAlignment, label, kAllocateOptionNone, __FILE__, __LINE__);
    ObjectStorageBlock* block = new (memory) ObjectStorageBlock(bytes, label);
    // Room not yet handed out is off limits to the sanitizer.
    ORDEL_POISON(static_cast<char*>(memory) + kStorageHeader, bytes);
    return block;
}

size_t ObjectStorageBlock::ComputeSlotSize(const RTTI& rtti)
{
    // 0 marks a class that can not live in a block: it has no in-place constructor, as with
    // abstract classes, or needs a stricter alignment than the block provides.
    if (rtti.construct == nullptr || rtti.size <= 0 || rtti.alignment <= 0 || size_t(rtti.alignment) > kStorageAlignment)
        return 0;
    // Rounding up keeps the next slot aligned: a size of 100 at an alignment of 16 takes 112
    // bytes.
    return AlignUp(size_t(rtti.size), std::max<size_t>(size_t(rtti.alignment), kDefaultMemoryAlignment));
}

Object* Object::Produce(int classID, int instanceID, MemLabelId label, ObjectCreationMode mode,
                        ObjectStorageBlock* storage)
{
    RTTI* rtti = ClassIDToRTTI(classID);
    return rtti != nullptr ? Produce(*rtti, instanceID, label, mode, storage) : nullptr;
}

Object* Object::Produce(const RTTI& rtti, int instanceID, MemLabelId label, ObjectCreationMode mode,
                        ObjectStorageBlock* storage)
{
    if (rtti.factory == nullptr)
        return nullptr;
    Object* object = nullptr;
    // The block is optional. Without one, or when it hands out no memory, the factory makes the
    // object in an allocation of its own.
    if (void* memory = storage != nullptr ? storage->Take(rtti) : nullptr)
    {
        object = rtti.construct(memory, label, mode);
        // DeleteObjectInternal reads this to decide whether the memory goes back to the block or
        // to the allocator.
        object->m_Storage = storage;
    }
    else
        object = rtti.factory(label, mode);
    if (object == nullptr)
        return nullptr;
    // An ID of 0 asks for a fresh run-time ID, which is registered at once.
    if (instanceID == 0)
        AllocateRuntimeInstanceID(object);
    else
    {
        object->SetInstanceIDInternal(instanceID);
        // An object made off the main thread keeps its ID but is not entered in the map. Lookups
        // miss it until it is registered, for instance in a batch by RegisterInstanceIDs.
        if (mode != kCreateObjectFromNonMainThread && !RegisterInstanceID(object))
        {
            // The ID is unusable; the object must not keep it.
            object->SetInstanceIDInternal(0);
            DeleteObjectLocked(object);
            return nullptr;
        }
    }
    return object;
}

void ObjectStorageBlock::Free(void* memory, size_t size)
{
    // A destroyed object's bytes stay dead until the block goes.
    ORDEL_POISON(memory, size);
    Drop(1);
}

void ObjectStorageBlock::Release()
{
    // If 3 objects were taken, this drops all but 3 of the hold, leaving one reference for each.
    // Objects destroyed earlier have dropped theirs already, and if all are gone the block is
    // freed here.
    Drop(kLoaderHold - m_Taken);
}

void ObjectStorageBlock::Drop(int references)
{
    // fetch_sub returns the count from before, so equality means it has just reached zero, and
    // exactly one caller sees that. The acquire-release order makes other threads' last writes to
    // the block visible before it is freed.
    if (m_References.fetch_sub(references, std::memory_order_acq_rel) != references)
        return;
    // The label is copied out because the destructor ends the members. The poisoning is lifted
    // before the memory returns to the allocator, which may hand it out again.
    const MemLabelId label = m_Label;
    void* memory = this;
    ORDEL_UNPOISON(static_cast<char*>(memory) + kStorageHeader, m_Capacity);
    this->~ObjectStorageBlock();
    FreeWithLabel(memory, label);
}

void DeleteObjectLocked(Object* object)
{
    if (object == nullptr)
        return;
    // The destructors run with the lock held, so other threads wait for them before they can look
    // up or register objects.
    Mutex::AutoLock lock(GetObjectLock());
    DeleteObjectInternal(object);
}

void DestroySingleObject(Object* object)
{
    if (object == nullptr)
        return;
    // Storage is told while the object is still whole and findable, and before this function takes
    // the object lock.
    if (object->IsPersistent() && gPersistentHooks.objectDestroyed != nullptr)
        gPersistentHooks.objectDestroyed(*object);
    DeleteObjectLocked(object);
}

uint64_t GetDestroyedObjectCount()
{
    return gDestroyedObjectCount.load(std::memory_order_relaxed);
}

bool ObjectSurvivalWatch::IsGone()
{
    uint64_t count = GetDestroyedObjectCount();
    // As long as nothing at all was destroyed, the watched object must still be there, and neither
    // the lock nor the map is needed.
    if (count == m_DestroyedCount)
        return false;
    m_DestroyedCount = count;
    // The pointer is compared but not followed, since the object may be freed already. The
    // comparison also catches an ID that now names another object.
    return Object::FindLoadedObject(m_InstanceID) != m_Object;
}

// ---------------------------------------------------------------------------
// Global flags

bool IsPlaying()
{
    // Relaxed order is enough for a flag that stands alone; reading it does not order access to
    // other data.
    return gIsPlaying.load(std::memory_order_relaxed);
}

void SetIsPlaying(bool playing)
{
    gIsPlaying.store(playing, std::memory_order_relaxed);
}

void SetDisableImmediateDestruction(bool disable)
{
    gDisableImmediateDestruction.store(disable, std::memory_order_relaxed);
}

bool IsImmediateDestroyDisallowed()
{
    return gDisableImmediateDestruction.load(std::memory_order_relaxed);
}
