#pragma once

// Images packed onto one page at build time, for sprite atlases and the
// glyph pages of bitmap fonts. Positions are pixels from the page's top-left
// corner, y down (as atlas rectangles are); images keep the engine's row
// order (bottom row first).

#include "Runtime/Graphics/Image/Image.h"

#include <string>
#include <vector>

namespace DataBuilder
{
struct PackedImage
{
    std::string name;
    Image image;      // RGBA32
    int x = 0;        // place on the page, top-left corner, y down
    int y = 0;
};

// Places the images on shelves (tallest first, then widest, then by name)
// with `padding` pixels around each, on the smallest power-of-two page up to
// maxSize on a side. False when they do not fit.
bool PackImages(std::vector<PackedImage>& images, int padding, int maxSize, int& width, int& height);

// The page: transparent, every image copied to its place.
bool ComposePage(const std::vector<PackedImage>& images, int width, int height, Image& page);

// An image converted to RGBA32; false when it cannot be.
bool ToRGBA32(const ImageView& source, Image& out);
} // namespace DataBuilder
