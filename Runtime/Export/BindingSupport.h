#pragma once

// What the generated bindings (Runtime/ExportGenerated, from the descriptions
// in Runtime/Export/*.bindings) use to turn managed arguments into native
// ones and native results into managed ones. docs/Bindings.md lists which
// argument a body sees as which type.
//
// A raise (RaiseNullException and the others) unwinds to the managed handler
// without running native destructors: bodies raise before they convert a
// string or hold any other native resource. Arguments are therefore
// converted lazily, where the body asks for them.

// Components need the complete game object.
#include "Runtime/BaseClasses/BaseObject.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Export/ExportRegistry.h"
#include "Runtime/Mono/MonoUtility.h"
#include "Runtime/Mono/ScriptingInvocation.h"
#include "Runtime/Mono/ScriptingObjects.h"

#include <string>
#include <type_traits>

// ---------------------------------------------------------------------------
// Engine objects

// The native object of a managed engine object, or null. Every object a
// binding takes is typed OrdelEngine.Object or a subclass in its managed
// signature, so the runtime has checked its class already: a live wrapper
// converts with one load of its cached pointer. Only a wrapper without one
// (destroyed, or an unloaded asset) goes the long way, resolving its instance
// ID with the class check (and loading the asset again).
template<class T>
inline T* ScriptingArgumentToObject(MonoObject* managed)
{
    if (managed == NULL)
        return NULL;
    if (void* cached = GetScriptingObjectCachedPtr(managed))
        return static_cast<T*>(static_cast<Object*>(cached));
    return ScriptingObjectToObject<T>(managed);
}

// The receiver of an instance binding. A receiver that is null, destroyed or
// not ours throws NullReferenceException, message left empty.
template<class T>
inline T& ScriptingReceiver(MonoObject* self)
{
    T* object = ScriptingArgumentToObject<T>(self);
    if (object == NULL)
        RaiseNullException();
    return *object;
}

// A global manager a binding works on. A run without it (a tool, or a test
// that made only part of the engine) raises InvalidOperationException naming
// the manager, rather than the call dereferencing nothing.
template<class T>
inline T& RequireGlobalManager(T* manager, const char* name)
{
    if (manager == NULL)
        RaiseCorlibException("System", "InvalidOperationException", "There is no %s in this run.", name);
    return *manager;
}

// An engine-object argument, converted when the body asks.
template<class T>
class ScriptingObjectArg
{
public:
    explicit ScriptingObjectArg(MonoObject* managed) : m_Managed(managed) {}

    // Null for null, a destroyed object or one of another class.
    T* Get() const { return ScriptingArgumentToObject<T>(m_Managed); }
    operator T*() const { return Get(); }
    // The object, or NullReferenceException with an empty message.
    T& Required() const { return ScriptingReceiver<T>(m_Managed); }

    MonoObject* Managed() const { return m_Managed; }
    bool IsNull() const { return m_Managed == NULL; }
    // The instance ID the wrapper holds, read without resolving it (0 for null).
    int GetInstanceID() const { return m_Managed != NULL ? GetScriptingObjectInstanceID(m_Managed) : 0; }

private:
    MonoObject* m_Managed;
};

// ---------------------------------------------------------------------------
// Holders of native records (AsyncOperation, Coroutine, the keyboards): the
// record's address is the first field after the managed object header.

template<class T>
inline T*& ScriptingHandleField(MonoObject* holder)
{
    return *reinterpret_cast<T**>(reinterpret_cast<char*>(holder) + sizeof(MonoObject));
}

// The record of a receiver; a holder without one (made by a script with new,
// or released) raises NullReferenceException with an empty message.
template<class T>
inline T& ScriptingHandleReceiver(MonoObject* self)
{
    T* record = self != NULL ? ScriptingHandleField<T>(self) : NULL;
    if (record == NULL)
        RaiseNullException();
    return *record;
}

// An unchecked holder receiver: the field itself, which may be null.
template<class T>
class ScriptingHandleArg
{
public:
    explicit ScriptingHandleArg(MonoObject* managed) : m_Managed(managed) {}

    T* Get() const { return m_Managed != NULL ? ScriptingHandleField<T>(m_Managed) : NULL; }
    T*& Field() const { return ScriptingHandleField<T>(m_Managed); }
    MonoObject* Managed() const { return m_Managed; }

private:
    MonoObject* m_Managed;
};

// ---------------------------------------------------------------------------
// Strings and arrays

// A string argument; null reads as "".
class ScriptingStringArg
{
public:
    explicit ScriptingStringArg(MonoString* managed) : m_Managed(managed) {}

    std::string Str() const { return ScriptingStringToString(m_Managed); }
    operator std::string() const { return Str(); }
    MonoString* Managed() const { return m_Managed; }
    bool IsNull() const { return m_Managed == NULL; }

private:
    MonoString* m_Managed;
};

// An array argument, read in place. Elements of value types and numbers are
// their native types; references are MonoObject* (MonoString* for strings).
template<class T>
class ScriptingArrayArg
{
public:
    explicit ScriptingArrayArg(MonoArray* managed) : m_Managed(managed) {}

    // 0 for null.
    int Size() const { return GetScriptingArrayLengthOrZero(m_Managed); }
    // Null for null or empty.
    T* Data() const { return Size() > 0 ? GetScriptingArrayStart<T>(m_Managed) : NULL; }
    T& operator[](int index) const { return GetScriptingArrayStart<T>(m_Managed)[index]; }
    MonoArray* Managed() const { return m_Managed; }
    bool IsNull() const { return m_Managed == NULL; }

private:
    MonoArray* m_Managed;
};

// ---------------------------------------------------------------------------
// Results

// What a body gives back for a string: text (null reads as "") or a managed
// string it made.
struct ScriptingStringResult
{
    ScriptingStringResult(const char* text) : managed(CreateScriptingString(text != NULL ? text : "")) {}
    ScriptingStringResult(const std::string& text) : managed(CreateScriptingStringFromStd(text)) {}
    ScriptingStringResult(MonoString* string) : managed(string) {}

    MonoString* managed;
};

// What a body gives back for an engine object: the native object (its
// wrapper, made on demand; null stays null) or a managed object it has.
struct ScriptingObjectResult
{
    template<class T, class = typename std::enable_if<std::is_base_of<Object, T>::value>::type>
    ScriptingObjectResult(T* object) : managed(ObjectToScriptingObject(const_cast<typename std::remove_const<T>::type*>(object)))
    {
    }
    ScriptingObjectResult(MonoObject* object) : managed(object) {}

    MonoObject* managed;
};
