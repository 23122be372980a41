/*
 * Groundwork shared by the OpenGL ES devices: extension lookup, error draining, the table of entry
 * points, and detection of renderer strings, memory and render target formats. Nearly all of it
 * talks to the current GL context, so one must be current first. LoadGLESEntryPoints has to run
 * before ProbeRenderTextureFormats, which calls through gGLES. Findings go into the globals gGLES
 * and gGraphicsCaps.
 */
#include "Runtime/GfxDevice/GLESUtils.h"

#include "External/GLContext/GLContext.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Utilities/LogAssert.h"

#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <thread>

GLESEntryPoints gGLES;

namespace
{
std::atomic<int> s_GLErrorCount(0);
}

bool FindGLExtension(const char* extensionList, const char* name)
{
	if (!extensionList || !name || !*name)
		return false;
	const size_t len = strlen(name);
	// strstr also finds the name inside longer ones. Searching for GL_EXT_texture in
	// "GL_EXT_texture_lod GL_EXT_texture" rejects the first hit, which is followed by an
	// underscore, and accepts the second.
	for (const char* p = extensionList; (p = strstr(p, name)) != nullptr; p += len)
	{
		// The start test comes first, so p[-1] is never read before the beginning of the list.
		const bool startOk = p == extensionList || p[-1] == ' ';
		const bool endOk = p[len] == ' ' || p[len] == '\0';
		if (startOk && endOk)
			return true;
	}
	return false;
}

bool QueryGLExtension(const char* name)
{
	// glGetString returns null on failure, which FindGLExtension answers with false.
	return FindGLExtension((const char*)glGetString(GL_EXTENSIONS), name);
}

int CheckOpenGLESError(const char* file, int line)
{
	int count = 0;
	// Several error flags can be pending and each glGetError call clears one, hence the loop. The
	// limit of 16 ends it if the driver keeps reporting an error.
	for (GLenum error = glGetError(); error != GL_NO_ERROR && count < 16; error = glGetError())
	{
		ConsolePrintf("OpenGLES error 0x%04X in %s:%i\n", (unsigned)error, file, line);
		++count;
	}
	s_GLErrorCount += count;
	return count;
}

int GetOpenGLESErrorCount()
{
	return s_GLErrorCount.load();
}

namespace
{

// The cast is unchecked, so T must match the real signature of the named function.
template<class T>
T Lookup(const char* name)
{
	return (T)GLContext::GetProcAddress(name);
}

} // namespace

void LoadGLESEntryPoints(bool es2)
{
	// Clears pointers left from an earlier context, so an extension missing from this one reads as
	// null.
	memset(&gGLES, 0, sizeof(gGLES));
	if (es2)
	{
		// The casts bridge the GL typedefs and the plain integer types of the table.
		gGLES.genFramebuffers = (GLESEntryPoints::GenFunc)glGenFramebuffers;
		gGLES.bindFramebuffer = (GLESEntryPoints::BindFunc)glBindFramebuffer;
		gGLES.deleteFramebuffers = (GLESEntryPoints::DeleteFunc)glDeleteFramebuffers;
		gGLES.framebufferTexture2D = (decltype(gGLES.framebufferTexture2D))glFramebufferTexture2D;
		gGLES.framebufferRenderbuffer = (decltype(gGLES.framebufferRenderbuffer))glFramebufferRenderbuffer;
		gGLES.checkFramebufferStatus = (decltype(gGLES.checkFramebufferStatus))glCheckFramebufferStatus;
		gGLES.getFramebufferAttachmentParameteriv = (decltype(gGLES.getFramebufferAttachmentParameteriv))glGetFramebufferAttachmentParameteriv;
		gGLES.genRenderbuffers = (GLESEntryPoints::GenFunc)glGenRenderbuffers;
		gGLES.bindRenderbuffer = (GLESEntryPoints::BindFunc)glBindRenderbuffer;
		gGLES.deleteRenderbuffers = (GLESEntryPoints::DeleteFunc)glDeleteRenderbuffers;
		gGLES.renderbufferStorage = (decltype(gGLES.renderbufferStorage))glRenderbufferStorage;
		gGLES.generateMipmap = (decltype(gGLES.generateMipmap))glGenerateMipmap;
	}
	else
	{
		gGLES.genFramebuffers = Lookup<GLESEntryPoints::GenFunc>("glGenFramebuffersOES");
		gGLES.bindFramebuffer = Lookup<GLESEntryPoints::BindFunc>("glBindFramebufferOES");
		gGLES.deleteFramebuffers = Lookup<GLESEntryPoints::DeleteFunc>("glDeleteFramebuffersOES");
		gGLES.framebufferTexture2D = Lookup<decltype(gGLES.framebufferTexture2D)>("glFramebufferTexture2DOES");
		gGLES.framebufferRenderbuffer = Lookup<decltype(gGLES.framebufferRenderbuffer)>("glFramebufferRenderbufferOES");
		gGLES.checkFramebufferStatus = Lookup<decltype(gGLES.checkFramebufferStatus)>("glCheckFramebufferStatusOES");
		gGLES.getFramebufferAttachmentParameteriv = Lookup<decltype(gGLES.getFramebufferAttachmentParameteriv)>("glGetFramebufferAttachmentParameterivOES");
		gGLES.genRenderbuffers = Lookup<GLESEntryPoints::GenFunc>("glGenRenderbuffersOES");
		gGLES.bindRenderbuffer = Lookup<GLESEntryPoints::BindFunc>("glBindRenderbufferOES");
		gGLES.deleteRenderbuffers = Lookup<GLESEntryPoints::DeleteFunc>("glDeleteRenderbuffersOES");
		gGLES.renderbufferStorage = Lookup<decltype(gGLES.renderbufferStorage)>("glRenderbufferStorageOES");
		gGLES.generateMipmap = Lookup<decltype(gGLES.generateMipmap)>("glGenerateMipmapOES");
	}
	// The extension list is asked first because a GL loader may return a non-null address even for
	// a function the context does not support.
	if (QueryGLExtension("GL_OES_vertex_array_object"))
	{
		gGLES.genVertexArrays = Lookup<GLESEntryPoints::GenFunc>("glGenVertexArraysOES");
		gGLES.deleteVertexArrays = Lookup<GLESEntryPoints::DeleteFunc>("glDeleteVertexArraysOES");
	}
	if (QueryGLExtension("GL_OES_mapbuffer"))
	{
		gGLES.mapBuffer = Lookup<decltype(gGLES.mapBuffer)>("glMapBufferOES");
		gGLES.unmapBuffer = Lookup<decltype(gGLES.unmapBuffer)>("glUnmapBufferOES");
	}
}

// Rounds the memory up to a power of two p, then takes the smaller of p / 4 and the gap p -
// physicalMB, but at least a sixteenth of physicalMB. For 3500, p is 4096 and the gap of 596 is
// below 1024, so the answer is 596. For 2048 the gap is 0 and the minimum gives 128.
int EstimateVideoMemoryMB(int physicalMB)
{
	if (physicalMB <= 0)
		return 0;
	int p = 1;
	while (p < physicalMB)
		p <<= 1;
	int estimate = p / 4 < p - physicalMB ? p / 4 : p - physicalMB;
	if (physicalMB / 16 > estimate)
		estimate = physicalMB / 16;
	return estimate;
}

namespace
{

// Building a std::string from a null pointer is undefined, so null and empty strings are replaced.
std::string GLStringOrUnknown(GLenum name)
{
	const char* s = (const char*)glGetString(name);
	return (s && *s) ? std::string(s) : std::string("<unknown>");
}

// llvmpipe draws on LP_NUM_THREADS threads, by default one per core.
int LlvmpipeThreadCount()
{
	const char* setting = std::getenv("LP_NUM_THREADS");
	if (setting != nullptr && *setting != '\0')
		return std::max(0, std::atoi(setting));
	// hardware_concurrency may return 0 when the core count is unknown.
	return (int)std::thread::hardware_concurrency();
}

} // namespace

void DetectGLStringsAndVideoMemory()
{
	GraphicsCaps& caps = gGraphicsCaps;
	caps.rendererString = GLStringOrUnknown(GL_RENDERER);
	caps.vendorString = GLStringOrUnknown(GL_VENDOR);
	caps.versionString = GLStringOrUnknown(GL_VERSION);
	caps.fixedVersionString = caps.versionString;
	caps.driverVersionString = GraphicsCaps::DriverVersionFromVersionString(caps.versionString);
	caps.vendorID = 0;
	caps.rendererID = 0;
	const bool llvmpipe = caps.rendererString.find("llvmpipe") != std::string::npos;
	caps.isSoftwareRasterizer = llvmpipe || caps.rendererString.find("softpipe") != std::string::npos;
	// Softpipe also counts as a software rasterizer but reports 0 threads.
	caps.rasterizerThreads = llvmpipe ? LlvmpipeThreadCount() : 0;

	ConsolePrintf("Renderer: %s\n", caps.rendererString.c_str());
	ConsolePrintf("Vendor:   %s\n", caps.vendorString.c_str());
	ConsolePrintf("Version:  %s\n", caps.versionString.c_str());
	const char* extensions = (const char*)glGetString(GL_EXTENSIONS);
	VerbosePrintf("%s\n", extensions ? extensions : "glGetString(GL_EXTENSIONS) - failure");

	caps.videoMemoryMB = (float)EstimateVideoMemoryMB(GLContext::GetPhysicalMemoryMB());
}

void ProbeRenderTextureFormats()
{
	struct ProbeFormat
	{
		int rtFormat;
		GLenum format;
		GLenum type;
	};
	// Each row ties an index into supportsRenderTextureFormat to the GL format and type that
	// create such a texture.
	const ProbeFormat kFormats[3] = {
		{ kRTFormatRGB565, GL_RGB, GL_UNSIGNED_SHORT_5_6_5 },
		{ kRTFormatARGB4444, GL_RGBA, GL_UNSIGNED_SHORT_4_4_4_4 },
		{ kRTFormatARGB1555, GL_RGBA, GL_UNSIGNED_SHORT_5_5_5_1 },
	};
	// Without framebuffer calls nothing is probed and the support flags keep their previous
	// values.
	if (!gGLES.genFramebuffers)
		return;

	// The probe binds its own objects, so the caller's bindings are saved here and put back at the
	// end.
	GLint oldFramebuffer = 0, oldRenderbuffer = 0, oldTexture = 0;
	glGetIntegerv(GL_FRAMEBUFFER_BINDING, &oldFramebuffer);
	glGetIntegerv(GL_RENDERBUFFER_BINDING, &oldRenderbuffer);
	glGetIntegerv(GL_TEXTURE_BINDING_2D, &oldTexture);

	unsigned fbo = 0, depth = 0;
	GLuint texture = 0;
	gGLES.genFramebuffers(1, &fbo);
	gGLES.genRenderbuffers(1, &depth);
	glGenTextures(1, &texture);
	gGLES.bindFramebuffer(GL_FRAMEBUFFER, fbo);
	gGLES.bindRenderbuffer(GL_RENDERBUFFER, depth);
	gGLES.renderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT16, 8, 8);
	glBindTexture(GL_TEXTURE_2D, texture);
	// The default minification filter expects mipmaps, and this texture has only level 0, so it
	// would otherwise be incomplete.
	glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
	glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
	glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
	glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
	for (const ProbeFormat& f : kFormats)
	{
		// ES 2.0 wants the internal format to equal the format, so f.format is passed twice. The
		// null data allocates storage without uploading pixels.
		glTexImage2D(GL_TEXTURE_2D, 0, f.format, 8, 8, 0, f.format, f.type, nullptr);
		gGLES.framebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
		gGLES.framebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
		// The answer holds for the colour format together with a 16-bit depth buffer, as both are
		// attached when the status is read.
		gGraphicsCaps.supportsRenderTextureFormat[f.rtFormat] = gGLES.checkFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
	}
	// Attachments are removed and the old bindings restored before the deletes, so none of the
	// probe's objects is still in use when it goes.
	gGLES.framebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, 0, 0);
	gGLES.framebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, 0);
	gGLES.bindFramebuffer(GL_FRAMEBUFFER, oldFramebuffer);
	gGLES.bindRenderbuffer(GL_RENDERBUFFER, oldRenderbuffer);
	glBindTexture(GL_TEXTURE_2D, oldTexture);
	gGLES.deleteFramebuffers(1, &fbo);
	gGLES.deleteRenderbuffers(1, &depth);
	glDeleteTextures(1, &texture);
	// In debug builds this also drains errors raised by a rejected format, which would otherwise
	// be reported at a later, unrelated check.
	GLES_CHECK_ERRORS();
}
