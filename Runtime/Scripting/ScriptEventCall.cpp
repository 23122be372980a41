/*
 * Resolves a function name on a behaviour, turns the event's data into the one argument the
 * signature asks for, and invokes the method. The steps run in a fixed order: a missing instance,
 * method or manager ends the call without a report, a signature that cannot be served is reported,
 * and after that the method runs. The argument's storage is local to the call, so it lasts until
 * the invocation returns.
 */
#include "Runtime/Scripting/ScriptEventCall.h"

#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/MonoUtility.h"
#include "Runtime/Mono/ScriptingInvocation.h"
#include "Runtime/Mono/ScriptingObjects.h"
#include "Runtime/Scripting/MonoBehaviour.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/Word.h"

#include <cstdint>

namespace
{
// The holder's record pointer and owns-record flag follow the object header.
void SetEventHolderRecord(MonoObject* holder, void* record)
{
    // Clearing the flag along with each pointer write keeps the managed holder from counting as
    // the owner of a record that belongs to the caller.
    char* fields = reinterpret_cast<char*>(holder) + sizeof(MonoObject);
    *reinterpret_cast<void**>(fields) = record;
    *reinterpret_cast<int32_t*>(fields + sizeof(void*)) = 0;
}

void ReportBadSignature(MonoBehaviour& behaviour, const char* functionName)
{
    ErrorStringWithInstanceID(Format("Failed to call AnimationEvent %s of class %s.\nThe function must have either 0 or 1 "
                                     "parameters and the parameter can only be: string, float, int, enum, Object and "
                                     "AnimationEvent.",
                                     functionName, behaviour.GetScriptClassName().c_str()),
                              behaviour.GetInstanceID());
}
} // namespace

ScriptEventCallResult CallScriptEventFunction(MonoBehaviour& behaviour, const char* functionName,
                                              const ScriptEventArguments& arguments)
{
    MonoObject* instance = behaviour.GetInstance();
    MonoMethod* method = behaviour.FindMethod(functionName);
    MonoManager* manager = MonoManagerInstance();
    if (instance == NULL || method == NULL || manager == NULL)
        return kScriptEventNoFunction;
    const CommonScriptingClasses& common = manager->GetCommonClasses();

    // A count of -1, for an unreadable signature, matches neither 0 nor 1, so it ends in the
    // report below like a count of two.
    const int parameterCount = GetMethodParameterCount(method);
    // Value types are passed by the address of their data, hence these local copies; strings and
    // objects are passed as the object pointer itself.
    int32_t intValue = arguments.intParameter;
    float floatValue = arguments.floatParameter;
    MonoObject* eventHolder = NULL;
    void* argument = NULL;
    bool accepted = parameterCount == 0;
    if (parameterCount == 1)
    {
        void* iterator = NULL;
        MonoType* type = mono_signature_get_params(mono_method_signature(method), &iterator);
        MonoClass* klass = mono_class_from_mono_type(type);
        switch (mono_type_get_type(type))
        {
            case MONO_TYPE_I4:
                argument = &intValue;
                accepted = true;
                break;
            case MONO_TYPE_R4:
                argument = &floatValue;
                accepted = true;
                break;
            case MONO_TYPE_STRING:
                argument = CreateScriptingString(arguments.stringParameter);
                accepted = true;
                break;
            case MONO_TYPE_VALUETYPE:
                // Enums take the int, whatever their storage.
                argument = &intValue;
                // A struct that is not an enum stays unaccepted, although argument has been set by
                // then.
                accepted = mono_class_is_enum(klass) != 0;
                break;
            case MONO_TYPE_CLASS:
                if (common.animationEvent != NULL && klass == common.animationEvent)
                {
                    eventHolder = mono_object_new(mono_domain_get(), klass);
                    if (eventHolder != NULL)
                        SetEventHolderRecord(eventHolder, arguments.eventRecord);
                    argument = eventHolder;
                    accepted = eventHolder != NULL;
                }
                else if (common.object != NULL && ScriptingClassIsSubclassOf(klass, common.object, false))
                {
                    // An object of another class gives null, as does none.
                    MonoObject* object = ObjectToScriptingObject(PPtrResolve(arguments.objectInstanceID));
                    // A null result is still accepted: the function is called with null instead of
                    // being reported.
                    argument = object != NULL && mono_object_isinst(object, klass) != NULL ? object : NULL;
                    accepted = true;
                }
                break;
            default:
                break;
        }
    }
    if (!accepted)
    {
        ReportBadSignature(behaviour, functionName);
        return kScriptEventBadSignature;
    }

    // Taken before the call, because the script may destroy its own object and a logged exception
    // still needs its context.
    const int context = GetScriptingObjectInstanceID(instance);
    // The script may also destroy the behaviour; the watch then keeps the returned enumerator from
    // being started on it.
    ObjectSurvivalWatch watch(behaviour);
    void* parameters[] = {argument};
    MonoObject* exception = NULL;
    MonoObject* result = InvokeScriptingMethod(method, instance, parameterCount == 1 ? parameters : NULL, &exception);
    // Script code may have kept the event object. The record is lent for the call alone, so the
    // pointer is cleared, after a thrown exception as well.
    if (eventHolder != NULL)
        SetEventHolderRecord(eventHolder, NULL);
    if (exception != NULL)
        LogScriptException(exception, context, "");
    else if (result != NULL && !watch.IsGone())
        behaviour.TryStartCoroutine(method, result);
    return kScriptEventCalled;
}
