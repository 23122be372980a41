/*
 * Converts strings and arrays between native and managed form, answers questions about managed
 * classes and methods, ties native records to managed holder objects, and raises managed
 * exceptions from native code. Most functions keep no state. The exception is the engine-object
 * part: SetupManagedObjectHeader fills gManagedObjectHeader and empties a small vtable cache, and
 * IsManagedEngineObject and SetScriptingObjectHeader do nothing useful until it has succeeded. A
 * record and its holder point at each other, the record through a GC handle and the holder through
 * its first instance field, so both links are made and cleared together. The raisers format into a
 * stack buffer, repair its UTF-8 and end in RaiseFromImage.
 */
#include "Runtime/Mono/MonoUtility.h"

#include "Runtime/Mono/MonoScriptAssemblies.h"
#include "Runtime/Mono/ScriptingInvocation.h"
#include "Runtime/Utilities/File.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/Word.h"

#include <mono/metadata/attrdefs.h>

#include <atomic>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace
{
inline char* FieldAddress(MonoObject* object, int offset)
{
    return reinterpret_cast<char*>(object) + offset;
}
}

// ---------------------------------------------------------------------------
// Strings

namespace
{
// Decodes one code point per turn and writes it as one to four bytes. A lone surrogate becomes
// U+FFFD, so this conversion has no failure case.
std::string Utf16ToUtf8Replacing(const mono_unichar2* chars, int length)
{
    std::string text;
    // Three bytes per unit is the worst case: a surrogate pair gives four bytes for two units, so
    // the text never grows past the reservation.
    text.reserve(size_t(length) * 3);
    for (int i = 0; i < length; ++i)
    {
        uint32_t code = chars[i];
        // A high half counts as a pair only with a low half right after it; the length test comes
        // first so the last unit is not read past. For D83D DE00 the sum is 0x10000 + (0x3D << 10)
        // + 0x200 = 0x1F600, and ++i consumes the second half.
        if (code >= 0xD800 && code <= 0xDBFF && i + 1 < length && chars[i + 1] >= 0xDC00 && chars[i + 1] <= 0xDFFF)
            code = 0x10000 + ((code - 0xD800) << 10) + (chars[++i] - 0xDC00);
        else if (code >= 0xD800 && code <= 0xDFFF)
            code = 0xFFFD;
        if (code < 0x80)
            text += char(code);
        else if (code < 0x800)
        {
            // Five bits go in the lead byte and six in the next: U+00E9 gives C3 A9.
            text += char(0xC0 | (code >> 6));
            text += char(0x80 | (code & 0x3F));
        }
        else if (code < 0x10000)
        {
            // Four, six and six bits: the replacement character U+FFFD gives EF BF BD.
            text += char(0xE0 | (code >> 12));
            text += char(0x80 | ((code >> 6) & 0x3F));
            text += char(0x80 | (code & 0x3F));
        }
        else
        {
            // Three, six, six and six bits: U+1F600 gives F0 9F 98 80.
            text += char(0xF0 | (code >> 18));
            text += char(0x80 | ((code >> 12) & 0x3F));
            text += char(0x80 | ((code >> 6) & 0x3F));
            text += char(0x80 | (code & 0x3F));
        }
    }
    return text;
}
} // namespace

std::string ScriptingStringToString(MonoString* string)
{
    if (string == NULL)
        return std::string();

    const int length = mono_string_length(string);
    // The copy loop stops at the first unit of 128 or more, and then the partial buffer is dropped
    // and the whole string goes through the runtime. An empty string also returns from here, as i
    // and length are both 0.
    if (length <= 256)
    {
        const mono_unichar2* chars = mono_string_chars(string);
        char buffer[256];
        int i = 0;
        for (; i < length && chars[i] < 128; ++i)
            buffer[i] = static_cast<char>(chars[i]);
        if (i == length)
            return std::string(buffer, length);
    }

    MonoError error;
    char* utf8 = mono_string_to_utf8_checked(string, &error);
    if (!mono_error_ok(&error))
    {
        // A half of a surrogate pair on its own (a text cut in the middle of
        // a character, an error message quoting a damaged file) has no UTF-8
        // form: it becomes U+FFFD and the rest of the text is kept.
        mono_error_cleanup(&error);
        return Utf16ToUtf8Replacing(mono_string_chars(string), length);
    }
    std::string result(utf8 != NULL ? utf8 : "");
    // The runtime allocated this buffer for the caller, so it is released with the runtime's own
    // free once the text has been copied.
    mono_free(utf8);
    return result;
}

MonoString* CreateScriptingStringSafe(const char* text)
{
    // Null text and text the runtime refused both arrive at the test below as null, so one
    // fallback covers them.
    MonoString* string = text != NULL ? mono_string_new_wrapper(text) : NULL;
    if (string == NULL)
        string = mono_string_empty(mono_domain_get());
    return string;
}

MonoString* CreateScriptingStringFromStd(const std::string& text)
{
    // The text passes as a C string, so it ends at the first zero byte even when the std::string
    // is longer.
    return CreateScriptingStringSafe(text.c_str());
}

MonoArray* CreateScriptingStringArray(const std::vector<std::string>& strings)
{
    MonoArray* array = mono_array_new(mono_domain_get(), mono_get_string_class(), strings.size());
    for (size_t i = 0; i < strings.size(); ++i)
        mono_array_setref(array, i, CreateScriptingStringFromStd(strings[i]));
    return array;
}

// ---------------------------------------------------------------------------
// Arrays

int GetScriptingArrayLength(MonoArray* array)
{
    return (int)mono_array_length(array);
}

// For arrays that may be null; GetScriptingArrayLength hands its argument to the runtime untested.
int GetScriptingArrayLengthOrZero(MonoArray* array)
{
    return array != NULL ? GetScriptingArrayLength(array) : 0;
}

MonoArray* CreateScriptingArray(MonoClass* elementClass, int count)
{
    // The negative test must come before the cast: as uintptr_t, -1 would be a huge length.
    if (elementClass == NULL || count < 0)
        return NULL;
    return mono_array_new(mono_domain_get(), elementClass, (uintptr_t)count);
}

MonoArray* CreateScriptingObjectArray(MonoObject* const* objects, int count, MonoClass* elementClass)
{
    MonoArray* array = CreateScriptingArray(elementClass, count);
    if (array == NULL)
        return NULL;
    // The elements are stored as references, so the element class must be a reference type, and
    // objects must hold at least count entries.
    for (int i = 0; i < count; ++i)
        mono_array_setref(array, i, objects[i]);
    return array;
}

// ---------------------------------------------------------------------------
// Types and methods

MonoClass* ScriptingTypeToClass(MonoReflectionType* type)
{
    if (type == NULL)
        return NULL;
    return mono_class_from_mono_type(mono_reflection_type_get_type(type));
}

const char* GetScriptingClassName(MonoClass* klass)
{
    return mono_class_get_name(klass);
}

const char* GetScriptingClassNamespace(MonoClass* klass)
{
    return mono_class_get_namespace(klass);
}

bool MethodHasAttribute(MonoMethod* method, MonoClass* attributeClass)
{
    if (method == NULL || attributeClass == NULL)
        return false;
    // The attribute info belongs to the caller. It is freed after the answer has been read from
    // it, and null here means there is nothing to search or free.
    MonoCustomAttrInfo* info = mono_custom_attrs_from_method(method);
    if (info == NULL)
        return false;
    bool has = mono_custom_attrs_has_attr(info, attributeClass) != 0;
    mono_custom_attrs_free(info);
    return has;
}

MonoClass* GetMethodReturnClass(MonoMethod* method)
{
    // Null is carried from step to step, so a null method or an absent signature ends in the same
    // null result as a void return.
    MonoMethodSignature* signature = method != NULL ? mono_method_signature(method) : NULL;
    MonoType* type = signature != NULL ? mono_signature_get_return_type(signature) : NULL;
    if (type == NULL || mono_type_get_type(type) == MONO_TYPE_VOID)
        return NULL;
    return mono_class_from_mono_type(type);
}

// The class is compared before unboxing, so a boxed int 1 gives false rather than having its first
// byte read as a bool.
bool IsBoxedTrue(MonoObject* object)
{
    if (object == NULL || mono_object_get_class(object) != mono_get_boolean_class())
        return false;
    // A managed bool is one byte.
    return *static_cast<const uint8_t*>(mono_object_unbox(object)) != 0;
}

MonoClassField* GetGenericListField(int typeCode, MonoType* type)
{
    if (typeCode != MONO_TYPE_GENERICINST || type == NULL)
        return NULL;
    MonoClass* klass = mono_class_from_mono_type(type);
    // The name alone is not enough: a script assembly may declare its own List`1 with other
    // fields, so the class must also come from the core library.
    if (klass == NULL || strcmp(mono_class_get_name(klass), "List`1") != 0
        || mono_class_get_image(klass) != mono_get_corlib())
        return NULL;
    void* iterator = NULL;
    // This call's result is dropped on purpose: it moves the iterator past the first field so that
    // the next call returns the second.
    mono_class_get_fields(klass, &iterator);
    return mono_class_get_fields(klass, &iterator);
}

int GetFirstInstanceFieldOffset(MonoClass* klass)
{
    // The first field in memory belongs to the outermost base class that has
    // instance fields: the bases are asked first (no list is made, so the
    // per-event calls allocate nothing).
    if (klass == NULL)
        return -1;
    // The recursion ends at the null parent above the root class, which gives -1. If A has an
    // instance field and B derives from A, asking for B returns A's offset, whatever B declares
    // itself.
    const int inBase = GetFirstInstanceFieldOffset(mono_class_get_parent(klass));
    if (inBase >= 0)
        return inBase;
    void* iterator = NULL;
    while (MonoClassField* field = mono_class_get_fields(klass, &iterator))
    {
        // Static fields do not live in the object, so their offsets would be meaningless to a
        // caller that adds the result to an object's address.
        if ((mono_field_get_flags(field) & MONO_FIELD_ATTR_STATIC) == 0)
            return (int)mono_field_get_offset(field);
    }
    return -1;
}

// ---------------------------------------------------------------------------
// GC handles and holders of native records

uint32_t NewPinnedScriptingHandle(MonoObject* object)
{
    // The second argument asks for a pinned handle.
    return mono_gchandle_new(object, 1);
}

// Handle 0 stands for "no handle" throughout, here and in FreeScriptingHandle, so callers can pass
// a record's handle without testing it.
MonoObject* GetScriptingHandleTarget(uint32_t handle)
{
    return handle != 0 ? mono_gchandle_get_target(handle) : NULL;
}

void FreeScriptingHandle(uint32_t handle)
{
    if (handle != 0)
        mono_gchandle_free(handle);
}

namespace
{
// Stores a raw native address, so the holder's first instance field must be pointer-sized and not
// a managed reference. A class without instance fields is left untouched.
void SetFirstField(MonoObject* object, void* value)
{
    int offset = GetFirstInstanceFieldOffset(mono_object_get_class(object));
    if (offset >= 0)
        *reinterpret_cast<void**>(FieldAddress(object, offset)) = value;
}
}

uint32_t NewPinnedScriptingWrapper(void* nativeRecord, MonoClass* klass)
{
    if (klass == NULL)
        return 0;
    MonoObject* object = mono_object_new(mono_domain_get(), klass);
    if (object == NULL)
        return 0;
    // The constructor runs before the address is stored; the other way round, a constructor that
    // sets the field would overwrite it.
    RunDefaultConstructorLogged(object);
    SetFirstField(object, nativeRecord);
    // The handle is returned and not written into the native record, so the caller has to keep it.
    return NewPinnedScriptingHandle(object);
}

void FreePinnedScriptingWrapper(ScriptingNativeReference* record)
{
    if (record == NULL || record->scriptingHandle == 0)
        return;
    // Scripts may still hold the object after its handle is gone. Its field is cleared first,
    // while the handle can still find it, so they see null instead of the address of a record that
    // may be freed.
    if (MonoObject* target = GetScriptingHandleTarget(record->scriptingHandle))
        SetFirstField(target, NULL);
    FreeScriptingHandle(record->scriptingHandle);
    // With the handle at 0, a second call returns at the first test instead of freeing the handle
    // twice.
    record->scriptingHandle = 0;
}

MonoObject* NativeReferenceToScriptingObject(ScriptingNativeReference* record, MonoClass* klass)
{
    if (record == NULL)
        return NULL;
    if (record->scriptingHandle != 0)
    {
        // While the holder lives, every call returns the same object and klass is not looked at. A
        // handle without a target is freed and zeroed, and a new holder is made below.
        if (MonoObject* target = GetScriptingHandleTarget(record->scriptingHandle))
            return target;
        FreeScriptingHandle(record->scriptingHandle);
        record->scriptingHandle = 0;
    }
    if (klass == NULL)
        return NULL;
    MonoObject* object = mono_object_new(mono_domain_get(), klass);
    if (object == NULL)
        return NULL;
    record->scriptingHandle = NewPinnedScriptingHandle(object);
    // The holder keeps the record's own address, so the record must not move while the holder is
    // in use.
    SetFirstField(object, record);
    return object;
}

// ---------------------------------------------------------------------------
// Managed object header

ManagedObjectHeaderLayout gManagedObjectHeader;

namespace
{
// Whether a vtable's objects derive from the engine's Object, for every call
// that takes an engine object: the runtime's own instance test makes a
// handle behind two memory fences each time, a third of what a widget's
// per-frame calls cost. Each slot holds a vtable's address with the answer
// in its low bit (vtables are aligned), read and written whole from any
// thread; vtables live as long as the domain.
const size_t kEngineVTableSlots = 64;
// Direct-mapped: two vtables that share a slot replace each other, which costs a repeated class
// test but never gives a wrong answer, because the whole address is compared. An empty slot is 0
// and matches no vtable.
std::atomic<uintptr_t> gEngineVTables[kEngineVTableSlots];

// The cached answers hold for one objectClass, so they are dropped whenever the header is set up
// again.
void ForgetEngineVTables()
{
    for (std::atomic<uintptr_t>& slot : gEngineVTables)
        slot.store(0, std::memory_order_relaxed);
}
} // namespace

bool SetupManagedObjectHeader(MonoClass* objectClass)
{
    // The reset comes first, so a failed set-up leaves offsets of -1 and a null class instead of
    // values from an earlier load.
    gManagedObjectHeader = ManagedObjectHeaderLayout();
    ForgetEngineVTables();
    if (objectClass == NULL)
        return false;
    MonoClassField* instanceID = mono_class_get_field_from_name(objectClass, "m_InstanceID");
    MonoClassField* cachedPtr = mono_class_get_field_from_name(objectClass, "m_CachedPtr");
    // Both fields must be found before anything is stored. A non-null objectClass therefore means
    // both offsets are valid, which SetScriptingObjectHeader relies on.
    if (instanceID == NULL || cachedPtr == NULL)
        return false;
    gManagedObjectHeader.instanceIDOffset = (int)mono_field_get_offset(instanceID);
    gManagedObjectHeader.cachedPtrOffset = (int)mono_field_get_offset(cachedPtr);
    gManagedObjectHeader.objectClass = objectClass;
    return true;
}

const ManagedObjectHeaderLayout& GetManagedObjectHeaderLayout()
{
    return gManagedObjectHeader;
}

bool IsManagedEngineObject(MonoObject* object)
{
    if (object == NULL || gManagedObjectHeader.objectClass == NULL)
        return false;
    MonoVTable* vtable = object->vtable;
    const uintptr_t key = reinterpret_cast<uintptr_t>(vtable);
    // The shift by 3 drops low bits that alignment leaves at zero, and the shift by 9 mixes in
    // higher ones. Key 0x1240 gives 0x248 ^ 0x9 = 0x241, which is slot 1; the slot then holds
    // 0x1241 for an engine object and 0x1240 for another.
    std::atomic<uintptr_t>& slot = gEngineVTables[((key >> 3) ^ (key >> 9)) % kEngineVTableSlots];
    // Relaxed order is enough, since address and answer share one word and no other memory is
    // published through it. Threads that miss together compute and store the same value.
    const uintptr_t entry = slot.load(std::memory_order_relaxed);
    if ((entry & ~uintptr_t(1)) == key)
        return (entry & 1) != 0;
    const bool engine = mono_class_is_subclass_of(mono_vtable_class(vtable), gManagedObjectHeader.objectClass, false) != 0;
    slot.store(key | (engine ? 1 : 0), std::memory_order_relaxed);
    return engine;
}

// The offsets are applied without a class test, so the object must be non-null and derive from the
// engine's Object.
void SetScriptingObjectHeader(MonoObject* object, int instanceID, void* cachedPtr)
{
    if (gManagedObjectHeader.objectClass == NULL)
        return;
    *reinterpret_cast<int32_t*>(FieldAddress(object, gManagedObjectHeader.instanceIDOffset)) = instanceID;
    *reinterpret_cast<void**>(FieldAddress(object, gManagedObjectHeader.cachedPtrOffset)) = cachedPtr;
}

// ---------------------------------------------------------------------------
// Raising exceptions

namespace
{
// Returns the length, 1 to 4, of the valid sequence at s, or 0. It cannot run past the terminator,
// because a zero byte fails the range tests and ends the check.
int UTF8SequenceLength(const unsigned char* s)
{
    const unsigned char c = s[0];
    if (c < 0x80)
        return 1;
    int length;
    unsigned char low = 0x80, high = 0xBF;
    // C0 and C1 are left out as they could only encode values below 0x80, which take one byte.
    if (c >= 0xC2 && c <= 0xDF)
        length = 2;
    else if (c >= 0xE0 && c <= 0xEF)
    {
        length = 3;
        // The second byte has a narrower range after some leads: E0 80 would be an overlong form,
        // and ED A0 would start a surrogate.
        if (c == 0xE0)
            low = 0xA0;
        else if (c == 0xED)
            high = 0x9F;
    }
    else if (c >= 0xF0 && c <= 0xF4)
    {
        length = 4;
        // F0 80 would be overlong, and F4 90 would lie above U+10FFFF.
        if (c == 0xF0)
            low = 0x90;
        else if (c == 0xF4)
            high = 0x8F;
    }
    else
        return 0;
    if (s[1] < low || s[1] > high)
        return 0;
    for (int i = 2; i < length; ++i)
    {
        if (s[i] < 0x80 || s[i] > 0xBF)
            return 0;
    }
    return length;
}

// The runtime refuses to build an exception message from invalid UTF-8, so
// a message cut inside a character loses that character and stray bytes
// become '?'.
void MakeValidUTF8(char* text)
{
    unsigned char* s = reinterpret_cast<unsigned char*>(text);
    // Works in place and never lengthens the text. Valid sequences are skipped whole; otherwise
    // one byte is replaced and the scan resumes at the next.
    while (*s != 0)
    {
        int length = UTF8SequenceLength(s);
        if (length > 0)
        {
            s += length;
            continue;
        }
        // A lead byte whose sequence runs into the end of the text was cut.
        bool truncated = *s >= 0xC2 && *s <= 0xF4;
        for (unsigned char* t = s + 1; truncated && *t != 0; ++t)
            truncated = *t >= 0x80 && *t <= 0xBF;
        if (truncated)
        {
            *s = 0;
            return;
        }
        *s++ = '?';
    }
}

void FormatExceptionMessage(char* buffer, const char* format, va_list arguments)
{
    // The buffer must have the full constant size. A longer message is cut at 5119 bytes, perhaps
    // inside a character, which is why the UTF-8 repair comes last.
    vsnprintf(buffer, kScriptingExceptionMessageBufferSize, format, arguments);
    buffer[kScriptingExceptionMessageBufferSize - 1] = 0;
    MakeValidUTF8(buffer);
}

[[noreturn]] void RaiseFromImage(MonoImage* image, const char* nameSpace, const char* className, const char* message)
{
    // A missing class would make the runtime abort; fall back to the core
    // library's base exception so the script still sees the message.
    if (image == NULL || mono_class_from_name(image, nameSpace, className) == NULL)
    {
        // All three values are replaced together, since the namespace and class name must exist in
        // the image they are looked up in.
        image = mono_get_corlib();
        nameSpace = "System";
        className = "Exception";
    }
    mono_raise_exception(mono_exception_from_name_msg(image, nameSpace, className, message));
    // The raise unwinds and does not come back; abort keeps the [[noreturn]] promise should it
    // ever do so.
    abort();
}
}

// Formats the message of a raiser into a local buffer; the va_list is closed
// before the raise, which does not return.
#define FORMAT_EXCEPTION_MESSAGE(buffer, format)              \
    char buffer[kScriptingExceptionMessageBufferSize];         \
    do                                                         \
    {                                                          \
        va_list arguments;                                     \
        va_start(arguments, format);                           \
        FormatExceptionMessage(buffer, format, arguments);     \
        va_end(arguments);                                     \
    } while (0)

void RaiseNullException()
{
    RaiseFromImage(mono_get_corlib(), "System", "NullReferenceException", "");
}

void RaiseNullExceptionFormatted(const char* format, ...)
{
    FORMAT_EXCEPTION_MESSAGE(message, format);
    RaiseFromImage(mono_get_corlib(), "System", "NullReferenceException", message);
}

// The managed type is IndexOutOfRangeException, not ArgumentOutOfRangeException; a script's catch
// clause has to match that.
void RaiseOutOfRangeException(const char* format, ...)
{
    FORMAT_EXCEPTION_MESSAGE(message, format);
    RaiseFromImage(mono_get_corlib(), "System", "IndexOutOfRangeException", message);
}

void RaiseSecurityException(const char* format, ...)
{
    FORMAT_EXCEPTION_MESSAGE(message, format);
    RaiseFromImage(mono_get_corlib(), "System.Security", "SecurityException", message);
}

// className is looked up in the System namespace of the core library. An unknown name still
// raises, as System.Exception with the same message.
void RaiseSystemException(const char* className, const char* format, ...)
{
    FORMAT_EXCEPTION_MESSAGE(message, format);
    RaiseFromImage(mono_get_corlib(), "System", className, message);
}

void RaiseCorlibException(const char* nameSpace, const char* className, const char* format, ...)
{
    FORMAT_EXCEPTION_MESSAGE(message, format);
    RaiseFromImage(mono_get_corlib(), nameSpace, className, message);
}

// The class comes from the engine's image, not the core library. If that image is null or lacks
// the class, the script gets System.Exception.
void RaiseOrdelException(const char* format, ...)
{
    FORMAT_EXCEPTION_MESSAGE(message, format);
    RaiseFromImage(GetMonoScriptAssemblies().GetEngineImage(), "OrdelEngine", "OrdelException", message);
}

#undef FORMAT_EXCEPTION_MESSAGE
