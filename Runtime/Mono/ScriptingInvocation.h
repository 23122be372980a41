#pragma once

// Calls from engine code into managed code, in one place: behaviours,
// messages, coroutines and bindings all call through here. This module fits
// arguments to a method's parameters, invokes the method, and reports what
// managed code throws: the exception is logged (LogScriptException, with the
// context object's instance ID) or handed back to a caller that wants it.
// Exceptions thrown by managed code never pass into engine code.
//
// Methods called every frame (the script messages, coroutine steps) are held
// as ScriptingMethod, which calls through an unmanaged thunk made once per
// method when the signature allows one; every other call goes through the
// runtime's generic invoke.

#include "Runtime/Mono/MonoIncludes.h"

#include <cstdint>
#include <string>

// ---------------------------------------------------------------------------
// Reporting

// StackTraceUtility's exception and trace helpers, which LogScriptException
// calls; set from the script manager's common handles after each load.
void SetScriptingExceptionMethods(MonoMethod* extractStringFromExceptionInternal, MonoMethod* postprocessStacktrace);

// Logging an exception managed code threw into a native caller, with the
// context object's instance ID and a prefix put before the message.
void LogScriptException(MonoObject* exception, int contextInstanceID, const std::string& prefix);

// Finds the file and line a processed stack trace points at: the first frame
// "(at <file>:<line>" unless its file is absolute and outside the base
// folder, in which case the first later frame with a relative file is used.
// Backslashes in files become "/". File "" and line -1 when there is no frame.
void ExtractFileAndLine(const std::string& trace, const std::string& baseFolder, std::string* file, int* line);

// ---------------------------------------------------------------------------
// The generic invoke

// Invokes the method on the instance (null for a static method) with the
// arguments (pointers to values, references as they are). The thrown
// exception goes to *exception (null when none), unlogged.
MonoObject* InvokeScriptingMethod(MonoMethod* method, MonoObject* instance, void** arguments, MonoObject** exception);
// The same; a thrown exception is logged with the context and gives null.
MonoObject* InvokeScriptingMethodLogged(MonoMethod* method, MonoObject* instance, void** arguments, int contextInstanceID);

// ---------------------------------------------------------------------------
// One managed argument for a method's only parameter

// How InvokeScriptingMethodWithArgument went.
enum ScriptingArgumentResult
{
    kScriptingArgumentInvoked,       // the method ran (it may have thrown)
    kScriptingArgumentCountMismatch  // the parameter count does not fit; nothing ran
};

// Calls a method taking no parameter (any argument is ignored) or one. The
// argument is passed unboxed to a primitive parameter of its own type and
// converted between int (truncated toward zero, clamped), float and double;
// passed unboxed to a value-type parameter of its class; passed as it is to
// a string, object or class parameter it fits. An argument that fits nothing
// goes to SetupCoroutine's reflection call (InvokeMember on the instance,
// InvokeStatic on the class). The thrown exception goes to *exception.
ScriptingArgumentResult InvokeScriptingMethodWithArgument(MonoMethod* method, MonoClass* klass, MonoObject* instance,
                                                          MonoObject* argument, MonoObject** result, MonoObject** exception);
// "Failed to call function <method> of class <class>" and why, for a
// parameter count that does not fit.
std::string DescribeArgumentCountMismatch(MonoMethod* method, const char* className, bool argumentGiven);

// ---------------------------------------------------------------------------
// Methods called often

// A managed method with its unmanaged thunk, made when the method is taken
// in (or later, by MakeThunk, for a holder that makes its thunks when they
// are first needed): instance methods returning nothing, a reference or a
// bool, with up to two reference parameters, of a class that is neither a
// value type nor a generic instance. Other methods, and a method whose thunk
// is not made yet, go through the generic invoke. A thunk stays valid while
// the domain lives; holders (script tables, coroutines) are rebuilt with
// their classes.
class ScriptingMethod
{
public:
    enum ThunkTime
    {
        kThunkNow,
        kThunkLater
    };

    ScriptingMethod() {}
    explicit ScriptingMethod(MonoMethod* method, ThunkTime time = kThunkNow);

    MonoMethod* GetMethod() const { return m_Method; }
    bool HasThunk() const { return m_Thunk != NULL; }
    // Makes the thunk a method taken in with kThunkLater would have (nothing
    // when it has one or cannot have one). Compiles a wrapper, which runs no
    // managed code: any thread attached to the runtime, while no other
    // thread calls through this method.
    void MakeThunk();

    // Calls the method on the instance with no arguments, or with one or two
    // references. The result is the returned reference (null for void; a
    // value-type result comes boxed from the generic invoke, a bool through
    // CallBool). The thrown exception goes to *exception.
    MonoObject* Call(MonoObject* instance, MonoObject** exception) const
    {
        // The per-frame case, inline: a parameterless method returning nothing.
        if (m_Kind == kThunkVoid && m_ParameterCount == 0)
        {
            MonoException* thrown = NULL;
            reinterpret_cast<void (*)(MonoObject*, MonoException**)>(m_Thunk)(instance, &thrown);
            *exception = reinterpret_cast<MonoObject*>(thrown);
            return NULL;
        }
        return CallOther(instance, exception);
    }
    MonoObject* Call(MonoObject* instance, MonoObject* first, MonoObject* second, MonoObject** exception) const;
    // A parameterless method returning bool (an enumerator's MoveNext):
    // false when it threw.
    bool CallBool(MonoObject* instance, MonoObject** exception) const;

private:
    MonoObject* CallOther(MonoObject* instance, MonoObject** exception) const;

    enum ThunkKind : uint8_t
    {
        kThunkNone,
        kThunkVoid,
        kThunkObject,
        kThunkBool
    };

    MonoMethod* m_Method = NULL;
    void* m_Thunk = NULL;
    ThunkKind m_Kind = kThunkNone;       // of the thunk made
    ThunkKind m_ThunkFits = kThunkNone;  // of the thunk the method can have
    uint8_t m_ParameterCount = 0;
};

// The ScriptingMethod of a method, made once and kept until the runtime
// shuts down (main thread). Null gives an empty one.
const ScriptingMethod& GetScriptingMethod(MonoMethod* method);
void ClearScriptingMethodCache();

// ---------------------------------------------------------------------------
// Calls by class and name

MonoObject* InvokeStaticMethodLogged(MonoMethod* method, void** arguments, MonoObject** exceptionOut);
MonoObject* CallStaticMethodLogged(MonoMethod* method, void** arguments);
MonoObject* CallStaticMethodByName(MonoClass* klass, const char* methodName, void** arguments);
MonoObject* CallEngineStaticMethod(const char* className, const char* methodName, void** arguments,
                                   MonoObject** exceptionOut = NULL);
// Invokes a static or instance method with no argument or one (see
// InvokeScriptingMethodWithArgument); refusals are logged as errors with the
// context, a thrown exception with the instance's ID.
MonoObject* InvokeMethodWithArgument(MonoClass* klass, MonoObject* instance, MonoMethod* method, MonoObject* argument,
                                     int contextInstanceID = 0);
// The instance method of that exact name in the instance's class or its bases.
MonoObject* CallMethodByName(MonoObject* instance, const char* methodName, MonoObject* argument,
                             int contextInstanceID = 0);
// Runs the parameterless constructor the object's own class declares (base
// classes are not searched). The thrown exception goes to *exception.
void RunDefaultConstructor(MonoObject* object, MonoObject** exception);
void RunDefaultConstructorLogged(MonoObject* object);
