/*
 * Turns a list of culled renderers into ordered draw calls for one camera. DoRenderLoop makes one
 * RenderObject per renderer and material, then draws the opaque ones, the skybox, the image
 * filters and the transparent ones. The forward and vertex-lit loops both work in two phases: they
 * first choose subshader, lights and passes for each object and sort the pass entries, then walk
 * the entries and set up a pass only where an entry cannot join the current batch. Pending draws
 * rely on the device state, so they must be flushed before it changes. RenderReplacementShader is
 * a separate path that draws without batches.
 */
#include "Runtime/Camera/RenderLoop.h"

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/CullRequest.h"
#include "Runtime/Camera/Light.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Camera/RenderSettings.h"
#include "Runtime/Camera/Skybox.h"
#include "Runtime/GameCode/QualitySettings.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Graphics/LightmapSettings.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Utilities/LogAssert.h"

#include "External/shaderlang/Library/ShaderTags.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace
{

// Flag bits of PassEntry::key. The low 8 bits hold the pass index, and forward keys also carry the
// light mode in bits 8 to 15, which is why the forward flags sit higher. The first-pass flag
// drives sorting, the many-passes flag drives batching.
enum
{
    kForwardFirstPass = 1u << 24,
    kForwardManyPasses = 1u << 25,
    kVertexFirstPass = 1u << 16,
    kVertexManyPasses = 1u << 17
};

// Walks the render manager's queue callbacks for one list.
class QueueCallbackWalker
{
public:
    // Without a render manager m_It is never set, so both run methods test m_Callbacks before they
    // touch it. The walker keeps a reference to the loop and reads its queue range later, so the
    // loop must outlive it.
    QueueCallbackWalker(const RenderLoop& loop) : m_Skip(loop.skipQueueCallbacks != 0), m_Loop(loop)
    {
        RenderManager* manager = GetRenderManagerPtr();
        m_Callbacks = manager != nullptr ? &manager->GetQueueCallbacks() : nullptr;
        if (m_Callbacks)
            m_It = m_Callbacks->begin();
    }
    // Runs the callbacks up to and including the queue.
    void RunUpTo(int queue)
    {
        if (m_Skip || m_Callbacks == nullptr)
            return;
        // The iterator moves on before the callback runs, so it does not stand on the entry being
        // executed. Since it never goes back, one walker runs a callback at most once.
        while (m_It != m_Callbacks->end() && m_It->first <= queue)
            (m_It++)->second->RenderQueue();
    }
    void RunRemaining()
    {
        if (m_Skip || m_Callbacks == nullptr)
            return;
        // Callbacks below the start of the loop's range are stepped over without running. The end
        // is exclusive: with queueEnd 2501 a callback at 2500 still runs and one at 2501 does not.
        while (m_It != m_Callbacks->end() && m_It->first < m_Loop.queueBegin)
            ++m_It;
        while (m_It != m_Callbacks->end() && m_It->first < m_Loop.queueEnd)
            (m_It++)->second->RenderQueue();
    }

private:
    bool m_Skip;
    const RenderLoop& m_Loop;
    const RenderManager::QueueCallbacks* m_Callbacks = nullptr;
    RenderManager::QueueCallbacks::const_iterator m_It;
};

// Treats both sides as bit masks: every bit the pass requires must be present in the options. A
// soft vegetation pass needs bit 0, so it is dropped when the options are 0, while a pass without
// requirements gets through with any options. GetCurrentRenderOptions makes the matching mask.
bool PassRequirementsMet(ShaderLang::Pass& pass, int options)
{
    int required = pass.RequiresSoftVegetation() ? 1 : 0;
    return (required & options) == required;
}

// The lightmapped test of the vertex-lit loop: the index names a lightmap
// entry whose lightmap texture is set (the forward loop tests the index alone).
bool HasLightmap(const BaseRenderer& renderer)
{
    // Each lightmap entry takes three slots in the texture array and its lightmap is the first of
    // them, so index 2 looks at slot 6. The range is tested before the array is read.
    LightmapSettings* settings = GetLightmapSettingsPtr();
    int index = renderer.GetLightmapIndex();
    return settings != nullptr && index < 254 && index * 3 < settings->GetLightmapTextureCount() &&
           settings->GetLightmapTextures()[index * 3] != 0;
}

// Objects in a static batch get scale 1 and offset 0 instead of the renderer's own values. This
// also lets the members of a batch pass the lightmapST comparison in CommonStatesCompatible.
Vector4f LightmapST(const RenderObject& ro)
{
    return ro.staticBatchIndex != 0 ? Vector4f(1, 1, 0, 0) : ro.visibleNode->renderer->GetLightmapST();
}

void SetupAmbient()
{
    if (RenderSettings* settings = GetRenderSettingsPtr())
        settings->SetupAmbient();
    else
    {
        // Ambient is set even without render settings, so that the value of an earlier draw does
        // not remain on the device.
        const float black[4] = { 0, 0, 0, 0 };
        GetGfxDevice().SetAmbient(black);
    }
}

void AmbientForSH(float out[3])
{
    out[0] = out[1] = out[2] = 0.0f;
    if (RenderSettings* settings = GetRenderSettingsPtr())
        settings->GetAmbientInActiveSpace(out);
}

// Draws one subset at once, past the batch renderer. The forward add passes use it because the
// light changes between draws. Null channels mean the pass could not be set up, and the object is
// then skipped.
void DrawObject(RenderObject& ro, const VertexChannelBindings* channels)
{
    if (channels == nullptr)
        return;
    CulledRenderer& node = *ro.visibleNode;
    SetObjectMatrix(node.transformInfo.worldMatrix, node.transformInfo.transformType);
    node.renderer->Render(ro.subsetIndex, *channels);
}

// Orders two entries by the state they need, so that entries able to share a set-up become
// neighbours. The result is negative, zero or positive. Tests run from the widest grouping to the
// narrowest, and moving one changes which draws end up side by side.
int CompareCommon(const RenderObject& a, const RenderObject& b, UInt32 ka, UInt32 kb, UInt32 firstBit,
                  bool batchDescending, bool compareShader)
{
    // First passes go before later passes, whatever object they belong to. Within a group this
    // puts the first pass of all objects ahead of any second pass.
    bool fa = (ka & firstBit) != 0, fb = (kb & firstBit) != 0;
    if (fa != fb)
        return fa ? -1 : 1;
    if (a.lightmapIndex != b.lightmapIndex)
        return a.lightmapIndex < b.lightmapIndex ? -1 : 1;
    // With batch indices 0 and 7, descending order puts 7 first, so statically batched objects
    // precede loose ones. The forward loop sorts this way and the vertex-lit loop the other way
    // round.
    if (a.staticBatchIndex != b.staticBatchIndex)
        return (batchDescending ? a.staticBatchIndex > b.staticBatchIndex : a.staticBatchIndex < b.staticBatchIndex) ? -1 : 1;
    // Applies to loose objects only. Within a static batch the material slot is ignored, so
    // members using the same material from different slots can still be neighbours.
    if (a.staticBatchIndex == 0 && a.materialIndex != b.materialIndex)
        return a.materialIndex < b.materialIndex ? -1 : 1;
    if (compareShader && a.shader != b.shader)
    {
        // Instance IDs are compared instead of addresses, so the order does not depend on where
        // the objects lie in memory. A null shader counts as 0.
        int ia = a.shader ? a.shader->GetInstanceID() : 0, ib = b.shader ? b.shader->GetInstanceID() : 0;
        return ia < ib ? -1 : 1;
    }
    if (a.material != b.material)
    {
        int ia = a.material ? a.material->GetInstanceID() : 0, ib = b.material ? b.material->GetInstanceID() : 0;
        return ia < ib ? -1 : 1;
    }
    // The pass index comes last, which keeps the passes of one object in shader order when all
    // else is equal.
    if ((ka & 0xFF) != (kb & 0xFF))
        return (ka & 0xFF) < (kb & 0xFF) ? -1 : 1;
    return 0;
}

void SortPasses(PassLoop& loop, RenderObjectList& list, bool opaque, bool forward)
{
    UInt32 firstBit = forward ? kForwardFirstPass : kVertexFirstPass;
    // Queue comes first in both cases. Transparent entries then go by distance before any state,
    // since blending needs back-to-front order; opaque entries go by state first and use distance
    // only between equals. Sort distances grow towards the camera: objects 10 and 2 units away
    // have -100 and -4, so ascending order draws the far one first and descending the near one.
    // The object index settles ties, so the order stays the same between runs.
    std::sort(loop.passes.begin(), loop.passes.end(), [&](const PassLoop::PassEntry& x, const PassLoop::PassEntry& y) {
        const RenderObject& a = list[x.objectIndex];
        const RenderObject& b = list[y.objectIndex];
        if (a.queue != b.queue)
            return a.queue < b.queue;
        if (!opaque && a.sortDistance != b.sortDistance)
            return a.sortDistance < b.sortDistance;
        int c = CompareCommon(a, b, x.key, y.key, firstBit, forward, forward);
        if (c != 0)
            return c < 0;
        if (opaque && a.sortDistance != b.sortDistance)
            return a.sortDistance > b.sortDistance;
        return x.objectIndex < y.objectIndex;
    });
}

// Accepted passes of one object appended to the pass list.
template<class Filter>
void AppendPasses(PassLoop& loop, int objectIndex, ShaderLang::SubShader& sub, bool forward, Filter accept)
{
    // A first walk counts accepted passes and stops at two, because only "one" or "several"
    // matters. The filter is therefore called twice for some passes and must give the same answer
    // both times.
    int count = 0;
    for (int p = 0; p < sub.GetPassCount() && count < 2; ++p)
        if (accept(*sub.GetPass(p)))
            ++count;
    bool first = true;
    for (int p = 0; p < sub.GetPassCount(); ++p)
    {
        ShaderLang::Pass& pass = *sub.GetPass(p);
        if (!accept(pass))
            continue;
        // If passes 0 and 2 are accepted in a forward loop, the second entry gets key 2, plus its
        // light mode shifted by 8, plus kForwardManyPasses. The first-pass flag goes to pass 0
        // alone. A pass index above 255 would not fit.
        UInt32 key = UInt32(p) & 0xFF;
        if (forward)
            key |= UInt32(pass.GetLightMode() & 0xFF) << 8;
        if (first)
            key |= forward ? kForwardFirstPass : kVertexFirstPass;
        if (count >= 2)
            key |= forward ? kForwardManyPasses : kVertexManyPasses;
        first = false;
        loop.passes.push_back(PassLoop::PassEntry{ objectIndex, key });
    }
}

bool IsVertexPassAccepted(int mode, bool lightmapped)
{
    const bool rgbm = false; // neither device has RGBM lightmaps
    switch (mode)
    {
        // Always passes are drawn with or without a lightmap. The other modes exclude each other,
        // so an object gets either the Vertex passes or the VertexLM passes, not both.
        case ShaderLang::kLightModeAlways: return true;
        case ShaderLang::kLightModeVertex: return !lightmapped;
        case ShaderLang::kLightModeVertexLM: return lightmapped && !rgbm;
        case ShaderLang::kLightModeVertexLMRGBM: return lightmapped && rgbm;
        default: return false;
    }
}

int GetPixelLightCount()
{
    // Without quality settings the limit is 0. The count is checked first because GetCurrent needs
    // an entry to return.
    QualitySettings* q = GetQualitySettingsPtr();
    return q != nullptr && q->GetQualitySettingsCount() > 0 ? q->GetCurrent().pixelLightCount : 0;
}

// What a draw needs set up on the device. Consecutive entries with
// compatible states share one pass set-up and go to the batch renderer
// together.
struct DrawState
{
    int rendererKind;
    int transformKind;
    float invScale;
    float lodFade;
    Ordel::Material* material;
    Shader* shader;
    int subShaderIndex;
    int lightMode;
    int passIndex;
    // Points to a ForwardLightsBlock or a VertexLightsBlock, depending on the loop. The compatible
    // function handed to Begin must match, since it casts without a check.
    const void* lightBlock;
    int lightmapIndex;
    Vector4f lightmapST;
};

DrawState MakeDrawState(const RenderObject& ro, const PassLoop::ObjectData& data, const void* lightBlock, int lightMode, int passIndex)
{
    DrawState s;
    s.rendererKind = ro.visibleNode->renderer->GetRendererKind();
    s.transformKind = ro.visibleNode->transformInfo.transformType;
    s.invScale = data.invScale;
    s.lodFade = data.lodFade;
    s.material = ro.material;
    s.shader = ro.shader;
    s.subShaderIndex = data.subShaderIndex;
    s.lightMode = lightMode;
    s.passIndex = passIndex;
    s.lightBlock = lightBlock;
    s.lightmapIndex = ro.lightmapIndex;
    s.lightmapST = LightmapST(ro);
    return s;
}

// The parts of the state both loops compare the same way.
bool CommonStatesCompatible(const DrawState& a, const DrawState& b)
{
    // A state without a light block matches nothing, which lets the callers read through both
    // pointers afterwards. Scale and LOD fade have tolerances because small differences do not
    // justify a new batch. Begin compares with the state that opened the batch, so differences
    // cannot add up: after fades 0.50 and 0.54, a fade of 0.58 is 0.08 away from the first and
    // starts a new batch.
    return a.rendererKind == b.rendererKind && a.transformKind == b.transformKind && a.material == b.material &&
           a.shader == b.shader && a.lightBlock != nullptr && b.lightBlock != nullptr &&
           a.subShaderIndex == b.subShaderIndex && a.lightMode == b.lightMode && a.passIndex == b.passIndex &&
           std::fabs(a.invScale - b.invScale) < 0.000001f && std::fabs(a.lodFade - b.lodFade) < 0.0625f &&
           a.lightmapIndex == b.lightmapIndex && a.lightmapST.x == b.lightmapST.x && a.lightmapST.y == b.lightmapST.y &&
           a.lightmapST.z == b.lightmapST.z && a.lightmapST.w == b.lightmapST.w;
}

bool ForwardStatesCompatible(const DrawState& a, const DrawState& b)
{
    if (!CommonStatesCompatible(a, b))
        return false;
    if (a.lightBlock == b.lightBlock)
        return true;
    // Light blocks are made per object, so two blocks at different addresses may still hold the
    // same lights and are compared by content. The counts have to be tested before memcmp, as they
    // decide how many light pointers may be read. The same lights in a different order count as
    // different.
    const ForwardLightsBlock& la = *static_cast<const ForwardLightsBlock*>(a.lightBlock);
    const ForwardLightsBlock& lb = *static_cast<const ForwardLightsBlock*>(b.lightBlock);
    return la.mainLight == lb.mainLight && la.pixelCount == lb.pixelCount && la.vertexCount == lb.vertexCount &&
           std::memcmp(la.GetLights(), lb.GetLights(), sizeof(Light*) * size_t(la.pixelCount + la.vertexCount)) == 0 &&
           std::memcmp(la.sh, lb.sh, sizeof(la.sh)) == 0 && std::fabs(la.pixelFade - lb.pixelFade) < 0.000001f &&
           std::fabs(la.vertexFade - lb.vertexFade) < 0.000001f;
}

bool VertexStatesCompatible(const DrawState& a, const DrawState& b)
{
    if (!CommonStatesCompatible(a, b))
        return false;
    if (a.lightBlock == b.lightBlock)
        return true;
    const VertexLightsBlock& la = *static_cast<const VertexLightsBlock*>(a.lightBlock);
    const VertexLightsBlock& lb = *static_cast<const VertexLightsBlock*>(b.lightBlock);
    // As in the forward case, the equal count protects the memcmp from reading past the shorter
    // list.
    return la.count == lb.count && std::memcmp(la.GetLights(), lb.GetLights(), sizeof(Light*) * size_t(la.count)) == 0;
}

// The batch being collected: the state its pass was set up for and the
// channel set that set-up returned.
struct BatchState
{
    // Zeroed so that -O3 does not see it read before the first Begin (it is
    // not: hasPrevious guards it).
    DrawState previous{};
    // False means no entry may join, which is the case at the start and after Break.
    bool hasPrevious = false;
    int count = 0;
    const VertexChannelBindings* channels = nullptr;

    // Starts a new batch (drawing what is pending) unless the state may join
    // the current one. The pass is set up again while the count is 0.
    void Begin(BatchRenderer& batch, const DrawState& state, bool mustStartNew, bool (*compatible)(const DrawState&, const DrawState&))
    {
        // The flush comes before the new state is recorded, and callers change device state only
        // after Begin returns, so the pending objects are still drawn with the set-up they were
        // collected under. previous is replaced only here, so it describes the first entry of the
        // batch.
        if (mustStartNew || !hasPrevious || !compatible(previous, state))
        {
            batch.Flush();
            previous = state;
            hasPrevious = true;
            count = 0;
            return;
        }
        ++count;
    }
    // Something outside the batch changed device or material state: draw
    // what is pending and let nothing join it afterwards.
    void Break(BatchRenderer& batch)
    {
        batch.Flush();
        hasPrevious = false;
        count = 0;
    }
};

void AddToBatch(BatchRenderer& batch, const RenderObject& ro, const VertexChannelBindings* channels)
{
    if (channels == nullptr)
        return;
    const CulledRenderer& node = *ro.visibleNode;
    batch.Add(node.renderer, ro.subsetIndex, channels, node.transformInfo.worldMatrix, node.transformInfo.transformType);
}

// LOD fade and the renderer's own property overrides. Overrides rewrite the
// shared material, so what is pending is drawn first and the object starts a
// batch of its own; EndProperties puts the material's values back.
void SetLODFadeAndProperties(RenderObject& ro, PassLoop::ObjectData& data, BatchRenderer& batch, BatchState& state,
                             CustomPropertyRestore& restore)
{
    // Runs after Begin, which has already drawn everything that differed too much in fade or
    // scale.
    SetLODFade(GetGfxDevice(), data.lodFade, data.invScale);
    BaseRenderer& renderer = *ro.visibleNode->renderer;
    if (renderer.GetCustomProperties() != nullptr && ro.material != nullptr)
    {
        // Break also sets the count back to 0. The caller tests the count after this function, so
        // the pass is set up again and picks up the overridden values.
        state.Break(batch);
        renderer.ApplyCustomProperties(*ro.material, ro.shader, data.subShaderIndex, restore);
    }
}

// After an object's draws: when it overrode material values, draw it now
// (nothing joins it) and restore the material before the next object.
void EndProperties(BatchRenderer& batch, BatchState& state, CustomPropertyRestore& restore)
{
    // Empty means no override was recorded for this object, and the batch may stay open for the
    // next one.
    if (restore.IsEmpty())
        return;
    state.Break(batch);
    restore.Restore();
}
} // namespace

void SetObjectMatrix(const Matrix4x4f& matrix, int transformKind)
{
    GetGfxDevice().SetWorldMatrixWithKind(matrix.m_Data, transformKind);
}

// Builds the option mask that PassRequirementsMet tests: bit 0 is set when the current quality
// level has soft vegetation, and missing settings give 0.
int GetCurrentRenderOptions()
{
    QualitySettings* q = GetQualitySettingsPtr();
    return q != nullptr && q->GetQualitySettingsCount() > 0 && q->GetCurrent().softVegetation ? 1 : 0;
}

// Phase one fills pl.objects, the light blocks and the pass entries; phase two walks the sorted
// entries. Both phases address objects by their index in list, so the list must not change in
// between.
void RunForwardLoop(RenderLoop& loop, RenderObjectList& list, bool opaque)
{
    PassLoop& pl = loop.forward;
    // The buffers belong to the loop and are reused, so the transparent run discards what the
    // opaque run left in them.
    pl.objects.clear();
    pl.passes.clear();
    pl.lightBlocks.SetSize(0);
    pl.scratch.SetSize(0);
    int options = GetCurrentRenderOptions();
    int pixelLimit = GetPixelLightCount();
    const LightmapSettings* lightmapSettings = GetLightmapSettingsPtr();
    const bool dualLightmaps = lightmapSettings != nullptr && lightmapSettings->GetLightmapsMode() == 1;
    float ambient[3];
    AmbientForSH(ambient);
    LightManager* lights = GetLightManagerPtr();

    for (size_t i = 0; i < list.size(); ++i)
    {
        RenderObject& ro = list[i];
        BaseRenderer& renderer = *ro.visibleNode->renderer;
        bool lightmapped = renderer.IsLightmapped();
        // One record is pushed for each object before any continue below, so that pl.objects[i]
        // always belongs to list[i]. Objects that are skipped keep these defaults and get no pass
        // entries.
        pl.objects.push_back(PassLoop::ObjectData{ 1.0f, 0.999f, 0, -1 });
        if (ro.shader == nullptr || ro.shader->GetShaderLabShader() == nullptr)
            continue;
        ShaderLang::IntShader& s = *ro.shader->GetShaderLabShader();
        // A forward subshader is preferred. Without one the object falls back to a vertex-lit
        // subshader, and vertexOnly then changes both the light search and the set of accepted
        // passes. An object with neither is not drawn.
        int sub = s.GetActiveSubShaderIndex(ShaderLang::kRenderPathForward);
        bool vertexOnly = false, noAddPasses = false;
        if (sub >= 0)
            noAddPasses = !s.GetSubShader(sub).HasForwardAddPass();
        else
        {
            sub = s.GetActiveSubShaderIndex(lightmapped ? ShaderLang::kRenderPathVertexLitLightmapped
                                                        : ShaderLang::kRenderPathVertexLit);
            if (sub < 0)
                continue;
            vertexOnly = true;
        }
        PassLoop::ObjectData& data = pl.objects.back();
        data.subShaderIndex = sub;
        data.lightBlockOffset = pl.lightBlocks.GetSize();
        bool hasAddLights = false;
        if (lights != nullptr)
        {
            size_t offset = lights->FindForwardLights(*ro.visibleNode, renderer.GetLayer(), lightmapped, dualLightmaps,
                                                      vertexOnly, pixelLimit, noAddPasses, ambient, pl.lightBlocks,
                                                      pl.scratch);
            // An offset is stored instead of an address because later objects still append to the
            // same buffer.
            data.lightBlockOffset = offset;
            hasAddLights = static_cast<ForwardLightsBlock*>(pl.lightBlocks.At(offset))->pixelCount != 0;
        }
        else
        {
            // Without a light manager an empty block is written by hand. ForwardStatesCompatible
            // reads these fields, so each needs a value, and the zero counts keep it from reading
            // any light pointers.
            size_t offset = pl.lightBlocks.Reserve(sizeof(ForwardLightsBlock));
            ForwardLightsBlock* b = static_cast<ForwardLightsBlock*>(pl.lightBlocks.At(offset));
            std::fill(b->sh, b->sh + 27, 0.0f);
            b->mainLight = nullptr;
            b->pixelCount = b->vertexCount = 0;
            b->pixelFade = b->vertexFade = 1.0f;
            data.lightBlockOffset = offset;
        }
        data.invScale = ro.visibleNode->transformInfo.invScale;
        data.lodFade = ro.visibleNode->lodFade;
        AppendPasses(pl, int(i), s.GetSubShader(sub), true, [&](ShaderLang::Pass& pass) {
            if (!PassRequirementsMet(pass, options))
                return false;
            // Add passes are accepted only when the object has at least one pixel light. Otherwise
            // they would get an entry that draws nothing and still mark the object as having many
            // passes, which keeps it out of batches.
            int mode = pass.GetLightMode();
            if (vertexOnly)
                return IsVertexPassAccepted(mode, lightmapped);
            return mode == ShaderLang::kLightModeAlways || mode == ShaderLang::kLightModeForwardBase ||
                   (mode == ShaderLang::kLightModeForwardAdd && hasAddLights);
        });
    }
    SortPasses(pl, list, opaque, true);

    GfxDevice& device = GetGfxDevice();
    SetNoShadowsKeywords();
    device.SetViewMatrix(loop.worldToCamera.m_Data);
    device.SetSRGBWrite(false);
    QueueCallbackWalker callbacks(loop);
    const LightmapSettings* lightmaps = GetLightmapSettingsPtr();
    BatchRenderer& batch = pl.batch;
    BatchState state;
    CustomPropertyRestore restore;
    int currentQueue = loop.queueBegin;
    for (const PassLoop::PassEntry& entry : pl.passes)
    {
        RenderObject& ro = list[entry.objectIndex];
        // Entries are sorted by queue, so currentQueue only rises. A callback registered for queue
        // 2000 runs before the first object of queue 2000 is drawn, not after it.
        if (ro.queue > currentQueue)
        {
            // Callbacks draw with their own state: nothing pending may wait
            // past them, nor may a later entry reuse the set-up before them.
            state.Break(batch);
            callbacks.RunUpTo(ro.queue);
            currentQueue = ro.queue;
        }
        // A renderer destroyed since culling keeps a marked scene entry and
        // must not be touched.
        if (!IsCulledRendererAlive(*ro.visibleNode) || ro.material == nullptr)
            continue;
        PassLoop::ObjectData& data = pl.objects[entry.objectIndex];
        // The light block buffer no longer grows in this phase, so a pointer into it can be used
        // and kept in the batch state.
        const ForwardLightsBlock& block = *static_cast<const ForwardLightsBlock*>(pl.lightBlocks.At(data.lightBlockOffset));
        int passIndex = entry.key & 0xFF;
        int mode = (entry.key >> 8) & 0xFF;
        // Add passes draw once per light and are never batched; objects with
        // several passes alternate set-ups unless one static batch holds them.
        bool mustStartNew = (ro.staticBatchIndex == 0 && (entry.key & kForwardManyPasses) != 0) ||
                            mode == ShaderLang::kLightModeForwardAdd;
        // Must come before the set-up calls below, because it may draw the pending batch, which
        // needs the device as the previous entries left it.
        state.Begin(batch, MakeDrawState(ro, data, &block, mode, passIndex), mustStartNew, ForwardStatesCompatible);
        SetupAmbient();
        SetLODFadeAndProperties(ro, data, batch, state, restore);
        if (mode == ShaderLang::kLightModeForwardAdd)
        {
            Light* const* pixelLights = block.GetLights();
            for (int j = 0; j < block.pixelCount; ++j)
            {
                // One draw per pixel light, with the light set before the pass. Only the last
                // light is faded: with three lights the factors are 1, 1 and pixelFade. The pass
                // is set again each time so that it sees the new light.
                SetupForwardAddPassLight(*pixelLights[j], j == block.pixelCount - 1 ? block.pixelFade : 1.0f);
                DrawObject(ro, ro.material->SetPassWithShader(passIndex, ro.shader, data.subShaderIndex));
            }
            // The device is left with one light's set-up: nothing joins it.
            state.Break(batch);
            restore.Restore();
            continue;
        }
        // Entries that joined the batch skip all of this and reuse state.channels. A count of 0
        // means a new batch, or one that SetLODFadeAndProperties has just broken.
        if (state.count == 0)
        {
            // Identity is on the device during the set-up; each object's own matrix goes to the
            // batch renderer through AddToBatch.
            device.SetWorldMatrix(Matrix4x4f::identity.m_Data);
            if (mode == ShaderLang::kLightModeAlways)
            {
                // Always passes are drawn without lights, so lights and SH constants left by an
                // earlier entry are cleared.
                device.DisableLights(0);
                const float zero[27] = {};
                SetSHConstants(zero);
                SetupObjectLightmaps(lightmaps, ro.lightmapIndex, LightmapST(ro), false);
            }
            else if (mode == ShaderLang::kLightModeVertex || mode == ShaderLang::kLightModeVertexLM ||
                     mode == ShaderLang::kLightModeVertexLMRGBM)
            {
                SetupObjectLightmaps(lightmaps, ro.lightmapIndex, LightmapST(ro), true);
                // The block keeps pixel lights first and vertex lights after them. With one pixel
                // light and three vertex lights, the vertex lights are elements 1 to 3.
                SetupVertexLights(block.vertexCount, block.GetLights() + block.pixelCount);
            }
            else if (mode == ShaderLang::kLightModeForwardBase)
            {
                SetupForwardBasePassLights(block);
                SetupObjectLightmaps(lightmaps, ro.lightmapIndex, LightmapST(ro), false);
            }
            // Comes last so that the pass is applied with lights and lightmaps already in place.
            // Null channels make AddToBatch skip the entry and those that join it.
            state.channels = ro.material->SetPassWithShader(passIndex, ro.shader, data.subShaderIndex);
        }
        AddToBatch(batch, ro, state.channels);
        EndProperties(batch, state, restore);
    }
    // The last batch is still pending when the walk ends and has to be drawn before the remaining
    // callbacks touch the device.
    state.Break(batch);
    SetNoShadowsKeywords();
    callbacks.RunRemaining();
    device.SetSRGBWrite(false);
    // Callbacks may have left another view matrix or sRGB state behind, so both are set again for
    // whatever draws next.
    device.SetViewMatrix(loop.worldToCamera.m_Data);
}

// Works in the same two phases as RunForwardLoop but lights objects with vertex lights only and
// decides on lightmapping by HasLightmap. Its keys carry no light mode, so every state is built
// with mode 0 and the pass index alone tells passes apart.
void RunVertexLitLoop(RenderLoop& loop, RenderObjectList& list, bool opaque)
{
    GfxDevice& device = GetGfxDevice();
    device.ResetTextureCombinerCache();
    PassLoop& pl = loop.vertexLit;
    pl.objects.clear();
    pl.passes.clear();
    pl.lightBlocks.SetSize(0);
    pl.scratch.SetSize(0);
    int options = GetCurrentRenderOptions();
    LightManager* lights = GetLightManagerPtr();

    for (size_t i = 0; i < list.size(); ++i)
    {
        RenderObject& ro = list[i];
        BaseRenderer& renderer = *ro.visibleNode->renderer;
        // As in the forward loop, the record comes before any continue, to keep the indices of
        // both lists equal.
        pl.objects.push_back(PassLoop::ObjectData{ 1.0f, 0.999f, 0, -1 });
        if (ro.shader == nullptr || ro.shader->GetShaderLabShader() == nullptr)
            continue;
        bool lightmapped = HasLightmap(renderer);
        ShaderLang::IntShader& s = *ro.shader->GetShaderLabShader();
        int sub = s.GetActiveSubShaderIndex(lightmapped ? ShaderLang::kRenderPathVertexLitLightmapped
                                                        : ShaderLang::kRenderPathVertexLit);
        if (sub < 0)
            continue;
        PassLoop::ObjectData& data = pl.objects.back();
        data.subShaderIndex = sub;
        if (lights != nullptr)
            data.lightBlockOffset = lights->FindVertexLights(*ro.visibleNode, renderer.GetLayer(), lightmapped,
                                                             pl.lightBlocks, pl.scratch);
        else
        {
            // An empty block stands in when there is no light manager, since the walk below reads
            // the count of each entry's block.
            data.lightBlockOffset = pl.lightBlocks.Reserve(sizeof(VertexLightsBlock));
            static_cast<VertexLightsBlock*>(pl.lightBlocks.At(data.lightBlockOffset))->count = 0;
        }
        data.invScale = ro.visibleNode->transformInfo.invScale;
        data.lodFade = ro.visibleNode->lodFade;
        AppendPasses(pl, int(i), s.GetSubShader(sub), false, [&](ShaderLang::Pass& pass) {
            return PassRequirementsMet(pass, options) && IsVertexPassAccepted(pass.GetLightMode(), lightmapped);
        });
    }
    SortPasses(pl, list, opaque, false);

    device.SetViewMatrix(loop.worldToCamera.m_Data);
    device.SetSRGBWrite(false);
    SetVertexLitLoopActive(true);
    QueueCallbackWalker callbacks(loop);
    BatchRenderer& batch = pl.batch;
    BatchState state;
    CustomPropertyRestore restore;
    int currentQueue = loop.queueBegin;
    int previousLightmap = -2;
    const LightmapSettings* lightmaps = GetLightmapSettingsPtr();
    for (const PassLoop::PassEntry& entry : pl.passes)
    {
        RenderObject& ro = list[entry.objectIndex];
        if (ro.queue > currentQueue)
        {
            // The pending batch is drawn while the vertex-lit flag is still on. The flag is then
            // off during the callbacks and on again before the next object.
            state.Break(batch);
            SetVertexLitLoopActive(false);
            callbacks.RunUpTo(ro.queue);
            SetVertexLitLoopActive(true);
            currentQueue = ro.queue;
        }
        if (!IsCulledRendererAlive(*ro.visibleNode) || ro.material == nullptr)
            continue;
        PassLoop::ObjectData& data = pl.objects[entry.objectIndex];
        const VertexLightsBlock& block = *static_cast<const VertexLightsBlock*>(pl.lightBlocks.At(data.lightBlockOffset));
        int passIndex = entry.key & 0xFF;
        // A loose object with several passes starts a batch for each entry. Members of a static
        // batch may still join, provided their states match.
        bool mustStartNew = ro.staticBatchIndex == 0 && (entry.key & kVertexManyPasses) != 0;
        // A lightmap change is never compatible, so what is pending has been
        // drawn before the combiner cache is dropped.
        state.Begin(batch, MakeDrawState(ro, data, &block, 0, passIndex), mustStartNew, VertexStatesCompatible);
        if (ro.lightmapIndex != previousLightmap)
        {
            device.ResetTextureCombinerCache();
            previousLightmap = ro.lightmapIndex;
        }
        device.SetWorldMatrix(Matrix4x4f::identity.m_Data);
        SetupAmbient();
        SetLODFadeAndProperties(ro, data, batch, state, restore);
        // Tested after SetLODFadeAndProperties, which can set the count back to 0 when the
        // renderer overrides material values.
        if (state.count == 0)
        {
            SetupObjectLightmaps(lightmaps, ro.lightmapIndex, LightmapST(ro), true);
            SetupVertexLights(block.count, block.GetLights());
            state.channels = ro.material->SetPassWithShader(passIndex, ro.shader, data.subShaderIndex);
        }
        AddToBatch(batch, ro, state.channels);
        EndProperties(batch, state, restore);
    }
    // Drawn before the flag is cleared, so that the last batch gets the same treatment as the
    // others.
    state.Break(batch);
    SetVertexLitLoopActive(false);
    device.SetSRGBWrite(false);
    device.SetViewMatrix(loop.worldToCamera.m_Data);
    callbacks.RunRemaining();
}

// Fills loop.opaque and loop.transparent with one entry per renderer and material slot. The
// entries point into culled, so its elements must stay in place until both lists have been drawn.
void BuildRenderObjects(RenderLoop& loop, CulledRendererList& culled, bool skipQueueCallbacks)
{
    Camera& camera = *loop.camera;
    loop.worldToCamera = camera.GetWorldToCameraMatrix();
    loop.cameraPosition = camera.GetPosition();
    int sortMode = camera.GetTransparencySortMode();
    // Sort mode 1 forces distance, 2 forces view depth, and other modes let the projection decide:
    // view depth for orthographic cameras, distance for perspective ones.
    loop.sortByViewDepth = sortMode == 1 ? 0 : (sortMode == 2 ? 1 : (camera.GetOrthographic() ? 1 : 0));
    loop.skipQueueCallbacks = skipQueueCallbacks ? 1 : 0;
    loop.opaque.clear();
    loop.transparent.clear();

    Ordel::Material* defaultMaterial = nullptr;
    // Neighbouring renderers mostly share materials: the last one resolved
    // is kept (nothing runs between these lookups that could destroy it).
    int lastMaterialID = 0;
    Ordel::Material* lastMaterial = nullptr;
    int lastQueue = 0;
    Shader* lastShader = nullptr;
    const Matrix4x4f& w2c = loop.worldToCamera;
    for (CulledRenderer& node : culled)
    {
        BaseRenderer& renderer = *node.renderer;
        const Vector3f& c = node.transformInfo.worldAABB.GetCenter();
        // Third row of the view matrix times the bounds' centre. It is negative in front of the
        // camera, so a point 5 units straight ahead gives -5, and ro.viewDepth below turns that
        // into +5.
        float viewZ = w2c.Get(2, 0) * c.x + w2c.Get(2, 1) * c.y + w2c.Get(2, 2) * c.z + w2c.Get(2, 3);
        // Both variants grow towards the camera. For a point 5 units straight ahead they are -5
        // and -25. The square root is not needed, as only the order counts.
        float d = loop.sortByViewDepth ? viewZ : -SqrMagnitude(c - loop.cameraPosition);
        // A positive offset makes the object sort as if it were farther away: -25 with offset 10
        // becomes -35, so among transparent objects of one queue it is drawn earlier.
        float sortDistance = d - renderer.GetSortOffset();
        int count = renderer.GetMaterialCount();
        for (int i = 0; i < count; ++i)
        {
            PPtr<Ordel::Material> reference = renderer.GetMaterial(i);
            // ID 0 always takes the slow path. Otherwise an empty slot would match the initial
            // lastMaterialID of 0 and use a material that was never resolved. A reference that
            // fails to resolve is remembered with the default material under its own ID, so its
            // repeats get the default as well.
            if (reference.GetInstanceID() == 0 || reference.GetInstanceID() != lastMaterialID)
            {
                Ordel::Material* material = reference.Resolve();
                if (material == nullptr)
                {
                    if (defaultMaterial == nullptr)
                        defaultMaterial = Ordel::Material::GetDefault();
                    material = defaultMaterial;
                }
                if (material == nullptr)
                    continue;
                lastMaterialID = reference.GetInstanceID();
                lastMaterial = material;
                lastQueue = material->GetRenderQueue();
                lastShader = material->GetShader();
            }
            RenderObject ro;
            ro.material = lastMaterial;
            ro.queue = SInt16(lastQueue);
            ro.subsetIndex = SInt16(renderer.GetSubsetIndex(i));
            ro.materialIndex = SInt16(i);
            ro.lightmapIndex = SInt16(renderer.GetLightmapIndex());
            ro.staticBatchIndex = renderer.GetStaticBatchIndex();
            ro.sortDistance = sortDistance;
            ro.viewDepth = -viewZ;
            ro.visibleNode = &node;
            ro.shader = lastShader;
            (ro.queue <= 2500 ? loop.opaque : loop.transparent).push_back(ro);
        }
    }
}

// Expects loop.camera to be set. BuildRenderObjects goes first because it stores the camera
// position that the shadow culling data needs.
void DoRenderLoop(RenderLoop& loop, int renderingPath, CulledRendererList& culled, bool skipQueueCallbacks)
{
    Camera& camera = *loop.camera;
    BuildRenderObjects(loop, culled, skipQueueCallbacks);

    CalculateShadowCullData(camera, loop.cameraPosition, loop.shadowCullData);
    LightManager* lights = GetLightManagerPtr();
    // Light culling stays open over the opaque and the transparent run, as both search for lights,
    // and is closed at the very end.
    if (lights != nullptr)
        lights->StartCullingLights(loop.shadowCullData);

    // The range matches the split in BuildRenderObjects: queue 2500 is still opaque and 2501 is
    // transparent. The loops read it to start their queue tracking and to bound the callbacks left
    // at the end.
    loop.queueBegin = 0;
    loop.queueEnd = 2501;
    // This path reports the error and draws no opaque objects; sky, filters and transparent
    // objects still follow.
    if (renderingPath == Camera::kRenderPathPrePass)
        ErrorString("Pre-pass rendering loop should never happen on this platform!");
    else if (renderingPath == Camera::kRenderPathForward)
        RunForwardLoop(loop, loop.opaque, true);
    else
        RunVertexLitLoop(loop, loop.opaque, true);

    // sRGB writing is on for the skybox alone, and only when the active colour space is 1. The sky
    // comes after the opaque objects and before the transparent ones, so those can blend over it.
    GetGfxDevice().SetSRGBWrite(GetActiveColorSpace() == 1);
    if (camera.GetClearFlags() == Camera::kSkybox)
        if (Ordel::Material* sky = camera.GetSkyboxMaterial())
            RenderSkybox(sky, camera);
    GetGfxDevice().SetSRGBWrite(false);

    // Runs between the two object runs, so these filters work on opaque objects and sky but not on
    // transparent objects.
    loop.imageFilters.DoRender(camera, camera.GetTargetTexture(), true);

    loop.queueBegin = 2501;
    loop.queueEnd = 5000;
    if (renderingPath == Camera::kRenderPathVertexLit)
        RunVertexLitLoop(loop, loop.transparent, false);
    else
        RunForwardLoop(loop, loop.transparent, false);

    if (lights != nullptr)
        lights->EndCullingLights();
}

// Draws the culled renderers with the passes of one replacement shader. An empty tag uses
// subshader 0 for each material. Otherwise the material's own shader must carry the tag, and its
// value selects the replacement subshader; materials without a match are left out.
void RenderReplacementShader(RenderLoop& loop, CulledRendererList& culled, Shader& replacement, const std::string& tag)
{
    ShaderLang::IntShader* rs = replacement.GetShaderLabShader();
    if (rs == nullptr)
        return;
    struct Entry
    {
        float viewDepth;
        int subShader;
        Ordel::Material* material;
        CulledRenderer* node;
        int materialIndex;
    };
    const bool noTag = tag.empty();
    const int tagID = noTag ? -1 : ShaderLang::GetTagID(tag);
    const Matrix4x4f& w2c = loop.camera->GetWorldToCameraMatrix();
    std::vector<Entry> entries;
    // A quarter of the renderer count is just a starting size; the vector grows when more entries
    // arrive.
    entries.reserve(culled.size() / 4);
    Ordel::Material* defaultMaterial = nullptr;
    for (CulledRenderer& node : culled)
    {
        BaseRenderer& renderer = *node.renderer;
        const Vector3f& c = node.transformInfo.worldAABB.GetCenter();
        float viewDepth = w2c.Get(2, 0) * c.x + w2c.Get(2, 1) * c.y + w2c.Get(2, 2) * c.z + w2c.Get(2, 3);
        for (int i = 0; i < renderer.GetMaterialCount(); ++i)
        {
            Ordel::Material* material = renderer.GetMaterial(i).Resolve();
            if (material == nullptr)
            {
                if (defaultMaterial == nullptr)
                    defaultMaterial = Ordel::Material::GetDefault();
                material = defaultMaterial;
            }
            if (material == nullptr)
                continue;
            int sub = 0;
            if (!noTag)
            {
                Shader* own = material->GetShader();
                ShaderLang::IntShader* os = own != nullptr ? own->GetShaderLabShader() : nullptr;
                int value = os != nullptr ? os->GetTag(tagID, true) : -1;
                if (value < 0)
                    continue;
                sub = replacement.GetSubShaderWithTagValue(tagID, value);
                if (sub < 0)
                    continue;
            }
            // Also covers the case without a tag: a replacement with no subshaders fails here for
            // index 0, so nothing is added.
            if (sub >= rs->GetSubShaderCount())
                continue;
            entries.push_back(Entry{ viewDepth, sub, material, &node, i });
        }
    }
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        // Grouped by subshader, then nearest first. viewDepth here is the plain view-space z,
        // negative in front and so opposite in sign to RenderObject::viewDepth: -2 comes before
        // -10.
        if (a.subShader != b.subShader)
            return a.subShader < b.subShader;
        return a.viewDepth > b.viewDepth;
    });
    GfxDevice& device = GetGfxDevice();
    device.SetViewMatrix(w2c.m_Data);
    for (const Entry& e : entries)
    {
        // Tested before the renderer is touched, since it may have been destroyed after culling.
        if (!IsCulledRendererAlive(*e.node))
            continue;
        device.SetInverseScale(1.0f);
        ShaderLang::SubShader& ss = rs->GetSubShader(e.subShader);
        for (int p = 0; p < ss.GetPassCount(); ++p)
        {
            // The pass comes from the replacement shader but is set through the object's own
            // material. It is set again for each object, so neighbours share no set-up.
            const VertexChannelBindings* channels = e.material->SetPassWithShader(p, &replacement, e.subShader);
            if (channels == nullptr)
                continue;
            SetObjectMatrix(e.node->transformInfo.worldMatrix, e.node->transformInfo.transformType);
            e.node->renderer->Render(e.node->renderer->GetSubsetIndex(e.materialIndex), *channels);
        }
    }
}
