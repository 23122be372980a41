#include "PlatformDependent/iPhonePlayer/FullScreenMovie.h"

#include "External/videokit/VideoKit.h"
#include "PlatformDependent/iPhonePlayer/OnScreenKeyboard.h"
#include "PlatformDependent/iPhonePlayer/SystemInfo.h"
#include "Runtime/GameCode/Player.h"
#include "Runtime/Utilities/Clock.h"
#include "Runtime/Utilities/LogAssert.h"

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
};

MovieState gMovie;
MoviePauseFunction* gPause = &PausePlayer;

void Finish()
{
    gMovie.stream.reset();
    gPause(0);
    gMovie.lastEndTime = MonotonicSeconds();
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
    gMovie.startTime = MonotonicSeconds();
    gMovie.stream.reset(new VideoStream());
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
    gMovie.stream->DecodeFrameAt(now - gMovie.startTime);
    if (gMovie.stream->IsFinished())
        Finish();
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

void SetMoviePauseFunction(MoviePauseFunction* function)
{
    gPause = function != nullptr ? function : &PausePlayer;
}
