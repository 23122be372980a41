#pragma once

// The boundary between engine code and managed objects: strings, arrays,
// types, GC handles, the managed object header and exceptions raised into
// managed code. Calls into managed code, and the reporting of what they
// throw, are ScriptingInvocation's.

#include "Runtime/Mono/MonoIncludes.h"

#include <cstdint>
#include <string>
#include <vector>

// ---------------------------------------------------------------------------
// Strings

// Managed string -> UTF-8. Null gives "". Short ASCII strings (at most 256
// UTF-16 units, all below 128) are copied without asking the runtime. A half
// of a surrogate pair on its own becomes U+FFFD; the rest is kept.
std::string ScriptingStringToString(MonoString* string);
inline std::string ConvertScriptingString(MonoString* string) { return ScriptingStringToString(string); }

// UTF-8 -> managed string. Text the runtime rejects (invalid UTF-8) and null
// text give an empty managed string, never null.
MonoString* CreateScriptingStringSafe(const char* text);
inline MonoString* CreateScriptingString(const char* text) { return CreateScriptingStringSafe(text); }
MonoString* CreateScriptingStringFromStd(const std::string& text);
MonoArray* CreateScriptingStringArray(const std::vector<std::string>& strings);

// ---------------------------------------------------------------------------
// Arrays

int GetScriptingArrayLength(MonoArray* array);
int GetScriptingArrayLengthOrZero(MonoArray* array);
// A new array of the element class in the current domain.
MonoArray* CreateScriptingArray(MonoClass* elementClass, int count);
// An array of the element class holding the given managed objects.
MonoArray* CreateScriptingObjectArray(MonoObject* const* objects, int count, MonoClass* elementClass);

template<class T>
inline T* GetScriptingArrayStart(MonoArray* array)
{
    return reinterpret_cast<T*>(mono_array_addr_with_size(array, sizeof(T), 0));
}

// ---------------------------------------------------------------------------
// Types and methods

MonoClass* ScriptingTypeToClass(MonoReflectionType* type);
const char* GetScriptingClassName(MonoClass* klass);
const char* GetScriptingClassNamespace(MonoClass* klass);
bool MethodHasAttribute(MonoMethod* method, MonoClass* attributeClass);
// The method's return class; null for void.
MonoClass* GetMethodReturnClass(MonoMethod* method);
bool IsBoxedTrue(MonoObject* object);
// For type code 21 (generic instance) of the core library's List`1: the
// class's second declared field (its item count); null otherwise.
MonoClassField* GetGenericListField(int typeCode, MonoType* type);
// Offset from the object's start of the first instance field of the class or
// its bases; -1 when it has none.
int GetFirstInstanceFieldOffset(MonoClass* klass);

// ---------------------------------------------------------------------------
// GC handles. The collector does not move objects, so a pinned handle only
// keeps its target alive; the target's address stays valid while it exists.

uint32_t NewPinnedScriptingHandle(MonoObject* object);
MonoObject* GetScriptingHandleTarget(uint32_t handle);
void FreeScriptingHandle(uint32_t handle);

// A native record that is not an engine object but has a managed holder
// (animation states, GUI ID lists): the record's first word is the GC handle
// of the holder, and the holder's first instance field holds the record's
// address.
struct ScriptingNativeReference
{
    uint32_t scriptingHandle = 0;
};

// A new object of the class, its parameterless constructor run, the record's
// address stored in its first instance field. Returns the pinned handle, or 0
// when the object cannot be made.
uint32_t NewPinnedScriptingWrapper(void* nativeRecord, MonoClass* klass);
// Clears the holder's first field, frees the handle and sets it to 0.
void FreePinnedScriptingWrapper(ScriptingNativeReference* record);
// The record's holder, made (without a constructor) on first demand.
MonoObject* NativeReferenceToScriptingObject(ScriptingNativeReference* record, MonoClass* klass);

// ---------------------------------------------------------------------------
// The managed engine-object header: every OrdelEngine.Object carries the
// native object's instance ID and its cached address. Their offsets come from
// the runtime once the engine assembly is loaded.

struct ManagedObjectHeaderLayout
{
    int instanceIDOffset = -1;
    int cachedPtrOffset = -1;
    MonoClass* objectClass = NULL;
};

// Reads the offsets from OrdelEngine.Object; false when it is missing. Until
// then (and after a load without the engine assembly) the accessors below
// read 0 and null and write nothing.
bool SetupManagedObjectHeader(MonoClass* objectClass);
const ManagedObjectHeaderLayout& GetManagedObjectHeaderLayout();
// True when the object is an OrdelEngine.Object (and the header is known).
bool IsManagedEngineObject(MonoObject* object);
// Inline: every binding reads the cached pointer of its receiver.
extern ManagedObjectHeaderLayout gManagedObjectHeader;
inline int GetScriptingObjectInstanceID(MonoObject* object)
{
    const int offset = gManagedObjectHeader.instanceIDOffset;
    return offset >= 0 ? *reinterpret_cast<int32_t*>(reinterpret_cast<char*>(object) + offset) : 0;
}
inline void* GetScriptingObjectCachedPtr(MonoObject* object)
{
    const int offset = gManagedObjectHeader.cachedPtrOffset;
    return offset >= 0 ? *reinterpret_cast<void**>(reinterpret_cast<char*>(object) + offset) : NULL;
}
void SetScriptingObjectHeader(MonoObject* object, int instanceID, void* cachedPtr);

// ---------------------------------------------------------------------------
// Exceptions raised into managed code from internal calls. None returns: the
// runtime unwinds to the nearest managed handler without running native
// destructors, so raise before holding any native resource. Formatted
// messages are cut to 5119 bytes (at a character boundary).

[[noreturn]] void RaiseNullException();
[[noreturn]] void RaiseNullExceptionFormatted(const char* format, ...) __attribute__((format(printf, 1, 2)));
[[noreturn]] void RaiseOutOfRangeException(const char* format, ...) __attribute__((format(printf, 1, 2)));
[[noreturn]] void RaiseSecurityException(const char* format, ...) __attribute__((format(printf, 1, 2)));
[[noreturn]] void RaiseSystemException(const char* className, const char* format, ...) __attribute__((format(printf, 2, 3)));
[[noreturn]] void RaiseCorlibException(const char* nameSpace, const char* className, const char* format, ...) __attribute__((format(printf, 3, 4)));
[[noreturn]] void RaiseOrdelException(const char* format, ...) __attribute__((format(printf, 1, 2)));

enum { kScriptingExceptionMessageBufferSize = 5120 };
