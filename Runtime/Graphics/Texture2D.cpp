#include "Runtime/Graphics/Texture2D.h"

#include "Runtime/BaseClasses/ObjectSerialize.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Graphics/Image/ImageConversion.h"
#include "Runtime/Graphics/Image/PVRTCDecompressor.h"
#include "Runtime/SerializedFile/PersistentManager.h"
#include "Runtime/Threads/Mutex.h"
#include "Runtime/Threads/Thread.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/Word.h"

#include <algorithm>
#include <cstring>
#include <type_traits>
#include <vector>

namespace
{
const char* const kSourcePath = "Runtime/Graphics/Texture2D";
const int kMaxTextureSide = 10000;
// Batches of queued uploads up to this size release the queue at once.
const int kQueuedUploadUnlockSize = 0x80000;

size_t s_MaxImageDataSize = (size_t)1 << 30;

void TextureError(const std::string& message, const Object* context, int line)
{
	ReportMessageString(message, 0, kSourcePath, line, kError, context ? context->GetInstanceID() : 0);
}

bool IsPVRTCFormat(int format)
{
	return format >= kTexFormatPVRTC_RGB2 && format <= kTexFormatPVRTC_RGBA4;
}

bool IsPowerOfTwoSize(int value)
{
	return value > 0 && (value & (value - 1)) == 0;
}

int NextPowerOfTwo(int value)
{
	int result = 1;
	while (result < value && result < (1 << 30))
		result <<= 1;
	return result;
}

// The loading thread queues loaded textures; the main thread uploads them.
Mutex& UploadQueueMutex()
{
	static Mutex mutex;
	return mutex;
}

std::vector<Texture2D*>& UploadQueue()
{
	static std::vector<Texture2D*> queue;
	return queue;
}
} // namespace

Texture2D::Texture2D(MemLabelId label, ObjectCreationMode mode)
	: Texture(label, mode)
	, m_TexData(nullptr)
	, m_TexDataSize(0)
	, m_Width(0)
	, m_Height(0)
	, m_TextureFormat(kTexFormatARGB32)
	, m_CompleteImageSize(0)
	, m_UnscaledTexID(GfxDevice::CreateTextureID())
	, m_ImageCount(0)
	, m_TextureDimension(kTexDimNone)
	, m_GLWidth(0)
	, m_GLHeight(0)
	, m_MipMap(false)
	, m_PowerOfTwo(true)
	, m_TextureUploaded(false)
	, m_UnscaledTextureUploaded(false)
	, m_IsReadable(true)
	, m_ReadAllowed(true)
	, m_IsUnreloadable(false)
{
}

Texture2D::~Texture2D()
{
	{
		// A texture destroyed before the main thread took it from the queue
		// must not be uploaded afterwards.
		Mutex::AutoLock lock(UploadQueueMutex());
		std::vector<Texture2D*>& queue = UploadQueue();
		queue.erase(std::remove(queue.begin(), queue.end(), this), queue.end());
	}
	DestroyTexture();
	GfxDevice::FreeTextureID(m_UnscaledTexID);
}

void Texture2D::SetMaxImageDataSize(size_t bytes)
{
	s_MaxImageDataSize = bytes;
}

size_t Texture2D::GetMaxImageDataSize()
{
	return s_MaxImageDataSize;
}

void Texture2D::Reset()
{
	Super::Reset();
	m_TextureSettings.Reset();
}

size_t Texture2D::SpareBytes(int format)
{
	return (size_t)GetBytesFromTextureFormat(format);
}

uint8_t* Texture2D::AllocateImageData(size_t dataSize, int format)
{
	const size_t bytes = std::max<size_t>(dataSize + SpareBytes(format), 16);
	return (uint8_t*)AllocateWithLabel(bytes, 32, kMemTexture, kAllocateOptionReturnNullIfOutOfMemory, __FILE__, __LINE__);
}

void Texture2D::FreeImageData()
{
	if (m_TexData)
		FreeWithLabel(m_TexData, kMemTexture);
	m_TexData = nullptr;
	m_TexDataSize = 0;
}

void Texture2D::DestroyTexture()
{
	FreeImageData();
	if (IsGfxDevice())
	{
		if (m_TextureUploaded)
			GetGfxDevice().DeleteTexture(m_TexID);
		if (m_UnscaledTextureUploaded)
			GetGfxDevice().DeleteTexture(m_UnscaledTexID);
	}
	m_TextureUploaded = false;
	m_UnscaledTextureUploaded = false;
}

void Texture2D::SetupDeviceSize()
{
	m_GLWidth = NextPowerOfTwo(m_Width);
	m_GLHeight = NextPowerOfTwo(m_Height);
	m_PowerOfTwo = IsPowerOfTwoSize(m_Width) && IsPowerOfTwoSize(m_Height);
	SetTexelSize(1.0f / (float)m_GLWidth, 1.0f / (float)m_GLHeight);
}

bool Texture2D::AllocateImage(int width, int height, int format, int flags, int imageCount)
{
	if (width < 0 || width > kMaxTextureSide || height < 0 || height > kMaxTextureSide)
	{
		TextureError("Texture has out of range widht / height", this, __LINE__);
		return false;
	}
	if (!IsValidTextureFormat(format))
	{
		TextureError("TextureFormat is invalid!", this, __LINE__);
		return false;
	}
	if (imageCount < 0)
		return false;

	const bool mipMap = (flags & kMipmapMask) != 0;
	const uint64_t imageSize = mipMap ? (uint64_t)ComputeTextureSizeWithMips(width, height, format)
	                                  : (uint64_t)ComputeTextureSurfaceSize(width, height, format, 1);
	const uint64_t total = imageSize * (uint64_t)imageCount;
	if (total + SpareBytes(format) > 0xFFFFFFFFull || imageSize > 0x7FFFFFFFull)
		return false;
	if (total > s_MaxImageDataSize)
	{
		TextureError(Format("Texture of %d x %d in format %d with %d images needs %llu bytes, more than the limit of %llu",
		                    width, height, format, imageCount, (unsigned long long)total,
		                    (unsigned long long)s_MaxImageDataSize), this, __LINE__);
		return false;
	}

	uint8_t* data = AllocateImageData((size_t)total, format);
	if (data == nullptr)
	{
		TextureError(Format("Out of memory allocating %llu bytes of texture data", (unsigned long long)total), this, __LINE__);
		return false;
	}

	if (flags & kKeepPreviousImage)
		FreeImageData(); // the device textures stay
	else
		DestroyTexture();

	m_TextureDimension = kTexDim2D;
	m_Width = width;
	m_Height = height;
	m_TextureFormat = format;
	m_CompleteImageSize = (int)imageSize;
	m_TexData = data;
	m_TexDataSize = (size_t)total;
	m_MipMap = mipMap;
	m_ImageCount = imageCount;
	SetupDeviceSize();
	return true;
}

// The image block is read and written as typeless data of
// m_CompleteImageSize x m_ImageCount bytes.
template<class TransferFunction>
struct Texture2DImageTransfer
{
	static void Transfer(Texture2D& texture, TransferFunction& transfer)
	{
		unsigned size = texture.m_TexData ? (unsigned)texture.m_TexDataSize : 0;
		transfer.TransferTypeless(&size, "image data", kHideInEditorMask);
		transfer.TransferTypelessData(size, texture.m_TexData);
	}
};

template<>
struct Texture2DImageTransfer<BinaryReadTransfer>
{
	static void Transfer(Texture2D& texture, BinaryReadTransfer& transfer)
	{
		texture.DestroyTexture();
		unsigned size = 0;
		// Read in the stream's own layout the count moves the reader up to the
		// bytes; read through a stored type tree the reader finds them itself.
		const size_t countPosition = transfer.GetCachedReader().GetPosition();
		transfer.TransferTypeless(&size, "image data", kHideInEditorMask);
		const bool bytesFollow = transfer.GetCachedReader().GetPosition() != countPosition;
		if (transfer.HasError())
			return;

		// Everything the stored header claims is checked before memory is
		// taken: the sizes, the format, the mip chain and the byte count.
		const int width = texture.m_Width, height = texture.m_Height, format = texture.m_TextureFormat;
		bool valid = width >= 0 && width <= kMaxTextureSide && height >= 0 && height <= kMaxTextureSide &&
			IsValidTextureFormat(format) && texture.m_ImageCount >= 0 && texture.m_CompleteImageSize >= 0;
		if (valid)
		{
			const int expected = texture.m_MipMap ? ComputeTextureSizeWithMips(width, height, format)
			                                      : ComputeTextureSurfaceSize(width, height, format, 1);
			const uint64_t total = (uint64_t)texture.m_CompleteImageSize * (uint64_t)texture.m_ImageCount;
			valid = texture.m_CompleteImageSize == expected && total == size && total <= s_MaxImageDataSize;
		}
		uint8_t* data = valid && size > 0 ? texture.AllocateImageData(size, format) : nullptr;
		if (!valid || (size > 0 && data == nullptr))
		{
			TextureError(Format("Texture data of '%s' is corrupt or too large: %d x %d, format %d, %d images of %d bytes, %u bytes stored",
			                    texture.GetName(), width, height, format, texture.m_ImageCount, texture.m_CompleteImageSize, size),
			             &texture, __LINE__);
			if (bytesFollow)
			{
				transfer.GetCachedReader().Skip(size);
				transfer.Align();
			}
			texture.m_Width = texture.m_Height = 0;
			texture.m_CompleteImageSize = 0;
			texture.m_ImageCount = 0;
			texture.m_MipMap = false;
			texture.SetupDeviceSize();
			return;
		}
		if (size > 0)
		{
			transfer.TransferTypelessData(size, data);
			texture.m_TexData = data;
			texture.m_TexDataSize = size;
		}
		if (texture.m_TextureDimension < kTexDim2D || texture.m_TextureDimension > kTexDimCUBE)
			texture.m_TextureDimension = kTexDim2D;
		texture.SetupDeviceSize();
	}
};

template<class TransferFunction>
void Texture2D::Transfer(TransferFunction& transfer)
{
	Super::Transfer(transfer);
	transfer.Transfer(m_Width, "m_Width", kNotEditableMask);
	transfer.Transfer(m_Height, "m_Height", kNotEditableMask);
	transfer.Transfer(m_CompleteImageSize, "m_CompleteImageSize", kNotEditableMask);
	transfer.Transfer(m_TextureFormat, "m_TextureFormat", kHideInEditorMask);
	transfer.Transfer(m_MipMap, "m_MipMap", kNotEditableMask);
	transfer.Transfer(m_IsReadable, "m_IsReadable");
	transfer.Transfer(m_ReadAllowed, "m_ReadAllowed", kNotEditableMask);
	transfer.Align();
	transfer.Transfer(m_ImageCount, "m_ImageCount", kNotEditableMask);
	transfer.Transfer(m_TextureDimension, "m_TextureDimension", kHideInEditorMask);
	transfer.Transfer(m_TextureSettings, "m_TextureSettings");
	transfer.Transfer(m_LightmapFormat, "m_LightmapFormat");
	transfer.Transfer(m_ColorSpace, "m_ColorSpace");
	Texture2DImageTransfer<TransferFunction>::Transfer(*this, transfer);
}

void Texture2D::PostLoad(int mode)
{
	Super::PostLoad(mode);
	if ((mode == kPostLoadReapply || mode == kPostLoadCreated) && m_TexData == nullptr)
		return;
	if ((mode & kPostLoadThreadedDone) && m_TextureUploaded)
		return;
	UploadToDevice(false);
}

void Texture2D::PostLoadThreaded()
{
	{
		Mutex::AutoLock lock(UploadQueueMutex());
		UploadQueue().push_back(this);
	}
	Thread::Sleep(0.001);
}

void UploadQueuedTextures()
{
	Mutex& mutex = UploadQueueMutex();
	mutex.Lock();
	std::vector<Texture2D*> taken;
	taken.swap(UploadQueue());
	long long total = 0;
	for (Texture2D* texture : taken)
		total += texture->GetCompleteImageSize();
	const bool holdLock = total > kQueuedUploadUnlockSize;
	if (!holdLock)
		mutex.Unlock();
	for (Texture2D* texture : taken)
	{
		if (texture->HasImageData())
			texture->UploadToDevice(false);
	}
	if (holdLock)
		mutex.Unlock();
}

int GetQueuedTextureCount()
{
	Mutex::AutoLock lock(UploadQueueMutex());
	return (int)UploadQueue().size();
}

const uint8_t* Texture2D::GetRawImageData(int imageIndex) const
{
	return m_TexData ? m_TexData + (size_t)imageIndex * (size_t)m_CompleteImageSize : nullptr;
}

uint8_t* Texture2D::GetRawImageData(int imageIndex)
{
	return m_TexData ? m_TexData + (size_t)imageIndex * (size_t)m_CompleteImageSize : nullptr;
}

TextureID Texture2D::GetUnscaledTextureID() const
{
	return m_UnscaledTextureUploaded ? m_UnscaledTexID : m_TexID;
}

void Texture2D::ApplySettings()
{
	Super::ApplySettings();
	if (m_UnscaledTextureUploaded && IsGfxDevice())
		m_TextureSettings.Apply(m_UnscaledTexID, GetDimension(), m_MipMap, GetSRGBFlag());
}

bool Texture2D::GetImageReference(ImageView& view, int imageIndex, int mipLevel) const
{
	if (m_TexData == nullptr || IsCompressedTextureFormat(m_TextureFormat))
		return false;
	if (imageIndex < 0 || imageIndex >= m_ImageCount || mipLevel < 0 || mipLevel >= GetMipCount())
		return false;
	const int w = std::max(1, m_Width >> mipLevel);
	const int h = std::max(1, m_Height >> mipLevel);
	uint8_t* pixels = m_TexData + (size_t)imageIndex * m_CompleteImageSize + ComputeMipChainSize(m_Width, m_Height, m_TextureFormat, mipLevel);
	view.Set(w, h, TextureRowBytes(w, m_TextureFormat), (TextureFormat)m_TextureFormat, pixels);
	return view.HasPixels();
}

bool Texture2D::ExtractImage(const ImageView& destination, int imageIndex) const
{
	return ExtractImageInternal(destination, true, imageIndex);
}

bool Texture2D::ExtractImageInternal(const ImageView& destination, bool scale, int imageIndex) const
{
	if (m_TexData == nullptr)
	{
		TextureError("Texture is not accessible.", this, __LINE__);
		return false;
	}
	if (imageIndex < 0 || imageIndex >= m_ImageCount || m_Width == 0 || m_Height == 0 || !destination.HasPixels())
		return false;

	const int level = std::min(MipLevelForSize(m_Width, m_Height, destination.GetWidth(), destination.GetHeight()), GetMipCount() - 1);
	const int w = std::max(1, m_Width >> level);
	const int h = std::max(1, m_Height >> level);
	const uint8_t* source = GetRawImageData(imageIndex) + ComputeMipChainSize(m_Width, m_Height, m_TextureFormat, level);

	Image decoded;
	ImageView view;
	if (IsCompressedTextureFormat(m_TextureFormat))
	{
		// Only PVRTC decodes in software.
		if (!IsPVRTCFormat(m_TextureFormat) || !decoded.Allocate(w, h, kTexFormatRGBA32) ||
			!PvrtcSoftwareDecoder(m_TextureFormat, w, h, source, decoded.GetImageData()))
			return false;
		view = decoded;
	}
	else
		view.Set(w, h, TextureRowBytes(w, m_TextureFormat), (TextureFormat)m_TextureFormat, const_cast<uint8_t*>(source));

	if (scale)
		return BlitImage(destination, view, kImageBlitBilinear);
	if (!BlitImage(destination, view, kImageBlitCopy))
		return false;
	PadImageEdges(destination, std::min(w, destination.GetWidth()), std::min(h, destination.GetHeight()));
	return true;
}

void Texture2D::UploadImages(TextureID texture, const uint8_t* data, size_t imageSize, int format, bool createNew)
{
	// The device replaces the contents of an existing texture or makes a new
	// one, so createNew needs no call of its own here.
	(void)createNew;
	GfxDevice& device = GetGfxDevice();
	const int mipCount = m_MipMap ? CalculateMipMapCount(m_GLWidth, m_GLHeight) : 1;
	device.UploadTexture2D(texture, kTexDim2D, data, imageSize, m_GLWidth, m_GLHeight, (TextureFormat)format, mipCount,
	                       GetMasterTextureLimit());
	m_TextureSettings.Apply(texture, GetDimension(), m_MipMap, GetSRGBFlag());
}

void Texture2D::UploadToDevice(bool forceNew)
{
	if (m_TexData == nullptr)
	{
		TextureError("No Texture memory available to upload", this, __LINE__);
		return;
	}
	if (m_Width == 0 || m_Height == 0 || !IsGfxDevice())
		return;
	if (m_TextureDimension == kTexDimDeprecated1D)
		m_TextureDimension = kTexDim2D;

	if (m_PowerOfTwo)
	{
		SetTexelSize(1.0f / (float)m_Width, 1.0f / (float)m_Height);
		UploadImages(m_TexID, m_TexData, (size_t)m_CompleteImageSize, m_TextureFormat, forceNew || !m_TextureUploaded);
		m_TextureUploaded = true;
	}
	else
	{
		// Two images of device size: scaled up for normal sampling, and padded
		// (edges repeated) for exact pixels.
		const bool compressed = IsCompressedTextureFormat(m_TextureFormat);
		const int scaledFormat = compressed ? kTexFormatRGBA32 : m_TextureFormat;
		const int paddedFormat = IsPVRTCFormat(m_TextureFormat) ? kTexFormatRGBA32 : m_TextureFormat;
		const int levels = m_MipMap ? CalculateMipMapCount(m_GLWidth, m_GLHeight) : 1;
		const size_t scaledSize = (size_t)ComputeMipChainSize(m_GLWidth, m_GLHeight, scaledFormat, levels);
		const size_t paddedSize = (size_t)ComputeMipChainSize(m_GLWidth, m_GLHeight, paddedFormat, levels);
		uint8_t* scaled = (uint8_t*)ORDEL_MALLOC_NULL(kMemTexture, scaledSize + 16);
		uint8_t* padded = (uint8_t*)ORDEL_MALLOC_NULL(kMemTexture, paddedSize + 16);
		if (scaled == nullptr || padded == nullptr)
		{
			TextureError("Out of memory preparing a texture for upload", this, __LINE__);
			ORDEL_FREE(kMemTexture, scaled);
			ORDEL_FREE(kMemTexture, padded);
			return;
		}
		memset(scaled, 0, scaledSize);
		memset(padded, 0, paddedSize);
		const int sourceLevels = GetMipCount();
		for (int level = 0; level < levels; ++level)
		{
			const int w = std::max(1, m_GLWidth >> level);
			const int h = std::max(1, m_GLHeight >> level);
			ImageView scaledView(w, h, TextureRowBytes(w, scaledFormat), (TextureFormat)scaledFormat,
			                     scaled + ComputeMipChainSize(m_GLWidth, m_GLHeight, scaledFormat, level));
			ExtractImageInternal(scaledView, true, 0);
			uint8_t* paddedLevel = padded + ComputeMipChainSize(m_GLWidth, m_GLHeight, paddedFormat, level);
			if (compressed && paddedFormat == m_TextureFormat)
			{
				const int sourceLevel = std::min(level, sourceLevels - 1);
				CopyCompressedWithPadding((TextureFormat)m_TextureFormat,
				                          m_TexData + ComputeMipChainSize(m_Width, m_Height, m_TextureFormat, sourceLevel),
				                          std::max(1, m_Width >> sourceLevel), std::max(1, m_Height >> sourceLevel), paddedLevel, w, h, true);
			}
			else
			{
				ImageView paddedView(w, h, TextureRowBytes(w, paddedFormat), (TextureFormat)paddedFormat, paddedLevel);
				ExtractImageInternal(paddedView, false, 0);
			}
		}

		UploadImages(m_TexID, scaled, scaledSize, scaledFormat, forceNew || !m_TextureUploaded);
		m_TextureUploaded = true;
		const bool wasUnscaledUploaded = m_UnscaledTextureUploaded;
		m_UnscaledTextureUploaded = true;
		UploadImages(m_UnscaledTexID, padded, paddedSize, paddedFormat, forceNew || !wasUnscaledUploaded);
		ORDEL_FREE(kMemTexture, scaled);
		ORDEL_FREE(kMemTexture, padded);
	}

	if (!m_IsReadable)
	{
		FreeImageData();
		m_CompleteImageSize = 0;
	}
}

void Texture2D::RebuildMipMaps()
{
	if (m_TexData == nullptr || !m_MipMap)
		return;
	if (IsCompressedTextureFormat(m_TextureFormat))
	{
		TextureError("Rebuilding mipmaps of compressed textures is not supported", this, __LINE__);
		return;
	}
	for (int i = 0; i < m_ImageCount; ++i)
		BuildMipChainByBlits(GetRawImageData(i), m_Width, m_Height, 1, GetBytesFromTextureFormat(m_TextureFormat), (TextureFormat)m_TextureFormat);
}

void Texture2D::RebuildMipMapsAndUpload()
{
	RebuildMipMaps();
	UploadToDevice(false);
}

bool Texture2D::Apply(bool updateMipmaps, bool makeNoLongerReadable)
{
	if (!CheckReadable())
		return false;
	if (makeNoLongerReadable)
	{
		m_IsReadable = false;
		m_IsUnreloadable = true;
	}
	if (updateMipmaps && !IsCompressedTextureFormat(m_TextureFormat))
		RebuildMipMapsAndUpload();
	else
		ReuploadToDevice();
	return true;
}

void Texture2D::ReloadToGfxDevice()
{
	if (m_IsUnreloadable)
		return;
	if (m_TexData != nullptr || m_IsReadable)
	{
		if (IsGfxDevice())
		{
			if (m_TextureUploaded)
				GetGfxDevice().DeleteTexture(m_TexID);
			if (m_UnscaledTextureUploaded)
				GetGfxDevice().DeleteTexture(m_UnscaledTexID);
		}
		m_TextureUploaded = m_UnscaledTextureUploaded = false;
		UploadToDevice(true);
		return;
	}
	const GLTextureSettings settings = m_TextureSettings;
	if (PersistentManager* manager = GetPersistentManagerPtr())
		manager->ReloadFromDisk(this);
	m_TextureSettings = settings;
	if (IsGfxDevice())
		ApplySettings();
}

bool Texture2D::CheckReadable() const
{
	if (m_TexData != nullptr)
		return true;
	if (m_IsReadable)
		TextureError(Format("Texture '%s' has no data", GetName()), this, __LINE__);
	else
		TextureError(Format("Texture '%s' is not readable, the texture memory can not be accessed from scripts. You can make the texture readable in the Texture Import Settings.", GetName()), this, __LINE__);
	return false;
}

void Texture2D::SetPixel(int imageIndex, int x, int y, const ColorRGBAf& color)
{
	if (!CheckReadable())
		return;
	if (imageIndex < 0 || imageIndex >= m_ImageCount)
	{
		TextureError(Format("SetPixel called on an undefined image (valid values are 0 - %d", m_ImageCount - 1), this, __LINE__);
		return;
	}
	ImageView view;
	if (!GetImageReference(view, imageIndex, 0))
	{
		if (IsCompressedTextureFormat(m_TextureFormat))
			TextureError("Unsupported texture format - needs to be ARGB32, RGBA32, RGB24 or Alpha8", this, __LINE__);
		else
			TextureError("Unable to retrieve image reference", this, __LINE__);
		return;
	}
	SetImagePixel(view, x, y, m_TextureSettings.m_WrapMode, color);
}

namespace
{
// Decoded pixels go straight into image 0, mip 0 of the texture.
class TextureDecodeTarget : public ImageDecodeTarget
{
public:
	explicit TextureDecodeTarget(Texture2D& texture) : m_Texture(texture) {}

	ImageView PrepareImage(int width, int height, TextureFormat format) override
	{
		ImageView view;
		if (m_Texture.GetDataWidth() != width || m_Texture.GetDataHeight() != height || m_Texture.GetTextureFormat() != format ||
			!m_Texture.HasImageData() || m_Texture.GetImageCount() != 1)
		{
			if (!m_Texture.AllocateImage(width, height, format, m_Texture.HasMipMap() ? Texture2D::kMipmapMask : 0, 1))
				return view;
		}
		m_Texture.GetImageReference(view, 0, 0);
		return view;
	}

private:
	Texture2D& m_Texture;
};
} // namespace

bool LoadMemoryImageIntoTexture(Texture2D& texture, const void* bytes, size_t count, bool compress, bool makeNoLongerReadable)
{
	// Neither GL device compresses on load, so the pixels always stay uncompressed.
	(void)compress;
	TextureDecodeTarget target(texture);
	const bool decoded = bytes != nullptr && count > 0 && DecodeMemoryImage(bytes, count, target, false);
	if (!decoded)
	{
		Image error;
		ImageView view;
		if (CreateErrorImage(error) && texture.AllocateImage(kErrorImageSize, kErrorImageSize, kTexFormatRGB24, 0, 1) &&
			texture.GetImageReference(view, 0, 0))
			BlitImage(view, error, kImageBlitCopy);
	}
	if (makeNoLongerReadable)
	{
		texture.SetIsReadable(false);
		texture.SetIsUnreloadable(true);
	}
	texture.RebuildMipMapsAndUpload();
	return decoded;
}

Texture2D* NewTexture2DObject(int postLoadMode, MemLabelId label)
{
	Texture2D* texture = AllocateRuntimeInstanceID(NewObject<Texture2D>(label));
	texture->Reset();
	texture->PostLoad(postLoadMode);
	return texture;
}

IMPLEMENT_CLASS(Texture2D)
IMPLEMENT_OBJECT_SERIALIZE(Texture2D)
