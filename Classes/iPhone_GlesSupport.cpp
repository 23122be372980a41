/*
 * Builds the buffers a GL surface draws into and carries each finished frame to its layer.
 * CreateSurface sizes the surface and has CreateSurfaceBuffers make the colour storage, either a
 * renderbuffer of its own or the window's framebuffer 0, with depth and multisample buffers added
 * by CreateSurfaceAttachments. PresentSurface then resolves and discards, hands the frame over,
 * and applies changed display settings before the next frame is drawn. The movie and launch frames
 * draw first and go out by the same way. Framebuffer calls go through GL(), whose table belongs to
 * the current context, so a context must be current before the buffer functions are called.
 */
#include "Classes/iPhone_GlesSupport.h"

#include "Classes/AppController.h"
#include "Classes/LaunchScreen.h"
#include "External/GLContext/GLContext.h"
#include "PlatformDependent/iPhonePlayer/FullScreenMovie.h"
#include "PlatformDependent/iPhonePlayer/iPhoneHost.h"
#include "Runtime/Utilities/LogAssert.h"

#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace
{
// Both are false until ProbeGLExtensions has run, and while they are, nothing is multisampled or
// discarded.
bool gDiscardSupported = false;
bool gMultisampleSupported = false;

#ifndef GL_RGBA8
#define GL_RGBA8 0x8058
#endif
#ifndef GL_READ_FRAMEBUFFER_APPLE
// The guard tests the read name only, so the two are defined together or not at all.
#define GL_READ_FRAMEBUFFER_APPLE 0x8CA8
#define GL_DRAW_FRAMEBUFFER_APPLE 0x8CA9
#endif

// The framebuffer entry points of the context's API: core names on ES 2.0,
// the OES extension's on ES 1.1.
struct FramebufferCalls
{
    PFNGLGENFRAMEBUFFERSPROC genFramebuffers;
    PFNGLDELETEFRAMEBUFFERSPROC deleteFramebuffers;
    PFNGLBINDFRAMEBUFFERPROC bindFramebuffer;
    PFNGLGENRENDERBUFFERSPROC genRenderbuffers;
    PFNGLDELETERENDERBUFFERSPROC deleteRenderbuffers;
    PFNGLBINDRENDERBUFFERPROC bindRenderbuffer;
    PFNGLRENDERBUFFERSTORAGEPROC renderbufferStorage;
    PFNGLFRAMEBUFFERRENDERBUFFERPROC framebufferRenderbuffer;
    // This and the two below come from extensions and may be null, so callers test the pointer as
    // well as the extension's flag.
    PFNGLRENDERBUFFERSTORAGEMULTISAMPLEAPPLEPROC renderbufferStorageMultisample;
    PFNGLRESOLVEMULTISAMPLEFRAMEBUFFERAPPLEPROC resolveMultisampleFramebuffer;
    PFNGLDISCARDFRAMEBUFFEREXTPROC discardFramebuffer;
    // The context the pointers were looked up in; GL() loads them anew when another one is
    // current.
    GLContext::Context* loadedFor;
};
FramebufferCalls gGL = {};

// Looks up name and suffix joined, "glBindFramebuffer" with "OES" giving "glBindFramebufferOES".
// The result is stored unchecked, so an entry point that isn't found may be null.
template<class T>
void Load(T& function, const char* name, const char* suffix)
{
    char full[96];
    snprintf(full, sizeof(full), "%s%s", name, suffix);
    function = reinterpret_cast<T>(GLContext::GetProcAddress(full));
}

// Every call compares the current context with the table's owner. The lookup is thus done once
// while one context stays current, and again after each switch to another, because the two may
// speak different APIs and need different names.
const FramebufferCalls& GL()
{
    GLContext::Context* current = GLContext::GetCurrentContext();
    if (gGL.loadedFor != current)
    {
        const char* suffix = GLContext::GetAPI(current) == GLContext::kGLES1 ? "OES" : "";
        Load(gGL.genFramebuffers, "glGenFramebuffers", suffix);
        Load(gGL.deleteFramebuffers, "glDeleteFramebuffers", suffix);
        Load(gGL.bindFramebuffer, "glBindFramebuffer", suffix);
        Load(gGL.genRenderbuffers, "glGenRenderbuffers", suffix);
        Load(gGL.deleteRenderbuffers, "glDeleteRenderbuffers", suffix);
        Load(gGL.bindRenderbuffer, "glBindRenderbuffer", suffix);
        Load(gGL.renderbufferStorage, "glRenderbufferStorage", suffix);
        Load(gGL.framebufferRenderbuffer, "glFramebufferRenderbuffer", suffix);
        // The extension names already carry their suffix, so they are the same for both APIs.
        Load(gGL.renderbufferStorageMultisample, "glRenderbufferStorageMultisampleAPPLE", "");
        Load(gGL.resolveMultisampleFramebuffer, "glResolveMultisampleFramebufferAPPLE", "");
        Load(gGL.discardFramebuffer, "glDiscardFramebufferEXT", "");
        gGL.loadedFor = current;
    }
    return gGL;
}

// Storage for the colour renderbuffer "from the layer": the layer's pixel
// size in the surface's colour format.
bool RenderbufferStorageFromLayer(GlesSurfaceDesc* surface)
{
    // Errors left by earlier calls are emptied out first, so that the glGetError below speaks for
    // the storage call alone. The caller must have bound the colour renderbuffer already.
    while (glGetError() != GL_NO_ERROR)
    {
    }
    const int width = int(surface->width);
    const int height = int(surface->height);
    // A surface without area gets no storage; the caller treats this like a failed allocation.
    if (width <= 0 || height <= 0)
        return false;
    GL().renderbufferStorage(GL_RENDERBUFFER, surface->use32bitColor ? GL_RGBA8 : GL_RGB565, width, height);
    return glGetError() == GL_NO_ERROR;
}

// Makes the shell's context current; answers the one that was.
GLContext::Context* MakeShellContextCurrent()
{
    // The answer is null when no context was current. Without a shell context the current one is
    // left as it is.
    GLContext::Context* previous = GLContext::GetCurrentContext();
    GLContext::Context* shell = GetShellGLContext();
    if (shell != nullptr && previous != shell)
        GLContext::MakeCurrent(shell);
    return previous;
}

// Pairs with MakeShellContextCurrent. A null previous leaves the shell's context current.
void RestoreContext(GLContext::Context* previous)
{
    if (previous != nullptr && previous != GLContext::GetCurrentContext())
        GLContext::MakeCurrent(previous);
}

// The presented frame goes into the layer: the colour renderbuffer read back,
// rows from the top.
void PresentRenderbufferToLayer(GlesSurfaceDesc* surface)
{
    GLLayer& layer = *surface->layer;
    const int width = int(surface->width);
    const int height = int(surface->height);
    if (ShellLayerWantsPixels(layer))
    {
        // Read into the layer's own buffer, then turned upside down in place.
        layer.presentedPixels.resize(size_t(width) * height * 4);
        // Multisampled pixels can't be read directly, so this reads the surface's own framebuffer,
        // into which PrePresentSurface has resolved the frame.
        GL().bindFramebuffer(GL_FRAMEBUFFER, surface->framebuffer);
        // The buffer is sized for rows of exactly width * 4 bytes. With an alignment of 8, rows of
        // an odd width would be padded and run past its end.
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, layer.presentedPixels.data());
        GLESAssert();
        const size_t row = size_t(width) * 4;
        uint8_t* pixels = layer.presentedPixels.data();
        // GL gives the bottom row first. Rows are swapped in pairs from the outside in: with a
        // height of 5, row 0 changes with 4 and 1 with 3, and row 2 stays where it is.
        for (int y = 0; y < height / 2; ++y)
            std::swap_ranges(pixels + size_t(y) * row, pixels + size_t(y + 1) * row,
                             pixels + size_t(height - 1 - y) * row);
    }
    else
        layer.presentedPixels.clear();
    layer.presentedWidth = width;
    layer.presentedHeight = height;
    ++layer.presentCount;
    // Comes after the read-back, since a back buffer's contents can't be relied on once it has
    // been presented.
    GLContext::PresentCurrentSurface();
    ShellLayerPresented(layer);
}
} // namespace

// glGetError hands over a recorded error and clears it. An error that nobody checked earlier is
// therefore reported at the next place that does check, not where it arose.
void CheckGLError(const char* file, int line)
{
    const GLenum error = glGetError();
    if (error != GL_NO_ERROR)
        ConsolePrintf("OpenGLES error 0x%04X in %s:%i\n", unsigned(error), file, line);
}

bool IsDiscardSupported()
{
    return gDiscardSupported;
}

bool IsMultisampleSupported()
{
    return gMultisampleSupported;
}

// Must run before surfaces are given attachments: CreateSurfaceAttachments makes a multisampled
// buffer only when the flag set here allows it.
void ProbeGLExtensions()
{
    gDiscardSupported = HostQueryGLExtension("GL_EXT_discard_framebuffer");
    gMultisampleSupported = HostQueryGLExtension("GL_APPLE_framebuffer_multisample");
}

// The layer's bounds are in points and the surface's size is in pixels: 320 by 480 points at a
// screen scale of 2 become 640 by 960. For other target resolutions, or without a screen scale,
// the points are taken as pixels.
bool CreateSurface(GLView* view, GlesSurfaceDesc* surface)
{
    Assert(surface->layer == &view->layer);
    float width = std::round(view->layer.boundsWidth);
    float height = std::round(view->layer.boundsHeight);
    const int target = HostTargetResolution();
    if ((target == 0 || target == 2) && view->screenScale > 0.0f)
    {
        view->contentScaleFactor = view->screenScale;
        view->layer.contentsScale = view->screenScale;
        width = std::round(width * view->screenScale);
        height = std::round(height * view->screenScale);
        HostSetContentScale(view->screenScale);
    }
    // The size must be set before the buffers are made, because their storage is allocated from
    // it. It is already rounded, so the later conversions to int lose nothing.
    surface->width = width;
    surface->height = height;
    CreateSurfaceBuffers(surface);
    GL().bindRenderbuffer(GL_RENDERBUFFER, surface->renderbuffer);
    GLESAssert();
    return true;
}

// Rebuilds the colour storage and everything that hangs on it, and serves for the first creation
// as well as for a change of colour format. The old buffers go first; the new format is then set
// before CreateSurfaceAttachments, which uses it for the multisampled colour buffer.
void CreateSurfaceBuffers(GlesSurfaceDesc* surface)
{
    GLint previous = 0;
    glGetIntegerv(GL_RENDERBUFFER_BINDING, &previous);
    DestroySurfaceBuffers(surface);

    surface->layer->opaque = true;
    surface->format = surface->use32bitColor ? GL_RGBA8 : GL_RGB565;
    if (surface->inWindow)
    {
        // The window's framebuffer is the storage; it follows the window's size.
        surface->framebuffer = 0;
        // Stands in for the renderbuffer name, which stays 0 here, so that HasSurfaceStorage still
        // finds the surface usable.
        surface->windowStorage = true;
        GL().bindFramebuffer(GL_FRAMEBUFFER, 0);
        CreateSurfaceAttachments(surface);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        GLESAssert();
        return;
    }
    GL().genRenderbuffers(1, &surface->renderbuffer);
    GL().bindRenderbuffer(GL_RENDERBUFFER, surface->renderbuffer);
    if (RenderbufferStorageFromLayer(surface))
    {
        // The device binds the screen by framebuffer name, so the name stays
        // for the context's life while its attachments are rebuilt.
        if (surface->framebuffer == 0)
            GL().genFramebuffers(1, &surface->framebuffer);
        GL().bindFramebuffer(GL_FRAMEBUFFER, surface->framebuffer);
        GL().framebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, surface->renderbuffer);
        GLESAssert();
        CreateSurfaceAttachments(surface);
        // A new surface starts black rather than with whatever memory it got.
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        GLESAssert();
    }
    else
    {
        // With the name back at 0, HasSurfaceStorage answers false and the present functions
        // return early instead of drawing into nothing.
        GL().deleteRenderbuffers(1, &surface->renderbuffer);
        surface->renderbuffer = 0;
        GL().bindRenderbuffer(GL_RENDERBUFFER, previous);
        ConsolePrintf("FAILED allocating render buffer storage from gles context\n");
    }
}

// Replaces the depth and multisample buffers and leaves the colour storage alone, so a change of
// sample count needs only this. The framebuffer to draw into is left bound: the multisampled one
// if it was made, else the surface's own. CreateSurfaceBuffers relies on that for its clear.
void CreateSurfaceAttachments(GlesSurfaceDesc* surface)
{
    GL().bindRenderbuffer(GL_RENDERBUFFER, surface->renderbuffer);
    // Deleting a renderbuffer detaches it only from the framebuffer that is bound, so the
    // surface's own must be bound before its old depth buffer is deleted.
    GL().bindFramebuffer(GL_FRAMEBUFFER, surface->framebuffer);
    DestroySurfaceAttachments(surface);
    GL().bindRenderbuffer(GL_RENDERBUFFER, surface->renderbuffer);
    GL().bindFramebuffer(GL_FRAMEBUFFER, surface->framebuffer);

    const int width = int(surface->width);
    const int height = int(surface->height);
    // One sample is no multisampling, so it takes the plain branch below, as does a context
    // without the extension.
    if (surface->samples >= 2 && gMultisampleSupported && GL().renderbufferStorageMultisample != nullptr)
    {
        GL().genRenderbuffers(1, &surface->msaaRenderbuffer);
        GL().bindRenderbuffer(GL_RENDERBUFFER, surface->msaaRenderbuffer);
        GL().genFramebuffers(1, &surface->msaaFramebuffer);
        GL().bindFramebuffer(GL_FRAMEBUFFER, surface->msaaFramebuffer);
        // Colour and depth must have the same sample count and size, or the framebuffer is
        // incomplete; both take them from the surface.
        GL().renderbufferStorageMultisample(GL_RENDERBUFFER, surface->samples, surface->format, width, height);
        GL().framebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, surface->msaaRenderbuffer);
        if (surface->depthFormat != 0)
        {
            GL().genRenderbuffers(1, &surface->msaaDepthbuffer);
            GL().bindRenderbuffer(GL_RENDERBUFFER, surface->msaaDepthbuffer);
            GL().renderbufferStorageMultisample(GL_RENDERBUFFER, surface->samples, GL_DEPTH_COMPONENT16, width, height);
            GL().framebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, surface->msaaDepthbuffer);
        }
    }
    else if (surface->depthFormat != 0 && !surface->inWindow)
    {
        // Reached only for a surface with a framebuffer of its own, as nothing can be attached to
        // a window's framebuffer 0.
        GL().genRenderbuffers(1, &surface->depthbuffer);
        GL().bindRenderbuffer(GL_RENDERBUFFER, surface->depthbuffer);
        GL().renderbufferStorage(GL_RENDERBUFFER, surface->depthFormat, width, height);
        GL().framebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, surface->depthbuffer);
    }
    GLESAssert();
}

// Names are set to 0 as they are deleted and zero names are passed over, so a second call, or one
// on a surface that never had attachments, does nothing.
void DestroySurfaceAttachments(GlesSurfaceDesc* surface)
{
    unsigned* names[] = {&surface->depthbuffer, &surface->msaaDepthbuffer, &surface->msaaRenderbuffer};
    for (unsigned* name : names)
        if (*name != 0)
        {
            GL().deleteRenderbuffers(1, name);
            *name = 0;
        }
    if (surface->msaaFramebuffer != 0)
    {
        GL().deleteFramebuffers(1, &surface->msaaFramebuffer);
        surface->msaaFramebuffer = 0;
    }
}

// A surface has either a renderbuffer of its own or the window's storage, and neither after a
// failed allocation or a release.
bool HasSurfaceStorage(const GlesSurfaceDesc* surface)
{
    return surface->renderbuffer != 0 || surface->windowStorage;
}

// Drops the storage but keeps the framebuffer's name, which CreateSurfaceBuffers then uses again.
void DestroySurfaceBuffers(GlesSurfaceDesc* surface)
{
    surface->windowStorage = false;
    if (surface->renderbuffer != 0)
    {
        // The colour buffer is detached before it is deleted, so the framebuffer that lives on
        // doesn't hold on to it.
        if (surface->framebuffer != 0)
        {
            GL().bindFramebuffer(GL_FRAMEBUFFER, surface->framebuffer);
            GL().framebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, 0);
        }
        GL().bindRenderbuffer(GL_RENDERBUFFER, 0);
        GL().deleteRenderbuffers(1, &surface->renderbuffer);
        surface->renderbuffer = 0;
    }
    DestroySurfaceAttachments(surface);
}

// May be called with any context current: the buffers' names belong to the shell's context, which
// is made current for the work and exchanged for the caller's afterwards.
void ReleaseSurface(GlesSurfaceDesc* surface)
{
    GLContext::Context* previous = MakeShellContextCurrent();
    HostFinishRendering();
    DestroySurfaceBuffers(surface);
    RestoreContext(previous);
}

// Readies the finished frame. The resolve comes first, so that a screenshot shows the resolved
// picture, and the discard last, since the buffers it names can't be read after it.
void PrePresentSurface(GlesSurfaceDesc* surface)
{
    const bool msaa = surface->samples >= 2 && gMultisampleSupported;
    if (surface->samples != 0 && gMultisampleSupported && GL().resolveMultisampleFramebuffer != nullptr)
    {
        GL().bindFramebuffer(GL_READ_FRAMEBUFFER_APPLE, surface->msaaFramebuffer);
        GL().bindFramebuffer(GL_DRAW_FRAMEBUFFER_APPLE, surface->framebuffer);
        GL().resolveMultisampleFramebuffer();
        GLESAssert();
    }
    if (HostScreenshotRequested() == 1)
    {
        GLint previous = 0;
        glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
        GL().bindFramebuffer(GL_FRAMEBUFFER, surface->framebuffer);
        HostCaptureScreenshot();
        GL().bindFramebuffer(GL_FRAMEBUFFER, previous);
    }
    if (gDiscardSupported && GL().discardFramebuffer != nullptr)
    {
        // A window's framebuffer names its buffers, not attachments.
        const bool window = surface->inWindow && !msaa;
        GLenum attachments[3];
        int count = 0;
        // Colour is given up only when multisampling, where the picture has been resolved into
        // another buffer. Without it, the colour buffer is the very picture about to be presented.
        // Depth and stencil aren't needed beyond the frame in either case.
        if (msaa)
            attachments[count++] = GL_COLOR_ATTACHMENT0;
        if (surface->depthFormat != 0)
            attachments[count++] = window ? GL_DEPTH_EXT : GL_DEPTH_ATTACHMENT;
        attachments[count++] = window ? GL_STENCIL_EXT : GL_STENCIL_ATTACHMENT;
        GL().discardFramebuffer(msaa ? GL_READ_FRAMEBUFFER_APPLE : GL_FRAMEBUFFER, count, attachments);
        GLESAssert();
    }
}

// Takes up changed settings between frames, when the old frame is out and the next one not yet
// begun, so rebuilding the buffers costs no picture. It ends by binding the framebuffer the next
// frame is to be drawn into.
void PostPresentSurface(GlesSurfaceDesc* surface)
{
    // A window waits for the display's refreshes the quality level asks for.
    static int swapInterval = -1;
    // The interval is set only when it changes. Starting at -1 makes the first windowed present
    // set it for any count from 0 up.
    if (surface->inWindow && HostVSyncCount() != swapInterval)
    {
        swapInterval = HostVSyncCount();
        GLContext::SetSwapInterval(swapInterval);
    }
    // The colour format is handled before the sample count because it rebuilds the attachments
    // too, still with the old count. The block below then replaces them if the count has changed
    // as well.
    if (surface->use32bitColor != HostUse32BitDisplayBuffer())
    {
        surface->use32bitColor = HostUse32BitDisplayBuffer();
        CreateSurfaceBuffers(surface);
        GL().bindRenderbuffer(GL_RENDERBUFFER, surface->renderbuffer);
    }
    if (gMultisampleSupported)
    {
        const unsigned samples = unsigned(HostMSAASampleCount(0));
        if (samples != surface->samples)
        {
            surface->samples = samples;
            CreateSurfaceAttachments(surface);
            GL().bindRenderbuffer(GL_RENDERBUFFER, surface->renderbuffer);
        }
        if (surface->samples >= 2)
            GL().bindFramebuffer(GL_FRAMEBUFFER, surface->msaaFramebuffer);
    }
    GL().bindFramebuffer(GL_FRAMEBUFFER, surface->samples >= 2 && gMultisampleSupported ? surface->msaaFramebuffer
                                                                                          : surface->framebuffer);
}

// Does nothing while the shell rebuilds its surface or is inactive, or when the surface has no
// storage. Otherwise the order is fixed: resolve, hand over, then change settings, all in the
// shell's context, with the caller's put back at the end.
void PresentSurface(GlesSurfaceDesc* surface)
{
    if (IsShellRebuildingSurface() || IsShellInactive() || !HasSurfaceStorage(surface))
        return;
    GLContext::Context* previous = MakeShellContextCurrent();
    PrePresentSurface(surface);
    if (!surface->inWindow)
        GL().bindRenderbuffer(GL_RENDERBUFFER, surface->renderbuffer);
    PresentRenderbufferToLayer(surface);
    PostPresentSurface(surface);
    RestoreContext(previous);
}

// Draws the movie over the whole surface into the framebuffer that PrePresentSurface will resolve,
// then presents as usual.
void PresentMovieFrame(GlesSurfaceDesc* surface)
{
    if (IsShellRebuildingSurface() || IsShellInactive() || !HasSurfaceStorage(surface))
        return;
    GLContext::Context* previous = MakeShellContextCurrent();
    GL().bindFramebuffer(GL_FRAMEBUFFER, surface->samples >= 2 && gMultisampleSupported ? surface->msaaFramebuffer
                                                                                          : surface->framebuffer);
    // The viewport is saved and put back because the game's rendering shares this context and may
    // count on its own.
    GLint viewport[4] = {};
    glGetIntegerv(GL_VIEWPORT, viewport);
    glViewport(0, 0, GLsizei(surface->width), GLsizei(surface->height));
    DrawFullScreenMovie(int(surface->width), int(surface->height));
    glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
    GLESAssert();
    // PresentSurface changes contexts by itself, so the caller's is put back before it and not
    // held across the call.
    RestoreContext(previous);
    PresentSurface(surface);
}

// Does nothing without a launch picture. An inactive shell isn't tested for here: the picture is
// then drawn, but PresentSurface doesn't show it.
void PresentLaunchFrame(GlesSurfaceDesc* surface)
{
    if (GetLaunchView().pixels.empty() || !HasSurfaceStorage(surface))
        return;
    GLContext::Context* previous = MakeShellContextCurrent();
    GL().bindFramebuffer(GL_FRAMEBUFFER, surface->samples >= 2 && gMultisampleSupported ? surface->msaaFramebuffer
                                                                                          : surface->framebuffer);
    GLint viewport[4] = {};
    glGetIntegerv(GL_VIEWPORT, viewport);
    glViewport(0, 0, GLsizei(surface->width), GLsizei(surface->height));
    // The clear colour is lasting GL state like the viewport. It is read first and set again right
    // after the clear, which leaves black wherever the launch view doesn't draw.
    GLfloat clear[4] = {};
    glGetFloatv(GL_COLOR_CLEAR_VALUE, clear);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glClearColor(clear[0], clear[1], clear[2], clear[3]);
    // A missing layer or a scale that isn't positive counts as one pixel per point.
    const float scale = surface->layer != nullptr && surface->layer->contentsScale > 0.0f ? surface->layer->contentsScale : 1.0f;
    DrawLaunchView(int(surface->width), int(surface->height), scale);
    glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
    GLESAssert();
    RestoreContext(previous);
    PresentSurface(surface);
}

void PresentMainSurface()
{
    PresentSurface(&GetMainSurface());
}

// True for a framebuffer that is neither of the main surface's two: the multisampled one is the
// source of a resolve, and the surface's own gets its picture in PrePresentSurface.
bool NeedsMSAAResolve(unsigned framebuffer)
{
    const GlesSurfaceDesc& surface = GetMainSurface();
    return surface.samples != 0 && gMultisampleSupported && framebuffer != surface.msaaFramebuffer &&
           framebuffer != surface.framebuffer;
}

// Copies the main surface's multisampled picture into another framebuffer, attaching the given
// targets to it first. A texture goes before a renderbuffer, and where both are 0 the framebuffer
// keeps the attachment it has. False means that nothing was bound or copied.
bool ResolveMSAAToTarget(unsigned framebuffer, unsigned colorTexture, unsigned colorRenderbuffer,
                         unsigned depthTexture, unsigned depthRenderbuffer)
{
    if (!NeedsMSAAResolve(framebuffer) || GL().resolveMultisampleFramebuffer == nullptr)
        return false;
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    // The resolve goes from the framebuffer bound for reading to the one bound for drawing, so the
    // target is bound for drawing and the main surface's multisampled one, below, for reading.
    GL().bindFramebuffer(GL_DRAW_FRAMEBUFFER_APPLE, framebuffer);
    if (colorTexture != 0)
        glFramebufferTexture2D(GL_DRAW_FRAMEBUFFER_APPLE, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colorTexture, 0);
    else if (colorRenderbuffer != 0)
        GL().framebufferRenderbuffer(GL_DRAW_FRAMEBUFFER_APPLE, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colorRenderbuffer);
    if (depthTexture != 0)
        glFramebufferTexture2D(GL_DRAW_FRAMEBUFFER_APPLE, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, depthTexture, 0);
    else if (depthRenderbuffer != 0)
        GL().framebufferRenderbuffer(GL_DRAW_FRAMEBUFFER_APPLE, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depthRenderbuffer);
    GL().bindFramebuffer(GL_READ_FRAMEBUFFER_APPLE, GetMainSurface().msaaFramebuffer);
    GL().resolveMultisampleFramebuffer();
    // Binding to GL_FRAMEBUFFER sets both the read and the draw binding, so neither is left on the
    // buffers used here.
    GL().bindFramebuffer(GL_FRAMEBUFFER, previous);
    return true;
}
