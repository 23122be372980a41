#pragma once

#include "Runtime/BaseClasses/NamedObject.h"
#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/GfxDevice/Types/GfxDeviceTypes.h"
#include "Runtime/GfxDevice/VertexChannelBindings.h"
#include "Runtime/Math/Color.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Math/Vector2.h"
#include "Runtime/Graphics/Texture.h"
#include "Runtime/ShaderProperties/PropertySheet.h"
#include "Runtime/Utilities/LinkedList.h"

#include <map>
#include <string>

class Shader;

// The colour space conversions of colours given to shaders: only in linear
// colour space, and never on alpha.
ColorRGBAf GammaToActiveColorSpace(const ColorRGBAf& color);
ColorRGBAf ActiveToGammaColorSpace(const ColorRGBAf& color);

namespace Ordel
{

// A property ID stored by its name; interned again when read, so that the
// IDs in a file never matter.
struct SavedPropertyName
{
    int id;

    SavedPropertyName() : id(kPropertyIDNone) {}
    explicit SavedPropertyName(int i) : id(i) {}
    bool operator<(const SavedPropertyName& o) const { return id < o.id; }
    bool operator==(const SavedPropertyName& o) const { return id == o.id; }

    static const char* GetTypeString() { return "FastPropertyName"; }
    static bool MightContainPPtr() { return false; }
    template<class TransferFunction>
    void Transfer(TransferFunction& transfer);
};

// One saved texture property.
struct OrdelTexEnv
{
    Vector2f m_Scale;
    Vector2f m_Offset;
    float m_Centre[2]; // rotation centre, run time only
    float m_Angle;     // rotation in degrees, run time only
    PPtr<Texture> m_Texture;

    OrdelTexEnv() : m_Scale(1.0f, 1.0f), m_Offset(0.0f, 0.0f), m_Centre{ 0.0f, 0.0f }, m_Angle(0.0f) {}
    static const char* GetTypeString() { return "OrdelTexEnv"; }
    template<class TransferFunction>
    void Transfer(TransferFunction& transfer);
};

// The saved property values of a material; they survive shader changes.
class OrdelPropertySheet
{
public:
    typedef std::map<SavedPropertyName, OrdelTexEnv> TexEnvMap;
    typedef std::map<SavedPropertyName, float> FloatMap;
    typedef std::map<SavedPropertyName, ColorRGBAf> ColorMap;

    static const char* GetTypeString() { return "OrdelPropertySheet"; }
    template<class TransferFunction>
    void Transfer(TransferFunction& transfer);

    // Adds the shader's declared properties that are missing, with their defaults.
    void AddShaderDefaults(const ShaderLang::PropertySheet& defaults);
    // Adds the entries of another sheet that are missing here.
    void AddMissingFrom(const OrdelPropertySheet& other);
    // Writes the saved values into a built sheet for the properties both have.
    void ApplyTo(ShaderLang::PropertySheet& sheet) const;
    void Clear();

    TexEnvMap m_TexEnvs;
    FloatMap m_Floats;
    ColorMap m_Colors;
};

// A shader reference plus the values of that shader's properties (class 21).
class Material : public NamedObject
{
    REGISTER_DERIVED_CLASS(Material, NamedObject)
    DECLARE_OBJECT_SERIALIZE(Material)

    Material(MemLabelId label, ObjectCreationMode mode);
    ~Material() override;

    void PostLoad(int mode) override;
    void Reset() override;
    int GetRuntimeMemorySize() const override;

    // The shader, or the default shader when it is missing.
    Shader* GetShader() const;
    void SetShader(Shader* shader);
    int GetShaderInstanceID() const { return m_Shader.GetInstanceID(); }

    bool HasProperty(int id);
    void SetFloat(int id, float value);
    void SetColor(int id, const ColorRGBAf& color);
    void SetColorComponent(int id, int component, float value);
    ColorRGBAf GetColor(int id);
    void SetMatrix(int id, const Matrix4x4f& matrix);
    // Drop an entry of the built sheet only (a value set for a while and
    // taken back); the saved properties stay as they are.
    void RemoveBuiltFloat(int id);
    void RemoveBuiltVector(int id);
    void RemoveBuiltMatrix(int id);
    // Null clears the texture.
    void SetTexture(int id, Texture* texture);
    // The saved texture; null without a saved entry.
    Texture* GetTexture(int id);
    void SetTextureScale(int id, const Vector2f& scale);
    void SetTextureOffset(int id, const Vector2f& offset);
    void SetTextureScaleOffsetComponent(int id, int component, float value);
    void SetTextureEnvParameter(int id, float degrees);

    int GetPassCount();
    const VertexChannelBindings* SetPass(int passIndex, int subShaderIndex = 0);
    const VertexChannelBindings* SetPassWithShader(int passIndex, Shader* shader, int subShaderIndex);

    int GetRenderQueue();
    int GetRawRenderQueue() const { return m_RenderQueue; }
    void SetRawRenderQueue(int queue) { m_RenderQueue = queue; }

    // The built sheet (built when missing).
    const ShaderLang::PropertySheet& GetProperties();
    bool HasBuiltProperties() const { return m_Properties != nullptr; }
    OrdelPropertySheet& GetSavedProperties() { return m_SavedProperties; }
    int GetOwnerRenderer() const { return m_OwnerRenderer; }
    bool IsChanged() const { return m_Changed; }
    ListNode<Material>& GetShaderUserNode() { return m_ShaderUserNode; }

    void BuildProperties();
    void ClearCachedPassState() { m_Changed = false; }

    static Material* CreateNew(int classID = 21);
    static Material* CreateFromShader(Shader* shader, int hideFlags);
    static Material* CreateFromShaderText(const std::string& text, int hideFlags);
    static Material* CreateCopy(const Material& source, int hideFlags);
    // The renderer's own copy of a material ("renderer.material"); renderer
    // may be null. A null material stands for "Default-Diffuse.mat".
    static Material* InstantiateForRenderer(Material* material, Object* renderer, bool allowInEditMode);
    static Material* GetDefault();

protected:
    void EnsureProperties()
    {
        if (!m_Properties)
            BuildProperties();
    }
    void ReleaseProperties();

    PPtr<Shader> m_Shader;
    ShaderLang::PropertySheet* m_Properties;
    bool m_Changed;
    int m_RenderQueue; // bit 31: fixed, not refreshed from the shader
    int m_OwnerRenderer;
    OrdelPropertySheet m_SavedProperties;
    ListNode<Material> m_ShaderUserNode;
};

} // namespace Ordel
