#pragma once

// The video-texture kit's OpenGL ES 1.1 half: with no shaders, a decoded
// frame's Y, U and V planes are turned into RGBA on the CPU (the BT.601
// studio levels the ES 2.0 program uses) and shown as one texture through
// the fixed-function pipeline. Every call needs the context the texture was
// made in to be current.

#include <cstdint>
#include <vector>

class VideoStream;
struct VideoRect;

// The last decoded frame's picture (GetPictureWidth x GetPictureHeight) as
// RGBA rows, top row first, in `rgba` (resized; its storage is reused from
// frame to frame). Chroma planes of half or full width and height are read
// at the luma position. False before a frame.
bool ConvertVideoFrameToRGBA(const VideoStream& stream, std::vector<uint8_t>& rgba);

// (Re)allocates `texture` as a width x height RGBA texture, bilinear,
// clamped, without mip maps; the binding of unit 0 is put back. False for a
// size outside 1..4096.
bool AllocateRGBATextureGLES1(unsigned texture, int width, int height);
// Writes width x height RGBA rows into the texture's corner (0, 0).
void UploadRGBATextureGLES1(unsigned texture, int width, int height, const uint8_t* rgba);

// Draws a triangle strip of four (x, y, u, v) corners in clip space with the
// texture on unit 0, replacing the colour; blending, depth, culling,
// scissor, stencil, lighting, alpha test and fog off. Every state the draw
// touches (matrices, enables, client arrays, bindings, texture environment)
// is put back, so the engine's shadow of that state stays true.
void DrawTextureQuadGLES1(const float* quad, unsigned texture);

// A movie's frames on an ES 1.1 context: Upload converts the stream's last
// frame into a texture whose sides are the powers of two that hold it, and
// Draw shows the picture in a rectangle of the viewport.
class VideoFrameDrawerGLES1
{
public:
    ~VideoFrameDrawerGLES1();
    // False when the stream has no frame yet (or the picture is too large).
    bool Upload(const VideoStream& stream);
    bool HasFrame() const { return m_Texture != 0 && m_PictureWidth > 0; }
    // Shows the last uploaded picture in `rect` (pixels of the current
    // viewport of width x height, origin bottom left, picture top up).
    bool Draw(const VideoRect& rect, int viewportWidth, int viewportHeight);
    // Deletes the texture (the context must be current).
    void Release();

    VideoFrameDrawerGLES1() = default;
    VideoFrameDrawerGLES1(const VideoFrameDrawerGLES1&) = delete;
    VideoFrameDrawerGLES1& operator=(const VideoFrameDrawerGLES1&) = delete;

private:
    unsigned m_Texture = 0;
    int m_TextureWidth = 0, m_TextureHeight = 0;
    int m_PictureWidth = 0, m_PictureHeight = 0;
    std::vector<uint8_t> m_Pixels;
};
