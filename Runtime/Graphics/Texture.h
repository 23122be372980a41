#pragma once

// The abstract base of every texture kind (two-dimensional, cube, volume,
// render and video textures): sampling settings, the device texture ID, the
// UV scale and texel size, and the texture environments that currently show
// the texture (they receive its mip bias and UV scale when those change).

#include "Runtime/BaseClasses/NamedObject.h"
#include "Runtime/GfxDevice/Types/GfxDeviceTypes.h"
#include "Runtime/GfxDevice/TextureSettings.h"
#include "Runtime/Serialize/SerializeTraits.h"
#include "Runtime/ShaderProperties/TextureStage.h"

#include <vector>

class ImageView;

// GLTextureSettings is stored as "GLTextureSettings" with its four fields.
template<>
class SerializeTraits<GLTextureSettings> : public SerializeTraitsBase<GLTextureSettings>
{
public:
	static const char* GetTypeString(void*) { return "GLTextureSettings"; }
	static constexpr bool IsBasicType() { return false; }
	static bool MightContainPPtr() { return false; }
	static bool AllowTransferOptimization() { return false; }
	template<class TransferFunction>
	static void Transfer(GLTextureSettings& data, TransferFunction& transfer)
	{
		transfer.Transfer(data.m_FilterMode, "m_FilterMode");
		transfer.Transfer(data.m_Aniso, "m_Aniso");
		transfer.Transfer(data.m_MipBias, "m_MipBias");
		transfer.Transfer(data.m_WrapMode, "m_WrapMode");
	}
};

class Texture : public NamedObject, public ShaderLang::TexEnvTexture
{
	REGISTER_DERIVED_ABSTRACT_CLASS(Texture, NamedObject)
	DECLARE_OBJECT_SERIALIZE(Texture)

	Texture(MemLabelId label, ObjectCreationMode mode);
	~Texture() override;

	void CheckConsistency() override;
	void Reset() override;
	bool ShouldIgnoreInGarbageDependencyTracking() override { return true; }

	// 2 two-dimensional, 3 volume, 4 cube.
	virtual int GetDimension() const = 0;
	// Copies one image of the texture into the destination; false when impossible.
	virtual bool ExtractImage(const ImageView& destination, int imageIndex = 0) const = 0;
	// The device texture to bind when exact pixels are wanted.
	virtual TextureID GetUnscaledTextureID() const { return m_TexID; }
	virtual int GetDataWidth() const = 0;
	virtual int GetDataHeight() const = 0;
	virtual int GetGLWidth() const { return GetDataWidth(); }
	virtual int GetGLHeight() const { return GetDataHeight(); }
	virtual bool HasMipMap() const = 0;
	// Sends the sampling settings to the device and the mip bias to the stages.
	virtual void ApplySettings();
	// Puts the texture on the device again (device loss, master texture limit).
	virtual void ReloadToGfxDevice() = 0;

	TextureID GetTextureID() const { return m_TexID; }

	const GLTextureSettings& GetSettings() const { return m_TextureSettings; }
	GLTextureSettings& GetSettings() { return m_TextureSettings; }
	void SetFilterMode(int mode);
	int GetFilterMode() const { return m_TextureSettings.m_FilterMode; }
	void SetAnisoLevel(int level);
	int GetAnisoLevel() const { return m_TextureSettings.m_Aniso; }
	void SetWrapMode(int mode);
	int GetWrapMode() const { return m_TextureSettings.m_WrapMode; }
	void SetMipMapBias(float bias);
	float GetMipMapBias() const override { return m_TextureSettings.m_MipBias; }
	void SetColorSpace(int colorSpace);
	int GetColorSpace() const { return m_ColorSpace; }
	int GetLightmapFormat() const { return m_LightmapFormat; }
	void SetLightmapFormat(int format) { m_LightmapFormat = format; }

	// The sRGB flag the device gets: the colour space while rendering is linear.
	bool GetSRGBFlag() const;

	float GetUVScaleX() const { return m_UVScaleX; }
	float GetUVScaleY() const { return m_UVScaleY; }
	void SetUVScale(float x, float y);
	float GetTexelSizeX() const { return m_TexelSizeX; }
	float GetTexelSizeY() const { return m_TexelSizeY; }
	void SetTexelSize(float x, float y) { m_TexelSizeX = x; m_TexelSizeY = y; }
	// Negative vertical texel size for flipped render targets, on devices that
	// do not use GL texture coordinates.
	void SetFlippedUV(bool flipped);

	// Texture environments link themselves while they show this texture.
	void AddTexEnvUser(ShaderLang::TexEnv* texEnv) override;
	void RemoveTexEnvUser(ShaderLang::TexEnv* texEnv) override;
	int GetTexEnvUserCount() const { return (int)m_TexEnvUsers.size(); }

	// Every live texture: settings again (anisotropy change) and reload to the device.
	static void ApplyAllTextureSettings();
	static void ReloadAllTextures();

protected:
	void NotifyMipBiasChanged();
	void NotifyUVScaleChanged();

	GLTextureSettings m_TextureSettings;
	TextureID m_TexID;
	int m_LightmapFormat;
	int m_ColorSpace;
	float m_UVScaleX, m_UVScaleY;
	float m_TexelSizeX, m_TexelSizeY;

private:
	std::vector<ShaderLang::TexEnv*> m_TexEnvUsers;
};
