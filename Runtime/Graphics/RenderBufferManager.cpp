/*
 * Lends out render textures and takes them back for reuse through one global manager. A texture's
 * ID sits in m_Taken while it is lent and in m_Free, with its release frame, once it is returned;
 * SweepUnused destroys free ones that grow too old. Since IDs are kept instead of pointers, a
 * texture destroyed elsewhere shows up as a null lookup. InitializeRenderBufferManager must run
 * before GetRenderBufferManager is used.
 */
#include "Runtime/Graphics/RenderBufferManager.h"

#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/Word.h"

namespace
{
RenderBufferManager* s_RenderBufferManager = nullptr;

bool IsPowerOfTwoSide(int value)
{
	// 8 & 7 is 0 and passes, 6 & 5 is 4 and fails; the first test keeps out 0, which the mask
	// alone would accept.
	return value > 0 && (value & (value - 1)) == 0;
}

RenderTexture* FindRenderTexture(int instanceID)
{
	return dynamic_pptr_cast<RenderTexture>(Object::FindLoadedObject(instanceID));
}
} // namespace

void InitializeRenderBufferManager()
{
	if (s_RenderBufferManager == nullptr)
		s_RenderBufferManager = new RenderBufferManager();
}

void CleanupRenderBufferManager()
{
	delete s_RenderBufferManager;
	s_RenderBufferManager = nullptr;
}

RenderBufferManager& GetRenderBufferManager()
{
	return *s_RenderBufferManager;
}

RenderBufferManager* GetRenderBufferManagerPtr()
{
	return s_RenderBufferManager;
}

RenderBufferManager::~RenderBufferManager()
{
	Cleanup();
}

RenderTexture* RenderBufferManager::GetTemporary(int width, int height, int depthFormat, int colorFormat, bool cube,
                                                 bool scriptTemporary, int readWriteMode)
{
	// Default formats are resolved before the search, because pooled textures are compared by
	// their concrete format.
	const int defaultFormat = IsGfxDevice() ? GetGfxDevice().GetDefaultRenderTextureFormat() : kRTFormatARGB32;
	const int defaultHDR = IsGfxDevice() ? GetGfxDevice().GetDefaultHDRRenderTextureFormat() : kRTFormatARGBHalf;
	if (colorFormat == kRTFormatDefault)
		colorFormat = defaultFormat;
	else if (colorFormat == kRTFormatDefaultHDR)
		colorFormat = defaultHDR;

	bool sRGB = readWriteMode != kRWDefault ? readWriteMode == kRWsRGB : GetActiveColorSpace() == 1;
	// Mirrors SetSRGBReadWrite, which drops sRGB for this format; without it such a request would
	// never match a pooled texture.
	if (colorFormat == defaultHDR)
		sRGB = false;
	// A texture stores sRGB only while rendering is linear (SetSRGBReadWrite);
	// matching against the asked-for value would never reuse an sRGB request
	// made in gamma space.
	if (GetActiveColorSpace() != 1)
		sRGB = false;

	if (width <= 0 || height <= 0)
	{
		if (cube)
			return nullptr;
		Rectf rect;
		const RenderTargetHooks& hooks = GetRenderTargetHooks();
		if (hooks.getCurrentCameraPixelRect == nullptr || !hooks.getCurrentCameraPixelRect(rect))
			return nullptr;
		// Only -1 is replaced, each side on its own, and rounded: 1279.6 becomes 1280. Other
		// values below 1 are rejected further down.
		if (width == -1)
			width = (int)(rect.width + 0.5f);
		if (height == -1)
			height = (int)(rect.height + 0.5f);
		if (width <= 0 || height <= 0)
			return nullptr;
	}
	if (cube && (!IsPowerOfTwoSide(width) || width != height))
		return nullptr;

	for (std::vector<FreeEntry>::iterator it = m_Free.begin(); it != m_Free.end(); ++it)
	{
		RenderTexture* texture = FindRenderTexture(it->instanceID);
		if (texture == nullptr || texture->GetDepthFormat() != depthFormat || texture->GetColorFormat() != colorFormat ||
			texture->GetIsCubemap() != cube || texture->GetSRGBReadWrite() != sRGB || texture->GetWidth() != width ||
			texture->GetHeight() != height)
			continue;
		// The erase invalidates the iterator, which is fine only because this branch returns
		// before the loop advances.
		m_Free.erase(it);
		m_Taken.insert(texture->GetInstanceID());
		// Clears the sampler settings left by the previous user.
		texture->GetSettings().Reset();
		texture->GetSettings().m_WrapMode = kTexWrapClamp;
		texture->SetIsScriptTemporary(scriptTemporary);
		if (scriptTemporary && IsGfxDevice())
		{
			RenderSurfaceHandle color = texture->GetColorSurfaceHandle();
			RenderSurfaceHandle depth = texture->GetDepthSurfaceHandle();
			if (color.IsValid())
				GetGfxDevice().DiscardContents(color);
			if (depth.IsValid())
				GetGfxDevice().DiscardContents(depth);
		}
		return texture;
	}

	++m_CreationCount;
	RenderTexture* texture = AllocateRuntimeInstanceID(NewObject<RenderTexture>(kMemRenderTexture));
	texture->Reset();
	texture->SetHideFlags(kDontSave);
	texture->SetName(Format("TempBuffer %d", m_CreationCount).c_str());
	texture->SetWidth(width);
	texture->SetHeight(height);
	// The colour format must be set before the sRGB flag, whose setter looks at it.
	texture->SetColorFormat(colorFormat);
	texture->SetDepthFormat(depthFormat);
	texture->SetCubemap(cube);
	texture->SetSRGBReadWrite(sRGB);
	texture->SetIsScriptTemporary(scriptTemporary);
	texture->PostLoad(kPostLoadCreated);
	m_Taken.insert(texture->GetInstanceID());
	return texture;
}

void RenderBufferManager::ReleaseTemporary(RenderTexture* texture)
{
	if (texture == nullptr)
		return;
	// A second release of the same texture ends here, so an ID cannot enter m_Free twice.
	std::set<int>::iterator taken = m_Taken.find(texture->GetInstanceID());
	if (taken == m_Taken.end())
	{
		ReportMessage("Attempting to release RenderTexture that were not gotten as a temp buffer", 0,
		              "Runtime/Graphics/RenderBufferManager", __LINE__, kError, texture->GetInstanceID());
		return;
	}
	m_Taken.erase(taken);
	FreeEntry entry = { m_CurrentFrame, texture->GetInstanceID() };
	m_Free.push_back(entry);
}

void RenderBufferManager::SweepUnused()
{
	++m_CurrentFrame;
	size_t kept = 0;
	for (size_t i = 0; i < m_Free.size(); ++i)
	{
		const FreeEntry& entry = m_Free[i];
		// A texture released at frame 10 survives the sweep that reaches 25 and goes at 26. A
		// stamp ahead of the counter also counts as stale.
		if (m_CurrentFrame - entry.frame > kFramesToKeep || entry.frame > m_CurrentFrame)
			DestroySingleObject(FindRenderTexture(entry.instanceID));
		else
			m_Free[kept++] = entry;
	}
	m_Free.resize(kept);
}

void RenderBufferManager::Cleanup()
{
	// Both containers are emptied before anything is destroyed, so code reached from a destructor
	// sees an empty pool and cannot disturb these loops.
	std::set<int> taken;
	taken.swap(m_Taken);
	std::vector<FreeEntry> free;
	free.swap(m_Free);
	for (int id : taken)
		DestroySingleObject(FindRenderTexture(id));
	for (const FreeEntry& entry : free)
		DestroySingleObject(FindRenderTexture(entry.instanceID));
}
