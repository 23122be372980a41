/*
 * Runs one culling pass for a camera and keeps its result valid when scripts run in between. The
 * scene calls back for each visible entry, which adds a record to the output list and notes the
 * renderers that want a message. The messages go out after the scene walk, and records whose
 * renderers did not survive them are then dropped. A global nesting count tells the flush
 * functions that a cull or render is still under way.
 */
#include "Runtime/Camera/Culler.h"

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/MessageHandler.h"
#include "Runtime/Camera/CullRequest.h"
#include "Runtime/Camera/LODGroup.h"
#include "Runtime/Camera/OrdelScene.h"
#include "Runtime/Camera/Renderer.h"
#include "Runtime/Utilities/LogAssert.h"

#include <set>

namespace
{
std::set<Culler*>& AllCullers()
{
    static std::set<Culler*> cullers;
    return cullers;
}
int gRenderNesting = 0;
const char* const kFlushError =
    "Flushing Culler but we havent completed rendering. Are you setting material.shader inside of a Render call?";

bool CullerCallback(void* userData, const SceneEntry& entry, const AABB&)
{
    Culler& culler = *static_cast<Culler*>(userData);
    CulledRenderer record = {};
    record.renderer = entry.renderer;
    // Entries of the scene's arrays carry their index; an intermediate
    // renderer's own entry is not in the arrays.
    record.sceneHandle = -1;
    if (Ordel::Scene* scene = culler.m_Scene)
    {
        const SceneEntry* first = scene->GetEntryCount() > 0 ? scene->GetEntry(0) : nullptr;
        // An address inside the entry array gives the index: the third entry is first + 2, so its
        // handle is 2.
        if (first != nullptr && &entry >= first && &entry < first + scene->GetEntryCount())
            record.sceneHandle = int(&entry - first);
    }
    if (entry.needsCullCallback)
    {
        // Only noted for now: a script run in the middle of the scene walk could change the
        // entries being walked. Both arrays grow together, so index i means the same renderer in
        // each.
        culler.m_CallbackRenderers.push_back(entry.renderer);
        culler.m_CallbackEntries.push_back(record.sceneHandle);
    }
    LODRegistry* registry = LODRegistryInstance();
    record.lodFade = registry != nullptr ? registry->GetFade(entry.lodGroup, entry.lodMask) : 0.999f;
    culler.m_Output->push_back(record);
    return true;
}
} // namespace

Culler::Culler()
    : m_Output(nullptr), m_CallbackEntries(kMemCulling), m_CallbackRenderers(kMemCulling), m_Culling(0), m_Scene(nullptr)
{
    AllCullers().insert(this);
}

Culler::~Culler()
{
    Flush();
    AllCullers().erase(this);
}

void Culler::Flush()
{
    if (m_Output == nullptr)
        return;
    // Clearing during a render pulls records from under the loop, hence the error; the list is
    // emptied all the same.
    if (gRenderNesting > 0 && !m_Output->empty())
        ErrorString(kFlushError);
    m_Output->clear();
}

void UpdateRenderNesting(bool enter)
{
    gRenderNesting += enter ? 1 : -1;
}

int GetRenderNesting()
{
    return gRenderNesting;
}

bool IsCulledRendererAlive(const CulledRenderer& node)
{
    return IsCulledRendererAlive(node, node.sceneHandle < 0 ? nullptr : GetScenePtr());
}

bool IsCulledRendererAlive(const CulledRenderer& node, Ordel::Scene* scene)
{
    if (node.sceneHandle < 0)
        return node.renderer != nullptr;
    if (scene == nullptr)
        return false;
    const SceneEntry* entry = scene->GetEntry(node.sceneHandle);
    // The pointer comparison catches a slot that now holds a different renderer.
    return entry != nullptr && !entry->removed && entry->renderer == node.renderer;
}

void CullScene(Culler& culler, CullRequest& request, const IntermediateRendererList* extra, CulledRendererList& out)
{
    UpdateRenderNesting(true);
    // A message handler can end up culling this same camera; the count raised above has to be
    // lowered again before leaving.
    if (culler.m_Culling)
    {
        ErrorString("Recursive culling with the same camera is not possible");
        UpdateRenderNesting(false);
        return;
    }
    culler.m_Output = &out;
    culler.m_Culling = 1;
    culler.m_CallbackRenderers.clear();
    culler.m_CallbackEntries.clear();

    Ordel::Scene* scene = GetScenePtr();
    culler.m_Scene = scene;
    if (request.cullingMask != 0 && scene != nullptr)
        scene->CullScene(request, &CullerCallback, &culler, extra);

    if (scene != nullptr)
        scene->Lock(true);
    for (size_t i = 0; i < culler.m_CallbackRenderers.size(); ++i)
    {
        // A script run by an earlier message may have destroyed this
        // renderer: its entry is then marked removed (the lock defers the
        // removal), and the renderer must not be touched.
        CulledRenderer probe;
        probe.renderer = culler.m_CallbackRenderers[i];
        probe.sceneHandle = culler.m_CallbackEntries[i];
        if (!IsCulledRendererAlive(probe, scene))
            continue;
        if (Renderer* renderer = dynamic_cast<Renderer*>(probe.renderer))
        {
            MessageData data;
            SendMessageToComponentGameObject(*renderer, kWillRenderObject, data);
        }
    }
    if (scene != nullptr)
        scene->Lock(false);

    // Drop the records of renderers destroyed or disabled by those messages,
    // then copy the current transform info into the rest.
    size_t kept = 0;
    for (size_t i = 0; i < out.size(); ++i)
    {
        CulledRenderer& record = out[i];
        if (!IsCulledRendererAlive(record, scene))
            continue;
        // Read after the messages, because a handler may have moved the object.
        record.transformInfo = record.renderer->GetTransformInfo();
        // Packs the survivors in place; kept cannot pass i. With records 1 and 3 of five dropped,
        // 0, 2 and 4 move to 0, 1 and 2 and the size becomes 3.
        out[kept++] = record;
    }
    out.resize(kept);

    // m_Output stays set, so a later Flush() can empty this list.
    culler.m_Culling = 0;
    culler.m_Scene = nullptr;
    UpdateRenderNesting(false);
}

void FlushAllCullers()
{
    if (gRenderNesting > 0)
        ErrorString(kFlushError);
    for (Culler* culler : AllCullers())
        culler->Flush();
    if (Ordel::Scene* scene = GetScenePtr())
    {
        scene->BeginFrame();
        scene->ResetVisibility();
    }
}
