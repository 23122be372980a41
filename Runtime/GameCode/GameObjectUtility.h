#pragma once

// Making game objects and adding components at run time.
//
// Component rules: every component needs a Transform on its game object;
// a class may require further classes (RegisterRequiredComponent), which
// AddComponent adds first when the game object has none derived from them;
// two classes may conflict (RegisterConflictingComponents), so a game object
// never holds components derived from both (a class conflicting with itself
// allows one per game object; Transform is built in that way).

#include "Runtime/BaseClasses/GameObject.h"

#include <string>

class Transform;

// Adds a component of the class (and, for class 114, with that script) to the
// game object, after the conflict check and with its required components.
// The component is reset, attached, post-loaded as created (a behaviour of an
// active game object enters its update lists) and "OnDidAddComponent" goes
// to the game object's components with the new component. Returns null, with
// the reason in *error (when given) and reported, when it can not be added.
Ordel::Component* AddComponent(Ordel::GameObject& gameObject, int classID, Object* script = nullptr,
                               std::string* error = nullptr);
// The same by class name; names that are not engine classes are offered to
// the script hook (SetAddComponentByNameHook).
Ordel::Component* AddComponentByName(Ordel::GameObject& gameObject, const char* className,
                                     std::string* error = nullptr);

// The component rules the other subsystems register at start-up.
void RegisterRequiredComponent(int classID, int requiredClassID);
void RegisterConflictingComponents(int classA, int classB);
// Whether the component may be removed: no other component of its game object
// requires a class that only this component provides. Transforms are only
// removed with their game object.
bool CanRemoveComponent(Ordel::Component& component, std::string* error = nullptr);

// Hooks of the scripting bridge: attach a script to a new class-114
// component before its post-load; add a script component by class name.
typedef void AddScriptHook(Ordel::Component& component, Object* script);
typedef Ordel::Component* AddComponentByNameHook(Ordel::GameObject& gameObject, const char* name, std::string* error);
void SetAddScriptHook(AddScriptHook* hook);
void SetAddComponentByNameHook(AddComponentByNameHook* hook);

// A new active game object with the name and the components named by the
// null-terminated list of class names (added while it is still inactive, then
// it is activated).
Ordel::GameObject& CreateGameObjectWithComponents(const char* name, const char* componentName, ...);
// The same without components apart from a Transform, inactive or active.
Ordel::GameObject& CreateGameObject(const std::string& name, bool active = true);

// Primitive types of CreatePrimitive.
enum PrimitiveType
{
    kPrimitiveSphere = 0,
    kPrimitiveCapsule = 1,
    kPrimitiveCylinder = 2,
    kPrimitiveCube = 3,
    kPrimitivePlane = 4
};
// A game object named after the primitive ("Sphere", ...) with a Transform, a
// "MeshFilter", its collider and a "MeshRenderer" (each only when that class
// is part of the player), then the setup hook assigns the built-in mesh and
// the material "Default-Diffuse.mat". Null, with an error, for other types.
Ordel::GameObject* CreatePrimitive(int type);
// Assigns the built-in mesh (e.g. "New-Sphere.fbx") to the mesh filter and the
// mesh collider and the material to the renderer; installed by the renderer
// and physics subsystems.
typedef void PrimitiveSetupHook(Ordel::GameObject& gameObject, int type, const char* meshName, const char* materialName);
void SetPrimitiveSetupHook(PrimitiveSetupHook* hook);
const char* GetPrimitiveMeshName(int type);

// "name (OrdelEngine.ClassName)", a script's full class name for script
// behaviours, "null" for no object.
std::string ObjectToString(Object* object);
typedef std::string ScriptClassNameHook(Object& object);
void SetScriptClassNameHook(ScriptClassNameHook* hook);
