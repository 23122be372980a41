#pragma once

// Calls a script function named by data, as clip events do: the function
// takes no parameter, or one whose type picks the argument (an int or an
// enum the event's int, a float its float, a string its text, an engine
// object its referenced object when that object is of the parameter's class,
// else null, and AnimationEvent the event record itself). Any other
// signature is reported with the behaviour as context:
//   "Failed to call AnimationEvent %s of class %s.\n"
//   "The function must have either 0 or 1 parameters and the parameter can only be: "
//   "string, float, int, enum, Object and AnimationEvent."
// A thrown exception is logged; a returned enumerator becomes a coroutine of
// the behaviour.

class MonoBehaviour;

struct ScriptEventArguments
{
    const char* stringParameter = "";
    float floatParameter = 0.0f;
    int intParameter = 0;
    // The instance ID of the object parameter; 0 for none.
    int objectInstanceID = 0;
    // The native record an AnimationEvent parameter wraps for the call (its
    // holder is pointed at it, not owning it, and let go afterwards).
    void* eventRecord = nullptr;
};

enum ScriptEventCallResult
{
    kScriptEventNoFunction,   // the behaviour has no function of that name
    kScriptEventCalled,
    kScriptEventBadSignature  // reported, not called
};

ScriptEventCallResult CallScriptEventFunction(MonoBehaviour& behaviour, const char* functionName,
                                              const ScriptEventArguments& arguments);
