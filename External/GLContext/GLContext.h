#pragma once

// Off-screen OpenGL ES context layer.
//
// This is everything the engine uses of the platform's GL context and surface
// kit: an ES 2.0 or ES 1.1 context with a drawable "screen" surface, making it
// current, presenting it, looking up GL entry points, and the multisample
// resolve hooks of the host. Here it runs on EGL without a display server
// (Mesa's surfaceless platform, falling back to EGL devices and the default
// display), drawing into a pbuffer so that pixels can be read back. The host
// later builds its window shell around the same calls.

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

// Creates a context of the given API with its screen surface. Answers null
// (and prints why) when EGL, the API or a matching configuration is missing.
Context* CreateContext(GLESAPI api, const SurfaceDesc& desc = SurfaceDesc());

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
