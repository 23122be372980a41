#include "Runtime/Camera/BaseRenderer.h"

#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Shaders/ShaderKeywords.h"
#include "Runtime/Utilities/LogAssert.h"

#include <algorithm>
#include <cstring>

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
    delete m_CustomProperties;
}

void BaseRenderer::SetLightmapIndex(int index)
{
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
    if (block == m_CustomProperties)
        return;
    delete m_CustomProperties;
    m_CustomProperties = block;
}

void CustomPropertyBlock::AddFloat(int nameID, float value)
{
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
    static const ShaderKeyword kLODFadeKeyword = GetShaderKeywordIndex("ENABLE_LOD_FADE");
    device.SetInverseScale(invScale);
    BuiltinShaderParamValues& params = device.GetBuiltinParamValues();
    Vector4f v = params.GetVectorParam(kShaderVecOrdelScale);
    v.x = fade;
    params.SetVectorParam(kShaderVecOrdelScale, v);
    if (fade == 0.999f)
        CurrentShaderKeywords().Disable(kLODFadeKeyword);
    else
        CurrentShaderKeywords().Enable(kLODFadeKeyword);
}

bool BaseRenderer::ApplyCustomProperties(Ordel::Material& material, Shader* shader, int subShaderIndex)
{
    if (m_CustomProperties == nullptr)
        return false;
    ShaderLang::IntShader* s = shader != nullptr ? shader->GetShaderLabShader() : nullptr;
    if (s == nullptr || subShaderIndex < 0 || subShaderIndex >= s->GetSubShaderCount())
        return true;
    const std::vector<int>& used = s->GetSubShader(subShaderIndex).GetUsedProperties();
    if (used.empty())
        return true;
    const float* values = m_CustomProperties->GetValues();
    for (const CustomPropertyBlock::Record& r : m_CustomProperties->GetRecords())
    {
        if (std::find(used.begin(), used.end(), r.nameID) == used.end())
            continue;
        const float* v = values + r.valueIndex;
        switch (r.kind)
        {
            case CustomPropertyBlock::kFloat: material.SetFloat(r.nameID, v[0]); break;
            case CustomPropertyBlock::kVector: material.SetColor(r.nameID, ColorRGBAf(v[0], v[1], v[2], v[3])); break;
            case CustomPropertyBlock::kMatrix:
            {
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
