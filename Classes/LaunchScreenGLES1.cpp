// The launch picture on an OpenGL ES 1.1 context: a textured quad through the
// fixed-function pipeline (LaunchScreen.cpp draws it on ES 2.0).

#include <GLES/gl.h>

// Draws the quad of four (x, y, u, v) corners in clip space with the RGBA
// picture; every state touched is put back.
void DrawLaunchQuadGLES1(const float* quad, int width, int height, const unsigned char* pixels)
{
    GLint texture = 0, activeTexture = 0, clientActive = 0, arrayBuffer = 0, envMode = 0;
    // Both active units are read before unit 0 is selected; the binding and environment mode are
    // read after, since they belong to the unit.
    glGetIntegerv(GL_ACTIVE_TEXTURE, &activeTexture);
    glGetIntegerv(GL_CLIENT_ACTIVE_TEXTURE, &clientActive);
    glActiveTexture(GL_TEXTURE0);
    glClientActiveTexture(GL_TEXTURE0);
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &texture);
    glGetIntegerv(GL_ARRAY_BUFFER_BINDING, &arrayBuffer);
    glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &envMode);
    // GL_TEXTURE_2D must stay first: the disabling loop starts at 1 to skip it. The array sizes
    // and loop bounds 9 and 4 follow these two lists by hand.
    const GLenum caps[] = {GL_TEXTURE_2D, GL_BLEND, GL_DEPTH_TEST, GL_CULL_FACE, GL_SCISSOR_TEST,
                           GL_STENCIL_TEST, GL_LIGHTING, GL_ALPHA_TEST, GL_FOG};
    const GLenum arrays[] = {GL_VERTEX_ARRAY, GL_TEXTURE_COORD_ARRAY, GL_COLOR_ARRAY, GL_NORMAL_ARRAY};
    GLboolean capOn[9], arrayOn[4];
    for (int i = 0; i < 9; ++i)
        capOn[i] = glIsEnabled(caps[i]);
    for (int i = 0; i < 4; ++i)
        arrayOn[i] = glIsEnabled(arrays[i]);
    for (int i = 1; i < 9; ++i)
        glDisable(caps[i]);
    glDisableClientState(GL_COLOR_ARRAY);
    glDisableClientState(GL_NORMAL_ARRAY);

    GLuint name = 0;
    // The texture lives for this one draw, so the picture is uploaded at each call.
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    glEnable(GL_TEXTURE_2D);
    // Replace mode takes the picture's colour alone, so the current vertex colour does not tint
    // it.
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    // Identity matrices let the clip-space corners and the texture coordinates through unchanged.
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    glMatrixMode(GL_TEXTURE);
    glPushMatrix();
    glLoadIdentity();
    // With a buffer bound, the pointers below would be read as offsets into it instead of client
    // memory.
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    // Each corner takes 16 bytes: x and y first, u and v two floats in.
    glVertexPointer(2, GL_FLOAT, 4 * sizeof(float), quad);
    glTexCoordPointer(2, GL_FLOAT, 4 * sizeof(float), quad + 2);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);

    // The texture matrix is still the current mode here, so it is popped first.
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glDeleteTextures(1, &name);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, envMode);
    for (int i = 0; i < 9; ++i)
        capOn[i] ? glEnable(caps[i]) : glDisable(caps[i]);
    for (int i = 0; i < 4; ++i)
        arrayOn[i] ? glEnableClientState(arrays[i]) : glDisableClientState(arrays[i]);
    glBindBuffer(GL_ARRAY_BUFFER, GLuint(arrayBuffer));
    glBindTexture(GL_TEXTURE_2D, GLuint(texture));
    // The units come back last, because the texture state restored above belongs to unit 0.
    glClientActiveTexture(GLenum(clientActive));
    glActiveTexture(GLenum(activeTexture));
}
