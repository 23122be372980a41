#include "Runtime/ShaderProperties/BuiltinShaderParams.h"

BuiltinShaderParamValues::BuiltinShaderParamValues()
{
	// Everything zero except the light positions, which start along +x.
	for (int i = 0; i < 4; ++i)
		m_Vectors[kShaderVecLight0Position + i] = Vector4f(1.0f, 0.0f, 0.0f, 0.0f);
}

namespace
{
BuiltinShaderParamValues* s_CurrentValues = nullptr;
}

BuiltinShaderParamValues* GetCurrentBuiltinParamValues()
{
	return s_CurrentValues;
}

void SetCurrentBuiltinParamValues(BuiltinShaderParamValues* values)
{
	s_CurrentValues = values;
}
