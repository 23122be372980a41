#pragma once

#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/BaseClasses/PPtr.h"

#include <map>
#include <string>

class Shader;

// Shader references and their names, with an index by name. Only the
// reference-to-name map is stored; the index is rebuilt after every read.
class NameToObjectMap
{
public:
    typedef std::map<PPtr<Shader>, std::string> ObjectToName;
    typedef std::multimap<std::string, PPtr<Shader>> NameToObject;

    static const char* GetTypeString() { return "NameToObjectMap"; }
    template<class TransferFunction>
    void Transfer(TransferFunction& transfer);

    // The last visible shader of that name, or the first hidden one when all
    // of that name are hidden (hide flags 13); loads shaders as needed.
    Shader* Find(const std::string& name) const;
    // Enters a reference under a name (the data builder authors the map this
    // way); a reference entered before keeps its first name.
    void Add(PPtr<Shader> shader, const std::string& name);
    // Forgets a shader; true when the map changed.
    bool Remove(int instanceID);
    void RebuildNameIndex();

    const ObjectToName& GetObjectToName() const { return m_ObjectToName; }

private:
    ObjectToName m_ObjectToName;
    NameToObject m_NameToObject;
};

// The global manager that finds shaders by name (class 94, manager slot 4).
class ScriptMapper : public GlobalGameManager
{
    REGISTER_DERIVED_CLASS(ScriptMapper, GlobalGameManager)
    DECLARE_OBJECT_SERIALIZE(ScriptMapper)

    ScriptMapper(MemLabelId label, ObjectCreationMode mode) : GlobalGameManager(label, mode) {}

    // By exact name, then by the current name of a renamed built-in shader.
    Shader* FindShader(const std::string& name) const;
    void RemoveShader(Shader* shader);
    void AddShader(Shader* shader, const std::string& name) { m_Shaders.Add(PPtr<Shader>(shader), name); }
    // The map holds no shader alive.
    bool ShouldIgnoreInGarbageDependencyTracking() override { return true; }

    const NameToObjectMap& GetShaders() const { return m_Shaders; }

private:
    NameToObjectMap m_Shaders;
};

// Null when no ScriptMapper is loaded.
ScriptMapper* ScriptMapperInstance();
