#include "Runtime/Graphics/CubemapTexture.h"

#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Utilities/LogAssert.h"

namespace
{
bool IsPowerOfTwoSide(int value)
{
	return value > 0 && (value & (value - 1)) == 0;
}

void Report(const char* message, const char* path, const Object* context, int line)
{
	ReportMessage(message, 0, path, line, kError, context ? context->GetInstanceID() : 0);
}
} // namespace

bool Cubemap::AllocateImage(int width, int height, int format, int flags, int /*imageCount*/)
{
	if (!IsPowerOfTwoSide(width) || !IsPowerOfTwoSide(height))
	{
		Report("Texture has non-power of two size", "Runtime/Graphics/CubemapTexture", this, __LINE__);
		return false;
	}
	if (width != height)
	{
		Report("Cubemap faces must be square", "Runtime/Graphics/CubemapTexture", this, __LINE__);
		return false;
	}
	if (!Texture2D::AllocateImage(width, width, format, flags, 6))
		return false;
	m_TextureDimension = kTexDimCUBE;
	return true;
}

void Cubemap::UploadToDevice(bool createNew)
{
	if (!IsGfxDevice() || !gGraphicsCaps.hasCubeTexture || m_TexData == nullptr || m_Width == 0)
		return;
	if (m_GLWidth != m_GLHeight || m_ImageCount != 6)
	{
		Report("GetGLWidth() != GetGLHeight() || m_ImageCount != 6", "Runtime/Graphics/CubemapTexture", this, __LINE__);
		// Six faces are needed to upload anything at all.
		if (m_ImageCount != 6)
			return;
	}
	const int mipCount = m_MipMap ? CalculateMipMapCount(m_GLWidth, m_GLHeight) : 1;
	GetGfxDevice().UploadTextureCube(m_TexID, m_TexData, (size_t)m_CompleteImageSize * 6, m_CompleteImageSize, m_GLWidth,
	                                 (TextureFormat)m_TextureFormat, mipCount);
	m_TextureSettings.m_WrapMode = kTexWrapClamp;
	ApplySettings();
	m_TextureUploaded = true;
}

bool Texture3D::AllocateImage(int width, int height, int format, int flags, int depth)
{
	if (!IsPowerOfTwoSide(width) || !IsPowerOfTwoSide(height) || !IsPowerOfTwoSide(depth))
	{
		Report("Texture has non-power of two size", "Runtime/Graphics/Texture3D", this, __LINE__);
		return false;
	}
	if (!Texture2D::AllocateImage(width, height, format, flags, depth))
		return false;
	m_TextureDimension = kTexDim3D;
	return true;
}

int Texture3D::GetVolumeMipCount() const
{
	return m_MipMap ? CalculateMipMapCount(m_GLWidth, m_GLHeight, m_ImageCount) : 1;
}

void Texture3D::UploadToDevice(bool createNew)
{
	if (!IsGfxDevice() || m_TexData == nullptr)
		return;
	GetGfxDevice().UploadTexture3D(m_TexID, m_TexData, (size_t)m_CompleteImageSize * m_ImageCount, m_GLWidth, m_GLHeight,
	                               m_ImageCount, (TextureFormat)m_TextureFormat, GetVolumeMipCount());
	ApplySettings();
	m_TextureUploaded = true;
}

IMPLEMENT_CLASS(Cubemap)
IMPLEMENT_CLASS(Texture3D)
