#pragma once

// Full-screen movies of this host: a movie file (Ogg Theora, through the
// video kit) plays over the game while the player is paused (PausePlayer 2,
// then 0 at its end), decoded on the engine's clock (MonotonicSeconds, the
// time Update and TouchEnded are given) each frame from the first frame
// that shows it (which shows frame 0), its Vorbis sound track (when it has
// one) playing beside the pictures at its own level, whatever the game's
// volume; it ends by itself at its end, by Stop, or by a touch ending at
// least 0.5 s after the start when the control mode is 2 (cancel on input).
// A movie from an http or https URL is fetched by an engine web request
// into a file of its own (removed at the movie's end) and plays from there;
// its time starts when the download ends. A movie that cannot start (no
// file, another scheme, a failed download) ends at once: the playing flag
// is cleared and the player resumes.
// Main thread only.

#include "Runtime/Math/Color.h"

#include <string>

class VideoStream;

// The file a path names: empty for an empty path, a URL unchanged, a path
// starting with '/' under the bundle as it is, any other under the data
// folder's "Raw".
std::string ResolveMoviePath(const std::string& bundlePath, const std::string& dataFolderPath,
                             const std::string& path, bool isURL);

// Nothing while a movie plays or for an empty path.
void StartFullScreenMovie(const std::string& path, const ColorRGBA32& background, int controlMode, int scalingMode,
                          bool isURL);
bool IsFullScreenMoviePlaying();
// The host's frame: the frame due at `now` (seconds on the host clock) is
// decoded and the sound due by then mixed; the end finishes the movie.
void UpdateFullScreenMovie(double now);
// Draws the playing movie into the current framebuffer of width x height
// pixels (viewport set by the caller): the background colour, then the last
// decoded frame placed by the scaling mode (on an ES 2.0 context through
// three plane textures, on ES 1.1 as one RGBA texture converted on the CPU).
// False when no movie plays.
bool DrawFullScreenMovie(int width, int height);
void FullScreenMovieTouchEnded(double now);
void StopFullScreenMovie();
// The playing movie's stream (its planes are the picture), or null.
const VideoStream* GetFullScreenMovieStream();
// When the last movie ended, on MonotonicSeconds (0 before the first).
double GetLastMovieEndTime();
