#pragma once

#include "Runtime/GfxDevice/Types/GfxDeviceTypes.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Math/Vector4.h"
#include "Runtime/ShaderProperties/ShaderPropertyNames.h"

// Fixed-function values of shader passes: literal-or-property values, the
// texture environment every texture property keeps, the texture stage record
// with its two combiner words, and the per-unit record the device receives.

// Device texture of the built-in grey texture bound to an empty slot of a
// dimension (2 and 5: 2D, 3: volume, 4: cube); 0 where the device lacks the
// kind or the built-in textures do not exist yet. The built-in texture code fills it.
int GetDefaultTextureForDimension(int dimension);
void SetDefaultTextureForDimension(int dimension, int textureID);

namespace ShaderLang
{

class PropertySheet;
class TexEnv;

// A texture object that texture environments follow: it keeps its users and
// tells them when its mip bias or UV scale changes. Textures implement it.
class TexEnvTexture
{
public:
	virtual void AddTexEnvUser(TexEnv* texEnv) = 0;
	virtual void RemoveTexEnvUser(TexEnv* texEnv) = 0;
	virtual float GetMipMapBias() const = 0;

protected:
	~TexEnvTexture() {}
};

// A float given literally (nameID -1) or by a property.
struct FloatValue
{
	float val;
	int nameID;

	FloatValue() : val(0.0f), nameID(kPropertyIDNone) {}
	explicit FloatValue(float v, int id = kPropertyIDNone) : val(v), nameID(id) {}
};

// A colour given by four float values or, when nameID is set, by a vector property.
struct ColorValue
{
	FloatValue r, g, b, a;
	int nameID;

	ColorValue() : nameID(kPropertyIDNone) {}
	ColorValue(float inR, float inG, float inB, float inA) : r(inR), g(inG), b(inB), a(inA), nameID(kPropertyIDNone) {}
	explicit ColorValue(int propertyID) : nameID(propertyID) {}
};

float ResolveFloatValue(const FloatValue& value, const PropertySheet* props);
Vector4f ResolveVectorValue(const ColorValue& value, const PropertySheet* props);

// The texture of one texture property, with its placement and texture matrix.
class TexEnv
{
public:
	TexEnv();
	// From a texture property declaration.
	TexEnv(const char* defaultTextureName, int dimension, int texGen, const char* matrixPropertyName);
	// A copy follows the same texture object as the original.
	TexEnv(const TexEnv& other);
	TexEnv& operator=(const TexEnv& other);
	~TexEnv();

	// Assigns a device texture (0 for none: the default texture is used).
	// scaleOffset points at the owner's "_ST" vector, or null. A texture of
	// another dimension than declared is kept and reported, unless the caller
	// reports it itself with more context (the property sheet names the property).
	void SetTexture(TextureID textureID, int dimension, float* scaleOffset, bool reportDimensionMismatch = true);
	// A texture drawn without a property (immediate GUI).
	void SetTextureDirect(TextureID textureID, float uvScaleX, float uvScaleY);

	void SetScale(float x, float y);
	void SetOffset(float x, float y);
	void SetPivot(float x, float y);
	void SetRotation(float degrees);
	void SetPlacementComponent(int index, float value);
	void SetMatrix(const float matrix[16]);
	void ResetMatrix();
	void SetTexGen(int mode) { m_TexGen = mode; }

	void OnTextureUVScaleChanged(float x, float y);
	void OnTextureMipBiasChanged(float bias) { m_MipBias = bias; }

	// The texture object whose mip bias and UV scale this environment follows
	// (it joins the texture's user list); null for none. Assigning a device
	// texture with SetTexture or SetTextureDirect leaves the object.
	void SetTextureObject(TexEnvTexture* texture);
	TexEnvTexture* GetTextureObject() const { return m_TextureObject; }
	// Called by a texture being destroyed: forget it without calling back.
	void OnTextureObjectDestroyed() { m_TextureObject = nullptr; }

	// The texture matrix (or the matrix property's value) with the UV scale applied.
	void GetTextureMatrix(const PropertySheet* props, Matrix4x4f& outMatrix, bool& outIdentity) const;

	int GetCurrentDimension() const { return m_CurrentDim; }
	void SetCurrentDimension(int dim) { m_CurrentDim = dim; }
	int GetDeclaredDimension() const { return m_DeclaredDim; }
	void SetDeclaredDimension(int dim) { m_DeclaredDim = dim; }
	TextureID GetAssignedTextureID() const { return m_AssignedTextureID; }
	TextureID GetTextureID() const { return m_EffectiveTextureID; }
	bool HasTexture() const { return m_EffectiveTextureID != 0; }
	int GetTexGen() const { return m_TexGen; }
	int GetMatrixName() const { return m_MatrixName; }
	void SetMatrixName(int id) { m_MatrixName = id; if (id != kPropertyIDNone) m_IdentityMatrix = false; }
	int GetDefaultTextureName() const { return m_DefaultTextureName; }
	bool IsIdentityMatrix() const { return m_IdentityMatrix; }
	const Matrix4x4f& GetMatrix() const { return m_Matrix; }
	float GetMipBias() const { return m_MipBias; }
	void GetUVScale(float& x, float& y) const { x = m_UVScale[0]; y = m_UVScale[1]; }
	void SetUVScale(float x, float y) { m_UVScale[0] = x; m_UVScale[1] = y; }
	const float* GetScale() const { return m_Scale; }
	const float* GetOffset() const { return m_Offset; }
	float GetRotation() const { return m_Rotation; }
	float* GetScaleOffsetPointer() const { return m_ScaleOffset; }
	void SetScaleOffsetPointer(float* p) { m_ScaleOffset = p; }
	PropertySheet* GetOwner() const { return m_Owner; }
	void SetOwner(PropertySheet* owner) { m_Owner = owner; }

private:
	void RecomputeMatrix();

	TexEnvTexture* m_TextureObject;
	int m_CurrentDim;
	int m_DeclaredDim;
	TextureID m_AssignedTextureID;
	TextureID m_EffectiveTextureID;
	PropertySheet* m_Owner;
	float* m_ScaleOffset;
	float m_UVScale[2];
	float m_MipBias;
	Matrix4x4f m_Matrix;
	int m_MatrixName;
	float m_Scale[2];
	float m_Offset[2];
	float m_Pivot[2];
	float m_Rotation;
	bool m_IdentityMatrix;
	int m_TexGen;
	int m_DefaultTextureName;
};

// One SetTexture block of a pass.
struct TextureStage
{
	int textureName;
	int matrixName;
	TextureCombinerWord colorCombiner;
	TextureCombinerWord alphaCombiner;
	ColorValue constantColor;
	bool constantColorSet;

	TextureStage()
		: textureName(kPropertyIDNone), matrixName(kPropertyIDNone)
		, colorCombiner(0x01010000), alphaCombiner(0x01050004)
		, constantColor(0, 0, 0, 0), constantColorSet(false) {}
};

// What one texture unit receives.
struct TextureStageState
{
	TextureID texID;
	int nameID;
	float bias;
	std::uint8_t dimAndTexGen; // dimension in bits 0-3, texgen mode in bits 4-7
	std::uint8_t identityFlags; // bit 0: identity matrix
	Matrix4x4f matrix;

	int GetDimension() const { return dimAndTexGen & 0x0F; }
	int GetTexGen() const { return dimAndTexGen >> 4; }
	bool IsIdentity() const { return (identityFlags & 1) != 0; }
};

void BuildTextureStageState(const TexEnv& env, int nameID, const PropertySheet* props, TextureStageState& out);
TexEnv* GetTexEnvForStage(const TextureStage& stage, const PropertySheet* props);
// (current dimension, texgen mode) of a texture property; (-1, -1) when none.
void GetTexGenInfo(const PropertySheet* props, int nameID, int& outDimension, int& outTexGen);

const char* GetTextureDimensionName(int dimension);

} // namespace ShaderLang
