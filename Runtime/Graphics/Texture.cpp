#include "Runtime/Graphics/Texture.h"

#include "Runtime/BaseClasses/ObjectSerialize.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/ShaderProperties/TextureStage.h"

#include <algorithm>

Texture::Texture(MemLabelId label, ObjectCreationMode mode)
	: NamedObject(label, mode)
	, m_TexID(GfxDevice::CreateTextureID())
	, m_LightmapFormat(0)
	, m_ColorSpace(0)
	, m_UVScaleX(1.0f), m_UVScaleY(1.0f)
	, m_TexelSizeX(1.0f), m_TexelSizeY(1.0f)
{
}

Texture::~Texture()
{
	for (ShaderLang::TexEnv* env : m_TexEnvUsers)
		env->OnTextureObjectDestroyed();
	m_TexEnvUsers.clear();
	GfxDevice::FreeTextureID(m_TexID);
}

template<class TransferFunction>
void Texture::Transfer(TransferFunction& transfer)
{
	Super::Transfer(transfer);
}

void Texture::CheckConsistency()
{
	Super::CheckConsistency();
	m_TextureSettings.Validate();
}

void Texture::Reset()
{
	Super::Reset();
	m_LightmapFormat = 0;
	m_ColorSpace = 0;
}

bool Texture::GetSRGBFlag() const
{
	return GetActiveColorSpace() == 1 && m_ColorSpace != 0;
}

void Texture::ApplySettings()
{
	if (!IsGfxDevice())
		return;
	m_TextureSettings.Apply(m_TexID, GetDimension(), HasMipMap(), GetSRGBFlag());
	NotifyMipBiasChanged();
}

void Texture::SetFilterMode(int mode)
{
	if (m_TextureSettings.m_FilterMode == mode)
		return;
	m_TextureSettings.m_FilterMode = mode;
	ApplySettings();
}

void Texture::SetAnisoLevel(int level)
{
	if (m_TextureSettings.m_Aniso == level)
		return;
	m_TextureSettings.m_Aniso = level;
	ApplySettings();
}

void Texture::SetWrapMode(int mode)
{
	if (m_TextureSettings.m_WrapMode == mode)
		return;
	m_TextureSettings.m_WrapMode = mode;
	ApplySettings();
}

void Texture::SetMipMapBias(float bias)
{
	if (m_TextureSettings.m_MipBias == bias)
		return;
	m_TextureSettings.m_MipBias = bias;
	NotifyMipBiasChanged();
}

void Texture::SetColorSpace(int colorSpace)
{
	if (m_ColorSpace == colorSpace)
		return;
	m_ColorSpace = colorSpace;
	ApplySettings();
}

void Texture::SetUVScale(float x, float y)
{
	m_UVScaleX = x;
	m_UVScaleY = y;
	NotifyUVScaleChanged();
}

void Texture::SetFlippedUV(bool flipped)
{
	if (IsGfxDevice() && GetGfxDevice().UsesOpenGLTextureCoords())
		return;
	const float magnitude = m_TexelSizeY < 0.0f ? -m_TexelSizeY : m_TexelSizeY;
	m_TexelSizeY = flipped ? -magnitude : magnitude;
}

void Texture::AddTexEnvUser(ShaderLang::TexEnv* texEnv)
{
	if (texEnv != nullptr && std::find(m_TexEnvUsers.begin(), m_TexEnvUsers.end(), texEnv) == m_TexEnvUsers.end())
		m_TexEnvUsers.push_back(texEnv);
}

void Texture::RemoveTexEnvUser(ShaderLang::TexEnv* texEnv)
{
	m_TexEnvUsers.erase(std::remove(m_TexEnvUsers.begin(), m_TexEnvUsers.end(), texEnv), m_TexEnvUsers.end());
}

void Texture::NotifyMipBiasChanged()
{
	for (ShaderLang::TexEnv* env : m_TexEnvUsers)
		env->OnTextureMipBiasChanged(m_TextureSettings.m_MipBias);
}

void Texture::NotifyUVScaleChanged()
{
	for (ShaderLang::TexEnv* env : m_TexEnvUsers)
		env->OnTextureUVScaleChanged(m_UVScaleX, m_UVScaleY);
}

void Texture::ApplyAllTextureSettings()
{
	std::vector<Object*> textures;
	Object::FindAllDerivedObjects(ClassID(Texture), &textures);
	for (Object* object : textures)
		static_cast<Texture*>(object)->ApplySettings();
}

void Texture::ReloadAllTextures()
{
	std::vector<int> ids;
	Object::FindAllDerivedObjectIDs(ClassID(Texture), &ids);
	for (int id : ids)
	{
		Object* object = Object::FindLoadedObject(id);
		if (object == nullptr)
			object = ReadObjectFromPersistentStorage(id);
		if (Texture* texture = dynamic_pptr_cast<Texture>(object))
			texture->ReloadToGfxDevice();
	}
}

namespace
{
void InitializeTextureClass()
{
	SetTextureWalkHooks(&Texture::ApplyAllTextureSettings, &Texture::ReloadAllTextures);
	// Render textures hold no data to upload: after a context loss they are
	// released and made again when next used.
	SetRenderTextureReloadHook(&RenderTexture::ReleaseAllDeviceResources);
}

void CleanupTextureClass()
{
	SetTextureWalkHooks(nullptr, nullptr);
	SetRenderTextureReloadHook(nullptr);
}
} // namespace

IMPLEMENT_CLASS_FULL(Texture, &InitializeTextureClass, &CleanupTextureClass)
IMPLEMENT_OBJECT_SERIALIZE(Texture)
