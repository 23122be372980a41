#pragma once

// The script asset (class 115): names one managed class by assembly,
// namespace and class name. Loading binds it to the class, classifies the
// class and builds the method map and the method table that every script
// behaviour using the script shares.

#include "Runtime/Mono/MonoIncludes.h"
#include "Runtime/Mono/ScriptingInvocation.h"
#include "Runtime/Serialize/SerializeTypes.h"
#include "Runtime/Shaders/TextAsset.h"

#include <atomic>
#include <map>
#include <string>
#include <vector>

// The fixed script messages, by table index.
enum ScriptMessageIndex
{
    kScriptUpdate = 0,
    kScriptLateUpdate = 1,
    kScriptFixedUpdate = 2,
    kScriptAwake = 3,
    kScriptStart = 4,
    kScriptMain = 5,
    kScriptRenderObject = 6,
    kScriptOnEnable = 7,
    kScriptOnDisable = 8,
    kScriptOnDisableInternal = 9,
    kScriptCoroutineStart = 10,
    kScriptCoroutineMain = 11,
    kScriptOnRenderImage = 12,
    kScriptOnDrawGizmos = 13,
    kScriptOnGUI = 14,
    kScriptOnValidate = 15,
    kScriptSerializeNetworkView = 16,
    kScriptNetworkInstantiate = 17,
    kScriptOnDestroy = 18,
    kScriptAudioFilterRead = 19,
    kScriptMessageCount = 20 // engine message i sits at kScriptMessageCount + i
};

// The name looked up for each table index.
const char* GetScriptMessageName(int index);

// What the bound class is.
enum ScriptTypeStatus
{
    kScriptTypeNotInitialized = -1,
    kScriptTypeMonoBehaviourDerived = 0,
    kScriptTypeScriptableObjectDerived = 1,
    kScriptTypeNothingDerived = 2,
    kScriptTypeClassNotFound = 4,
    kScriptTypeClassIsAbstract = 5
};

class MonoScript : public TextAsset
{
    REGISTER_DERIVED_CLASS(MonoScript, TextAsset)
    DECLARE_OBJECT_SERIALIZE(MonoScript)

    // The message methods by index, each with its thunk (made once per
    // script class and method, by PrepareCalls).
    typedef std::vector<ScriptingMethod> MethodTable;
    typedef std::map<std::string, MonoMethod*> MethodMap;

    MonoScript(MemLabelId label, ObjectCreationMode mode);
    // Releases the instances of the behaviours that use the script first.
    ~MonoScript() override;

    void PostLoad(int mode) override;
    void PostLoadThreaded() override;
    bool ShouldIgnoreInGarbageDependencyTracking() override { return true; }
    virtual const std::string& GetScriptClassName() const { return m_ClassName; }

    // Binds to the class (null allowed), classifies it and builds the map and
    // the table. False when the script is left without a table.
    bool Rebuild(MonoClass* klass);
    // Looks the class up from the stored names, then Rebuild (nothing when
    // the script is bound to that class already).
    void RebuildFromNames();
    void BuildMethodCache();
    // Makes the table's thunks, once a table: before a behaviour first calls
    // through it (binding an instance does this, on the thread that binds).
    // Compiling a thunk takes about a tenth of a millisecond, and the
    // assemblies' load builds a table for every script class, most of which
    // the first level never runs: the start-up leaves them to here.
    void PrepareCalls();
    // The thunks of every table not prepared yet, one script at a time: the
    // loading thread's first work, so that the data's scripts that scripts
    // add as components later find their thunks made.
    static void PrepareAllCalls();
    // The thunks of the messages a table of the class would hold, for a
    // class no script of the data names: a script that adds it as a
    // component makes its script then, and its table's thunks are found made
    // instead of compiled in that frame. Any thread attached to the runtime.
    static void PrepareClassCalls(MonoClass* klass);

    void Init(const std::string& className, const std::string& nameSpace, const std::string& assemblyName,
              bool isEditorScript = false);

    MonoClass* GetClass() const { return m_Class; }
    int GetScriptType() const { return m_ScriptTypeStatus; }
    const MethodTable& GetMethodTable() const { return m_Methods; }
    const MethodMap& GetMethodMap() const { return m_MethodMap; }
    MonoMethod* GetMethod(int index) const
    {
        return index >= 0 && index < (int)m_Methods.size() ? m_Methods[index].GetMethod() : NULL;
    }

    int GetExecutionOrder() const { return m_ExecutionOrder; }
    void SetExecutionOrder(int order) { m_ExecutionOrder = order; }
    const std::string& GetNameSpace() const { return m_Namespace; }
    const std::string& GetAssemblyName() const { return m_AssemblyName; }
    UInt32 GetPropertiesHash() const { return m_PropertiesHash; }
    bool IsEditorScript() const { return m_IsEditorScript; }

private:
    void ReportScriptError(const std::string& message) const;
    bool CheckMethodParameters(MonoMethod* method, const std::vector<MonoClass*>& expected) const;
    MonoMethod* CheckEngineMessage(int messageID, MonoMethod* method) const;

    int m_ExecutionOrder;
    UInt32 m_PropertiesHash;
    MonoClass* m_Class;
    // Takes the script off the list of tables to prepare; with the list's lock.
    void ForgetPendingCalls();
    void MakeThunks();
    // The class's message methods into a table of the right size, no thunks.
    void FillMethodTable(MethodTable& methods);

    MethodTable m_Methods;
    std::atomic<bool> m_CallsPrepared;
    MethodMap m_MethodMap;
    std::string m_ClassName;
    std::string m_Namespace;
    std::string m_AssemblyName;
    int m_ScriptTypeStatus;
    bool m_IsEditorScript;
};

// "Namespace.ClassName", or the class name alone without a namespace.
std::string GetScriptFullClassName(const MonoScript& script);

// A new script asset for a managed class: run-time instance ID, registered
// with the script manager, bound.
MonoScript* CreateMonoScriptForClass(MonoClass* klass);

// Script assets and the script manager hold runtime handles: every script
// asset goes, then the global script manager; before the runtime stops.
void DestroyScriptAssetsAndManager();

// Method lookups over a class and its bases.
MonoMethod* FindMethodInHierarchy(MonoClass* klass, const char* name, bool isStatic);
MonoMethod* FindInstanceMethodEndingWith(MonoClass* klass, const char* suffix);
MonoMethod* FindParameterlessInstanceMethod(MonoClass* klass, const char* name);

// Whether klass is base or derives from it (interfaces count when asked).
bool ScriptingClassIsSubclassOf(MonoClass* klass, MonoClass* base, bool interfaces);
// The method's parameter count (0 for no method); -1 when the runtime could
// not read its signature.
int GetMethodParameterCount(MonoMethod* method);
// The class of parameter i; null without one.
MonoClass* GetMethodParameterClass(MonoMethod* method, int index);
