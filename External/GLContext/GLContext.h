#pragma once

// OpenGL ES context layer.
//
// This is everything the engine uses of the platform's GL context and surface
// kit: an ES 2.0 or ES 1.1 context with a drawable "screen" surface, making it
// current, presenting it, looking up GL entry points, and the multisample
// resolve hooks of the host. It runs on EGL: without a window on a display
// that needs no display server (Mesa's surfaceless platform, falling back to
// EGL devices and the default display), drawing into a pbuffer whose pixels
// are read back; with a window of the X window system, on that window's
// display, drawing into the window itself.

namespace GLContext
{

enum GLESAPI
{
	kGLESNone = 0,
	kGLES1 = 1, // OpenGL ES 1.1 (fixed function)
	kGLES2 = 2  // OpenGL ES 2.0
};

// The drawable surface that stands in for the screen.
struct SurfaceDesc
{
	int width = 256;
	int height = 256;
	int redBits = 8;
	int greenBits = 8;
	int blueBits = 8;
	int alphaBits = 8;
	int depthBits = 24;
	int stencilBits = 8;
};

struct Context;

// A window of the X window system to show frames in (the display connection
// and the window). Set before the first context is made: contexts are then
// made on that display, and CreateWindowContext draws straight into the
// window. Without it (or when it cannot be used) every context is off-screen.
void SetNativeWindow(void* x11Display, unsigned long x11Window);

// Creates a context of the given API with its screen surface. Answers null
// (and prints why) when EGL, the API or a matching configuration is missing.
Context* CreateContext(GLESAPI api, const SurfaceDesc& desc = SurfaceDesc());
// The same with the native window's surface as its screen (its default
// framebuffer, shown by PresentCurrentSurface); an off-screen surface (and
// a printed reason) when the window cannot be drawn into.
Context* CreateWindowContext(GLESAPI api, const SurfaceDesc& desc = SurfaceDesc());
// Whether the context draws into the native window.
bool HasWindowSurface(const Context* context);
// Frames per display refresh the current context waits for when presenting
// (0: no wait); nothing for off-screen surfaces.
void SetSwapInterval(int interval);

// Releases the context and its surface; makes nothing current when it was.
void DestroyContext(Context* context);

// Makes the context (and its surface) current on the calling thread; null
// releases the current context.
bool MakeCurrent(Context* context);
Context* GetCurrentContext();

GLESAPI GetAPI(const Context* context);
int GetSurfaceWidth(const Context* context);
int GetSurfaceHeight(const Context* context);

// Hands the finished frame of the current context's surface to the display
// (for a pbuffer this only completes the frame).
bool PresentCurrentSurface();

// Vertex array objects (GL_OES_vertex_array_object) of the current context.
// The graphics device keeps the array object of its last draw bound. Every
// other vertex array set-up (attribute or client arrays, their pointers, the
// element buffer) calls UseDefaultVertexArray first, so that it lands in the
// default array object and leaves the device's array objects as they were.
// Binds go through here only, so the binding is known without asking GL.
void BindVertexArray(unsigned array);
inline void UseDefaultVertexArray()
{
	BindVertexArray(0);
}
// The array object bound in the current context (0 for the default).
unsigned GetBoundVertexArray();

// GL and EGL entry point lookup (extension functions such as
// glGenFramebuffersOES or glMapBufferOES); null when unknown.
void* GetProcAddress(const char* name);

// Multisample resolve hooks of the host. The off-screen surface is never
// multisampled, so neither resolves anything.
bool NeedsMSAAResolve(unsigned framebuffer);
int ResolveMSAAToTarget(unsigned framebuffer, unsigned colorTexture, unsigned colorRenderbuffer,
                        unsigned depthTexture, unsigned depthRenderbuffer);

// Total physical memory in megabytes (0 when unknown); cached after the first call.
int GetPhysicalMemoryMB();

} // namespace GLContext
