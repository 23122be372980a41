#pragma once

// Image filters: behaviours on a camera's game object that post-process its
// image ("OnRenderImage" (source, destination)). The camera renders into a
// temporary texture and each filter reads the previous result and writes the
// next; the last filter writes where the camera would have drawn without
// filters: its target texture, or the screen when it has none.

#include "Runtime/Serialize/SerializeTypes.h"
#include "Runtime/Utilities/dynamic_array.h"

class Behaviour;
class Camera;
class RenderTexture;
class Texture;
namespace Ordel
{
class Material;
}

typedef void (*ImageFilterCallback)(Behaviour& behaviour, RenderTexture* source, RenderTexture* destination);

struct ImageFilter
{
    Behaviour* behaviour;
    ImageFilterCallback callback;
    UInt8 transformsToLDR;
    UInt8 opaque;
};

class ImageFilters
{
public:
    ImageFilters();
    ~ImageFilters();

    // Ordered by the behaviour's position among its game object's components.
    void AddFilter(const ImageFilter& filter);
    void RemoveFilter(Behaviour* behaviour, ImageFilterCallback callback);
    bool IsEmpty() const { return m_OpaqueFilters.empty() && m_FinalFilters.empty(); }
    bool HasFinalFilters() const { return !m_FinalFilters.empty(); }

    void Prepare(bool needsTextures, bool hdr);
    RenderTexture* GetFilterSource(bool needsTextures, bool grabbed) const;
    // Runs one stage; returns the render texture that holds the image afterwards.
    void DoRender(Camera& camera, RenderTexture* finalDestination, bool opaqueStage);
    void ReleaseTextures();
    RenderTexture* GetCurrentTarget() const { return m_CurrentTarget; }
    RenderTexture* GetTextureA() const { return m_TextureA; }

private:
    dynamic_array<ImageFilter> m_OpaqueFilters;
    dynamic_array<ImageFilter> m_FinalFilters;
    RenderTexture* m_TextureA;
    RenderTexture* m_TextureB;
    RenderTexture* m_CurrentTarget;
    bool m_HDR;
};

// Blits. The source (any texture; null for none) is bound as the material's
// "_MainTex". Pass -1 draws every pass of the material.
void BlitMaterial(Texture* source, RenderTexture* destination, Ordel::Material* material, int pass, bool setTarget);
void BlitCopy(Texture* source, RenderTexture* destination);
// Frees the copy material (graphics shutdown; it holds device state).
void CleanupBlitMaterials();
// The render texture a running filter chain reads from / ends in (null outside a chain).
RenderTexture* GetImageFilterSource();
RenderTexture* GetImageFilterDestination();
void SetRenderTargetForBlit(RenderTexture* destination);
