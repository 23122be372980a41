#include "Runtime/Graphics/Image/Image.h"

#include "Runtime/Utilities/LogAssert.h"

#include <algorithm>
#include <cstring>
#include <utility>

bool IsValidImageFormat(int width, int height, int format)
{
    const bool knownFormat = (format >= kTexFormatAlpha8 && format <= kTexFormatRGB24Alt) || format == kTexFormatBGRA32;
    return width > 0 && height > 0 && knownFormat;
}

bool CheckedImageSize(int width, int height)
{
    const uint32_t w = (uint32_t)width;
    const uint32_t h = (uint32_t)height;
    if (w >= 0xFFFFFFFDu || h >= 0xFFFFFFFDu)
        return false;
    const uint64_t pixels = (uint64_t)w * h;
    if (pixels > 0xFFFFFFFFu)
        return false;
    return pixels < (1u << 27);
}

void ImageView::Set(int width, int height, int rowBytes, TextureFormat format, void* pixels)
{
    m_Width = width;
    m_Height = height;
    m_RowBytes = rowBytes;
    m_Format = format;
    m_Pixels = IsValidImageFormat(width, height, format) ? static_cast<uint8_t*>(pixels) : nullptr;
}

Image::Image(Image&& other) noexcept
    : ImageView(other)
{
    other.m_Pixels = nullptr;
}

Image& Image::operator=(Image&& other) noexcept
{
    if (this != &other)
    {
        Free();
        static_cast<ImageView&>(*this) = other;
        other.m_Pixels = nullptr;
    }
    return *this;
}

void Image::Free()
{
    FreeWithLabel(m_Pixels, kMemImage);
    m_Pixels = nullptr;
}

bool Image::Allocate(int width, int height, TextureFormat format)
{
    Free();
    m_Width = width;
    m_Height = height;
    m_Format = format;
    m_RowBytes = 0;
    // The size check comes before any arithmetic so a hostile size can
    // neither overflow nor ask for a huge block.
    if (!IsValidImageFormat(width, height, format) || !CheckedImageSize(width, height))
        return false;
    m_RowBytes = TextureRowBytes(width, format);
    const size_t bytes = (size_t)m_RowBytes * (size_t)height + 16;
    m_Pixels = static_cast<uint8_t*>(AllocateWithLabel(bytes, 16, kMemImage, kAllocateOptionReturnNullIfOutOfMemory, __FILE__, __LINE__));
    return m_Pixels != nullptr;
}

bool Image::Reformat(int width, int height, TextureFormat format, int blitMode)
{
    Image converted(width, height, format);
    if (!converted.HasPixels())
        return false;
    BlitImage(converted, *this, blitMode);
    *this = std::move(converted);
    return true;
}

bool Image::ReformatIfDifferent(int width, int height, TextureFormat format, int blitMode)
{
    if (!Differs(width, height, format))
        return true;
    return Reformat(width, height, format, blitMode);
}

ImageView SubImageView(const ImageView& image, int x, int y, int width, int height)
{
    if (!image.HasPixels())
        return ImageView(0, 0, 0, image.GetFormat(), nullptr);
    x = std::min(std::max(x, 0), image.GetWidth());
    y = std::min(std::max(y, 0), image.GetHeight());
    width = std::max(0, std::min(width, image.GetWidth() - x));
    height = std::max(0, std::min(height, image.GetHeight() - y));
    if (width == 0 || height == 0)
        return ImageView(width, height, image.GetRowBytes(), image.GetFormat(), nullptr);
    const int bytesPerPixel = GetBytesFromTextureFormat(image.GetFormat());
    uint8_t* pixels = image.GetRowPtr(y) + (ptrdiff_t)x * bytesPerPixel;
    return ImageView(width, height, image.GetRowBytes(), image.GetFormat(), pixels);
}

void PadImageEdges(const ImageView& view, int usedWidth, int usedHeight)
{
    if (!view.HasPixels() || usedWidth <= 0 || usedHeight <= 0)
        return;
    usedWidth = std::min(usedWidth, view.GetWidth());
    usedHeight = std::min(usedHeight, view.GetHeight());
    const int bpp = GetBytesFromTextureFormat(view.GetFormat());
    const int width = view.GetWidth();

    if (usedWidth < width)
    {
        for (int y = 0; y < usedHeight; ++y)
        {
            uint8_t* row = view.GetRowPtr(y);
            const uint8_t* last = row + (ptrdiff_t)(usedWidth - 1) * bpp;
            for (int x = usedWidth; x < width; ++x)
                std::memcpy(row + (ptrdiff_t)x * bpp, last, bpp);
        }
    }
    const uint8_t* lastRow = view.GetRowPtr(usedHeight - 1);
    for (int y = usedHeight; y < view.GetHeight(); ++y)
        std::memcpy(view.GetRowPtr(y), lastRow, (size_t)width * bpp);
}

void BuildMipChainByBlits(uint8_t* pixels, int width, int height, int depth, int bytesPerPixel, TextureFormat format)
{
    if (pixels == nullptr || width <= 0 || height <= 0)
        return;
    const int levels = CalculateMipMapCount(width, height, depth);
    for (int level = 1; level < levels; ++level)
    {
        const int nextWidth = std::max(1, width / 2);
        const int nextHeight = std::max(1, height / 2);
        uint8_t* next = pixels + (size_t)width * height * bytesPerPixel;
        ImageView source(width, height, width * bytesPerPixel, format, pixels);
        ImageView destination(nextWidth, nextHeight, nextWidth * bytesPerPixel, format, next);
        BlitImage(destination, source, kImageBlitBilinear);
        pixels = next;
        width = nextWidth;
        height = nextHeight;
    }
}

namespace
{

// Block geometry of a compressed format: pixels per block and bytes per block.
struct BlockGeometry
{
    int width, height, bytes;
};

BlockGeometry GetBlockGeometry(int format)
{
    switch (format)
    {
    case kTexFormatDXT1:
    case kTexFormatETC_RGB4:
    case kTexFormatATC_RGB4:
        return { 4, 4, 8 };
    default:
        break;
    }
    if (format >= kTexFormatTiledFirst && format <= kTexFormatTiledLast)
    {
        // Tiled formats: block width, height and bits per pixel.
        static const int kTiled[8][3] = {
            { 8, 8, 4 }, { 8, 4, 8 }, { 8, 4, 8 }, { 4, 4, 16 }, { 4, 4, 16 }, { 4, 4, 16 }, { 4, 4, 32 }, { 8, 8, 4 },
        };
        const int* t = kTiled[format - kTexFormatTiledFirst];
        return { t[0], t[1], t[0] * t[1] * t[2] / 8 };
    }
    return { 4, 4, 16 };
}

} // namespace

void CopyCompressedWithPadding(TextureFormat format, const uint8_t* source, int sourceWidth, int sourceHeight,
                               uint8_t* destination, int destinationWidth, int destinationHeight, bool zeroFill)
{
    if (source == nullptr || destination == nullptr)
        return;
    const BlockGeometry block = GetBlockGeometry(format);
    const int sourceBlocksX = (std::max(sourceWidth, 0) + block.width - 1) / block.width;
    const int sourceBlocksY = (std::max(sourceHeight, 0) + block.height - 1) / block.height;
    const int destBlocksX = (std::max(destinationWidth, 0) + block.width - 1) / block.width;
    const int destBlocksY = (std::max(destinationHeight, 0) + block.height - 1) / block.height;
    // A destination smaller than the source takes the part that fits.
    const int copyX = std::min(sourceBlocksX, destBlocksX);
    const int copyY = std::min(sourceBlocksY, destBlocksY);
    const size_t sourcePitch = (size_t)sourceBlocksX * block.bytes;
    const size_t destPitch = (size_t)destBlocksX * block.bytes;
    const size_t copyBytes = (size_t)copyX * block.bytes;

    for (int y = 0; y < copyY; ++y)
    {
        uint8_t* row = destination + y * destPitch;
        std::memcpy(row, source + y * sourcePitch, copyBytes);
        if (zeroFill)
            std::memset(row + copyBytes, 0, destPitch - copyBytes);
    }
    if (zeroFill && copyY < destBlocksY)
        std::memset(destination + copyY * destPitch, 0, (size_t)(destBlocksY - copyY) * destPitch);
}

int RepeatCoordinate(int c, int size)
{
    if (size <= 0)
        return 0;
    int64_t value = c;
    if (value < 0)
        value += (int64_t)size * (1 - value / size);
    return (int)(value % size);
}

int WrapCoordinate(int c, int size, int wrapMode)
{
    if (wrapMode == 0)
        return RepeatCoordinate(c, size);
    if (size <= 0 || c < 0)
        return 0;
    return std::min(c, size - 1);
}

namespace
{

uint8_t ChannelToByte(float value)
{
    // Written so that NaN lands on 0 too.
    if (!(value > 0.0F))
        return 0;
    if (value >= 1.0F)
        return 255;
    return (uint8_t)(value * 255.0F + 0.5F);
}

} // namespace

void SetImagePixel(const ImageView& view, int x, int y, int wrapMode, const ColorRGBAf& color)
{
    const TextureFormat format = view.GetFormat();
    if (format != kTexFormatARGB32 && format != kTexFormatRGBA32 && format != kTexFormatRGB24 && format != kTexFormatAlpha8)
    {
        ErrorString("Unsupported texture format - needs to be ARGB32, RGBA32, RGB24 or Alpha8");
        return;
    }
    if (!view.HasPixels())
        return;
    if (x < 0 || x >= view.GetWidth())
        x = WrapCoordinate(x, view.GetWidth(), wrapMode);
    if (y < 0 || y >= view.GetHeight())
        y = WrapCoordinate(y, view.GetHeight(), wrapMode);

    uint8_t* p = view.GetRowPtr(y) + (ptrdiff_t)x * GetBytesFromTextureFormat(format);
    switch (format)
    {
    case kTexFormatARGB32:
        p[0] = ChannelToByte(color.a);
        p[1] = ChannelToByte(color.r);
        p[2] = ChannelToByte(color.g);
        p[3] = ChannelToByte(color.b);
        break;
    case kTexFormatRGBA32:
        p[0] = ChannelToByte(color.r);
        p[1] = ChannelToByte(color.g);
        p[2] = ChannelToByte(color.b);
        p[3] = ChannelToByte(color.a);
        break;
    case kTexFormatRGB24:
        p[0] = ChannelToByte(color.r);
        p[1] = ChannelToByte(color.g);
        p[2] = ChannelToByte(color.b);
        break;
    default:
        p[0] = ChannelToByte(color.a);
        break;
    }
}
