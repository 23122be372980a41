#pragma once

#include "Runtime/ShaderProperties/BuiltinShaderParamsNames.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Math/Vector4.h"
#include "Runtime/ShaderProperties/TextureStage.h"

#include <cstdint>

// Current values of the built-in shader parameters, held by the device. The
// property lookups read them through GetCurrentBuiltinParamValues.
class BuiltinShaderParamValues
{
public:
	BuiltinShaderParamValues();

	const Vector4f& GetVectorParam(int i) const { return m_Vectors[i]; }
	Vector4f& GetWritableVectorParam(int i) { return m_Vectors[i]; }
	void SetVectorParam(int i, const Vector4f& v) { m_Vectors[i] = v; }

	const Matrix4x4f& GetMatrixParam(int i) const { return m_Matrices[i]; }
	Matrix4x4f& GetWritableMatrixParam(int i) { return m_Matrices[i]; }
	void SetMatrixParam(int i, const Matrix4x4f& m) { m_Matrices[i] = m; }

	const ShaderLang::TexEnv& GetTexEnvParam(int i) const { return m_TexEnvs[i]; }
	ShaderLang::TexEnv& GetWritableTexEnvParam(int i) { return m_TexEnvs[i]; }

private:
	Vector4f m_Vectors[kShaderVecCount];
	Matrix4x4f m_Matrices[kShaderExtraMatCount];
	ShaderLang::TexEnv m_TexEnvs[kShaderTexCount];
};

// The values of the current device, or null while there is none: the device
// code installs them with the device (SetGfxDevice).
BuiltinShaderParamValues* GetCurrentBuiltinParamValues();
void SetCurrentBuiltinParamValues(BuiltinShaderParamValues* values);

// Where a GPU program reads each of the 16 built-in matrices (-1: not used).
struct BuiltinMatrixParamIndex
{
	std::int32_t gpuIndex;
	std::uint16_t rows;
	std::uint16_t cols;
};

struct BuiltinMatrixParamIndices
{
	BuiltinMatrixParamIndex mat[kShaderMatCount];

	BuiltinMatrixParamIndices()
	{
		for (int i = 0; i < kShaderMatCount; ++i)
		{
			mat[i].gpuIndex = -1;
			mat[i].rows = 0;
			mat[i].cols = 0;
		}
	}
};
