#pragma once

// Test movies made with the Theora encoder library: `frames` frames of
// width x height (multiples of 16) at `fps`, 4:2:0, frame i filled with the
// colour the function gives for it; the picture form takes the colour of
// each pixel (x, y from the top left; chroma from the even ones).

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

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

// What a movie may hold besides its picture: a coded frame larger than the
// picture (the picture at pictureX, pictureY (even, from the top left)
// inside codedWidth x codedHeight, multiples of 16; the encoder fills the
// padding from the picture's edges), and a Vorbis sound track beside the pictures (a mono sine of
// toneHz at soundRate samples a second, as long as the pictures, interleaved
// with them frame by frame; none when soundRate is 0).
struct TheoraTestMovieExtras
{
    int codedWidth = 0, codedHeight = 0; // 0: the picture's own size
    int pictureX = 0, pictureY = 0;
    int soundRate = 0;
    double toneHz = 441.0;
    float toneAmplitude = 0.5f;
};
bool WriteTheoraTestPicture(const std::string& path, int width, int height, int fps, int frames,
                            const std::function<YCbCr(int frame, int x, int y)>& colour,
                            const TheoraTestMovieExtras& extras = TheoraTestMovieExtras());

// A movie whose picture sits inside a larger coded frame: 32 x 16 pixels at
// (8, 8) of 64 x 48, red and blue over green and white (the quadrants meet
// at (16, 8)); 2 frames at 10 fps. The encoder fills the padding from the
// picture's edges, so a picture drawn out of place shows in the quadrants'
// meeting point, not in its corners.
bool WritePaddedTestMovie(const std::string& path);
// What the padded movie drawn over a 64 x 64 viewport shows where (read-back
// coordinates, rows from the bottom; colours as RGB): beside the quadrants'
// meeting point in the middle, which a picture drawn from the coded frame's
// corner moves up and left, and in two corners.
struct PaddedTestMoviePlace
{
    int x, y;
    int rgb[3];
    const char* where;
};
extern const PaddedTestMoviePlace kPaddedTestMoviePlaces[5];

// One movie of a raw folder: its path in the folder and its picture.
struct TheoraTestMovieFile
{
    const char* path;
    int width, height, fps, frames;
    std::function<YCbCr(int frame, int x, int y)> colour;
    TheoraTestMovieExtras extras = TheoraTestMovieExtras();
};

// The main of a tool that writes movies into a raw folder at build time
// ("TOOL FOLDER"): the folder with its Movies and Wide/Movies folders made,
// each movie written under a temporary name and renamed, so a failed run
// leaves no half movie. The exit status: 0, 1 for a failure (said on
// stderr), 2 for a wrong command line.
int WriteTheoraTestMovieFolder(int argc, char** argv, const char* tool, const std::vector<TheoraTestMovieFile>& movies);
