#pragma once

// The GL surface the engine draws into: a framebuffer whose colour
// renderbuffer takes its storage from the GL view's layer, an optional depth
// renderbuffer and, when multisampling is on and supported, a multisampled
// framebuffer resolved into the first before each present.
//
// The layer stands in for the platform's GL layer: it has a size in points and
// receives the presented pixels (read back from the colour renderbuffer), which
// the window shows and the frame writer saves.

#include <cstdint>
#include <vector>

struct GLLayer
{
    float boundsWidth = 0.0f;  // points
    float boundsHeight = 0.0f;
    float contentsScale = 1.0f;
    bool opaque = true;
    // The last presented frame, RGBA, rows from the top; read back only for
    // the frames someone wants the pixels of (a frame picture written, a
    // software window), otherwise empty. The buffer keeps its room.
    int presentedWidth = 0;
    int presentedHeight = 0;
    std::vector<uint8_t> presentedPixels;
    int presentCount = 0;
};

struct GlesSurfaceDesc
{
    unsigned format = 0;      // GL_RGBA8 or GL_RGB565
    unsigned depthFormat = 0; // GL_DEPTH_COMPONENT16, or 0
    unsigned framebuffer = 0;
    unsigned renderbuffer = 0;
    unsigned depthbuffer = 0;
    unsigned samples = 0;
    unsigned msaaFramebuffer = 0;
    unsigned msaaRenderbuffer = 0;
    unsigned msaaDepthbuffer = 0;
    float width = 0.0f;
    float height = 0.0f;
    GLLayer* layer = nullptr;
    bool use32bitColor = true;
    // The context draws into a window: its default framebuffer (name 0, with
    // the window's own depth buffer) is the colour storage, and presenting
    // swaps it onto the screen.
    bool inWindow = false;
    bool windowStorage = false; // made (stands in for a colour renderbuffer)
};

// Whether the surface has its colour storage (a renderbuffer or the window).
bool HasSurfaceStorage(const GlesSurfaceDesc* surface);

struct GLView;

bool CreateSurface(GLView* view, GlesSurfaceDesc* surface);
void ReleaseSurface(GlesSurfaceDesc* surface);
void PresentSurface(GlesSurfaceDesc* surface);
// While a full-screen movie plays the game's frames stand still: the movie's
// frame is drawn over the surface and presented instead.
void PresentMovieFrame(GlesSurfaceDesc* surface);
// Before the first frame: the launch picture on black, presented (nothing
// without a picture).
void PresentLaunchFrame(GlesSurfaceDesc* surface);
void ProbeGLExtensions();
void CreateSurfaceBuffers(GlesSurfaceDesc* surface);
void DestroySurfaceBuffers(GlesSurfaceDesc* surface);
void CreateSurfaceAttachments(GlesSurfaceDesc* surface);
void DestroySurfaceAttachments(GlesSurfaceDesc* surface);
void PrePresentSurface(GlesSurfaceDesc* surface);
void PostPresentSurface(GlesSurfaceDesc* surface);
// Prints "OpenGLES error 0x%04X in %s:%i\n" when GL reports an error.
void CheckGLError(const char* file, int line);
#define GLESAssert() CheckGLError(__FILE__, __LINE__)

bool IsDiscardSupported();
bool IsMultisampleSupported();
