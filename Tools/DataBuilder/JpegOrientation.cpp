/*
 * Reads the orientation tag of a JPEG and rearranges decoded pixels to match it.
 * ReadJpegOrientation walks the file's segments and passes the 0xE1 ones to OrientationOfExif,
 * which reads them through TiffReader; a broken or absent structure gives 1. OrientImage takes the
 * resulting number and builds a second image, which replaces the first once it is complete.
 */
#include "Tools/DataBuilder/JpegOrientation.h"

#include "Runtime/Graphics/Image/Image.h"
#include "Runtime/GfxDevice/Types/TextureFormat.h"

#include <cstdint>
#include <cstring>
#include <utility>

namespace DataBuilder
{
namespace
{
const uint16_t kOrientationTag = 0x0112;
const uint16_t kTypeShort = 3;

// A TIFF block's numbers in its own byte order ("II" little-endian, "MM" big).
struct TiffReader
{
    const uint8_t* data;
    size_t size;
    bool big;

    // Subtracts rather than adds, so a huge offset from the file cannot wrap round and pass. U16
    // and U32 check nothing themselves: call this first.
    bool Has(size_t at, size_t count) const { return at <= size && count <= size - at; }
    uint16_t U16(size_t at) const
    {
        return big ? uint16_t(data[at] << 8 | data[at + 1]) : uint16_t(data[at + 1] << 8 | data[at]);
    }
    uint32_t U32(size_t at) const
    {
        return big ? uint32_t(U16(at)) << 16 | U16(at + 2) : uint32_t(U16(at + 2)) << 16 | U16(at);
    }
};

// The orientation in the first directory of an EXIF block ("Exif\0\0" and a TIFF header).
int OrientationOfExif(const uint8_t* block, size_t size)
{
    // 14 is the 6-byte signature plus the 8-byte TIFF header, so the header reads below stay in
    // the block.
    if (size < 14 || memcmp(block, "Exif\0\0", 6) != 0)
        return 1;
    TiffReader tiff{block + 6, size - 6, block[6] == 'M'};
    if ((memcmp(tiff.data, "II", 2) != 0 && memcmp(tiff.data, "MM", 2) != 0) || tiff.U16(2) != 42)
        return 1;
    const size_t directory = tiff.U32(4);
    if (!tiff.Has(directory, 2))
        return 1;
    const size_t entries = tiff.U16(directory);
    for (size_t i = 0; i < entries; ++i)
    {
        // Offsets count from the TIFF header. An entry is 12 bytes: tag at 0, type at 2, count at
        // 4, value at 8. A short fills the value's first two bytes in either byte order.
        const size_t entry = directory + 2 + 12 * i;
        if (!tiff.Has(entry, 12))
            break;
        if (tiff.U16(entry) != kOrientationTag)
            continue;
        const uint16_t value = tiff.U16(entry + 8);
        return tiff.U16(entry + 2) == kTypeShort && value >= 1 && value <= 8 ? value : 1;
    }
    return 1;
}
} // namespace

int ReadJpegOrientation(const std::string& bytes)
{
    const uint8_t* data = reinterpret_cast<const uint8_t*>(bytes.data());
    const size_t size = bytes.size();
    if (size < 4 || data[0] != 0xFF || data[1] != 0xD8)
        return 1;
    // The segments before the picture: 0xFF, the marker, a big-endian length
    // that counts itself; the scan (0xDA) ends them.
    size_t at = 2;
    while (at + 4 <= size && data[at] == 0xFF)
    {
        const uint8_t marker = data[at + 1];
        if (marker == 0xDA || marker == 0xD9)
            break;
        const size_t length = size_t(data[at + 2]) << 8 | data[at + 3];
        // A length under 2 would make length - 2 below wrap round. With length 16 the next marker
        // is 18 bytes on.
        if (length < 2 || at + 2 + length > size)
            break;
        // Other metadata also uses 0xE1, so a result of 1 keeps the search going.
        if (marker == 0xE1)
        {
            const int orientation = OrientationOfExif(data + at + 4, length - 2);
            if (orientation != 1)
                return orientation;
        }
        at += 2 + length;
    }
    return 1;
}

bool OrientImage(Image& image, int orientation)
{
    if (orientation <= 1 || orientation > 8)
        return true;
    const int w = image.GetWidth(), h = image.GetHeight();
    const bool turned = orientation >= 5;
    const int outWidth = turned ? h : w, outHeight = turned ? w : h;
    Image out;
    if (!out.Allocate(outWidth, outHeight, image.GetFormat()))
        return false;
    const size_t pixel = size_t(GetBytesFromTextureFormat(image.GetFormat()));
    // In picture coordinates, top row first: which stored pixel each shown one is.
    for (int y = 0; y < outHeight; ++y)
        for (int x = 0; x < outWidth; ++x)
        {
            int sx = x, sy = y;
            // With orientation 6 and a stored 4x2 picture, the result is 2x4 and its top left
            // pixel (0, 0) comes from stored (0, 1), the bottom left.
            switch (orientation)
            {
                case 2: sx = w - 1 - x; break;
                case 3: sx = w - 1 - x; sy = h - 1 - y; break;
                case 4: sy = h - 1 - y; break;
                case 5: sx = y; sy = x; break;
                case 6: sx = y; sy = h - 1 - x; break;
                case 7: sx = w - 1 - y; sy = h - 1 - x; break;
                case 8: sx = w - 1 - y; sy = x; break;
            }
            // Rows lie bottom first in both images, hence the flip of y and sy.
            memcpy(out.GetRowPtr(outHeight - 1 - y) + size_t(x) * pixel, image.GetRowPtr(h - 1 - sy) + size_t(sx) * pixel,
                   pixel);
        }
    image = std::move(out);
    return true;
}
} // namespace DataBuilder
