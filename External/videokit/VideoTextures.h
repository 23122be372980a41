#pragma once

// The video-texture kit's GL half: a decoded frame's Y, U and V planes in
// three luminance textures, and the program that draws them as RGB (integer
// BT.601 levels: luma 16..235, chroma centred on 128). OpenGL ES 2.0; every
// call needs the context the textures were made in to be current.

#include <cstdint>
#include <vector>

class VideoStream;
struct VideoPlane;

// A linked program of the quad's vertex stage (attribute 0 "position" in clip
// space, 1 "texcoord", passed on as the varying "uv") and the GLSL ES fragment
// source; 0 when a shader does not compile or the program does not link
// (reported on stderr under `what`).
unsigned BuildQuadProgram(const char* fragmentSource, const char* what);

// The GL state a quad draw changes (program, the active unit and the
// textures of units 0..textureUnits-1 (1-3), array buffer, attributes 0-1,
// blending, depth, culling, scissor, stencil), read when made and put back
// when destroyed, so the engine's shadow of that state stays true.
class QuadDrawState
{
public:
    explicit QuadDrawState(int textureUnits);
    ~QuadDrawState();
    QuadDrawState(const QuadDrawState&) = delete;
    QuadDrawState& operator=(const QuadDrawState&) = delete;

private:
    int m_Units;
    int m_Program, m_ActiveTexture, m_ArrayBuffer, m_Textures[3];
    int m_AttribEnabled[2];
    unsigned char m_Blend, m_Depth, m_Cull, m_Scissor, m_Stencil;
};

// Draws a triangle strip of four (x, y, u, v) corners in clip space with the
// current program (attribute 0 position, 1 texcoord) and textures; blending,
// depth, culling, scissor and stencil tests off (a QuadDrawState puts them back).
void DrawQuadStrip(const float* quad);

// (Re)allocates `texture` as a width x height luminance texture, bilinear,
// clamped, without mip maps. False for a size outside 1..4096.
bool AllocateLuminanceTexture(unsigned texture, int width, int height);

// Uploads a plane into a texture allocated at the plane's size: rows are
// copied tightly into `scratch` (kept by the caller, grown once) when the
// plane's stride is not its width.
void UploadVideoPlane(unsigned texture, const VideoPlane& plane, std::vector<uint8_t>& scratch);

class VideoPlaneTextures
{
public:
    VideoPlaneTextures() = default;
    ~VideoPlaneTextures();

    // Uploads the stream's last frame, (re)allocating a texture whose plane
    // changed size; false when the stream has no frame yet.
    bool Upload(const VideoStream& stream);
    // Deletes the textures (the context must be current).
    void Release();

    unsigned GetTexture(int plane) const { return m_Textures[plane]; }
    // The textures hold the picture region alone, so they are drawn whole.
    bool HasFrame() const { return m_Textures[0] != 0; }

    VideoPlaneTextures(const VideoPlaneTextures&) = delete;
    VideoPlaneTextures& operator=(const VideoPlaneTextures&) = delete;

private:
    unsigned m_Textures[3] = {0, 0, 0};
    int m_Sizes[3][2] = {};
    std::vector<uint8_t> m_Scratch;
};

// Where a movie of `movieAspect` (width over height) lands in a viewport of
// width x height: scaling mode 0 shows it at its own pixel size (`movieWidth`
// x `movieHeight`) centred, 1 fits it inside keeping its aspect, 2 fills the
// viewport keeping its aspect (cropping), 3 stretches it to the viewport.
struct VideoRect
{
    float x, y, width, height;
};
VideoRect FitVideoRect(int scalingMode, int viewportWidth, int viewportHeight, int movieWidth, int movieHeight,
                       float movieAspect);

// The four (x, y, u, v) corners of a triangle strip in clip space that put a
// picture filling scaleU x scaleV of its texture (rows top first) into
// `rect`, pixels of a viewport of width x height with the origin bottom left.
void MakeVideoQuad(const VideoRect& rect, int viewportWidth, int viewportHeight, float scaleU, float scaleV,
                   float* quad);

// Draws the planes as RGB into `rect` (pixels of the current viewport of
// width x height, origin bottom left, picture top up). GL state the draw
// changes (program, texture units 0-2, array buffer, attributes 0-1,
// blending, depth, culling, scissor, stencil) is put back afterwards, so
// the engine's shadow of that state stays true.
class VideoFrameDrawer
{
public:
    ~VideoFrameDrawer();
    // False (with the compiler's log on stderr) when the program cannot be built.
    bool Draw(const VideoPlaneTextures& planes, const VideoRect& rect, int viewportWidth, int viewportHeight);
    void Release();

private:
    bool Build();
    unsigned m_Program = 0;
    int m_PlaneUniforms[3] = {-1, -1, -1};
    bool m_Failed = false;
};
