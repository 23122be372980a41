#pragma once

// Textures the device renders into: a colour surface and a depth surface made
// through the graphics device when the texture is created (explicitly or when
// it is first made active). Its shape can change only while it has no surfaces.

#include "Runtime/GfxDevice/RenderSurface.h"
#include "Runtime/Graphics/Texture.h"
#include "Runtime/Math/Rect.h"
#include "Runtime/Utilities/LinkedList.h"

enum { CLASS_RenderTexture = 84 };

class RenderTexture : public Texture
{
	REGISTER_DERIVED_CLASS(RenderTexture, Texture)
	DECLARE_OBJECT_SERIALIZE(RenderTexture)

	// Flags of SetActive.
	enum
	{
		kFlagDontSetViewport = 1 << 0,
		kFlagDontRestoreColor = 1 << 1,
		kFlagDontRestoreDepth = 1 << 2,
		kFlagForceResolve = 1 << 3
	};

	RenderTexture(MemLabelId label, ObjectCreationMode mode);
	~RenderTexture() override;

	void Reset() override;
	void PostLoad(int mode) override;
	int GetRuntimeMemorySize() const override;

	int GetDimension() const override { return m_IsCubemap ? kTexDimCUBE : kTexDim2D; }
	bool ExtractImage(const ImageView&, int = 0) const override { return false; }
	int GetDataWidth() const override { return m_Width; }
	int GetDataHeight() const override { return m_Height; }
	bool HasMipMap() const override { return m_MipMap; }
	void ApplySettings() override;
	void ReloadToGfxDevice() override {}

	// True when the device can render into textures.
	static bool IsAvailable();

	bool Create();
	void Release();
	bool IsCreated() const { return m_ColorHandle.IsValid() || m_DepthHandle.IsValid(); }

	// Makes the texture (or the back buffer for null) the render target; a
	// texture without surfaces is created first, and binds the back buffer
	// when that fails.
	static bool SetActive(RenderTexture* texture, int cubeFace = 0, int flags = 0);
	static RenderTexture* GetActive();
	// Binds the back buffer and releases the surfaces of every render texture
	// (device loss); they are made again when next made active.
	static void ReleaseAllDeviceResources();
	// Every render texture that has passed its post-load step.
	static int GetLiveCount();

	void SetWidth(int width);
	int GetWidth() const { return m_Width; }
	void SetHeight(int height);
	int GetHeight() const { return m_Height; }
	void SetColorFormat(int format);
	int GetColorFormat() const { return m_ColorFormat; }
	void SetDepthFormat(int format);
	int GetDepthFormat() const { return m_DepthFormat; }
	void SetSRGBReadWrite(bool sRGB);
	bool GetSRGBReadWrite() const { return m_SRGB; }
	void SetCubemap(bool cube);
	bool GetIsCubemap() const { return m_IsCubemap; }
	void SetMipMap(bool mipMap) { m_MipMap = mipMap; }

	void SetIsScriptTemporary(bool value) { m_ScriptTemporary = value; }
	bool IsScriptTemporary() const { return m_ScriptTemporary; }

	RenderSurfaceHandle GetColorSurfaceHandle() const { return m_ColorHandle; }
	RenderSurfaceHandle GetDepthSurfaceHandle() const { return m_DepthHandle; }
	TextureID GetSecondaryTextureID() const { return m_SecondaryTexID; }
	bool HasDepthTexture() const { return m_DepthIsTexture; }

	// Copies a rectangle of the current render target into the texture.
	void GrabPixels(int x, int y, int width, int height);
	// Sets the named texture of the global property sheet to this texture.
	void SetGlobalShaderProperty(const char* name);
	// sRGB writes on when rendering is linear and the texture (if any) is sRGB.
	static void SetSRGBWriteForTarget(const RenderTexture* texture);

	void UpdateTexelSize();

private:
	bool SetRenderTargets(int cubeFace, int flags);
	static bool BindBackBuffer(int flags);
	void DestroySurfaces();

	int m_Width;
	int m_Height;
	int m_ColorFormat;
	int m_DepthFormat;
	bool m_IsCubemap;
	bool m_MipMap;
	bool m_SRGB;
	bool m_DepthIsTexture;
	bool m_ScriptTemporary;
	TextureID m_SecondaryTexID;
	RenderSurfaceHandle m_ColorHandle;
	RenderSurfaceHandle m_DepthHandle;
	ListNode<RenderTexture> m_RenderTexturesNode;
};

// Bytes of colour (times 6 for a cube, plus a third for mip maps) and depth.
int ComputeRenderTextureMemorySize(int width, int height, int colorFormat, int depthFormat, bool cube, bool mipMap);
int GetRenderTextureColorBytesPerPixel(int colorFormat);

// What render textures need of the cameras and the render manager: the pixel
// rectangle of the current camera (false without one) and the screen
// rectangle the back buffer is drawn in. Installed by the render manager.
struct RenderTargetHooks
{
	bool (*getCurrentCameraPixelRect)(Rectf& rect);
	bool (*getScreenViewport)(int viewport[4]);
};
void SetRenderTargetHooks(const RenderTargetHooks& hooks);
const RenderTargetHooks& GetRenderTargetHooks();
