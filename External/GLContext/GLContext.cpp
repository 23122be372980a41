/*
 * Creates OpenGL ES contexts on one EGL display shared by the process and pairs each with a
 * surface, either an X11 window or a pbuffer. The first creation opens the display, so a native
 * window has to be registered before it; later creations reuse the display picked then. Each
 * creation chooses a configuration, makes context and surface, and returns both in one heap record
 * that goes to MakeCurrent before drawing and to DestroyContext at the end. The current record is
 * tracked per thread, and presenting, swap interval and vertex array binding act on it.
 */
#include "External/GLContext/GLContext.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>

#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>
#include <mutex>

namespace GLContext
{

struct Context
{
	GLESAPI api;
	EGLContext context;
	EGLSurface surface;
	// The requested size, stored as given even for a window surface; EGL is not asked for the real
	// one.
	int width;
	int height;
	// Tells which surface was really made: false when a window was requested but the pbuffer
	// fallback was used.
	bool window;
	// Starts at 0 because a new context has the default array object bound.
	unsigned vertexArray = 0; // bound through BindVertexArray
};

namespace
{

EGLDisplay s_Display = EGL_NO_DISPLAY;
std::once_flag s_DisplayOnce;
void* s_NativeDisplay = nullptr;
unsigned long s_NativeWindow = 0;
bool s_WindowDisplay = false; // s_Display is the native window's display
// EGL's current context is per thread, so its mirror here is too.
thread_local Context* s_Current = nullptr;

// Matches whole space-separated words, since strstr alone would accept the start of a longer
// extension name. Looking for "ab" in "abc ab", the hit at 0 fails because 'c' follows; the search
// resumes at 2 and the hit at 4 passes.
bool HasWord(const char* list, const char* word)
{
	// EGL answers null for the client extension string when it does not support client extensions.
	if (list == nullptr)
		return false;
	const size_t len = strlen(word);
	for (const char* p = list; (p = strstr(p, word)) != nullptr; p += len)
	{
		const bool startOk = p == list || p[-1] == ' ';
		const bool endOk = p[len] == ' ' || p[len] == '\0';
		if (startOk && endOk)
			return true;
	}
	return false;
}

// Publishes the display only once it is initialised, so after a failed candidate s_Display is
// still EGL_NO_DISPLAY and the next one can be tried.
bool TryInitialize(EGLDisplay display)
{
	if (display == EGL_NO_DISPLAY)
		return false;
	EGLint major = 0, minor = 0;
	if (!eglInitialize(display, &major, &minor))
		return false;
	s_Display = display;
	return true;
}

// Prefers a display that needs no window system: Mesa's surfaceless platform,
// then the first EGL device, then whatever the default display is.
void OpenDisplay()
{
	const char* clientExtensions = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
	PFNEGLGETPLATFORMDISPLAYEXTPROC getPlatformDisplay =
		(PFNEGLGETPLATFORMDISPLAYEXTPROC)eglGetProcAddress("eglGetPlatformDisplayEXT");

	// A window to draw into: its own display first.
	if (s_NativeDisplay != nullptr && getPlatformDisplay && HasWord(clientExtensions, "EGL_EXT_platform_x11"))
	{
		if (TryInitialize(getPlatformDisplay(EGL_PLATFORM_X11_EXT, s_NativeDisplay, nullptr)))
		{
			s_WindowDisplay = true;
			return;
		}
		fprintf(stderr, "GLContext: the window's EGL display could not be initialised (0x%04X); drawing off-screen\n",
				eglGetError());
	}

	if (getPlatformDisplay && HasWord(clientExtensions, "EGL_MESA_platform_surfaceless"))
	{
		if (TryInitialize(getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr)))
			return;
	}
	if (getPlatformDisplay && HasWord(clientExtensions, "EGL_EXT_platform_device"))
	{
		PFNEGLQUERYDEVICESEXTPROC queryDevices = (PFNEGLQUERYDEVICESEXTPROC)eglGetProcAddress("eglQueryDevicesEXT");
		EGLDeviceEXT devices[4];
		EGLint count = 0;
		if (queryDevices && queryDevices(4, devices, &count) && count > 0)
		{
			if (TryInitialize(getPlatformDisplay(EGL_PLATFORM_DEVICE_EXT, devices[0], nullptr)))
				return;
		}
	}
	// The result can be ignored: on failure s_Display stays EGL_NO_DISPLAY, which Create reports.
	TryInitialize(eglGetDisplay(EGL_DEFAULT_DISPLAY));
}

// EGL treats the bit sizes as minimums, so the answer may be deeper than requested. Success is
// reported through found, not through the returned value.
EGLConfig ChooseConfig(GLESAPI api, const SurfaceDesc& desc, EGLint surfaceType, bool* found)
{
	const EGLint attributes[] = {
		EGL_RENDERABLE_TYPE, api == kGLES2 ? EGL_OPENGL_ES2_BIT : EGL_OPENGL_ES_BIT,
		EGL_SURFACE_TYPE, surfaceType,
		EGL_RED_SIZE, desc.redBits,
		EGL_GREEN_SIZE, desc.greenBits,
		EGL_BLUE_SIZE, desc.blueBits,
		EGL_ALPHA_SIZE, desc.alphaBits,
		EGL_DEPTH_SIZE, desc.depthBits,
		EGL_STENCIL_SIZE, desc.stencilBits,
		EGL_NONE
	};
	EGLConfig configs[64];
	EGLint count = 0;
	*found = false;
	if (!eglChooseConfig(s_Display, attributes, configs, 64, &count) || count == 0)
		return EGLConfig();

	// EGL sorts deeper colour first; take an exact colour match when there is one,
	// so that a 5/6/5 screen really is one.
	for (EGLint i = 0; i < count; ++i)
	{
		EGLint r = 0, g = 0, b = 0, a = 0;
		eglGetConfigAttrib(s_Display, configs[i], EGL_RED_SIZE, &r);
		eglGetConfigAttrib(s_Display, configs[i], EGL_GREEN_SIZE, &g);
		eglGetConfigAttrib(s_Display, configs[i], EGL_BLUE_SIZE, &b);
		eglGetConfigAttrib(s_Display, configs[i], EGL_ALPHA_SIZE, &a);
		// A 5/6/5/0 request also matches an 8/8/8/8 configuration, which EGL lists earlier; this
		// test passes over it until the sizes are equal.
		if (r == desc.redBits && g == desc.greenBits && b == desc.blueBits && a == desc.alphaBits)
		{
			*found = true;
			return configs[i];
		}
	}
	*found = true;
	return configs[0];
}

} // namespace

namespace
{
// The window's surface for the configuration; EGL_NO_SURFACE when it cannot be made.
EGLSurface CreateNativeWindowSurface(EGLConfig config)
{
	if (!s_WindowDisplay || s_NativeWindow == 0)
		return EGL_NO_SURFACE;
	PFNEGLCREATEPLATFORMWINDOWSURFACEEXTPROC createWindowSurface =
		(PFNEGLCREATEPLATFORMWINDOWSURFACEEXTPROC)eglGetProcAddress("eglCreatePlatformWindowSurfaceEXT");
	if (createWindowSurface == nullptr)
		return EGL_NO_SURFACE;
	unsigned long window = s_NativeWindow;
	// The platform variant of this call takes a pointer to the window id, not the id itself.
	EGLSurface surface = createWindowSurface(s_Display, config, &window, nullptr);
	if (surface == EGL_NO_SURFACE)
		fprintf(stderr, "GLContext: no EGL surface for the window (0x%04X); drawing off-screen\n", eglGetError());
	return surface;
}

Context* Create(GLESAPI api, const SurfaceDesc& desc, bool inWindow)
{
	if (api != kGLES1 && api != kGLES2)
		return nullptr;
	if (desc.width <= 0 || desc.height <= 0)
	{
		fprintf(stderr, "GLContext: invalid surface size %dx%d\n", desc.width, desc.height);
		return nullptr;
	}

	// The engine is written against OpenGL ES 2.0 semantics (client-side arrays
	// with vertex array objects, GLSL ES 1.00). Mesa hands out its newest ES
	// version for a version 2 request; ask it for exactly 2.0 unless the
	// environment already chose. Mesa reads this when the display opens, and
	// it leaves ES 1.1 contexts alone.
	setenv("MESA_GLES_VERSION_OVERRIDE", "2.0", 0);

	// Runs once even if no display opens, so a failure here also fails every later creation.
	std::call_once(s_DisplayOnce, OpenDisplay);
	if (s_Display == EGL_NO_DISPLAY)
	{
		fprintf(stderr, "GLContext: no EGL display could be initialised\n");
		return nullptr;
	}
	// The bound API is per-thread state that eglCreateContext reads, so it is set on each
	// creation.
	if (!eglBindAPI(EGL_OPENGL_ES_API))
	{
		fprintf(stderr, "GLContext: EGL has no OpenGL ES API (0x%04X)\n", eglGetError());
		return nullptr;
	}

	inWindow = inWindow && s_WindowDisplay && s_NativeWindow != 0;
	bool found = false;
	// A window configuration must support pbuffers too: if the window surface fails further down,
	// the pbuffer is made from this same configuration, which the context already uses.
	EGLConfig config = ChooseConfig(api, desc, inWindow ? EGL_WINDOW_BIT | EGL_PBUFFER_BIT : EGL_PBUFFER_BIT, &found);
	if (!found && inWindow)
	{
		inWindow = false;
		config = ChooseConfig(api, desc, EGL_PBUFFER_BIT, &found);
	}
	if (!found)
	{
		fprintf(stderr, "GLContext: no EGL configuration for OpenGL ES %s with a pbuffer\n", api == kGLES2 ? "2.0" : "1.1");
		return nullptr;
	}

	const EGLint contextAttributes[] = { EGL_CONTEXT_CLIENT_VERSION, api == kGLES2 ? 2 : 1, EGL_NONE };
	EGLContext context = eglCreateContext(s_Display, config, EGL_NO_CONTEXT, contextAttributes);
	if (context == EGL_NO_CONTEXT)
	{
		fprintf(stderr, "GLContext: eglCreateContext failed (0x%04X)\n", eglGetError());
		return nullptr;
	}

	EGLSurface surface = inWindow ? CreateNativeWindowSurface(config) : EGL_NO_SURFACE;
	const bool window = surface != EGL_NO_SURFACE;
	if (!window)
	{
		const EGLint surfaceAttributes[] = { EGL_WIDTH, desc.width, EGL_HEIGHT, desc.height, EGL_NONE };
		surface = eglCreatePbufferSurface(s_Display, config, surfaceAttributes);
	}
	if (surface == EGL_NO_SURFACE)
	{
		fprintf(stderr, "GLContext: eglCreatePbufferSurface failed (0x%04X)\n", eglGetError());
		// No record owns the context yet, so it has to be released here.
		eglDestroyContext(s_Display, context);
		return nullptr;
	}

	Context* result = new Context;
	result->api = api;
	result->context = context;
	result->surface = surface;
	result->width = desc.width;
	result->height = desc.height;
	result->window = window;
	return result;
}
} // namespace

// Only stores the handles, which stay the caller's. The display is read once, when EGL opens; the
// window is read at each window creation.
void SetNativeWindow(void* x11Display, unsigned long x11Window)
{
	s_NativeDisplay = x11Display;
	s_NativeWindow = x11Window;
}

Context* CreateContext(GLESAPI api, const SurfaceDesc& desc)
{
	return Create(api, desc, false);
}

Context* CreateWindowContext(GLESAPI api, const SurfaceDesc& desc)
{
	return Create(api, desc, true);
}

bool HasWindowSurface(const Context* context)
{
	return context != nullptr && context->window;
}

void SetSwapInterval(int interval)
{
	if (s_Current != nullptr && s_Current->window)
		eglSwapInterval(s_Display, interval < 0 ? 0 : interval);
}

void DestroyContext(Context* context)
{
	if (context == nullptr)
		return;
	// Releasing it first also clears s_Current, which would otherwise point at the deleted record.
	// Only the calling thread's current context is checked.
	if (s_Current == context)
		MakeCurrent(nullptr);
	eglDestroySurface(s_Display, context->surface);
	eglDestroyContext(s_Display, context->context);
	delete context;
}

bool MakeCurrent(Context* context)
{
	// With no display nothing can be current, so releasing succeeds and anything else fails.
	if (s_Display == EGL_NO_DISPLAY)
		return context == nullptr;
	bool ok;
	if (context == nullptr)
		ok = eglMakeCurrent(s_Display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
	else
		ok = eglMakeCurrent(s_Display, context->surface, context->surface, context->context);
	// On failure the previous record stays, matching EGL, which keeps the old context current.
	if (ok)
		s_Current = context;
	return ok;
}

Context* GetCurrentContext()
{
	return s_Current;
}

GLESAPI GetAPI(const Context* context)
{
	return context ? context->api : kGLESNone;
}

int GetSurfaceWidth(const Context* context)
{
	return context ? context->width : 0;
}

int GetSurfaceHeight(const Context* context)
{
	return context ? context->height : 0;
}

bool PresentCurrentSurface()
{
	if (s_Current == nullptr)
		return false;
	return eglSwapBuffers(s_Display, s_Current->surface);
}

// Skips the GL call when the record already matches: with 3 bound, binding 3 returns early, while
// binding 0 reaches GL and stores 0.
void BindVertexArray(unsigned array)
{
	typedef void (*BindFunc)(unsigned);
	static const BindFunc s_Bind = (BindFunc)eglGetProcAddress("glBindVertexArrayOES");
	Context* current = s_Current;
	// Without a context of ours the binding is unknown; only the objects the
	// device made (never 0) are bound then.
	if (current == nullptr ? array == 0 : current->vertexArray == array)
		return;
	// Returning before the record changes keeps it at the array object that is really bound.
	if (s_Bind == nullptr)
		return;
	s_Bind(array);
	if (current != nullptr)
		current->vertexArray = array;
}

unsigned GetBoundVertexArray()
{
	return s_Current != nullptr ? s_Current->vertexArray : 0;
}

void* GetProcAddress(const char* name)
{
	return (void*)eglGetProcAddress(name);
}

bool NeedsMSAAResolve(unsigned)
{
	return false;
}

int ResolveMSAAToTarget(unsigned, unsigned, unsigned, unsigned, unsigned)
{
	return 0;
}

int GetPhysicalMemoryMB()
{
	// -1 means not asked yet; 0 means unknown and is cached as well, so a failed query is not
	// repeated.
	static int s_MB = -1;
	if (s_MB < 0)
	{
		const long pages = sysconf(_SC_PHYS_PAGES);
		const long pageSize = sysconf(_SC_PAGESIZE);
		// Widened before multiplying, as the byte count can exceed a 32-bit long: 2097152 pages of
		// 4096 bytes give 8192 MB.
		s_MB = (pages > 0 && pageSize > 0) ? (int)((long long)pages * pageSize / (1024 * 1024)) : 0;
	}
	return s_MB;
}

} // namespace GLContext
