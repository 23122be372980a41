/*
 * Puts a decoded video frame into three luminance textures and draws them as one RGB quad with an
 * ES 2.0 program. Upload takes the planes from the stream, sizes a texture when its plane's size
 * changes and copies the pixels in. For drawing, FitVideoRect picks the rectangle, MakeVideoQuad
 * turns it into clip-space corners and DrawQuadStrip issues the strip. The program is built on the
 * first Draw, so creating a drawer makes no GL call. A QuadDrawState has to exist before the draw
 * changes any state, because it restores what it read when it goes out of scope.
 */
#include "External/videokit/VideoTextures.h"

#include "External/GLContext/GLContext.h"
#include "External/videokit/VideoKit.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <cstring>

namespace
{
// Positions arrive in clip space, so no matrix is applied. The attribute names must match those
// bound in BuildQuadProgram, and a fragment source reads the coordinates through the varying "uv".
const char kVertexShader[] = "attribute vec2 position;\n"
                             "attribute vec2 texcoord;\n"
                             "varying vec2 uv;\n"
                             "void main() { uv = texcoord; gl_Position = vec4(position, 0.0, 1.0); }\n";

// Integer BT.601 levels: 255/219 for luma above 16, chroma centred on 128.
const char kFragmentShader[] = "precision mediump float;\n"
                               "varying vec2 uv;\n"
                               "uniform sampler2D planeY;\n"
                               "uniform sampler2D planeU;\n"
                               "uniform sampler2D planeV;\n"
                               "void main() {\n"
                               "  float y = 1.164 * (texture2D(planeY, uv).r - 0.0627);\n"
                               "  float u = texture2D(planeU, uv).r - 0.5020;\n"
                               "  float v = texture2D(planeV, uv).r - 0.5020;\n"
                               "  gl_FragColor = vec4(clamp(vec3(y + 1.596 * v, y - 0.813 * v - 0.391 * u,\n"
                               "                                 y + 2.018 * u), 0.0, 1.0), 1.0);\n"
                               "}\n";

// Returns 0 on failure, which GL never uses as a shader name, so callers can test the result
// alone. The log is cut to the 512-byte buffer.
GLuint Compile(GLenum type, const char* source, const char* what)
{
    const GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok)
    {
        char log[512] = {};
        glGetShaderInfoLog(shader, sizeof(log), nullptr, log);
        fprintf(stderr, "%s shader: %s\n", what, log);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

void SetCapability(GLenum cap, unsigned char on)
{
    if (on)
        glEnable(cap);
    else
        glDisable(cap);
}
} // namespace

QuadDrawState::QuadDrawState(int textureUnits)
    : m_Units(textureUnits < 1 ? 1 : textureUnits > 3 ? 3 : textureUnits)
{
    // The arrays saved and set below are the default array object's.
    GLContext::UseDefaultVertexArray();
    // The active unit has to be read before the loop below, which switches units to reach each
    // one's binding.
    glGetIntegerv(GL_CURRENT_PROGRAM, &m_Program);
    glGetIntegerv(GL_ACTIVE_TEXTURE, &m_ActiveTexture);
    glGetIntegerv(GL_ARRAY_BUFFER_BINDING, &m_ArrayBuffer);
    for (int i = 0; i < m_Units; ++i)
    {
        glActiveTexture(GL_TEXTURE0 + i);
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &m_Textures[i]);
    }
    for (int i = 0; i < 2; ++i)
        glGetVertexAttribiv(GLuint(i), GL_VERTEX_ATTRIB_ARRAY_ENABLED, &m_AttribEnabled[i]);
    m_Blend = glIsEnabled(GL_BLEND);
    m_Depth = glIsEnabled(GL_DEPTH_TEST);
    m_Cull = glIsEnabled(GL_CULL_FACE);
    m_Scissor = glIsEnabled(GL_SCISSOR_TEST);
    m_Stencil = glIsEnabled(GL_STENCIL_TEST);
}

QuadDrawState::~QuadDrawState()
{
    SetCapability(GL_BLEND, m_Blend);
    SetCapability(GL_DEPTH_TEST, m_Depth);
    SetCapability(GL_CULL_FACE, m_Cull);
    SetCapability(GL_SCISSOR_TEST, m_Scissor);
    SetCapability(GL_STENCIL_TEST, m_Stencil);
    for (int i = 0; i < 2; ++i)
    {
        if (m_AttribEnabled[i])
            glEnableVertexAttribArray(GLuint(i));
        else
            glDisableVertexAttribArray(GLuint(i));
    }
    // Each binding belongs to the unit active at the time, so the units are walked first and the
    // caller's active unit is set after the loop.
    for (int i = 0; i < m_Units; ++i)
    {
        glActiveTexture(GL_TEXTURE0 + i);
        glBindTexture(GL_TEXTURE_2D, GLuint(m_Textures[i]));
    }
    glActiveTexture(GLenum(m_ActiveTexture));
    glBindBuffer(GL_ARRAY_BUFFER, GLuint(m_ArrayBuffer));
    glUseProgram(GLuint(m_Program));
}

void DrawQuadStrip(const float* quad)
{
    glDisable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_STENCIL_TEST);
    // With no array buffer bound, the attribute pointers are addresses in client memory; with one
    // bound they would be taken as offsets into it. GL reads the corners during glDrawArrays, so
    // `quad` need only live until this function returns.
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    GLContext::UseDefaultVertexArray();
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
    // A corner is four floats, so the stride is 16 bytes and the texture coordinates start two
    // floats in.
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 4 * sizeof(GLfloat), quad);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, 4 * sizeof(GLfloat), quad + 2);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
}

unsigned BuildQuadProgram(const char* fragmentSource, const char* what)
{
    const GLuint vertex = Compile(GL_VERTEX_SHADER, kVertexShader, what);
    const GLuint fragment = Compile(GL_FRAGMENT_SHADER, fragmentSource, what);
    GLuint program = 0;
    if (vertex != 0 && fragment != 0)
    {
        program = glCreateProgram();
        glAttachShader(program, vertex);
        glAttachShader(program, fragment);
        // Attribute locations take effect at link time, so they must be bound before
        // glLinkProgram. They are the 0 and 1 that DrawQuadStrip feeds.
        glBindAttribLocation(program, 0, "position");
        glBindAttribLocation(program, 1, "texcoord");
        glLinkProgram(program);
        GLint ok = 0;
        glGetProgramiv(program, GL_LINK_STATUS, &ok);
        if (!ok)
        {
            fprintf(stderr, "%s program does not link\n", what);
            glDeleteProgram(program);
            program = 0;
        }
    }
    // A shader attached to a live program is only marked here and goes away with the program. GL
    // ignores the name 0, so this also covers the case where one or both shaders failed.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    return program;
}

bool AllocateLuminanceTexture(unsigned texture, int width, int height)
{
    if (texture == 0 || width < 1 || height < 1 || width > 4096 || height > 4096)
        return false;
    GLint previous = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &previous);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_LUMINANCE, width, height, 0, GL_LUMINANCE, GL_UNSIGNED_BYTE, nullptr);
    // The default minifying filter expects mip maps, and without them the texture would be
    // incomplete and sample as black. ES 2.0 also requires clamping for sides that are not powers
    // of two, which video planes often have.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindTexture(GL_TEXTURE_2D, GLuint(previous));
    return glGetError() == GL_NO_ERROR;
}

void UploadVideoPlane(unsigned texture, const VideoPlane& plane, std::vector<uint8_t>& scratch)
{
    if (texture == 0 || plane.data == nullptr)
        return;
    const uint8_t* pixels = plane.data;
    if (plane.stride != plane.width)
    {
        // Decoders may hand rows with padding or bottom-up (a negative stride).
        scratch.resize(size_t(plane.width) * plane.height);
        // The signed offset lets a negative stride walk backwards from the top row. With width 320
        // and stride 352, row 2 is read at byte 704 and written at byte 640.
        for (int row = 0; row < plane.height; ++row)
            memcpy(&scratch[size_t(row) * plane.width], plane.data + std::ptrdiff_t(row) * plane.stride, plane.width);
        pixels = scratch.data();
    }
    GLint previous = 0, alignment = 4;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &previous);
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &alignment);
    // Rows are now tightly packed, one byte per pixel. Under the default alignment of 4, a plane
    // 322 wide would be read as 324 bytes per row and come out skewed.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, plane.width, plane.height, GL_LUMINANCE, GL_UNSIGNED_BYTE, pixels);
    glBindTexture(GL_TEXTURE_2D, GLuint(previous));
    glPixelStorei(GL_UNPACK_ALIGNMENT, alignment);
}

// Calls GL only if a texture was made, so an object never uploaded to can be destroyed without a
// context.
VideoPlaneTextures::~VideoPlaneTextures()
{
    Release();
}

bool VideoPlaneTextures::Upload(const VideoStream& stream)
{
    for (int i = 0; i < 3; ++i)
    {
        const VideoPlane plane = stream.GetPlane(i);
        if (plane.data == nullptr)
            return false;
        if (m_Textures[i] == 0)
            glGenTextures(1, &m_Textures[i]);
        // Sizes start at 0, so a new texture is allocated on its first upload. They are kept per
        // plane because chroma planes may be smaller than luma.
        if (m_Sizes[i][0] != plane.width || m_Sizes[i][1] != plane.height)
        {
            if (!AllocateLuminanceTexture(m_Textures[i], plane.width, plane.height))
                return false;
            // Recorded only after the allocation succeeded, so a failed size is tried again on the
            // next Upload.
            m_Sizes[i][0] = plane.width;
            m_Sizes[i][1] = plane.height;
        }
        UploadVideoPlane(m_Textures[i], plane, m_Scratch);
    }
    return true;
}

void VideoPlaneTextures::Release()
{
    for (int i = 0; i < 3; ++i)
    {
        if (m_Textures[i] != 0)
            glDeleteTextures(1, &m_Textures[i]);
        // Clearing the names and sizes makes a second Release harmless and forces the next Upload
        // to allocate afresh.
        m_Textures[i] = 0;
        m_Sizes[i][0] = m_Sizes[i][1] = 0;
    }
}

VideoRect FitVideoRect(int scalingMode, int viewportWidth, int viewportHeight, int movieWidth, int movieHeight,
                       float movieAspect)
{
    const float w = float(viewportWidth), h = float(viewportHeight);
    // Without a usable aspect the movie's own pixel size supplies it, which amounts to square
    // pixels.
    if (movieAspect <= 0.0f && movieHeight > 0)
        movieAspect = float(movieWidth) / float(movieHeight);
    // Starts as the whole viewport, which is the result for mode 3, for an unlisted mode, and for
    // fit or fill when the aspect is still not positive.
    float rw = w, rh = h;
    if (scalingMode == 0)
        rw = float(movieWidth), rh = float(movieHeight);
    else if ((scalingMode == 1 || scalingMode == 2) && movieAspect > 0.0f && h > 0.0f)
    {
        // Fit keeps the whole picture inside; fill covers the viewport.
        const bool widthBound = (w / h < movieAspect) == (scalingMode == 1);
        // For a 16:9 movie in an 800 x 600 viewport, 1.33 < 1.78, so fit is bound by width and
        // gives 800 x 450. Fill takes the other branch and gives about 1067 x 600.
        rw = widthBound ? w : h * movieAspect;
        rh = widthBound ? w / movieAspect : h;
    }
    // Centres the rectangle: 800 x 450 in 800 x 600 lands at y = 75. A cropped fill gets a
    // negative origin, about -133 in x for the same movie, and GL clips the overhang.
    return {(w - rw) * 0.5f, (h - rh) * 0.5f, rw, rh};
}

void MakeVideoQuad(const VideoRect& rect, int viewportWidth, int viewportHeight, float scaleU, float scaleV,
                   float* quad)
{
    // Maps pixels 0..size to clip space -1..1. In a viewport 600 high, a rectangle from y = 75 to
    // 525 becomes -0.75 to 0.75. The viewport sides must not be 0; Draw checks this first.
    const float x0 = rect.x / viewportWidth * 2.0f - 1.0f, y0 = rect.y / viewportHeight * 2.0f - 1.0f;
    const float x1 = (rect.x + rect.width) / viewportWidth * 2.0f - 1.0f;
    const float y1 = (rect.y + rect.height) / viewportHeight * 2.0f - 1.0f;
    // The texture holds the top row first: the top of the rectangle takes v = 0.
    const float corners[16] = {x0, y0, 0.0f, scaleV, x1, y0, scaleU, scaleV, x0, y1, 0.0f, 0.0f, x1, y1, scaleU, 0.0f};
    std::copy(corners, corners + 16, quad);
}

VideoFrameDrawer::~VideoFrameDrawer()
{
    Release();
}

void VideoFrameDrawer::Release()
{
    if (m_Program != 0)
        glDeleteProgram(m_Program);
    m_Program = 0;
    // Clearing the failure mark lets the next Draw try to build the program again.
    m_Failed = false;
}

bool VideoFrameDrawer::Build()
{
    m_Program = BuildQuadProgram(kFragmentShader, "Video texture");
    if (m_Program == 0)
        return false;
    const char* const names[3] = {"planeY", "planeU", "planeV"};
    // Locations belong to one linked program, so they are looked up again after every build.
    for (int i = 0; i < 3; ++i)
        m_PlaneUniforms[i] = glGetUniformLocation(m_Program, names[i]);
    return true;
}

bool VideoFrameDrawer::Draw(const VideoPlaneTextures& planes, const VideoRect& rect, int viewportWidth,
                            int viewportHeight)
{
    if (!planes.HasFrame() || viewportWidth <= 0 || viewportHeight <= 0)
        return false;
    if (m_Program == 0)
    {
        // A failed build is remembered; otherwise every frame would compile again and print the
        // same log.
        if (m_Failed)
            return false;
        m_Failed = !Build();
        if (m_Failed)
            return false;
    }
    // Must be a named object made before glUseProgram and the bindings below, since its destructor
    // restores the state at the end of this function. The 3 matches the units the loop uses.
    const QuadDrawState saved(3);
    GLfloat quad[16];
    MakeVideoQuad(rect, viewportWidth, viewportHeight, 1.0f, 1.0f, quad);
    glUseProgram(m_Program);
    for (int i = 0; i < 3; ++i)
    {
        glActiveTexture(GL_TEXTURE0 + i);
        glBindTexture(GL_TEXTURE_2D, planes.GetTexture(i));
        // A sampler takes the unit's index, not GL_TEXTURE0 + i, and the value goes to the current
        // program, so glUseProgram has to come first.
        glUniform1i(m_PlaneUniforms[i], i);
    }
    DrawQuadStrip(quad);
    return true;
}
