/*
 * Chooses, for each cull, which detail levels of a group are visible and how far they are blended.
 * A LODGroup enters itself in the registry and writes its index and a bit per level into the scene
 * entries of its renderers; ComputeLODMasks then sets a mask and a fade per group, which GetFade
 * compares with a renderer's bits. The registry keeps masks, fades and records in parallel arrays,
 * and removal moves the last slot, so a group's index can change while it is registered.
 */
#include "Runtime/Camera/LODGroup.h"

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/MessageHandler.h"
#include "Runtime/BaseClasses/ObjectSerialize.h"
#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/Camera/CullRequest.h"
#include "Runtime/Camera/OrdelScene.h"
#include "Runtime/Camera/Renderer.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/Word.h"

#include <algorithm>
#include <cmath>

namespace
{
// Null before InitializeClass and after CleanupClass, so groups test it before each use.
LODRegistry* gLODRegistry = nullptr;

SceneEntry* SceneEntryOf(Renderer& renderer)
{
    if (!renderer.IsInScene())
        return nullptr;
    Ordel::Scene* scene = GetScenePtr();
    return scene != nullptr ? scene->GetEntry(renderer.GetSceneHandle()) : nullptr;
}
} // namespace

template<class TransferFunction>
void LODRenderer::Transfer(TransferFunction& transfer)
{
    transfer.Transfer(renderer, "renderer");
}

template<class TransferFunction>
void LOD::Transfer(TransferFunction& transfer)
{
    transfer.Transfer(screenRelativeHeight, "screenRelativeHeight");
    transfer.Transfer(renderers, "renderers");
}

LODGroup::LODGroup(MemLabelId label, ObjectCreationMode mode)
    : Component(label, mode), m_LocalReferencePoint(0, 0, 0), m_Size(1.0f), m_GroupIndex(-1), m_Enabled(1),
      m_ScreenRelativeTransitionHeight(0.0f), m_Renderers(kMemRenderer)
{
}

LODGroup::~LODGroup()
{
    // Normally Deactivate already left the registry; a group deleted directly
    // must not leave its renderers pointing at it.
    Unregister();
}

template<class TransferFunction>
void LODGroup::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_LocalReferencePoint, "m_LocalReferencePoint");
    transfer.Transfer(m_Size, "m_Size");
    transfer.Transfer(m_ScreenRelativeTransitionHeight, "m_ScreenRelativeTransitionHeight");
    transfer.Transfer(m_LODs, "m_LODs");
    transfer.Transfer(m_Enabled, "m_Enabled", kHideInEditorMask | kTreatIntegerValueAsBoolean);
    transfer.Align();
}

void LODGroup::InitializeClass()
{
    REGISTER_MESSAGE(LODGroup, kTransformChanged, OnTransformChanged, int);
    CreateLODRegistry();
}

void LODGroup::CleanupClass()
{
    DestroyLODRegistry();
}

void LODGroup::Reset()
{
    Super::Reset();
    m_LocalReferencePoint = Vector3f(0, 0, 0);
    m_Size = 1.0f;
    m_LODs.clear();
    m_ScreenRelativeTransitionHeight = 0.0f;
}

void LODGroup::ResetForContext()
{
    Super::ResetForContext();
    m_LODs.clear();
    m_LODs.push_back(LOD(0.6f));
    m_LODs.push_back(LOD(0.3f));
    m_LODs.push_back(LOD(0.1f));
}

void LODGroup::CheckConsistency()
{
    Super::CheckConsistency();
    if (m_LODs.size() > size_t(kMaxLODs))
        m_LODs.resize(kMaxLODs);
}

void LODGroup::PostLoad(int mode)
{
    Super::PostLoad(mode);
    Refresh();
    if (m_GroupIndex != -1)
        Refresh();
}

void LODGroup::Deactivate(int mode)
{
    Super::Deactivate(mode);
    Unregister();
}

void LODGroup::Refresh()
{
    Unregister();
    if (IsGameObjectActive())
        Register();
}

float LODGroup::GetWorldSize() const
{
    Transform* t = QueryComponent<Transform>();
    if (t == nullptr)
        return m_Size;
    Vector3f s = t->GetLossyScale();
    // The largest axis decides, whatever its sign: size 2 with scale (1, -3, 2) gives 6.
    return m_Size * std::max(std::fabs(s.x), std::max(std::fabs(s.y), std::fabs(s.z)));
}

Vector3f LODGroup::GetWorldReferencePoint() const
{
    Transform* t = QueryComponent<Transform>();
    return t != nullptr ? t->TransformPoint(m_LocalReferencePoint) : m_LocalReferencePoint;
}

// m_GroupIndex is -1 while unregistered, 0 when registered without a slot of its own, and above 0
// for a registry slot. It has to be set before RegisterRenderers, which copies it into the scene
// entries.
void LODGroup::Register()
{
    if (m_Enabled && gLODRegistry != nullptr)
        gLODRegistry->AddGroup(*this, GetWorldReferencePoint(), GetWorldSize());
    else
        m_GroupIndex = 0;
    RegisterRenderers();
}

void LODGroup::RegisterRenderers()
{
    // Only the first eight levels can carry a bit in a scene entry's mask.
    int count = std::min<int>(int(m_LODs.size()), kMaxLODs);
    for (int i = 0; i < count; ++i)
    {
        // A renderer listed in levels 0 and 2 ends up with mask 1 | 4 = 5 and is claimed only
        // once. One owned by another group stays with that group.
        UInt32 bit = 1u << i;
        for (const LODRenderer& entry : m_LODs[i].renderers)
        {
            Renderer* renderer = entry.renderer.Resolve();
            if (renderer == nullptr)
                continue;
            LODGroup* owner = renderer->GetLODGroup();
            if (owner == nullptr)
            {
                renderer->SetLODGroup(this);
                if (SceneEntry* sceneEntry = SceneEntryOf(*renderer))
                {
                    sceneEntry->lodGroup = m_GroupIndex;
                    sceneEntry->lodMask = bit;
                }
                m_Renderers.push_back(renderer);
            }
            else if (owner != this)
            {
                WarningStringWithInstanceID(Format("Renderer '%s' is registered with more than one LODGroup ('%s' and '%s').",
                                                   renderer->GetName(), GetName(), owner->GetName()),
                                            renderer->GetInstanceID());
            }
            else if (SceneEntry* sceneEntry = SceneEntryOf(*renderer))
                sceneEntry->lodMask |= bit;
        }
    }
}

// Follows every stored pointer, so a renderer must be taken out with RemoveRenderer before it is
// destroyed.
void LODGroup::ClearRenderers()
{
    for (Renderer* renderer : m_Renderers)
    {
        renderer->SetLODGroup(nullptr);
        if (SceneEntry* sceneEntry = SceneEntryOf(*renderer))
        {
            sceneEntry->lodGroup = 0;
            sceneEntry->lodMask = 0;
        }
    }
    m_Renderers.clear();
}

void LODGroup::Unregister()
{
    if (m_GroupIndex == -1)
        return;
    // Must come before RemoveGroup, which calls SetGroupIndex(-1): renderers still listed would
    // get -1 written into their scene entries.
    ClearRenderers();
    if (m_GroupIndex > 0 && gLODRegistry != nullptr)
        gLODRegistry->RemoveGroup(*this);
    m_GroupIndex = -1;
}

void LODGroup::SetGroupIndex(int index)
{
    m_GroupIndex = index;
    for (Renderer* renderer : m_Renderers)
        if (SceneEntry* sceneEntry = SceneEntryOf(*renderer))
            sceneEntry->lodGroup = index;
}

// Works from the level lists, not from scene entries, so it can answer for a renderer that has no
// entry yet. An unregistered group is reported as index 0.
void LODGroup::GetLODInfoForRenderer(const Renderer& renderer, int& groupIndex, UInt32& lodMask) const
{
    groupIndex = m_GroupIndex < 0 ? 0 : m_GroupIndex;
    lodMask = 0;
    int count = std::min<int>(int(m_LODs.size()), kMaxLODs);
    for (int i = 0; i < count; ++i)
        for (const LODRenderer& entry : m_LODs[i].renderers)
            if (entry.renderer.GetInstanceID() == renderer.GetInstanceID())
                lodMask |= 1u << i;
}

void LODGroup::RemoveRenderer(Renderer& renderer)
{
    for (size_t i = 0; i < m_Renderers.size(); ++i)
    {
        if (m_Renderers[i] == &renderer)
        {
            // Order has no meaning in this list, so the last pointer fills the gap. The renderer's
            // own group pointer and its scene entry are left as they are.
            m_Renderers[i] = m_Renderers.back();
            m_Renderers.pop_back();
            return;
        }
    }
}

void LODGroup::OnTransformChanged(int mask)
{
    if (m_GroupIndex <= 0 || gLODRegistry == nullptr)
        return;
    // The switching distances depend on world size, so only a scale change needs them worked out
    // again; otherwise moving the reference point is enough.
    if (mask & kScaleChanged)
        gLODRegistry->UpdateGroup(m_GroupIndex, *this, GetWorldReferencePoint(), GetWorldSize());
    else
        gLODRegistry->SetReferencePoint(m_GroupIndex, GetWorldReferencePoint());
}

void LODGroup::SetLODs(const std::vector<LOD>& lods)
{
    m_LODs = lods;
    CheckConsistency();
    Refresh();
}

void LODGroup::SetSize(float size)
{
    m_Size = size;
    Refresh();
}

void LODGroup::SetLocalReferencePoint(const Vector3f& point)
{
    m_LocalReferencePoint = point;
    Refresh();
}

void LODGroup::SetScreenRelativeTransitionHeight(float height)
{
    m_ScreenRelativeTransitionHeight = height;
    Refresh();
}

void LODGroup::SetEnabled(bool enabled)
{
    m_Enabled = enabled ? 1 : 0;
    Refresh();
}

// --- Registry

LODRegistry::LODRegistry()
    : m_Masks(kMemRenderer), m_Fades(kMemRenderer), m_Records(kMemRenderer), m_LODBias(1.0f), m_MaximumLODLevel(0)
{
    // Index 0 stands for groups registered while disabled: never active.
    LODGroupRecord zero = {};
    m_Masks.push_back(0);
    m_Fades.push_back(0.0f);
    m_Records.push_back(zero);
}

void LODRegistry::AddGroup(LODGroup& group, const Vector3f& point, float size)
{
    LODGroupRecord record = {};
    m_Masks.push_back(0);
    m_Fades.push_back(0.0f);
    m_Records.push_back(record);
    int index = int(m_Records.size()) - 1;
    group.SetGroupIndex(index);
    UpdateGroup(index, group, point, size);
}

void LODRegistry::UpdateGroup(int index, LODGroup& group, const Vector3f& point, float size)
{
    LODGroupRecord& r = m_Records[index];
    r.group = &group;
    r.worldReferencePoint = point;
    r.lodCount = std::min(group.GetLODCount(), int(LODGroup::kMaxLODs));
    float largest = 0.0f;
    for (int i = 0; i < LODGroup::kMaxLODs; ++i)
    {
        r.distances[i] = 0.0f;
        if (i >= r.lodCount)
            continue;
        float h = group.GetLOD(i).screenRelativeHeight;
        // Turns a screen height into a distance: size 2 with heights 0.5 and 0.25 gives 4 and 8,
        // and a squared cull distance of 64. A height of zero or less gives infinity, so that
        // level has no far limit.
        r.distances[i] = h > 0.0f ? size / h : std::numeric_limits<float>::infinity();
        largest = std::max(largest, r.distances[i]);
    }
    r.sqrCullDistance = largest * largest;
    float t = group.GetScreenRelativeTransitionHeight();
    r.fadeWidth = 0.0f;
    if (t > 0.00001f && r.lodCount > 0)
    {
        float h0 = group.GetLOD(0).screenRelativeHeight;
        // The blend range is measured at the first level and used for all of them. Size 2, first
        // height 0.5 and t = 0.1 give 2 / 0.4 - 2 / 0.5 = 1.
        if (h0 - t > 0.0f && h0 > 0.0f)
            r.fadeWidth = size / (h0 - t) - size / h0;
    }
}

void LODRegistry::RemoveGroup(LODGroup& group)
{
    int index = group.GetGroupIndex();
    if (index <= 0 || index >= int(m_Records.size()))
        return;
    int last = int(m_Records.size()) - 1;
    if (index != last)
    {
        // Fills the gap with the last slot to keep the arrays dense: removing 1 of slots 0 to 3
        // moves 3 to 1. The moved group must be told, or its renderers would go on reading a slot
        // that is gone or reused.
        m_Masks[index] = m_Masks[last];
        m_Fades[index] = m_Fades[last];
        m_Records[index] = m_Records[last];
        if (m_Records[index].group != nullptr)
            m_Records[index].group->SetGroupIndex(index);
    }
    m_Masks.pop_back();
    m_Fades.pop_back();
    m_Records.pop_back();
    group.SetGroupIndex(-1);
}

// The returned array is indexed by group, is overwritten by the next call, and may move when a
// group is added.
const UInt8* LODRegistry::ComputeLODMasks(const CullRequest& request)
{
    // Twice the tangent of half the view angle, in radians: 90 degrees gives 2. A distance of 3
    // then scales to 6, which lies between 4 and 8 and picks level 1. A bias of 2 halves that to 3
    // and picks level 0.
    float s = request.isOrthographic ? 2.0f * request.orthoSize
                                     : 2.0f * std::tan(request.fieldOfView * float(M_PI) / 360.0f);
    if (m_LODBias > 0.0f)
        s /= m_LODBias;
    int first = m_MaximumLODLevel;
    UInt32 firstBit = first >= 8 ? 0 : (1u << first);

    // Slot 0 is left out, so its mask stays zero.
    for (size_t g = 1; g < m_Records.size(); ++g)
    {
        const LODGroupRecord& r = m_Records[g];
        UInt32 mask = 0;
        float fade = 0.0f;
        float rel;
        bool ortho = request.isOrthographic != 0;
        // Distance does not change size in an orthographic view, so the view height alone picks
        // the level.
        if (ortho)
            rel = s;
        else
        {
            float q = SqrMagnitude(r.worldReferencePoint - request.lodPosition) * s * s;
            rel = std::sqrt(q);
            if (q > r.sqrCullDistance)
                rel = -1.0f;
        }
        if (rel >= 0.0f)
        {
            UInt32 bit = firstBit;
            // The first level whose distance exceeds rel wins, so levels need descending heights.
            // Starting at the maximum level makes near objects use that level instead of a finer
            // one.
            for (int i = first; i < r.lodCount; ++i, bit <<= 1)
            {
                float d = r.distances[i];
                if (rel < d)
                {
                    if (r.fadeWidth != 0.0f && r.fadeWidth > d - rel)
                    {
                        // Near the far end of a level the next one is shown as well. With d = 4,
                        // width 1 and rel = 3.75, level 0 gives mask 3 and fade 0.25.
                        mask = bit | (bit << 1);
                        fade = (d - rel) / r.fadeWidth;
                    }
                    else
                    {
                        mask = bit;
                        fade = 1.0f;
                    }
                    break;
                }
            }
        }
        m_Masks[g] = UInt8(mask);
        m_Fades[g] = fade;
    }
    return m_Masks.data();
}

float LODRegistry::GetFade(int groupIndex, UInt32 rendererMask) const
{
    if (rendererMask == 0 || groupIndex < 0 || groupIndex >= int(m_Masks.size()))
        return 0.999f;
    UInt32 active = m_Masks[groupIndex];
    // The renderer belongs to every active level, so it needs no blending; an empty mask also ends
    // here.
    if ((active & rendererMask) == active)
        return 0.999f;
    UInt32 lower = active & (~active + 1u);  // lowest set bit
    // The finer level takes the fade and the coarser one the rest: mask 3 with fade 0.25 gives
    // 0.25 to level 0 and 0.75 to level 1.
    float f = (rendererMask & lower) ? m_Fades[groupIndex] : 1.0f - m_Fades[groupIndex];
    return f < 0.0f ? 0.0f : (f > 0.999f ? 0.999f : f);
}

void CreateLODRegistry()
{
    if (gLODRegistry == nullptr)
        gLODRegistry = new LODRegistry();
}

void DestroyLODRegistry()
{
    delete gLODRegistry;
    gLODRegistry = nullptr;
}

LODRegistry* LODRegistryInstance()
{
    return gLODRegistry;
}

IMPLEMENT_CLASS_HAS_INIT(LODGroup)
IMPLEMENT_OBJECT_SERIALIZE(LODGroup)
