/*
 * Arranges images in rows on one page and copies them there. PackImages tries page sizes through
 * Shelve, which stores each image's place in the image itself; ComposePage then needs those places
 * and the same width and height. It copies four bytes a pixel, so images of another format go
 * through ToRGBA32 first.
 */
#include "Tools/DataBuilder/ImagePacking.h"

#include <algorithm>
#include <cstring>

namespace DataBuilder
{
namespace
{
// Fills rows from left to right in the given order. A failed try leaves some places written; the
// next try overwrites them.
bool Shelve(std::vector<PackedImage*>& order, int padding, int width, int height)
{
    int x = padding, y = padding, shelf = 0;
    for (PackedImage* packed : order)
    {
        const int w = packed->image.GetWidth(), h = packed->image.GetHeight();
        if (w == 0 || h == 0)
        {
            packed->x = packed->y = 0;
            continue;
        }
        if (x + w + padding > width)
        {
            x = padding;
            y += shelf + padding;
            shelf = 0;
        }
        // The width is tested again because an image may be too wide even for an empty row.
        if (x + w + padding > width || y + h + padding > height)
            return false;
        packed->x = x;
        packed->y = y;
        x += w + padding;
        shelf = std::max(shelf, h);
    }
    return true;
}
} // namespace

bool PackImages(std::vector<PackedImage>& images, int padding, int maxSize, int& width, int& height)
{
    // Sorting pointers leaves the caller's images in their own order.
    std::vector<PackedImage*> order;
    long long area = 0;
    for (PackedImage& packed : images)
    {
        order.push_back(&packed);
        // The padded areas add up to a lower bound for the page, so smaller pages are skipped
        // untried.
        area += (long long)(packed.image.GetWidth() + padding) * (packed.image.GetHeight() + padding);
    }
    std::sort(order.begin(), order.end(), [](const PackedImage* a, const PackedImage* b) {
        if (a->image.GetHeight() != b->image.GetHeight())
            return a->image.GetHeight() > b->image.GetHeight();
        if (a->image.GetWidth() != b->image.GetWidth())
            return a->image.GetWidth() > b->image.GetWidth();
        return a->name < b->name;
    });
    // Pages by growing area; of two pages of one area the wider first.
    for (int k = 2; (1LL << k) <= (long long)maxSize * maxSize; ++k)
    {
        if ((1LL << k) < area)
            continue;
        // The exponent is split as evenly as possible: k = 11 gives 64 x 32, then 32 x 64.
        const int wide = 1 << (k - k / 2), high = 1 << (k / 2);
        const int shapes[2][2] = {{wide, high}, {high, wide}};
        for (int i = 0; i < (wide == high ? 1 : 2); ++i)
        {
            const int w = shapes[i][0], h = shapes[i][1];
            if (w <= maxSize && h <= maxSize && Shelve(order, padding, w, h))
            {
                width = w;
                height = h;
                return true;
            }
        }
    }
    return false;
}

bool ComposePage(const std::vector<PackedImage>& images, int width, int height, Image& page)
{
    if (!page.Allocate(width, height, kTexFormatRGBA32))
        return false;
    // Clears the padding and gaps, which no image overwrites.
    for (int row = 0; row < height; ++row)
        std::memset(page.GetRowPtr(row), 0, size_t(width) * 4);
    for (const PackedImage& packed : images)
    {
        const int w = packed.image.GetWidth(), h = packed.image.GetHeight();
        for (int row = 0; row < h; ++row)
        {
            // Image row r (from the bottom) is picture row h - 1 - r; on the
            // page that picture row is y + h - 1 - r from the top.
            const int pageRow = height - 1 - (packed.y + h - 1 - row);
            std::memcpy(page.GetRowPtr(pageRow) + size_t(packed.x) * 4, packed.image.GetRowPtr(row), size_t(w) * 4);
        }
    }
    return true;
}

bool ToRGBA32(const ImageView& source, Image& out)
{
    if (!out.Allocate(source.GetWidth(), source.GetHeight(), kTexFormatRGBA32))
        return false;
    return BlitImage(out, source, kImageBlitCopy);
}
} // namespace DataBuilder
