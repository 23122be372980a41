/*
 * Wraps a native operation in a managed object by writing its pointer into the object's first
 * instance field.
 */
#include "Runtime/Export/ScriptAsyncOperation.h"

#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/MonoUtility.h"

MonoObject* CreateScriptingAsyncOperation(AsyncOperation* operation)
{
    MonoManager* manager = MonoManagerInstance();
    MonoClass* klass = manager != NULL ? manager->GetCommonClasses().asyncOperation : NULL;
    int offset = klass != NULL ? GetFirstInstanceFieldOffset(klass) : -1;
    MonoObject* wrapper = offset >= 0 ? mono_object_new(mono_domain_get(), klass) : NULL;
    if (wrapper == NULL)
    {
        // The caller's reference is used up on failure as well, so the caller must not release it
        // again.
        operation->Release();
        return NULL;
    }
    *reinterpret_cast<AsyncOperation**>(reinterpret_cast<char*>(wrapper) + offset) = operation;
    return wrapper;
}
