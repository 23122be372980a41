#pragma once

// The root of every engine object, the class registry and instance IDs.
//
// Every engine object has a numeric class (ClassIDs.h) entered once in the
// class registry, and an instance ID that names it everywhere: in the
// instance-ID map, in object references inside files and in managed wrappers.
// Objects loaded from files get positive IDs from the persistent manager;
// objects made at run time get negative even IDs counting down by 2.
//
// Objects are allocated with their memory label (NewObject, Object::Produce)
// and destroyed through the object system (DestroySingleObject), never with
// delete.

#include "Runtime/Allocator/AddressPoisoning.h"
#include "Runtime/Allocator/MemoryManager.h"
#include "Runtime/BaseClasses/ClassIDs.h"
#include "Runtime/BaseClasses/ObjectDefines.h"

#include <atomic>
#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

class Object;
class BinaryWriteTransfer;
class BinaryReadTransfer;
class ReferenceRemapTransfer;
class TypeTreeTransfer;

// What the class factories are told about the object they make.
enum ObjectCreationMode
{
    kCreateObjectDefault = 0,
    // Made for reading, possibly on the loading thread: Produce does not enter
    // an object with a given instance ID in the instance-ID map; the loader
    // does that (Object::RegisterInstanceID) when it hands the object over.
    kCreateObjectFromNonMainThread = 1
};

// Bits of the mode passed to Object::PostLoad.
enum PostLoadMode
{
    kPostLoadReapply = 0,         // fields were written in place; re-apply them
    kPostLoadFromFile = 1,        // just read from a file
    kPostLoadThreadedDone = 2,    // PostLoadThreaded already ran on the loading thread
    kPostLoadCreated = 4,         // created at run time (factory, AddComponent, cloning)
    kPostLoadActivate = 8         // its game object was activated
};

// The 4-bit hide-flag nibble of an object.
enum HideFlags
{
    kHideInHierarchy = 1,
    kHideInspector = 2,
    kDontSave = 4,
    kNotEditable = 8,
    kHideAndDontSave = kHideInHierarchy | kDontSave | kNotEditable // 13: hidden internal objects
};

// A class's record in the registry.
struct RTTI
{
    typedef Object* FactoryFunction(MemLabelId label, ObjectCreationMode mode);
    // Constructs an object of the class in memory the caller provides (at
    // least `size` bytes aligned to `alignment`).
    typedef Object* ConstructFunction(void* memory, MemLabelId label, ObjectCreationMode mode);

    RTTI* base;              // null for Object
    FactoryFunction* factory; // null for abstract classes
    ConstructFunction* construct; // null for abstract classes and classes registered without one
    int classID;
    std::string className;
    int size;                // instance size in bytes
    int alignment;           // instance alignment in bytes
    bool isAbstract;
    size_t storageSlot;      // ObjectStorageBlock::SlotSize, worked out at registration
    // False when the class overrides none of PostLoad, PostLoadThreaded and
    // CheckConsistency: a load then skips those steps for its objects.
    bool hasPostLoadSteps;
};

// Storage for the objects of one load: a single block of memory that the
// loader's objects are made in one after another, each at its class's size
// and alignment, in place of one heap block per object. Objects made in it
// are destroyed one by one as any other (DestroySingleObject); the block is
// freed once the last of them is gone and the loader has let go of it. One
// surviving object keeps the whole block. Filled by one thread at a time;
// objects may be destroyed from any thread.
class ObjectStorageBlock
{
public:
    // A block with room for `bytes` (the sum of SlotSize over the classes to
    // be made), taken under the label. The caller holds it until Release.
    static ObjectStorageBlock* Create(size_t bytes, MemLabelId label);
    // The room one object of the class takes in a block; 0 for classes that
    // cannot be made in one (abstract, no in-place constructor, alignment
    // above 64).
    static size_t SlotSize(const RTTI& rtti) { return rtti.storageSlot; }
    // The same worked out from the class's size and alignment (once, when
    // the class is registered).
    static size_t ComputeSlotSize(const RTTI& rtti);
    // The loader's hold ends.
    void Release();
    // The block's own record sits in front of the objects, which start at
    // this alignment (classes that need more get heap blocks).
    enum : size_t { kAlignment = 64 };
    static constexpr size_t HeaderSize();

    size_t GetCapacity() const { return m_Capacity; }
    size_t GetUsed() const { return m_Used; }

private:
    friend class Object;
    friend void DeleteObjectInternal(Object* object);

    ObjectStorageBlock(size_t capacity, MemLabelId label);
    // The memory for one object of the class; null when the block is full.
    // Needs no check of the count against the loader's hold: the capacity
    // is bounded so that it cannot take that many slots (see Create).
    void* Take(const RTTI& rtti);
    // An object made in the block was destroyed; its `size` bytes are dead.
    void Free(void* memory, size_t size);
    // Gives up references; the last one frees the block.
    void Drop(int references);

    // One per live object, and while the loader holds the block one for each
    // object it may still make (see kLoaderHold).
    std::atomic<int> m_References;
    size_t m_Capacity;
    size_t m_Used;
    int m_Taken; // objects made in the block
    MemLabelId m_Label;
};

// The managed twin of an object, as the scripting bridge sees it.
typedef void* ScriptingObjectPtr;
typedef uint32_t ScriptingGCHandle;

// Installed by the scripting bridge. pin makes a pinned GC handle for a
// managed object; release frees it; unlinkTwin is called when the native
// object is destroyed while it still has a twin, so the managed side can
// forget its native pointer (later calls through it raise a null-reference
// exception). Without hooks the twin's address is kept with handle 0.
struct ScriptingObjectHooks
{
    ScriptingGCHandle (*pin)(ScriptingObjectPtr object);
    void (*release)(ScriptingGCHandle handle);
    void (*unlinkTwin)(ScriptingObjectPtr object);
};
void SetScriptingObjectHooks(const ScriptingObjectHooks& hooks);

class Object
{
public:
    typedef RTTI::FactoryFunction FactoryFunction;
    typedef void ClassCallback();

    // Every class's registration machinery (see ObjectDefines.h); Object is the
    // root, so its own is written out.
    static int GetClassIDStatic() { return ClassID(Object); }
    static const char* GetClassStringStatic() { return "Object"; }
    static const char* GetTypeString() { return "Object"; }
    static const char* GetPPtrTypeString() { return "PPtr<Object>"; }
    enum { kIsAbstractClass = 1 };
    static void RegisterClass();

    Object(MemLabelId label, ObjectCreationMode)
        : m_InstanceID(0), m_MemLabel(label), m_ScriptingObject(nullptr), m_ScriptingHandle(0), m_HideFlags(0),
          m_IsPersistent(0), m_UserFlag(0), m_ClassList(0), m_ClassListSlot(-1), m_Storage(nullptr)
    {
    }

    // Virtual operations, in the order every engine class overrides them.
    virtual ~Object();
    // After loading (mode bit 1), the loading-thread step (2), creation at run
    // time (4), activation (8) or a re-apply of fields written in place (0).
    virtual void PostLoad(int mode) {}
    // The part of post-loading that runs on the loading thread.
    virtual void PostLoadThreaded() {}
    // Repairs serialized fields after loading.
    virtual void CheckConsistency() {}
    // Every serialized field to its default value.
    virtual void Reset() {}
    // Reset that depends on where the object is created (script "Reset").
    virtual void ResetForContext() {}
    // The name; empty for plain objects.
    virtual const char* GetName() const { return ""; }
    virtual void SetName(const char* name) {}
    // Called on the destination of a serialized copy before its post-load.
    virtual void ClearAfterCopy() {}
    // True for objects the unused-asset collection never follows.
    virtual bool ShouldIgnoreInGarbageDependencyTracking() { return false; }
    virtual int GetClassID() const { return ClassID(Object); }
    virtual void SetHideFlags(int flags) { m_HideFlags = flags & 15; }
    virtual int GetRuntimeMemorySize() const;
    // True for script behaviours.
    virtual bool IsScriptBehaviour() const { return false; }
    // The four transfer entry points: each runs the class's Transfer template
    // with one archive; a class's Transfer first calls its base class's.
    virtual void TransferWrite(BinaryWriteTransfer& transfer);
    virtual void TransferRead(BinaryReadTransfer& transfer);
    virtual void TransferRemap(ReferenceRemapTransfer& transfer);
    virtual void TransferTypeTree(TypeTreeTransfer& transfer);

    template<class TransferFunction>
    void Transfer(TransferFunction& transfer) {}

    int GetInstanceID() const { return m_InstanceID; }
    // Only for the code that gives objects their identity (Produce, the
    // persistent manager); the object must not be in the instance-ID map.
    void SetInstanceIDInternal(int instanceID) { m_InstanceID = instanceID; }

    int GetHideFlags() const { return m_HideFlags; }
    MemLabelId GetMemoryLabel() const { return m_MemLabel; }
    const char* GetClassName() const { return ClassIDToString(GetClassID()); }

    // True for objects that belong to a file of the persistent manager.
    bool IsPersistent() const { return m_IsPersistent; }
    void SetIsPersistent(bool persistent) { m_IsPersistent = persistent; }

    bool IsDerivedFrom(int classID) const { return IsDerivedFromClassID(GetClassID(), classID); }
    template<class T>
    bool IsDerivedFrom() const { return IsDerivedFrom(T::GetClassIDStatic()); }

    // The managed twin: its address and the pinned handle that keeps it.
    ScriptingObjectPtr GetCachedScriptingObject() const { return m_ScriptingObject; }
    ScriptingGCHandle GetScriptingGCHandle() const { return m_ScriptingHandle; }
    // Links the object to its managed twin, pinning it, or with null frees the
    // handle and clears both. Runs under the object-creation lock.
    void SetCachedScriptingObject(ScriptingObjectPtr object);

    // Class registry queries.
    static RTTI* ClassIDToRTTI(int classID);
    // Registered class name; empty for IDs that are not registered.
    static const char* ClassIDToString(int classID);
    // Class ID of a registered name; -1 when none.
    static int StringToClassID(const char* className);
    static int StringToClassID(const std::string& className) { return StringToClassID(className.c_str()); }
    // Base class ID; 0 for the root class and for unknown IDs.
    static int GetSuperClassID(int classID);
    // Whether the class is the base class or derives from it (one bit of the
    // derived-from matrix); false for IDs outside the registry.
    static bool IsDerivedFromClassID(int classID, int baseClassID);
    // Appends every registered class derived from the class (the class itself
    // included); class 0 lists every registered class.
    static void FindAllDerivedClasses(int classID, std::vector<int>& out, bool onlyNonAbstract = false);
    // Number of live objects whose class derives from the class; their
    // instance IDs or addresses are appended when a vector is given, in
    // instance-ID order when sorted.
    static int FindAllDerivedObjectIDs(int classID, std::vector<int>* out, bool sorted = false);
    static int FindAllDerivedObjects(int classID, std::vector<Object*>* out, bool sorted = false);
    // The same objects appended in no order to rely on, from the lists by
    // class: for a caller that keeps only a few and sorts those itself.
    static int FindAllDerivedObjectsUnordered(int classID, std::vector<Object*>& out);
    // Number of live objects in the instance-ID map.
    static int GetLoadedObjectCount();

    // The live object with that instance ID, or null; never loads.
    static Object* FindLoadedObject(int instanceID);
    // Makes an object of a registered class. Instance ID 0 gives it a new
    // run-time ID; another ID is taken as given and entered in the map
    // (except in mode kCreateObjectFromNonMainThread). Null for classes that
    // are not registered or are abstract.
    // With `storage` the object is made in that block when it has room.
    static Object* Produce(int classID, int instanceID = 0, MemLabelId label = kMemBaseObject,
                           ObjectCreationMode mode = kCreateObjectDefault, ObjectStorageBlock* storage = nullptr);
    // The same for a class whose record the caller holds (a loader making
    // many objects of few classes).
    static Object* Produce(const RTTI& rtti, int instanceID, MemLabelId label, ObjectCreationMode mode,
                           ObjectStorageBlock* storage);
    // Produce as a loader makes an object it is about to read, inline: under
    // the instance ID, not entered in the map (kCreateObjectFromNonMainThread),
    // with the base label, in the block when it has room.
    static Object* ProduceForRead(const RTTI& rtti, int instanceID, ObjectStorageBlock* storage);
    // Enters an object that already carries its instance ID in the map;
    // false (with an error) when the ID is 0, reserved or taken by another object.
    static bool RegisterInstanceID(Object* object);

    // The same for many objects at once, under one lock (a file's objects
    // after loading): an object whose ID is refused is reported like above,
    // deleted, and its entry set to null.
    static void RegisterInstanceIDs(Object** objects, size_t count);
    // FindLoadedObject for many IDs under one lock.
    static void FindLoadedObjects(const int* instanceIDs, size_t count, Object** out);

protected:
    // Object-level flag bits free for derived classes (EditorExtension uses one).
    bool GetUserFlag() const { return m_UserFlag; }
    void SetUserFlag(bool value) { m_UserFlag = value; }

private:
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    friend void DeleteObjectInternal(Object* object);
    friend class ObjectClassIndex;

    int m_InstanceID;
    MemLabelId m_MemLabel;
    ScriptingObjectPtr m_ScriptingObject;
    ScriptingGCHandle m_ScriptingHandle;
    uint8_t m_HideFlags : 4;
    uint8_t m_IsPersistent : 1;
    uint8_t m_UserFlag : 1;
    // Its place in the registry's objects of its class while it is loaded
    // (slot -1 when it is not).
    uint16_t m_ClassList;
    int32_t m_ClassListSlot;
    // The block the object was made in; null for an object of its own heap block.
    ObjectStorageBlock* m_Storage;
};

constexpr size_t ObjectStorageBlock::HeaderSize()
{
    return (sizeof(ObjectStorageBlock) + kAlignment - 1) & ~size_t(kAlignment - 1);
}

inline void* ObjectStorageBlock::Take(const RTTI& rtti)
{
    const size_t slot = rtti.storageSlot;
    if (slot == 0)
        return nullptr;
    const size_t alignment = size_t(rtti.alignment) > size_t(kDefaultMemoryAlignment) ? size_t(rtti.alignment)
                                                                                       : size_t(kDefaultMemoryAlignment);
    // Both terms are far below overflow: m_Used is at most the capacity, a
    // slot at most an int.
    const size_t start = (m_Used + alignment - 1) & ~(alignment - 1);
    if (start + slot > m_Capacity)
        return nullptr;
    m_Used = start + slot;
    ++m_Taken;
    char* memory = reinterpret_cast<char*>(this) + HeaderSize() + start;
    ORDEL_UNPOISON(memory, slot);
    return memory;
}

inline Object* Object::ProduceForRead(const RTTI& rtti, int instanceID, ObjectStorageBlock* storage)
{
    void* memory = storage != nullptr ? storage->Take(rtti) : nullptr;
    if (memory == nullptr)
        return Produce(rtti, instanceID, kMemBaseObject, kCreateObjectFromNonMainThread, nullptr);
    Object* object = rtti.construct(memory, kMemBaseObject, kCreateObjectFromNonMainThread);
    object->m_Storage = storage;
    object->m_InstanceID = instanceID;
    return object;
}

// Class registration. RegisterClassType enters one class record; its base
// must already be registered (Object, with base -1, is the only root). A
// second call for a registered class does nothing.
void RegisterClassType(int classID, int baseClassID, const char* name, int size,
                       Object::FactoryFunction* factory, bool isAbstract,
                       RTTI::ConstructFunction* construct = nullptr, int alignment = 16,
                       bool hasPostLoadSteps = true);
// Records a class's callbacks: the registration callback (enters the class and
// its bases with RegisterClassType), the initialisation callback (run once
// after every class is registered, before any level data is read) and the
// clean-up callback (run at shutdown). Registering an ID twice is refused with
// "ClassID: %d is already registered. ClassID's have to be unique". After the
// start-up passes have run, the callbacks of a late class run at once.
void RegisterClassCallbacks(int classID, Object::ClassCallback* registerCallback,
                            Object::ClassCallback* initCallback, Object::ClassCallback* cleanupCallback);
// The largest class ID the registry sizes its tables for.
void SetHighestClassID(int classID);
int GetHighestClassID();
// One engine class of the start-up list: its ID and its registrar
// (TYPE::ClassRegistrar, which enters the class and returns the ID).
struct ClassRegistrarEntry
{
    int classID;
    int (*registrar)();  // null where the class's module is not part of the program
};
// Sets the highest class ID to 221 and calls the registrar of every engine
// class of the installed list in its order, then their registration
// callbacks. Until a program installs its own list (the player installs the
// full one), the list holds the classes of this module.
void RegisterAllClasses();
// Installs the class list RegisterAllClasses walks; the entries must outlive
// every later call. Null restores this module's own list.
void SetClassRegistrars(const ClassRegistrarEntry* entries, size_t count);
// Runs every recorded registration callback that has not run yet.
void CallClassRegistrationCallbacks();
// Builds the derived-from matrix, runs the initialisation callbacks and
// resolves the message handler tables.
void InitializeAllClasses();
// Runs the clean-up callbacks (last registered first) and empties the
// registry and the message handler tables.
void CleanupAllClasses();

// Gives a run-time object the next negative even instance ID and enters it in
// the instance-ID map under the object lock; returns the object.
Object* AllocateRuntimeInstanceID(Object* object);
template<class T>
inline T* AllocateRuntimeInstanceID(T* object)
{
    AllocateRuntimeInstanceID(static_cast<Object*>(object));
    return object;
}

// Resolves an instance ID on any thread. The main thread resolves as usual
// (loading if needed); other threads get the object if it is in memory, or
// else what the persistent manager's threaded read produces.
Object* InstanceIDToObjectThreadSafe(int instanceID);

// The global object lock: object creation, destruction and twin linking.
void LockObjectCreation();
void UnlockObjectCreation();

// Runs the object's virtual destructor and frees it with its memory label.
// The caller holds the object lock.
void DeleteObjectInternal(Object* object);
// DeleteObjectInternal under the object lock; nothing for null.
void DeleteObjectLocked(Object* object);
// Destroys one object at once: a persistent object is first removed from the
// persistent manager, then it is deleted under the object lock. Null is ignored.
void DestroySingleObject(Object* object);

// Number of objects destroyed so far (only ever grows).
uint64_t GetDestroyedObjectCount();

// Tells whether an object is still alive after running code that may destroy
// it (script callbacks): cheap while no object at all was destroyed.
class ObjectSurvivalWatch
{
public:
    explicit ObjectSurvivalWatch(Object& object)
        : m_Object(&object), m_InstanceID(object.GetInstanceID()), m_DestroyedCount(GetDestroyedObjectCount()) {}
    bool IsGone();

private:
    Object* m_Object;
    int m_InstanceID;
    uint64_t m_DestroyedCount;
};

// Hooks the persistent manager installs.
struct PersistentStorageHooks
{
    // Loads the object with that positive instance ID (main thread).
    Object* (*readObject)(int instanceID);
    // The same from another thread.
    Object* (*readObjectThreaded)(int instanceID);
    // A persistent object is being destroyed.
    void (*objectDestroyed)(Object& object);
};
void SetPersistentStorageHooks(const PersistentStorageHooks& hooks);
// Loads the object from its file via the persistent manager. Null for an ID
// <= 0, without a persistent manager, or if loading fails.
Object* ReadObjectFromPersistentStorage(int instanceID);

// True while the player is in play mode (always, in the running player).
bool IsPlaying();
void SetIsPlaying(bool playing);

// While set, immediate destruction of objects is refused (physics callbacks).
void SetDisableImmediateDestruction(bool disable);
bool IsImmediateDestroyDisallowed();

// Allocates an object of class T with its memory label and constructs it. It
// has no instance ID yet (AllocateRuntimeInstanceID, or Produce instead).
template<class T>
inline T* NewObject(MemLabelId label = kMemBaseObject, ObjectCreationMode mode = kCreateObjectDefault)
{
    void* memory = AllocateWithLabel(sizeof(T), alignof(T) > 16 ? alignof(T) : 16, label, kAllocateOptionNone, __FILE__, __LINE__);
    return new (memory) T(label, mode);
}

// A new run-time object as code makes it: allocated, given a run-time
// instance ID, reset and post-loaded in creation mode (4).
template<class T>
inline T* CreateObjectFromCode(MemLabelId label = kMemBaseObject)
{
    T* object = AllocateRuntimeInstanceID(NewObject<T>(label));
    object->Reset();
    object->PostLoad(kPostLoadCreated);
    return object;
}

// The class test of an object: the object when it is of class T or derives
// from it, otherwise null (null stays null).
template<class T>
inline T* dynamic_pptr_cast(Object* object)
{
    return object != nullptr && object->IsDerivedFrom(T::GetClassIDStatic()) ? static_cast<T*>(object) : nullptr;
}

// Whether T or a class between Object and T overrides a post-load step: a
// member named through T has Object's type only when none declares it again.
template<class T>
constexpr bool ClassHasPostLoadSteps()
{
    return !std::is_same<decltype(&T::PostLoad), void (Object::*)(int)>::value ||
           !std::is_same<decltype(&T::PostLoadThreaded), void (Object::*)()>::value ||
           !std::is_same<decltype(&T::CheckConsistency), void (Object::*)()>::value;
}

// The factory a class registers: null for abstract classes.
template<class T, bool Abstract = (T::kIsAbstractClass != 0)>
struct ObjectFactory
{
    static Object* Produce(MemLabelId label, ObjectCreationMode mode) { return NewObject<T>(label, mode); }
    static Object* Construct(void* memory, MemLabelId label, ObjectCreationMode mode) { return new (memory) T(label, mode); }
    static Object::FactoryFunction* Get() { return &Produce; }
    static RTTI::ConstructFunction* GetConstruct() { return &Construct; }
};

template<class T>
struct ObjectFactory<T, true>
{
    static Object::FactoryFunction* Get() { return nullptr; }
    static RTTI::ConstructFunction* GetConstruct() { return nullptr; }
};
