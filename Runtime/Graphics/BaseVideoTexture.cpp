/*
 * Holds a video frame in client memory and copies it into a power-of-two texture. InitVideoMemory
 * must succeed before UploadTextureData or ExtractImage has anything to work on. Live textures
 * register in one shared list, which the static functions walk to update, pause or stop them.
 * Shared lookup tables support YUV to RGB conversion.
 */
#include "Runtime/Graphics/BaseVideoTexture.h"

#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Graphics/Image/Image.h"
#include "Runtime/Utilities/LogAssert.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace
{
std::vector<BaseVideoTexture*>& VideoTextures()
{
	static std::vector<BaseVideoTexture*> list;
	return list;
}

// Gives 1024 for 640 and 1 for anything up to 1. The cap at 2^30 keeps the shift from overflowing.
int NextPowerOfTwo(int value)
{
	int result = 1;
	while (result < value && result < (1 << 30))
		result <<= 1;
	return result;
}

const uint32_t kOpaqueBlack = 255; // bytes 255, 0, 0, 0: ARGB32 opaque black
} // namespace

const YUVTables& GetYUVTables()
{
	static const YUVTables tables = [] {
		YUVTables t;
		for (int i = 0; i < 256; ++i)
		{
			// Fixed point with 8 fraction bits and the offsets folded in: luma is 0 at 16, since
			// 298 * 16 = 4768. The chroma terms are 0 at 128, where the remainder of 128 is one
			// half, added for rounding.
			t.luma[i] = (298 * i - 4768) >> 8;
			t.redFromV[i] = (409 * i - 52224) >> 8;
			t.greenFromV[i] = (208 * i - 26496) >> 8;
			t.greenFromU[i] = (100 * i - 12672) >> 8;
			t.blueFromU[i] = (516 * i - 65920) >> 8;
		}
		// Indexed by value + 384, so sums from -384 to 639 need no branch: -20 reads entry 364 and
		// gives 0, 300 reads entry 684 and gives 255.
		for (int i = 0; i < 1024; ++i)
		{
			const int value = i - 384;
			t.clamp[i] = (uint8_t)(value < 0 ? 0 : value > 255 ? 255 : value);
		}
		return t;
	}();
	return tables;
}

BaseVideoTexture::BaseVideoTexture(MemLabelId label, ObjectCreationMode mode)
	: Texture(label, mode)
	, m_VideoWidth(16)
	, m_VideoHeight(16)
	, m_TextureWidth(16)
	, m_TextureHeight(16)
	, m_PaddedWidth(0)
	, m_PaddedHeight(0)
	, m_ImageBuffer(nullptr)
	, m_IsPlaying(false)
	, m_DidUpdateThisFrame(false)
{
	VideoTextures().push_back(this);
	// Called to build the tables now rather than during a frame.
	GetYUVTables();
}

BaseVideoTexture::~BaseVideoTexture()
{
	ReleaseVideoMemory();
	std::vector<BaseVideoTexture*>& list = VideoTextures();
	list.erase(std::remove(list.begin(), list.end(), this), list.end());
	if (IsGfxDevice())
		GetGfxDevice().DeleteTexture(m_TexID);
}

void BaseVideoTexture::InitVideoMemory(int width, int height)
{
	// Must come before the sizes change, because the old padded width is needed to find the start
	// of the old block.
	ReleaseVideoMemory();
	if (width <= 0 || height <= 0)
		return;
	m_VideoWidth = width;
	m_VideoHeight = height;
	m_TextureWidth = NextPowerOfTwo(width);
	m_TextureHeight = NextPowerOfTwo(height);
	// One spare column and row where the texture has room: 640x480 gives a 1024x512 texture and a
	// 641x481 frame, while a width of 512 gets none.
	m_PaddedWidth = std::min(width + 1, m_TextureWidth);
	m_PaddedHeight = std::min(height + 1, m_TextureHeight);

	// Computed in 64 bits so the test below sees the true size, including the spare row.
	const uint64_t pixels = (uint64_t)m_PaddedWidth * (uint64_t)(m_PaddedHeight + 1);
	if (pixels > 0xFFFFFFFFull || pixels * 4 > 0xFFFFFFFFull)
	{
		ReportMessage("integer overflow in multiplication", 0, "Runtime/Graphics/BaseVideoTexture", __LINE__, kError, GetInstanceID());
		return;
	}
	uint32_t* block = (uint32_t*)AllocateWithLabel((size_t)pixels * 4, 16, GetMemoryLabel(), kAllocateOptionReturnNullIfOutOfMemory, __FILE__, __LINE__);
	if (block == nullptr)
		return;
	// The row before the frame buffer is spare.
	m_ImageBuffer = block + m_PaddedWidth;
	std::fill(m_ImageBuffer, m_ImageBuffer + (size_t)m_PaddedWidth * m_PaddedHeight, kOpaqueBlack);

	if (IsGfxDevice())
	{
		const size_t textureBytes = (size_t)m_TextureWidth * m_TextureHeight * 4;
		std::vector<uint32_t> initial((size_t)m_TextureWidth * m_TextureHeight, kOpaqueBlack);
		GfxDevice& device = GetGfxDevice();
		device.UploadTexture2D(m_TexID, kTexDim2D, (const uint8_t*)initial.data(), textureBytes, m_TextureWidth, m_TextureHeight,
		                       (TextureFormat)GetBufferTextureFormat(), 1, 0);
		m_DidUpdateThisFrame = true;
		device.SetTextureParams(m_TexID, kTexDim2D, kTexFilterBilinear, kTexWrapClamp, 1, false, GetSRGBFlag());
	}
	// For 640x480 the scale is 0.625 by 0.9375, the part of the texture the video covers.
	SetUVScale((float)m_VideoWidth / (float)m_TextureWidth, (float)m_VideoHeight / (float)m_TextureHeight);
}

void BaseVideoTexture::ReleaseVideoMemory()
{
	if (m_ImageBuffer != nullptr)
		FreeWithLabel(m_ImageBuffer - m_PaddedWidth, GetMemoryLabel());
	m_ImageBuffer = nullptr;
}

void BaseVideoTexture::UploadTextureData()
{
	if (m_ImageBuffer == nullptr)
		return;
	// Repeats the last video row, then the last column, into the padding, so bilinear filtering at
	// the edge does not blend in stale pixels. The column pass includes the padding row and so
	// fills the corner.
	if (m_PaddedHeight > m_VideoHeight && m_PaddedHeight > 1)
		memcpy(m_ImageBuffer + (size_t)m_VideoHeight * m_PaddedWidth, m_ImageBuffer + (size_t)(m_VideoHeight - 1) * m_PaddedWidth,
		       (size_t)m_PaddedWidth * 4);
	if (m_PaddedWidth > m_VideoWidth && m_PaddedWidth > 1)
		for (int row = 0; row < m_PaddedHeight; ++row)
			m_ImageBuffer[(size_t)row * m_PaddedWidth + m_VideoWidth] = m_ImageBuffer[(size_t)row * m_PaddedWidth + m_VideoWidth - 1];
	if (IsGfxDevice())
		GetGfxDevice().UploadTextureSubData2D(m_TexID, (const uint8_t*)m_ImageBuffer, (size_t)m_PaddedWidth * m_PaddedHeight * 4, 0, 0, 0,
		                                      m_PaddedWidth, m_PaddedHeight, (TextureFormat)GetBufferTextureFormat());
	m_DidUpdateThisFrame = true;
}

bool BaseVideoTexture::ExtractImage(const ImageView& destination, int) const
{
	if (m_ImageBuffer == nullptr)
		return false;
	// The view has the video's size but the padded row length, which keeps the padding out of the
	// copy.
	ImageView frame(m_VideoWidth, m_VideoHeight, m_PaddedWidth * 4, (TextureFormat)GetBufferTextureFormat(), m_ImageBuffer);
	return BlitImage(destination, frame, kImageBlitCopy);
}

void BaseVideoTexture::UpdateVideoTextures()
{
	// A frame update may add or remove video textures; walk a copy.
	const std::vector<BaseVideoTexture*> list = VideoTextures();
	for (BaseVideoTexture* texture : list)
	{
		texture->m_DidUpdateThisFrame = false;
		if (texture->IsPlaying())
			texture->UpdateFrame();
	}
}

void BaseVideoTexture::PauseVideoTextures()
{
	// Walks the live list, so Pause must not create or destroy video textures; the same holds for
	// Stop below.
	for (BaseVideoTexture* texture : VideoTextures())
		texture->Pause();
}

void BaseVideoTexture::StopVideoTextures()
{
	for (BaseVideoTexture* texture : VideoTextures())
		texture->Stop();
}
