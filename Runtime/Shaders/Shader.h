#pragma once

#include "Runtime/Shaders/ShaderLabRuntime.h"
#include "Runtime/Shaders/TextAsset.h"
#include "Runtime/Utilities/LinkedList.h"

#include <memory>
#include <string>
#include <vector>

namespace Ordel
{
class Material;
}

// A shader asset (class 48): a text asset whose text is a ShaderLang shader.
// The text is parsed into a runtime shader when it is loaded or changed. A
// text that does not parse, or of which nothing runs here, leaves the shader
// on the shared error shader, which draws magenta.
class Shader : public TextAsset
{
    REGISTER_DERIVED_CLASS(Shader, TextAsset)
    DECLARE_OBJECT_SERIALIZE(Shader)

    Shader(MemLabelId label, ObjectCreationMode mode);
    ~Shader() override;

    void PostLoad(int mode) override;
    void PostLoadThreaded() override;
    const char* GetName() const override { return m_DeclaredName.c_str(); }
    bool SetText(const std::string& text) override;
    const std::string& GetDeclaredName() const override { return m_DeclaredName; }

    void Parse(const char* text, size_t length);
    void ResolveSpecialPasses();
    // The first pass, over all sub-shaders, whose light mode tag names the
    // pass type (0 "ALWAYS" .. 9 "SHADOWCOLLECTOR"), ignoring case.
    static ShaderLang::Pass* FindPassWithLightMode(ShaderLang::IntShader* shader, int passType);

    bool IsSupported() const { return m_Shader != nullptr && m_Shader != s_ErrorShader; }
    // A shader loaded but not yet used waits to be parsed; this parses it now
    // (main thread), so that what it can run on the device is known.
    void ParseIfWaiting();
    int GetSubShaderWithTagValue(int tagID, int valueID) const;
    void AddMaterialUser(ListNode<Ordel::Material>& node) { m_MaterialUsers.PushBack(node); }
    List<Ordel::Material>& GetMaterialUsers() { return m_MaterialUsers; }
    // Makes a pass current with the sheet; null (draw nothing) for indexes
    // that name no pass.
    const VertexChannelBindings* ApplyPass(int subShaderIndex, int passIndex, const ShaderLang::PropertySheet* props);

    ShaderLang::IntShader* GetShaderLabShader() const { return m_Shader; }
    ShaderLang::Pass* GetShadowCasterPass() const { return m_ShadowCasterPass; }
    ShaderLang::Pass* GetShadowCollectorPass() const { return m_ShadowCollectorPass; }
    bool NeedsParse() const { return m_NeedsParse; }

    // The shader materials without a shader use: empty text, the error shader.
    static Shader* GetDefault();
    static void SetGlobalMaximumLOD(int lod);
    static int GetGlobalMaximumLOD();
    // After a device reload: every shader parsed again (the default shader excepted).
    static void UnloadAll(std::vector<int>* outShaderIDs = nullptr);
    static void ReloadAll();
    // Engine shutdown: deletes the error shader and ShaderLang's global state.
    static void CleanupErrorShader();
    static ShaderLang::IntShader* GetErrorShader() { return s_ErrorShader; }
    // Class start-up: interns the property names of the terrain, tree and
    // grass shaders in their fixed order.
    static void InitializeClass();

private:
    static void CreateErrorShader();
    // Drops the runtime shader in use (deleting it when it is this shader's own).
    void ReleaseRuntimeShader();

    // The runtime shader in use: the parsed one or the shared error shader,
    // which no shader owns.
    ShaderLang::IntShader* m_Shader;
    std::unique_ptr<ShaderLang::IntShader> m_OwnShader;
    ShaderLang::Pass* m_ShadowCasterPass;
    ShaderLang::Pass* m_ShadowCollectorPass;
    List<Ordel::Material> m_MaterialUsers;
    std::string m_DeclaredName;
    bool m_NeedsParse;
    // The text in m_Script has been parsed: the post-load after SetText (a
    // material made from text) does not parse, and report, it again.
    bool m_TextParsed;

    static ShaderLang::IntShader* s_ErrorShader;
    static Shader* s_DefaultShader;
};

// Deepest chain of waiting shaders parsed one inside another by lookups.
enum { kMaxNestedShaderParses = 32 };

// The text the error shader is parsed from.
extern const char* const kDefaultShaderText;
