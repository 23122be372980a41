/*
 * Keeps each material's values in two places: the saved property maps, which are serialized, and a
 * built property sheet, which is handed to the shader when a pass is applied. BuildProperties
 * makes the sheet from the shader's defaults and lays the saved values over it. The value setters
 * write both, touching a saved entry only if it already exists, and raise m_Changed so that
 * SetPass drops cached pass state before applying. Saved colours stay in gamma space, while colour
 * properties in the sheet are in the active colour space. Loading or resetting discards the sheet,
 * so it must be derivable again from shader and saved values.
 */
#include "Runtime/Shaders/Material.h"

#include "Runtime/BaseClasses/ObjectSerialize.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Math/ColorSpaceConversion.h"
#include "Runtime/Misc/BuiltinResourceManager.h"
#include "Runtime/Shaders/ProceduralMaterial.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Utilities/LogAssert.h"

#include <algorithm>
#include <vector>

namespace
{

// Created on demand by GetDefault and cleared by the destructor, so it does not dangle once that
// material is destroyed.
Ordel::Material* s_DefaultMaterial = nullptr;

// Assigns a texture (or none) to a texture property of a built sheet.
void SetSheetTexture(ShaderLang::PropertySheet& sheet, int id, const Texture* texture)
{
    if (texture)
    {
        // The device texture goes in first because assigning one detaches the environment from any
        // texture object it followed; attaching the object before this call would be undone.
        sheet.SetTexture(id, texture->GetTextureID(), texture->GetDimension(), texture->GetDataWidth(), texture->GetDataHeight(),
                         texture->GetUVScaleX(), texture->GetUVScaleY());
        // The stage follows later mip-bias and UV-scale changes of the texture.
        if (ShaderLang::TexEnv* env = sheet.GetTexEnv(id))
            env->SetTextureObject(const_cast<Texture*>(texture));
    }
    else
    {
        // With no texture, the slot keeps the dimension the shader declared, so a cube property
        // falls back as a cube rather than as 2D. 2D is used just when the property has no
        // environment.
        const ShaderLang::TexEnv* env = sheet.GetTexEnv(id);
        sheet.SetTexture(id, 0, env ? env->GetDeclaredDimension() : kTexDim2D, 0, 0);
    }
}

// Builds the name of a companion property, for example "_MainTex" with "_ST" gives "_MainTex_ST".
// The result refers to the caller's buffer, so the next call with the same buffer overwrites it.
const std::string& SuffixedName(int id, const char* suffix, std::string& buffer)
{
    buffer = FastPropertyName::GetName(id);
    buffer += suffix;
    return buffer;
}

} // namespace

// Colour space 1 is the linear one; in any other the colour passes through unchanged. Alpha is
// coverage, not light, and is not converted.
ColorRGBAf GammaToActiveColorSpace(const ColorRGBAf& c)
{
    if (GetActiveColorSpace() != 1)
        return c;
    return ColorRGBAf(GammaToLinearSpace(c.r), GammaToLinearSpace(c.g), GammaToLinearSpace(c.b), c.a);
}

// Inverse of GammaToActiveColorSpace, used when a colour is read back from the built sheet.
ColorRGBAf ActiveToGammaColorSpace(const ColorRGBAf& c)
{
    if (GetActiveColorSpace() != 1)
        return c;
    return ColorRGBAf(LinearToGammaSpace(c.r), LinearToGammaSpace(c.g), LinearToGammaSpace(c.b), c.a);
}

namespace Ordel
{

// Property ids are handed out by interning at run time and can differ between runs, so the name is
// what gets stored. Writing turns the id into its name; reading interns the name to get the
// current id.
template<class TransferFunction>
void SavedPropertyName::Transfer(TransferFunction& transfer)
{
    std::string name;
    if (!transfer.IsReading())
        name = FastPropertyName::GetName(id);
    transfer.Transfer(name, "name");
    if (transfer.IsReading())
        id = FastPropertyName::InternName(name.c_str());
}

template<class TransferFunction>
void OrdelTexEnv::Transfer(TransferFunction& transfer)
{
    transfer.Transfer(m_Texture, "m_Texture");
    transfer.Transfer(m_Scale, "m_Scale");
    transfer.Transfer(m_Offset, "m_Offset");
}

template<class TransferFunction>
void OrdelPropertySheet::Transfer(TransferFunction& transfer)
{
    transfer.SetVersion(2);
    if (transfer.IsRemapPPtrTransfer())
    {
        // Texture references are reported from a copy: saved references are
        // never rewritten.
        TexEnvMap copy = m_TexEnvs;
        transfer.Transfer(copy, "m_TexEnvs");
    }
    else
        transfer.Transfer(m_TexEnvs, "m_TexEnvs");
    transfer.Transfer(m_Floats, "m_Floats");
    transfer.Transfer(m_Colors, "m_Colors");
}

void OrdelPropertySheet::Clear()
{
    m_TexEnvs.clear();
    m_Floats.clear();
    m_Colors.clear();
}

// Adds an entry for each default the saved maps lack. A map insert leaves an existing key alone,
// so values already set survive a change of shader when both shaders share the property name.
void OrdelPropertySheet::AddShaderDefaults(const ShaderLang::PropertySheet& defaults)
{
    for (const auto& f : defaults.GetFloatsMap())
        m_Floats.insert(std::make_pair(SavedPropertyName(f.first), f.second));

    // The "_ST" and "_TexelSize" vectors belong to their texture property.
    std::vector<int> companions;
    std::string buffer;
    for (const auto& t : defaults.GetTexEnvsMap())
    {
        companions.push_back(FastPropertyName::InternName(SuffixedName(t.first, "_ST", buffer).c_str()));
        companions.push_back(FastPropertyName::InternName(SuffixedName(t.first, "_TexelSize", buffer).c_str()));
    }
    for (const auto& v : defaults.GetVectorsMap())
    {
        // Without this skip, a texture's placement would be saved a second time as a colour and
        // could disagree with the scale and offset in its texture entry.
        if (std::find(companions.begin(), companions.end(), v.first) != companions.end())
            continue;
        m_Colors.insert(std::make_pair(SavedPropertyName(v.first), ColorRGBAf(v.second.x, v.second.y, v.second.z, v.second.w)));
    }
    for (const auto& t : defaults.GetTexEnvsMap())
    {
        OrdelTexEnv env;
        // Default placement is read out of the texture matrix: scale from the diagonal, offset
        // from the fourth column. A matrix with 2 and 3 on the diagonal and 0.5 at (0, 3) gives
        // scale (2, 3) and offset x 0.5. The texture reference itself stays unset.
        const Matrix4x4f& m = t.second.texEnv->GetMatrix();
        env.m_Scale = Vector2f(m.Get(0, 0), m.Get(1, 1));
        env.m_Offset = Vector2f(m.Get(0, 3), m.Get(1, 3));
        m_TexEnvs.insert(std::make_pair(SavedPropertyName(t.first), env));
    }
}

// Entries already present win; just the keys this sheet lacks are taken from the other.
void OrdelPropertySheet::AddMissingFrom(const OrdelPropertySheet& other)
{
    m_TexEnvs.insert(other.m_TexEnvs.begin(), other.m_TexEnvs.end());
    m_Floats.insert(other.m_Floats.begin(), other.m_Floats.end());
    m_Colors.insert(other.m_Colors.begin(), other.m_Colors.end());
}

// Walks the properties the sheet has, not the saved ones, so saved values the current shader does
// not use stay stored but are not applied.
void OrdelPropertySheet::ApplyTo(ShaderLang::PropertySheet& sheet) const
{
    // Ids are collected before any setter runs, so the loops do not iterate over a map that the
    // setters may be changing.
    std::vector<int> ids;
    for (const auto& f : sheet.GetFloatsMap())
        ids.push_back(f.first);
    for (int id : ids)
    {
        FloatMap::const_iterator it = m_Floats.find(SavedPropertyName(id));
        if (it != m_Floats.end())
            sheet.SetFloat(id, it->second);
    }

    ids.clear();
    for (const auto& v : sheet.GetVectorsMap())
        ids.push_back(v.first);
    for (int id : ids)
    {
        ColorMap::const_iterator it = m_Colors.find(SavedPropertyName(id));
        if (it == m_Colors.end())
            continue;
        // Saved colours are in gamma space, so conversion happens here on each build. Vectors that
        // are not colours hold plain data and must not be converted.
        const ColorRGBAf c = sheet.IsColorProperty(id) ? GammaToActiveColorSpace(it->second) : it->second;
        sheet.SetVector(id, c.r, c.g, c.b, c.a);
    }

    ids.clear();
    for (const auto& t : sheet.GetTexEnvsMap())
        ids.push_back(t.first);
    for (int id : ids)
    {
        TexEnvMap::const_iterator it = m_TexEnvs.find(SavedPropertyName(id));
        if (it == m_TexEnvs.end())
            continue;
        const OrdelTexEnv& saved = it->second;
        SetSheetTexture(sheet, id, saved.m_Texture.Resolve());
        sheet.SetTextureScale(id, saved.m_Scale.x, saved.m_Scale.y);
        sheet.SetTextureOffset(id, saved.m_Offset.x, saved.m_Offset.y);
        if (ShaderLang::TexEnv* env = sheet.GetTexEnv(id))
            env->SetPivot(saved.m_Centre[0], saved.m_Centre[1]);
        sheet.SetTextureRotation(id, saved.m_Angle);
    }
}

Material::Material(MemLabelId label, ObjectCreationMode mode)
    : NamedObject(label, mode)
    , m_Properties(nullptr)
    , m_Changed(false)
    , m_RenderQueue(2000)
    , m_OwnerRenderer(0)
    , m_ShaderUserNode(this)
{
}

Material::~Material()
{
    ReleaseProperties();
    m_ShaderUserNode.RemoveFromList();
    if (this == s_DefaultMaterial)
        s_DefaultMaterial = nullptr;
}

// Drops this material's reference; the sheet lives on if another holder still has one. The pointer
// is nulled so that a second call does nothing.
void Material::ReleaseProperties()
{
    if (m_Properties)
        m_Properties->Release();
    m_Properties = nullptr;
}

int Material::GetRuntimeMemorySize() const
{
    return 172 + (m_Properties ? m_Properties->GetMemoryEstimate() : 0);
}

Shader* Material::GetShader() const
{
    Shader* shader = m_Shader.Resolve();
    return shader ? shader : Shader::GetDefault();
}

// Replaces the sheet with a fresh one, so values that were written just to the old sheet, such as
// matrices, are lost.
void Material::BuildProperties()
{
    ReleaseProperties();
    // The shader is resolved here rather than through GetShader because the fallback must be told
    // apart: the material joins the user list of its own shader, not that of the default one.
    Shader* own = m_Shader.Resolve();
    Shader* shader = own ? own : Shader::GetDefault();
    ShaderLang::IntShader* parsed = shader->GetShaderLabShader();
    // The top bit marks a queue that the shader must not overwrite. For example, 0x80000BB8
    // survives this step and GetRenderQueue reports it as 3000.
    if (parsed && (m_RenderQueue & 0x80000000u) == 0)
        m_RenderQueue = parsed->GetQueue();
    m_Properties = parsed ? parsed->CreateDefaultProperties() : new ShaderLang::PropertySheet();
    m_Properties->SetOwner(this);
    m_SavedProperties.ApplyTo(*m_Properties);
    if (own)
        own->AddMaterialUser(m_ShaderUserNode);
}

const ShaderLang::PropertySheet& Material::GetProperties()
{
    EnsureProperties();
    return *m_Properties;
}

void Material::SetShader(Shader* shader)
{
    // Leaves the old shader's user list before m_Shader changes; BuildProperties then joins the
    // new shader's list.
    m_ShaderUserNode.RemoveFromList();
    if (shader)
    {
        m_Shader = PPtr<Shader>(shader);
        // Defaults are merged into the saved values first, so that later setter calls find an
        // entry to update for the new shader's properties.
        if (ShaderLang::IntShader* parsed = shader->GetShaderLabShader())
            m_SavedProperties.AddShaderDefaults(parsed->GetDefaultProperties());
        BuildProperties();
        ClearCachedPassState();
    }
    else
    {
        m_Shader = PPtr<Shader>();
        ShaderLang::IntShader* parsed = Shader::GetDefault()->GetShaderLabShader();
        if ((m_RenderQueue & 0x80000000u) == 0 && parsed)
            m_RenderQueue = parsed->GetQueue();
    }
}

void Material::Reset()
{
    Super::Reset();
    PostLoad(kPostLoadCreated);
    // Clearing has to come before the defaults are added, since AddShaderDefaults would otherwise
    // keep the old values.
    m_SavedProperties.Clear();
    Shader* shader = GetShader();
    if (shader && shader->GetShaderLabShader())
        m_SavedProperties.AddShaderDefaults(shader->GetShaderLabShader()->GetDefaultProperties());
    BuildProperties();
}

// Drops the sheet built from earlier values, so that the next build uses the loaded ones. The user
// list is left as well, because m_Shader may now refer to another shader; BuildProperties joins
// again.
void Material::PostLoad(int mode)
{
    ReleaseProperties();
    m_Changed = true;
    m_ShaderUserNode.RemoveFromList();
}

bool Material::HasProperty(int id)
{
    EnsureProperties();
    return m_Properties->HasProperty(id);
}

// The sheet is written even when no saved entry exists; such a value lasts until the sheet is next
// rebuilt.
void Material::SetFloat(int id, float value)
{
    EnsureProperties();
    OrdelPropertySheet::FloatMap::iterator it = m_SavedProperties.m_Floats.find(SavedPropertyName(id));
    if (it != m_SavedProperties.m_Floats.end())
        it->second = value;
    m_Properties->SetFloat(id, value);
    m_Changed = true;
}

void Material::SetColor(int id, const ColorRGBAf& color)
{
    EnsureProperties();
    OrdelPropertySheet::ColorMap::iterator it = m_SavedProperties.m_Colors.find(SavedPropertyName(id));
    // The saved entry takes the colour as given, in gamma space. Storing the converted one would
    // make ApplyTo convert it twice.
    if (it != m_SavedProperties.m_Colors.end())
        it->second = color;
    const ColorRGBAf c = m_Properties->IsColorProperty(id) ? GammaToActiveColorSpace(color) : color;
    m_Properties->SetVector(id, c.r, c.g, c.b, c.a);
    m_Changed = true;
}

void Material::SetColorComponent(int id, int component, float value)
{
    // The cast also rejects negative indices: -1 becomes a huge unsigned value. Such a call
    // changes nothing and leaves m_Changed alone.
    if ((unsigned)component > 3)
        return;
    EnsureProperties();
    OrdelPropertySheet::ColorMap::iterator it = m_SavedProperties.m_Colors.find(SavedPropertyName(id));
    if (it != m_SavedProperties.m_Colors.end())
        it->second.GetPtr()[component] = value;
    // Component 3 is alpha and stays unconverted, matching GammaToActiveColorSpace. The saved
    // entry above has already received the gamma value.
    if (component < 3 && m_Properties->IsColorProperty(id) && GetActiveColorSpace() == 1)
        value = GammaToLinearSpace(value);
    m_Properties->SetVectorComponent(id, component, value);
    m_Changed = true;
}

// Reads the sheet, so it also finds vectors without a saved entry, and converts colour properties
// back to the gamma values SetColor takes. An unknown id gives all zeros.
ColorRGBAf Material::GetColor(int id)
{
    EnsureProperties();
    const ShaderLang::PropertySheet::Vectors& vectors = m_Properties->GetVectorsMap();
    ShaderLang::PropertySheet::Vectors::const_iterator it = vectors.find(id);
    if (it == vectors.end())
        return ColorRGBAf(0, 0, 0, 0);
    const ColorRGBAf c(it->second.x, it->second.y, it->second.z, it->second.w);
    return m_Properties->IsColorProperty(id) ? ActiveToGammaColorSpace(c) : c;
}

// Matrices have no saved counterpart, so the value exists in the built sheet alone and is not
// serialized.
void Material::SetMatrix(int id, const Matrix4x4f& matrix)
{
    EnsureProperties();
    m_Properties->SetMatrix(id, matrix);
    m_Changed = true;
}

// Removes the value from the built sheet but keeps the saved one, which a rebuild can bring back.
// No sheet is built just to remove something from it.
void Material::RemoveBuiltFloat(int id)
{
    if (m_Properties != nullptr && m_Properties->RemoveFloat(id))
        m_Changed = true;
}

void Material::RemoveBuiltVector(int id)
{
    if (m_Properties != nullptr && m_Properties->RemoveVector(id))
        m_Changed = true;
}

void Material::RemoveBuiltMatrix(int id)
{
    if (m_Properties != nullptr && m_Properties->RemoveMatrix(id))
        m_Changed = true;
}

void Material::SetTexture(int id, Texture* texture)
{
    EnsureProperties();
    OrdelPropertySheet::TexEnvMap::iterator it = m_SavedProperties.m_TexEnvs.find(SavedPropertyName(id));
    if (it != m_SavedProperties.m_TexEnvs.end())
        it->second.m_Texture = PPtr<Texture>(texture);
    SetSheetTexture(*m_Properties, id, texture);
    m_Changed = true;
}

// Answers from the saved reference, since the sheet is given the device texture id rather than
// this reference.
Texture* Material::GetTexture(int id)
{
    EnsureProperties();
    OrdelPropertySheet::TexEnvMap::const_iterator it = m_SavedProperties.m_TexEnvs.find(SavedPropertyName(id));
    return it != m_SavedProperties.m_TexEnvs.end() ? it->second.m_Texture.Resolve() : nullptr;
}

void Material::SetTextureScale(int id, const Vector2f& scale)
{
    EnsureProperties();
    OrdelPropertySheet::TexEnvMap::iterator it = m_SavedProperties.m_TexEnvs.find(SavedPropertyName(id));
    if (it != m_SavedProperties.m_TexEnvs.end())
        it->second.m_Scale = scale;
    m_Properties->SetTextureScale(id, scale.x, scale.y);
    m_Changed = true;
}

void Material::SetTextureOffset(int id, const Vector2f& offset)
{
    EnsureProperties();
    OrdelPropertySheet::TexEnvMap::iterator it = m_SavedProperties.m_TexEnvs.find(SavedPropertyName(id));
    if (it != m_SavedProperties.m_TexEnvs.end())
        it->second.m_Offset = offset;
    m_Properties->SetTextureOffset(id, offset.x, offset.y);
    m_Changed = true;
}

// Components 0 and 1 are scale x and y, 2 and 3 are offset x and y; component 2 with 0.5 sets the
// x offset to 0.5. Other indices are ignored.
void Material::SetTextureScaleOffsetComponent(int id, int component, float value)
{
    if ((unsigned)component > 3)
        return;
    EnsureProperties();
    OrdelPropertySheet::TexEnvMap::iterator it = m_SavedProperties.m_TexEnvs.find(SavedPropertyName(id));
    if (it != m_SavedProperties.m_TexEnvs.end())
    {
        if (component < 2)
            (component == 0 ? it->second.m_Scale.x : it->second.m_Scale.y) = value;
        else
            (component == 2 ? it->second.m_Offset.x : it->second.m_Offset.y) = value;
    }
    m_Properties->SetTextureScaleOffsetComponent(id, component, value);
    m_Changed = true;
}

// The parameter is the texture's rotation in degrees, stored as m_Angle and reapplied by ApplyTo.
void Material::SetTextureEnvParameter(int id, float degrees)
{
    EnsureProperties();
    OrdelPropertySheet::TexEnvMap::iterator it = m_SavedProperties.m_TexEnvs.find(SavedPropertyName(id));
    if (it != m_SavedProperties.m_TexEnvs.end())
        it->second.m_Angle = degrees;
    m_Properties->SetTextureRotation(id, degrees);
    m_Changed = true;
}

// Counts the passes of the first subshader; a shader that has no parsed form or no subshaders
// gives 0.
int Material::GetPassCount()
{
    ShaderLang::IntShader* parsed = GetShader()->GetShaderLabShader();
    if (!parsed || parsed->GetSubShaderCount() == 0)
        return 0;
    return parsed->GetSubShader(0).GetPassCount();
}

const VertexChannelBindings* Material::SetPass(int passIndex, int subShaderIndex)
{
    Shader* shader = GetShader();
    // Setters merely raise the flag, so many edits between two draws cost one clearing here. It
    // must precede ApplyPass, or the pass could be applied with state cached from old values.
    if (m_Changed)
        ClearCachedPassState();
    EnsureProperties();
    return shader->ApplyPass(subShaderIndex, passIndex, m_Properties);
}

// Draws with another shader but this material's own sheet. Null or the material's own shader takes
// the normal SetPass route.
const VertexChannelBindings* Material::SetPassWithShader(int passIndex, Shader* shader, int subShaderIndex)
{
    if (shader == nullptr || shader == GetShader())
        return SetPass(passIndex, subShaderIndex);
    EnsureProperties();
    return shader->ApplyPass(subShaderIndex, passIndex, m_Properties);
}

int Material::GetRenderQueue()
{
    // Building the sheet can take the queue from the shader, so it must happen before the queue is
    // read. The mask removes the marker bit.
    EnsureProperties();
    return m_RenderQueue & 0x7FFFFFFF;
}

Material* Material::CreateNew(int classID)
{
    return CreateObjectFromCode<Material>(kMemMaterial);
}

// A null shader is accepted: the material then stays unnamed and is built from the default shader.
Material* Material::CreateFromShader(Shader* shader, int hideFlags)
{
    Material* material = CreateNew();
    material->SetHideFlags(hideFlags);
    if (shader)
    {
        material->SetName(shader->GetName());
        material->m_Shader = PPtr<Shader>(shader);
        if (ShaderLang::IntShader* parsed = shader->GetShaderLabShader())
            material->m_SavedProperties.AddShaderDefaults(parsed->GetDefaultProperties());
    }
    material->BuildProperties();
    return material;
}

Material* Material::CreateFromShaderText(const std::string& text, int hideFlags)
{
    Shader* shader = AllocateRuntimeInstanceID(NewObject<Shader>(kMemShader));
    shader->Reset();
    shader->SetHideFlags(hideFlags);
    shader->SetText(text);
    shader->PostLoad(kPostLoadCreated);
    return CreateFromShader(shader, hideFlags);
}

// Copies the shader and saved values, then builds a new sheet. Values held just in the source's
// sheet, such as matrices, do not carry over, unlike in InstantiateForRenderer.
Material* Material::CreateCopy(const Material& source, int hideFlags)
{
    Material* material = CreateNew();
    material->SetHideFlags(hideFlags);
    material->SetName(source.GetName());
    material->m_Shader = source.m_Shader;
    material->m_SavedProperties.AddMissingFrom(source.m_SavedProperties);
    material->BuildProperties();
    return material;
}

Material* Material::InstantiateForRenderer(Material* material, Object* renderer, bool allowInEditMode)
{
    if (!material)
        material = dynamic_pptr_cast<Material>(GetBuiltinResourceManager().GetResource(ClassID(Material), "Default-Diffuse.mat"));
    if (!material)
        return nullptr;
    const int rendererID = renderer ? renderer->GetInstanceID() : 0;
    // A material already owned by this renderer is returned as it is, so repeated calls make one
    // copy. If renderer 57 asks for a material owned by 42, it gets a copy owned by 57. With a
    // null renderer the id is 0, which matches a material without an owner.
    if (material->m_OwnerRenderer == rendererID)
        return material;
    // This reports but does not stop the call; the copy is still made.
    if (!allowInEditMode && !IsPlaying())
        ErrorStringWithInstanceID("Instantiating material due to calling renderer.material during edit mode. This will leak materials into the scene. "
                                  "You most likely want to use renderer.sharedMaterial instead.", rendererID);

    Material* copy = material->GetClassID() == ClassID(ProceduralMaterial)
        ? static_cast<ProceduralMaterial*>(material)->Clone()
        : CreateNew();
    copy->SetName((std::string(material->GetName()) + " (Instance)").c_str());
    copy->m_Shader = material->m_Shader;
    copy->m_OwnerRenderer = rendererID;
    if (material->m_Properties)
    {
        copy->ReleaseProperties();
        // The sheet is cloned rather than rebuilt to keep values that have no saved entry. The
        // clone needs its owner set to the copy. If the source has no sheet, the saved values
        // copied below supply the copy's sheet when it is built.
        copy->m_Properties = new ShaderLang::PropertySheet(*material->m_Properties);
        copy->m_Properties->SetOwner(copy);
    }
    // Copied whole, including the marker bit, so a queue fixed on the source stays fixed on the
    // copy.
    copy->m_RenderQueue = material->m_RenderQueue;
    copy->m_SavedProperties = material->m_SavedProperties;
    // BuildProperties, which normally joins the shader's user list, is not called on this path, so
    // the copy is added here.
    if (Shader* shader = copy->m_Shader.Resolve())
        shader->AddMaterialUser(copy->m_ShaderUserNode);
    return copy;
}

Material* Material::GetDefault()
{
    if (!s_DefaultMaterial)
    {
        s_DefaultMaterial = CreateNew();
        s_DefaultMaterial->SetHideFlags(kHideAndDontSave);
    }
    return s_DefaultMaterial;
}

// Only the shader reference and saved values are transferred at this level; the built sheet is
// derived from them and is not stored.
template<class TransferFunction>
void Material::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.SetVersion(3);
    transfer.Transfer(m_Shader, "m_Shader");
    transfer.Transfer(m_SavedProperties, "m_SavedProperties");
}

IMPLEMENT_CLASS(Material)
IMPLEMENT_OBJECT_SERIALIZE(Material)

} // namespace Ordel
