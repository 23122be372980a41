#pragma once

// Managed twins of engine objects. A twin is an OrdelEngine.Object (or a
// subclass) whose header holds the native object's instance ID and address;
// the native object keeps a pinned GC handle to it. When the native object
// is destroyed the twin's cached address is cleared and later calls through
// it find nothing.
//
// The class table maps every registered native class ID to the managed
// engine class that wraps it: the class of the same name in "OrdelEngine"
// (or "OrdelEditor"), else that of the nearest base class, else Object.
// The script manager rebuilds the tables after each load
// (MonoManager::RebuildClassIDToScriptingClass) and clears them when it goes.

#include "Runtime/Mono/MonoIncludes.h"

#include <vector>

class Object;

// Builds the class table and the vtable table for the current domain from the
// registered classes and the loaded assemblies.
void RebuildScriptingClassTable();
void ClearScriptingClassTable();
// Class-table entry; null for IDs outside the table or without a class.
MonoClass* GetScriptingClassForClassID(int classID);
MonoVTable* GetScriptingVTableForClassID(int classID);

// Installs the object system's hooks: pinned handles for twins and the
// clearing of a twin's cached address when its native object goes.
void InstallScriptingObjectHooks();

// A new managed object of the class-table class of the class ID, without a
// constructor; null when the vtable entry is null or no engine header is known.
MonoObject* NewScriptingObjectForClassID(int classID);
// Links the managed object to the native one under the object-creation lock
// and returns the twin that is linked in the end: an existing twin wins.
MonoObject* CreateScriptingWrapper(MonoObject* managed, Object& object);
// The object's twin, made on first demand. Script behaviours (class 114) get
// theirs from their script set-up, so null here.
MonoObject* ObjectToScriptingObject(Object* object);
// The twin of the object with that instance ID, loading the object when
// needed; 0 gives null. With threaded set (the loading thread) a loaded
// object is looked up under the object-creation lock and a missing one is
// read through the threaded read.
MonoObject* InstanceIDToScriptingObject(int instanceID, bool threaded);
MonoObject* InstanceIDToScriptingObjectResolve(int instanceID);
// An array of the element class holding the objects' twins (null where none).
MonoArray* CreateScriptingArrayOfTwins(const std::vector<Object*>& objects, MonoClass* elementClass);

// Managed engine object -> native object: the cached address when set,
// otherwise the object its instance ID resolves to (loading it when it comes
// from a file). The class-checked form accepts a resolved object only when
// its class derives from the class ID; the cached address is returned
// unchecked, as it can only have been linked to the right object.
Object* ScriptingObjectToObject(MonoObject* managed);
Object* ScriptingObjectToObjectOfClass(MonoObject* managed, int classID);

template<class T>
inline T* ScriptingObjectToObject(MonoObject* managed)
{
    return static_cast<T*>(ScriptingObjectToObjectOfClass(managed, T::GetClassIDStatic()));
}
