/*
 * Carries out what scripts ask of the engine: finding components and objects by managed class,
 * sending messages by method name, destroying objects, and creating scriptable objects and script
 * components. Component queries first turn the managed class into a ComponentMatch, which is then
 * tested against the components of one object or of a whole hierarchy. The scene-wide search
 * instead gathers native objects by class ID and narrows them by the class of their managed twin.
 * Calls that may run script code hold instance IDs across them and look the objects up again,
 * since a script can destroy what a pointer refers to. Results go back to managed code as twins or
 * arrays of twins.
 */
#include "Runtime/Scripting/ScriptingQueries.h"

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/GameCode/DestroyObject.h"
#include "Runtime/GameCode/GameObjectUtility.h"
#include "Runtime/GameCode/TagManager.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/MonoUtility.h"
#include "Runtime/Mono/ScriptingObjects.h"
#include "Runtime/Scripting/MonoBehaviour.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/Word.h"

#include <algorithm>
#include <cstring>

using Ordel::Component;
using Ordel::GameObject;

// Climbs the managed parents until one in the OrdelEngine namespace has a native class ID. For a
// script class Enemy deriving from MonoBehaviour, Enemy is skipped for its namespace and the
// parent gives the MonoBehaviour ID. An engine class without an ID of its own is passed over in
// the same way, so the result may describe a base class. A null class gives -1.
int ScriptingClassToClassID(MonoClass* klass)
{
    for (; klass != NULL; klass = mono_class_get_parent(klass))
    {
        if (std::strcmp(mono_class_get_namespace(klass), "OrdelEngine") != 0)
            continue;
        const char* name = mono_class_get_name(klass);
        // A scriptable object is held natively by a MonoBehaviour, as
        // CreateScriptableObjectFromScripting shows, so the managed name has to be swapped before
        // the lookup.
        if (std::strcmp(name, "ScriptableObject") == 0)
            name = "MonoBehaviour";
        const int classID = Object::StringToClassID(name);
        if (classID != -1)
            return classID;
    }
    return -1;
}

// Not a full inverse of ScriptingClassToClassID: script classes share the MonoBehaviour ID there,
// so the particular script class cannot be recovered from the number.
MonoClass* ClassIDToScriptingClass(int classID)
{
    return GetScriptingClassForClassID(classID);
}

// Equality as scripts see it. A twin whose native object is gone counts as null, so comparing a
// destroyed object with null gives true, and so does comparing two different destroyed objects.
// Only when both sides are alive do the instance IDs decide.
bool CompareScriptingObjects(MonoObject* a, MonoObject* b)
{
    const bool aDead = a == NULL || ScriptingObjectToObject(a) == NULL;
    const bool bDead = b == NULL || ScriptingObjectToObject(b) == NULL;
    if (aDead || bDead)
        return aDead && bDead;
    return GetScriptingObjectInstanceID(a) == GetScriptingObjectInstanceID(b);
}

namespace
{
// What a component query matches: an engine class (and the classes derived
// from it) by class ID, or script behaviours whose class derives from a
// script class. Resolved once per query, tested per component.
struct ComponentMatch
{
    // Read only when scriptClass is null; for a script class it is set to 0 and has no effect.
    int classID;
    MonoClass* scriptClass;

    bool Matches(Component& component) const
    {
        // The script test uses the behaviour's class and not its instance, so a behaviour can
        // match before it has a managed object.
        if (scriptClass == NULL)
            return component.IsDerivedFrom(classID);
        MonoBehaviour* behaviour = dynamic_pptr_cast<MonoBehaviour>(&component);
        return behaviour != NULL && ScriptingClassIsSubclassOf(behaviour->GetClass(), scriptClass, true);
    }
};

// False when the class can match nothing (an engine class the engine does
// not know).
bool ResolveComponentMatch(MonoClass* klass, ComponentMatch& match)
{
    if (klass == NULL)
        return false;
    // A class outside the engine namespace is taken to be a script class and is accepted without
    // checking that it is a behaviour; if it is not, Matches finds nothing for it.
    if (std::strcmp(mono_class_get_namespace(klass), "OrdelEngine") != 0)
    {
        match = ComponentMatch{0, klass};
        return true;
    }
    const char* name = mono_class_get_name(klass);
    // Only the class itself is looked up, not its parents. ScriptingClassToClassID would fall back
    // to a base class here, which would make a query for an unknown engine class return components
    // of that base.
    match = ComponentMatch{Object::StringToClassID(std::strcmp(name, "ScriptableObject") == 0 ? "MonoBehaviour" : name), NULL};
    return match.classID != -1;
}

// Depth first: an object's own components come before those of its children, and children follow
// in transform order. With firstOnly the first match in that order wins.
void CollectComponents(GameObject& gameObject, const ComponentMatch& match, std::vector<Component*>& out, bool firstOnly,
                       bool recursive, bool includeInactive)
{
    // Being inactive hides only this object's own components. The walk still goes down to the
    // children, and each of them is tested for itself.
    if (gameObject.IsActive() || includeInactive)
    {
        for (int i = 0; i < gameObject.GetComponentCount(); ++i)
        {
            Component* component = gameObject.GetComponentPtrAtIndex(i);
            if (component != NULL && match.Matches(*component))
            {
                out.push_back(component);
                if (firstOnly)
                    return;
            }
        }
    }
    if (!recursive)
        return;
    Transform* transform = gameObject.GetTransformPtr();
    if (transform == NULL)
        return;
    for (int i = 0; i < transform->GetChildrenCount(); ++i)
    {
        Transform* child = transform->GetChild(i);
        GameObject* childObject = child != NULL ? child->GetGameObjectPtr() : NULL;
        if (childObject == NULL)
            continue;
        CollectComponents(*childObject, match, out, firstOnly, true, includeInactive);
        // The end of the search is recognised by the vector no longer being empty, so a firstOnly
        // search must start with an empty one. An entry left from before would stop the walk after
        // the first child visited.
        if (firstOnly && !out.empty())
            return;
    }
}
} // namespace

// For callers that already know what to match. A non-null scriptClass takes precedence and classID
// is then ignored.
void FindComponentsOnGameObject(GameObject& gameObject, int classID, MonoClass* scriptClass,
                                std::vector<Component*>& out, bool firstOnly, bool recursive, bool includeInactive)
{
    CollectComponents(gameObject, ComponentMatch{classID, scriptClass}, out, firstOnly, recursive, includeInactive);
}

// Appends to out and leaves it unchanged when the class cannot be resolved, so a caller sees an
// unknown class as no matches.
void FindComponentsOfScriptingType(GameObject& gameObject, MonoClass* klass, bool firstOnly, bool recursive,
                                   bool includeInactive, std::vector<Component*>& out)
{
    ComponentMatch match;
    if (ResolveComponentMatch(klass, match))
        CollectComponents(gameObject, match, out, firstOnly, recursive, includeInactive);
}

// Scripts call this every frame (GetComponent<T>): it walks the components
// in place and builds no list.
MonoObject* GetComponentOfScriptingType(GameObject& gameObject, MonoClass* klass)
{
    ComponentMatch match;
    if (!ResolveComponentMatch(klass, match))
        return NULL;
    // No active check is made, so unlike the collecting queries this also finds components on an
    // inactive object.
    for (int i = 0; i < gameObject.GetComponentCount(); ++i)
    {
        Component* component = gameObject.GetComponentPtrAtIndex(i);
        if (component != NULL && match.Matches(*component))
            return ObjectToScriptingObject(component);
    }
    return NULL;
}

MonoArray* GetComponentsOfScriptingType(GameObject& gameObject, MonoClass* klass, bool typedResult, bool recursive,
                                        bool includeInactive)
{
    std::vector<Component*> found;
    FindComponentsOfScriptingType(gameObject, klass, false, recursive, includeInactive, found);
    MonoManager* manager = MonoManagerInstance();
    // The element class decides the managed array type: the queried class for a typed result,
    // otherwise the common component class, which needs the manager. Without an element class the
    // result is NULL and not an empty array.
    MonoClass* elementClass = typedResult ? klass : manager != NULL ? manager->GetCommonClasses().component : NULL;
    if (elementClass == NULL)
        return NULL;
    // A vector of Component pointers does not convert to a vector of Object pointers, so the
    // elements are copied over one by one.
    std::vector<Object*> objects(found.begin(), found.end());
    return CreateScriptingArrayOfTwins(objects, elementClass);
}

MonoObject* GetComponentByTypeName(GameObject& gameObject, const std::string& name)
{
    const int classID = Object::StringToClassID(name);
    // Engine components take precedence over scripts. Once the name is a native component class
    // the answer is final, even if the object has no such component, and a script class of the
    // same name is not tried.
    if (classID != -1 && Object::IsDerivedFromClassID(classID, ClassID(Component)))
        return ObjectToScriptingObject(gameObject.QueryComponentImplementation(classID));
    MonoManager* manager = MonoManagerInstance();
    MonoScript* script = manager != NULL ? manager->FindScriptByClassName(name) : NULL;
    if (script == NULL || script->GetClass() == NULL)
        return NULL;
    for (int i = 0; i < gameObject.GetComponentCount(); ++i)
    {
        MonoBehaviour* behaviour = dynamic_pptr_cast<MonoBehaviour>(gameObject.GetComponentPtrAtIndex(i));
        if (behaviour == NULL || behaviour->GetInstance() == NULL)
            continue;
        // The test goes by the class of the live instance and accepts derived classes: asking for
        // Weapon also finds a behaviour whose class Sword derives from Weapon. Behaviours without
        // an instance were skipped above because there is no object to hand back.
        if (ScriptingClassIsSubclassOf(mono_object_get_class(behaviour->GetInstance()), script->GetClass(), true))
            return behaviour->GetInstance();
    }
    return NULL;
}

namespace
{
// Whether a class is the searched class or derives from it, remembering the
// answers for the classes asked about: a scene's behaviours share a few
// dozen classes, and the runtime's own test costs a call across its thread
// state each time.
struct ScriptClassTest
{
    // Limits what is remembered, not what can be asked. Once 32 classes are stored, a further
    // class is still answered correctly but goes to the runtime each time.
    enum { kRemembered = 32 };
    MonoClass* searched;
    MonoClass* classes[kRemembered] = {};
    bool results[kRemembered] = {};
    int count = 0;

    bool operator()(MonoClass* klass)
    {
        for (int i = 0; i < count; ++i)
            if (classes[i] == klass)
                return results[i];
        const bool result = ScriptingClassIsSubclassOf(klass, searched, true);
        if (count < kRemembered)
        {
            classes[count] = klass;
            results[count++] = result;
        }
        return result;
    }
};

// What a scene search keeps: a scriptable object wherever it is, otherwise
// an object of the scene (not an asset) that is active.
bool IsLiveSceneObject(Object& object)
{
    // This has to come before the persistence test, which would otherwise reject scriptable
    // objects stored as assets.
    MonoBehaviour* behaviour = dynamic_pptr_cast<MonoBehaviour>(&object);
    if (behaviour != NULL && behaviour->GetScriptType() == kScriptTypeScriptableObjectDerived)
        return true;
    if (object.IsPersistent())
        return false;
    if (GameObject* gameObject = dynamic_pptr_cast<GameObject>(&object))
        return gameObject->IsActive();
    if (Component* component = dynamic_pptr_cast<Component>(&object))
        return component->IsGameObjectActive();
    // An object that is neither a game object nor a component has no active state, so being
    // outside the assets is enough.
    return true;
}
} // namespace

// Mode 1 keeps only what IsLiveSceneObject accepts, and mode 2 alone includes objects flagged
// kDontSave. Any other mode returns assets and inactive objects too, but leaves out the flagged
// ones. A class with no native ID anywhere among its parents is reported and gives NULL.
MonoArray* FindAllObjectsOfType(MonoClass* klass, int mode)
{
    if (klass == NULL)
    {
        ErrorString("FindAllObjectsOfType: Invalid Type");
        return NULL;
    }
    // For a script class this is the MonoBehaviour ID, so the native search below returns
    // behaviours of unrelated scripts too, and the twin test in the loop is what narrows them to
    // klass.
    const int classID = ScriptingClassToClassID(klass);
    if (classID == -1)
    {
        ErrorString(std::string("FindAllObjectsOfType: The type has to be derived from OrdelEngine.Object. Type is ")
                    + mono_class_get_name(klass) + ".");
        return NULL;
    }
    // The objects of the class that pass, then sorted into instance ID
    // order: a search for one script class passes over every behaviour of
    // the scene, and sorting them all first cost more than the search.
    std::vector<Object*> objects;
    Object::FindAllDerivedObjectsUnordered(classID, objects);
    ScriptClassTest isOfClass{klass};
    std::vector<Object*> kept;
    for (Object* object : objects)
    {
        // The twin a behaviour already has (it never gets one here) rules
        // out the behaviours of other script classes before the hide and
        // active checks.
        if (object->GetClassID() == ClassID(MonoBehaviour))
        {
            MonoObject* twin = static_cast<MonoObject*>(object->GetCachedScriptingObject());
            if (twin == NULL || !isOfClass(mono_object_get_class(twin)))
                continue;
        }
        if ((object->GetHideFlags() & kDontSave) != 0 && mode != 2)
            continue;
        if (mode == 1 && !IsLiveSceneObject(*object))
            continue;
        kept.push_back(object);
    }
    std::sort(kept.begin(), kept.end(), [](Object* a, Object* b) { return a->GetInstanceID() < b->GetInstanceID(); });
    std::vector<MonoObject*> twins;
    twins.reserve(kept.size());
    for (Object* object : kept)
    {
        // Twins are requested only for objects that passed the filters and only after sorting, so
        // the array keeps instance ID order and rejected objects get no twin from this search.
        MonoObject* twin = ObjectToScriptingObject(object);
        if (twin == NULL)
            continue;
        // The native search goes by native inheritance, and for a cubemap the managed class has
        // the last word: it is dropped unless its twin's class is klass or derives from it. The
        // check needs the twin, so it cannot move into the first loop.
        if (object->GetClassID() == CLASS_Cubemap && !isOfClass(mono_object_get_class(twin)))
            continue;
        twins.push_back(twin);
    }
    return CreateScriptingObjectArray(twins.data(), (int)twins.size(), klass);
}

// Calls the named method on the object's script behaviours that have it. The result tells whether
// at least one was invoked, so false covers both an inactive object and a message nobody receives.
bool SendScriptMessage(GameObject& gameObject, const char* name, MonoObject* argument)
{
    if (!gameObject.IsActive())
        return false;
    // Components are collected first: a script may add or remove components.
    std::vector<int> ids;
    for (int i = 0; i < gameObject.GetComponentCount(); ++i)
        if (gameObject.GetComponentClassIDAtIndex(i) == ClassID(MonoBehaviour))
            if (Component* component = gameObject.GetComponentPtrAtIndex(i))
                ids.push_back(component->GetInstanceID());
    bool called = false;
    // A component destroyed by an earlier receiver no longer resolves and is skipped, while one
    // added during the calls is not in the list and does not get this message.
    for (int id : ids)
    {
        MonoBehaviour* behaviour = dynamic_pptr_cast<MonoBehaviour>(Object::FindLoadedObject(id));
        if (behaviour == NULL || behaviour->GetInstance() == NULL)
            continue;
        MonoMethod* method = behaviour->FindMethod(name);
        if (method == NULL)
            continue;
        behaviour->InvokeMethodOrCoroutine(method, argument);
        called = true;
    }
    return called;
}

// Sends to the object and then to each ancestor up to the root. A receiver does not end the climb,
// and an inactive ancestor receives nothing but is still passed through.
bool SendScriptMessageUpwards(GameObject& gameObject, const char* name, MonoObject* argument)
{
    bool called = false;
    for (GameObject* step = &gameObject; step != NULL;)
    {
        // Scripts may destroy objects: the step is looked up again after the call.
        const int stepID = step->GetInstanceID();
        called |= SendScriptMessage(*step, name, argument);
        step = dynamic_pptr_cast<GameObject>(Object::FindLoadedObject(stepID));
        // The parent is read after the call, so if a script moved the object, the message
        // continues along the new parents. If the object was destroyed, step becomes null and the
        // climb ends.
        Transform* transform = step != NULL ? step->GetTransformPtr() : NULL;
        Transform* parent = transform != NULL ? transform->GetParent() : NULL;
        step = parent != NULL ? parent->GetGameObjectPtr() : NULL;
    }
    return called;
}

// Sends to the object first and then, by recursion, to the hierarchy below it. An inactive object
// gets no message itself, but its children are still visited.
bool BroadcastScriptMessage(GameObject& gameObject, const char* name, MonoObject* argument)
{
    const int id = gameObject.GetInstanceID();
    bool called = SendScriptMessage(gameObject, name, argument);
    GameObject* self = dynamic_pptr_cast<GameObject>(Object::FindLoadedObject(id));
    Transform* transform = self != NULL ? self->GetTransformPtr() : NULL;
    if (transform == NULL)
        return called;
    // The children are listed after the object's own scripts have run, so changes those made to
    // the hierarchy count. IDs are kept because a message to one child may destroy its siblings.
    std::vector<int> children;
    for (int i = 0; i < transform->GetChildrenCount(); ++i)
        if (Transform* child = transform->GetChild(i))
            children.push_back(child->GetGameObjectInstanceID());
    for (int childID : children)
        if (GameObject* child = dynamic_pptr_cast<GameObject>(Object::FindLoadedObject(childID)))
            called |= BroadcastScriptMessage(*child, name, argument);
    return called;
}

bool SendMessageFromScripting(GameObject& gameObject, MonoString* name, MonoObject* argument)
{
    // The converted string is a temporary that lives until the end of the full expression, so the
    // character pointer stays valid for the whole send. Storing the pointer in a variable first
    // would leave it dangling.
    return SendScriptMessage(gameObject, ScriptingStringToString(name).c_str(), argument);
}

bool SendMessageUpwardsFromScripting(GameObject& gameObject, MonoString* name, MonoObject* argument)
{
    return SendScriptMessageUpwards(gameObject, ScriptingStringToString(name).c_str(), argument);
}

bool BroadcastMessageFromScripting(GameObject& gameObject, MonoString* name, MonoObject* argument)
{
    return BroadcastScriptMessage(gameObject, ScriptingStringToString(name).c_str(), argument);
}

// Disabling a behaviour can run scripts, so the IDs are collected before the first SetEnabled call
// and each behaviour is looked up again just before it is disabled.
void DisableBehavioursOfGameObject(GameObject& gameObject)
{
    std::vector<int> ids;
    for (int i = 0; i < gameObject.GetComponentCount(); ++i)
        if (Component* component = gameObject.GetComponentPtrAtIndex(i))
            if (component->IsDerivedFrom(ClassID(Behaviour)))
                ids.push_back(component->GetInstanceID());
    for (int id : ids)
        if (Behaviour* behaviour = dynamic_pptr_cast<Behaviour>(Object::FindLoadedObject(id)))
            behaviour->SetEnabled(false);
}

void DestroyObjectFromScripting(int instanceID, float delay)
{
    if (!IsPlaying())
    {
        ErrorString("Destroy may not be called from edit mode! Use DestroyImmediate instead.\nAlso think twice if you really want to destroy something in edit mode. Since this will destroy objects permanently.");
        return;
    }
    Object* object = PPtrResolve(instanceID);
    if (object == NULL)
        return;
    // Without a delay the behaviours are disabled at once, ahead of the destruction itself, which
    // goes through DestroyObjectDelayed in either case. With a delay of 2.5 this block is skipped
    // and they stay enabled for now.
    if (delay <= 0.0f)
    {
        if (Behaviour* behaviour = dynamic_pptr_cast<Behaviour>(object))
            behaviour->SetEnabled(false);
        else if (GameObject* gameObject = dynamic_pptr_cast<GameObject>(object))
        {
            DisableBehavioursOfGameObject(*gameObject);
            std::vector<int> children;
            if (Transform* transform = gameObject->GetTransformPtr())
                for (int i = 0; i < transform->GetChildrenCount(); ++i)
                    if (Transform* child = transform->GetChild(i))
                        children.push_back(child->GetGameObjectInstanceID());
            for (int childID : children)
                if (GameObject* child = dynamic_pptr_cast<GameObject>(Object::FindLoadedObject(childID)))
                    DisableBehavioursOfGameObject(*child);
        }
    }
    // Disabling ran scripts: the object may be gone already.
    if (Object* still = Object::FindLoadedObject(instanceID))
        DestroyObjectDelayed(still, delay);
}

void DestroyObjectFromScriptingImmediate(Object* object)
{
    DestroyObjectHighLevel(object, false);
}

void UnloadAssetFromScripting(Object* object)
{
    if (object != NULL)
        DeleteObjectLocked(object);
}

int TagFromScriptingString(MonoString* tag)
{
    // The name is copied to the stack so that the temporary string is already destroyed when the
    // exception is raised; a raise that leaves without running destructors then has nothing to
    // leak. Names longer than 1023 characters are cut.
    char name[1024];
    snprintf(name, sizeof(name), "%s", ScriptingStringToString(tag).c_str());
    const int number = GetTagManager().StringToTag(name);
    if (number == -1)
        RaiseOrdelException("Tag: %s is not defined!", name);
    return number;
}

// A script returned from here has the scriptable object type and a loaded class, so callers need
// no further checks. Each failure is logged with its own message before NULL is returned. The
// missing script must be tested first because the later conditions call methods on it.
MonoScript* FindScriptableObjectScript(MonoClass* klass)
{
    if (klass == NULL)
    {
        ErrorString("Instance couldn't be created because type was null.");
        return NULL;
    }
    const char* name = mono_class_get_name(klass);
    MonoManager* manager = MonoManagerInstance();
    MonoScript* script = manager != NULL ? manager->FindScriptForClass(klass) : NULL;
    if (script == NULL)
        ErrorString(Format("Instance of %s couldn't be created because there is no script with that name.", name));
    else if (script->GetScriptType() != kScriptTypeScriptableObjectDerived)
        ErrorString(Format("Instance of %s couldn't be created. The the script class needs to derive from ScriptableObject.", name));
    else if (script->GetClass() == NULL)
        ErrorString(Format("Instance of %s couldn't be created. All script needs to successfully compile first!", name));
    else
        return script;
    return NULL;
}

// Gives a native object to a managed one that was made with new. An object that already has an
// instance ID is returned unchanged, so a second call creates nothing more.
MonoObject* CreateScriptableObjectFromScripting(MonoObject* managed)
{
    if (managed == NULL)
        return NULL;
    if (GetScriptingObjectInstanceID(managed) != 0)
        return managed;
    MonoClass* klass = mono_object_get_class(managed);
    const char* nameSpace = mono_class_get_namespace(klass);
    const char* name = mono_class_get_name(klass);
    // The dot is added only for a class that has a namespace: Item in namespace Game is reported
    // as Game.Item.
    WarningString(Format("%s%s%s must be instantiated using the ScriptableObject.CreateInstance method instead of new %s.",
                         nameSpace, nameSpace[0] != '\0' ? "." : "", name, name));
    MonoScript* script = FindScriptableObjectScript(klass);
    if (script == NULL)
        return NULL;
    MonoBehaviour* behaviour = AllocateRuntimeInstanceID(NewObject<MonoBehaviour>());
    // The existing managed object is passed along with the script so that the behaviour is tied to
    // it, and this happens before the creation steps so that they run on a behaviour that has its
    // script.
    behaviour->SetScript(PPtr<MonoScript>(script), managed);
    FinishNativeObjectCreation(*behaviour);
    return managed;
}

// Last stage for an object built in code and not loaded from a file. PostLoad comes last so that
// it runs on an object that has been through both resets.
void FinishNativeObjectCreation(Object& object)
{
    object.Reset();
    object.ResetForContext();
    object.PostLoad(kPostLoadCreated);
}

// The error pointer is optional. A missing manager, a null name and an unknown class all end in
// the same message, which is logged against the game object and copied to error if one is given.
// Otherwise AddComponent receives the same pointer and decides the result.
Component* AddScriptComponentByName(GameObject& gameObject, const char* className, std::string* error)
{
    MonoManager* manager = MonoManagerInstance();
    MonoScript* script = manager != NULL && className != NULL ? manager->FindScriptByClassName(className) : NULL;
    if (script == NULL)
    {
        const std::string message =
            Format("Can't add component because class '%s' doesn't exist!", className != NULL ? className : "");
        ErrorStringWithInstanceID(message, gameObject.GetInstanceID());
        if (error != NULL)
            *error = message;
        return NULL;
    }
    return AddComponent(gameObject, ClassID(MonoBehaviour), script, error);
}
