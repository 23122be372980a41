#pragma once

#include "Runtime/GfxDevice/Types/TextureFormat.h"

#include <string>

// What the running graphics device can do. Built with defaults at process
// start; the creation entry of the chosen device overwrites what it detects
// before the device exists; read-only afterwards.
struct GraphicsCaps
{
	GraphicsCaps();

	std::string rendererString;
	std::string vendorString;
	std::string versionString;
	std::string fixedVersionString;
	std::string driverVersionString;
	int vendorID;
	int rendererID;

	int shaderCaps;
	float videoMemoryMB;
	int maxLights;
	int maxAnisoLevel;
	int maxTexImageUnits; // units GPU programs may sample (0 on ES 1.x)
	int maxTexCoords;     // coordinate sets of immediate geometry
	int maxTexUnits;      // fixed-function stages and vertex attribute binding, 1..8
	int maxTextureSize;
	int maxCubeMapSize;
	int maxRenderTextureSize;

	bool hasAnisoFilter;
	bool hasMipLevelBias;
	bool hasMipMaxLevel;
	bool hasFixedFunction;
	bool hasPixelLitRenderPaths;
	bool hasMultiSample;
	bool hasBlendSquare;
	bool hasSeparateAlphaBlend;
	bool hasBlendMinMax;
	bool supportsTextureFormat[kTexFormatTotalCount];
	bool supportsRenderTextureFormat[kRTFormatCount];
	bool hasCubeTexture;
	bool has3DTexture;
	int npotRestriction; // 0 power of two only, 1 restricted, 2 full
	bool hasSRGBReadWrite;
	bool hasRenderToTexture;
	bool hasRenderToCubemap;
	bool hasStencil;
	bool hasNativeDepthTexture;
	bool hasStencilInDepthTexture;
	bool hasNativeShadowMap;
	bool hasTwoSidedStencil;

	// OpenGL ES parts.
	bool hasGLSLPrograms;
	int maxVertexAttribs;
	bool has24bitDepth;
	bool hasVertexArrayObject;
	// Draws keep their array set-up in vertex array objects: where there are
	// any, unless the driver draws faster from buffers and pointers bound at
	// each draw.
	bool useVertexArrayObjects;
	bool hasMapBuffer;
	bool isPowerVR;
	bool isAdreno;
	bool isPowerVROrAdreno;
	bool isMali;
	bool isTegra;
	bool isIPad2OnIOS43;
	bool useDynamicVBOForImmediate;
	// Mesa's software rasterizers (llvmpipe, softpipe), and the threads of
	// their own the frame's drawing runs on (0 for softpipe, which draws on
	// the calling thread, and for a GPU).
	bool isSoftwareRasterizer;
	int rasterizerThreads;

	// The rest of a GL version string after "OpenGL", "ES" and a word that
	// begins with a digit; "n/a" when it does not start that way.
	static std::string DriverVersionFromVersionString(const std::string& version);
};

extern GraphicsCaps gGraphicsCaps;
