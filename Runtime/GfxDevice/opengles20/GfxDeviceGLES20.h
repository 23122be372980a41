#pragma once

#include "Runtime/GfxDevice/GfxDeviceGLESCommon.h"
#include "Runtime/GfxDevice/opengles20/FixedFunctionStateGLES20.h"

#include <memory>
#include <vector>

class GlslGpuProgramGLES20;
class DynamicGLES2VBO;

// One vertex of immediate geometry (124 bytes).
struct ImmediateVertexGLES20
{
	float vertex[3];
	float normal[3];
	std::uint32_t color; // red in the low byte
	float texCoords[kMaxSupportedTextureCoords][3];
};

// The OpenGL ES 2.0 device: a shadow of the GL state it sets, CPU-side
// matrices, lights, fog and texture-unit state turned into uniforms before each
// draw, and generated programs for draws without a GPU program.
class GfxDeviceGLES20 : public GfxDeviceGLESImmediate<ImmediateVertexGLES20, 2044>
{
public:
	GfxDeviceGLES20();
	~GfxDeviceGLES20() override;

	void InvalidateState() override;
	void ResetTextureCombinerCache() override {}

	void ApplyBlendState(const DeviceBlendState* state, float alphaRef) override;

	void SetWorldMatrix(const float matrix[16]) override;
	void SetViewMatrix(const float matrix[16]) override;
	void SetProjectionMatrix(const Matrix4x4f& matrix) override;
	void GetWorldViewMatrix(Matrix4x4f& matrix) const override;
	const Matrix4x4f& GetDeviceProjectionMatrix() const override { return m_DeviceProjection; }

	void SetFixedFunctionLighting(bool enabled, bool separateSpecular, ColorMaterialMode colorMaterial) override;
	void SetMaterial(const float ambient[4], const float diffuse[4], const float specular[4], const float emissive[4], float shininess) override;

	TextureCombinersHandle* CreateTextureCombiners(int count, const ShaderLang::TextureStage* stages, const ShaderLang::PropertySheet* props) override;
	void SetTextureCombiners(const TextureCombinersHandle* combiners, const ShaderLang::PropertySheet* props) override;
	void SetTexture(int unit, TextureID texture, TextureDimension dim) override;
	void SetTextureTransform(int unit, TextureDimension dim, TexGenMode texGen, bool identity, const float matrix[16]) override;
	void SetMaterialProperties(const MaterialPropertyBlock& block) override { m_MaterialProperties = block; }

	void SetShaders(GpuProgram* program, const ShaderLang::PropertySheet* props) override;
	bool IsShaderActive() const override { return m_UserProgram != nullptr; }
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
	bool IsPositionRequiredForTexGenAnyUnit() const override;
	bool IsNormalRequiredForTexGenAnyUnit() const override;


	// --- Used by the ES 2.0 programs and vertex buffers
	void UseGLProgram(unsigned program);
	void ForgetGLProgram(unsigned program);
	void SetVertexColorsPresent(bool present) { m_State.vertexColorsPresent = present; }
	FixedFunctionStateGLES20 BuildFixedFunctionState() const;
	FixedFunctionProgramCacheGLES20& GetFixedFunctionCache() { return m_FixedFunctionCache; }
	GlslProgramCacheGLES20& GetGlslProgramCache() { return m_GlslProgramCache; }

private:
	// What the generated programs read of a texture unit beyond the shared shadow.
	struct UnitState
	{
		int texDim;
		std::uint32_t color; // combiner words
		std::uint32_t alpha;
		float constantColor[4];

		void Invalidate();
	};

	struct DeviceState
	{
		bool separateSpecular;
		UnitState units[kMaxSupportedTextureUnits];
		int textureCount;

		int vertexLightCount;
		int vertexLightTypes[kMaxSupportedVertexLights];
		bool vertexColorsPresent;

		unsigned currentProgram;
	};

	void ResetGLStateCache();
	VBO* NewVBO() override;
	DynamicVBO* NewDynamicVBO() override;
	void ReloadResources() override;
	void ForgetDeviceObjects() override;
	void ApplyStencilState(const DeviceStencilState& state, int stencilRef) override;
	void ApplyAmbient(const float ambient[4]) override;
	// Sends the matrices the program reads (`mask`: one bit per entry of
	// `indices` in use); with a shadow, only those that changed since the
	// program last received them.
	void ApplyBuiltinMatrices(const BuiltinMatrixParamIndices& indices, std::uint32_t mask, MatrixUniformShadowGLES20* shadow);
	void ComputeTextureMatrix(int unit, Matrix4x4f& out);
	void ApplyMaterialPropertyBlock(GpuProgramParameters& params, ValueUniformShadowGLES20& shadow);

	DeviceState m_State;

	// World-view made when a draw first needs it; the model-view-projection
	// matrix as view-projection times world, one product a draw.
	const Matrix4x4f& WorldView();
	Matrix4x4f m_DeviceProjection, m_WorldView, m_ViewProjection, m_MVP;
	int m_MatrixDirty; // 1 world, 2 view, 4 projection, 8 view-projection

	GlslGpuProgramGLES20* m_UserProgram;
	const ShaderLang::PropertySheet* m_UserProperties;
	MaterialPropertyBlock m_MaterialProperties;
	FixedFunctionProgramCacheGLES20 m_FixedFunctionCache;
	GlslProgramCacheGLES20 m_GlslProgramCache;
	// The key and program of the last fixed-function draw: consecutive draws
	// of one material skip the cache lookup.
	FixedFunctionStateGLES20 m_LastFixedFunctionKey;
	FixedFunctionProgramGLES20* m_LastFixedFunctionProgram;


	// Immediate mode.
	unsigned m_ImmQuadIndexBuffer;
};

GfxDeviceGLES20& GetGfxDeviceGLES20();
