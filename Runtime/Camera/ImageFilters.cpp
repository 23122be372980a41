/*
 * Runs a camera's post-processing callbacks in two stages, opaque and final, each with its own
 * list in component order. Prepare takes working textures A and B from the render buffer pool,
 * DoRender passes the image from filter to filter for one stage, and ReleaseTextures gives both
 * back. The opaque stage starts from A and may leave its result in B, where the final stage picks
 * it up. The blit functions draw a full-screen quad with a material and also serve the chain when
 * an image only has to be copied.
 */
#include "Runtime/Camera/ImageFilters.h"

#include "Runtime/BaseClasses/Behaviour.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Graphics/RenderBufferManager.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Misc/BuiltinResourceManager.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/ShaderProperties/ShaderPropertyNames.h"
#include "Runtime/Utilities/LogAssert.h"

namespace
{
// Both are null except while DoRender runs. The source follows the chain from filter to filter;
// the destination stays the stage's last target.
RenderTexture* gFilterSource = nullptr;
RenderTexture* gFilterDestination = nullptr;
bool gInsideFilter = false;

bool FiltersSupported()
{
    return RenderTexture::IsAvailable() && gGraphicsCaps.npotRestriction != 0;
}

void ReportUnsupportedOnce()
{
    static bool reported = false;
    if (!reported)
    {
        reported = true;
        ErrorString("can't use image filters (npot-RT are not supported or RT are disabled completely)");
    }
}

RenderTexture* GetFilterTexture(bool depth, bool hdr)
{
    RenderBufferManager* pool = GetRenderBufferManagerPtr();
    if (pool == nullptr)
        return nullptr;
    GfxDevice& device = GetGfxDevice();
    bool linear = GetActiveColorSpace() == 1;
    int colorFormat = hdr ? device.GetDefaultHDRRenderTextureFormat() : device.GetDefaultRenderTextureFormat();
    // sRGB conversion is asked for only when the colour space is linear and the texture is not
    // HDR; every other combination stores values unconverted.
    int rw = (!linear || hdr) ? RenderBufferManager::kRWLinear : RenderBufferManager::kRWsRGB;
    RenderTexture* rt = pool->GetTemporary(-1, -1, depth ? 2 : 0, colorFormat, false, false, rw);
    if (rt != nullptr)
        rt->SetFlippedUV(true);
    return rt;
}

void Release(RenderTexture* rt)
{
    if (rt != nullptr)
        if (RenderBufferManager* pool = GetRenderBufferManagerPtr())
            pool->ReleaseTemporary(rt);
}

int ComponentPosition(Behaviour* behaviour)
{
    Ordel::GameObject* go = behaviour != nullptr ? behaviour->GetGameObjectPtr() : nullptr;
    if (go == nullptr)
        return -1;
    return go->GetComponentIndex(behaviour);
}

// Compares pointers without following them, so it can be asked about a behaviour that has since
// been destroyed.
bool IsListed(const dynamic_array<ImageFilter>& list, const ImageFilter& filter)
{
    for (const ImageFilter& entry : list)
        if (entry.behaviour == filter.behaviour && entry.callback == filter.callback)
            return true;
    return false;
}

// Scans from the back, so equal positions keep their order of insertion: with 1, 3, 5 listed, a
// new 3 lands just before 5. A behaviour without a game object counts as -1 and goes ahead of
// those that have one. Listed behaviours are dereferenced here, so each must be removed before it
// is destroyed.
void InsertOrdered(dynamic_array<ImageFilter>& list, const ImageFilter& filter)
{
    int position = ComponentPosition(filter.behaviour);
    size_t at = list.size();
    while (at > 0 && ComponentPosition(list[at - 1].behaviour) > position)
        --at;
    list.insert(list.begin() + at, filter);
}
} // namespace

RenderTexture* GetImageFilterSource()
{
    return gFilterSource;
}

RenderTexture* GetImageFilterDestination()
{
    return gFilterDestination;
}

ImageFilters::ImageFilters()
    : m_OpaqueFilters(kMemRenderer), m_FinalFilters(kMemRenderer), m_TextureA(nullptr), m_TextureB(nullptr),
      m_CurrentTarget(nullptr), m_HDR(false)
{
}

ImageFilters::~ImageFilters()
{
    ReleaseTextures();
}

void ImageFilters::AddFilter(const ImageFilter& filter)
{
    InsertOrdered(filter.opaque ? m_OpaqueFilters : m_FinalFilters, filter);
}

void ImageFilters::RemoveFilter(Behaviour* behaviour, ImageFilterCallback callback)
{
    // Takes out every match, duplicates included; going backwards keeps the indices still to be
    // visited valid after an erase.
    for (dynamic_array<ImageFilter>* list : { &m_OpaqueFilters, &m_FinalFilters })
        for (size_t i = list->size(); i-- > 0;)
            if ((*list)[i].behaviour == behaviour && (*list)[i].callback == callback)
                list->erase(list->begin() + i);
}

void ImageFilters::Prepare(bool needsTextures, bool hdr)
{
    if (IsEmpty() && !needsTextures)
        return;
    if (!FiltersSupported())
    {
        ReportUnsupportedOnce();
        return;
    }
    m_HDR = hdr;
    // Textures already held are kept, so a different hdr value has no effect on them until
    // ReleaseTextures has run.
    if (m_TextureA == nullptr)
        m_TextureA = GetFilterTexture(true, hdr);
    // B receives the opaque stage's result, so a single opaque filter that converts to LDR makes B
    // an LDR texture even while A is HDR.
    bool toLDR = false;
    for (const ImageFilter& f : m_OpaqueFilters)
        toLDR |= f.transformsToLDR != 0;
    if (m_TextureB == nullptr)
        m_TextureB = GetFilterTexture(false, hdr && !toLDR);
}

RenderTexture* ImageFilters::GetFilterSource(bool needsTextures, bool grabbed) const
{
    // Must mirror the choice of lastDestination for the opaque stage in DoRender: B is the source
    // just when that stage writes to it. With opaque filters, no final ones and needsTextures
    // false, the answer is A.
    if (m_OpaqueFilters.empty() || (m_FinalFilters.empty() && !needsTextures) || (grabbed && !needsTextures))
        return m_TextureA;
    return m_TextureB;
}

void ImageFilters::DoRender(Camera& camera, RenderTexture* finalDestination, bool opaqueStage)
{
    if (IsEmpty())
        return;
    // Silent here, because Prepare has the task of reporting this.
    if (!FiltersSupported())
        return;
    bool needsTextures = camera.NeedsFilterTextures();
    bool grabbed = camera.RendersToScreenDirectly();
    RenderTexture* source;
    dynamic_array<ImageFilter>* list;
    RenderTexture* lastDestination;
    if (opaqueStage)
    {
        source = m_TextureA;
        list = &m_OpaqueFilters;
        lastDestination = ((!m_FinalFilters.empty() && !grabbed) || needsTextures) ? m_TextureB : finalDestination;
    }
    else
    {
        source = GetFilterSource(needsTextures, grabbed);
        list = &m_FinalFilters;
        lastDestination = finalDestination;
    }
    // The image is not in a texture yet, so it is copied from the camera's pixel rectangle into
    // the source. The flipped flag is cleared for this copy and set again after a filter has read
    // it.
    if (grabbed && source != nullptr)
    {
        int r[4];
        RectfToRectInt(camera.GetPixelRect(), r);
        source->GrabPixels(r[0], r[1], r[2], r[3]);
        source->SetFlippedUV(false);
    }
    m_CurrentTarget = RenderTexture::GetActive();
    gFilterSource = source;
    gFilterDestination = lastDestination;

    bool ran = false;
    RenderTexture* spare = nullptr;
    RenderTexture* madeSpare = nullptr; // the one spare this stage takes from the pool
    size_t count = list->size();
    // Filters may add or remove filters while they run: work on a copy.
    dynamic_array<ImageFilter> filters(*list);
    for (size_t i = 0; i < count && i < filters.size(); ++i)
    {
        const ImageFilter& f = filters[i];
        bool last = i + 1 == count;
        RenderTexture* destination;
        if (last)
            destination = lastDestination;
        else
        {
            // One extra texture is enough for a chain of any length. Four filters starting from A
            // run A to spare, spare to A, A to spare, and spare to lastDestination.
            if (spare == nullptr || spare == source)
            {
                if (madeSpare == nullptr)
                    madeSpare = GetFilterTexture(false, m_HDR);
                spare = madeSpare != source ? madeSpare : nullptr;
            }
            destination = spare;
        }
        // An earlier filter may have removed this one (its behaviour
        // disabled or destroyed): it is skipped, and the next one reads the
        // image the last called filter wrote.
        if (f.behaviour == nullptr || f.callback == nullptr || !IsListed(*list, f))
            continue;
        gFilterSource = source;
        gInsideFilter = true;
        f.callback(*f.behaviour, source, destination);
        gInsideFilter = false;
        ran = true;
        if (source != nullptr)
            source->SetFlippedUV(true);
        // The texture just written is the next source; the old source is
        // the next spare, so a long chain alternates between two textures.
        spare = source;
        source = destination;
    }
    // Opaque filters exist but no final ones: the image waits in the source and still has to reach
    // the final destination. With both lists empty the method has returned long before.
    if (!opaqueStage && needsTextures && count == 0)
    {
        BlitCopy(source, finalDestination);
        ran = true;
    }
    // If no callback ran, the image has not moved, so the camera keeps its current target.
    if (ran)
    {
        m_CurrentTarget = lastDestination;
        camera.SetCurrentTargetTexture(lastDestination);
    }
    // The spare goes back to the pool at the end of the stage, so a filter must not hold on to the
    // textures it is handed.
    if (madeSpare != nullptr && madeSpare != m_TextureA && madeSpare != m_TextureB && madeSpare != lastDestination)
        Release(madeSpare);
    if (!opaqueStage)
    {
        // After the final stage GetCurrentTarget must not name working texture B; null is given
        // instead.
        if (m_CurrentTarget == m_TextureB)
            m_CurrentTarget = nullptr;
    }
    gFilterSource = nullptr;
    gFilterDestination = nullptr;
    // Blits made by filters set sRGB writing to suit their own target; later drawing must not
    // inherit that.
    GetGfxDevice().SetSRGBWrite(false);
}

void ImageFilters::ReleaseTextures()
{
    Release(m_TextureA);
    Release(m_TextureB);
    m_TextureA = nullptr;
    m_TextureB = nullptr;
}

void SetRenderTargetForBlit(RenderTexture* destination)
{
    RenderTexture::SetActive(destination, 0, 0);
    RenderTexture::SetSRGBWriteForTarget(destination);
}

// With setTarget false the quad goes to whatever target is active. A null source leaves the
// material's own _MainTex in place, while a given source stays set on the material after the call.
void BlitMaterial(Texture* source, RenderTexture* destination, Ordel::Material* material, int pass, bool setTarget)
{
    if (material == nullptr)
        return;
    if (setTarget)
        SetRenderTargetForBlit(destination);
    GfxDevice& device = GetGfxDevice();
    bool flipped = false;
    static const int kMainTex = FastPropertyName::InternName("_MainTex");
    if (source != nullptr)
    {
        if (material->HasProperty(kMainTex))
            material->SetTexture(kMainTex, source);
        flipped = source->GetTexelSizeY() < 0.0f;
    }
    int passCount = material->GetPassCount();
    if (pass < -1 || pass >= passCount)
    {
        ErrorString("Invalid pass number for Graphics.Blit");
        return;
    }
    SavedDeviceMatrices saved;
    saved.Save();
    LoadFullScreenOrthoMatrix(-1.0f, 100.0f);
    device.SetWorldMatrix(Matrix4x4f::identity.m_Data);
    // A negative texel height marks a source that is upside down: v then runs from 1 at the bottom
    // edge to 0 at the top.
    float f0 = flipped ? 1.0f : 0.0f, f1 = flipped ? 0.0f : 1.0f;
    // For a material with three passes, -1 draws 0, 1 and 2, and 1 draws only pass 1; 3 has been
    // refused above.
    for (int p = (pass == -1 ? 0 : pass); p < (pass == -1 ? passCount : pass + 1); ++p)
    {
        if (material->SetPass(p) == nullptr)
            continue;
        device.ImmediateBegin(kPrimitiveQuads);
        device.ImmediateColor(1, 1, 1, 1);
        device.ImmediateTexCoordAll(0, f0, 0); device.ImmediateVertex(0, 0, 0.1f);
        device.ImmediateTexCoordAll(0, f1, 0); device.ImmediateVertex(0, 1, 0.1f);
        device.ImmediateTexCoordAll(1, f1, 0); device.ImmediateVertex(1, 1, 0.1f);
        device.ImmediateTexCoordAll(1, f0, 0); device.ImmediateVertex(1, 0, 0.1f);
        device.ImmediateEnd();
    }
    saved.Restore();
}

namespace
{
Ordel::Material* gCopyMaterial = nullptr;
Shader* gCopyShader = nullptr; // made here when the built-in one is missing
}

void CleanupBlitMaterials()
{
    if (gCopyMaterial != nullptr)
        DestroySingleObject(gCopyMaterial);
    if (gCopyShader != nullptr)
        DestroySingleObject(gCopyShader);
    // Cleared so that a later BlitCopy builds the material again instead of using a freed one.
    gCopyMaterial = nullptr;
    gCopyShader = nullptr;
}

void BlitCopy(Texture* source, RenderTexture* destination)
{
    Ordel::Material*& copyMaterial = gCopyMaterial;
    if (copyMaterial == nullptr)
    {
        Shader* shader = dynamic_pptr_cast<Shader>(GetBuiltinShader("Internal-BlitCopy.shader"));
        if (shader == nullptr)
        {
            // Without the built-in resources: a plain textured copy.
            copyMaterial = Ordel::Material::CreateFromShaderText(
                "Shader \"Hidden/BlitCopy\" { Properties { _MainTex (\"\", 2D) = \"white\" {} } SubShader { Pass { "
                "ZTest Always Cull Off ZWrite Off SetTexture [_MainTex] { combine texture } } } }",
                kHideAndDontSave);
            gCopyShader = copyMaterial != nullptr ? copyMaterial->GetShader() : nullptr;
        }
        else
            copyMaterial = Ordel::Material::CreateFromShader(shader, kHideAndDontSave);
    }
    BlitMaterial(source, destination, copyMaterial, -1, true);
}
