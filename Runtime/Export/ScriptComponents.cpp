/*
 * Adds components to a game object for scripts, found by class name or by managed class. Both ways
 * first decide between an engine component, added by class ID, and a script behaviour, added as a
 * MonoBehaviour with its MonoScript. They return the managed object of the new component, or log
 * the reason and return null.
 */
#include "Runtime/Export/ScriptComponents.h"

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/GameCode/GameObjectUtility.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/ScriptingObjects.h"
#include "Runtime/Scripting/MonoBehaviour.h"
#include "Runtime/Scripting/MonoScript.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/Word.h"

#include <cstring>

using Ordel::GameObject;

namespace
{
void ReportAddComponentFailure(const GameObject& gameObject, const std::string& message)
{
    ReportMessageString(message, 0, __FILE__, __LINE__, kLog, gameObject.GetInstanceID());
}
}

MonoObject* AddComponentFromScriptingByName(GameObject& gameObject, std::string name)
{
    static const char kPrefix[] = "OrdelEngine.";
    // sizeof counts the closing zero, so one less gives the 12 characters of the prefix:
    // "OrdelEngine.Light" becomes "Light". The name is passed by value, so the caller's string is
    // not changed.
    if (BeginsWith(name, kPrefix))
        name.erase(0, sizeof(kPrefix) - 1);
    // Engine classes are tried first, so an engine class hides a script class of the same name.
    const int classID = Object::StringToClassID(name);
    if (classID != -1)
    {
        if (!Object::IsDerivedFromClassID(classID, ClassID(Component)))
        {
            ReportAddComponentFailure(gameObject, Format("Can't add component because '%s' is not derived from Component.", name.c_str()));
            return NULL;
        }
        return ObjectToScriptingObject(AddComponent(gameObject, classID));
    }
    MonoManager* manager = MonoManagerInstance();
    MonoScript* script = manager != NULL ? manager->FindScriptByClassName(name) : NULL;
    if (script == NULL)
    {
        ReportAddComponentFailure(gameObject, Format("Can't add component because class '%s' doesn't exist!", name.c_str()));
        return NULL;
    }
    return ObjectToScriptingObject(AddComponent(gameObject, ClassID(MonoBehaviour), script));
}

MonoObject* AddComponentFromScriptingByType(GameObject& gameObject, MonoClass* klass)
{
    if (klass == NULL)
        return NULL;
    MonoManager* manager = MonoManagerInstance();
    MonoClass* monoBehaviour = manager != NULL ? manager->GetCommonClasses().monoBehaviour : NULL;
    // A behaviour class may itself live in the engine's namespace; it still needs a script, so it
    // is kept out of the class ID path.
    const bool engineClass = std::strcmp(mono_class_get_namespace(klass), "OrdelEngine") == 0
                             && !ScriptingClassIsSubclassOf(klass, monoBehaviour, false);
    if (engineClass)
    {
        const char* name = mono_class_get_name(klass);
        const int classID = Object::StringToClassID(name);
        // The test for -1 comes first, so that IsDerivedFromClassID is only asked about a class ID
        // that exists. The same test picks the message below.
        if (classID == -1 || !Object::IsDerivedFromClassID(classID, ClassID(Component)))
        {
            ReportAddComponentFailure(gameObject, classID == -1
                ? Format("Can't add component because class '%s' doesn't exist!", name)
                : Format("Can't add component because '%s' is not derived from Component.", name));
            return NULL;
        }
        return ObjectToScriptingObject(AddComponent(gameObject, classID));
    }
    // Only a script behaviour's class gets a script; any other class fails.
    MonoScript* script = manager != NULL ? manager->FindScriptForClass(klass) : NULL;
    // The subclass test keeps a script from being made for an ordinary class, which then ends in
    // the failure below.
    if (script == NULL && ScriptingClassIsSubclassOf(klass, monoBehaviour, false))
        script = CreateMonoScriptForClass(klass);
    if (script == NULL)
    {
        ReportAddComponentFailure(gameObject, Format("Can't add component because '%s' is not a script behaviour class.",
                                                     mono_class_get_name(klass)));
        return NULL;
    }
    return ObjectToScriptingObject(AddComponent(gameObject, ClassID(MonoBehaviour), script));
}
