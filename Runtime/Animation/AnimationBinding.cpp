/*
 * Turns the named properties that animation tracks address into write targets, so later sampling
 * needs no name lookups. CurveBindingSet gives each distinct key a slot number. BindCurves walks
 * those keys, and for each one BindCurve finds the transform by path, then the component, then the
 * field or material property through BindGenericCurve. Keys that fail are dropped from both the
 * set and the slot array, which keeps the two numbered alike. Type trees are shared per class
 * through a process-wide cache, while scripts get a fresh tree on each bind.
 */
#include "Runtime/Animation/AnimationBinding.h"

#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Animation/AnimationState.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/Camera/Renderer.h"
#include "Runtime/Mono/MonoIncludes.h"
#include "Runtime/Scripting/MonoBehaviour.h"
#include "Runtime/Scripting/MonoScript.h"
#include "Runtime/SerializedFile/CopySerialized.h"
#include "Runtime/Serialize/SerializeTypes.h"
#include "Runtime/Serialize/TypeTree.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/ShaderProperties/ShaderPropertyNames.h"

#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>

using namespace Ordel;

namespace
{
// Type trees per class ID, made on first use and kept for the whole run.
std::map<int, TypeTree>* gTypeTreeCache = nullptr;

// The tree is built from the first component seen of a class and then reused for the others, so
// callers may take only byte offsets from it, not instance addresses. std::map nodes do not move
// on insertion, so the returned reference holds until CleanupTypeTreeBindingCache runs.
const TypeTree& CachedTypeTree(Object& component)
{
    if (gTypeTreeCache == nullptr)
        gTypeTreeCache = new std::map<int, TypeTree>();
    const int classID = component.GetClassID();
    std::map<int, TypeTree>::iterator found = gTypeTreeCache->find(classID);
    if (found != gTypeTreeCache->end())
        return found->second;
    TypeTree& tree = (*gTypeTreeCache)[classID];
    GenerateTypeTree(component, tree);
    return tree;
}

// A text shorter than the prefix compares unequal, so it gives false.
bool StartsWith(const std::string& text, const char* prefix)
{
    return text.compare(0, std::strlen(prefix), prefix) == 0;
}

// The first script component whose class is the key's script class or
// derives from it.
Component* FindScriptComponent(GameObject& gameObject, int scriptInstanceID)
{
    MonoScript* script = dynamic_pptr_cast<MonoScript>(PPtrResolve(scriptInstanceID));
    MonoClass* scriptClass = script != nullptr ? script->GetClass() : nullptr;
    if (scriptClass == nullptr)
        return nullptr;
    for (int i = 0; i < gameObject.GetComponentCount(); ++i)
    {
        MonoBehaviour* behaviour = dynamic_pptr_cast<MonoBehaviour>(gameObject.GetComponentPtrAtIndex(i));
        // Behaviours without a class are skipped, and the first match in component order wins when
        // several would fit.
        if (behaviour != nullptr && behaviour->GetClass() != nullptr &&
            ScriptingClassIsSubclassOf(behaviour->GetClass(), scriptClass, false))
            return behaviour;
    }
    return nullptr;
}

// Material keys resolve to the renderer, since materials are not components. Script keys need the
// script as well, because all script components share one class ID.
Component* FindBoundComponent(GameObject& gameObject, const CurveBindingKey& key)
{
    if (key.classID == kBindMaterialClassID)
        return gameObject.QueryComponentImplementation(kBindRendererClassID);
    if (key.classID == kBindScriptClassID)
        return FindScriptComponent(gameObject, key.scriptInstanceID);
    return gameObject.QueryComponentImplementation(key.classID);
}

// "[index]." prefix, property name, then a component suffix.
bool BindMaterialAttribute(const std::string& attribute, BoundCurve& bound)
{
    size_t start = 0;
    int materialIndex = 0;
    if (!attribute.empty() && attribute[0] == '[')
    {
        const size_t dot = attribute.find('.');
        if (dot == std::string::npos)
            return false;
        // atoi stops at the closing bracket, so "[1]._Color.a" gives index 1 and the property name
        // starts after the first dot, at position 4. The range is not checked here but at write
        // time in ApplyMaterialBinding.
        materialIndex = std::atoi(attribute.c_str() + 1);
        start = dot + 1;
    }
    const size_t dot = attribute.find('.', start);
    const std::string property = attribute.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
    int kind = kBindMaterialFloat;
    int component = 0;
    if (dot != std::string::npos)
    {
        const char* suffix = attribute.c_str() + dot + 1;
        const char last = attribute.empty() ? '\0' : attribute[attribute.size() - 1];
        // The first letter of the suffix picks the kind. Only 'r' needs a second look: alone it is
        // the red component, with more letters after it a texture parameter.
        switch (suffix[0])
        {
            case 'r':
                kind = suffix[1] == '\0' ? kBindMaterialColor : kBindMaterialTexEnv;
                break;
            case 'x':
                kind = kBindMaterialColor;
                break;
            case 'g':
            case 'y':
                kind = kBindMaterialColor;
                component = 1;
                break;
            case 'b':
            case 'z':
                kind = kBindMaterialColor;
                component = 2;
                break;
            case 'a':
            case 'w':
                kind = kBindMaterialColor;
                component = 3;
                break;
            // For scale and offset the last letter of the whole attribute picks the axis:
            // "_MainTex.offset.y" starts with 'o' and ends in 'y', which gives component 3.
            case 's':
                kind = kBindMaterialScaleOffset;
                component = last == 'x' ? 0 : 1;
                break;
            case 'o':
                kind = kBindMaterialScaleOffset;
                component = last == 'x' ? 2 : 3;
                break;
            default:
                return false;
        }
    }
    bound.materialTarget = materialIndex;
    bound.kind = kind;
    bound.component = component;
    // Only the name is interned here; success does not mean that the renderer's material has such
    // a property.
    bound.propertyID = FastPropertyName::InternName(property.c_str());
    return true;
}

// A script field's node lies in the managed instance, not in the behaviour.
void* ScriptFieldAddress(MonoBehaviour& behaviour, const TypeTree& node)
{
    MonoObject* instance = behaviour.GetInstance();
    MonoClass* klass = behaviour.GetClass();
    if (instance == nullptr || klass == nullptr || node.m_DirectPtr == nullptr)
        return nullptr;
    char* begin = reinterpret_cast<char*>(instance);
    char* address = static_cast<char*>(node.m_DirectPtr);
    // Accepts only addresses inside the managed instance itself, from its start up to its class's
    // instance size. Anything outside gives null, which makes the bind fail.
    return address >= begin && address < begin + mono_class_instance_size(klass) ? address : nullptr;
}

// Binds one float or bool field. A UInt8 counts as bool only when its meta flag says so; other
// types are refused. A node with a byte offset is addressed relative to the component, and one
// without is reachable only for scripts. The kind may already be set when this returns false, so
// BindCurve resets the slot on failure.
bool BindTypeTreeNode(Object& component, const TypeTree& tree, const std::string& attribute, BoundCurve& bound)
{
    const TypeTree* node = tree.FindChild(attribute.c_str());
    if (node == nullptr)
        return false;
    if (node->m_Type == "float")
        bound.kind = kBindFloat;
    else if (node->m_Type == "bool" || (node->m_Type == "UInt8" && (node->m_MetaFlag & kTreatIntegerValueAsBoolean)))
        bound.kind = kBindBool;
    else
        return false;
    if (node->m_ByteOffset >= 0)
        bound.target = reinterpret_cast<char*>(&component) + node->m_ByteOffset;
    else if (component.GetClassID() == kBindScriptClassID)
        bound.target = ScriptFieldAddress(static_cast<MonoBehaviour&>(component), *node);
    else
        bound.target = nullptr;
    return bound.target != nullptr;
}

// The transform's own fields, found in its type tree.
bool BindTransformField(Transform& transform, const std::string& attribute, BoundCurve& bound)
{
    int kind;
    if (attribute == "m_LocalPosition")
        kind = kBindPosition;
    else if (attribute == "m_LocalScale")
        kind = kBindScale;
    else if (attribute == "m_LocalRotation")
        kind = kBindRotation;
    else
        return false;
    const TypeTree* node = CachedTypeTree(transform).FindChild(attribute.c_str());
    if (node == nullptr || node->m_ByteOffset < 0)
        return false;
    bound.kind = kind;
    bound.target = reinterpret_cast<char*>(&transform) + node->m_ByteOffset;
    return true;
}

// Marks outlive a binding pass, so the whole hierarchy is cleared before a new one. A stale mark
// would make CollectAnimatedTransforms report a transform that is no longer animated and stop
// before its children.
void ClearAnimationMarks(Transform& transform)
{
    transform.SetAnimationMark(0);
    for (int i = 0; i < transform.GetChildrenCount(); ++i)
        if (Transform* child = transform.GetChild(i))
            ClearAnimationMarks(*child);
}

// Marked transforms notify their own children.
void CollectAnimatedTransforms(Transform& transform, dynamic_array<Transform*>& out)
{
    if (transform.GetAnimationMark() != 0)
    {
        out.push_back(&transform);
        return;
    }
    for (int i = 0; i < transform.GetChildrenCount(); ++i)
        if (Transform* child = transform.GetChild(i))
            CollectAnimatedTransforms(*child, out);
}

// Gives 0 for attributes outside the three TRS fields, so they add nothing to the changed mask.
int TransformChangedBit(const std::string& attribute)
{
    if (StartsWith(attribute, "m_LocalRotation"))
        return kRotationChanged;
    if (StartsWith(attribute, "m_LocalPosition"))
        return kPositionChanged;
    if (StartsWith(attribute, "m_LocalScale"))
        return kScaleChanged;
    return 0;
}
} // namespace

UInt32 HashBindingString(const char* text)
{
    UInt32 h = 0;
    for (const char* p = text; *p != '\0'; ++p)
    {
        h = (h << 4) + UInt32(int(static_cast<signed char>(*p)));
        const UInt32 g = h & 0xF0000000u;
        // Clears the top four bits after folding them into bits 4 to 7, so h stays below 2^28 and
        // the next shift by 4 loses nothing. For "ab", h goes from 0x61 to 0x610 + 0x62 = 0x672.
        h ^= g ^ (g >> 24);
    }
    return h;
}

// The XOR ignores order, so swapping path and attribute gives the same hash, and the script is not
// part of it. Equal hashes therefore do not prove equal keys.
UInt32 ComputeBindingHash(const std::string& path, const std::string& attribute, int classID)
{
    const UInt32 hash = HashBindingString(path.c_str()) ^ HashBindingString(attribute.c_str()) ^ UInt32(classID);
    return hash < 2 ? 2 : hash;
}

// ---------------------------------------------------------------------------
// The binding set

CurveBindingSet::CurveBindingSet()
{
    m_Keys.reserve(1024);
    m_ByHash.reserve(1024);
}

// Looks up by the hash stored in the key, which must be filled in beforehand. Several different
// keys may share a hash, so each candidate is compared in full.
int CurveBindingSet::Find(const CurveBindingKey& key) const
{
    auto range = m_ByHash.equal_range(key.hash);
    for (auto it = range.first; it != range.second; ++it)
        if (m_Keys[size_t(it->second)].SameProperty(key))
            return it->second;
    return -1;
}

// The stored copy gets its own index, whatever index the caller's key carried. Adding a key may
// move the vector's storage, so references taken through operator[] do not survive an insertion.
int CurveBindingSet::Insert(const CurveBindingKey& key)
{
    const int found = Find(key);
    if (found >= 0)
        return found;
    const int index = int(m_Keys.size());
    m_Keys.push_back(key);
    m_Keys.back().index = index;
    m_ByHash.insert(std::make_pair(key.hash, index));
    return index;
}

// The hash map stores slot numbers, so it is rebuilt along with them. Keys beyond the end of the
// mark list are kept.
void CurveBindingSet::RemoveKeys(const std::vector<bool>& remove)
{
    std::vector<CurveBindingKey> kept;
    kept.reserve(m_Keys.size());
    m_ByHash.clear();
    for (size_t i = 0; i < m_Keys.size(); ++i)
    {
        if (i < remove.size() && remove[i])
            continue;
        kept.push_back(m_Keys[i]);
        kept.back().index = int(kept.size()) - 1;
        m_ByHash.insert(std::make_pair(kept.back().hash, kept.back().index));
    }
    m_Keys.swap(kept);
}

// ---------------------------------------------------------------------------
// Binding

bool BindGenericCurve(int classID, Object& component, const std::string& attribute, BoundCurve& bound)
{
    // A transform attribute that is not one of the three whole TRS fields falls through to the
    // ordinary type tree lookup below.
    if (classID == kBindTransformClassID && BindTransformField(static_cast<Transform&>(component), attribute, bound))
        return true;
    if (classID == kBindMaterialClassID)
        return dynamic_pptr_cast<Renderer>(&component) != nullptr && BindMaterialAttribute(attribute, bound);
    if (component.GetClassID() == kBindScriptClassID)
    {
        // A script's tree holds its instance's fields: made for this call only.
        TypeTree tree;
        GenerateTypeTree(component, tree);
        return BindTypeTreeNode(component, tree, attribute, bound);
    }
    return BindTypeTreeNode(component, CachedTypeTree(component), attribute, bound);
}

// An empty path means the root itself. On failure the slot is back in its default state, with no
// half-filled kind or target left behind.
bool BindCurve(const CurveBindingKey& key, Transform& root, BoundCurve& bound)
{
    bound = BoundCurve();
    Transform* transform = key.path.empty() ? &root : root.Find(key.path.c_str());
    GameObject* gameObject = transform != nullptr ? transform->GetGameObjectPtr() : nullptr;
    if (gameObject == nullptr)
        return false;
    Component* component = FindBoundComponent(*gameObject, key);
    if (component == nullptr || !BindGenericCurve(key.classID, *component, key.attribute, bound))
    {
        bound = BoundCurve();
        return false;
    }
    bound.targetObject = component;
    return true;
}

// Slots are written by key index but marked for removal by position, so this relies on each key's
// index matching its place in the set, which Insert and RemoveKeys maintain.
void BindCurves(CurveBindingSet& set, Transform& root, const CurveBindingOutput& output)
{
    dynamic_array<BoundCurve>& bound = *output.boundCurves;
    bound.clear();
    bound.resize(size_t(set.Size()));
    output.animatedTransforms->clear();
    *output.transformChangedMask = 0;
    ClearAnimationMarks(root);

    std::vector<bool> remove(size_t(set.Size()), false);
    bool anyRemoved = false;
    for (int i = 0; i < set.Size(); ++i)
    {
        const CurveBindingKey& key = set[i];
        BoundCurve& slot = bound[size_t(key.index)];
        if (!BindCurve(key, root, slot))
        {
            remove[size_t(i)] = true;
            anyRemoved = true;
            continue;
        }
        if (key.classID == kBindTransformClassID)
        {
            // The mark feeds the collection at the end, which can run only after all keys have
            // been bound.
            static_cast<Transform*>(slot.targetObject)->SetAnimationMark(1);
            *output.transformChangedMask |= TransformChangedBit(key.attribute);
        }
        if (IsMaterialBinding(slot.kind))
        {
            // One entry per (material, renderer) pair, shared by its slots.
            const MaterialBindingTarget target = {int(slot.materialTarget), static_cast<Renderer*>(slot.targetObject)};
            // Until here the slot holds the material index, which now moves into the shared target
            // entry and is replaced by that entry's position. Two colour components of the same
            // material on one renderer thus end up with the same position.
            dynamic_array<MaterialBindingTarget>& targets = *output.materialTargets;
            size_t position = 0;
            while (position < targets.size() && !(targets[position] == target))
                ++position;
            if (position == targets.size())
                targets.push_back(target);
            slot.materialTarget = intptr_t(position);
        }
    }
    if (anyRemoved)
    {
        // Compacts the slots in the same order in which RemoveKeys renumbers the keys. With three
        // keys of which the second fails, slot 2 moves to 1 and the third key gets index 1.
        size_t kept = 0;
        for (size_t i = 0; i < bound.size(); ++i)
            if (!remove[i])
                bound[kept++] = bound[i];
        bound.resize(kept);
        set.RemoveKeys(remove);
    }
    CollectAnimatedTransforms(root, *output.animatedTransforms);
}

// The material index is passed separately because a slot bound by BindCurves holds a list position
// instead. The range is checked on each write, since binding never compares the index with the
// renderer's material count.
void ApplyMaterialBinding(const BoundCurve& bound, Renderer& renderer, int materialIndex, float value)
{
    if (materialIndex < 0 || materialIndex >= renderer.GetMaterialCount())
        return;
    Material* material = renderer.GetMaterialInstance(materialIndex, false);
    if (material == nullptr)
        return;
    switch (bound.kind)
    {
        case kBindMaterialFloat:
            material->SetFloat(bound.propertyID, value);
            break;
        case kBindMaterialColor:
            material->SetColorComponent(bound.propertyID, bound.component, value);
            break;
        case kBindMaterialTexEnv:
            material->SetTextureEnvParameter(bound.propertyID, value);
            break;
        case kBindMaterialScaleOffset:
            material->SetTextureScaleOffsetComponent(bound.propertyID, bound.component, value);
            break;
        default:
            break;
    }
}

// Bound slots keep no pointers into the trees, so they are unaffected. Resetting the pointer lets
// CachedTypeTree start a new cache if binding happens again.
void CleanupTypeTreeBindingCache()
{
    delete gTypeTreeCache;
    gTypeTreeCache = nullptr;
}
