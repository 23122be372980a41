#include "PlatformDependent/iPhonePlayer/FullScreenMovie.h"

#include "External/videokit/VideoKit.h"
#include "External/videokit/VideoTextures.h"
#include "PlatformDependent/iPhonePlayer/OnScreenKeyboard.h"
#include "PlatformDependent/iPhonePlayer/SystemInfo.h"
#include "Runtime/GameCode/Player.h"
#include "Runtime/Utilities/Clock.h"
#include "Runtime/Utilities/LogAssert.h"

#include <GLES2/gl2.h>

#include <memory>

namespace
{
struct MovieState
{
    bool playing = false;
    bool cancelOnTouch = false;
    double startTime = 0.0;
    double lastEndTime = 0.0;
    ColorRGBAf background;
    int scalingMode = 0;
    std::unique_ptr<VideoStream> stream;
    // A frame decoded since the planes were last uploaded.
    bool newFrame = false;
    // Kept from movie to movie: they belong to the shell's context.
    VideoPlaneTextures planes;
    VideoFrameDrawer drawer;
};

MovieState gMovie;
MoviePauseFunction* gPause = &PausePlayer;
MovieClock* gClock = &MonotonicSeconds;

void Finish()
{
    gMovie.stream.reset();
    gPause(0);
    gMovie.lastEndTime = gClock();
    gMovie.playing = false;
}
} // namespace

std::string ResolveMoviePath(const std::string& bundlePath, const std::string& path, bool isURL)
{
    if (path.empty() || isURL)
        return path;
    const std::string relative = path[0] == '/' ? path.substr(1) : "Data/Raw/" + path;
    return bundlePath + "/" + relative;
}

void StartFullScreenMovie(const std::string& path, const ColorRGBA32& background, int controlMode, int scalingMode,
                          bool isURL)
{
    if (gMovie.playing || path.empty())
        return;
    HideKeyboard();
    gMovie.playing = true;
    gMovie.cancelOnTouch = controlMode == 2;
    gMovie.background = ColorRGBAf(background.r / 255.0f, background.g / 255.0f, background.b / 255.0f,
                                   background.a / 255.0f);
    gMovie.scalingMode = scalingMode;
    gPause(2);
    gMovie.startTime = gClock();
    gMovie.stream.reset(new VideoStream());
    gMovie.newFrame = false;
    if (isURL)
    {
        ErrorString("This player does not play movies from URLs");
        Finish();
        return;
    }
    if (!gMovie.stream->Open(ResolveMoviePath(GetBundlePath(), path, false)))
    {
        // A movie that cannot start ends at once instead of leaving the game paused.
        ErrorString(gMovie.stream->GetError());
        Finish();
    }
}

bool IsFullScreenMoviePlaying()
{
    return gMovie.playing;
}

void UpdateFullScreenMovie(double now)
{
    if (!gMovie.playing || gMovie.stream == nullptr)
        return;
    if (gMovie.stream->DecodeFrameAt(now - gMovie.startTime))
        gMovie.newFrame = true;
    if (gMovie.stream->IsFinished())
        Finish();
}

bool DrawFullScreenMovie(int width, int height)
{
    if (!gMovie.playing || gMovie.stream == nullptr)
        return false;
    GLfloat clear[4] = {};
    glGetFloatv(GL_COLOR_CLEAR_VALUE, clear);
    const ColorRGBAf& background = gMovie.background;
    glClearColor(background.r, background.g, background.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glClearColor(clear[0], clear[1], clear[2], clear[3]);
    if (gMovie.newFrame && gMovie.planes.Upload(*gMovie.stream))
        gMovie.newFrame = false;
    const VideoStream& stream = *gMovie.stream;
    if (stream.GetDecodedFrameCount() == 0 || !gMovie.planes.HasFrame())
        return true;
    const VideoRect rect = FitVideoRect(gMovie.scalingMode, width, height, stream.GetPictureWidth(),
                                        stream.GetPictureHeight(), stream.GetAspectRatio());
    return gMovie.drawer.Draw(gMovie.planes, rect, width, height);
}

void FullScreenMovieTouchEnded(double now)
{
    if (gMovie.playing && gMovie.cancelOnTouch && now - gMovie.startTime >= 0.5)
        Finish();
}

void StopFullScreenMovie()
{
    if (gMovie.playing)
        Finish();
}

const VideoStream* GetFullScreenMovieStream()
{
    return gMovie.playing ? gMovie.stream.get() : nullptr;
}

double GetLastMovieEndTime()
{
    return gMovie.lastEndTime;
}

void SetMovieClock(MovieClock* clock)
{
    gClock = clock != nullptr ? clock : &MonotonicSeconds;
}

void SetMoviePauseFunction(MoviePauseFunction* function)
{
    gPause = function != nullptr ? function : &PausePlayer;
}
