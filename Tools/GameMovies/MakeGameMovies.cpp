// Writes the game's movies into a raw folder at build time (no movie is
// kept in the tree): ordel-gamemovies FOLDER. The orrery's two short movies,
// each in the plain form and the wide-screen form that a 16:9 screen plays
// (the same path under "Wide/"). Each file is written under a temporary
// name and renamed, so a failed run leaves no half movie.

#include "External/videokit/Tests/TheoraTestMovie.h"

#include <cerrno>
#include <cstdio>
#include <functional>
#include <string>
#include <sys/stat.h>

namespace
{
struct Movie
{
    const char* path;
    int width, height, fps, frames;
    std::function<YCbCr(int frame, int x, int y)> colour;
};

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
const Movie kMovies[] = {
    {"Movies/OrreryDawn.ogv", 48, 32, 10, 10, &Dawn},
    {"Wide/Movies/OrreryDawn.ogv", 64, 32, 10, 10, &Dawn},
    {"Movies/OrreryDusk.ogv", 48, 32, 10, 10, &Dusk},
    {"Wide/Movies/OrreryDusk.ogv", 64, 32, 10, 10, &Dusk},
};

bool MakeFolder(const std::string& path)
{
    return mkdir(path.c_str(), 0755) == 0 || errno == EEXIST;
}
} // namespace

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        fprintf(stderr, "usage: ordel-gamemovies FOLDER\n");
        return 2;
    }
    const std::string folder = argv[1];
    if (!MakeFolder(folder) || !MakeFolder(folder + "/Movies") || !MakeFolder(folder + "/Wide") ||
        !MakeFolder(folder + "/Wide/Movies"))
    {
        fprintf(stderr, "ordel-gamemovies: cannot make the folders of %s\n", folder.c_str());
        return 1;
    }
    for (const Movie& movie : kMovies)
    {
        const std::string path = folder + "/" + movie.path;
        const std::string part = path + ".part";
        if (!WriteTheoraTestPicture(part, movie.width, movie.height, movie.fps, movie.frames, movie.colour) ||
            std::rename(part.c_str(), path.c_str()) != 0)
        {
            std::remove(part.c_str());
            fprintf(stderr, "ordel-gamemovies: cannot write %s\n", path.c_str());
            return 1;
        }
    }
    return 0;
}
