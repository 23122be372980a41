#pragma once

// Camera culling: turns one camera's cull request into the list of visible
// renderers that its render loops draw.

#include "Runtime/Camera/BaseRenderer.h"
#include "Runtime/Camera/IntermediateRenderer.h"
#include "Runtime/Utilities/dynamic_array.h"

struct CullRequest;
namespace Ordel
{
class Scene;
}

// One visible renderer. The scene handle (-1 for intermediate renderers)
// lets the loops drop a renderer whose entry was removed after culling: the
// scene stays locked from a camera's cull to the end of its render, so a
// removed renderer keeps its entry, marked, until then.
struct CulledRenderer
{
    TransformInfo transformInfo;
    BaseRenderer* renderer;
    float lodFade;
    int sceneHandle;
};

typedef dynamic_array<CulledRenderer> CulledRendererList;

class Culler
{
public:
    Culler();
    ~Culler();

    // Empties the list it last filled.
    void Flush();

    CulledRendererList* m_Output;
    dynamic_array<int> m_CallbackEntries; // scene handles (or -1) of renderers to receive "OnWillRenderObject"
    dynamic_array<BaseRenderer*> m_CallbackRenderers;
    UInt8 m_Culling;
    Ordel::Scene* m_Scene; // the scene being culled, while culling
};

void CullScene(Culler& culler, CullRequest& request, const IntermediateRendererList* extra, CulledRendererList& out);
// Flushes every culler, then starts a new visibility frame in the scene.
void FlushAllCullers();
void UpdateRenderNesting(bool enter);
int GetRenderNesting();
// Whether a culled record still names a live renderer (its scene entry was not removed).
bool IsCulledRendererAlive(const CulledRenderer& node);
bool IsCulledRendererAlive(const CulledRenderer& node, Ordel::Scene* scene);
