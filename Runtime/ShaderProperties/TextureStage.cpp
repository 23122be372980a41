#include "Runtime/ShaderProperties/TextureStage.h"

#include "Runtime/ShaderProperties/BuiltinShaderParams.h"
#include "Runtime/ShaderProperties/PropertySheet.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/Word.h"

#include <cmath>

namespace ShaderLang
{

namespace
{

// The built-in texture environment of a built-in texture property ID, or null.
TexEnv* GetBuiltinTexEnv(int id)
{
	BuiltinShaderParamValues* values = GetCurrentBuiltinParamValues();
	if (!IsBuiltinPropertyID(id) || values == nullptr)
		return nullptr;
	const int index = id & kPropertyIndexMask;
	if ((id & kPropertyBuiltinKindMask) != kPropertyBuiltinTextureBits || index >= kShaderTexCount)
		return nullptr;
	return &values->GetWritableTexEnvParam(index);
}

} // namespace

const char* GetTextureDimensionName(int dimension)
{
	static const char* const kNames[kTexDimCount] = { "NONE", "1D", "2D", "3D", "cubemap", "any" };
	return (unsigned)dimension < kTexDimCount ? kNames[dimension] : "NONE";
}

float ResolveFloatValue(const FloatValue& value, const PropertySheet* props)
{
	if (value.nameID == kPropertyIDNone)
		return value.val;
	return PropertySheet::GetFloatWithSource(props, value.nameID);
}

Vector4f ResolveVectorValue(const ColorValue& value, const PropertySheet* props)
{
	if (value.nameID == kPropertyIDNone)
		return Vector4f(ResolveFloatValue(value.r, props), ResolveFloatValue(value.g, props),
			ResolveFloatValue(value.b, props), ResolveFloatValue(value.a, props));
	return PropertySheet::GetVectorWithSource(props, value.nameID);
}

TexEnv::TexEnv()
	: m_TextureObject(nullptr), m_CurrentDim(kTexDimNone), m_DeclaredDim(kTexDimAny)
	, m_AssignedTextureID(0), m_EffectiveTextureID(0)
	, m_Owner(nullptr), m_ScaleOffset(nullptr)
	, m_MipBias(0.0f), m_MatrixName(kPropertyIDNone), m_Rotation(0.0f)
	, m_IdentityMatrix(true), m_TexGen(kTexGenDisabled), m_DefaultTextureName(kPropertyIDNone)
{
	m_UVScale[0] = m_UVScale[1] = 1.0f;
	ResetMatrix();
}

TexEnv::TexEnv(const char* defaultTextureName, int dimension, int texGen, const char* matrixPropertyName)
	: TexEnv()
{
	m_DefaultTextureName = (defaultTextureName && *defaultTextureName) ? FastPropertyName::InternName(defaultTextureName) : kPropertyIDNone;
	m_CurrentDim = m_DeclaredDim = dimension;
	m_TexGen = texGen;
	if (matrixPropertyName && *matrixPropertyName)
	{
		m_MatrixName = FastPropertyName::InternName(matrixPropertyName);
		m_IdentityMatrix = false;
	}
}

TexEnv::TexEnv(const TexEnv& other)
	: m_TextureObject(nullptr)
{
	*this = other;
}

TexEnv& TexEnv::operator=(const TexEnv& other)
{
	if (this == &other)
		return *this;
	TexEnvTexture* const texture = other.m_TextureObject;
	SetTextureObject(nullptr);
	m_CurrentDim = other.m_CurrentDim;
	m_DeclaredDim = other.m_DeclaredDim;
	m_AssignedTextureID = other.m_AssignedTextureID;
	m_EffectiveTextureID = other.m_EffectiveTextureID;
	m_Owner = other.m_Owner;
	m_ScaleOffset = other.m_ScaleOffset;
	m_UVScale[0] = other.m_UVScale[0];
	m_UVScale[1] = other.m_UVScale[1];
	m_MipBias = other.m_MipBias;
	m_Matrix = other.m_Matrix;
	m_MatrixName = other.m_MatrixName;
	for (int i = 0; i < 2; ++i)
	{
		m_Scale[i] = other.m_Scale[i];
		m_Offset[i] = other.m_Offset[i];
		m_Pivot[i] = other.m_Pivot[i];
	}
	m_Rotation = other.m_Rotation;
	m_IdentityMatrix = other.m_IdentityMatrix;
	m_TexGen = other.m_TexGen;
	m_DefaultTextureName = other.m_DefaultTextureName;
	if (texture)
	{
		m_TextureObject = texture;
		texture->AddTexEnvUser(this);
	}
	return *this;
}

TexEnv::~TexEnv()
{
	SetTextureObject(nullptr);
}

void TexEnv::SetTextureObject(TexEnvTexture* texture)
{
	if (texture == m_TextureObject)
		return;
	if (m_TextureObject)
		m_TextureObject->RemoveTexEnvUser(this);
	m_TextureObject = texture;
	if (texture)
	{
		texture->AddTexEnvUser(this);
		m_MipBias = texture->GetMipMapBias();
	}
}

void TexEnv::SetTexture(TextureID textureID, int dimension, float* scaleOffset, bool reportDimensionMismatch)
{
	SetTextureObject(nullptr);
	m_AssignedTextureID = textureID;
	m_ScaleOffset = scaleOffset;
	m_EffectiveTextureID = textureID;
	if (textureID == 0 && m_DefaultTextureName != kPropertyIDNone)
	{
		const TexEnv* defaultEnv = nullptr;
		if (IsBuiltinPropertyID(m_DefaultTextureName))
			defaultEnv = GetBuiltinTexEnv(m_DefaultTextureName);
		else if (PropertySheet* global = GetGlobalProperties())
			defaultEnv = global->GetTexEnv(m_DefaultTextureName);
		m_EffectiveTextureID = defaultEnv ? defaultEnv->GetTextureID() : 0;
	}
	m_CurrentDim = dimension;
	m_UVScale[0] = m_UVScale[1] = 1.0f;
	m_MipBias = 0.0f;

	if (reportDimensionMismatch && textureID != 0 && m_DeclaredDim != kTexDimAny && m_DeclaredDim != dimension)
	{
		ReportMessageString(Format("Error assigning %s texture to %s texture property: Dimensions must match",
			GetTextureDimensionName(dimension), GetTextureDimensionName(m_DeclaredDim)),
			0, "External/shaderlang/Library/texenv", 221, kError);
	}
}

void TexEnv::SetTextureDirect(TextureID textureID, float uvScaleX, float uvScaleY)
{
	SetTextureObject(nullptr);
	m_AssignedTextureID = textureID;
	m_EffectiveTextureID = textureID;
	m_MipBias = 0.0f;
	m_UVScale[0] = uvScaleX;
	m_UVScale[1] = uvScaleY;
	m_ScaleOffset = nullptr;
}

void TexEnv::RecomputeMatrix()
{
	float c = 1.0f, s = 0.0f;
	if (m_Rotation != 0.0f)
	{
		const float angle = m_Rotation / 360.0f * 2.0f * 3.1415927f;
		c = std::cos(angle);
		s = std::sin(angle);
	}
	const float sx = m_Scale[0], sy = m_Scale[1];
	const float px = m_Pivot[0], py = m_Pivot[1];
	float* m = m_Matrix.m_Data;
	for (int i = 0; i < 16; ++i)
		m[i] = 0.0f;
	m[0] = c * sx;
	m[1] = -(s * sx);
	m[4] = s * sy;
	m[5] = c * sy;
	m[10] = 1.0f;
	m[15] = 1.0f;
	m[12] = px + m_Offset[0] - px * c * sx - s * sy * py;
	m[13] = py + m_Offset[1] + px * s * sx - py * c * sy;
}

void TexEnv::SetScale(float x, float y)
{
	if (std::fabs(x - 1.0f) < 1e-6f && std::fabs(y - 1.0f) < 1e-6f)
	{
		m_Scale[0] = m_Scale[1] = 1.0f;
	}
	else
	{
		m_Scale[0] = x;
		m_Scale[1] = y;
		m_IdentityMatrix = false;
	}
	RecomputeMatrix();
}

void TexEnv::SetOffset(float x, float y)
{
	if (std::fabs(x) < 1e-6f && std::fabs(y) < 1e-6f)
	{
		m_Offset[0] = m_Offset[1] = 0.0f;
	}
	else
	{
		m_Offset[0] = x;
		m_Offset[1] = y;
		m_IdentityMatrix = false;
	}
	RecomputeMatrix();
}

void TexEnv::SetPivot(float x, float y)
{
	m_Pivot[0] = x;
	m_Pivot[1] = y;
	RecomputeMatrix();
}

void TexEnv::SetRotation(float degrees)
{
	m_Rotation = degrees;
	if (std::fabs(degrees) >= 1e-6f)
		m_IdentityMatrix = false;
	RecomputeMatrix();
}

void TexEnv::SetPlacementComponent(int index, float value)
{
	if ((unsigned)index > 3)
		return;
	m_IdentityMatrix = false;
	if (index < 2)
		m_Scale[index] = value;
	else
		m_Offset[index - 2] = value;
	if (m_Rotation != 0.0f)
	{
		RecomputeMatrix();
		return;
	}
	m_Matrix.m_Data[0] = m_Scale[0];
	m_Matrix.m_Data[5] = m_Scale[1];
	m_Matrix.m_Data[12] = m_Offset[0];
	m_Matrix.m_Data[13] = m_Offset[1];
}

void TexEnv::SetMatrix(const float matrix[16])
{
	m_MatrixName = kPropertyIDNone;
	for (int i = 0; i < 16; ++i)
		m_Matrix.m_Data[i] = matrix[i];
	m_IdentityMatrix = false;
}

void TexEnv::ResetMatrix()
{
	m_MatrixName = kPropertyIDNone;
	m_Matrix.SetIdentity();
	m_IdentityMatrix = true;
	m_Scale[0] = m_Scale[1] = 1.0f;
	m_Offset[0] = m_Offset[1] = 0.0f;
	m_Pivot[0] = m_Pivot[1] = 0.0f;
	m_Rotation = 0.0f;
}

void TexEnv::OnTextureUVScaleChanged(float x, float y)
{
	m_UVScale[0] = x;
	m_UVScale[1] = y;
	if (m_ScaleOffset)
	{
		m_ScaleOffset[0] = x * m_Scale[0];
		m_ScaleOffset[1] = y * m_Scale[1];
		m_ScaleOffset[2] = m_Offset[0];
		m_ScaleOffset[3] = m_Offset[1];
	}
}

void TexEnv::GetTextureMatrix(const PropertySheet* props, Matrix4x4f& outMatrix, bool& outIdentity) const
{
	if (m_MatrixName != kPropertyIDNone)
	{
		outMatrix = PropertySheet::GetMatrixWithSource(props, m_MatrixName);
		outIdentity = false;
	}
	else
	{
		outMatrix = m_Matrix;
		outIdentity = m_IdentityMatrix;
	}
	if (m_UVScale[0] != 1.0f || m_UVScale[1] != 1.0f)
	{
		float* m = outMatrix.m_Data;
		m[0] *= m_UVScale[0]; m[4] *= m_UVScale[0]; m[8] *= m_UVScale[0]; m[12] *= m_UVScale[0];
		m[1] *= m_UVScale[1]; m[5] *= m_UVScale[1]; m[9] *= m_UVScale[1]; m[13] *= m_UVScale[1];
		outIdentity = false;
	}
}

void BuildTextureStageState(const TexEnv& env, int nameID, const PropertySheet* props, TextureStageState& out)
{
	out.texID = env.GetTextureID();
	int dimension = env.GetCurrentDimension();
	if (out.texID == 0)
	{
		out.texID = GetDefaultTextureForDimension(env.GetDeclaredDimension());
		if (dimension == kTexDimNone || dimension == kTexDimAny)
			dimension = kTexDim2D;
	}
	out.nameID = nameID;
	out.bias = env.GetMipBias();
	out.dimAndTexGen = (std::uint8_t)((dimension & 0x0F) | ((env.GetTexGen() & 0x0F) << 4));
	bool identity = true;
	env.GetTextureMatrix(props, out.matrix, identity);
	out.identityFlags = identity ? 1 : 0;
}

TexEnv* GetTexEnvForStage(const TextureStage& stage, const PropertySheet* props)
{
	TexEnv* env = PropertySheet::GetTexEnvWithSource(props, stage.textureName, kTexDimAny);
	if (env && stage.matrixName != kPropertyIDNone)
		env->SetMatrixName(stage.matrixName);
	return env;
}

void GetTexGenInfo(const PropertySheet* props, int nameID, int& outDimension, int& outTexGen)
{
	const TexEnv* env = props ? props->GetTexEnv(nameID) : nullptr;
	if (!env)
		env = GetBuiltinTexEnv(nameID);
	if (!env)
	{
		PropertySheet* global = GetGlobalProperties();
		env = global ? global->GetTexEnv(nameID) : nullptr;
	}
	if (!env)
	{
		outDimension = -1;
		outTexGen = -1;
		return;
	}
	outDimension = env->GetCurrentDimension();
	outTexGen = env->GetTexGen();
}

} // namespace ShaderLang

namespace
{
int s_DefaultTextures[6] = {};
}

int GetDefaultTextureForDimension(int dimension)
{
	return (unsigned)dimension < 6 ? s_DefaultTextures[dimension] : 0;
}

void SetDefaultTextureForDimension(int dimension, int textureID)
{
	if ((unsigned)dimension < 6)
		s_DefaultTextures[dimension] = textureID;
}
