#include "Runtime/Scripting/MonoScript.h"

#include "Runtime/BaseClasses/MessageHandler.h"
#include "Runtime/BaseClasses/ObjectSerialize.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/MonoUtility.h"
#include "Runtime/Scripting/MonoBehaviour.h"
#include "Runtime/Scripting/ScriptingQueries.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/Word.h"

#include <algorithm>
#include <cstring>
#include <mutex>

namespace
{
const char* const kScriptMessageNames[kScriptMessageCount] = {
    "Update", "LateUpdate", "FixedUpdate", "Awake", "Start", "Main", "OnRenderObject", "OnEnable", "OnDisable",
    "OnDisableINTERNAL", "Start", "Main", "OnRenderImage", "OnDrawGizmos", "OnGUI", "OnValidate",
    "OnSerializeNetworkView", "OnNetworkInstantiate", "OnDestroy", "OnAudioFilterRead"};

// "Script error" reports: errors with the script as context and the script
// manager as identifier.
const int kScriptErrorMode = kLog | kScriptCompileError; // 2052

bool IsStaticMethod(MonoMethod* method)
{
    return (mono_method_get_flags(method, NULL) & MONO_METHOD_ATTR_STATIC) != 0;
}

const CommonScriptingClasses* CommonClasses()
{
    MonoManager* manager = MonoManagerInstance();
    return manager != NULL ? &manager->GetCommonClasses() : NULL;
}
} // namespace

const char* GetScriptMessageName(int index)
{
    return index >= 0 && index < kScriptMessageCount ? kScriptMessageNames[index] : "";
}

bool ScriptingClassIsSubclassOf(MonoClass* klass, MonoClass* base, bool interfaces)
{
    if (klass == NULL || base == NULL)
        return false;
    return klass == base || mono_class_is_subclass_of(klass, base, interfaces ? 1 : 0);
}

int GetMethodParameterCount(MonoMethod* method)
{
    if (method == NULL)
        return 0;
    MonoMethodSignature* signature = mono_method_signature(method);
    return signature != NULL ? (int)mono_signature_get_param_count(signature) : -1;
}

MonoClass* GetMethodParameterClass(MonoMethod* method, int index)
{
    MonoMethodSignature* signature = method != NULL ? mono_method_signature(method) : NULL;
    if (signature == NULL)
        return NULL;
    void* iterator = NULL;
    int i = 0;
    while (MonoType* type = mono_signature_get_params(signature, &iterator))
    {
        if (i++ == index)
            return mono_class_from_mono_type(type);
    }
    return NULL;
}

MonoMethod* FindMethodInHierarchy(MonoClass* klass, const char* name, bool isStatic)
{
    for (; klass != NULL; klass = mono_class_get_parent(klass))
    {
        void* iterator = NULL;
        while (MonoMethod* method = mono_class_get_methods(klass, &iterator))
        {
            if (IsStaticMethod(method) == isStatic && std::strcmp(mono_method_get_name(method), name) == 0)
                return method;
        }
    }
    return NULL;
}

MonoMethod* FindInstanceMethodEndingWith(MonoClass* klass, const char* suffix)
{
    const size_t suffixLength = std::strlen(suffix);
    for (; klass != NULL; klass = mono_class_get_parent(klass))
    {
        void* iterator = NULL;
        while (MonoMethod* method = mono_class_get_methods(klass, &iterator))
        {
            if (IsStaticMethod(method))
                continue;
            const char* name = mono_method_get_name(method);
            const size_t length = std::strlen(name);
            if (length >= suffixLength && std::strcmp(name + length - suffixLength, suffix) == 0)
                return method;
        }
    }
    return NULL;
}

MonoMethod* FindParameterlessInstanceMethod(MonoClass* klass, const char* name)
{
    for (; klass != NULL; klass = mono_class_get_parent(klass))
    {
        void* iterator = NULL;
        while (MonoMethod* method = mono_class_get_methods(klass, &iterator))
        {
            if (!IsStaticMethod(method) && GetMethodParameterCount(method) == 0
                && std::strcmp(mono_method_get_name(method), name) == 0)
                return method;
        }
    }
    return NULL;
}

namespace
{
// The scripts whose tables' thunks are not made yet, and the lock under
// which a table's thunks are made (any thread may bind a behaviour).
std::mutex gPendingCallsMutex;
std::vector<MonoScript*> gPendingCalls;
}

MonoScript::MonoScript(MemLabelId label, ObjectCreationMode mode)
    : TextAsset(label, mode), m_ExecutionOrder(0), m_PropertiesHash(0), m_Class(NULL), m_CallsPrepared(false),
      m_ScriptTypeStatus(kScriptTypeNotInitialized), m_IsEditorScript(false)
{
}

MonoScript::~MonoScript()
{
    {
        std::lock_guard<std::mutex> lock(gPendingCallsMutex);
        ForgetPendingCalls();
    }
    // Behaviours must not keep a table that is about to go.
    std::vector<Object*> behaviours;
    Object::FindAllDerivedObjects(ClassID(MonoBehaviour), &behaviours);
    for (Object* object : behaviours)
    {
        MonoBehaviour* behaviour = static_cast<MonoBehaviour*>(object);
        if (behaviour->GetScriptInstanceID() == GetInstanceID())
            behaviour->ReleaseInstanceForDestroyedScript();
    }
}

// The names and numbers of the record are not shown in editors (meta flag 16).
const int kScriptNameFieldFlags = 1 << 4;

template<class TransferFunction>
void MonoScript::Transfer(TransferFunction& transfer)
{
    // The text of the text asset is not part of the record.
    NamedObject::Transfer(transfer);
    transfer.SetVersion(4);
    transfer.Transfer(m_ExecutionOrder, "m_ExecutionOrder", kScriptNameFieldFlags);
    transfer.Transfer(m_PropertiesHash, "m_PropertiesHash", kScriptNameFieldFlags);
    transfer.Transfer(m_ClassName, "m_ClassName", kScriptNameFieldFlags);
    transfer.Align();
    transfer.Transfer(m_Namespace, "m_Namespace", kScriptNameFieldFlags);
    transfer.Align();
    transfer.Transfer(m_AssemblyName, "m_AssemblyName", kScriptNameFieldFlags);
    transfer.Align();
    transfer.Transfer(m_IsEditorScript, "m_IsEditorScript", kHideInEditorMask);
    transfer.Align();
    // Bound as soon as the names are known: behaviours read from the same
    // file set their script up while they are read, before any post-load.
    if (transfer.IsReading())
        RebuildFromNames();
}

IMPLEMENT_CLASS(MonoScript)
IMPLEMENT_OBJECT_SERIALIZE(MonoScript)

void MonoScript::Init(const std::string& className, const std::string& nameSpace, const std::string& assemblyName,
                      bool isEditorScript)
{
    m_ClassName = className;
    m_Namespace = nameSpace;
    m_AssemblyName = assemblyName;
    m_IsEditorScript = isEditorScript;
}

void MonoScript::PostLoad(int mode)
{
    Super::PostLoad(mode);
    if ((mode & kPostLoadThreadedDone) == 0)
        RebuildFromNames();
}

void MonoScript::PostLoadThreaded()
{
    RebuildFromNames();
}

void MonoScript::RebuildFromNames()
{
    MonoManager* manager = MonoManagerInstance();
    MonoClass* klass = NULL;
    if (manager != NULL)
        klass = manager->FindClassInAssembly(m_AssemblyName, m_Namespace.c_str(), m_ClassName.c_str());
    // Bound to that class already: its method cache stands and its
    // signature errors have been reported.
    if (klass != NULL && klass == m_Class)
        return;
    Rebuild(klass);
}

bool MonoScript::Rebuild(MonoClass* klass)
{
    {
        // The loading thread may be making the thunks of the old table.
        std::lock_guard<std::mutex> lock(gPendingCallsMutex);
        ForgetPendingCalls();
        m_Methods.clear();
    }
    m_MethodMap.clear();
    m_Class = NULL;
    if (klass == NULL)
    {
        m_ScriptTypeStatus = kScriptTypeClassNotFound;
        return false;
    }
    m_Class = klass;
    if ((mono_class_get_flags(klass) & MONO_TYPE_ATTR_ABSTRACT) != 0)
    {
        m_ScriptTypeStatus = kScriptTypeClassIsAbstract;
        return false;
    }
    const CommonScriptingClasses* common = CommonClasses();
    MonoClass* monoBehaviour = common != NULL ? common->monoBehaviour : NULL;
    MonoClass* scriptableObject = common != NULL ? common->scriptableObject : NULL;
    if (ScriptingClassIsSubclassOf(klass, monoBehaviour, false))
        m_ScriptTypeStatus = kScriptTypeMonoBehaviourDerived;
    else if (ScriptingClassIsSubclassOf(klass, scriptableObject, false))
        m_ScriptTypeStatus = kScriptTypeScriptableObjectDerived;
    else
    {
        m_ScriptTypeStatus = kScriptTypeNothingDerived;
        return false;
    }

    // A derived class's method hides a base method of the same name.
    for (MonoClass* step = klass; step != NULL && step != monoBehaviour; step = mono_class_get_parent(step))
    {
        void* iterator = NULL;
        while (MonoMethod* method = mono_class_get_methods(step, &iterator))
        {
            if (!IsStaticMethod(method))
                m_MethodMap.insert(std::make_pair(std::string(mono_method_get_name(method)), method));
        }
    }
    // No remote-procedure hook is installed in this player.
    BuildMethodCache();
    return true;
}

void MonoScript::ReportScriptError(const std::string& message) const
{
    MonoManager* manager = MonoManagerInstance();
    ReportMessageString(message, 0, __FILE__, __LINE__, kScriptErrorMode, GetInstanceID(),
                        manager != NULL ? manager->GetInstanceID() : 0);
}

bool MonoScript::CheckMethodParameters(MonoMethod* method, const std::vector<MonoClass*>& expected) const
{
    const char* name = mono_method_get_name(method);
    if (GetMethodParameterCount(method) != (int)expected.size())
    {
        ReportScriptError(Format("Script error: %s.\n", name)
                          + Format("The function must have exactly %i parameters.\n", (int)expected.size())
                          + "The function will be ignored.");
        return false;
    }
    bool ok = true;
    for (size_t i = 0; i < expected.size(); ++i)
    {
        MonoClass* parameter = GetMethodParameterClass(method, (int)i);
        if (parameter == mono_get_object_class())
            continue;
        if (expected[i] == NULL || !ScriptingClassIsSubclassOf(expected[i], parameter, false))
            ok = false;
    }
    if (!ok)
    {
        std::string names;
        for (size_t i = 0; i < expected.size(); ++i)
        {
            if (i != 0)
                names += " and ";
            names += expected[i] != NULL ? mono_class_get_name(expected[i]) : "";
        }
        ReportScriptError(Format("Script error: %s.\n", name) + "The function parameters have to be of type: " + names
                          + ".\n" + "The function will be ignored.");
    }
    return ok;
}

MonoMethod* MonoScript::CheckEngineMessage(int messageID, MonoMethod* method) const
{
    const MessageIdentifier& message = GetMessageHandler().MessageIDToMessageIdentifier(messageID);
    const int parameters = GetMethodParameterCount(method);
    const std::string prefix = std::string("Script error: ") + message.messageName + "\n";
    const char* suffix = "The message will be ignored.";
    if (parameters < 0)
        return NULL; // the runtime could not read its signature, and said so
    if (parameters >= 2)
    {
        ReportScriptError(prefix + "The message must have 0 or 1 parameters.\n" + suffix);
        return NULL;
    }
    if (parameters == 0)
        return method;
    const int classID = message.parameterClassId;
    if (classID == 0)
    {
        ReportScriptError(prefix + "The message may not have any parameters.\n" + suffix);
        return NULL;
    }

    MonoClass* parameter = GetMethodParameterClass(method, 0);
    MonoImage* engineImage = MonoManagerInstance() != NULL ? MonoManagerInstance()->GetImage(0) : NULL;
    MonoClass* named = message.scriptParamName != NULL && engineImage != NULL
                           ? mono_class_from_name(engineImage, "OrdelEngine", message.scriptParamName)
                           : NULL;
    const CommonScriptingClasses* common = CommonClasses();
    const int parameterClassID = ScriptingClassToClassID(parameter);
    const int typeCode = mono_type_get_type(mono_class_get_type(parameter));
    bool accepted = (named != NULL && named == parameter)
                    || (classID != -1 && parameter == mono_get_object_class())
                    || (classID == CLASS_Collision && common != NULL && common->collision != NULL
                        && parameter == common->collision)
                    || (classID != CLASS_Collision && parameterClassID != -1 && classID < CLASS_int
                        && Object::IsDerivedFromClassID(classID, parameterClassID))
                    || classID == CLASS_ControllerColliderHit
                    || (typeCode == MONO_TYPE_BOOLEAN && classID == CLASS_bool)
                    || (typeCode == MONO_TYPE_I4 && classID == CLASS_int)
                    || (typeCode == MONO_TYPE_R4 && classID == CLASS_float);
    if (accepted)
        return method;

    std::string expected;
    if (classID == CLASS_Collision)
        expected = "Collision";
    else if (classID == CLASS_int || classID == CLASS_bool || classID == CLASS_float)
        expected = classID == CLASS_int ? "int" : classID == CLASS_bool ? "bool" : "float";
    else if (classID < CLASS_int && Object::ClassIDToRTTI(classID) != NULL)
        expected = Object::ClassIDToString(classID);
    else if (message.scriptParamName != NULL)
        expected = message.scriptParamName;
    ReportScriptError(prefix + "This message parameter has to be of type: " + expected + "\n" + suffix);
    return NULL;
}

void MonoScript::ForgetPendingCalls()
{
    gPendingCalls.erase(std::remove(gPendingCalls.begin(), gPendingCalls.end(), this), gPendingCalls.end());
}

void MonoScript::MakeThunks()
{
    for (ScriptingMethod& method : m_Methods)
        method.MakeThunk();
    m_CallsPrepared.store(true, std::memory_order_release);
}

void MonoScript::PrepareCalls()
{
    if (m_CallsPrepared.load(std::memory_order_acquire))
        return;
    std::lock_guard<std::mutex> lock(gPendingCallsMutex);
    if (m_CallsPrepared.load(std::memory_order_relaxed))
        return;
    MakeThunks();
    ForgetPendingCalls();
}

void MonoScript::PrepareAllCalls()
{
    for (;;)
    {
        std::lock_guard<std::mutex> lock(gPendingCallsMutex);
        if (gPendingCalls.empty())
            return;
        MonoScript* script = gPendingCalls.back();
        gPendingCalls.pop_back();
        if (!script->m_CallsPrepared.load(std::memory_order_relaxed))
            script->MakeThunks();
    }
}

void MonoScript::PrepareClassCalls(MonoClass* klass)
{
    const CommonScriptingClasses* common = CommonClasses();
    MonoClass* monoBehaviour = common != NULL ? common->monoBehaviour : NULL;
    const MessageHandler& messages = GetMessageHandler();
    const int engineMessages = messages.GetMessageCount();
    for (MonoClass* step = klass; step != NULL && step != monoBehaviour; step = mono_class_get_parent(step))
    {
        void* iterator = NULL;
        while (MonoMethod* method = mono_class_get_methods(step, &iterator))
        {
            if (IsStaticMethod(method))
                continue;
            const char* name = mono_method_get_name(method);
            bool message = false;
            for (int i = 0; i < kScriptMessageCount && !message; ++i)
                message = std::strcmp(name, kScriptMessageNames[i]) == 0;
            for (int j = 0; j < engineMessages && !message; ++j)
            {
                const MessageIdentifier& engine = messages.MessageIDToMessageIdentifier(j);
                message = (engine.options & MessageIdentifier::kSendToScripts) != 0
                          && std::strcmp(name, engine.messageName) == 0;
            }
            // The runtime keeps the thunk with the method: the table that
            // later takes the method in finds it made.
            if (message)
                ScriptingMethod made(method);
        }
    }
}

void MonoScript::BuildMethodCache()
{
    const int engineMessages = GetMessageHandler().GetMessageCount();
    MethodTable methods(kScriptMessageCount + engineMessages);
    if (m_Class != NULL)
        FillMethodTable(methods);
    // Handed over whole under the lock: the loading thread may be making the
    // thunks of the pending tables. A new table is prepared again.
    std::lock_guard<std::mutex> lock(gPendingCallsMutex);
    ForgetPendingCalls();
    m_Methods.swap(methods);
    m_CallsPrepared.store(false, std::memory_order_relaxed);
    if (m_Class != NULL)
        gPendingCalls.push_back(this);
}

void MonoScript::FillMethodTable(MethodTable& methods)
{
    const int engineMessages = GetMessageHandler().GetMessageCount();
    const CommonScriptingClasses* common = CommonClasses();
    MonoClass* enumerator = common != NULL ? common->iEnumerator : NULL;

    for (int i = 0; i < kScriptMessageCount; ++i)
    {
        MethodMap::const_iterator found = m_MethodMap.find(kScriptMessageNames[i]);
        if (found == m_MethodMap.end())
            continue;
        MonoMethod* method = found->second;
        bool accept = false;
        switch (i)
        {
            case kScriptSerializeNetworkView:
            {
                MonoClass* bitStream = common != NULL ? common->bitStream : NULL;
                if (GetMethodParameterCount(method) == 1)
                    accept = CheckMethodParameters(method, {bitStream});
                else
                    accept = CheckMethodParameters(method, {bitStream, common != NULL ? common->networkMessageInfo : NULL});
                break;
            }
            case kScriptNetworkInstantiate:
                accept = CheckMethodParameters(method, {common != NULL ? common->networkMessageInfo : NULL});
                break;
            case kScriptOnRenderImage:
            {
                MonoClass* renderTexture = common != NULL ? common->renderTexture : NULL;
                accept = CheckMethodParameters(method, {renderTexture, renderTexture});
                break;
            }
            case kScriptAudioFilterRead:
                accept = CheckMethodParameters(method, {common != NULL ? common->floatSingleArray : NULL,
                                                        mono_get_int32_class()});
                break;
            default:
            {
                const char* name = kScriptMessageNames[i];
                if (GetMethodParameterCount(method) != 0)
                {
                    ReportScriptError(std::string("Script error: ") + name + "() can not take parameters.");
                    break;
                }
                const bool isCoroutine = enumerator != NULL && GetMethodReturnClass(method) == enumerator;
                if (!isCoroutine || i == kScriptCoroutineStart || i == kScriptCoroutineMain)
                    accept = true;
                else if (i != kScriptStart && i != kScriptMain)
                    ReportScriptError(std::string("Script error: ") + name + "() can not be a coroutine.");
                break;
            }
        }
        if (accept)
            methods[i] = ScriptingMethod(method, ScriptingMethod::kThunkLater);
    }

    for (int j = 0; j < engineMessages; ++j)
    {
        const MessageIdentifier& message = GetMessageHandler().MessageIDToMessageIdentifier(j);
        if ((message.options & MessageIdentifier::kSendToScripts) == 0)
            continue;
        MethodMap::const_iterator found = m_MethodMap.find(message.messageName);
        if (found != m_MethodMap.end())
            methods[kScriptMessageCount + j] =
                ScriptingMethod(CheckEngineMessage(j, found->second), ScriptingMethod::kThunkLater);
    }
}

std::string GetScriptFullClassName(const MonoScript& script)
{
    if (script.GetNameSpace().empty())
        return script.GetScriptClassName();
    return script.GetNameSpace() + "." + script.GetScriptClassName();
}

MonoScript* CreateMonoScriptForClass(MonoClass* klass)
{
    if (klass == NULL)
        return NULL;
    MonoScript* script = AllocateRuntimeInstanceID(NewObject<MonoScript>());
    script->Reset();
    MonoAssembly* assembly = mono_image_get_assembly(mono_class_get_image(klass));
    const char* assemblyName = assembly != NULL ? mono_assembly_name_get_name(mono_assembly_get_name(assembly)) : "";
    script->Init(mono_class_get_name(klass), mono_class_get_namespace(klass), assemblyName != NULL ? assemblyName : "");
    if (MonoManager* manager = MonoManagerInstance())
        manager->RegisterScript(script);
    script->PostLoad(kPostLoadCreated);
    return script;
}

// The script manager's set of scripts.

void MonoManager::RegisterScript(MonoScript* script)
{
    if (script != NULL)
        m_Scripts.insert(PPtr<Object>(script));
}

namespace
{
template<class Match>
MonoScript* FindScript(std::set<PPtr<Object>>& scripts, Match match)
{
    for (std::set<PPtr<Object>>::iterator i = scripts.begin(); i != scripts.end();)
    {
        MonoScript* script = dynamic_pptr_cast<MonoScript>(i->Resolve());
        if (script == NULL)
        {
            i = scripts.erase(i);
            continue;
        }
        if (match(*script))
            return script;
        ++i;
    }
    return NULL;
}
} // namespace

MonoScript* MonoManager::FindScriptForClass(MonoClass* klass)
{
    if (klass == NULL)
        return NULL;
    return FindScript(m_Scripts, [klass](MonoScript& script) { return script.GetClass() == klass; });
}

MonoScript* MonoManager::FindScriptByClassName(const std::string& className)
{
    return FindScript(m_Scripts, [&className](MonoScript& script) { return script.GetScriptClassName() == className; });
}

void RebindLoadedScripts()
{
    std::vector<Object*> scripts;
    Object::FindAllDerivedObjects(ClassID(MonoScript), &scripts);
    for (Object* object : scripts)
        static_cast<MonoScript*>(object)->RebuildFromNames();

    std::vector<Object*> behaviours;
    Object::FindAllDerivedObjects(ClassID(MonoBehaviour), &behaviours);
    for (Object* object : behaviours)
    {
        MonoBehaviour* behaviour = static_cast<MonoBehaviour*>(object);
        MonoScript* script = dynamic_pptr_cast<MonoScript>(InstanceIDToObjectThreadSafe(behaviour->GetScriptInstanceID()));
        if (script == NULL || behaviour->GetInstance() != NULL)
            continue;
        const int status = script->GetScriptType();
        if (status == kScriptTypeMonoBehaviourDerived || status == kScriptTypeScriptableObjectDerived)
            behaviour->RebindToScript();
    }
}

void DestroyScriptAssetsAndManager()
{
    std::vector<Object*> scripts;
    Object::FindAllDerivedObjects(ClassID(MonoScript), &scripts);
    for (Object* script : scripts)
        DestroySingleObject(script);
    if (GameManager* manager = GetGlobalManagerPtr(ManagerContext::kMonoManager))
    {
        SetGlobalManager(ManagerContext::kMonoManager, nullptr);
        DestroySingleObject(manager);
    }
}
