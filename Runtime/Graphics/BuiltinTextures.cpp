#include "Runtime/Graphics/BuiltinTextures.h"

#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Graphics/CubemapTexture.h"
#include "Runtime/Utilities/RandomGenerator.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/ShaderProperties/TextureStage.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace
{
// Instance IDs of the built-in textures (run-time objects, never loaded).
struct BuiltinTextureIDs
{
	bool created = false;
	int white = 0, black = 0, halo = 0, attenuation = 0;
	std::vector<int> all;
	std::vector<std::pair<std::string, int>> named;
} s_Builtin;

uint8_t FloatToByte(float value)
{
	value = value < 0.0f ? 0.0f : (value > 1.0f ? 1.0f : value);
	return (uint8_t)(value * 255.0f + 0.5f);
}

template<class T>
T* MakeRuntime()
{
	T* texture = AllocateRuntimeInstanceID(NewObject<T>(kMemTexture));
	texture->Reset();
	texture->SetHideFlags(kHideAndDontSave);
	return texture;
}

void Remember(Texture2D* texture)
{
	s_Builtin.all.push_back(texture->GetInstanceID());
}

typedef void (*Fill2D)(uint8_t* pixel, int x, int y, int width, int height);

Texture2D* CreateBuiltinTexture2D(const char* name, int width, int height, int format, Fill2D fill, bool mipMaps, int wrap = kTexWrapRepeat)
{
	Texture2D* texture = MakeRuntime<Texture2D>();
	texture->SetName(name);
	texture->PostLoad(kPostLoadCreated);
	if (!texture->AllocateImage(width, height, format, mipMaps ? Texture2D::kMipmapMask : 0, 1))
	{
		DestroySingleObject(texture);
		return nullptr;
	}
	texture->GetSettings().m_Aniso = 0;
	texture->GetSettings().m_WrapMode = wrap;
	const int bpp = GetBytesFromTextureFormat(format);
	uint8_t* pixels = texture->GetRawImageData(0);
	for (int y = 0; y < height; ++y)
		for (int x = 0; x < width; ++x)
			fill(pixels + ((size_t)y * width + x) * bpp, x, y, width, height);
	if (mipMaps)
		texture->RebuildMipMapsAndUpload();
	else
		texture->ReuploadToDevice();
	Remember(texture);
	return texture;
}

void RegisterBuiltin(const char* name, Texture2D* texture)
{
	if (texture == nullptr)
		return;
	s_Builtin.named.push_back(std::make_pair(std::string(name), texture->GetInstanceID()));
	const int index = FindBuiltinTextureParam(name);
	if (index < 0 || !IsGfxDevice())
		return;
	BuiltinShaderParamValues& values = GetGfxDevice().GetBuiltinParamValues();
	values.GetWritableTexEnvParam(index).SetTexture(texture->GetTextureID(), texture->GetDimension(), nullptr);
	const int texel = FindBuiltinVectorParam((std::string(name) + "_TexelSize").c_str());
	if (texel >= 0)
		values.SetVectorParam(texel, Vector4f(texture->GetTexelSizeX(), texture->GetTexelSizeY(), (float)texture->GetGLWidth(), (float)texture->GetGLHeight()));
}

void FillRGBA(uint8_t* p, uint8_t r, uint8_t g, uint8_t b, uint8_t a)
{
	p[0] = r;
	p[1] = g;
	p[2] = b;
	p[3] = a;
}

// Seeded once with 0 at start-up: the random rotation texture is the same
// in every run.
RandomGenerator& RotationRandom()
{
	static RandomGenerator random(0);
	return random;
}
} // namespace

float LightAttenuationForTexture(float x)
{
	const float kFadeStart = 0.64000005f;
	const float attenuation = 1.0f / (1.0f + 25.0f * x);
	if (x >= kFadeStart)
		return x > 1.0f ? 0.0f : attenuation * (1.0f - (x - kFadeStart) / 0.35999995f);
	return attenuation;
}

void CreateBuiltinTextures()
{
	if (s_Builtin.created)
		return;
	s_Builtin.created = true;

	Texture2D* bump = CreateBuiltinTexture2D("bump", 4, 4, kTexFormatRGBA32,
		[](uint8_t* p, int, int, int, int) { FillRGBA(p, 127, 127, 255, 127); }, false);
	RegisterBuiltin("bump", bump);

	Texture2D* white = CreateBuiltinTexture2D("white", 4, 4, kTexFormatRGBA32,
		[](uint8_t* p, int, int, int, int) { FillRGBA(p, 255, 255, 255, 255); }, false);
	RegisterBuiltin("white", white);
	s_Builtin.white = white ? white->GetInstanceID() : 0;

	Texture2D* black = CreateBuiltinTexture2D("black", 4, 4, kTexFormatRGBA32,
		[](uint8_t* p, int, int, int, int) { FillRGBA(p, 0, 0, 0, 0); }, false);
	for (const char* name : { "black", "lightmap", "ordel_Lightmap", "ordel_LightmapInd", "ordel_LightmapThird" })
		RegisterBuiltin(name, black);
	s_Builtin.black = black ? black->GetInstanceID() : 0;

	Texture2D* rotation = CreateBuiltinTexture2D("ordel_RandomRotation16", 16, 16, kTexFormatRGBA32,
		[](uint8_t* p, int, int, int, int) {
			const uint32_t r = RotationRandom().NextUInt32();
			const float angle = (float)(r & 0x7FFFFF) * (1.0f / 8388608.0f) * 2.0f * 3.14159265358979f;
			const float c = std::cos(angle), s = std::sin(angle);
			FillRGBA(p, FloatToByte(c * 0.5f + 0.5f), FloatToByte(0.5f - s * 0.5f), FloatToByte(s * 0.5f + 0.5f), FloatToByte(c * 0.5f + 0.5f));
		}, false);
	RegisterBuiltin("ordel_RandomRotation16", rotation);

	Texture2D* red = CreateBuiltinTexture2D("red", 4, 4, kTexFormatRGBA32,
		[](uint8_t* p, int, int, int, int) { FillRGBA(p, 255, 0, 0, 0); }, true);
	RegisterBuiltin("red", red);

	Texture2D* gray = CreateBuiltinTexture2D("gray", 4, 4, kTexFormatRGBA32,
		[](uint8_t* p, int, int, int, int) { FillRGBA(p, 127, 127, 127, 127); }, false);
	RegisterBuiltin("gray", gray);
	RegisterBuiltin("grey", gray);

	Texture2D* ramp = CreateBuiltinTexture2D("grayscaleRamp", 256, 2, kTexFormatRGBA32,
		[](uint8_t* p, int x, int, int, int) { FillRGBA(p, (uint8_t)x, (uint8_t)x, (uint8_t)x, (uint8_t)x); }, false, kTexWrapClamp);
	RegisterBuiltin("grayscaleRamp", ramp);
	RegisterBuiltin("greyscaleRamp", ramp);

	Texture2D* halo = CreateBuiltinTexture2D("_HaloFalloff", 64, 64, kTexFormatAlpha8,
		[](uint8_t* p, int x, int y, int width, int height) {
			const int cx = width / 2, cy = height / 2;
			const float u = (float)(x - cx) / (float)cx, v = (float)(y - cy) / (float)cy;
			const float d = u * u + v * v;
			*p = d > 1.0f ? 0 : (uint8_t)((1.0f - d) * 255.0f + 0.5f);
		}, false, kTexWrapClamp);
	s_Builtin.halo = halo ? halo->GetInstanceID() : 0;

	Texture2D* attenuation;
	if (gGraphicsCaps.supportsTextureFormat[kTexFormatAlpha16])
		attenuation = CreateBuiltinTexture2D("_LightTextureB0", 1024, 1, kTexFormatAlpha16,
			[](uint8_t* p, int x, int, int, int) {
				const uint16_t value = (uint16_t)(LightAttenuationForTexture((float)x / 1024.0f) * 65535.0f + 0.5f);
				memcpy(p, &value, 2);
			}, false, kTexWrapClamp);
	else
		attenuation = CreateBuiltinTexture2D("_LightTextureB0", 1024, 1, kTexFormatAlpha8,
			[](uint8_t* p, int x, int, int, int) { *p = (uint8_t)(LightAttenuationForTexture((float)x / 1024.0f) * 255.0f + 0.5f); },
			false, kTexWrapClamp);
	s_Builtin.attenuation = attenuation ? attenuation->GetInstanceID() : 0;

	Texture2D* grey = CreateBuiltinTexture2D("Default Grey", 16, 16, kTexFormatRGBA32,
		[](uint8_t* p, int, int, int, int) { FillRGBA(p, 128, 128, 128, 128); }, false);
	if (grey)
	{
		SetDefaultTextureForDimension(kTexDim2D, grey->GetTextureID());
		SetDefaultTextureForDimension(kTexDimAny, grey->GetTextureID());
	}

	if (gGraphicsCaps.has3DTexture)
	{
		Texture3D* volume = MakeRuntime<Texture3D>();
		volume->PostLoad(kPostLoadCreated);
		if (volume->AllocateImage(1, 1, kTexFormatRGBA32, 0, 1))
		{
			FillRGBA(volume->GetRawImageData(0), 128, 128, 128, 128);
			volume->UploadToDevice(false);
			SetDefaultTextureForDimension(kTexDim3D, volume->GetTextureID());
		}
		Remember(volume);
	}

	if (gGraphicsCaps.hasCubeTexture)
	{
		Cubemap* cube = MakeRuntime<Cubemap>();
		cube->PostLoad(kPostLoadCreated);
		if (cube->AllocateImage(1, 1, kTexFormatRGBA32, 0, 6))
		{
			for (int face = 0; face < 6; ++face)
				FillRGBA(cube->GetRawImageData(face), 128, 128, 128, 128);
			cube->UploadToDevice(false);
			SetDefaultTextureForDimension(kTexDimCUBE, cube->GetTextureID());
		}
		Remember(cube);
	}

	if (gGraphicsCaps.has3DTexture)
	{
		// Slices 0-7 switch on the texels whose pattern entry is below the
		// slice number; slice 15 - s is the inverse of slice s.
		static const int kPattern[16] = { 0, 9, 3, 9, 9, 4, 9, 7, 2, 9, 1, 9, 9, 6, 9, 5 };
		Texture3D* dither = MakeRuntime<Texture3D>();
		dither->PostLoad(kPostLoadCreated);
		if (dither->AllocateImage(4, 4, kTexFormatAlpha8, 0, 16))
		{
			for (int s = 0; s < 8; ++s)
				for (int j = 0; j < 16; ++j)
				{
					const uint8_t on = kPattern[j] < s ? 255 : 0;
					dither->GetRawImageData(s)[j] = on;
					dither->GetRawImageData(15 - s)[j] = (uint8_t)(255 - on);
				}
			dither->GetSettings().m_FilterMode = kTexFilterNearest;
			dither->GetSettings().m_Aniso = 0;
			dither->UploadToDevice(false);
			RegisterBuiltin("_DitherMaskLOD", dither);
		}
		Remember(dither);
	}
}

void CleanupBuiltinTextures()
{
	for (int id : s_Builtin.all)
		DestroySingleObject(Object::FindLoadedObject(id));
	for (int dimension = 0; dimension < kTexDimCount; ++dimension)
		SetDefaultTextureForDimension(dimension, 0);
	s_Builtin = BuiltinTextureIDs();
}

namespace
{
Texture2D* Resolve(int instanceID)
{
	return dynamic_pptr_cast<Texture2D>(Object::FindLoadedObject(instanceID));
}
} // namespace

Texture2D* GetDefaultGUITexture()
{
	return Resolve(s_Builtin.white);
}

TextureID GetBuiltinBlackTextureID()
{
	Texture2D* black = Resolve(s_Builtin.black);
	return black ? black->GetTextureID() : 0;
}

Texture2D* GetBuiltinHaloTexture()
{
	return Resolve(s_Builtin.halo);
}

Texture2D* GetBuiltinAttenuationTexture()
{
	return Resolve(s_Builtin.attenuation);
}

Texture2D* GetBuiltinTextureByName(const char* name)
{
	for (const std::pair<std::string, int>& entry : s_Builtin.named)
		if (entry.first == name)
			return Resolve(entry.second);
	return nullptr;
}
