/*
 * Turns shader text into runtime shaders and manages their lifetime. Parse builds the runtime
 * shader, which the Shader owns through m_OwnShader, while m_Shader points at what is in use: that
 * one, the shared error shader, or null while parsing or waiting. ResolveSpecialPasses must follow
 * a change of m_Shader, because the cached shadow passes point into it. A shader marked
 * m_NeedsParse is parsed by PostLoad or earlier, when another shader's text looks it up by name.
 * Static functions unload, reload and clean up across all loaded shaders.
 */
#include "Runtime/Shaders/Shader.h"

#include "External/shaderlang/ShaderLangParser.h"
#include "Runtime/BaseClasses/ObjectSerialize.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/ScriptMapper.h"
#include "Runtime/ShaderProperties/ShaderKeywords.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/Word.h"

#include <cstring>

// The literals join into one text. Its single pass outputs a constant magenta and culls nothing,
// so it shows from both sides.
const char* const kDefaultShaderText =
    "Shader \"Default\" {"
    "\t"
    "SubShader { Tags { \"ForceSupported\" = \"True\" } Pass{ Cull Off SetTexture[_Dummy] { constantColor (1,0,1,1) combine constant }}}"
    "\t \n"
    "}";

// Shared by the Shader objects that have no usable runtime shader of their own; only
// CleanupErrorShader deletes it.
ShaderLang::IntShader* Shader::s_ErrorShader = nullptr;
Shader* Shader::s_DefaultShader = nullptr;

namespace
{

int CurrentRendererKind()
{
    return IsGfxDevice() ? (int)GetGfxDevice().GetRenderer() : -1;
}

// Parses a text into a runtime shader; null without a device.
ShaderLang::IntShader* ParseText(const char* text, size_t length, ShaderLang::ShaderErrors& errors)
{
    if (!IsGfxDevice())
        return nullptr;
    std::unique_ptr<ShaderLang::ParserShader> parsed;
    return ShaderLang::ParseShaderAndCreate(text, length, parsed, errors, CurrentRendererKind());
}

} // namespace

// Does its work once. Without a device it returns with the pointer still null, and the next Shader
// constructed tries again.
void Shader::CreateErrorShader()
{
    if (s_ErrorShader || !IsGfxDevice())
        return;
    ShaderLang::Initialize();
    // Parsing changes the global current shader name, and this can run while another shader is
    // being parsed, so the name is put back afterwards.
    const std::string savedName = ShaderLang::GetCurrentShaderName();
    ShaderLang::ShaderErrors errors;
    s_ErrorShader = ParseText(kDefaultShaderText, strlen(kDefaultShaderText), errors);
    ShaderLang::SetCurrentShaderName(savedName);
    if (!errors.IsEmpty())
        ErrorString("Default Shader has errors! Something is wrong.");
}

Shader::Shader(MemLabelId label, ObjectCreationMode mode)
    : TextAsset(label, mode)
    , m_Shader(nullptr)
    , m_ShadowCasterPass(nullptr)
    , m_ShadowCollectorPass(nullptr)
    , m_NeedsParse(false)
    , m_TextParsed(false)
{
    CreateErrorShader();
    // Until its text is parsed, a new shader uses the error shader, which is null when there is no
    // device.
    m_Shader = s_ErrorShader;
    // Resolving calls PostLoad on the shared error shader, so an object created off the main
    // thread leaves that to its own PostLoad.
    if (mode != kCreateObjectFromNonMainThread)
        ResolveSpecialPasses();
}

Shader::~Shader()
{
    ReleaseRuntimeShader();
    // A persistent shader keeps its entry in the name map, where the reference can be resolved
    // again later.
    if (!IsPersistent())
        if (ScriptMapper* mapper = ScriptMapperInstance())
            mapper->RemoveShader(this);
    m_MaterialUsers.Clear();
    if (this == s_DefaultShader)
        s_DefaultShader = nullptr;
}

void Shader::Parse(const char* text, size_t length)
{
    // Cleared before parsing starts, because FindShaderLangShader would parse a shader that is
    // still marked as waiting.
    m_NeedsParse = false;
    // Null while parsing: a text that names itself as fallback or UsePass
    // source finds nothing instead of parsing itself again.
    ReleaseRuntimeShader();

    // Set even if parsing then fails, so that PostLoad does not repeat the attempt on the same
    // text.
    m_TextParsed = true;
    ShaderLang::ShaderErrors errors;
    ShaderLang::IntShader* result = ParseText(text, length, errors);
    // Read straight after parsing, while the global name is still the one this text left there.
    m_DeclaredName = ShaderLang::GetCurrentShaderName();

    // Without fixed function support, a shader whose first subshader is shadow-only gets the error
    // shader's first pass in front. The count checks come before the index 0 accesses they
    // protect.
    if (!gGraphicsCaps.hasFixedFunction && result && s_ErrorShader && result->GetSubShaderCount() > 0 &&
        result->GetSubShader(0).IsShadowOnly() && s_ErrorShader->GetSubShaderCount() > 0 &&
        s_ErrorShader->GetSubShader(0).GetTotalPassCount() > 0)
    {
        ConsolePrintf("Unsupported: %s\n", m_DeclaredName.c_str());
        result->GetSubShader(0).InsertPassFirst(s_ErrorShader->GetSubShader(0).GetPass(0));
    }
    // Takes ownership before result may be replaced by the error shader, so the shared object
    // never ends up in m_OwnShader.
    m_OwnShader.reset(result);
    if (!result)
    {
        ConsolePrintf("Unsupported: %s\n", m_DeclaredName.c_str());
        result = s_ErrorShader;
    }
    m_Shader = result;
}

// Parses on demand, possibly in the middle of another shader's parse, hence the saved name. It
// resolves the passes too, since PostLoad may not have run yet.
void Shader::ParseIfWaiting()
{
    if (!m_NeedsParse)
        return;
    const std::string saved = ShaderLang::GetCurrentShaderName();
    Parse(m_Script.data(), m_Script.size());
    ResolveSpecialPasses();
    ShaderLang::SetCurrentShaderName(saved);
}

void Shader::ReleaseRuntimeShader()
{
    // The raw pointers are cleared before the object they may point into is destroyed. An error
    // shader in use is only let go, as m_OwnShader does not hold it.
    m_Shader = nullptr;
    m_ShadowCasterPass = m_ShadowCollectorPass = nullptr;
    m_OwnShader.reset();
}

// Returns the first match in subshader order, then pass order; null for a null shader or no match.
ShaderLang::Pass* Shader::FindPassWithLightMode(ShaderLang::IntShader* shader, int passType)
{
    const int kLightModeTag = ShaderLang::GetTagID("LIGHTMODE");
    if (!shader)
        return nullptr;
    const char* wanted = ShaderLang::GetLightModeName(passType);
    for (int s = 0; s < shader->GetSubShaderCount(); ++s)
    {
        ShaderLang::SubShader& sub = shader->GetSubShader(s);
        for (int p = 0; p < sub.GetTotalPassCount(); ++p)
        {
            // Negative values are skipped before the name lookup. Names are compared without
            // regard to case, so tags spelled differently still match.
            const int value = sub.GetPass(p)->GetTagValue(kLightModeTag);
            if (value >= 0 && StrICmp(ShaderLang::GetTagName(value), wanted) == 0)
                return sub.GetPass(p);
        }
    }
    return nullptr;
}

void Shader::ResolveSpecialPasses()
{
    // PostLoad comes first, so the search below sees the shader as PostLoad leaves it. With a null
    // m_Shader both passes become null.
    if (m_Shader)
        m_Shader->PostLoad();
    m_ShadowCasterPass = FindPassWithLightMode(m_Shader, ShaderLang::kLightModeShadowCaster);
    m_ShadowCollectorPass = FindPassWithLightMode(m_Shader, ShaderLang::kLightModeShadowCollector);
}

void Shader::PostLoadThreaded()
{
    // Still on the constructor's error shader, so the text has not been parsed. Marking it as
    // waiting lets a lookup by name parse it before its own PostLoad runs. Without a device both
    // pointers are null, and the shader is marked as well.
    if (m_Shader == s_ErrorShader)
    {
        m_Shader = nullptr;
        m_ShadowCasterPass = m_ShadowCollectorPass = nullptr;
        m_NeedsParse = true;
    }
}

void Shader::PostLoad(int mode)
{
    // A shader already parsed through a lookup by name has m_TextParsed set and m_NeedsParse
    // clear, and is not parsed twice. A fresh read clears m_TextParsed and so forces a parse.
    if (!m_TextParsed || m_NeedsParse)
        Parse(m_Script.data(), m_Script.size());
    ResolveSpecialPasses();
}

bool Shader::SetText(const std::string& text)
{
    m_Script = text;
    m_ShadowCasterPass = m_ShadowCollectorPass = nullptr;
    Parse(m_Script.data(), m_Script.size());
    ResolveSpecialPasses();
    return IsSupported();
}

// Gives the index of the first subshader whose tag has exactly this value, or -1 when there is
// none or no runtime shader.
int Shader::GetSubShaderWithTagValue(int tagID, int valueID) const
{
    if (!m_Shader)
        return -1;
    for (int i = 0; i < m_Shader->GetSubShaderCount(); ++i)
    {
        const ShaderLang::TagMap& tags = m_Shader->GetSubShader(i).GetTags();
        ShaderLang::TagMap::const_iterator it = tags.find(tagID);
        if (it != tags.end() && it->second == valueID)
            return i;
    }
    return -1;
}

// Indices outside the runtime shader give null instead of an access: with two subshaders, 0 and 1
// pass and 2 does not.
const VertexChannelBindings* Shader::ApplyPass(int subShaderIndex, int passIndex, const ShaderLang::PropertySheet* props)
{
    if (!m_Shader || subShaderIndex < 0 || subShaderIndex >= m_Shader->GetSubShaderCount())
        return nullptr;
    ShaderLang::SubShader& sub = m_Shader->GetSubShader(subShaderIndex);
    if (passIndex < 0 || passIndex >= sub.GetTotalPassCount())
        return nullptr;
    return sub.GetPass(passIndex)->ApplyPass(props);
}

Shader* Shader::GetDefault()
{
    if (!s_DefaultShader)
    {
        s_DefaultShader = AllocateRuntimeInstanceID(NewObject<Shader>(kMemShader));
        s_DefaultShader->Reset();
        // Assigned directly, without m_OwnShader, so destroying the default shader leaves the
        // error shader alive.
        s_DefaultShader->m_Shader = s_ErrorShader;
        s_DefaultShader->ResolveSpecialPasses();
        s_DefaultShader->SetHideFlags(kHideAndDontSave);
    }
    return s_DefaultShader;
}

int Shader::GetGlobalMaximumLOD()
{
    return ShaderLang::GetGlobalMaximumShaderLOD();
}

void Shader::SetGlobalMaximumLOD(int lod)
{
    // An unchanged limit returns early and spares the walk over all loaded shaders.
    if (lod == ShaderLang::GetGlobalMaximumShaderLOD())
        return;
    ShaderLang::SetGlobalMaximumShaderLOD(lod);
    std::vector<Object*> shaders;
    Object::FindAllDerivedObjects(ClassID(Shader), &shaders);
    for (Object* object : shaders)
    {
        Shader& shader = *static_cast<Shader*>(object);
        if (!shader.m_Shader)
            continue;
        shader.m_Shader->PostLoad();
        for (ListNode<Ordel::Material>& node : shader.m_MaterialUsers)
        {
            Ordel::Material& material = *node.GetData();
            if ((material.GetRawRenderQueue() & 0x80000000u) == 0)
                material.SetRawRenderQueue((int)((unsigned)shader.m_Shader->GetQueue() | 0x80000000u));
        }
    }
}

void Shader::UnloadAll(std::vector<int>* outShaderIDs)
{
    std::vector<Object*> shaders;
    Object::FindAllDerivedObjects(ClassID(Shader), &shaders);
    for (Object* object : shaders)
    {
        Shader& shader = *static_cast<Shader*>(object);
        // The ID is recorded before the skip below, so ReloadAll also retries shaders whose text
        // failed to parse and that use the error shader.
        if (outShaderIDs)
            outShaderIDs->push_back(shader.GetInstanceID());
        for (ListNode<Ordel::Material>& node : shader.m_MaterialUsers)
            node.GetData()->ClearCachedPassState();
        // The second test matters when no error shader exists: a null m_Shader would equal it, and
        // the shader would not be marked for parsing.
        if (shader.m_Shader == s_ErrorShader && s_ErrorShader)
            continue;
        shader.ReleaseRuntimeShader();
        shader.m_NeedsParse = true;
    }
}

void Shader::ReloadAll()
{
    std::vector<int> ids;
    UnloadAll(&ids);
    for (int id : ids)
    {
        // Looked up again by ID, because a shader may no longer be loaded by the time its turn
        // comes. The default shader is passed over, since it shows the error shader and has no
        // text of its own.
        Shader* shader = dynamic_pptr_cast<Shader>(Object::FindLoadedObject(id));
        if (!shader || shader == s_DefaultShader)
            continue;
        shader->Parse(shader->m_Script.data(), shader->m_Script.size());
        shader->ResolveSpecialPasses();
    }
}

void Shader::CleanupErrorShader()
{
    // The default shader points at the error shader; it goes first so that
    // nothing is left pointing at freed memory.
    if (s_DefaultShader)
    {
        s_DefaultShader->m_Shader = nullptr;
        DestroySingleObject(s_DefaultShader);
        s_DefaultShader = nullptr;
    }
    // Shaders that still use the error shader (their text did not parse) let
    // go of it: they never own it, and none may keep pointing at it.
    if (s_ErrorShader)
    {
        std::vector<Object*> shaders;
        Object::FindAllDerivedObjects(ClassID(Shader), &shaders);
        for (Object* object : shaders)
        {
            Shader& shader = *static_cast<Shader*>(object);
            if (shader.m_Shader == s_ErrorShader)
            {
                shader.ReleaseRuntimeShader();
                // Marked as waiting, so a later PostLoad or lookup by name parses the text again.
                shader.m_NeedsParse = true;
            }
        }
    }
    delete s_ErrorShader;
    s_ErrorShader = nullptr;
    ShaderLang::Cleanup();
    CleanupShaderKeywords();
}

template<class TransferFunction>
void Shader::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    // The read may have replaced the text, so the earlier parse no longer counts.
    if (transfer.IsReading())
        m_TextParsed = false;
    if (transfer.IsRemapPPtrTransfer() && m_Shader && !m_NeedsParse)
    {
        // Reported so that the shaders this one builds on are found and kept;
        // both are copies, so remapping never changes the shader.
        std::vector<PPtr<Shader>> used;
        for (int id : m_Shader->GetUsedShaders())
            used.push_back(PPtr<Shader>::FromInstanceID(id));
        transfer.Transfer(used, "usedScriptsPPtrHack", kHideInEditorMask);
        if (!m_Shader->GetFallbackName().empty())
        {
            ScriptMapper* mapper = ScriptMapperInstance();
            PPtr<Shader> fallback(mapper ? mapper->FindShader(m_Shader->GetFallbackName()) : nullptr);
            transfer.Transfer(fallback, "m_Fallback", kHideInEditorMask);
        }
    }
}

namespace ShaderLang
{

// Lets a text being parsed reach another shader by name. The lookup may load and parse that
// shader, which is why the current name is saved around it. The reported ID is 0 whenever null is
// returned for a shader not found or nested too deep.
IntShader* FindShaderLangShader(const std::string& name, int* outInstanceID)
{
    std::string saved = GetCurrentShaderName();
    ScriptMapper* mapper = ScriptMapperInstance();
    Shader* shader = mapper ? mapper->FindShader(name) : nullptr;
    SetCurrentShaderName(saved);
    if (!shader)
    {
        if (outInstanceID)
            *outInstanceID = 0;
        return nullptr;
    }
    if (shader->NeedsParse())
    {
        // Each waiting shader in a chain of fallbacks parses inside the one
        // before it; data can make that chain arbitrarily long, so the
        // nesting is bounded and a shader beyond it counts as not found.
        static int s_NestedParses = 0;
        // The counter covers only parses started here, not the outermost one. With a limit of 2, a
        // third parse nested in two others would be refused.
        if (s_NestedParses >= kMaxNestedShaderParses)
        {
            if (outInstanceID)
                *outInstanceID = 0;
            return nullptr;
        }
        ++s_NestedParses;
        shader->ParseIfWaiting();
        --s_NestedParses;
    }
    if (outInstanceID)
        *outInstanceID = shader->GetInstanceID();
    return shader->GetShaderLabShader();
}

} // namespace ShaderLang

void Shader::InitializeClass()
{
    static const char* const kNames[] = {
        "_MainTex",
        "_Cutoff", "_MainTex", "_maxDistanceSqr", "_CameraPosition", "_WaveAndDistance", "_WavingTint", "_CameraRight", "_CameraUp",
        "_MainTex", "_Control",
        "_Wind",
        "_TerrainTreeLightDirections0", "_TerrainTreeLightDirections1", "_TerrainTreeLightDirections2", "_TerrainTreeLightDirections3",
        "_TerrainTreeLightColors0", "_TerrainTreeLightColors1", "_TerrainTreeLightColors2", "_TerrainTreeLightColors3",
    };
    // Gives these names their property IDs at class setup, in list order; a repeated name such as
    // _MainTex gets the ID it already has.
    for (const char* name : kNames)
        FastPropertyName::InternName(name);
    // A device that lost its context parses every shader again.
    SetShaderReloadHook(&Shader::ReloadAll);
}

IMPLEMENT_CLASS_INIT_ONLY(Shader)
IMPLEMENT_OBJECT_SERIALIZE(Shader)
