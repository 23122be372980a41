#include "Runtime/Mono/ScriptingInvocation.h"

#include "Runtime/Mono/MonoScriptAssemblies.h"
#include "Runtime/Mono/MonoUtility.h"
#include "Runtime/Utilities/File.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/Word.h"

#include <mono/metadata/attrdefs.h>

#include <climits>
#include <cstring>
#include <unordered_map>

namespace
{
MonoMethod* gExtractStringFromException = NULL;
MonoMethod* gPostprocessStacktrace = NULL;

// Mode flags of a script exception in the log: exception, scripting error, log.
const int kScriptExceptionMode = kScriptingException | kScriptingError | kLog;
}

// ---------------------------------------------------------------------------
// Reporting

void SetScriptingExceptionMethods(MonoMethod* extractStringFromExceptionInternal, MonoMethod* postprocessStacktrace)
{
    gExtractStringFromException = extractStringFromExceptionInternal;
    gPostprocessStacktrace = postprocessStacktrace;
}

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
    MonoObject* result = InvokeScriptingMethod(gPostprocessStacktrace, NULL, arguments, &exception);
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
        InvokeScriptingMethod(gExtractStringFromException, NULL, arguments, &second);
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
    ReportMessageWithStack(message.c_str(), processed.c_str(), stackTrace.c_str(), file.c_str(), line, kScriptExceptionMode,
                           contextInstanceID);
}


// ---------------------------------------------------------------------------
// The generic invoke

MonoObject* InvokeScriptingMethod(MonoMethod* method, MonoObject* instance, void** arguments, MonoObject** exception)
{
    *exception = NULL;
    return mono_runtime_invoke(method, instance, arguments, exception);
}

MonoObject* InvokeScriptingMethodLogged(MonoMethod* method, MonoObject* instance, void** arguments, int contextInstanceID)
{
    MonoObject* exception = NULL;
    MonoObject* result = InvokeScriptingMethod(method, instance, arguments, &exception);
    if (exception == NULL)
        return result;
    LogScriptException(exception, contextInstanceID, "");
    return NULL;
}

// ---------------------------------------------------------------------------
// One managed argument for a method's only parameter

namespace
{
union ConvertedNumber
{
    int32_t i;
    float f;
    double d;
};

// A boxed number as a primitive parameter of another type takes it: int from
// float or double (truncated toward zero, clamped to the int range), float
// and double from the others; null for any other pair.
void* ConvertNumber(int typeCode, int argumentCode, void* value, ConvertedNumber& converted)
{
    const bool fromInt = argumentCode == MONO_TYPE_I4;
    const bool fromFloat = argumentCode == MONO_TYPE_R4;
    const bool fromDouble = argumentCode == MONO_TYPE_R8;
    const double number = fromInt ? *(int32_t*)value : fromFloat ? *(float*)value : fromDouble ? *(double*)value : 0.0;
    if (typeCode == MONO_TYPE_I4 && (fromFloat || fromDouble))
    {
        // Out-of-range values clamp instead of invoking undefined behaviour.
        converted.i = number >= 2147483647.0 ? INT32_MAX : number <= -2147483648.0 ? INT32_MIN : (int32_t)number;
        return &converted;
    }
    if (typeCode == MONO_TYPE_R4 && (fromInt || fromDouble))
    {
        converted.f = (float)number;
        return &converted;
    }
    if (typeCode == MONO_TYPE_R8 && (fromInt || fromFloat))
    {
        converted.d = number;
        return &converted;
    }
    return NULL;
}

// The argument as the method's only parameter takes it; null when it fits nothing.
void* FitArgument(MonoMethod* method, MonoObject* argument, ConvertedNumber& converted)
{
    void* iterator = NULL;
    MonoType* parameterType = mono_signature_get_params(mono_method_signature(method), &iterator);
    const int typeCode = mono_type_get_type(parameterType);
    MonoClass* parameterClass = mono_class_from_mono_type(parameterType);
    MonoClass* argumentClass = mono_object_get_class(argument);
    if (typeCode >= MONO_TYPE_BOOLEAN && typeCode <= MONO_TYPE_R8)
    {
        const int argumentCode = mono_type_get_type(mono_class_get_type(argumentClass));
        if (argumentCode < MONO_TYPE_BOOLEAN || argumentCode > MONO_TYPE_R8)
            return NULL;
        void* value = mono_object_unbox(argument);
        return argumentCode == typeCode ? value : ConvertNumber(typeCode, argumentCode, value, converted);
    }
    if (mono_class_is_valuetype(parameterClass))
        return argumentClass == parameterClass ? mono_object_unbox(argument) : NULL;
    if (typeCode == MONO_TYPE_STRING)
        return argumentClass == mono_get_string_class() ? argument : NULL;
    if (typeCode == MONO_TYPE_OBJECT)
        return argument;
    const bool fits = argumentClass == parameterClass || mono_class_is_subclass_of(argumentClass, parameterClass, 0);
    return fits ? argument : NULL;
}

// Reflection converts what it can and reports what it cannot.
MonoObject* InvokeThroughReflection(MonoMethod* method, MonoClass* klass, MonoObject* instance, MonoObject* argument,
                                    MonoObject** exception)
{
    const MonoScriptAssemblies& assemblies = GetMonoScriptAssemblies();
    MonoString* name = CreateScriptingString(mono_method_get_name(method));
    if (instance != NULL)
    {
        MonoMethod* invokeMember = assemblies.GetEngineMethod("SetupCoroutine", "InvokeMember");
        void* arguments[] = {instance, name, argument};
        return invokeMember != NULL ? InvokeScriptingMethod(invokeMember, NULL, arguments, exception) : NULL;
    }
    MonoMethod* invokeStatic = assemblies.GetEngineMethod("SetupCoroutine", "InvokeStatic");
    void* arguments[] = {mono_type_get_object(mono_domain_get(), mono_class_get_type(klass)), name, argument};
    return invokeStatic != NULL ? InvokeScriptingMethod(invokeStatic, NULL, arguments, exception) : NULL;
}
} // namespace

ScriptingArgumentResult InvokeScriptingMethodWithArgument(MonoMethod* method, MonoClass* klass, MonoObject* instance,
                                                          MonoObject* argument, MonoObject** result, MonoObject** exception)
{
    *result = NULL;
    *exception = NULL;
    MonoMethodSignature* signature = mono_method_signature(method);
    if (signature == NULL)
        return kScriptingArgumentInvoked; // the runtime could not read it, and said so; nothing ran
    const int parameterCount = (int)mono_signature_get_param_count(signature);
    if (parameterCount == 0)
    {
        *result = InvokeScriptingMethod(method, instance, NULL, exception);
        return kScriptingArgumentInvoked;
    }
    if (parameterCount != 1 || argument == NULL)
        return kScriptingArgumentCountMismatch;
    ConvertedNumber converted;
    if (void* passed = FitArgument(method, argument, converted))
    {
        void* arguments[] = {passed};
        *result = InvokeScriptingMethod(method, instance, arguments, exception);
    }
    else
        *result = InvokeThroughReflection(method, klass, instance, argument, exception);
    return kScriptingArgumentInvoked;
}

std::string DescribeArgumentCountMismatch(MonoMethod* method, const char* className, bool argumentGiven)
{
    const char* methodName = mono_method_get_name(method);
    MonoMethodSignature* signature = mono_method_signature(method);
    const int parameterCount = signature != NULL ? (int)mono_signature_get_param_count(signature) : 0;
    std::string message = Format("Failed to call function %s of class %s\n", methodName, className);
    if (!argumentGiven)
        message += Format("Calling function %s with no parameters but the function requires %d.", methodName, parameterCount);
    else
        message += Format("Calling function %s with 1 parameter but the function requires %d.", methodName, parameterCount);
    return message;
}

// ---------------------------------------------------------------------------
// Methods called often

namespace
{
typedef void (*VoidThunk1)(MonoObject*, MonoObject*, MonoException**);
typedef void (*VoidThunk2)(MonoObject*, MonoObject*, MonoObject*, MonoException**);
typedef MonoObject* (*ObjectThunk0)(MonoObject*, MonoException**);
typedef MonoObject* (*ObjectThunk1)(MonoObject*, MonoObject*, MonoException**);
typedef MonoObject* (*ObjectThunk2)(MonoObject*, MonoObject*, MonoObject*, MonoException**);
typedef MonoBoolean (*BoolThunk0)(MonoObject*, MonoException**);

bool IsReferenceType(MonoType* type)
{
    return type != NULL && !mono_type_is_byref(type) && mono_type_is_reference(type);
}

std::unordered_map<MonoMethod*, ScriptingMethod>& MethodCache()
{
    static std::unordered_map<MonoMethod*, ScriptingMethod> cache;
    return cache;
}
} // namespace

ScriptingMethod::ScriptingMethod(MonoMethod* method, ThunkTime time) : m_Method(method)
{
    MonoClass* klass = method != NULL ? mono_method_get_class(method) : NULL;
    MonoMethodSignature* signature = method != NULL ? mono_method_signature(method) : NULL;
    if (signature == NULL || klass == NULL || mono_class_is_valuetype(klass)
        || mono_type_get_type(mono_class_get_type(klass)) == MONO_TYPE_GENERICINST
        || (mono_method_get_flags(method, NULL) & MONO_METHOD_ATTR_STATIC) != 0)
        return;
    const uint32_t parameterCount = mono_signature_get_param_count(signature);
    if (parameterCount > 2)
        return;
    void* iterator = NULL;
    while (MonoType* parameter = mono_signature_get_params(signature, &iterator))
    {
        if (!IsReferenceType(parameter))
            return;
    }
    MonoType* result = mono_signature_get_return_type(signature);
    ThunkKind kind;
    if (result == NULL || mono_type_get_type(result) == MONO_TYPE_VOID)
        kind = kThunkVoid;
    else if (mono_type_get_type(result) == MONO_TYPE_BOOLEAN && !mono_type_is_byref(result) && parameterCount == 0)
        kind = kThunkBool;
    else if (IsReferenceType(result))
        kind = kThunkObject;
    else
        return;
    m_ThunkFits = kind;
    m_ParameterCount = uint8_t(parameterCount);
    if (time == kThunkNow)
        MakeThunk();
}

void ScriptingMethod::MakeThunk()
{
    if (m_Thunk != NULL || m_ThunkFits == kThunkNone)
        return;
    m_Thunk = mono_method_get_unmanaged_thunk(m_Method);
    if (m_Thunk != NULL)
        m_Kind = m_ThunkFits;
}

MonoObject* ScriptingMethod::CallOther(MonoObject* instance, MonoObject** exception) const
{
    if (m_Kind != kThunkObject || m_ParameterCount != 0)
        return InvokeScriptingMethod(m_Method, instance, NULL, exception);
    MonoException* thrown = NULL;
    MonoObject* result = reinterpret_cast<ObjectThunk0>(m_Thunk)(instance, &thrown);
    *exception = reinterpret_cast<MonoObject*>(thrown);
    return thrown != NULL ? NULL : result;
}

MonoObject* ScriptingMethod::Call(MonoObject* instance, MonoObject* first, MonoObject* second, MonoObject** exception) const
{
    if (m_Thunk == NULL || m_ParameterCount == 0 || m_Kind == kThunkBool)
    {
        void* arguments[] = {first, second};
        return InvokeScriptingMethod(m_Method, instance, arguments, exception);
    }
    MonoException* thrown = NULL;
    MonoObject* result = NULL;
    if (m_Kind == kThunkVoid && m_ParameterCount == 1)
        reinterpret_cast<VoidThunk1>(m_Thunk)(instance, first, &thrown);
    else if (m_Kind == kThunkVoid)
        reinterpret_cast<VoidThunk2>(m_Thunk)(instance, first, second, &thrown);
    else if (m_ParameterCount == 1)
        result = reinterpret_cast<ObjectThunk1>(m_Thunk)(instance, first, &thrown);
    else
        result = reinterpret_cast<ObjectThunk2>(m_Thunk)(instance, first, second, &thrown);
    *exception = reinterpret_cast<MonoObject*>(thrown);
    return thrown != NULL ? NULL : result;
}

bool ScriptingMethod::CallBool(MonoObject* instance, MonoObject** exception) const
{
    if (m_Kind != kThunkBool)
        return IsBoxedTrue(InvokeScriptingMethod(m_Method, instance, NULL, exception));
    MonoException* thrown = NULL;
    const MonoBoolean result = reinterpret_cast<BoolThunk0>(m_Thunk)(instance, &thrown);
    *exception = reinterpret_cast<MonoObject*>(thrown);
    return thrown == NULL && result != 0;
}

const ScriptingMethod& GetScriptingMethod(MonoMethod* method)
{
    static const ScriptingMethod empty;
    if (method == NULL)
        return empty;
    std::unordered_map<MonoMethod*, ScriptingMethod>& cache = MethodCache();
    std::unordered_map<MonoMethod*, ScriptingMethod>::iterator found = cache.find(method);
    if (found == cache.end())
        found = cache.emplace(method, ScriptingMethod(method)).first;
    return found->second;
}

void ClearScriptingMethodCache()
{
    MethodCache().clear();
}

// ---------------------------------------------------------------------------
// Calls by class and name

namespace
{
int ContextOfInstance(MonoObject* instance)
{
    return IsManagedEngineObject(instance) ? GetScriptingObjectInstanceID(instance) : 0;
}
}

MonoObject* InvokeStaticMethodLogged(MonoMethod* method, void** arguments, MonoObject** exceptionOut)
{
    MonoObject* exception = NULL;
    MonoObject* result = method != NULL ? InvokeScriptingMethod(method, NULL, arguments, &exception) : NULL;
    if (exceptionOut != NULL)
        *exceptionOut = exception;
    if (exception == NULL)
        return result;
    LogScriptException(exception, 0, "");
    return NULL;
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
    if (!isStatic && instance == NULL)
    {
        ErrorStringWithInstanceID(Format("Failed to call function %s because the instance was null", methodName),
                                  contextInstanceID);
        return NULL;
    }
    if (isStatic && klass == NULL)
    {
        ErrorStringWithInstanceID(Format("Failed to call function %s because the class was null", methodName),
                                  contextInstanceID);
        return NULL;
    }
    if (!isStatic)
        klass = mono_object_get_class(instance);
    else
        instance = NULL;

    MonoObject* result = NULL;
    MonoObject* exception = NULL;
    if (InvokeScriptingMethodWithArgument(method, klass, instance, argument, &result, &exception) == kScriptingArgumentCountMismatch)
    {
        ErrorStringWithInstanceID(DescribeArgumentCountMismatch(method, mono_class_get_name(klass), argument != NULL),
                                  contextInstanceID);
        return NULL;
    }
    if (exception == NULL)
        return result;
    LogScriptException(exception, ContextOfInstance(instance), "");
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

void RunDefaultConstructor(MonoObject* object, MonoObject** exception)
{
    *exception = NULL;
    MonoClass* klass = mono_object_get_class(object);
    void* iterator = NULL;
    while (MonoMethod* method = mono_class_get_methods(klass, &iterator))
    {
        MonoMethodSignature* signature = strcmp(mono_method_get_name(method), ".ctor") == 0 ? mono_method_signature(method) : NULL;
        if (signature != NULL && mono_signature_get_param_count(signature) == 0)
        {
            InvokeScriptingMethod(method, object, NULL, exception);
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
