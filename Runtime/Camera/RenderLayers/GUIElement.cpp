/*
 * Tracks the enabled GUI elements by instance ID and draws them for cameras that carry an enabled
 * GUILayer. Enabling or disabling an element only queues a change; the queue is applied when a
 * layer renders, and the elements are then resolved, sorted by local z and drawn if the camera's
 * mask includes their layer. InitializeClass must run before elements register, because changes
 * queued without a registry are dropped.
 */
#include "Runtime/Camera/RenderLayers/GUIElement.h"

#include "Runtime/Allocator/MemoryPool.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/ObjectSerialize.h"
#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/Camera/Camera.h"

#include <algorithm>
#include <set>
#include <vector>

namespace
{
struct GUIElementRegistry
{
    // Holding IDs instead of pointers lets a destroyed element simply fail to resolve. The set
    // also rules out duplicates and walks in ascending ID order.
    std::set<int, std::less<int>, pool_allocator<int>> elements;
    std::vector<std::pair<bool, int>> pending; // (add, instance ID) in arrival order
};

GUIElementRegistry* gRegistry = nullptr;

// Replays changes in arrival order, so the last one for an ID decides: add then remove leaves it
// out, remove then add leaves it in.
void ApplyPendingChanges()
{
    if (gRegistry == nullptr)
        return;
    for (const std::pair<bool, int>& change : gRegistry->pending)
    {
        if (change.first)
            gRegistry->elements.insert(change.second);
        else
            gRegistry->elements.erase(change.second);
    }
    gRegistry->pending.clear();
}

void QueueChange(bool add, int instanceID)
{
    if (gRegistry != nullptr)
        gRegistry->pending.push_back(std::make_pair(add, instanceID));
}

// An element without a Transform sorts as if its z were 0.
float LocalZ(GUIElement* element)
{
    Transform* transform = element->QueryComponent<Transform>();
    return transform != nullptr ? transform->GetLocalPosition().z : 0.0f;
}

// The camera's layer pass: an enabled GUILayer on its game object draws.
void RenderCameraGUILayer(Camera& camera)
{
    GUILayer* layer = camera.QueryComponent<GUILayer>();
    if (layer != nullptr && layer->GetEnabled())
        layer->Render();
}
}

void GUIElement::AddToManager()
{
    QueueChange(true, GetInstanceID());
}

void GUIElement::RemoveFromManager()
{
    QueueChange(false, GetInstanceID());
}

IMPLEMENT_CLASS(GUIElement)

void GUILayer::InitializeClass()
{
    if (gRegistry == nullptr)
        gRegistry = new GUIElementRegistry();
    Camera::SetGUILayerRenderer(&RenderCameraGUILayer);
}

void GUILayer::CleanupClass()
{
    // The camera's hook is cut before the registry goes, so no camera can start a layer pass on
    // it.
    Camera::SetGUILayerRenderer(nullptr);
    delete gRegistry;
    gRegistry = nullptr;
}

IMPLEMENT_CLASS_HAS_INIT(GUILayer)

namespace
{
// The registered elements, lower local z first, into a list kept between
// frames so that drawing allocates nothing once it has grown.
const std::vector<GUIElement*>& SortRegisteredElements()
{
    // The list is shared by all layers: the returned reference holds good only until the next call
    // refills it.
    static std::vector<GUIElement*> sorted;
    ApplyPendingChanges();
    sorted.clear();
    if (gRegistry == nullptr)
        return sorted;
    for (int id : gRegistry->elements)
        if (GUIElement* element = dynamic_pptr_cast<GUIElement>(PPtrResolve(id)))
            sorted.push_back(element);
    // Stable sorting keeps elements of equal z in ID order, so overlapping ones don't swap between
    // frames.
    std::stable_sort(sorted.begin(), sorted.end(), [](GUIElement* a, GUIElement* b) { return LocalZ(a) < LocalZ(b); });
    return sorted;
}
}

void GUILayer::Render()
{
    // Has to precede the empty test, or the first element ever queued would leave the set empty
    // and never be drawn.
    ApplyPendingChanges();
    if (gRegistry == nullptr || gRegistry->elements.empty())
        return;
    Camera* camera = QueryComponent<Camera>();
    if (camera == nullptr)
        return;
    const std::vector<GUIElement*>& elements = SortRegisteredElements();
    const UInt32 mask = camera->GetCullingMask();
    const Rectf rect = camera->GetPixelRect();
    for (GUIElement* element : elements)
    {
        Ordel::GameObject* go = element->GetGameObjectPtr();
        // The layer number selects one mask bit: layer 5 tests the value 32.
        if (go != nullptr && (mask & (1u << go->GetLayer())) != 0)
            element->RenderGUIElement(rect);
    }
}
