#pragma once

// Names and indexes of the values the engine supplies to every shader.

enum BuiltinShaderMatrixParam
{
	kShaderMatMVP = 0,
	kShaderMatModelView,
	kShaderMatWorld, // "_Object2World"
	kShaderMatProj,
	kShaderMatInvWorld, // "_World2Object"
	kShaderMatTransMV,
	kShaderMatInvTransMV,
	kShaderMatTexture0, // .. kShaderMatTexture0 + 7
	kShaderMatNormalMatrix = kShaderMatTexture0 + 8, // 3x3
	kShaderMatCount
};

enum BuiltinShaderVectorParam
{
	kShaderVecLight0Diffuse = 0, // .. 3
	kShaderVecLight0Position = 4, // .. 7
	kShaderVecLight0SpotDirection = 8, // .. 11
	kShaderVecLight0Atten = 12, // .. 15
	kShaderVecLightModelAmbient = 16,
	kShaderVecWorldSpaceLightPos0 = 17,
	kShaderVecLightColor0 = 18,
	kShaderVecWorldSpaceCameraPos = 19,
	kShaderVecProjectionParams = 20,
	kShaderVecScreenParams = 21,
	kShaderVecZBufferParams = 22,
	kShaderVecLightPositionRange = 23,
	kShaderVecOrdelAmbient = 24,
	kShaderVecLightmapFade = 25,
	kShaderVecShadowOffsets0 = 26, // .. 29
	kShaderVecLightShadowData = 30,
	kShaderVecLightShadowBias = 31,
	kShaderVecLightSplitsNear = 32,
	kShaderVecLightSplitsFar = 33,
	kShaderVecShadowSplitSpheres0 = 34, // .. 37
	kShaderVecShadowSplitSqRadii = 38,
	kShaderVecShadowFadeCenterAndType = 39,
	kShaderVecOrdelScale = 40, // "ordel_Scale"
	kShaderVecSHAr = 41, // .. SHC at 47
	kShaderVecTime = 48,
	kShaderVecSinTime = 49,
	kShaderVecCosTime = 50,
	kShaderVecPiTime = 51,
	kShaderVec4LightPosX0 = 52,
	kShaderVec4LightPosY0 = 53,
	kShaderVec4LightPosZ0 = 54,
	kShaderVec4LightAtten0 = 55,
	kShaderVecLightmapST = 56,
	kShaderVecFogStart = 57,
	kShaderVecFogEnd = 58,
	kShaderVecFogDensity = 59,
	kShaderVecFogColor = 60,
	kShaderVecColorSpaceGrey = 61,
	kShaderVecNPOTScale = 62,
	kShaderVecWhiteTexelSize = 63, // texel sizes of the 16 built-in textures: 63 .. 78
	kShaderVecFFColor = 79,
	kShaderVecFFTextureEnvColor0 = 80, // .. 87
	kShaderVecFFMatEmission = 88,
	kShaderVecFFMatAmbient = 89,
	kShaderVecFFMatDiffuse = 90,
	kShaderVecFFMatSpecular = 91,
	kShaderVecFFMatShininess = 92,
	kShaderVecFFAlphaTestRef = 93,
	kShaderVecFFFogColor = 94,
	kShaderVecFFFogParams = 95,
	kShaderVecCount = 96
};

enum BuiltinShaderExtraMatrixParam
{
	kShaderMatWorldToCamera = 0,
	kShaderMatCameraToWorld,
	kShaderMatWorldToShadow, // .. 5
	kShaderMatLightmapMatrix = 6,
	kShaderMatProjector,
	kShaderMatProjectorDistance,
	kShaderMatProjectorClip,
	kShaderMatGUIClipTexture,
	kShaderMatLightMatrix,
	kShaderExtraMatCount = 12
};

enum BuiltinShaderTextureParam
{
	kShaderTexWhite = 0,
	kShaderTexBlack,
	kShaderTexRed,
	kShaderTexGray,
	kShaderTexGrey,
	kShaderTexGrayscaleRamp,
	kShaderTexGreyscaleRamp,
	kShaderTexBump,
	kShaderTexLightmap,
	kShaderTexOrdelLightmap,
	kShaderTexOrdelLightmapInd,
	kShaderTexOrdelLightmapThird,
	kShaderTexDitherMaskLOD,
	kShaderTexRandomRotation16,
	kShaderTexCount = 14
};

// Lookups by exact, case-sensitive name (aliases included). Each answers the
// index, or -1 when the name is not built in.
int FindBuiltinMatrixParam(const char* name);
int FindBuiltinVectorParam(const char* name);
int FindBuiltinExtraMatrixParam(const char* name);
int FindBuiltinTextureParam(const char* name);

// Names by index (the first name of each entry; aliases are never answered).
const char* GetBuiltinMatrixParamName(int index);
const char* GetBuiltinVectorParamName(int index);
const char* GetBuiltinExtraMatrixParamName(int index);
const char* GetBuiltinTextureParamName(int index);

// Frees the sorted lookup tables (shutdown; the next lookup builds them again).
void CleanupBuiltinShaderParamNames();
