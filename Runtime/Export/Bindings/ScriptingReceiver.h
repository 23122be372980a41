#pragma once

// Managed engine objects to native ones in the bindings of this module.
//
// Every object argument these bindings take is typed OrdelEngine.Object or a
// subclass in its managed signature, so the runtime has checked its class
// already: a live wrapper converts with one load of its cached pointer. Only
// a wrapper without one (destroyed, or an unloaded asset) goes the long way,
// resolving its instance ID with the class check.

#include "Runtime/Mono/MonoUtility.h"
#include "Runtime/Mono/ScriptingObjects.h"

template<class T>
inline T* ScriptingArgumentToObject(MonoObject* managed)
{
    if (managed == NULL)
        return NULL;
    if (void* cached = GetScriptingObjectCachedPtr(managed))
        return static_cast<T*>(static_cast<Object*>(cached));
    return ScriptingObjectToObject<T>(managed);
}

// The receiver of an instance binding: the native object of the class the
// call belongs to. A null, destroyed or foreign receiver raises
// NullReferenceException with an empty message, so call it before taking any
// native resource.
template<class T>
inline T& ScriptingReceiver(MonoObject* self)
{
    T* object = ScriptingArgumentToObject<T>(self);
    if (object == NULL)
        RaiseNullException();
    return *object;
}
