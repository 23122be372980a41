#include "Runtime/Mono/MonoUtility.h"

#include "Runtime/Mono/MonoScriptAssemblies.h"
#include "Runtime/Utilities/File.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/Word.h"

#include <mono/metadata/attrdefs.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace
{
ManagedObjectHeaderLayout gHeader;
MonoMethod* gExtractStringFromException = NULL;
MonoMethod* gPostprocessStacktrace = NULL;

// Mode flags of a script exception in the log: exception, scripting error, log.
const int kScriptExceptionMode = kScriptingException | kScriptingError | kLog;

inline char* FieldAddress(MonoObject* object, int offset)
{
    return reinterpret_cast<char*>(object) + offset;
}
}

// ---------------------------------------------------------------------------
// Strings

std::string ScriptingStringToString(MonoString* string)
{
    if (string == NULL)
        return std::string();

    const int length = mono_string_length(string);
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
        mono_error_cleanup(&error);
        return std::string();
    }
    std::string result(utf8 != NULL ? utf8 : "");
    mono_free(utf8);
    return result;
}

MonoString* CreateScriptingStringSafe(const char* text)
{
    MonoString* string = text != NULL ? mono_string_new_wrapper(text) : NULL;
    if (string == NULL)
        string = mono_string_empty(mono_domain_get());
    return string;
}

MonoString* CreateScriptingStringFromStd(const std::string& text)
{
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

int GetScriptingArrayLengthOrZero(MonoArray* array)
{
    return array != NULL ? GetScriptingArrayLength(array) : 0;
}

MonoArray* CreateScriptingArray(MonoClass* elementClass, int count)
{
    if (elementClass == NULL || count < 0)
        return NULL;
    return mono_array_new(mono_domain_get(), elementClass, (uintptr_t)count);
}

MonoArray* CreateScriptingObjectArray(MonoObject* const* objects, int count, MonoClass* elementClass)
{
    MonoArray* array = CreateScriptingArray(elementClass, count);
    if (array == NULL)
        return NULL;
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
    MonoCustomAttrInfo* info = mono_custom_attrs_from_method(method);
    if (info == NULL)
        return false;
    bool has = mono_custom_attrs_has_attr(info, attributeClass) != 0;
    mono_custom_attrs_free(info);
    return has;
}

MonoClass* GetMethodReturnClass(MonoMethod* method)
{
    MonoType* type = mono_signature_get_return_type(mono_method_signature(method));
    if (type == NULL || mono_type_get_type(type) == MONO_TYPE_VOID)
        return NULL;
    return mono_class_from_mono_type(type);
}

bool IsBoxedTrue(MonoObject* object)
{
    if (object == NULL || mono_object_get_class(object) != mono_get_boolean_class())
        return false;
    // A managed bool is one byte.
    return *static_cast<const uint8_t*>(mono_object_unbox(object)) != 0;
}

void RunDefaultConstructor(MonoObject* object, MonoObject** exception)
{
    *exception = NULL;
    MonoClass* klass = mono_object_get_class(object);
    void* iterator = NULL;
    while (MonoMethod* method = mono_class_get_methods(klass, &iterator))
    {
        if (strcmp(mono_method_get_name(method), ".ctor") == 0
            && mono_signature_get_param_count(mono_method_signature(method)) == 0)
        {
            mono_runtime_invoke(method, object, NULL, exception);
            return;
        }
    }
}

void RunDefaultConstructorLogged(MonoObject* object)
{
    MonoObject* exception = NULL;
    RunDefaultConstructor(object, &exception);
    if (exception != NULL)
        LogScriptException(exception, 0, "");
}

MonoClassField* GetGenericListField(int typeCode, MonoType* type)
{
    if (typeCode != MONO_TYPE_GENERICINST || type == NULL)
        return NULL;
    MonoClass* klass = mono_class_from_mono_type(type);
    if (klass == NULL || strcmp(mono_class_get_name(klass), "List`1") != 0
        || mono_class_get_image(klass) != mono_get_corlib())
        return NULL;
    void* iterator = NULL;
    mono_class_get_fields(klass, &iterator);
    return mono_class_get_fields(klass, &iterator);
}

int GetFirstInstanceFieldOffset(MonoClass* klass)
{
    // The first field in memory belongs to the outermost base class that has
    // instance fields.
    std::vector<MonoClass*> chain;
    for (MonoClass* k = klass; k != NULL; k = mono_class_get_parent(k))
        chain.push_back(k);
    for (size_t i = chain.size(); i-- > 0;)
    {
        void* iterator = NULL;
        while (MonoClassField* field = mono_class_get_fields(chain[i], &iterator))
        {
            if ((mono_field_get_flags(field) & MONO_FIELD_ATTR_STATIC) == 0)
                return (int)mono_field_get_offset(field);
        }
    }
    return -1;
}

// ---------------------------------------------------------------------------
// GC handles and holders of native records

uint32_t NewPinnedScriptingHandle(MonoObject* object)
{
    return mono_gchandle_new(object, 1);
}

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
    RunDefaultConstructorLogged(object);
    SetFirstField(object, nativeRecord);
    return NewPinnedScriptingHandle(object);
}

void FreePinnedScriptingWrapper(ScriptingNativeReference* record)
{
    if (record == NULL || record->scriptingHandle == 0)
        return;
    if (MonoObject* target = GetScriptingHandleTarget(record->scriptingHandle))
        SetFirstField(target, NULL);
    FreeScriptingHandle(record->scriptingHandle);
    record->scriptingHandle = 0;
}

MonoObject* NativeReferenceToScriptingObject(ScriptingNativeReference* record, MonoClass* klass)
{
    if (record == NULL)
        return NULL;
    if (record->scriptingHandle != 0)
    {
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
    SetFirstField(object, record);
    return object;
}

// ---------------------------------------------------------------------------
// Managed object header

bool SetupManagedObjectHeader(MonoClass* objectClass)
{
    gHeader = ManagedObjectHeaderLayout();
    if (objectClass == NULL)
        return false;
    MonoClassField* instanceID = mono_class_get_field_from_name(objectClass, "m_InstanceID");
    MonoClassField* cachedPtr = mono_class_get_field_from_name(objectClass, "m_CachedPtr");
    if (instanceID == NULL || cachedPtr == NULL)
        return false;
    gHeader.instanceIDOffset = (int)mono_field_get_offset(instanceID);
    gHeader.cachedPtrOffset = (int)mono_field_get_offset(cachedPtr);
    gHeader.objectClass = objectClass;
    return true;
}

const ManagedObjectHeaderLayout& GetManagedObjectHeaderLayout()
{
    return gHeader;
}

bool IsManagedEngineObject(MonoObject* object)
{
    return object != NULL && gHeader.objectClass != NULL && mono_object_isinst(object, gHeader.objectClass) != NULL;
}

int GetScriptingObjectInstanceID(MonoObject* object)
{
    if (gHeader.instanceIDOffset < 0)
        return 0;
    return *reinterpret_cast<int32_t*>(FieldAddress(object, gHeader.instanceIDOffset));
}

void* GetScriptingObjectCachedPtr(MonoObject* object)
{
    if (gHeader.cachedPtrOffset < 0)
        return NULL;
    return *reinterpret_cast<void**>(FieldAddress(object, gHeader.cachedPtrOffset));
}

void SetScriptingObjectHeader(MonoObject* object, int instanceID, void* cachedPtr)
{
    if (gHeader.objectClass == NULL)
        return;
    *reinterpret_cast<int32_t*>(FieldAddress(object, gHeader.instanceIDOffset)) = instanceID;
    *reinterpret_cast<void**>(FieldAddress(object, gHeader.cachedPtrOffset)) = cachedPtr;
}

// ---------------------------------------------------------------------------
// Bridge set-up

void SetScriptingExceptionMethods(MonoMethod* extractStringFromExceptionInternal, MonoMethod* postprocessStacktrace)
{
    gExtractStringFromException = extractStringFromExceptionInternal;
    gPostprocessStacktrace = postprocessStacktrace;
}

// ---------------------------------------------------------------------------
// Raising exceptions

namespace
{
int UTF8SequenceLength(const unsigned char* s)
{
    const unsigned char c = s[0];
    if (c < 0x80)
        return 1;
    int length;
    unsigned char low = 0x80, high = 0xBF;
    if (c >= 0xC2 && c <= 0xDF)
        length = 2;
    else if (c >= 0xE0 && c <= 0xEF)
    {
        length = 3;
        if (c == 0xE0)
            low = 0xA0;
        else if (c == 0xED)
            high = 0x9F;
    }
    else if (c >= 0xF0 && c <= 0xF4)
    {
        length = 4;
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
        image = mono_get_corlib();
        nameSpace = "System";
        className = "Exception";
    }
    mono_raise_exception(mono_exception_from_name_msg(image, nameSpace, className, message));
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

void RaiseOrdelException(const char* format, ...)
{
    FORMAT_EXCEPTION_MESSAGE(message, format);
    RaiseFromImage(GetMonoScriptAssemblies().GetEngineImage(), "OrdelEngine", "OrdelException", message);
}

#undef FORMAT_EXCEPTION_MESSAGE

// ---------------------------------------------------------------------------
// Logging script exceptions

void ExtractFileAndLine(const std::string& trace, const std::string& baseFolder, std::string* file, int* line)
{
    struct Frame
    {
        std::string file;
        int line;
    };
    std::vector<Frame> frames;
    const std::string opening = "(at ";
    std::string::size_type pos = 0;
    while ((pos = trace.find(opening, pos)) != std::string::npos)
    {
        pos += opening.size();
        std::string::size_type colon = trace.find(':', pos);
        if (colon == std::string::npos)
            break;
        std::string::size_type digits = colon + 1;
        int number = 0;
        while (digits < trace.size() && trace[digits] >= '0' && trace[digits] <= '9' && number < 100000000)
            number = number * 10 + (trace[digits++] - '0');
        if (digits == colon + 1)
            continue;
        Frame frame;
        frame.file = trace.substr(pos, colon - pos);
        for (size_t i = 0; i < frame.file.size(); ++i)
        {
            if (frame.file[i] == '\\')
                frame.file[i] = '/';
        }
        frame.line = number;
        frames.push_back(frame);
        pos = digits;
    }

    *file = "";
    *line = -1;
    if (frames.empty())
        return;

    const Frame* chosen = &frames[0];
    const bool firstUsable = frames[0].file.compare(0, baseFolder.size(), baseFolder) == 0
                             || frames[0].file.empty() || frames[0].file[0] != '/';
    if (!firstUsable)
    {
        for (size_t i = 1; i < frames.size(); ++i)
        {
            if (frames[i].file.empty() || frames[i].file[0] != '/')
            {
                chosen = &frames[i];
                break;
            }
        }
    }
    *file = chosen->file;
    *line = chosen->line;
}

namespace
{
std::string PostprocessStackTrace(const std::string& trace)
{
    if (gPostprocessStacktrace == NULL)
        return trace;
    mono_bool strip = 1;
    void* arguments[] = {CreateScriptingStringFromStd(trace), &strip};
    MonoObject* exception = NULL;
    MonoObject* result = mono_runtime_invoke(gPostprocessStacktrace, NULL, arguments, &exception);
    if (exception != NULL)
    {
        ConsolePrintf("Failed to postprocess stacktrace\n");
        return std::string();
    }
    return ScriptingStringToString(reinterpret_cast<MonoString*>(result));
}
}

void LogScriptException(MonoObject* exception, int contextInstanceID, const std::string& prefix)
{
    if (exception == NULL)
        return;

    std::string message;
    std::string stackTrace;
    if (gExtractStringFromException != NULL)
    {
        MonoString* managedMessage = NULL;
        MonoString* managedStackTrace = NULL;
        void* arguments[] = {exception, &managedMessage, &managedStackTrace};
        MonoObject* second = NULL;
        mono_runtime_invoke(gExtractStringFromException, NULL, arguments, &second);
        if (second != NULL)
        {
            ErrorString(std::string("Couldn't extract exception string from exception (another exception of class '")
                        + mono_class_get_name(mono_object_get_class(second))
                        + "' was thrown while processing the stack trace)");
            return;
        }
        message = ScriptingStringToString(managedMessage);
        stackTrace = ScriptingStringToString(managedStackTrace);
    }
    else
    {
        // Without the engine's helpers at least the exception's class is named.
        message = mono_class_get_name(mono_object_get_class(exception));
    }
    if (!prefix.empty())
        message = prefix + message;

    std::string file;
    int line = -1;
    std::string processed;
    if (!stackTrace.empty())
    {
        processed = PostprocessStackTrace(stackTrace);
        ExtractFileAndLine(processed, GetBaseFolder(), &file, &line);
    }
    PrintReportedMessage(message.c_str(), processed.c_str(), stackTrace.c_str(), 0, file.c_str(), line,
                         kScriptExceptionMode, contextInstanceID, 0);
}

// ---------------------------------------------------------------------------
// Calls into managed code

namespace
{
MonoObject* InvokeLogged(MonoMethod* method, MonoObject* instance, void** arguments, int exceptionContext,
                         MonoObject** exceptionOut)
{
    MonoObject* exception = NULL;
    MonoObject* result = mono_runtime_invoke(method, instance, arguments, &exception);
    if (exceptionOut != NULL)
        *exceptionOut = exception;
    if (exception != NULL)
    {
        LogScriptException(exception, exceptionContext, "");
        return NULL;
    }
    return result;
}

int ContextOfInstance(MonoObject* instance)
{
    return IsManagedEngineObject(instance) ? GetScriptingObjectInstanceID(instance) : 0;
}
}

MonoObject* InvokeStaticMethodLogged(MonoMethod* method, void** arguments, MonoObject** exceptionOut)
{
    if (exceptionOut != NULL)
        *exceptionOut = NULL;
    if (method == NULL)
        return NULL;
    return InvokeLogged(method, NULL, arguments, 0, exceptionOut);
}

MonoObject* CallStaticMethodLogged(MonoMethod* method, void** arguments)
{
    return InvokeStaticMethodLogged(method, arguments, NULL);
}

MonoObject* CallStaticMethodByName(MonoClass* klass, const char* methodName, void** arguments)
{
    MonoMethod* method = klass != NULL ? mono_class_get_method_from_name(klass, methodName, -1) : NULL;
    if (method == NULL)
    {
        ErrorString(Format("Couldn't call method %s in class %s because it wasn't found.", methodName,
                           klass != NULL ? mono_class_get_name(klass) : ""));
        return NULL;
    }
    return CallStaticMethodLogged(method, arguments);
}

MonoObject* CallEngineStaticMethod(const char* className, const char* methodName, void** arguments,
                                   MonoObject** exceptionOut)
{
    if (exceptionOut != NULL)
        *exceptionOut = NULL;
    MonoMethod* method = FindMethodInEngineNamespaces(className, methodName);
    if (method == NULL)
    {
        ErrorString(Format("Couldn't call method %s because the method %s couldn't be found.", methodName, methodName));
        return NULL;
    }
    return InvokeStaticMethodLogged(method, arguments, exceptionOut);
}

MonoObject* InvokeMethodWithArgument(MonoClass* klass, MonoObject* instance, MonoMethod* method, MonoObject* argument,
                                     int contextInstanceID)
{
    if (method == NULL)
    {
        ErrorStringWithInstanceID("Failed to call function because it was null", contextInstanceID);
        return NULL;
    }
    const char* methodName = mono_method_get_name(method);
    const bool isStatic = (mono_method_get_flags(method, NULL) & MONO_METHOD_ATTR_STATIC) != 0;
    if (!isStatic)
    {
        if (instance == NULL)
        {
            ErrorStringWithInstanceID(Format("Failed to call function %s because the instance was null", methodName),
                                      contextInstanceID);
            return NULL;
        }
        klass = mono_object_get_class(instance);
    }
    else
    {
        if (klass == NULL)
        {
            ErrorStringWithInstanceID(Format("Failed to call function %s because the class was null", methodName),
                                      contextInstanceID);
            return NULL;
        }
        instance = NULL;
    }
    const int exceptionContext = ContextOfInstance(instance);

    MonoMethodSignature* signature = mono_method_signature(method);
    const int parameterCount = (int)mono_signature_get_param_count(signature);
    if (parameterCount == 0)
        return InvokeLogged(method, instance, NULL, exceptionContext, NULL);

    if (parameterCount == 1 && argument != NULL)
    {
        void* iterator = NULL;
        MonoType* parameterType = mono_signature_get_params(signature, &iterator);
        const int typeCode = mono_type_get_type(parameterType);
        MonoClass* parameterClass = mono_class_from_mono_type(parameterType);
        MonoClass* argumentClass = mono_object_get_class(argument);

        void* passed = NULL;
        if (typeCode >= MONO_TYPE_BOOLEAN && typeCode <= MONO_TYPE_R8)
        {
            if (mono_type_get_type(mono_class_get_type(argumentClass)) == typeCode)
                passed = mono_object_unbox(argument);
        }
        else if (mono_class_is_valuetype(parameterClass))
        {
            if (argumentClass == parameterClass)
                passed = mono_object_unbox(argument);
        }
        else if (typeCode == MONO_TYPE_STRING)
        {
            if (argumentClass == mono_get_string_class())
                passed = argument;
        }
        else if (typeCode == MONO_TYPE_OBJECT)
            passed = argument;
        else if (typeCode == MONO_TYPE_CLASS)
        {
            if (argumentClass == parameterClass || mono_class_is_subclass_of(argumentClass, parameterClass, 0))
                passed = argument;
        }

        if (passed != NULL)
        {
            void* arguments[] = {passed};
            return InvokeLogged(method, instance, arguments, exceptionContext, NULL);
        }

        // Reflection converts what it can and reports what it cannot.
        const MonoScriptAssemblies& assemblies = GetMonoScriptAssemblies();
        MonoString* name = CreateScriptingString(methodName);
        if (!isStatic)
        {
            MonoMethod* invokeMember = assemblies.GetEngineMethod("SetupCoroutine", "InvokeMember");
            if (invokeMember == NULL)
                return NULL;
            void* arguments[] = {instance, name, argument};
            return InvokeLogged(invokeMember, NULL, arguments, exceptionContext, NULL);
        }
        MonoMethod* invokeStatic = assemblies.GetEngineMethod("SetupCoroutine", "InvokeStatic");
        if (invokeStatic == NULL)
            return NULL;
        void* arguments[] = {mono_type_get_object(mono_domain_get(), mono_class_get_type(klass)), name, argument};
        return InvokeLogged(invokeStatic, NULL, arguments, exceptionContext, NULL);
    }

    std::string message = Format("Failed to call function %s of class %s\n", methodName, mono_class_get_name(klass));
    if (argument == NULL)
        message += Format("Calling function %s with no parameters but the function requires %d.", methodName, parameterCount);
    else
        message += Format("Calling function %s with 1 parameter but the function requires %d.", methodName, parameterCount);
    ErrorStringWithInstanceID(message, contextInstanceID);
    return NULL;
}

MonoObject* CallMethodByName(MonoObject* instance, const char* methodName, MonoObject* argument, int contextInstanceID)
{
    if (instance == NULL)
    {
        ErrorStringWithInstanceID(Format("Failed to call function %s because the instance was null", methodName),
                                  contextInstanceID);
        return NULL;
    }
    MonoMethod* found = NULL;
    for (MonoClass* klass = mono_object_get_class(instance); klass != NULL && found == NULL;
         klass = mono_class_get_parent(klass))
    {
        void* iterator = NULL;
        while (MonoMethod* method = mono_class_get_methods(klass, &iterator))
        {
            if ((mono_method_get_flags(method, NULL) & MONO_METHOD_ATTR_STATIC) == 0
                && strcmp(mono_method_get_name(method), methodName) == 0)
            {
                found = method;
                break;
            }
        }
    }
    return InvokeMethodWithArgument(NULL, instance, found, argument, contextInstanceID);
}
