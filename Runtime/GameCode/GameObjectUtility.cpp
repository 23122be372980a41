/*
 * Attaches components to game objects under registered rules and builds ready-made objects on top
 * of that. Every engine class goes through one recursive routine, which refuses bad classes, dying
 * objects and conflicts, adds missing required components, and then produces, attaches and
 * post-loads the new one. The rules and hooks live in file-level globals, so a rule has no effect
 * on components added before it was registered. The creation functions assemble an object while it
 * is inactive and activate it last.
 */
#include "Runtime/GameCode/GameObjectUtility.h"

#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/Word.h"

#include <cstdarg>
#include <utility>
#include <vector>

using Ordel::Component;
using Ordel::GameObject;

namespace
{
// Matching uses class derivation on the requiring side, so a rule on a base class binds its
// derived classes too. Registering a pair twice does no more than repeat a lookup.
std::vector<std::pair<int, int>> gRequired;     // (class, required class)
std::vector<std::pair<int, int>> gConflicting;  // (class, class), both ways
AddScriptHook* gAddScriptHook = nullptr;
AddComponentByNameHook* gAddComponentByNameHook = nullptr;
PrimitiveSetupHook* gPrimitiveSetupHook = nullptr;
ScriptClassNameHook* gScriptClassNameHook = nullptr;

// Deep chains of requirements are a registration mistake; stop instead of
// recursing without end.
const int kMaximumRequirementDepth = 16;

// The constant false lets a bool function return the call directly, while functions returning a
// pointer follow it with their own null. The message is logged even when the caller passed no
// error string.
bool Fail(std::string* error, const std::string& message, int instanceID)
{
    ErrorStringWithInstanceID(message, instanceID);
    if (error != nullptr)
        *error = message;
    return false;
}

// The classes that a component of this class requires, Transform first.
std::vector<int> RequiredClasses(int classID)
{
    // Lists direct requirements. Those of the required classes themselves are resolved when
    // AddComponentInternal recurses, by which time the Transform at the front is already attached.
    std::vector<int> required;
    if (classID != ClassID(Transform))
        required.push_back(ClassID(Transform));
    for (const std::pair<int, int>& rule : gRequired)
        if (Object::IsDerivedFromClassID(classID, rule.first))
            required.push_back(rule.second);
    return required;
}

bool Conflicts(int classA, int classB)
{
    // One transform per game object.
    if (classA == ClassID(Transform) && classB == ClassID(Transform))
        return true;
    // Both orientations are tested, so a pair needs registering once, in either order. A pair (X,
    // X) matches as soon as both classes derive from X.
    for (const std::pair<int, int>& rule : gConflicting)
    {
        if (Object::IsDerivedFromClassID(classA, rule.first) && Object::IsDerivedFromClassID(classB, rule.second))
            return true;
        if (Object::IsDerivedFromClassID(classA, rule.second) && Object::IsDerivedFromClassID(classB, rule.first))
            return true;
    }
    return false;
}

// The except parameter lets CanRemoveComponent ask what would be left if that component were gone.
bool HasComponentDerivedFrom(const GameObject& gameObject, int classID, const Component* except = nullptr)
{
    for (int i = 0; i < gameObject.GetComponentCount(); ++i)
    {
        Component* component = gameObject.GetComponentPtrAtIndex(i);
        if (component != nullptr && component != except && component->IsDerivedFrom(classID))
            return true;
    }
    return false;
}

Component* AddComponentInternal(GameObject& gameObject, int classID, Object* script, std::string* error, int depth)
{
    // Nested calls for required components share this string and clear it as well, so text from an
    // earlier call can not survive a successful add.
    if (error != nullptr)
        error->clear();
    RTTI* rtti = Object::ClassIDToRTTI(classID);
    // The null test has to stay first because the next one reads through rtti. The derivation test
    // is what makes the static_cast of the produced object valid further down.
    if (rtti == nullptr || rtti->isAbstract || !Object::IsDerivedFromClassID(classID, ClassID(Component)))
    {
        Fail(error, Format("Can't add component: class %d is not a component class of the player", classID),
             gameObject.GetInstanceID());
        return nullptr;
    }
    if (gameObject.IsDestroying())
    {
        Fail(error, Format("Can't add component '%s' to %s because the game object is being destroyed",
                           rtti->className.c_str(), gameObject.GetName()),
             gameObject.GetInstanceID());
        return nullptr;
    }
    // A class is attached after its requirements, so if A requires B and B requires A, neither is
    // ever found on the game object and the calls keep nesting. The outer call has depth 0; depth
    // 17 is refused here.
    if (depth > kMaximumRequirementDepth)
    {
        Fail(error, Format("Can't add component '%s': its required components form a cycle", rtti->className.c_str()),
             gameObject.GetInstanceID());
        return nullptr;
    }
    // Conflicts are checked before requirements are added, so a class refused here brings no
    // required components with it.
    for (int i = 0; i < gameObject.GetComponentCount(); ++i)
    {
        int existing = gameObject.GetComponentClassIDAtIndex(i);
        if (Conflicts(classID, existing))
        {
            Fail(error, Format("Can't add component '%s' to %s because it conflicts with the existing '%s' derived component!",
                               rtti->className.c_str(), gameObject.GetName(), Object::ClassIDToString(existing)),
                 gameObject.GetInstanceID());
            return nullptr;
        }
    }
    // Each requirement is attached before the next is examined, so a class that an earlier
    // requirement brought along is found and not added twice.
    for (int required : RequiredClasses(classID))
    {
        if (HasComponentDerivedFrom(gameObject, required))
            continue;
        // An abstract requirement can not be made here; the caller must add a concrete one first.
        if (AddComponentInternal(gameObject, required, nullptr, error, depth + 1) == nullptr)
        {
            // This replaces the nested call's reason in *error with one naming the component the
            // caller asked for; the log keeps both.
            Fail(error, Format("Can't add component '%s' to %s because its required component '%s' could not be added",
                               rtti->className.c_str(), gameObject.GetName(), Object::ClassIDToString(required)),
                 gameObject.GetInstanceID());
            return nullptr;
        }
    }

    Component* component = static_cast<Component*>(Object::Produce(classID));
    if (component == nullptr)
    {
        Fail(error, Format("Can't add component '%s' to %s", rtti->className.c_str(), gameObject.GetName()),
             gameObject.GetInstanceID());
        return nullptr;
    }
    // The order matters: the component belongs to its game object and has its script before
    // PostLoad runs, so PostLoad can rely on both.
    component->Reset();
    component->SetHideFlags(gameObject.GetHideFlags());
    gameObject.AddComponentInternal(component);
    if (script != nullptr && gAddScriptHook != nullptr)
        gAddScriptHook(*component, script);
    component->PostLoad(kPostLoadCreated);

    // The post-load may have destroyed it (a script refusing to start).
    int instanceID = component->GetInstanceID();
    gameObject.SendMessage(kDidAddComponent, component, ClassID(Component));
    // A handler of the message may destroy the component too. The lookup by ID then gives null,
    // with *error still empty, so null alone does not mean that the add was refused.
    return static_cast<Component*>(Object::FindLoadedObject(instanceID));
}
} // namespace

Component* AddComponent(GameObject& gameObject, int classID, Object* script, std::string* error)
{
    return AddComponentInternal(gameObject, classID, script, error, 0);
}

Component* AddComponentByName(GameObject& gameObject, const char* className, std::string* error)
{
    // Engine classes win over script classes of the same name. A null name becomes -1, passes by
    // the hook as well and ends in the error.
    int classID = className != nullptr ? Object::StringToClassID(className) : -1;
    if (classID >= 0)
        return AddComponent(gameObject, classID, nullptr, error);
    if (className != nullptr && gAddComponentByNameHook != nullptr)
        return gAddComponentByNameHook(gameObject, className, error);
    Fail(error, Format("Can't add component because class '%s' doesn't exist!", className != nullptr ? className : ""),
         gameObject.GetInstanceID());
    return nullptr;
}

void RegisterRequiredComponent(int classID, int requiredClassID)
{
    gRequired.push_back(std::make_pair(classID, requiredClassID));
}

void RegisterConflictingComponents(int classA, int classB)
{
    gConflicting.push_back(std::make_pair(classA, classB));
}

bool CanRemoveComponent(Component& component, std::string* error)
{
    // A component that is not attached to a game object has nothing depending on it.
    GameObject* gameObject = component.GetGameObjectPtr();
    if (gameObject == nullptr)
        return true;
    if (component.GetClassID() == ClassID(Transform))
        return Fail(error, Format("Can't remove the Transform of '%s'; destroy the game object instead.", gameObject->GetName()),
                    component.GetInstanceID());
    for (int i = 0; i < gameObject->GetComponentCount(); ++i)
    {
        Component* other = gameObject->GetComponentPtrAtIndex(i);
        if (other == nullptr || other == &component)
            continue;
        for (int required : RequiredClasses(other->GetClassID()))
        {
            // Suppose X requires R and the object holds r1 and r2, both derived from R. Either may
            // go, since the other still serves X; once r1 is gone, removing r2 is refused.
            if (component.IsDerivedFrom(required) && !HasComponentDerivedFrom(*gameObject, required, &component))
                return Fail(error, Format("Can't remove %s from '%s' because %s depends on it", component.GetClassName(),
                                          gameObject->GetName(), other->GetClassName()),
                            component.GetInstanceID());
        }
    }
    return true;
}

void SetAddScriptHook(AddScriptHook* hook)
{
    gAddScriptHook = hook;
}

void SetAddComponentByNameHook(AddComponentByNameHook* hook)
{
    gAddComponentByNameHook = hook;
}

GameObject& CreateGameObject(const std::string& name, bool active)
{
    GameObject* gameObject = static_cast<GameObject*>(Object::Produce(ClassID(GameObject)));
    gameObject->Reset();
    gameObject->SetName(name.c_str());
    gameObject->PostLoad(kPostLoadCreated);
    AddComponent(*gameObject, ClassID(Transform));
    if (active)
        gameObject->Activate();
    return *gameObject;
}

// The list must end with a null of type const char*, since va_arg reads each entry as one. A null
// componentName gives an object with just its Transform.
GameObject& CreateGameObjectWithComponents(const char* name, const char* componentName, ...)
{
    GameObject& gameObject = CreateGameObject(name != nullptr ? name : "", false);
    va_list names;
    va_start(names, componentName);
    for (const char* className = componentName; className != nullptr; className = va_arg(names, const char*))
    {
        // CreateGameObject has already added the Transform; naming it again would run into the
        // one-transform rule and log an error.
        if (Object::StringToClassID(className) == ClassID(Transform) && gameObject.GetTransformPtr() != nullptr)
            continue;
        AddComponentByName(gameObject, className);
    }
    va_end(names);
    gameObject.Activate();
    return gameObject;
}

namespace
{
struct PrimitiveInfo
{
    const char* name;
    const char* collider;
    const char* mesh;
};
// Indexed by PrimitiveType, so the rows must keep the order of the enum: type 2 is the cylinder,
// which shares the capsule's collider class. The range checks end at kPrimitivePlane and have to
// move with any new last entry.
const PrimitiveInfo kPrimitives[] = {{"Sphere", "SphereCollider", "New-Sphere.fbx"},
                                     {"Capsule", "CapsuleCollider", "New-Capsule.fbx"},
                                     {"Cylinder", "CapsuleCollider", "New-Cylinder.fbx"},
                                     {"Cube", "BoxCollider", "Cube.fbx"},
                                     {"Plane", "MeshCollider", "New-Plane.fbx"}};
} // namespace

const char* GetPrimitiveMeshName(int type)
{
    // An unknown type gives an empty string, not null, so the result can be used as text without a
    // test.
    return type >= 0 && type <= kPrimitivePlane ? kPrimitives[type].mesh : "";
}

GameObject* CreatePrimitive(int type)
{
    if (type < 0 || type > kPrimitivePlane)
    {
        ErrorString(Format("Unknown primitive type %d", type));
        return nullptr;
    }
    const PrimitiveInfo& info = kPrimitives[type];
    GameObject& gameObject = CreateGameObject(info.name, false);
    // Components of subsystems that are not part of the player are left out.
    const char* components[] = {"MeshFilter", info.collider, "MeshRenderer"};
    for (const char* className : components)
        if (Object::StringToClassID(className) >= 0)
            AddComponentByName(gameObject, className);
    // Runs while the object is still inactive, so mesh and material are assigned before
    // activation.
    if (gPrimitiveSetupHook != nullptr)
        gPrimitiveSetupHook(gameObject, type, info.mesh, "Default-Diffuse.mat");
    gameObject.Activate();
    return &gameObject;
}

void SetPrimitiveSetupHook(PrimitiveSetupHook* hook)
{
    gPrimitiveSetupHook = hook;
}

std::string ObjectToString(Object* object)
{
    if (object == nullptr)
        return "null";
    std::string typeName;
    if (object->IsScriptBehaviour() && gScriptClassNameHook != nullptr)
        typeName = gScriptClassNameHook(*object);
    // Also the fallback for a script whose hook gives no name. A BoxCollider on an object named
    // "Cube" reads "Cube (OrdelEngine.BoxCollider)".
    if (typeName.empty())
        typeName = std::string("OrdelEngine.") + object->GetClassName();
    return Format("%s (%s)", object->GetName(), typeName.c_str());
}

void SetScriptClassNameHook(ScriptClassNameHook* hook)
{
    gScriptClassNameHook = hook;
}
