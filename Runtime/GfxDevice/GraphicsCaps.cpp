/*
 * Defines the process-wide capability record, whose constructor fills in modest defaults before
 * main runs, and a parser that takes the driver part out of an OpenGL ES version string.
 */
#include "Runtime/GfxDevice/GraphicsCaps.h"

#include <cctype>
#include <sstream>

GraphicsCaps gGraphicsCaps;

GraphicsCaps::GraphicsCaps()
{
	vendorID = 0;
	rendererID = 0;
	shaderCaps = 5;
	videoMemoryMB = 16.0f;
	maxLights = 8;
	maxAnisoLevel = 1;
	maxTexImageUnits = 1;
	maxTexCoords = 1;
	maxTexUnits = 1;
	maxTextureSize = 256;
	maxCubeMapSize = 64;
	maxRenderTextureSize = 128;

	hasAnisoFilter = false;
	hasMipLevelBias = false;
	hasMipMaxLevel = false;
	hasFixedFunction = true;
	hasPixelLitRenderPaths = false;
	hasMultiSample = false;
	hasBlendSquare = false;
	hasSeparateAlphaBlend = false;
	hasBlendMinMax = false;
	for (int i = 0; i < kTexFormatTotalCount; ++i)
		supportsTextureFormat[i] = i <= 12;
	for (int i = 0; i < kRTFormatCount; ++i)
		supportsRenderTextureFormat[i] = (i == kRTFormatDefault || i == kRTFormatDefaultHDR);
	hasCubeTexture = false;
	has3DTexture = false;
	npotRestriction = 0;
	hasSRGBReadWrite = false;
	hasRenderToTexture = false;
	hasRenderToCubemap = false;
	hasStencil = false;
	hasNativeDepthTexture = false;
	hasStencilInDepthTexture = false;
	hasNativeShadowMap = false;
	hasTwoSidedStencil = false;

	hasGLSLPrograms = false;
	maxVertexAttribs = 16;
	has24bitDepth = false;
	hasVertexArrayObject = false;
	useVertexArrayObjects = false;
	hasMapBuffer = false;
	isPowerVR = false;
	isAdreno = false;
	isPowerVROrAdreno = false;
	isMali = false;
	isTegra = false;
	isIPad2OnIOS43 = false;
	useDynamicVBOForImmediate = false;
	isSoftwareRasterizer = false;
	rasterizerThreads = 0;
}

// "OpenGL ES 3.0 build 7" gives "build 7", and "OpenGL ES 2.0" gives an empty string because
// nothing follows the number. "OpenGL ES-CM 1.1" gives "n/a", since its second word is not exactly
// "ES".
std::string GraphicsCaps::DriverVersionFromVersionString(const std::string& version)
{
	std::istringstream words(version);
	std::string first, second, third;
	if (!(words >> first >> second >> third))
		return "n/a";
	// A successful extraction is never empty, so third[0] exists. The cast matters because isdigit
	// is undefined for negative char values.
	if (first != "OpenGL" || second != "ES" || !isdigit((unsigned char)third[0]))
		return "n/a";
	// Whatever follows the third word, without the separating blanks.
	std::string rest;
	// Reading resumes right behind the third word, so the rest still begins with its separator.
	std::getline(words, rest);
	const size_t start = rest.find_first_not_of(" \t");
	return start == std::string::npos ? std::string() : rest.substr(start);
}
