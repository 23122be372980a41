#pragma once

// Test movies made with the Theora encoder library: `frames` frames of
// width x height (multiples of 16) at `fps`, 4:2:0, frame i filled with the
// colour the function gives for it; the picture form takes the colour of
// each pixel (x, y from the top left; chroma from the even ones).

#include <cstdint>
#include <functional>
#include <string>

struct YCbCr
{
    uint8_t y, cb, cr;
};

// Pure colours at BT.601 studio levels, as a movie holds them.
const YCbCr kStudioRed = {81, 90, 240};
const YCbCr kStudioGreen = {145, 54, 34};
const YCbCr kStudioBlue = {41, 240, 110};
const YCbCr kStudioWhite = {235, 128, 128};
bool WriteTheoraTestMovie(const std::string& path, int width, int height, int fps, int frames,
                          const std::function<YCbCr(int frame)>& colour);
bool WriteTheoraTestPicture(const std::string& path, int width, int height, int fps, int frames,
                            const std::function<YCbCr(int frame, int x, int y)>& colour);
