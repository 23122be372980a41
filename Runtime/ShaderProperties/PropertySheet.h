#pragma once

#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Math/Vector4.h"
#include "Runtime/ShaderProperties/ShaderPropertyNames.h"
#include "Runtime/ShaderProperties/TextureStage.h"
#include "Runtime/ShaderProperties/ThreadSharedObject.h"

#include <map>
#include <set>

namespace ShaderLang
{

// Where an ordered lookup found its value.
enum PropertySource
{
	kPropSourceSheet = 0,
	kPropSourceGlobal = 1,
	kPropSourceBuiltin = 2,
	kPropSourceNoName = 3,
	kPropSourceNotFound = 4
};

// Property values of a material, of a shader's defaults, or of the global
// sheet. Lookups go: own sheet, built-in device parameter, global sheet, default.
class PropertySheet : public ThreadSharedObject
{
public:
	struct TexEnvEntry
	{
		TexEnv* texEnv;
		float* scaleOffset; // "_ST" vector: (scale x, scale y, offset x, offset y)
		float* texelSize;   // "_TexelSize" vector: (texel w, texel h, width, height)
	};

	typedef std::map<int, float> Floats;
	typedef std::map<int, Vector4f> Vectors;
	typedef std::map<int, Matrix4x4f> Matrices;
	typedef std::map<int, TexEnvEntry> TexEnvs;

	PropertySheet();
	explicit PropertySheet(const PropertySheet& source);
	~PropertySheet() override;

	void SetFloat(int id, float value) { m_Floats[id] = value; }
	void SetVector(int id, const Vector4f& value) { m_Vectors[id] = value; }
	void SetVector(int id, float x, float y, float z, float w) { m_Vectors[id] = Vector4f(x, y, z, w); }
	void SetMatrix(int id, const Matrix4x4f& value) { m_Matrices[id] = value; }
	void SetVectorComponent(int id, int component, float value);
	// Drop an entry, so that lookups fall through to the global sheet and
	// defaults again; false when the sheet held none.
	bool RemoveFloat(int id) { return m_Floats.erase(id) != 0; }
	bool RemoveVector(int id) { return m_Vectors.erase(id) != 0; }
	bool RemoveMatrix(int id) { return m_Matrices.erase(id) != 0; }
	void AddColorProperty(int id) { m_ColorProperties.insert(id); }
	bool IsColorProperty(int id) const { return m_ColorProperties.count(id) != 0; }

	// A device texture for a texture property (0 clears it); the texture's
	// dimension, its UV scale and its size set the companion vectors.
	void SetTexture(int id, TextureID textureID, int dimension, int width, int height, float uvScaleX = 1.0f, float uvScaleY = 1.0f);
	void SetTextureScale(int id, float x, float y);
	void SetTextureOffset(int id, float x, float y);
	void SetTextureScaleOffsetComponent(int id, int component, float value);
	void SetTextureRotation(int id, float degrees);

	bool HasProperty(int id) const;
	TexEnv* GetTexEnv(int id) const;
	const TexEnvEntry* FindTexEnvEntry(int id) const;
	TexEnvEntry& GetOrCreateTexEnv(int id);
	// Adds a texture property as declared (default texture, dimension, texgen, matrix property).
	TexEnvEntry& AddTexEnv(int id, const TexEnv& declaration);

	int GetMemoryEstimate() const;

	const Floats& GetFloatsMap() const { return m_Floats; }
	const Vectors& GetVectorsMap() const { return m_Vectors; }
	const Matrices& GetMatricesMap() const { return m_Matrices; }
	const TexEnvs& GetTexEnvsMap() const { return m_TexEnvs; }

	void* GetOwner() const { return m_Owner; }
	void SetOwner(void* owner) { m_Owner = owner; }

	// Ordered lookups. `props` may be null (then only built-ins, the global
	// sheet and defaults are consulted).
	static Vector4f GetVectorWithSource(const PropertySheet* props, int id, PropertySource* source = nullptr);
	static float GetFloatWithSource(const PropertySheet* props, int id, PropertySource* source = nullptr);
	static Matrix4x4f GetMatrixWithSource(const PropertySheet* props, int id, PropertySource* source = nullptr);
	static TexEnv* GetTexEnvWithSource(const PropertySheet* props, int id, int dimension, PropertySource* source = nullptr);

private:
	void MakeTexEnvVectors(int id, TexEnvEntry& entry);

	Floats m_Floats;
	Vectors m_Vectors;
	Matrices m_Matrices;
	TexEnvs m_TexEnvs;
	std::set<int> m_ColorProperties;
	void* m_Owner;
};

// Global state: the global property sheet, the per-dimension default texture
// environments and the maximum shader level of detail. Cleanup keeps the
// interned property names and their IDs.
void Initialize();
void Cleanup();
PropertySheet* GetGlobalProperties();
TexEnv* GetDefaultTexEnv(int dimension);
int GetGlobalMaximumShaderLOD();
void SetGlobalMaximumShaderLOD(int lod);

} // namespace ShaderLang
