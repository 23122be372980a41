/*
 * Fills a renderer's block of property overrides, lends those values to a shared material for the
 * renderer's draws and puts the material's own values back afterwards. ApplyCustomProperties walks
 * the block's records, has a CustomPropertyRestore note what each write will replace, then writes
 * the override. Restore must run after those draws are done; it replays the notes in reverse and
 * leaves the object empty for reuse. The renderer's initial state, its lightmap index and the LOD
 * fade parameters handed to the device are handled here too.
 */
#include "Runtime/Camera/BaseRenderer.h"

#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/ShaderProperties/ShaderKeywords.h"
#include "Runtime/Utilities/LogAssert.h"

#include <algorithm>
#include <cstring>

// Both dirty flags start at 1, so the first GetTransformInfo calls UpdateTransformInfo before it
// returns the block; the values set below only hold until then. Lightmap index 255 reads back as
// -1 from GetLightmapIndexInt.
BaseRenderer::BaseRenderer(RendererKind kind)
    : m_LightmapST(1.0f, 1.0f, 0.0f, 0.0f), m_RendererKind(UInt8(kind)), m_LightmapIndex(255), m_CastShadows(1),
      m_ReceiveShadows(1), m_IsVisibleInScene(0), m_TransformDirty(1), m_BoundsDirty(1), m_CustomProperties(nullptr)
{
    m_TransformInfo.worldMatrix.SetIdentity();
    m_TransformInfo.worldAABB = AABB::zero;
    m_TransformInfo.localAABB = AABB::zero;
    m_TransformInfo.invScale = 1.0f;
    m_TransformInfo.transformType = 1;
}

BaseRenderer::~BaseRenderer()
{
    // The renderer owns the block; deleting null is harmless when no overrides were set.
    delete m_CustomProperties;
}

void BaseRenderer::SetLightmapIndex(int index)
{
    // -1 and 255 share one stored byte, so a caller passing 255 gets -1 back from
    // GetLightmapIndexInt. 300 or -2 takes the error branch and also ends as 255.
    if (index == -1)
        m_LightmapIndex = 255;
    else if (index >= 0 && index <= 255)
        m_LightmapIndex = UInt8(index);
    else
    {
        ErrorString("Lightmap index must be less than 256");
        m_LightmapIndex = 255;
    }
}

void BaseRenderer::SetCustomProperties(CustomPropertyBlock* block)
{
    // Setting the block already held must return here: the delete below would free it and the
    // member would keep pointing at it.
    if (block == m_CustomProperties)
        return;
    delete m_CustomProperties;
    m_CustomProperties = block;
}

void CustomPropertyBlock::AddFloat(int nameID, float value)
{
    // The index is taken before the value is pushed, so it names the value's first float. Adding a
    // float, a vector and a matrix to an empty block gives indices 0, 1 and 5, with 21 floats in
    // total. An index stays right when the vector reallocates, which a pointer would not. A
    // repeated nameID is appended, not merged.
    m_Records.push_back(Record{ nameID, UInt16(kFloat), int(m_Values.size()) });
    m_Values.push_back(value);
}

void CustomPropertyBlock::AddVector(int nameID, const float value[4])
{
    m_Records.push_back(Record{ nameID, UInt16(kVector), int(m_Values.size()) });
    m_Values.insert(m_Values.end(), value, value + 4);
}

void CustomPropertyBlock::AddMatrix(int nameID, const Matrix4x4f& value)
{
    m_Records.push_back(Record{ nameID, UInt16(kMatrix), int(m_Values.size()) });
    m_Values.insert(m_Values.end(), value.m_Data, value.m_Data + 16);
}

void SetLODFade(GfxDevice& device, float fade, float invScale)
{
    // Looked up once, on the first call, and kept for later ones.
    static const ShaderKeyword kLODFadeKeyword = GetShaderKeywordIndex("ENABLE_LOD_FADE");
    device.SetInverseScale(invScale);
    BuiltinShaderParamValues& params = device.GetBuiltinParamValues();
    // Read, change x, write back: the other three components of the shared vector keep their
    // values.
    Vector4f v = params.GetVectorParam(kShaderVecOrdelScale);
    v.x = fade;
    params.SetVectorParam(kShaderVecOrdelScale, v);
    // Exact comparison: only the literal 0.999f switches the keyword off. A fade of 1.0f, for
    // example, switches it on.
    if (fade == 0.999f)
        CurrentShaderKeywords().Disable(kLODFadeKeyword);
    else
        CurrentShaderKeywords().Enable(kLODFadeKeyword);
}

// The result tells whether a block exists, not whether anything was written: a missing shader, a
// sub-shader index out of range or an empty property list still gives true.
bool BaseRenderer::ApplyCustomProperties(Ordel::Material& material, Shader* shader, int subShaderIndex,
                                         CustomPropertyRestore& previous)
{
    if (m_CustomProperties == nullptr)
        return false;
    ShaderLang::IntShader* s = shader != nullptr ? shader->GetShaderLabShader() : nullptr;
    if (s == nullptr || subShaderIndex < 0 || subShaderIndex >= s->GetSubShaderCount())
        return true;
    const std::vector<int>& used = s->GetSubShader(subShaderIndex).GetUsedProperties();
    if (used.empty())
        return true;
    // Anything still recorded belongs to this material: put it back first so
    // that what is recorded now is the material's own value.
    previous.Restore();
    const float* values = m_CustomProperties->GetValues();
    for (const CustomPropertyBlock::Record& r : m_CustomProperties->GetRecords())
    {
        // Properties the sub-shader does not use are skipped, so the material's values for them
        // are neither recorded nor touched.
        if (std::find(used.begin(), used.end(), r.nameID) == used.end())
            continue;
        const float* v = values + r.valueIndex;
        switch (r.kind)
        {
            case CustomPropertyBlock::kFloat:
                // Recording has to come before the write in each case, or the override itself
                // would be saved as the material's value. With duplicate records the later one
                // wins.
                previous.RecordFloat(material, r.nameID);
                material.SetFloat(r.nameID, v[0]);
                break;
            case CustomPropertyBlock::kVector:
                previous.RecordColor(material, r.nameID);
                material.SetColor(r.nameID, ColorRGBAf(v[0], v[1], v[2], v[3]));
                break;
            case CustomPropertyBlock::kMatrix:
            {
                previous.RecordMatrix(material, r.nameID);
                Matrix4x4f m;
                std::memcpy(m.m_Data, v, sizeof(m.m_Data));
                material.SetMatrix(r.nameID, m);
                break;
            }
            default: break;
        }
    }
    GetGfxDevice().ResetTextureCombinerCache();
    return true;
}

// A property the material's own sheet lacks is drawn with the value found
// further down the lookup (built-ins, globals, defaults): an override of one
// is undone by removing the entry again, which keeps every other run-time
// value of the material.
void CustomPropertyRestore::RecordFloat(Ordel::Material& material, int nameID)
{
    // One material pointer serves all recorded entries; this holds because ApplyCustomProperties
    // restores the earlier material before it records for another.
    m_Material = &material;
    const ShaderLang::PropertySheet::Floats& floats = material.GetProperties().GetFloatsMap();
    ShaderLang::PropertySheet::Floats::const_iterator it = floats.find(nameID);
    // Material::SetFloat rewrites a saved entry too, also one the built sheet
    // does not hold (left from another shader).
    const Ordel::OrdelPropertySheet::FloatMap& saved = material.GetSavedProperties().m_Floats;
    Ordel::OrdelPropertySheet::FloatMap::const_iterator s = saved.find(Ordel::SavedPropertyName(nameID));
    // Needed only where the two values differ. With 5 saved and 2 built, 2 goes to m_Previous and
    // 5 here; Restore sets 2, which overwrites the saved entry, then puts the 5 back.
    if (s != saved.end() && (it == floats.end() || s->second != it->second))
        m_SavedFloats.push_back(SavedEntry{ nameID, s->second });
    if (it != floats.end())
        m_Previous.AddFloat(nameID, it->second);
    else
        m_Added.push_back(AddedEntry{ nameID, CustomPropertyBlock::kFloat });
}

void CustomPropertyRestore::RecordColor(Ordel::Material& material, int nameID)
{
    m_Material = &material;
    // The saved colour is what the built value was made from: setting it
    // again rebuilds both exactly, in either colour space.
    const Ordel::OrdelPropertySheet::ColorMap& saved = material.GetSavedProperties().m_Colors;
    Ordel::OrdelPropertySheet::ColorMap::const_iterator s = saved.find(Ordel::SavedPropertyName(nameID));
    bool built = material.GetProperties().GetVectorsMap().count(nameID) != 0;
    if (!built)
        m_Added.push_back(AddedEntry{ nameID, CustomPropertyBlock::kVector });
    if (s == saved.end() && !built)
        return;
    // Without a saved entry the colour is read through the material, which is reached only when
    // the sheet holds a built value.
    const ColorRGBAf c = s != saved.end() ? s->second : material.GetColor(nameID);
    const float f[4] = { c.r, c.g, c.b, c.a };
    m_Previous.AddVector(nameID, f);
}

void CustomPropertyRestore::RecordMatrix(Ordel::Material& material, int nameID)
{
    m_Material = &material;
    const ShaderLang::PropertySheet::Matrices& matrices = material.GetProperties().GetMatricesMap();
    ShaderLang::PropertySheet::Matrices::const_iterator it = matrices.find(nameID);
    if (it != matrices.end())
        m_Previous.AddMatrix(nameID, it->second);
    else
        m_Added.push_back(AddedEntry{ nameID, CustomPropertyBlock::kMatrix });
}

void CustomPropertyRestore::Restore()
{
    // Nothing recorded, or already restored: a repeated call does nothing.
    if (m_Material == nullptr)
        return;
    Ordel::Material& material = *m_Material;
    const float* values = m_Previous.GetValues();
    // Backwards, so that a property overridden twice ends with its first,
    // original value.
    const std::vector<CustomPropertyBlock::Record>& records = m_Previous.GetRecords();
    // The test decrements i after comparing, so the unsigned index runs from size - 1 to 0 and an
    // empty list is skipped. If the material had 1 and overrides wrote 2 then 3, the records hold
    // 1 and 2; going backwards sets 2, then 1.
    for (size_t i = records.size(); i-- > 0;)
    {
        const CustomPropertyBlock::Record& r = records[i];
        const float* v = values + r.valueIndex;
        if (r.kind == CustomPropertyBlock::kFloat)
            material.SetFloat(r.nameID, v[0]);
        else if (r.kind == CustomPropertyBlock::kVector)
            material.SetColor(r.nameID, ColorRGBAf(v[0], v[1], v[2], v[3]));
        else
        {
            Matrix4x4f m;
            std::memcpy(m.m_Data, v, sizeof(m.m_Data));
            material.SetMatrix(r.nameID, m);
        }
    }
    // Must follow the loop above, whose SetFloat calls rewrite these saved entries.
    Ordel::OrdelPropertySheet::FloatMap& saved = material.GetSavedProperties().m_Floats;
    for (const SavedEntry& e : m_SavedFloats)
        saved[Ordel::SavedPropertyName(e.nameID)] = e.value;
    // After the values: restoring a saved colour the sheet did not hold
    // enters it there too.
    for (const AddedEntry& e : m_Added)
    {
        if (e.kind == CustomPropertyBlock::kFloat)
            material.RemoveBuiltFloat(e.nameID);
        else if (e.kind == CustomPropertyBlock::kVector)
            material.RemoveBuiltVector(e.nameID);
        else
            material.RemoveBuiltMatrix(e.nameID);
    }
    // Combiners built with the overrides must not be reused for the next
    // object drawn with this material.
    GetGfxDevice().ResetTextureCombinerCache();
    // Dropping the entries together with the pointer makes IsEmpty true again, and keeps old
    // values from being replayed into the next material.
    m_Previous.Clear();
    m_SavedFloats.clear();
    m_Added.clear();
    m_Material = nullptr;
}
