#pragma once

#include "Runtime/GfxDevice/GfxDeviceGLESCommon.h"

#include <memory>
#include <vector>

class DynamicGLESVBO;

// One vertex of immediate geometry (92 bytes).
struct ImmediateVertexGLES
{
	float vertex[3];
	float normal[3];
	std::uint32_t color; // bytes r, g, b, a
	float texCoords[kMaxSupportedTextureCoords][2];
};

// The OpenGL ES 1.1 device: fixed-function GL with a shadow copy of every
// state it sets; texture-coordinate generation through texture matrices.
class GfxDeviceGLES : public GfxDeviceGLESImmediate<ImmediateVertexGLES, 252>
{
public:
	GfxDeviceGLES();
	~GfxDeviceGLES() override;

	void InvalidateState() override;
	void ResetTextureCombinerCache() override;

	void ApplyBlendState(const DeviceBlendState* state, float alphaRef) override;

	void SetWorldMatrix(const float matrix[16]) override;
	void SetViewMatrix(const float matrix[16]) override;
	void SetProjectionMatrix(const Matrix4x4f& matrix) override;
	void GetWorldViewMatrix(Matrix4x4f& matrix) const override;
	const Matrix4x4f& GetDeviceProjectionMatrix() const override { return m_Projection; }

	void SetFixedFunctionLighting(bool enabled, bool separateSpecular, ColorMaterialMode colorMaterial) override;
	void SetMaterial(const float ambient[4], const float diffuse[4], const float specular[4], const float emissive[4], float shininess) override;

	TextureCombinersHandle* CreateTextureCombiners(int count, const ShaderLang::TextureStage* stages, const ShaderLang::PropertySheet* props) override;
	void SetTextureCombiners(const TextureCombinersHandle* combiners, const ShaderLang::PropertySheet* props) override;
	void SetTexture(int unit, TextureID texture, TextureDimension dim) override;
	void SetTextureTransform(int unit, TextureDimension dim, TexGenMode texGen, bool identity, const float matrix[16]) override;

	void SetShaders(GpuProgram* program, const ShaderLang::PropertySheet* props) override;
	bool IsShaderActive() const override { return false; }
	void DestroySubProgram(GpuProgram* program) override;

	void DisableLights(int firstLight) override;
	void SetLight(int index, const VertexLightData& light) override;
	void EnableFog(const GfxFogParams& fog) override;
	void DisableFog() override;


	void UploadTextureCube(TextureID texture, const std::uint8_t* data, size_t dataSize, int faceDataSize, int size,
	                       TextureFormat format, int mipCount) override;
	void UploadTexture3D(TextureID texture, const std::uint8_t* data, size_t dataSize, int width, int height, int depth,
	                     TextureFormat format, int mipCount) override;

	void ImmediateTexCoordAll(float x, float y, float z) override;
	void ImmediateTexCoord(int unit, float x, float y, float z) override;
	void ImmediateEnd() override;

	bool BeforeDrawCall(bool immediate) override;
	bool IsPositionRequiredForTexGen(int unit) const override;
	bool IsNormalRequiredForTexGen(int unit) const override;
	bool IsPositionRequiredForTexGenAnyUnit() const override { return m_Shadow.positionTexGen != 0; }
	bool IsNormalRequiredForTexGenAnyUnit() const override { return m_Shadow.normalTexGen != 0; }


	// The GL blend factors a BlendMode maps to; kRefusedBlendFactor where ES 1.1 refuses it.
	enum { kRefusedBlendFactor = 0xFFFFFFFFu };
	static unsigned GetSourceBlendFactor(int mode);
	static unsigned GetDestinationBlendFactor(int mode);

private:
	// What ES 1.1 keeps of a texture unit beyond the shared shadow.
	struct UnitState
	{
		bool enabled;        // GL_TEXTURE_2D on
		bool identityLoaded; // GL_TEXTURE holds the identity
		std::uint32_t color; // combiner words
		std::uint32_t alpha;

		void Invalidate();
	};

	struct DeviceState
	{
		int fogMode;
		float fogColor[4];
		float fogStart, fogEnd, fogDensity;

		UnitState units[kMaxSupportedTextureUnits];

		bool lightEnabled[kMaxSupportedVertexLights];
		float lightQuadAtten[kMaxSupportedVertexLights];
		float lightSpotAngle[kMaxSupportedVertexLights];

		const TextureCombinersHandle* combiners;
		const ShaderLang::PropertySheet* combinerProps;
	};

	void ApplyStencilState(const DeviceStencilState& state, int stencilRef) override;
	void ApplyNormalization(NormalizationMode mode) override;
	void ApplyColor(const float color[4]) override;
	void ApplyAmbient(const float ambient[4]) override;
	void ApplyTextureMipBias(int unit, float bias) override;
	void OnTextureDeleted(int unit) override;
	void ApplyCombinerWords(int unit, std::uint32_t color, std::uint32_t alpha);
	void LoadModelView();
	TextureID GetWhiteTexture();
	VBO* NewVBO() override;
	DynamicVBO* NewDynamicVBO() override;
	void ForgetDeviceObjects() override;

	DeviceState m_State;
	// 1x1 white, bound to stages without a texture: ES 1.1 skips the combiner
	// of a unit without a complete texture, so a constant combiner would
	// otherwise never run. Made on first need, uploaded again after a reload.
	TextureID m_WhiteTexture;
	bool m_WhiteTextureUploaded;

	std::uint16_t m_ImmQuadIndices[256 * 6];
};
