#pragma once

// The receiver of an instance binding: the native object of the class the
// call belongs to. A null, destroyed or foreign receiver raises
// NullReferenceException with an empty message, so call it before taking any
// native resource.

#include "Runtime/Mono/MonoUtility.h"
#include "Runtime/Mono/ScriptingObjects.h"

template<class T>
inline T& ScriptingReceiver(MonoObject* self)
{
    T* object = ScriptingObjectToObject<T>(self);
    if (object == NULL)
        RaiseNullException();
    return *object;
}
