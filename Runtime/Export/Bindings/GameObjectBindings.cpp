// Internal calls of GameObject and Component: creation, component queries
// and additions, activation, layer and tag, searches by name and tag, and
// script messages.

#include "Runtime/Export/Bindings/ExportBindings.h"
#include "Runtime/Export/BindingSupport.h"

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/GameCode/GameObjectUtility.h"
#include "Runtime/GameCode/TagManager.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Scripting/MonoBehaviour.h"
#include "Runtime/Scripting/MonoScript.h"
#include "Runtime/Scripting/ScriptingQueries.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/Word.h"

#include <cstring>
#include <string>
#include <vector>

using Ordel::Component;
using Ordel::GameObject;

namespace
{
// The game object of a component receiver; a component without one raises.
GameObject& ComponentGameObject(MonoObject* self)
{
    // ScriptingReceiver resolves the managed object first, so a bad receiver is dealt with there
    // and the check below only concerns a live component that has no game object.
    Component& component = ScriptingReceiver<Component>(self);
    GameObject* gameObject = component.GetGameObjectPtr();
    // The raise must not return, because the next statement dereferences the pointer that was just
    // found to be null.
    if (gameObject == NULL)
        RaiseOrdelException("The component is not attached to any game object!");
    return *gameObject;
}

// The tag name of a game object; an unnamed tag number raises. No native
// string is alive at the raise.
MonoString* TagName(const GameObject& gameObject)
{
    // Null serves as the marker for "no name": it is only replaced when the tag manager gives a
    // non-empty text, and the check after the block turns what is left into the exception.
    MonoString* result = NULL;
    {
        // The inner block ends the life of this string before the raise below, so its destructor
        // has run even if the raise leaves the function without unwinding native frames. Moving
        // the raise into the block would break that.
        const std::string name = GetTagManager().TagToString(gameObject.GetTag());
        if (!name.empty())
            result = CreateScriptingStringFromStd(name);
    }
    if (result == NULL)
        RaiseOrdelException("GameObject has undefined tag!");
    return result;
}

// A failed addition is reported as a log message with the game object as context.
void ReportAddComponentFailure(const GameObject& gameObject, const std::string& message)
{
    // File and line are those of this helper for every failure, so the message text itself has to
    // say what went wrong. The instance ID ties the entry to the game object.
    ReportMessageString(message, 0, __FILE__, __LINE__, kLog, gameObject.GetInstanceID());
}

// Tries the name as an engine class first and as a script class second, so an engine class wins
// over a script of the same name. Both failures log and give null to the script instead of
// raising. The name is taken by value because the prefix is cut off in place.
MonoObject* AddComponentFromScriptingByName(GameObject& gameObject, std::string name)
{
    static const char kPrefix[] = "OrdelEngine.";
    // The array size counts the terminating zero, hence the minus one: 13 - 1 = 12 characters go,
    // and "OrdelEngine.Light" becomes "Light". Only a prefix at the very start is removed; any
    // other namespace stays in the name and takes part in both lookups.
    if (BeginsWith(name, kPrefix))
        name.erase(0, sizeof(kPrefix) - 1);
    // A result of -1 means that no engine class has this name, which is the only way on to the
    // script lookup. An engine class that is not a component fails right here and is not retried
    // as a script.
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
    // A missing manager is treated like an unknown script, so both end in the same "doesn't exist"
    // message.
    MonoScript* script = manager != NULL ? manager->FindScriptByClassName(name) : NULL;
    if (script == NULL)
    {
        ReportAddComponentFailure(gameObject, Format("Can't add component because class '%s' doesn't exist!", name.c_str()));
        return NULL;
    }
    // Whatever the script class is, the native component is a MonoBehaviour; the script passed
    // along tells which managed class it stands for.
    return ObjectToScriptingObject(AddComponent(gameObject, ClassID(MonoBehaviour), script));
}

// Counterpart of the lookup by name for a class that is already known. It sorts the class into
// engine component or script, then adds it by class ID or through a MonoScript. A null class gives
// null without a log message, unlike the other failures here.
MonoObject* AddComponentFromScriptingByType(GameObject& gameObject, MonoClass* klass)
{
    if (klass == NULL)
        return NULL;
    MonoManager* manager = MonoManagerInstance();
    MonoClass* monoBehaviour = manager != NULL ? manager->GetCommonClasses().monoBehaviour : NULL;
    // The namespace has to match as a whole, so a class in a nested namespace such as
    // "OrdelEngine.Sub" takes the script path. So does a class inside the engine namespace that
    // derives from MonoBehaviour, since it has no native class ID of its own to add.
    const bool engineClass = std::strcmp(mono_class_get_namespace(klass), "OrdelEngine") == 0
                             && !ScriptingClassIsSubclassOf(klass, monoBehaviour, false);
    if (engineClass)
    {
        // This name comes without its namespace, which is the form StringToClassID is also given
        // in the lookup by name after the prefix is cut.
        const char* name = mono_class_get_name(klass);
        const int classID = Object::StringToClassID(name);
        if (classID == -1 || !Object::IsDerivedFromClassID(classID, ClassID(Component)))
        {
            // One condition covers two causes, so the ID decides the text: -1 is an unknown class,
            // any other value is a known class that is not a component.
            ReportAddComponentFailure(gameObject, classID == -1
                ? Format("Can't add component because class '%s' doesn't exist!", name)
                : Format("Can't add component because '%s' is not derived from Component.", name));
            return NULL;
        }
        return ObjectToScriptingObject(AddComponent(gameObject, classID));
    }
    // A class without a known script gets one made for it, also when there is no manager. The
    // lookup by name cannot do this, as it has only text and no class to build from.
    MonoScript* script = manager != NULL ? manager->FindScriptForClass(klass) : NULL;
    if (script == NULL)
        script = CreateMonoScriptForClass(klass);
    return ObjectToScriptingObject(AddComponent(gameObject, ClassID(MonoBehaviour), script));
}

// The engine classes of the shortcut properties. Transform and Light are
// matched exactly, the others by derivation.
enum
{
    // These numbers go straight into the class ID queries, so each must equal the ID under which
    // the engine knows that class. Nothing here compares them, and a wrong one would silently
    // query another class.
    kCameraClassID = 20,
    kRigidbodyClassID = 54,
    kColliderClassID = 56,
    kHingeJointClassID = 59,
    kConstantForceClassID = 75,
    kAudioSourceClassID = 82,
    kRendererClassID = 25,
    kLightClassID = 108,
    kGUITextureClassID = 131,
    kGUITextClassID = 132,
    kGUIElementClassID = 133
};

// Common path of the shortcut getters that use the IDs above. With exact set, only a component of
// that very class matches; otherwise one of a derived class does too, so the collider shortcut can
// return any kind of collider.
MonoObject* Shortcut(GameObject& gameObject, int classID, bool exact)
{
    return ObjectToScriptingObject(exact ? gameObject.QueryComponentExactClassID(classID)
                                         : gameObject.QueryComponentImplementation(classID));
}

// Element class for the managed array that the search by tag returns.
MonoClass* GameObjectClass()
{
    return GetScriptingClassForClassID(ClassID(GameObject));
}
} // namespace

// ---------------------------------------------------------------------------
// Component

MonoObject* OrdelEngine_Component_get_transform(MonoObject* self)
{
    return ObjectToScriptingObject(ComponentGameObject(self).QueryComponentExactClassID(ClassID(Transform)));
}

MonoObject* OrdelEngine_Component_get_camera(MonoObject* self)
{
    return Shortcut(ComponentGameObject(self), kCameraClassID, false);
}

MonoObject* OrdelEngine_Component_get_light(MonoObject* self)
{
    return Shortcut(ComponentGameObject(self), kLightClassID, true);
}

MonoObject* OrdelEngine_Component_get_renderer(MonoObject* self)
{
    return Shortcut(ComponentGameObject(self), kRendererClassID, false);
}

MonoObject* OrdelEngine_Component_get_rigidbody(MonoObject* self)
{
    return Shortcut(ComponentGameObject(self), kRigidbodyClassID, false);
}

MonoObject* OrdelEngine_Component_get_collider(MonoObject* self)
{
    return Shortcut(ComponentGameObject(self), kColliderClassID, false);
}

MonoObject* OrdelEngine_Component_get_audio(MonoObject* self)
{
    return Shortcut(ComponentGameObject(self), kAudioSourceClassID, false);
}

MonoObject* OrdelEngine_Component_get_gameObject(MonoObject* self)
{
    // The one component call that does not go through ComponentGameObject: a component without a
    // game object does not raise here, and its null pointer is handed to the conversion instead.
    return ObjectToScriptingObject(ScriptingReceiver<Component>(self).GetGameObjectPtr());
}

MonoObject* OrdelEngine_Component_GetComponent(MonoObject* self, MonoReflectionType* type)
{
    return GetComponentOfScriptingType(ComponentGameObject(self), ScriptingTypeToClass(type));
}

MonoArray* OrdelEngine_Component_GetComponentsWithCorrectReturnType(MonoObject* self, MonoReflectionType* type)
{
    // Resolved in a statement of its own so that the receiver is checked before the type is
    // converted; C++ leaves the order open when both are arguments of one call.
    GameObject& gameObject = ComponentGameObject(self);
    // The flags are, in order, typed array, recursive and include inactive: the result has the
    // requested element type, stays on this game object and takes in inactive ones.
    return GetComponentsOfScriptingType(gameObject, ScriptingTypeToClass(type), true, false, true);
}

MonoString* OrdelEngine_Component_get_tag(MonoObject* self)
{
    return TagName(ComponentGameObject(self));
}

// The options are accepted and ignored: a message nobody receives is not reported.
void OrdelEngine_Component_SendMessage(MonoObject* self, MonoString* methodName, MonoObject* value, int)
{
    SendMessageFromScripting(ComponentGameObject(self), methodName, value);
}

void OrdelEngine_Component_BroadcastMessage(MonoObject* self, MonoString* methodName, MonoObject* parameter, int)
{
    // The trailing int is unused, as in SendMessage, but has to stay in the signature because the
    // managed side passes its arguments by position.
    BroadcastMessageFromScripting(ComponentGameObject(self), methodName, parameter);
}

// ---------------------------------------------------------------------------
// GameObject

void OrdelEngine_GameObject_Internal_CreateGameObject(MonoObject* mono, MonoString* name)
{
    // Declared outside the block so that the name string is gone before the wrapper is created,
    // the same pattern as in TagName.
    GameObject* gameObject;
    {
        // Only a null name gets the default text; an empty string from the script is not replaced.
        const std::string text = name != NULL ? ScriptingStringToString(name) : std::string("New Game Object");
        gameObject = &CreateGameObject(text, true);
    }
    // The managed object already exists when its constructor calls in, so it is bound to the new
    // native object rather than a second one being returned. With null the game object is still
    // created, just not bound here.
    if (mono != NULL)
        CreateScriptingWrapper(mono, *gameObject);
}

MonoObject* OrdelEngine_GameObject_CreatePrimitive(int type)
{
    return ObjectToScriptingObject(CreatePrimitive(type));
}

MonoObject* OrdelEngine_GameObject_Find(MonoString* name)
{
    // The converted string lives until the end of this full expression, so the character pointer
    // stays valid for the whole search.
    Transform* transform = FindTransformWithPath(ScriptingStringToString(name).c_str());
    return transform != NULL ? ObjectToScriptingObject(transform->GetGameObjectPtr()) : NULL;
}

MonoObject* OrdelEngine_GameObject_FindGameObjectWithTag(MonoString* tag)
{
    // The tag text becomes a number before the search starts, so an undefined tag raises instead
    // of looking like "nothing found".
    return ObjectToScriptingObject(FindGameObjectWithTagNumber(TagFromScriptingString(tag)));
}

MonoArray* OrdelEngine_GameObject_FindGameObjectsWithTag(MonoString* tag)
{
    // Done before the shared vector is touched, so a raise for an undefined tag leaves it as the
    // last search did.
    const int number = TagFromScriptingString(tag);
    // One vector for the life of the process, emptied on each call.
    static std::vector<GameObject*> found;
    // Clearing on entry is what keeps hits of the previous search out of this result. The pointers
    // stay in the vector until the next call and may outlive their objects, so they must not be
    // read outside this function.
    found.clear();
    FindGameObjectsWithTagNumber(number, found);
    // A vector of GameObject pointers does not convert to one of Object pointers, so the range
    // constructor converts element by element. No hits give an empty vector, not a null.
    std::vector<Object*> objects(found.begin(), found.end());
    return CreateScriptingArrayOfTwins(objects, GameObjectClass());
}

MonoObject* OrdelEngine_GameObject_GetComponent(MonoObject* self, MonoReflectionType* type)
{
    return GetComponentOfScriptingType(ScriptingReceiver<GameObject>(self), ScriptingTypeToClass(type));
}

MonoObject* OrdelEngine_GameObject_GetComponentByName(MonoObject* self, MonoString* type)
{
    // The receiver comes first, so that no native string exists yet if resolving it raises.
    GameObject& gameObject = ScriptingReceiver<GameObject>(self);
    return GetComponentByTypeName(gameObject, ScriptingStringToString(type));
}

MonoArray* OrdelEngine_GameObject_GetComponentsInternal(MonoObject* self, MonoReflectionType* type, MonoBoolean isGenericTypeArray,
                                                       MonoBoolean recursive, MonoBoolean includeInactive)
{
    GameObject& gameObject = ScriptingReceiver<GameObject>(self);
    MonoClass* klass = ScriptingTypeToClass(type);
    // Without a class there is no element type for a typed array, so the request for one is
    // dropped when klass is null, whatever the caller passed.
    return GetComponentsOfScriptingType(gameObject, klass, isGenericTypeArray != 0 && klass != NULL, recursive != 0,
                                        includeInactive != 0);
}

MonoObject* OrdelEngine_GameObject_get_transform(MonoObject* self)
{
    return ObjectToScriptingObject(ScriptingReceiver<GameObject>(self).QueryComponentExactClassID(ClassID(Transform)));
}

MonoObject* OrdelEngine_GameObject_get_guiText(MonoObject* self)
{
    return Shortcut(ScriptingReceiver<GameObject>(self), kGUITextClassID, false);
}

MonoObject* OrdelEngine_GameObject_get_guiElement(MonoObject* self)
{
    // Matched by derivation, so a component of any class derived from the element class answers as
    // well.
    return Shortcut(ScriptingReceiver<GameObject>(self), kGUIElementClassID, false);
}

MonoObject* OrdelEngine_GameObject_get_guiTexture(MonoObject* self)
{
    return Shortcut(ScriptingReceiver<GameObject>(self), kGUITextureClassID, false);
}

MonoObject* OrdelEngine_GameObject_get_camera(MonoObject* self)
{
    return Shortcut(ScriptingReceiver<GameObject>(self), kCameraClassID, false);
}

MonoObject* OrdelEngine_GameObject_get_light(MonoObject* self)
{
    return Shortcut(ScriptingReceiver<GameObject>(self), kLightClassID, true);
}

MonoObject* OrdelEngine_GameObject_get_renderer(MonoObject* self)
{
    return Shortcut(ScriptingReceiver<GameObject>(self), kRendererClassID, false);
}

MonoObject* OrdelEngine_GameObject_get_rigidbody(MonoObject* self)
{
    return Shortcut(ScriptingReceiver<GameObject>(self), kRigidbodyClassID, false);
}

MonoObject* OrdelEngine_GameObject_get_collider(MonoObject* self)
{
    return Shortcut(ScriptingReceiver<GameObject>(self), kColliderClassID, false);
}

MonoObject* OrdelEngine_GameObject_get_constantForce(MonoObject* self)
{
    return Shortcut(ScriptingReceiver<GameObject>(self), kConstantForceClassID, false);
}

MonoObject* OrdelEngine_GameObject_get_hingeJoint(MonoObject* self)
{
    return Shortcut(ScriptingReceiver<GameObject>(self), kHingeJointClassID, false);
}

MonoObject* OrdelEngine_GameObject_get_audio(MonoObject* self)
{
    return Shortcut(ScriptingReceiver<GameObject>(self), kAudioSourceClassID, false);
}

// Static flags are not kept by this player.
MonoBoolean OrdelEngine_GameObject_get_isStatic(MonoObject* self)
{
    // The result is dropped on purpose: the call remains for its check of the receiver, without
    // which a destroyed object would quietly answer 0.
    ScriptingReceiver<GameObject>(self);
    return 0;
}

void OrdelEngine_GameObject_set_isStatic(MonoObject* self, MonoBoolean)
{
    // The value is discarded, so reading the property after setting it to true still gives 0.
    ScriptingReceiver<GameObject>(self);
}

MonoBoolean OrdelEngine_GameObject_get_isStaticBatchable(MonoObject* self)
{
    ScriptingReceiver<GameObject>(self);
    return 0;
}

int OrdelEngine_GameObject_get_layer(MonoObject* self)
{
    return ScriptingReceiver<GameObject>(self).GetLayer();
}

void OrdelEngine_GameObject_set_layer(MonoObject* self, int value)
{
    ScriptingReceiver<GameObject>(self).SetLayer(value);
}

MonoBoolean OrdelEngine_GameObject_get_active(MonoObject* self)
{
    return ScriptingReceiver<GameObject>(self).IsActive() ? 1 : 0;
}

void OrdelEngine_GameObject_set_active(MonoObject* self, MonoBoolean value)
{
    // Acts on this game object alone; SetActiveRecursively is the call for a whole hierarchy.
    // Activation and deactivation are separate native calls, and only the latter takes a reason.
    GameObject& gameObject = ScriptingReceiver<GameObject>(self);
    if (value != 0)
        gameObject.Activate();
    else
        gameObject.Deactivate(Ordel::kNormalDeactivate);
}

void OrdelEngine_GameObject_SetActiveRecursively(MonoObject* self, MonoBoolean state)
{
    ScriptingReceiver<GameObject>(self).SetActiveRecursively(state != 0);
}

MonoString* OrdelEngine_GameObject_get_tag(MonoObject* self)
{
    return TagName(ScriptingReceiver<GameObject>(self));
}

void OrdelEngine_GameObject_set_tag(MonoObject* self, MonoString* value)
{
    // The receiver is resolved before the tag here, the reverse of CompareTag: with a destroyed
    // object and an undefined tag, the receiver is what fails.
    GameObject& gameObject = ScriptingReceiver<GameObject>(self);
    gameObject.SetTag(TagFromScriptingString(value));
}

// The tag is checked before the receiver: an undefined tag raises even for a
// destroyed game object.
MonoBoolean OrdelEngine_GameObject_CompareTag(MonoObject* self, MonoString* tag)
{
    // Both sides are compared as numbers and the object's own tag name is never looked up, so an
    // object with an unnamed tag number does not raise here, although get_tag would.
    const int number = TagFromScriptingString(tag);
    return ScriptingReceiver<GameObject>(self).GetTag() == number ? 1 : 0;
}

void OrdelEngine_GameObject_SendMessageUpwards(MonoObject* self, MonoString* methodName, MonoObject* value, int)
{
    SendMessageUpwardsFromScripting(ScriptingReceiver<GameObject>(self), methodName, value);
}

void OrdelEngine_GameObject_SendMessage(MonoObject* self, MonoString* methodName, MonoObject* value, int)
{
    SendMessageFromScripting(ScriptingReceiver<GameObject>(self), methodName, value);
}

void OrdelEngine_GameObject_BroadcastMessage(MonoObject* self, MonoString* methodName, MonoObject* parameter, int)
{
    BroadcastMessageFromScripting(ScriptingReceiver<GameObject>(self), methodName, parameter);
}

MonoObject* OrdelEngine_GameObject_AddComponent(MonoObject* self, MonoString* className)
{
    // As in GetComponentByName, the receiver is settled before the class name is turned into a
    // native string.
    GameObject& gameObject = ScriptingReceiver<GameObject>(self);
    return AddComponentFromScriptingByName(gameObject, ScriptingStringToString(className));
}

MonoObject* OrdelEngine_GameObject_Internal_AddComponentWithType(MonoObject* self, MonoReflectionType* componentType)
{
    GameObject& gameObject = ScriptingReceiver<GameObject>(self);
    return AddComponentFromScriptingByType(gameObject, ScriptingTypeToClass(componentType));
}

void OrdelEngine_GameObject_StopAnimation(MonoObject*)
{
    // Only reports the message. The receiver is not resolved, so a destroyed game object gets the
    // same text and no exception.
    ErrorString("gameObject.StopAnimation(); is not supported anymore. Use animation.Stop();");
}

namespace
{
// Every Component function above has its entry here. A new one needs a line too, or it is not
// among the calls that AppendGameObjectCalls hands out.
const ScriptingInternalCall kComponentCalls[] = {
    ORDEL_EXPORT_CALL(Component, get_transform),
    ORDEL_EXPORT_CALL(Component, get_camera),
    ORDEL_EXPORT_CALL(Component, get_light),
    ORDEL_EXPORT_CALL(Component, get_renderer),
    ORDEL_EXPORT_CALL(Component, get_rigidbody),
    ORDEL_EXPORT_CALL(Component, get_collider),
    ORDEL_EXPORT_CALL(Component, get_audio),
    ORDEL_EXPORT_CALL(Component, get_gameObject),
    ORDEL_EXPORT_CALL(Component, GetComponent),
    ORDEL_EXPORT_CALL(Component, GetComponentsWithCorrectReturnType),
    ORDEL_EXPORT_CALL(Component, get_tag),
    ORDEL_EXPORT_CALL(Component, SendMessage),
    ORDEL_EXPORT_CALL(Component, BroadcastMessage),
};
// The same for GameObject. The entries go by class and method name, so renaming a function means
// changing its entry with it.
const ScriptingInternalCall kGameObjectCalls[] = {
    ORDEL_EXPORT_CALL(GameObject, Internal_CreateGameObject),
    ORDEL_EXPORT_CALL(GameObject, CreatePrimitive),
    ORDEL_EXPORT_CALL(GameObject, Find),
    ORDEL_EXPORT_CALL(GameObject, FindGameObjectWithTag),
    ORDEL_EXPORT_CALL(GameObject, FindGameObjectsWithTag),
    ORDEL_EXPORT_CALL(GameObject, GetComponent),
    ORDEL_EXPORT_CALL(GameObject, GetComponentByName),
    ORDEL_EXPORT_CALL(GameObject, GetComponentsInternal),
    ORDEL_EXPORT_CALL(GameObject, get_transform),
    ORDEL_EXPORT_CALL(GameObject, get_camera),
    ORDEL_EXPORT_CALL(GameObject, get_light),
    ORDEL_EXPORT_CALL(GameObject, get_renderer),
    ORDEL_EXPORT_CALL(GameObject, get_rigidbody),
    ORDEL_EXPORT_CALL(GameObject, get_collider),
    ORDEL_EXPORT_CALL(GameObject, get_constantForce),
    ORDEL_EXPORT_CALL(GameObject, get_hingeJoint),
    ORDEL_EXPORT_CALL(GameObject, get_audio),
    ORDEL_EXPORT_CALL(GameObject, get_guiText),
    ORDEL_EXPORT_CALL(GameObject, get_guiElement),
    ORDEL_EXPORT_CALL(GameObject, get_guiTexture),
    ORDEL_EXPORT_CALL(GameObject, get_isStatic),
    ORDEL_EXPORT_CALL(GameObject, set_isStatic),
    ORDEL_EXPORT_CALL(GameObject, get_isStaticBatchable),
    ORDEL_EXPORT_CALL(GameObject, get_layer),
    ORDEL_EXPORT_CALL(GameObject, set_layer),
    ORDEL_EXPORT_CALL(GameObject, get_active),
    ORDEL_EXPORT_CALL(GameObject, set_active),
    ORDEL_EXPORT_CALL(GameObject, SetActiveRecursively),
    ORDEL_EXPORT_CALL(GameObject, get_tag),
    ORDEL_EXPORT_CALL(GameObject, set_tag),
    ORDEL_EXPORT_CALL(GameObject, CompareTag),
    ORDEL_EXPORT_CALL(GameObject, SendMessageUpwards),
    ORDEL_EXPORT_CALL(GameObject, SendMessage),
    ORDEL_EXPORT_CALL(GameObject, BroadcastMessage),
    ORDEL_EXPORT_CALL(GameObject, AddComponent),
    ORDEL_EXPORT_CALL(GameObject, Internal_AddComponentWithType),
    ORDEL_EXPORT_CALL(GameObject, StopAnimation),
};
}

// Adds both tables behind whatever the list already holds. The arrays have static storage, so a
// list entry that refers to them stays valid after this returns.
void AppendGameObjectCalls(ExportCallTableList& tables)
{
    tables.push_back(ORDEL_EXPORT_TABLE(kComponentCalls));
    tables.push_back(ORDEL_EXPORT_TABLE(kGameObjectCalls));
}
