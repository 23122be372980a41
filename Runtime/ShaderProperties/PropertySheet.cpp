/*
 * Stores shader property values by ID and resolves them for rendering, together with the global
 * sheet and the default texture environments. Float, vector and matrix lookups answer built-in IDs
 * from the current device values and other IDs from the given sheet, then the global one, ending
 * in zero or identity. Texture lookups take a longer path through default texture names. A texture
 * property also has two companion vectors, scale/offset and texel size, which its entry reaches
 * through raw pointers, so the texture setters update the TexEnv and those floats together.
 * Initialize must run before the globals are used, and Cleanup ends their life.
 */
#include "Runtime/ShaderProperties/PropertySheet.h"

#include "Runtime/ShaderProperties/BuiltinShaderParams.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/Word.h"

#include <climits>
#include <string>

namespace ShaderLang
{

namespace
{

PropertySheet* s_GlobalProperties = nullptr;
TexEnv* s_DefaultTexEnvs[kTexDimCount] = {};
int s_GlobalMaximumLOD = INT_MAX;
bool s_Initialized = false;

int BuiltinKind(int id)
{
	return id & kPropertyBuiltinKindMask;
}

const BuiltinShaderParamValues* GetBuiltins()
{
	return GetCurrentBuiltinParamValues();
}

} // namespace

PropertySheet::PropertySheet()
	: m_Owner(nullptr)
{
}

// Copies the values but not the identity: the base is default-constructed and the copy starts
// without an owner. Texture environments are duplicated, because the destructor deletes them and
// two sheets must not hold the same one.
PropertySheet::PropertySheet(const PropertySheet& source)
	: ThreadSharedObject()
	, m_Floats(source.m_Floats)
	, m_Vectors(source.m_Vectors)
	, m_Matrices(source.m_Matrices)
	, m_ColorProperties(source.m_ColorProperties)
	, m_Owner(nullptr)
{
	for (const auto& it : source.m_TexEnvs)
	{
		TexEnvEntry entry;
		entry.texEnv = new TexEnv(*it.second.texEnv);
		entry.texEnv->SetOwner(this);
		entry.scaleOffset = nullptr;
		entry.texelSize = nullptr;
		// Starting from null slots makes the pointers resolve against this sheet. Copying the
		// entry as it is would leave them aimed at the source's vectors.
		MakeTexEnvVectors(it.first, entry);
		for (int i = 0; i < 4; ++i)
		{
			if (it.second.scaleOffset)
				entry.scaleOffset[i] = it.second.scaleOffset[i];
			if (it.second.texelSize)
				entry.texelSize[i] = it.second.texelSize[i];
		}
		// The duplicated TexEnv still carries the source's pointer; it is redirected to this
		// sheet's floats. A null pointer stays null.
		if (entry.texEnv->GetScaleOffsetPointer())
			entry.texEnv->SetScaleOffsetPointer(entry.scaleOffset);
		m_TexEnvs.emplace(it.first, entry);
	}
}

// Only the TexEnv objects are owned by the entries. The vector slots point into m_Vectors or the
// device values and are not freed here.
PropertySheet::~PropertySheet()
{
	for (auto& it : m_TexEnvs)
		delete it.second.texEnv;
}

void PropertySheet::SetVectorComponent(int id, int component, float value)
{
	// The cast also rejects negative components.
	if ((unsigned)component > 3)
		return;
	m_Vectors[id][component] = value; // a new vector starts as (0, 0, 0, 0)
}

// Fills the null slots of an entry. For a property "white", "white_TexelSize" is a built-in
// vector, so that slot points into the device values, while "white_ST" is not and gets a vector in
// this sheet. The slots are raw addresses, so m_Vectors must keep its elements in place as it
// grows.
void PropertySheet::MakeTexEnvVectors(int id, TexEnvEntry& entry)
{
	struct Companion
	{
		const char* suffix;
		// A pointer to member, so that one loop can serve both slots.
		float* TexEnvEntry::*slot;
		Vector4f defaultValue;
	};
	static const Companion kCompanions[2] = {
		{ "_ST", &TexEnvEntry::scaleOffset, Vector4f(1, 1, 0, 0) },
		{ "_TexelSize", &TexEnvEntry::texelSize, Vector4f(1, 1, 1, 1) },
	};
	for (const Companion& c : kCompanions)
	{
		if (entry.*c.slot)
			continue;
		const std::string name = std::string(FastPropertyName::GetName(id)) + c.suffix;
		const int builtin = FindBuiltinVectorParam(name.c_str());
		BuiltinShaderParamValues* values = GetCurrentBuiltinParamValues();
		// Without current device values even a built-in name falls through to a vector of this
		// sheet.
		if (builtin >= 0 && values != nullptr)
		{
			entry.*c.slot = values->GetWritableVectorParam(builtin).GetPtr();
			continue;
		}
		const int vectorID = FastPropertyName::InternName(name.c_str());
		// emplace leaves an existing vector alone, so a scale/offset set before the texture
		// property existed survives and the default is dropped.
		Vectors::iterator it = m_Vectors.emplace(vectorID, c.defaultValue).first;
		entry.*c.slot = it->second.GetPtr();
	}
}

PropertySheet::TexEnvEntry& PropertySheet::GetOrCreateTexEnv(int id)
{
	TexEnvs::iterator it = m_TexEnvs.find(id);
	if (it != m_TexEnvs.end())
		return it->second;
	return AddTexEnv(id, TexEnv());
}

// Redeclaring a property overwrites the TexEnv in place, so pointers to it obtained earlier stay
// usable.
PropertySheet::TexEnvEntry& PropertySheet::AddTexEnv(int id, const TexEnv& declaration)
{
	TexEnvs::iterator it = m_TexEnvs.find(id);
	if (it != m_TexEnvs.end())
	{
		*it->second.texEnv = declaration;
		// The assignment may have brought along the declaration's owner, so it is set again.
		it->second.texEnv->SetOwner(this);
		return it->second;
	}
	TexEnvEntry entry;
	entry.texEnv = new TexEnv(declaration);
	entry.texEnv->SetOwner(this);
	entry.scaleOffset = nullptr;
	entry.texelSize = nullptr;
	MakeTexEnvVectors(id, entry);
	return m_TexEnvs.emplace(id, entry).first->second;
}

void PropertySheet::SetTexture(int id, TextureID textureID, int dimension, int width, int height, float uvScaleX, float uvScaleY)
{
	TexEnvEntry& entry = GetOrCreateTexEnv(id);
	TexEnv& env = *entry.texEnv;
	if (textureID == 0)
	{
		// Clearing also resets the companion vectors, so shaders do not go on reading the size of
		// the previous texture.
		env.SetTexture(0, dimension, nullptr);
		entry.scaleOffset[0] = 1; entry.scaleOffset[1] = 1; entry.scaleOffset[2] = 0; entry.scaleOffset[3] = 0;
		entry.texelSize[0] = entry.texelSize[1] = entry.texelSize[2] = entry.texelSize[3] = 1;
		return;
	}
	MakeTexEnvVectors(id, entry);
	env.SetTexture(textureID, dimension, entry.scaleOffset, false); // reported below, with the property's name
	env.SetUVScale(uvScaleX, uvScaleY);
	// The vector holds the product of both scales, while the TexEnv keeps them apart: a scale of 2
	// with a UV scale of 0.5 stores 1. The offset is not multiplied.
	entry.scaleOffset[0] = uvScaleX * env.GetScale()[0];
	entry.scaleOffset[1] = uvScaleY * env.GetScale()[1];
	entry.scaleOffset[2] = env.GetOffset()[0];
	entry.scaleOffset[3] = env.GetOffset()[1];
	// A 256 x 128 texture gives (1/256, 1/128, 256, 128). A size of zero or less gives 1 in place
	// of the reciprocal, which avoids a division by zero.
	entry.texelSize[0] = width > 0 ? 1.0f / width : 1.0f;
	entry.texelSize[1] = height > 0 ? 1.0f / height : 1.0f;
	entry.texelSize[2] = (float)width;
	entry.texelSize[3] = (float)height;

	// A mismatch is only reported; the texture stays assigned. A lookup that asks for the declared
	// dimension then passes over it, as GetTexEnvWithSource compares the current one.
	const int declared = env.GetDeclaredDimension();
	if (declared != kTexDimAny && declared != dimension)
	{
		ReportMessageString(Format("Error assigning %s texture to %s texture property '%s': Dimensions must match",
			GetTextureDimensionName(dimension), GetTextureDimensionName(declared), FastPropertyName::GetName(id)),
			0, "External/shaderlang/Library/properties", 107, kError);
	}
}

void PropertySheet::SetTextureScale(int id, float x, float y)
{
	TexEnvEntry& entry = GetOrCreateTexEnv(id);
	entry.texEnv->SetScale(x, y);
	// The TexEnv keeps the plain x and y, so a later SetTexture can combine them with another UV
	// scale.
	float u, v;
	entry.texEnv->GetUVScale(u, v);
	entry.scaleOffset[0] = x * u;
	entry.scaleOffset[1] = y * v;
}

void PropertySheet::SetTextureOffset(int id, float x, float y)
{
	TexEnvEntry& entry = GetOrCreateTexEnv(id);
	entry.texEnv->SetOffset(x, y);
	entry.scaleOffset[2] = x;
	entry.scaleOffset[3] = y;
}

void PropertySheet::SetTextureScaleOffsetComponent(int id, int component, float value)
{
	if ((unsigned)component > 3)
		return;
	TexEnvEntry& entry = GetOrCreateTexEnv(id);
	entry.texEnv->SetPlacementComponent(component, value);
	float uv[2];
	entry.texEnv->GetUVScale(uv[0], uv[1]);
	// Components 0 and 1 are the scale and take the UV factor; 2 and 3 are the offset and go in
	// unchanged. With a V scale of 0.5, value 2 for component 1 stores 1. The condition also keeps
	// uv[] within its two elements.
	entry.scaleOffset[component] = component < 2 ? value * uv[component] : value;
}

void PropertySheet::SetTextureRotation(int id, float degrees)
{
	// Rotation lives in the TexEnv alone; neither companion vector changes.
	GetOrCreateTexEnv(id).texEnv->SetRotation(degrees);
}

// Looks at this sheet only, not at built-in or global values. Companion vectors stored here count
// as properties too.
bool PropertySheet::HasProperty(int id) const
{
	return m_Floats.count(id) || m_Vectors.count(id) || m_Matrices.count(id) || m_TexEnvs.count(id);
}

// Null means the property is absent; a TexEnv returned here may still have no texture.
TexEnv* PropertySheet::GetTexEnv(int id) const
{
	TexEnvs::const_iterator it = m_TexEnvs.find(id);
	return it != m_TexEnvs.end() ? it->second.texEnv : nullptr;
}

const PropertySheet::TexEnvEntry* PropertySheet::FindTexEnvEntry(int id) const
{
	TexEnvs::const_iterator it = m_TexEnvs.find(id);
	return it != m_TexEnvs.end() ? &it->second : nullptr;
}

// Uses fixed weights per entry rather than measured sizes: two floats and one vector give 132 + 16
// + 20 = 168.
int PropertySheet::GetMemoryEstimate() const
{
	return 132 + 8 * (int)m_Floats.size() + 20 * (int)m_Vectors.size() + 68 * (int)m_Matrices.size()
		+ 16 * (int)m_TexEnvs.size() + 8 * (int)m_ColorProperties.size();
}

Vector4f PropertySheet::GetVectorWithSource(const PropertySheet* props, int id, PropertySource* source)
{
	// The dummy lets the code below write the source without testing for null each time.
	PropertySource dummy;
	PropertySource& src = source ? *source : dummy;
	if (id == kPropertyIDNone)
	{
		src = kPropSourceNoName;
		return Vector4f::zero;
	}
	// A built-in ID never falls through to the sheets. The source says built-in even when zero is
	// returned for want of a device or because the kind is wrong.
	if (IsBuiltinPropertyID(id))
	{
		const BuiltinShaderParamValues* builtins = GetBuiltins();
		const int index = id & kPropertyIndexMask;
		src = kPropSourceBuiltin;
		// The kind has to match because indexes overlap between groups: 3 is "_World2Shadow1" as
		// an extra matrix but "ordel_LightColor3" as a vector.
		if (builtins && BuiltinKind(id) == kPropertyBuiltinVectorBits && index < kShaderVecCount)
			return builtins->GetVectorParam(index);
		return Vector4f::zero;
	}
	if (props)
	{
		Vectors::const_iterator it = props->m_Vectors.find(id);
		if (it != props->m_Vectors.end())
		{
			src = kPropSourceSheet;
			return it->second;
		}
	}
	// When the caller passes the global sheet itself, it has just been searched, and a hit there
	// was reported as the sheet's own.
	if (s_GlobalProperties && s_GlobalProperties != props)
	{
		Vectors::const_iterator it = s_GlobalProperties->m_Vectors.find(id);
		if (it != s_GlobalProperties->m_Vectors.end())
		{
			src = kPropSourceGlobal;
			return it->second;
		}
	}
	src = kPropSourceNotFound;
	return Vector4f::zero;
}

float PropertySheet::GetFloatWithSource(const PropertySheet* props, int id, PropertySource* source)
{
	PropertySource dummy;
	PropertySource& src = source ? *source : dummy;
	if (id == kPropertyIDNone)
	{
		src = kPropSourceNoName;
		return 0.0f;
	}
	if (IsBuiltinPropertyID(id))
	{
		const BuiltinShaderParamValues* builtins = GetBuiltins();
		const int index = id & kPropertyIndexMask;
		src = kPropSourceBuiltin;
		// A built-in float is the x of a built-in vector. Sheets differ: there only m_Floats is
		// searched, so a vector stored under the same ID is not found.
		if (builtins && BuiltinKind(id) == kPropertyBuiltinVectorBits && index < kShaderVecCount)
			return builtins->GetVectorParam(index).x;
		return 0.0f;
	}
	if (props)
	{
		Floats::const_iterator it = props->m_Floats.find(id);
		if (it != props->m_Floats.end())
		{
			src = kPropSourceSheet;
			return it->second;
		}
	}
	if (s_GlobalProperties && s_GlobalProperties != props)
	{
		Floats::const_iterator it = s_GlobalProperties->m_Floats.find(id);
		if (it != s_GlobalProperties->m_Floats.end())
		{
			src = kPropSourceGlobal;
			return it->second;
		}
	}
	src = kPropSourceNotFound;
	return 0.0f;
}

Matrix4x4f PropertySheet::GetMatrixWithSource(const PropertySheet* props, int id, PropertySource* source)
{
	PropertySource dummy;
	PropertySource& src = source ? *source : dummy;
	if (id == kPropertyIDNone)
	{
		src = kPropSourceNoName;
		return Matrix4x4f::identity;
	}
	if (IsBuiltinPropertyID(id))
	{
		const BuiltinShaderParamValues* builtins = GetBuiltins();
		const int index = id & kPropertyIndexMask;
		src = kPropSourceBuiltin;
		// The index counts within the 12 extra matrices, not the 16 of BuiltinShaderMatrixParam.
		if (builtins && BuiltinKind(id) == kPropertyBuiltinMatrixBits && index < kShaderExtraMatCount)
			return builtins->GetMatrixParam(index);
		return Matrix4x4f::identity;
	}
	if (props)
	{
		Matrices::const_iterator it = props->m_Matrices.find(id);
		if (it != props->m_Matrices.end())
		{
			src = kPropSourceSheet;
			return it->second;
		}
	}
	if (s_GlobalProperties && s_GlobalProperties != props)
	{
		Matrices::const_iterator it = s_GlobalProperties->m_Matrices.find(id);
		if (it != s_GlobalProperties->m_Matrices.end())
		{
			src = kPropSourceGlobal;
			return it->second;
		}
	}
	src = kPropSourceNotFound;
	return Matrix4x4f::identity;
}

// Takes the first TexEnv that has a texture of the wanted dimension, in this order: built-in, own
// property, the property's default texture, global property, default for the dimension. Unlike the
// value lookups, a built-in ID without a usable texture goes on to the sheets.
TexEnv* PropertySheet::GetTexEnvWithSource(const PropertySheet* props, int id, int dimension, PropertySource* source)
{
	PropertySource dummy;
	PropertySource& src = source ? *source : dummy;
	auto counts = [dimension](const TexEnv* env) {
		return env && env->HasTexture() && (dimension == kTexDimAny || env->GetCurrentDimension() == dimension);
	};
	auto builtinEnv = [](int builtinID) -> TexEnv* {
		const int index = builtinID & kPropertyIndexMask;
		BuiltinShaderParamValues* values = GetCurrentBuiltinParamValues();
		if (values == nullptr || BuiltinKind(builtinID) != kPropertyBuiltinTextureBits || index >= kShaderTexCount)
			return nullptr;
		return &values->GetWritableTexEnvParam(index);
	};

	if (id != kPropertyIDNone)
	{
		if (IsBuiltinPropertyID(id))
		{
			TexEnv* env = builtinEnv(id);
			if (counts(env))
			{
				src = kPropSourceBuiltin;
				return env;
			}
		}
		TexEnv* own = props ? props->GetTexEnv(id) : nullptr;
		if (counts(own))
		{
			src = kPropSourceSheet;
			return own;
		}
		// The property exists but has no fitting texture, so its declared default name is tried
		// before a global property of the same ID.
		if (own && own->GetDefaultTextureName() != kPropertyIDNone)
		{
			const int defaultName = own->GetDefaultTextureName();
			TexEnv* fallback = nullptr;
			if (IsBuiltinPropertyID(defaultName))
			{
				fallback = builtinEnv(defaultName);
				// The source is set before the fallback is checked; if that fails, one of the
				// later steps overwrites it.
				src = kPropSourceBuiltin;
			}
			else if (s_GlobalProperties)
			{
				fallback = s_GlobalProperties->GetTexEnv(defaultName);
				src = kPropSourceGlobal;
			}
			if (counts(fallback))
				return fallback;
		}
		TexEnv* global = s_GlobalProperties ? s_GlobalProperties->GetTexEnv(id) : nullptr;
		if (counts(global))
		{
			src = kPropSourceGlobal;
			return global;
		}
	}
	src = kPropSourceNotFound;
	return GetDefaultTexEnv(dimension);
}

void Initialize()
{
	// A repeated call keeps the existing globals and LOD limit. The first call, or one after
	// Cleanup, resets the limit to INT_MAX, so a limit set earlier is lost.
	if (s_Initialized)
		return;
	s_Initialized = true;
	s_GlobalMaximumLOD = INT_MAX;
	s_GlobalProperties = new PropertySheet();
	for (int dim = 0; dim < kTexDimCount; ++dim)
	{
		s_DefaultTexEnvs[dim] = new TexEnv();
		s_DefaultTexEnvs[dim]->SetCurrentDimension(dim);
		s_DefaultTexEnvs[dim]->SetDeclaredDimension(dim);
	}
}

void Cleanup()
{
	if (!s_Initialized)
		return;
	s_Initialized = false;
	if (s_GlobalProperties)
		s_GlobalProperties->Release();
	s_GlobalProperties = nullptr;
	for (int dim = 0; dim < kTexDimCount; ++dim)
	{
		delete s_DefaultTexEnvs[dim];
		s_DefaultTexEnvs[dim] = nullptr;
	}
	// Property IDs stay as they are: code keeps interned IDs in statics and
	// objects outlive a graphics restart, so renumbering the names here would
	// make them address other properties on the next device.
}

PropertySheet* GetGlobalProperties()
{
	return s_GlobalProperties;
}

// Null for a dimension out of range and outside the span from Initialize to Cleanup. The TexEnv
// stays owned here, so callers must not delete it.
TexEnv* GetDefaultTexEnv(int dimension)
{
	return (unsigned)dimension < kTexDimCount ? s_DefaultTexEnvs[dimension] : nullptr;
}

int GetGlobalMaximumShaderLOD()
{
	return s_GlobalMaximumLOD;
}

void SetGlobalMaximumShaderLOD(int lod)
{
	s_GlobalMaximumLOD = lod;
}

} // namespace ShaderLang
