/*
 * Manages the device surfaces behind a render texture and switches rendering between textures and
 * the back buffer. Size and format are set while no surfaces exist; Create checks them against the
 * device and makes the surfaces, and Release destroys them. SetActive creates surfaces on demand
 * and falls back to the back buffer when that fails. PostLoad links textures into a shared list
 * that the static functions walk. The statistics get the same computed byte count added on
 * creation and subtracted on release, so the fields behind it must stay fixed in between.
 */
#include "Runtime/Graphics/RenderTexture.h"

#include "Runtime/BaseClasses/ObjectSerialize.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/ShaderProperties/PropertySheet.h"
#include "Runtime/Utilities/LogAssert.h"

#include <algorithm>

namespace
{
const char* const kSourcePath = "Runtime/Graphics/RenderTexture";

List<RenderTexture>& RenderTextureList()
{
	// Built on first use, so the list exists whenever the first texture is linked, even during
	// static initialisation.
	static List<RenderTexture> list;
	return list;
}

RenderTargetHooks s_Hooks = { nullptr, nullptr };

void RTError(const char* message, const Object* context, int line)
{
	ReportMessage(message, 0, kSourcePath, line, kError, context ? context->GetInstanceID() : 0);
}

bool IsPowerOfTwoSide(int value)
{
	return value > 0 && (value & (value - 1)) == 0;
}

bool IsFormatSupported(int colorFormat)
{
	// The range test comes first because the format then indexes the array.
	return colorFormat >= 0 && colorFormat < kRTFormatCount && gGraphicsCaps.supportsRenderTextureFormat[colorFormat];
}

int DepthBytesPerPixel(int depthFormat)
{
	return depthFormat == kDepthFormat16 ? 2 : depthFormat == kDepthFormat24 ? 4 : 0;
}

// Both GL devices generate mip maps of render targets (glGenerateMipmap and
// GL_GENERATE_MIPMAP).
const bool kDeviceGeneratesMipMaps = true;
} // namespace

void SetRenderTargetHooks(const RenderTargetHooks& hooks)
{
	s_Hooks = hooks;
}

const RenderTargetHooks& GetRenderTargetHooks()
{
	return s_Hooks;
}

int GetRenderTextureColorBytesPerPixel(int colorFormat)
{
	switch (colorFormat)
	{
	// Native depth and shadow formats count nothing here, since Create puts them in the depth
	// surface, which is counted separately.
	case kRTFormatDepth: return gGraphicsCaps.hasNativeDepthTexture ? 0 : 4;
	case kRTFormatShadowMap: return gGraphicsCaps.hasNativeShadowMap ? 0 : 4;
	case kRTFormatARGBHalf:
	case kRTFormatDefaultHDR:
	case kRTFormatARGB64: return 8;
	case kRTFormatRGB565:
	case kRTFormatARGB4444:
	case kRTFormatARGB1555: return 2;
	default: return 4;
	}
}

int ComputeRenderTextureMemorySize(int width, int height, int colorFormat, int depthFormat, bool cube, bool mipMap)
{
	// Computed in 64 bits and capped at the end: 16384 x 16384 at 8 bytes is 2147483648, one more
	// than an int can hold.
	long long color = (long long)width * height * GetRenderTextureColorBytesPerPixel(colorFormat);
	if (cube)
		color *= 6;
	// The smaller mip levels add 1/4 + 1/16 and so on, about a third. 256 x 256 at 4 bytes is
	// 262144, and with mip maps 349525.
	if (mipMap && kDeviceGeneratesMipMaps)
		color += color / 3;
	// Depth is counted once, without faces or mip levels.
	const long long total = color + (long long)width * height * DepthBytesPerPixel(depthFormat);
	return (int)std::min<long long>(total, 0x7FFFFFFF);
}

// The secondary texture ID is held for the object's whole life, though only a sampled depth
// surface uses it. The list node is not linked until PostLoad.
RenderTexture::RenderTexture(MemLabelId label, ObjectCreationMode mode)
	: Texture(label, mode)
	, m_Width(256)
	, m_Height(256)
	, m_ColorFormat(kRTFormatARGB32)
	, m_DepthFormat(kDepthFormat24)
	, m_IsCubemap(false)
	, m_MipMap(false)
	, m_SRGB(false)
	, m_DepthIsTexture(false)
	, m_ScriptTemporary(false)
	, m_SecondaryTexID(GfxDevice::CreateTextureID())
	, m_RenderTexturesNode(this)
{
	m_TextureSettings.m_WrapMode = kTexWrapClamp;
}

RenderTexture::~RenderTexture()
{
	// Surfaces go before the ID is freed, because the depth surface may be built on it.
	Release();
	m_RenderTexturesNode.RemoveFromList();
	GfxDevice::FreeTextureID(m_SecondaryTexID);
}

void RenderTexture::Reset()
{
	Super::Reset();
	m_TextureSettings.Reset();
	m_TextureSettings.m_WrapMode = kTexWrapClamp;
}

template<class TransferFunction>
void RenderTexture::Transfer(TransferFunction& transfer)
{
	Super::Transfer(transfer);
	transfer.Transfer(m_Width, "m_Width");
	transfer.Transfer(m_Height, "m_Height");
	transfer.Transfer(m_DepthFormat, "m_DepthFormat");
	transfer.Transfer(m_ColorFormat, "m_ColorFormat");
	transfer.Transfer(m_IsCubemap, "m_IsCubemap");
	transfer.Transfer(m_MipMap, "m_MipMap");
	transfer.Transfer(m_SRGB, "m_SRGB");
	transfer.Align();
	transfer.Transfer(m_TextureSettings, "m_TextureSettings");
}

void RenderTexture::PostLoad(int mode)
{
	Super::PostLoad(mode);
	// Loaded values are repaired here instead of being refused, so a stored size of 0 becomes 1.
	m_Width = std::max(m_Width, 1);
	m_Height = std::max(m_Height, 1);
	const bool depthFormat = IsDepthRenderTextureFormat(m_ColorFormat);
	if (depthFormat)
		m_MipMap = false;
	// A 256 x 128 cube map becomes 256 x 256. This has to come before the power-of-two test, which
	// reads the height.
	if (m_IsCubemap)
		m_Height = m_Width;
	const bool powerOfTwo = IsPowerOfTwoSide(m_Width) && IsPowerOfTwoSide(m_Height);
	// Repeat is given up for sizes such as 100 x 64, while other wrap modes are kept unless the
	// format is a depth one.
	if ((!powerOfTwo && m_TextureSettings.m_WrapMode == kTexWrapRepeat) || depthFormat)
		m_TextureSettings.m_WrapMode = kTexWrapClamp;
	// PostLoad can run more than once on a texture; the check keeps its node from being linked
	// again.
	if (!m_RenderTexturesNode.IsInList())
		RenderTextureList().PushBack(m_RenderTexturesNode);
	UpdateTexelSize();
}

void RenderTexture::UpdateTexelSize()
{
	SetUVScale(1.0f, 1.0f);
	// The setters store sizes unchecked, so a zero side is possible here and must not be divided
	// by.
	if (m_Width != 0 && m_Height != 0)
		SetTexelSize(1.0f / (float)m_Width, 1.0f / (float)m_Height);
}

int RenderTexture::GetRuntimeMemorySize() const
{
	// Computed from the fields, so the figure is the same whether or not the surfaces exist at the
	// moment.
	return Super::GetRuntimeMemorySize() + ComputeRenderTextureMemorySize(m_Width, m_Height, m_ColorFormat, m_DepthFormat, m_IsCubemap, m_MipMap);
}

bool RenderTexture::IsAvailable()
{
	return IsGfxDevice() && gGraphicsCaps.hasRenderToTexture;
}

// Leaves the frame statistics alone: the caller must subtract the byte count itself, before the
// size fields change.
void RenderTexture::DestroySurfaces()
{
	GfxDevice& device = GetGfxDevice();
	if (m_ColorHandle.IsValid())
		device.DestroyRenderSurface(m_ColorHandle);
	if (m_DepthHandle.IsValid())
		device.DestroyRenderSurface(m_DepthHandle);
	m_ColorHandle.Reset();
	m_DepthHandle.Reset();
	m_DepthIsTexture = false;
}

bool RenderTexture::Create()
{
	if (!IsAvailable())
		return false;
	GfxDevice& device = GetGfxDevice();
	if (IsCreated())
	{
		// Subtracted while the fields still describe the old surfaces; the halving below may
		// change the size.
		device.GetFrameStats().ChangeRenderTextureBytes(-ComputeRenderTextureMemorySize(m_Width, m_Height, m_ColorFormat, m_DepthFormat, m_IsCubemap, m_MipMap));
		DestroySurfaces();
	}

	if (m_Width <= 0 || m_Height <= 0)
	{
		RTError("RenderTexture.Create failed: width & height must be larger than 0", this, __LINE__);
		return false;
	}
	if (m_IsCubemap && (!IsPowerOfTwoSide(m_Width) || m_Width != m_Height))
	{
		RTError("RenderTexture.Create failed: cube maps must be power of two and width must match height", this, __LINE__);
		return false;
	}
	if (!device.IsRenderTargetSizeSupported(m_Width, m_Height))
	{
		// Only power-of-two sizes are shrunk to fit; others are refused.
		if (!IsPowerOfTwoSide(m_Width) || !IsPowerOfTwoSide(m_Height))
		{
			RTError("RenderTexture.Create failed: requested size is too large.", this, __LINE__);
			return false;
		}
		if (gGraphicsCaps.maxRenderTextureSize <= 3)
		{
			RTError("RenderTexture.Create failed: maxRenderTextureSize is too small", this, __LINE__);
			return false;
		}
		// Both sides halve together but stop at 4. If 2048 is the largest supported side, 8192 x
		// 1024 goes to 4096 x 512 and then 2048 x 256. The reduced size stays in the fields, so
		// later readers see it instead of the requested one.
		while (!device.IsRenderTargetSizeSupported(m_Width, m_Height) && (m_Width > 4 || m_Height > 4))
		{
			m_Width = std::max(4, m_Width / 2);
			m_Height = std::max(4, m_Height / 2);
		}
	}
	if (!IsFormatSupported(m_ColorFormat))
	{
		RTError("RenderTexture.Create failed: format unsupported.", this, __LINE__);
		return false;
	}
	const bool powerOfTwo = IsPowerOfTwoSide(m_Width) && IsPowerOfTwoSide(m_Height);
	if (!powerOfTwo && gGraphicsCaps.npotRestriction == 0)
	{
		RTError("RenderTexture.Create failed: non-power-of-two sizes not supported.", this, __LINE__);
		return false;
	}
	const bool depthColorFormat = IsDepthRenderTextureFormat(m_ColorFormat);
	if (m_IsCubemap && (!gGraphicsCaps.hasRenderToCubemap || !gGraphicsCaps.hasCubeTexture || depthColorFormat))
	{
		RTError("RenderTexture.Create failed: cubemap not supported.", this, __LINE__);
		return false;
	}

	TextureID colorTexture = m_TexID;
	TextureID depthTexture = 0;
	const bool nativeDepth = (m_ColorFormat == kRTFormatDepth && gGraphicsCaps.hasNativeDepthTexture) ||
		(m_ColorFormat == kRTFormatShadowMap && gGraphicsCaps.hasNativeShadowMap);
	// The main texture ID goes to whichever surface holds the data to be sampled: the depth
	// surface for native depth formats, the colour surface otherwise.
	if (nativeDepth)
	{
		colorTexture = 0;
		depthTexture = m_TexID;
	}
	else if (!m_IsCubemap && m_DepthFormat != kDepthFormatNone && gGraphicsCaps.hasStencilInDepthTexture)
	{
		depthTexture = m_SecondaryTexID;
		m_DepthIsTexture = true;
	}

	int colorFlags = 0;
	if (m_IsCubemap)
		colorFlags |= kSurfaceCreateCubemap;
	if (m_MipMap && kDeviceGeneratesMipMaps && powerOfTwo)
		colorFlags |= kSurfaceCreateMipmap;
	if (m_SRGB)
		colorFlags |= kSurfaceCreateSRGB;
	m_ColorHandle = device.CreateRenderColorSurface(colorTexture, m_Width, m_Height, m_ColorFormat, colorFlags);
	m_DepthHandle = device.CreateRenderDepthSurface(depthTexture, m_Width, m_Height, m_DepthFormat,
	                                                m_ColorFormat == kRTFormatShadowMap ? 8 : 0);
	// One valid surface is enough to carry on, which is why later code tests each handle
	// separately.
	if (!m_ColorHandle.IsValid() && !m_DepthHandle.IsValid())
	{
		m_DepthIsTexture = false;
		RTError("RenderTexture.Create failed", this, __LINE__);
		return false;
	}

	// Uses the size after any halving, so Release subtracts the same amount.
	device.GetFrameStats().ChangeRenderTextureBytes(ComputeRenderTextureMemorySize(m_Width, m_Height, m_ColorFormat, m_DepthFormat, m_IsCubemap, m_MipMap));
	if (m_ScriptTemporary)
	{
		if (m_ColorHandle.IsValid())
			device.SetSurfaceFlags(m_ColorHandle, 2);
		if (m_DepthHandle.IsValid())
			device.SetSurfaceFlags(m_DepthHandle, 2);
	}
	m_ColorSpace = m_SRGB ? 1 : 0;
	// Runs once m_DepthIsTexture and the colour space are settled, since both affect how the
	// settings are applied. The texel size follows because the size may have shrunk.
	ApplySettings();
	UpdateTexelSize();
	return true;
}

void RenderTexture::Release()
{
	// Without a device there is nothing to destroy the surfaces with, so the handles are just
	// forgotten. The destructor can therefore run after the device is gone.
	if (!IsGfxDevice())
	{
		m_ColorHandle.Reset();
		m_DepthHandle.Reset();
		return;
	}
	GfxDevice& device = GetGfxDevice();
	if (device.GetActiveRenderTexture() == this)
	{
		RTError("Releasing render texture that is set to be RenderTexture.active!", this, __LINE__);
		// The device must not keep destroyed surfaces bound.
		BindBackBuffer(kFlagDontSetViewport);
	}
	if (IsCreated())
	{
		device.GetFrameStats().ChangeRenderTextureBytes(-ComputeRenderTextureMemorySize(m_Width, m_Height, m_ColorFormat, m_DepthFormat, m_IsCubemap, m_MipMap));
		DestroySurfaces();
	}
}

void RenderTexture::ApplySettings()
{
	if (!IsGfxDevice())
		return;
	// Works on a copy, so turning anisotropy off for depth leaves the texture's stored settings as
	// they were.
	GLTextureSettings settings = m_TextureSettings;
	if (IsDepthRenderTextureFormat(m_ColorFormat) || m_DepthIsTexture)
		settings.m_Aniso = 0;
	settings.Apply(m_TexID, GetDimension(), m_MipMap, GetSRGBFlag());
	if (m_DepthIsTexture)
		settings.Apply(m_SecondaryTexID, kTexDim2D, false, false);
	NotifyMipBiasChanged();
}

void RenderTexture::SetWidth(int width)
{
	if (IsCreated())
	{
		RTError("Resizing of render texture that is loaded not supported!", this, __LINE__);
		return;
	}
	// Any value is accepted here; PostLoad raises it to at least 1, and Create refuses what is
	// still not positive.
	m_Width = width;
	UpdateTexelSize();
}

void RenderTexture::SetHeight(int height)
{
	if (IsCreated())
	{
		RTError("Resizing of render texture that is loaded not supported!", this, __LINE__);
		return;
	}
	m_Height = height;
	UpdateTexelSize();
}

void RenderTexture::SetColorFormat(int format)
{
	if (IsCreated())
	{
		RTError("Changing format of render texture that is loaded not supported!", this, __LINE__);
		return;
	}
	// The default is resolved to a concrete format now if there is a device; otherwise the
	// placeholder is stored.
	if (format == kRTFormatDefault && IsGfxDevice())
		format = GetGfxDevice().GetDefaultRenderTextureFormat();
	m_ColorFormat = format;
	if (IsDepthRenderTextureFormat(format))
		m_TextureSettings.m_Aniso = 0;
}

void RenderTexture::SetDepthFormat(int format)
{
	if (IsCreated())
	{
		RTError("Setting depth of render texture that is loaded not supported!", this, __LINE__);
		return;
	}
	m_DepthFormat = format;
}

void RenderTexture::SetSRGBReadWrite(bool sRGB)
{
	if (IsCreated())
	{
		RTError("Changing srgb mode of render texture that is loaded not supported!", this, __LINE__);
		return;
	}
	const int hdr = IsGfxDevice() ? GetGfxDevice().GetDefaultHDRRenderTextureFormat() : kRTFormatARGBHalf;
	// The request is dropped in gamma space and for the default HDR format. It is judged against
	// the colour format set so far, so that has to be set first.
	m_SRGB = sRGB && GetActiveColorSpace() == 1 && m_ColorFormat != hdr;
}

void RenderTexture::SetCubemap(bool cube)
{
	if (IsCreated())
	{
		RTError("Setting cubemap mode of render texture that is loaded not supported!", this, __LINE__);
		return;
	}
	m_IsCubemap = cube;
}

bool RenderTexture::BindBackBuffer(int flags)
{
	GfxDevice& device = GetGfxDevice();
	// The old surfaces are read before the switch, which replaces them; they decide whether
	// anything changed.
	const RenderSurfaceHandle oldColor = device.GetActiveRenderColorSurface();
	const RenderSurfaceHandle oldDepth = device.GetActiveRenderDepthSurface();
	const RenderSurfaceHandle none;
	device.SetRenderTargets(1, &none, none, 0);
	const bool wasTexture = device.GetActiveRenderTexture() != nullptr;
	// False means the back buffer was already bound, and the viewport is then left alone.
	if (!wasTexture && !oldColor.IsValid() && !oldDepth.IsValid())
		return false;
	device.SetActiveRenderTexture(nullptr);
	if (!(flags & kFlagDontSetViewport) && s_Hooks.getScreenViewport)
	{
		int viewport[4];
		if (s_Hooks.getScreenViewport(viewport))
			device.SetViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
	}
	device.SetProjectionFlipped(false);
	return true;
}

bool RenderTexture::SetRenderTargets(int cubeFace, int flags)
{
	GfxDevice& device = GetGfxDevice();
	const RenderSurfaceHandle oldColor = device.GetActiveRenderColorSurface();
	const RenderSurfaceHandle oldDepth = device.GetActiveRenderDepthSurface();
	device.SetRenderTargets(1, &m_ColorHandle, m_DepthHandle, cubeFace);
	// The device has been given the targets by now, even when nothing differs. The cube face is
	// not compared, so moving to another face of the bound cube map returns false and keeps the
	// viewport.
	if (m_ColorHandle == oldColor && m_DepthHandle == oldDepth && m_ColorHandle.IsValid() && device.GetActiveRenderTexture() == this)
		return false;
	device.SetActiveRenderTexture(this);
	if (!(flags & kFlagDontSetViewport))
		device.SetViewport(0, 0, m_Width, m_Height);
	device.SetProjectionFlipped(!device.UsesOpenGLTextureCoords());
	return true;
}

bool RenderTexture::SetActive(RenderTexture* texture, int cubeFace, int flags)
{
	if (!IsGfxDevice())
		return false;
	// A null texture or a failed Create binds the back buffer, so true means that the target
	// changed, not that the requested texture is bound. GetActive tells which one is.
	if (!IsAvailable() || texture == nullptr)
		return BindBackBuffer(flags);
	if (!texture->IsCreated() && !texture->Create())
		return BindBackBuffer(flags);
	return texture->SetRenderTargets(cubeFace, flags);
}

RenderTexture* RenderTexture::GetActive()
{
	return IsGfxDevice() ? static_cast<RenderTexture*>(GetGfxDevice().GetActiveRenderTexture()) : nullptr;
}

void RenderTexture::ReleaseAllDeviceResources()
{
	if (!IsGfxDevice())
		return;
	// Unbinding first keeps Release from finding its texture active and reporting an error. The
	// textures stay in the list with their fields intact, so SetActive can create them again.
	BindBackBuffer(kFlagDontSetViewport);
	for (ListNode<RenderTexture>& node : RenderTextureList())
		node->Release();
}

// Counts linked textures, including those without surfaces at the moment.
int RenderTexture::GetLiveCount()
{
	int count = 0;
	for (ListNode<RenderTexture>& node : RenderTextureList())
	{
		(void)node;
		++count;
	}
	return count;
}

void RenderTexture::GrabPixels(int x, int y, int width, int height)
{
	if (!IsCreated() && !Create())
		return;
	if (!m_ColorHandle.IsValid())
		return;
	// Clips the rectangle to the texture: x -10 with width 100 becomes x 0 with width 90, and on a
	// texture 64 wide the width ends at 64. Moving x without shortening the width would shift the
	// right edge.
	if (x < 0)
	{
		width += x;
		x = 0;
	}
	if (y < 0)
	{
		height += y;
		y = 0;
	}
	width = std::min(width, m_Width - x);
	height = std::min(height, m_Height - y);
	if (width <= 0 || height <= 0)
		return;
	GetGfxDevice().GrabIntoRenderTexture(m_ColorHandle, m_DepthHandle, x, y, width, height);
}

void RenderTexture::SetGlobalShaderProperty(const char* name)
{
	ShaderLang::PropertySheet* global = ShaderLang::GetGlobalProperties();
	if (global == nullptr || name == nullptr)
		return;
	global->SetTexture(FastPropertyName::InternName(name), m_TexID, GetDimension(), m_Width, m_Height, GetUVScaleX(), GetUVScaleY());
}

void RenderTexture::SetSRGBWriteForTarget(const RenderTexture* texture)
{
	if (!IsGfxDevice())
		return;
	// A null texture, meaning the back buffer, turns sRGB writing off. The colour space is tested
	// again because m_SRGB can also come from loaded data, which bypasses the setter.
	GetGfxDevice().SetSRGBWrite(GetActiveColorSpace() == 1 && texture != nullptr && texture->m_SRGB);
}

IMPLEMENT_CLASS(RenderTexture)
IMPLEMENT_OBJECT_SERIALIZE(RenderTexture)
