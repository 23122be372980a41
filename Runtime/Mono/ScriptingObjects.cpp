/*
 * Links native engine objects to managed twins and finds either one from the other.
 * RebuildScriptingClassTable fills two tables indexed by native class ID, and a twin is allocated
 * from the vtable found there. CreateScriptingWrapper then joins the pair: the twin's header gets
 * the instance ID and address, the native object gets the twin. Until the tables are built, and
 * after they are cleared, lookups give null and no new twin can be made.
 */
#include "Runtime/Mono/ScriptingObjects.h"

#include "Runtime/BaseClasses/BaseObject.h"
#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/Mono/MonoScriptAssemblies.h"
#include "Runtime/Mono/MonoUtility.h"

#include <algorithm>

namespace
{
// Both tables have the same length. The vtables belong to the domain current at the rebuild, so
// they must not be used with another one.
std::vector<MonoClass*> gClassTable;
std::vector<MonoVTable*> gVTableTable;

bool IsEngineObjectClass(MonoClass* klass, MonoClass* root)
{
    return klass == root || mono_class_is_subclass_of(klass, root, 0);
}

// Pinning keeps the twin alive and in place, so a raw pointer to it stays valid until the handle
// is released.
ScriptingGCHandle PinTwin(ScriptingObjectPtr object)
{
    return NewPinnedScriptingHandle(static_cast<MonoObject*>(object));
}

void ReleaseTwin(ScriptingGCHandle handle)
{
    FreeScriptingHandle(handle);
}

void UnlinkTwin(ScriptingObjectPtr object)
{
    MonoObject* twin = static_cast<MonoObject*>(object);
    // Only the address is cleared. The instance ID stays, so ScriptingObjectToObject can still try
    // to resolve it.
    if (IsManagedEngineObject(twin))
        SetScriptingObjectHeader(twin, GetScriptingObjectInstanceID(twin), NULL);
}
}

void RebuildScriptingClassTable()
{
    std::vector<int> classIDs;
    Object::FindAllDerivedClasses(ClassID(Object), classIDs, false);
    int highest = 0;
    for (int classID : classIDs)
        highest = std::max(highest, classID);

    // Sized by the highest ID, not the count: IDs 1, 4 and 114 would give 115 entries, with null
    // in the gaps.
    gClassTable.assign(highest + 1, NULL);
    gVTableTable.assign(highest + 1, NULL);

    // Without the root class both tables stay full of nulls, so no entry from an earlier load
    // survives.
    MonoClass* root = FindClassInAnyAssembly("OrdelEngine", "Object");
    if (root == NULL)
        return;
    for (int classID : classIDs)
    {
        // The class itself, then its bases up to Object: the first one with a
        // managed engine class of its name wins.
        for (int step = classID;; step = Object::GetSuperClassID(step))
        {
            const char* name = Object::ClassIDToString(step);
            MonoClass* klass = FindClassInAnyAssembly("OrdelEngine", name);
            if (klass == NULL)
                klass = FindClassInAnyAssembly("OrdelEditor", name);
            // A class that merely shares the name but does not derive from the root is passed
            // over, and the walk goes on to the next base.
            if (klass != NULL && IsEngineObjectClass(klass, root))
            {
                gClassTable[classID] = klass;
                break;
            }
            // Tested after the lookup, so Object itself is tried before the walk ends.
            if (step == ClassID(Object))
                break;
        }
    }
    for (size_t i = 0; i < gClassTable.size(); ++i)
    {
        if (gClassTable[i] != NULL)
            gVTableTable[i] = mono_class_vtable(mono_domain_get(), gClassTable[i]);
    }
}

void ClearScriptingClassTable()
{
    gClassTable.clear();
    gVTableTable.clear();
}

MonoClass* GetScriptingClassForClassID(int classID)
{
    return classID >= 0 && classID < (int)gClassTable.size() ? gClassTable[classID] : NULL;
}

MonoVTable* GetScriptingVTableForClassID(int classID)
{
    return classID >= 0 && classID < (int)gVTableTable.size() ? gVTableTable[classID] : NULL;
}

void InstallScriptingObjectHooks()
{
    ScriptingObjectHooks hooks;
    hooks.pin = &PinTwin;
    hooks.release = &ReleaseTwin;
    hooks.unlinkTwin = &UnlinkTwin;
    SetScriptingObjectHooks(hooks);
}

MonoObject* NewScriptingObjectForClassID(int classID)
{
    MonoVTable* vtable = GetScriptingVTableForClassID(classID);
    // Without the header layout the twin could not be linked.
    if (vtable == NULL || GetManagedObjectHeaderLayout().objectClass == NULL)
        return NULL;
    return mono_object_new_specific(vtable);
}

MonoObject* CreateScriptingWrapper(MonoObject* managed, Object& object)
{
    LockObjectCreation();
    // Looked up again under the lock, because two threads may each have allocated a twin for this
    // object. The later one gets the linked twin, and its own stays unlinked.
    if (MonoObject* existing = static_cast<MonoObject*>(object.GetCachedScriptingObject()))
    {
        UnlockObjectCreation();
        return existing;
    }
    SetScriptingObjectHeader(managed, object.GetInstanceID(), &object);
    object.SetCachedScriptingObject(managed);
    UnlockObjectCreation();
    return managed;
}

MonoObject* ObjectToScriptingObject(Object* object)
{
    if (object == NULL)
        return NULL;
    if (MonoObject* twin = static_cast<MonoObject*>(object->GetCachedScriptingObject()))
        return twin;
    // Reached only when the behaviour has no twin yet; a linked one was returned above.
    if (object->GetClassID() == ClassID(MonoBehaviour))
        return NULL;
    MonoObject* managed = NewScriptingObjectForClassID(object->GetClassID());
    if (managed == NULL)
        return NULL;
    return CreateScriptingWrapper(managed, *object);
}

MonoObject* InstanceIDToScriptingObjectResolve(int instanceID)
{
    if (instanceID == 0)
        return NULL;
    return ObjectToScriptingObject(PPtrResolve(instanceID));
}

MonoObject* InstanceIDToScriptingObject(int instanceID, bool threaded)
{
    if (!threaded)
        return InstanceIDToScriptingObjectResolve(instanceID);
    if (instanceID == 0)
        return NULL;
    LockObjectCreation();
    if (Object* loaded = Object::FindLoadedObject(instanceID))
    {
        // This may reach CreateScriptingWrapper, which takes the same lock again, so the lock has
        // to be recursive.
        MonoObject* twin = ObjectToScriptingObject(loaded);
        UnlockObjectCreation();
        return twin;
    }
    // Released before the read, so loading does not start with the lock held here.
    UnlockObjectCreation();
    return ObjectToScriptingObject(InstanceIDToObjectThreadSafe(instanceID));
}

MonoArray* CreateScriptingArrayOfTwins(const std::vector<Object*>& objects, MonoClass* elementClass)
{
    MonoArray* array = CreateScriptingArray(elementClass, (int)objects.size());
    if (array == NULL)
        return NULL;
    // Element i always belongs to objects[i]; an object without a twin leaves a null there instead
    // of shifting the rest.
    for (size_t i = 0; i < objects.size(); ++i)
        mono_array_setref(array, i, ObjectToScriptingObject(objects[i]));
    return array;
}

Object* ScriptingObjectToObject(MonoObject* managed)
{
    if (managed == NULL || !IsManagedEngineObject(managed))
        return NULL;
    if (void* cached = GetScriptingObjectCachedPtr(managed))
        return static_cast<Object*>(cached);
    return PPtrResolve(GetScriptingObjectInstanceID(managed));
}

Object* ScriptingObjectToObjectOfClass(MonoObject* managed, int classID)
{
    if (managed == NULL || !IsManagedEngineObject(managed))
        return NULL;
    if (void* cached = GetScriptingObjectCachedPtr(managed))
        return static_cast<Object*>(cached);
    Object* object = PPtrResolve(GetScriptingObjectInstanceID(managed));
    return object != NULL && object->IsDerivedFrom(classID) ? object : NULL;
}
