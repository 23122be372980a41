// Writes the presentation tests' movies into a raw folder at build time (no
// movie is kept in the tree): ordel-testmovies FOLDER. Each file is written
// under a temporary name and renamed, so a failed run leaves no half movie.

#include "External/videokit/Tests/TheoraTestMovie.h"

#include <vector>

namespace
{
const YCbCr kGrey = {126, 128, 128};

// 64 x 32, 4 s: red and green above, blue and white below, so a picture shows
// which way up it is and whether its chroma planes are swapped, and where its
// quadrants meet whether its coded frame's padding is left out.
YCbCr Quadrants(int, int x, int y)
{
    return y < 16 ? (x < 32 ? kStudioRed : kStudioGreen) : (x < 32 ? kStudioBlue : kStudioWhite);
}

// 0.3 s, one luma level a frame (60, 90, 120).
YCbCr Ramp(int frame, int, int)
{
    return YCbCr{uint8_t(60 + 30 * frame), 128, 128};
}

// A sound track of a 441 Hz tone at half of full scale, as long as the pictures.
TheoraTestMovieExtras Tone()
{
    TheoraTestMovieExtras extras;
    extras.soundRate = 44100;
    extras.toneHz = 441.0;
    extras.toneAmplitude = 0.5f;
    return extras;
}

// The picture at (16, 16) of an 80 x 48 coded frame (the encoder pads it from
// the picture's edges).
TheoraTestMovieExtras Padded()
{
    TheoraTestMovieExtras extras;
    extras.codedWidth = 80;
    extras.codedHeight = 48;
    extras.pictureX = extras.pictureY = 16;
    return extras;
}

const std::vector<TheoraTestMovieFile> kMovies = {
    {"Movies/interlude.ogv", 32, 32, 10, 10, [](int, int, int) { return kGrey; }, Tone()},
    {"Movies/overlay.ogv", 64, 32, 10, 40, &Quadrants, Padded()},
    {"Movies/short.ogv", 32, 16, 10, 3, &Ramp},
    // Planes of 48 x 32 and 24 x 16: textures of powers of two hold them.
    {"Movies/odd.ogv", 48, 32, 10, 3, &Ramp},
    {"Wide/Movies/short.ogv", 32, 16, 10, 3, &Ramp},
};
} // namespace

int main(int argc, char** argv)
{
    return WriteTheoraTestMovieFolder(argc, argv, "ordel-testmovies", kMovies);
}
