#pragma once

// PNG and JPEG glue: encoding images (screenshots) and decoding image bytes
// from files, the web or scripts into pixels, rows bottom first.

#include "Runtime/Graphics/Image/Image.h"
#include "Runtime/Utilities/dynamic_array.h"

#include <cstddef>
#include <cstdint>
#include <string>

// Where a decoder puts its pixels. Asked once, after the header has been read
// and its size checked, for a view of at least width x height pixels in the
// given format; a view without pixels, of another format or too small makes
// the decode fail without writing anything.
class ImageDecodeTarget
{
public:
    virtual ImageView PrepareImage(int width, int height, TextureFormat format) = 0;

protected:
    ~ImageDecodeTarget() {}
};

// Decodes into an Image of its own.
class ImageDecodeToImage : public ImageDecodeTarget
{
public:
    explicit ImageDecodeToImage(Image& image) : m_Image(image) {}
    ImageView PrepareImage(int width, int height, TextureFormat format) override
    {
        if (m_Image.Differs(width, height, format) || !m_Image.HasPixels())
            m_Image.Allocate(width, height, format);
        return m_Image;
    }

private:
    Image& m_Image;
};

// PNG, 8 bits per channel, top row first in the file; RGB24 and RGB565
// images are written as RGB, all others as RGBA. False when the image has no
// pixels or an unconvertible format, or libpng fails.
bool EncodeImagePNG(const ImageView& image, dynamic_array<uint8_t>& buffer);
bool EncodeImagePNGToString(const ImageView& image, std::string& buffer);

// Baseline JPEG of the colour channels at a quality of 1-100.
bool EncodeImageJPEG(const ImageView& image, int quality, dynamic_array<uint8_t>& buffer);

bool IsPNGData(const void* bytes, size_t count);
bool IsJPEGData(const void* bytes, size_t count);

// Decoding. With compress the pixels are meant for a block compressor and
// come as RGBA32; otherwise PNG gives ARGB32 and JPEG RGB24. Every failure
// after the signature check (corrupt or truncated data, a size over the
// image limit, an unsupported JPEG colour layout) is reported and returns
// false with all library state freed.
bool DecodePNG(const void* bytes, size_t count, ImageDecodeTarget& target, bool compress);
bool DecodeJPEG(const void* bytes, size_t count, ImageDecodeTarget& target, bool compress);

// JPEG first, then PNG. False when neither decodes: bytes that are neither
// PNG nor JPEG fail without a message, and the caller then shows the error
// image (CreateErrorImage).
bool DecodeMemoryImage(const void* bytes, size_t count, ImageDecodeTarget& target, bool compress);

// The 8 x 8 RGB24 stand-in for an image that failed to load: white with a red
// question mark.
enum { kErrorImageSize = 8 };
bool CreateErrorImage(Image& image);
