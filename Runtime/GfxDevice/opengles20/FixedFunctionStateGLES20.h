#pragma once

#include "Runtime/GfxDevice/Types/GfxDeviceTypes.h"
#include "Runtime/GfxDevice/GpuProgram.h"
#include "Runtime/GfxDevice/opengles20/GlslGpuProgramGLES20.h"

#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include <string>

// The fixed-function state a draw without a GPU program needs, as the key of
// the generated GLSL programs. Only the first texUnitCount entries of the
// per-unit arrays are meaningful; the rest stay 0.
struct FixedFunctionStateGLES20
{
	std::uint32_t texUnitColorCombiner[kMaxSupportedTextureUnits];
	std::uint32_t texUnitAlphaCombiner[kMaxSupportedTextureUnits];
	std::uint8_t texUnitCube[kMaxSupportedTextureUnits];
	std::int32_t texUnitGen[kMaxSupportedTextureUnits];
	std::int32_t texUnitCount;
	std::uint8_t lightingEnabled;
	std::uint8_t specularEnabled;
	std::uint8_t onlyDirectionalLights;
	std::uint8_t lightCount;
	std::uint8_t fogMode;
	std::uint8_t alphaTest;
	std::uint8_t useUniformInsteadOfVertexColor;
	std::uint8_t colorMaterialAmbientAndDiffuse;
	std::uint8_t colorMaterialEmission;
	// The unit's texture is white: the stage reads 1, with no coordinates
	// and no sampling (the same colour, for less work a vertex and a pixel).
	std::uint8_t texUnitWhite[kMaxSupportedTextureUnits];

	FixedFunctionStateGLES20() { memset(this, 0, sizeof(*this)); }

	bool NeedsEyePosition() const;
	bool HasAlphaTest() const { return alphaTest != kFuncDisabled; }
};

struct FixedFunctionProgramLess { bool operator()(const FixedFunctionStateGLES20& a, const FixedFunctionStateGLES20& b) const; };
struct FixedFunctionVertexLess { bool operator()(const FixedFunctionStateGLES20& a, const FixedFunctionStateGLES20& b) const; };
struct FixedFunctionFragmentLess { bool operator()(const FixedFunctionStateGLES20& a, const FixedFunctionStateGLES20& b) const; };

std::string BuildFixedFunctionVertexShader(const FixedFunctionStateGLES20& state);
std::string BuildFixedFunctionFragmentShader(const FixedFunctionStateGLES20& state);
// One combiner statement for a target channel ("" whole colour, ".rgb", ".a").
std::string BuildCombinerStatement(std::uint32_t combiner, const char* target, int unit);

// A linked program for one key with the parameters it reads.
class FixedFunctionProgramGLES20
{
public:
	FixedFunctionProgramGLES20(unsigned vertexShader, unsigned fragmentShader);
	~FixedFunctionProgramGLES20();

	unsigned GetGLProgram() const { return m_Program; }
	void ForgetGLProgram() { m_Program = 0; }
	GpuProgramParameters& GetParams() { return m_Params; }
	// The program is linked once and only the device sets its uniforms.
	MatrixUniformShadowGLES20& GetMatrixShadow() { return m_MatrixShadow; }
	ValueUniformShadowGLES20& GetValueShadow() { return m_ValueShadow; }

	FixedFunctionProgramGLES20(const FixedFunctionProgramGLES20&) = delete;
	FixedFunctionProgramGLES20& operator=(const FixedFunctionProgramGLES20&) = delete;

private:
	unsigned m_Program;
	GpuProgramParameters m_Params;
	MatrixUniformShadowGLES20 m_MatrixShadow;
	ValueUniformShadowGLES20 m_ValueShadow;
};

// Generated shaders and programs, compiled once per key. Two keys that only
// differ in one stage reuse the other stage's compiled shader.
class FixedFunctionProgramCacheGLES20
{
public:
	~FixedFunctionProgramCacheGLES20() { DeleteAll(); }

	FixedFunctionProgramGLES20* GetProgram(const FixedFunctionStateGLES20& state);
	// Deletes every cached GL object (device destruction).
	void DeleteAll();
	// Empties the caches without deleting: after a context loss the names are gone.
	void ForgetAll();

	size_t GetProgramCount() const { return m_Programs.size(); }
	size_t GetVertexShaderCount() const { return m_VertexShaders.size(); }
	size_t GetFragmentShaderCount() const { return m_FragmentShaders.size(); }

private:
	std::map<FixedFunctionStateGLES20, std::unique_ptr<FixedFunctionProgramGLES20>, FixedFunctionProgramLess> m_Programs;
	std::map<FixedFunctionStateGLES20, unsigned, FixedFunctionVertexLess> m_VertexShaders;
	std::map<FixedFunctionStateGLES20, unsigned, FixedFunctionFragmentLess> m_FragmentShaders;
};
