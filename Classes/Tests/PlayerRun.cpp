#include "Classes/Tests/PlayerRun.h"

#include "Runtime/Utilities/File.h"

#include <png.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>

PlayerRunResult RunPlayer(const TempFolder& folder, const std::string& arguments, const std::string& environment)
{
    PlayerRunResult result;
    const std::string command =
        "ORDEL_USER_FOLDER=" + (folder / "user") + " " + environment + " " + ORDEL_PLAYER + " " + arguments + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr)
        return result;
    char buffer[4096];
    size_t read;
    while ((read = fread(buffer, 1, sizeof(buffer), pipe)) > 0)
        result.output.append(buffer, read);
    const int status = pclose(pipe);
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

std::string WriteTextFile(const TempFolder& folder, const std::string& name, const std::string& text)
{
    const std::string path = folder / name;
    std::ofstream(path) << text;
    return path;
}

int CountOccurrences(const std::string& text, const std::string& what)
{
    int count = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++count;
    return count;
}

bool LoadFrame(const std::string& path, Frame& frame)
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

bool Near(const Pixel& a, const Pixel& b, int tolerance)
{
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

int CountNear(const Frame& frame, int x, int y, int half, const Pixel& colour, int tolerance)
{
    int count = 0;
    for (int py = y - half; py < y + half; ++py)
        for (int px = x - half; px < x + half; ++px)
            if (px >= 0 && py >= 0 && px < frame.width && py < frame.height)
                count += Near(frame.At(px, py), colour, tolerance);
    return count;
}
