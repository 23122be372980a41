#pragma once

// Helpers shared by both OpenGL ES devices. This header includes no GL header,
// so that ES 1.1 and ES 2.0 code can both use it.

#include <cstdint>

// Whole-word search of an extension name in a space-separated list.
bool FindGLExtension(const char* extensionList, const char* name);
// Whether the current context's GL_EXTENSIONS holds the name.
bool QueryGLExtension(const char* name);

// Drains and prints pending GL errors as "OpenGLES error 0x%04X in %s:%i\n".
// Answers how many there were.
int CheckOpenGLESError(const char* file, int line);
// Errors reported by CheckOpenGLESError since the process started.
int GetOpenGLESErrorCount();

// GL calls are checked in debug builds: GLES_CHK after one call,
// GLES_CHECK_ERRORS after a group of calls.
#ifndef NDEBUG
#define GLES_CHK(x) do { x; CheckOpenGLESError(__FILE__, __LINE__); } while (0)
#define GLES_CHECK_ERRORS() CheckOpenGLESError(__FILE__, __LINE__)
#else
#define GLES_CHK(x) x
#define GLES_CHECK_ERRORS() do { } while (0)
#endif

// Entry points that differ between the two APIs (OES extensions on ES 1.1,
// core on ES 2.0) or exist only as extensions. Filled by the device creation.
struct GLESEntryPoints
{
	typedef void (*GenFunc)(int n, unsigned* names);
	typedef void (*DeleteFunc)(int n, const unsigned* names);
	typedef void (*BindFunc)(unsigned target, unsigned name);

	GenFunc genFramebuffers;
	BindFunc bindFramebuffer;
	DeleteFunc deleteFramebuffers;
	void (*framebufferTexture2D)(unsigned target, unsigned attachment, unsigned texTarget, unsigned texture, int level);
	void (*framebufferRenderbuffer)(unsigned target, unsigned attachment, unsigned rbTarget, unsigned renderbuffer);
	unsigned (*checkFramebufferStatus)(unsigned target);
	void (*getFramebufferAttachmentParameteriv)(unsigned target, unsigned attachment, unsigned pname, int* params);
	GenFunc genRenderbuffers;
	BindFunc bindRenderbuffer;
	DeleteFunc deleteRenderbuffers;
	void (*renderbufferStorage)(unsigned target, unsigned internalFormat, int width, int height);
	void (*generateMipmap)(unsigned target);

	// GL_OES_vertex_array_object (null without it); bound through
	// GLContext::BindVertexArray, which knows the binding.
	GenFunc genVertexArrays;
	DeleteFunc deleteVertexArrays;
	// GL_OES_mapbuffer (null without it).
	void* (*mapBuffer)(unsigned target, unsigned access);
	unsigned char (*unmapBuffer)(unsigned target);
};

extern GLESEntryPoints gGLES;

// Fills gGLES for the current context: core framebuffer calls for ES 2.0,
// the OES ones for ES 1.1; extension entry points when found.
void LoadGLESEntryPoints(bool es2);

// Common part of the capability detection of both devices: GL strings (and
// their console print) and the video memory estimate.
void DetectGLStringsAndVideoMemory();
// The estimate from physical memory in megabytes.
int EstimateVideoMemoryMB(int physicalMB);

// Probes which of RGB565, ARGB4444 and ARGB1555 can be rendered into.
void ProbeRenderTextureFormats();
