#pragma once

// Test support for the tests that run the player program: running it as a
// user runs it and keeping what it printed, and reading the frame pictures it
// writes (header only; tests link libpng).

#include "Runtime/Utilities/File.h"
#include "Runtime/Utilities/Tests/RunCommand.h"

#include <gtest/gtest.h>

#include <png.h>

#include <cstdio>
#include <initializer_list>
#include <string>
#include <vector>

namespace PlayerRun
{
// The first of `lines` that does not follow the ones before it in `text`;
// empty when all stand there in order.
inline std::string MissingInOrder(const std::string& text, std::initializer_list<const char*> lines)
{
    size_t at = 0;
    for (const char* line : lines)
    {
        at = text.find(line, at);
        if (at == std::string::npos)
            return line;
    }
    return std::string();
}

struct Pixel
{
    int r, g, b;
};

// A frame picture as stored, first stored row first.
struct Frame
{
    int width = 0, height = 0;
    std::vector<unsigned char> rgba;

    Pixel At(int x, int y) const
    {
        const unsigned char* p = &rgba[(size_t(y) * width + x) * 4];
        return {p[0], p[1], p[2]};
    }
};

inline bool LoadFrame(const std::string& path, Frame& frame)
{
    std::string bytes;
    if (!ReadStringFromFile(&bytes, path))
        return false;
    png_image image = {};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size()))
        return false;
    image.format = PNG_FORMAT_RGBA;
    frame.width = int(image.width);
    frame.height = int(image.height);
    frame.rgba.resize(PNG_IMAGE_SIZE(image));
    return png_image_finish_read(&image, nullptr, frame.rgba.data(), 0, nullptr) != 0;
}
} // namespace PlayerRun

// `player` run with `arguments` (standard error joined to the output), with
// its preferences in the test folder's `userFolder` and `environment`
// ("NAME=value ") in front.
inline CommandResult RunPlayerProgram(const std::string& player, const std::string& userFolder,
                                      const std::string& arguments, const std::string& environment = "")
{
    const std::string user = std::string(testing::TempDir()) + userFolder;
    return RunCommand("ORDEL_USER_FOLDER=" + user + " " + environment + player + " " + arguments);
}
