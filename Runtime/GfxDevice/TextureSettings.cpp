/*
 * Turns a texture's own sampling settings into what the device receives, and holds the global
 * anisotropy mode, its limits and the master texture limit. A new mode or texture limit is stored
 * before any hook runs, so that code called by the hook reads the new value. Setting the current
 * mode or limit again does nothing.
 */
#include "Runtime/GfxDevice/TextureSettings.h"

#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Utilities/LogAssert.h"

#include <algorithm>

int gUserMinAniso = 1;
int gUserMaxAniso = 16;

namespace
{
// Must agree with the starting limits 1 and 16, since setting this mode again returns before
// touching them.
int s_AnisoMode = kTexAnisoEnable;
int s_MasterTextureLimit = 0;
TextureWalkFunc s_ApplyAllSettings = nullptr;
TextureWalkFunc s_ReloadAllTextures = nullptr;
} // namespace

void GLTextureSettings::Reset()
{
	m_FilterMode = kTexFilterBilinear;
	m_Aniso = 1;
	m_MipBias = 0.0f;
	m_WrapMode = kTexWrapRepeat;
}

void GLTextureSettings::Validate()
{
	m_FilterMode = std::clamp(m_FilterMode, 0, 2);
	m_WrapMode = std::clamp(m_WrapMode, 0, 1);
}

int GLTextureSettings::GetEffectiveAniso() const
{
	if (m_Aniso == 0 || m_FilterMode == kTexFilterNearest)
		return 1;
	// The upper limit is applied last and wins if the two cross. With limits 9 and 16, a level of
	// 4 becomes 9 and 40 becomes 16.
	return std::min(std::max(m_Aniso, gUserMinAniso), gUserMaxAniso);
}

void GLTextureSettings::Apply(int textureID, int dimension, bool hasMipMap, bool sRGB) const
{
	GetGfxDevice().SetTextureParams(textureID, (TextureDimension)dimension, (TextureFilterMode)m_FilterMode,
		(TextureWrapMode)m_WrapMode, GetEffectiveAniso(), hasMipMap, sRGB);
}

// Stores the values before checking them, so an out-of-range limit is reported and still takes
// effect.
void SetAnisoLimits(int minAniso, int maxAniso)
{
	gUserMinAniso = minAniso;
	gUserMaxAniso = maxAniso;
	if (minAniso <= 0)
		ReportMessage("gUserMinAniso < 1", 0, "Runtime/Graphics/TextureSettings", __LINE__, kError);
	if (maxAniso > 16)
		ReportMessage("gUserMaxAniso > 16", 0, "Runtime/Graphics/TextureSettings", __LINE__, kError);
}

void SetGlobalAnisotropicFiltering(int mode)
{
	if (mode == s_AnisoMode)
		return;
	s_AnisoMode = mode;
	if (mode == kTexAnisoDisable)
		SetAnisoLimits(1, 1);
	else if (mode == kTexAnisoForceEnable)
		SetAnisoLimits(9, 16);
	else
		SetAnisoLimits(1, 16);
	if (s_ApplyAllSettings)
		s_ApplyAllSettings();
}

int GetGlobalAnisotropicFiltering()
{
	return s_AnisoMode;
}

void SetMasterTextureLimit(int limit, bool reupload)
{
	// An unchanged limit returns here even when reupload is true; to force a reload, call
	// ReloadAllTexturesToGfxDevice.
	if (limit == s_MasterTextureLimit)
		return;
	s_MasterTextureLimit = limit;
	if (reupload)
		ReloadAllTexturesToGfxDevice();
}

int GetMasterTextureLimit()
{
	return s_MasterTextureLimit;
}

void SetTextureWalkHooks(TextureWalkFunc applyAllSettings, TextureWalkFunc reloadAllTextures)
{
	s_ApplyAllSettings = applyAllSettings;
	s_ReloadAllTextures = reloadAllTextures;
}

void ReloadAllTexturesToGfxDevice()
{
	if (s_ReloadAllTextures)
		s_ReloadAllTextures();
}
