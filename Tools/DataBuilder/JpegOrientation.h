#pragma once

// A JPEG's EXIF orientation: cameras store the picture as the sensor saw it
// and say in a tag how it is to be turned or mirrored to stand upright.

#include <string>

class Image;

namespace DataBuilder
{
// The orientation tag of the file's EXIF block (1 to 8; 1, upright, when
// there is none or it cannot be read).
int ReadJpegOrientation(const std::string& bytes);
// Turns and mirrors the decoded picture (rows bottom first) so that it
// stands as the tag says; false when the turned picture cannot be made.
bool OrientImage(Image& image, int orientation);
} // namespace DataBuilder
