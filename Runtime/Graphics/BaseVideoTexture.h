#pragma once

// Base of textures whose pixels arrive as a stream of frames (camera
// textures). The subclass fills a 32-bit frame buffer; after each frame the
// buffer goes into a device texture of power-of-two size. When that texture
// is big enough the buffer carries an extra column and row copied from the
// frame's last ones, so bilinear filtering at the edge reads real pixels.

#include "Runtime/Graphics/Texture.h"
#include "Runtime/GfxDevice/Types/TextureFormat.h"

#include <cstdint>

// Integer BT.601 YUV-to-RGB lookup tables for subclasses that convert camera frames.
struct YUVTables
{
	int luma[256];
	int redFromV[256];
	int greenFromV[256];
	int greenFromU[256];
	int blueFromU[256];
	// Clamps -384..639 to 0..255; index with value + 384.
	uint8_t clamp[1024];
	uint8_t Clamp(int value) const { return clamp[value + 384]; }
};
const YUVTables& GetYUVTables();

class BaseVideoTexture : public Texture
{
public:
	typedef Texture Super;

	BaseVideoTexture(MemLabelId label, ObjectCreationMode mode);
	~BaseVideoTexture() override;

	int GetRuntimeMemorySize() const override { return m_TextureWidth * m_TextureHeight * 4; }
	int GetDimension() const override { return kTexDim2D; }
	bool ExtractImage(const ImageView& destination, int imageIndex = 0) const override;
	int GetDataWidth() const override { return m_VideoWidth; }
	int GetDataHeight() const override { return m_VideoHeight; }
	int GetGLWidth() const override { return m_TextureWidth; }
	int GetGLHeight() const override { return m_TextureHeight; }
	bool HasMipMap() const override { return false; }
	void ReloadToGfxDevice() override {}

	// The subclass fetches a frame.
	virtual void UpdateFrame() = 0;
	virtual void Play() { m_IsPlaying = true; }
	virtual void Pause() { m_IsPlaying = false; }
	virtual void Stop() { m_IsPlaying = false; }
	virtual bool IsPlaying() const { return m_IsPlaying; }
	virtual int GetBufferTextureFormat() const { return kTexFormatARGB32; }

	// Sizes the buffer for the frame, clears it to opaque black and makes the device texture.
	void InitVideoMemory(int width, int height);
	void ReleaseVideoMemory();
	// Repeats the last column and row into the border and uploads the buffer.
	void UploadTextureData();

	uint32_t* GetImageBuffer() const { return m_ImageBuffer; }
	int GetPaddedWidth() const { return m_PaddedWidth; }
	int GetPaddedHeight() const { return m_PaddedHeight; }
	bool DidUpdateThisFrame() const { return m_DidUpdateThisFrame; }
	void SetDidUpdateThisFrame(bool value) { m_DidUpdateThisFrame = value; }

	static void UpdateVideoTextures();
	static void PauseVideoTextures();
	static void StopVideoTextures();

protected:
	int m_VideoWidth;
	int m_VideoHeight;
	int m_TextureWidth;
	int m_TextureHeight;
	int m_PaddedWidth;
	int m_PaddedHeight;
	uint32_t* m_ImageBuffer;
	bool m_IsPlaying;
	bool m_DidUpdateThisFrame;
};
