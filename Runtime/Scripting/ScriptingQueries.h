#pragma once

// Engine-side operations behind the script calls that find, compare,
// message, destroy and create engine objects. Arguments arrive unwrapped;
// results are managed twins. Main thread only.

#include "Runtime/Mono/MonoIncludes.h"

#include <string>
#include <vector>

class Object;
class MonoScript;
namespace Ordel
{
class GameObject;
class Component;
}

// The engine class ID of the nearest class up the bases that is an
// "OrdelEngine" class of a registered engine class name ("ScriptableObject"
// reads as "MonoBehaviour"); -1 when none.
int ScriptingClassToClassID(MonoClass* klass);
MonoClass* ClassIDToScriptingClass(int classID);

// Two references are equal when both are dead, or both alive with the same
// instance ID.
bool CompareScriptingObjects(MonoObject* a, MonoObject* b);

// Components of the game object (and its children when recursive) matching
// an engine class ID or, with a script class, script behaviours whose class
// derives from it.
void FindComponentsOnGameObject(Ordel::GameObject& gameObject, int classID, MonoClass* scriptClass,
                                std::vector<Ordel::Component*>& out, bool firstOnly, bool recursive, bool includeInactive);
void FindComponentsOfScriptingType(Ordel::GameObject& gameObject, MonoClass* klass, bool firstOnly, bool recursive,
                                   bool includeInactive, std::vector<Ordel::Component*>& out);
MonoObject* GetComponentOfScriptingType(Ordel::GameObject& gameObject, MonoClass* klass);
// Element class: the requested class, or the managed Component class.
MonoArray* GetComponentsOfScriptingType(Ordel::GameObject& gameObject, MonoClass* klass, bool typedResult,
                                        bool recursive, bool includeInactive);
MonoObject* GetComponentByTypeName(Ordel::GameObject& gameObject, const std::string& name);

// Mode 1: scene objects (active, not assets); mode 2: everything.
MonoArray* FindAllObjectsOfType(MonoClass* klass, int mode);

// Adds a script behaviour whose script's class has the name (the script
// manager's scripts); when none has, null with the error
// "Can't add component because class '%s' doesn't exist!".
Ordel::Component* AddScriptComponentByName(Ordel::GameObject& gameObject, const char* className, std::string* error);

// Script messages: whether any method was called.
bool SendScriptMessage(Ordel::GameObject& gameObject, const char* name, MonoObject* argument);
bool SendScriptMessageUpwards(Ordel::GameObject& gameObject, const char* name, MonoObject* argument);
bool BroadcastScriptMessage(Ordel::GameObject& gameObject, const char* name, MonoObject* argument);
bool SendMessageFromScripting(Ordel::GameObject& gameObject, MonoString* name, MonoObject* argument);
bool SendMessageUpwardsFromScripting(Ordel::GameObject& gameObject, MonoString* name, MonoObject* argument);
bool BroadcastMessageFromScripting(Ordel::GameObject& gameObject, MonoString* name, MonoObject* argument);

// Destruction from scripts.
void DestroyObjectFromScripting(int instanceID, float delay);
void DestroyObjectFromScriptingImmediate(Object* object);
void UnloadAssetFromScripting(Object* object);
void DisableBehavioursOfGameObject(Ordel::GameObject& gameObject);

// The tag number; an undefined tag raises into script code.
int TagFromScriptingString(MonoString* tag);

// Scriptable objects.
MonoScript* FindScriptableObjectScript(MonoClass* klass);
MonoObject* CreateScriptableObjectFromScripting(MonoObject* managed);
void FinishNativeObjectCreation(Object& object);
