#pragma once

// Sampling settings of one texture and the global texture quality controls
// (the anisotropy clamp and the master texture limit).

enum TextureFilterMode
{
	kTexFilterNearest = 0,
	kTexFilterBilinear = 1,
	kTexFilterTrilinear = 2
};

enum TextureWrapMode
{
	kTexWrapRepeat = 0,
	kTexWrapClamp = 1
};

enum AnisotropicFilteringMode
{
	kTexAnisoDisable = 0,
	kTexAnisoEnable = 1,
	kTexAnisoForceEnable = 2
};

struct GLTextureSettings
{
	int m_FilterMode;
	int m_Aniso;
	float m_MipBias;
	int m_WrapMode;

	GLTextureSettings() { Reset(); }

	void Reset();
	// Clamps filter and wrap modes read from data into their ranges.
	void Validate();
	// The anisotropy level that reaches the device: 1 for point filtering or
	// a level of 0, else the level clamped to the global limits.
	int GetEffectiveAniso() const;
	// Sends the settings to the device texture.
	void Apply(int textureID, int dimension, bool hasMipMap, bool sRGB) const;
};

extern int gUserMinAniso;
extern int gUserMaxAniso;

void SetAnisoLimits(int minAniso, int maxAniso);

// The mode chooses the limits; when it changes, every texture applies its
// settings again through the hook the texture code installs.
void SetGlobalAnisotropicFiltering(int mode);
int GetGlobalAnisotropicFiltering();

// Number of top mip levels dropped at upload; with reupload every texture is
// put on the device again through the reload hook.
void SetMasterTextureLimit(int limit, bool reupload = true);
int GetMasterTextureLimit();

// Hooks of the texture classes: apply the settings of every live texture, and
// reload every texture to the device. Null until the texture code installs them.
typedef void (*TextureWalkFunc)();
void SetTextureWalkHooks(TextureWalkFunc applyAllSettings, TextureWalkFunc reloadAllTextures);
void ReloadAllTexturesToGfxDevice();
