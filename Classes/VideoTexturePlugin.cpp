/*
 * Lets a script play a movie into three GL textures through C functions that share one
 * heap-allocated handle. OpenStream makes the handle, which pairs a video decoder with the movie's
 * sound; DecodeAndUpload moves the picture forward to a given time and uploads the planes when
 * that gives a new frame; CloseStream frees it all. The size, time and plane getters read the same
 * handle and answer zero or null without one.
 */
#include "Classes/VideoTexturePlugin.h"

#include "External/videokit/VideoKit.h"
#include "External/videokit/VideoTextures.h"
#include "PlatformDependent/iPhonePlayer/FullScreenMovie.h"
#include "PlatformDependent/iPhonePlayer/MovieSound.h"
#include "PlatformDependent/iPhonePlayer/SystemInfo.h"
#include "Runtime/Utilities/LogAssert.h"

#include <cstdint>
#include <vector>

// The entries are looked up by name, so they need C linkage for an unmangled name and a visible
// symbol; `used` keeps a function that no native code refers to.
#define ORDEL_NATIVE_ENTRY extern "C" __attribute__((visibility("default"), used))

namespace
{
struct PluginStream
{
    VideoStream stream;
    std::vector<uint8_t> scratch; // grown once, for planes with padded rows
    // The movie's sound track, a game sound, from the moment it opens (when
    // the script shows its first frame).
    MovieSound sound;
};

const VideoStream* Stream(void* handle)
{
    return handle != nullptr ? &static_cast<PluginStream*>(handle)->stream : nullptr;
}

// A plane's size is the stream's from its headers, so a script can make the
// plane textures before the first frame is decoded.
int PlaneSize(void* handle, int index, bool height)
{
    const VideoStream* stream = Stream(handle);
    int w = 0, h = 0;
    if (stream == nullptr || !stream->GetPlaneSize(index, w, h))
        return 0;
    return height ? h : w;
}
} // namespace

ORDEL_NATIVE_ENTRY void* OpenStream(const char* path)
{
    if (path == nullptr || path[0] == '\0')
        return nullptr;
    PluginStream* handle = new PluginStream();
    const std::string file = ResolveMoviePath(GetBundlePath(), GetDataFolderPath(), path, false);
    if (!handle->stream.Open(file))
    {
        ErrorString(handle->stream.GetError());
        delete handle;
        return nullptr;
    }
    // Started only once the stream is open, so a file that fails above is never heard.
    handle->sound.Start(file, false);
    return handle;
}

ORDEL_NATIVE_ENTRY void SetStreamPaused(void* handle, int paused)
{
    if (handle != nullptr)
        static_cast<PluginStream*>(handle)->sound.SetPaused(paused != 0);
}

ORDEL_NATIVE_ENTRY void CloseStream(void* stream)
{
    // The cast back matters: it makes delete run the destructors of the decoder and the sound. A
    // null handle is fine here, but a closed one must not be passed to any entry again.
    delete static_cast<PluginStream*>(stream);
}

ORDEL_NATIVE_ENTRY int GetPicWidth(void* stream)
{
    return Stream(stream) != nullptr ? Stream(stream)->GetPictureWidth() : 0;
}

ORDEL_NATIVE_ENTRY int GetPicHeight(void* stream)
{
    return Stream(stream) != nullptr ? Stream(stream)->GetPictureHeight() : 0;
}

ORDEL_NATIVE_ENTRY float GetAspectRatio(void* stream)
{
    return Stream(stream) != nullptr ? Stream(stream)->GetAspectRatio() : 0.0f;
}

ORDEL_NATIVE_ENTRY float GetNextFrameTime(void* stream)
{
    return Stream(stream) != nullptr ? float(Stream(stream)->GetNextFrameTime()) : 0.0f;
}

ORDEL_NATIVE_ENTRY int DecodeFrame(void* handle, double seconds)
{
    if (handle == nullptr)
        return 0;
    VideoStream& stream = static_cast<PluginStream*>(handle)->stream;
    // A false result has two meanings, told apart below: the current frame is still due, or there
    // are no more frames.
    if (stream.DecodeFrameAt(seconds))
        return 1;
    return stream.IsFinished() ? -1 : 0;
}

ORDEL_NATIVE_ENTRY int GetYStride(void* stream)
{
    // The "stride" given out is the plane's width from the headers, not the distance between the
    // rows that GetPlane points to, which may be padded.
    return PlaneSize(stream, 0, false);
}

ORDEL_NATIVE_ENTRY int GetYHeight(void* stream)
{
    return PlaneSize(stream, 0, true);
}

ORDEL_NATIVE_ENTRY int GetUVStride(void* stream)
{
    return PlaneSize(stream, 1, false);
}

ORDEL_NATIVE_ENTRY int GetUVHeight(void* stream)
{
    return PlaneSize(stream, 1, true);
}

ORDEL_NATIVE_ENTRY const void* GetPlane(void* stream, int plane)
{
    return Stream(stream) != nullptr ? Stream(stream)->GetPlane(plane).data : nullptr;
}

ORDEL_NATIVE_ENTRY int ReAllocTexture(unsigned texture, int width, int height)
{
    return AllocateLuminanceTexture(texture, width, height) ? 1 : 0;
}

ORDEL_NATIVE_ENTRY int DecodeAndUpload(void* handle, double seconds, unsigned textureY, unsigned textureU, unsigned textureV)
{
    const int decoded = DecodeFrame(handle, seconds);
    // Besides passing on 0 and -1, this catches a null handle, for which DecodeFrame answers 0,
    // before the handle is dereferenced below.
    if (decoded != 1)
        return decoded;
    PluginStream& plugin = *static_cast<PluginStream*>(handle);
    const unsigned textures[3] = {textureY, textureU, textureV};
    for (int i = 0; i < 3; ++i)
        UploadVideoPlane(textures[i], plugin.stream.GetPlane(i), plugin.scratch);
    return 1;
}
