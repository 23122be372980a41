#pragma once

// Curve binding. Tracks address their targets by name (a child path, class
// ID, attribute and, for script fields, the script); binding resolves those
// names once into write targets, so sampling only evaluates curves and
// stores numbers.
//
// A track can drive a transform's local TRS, a float or bool field of a
// component or script (located through the type tree), or a renderer's
// material property:
//   "_Glow"              float property _Glow of the first material
//   "[1]._Color.a"       component 3 (r g b a / x y z w) of colour _Color of the second material
//   "_MainTex.offset.y"  the scale (s...) or offset (o...) of a texture, x or y
// Tracks that cannot be bound are left out silently.

#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/Utilities/dynamic_array.h"

#include <string>
#include <unordered_map>
#include <vector>

class AnimationClip;
class Object;
class Renderer;
class Transform;
namespace Ordel
{
class GameObject;
}

// What a bound slot writes.
enum BoundCurveKind
{
    kBindNone = 0,
    kBindFloat = 1,
    kBindRotation = 2,
    kBindPosition = 3,
    kBindScale = 4,
    kBindBool = 5,
    kBindMaterialFloat = 6,
    kBindMaterialColor = 7,       // one component of a colour
    kBindMaterialTexEnv = 8,      // a texture parameter
    kBindMaterialScaleOffset = 9  // one of a texture's scale x, y, offset x, y
};
inline bool IsMaterialBinding(int kind) { return kind >= kBindMaterialFloat; }
inline bool IsTransformBinding(int kind) { return kind >= kBindRotation && kind <= kBindScale; }

// The class IDs binding treats specially.
enum
{
    kBindTransformClassID = 4,
    kBindMaterialClassID = 21,   // bound through the game object's renderer
    kBindRendererClassID = 25,
    kBindScriptClassID = 114
};

// The ELF hash of the System V object format (bytes taken as signed).
UInt32 HashBindingString(const char* text);
// HashBindingString(path) ^ HashBindingString(attribute) ^ classID; 0 and 1
// become 2, so 0 can mean "not computed" where tracks cache it.
UInt32 ComputeBindingHash(const std::string& path, const std::string& attribute, int classID);

// One distinct animated property.
struct CurveBindingKey
{
    std::string path;
    int classID = 0;
    std::string attribute;
    int scriptInstanceID = 0;
    UInt32 hash = 0;
    int index = -1;

    bool SameProperty(const CurveBindingKey& other) const
    {
        return hash == other.hash && classID == other.classID && path == other.path && attribute == other.attribute &&
               scriptInstanceID == other.scriptInstanceID;
    }
};

// The distinct keys of every track of a set of clips; each key's index is
// its binding slot, given in insertion order.
class CurveBindingSet
{
public:
    CurveBindingSet();
    // The slot of the key, added when new.
    int Insert(const CurveBindingKey& key);
    // The slot of an equal key, or -1.
    int Find(const CurveBindingKey& key) const;
    int Size() const { return int(m_Keys.size()); }
    CurveBindingKey& operator[](int index) { return m_Keys[size_t(index)]; }
    // Drops the marked keys, keeping the order of the rest, and numbers them
    // again from 0.
    void RemoveKeys(const std::vector<bool>& remove);

private:
    std::vector<CurveBindingKey> m_Keys;
    std::unordered_multimap<UInt32, int> m_ByHash;
};

// A bound slot of a component.
struct BoundCurve
{
    // Where the blended value goes; for material kinds the material target's
    // position in the component's list.
    union
    {
        void* target;
        intptr_t materialTarget;
    };
    int kind = kBindNone;
    // Bit i set when active state i feeds the slot.
    UInt32 stateMask = 0;
    // The component (or transform) that owns the target: it is notified
    // after writes and watched for destruction.
    Object* targetObject = nullptr;
    // Material kinds: the shader property and the component index.
    int propertyID = -1;
    int component = 0;

    BoundCurve() : target(nullptr) {}
};

struct MaterialBindingTarget
{
    int materialIndex;
    Renderer* renderer;
    bool operator==(const MaterialBindingTarget& other) const
    {
        return materialIndex == other.materialIndex && renderer == other.renderer;
    }
};

// What binding fills for a component.
struct CurveBindingOutput
{
    dynamic_array<BoundCurve>* boundCurves;
    dynamic_array<MaterialBindingTarget>* materialTargets;
    // The transforms to notify after a sample: the animated ones, without
    // those below another animated one.
    dynamic_array<Transform*>* animatedTransforms;
    int* transformChangedMask;
};

// Binds every key of the set below the root. Keys that cannot be bound are
// removed from the set and the remaining slots numbered again.
void BindCurves(CurveBindingSet& set, Transform& root, const CurveBindingOutput& output);
// Binds one key below the root: the slot (its target object is the
// component; for materials the renderer, with the material index as
// target). False when it cannot be bound.
bool BindCurve(const CurveBindingKey& key, Transform& root, BoundCurve& bound);
// The target and kind of an attribute of a component (the renderer for
// material attributes).
bool BindGenericCurve(int classID, Object& component, const std::string& attribute, BoundCurve& bound);

// Writes a material slot's value to the renderer's material instance; a
// material index beyond the renderer's materials writes nothing.
void ApplyMaterialBinding(const BoundCurve& bound, Renderer& renderer, int materialIndex, float value);

// Samples one clip at one time straight onto a game object (no states, no
// blending): the clip's wrap mode applies, each written object is
// post-loaded.
void SampleAnimationClip(Ordel::GameObject& gameObject, AnimationClip& clip, float time);

// Frees the process-wide type trees binding keeps per class.
void CleanupTypeTreeBindingCache();
