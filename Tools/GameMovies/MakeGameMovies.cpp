// Writes the game's movies into a raw folder at build time (no movie is
// kept in the tree): ordel-gamemovies FOLDER. The orrery's two short movies,
// each in the plain form and the wide-screen form that a 16:9 screen plays
// (the same path under "Wide/"). Each file is written under a temporary
// name and renamed, so a failed run leaves no half movie.

#include "External/videokit/Tests/TheoraTestMovie.h"

#include <vector>

namespace
{
// Night sky brightening from the left as the frames go by: the first visit.
YCbCr Dawn(int frame, int x, int)
{
    const int light = 40 + frame * 12 + x;
    return YCbCr{uint8_t(light > 235 ? 235 : light), 150, 120};
}

// A gold disc sinking down the picture: the second visit.
YCbCr Dusk(int frame, int x, int y)
{
    const int dx = x - 24, dy = y - (4 + frame * 2);
    return dx * dx + dy * dy < 64 ? YCbCr{200, 60, 170} : YCbCr{50, 140, 130};
}

// Pictures of 48 x 32 and 64 x 32 (multiples of 16), a second each at 10
// frames a second.
const std::vector<TheoraTestMovieFile> kMovies = {
    {"Movies/OrreryDawn.ogv", 48, 32, 10, 10, &Dawn},
    {"Wide/Movies/OrreryDawn.ogv", 64, 32, 10, 10, &Dawn},
    {"Movies/OrreryDusk.ogv", 48, 32, 10, 10, &Dusk},
    {"Wide/Movies/OrreryDusk.ogv", 64, 32, 10, 10, &Dusk},
};
} // namespace

int main(int argc, char** argv)
{
    return WriteTheoraTestMovieFolder(argc, argv, "ordel-gamemovies", kMovies);
}
