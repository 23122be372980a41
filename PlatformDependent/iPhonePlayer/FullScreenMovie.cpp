#include "PlatformDependent/iPhonePlayer/FullScreenMovie.h"

#include "External/GLContext/GLContext.h"
#include "External/videokit/VideoKit.h"
#include "External/videokit/VideoTextures.h"
#include "External/videokit/VideoTexturesGLES1.h"
#include "PlatformDependent/iPhonePlayer/MovieSound.h"
#include "PlatformDependent/iPhonePlayer/OnScreenKeyboard.h"
#include "PlatformDependent/iPhonePlayer/SystemInfo.h"
#include "PlatformDependent/iPhonePlayer/iPhoneWWW.h"
#include "Runtime/GameCode/Player.h"
#include "Runtime/Utilities/Clock.h"
#include "Runtime/Utilities/LogAssert.h"

#include <GLES2/gl2.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <unistd.h>

namespace
{
struct MovieState
{
    bool playing = false;
    bool cancelOnTouch = false;
    // When touches may end it (from its start, or the end of its download).
    double startTime = 0.0;
    // The movie's own clock starts at the host frame that first shows it, so
    // that frame shows frame 0 (the movie starts in the middle of a frame,
    // from a script); its sound starts there too.
    bool clockStarted = false;
    double clockStart = 0.0;
    std::string file;
    MovieSound sound;
    double lastEndTime = 0.0;
    ColorRGBAf background;
    int scalingMode = 0;
    std::unique_ptr<VideoStream> stream;
    // A frame decoded since the planes were last uploaded.
    bool newFrame = false;
    // Kept from movie to movie: they belong to the shell's context. ES 2.0
    // shows the planes through its program, ES 1.1 one converted texture.
    VideoPlaneTextures planes;
    VideoFrameDrawer drawer;
    VideoFrameDrawerGLES1 drawerGLES1;
    // A movie from a URL: the request while it downloads, then the file it
    // was written to (removed when the movie ends).
    WWW* download = nullptr;
    std::string downloadedFile;
};

MovieState gMovie;

void DropDownload()
{
    if (gMovie.download != nullptr)
    {
        gMovie.download->Cancel();
        gMovie.download->Release();
        gMovie.download = nullptr;
    }
    if (!gMovie.downloadedFile.empty())
    {
        unlink(gMovie.downloadedFile.c_str());
        gMovie.downloadedFile.clear();
    }
}

void Finish()
{
    gMovie.sound.Stop();
    gMovie.stream.reset();
    DropDownload();
    PausePlayer(0);
    gMovie.lastEndTime = MonotonicSeconds();
    gMovie.playing = false;
}
bool IsWebURL(const std::string& url)
{
    return url.compare(0, 7, "http://") == 0 || url.compare(0, 8, "https://") == 0;
}

// The URL's movie is fetched by a web request; it plays once it is on disk.
void StartMovieDownload(const std::string& url)
{
    if (!IsWebURL(url))
    {
        ErrorString("Only http and https movies are played");
        Finish();
        return;
    }
    gMovie.download = WWW::Create(url.c_str(), nullptr, 0, WWWHeaders());
    if (gMovie.download == nullptr)
    {
        ErrorString("The movie could not be downloaded: this player makes no web requests");
        Finish();
        return;
    }
    gMovie.download->Retain();
}

// The downloaded bytes in a file of their own: a fresh name (O_EXCL) in the
// caches folder (the system's temporary folder without one).
bool WriteDownloadedMovie(const uint8_t* data, size_t size, std::string& path, std::string& error)
{
    std::string folder = GetCachesDirectory();
    if (folder.empty())
    {
        const char* tmp = getenv("TMPDIR");
        folder = tmp != nullptr && *tmp != '\0' ? tmp : "/tmp";
    }
    std::string name = folder + "/movie-XXXXXX";
    const int fd = mkstemp(&name[0]);
    if (fd < 0)
        return error = "no file could be made in " + folder, false;
    size_t written = 0;
    while (written < size)
    {
        const ssize_t n = write(fd, data + written, size - written);
        if (n <= 0)
            break;
        written += size_t(n);
    }
    if (close(fd) != 0 || written != size)
    {
        unlink(name.c_str());
        return error = "the movie's file could not be written", false;
    }
    path = name;
    return true;
}

// A finished download plays from its file; a failed one ends the movie.
void FinishMovieDownload(double now)
{
    WWW& download = *gMovie.download;
    std::string error = download.GetError() != nullptr ? download.GetError() : "";
    std::string file;
    if (error.empty())
        WriteDownloadedMovie(download.GetData(), download.GetSize(), file, error);
    download.Release();
    gMovie.download = nullptr;
    gMovie.downloadedFile = file;
    gMovie.file = file;
    if (error.empty() && !gMovie.stream->Open(file))
        error = gMovie.stream->GetError();
    if (!error.empty())
    {
        // The URL may carry credentials: it is not logged.
        ErrorString("The movie could not be played from its URL: " + error);
        Finish();
        return;
    }
    gMovie.startTime = now;
}
} // namespace

std::string ResolveMoviePath(const std::string& bundlePath, const std::string& dataFolderPath,
                             const std::string& path, bool isURL)
{
    if (path.empty() || isURL)
        return path;
    if (path[0] == '/')
        return bundlePath + path;
    return dataFolderPath + "/Raw/" + path;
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
    PausePlayer(2);
    gMovie.startTime = MonotonicSeconds();
    gMovie.stream.reset(new VideoStream());
    gMovie.newFrame = false;
    gMovie.clockStarted = false;
    gMovie.file.clear();
    if (isURL)
    {
        StartMovieDownload(path);
        return;
    }
    gMovie.file = ResolveMoviePath(GetBundlePath(), GetDataFolderPath(), path, false);
    if (!gMovie.stream->Open(gMovie.file))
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
    ReleaseEndedMovieSounds();
    if (!gMovie.playing || gMovie.stream == nullptr)
        return;
    if (gMovie.download != nullptr)
    {
        // The player loop, which pumps web requests, is paused.
        PumpWebRequests();
        if (!gMovie.download->IsDone())
            return;
        FinishMovieDownload(now);
        if (!gMovie.playing)
            return;
    }
    if (!gMovie.clockStarted)
    {
        gMovie.clockStarted = true;
        gMovie.clockStart = now;
        gMovie.sound.Start(gMovie.file, true);
    }
    if (gMovie.stream->DecodeFrameAt(now - gMovie.clockStart))
        gMovie.newFrame = true;
    // The player loop, which mixes the game's sound, is paused: the movie's
    // sound is mixed here, frame by frame with its pictures.
    MixMovieSound();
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
    const VideoStream& stream = *gMovie.stream;
    const bool gles1 = GLContext::GetAPI(GLContext::GetCurrentContext()) == GLContext::kGLES1;
    if (gMovie.newFrame && (gles1 ? gMovie.drawerGLES1.Upload(stream) : gMovie.planes.Upload(stream)))
        gMovie.newFrame = false;
    if (stream.GetDecodedFrameCount() == 0 || !(gles1 ? gMovie.drawerGLES1.HasFrame() : gMovie.planes.HasFrame()))
        return true;
    const VideoRect rect = FitVideoRect(gMovie.scalingMode, width, height, stream.GetPictureWidth(),
                                        stream.GetPictureHeight(), stream.GetAspectRatio());
    if (gles1)
        return gMovie.drawerGLES1.Draw(rect, width, height);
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
