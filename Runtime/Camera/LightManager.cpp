/*
 * Chooses which lights reach each rendered object and turns that choice into shader constants.
 * Lights sit in a linked list, and the strongest eligible directional one is cached as the main
 * light when a light is added, removed or reconsidered. StartCullingLights fills the per-camera
 * array that the per-object queries read, so those queries belong between it and EndCullingLights.
 * They rank lights in a scratch buffer; the forward and vertex queries then append a block with
 * trailing light pointers to an output buffer and return its offset. Free functions write the
 * result to the device.
 */
#include "Runtime/Camera/LightManager.h"

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Camera/CullRequest.h"
#include "Runtime/Camera/Culler.h"
#include "Runtime/Camera/Light.h"
#include "Runtime/Camera/LightProbes.h"
#include "Runtime/Camera/ShadowCulling.h"
#include "Runtime/Camera/Renderer.h"
#include "Runtime/Camera/RenderSettings.h"
#include "Runtime/Geometry/Intersection.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/ShaderProperties/ShaderKeywords.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{
float Luminance(const ColorRGBAf& c)
{
    return 0.3f * c.r + 0.59f * c.g + 0.11f * c.b;
}

// Zero means not eligible, since ConsiderMainLight accepts only values above zero. Shadows count
// sixteenfold: a white light of intensity 1 with shadows scores 16 and beats an unshadowed white
// one of intensity 10.
float MainLightImportance(const Light& light)
{
    if (light.GetType() != kLightDirectional || light.GetRenderMode() == kLightRenderNotImportant ||
        light.GetLightmappingForRender() == kLightmappingBakedOnly)
        return 0.0f;
    float importance = Luminance(light.GetColor()) * light.GetIntensity();
    if (light.GetShadowType() != 0)
        importance *= 16.0f;
    return importance;
}

const float kSHScale = 2.956793f;

// Treats the light as coming from one direction for the whole object. The 27 floats are nine
// coefficients with r, g and b side by side, so coefficient k starts at sh[k * 3]. The result is
// added to what is there, so the caller must clear or seed the array first.
void AddLightToSH(const CulledRenderer& node, const Light& light, float* sh, float weight)
{
    Vector3f d;
    const Vector3f& centre = node.transformInfo.worldAABB.GetCenter();
    ColorRGBAf c = GammaToActiveColorSpace(light.GetColor());
    float intensity = light.GetIntensity();
    float r = c.r * intensity, g = c.g * intensity, b = c.b * intensity;
    if (light.GetType() == kLightDirectional)
        d = -light.GetForward();
    else
    {
        Vector3f delta = light.GetWorldPosition() - centre;
        float len = Magnitude(delta);
        // A light at the centre of the bounds gives no direction to normalise; straight up stands
        // in and avoids dividing by zero.
        d = len > 0.00001f ? delta / len : Vector3f(0, 1, 0);
        float invScale = node.transformInfo.invScale != 0.0f ? node.transformInfo.invScale : 1.0f;
        Vector3f ext = node.transformInfo.localAABB.GetExtent() / invScale;
        float r2 = SqrMagnitude(ext);
        float range2 = light.GetRange() * light.GetRange();
        // An object larger than the light's range is lit only in part, so its share shrinks: range
        // 2 against a bounding radius of 4 gives 4 / 16 = 0.25.
        float scale = r2 > range2 && r2 > 0.0f ? range2 / r2 : 1.0f;
        // Attenuation is evaluated at a distance no shorter than the bounding radius, even when
        // the light is inside the bounds.
        scale *= light.AttenuateApprox(std::max(r2, SqrMagnitude(delta)));
        r *= scale;
        g *= scale;
        b *= scale;
    }
    const float y[9] = { 0.2820948f,
                         -0.48860252f * d.y,
                         0.48860252f * d.z,
                         -0.48860252f * d.x,
                         1.0925485f * d.x * d.y,
                         -1.0925485f * d.y * d.z,
                         0.9461747f * (d.z * d.z - 0.33333334f),
                         -1.0925485f * d.x * d.z,
                         0.54627424f * (d.x * d.x - d.y * d.y) };
    for (int k = 0; k < 9; ++k)
    {
        float f = 2.0f * weight * kSHScale * y[k];
        sh[k * 3 + 0] += r * f;
        sh[k * 3 + 1] += g * f;
        sh[k * 3 + 2] += b * f;
    }
}

// Places light i between its neighbours in the descending ranking: importances 5, 3 and 1 give (3
// - 1) / 4.001, about 0.5. The first and last lights lack a neighbour, so they get no fade. On
// false, `fade` is left unwritten and must not be read.
bool ComputeLightFade(const RankedLight* lights, int count, int i, float& fade)
{
    if (!(i > 0 && i < count - 1))
        return false;
    float gap = lights[i - 1].importance - lights[i + 1].importance;
    // FindRankedLights shifts importance by 1000 per render mode, so a gap this wide means the
    // neighbours are in different modes and the ratio would say nothing about brightness.
    if (!(gap < 1000.0f))
        return false;
    fade = (lights[i].importance - lights[i + 1].importance) / (gap + 0.001f);
    fade = std::min(std::max(fade, 0.0f), 1.0f);
    return true;
}
} // namespace

LightManager::LightManager() : m_VisibleLights(kMemRenderer), m_MainLight(nullptr), m_MainLightImportance(0.0f) {}

LightManager::~LightManager()
{
    m_Lights.Clear();
}

void LightManager::AddLight(Light& light)
{
    // Link before considering: if the light is already the main one and has become weaker,
    // ConsiderMainLight rescans the list and must find it there.
    m_Lights.PushBack(light.GetListNode());
    ConsiderMainLight(light);
}

void LightManager::RemoveLight(Light& light)
{
    // Unlink first, or the rescan below could choose the departing light again.
    light.GetListNode().RemoveFromList();
    if (m_MainLight == &light)
        RecalculateMainLight();
}

// The cached importance is refreshed only here and in RecalculateMainLight, so a change to a
// light's colour, intensity, type or shadows takes effect on the choice when this is called again.
void LightManager::ConsiderMainLight(Light& light)
{
    float importance = MainLightImportance(light);
    // When the current main light has become weaker, some other light may now beat it, which only
    // a full rescan can tell. The rescan clears the main light before calling back here, so the
    // two methods do not recurse endlessly.
    if (m_MainLight == &light && m_MainLightImportance > importance)
    {
        RecalculateMainLight();
        return;
    }
    // A tie keeps the present main light, so among equals the first in list order wins.
    if (m_MainLight != nullptr && !(importance > m_MainLightImportance))
        return;
    if (importance > 0.0f)
    {
        m_MainLight = &light;
        m_MainLightImportance = importance;
    }
}

void LightManager::RecalculateMainLight()
{
    m_MainLight = nullptr;
    m_MainLightImportance = 0.0f;
    for (ListNode<Light>& node : m_Lights)
        ConsiderMainLight(*node);
}

namespace
{
// The nearest view depth of a spot light's cone box: its apex and the four
// corners of its far end, in the light's position-and-rotation space.
float NearestSpotDepth(const Light& light, const Vector3f& eye, const Vector3f& view)
{
    Matrix4x4f lightToWorld;
    Matrix4x4f::Invert(light.GetWorldToLocalMatrix(), lightToWorld);
    const float range = light.GetRange();
    // The cotangent turns range into the half-width of the far end: range 10 and cotangent 2 give
    // 5. A cotangent of zero or less collapses the box to a line instead of dividing by zero.
    const float t = light.GetCotanHalfSpotAngle() > 0.0f ? range / light.GetCotanHalfSpotAngle() : 0.0f;
    // Depth along the view direction is linear, so its minimum over the whole box lies at one of
    // these five points and no interior point needs testing.
    float nearest = Dot(lightToWorld.MultiplyPoint3(Vector3f(0, 0, 0)) - eye, view);
    const float corners[4][2] = {{-t, -t}, {t, -t}, {t, t}, {-t, t}};
    for (const auto& c : corners)
        nearest = std::min(nearest, Dot(lightToWorld.MultiplyPoint3(Vector3f(c[0], c[1], range)) - eye, view));
    return nearest;
}
} // namespace

// Lights outside the frustum stay in the array with `visible` 0, because they can still reach an
// object as vertex or SH light. Entries are plain Light pointers that RemoveLight does not clear,
// so the lights must live until EndCullingLights.
void LightManager::StartCullingLights(const ShadowCullData& cullData)
{
    m_VisibleLights.clear();
    const float inf = std::numeric_limits<float>::infinity();
    const Vector3f& eye = cullData.eyePosition;
    const Vector3f& view = cullData.viewDirection;
    for (ListNode<Light>& node : m_Lights)
    {
        Light& light = *node;
        if (light.GetLightmappingForRender() == kLightmappingBakedOnly || light.GetCullingMask() == 0)
            continue;
        ActiveLight active;
        active.light = &light;
        if (light.GetType() == kLightDirectional)
        {
            active.visible = 1;
            active.depth = -inf;
            // Infinite bounds stand for a light that reaches everywhere; the depth of minus
            // infinity likewise puts it in front of any finite depth.
            active.bounds = AABB(Vector3f(0, 0, 0), Vector3f(inf, inf, inf));
        }
        else if (light.GetType() == kLightPoint || light.GetType() == kLightSpot)
        {
            Vector3f centre = light.GetWorldPosition();
            float radius = light.GetRange();
            // The sphere sits at the apex and must reach the rim of the cone's far end, which is
            // farther than the range: range 10 with an inverse cosine of 2 gives radius 20.
            if (light.GetType() == kLightSpot)
                radius *= light.GetInvCosHalfSpotAngle();
            active.visible = IntersectSpherePlanes(centre, radius, cullData.cameraCullPlanes, 6) ? 1 : 0;
            // This is the depth of the light itself. For a spot, both depth minus radius and the
            // cone box's nearest depth are lower bounds on where its light starts, so the larger,
            // tighter one is compared with the far clip below.
            active.depth = Dot(centre - eye, view);
            active.bounds = AABB(centre, Vector3f(radius, radius, radius));
            // A spot whose cone starts beyond the far clip lights nothing seen.
            if (light.GetType() == kLightSpot &&
                cullData.projectionFar < std::max(active.depth - radius, NearestSpotDepth(light, eye, view)))
                active.visible = 0;
        }
        else
            continue;
        m_VisibleLights.push_back(active);
    }
}

void LightManager::EndCullingLights()
{
    m_VisibleLights.clear();
}

// Appends the entries at the end of `scratch` and leaves them there. The caller notes the size
// beforehand to find them and sets it back when done.
int LightManager::FindRankedLights(const CulledRenderer& node, int layer, bool skipAutoLights, MemoryBlock& scratch)
{
    size_t start = scratch.GetSize();
    int count = 0;
    // The mask keeps the shift within 32 bits; layer 33 would test bit 1.
    UInt32 layerMask = 1u << (layer & 31);
    const AABB& bounds = node.transformInfo.worldAABB;
    for (const ActiveLight& active : m_VisibleLights)
    {
        Light& light = *active.light;
        if (skipAutoLights && light.GetLightmappingForRender() == kLightmappingAuto)
            continue;
        if ((layerMask & light.GetCullingMask()) == 0 || !light.HasVisibleEffect())
            continue;
        float importance = Luminance(light.GetColor()) * light.GetIntensity();
        if (light.GetType() != kLightDirectional)
        {
            if (!IntersectAABBAABB(active.bounds, bounds))
                continue;
            const Matrix4x4f& world = node.transformInfo.worldMatrix;
            const AABB& local = node.transformInfo.localAABB;
            if (light.GetType() == kLightPoint)
            {
                // The light's sphere in the object's own (scaled) space.
                float inv = node.transformInfo.invScale;
                // Dotting with the scaled axes multiplies by the scale where local space needs a
                // division, hence the inverse scale squared. At uniform scale 2, a light 6 units
                // along x gives 12, and 12 * 0.25 = 3, which is 6 / 2 in local units.
                Vector3f d = light.GetWorldPosition() - world.GetPosition();
                Vector3f centre(Dot(d, world.GetAxisX()), Dot(d, world.GetAxisY()), Dot(d, world.GetAxisZ()));
                centre *= inv * inv;
                if (!IntersectAABBSphere(local, centre, light.GetRange() * inv))
                    continue;
            }
            else if (light.GetType() == kLightSpot)
            {
                // The object's local bounds against the spot's frustum.
                Matrix4x4f projection, flip, lightSpace, objectToClip;
                float range = light.GetRange();
                // The near plane must stay above zero for a usable projection, even for a tiny
                // range.
                projection.SetPerspectiveCotan(light.GetCotanHalfSpotAngle(), std::max(range * 0.00001f, 0.0001f), range);
                // The spot points along +z in its own space, as the corners in NearestSpotDepth
                // show; the flip turns that to -z for the projection.
                flip.SetScale(Vector3f(1, 1, -1));
                MultiplyMatrices4x4(flip, light.GetWorldToLocalMatrix(), lightSpace);
                MultiplyMatrices4x4(lightSpace, world, lightSpace);
                MultiplyMatrices4x4(projection, lightSpace, objectToClip);
                Plane planes[6];
                // Because the object's matrix is part of the product, the planes come out in
                // object space, and the local box can be tested without transforming it.
                ExtractProjectionPlanes(objectToClip, planes);
                if (!IntersectAABBPlanes(local, planes, 6))
                    continue;
            }
            importance *= light.AttenuateApprox(SqrMagnitude(bounds.GetCenter() - light.GetWorldPosition()));
        }
        else if (light.GetShadowType() != 0)
            importance *= 16.0f;
        // The offset sorts lights into bands: an important light of brightness 2 scores 1002 and
        // precedes an automatic one of 500, while a not-important one of 2 drops to -998. The
        // bands hold as long as plain importances stay well under 1000.
        if (light.GetRenderMode() == kLightRenderImportant)
            importance += 1000.0f;
        else if (light.GetRenderMode() == kLightRenderNotImportant)
            importance -= 1000.0f;
        // Reserving may move the buffer, so `ranked` is valid only until the next round and is
        // looked up again from its offset each time.
        size_t offset = scratch.Reserve(sizeof(RankedLight));
        RankedLight* ranked = static_cast<RankedLight*>(scratch.At(offset));
        ranked->light = &light;
        ranked->importance = importance;
        ranked->visible = active.visible;
        ++count;
    }
    RankedLight* first = static_cast<RankedLight*>(scratch.At(start));
    // Brightest first; the callers cut the list from the front. The sort is not stable, so lights
    // of equal importance may come in either order.
    std::sort(first, first + count, [](const RankedLight& a, const RankedLight& b) { return a.importance > b.importance; });
    return count;
}

int GetMaxVertexLights()
{
    return std::min(std::max(gGraphicsCaps.maxLights, 0), 8);
}

// `out` and `scratch` must be different buffers: resetting `scratch` at the end would otherwise
// cut off the block just written.
size_t LightManager::FindVertexLights(const CulledRenderer& node, int layer, bool lightmapped, MemoryBlock& out,
                                      MemoryBlock& scratch)
{
    size_t scratchStart = scratch.GetSize();
    int ranked = FindRankedLights(node, layer, lightmapped, scratch);
    int n = std::min(ranked, GetMaxVertexLights());
    // One reservation covers the header and its pointers, so they are contiguous as
    // VertexLightsBlock::GetLights expects.
    size_t offset = out.Reserve(sizeof(VertexLightsBlock) + sizeof(Light*) * n);
    VertexLightsBlock* block = static_cast<VertexLightsBlock*>(out.At(offset));
    block->count = n;
    const RankedLight* lights = static_cast<const RankedLight*>(scratch.At(scratchStart));
    Light** dest = reinterpret_cast<Light**>(block + 1);
    for (int i = 0; i < n; ++i)
        dest[i] = lights[i].light;
    scratch.SetSize(scratchStart);
    return offset;
}

// Hands each ranked light to the main slot, the pixel list, the vertex list or the SH, or drops
// it. Here too `out` and `scratch` must be separate buffers. Nothing else may be appended to `out`
// meanwhile, as the pointers have to follow the block directly.
size_t LightManager::FindForwardLights(const CulledRenderer& node, int layer, bool lightmapped, bool dualLightmaps,
                                       bool vertexOnly, int pixelLightLimit, bool noAddPasses, const float ambient[3],
                                       MemoryBlock& out, MemoryBlock& scratch)
{
    size_t scratchStart = scratch.GetSize();
    // Baked probes hold the auto lights' light, except with dual lightmaps
    // (whose real-time lights near the camera are the auto lights).
    const LightProbeSet* probes = GetCurrentLightProbes();
    Renderer* renderer = dynamic_cast<Renderer*>(node.renderer);
    const bool useProbes =
        probes != nullptr && !probes->tetrahedra.empty() && renderer != nullptr && renderer->GetUseLightProbes();
    const bool autoLightsInProbes = useProbes && !dualLightmaps;
    bool skipAutoLights = lightmapped || autoLightsInProbes;
    int rankedCount = FindRankedLights(node, layer, skipAutoLights, scratch);
    size_t offset = out.Reserve(sizeof(ForwardLightsBlock));
    // Each append to `out` can move the block, so it is fetched afresh through this lambda; `b` is
    // used only where no append comes in between.
    auto block = [&]() { return static_cast<ForwardLightsBlock*>(out.At(offset)); };
    ForwardLightsBlock* b = block();
    std::fill(b->sh, b->sh + 27, 0.0f);
    b->mainLight = nullptr;
    b->pixelCount = 0;
    b->vertexCount = 0;
    b->pixelFade = 1.0f;
    b->vertexFade = 1.0f;

    auto ranked = [&]() { return static_cast<const RankedLight*>(scratch.At(scratchStart)); };
    auto appendLight = [&](Light* light) {
        size_t at = out.Reserve(sizeof(Light*));
        *static_cast<Light**>(out.At(at)) = light;
    };

    // This path leaves the SH at zero, without ambient or probes, and sets no main light. A
    // directional main light is simply one of the ranked vertex lights.
    if (vertexOnly)
    {
        int n = std::min(rankedCount, GetMaxVertexLights());
        for (int i = 0; i < n; ++i)
            appendLight(ranked()[i].light);
        block()->vertexCount = n;
        scratch.SetSize(scratchStart);
        return offset;
    }

    // Pixel lights must precede vertex lights in the pointer list: collect
    // them apart first.
    Light* mainCandidate = m_MainLight;
    // The scene's main light is unusable here if its mask excludes the layer, if it has a cookie,
    // or if the probes already hold its light. The loop below may then fill the slot with another
    // directional light.
    if (mainCandidate != nullptr &&
        (((1u << (layer & 31)) & mainCandidate->GetCullingMask()) == 0 || mainCandidate->HasCookie() ||
         (autoLightsInProbes && mainCandidate->GetLightmappingForRender() == kLightmappingAuto)))
        mainCandidate = nullptr;
    b = block();
    b->mainLight = mainCandidate;
    const float kAmbientSH = 3.5449078f;
    // This factor cancels the 0.28209478 that SetSHConstants applies to coefficient 0: ambient 0.5
    // becomes 1.77245 here and 0.5 again in the shader constant. It assigns rather than adds, so
    // it must run before any AddLightToSH.
    b->sh[0] = ambient[0] * kAmbientSH;
    b->sh[1] = ambient[1] * kAmbientSH;
    b->sh[2] = ambient[2] * kAmbientSH;

    Light* pixelLights[64];
    Light* vertexLights[4];
    int pixelCount = 0, vertexCount = 0, fadeIndex = -1;
    for (int j = 0; j < rankedCount; ++j)
    {
        const RankedLight& r = ranked()[j];
        Light* light = r.light;
        // Such a light goes on through the loop as a candidate pixel light, even if it already
        // holds the main slot, and it never fills an empty one.
        bool realtimeOnLightmapped = lightmapped && light->GetLightmappingForRender() == kLightmappingRealtimeOnly;
        if (light == block()->mainLight && !realtimeOnLightmapped)
            continue;
        bool toVertex = false;
        // Lights arrive brightest first, so an empty slot goes to the strongest directional light
        // that qualifies. It does not count towards the pixel limit.
        if (block()->mainLight == nullptr && light->GetType() == kLightDirectional &&
            light->GetRenderMode() != kLightRenderNotImportant)
        {
            if (!light->HasCookie() && !realtimeOnLightmapped)
            {
                block()->mainLight = light;
                continue;
            }
        }
        // Important lights ignore the limit but use it up. With a limit of 2, three important
        // lights and one automatic one, all three become pixel lights and the automatic one is
        // demoted.
        if (light->GetRenderMode() == kLightRenderNotImportant)
            toVertex = true;
        else if (light->GetRenderMode() != kLightRenderImportant && pixelCount >= pixelLightLimit)
            toVertex = true;
        if (!toVertex)
        {
            // Without additive passes even important lights are demoted. With them, a light
            // outside the frustum is dropped altogether, not demoted, and takes up none of the
            // limit. Once the array of 64 is full, further lights fall through to vertex or SH.
            if (noAddPasses)
                toVertex = true;
            else if (!r.visible)
                continue;
            else if (pixelCount < 64)
            {
                pixelLights[pixelCount++] = light;
                // Only an automatic light that fills the last place fades. `j` is its place in the
                // ranking, not in pixelLights, since ComputeLightFade compares ranked neighbours.
                if (pixelCount == pixelLightLimit && light->GetRenderMode() != kLightRenderImportant)
                    fadeIndex = j;
                continue;
            }
        }
        // Lightmapped objects take no vertex or SH lights, so a demoted light ends here.
        if (lightmapped)
            continue;
        // The vertex constants hold four positions, which a directional light lacks; it goes to
        // the SH, as does whatever comes after the fourth vertex light.
        if (light->GetType() == kLightDirectional || vertexCount >= 4)
            AddLightToSH(node, *light, block()->sh, 1.0f);
        else
            vertexLights[vertexCount++] = light;
    }
    // Fading: the last pixel light fades out as its importance nears the
    // next light's, and hands the rest of its light to the vertex lights or
    // the SH; the last vertex light fades the same way.
    int vertexFadeIndex = pixelCount + vertexCount - 1;
    float fade;
    if (fadeIndex >= 0 && ComputeLightFade(ranked(), rankedCount, fadeIndex, fade))
    {
        block()->pixelFade = fade;
        Light* faded = ranked()[fadeIndex].light;
        if (!lightmapped)
        {
            if (faded->GetType() == kLightDirectional)
                AddLightToSH(node, *faded, block()->sh, 1.0f - fade);
            else
            {
                // The fading light takes slot 0, where SetupForwardBasePassLights weights it by 1
                // - pixelFade. The others move up by one, and of four the weakest is dropped.
                int keep = std::min(vertexCount, 3);
                for (int i = keep; i > 0; --i)
                    vertexLights[i] = vertexLights[i - 1];
                vertexLights[0] = faded;
                // With the fourth light gone, the last vertex light is the one ranked before it.
                // With fewer than four, the last light stays the same and so does the index.
                if (vertexCount == 4)
                    --vertexFadeIndex;
                vertexCount = keep + 1;
            }
        }
    }
    if (vertexCount > 0 && ComputeLightFade(ranked(), rankedCount, vertexFadeIndex, fade))
        block()->vertexFade = fade;
    // Baked light probes add their interpolated SH at the renderer's probe position.
    if (useProbes)
    {
        Vector3f position;
        Renderer::GetLightProbePosition(position, *renderer, &node.transformInfo);
        float sh[27];
        // The renderer remembers the cell found, so the next search for it starts close to its
        // previous position.
        probes->GetInterpolatedSH(position, &renderer->GetLastLightProbeCell(), sh);
        for (int i = 0; i < 27; ++i)
            block()->sh[i] += sh[i];
    }
    // Pixel lights go first because readers find the vertex lights by skipping pixelCount
    // pointers.
    for (int i = 0; i < pixelCount; ++i)
        appendLight(pixelLights[i]);
    for (int i = 0; i < vertexCount; ++i)
        appendLight(vertexLights[i]);
    block()->pixelCount = pixelCount;
    block()->vertexCount = vertexCount;
    // Gives the ranking's space back; what `ranked` returns is not valid past this point.
    scratch.SetSize(scratchStart);
    return offset;
}

// Folds the nine coefficients of each colour channel into seven consecutive shader vectors,
// starting at kShaderVecSHAr: three with the linear and constant terms, three with four quadratic
// terms each, and one with the last quadratic term for all channels.
void SetSHConstants(const float sh[27])
{
    BuiltinShaderParamValues& p = GetGfxDevice().GetBuiltinParamValues();
    for (int c = 0; c < 3; ++c)
    {
        auto s = [&](int k) { return sh[k * 3 + c]; };
        // The factors are those of AddLightToSH times 1, 2/3 and 1/4 for the constant, linear and
        // quadratic bands, for example 0.48860252 * 2/3 = 0.325735. Matching minus signs cancel
        // there and here, so signs must change in both places. The part of s(6) that does not
        // depend on direction is subtracted in w.
        p.SetVectorParam(kShaderVecSHAr + c, Vector4f(-0.32573497f * s(3), -0.32573497f * s(1), 0.32573497f * s(2),
                                                      0.28209478f * s(0) - 0.07884789f * s(6)));
        p.SetVectorParam(kShaderVecSHAr + 3 + c, Vector4f(0.2731371f * s(4), -0.2731371f * s(5), 0.23654369f * s(6),
                                                          -0.2731371f * s(7)));
    }
    p.SetVectorParam(kShaderVecSHAr + 6, Vector4f(0.13656855f * sh[24], 0.13656855f * sh[25], 0.13656855f * sh[26], 1.0f));
}

// Writes all four vertex light slots on each call. Unused ones get black, so no colour from the
// previous object remains.
void SetupForwardBasePassLights(const ForwardLightsBlock& block)
{
    SetSHConstants(block.sh);
    BuiltinShaderParamValues& p = GetGfxDevice().GetBuiltinParamValues();
    Light* const* lights = block.GetLights() + block.pixelCount;
    float px[4] = {}, py[4] = {}, pz[4] = {}, atten[4] = { 1, 1, 1, 1 };
    for (int i = 0; i < 4; ++i)
    {
        Vector4f colour(0, 0, 0, 0);
        if (i < block.vertexCount)
        {
            const Light& l = *lights[i];
            ColorRGBAf c = GammaToActiveColorSpace(l.GetColor());
            float f = 2.0f * l.GetIntensity();
            // A faded point or spot light sits in slot 0 and receives what its pixel pass gives
            // up: pixelFade 0.7 leaves 0.3 here. If it is also the last vertex light, this share
            // applies and vertexFade does not.
            if (i == 0 && block.pixelFade != 1.0f)
                f *= 1.0f - block.pixelFade;
            else if (i == block.vertexCount - 1)
                f *= block.vertexFade;
            colour = Vector4f(c.r * f, c.g * f, c.b * f, c.a * f);
            px[i] = l.GetWorldPosition().x;
            py[i] = l.GetWorldPosition().y;
            pz[i] = l.GetWorldPosition().z;
            atten[i] = QuadAttenuationForRange(l.GetRange());
        }
        p.SetVectorParam(kShaderVecLight0Diffuse + i, colour);
    }
    p.SetVectorParam(kShaderVec4LightPosX0, Vector4f(px[0], px[1], px[2], px[3]));
    p.SetVectorParam(kShaderVec4LightPosY0, Vector4f(py[0], py[1], py[2], py[3]));
    p.SetVectorParam(kShaderVec4LightPosZ0, Vector4f(pz[0], pz[1], pz[2], pz[3]));
    p.SetVectorParam(kShaderVec4LightAtten0, Vector4f(atten[0], atten[1], atten[2], atten[3]));
    static const ShaderKeyword kVertexLightOn = GetShaderKeywordIndex("VERTEXLIGHT_ON");
    // The keyword persists between objects, so it must be switched off as well as on.
    if (block.vertexCount > 0)
        CurrentShaderKeywords().Enable(kVertexLightOn);
    else
        CurrentShaderKeywords().Disable(kVertexLightOn);
    // Black is enough to cancel the main light; its direction and keyword keep their earlier
    // values.
    if (block.mainLight == nullptr)
    {
        p.SetVectorParam(kShaderVecLightColor0, Vector4f(0, 0, 0, 0));
        return;
    }
    Light& main = *block.mainLight;
    Vector3f dir = -main.GetForward();
    p.SetVectorParam(kShaderVecWorldSpaceLightPos0, Vector4f(dir.x, dir.y, dir.z, 0.0f));
    main.SetLightKeyword();
    main.SetupColorAndCookie(1.0f);
}

// The w component tells the shader how to read the vector: 0 marks a direction towards the light,
// 1 a world position.
void SetupForwardAddPassLight(Light& light, float fade)
{
    BuiltinShaderParamValues& p = GetGfxDevice().GetBuiltinParamValues();
    if (light.GetType() == kLightDirectional)
    {
        Vector3f dir = -light.GetForward();
        p.SetVectorParam(kShaderVecWorldSpaceLightPos0, Vector4f(dir.x, dir.y, dir.z, 0.0f));
    }
    else
    {
        const Vector3f& pos = light.GetWorldPosition();
        p.SetVectorParam(kShaderVecWorldSpaceLightPos0, Vector4f(pos.x, pos.y, pos.z, 1.0f));
    }
    light.SetLightKeyword();
    light.SetupColorAndCookie(fade);
}

void SetupVertexLights(int count, Light* const* lights)
{
    int n = std::min(std::max(count, 0), GetMaxVertexLights());
    for (int i = 0; i < n; ++i)
        lights[i]->SetupVertexLight(i);
    // `n` is the first slot not set above, so lights of an earlier object do not stay on.
    GetGfxDevice().DisableLights(n);
}
