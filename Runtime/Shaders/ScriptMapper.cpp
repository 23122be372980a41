/*
 * Finds shaders by name, including built-in ones asked for by a former name. NameToObjectMap keeps
 * two views of the same entries: the reference-to-name map, which is serialized, and a name index
 * derived from it, which allows several shaders per name. Adding, removing and reading update
 * both, so code that changes one must change the other. ScriptMapper wraps the map as a global
 * manager and tries the exact name before the table of renamed shaders.
 */
#include "Runtime/Shaders/ScriptMapper.h"

#include "Runtime/BaseClasses/ObjectSerialize.h"
#include "Runtime/Shaders/Shader.h"

#include <cstring>

namespace
{

// Built-in shaders that were renamed: former name, current name.
const char* const kFormerShaderNames[][2] = {
    { " VertexLit", "VertexLit" },
    { " Diffuse", "Diffuse" },
    { " Glossy", "Specular" },
    { " Bumped", "Bumped Diffuse" },
    { " BumpedSpecular", "Bumped Specular" },
    { "ParallaxBump/Diffuse", "Parallax Diffuse" },
    { "ParallaxBump/Specular", "Parallax Specular" },
    { "Alpha/VertexLit", "Transparent/VertexLit" },
    { "Alpha/Diffuse", "Transparent/Diffuse" },
    { "Alpha/Glossy", "Transparent/Specular" },
    { "Alpha/Bumped", "Transparent/Bumped Diffuse" },
    { "Alpha/BumpedSpecular", "Transparent/Bumped Specular" },
    { "ParallaxBump/AlphaDiffuse", "Transparent/Parallax Diffuse" },
    { "ParallaxBump/AlphaSpecular", "Transparent/Parallax Specular" },
    { "Reflective/Glossy", "Reflective/Specular" },
    { "Reflective/Bumped", "Reflective/Bumped Diffuse" },
    { "Reflective/BumpedSpecular", "Reflective/Bumped Specular" },
    { "ParallaxBump/ReflectDiffuse", "Reflective/Parallax Diffuse" },
    { "ParallaxBump/ReflectSpecular", "Reflective/Parallax Specular" },
    { "Lightmapped/Glossy", "Legacy Shaders/Lightmapped/Specular" },
    { "Lightmapped/Bumped", "Legacy Shaders/Lightmapped/Bumped Diffuse" },
    { "Lightmapped/BumpedSpecular", "Legacy Shaders/Lightmapped/Bumped Specular" },
    { "Lightmapped/VertexLit", "Legacy Shaders/Lightmapped/VertexLit" },
    { "Lightmapped/Diffuse", "Legacy Shaders/Lightmapped/Diffuse" },
    { "Lightmapped/Specular", "Legacy Shaders/Lightmapped/Specular" },
    { "Lightmapped/Bumped Diffuse", "Legacy Shaders/Lightmapped/Bumped Diffuse" },
    { "Lightmapped/Bumped Specular", "Legacy Shaders/Lightmapped/Bumped Specular" },
    { "Diffuse Fast", "Legacy Shaders/Diffuse Fast" },
    { "Self-Illumin/Glossy", "Self-Illumin/Specular" },
    { "Self-Illumin/Bumped", "Self-Illumin/Bumped Diffuse" },
    { "Self-Illumin/BumpedSpecular", "Self-Illumin/Bumped Specular" },
    { "ParallaxBump/IlluminDiffuse", "Self-Illumin/Parallax Diffuse" },
    { "ParallaxBump/IlluminSpecular", "Self-Illumin/Parallax Specular" },
    { " DiffuseDetail", "Diffuse Detail" },
    { " Diffuse (fast)", "Legacy Shaders/Diffuse Fast" },
    { " Decal", "Decal" },
};

} // namespace

template<class TransferFunction>
void NameToObjectMap::Transfer(TransferFunction& transfer)
{
    if (transfer.IsRemapPPtrTransfer())
    {
        // References are reported, never rewritten.
        ObjectToName copy = m_ObjectToName;
        // A key rewritten in the real map would no longer match its entry in the name index, which
        // is not rebuilt on this path.
        transfer.Transfer(copy, "m_ObjectToName");
        return;
    }
    transfer.Transfer(m_ObjectToName, "m_ObjectToName");
    if (transfer.IsReading())
        RebuildNameIndex();
}

// Walks the entries of that name in index order. With hidden A, visible B, visible C and hidden D,
// the result goes from A to B to C and stays C. References that resolve to null are passed over,
// so the result is null when none resolves.
Shader* NameToObjectMap::Find(const std::string& name) const
{
    Shader* result = nullptr;
    std::pair<NameToObject::const_iterator, NameToObject::const_iterator> range = m_NameToObject.equal_range(name);
    for (NameToObject::const_iterator it = range.first; it != range.second; ++it)
    {
        Shader* shader = it->second.Resolve();
        if (shader == nullptr)
            continue;
        // Every bit of the mask must be set; a shader with only some of them counts as visible.
        const bool hidden = (shader->GetHideFlags() & kHideAndDontSave) == kHideAndDontSave;
        if (!hidden || result == nullptr)
            result = shader;
    }
    return result;
}

void NameToObjectMap::Add(PPtr<Shader> shader, const std::string& name)
{
    // The map's insert decides: it fails for a known reference, and the index then gets no second
    // entry.
    if (m_ObjectToName.insert(std::make_pair(shader, name)).second)
        m_NameToObject.insert(std::make_pair(name, shader));
}

bool NameToObjectMap::Remove(int instanceID)
{
    // The index is keyed by name, so finding an instance ID takes a full scan. The loop continues
    // from the iterator erase returns, because the erased one is invalid.
    for (NameToObject::iterator it = m_NameToObject.begin(); it != m_NameToObject.end();)
    {
        if (it->second.GetInstanceID() == instanceID)
            it = m_NameToObject.erase(it);
        else
            ++it;
    }
    return m_ObjectToName.erase(PPtr<Shader>::FromInstanceID(instanceID)) != 0;
}

void NameToObjectMap::RebuildNameIndex()
{
    // Without the clear, a second read would add the entries to the multimap again.
    m_NameToObject.clear();
    for (ObjectToName::const_iterator it = m_ObjectToName.begin(); it != m_ObjectToName.end(); ++it)
        m_NameToObject.insert(std::make_pair(it->second, it->first));
}

Shader* ScriptMapper::FindShader(const std::string& name) const
{
    if (Shader* shader = m_Shaders.Find(name))
        return shader;
    // Reached only when the exact name finds nothing, so a shader that really bears a former name
    // wins. The table is applied once, not as a chain: "Lightmapped/Glossy" leads straight to
    // "Legacy Shaders/Lightmapped/Specular".
    for (const auto& entry : kFormerShaderNames)
        if (name == entry[0])
            return m_Shaders.Find(entry[1]);
    return nullptr;
}

void ScriptMapper::RemoveShader(Shader* shader)
{
    m_Shaders.Remove(shader ? shader->GetInstanceID() : 0);
}

template<class TransferFunction>
void ScriptMapper::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_Shaders, "m_Shaders");
}

ScriptMapper* ScriptMapperInstance()
{
    return static_cast<ScriptMapper*>(GetGlobalManagerPtr(ManagerContext::kScriptMapper));
}

IMPLEMENT_CLASS(ScriptMapper)
IMPLEMENT_OBJECT_SERIALIZE(ScriptMapper)
