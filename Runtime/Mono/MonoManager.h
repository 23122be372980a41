#pragma once

// The script manager: a global game manager in slot 5 that loads the script
// assemblies named by its record when the first data file's managers load,
// builds the class table and the common handles, and offers them to the rest
// of the scripting bridge. Only one exists, and assemblies load once.

#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/Mono/CommonScriptingClasses.h"
#include "Runtime/Mono/MonoIncludes.h"

#include <set>
#include <string>
#include <vector>

class MonoScript;

// The part of the script manager that does not depend on the runtime: the
// script assets, the common handles and the class table.
class ScriptingManager : public GlobalGameManager
{
public:
    ScriptingManager(MemLabelId label, ObjectCreationMode mode);
    ~ScriptingManager() override;

    virtual void RebuildClassIDToScriptingClass() = 0;
    // Allocates an instance in the current domain; no constructor runs. A
    // null class gives null.
    virtual MonoObject* InstantiateClass(MonoClass* klass) = 0;

    const CommonScriptingClasses& GetCommonClasses() const { return m_CommonClasses; }
    MonoClass* GetScriptingClassForClassID(int classID) const;

protected:
    // The script assets, held as references to objects of class 115.
    std::set<PPtr<Object>> m_Scripts;
    CommonScriptingClasses m_CommonClasses;
};

class MonoManager : public ScriptingManager
{
    REGISTER_DERIVED_CLASS(MonoManager, ScriptingManager)
    DECLARE_OBJECT_SERIALIZE(MonoManager)

    // What a load of the assemblies came to.
    enum AssemblyLoadResult
    {
        kEverythingLoaded = 0,
        kFailedLoadingScriptAssemblies = 1, // some game assembly failed; the rest loaded
        kEngineAssemblyMissing = 2          // no engine assembly: no tables, no twins
    };

    MonoManager(MemLabelId label, ObjectCreationMode mode);
    ~MonoManager() override;

    // Loads the engine assembly and every game assembly whose file exists.
    void PostLoad(int mode) override;
    AssemblyLoadResult ReloadAssembly(const std::vector<bool>& bits);

    void RebuildClassIDToScriptingClass() override;
    MonoObject* InstantiateClass(MonoClass* klass) override;
    void SetupCommonClasses();

    // Calls the start methods the loaded assemblies name in their
    // StartUpWarmUp attributes, in assembly order; a warm-up whose start or
    // finish is missing or takes parameters is reported and not started, one
    // that throws is reported, and the rest still run.
    void RunStartUpWarmUps();
    // Calls the finish method of each warm-up started, once: each waits for
    // its work. Called again, it does nothing.
    void FinishStartUpWarmUps();

    void SetAssemblyNames(const std::vector<std::string>& names) { m_AssemblyNames = names; }
    const std::vector<std::string>& GetAssemblyNames() const { return m_AssemblyNames; }
    const std::set<PPtr<Object>>& GetScripts() const { return m_Scripts; }

    // The script assets the manager knows (defined with MonoScript).
    // References to destroyed scripts are dropped while searching.
    void RegisterScript(MonoScript* script);
    MonoScript* FindScriptForClass(MonoClass* klass);
    MonoScript* FindScriptByClassName(const std::string& className);

    // The engine assembly is loaded and holds the classes every engine
    // object and script builds on (Object, Component, MonoBehaviour).
    bool IsEngineAssemblyUsable() const;
    // The image of the assembly at that index, or null.
    MonoImage* GetImage(int index) const;
    int GetAssemblyIndexFromImage(MonoImage* image) const;
    MonoClass* GetEngineClass(const char* name, bool optional = false) const;
    MonoClass* FindClass(const char* nameSpace, const char* name) const;
    MonoMethod* GetEngineMethod(const char* className, const char* methodName) const;
    MonoMethod* FindEngineMethod(const char* className, const char* methodName) const;
    MonoClass* FindClassInAssembly(const std::string& assemblyName, const char* nameSpace, const char* name) const;

private:
    std::vector<std::string> m_AssemblyNames;
    std::vector<MonoMethod*> m_WarmUpFinishes;
};

// Installed by the script behaviour module: drops the managed instances of
// every live script behaviour before the assemblies load.
typedef void ReleaseScriptInstancesHook();
void SetReleaseScriptInstancesHook(ReleaseScriptInstancesHook* hook);

// Installed by the script behaviour module: once the assemblies are loaded,
// binds every loaded script asset to its class again (scripts listed by the
// manager's record are read before the assemblies load).
typedef void RebindScriptsHook();
void SetRebindScriptsHook(RebindScriptsHook* hook);

// Binds every loaded script asset to its class in the assemblies loaded now
// and rebuilds its method cache; script behaviours of a script that is usable
// now and that have no managed instance get one (defined with MonoScript).
void RebindLoadedScripts();

// Both give the manager in slot 5, or null.
MonoManager* MonoManagerInstance();
ScriptingManager* ScriptingManagerInstance();
