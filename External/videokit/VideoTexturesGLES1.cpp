/*
 * Shows video frames through the fixed-function pipeline of ES 1.1. Upload converts the stream's
 * planes to RGBA in a reused CPU buffer and writes them into the corner of a power-of-two texture;
 * Draw then maps only that corner onto the rectangle. The picture and texture sizes stored by
 * Upload link the two, since their ratio gives the texture coordinates. Draw refuses to run until
 * an upload has succeeded. The GL helpers work on texture unit 0 and put back the caller's unit
 * and binding.
 */
#include "External/videokit/VideoTexturesGLES1.h"

#include "External/GLContext/GLContext.h"
#include "External/videokit/VideoKit.h"
#include "External/videokit/VideoTextures.h"
#include "Runtime/Math/ColorSpaceConversion.h"

#include <GLES/gl.h>

#include <algorithm>
#include <cstddef>

namespace
{
// Doubles from 1, so 640 gives 1024, 512 stays 512, and 0 or less gives 1. The value must not
// exceed 2^30, the largest power of two an int holds.
int PowerOfTwoAtLeast(int value)
{
    int size = 1;
    while (size < value)
        size *= 2;
    return size;
}

// Binds `texture` on unit 0 for an upload; the constructor's caller gets its
// unit and binding back.
class TextureUnitZero
{
public:
    explicit TextureUnitZero(unsigned texture)
    {
        // The active unit is read before the switch, the binding after it, because the binding
        // wanted is the one on unit 0.
        glGetIntegerv(GL_ACTIVE_TEXTURE, &m_Active);
        glActiveTexture(GL_TEXTURE0);
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &m_Bound);
        glBindTexture(GL_TEXTURE_2D, texture);
    }
    ~TextureUnitZero()
    {
        // Unit 0 must still be active here, so the binding goes back before the caller's unit
        // does.
        glBindTexture(GL_TEXTURE_2D, GLuint(m_Bound));
        glActiveTexture(GLenum(m_Active));
    }

private:
    GLint m_Active = 0, m_Bound = 0;
};
} // namespace

bool ConvertVideoFrameToRGBA(const VideoStream& stream, std::vector<uint8_t>& rgba)
{
    const VideoPlane y = stream.GetPlane(0), u = stream.GetPlane(1), v = stream.GetPlane(2);
    if (y.data == nullptr || u.data == nullptr || v.data == nullptr)
        return false;
    // Taking the smaller size keeps the loops inside the luma plane.
    const int width = std::min(stream.GetPictureWidth(), y.width);
    const int height = std::min(stream.GetPictureHeight(), y.height);
    // Theora's chroma planes are the luma's size or half of it on each axis.
    const int shiftX = u.width < y.width ? 1 : 0, shiftY = u.height < y.height ? 1 : 0;
    rgba.resize(size_t(width) * height * 4);
    uint8_t* out = rgba.data();
    for (int row = 0; row < height; ++row)
    {
        // Signed offsets allow a negative stride, where the next row lies lower in memory.
        const uint8_t* luma = y.data + std::ptrdiff_t(row) * y.stride;
        const uint8_t* cb = u.data + std::ptrdiff_t(row >> shiftY) * u.stride;
        const uint8_t* cr = v.data + std::ptrdiff_t(row >> shiftY) * v.stride;
        for (int x = 0; x < width; ++x, out += 4)
        {
            // Chroma is picked by position without blending: at half width, pixels 6 and 7 both
            // read sample 3, and at full width the shift is 0.
            const RGB8 rgb = YCbCrToRGB(luma[x], cb[x >> shiftX], cr[x >> shiftX]);
            out[0] = rgb.r;
            out[1] = rgb.g;
            out[2] = rgb.b;
            out[3] = 255;
        }
    }
    return true;
}

bool AllocateRGBATextureGLES1(unsigned texture, int width, int height)
{
    if (texture == 0 || width < 1 || height < 1 || width > 4096 || height > 4096)
        return false;
    // Needs a name: an unnamed temporary would be destroyed at once and undo the binding before
    // the calls below.
    const TextureUnitZero bound(texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    return glGetError() == GL_NO_ERROR;
}

void UploadRGBATextureGLES1(unsigned texture, int width, int height, const uint8_t* rgba)
{
    if (texture == 0 || rgba == nullptr)
        return;
    const TextureUnitZero bound(texture);
    GLint alignment = 4;
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &alignment);
    // RGBA rows are multiples of 4 bytes, so 4 matches the tight buffer. A caller's alignment of 8
    // would make GL read a row 5 pixels wide as 24 bytes instead of 20.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    glPixelStorei(GL_UNPACK_ALIGNMENT, alignment);
}

void DrawTextureQuadGLES1(const float* quad, unsigned texture)
{
    // The client arrays saved and set below are the default array object's.
    GLContext::UseDefaultVertexArray();
    GLint bound = 0, activeTexture = 0, clientActive = 0, arrayBuffer = 0, envMode = 0, matrixMode = 0;
    glGetIntegerv(GL_MATRIX_MODE, &matrixMode);
    glGetIntegerv(GL_ACTIVE_TEXTURE, &activeTexture);
    glGetIntegerv(GL_CLIENT_ACTIVE_TEXTURE, &clientActive);
    // The texture binding, environment mode, texture matrix and GL_TEXTURE_2D enable belong to a
    // unit, so unit 0 is selected before they are read. The texture coordinate array follows the
    // client unit in the same way.
    glActiveTexture(GL_TEXTURE0);
    glClientActiveTexture(GL_TEXTURE0);
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    glGetIntegerv(GL_ARRAY_BUFFER_BINDING, &arrayBuffer);
    glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &envMode);
    const GLenum caps[] = {GL_TEXTURE_2D, GL_BLEND, GL_DEPTH_TEST, GL_CULL_FACE, GL_SCISSOR_TEST,
                           GL_STENCIL_TEST, GL_LIGHTING, GL_ALPHA_TEST, GL_FOG};
    const GLenum arrays[] = {GL_VERTEX_ARRAY, GL_TEXTURE_COORD_ARRAY, GL_COLOR_ARRAY, GL_NORMAL_ARRAY};
    GLboolean capOn[9], arrayOn[4];
    for (int i = 0; i < 9; ++i)
        capOn[i] = glIsEnabled(caps[i]);
    for (int i = 0; i < 4; ++i)
        arrayOn[i] = glIsEnabled(arrays[i]);
    // Starts at 1 because entry 0 is GL_TEXTURE_2D, which the draw needs on.
    for (int i = 1; i < 9; ++i)
        glDisable(caps[i]);
    glDisableClientState(GL_COLOR_ARRAY);
    glDisableClientState(GL_NORMAL_ARRAY);

    glBindTexture(GL_TEXTURE_2D, texture);
    glEnable(GL_TEXTURE_2D);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
    const GLenum matrices[] = {GL_PROJECTION, GL_TEXTURE, GL_MODELVIEW};
    for (GLenum matrix : matrices)
    {
        // Identity matrices let the corners pass through as clip coordinates and leave the texture
        // coordinates unscaled. Pushing first keeps the caller's matrices on their stacks.
        glMatrixMode(matrix);
        glPushMatrix();
        glLoadIdentity();
    }
    // Without a bound buffer the two pointers below are client addresses, read during
    // glDrawArrays.
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glVertexPointer(2, GL_FLOAT, 4 * sizeof(float), quad);
    glTexCoordPointer(2, GL_FLOAT, 4 * sizeof(float), quad + 2);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);

    for (GLenum matrix : matrices)
    {
        // The pops must mirror the pushes, with unit 0 still active so that the texture matrix
        // comes off the right stack.
        glMatrixMode(matrix);
        glPopMatrix();
    }
    // Set after the pops, since they change the matrix mode.
    glMatrixMode(GLenum(matrixMode));
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, envMode);
    for (int i = 0; i < 9; ++i)
        capOn[i] ? glEnable(caps[i]) : glDisable(caps[i]);
    for (int i = 0; i < 4; ++i)
        arrayOn[i] ? glEnableClientState(arrays[i]) : glDisableClientState(arrays[i]);
    glBindBuffer(GL_ARRAY_BUFFER, GLuint(arrayBuffer));
    glBindTexture(GL_TEXTURE_2D, GLuint(bound));
    // The units go back last, because the restoring calls above address unit 0.
    glClientActiveTexture(GLenum(clientActive));
    glActiveTexture(GLenum(activeTexture));
}

VideoFrameDrawerGLES1::~VideoFrameDrawerGLES1()
{
    Release();
}

bool VideoFrameDrawerGLES1::Upload(const VideoStream& stream)
{
    if (!ConvertVideoFrameToRGBA(stream, m_Pixels))
        return false;
    // Must match the size ConvertVideoFrameToRGBA computes, as m_Pixels holds exactly that many
    // rows and columns.
    const int width = std::min(stream.GetPictureWidth(), stream.GetPlane(0).width);
    const int height = std::min(stream.GetPictureHeight(), stream.GetPlane(0).height);
    // ES 1.1 asks for power-of-two sides; the picture fills the corner.
    const int textureWidth = PowerOfTwoAtLeast(width), textureHeight = PowerOfTwoAtLeast(height);
    if (m_Texture == 0)
        glGenTextures(1, &m_Texture);
    // Compares texture sides, not picture sides: going from 640 x 360 to 640 x 480 keeps the same
    // 1024 x 512 texture.
    if (textureWidth != m_TextureWidth || textureHeight != m_TextureHeight)
    {
        // Makes HasFrame false until the upload is done, so Draw shows nothing after a failed
        // allocation.
        m_PictureWidth = m_PictureHeight = 0;
        if (!AllocateRGBATextureGLES1(m_Texture, textureWidth, textureHeight))
            return false;
        m_TextureWidth = textureWidth;
        m_TextureHeight = textureHeight;
    }
    UploadRGBATextureGLES1(m_Texture, width, height, m_Pixels.data());
    m_PictureWidth = width;
    m_PictureHeight = height;
    return true;
}

bool VideoFrameDrawerGLES1::Draw(const VideoRect& rect, int viewportWidth, int viewportHeight)
{
    if (!HasFrame() || viewportWidth <= 0 || viewportHeight <= 0)
        return false;
    float quad[16];
    // The picture's share of the texture: 640 x 480 in 1024 x 512 gives 0.625 and 0.9375. HasFrame
    // has already ruled out a texture size of 0.
    MakeVideoQuad(rect, viewportWidth, viewportHeight, float(m_PictureWidth) / m_TextureWidth,
                  float(m_PictureHeight) / m_TextureHeight, quad);
    DrawTextureQuadGLES1(quad, m_Texture);
    return true;
}

void VideoFrameDrawerGLES1::Release()
{
    if (m_Texture != 0)
        glDeleteTextures(1, &m_Texture);
    m_Texture = 0;
    // With the sizes at 0 the next Upload allocates storage for its new texture.
    m_TextureWidth = m_TextureHeight = 0;
    m_PictureWidth = m_PictureHeight = 0;
}
