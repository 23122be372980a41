#pragma once

// Plain images: a pixel block described by format, size and row pitch. Texture
// code moves pixels through these; rows are stored bottom row first (row 0 is
// the bottom of the picture) everywhere in the engine.

#include "Runtime/Allocator/MemoryManager.h"
#include "Runtime/GfxDevice/Types/TextureFormat.h"
#include "Runtime/Math/Color.h"

#include <cstddef>
#include <cstdint>

// True for a positive size in a format the image code can hold pixels of
// (the uncompressed formats 1-8 and BGRA32).
bool IsValidImageFormat(int width, int height, int format);

// True when width x height is small enough to allocate an image for: neither
// value is 2^32 - 3 or above (taken as unsigned), the product fits 32 bits and
// it is below 2^27 pixels. Decoders check a declared size with it before they
// allocate anything.
bool CheckedImageSize(int width, int height);

// A non-owning view of pixels.
class ImageView
{
public:
    ImageView() {}
    ImageView(int width, int height, int rowBytes, TextureFormat format, void* pixels)
    {
        Set(width, height, rowBytes, format, pixels);
    }

    // Stores every field; the pixel pointer is kept only for a valid image
    // format and size, else the view has no pixels and takes part in nothing.
    void Set(int width, int height, int rowBytes, TextureFormat format, void* pixels);

    TextureFormat GetFormat() const { return m_Format; }
    int GetWidth() const { return m_Width; }
    int GetHeight() const { return m_Height; }
    int GetRowBytes() const { return m_RowBytes; }
    uint8_t* GetImageData() const { return m_Pixels; }
    bool HasPixels() const { return m_Pixels != nullptr; }
    uint8_t* GetRowPtr(int row) const { return m_Pixels + (ptrdiff_t)row * m_RowBytes; }

    // True when the size or format differs from the given ones.
    bool Differs(int width, int height, TextureFormat format) const
    {
        return m_Width != width || m_Height != height || m_Format != format;
    }

protected:
    TextureFormat m_Format = kTexFormatRGBA32;
    int m_Width = 0;
    int m_Height = 0;
    int m_RowBytes = 0;
    uint8_t* m_Pixels = nullptr;
};

// An image that owns its pixel block (under kMemImage, 16-byte aligned).
class Image : public ImageView
{
public:
    Image() {}
    Image(int width, int height, TextureFormat format) { Allocate(width, height, format); }
    ~Image() { Free(); }

    Image(const Image&) = delete;
    Image& operator=(const Image&) = delete;
    Image(Image&& other) noexcept;
    Image& operator=(Image&& other) noexcept;

    // Replaces the pixel block with an uninitialised one of the given size and
    // format (row bytes = width x bytes per pixel). Returns false, leaving the
    // image without pixels, for an invalid format, a size CheckedImageSize
    // refuses, or when the memory cannot be had.
    bool Allocate(int width, int height, TextureFormat format);
    void Free();

    // Converts the pixels to a new size and format with the blit mode
    // (ImageBlitMode); the old block is freed afterwards.
    bool Reformat(int width, int height, TextureFormat format, int blitMode);
    // Reformat only when the size or the format differs.
    bool ReformatIfDifferent(int width, int height, TextureFormat format, int blitMode);
};

// How BlitImage treats a difference in size.
enum ImageBlitMode
{
    kImageBlitCopy = 0,       // no scaling: the overlapping area, formats converted
    kImageBlitClosest = 1,    // scale, nearest sample
    kImageBlitBilinear = 2    // scale, bilinear filtering
};

// Converts and copies the pixels of source into destination. Does nothing and
// returns false when either view has no pixels or a format has no integer
// pixel layout (the float and compressed formats).
bool BlitImage(const ImageView& destination, const ImageView& source, int blitMode);

// True when BlitImage can read or write the format.
bool IsBlittableImageFormat(int format);

// The part of an image inside the rectangle, clipped to the image.
ImageView SubImageView(const ImageView& image, int x, int y, int width, int height);

// Fills the columns right of usedWidth with each row's last used pixel, then
// the rows above usedHeight with the last used row.
void PadImageEdges(const ImageView& view, int usedWidth, int usedHeight);

// Fills the mip levels stored behind level 0 with bilinear reductions.
void BuildMipChainByBlits(uint8_t* pixels, int width, int height, int depth, int bytesPerPixel, TextureFormat format);

// Copies a block-compressed surface block row by block row into a larger one;
// with zeroFill the destination blocks outside the source are cleared.
void CopyCompressedWithPadding(TextureFormat format, const uint8_t* source, int sourceWidth, int sourceHeight,
                               uint8_t* destination, int destinationWidth, int destinationHeight, bool zeroFill);

// Maps a coordinate into 0..size-1 for a wrap mode (TextureWrapMode).
int RepeatCoordinate(int c, int size);
int WrapCoordinate(int c, int size, int wrapMode);

// Writes one colour (channels clamped to 0..1) into an ARGB32, RGBA32, RGB24
// or Alpha8 view; other formats are reported and left alone.
void SetImagePixel(const ImageView& view, int x, int y, int wrapMode, const ColorRGBAf& color);
