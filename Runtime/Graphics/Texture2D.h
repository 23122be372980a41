#pragma once

// Ordinary textures: all mip levels of one or more images in one memory
// block in their stored format, uploaded to the device; only readable
// textures keep the memory copy afterwards. Non-power-of-two textures are
// uploaded twice, once stretched to power-of-two sizes (the texture ID) and
// once padded (the unscaled texture ID).

#include "Runtime/Graphics/Image/Image.h"
#include "Runtime/Graphics/Texture.h"

#include <cstddef>
#include <cstdint>

class Texture2D : public Texture
{
	REGISTER_DERIVED_CLASS(Texture2D, Texture)
	DECLARE_OBJECT_SERIALIZE(Texture2D)

	// Flags of AllocateImage.
	enum
	{
		kMipmapMask = 1 << 0,
		kKeepPreviousImage = 1 << 2 // keep the previous block and device textures
	};

	Texture2D(MemLabelId label, ObjectCreationMode mode);
	~Texture2D() override;

	void Reset() override;
	void PostLoad(int mode) override;
	void PostLoadThreaded() override;

	int GetDimension() const override { return m_TextureDimension; }
	bool ExtractImage(const ImageView& destination, int imageIndex = 0) const override;
	TextureID GetUnscaledTextureID() const override;
	int GetDataWidth() const override { return m_Width; }
	int GetDataHeight() const override { return m_Height; }
	int GetGLWidth() const override { return m_GLWidth; }
	int GetGLHeight() const override { return m_GLHeight; }
	bool HasMipMap() const override { return m_MipMap; }
	void ApplySettings() override;
	void ReloadToGfxDevice() override;

	virtual void UploadToDevice(bool forceNew);
	virtual bool AllocateImage(int width, int height, int format, int flags, int imageCount = 1);
	virtual void RebuildMipMapsAndUpload();
	virtual void ReuploadToDevice() { UploadToDevice(false); }

	// The script's Apply: refused (false) for a texture that is not readable.
	bool Apply(bool updateMipmaps, bool makeNoLongerReadable);

	void RebuildMipMaps();
	// A view over one mip level of one image; false without image data, for
	// compressed formats or an image or level out of range.
	bool GetImageReference(ImageView& view, int imageIndex = 0, int mipLevel = 0) const;
	// Copies (scale false: without scaling, edges repeated) or scales one image
	// into the destination from the mip level closest to its size.
	bool ExtractImageInternal(const ImageView& destination, bool scale, int imageIndex) const;

	bool CheckReadable() const;
	void SetPixel(int imageIndex, int x, int y, const ColorRGBAf& color);

	int GetTextureFormat() const { return m_TextureFormat; }
	int GetImageCount() const { return m_ImageCount; }
	int GetCompleteImageSize() const { return m_CompleteImageSize; }
	int GetMipCount() const { return m_MipMap ? CalculateMipMapCount(m_Width, m_Height) : 1; }
	const uint8_t* GetRawImageData(int imageIndex = 0) const;
	uint8_t* GetRawImageData(int imageIndex = 0);
	bool HasImageData() const { return m_TexData != nullptr; }
	bool IsPowerOfTwo() const { return m_PowerOfTwo; }
	bool IsUploaded() const { return m_TextureUploaded; }
	bool IsUnscaledUploaded() const { return m_UnscaledTextureUploaded; }
	bool GetIsReadable() const { return m_IsReadable; }
	void SetIsReadable(bool readable) { m_IsReadable = readable; }
	bool GetIsUnreloadable() const { return m_IsUnreloadable; }
	void SetIsUnreloadable(bool value) { m_IsUnreloadable = value; }
	bool GetReadAllowed() const { return m_ReadAllowed; }

	// Largest image block, in bytes, that allocation or loading accepts.
	static void SetMaxImageDataSize(size_t bytes);
	static size_t GetMaxImageDataSize();

protected:
	// Releases the image block and both device textures.
	void DestroyTexture();
	void FreeImageData();
	void SetupDeviceSize();
	// The block for `dataSize` bytes plus the spare bytes of the format; null
	// when it cannot be had.
	uint8_t* AllocateImageData(size_t dataSize, int format);
	// Uploads images prepared for the power-of-two device size.
	void UploadImages(TextureID texture, const uint8_t* data, size_t imageSize, int format, bool createNew);
	static size_t SpareBytes(int format);

	uint8_t* m_TexData;
	size_t m_TexDataSize; // bytes that hold images (the spare bytes not counted)
	int m_Width;
	int m_Height;
	int m_TextureFormat;
	int m_CompleteImageSize;
	TextureID m_UnscaledTexID;
	int m_ImageCount;
	int m_TextureDimension;
	int m_GLWidth;
	int m_GLHeight;
	bool m_MipMap;
	bool m_PowerOfTwo;
	bool m_TextureUploaded;
	bool m_UnscaledTextureUploaded;
	bool m_IsReadable;
	bool m_ReadAllowed;
	bool m_IsUnreloadable;

	template<class TransferFunction>
	friend struct Texture2DImageTransfer;
};

// Uploads every texture the loading thread queued (main thread).
void UploadQueuedTextures();
// Number of textures waiting in the upload queue.
int GetQueuedTextureCount();

// Decodes JPEG or PNG bytes into the texture (ARGB32 for PNG, RGB24 for
// JPEG, one image) and uploads it. Bytes that are neither, or that fail to
// decode, leave the 8 x 8 error image in the texture and return false.
bool LoadMemoryImageIntoTexture(Texture2D& texture, const void* bytes, size_t count, bool compress, bool makeNoLongerReadable);

// A run-time Texture2D: allocated with the label, given a run-time instance
// ID, reset and post-loaded with the mode.
Texture2D* NewTexture2DObject(int postLoadMode, MemLabelId label = kMemTexture);
