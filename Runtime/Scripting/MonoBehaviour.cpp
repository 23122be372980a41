/*
 * Ties an engine behaviour to its managed script instance and runs the script's messages.
 * RebuildMonoInstance makes or adopts the instance and borrows the script's method tables;
 * AddToManager enters the behaviour in the per-frame lists its methods call for, and
 * CallUpdateMethod, CallOnGUI and HandleScriptMessage call into the script. m_DidAwake and
 * m_DidStart keep Awake and Start from running twice. A script call can destroy the behaviour that
 * makes it, so code that goes on afterwards asks an ObjectSurvivalWatch first. InitializeClass
 * installs the hooks through which other engine parts reach scripts, and CleanupClass takes them
 * out.
 */
#include "Runtime/Scripting/MonoBehaviour.h"

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/MessageHandler.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/ImageFilters.h"
#include "Runtime/Camera/RenderLoop.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/GameCode/CallDelayed.h"
#include "Runtime/GameCode/GameObjectUtility.h"
#include "Runtime/GUI/GUIScripting.h"
#include "Runtime/GUI/GUIState.h"
#include "Runtime/Misc/PreloadManager.h"
#include "Runtime/SerializedFile/PersistentManager.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/MonoRuntime.h"
#include "Runtime/Mono/MonoScriptAssemblies.h"
#include "Runtime/Mono/MonoUtility.h"
#include "Runtime/Mono/NativeCallWrappers.h"
#include "Runtime/Mono/ScriptingInvocation.h"
#include "Runtime/Mono/ScriptingObjects.h"
#include "Runtime/Mono/ScriptingThreads.h"
#include "Runtime/Scripting/Coroutine.h"
#include "Runtime/Serialize/TypeTree.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/Word.h"

namespace
{
const char* const kMissingScript = "The referenced script on this Behaviour is missing!";

MonoClass* EnumeratorClass()
{
    MonoManager* manager = MonoManagerInstance();
    return manager != NULL ? manager->GetCommonClasses().iEnumerator : NULL;
}

// All null until SetScriptAudioFilterHooks fills it; until then no behaviour gets a filter. A
// table that carries create has to carry setBypass too, because AddToManager calls it without a
// test once a filter exists.
ScriptAudioFilterHooks gAudioFilterHooks = {NULL, NULL, NULL};
} // namespace

MonoBehaviour::MonoBehaviour(MemLabelId label, ObjectCreationMode mode)
    : Behaviour(label, mode), m_Methods(NULL), m_UpdateNode(this), m_ScriptTypeStatus(kScriptTypeNotInitialized),
      m_DidAwake(false), m_DidStart(false), m_UseGUILayout(true), m_IsDestroying(false), m_Class(NULL), m_MethodMap(NULL),
      m_FixedUpdateNode(this), m_LateUpdateNode(this), m_RenderObjectNode(this), m_GUINode(this), m_FilterCameraID(0),
      m_AudioCustomFilter(NULL), m_GUIIDList(NULL)
{
}

MonoBehaviour::~MonoBehaviour()
{
    // The script filter first: once its unit is released the mixer no
    // longer calls into this behaviour.
    AudioCustomFilter* filter = m_AudioCustomFilter;
    m_AudioCustomFilter = NULL;
    if (filter != NULL && gAudioFilterHooks.destroy != NULL)
        gAudioFilterHooks.destroy(filter);
    // ReleaseMonoInstance takes the same lock again, so the lock has to allow nesting on one
    // thread.
    LockObjectCreation();
    ReleaseMonoInstance();
    UnlockObjectCreation();
    StopAllCoroutines();
    // Destruction does not count on RemoveFromManager having run: a node left in a list would lead
    // the next walk into freed memory.
    m_UpdateNode.RemoveFromList();
    m_FixedUpdateNode.RemoveFromList();
    m_LateUpdateNode.RemoveFromList();
    m_RenderObjectNode.RemoveFromList();
    m_GUINode.RemoveFromList();
    RemoveImageFilter();
    if (m_GUIIDList != NULL)
    {
        FreeGUIIDList(*m_GUIIDList);
        delete m_GUIIDList;
    }
    // Records still listed belong to no one now; their remaining references
    // only see a cleared owner.
    while (!m_Coroutines.empty())
    {
        ListNode<Coroutine>& node = *m_Coroutines.begin();
        node->owner = NULL;
        node.RemoveFromList();
    }
}

namespace
{
void AttachScript(Ordel::Component& component, Object* script);
std::string ScriptClassName(Object& object);
void ReleaseAllScriptInstances();
void InvokeRenderObject(Behaviour& behaviour)
{
    static_cast<MonoBehaviour&>(behaviour).CallRenderObject();
}

// The loading thread reads script behaviours, which runs managed code.
void AttachLoadingThread()
{
    MonoDomain* domain = mono_get_root_domain();
    // Without a domain there is no runtime to attach to, so the thread stays as it is and nothing
    // is compiled.
    if (domain == nullptr)
        return;
    AttachScriptingThread(domain);
    // Before the first level it reads: that level's first frame calls the
    // native calls its scripts use for the first time, and the scripts'
    // messages through their thunks.
    CompileScriptNativeCallWrappersOnce();
    MonoScript::PrepareAllCalls();
}
// Every script behaviour class of the assemblies, whether or not the data
// has a script for it: a script that adds a class as a component which no
// level names (a saved view, an event's listener) otherwise compiles its
// methods and its table's thunks in the frame that adds it.
void PrepareScriptBehaviourClassesOnce()
{
    // A plain flag that is set once and not reset here, so calls need to come from one thread at a
    // time. It is set before the work, which makes a nested call return.
    static bool done = false;
    if (done)
        return;
    done = true;
    PrepareScriptBehaviourClasses();
    MonoManager* manager = MonoManagerInstance();
    MonoClass* engineObject = manager != nullptr ? manager->GetCommonClasses().object : nullptr;
    MonoScriptAssemblies& assemblies = GetMonoScriptAssemblies();
    for (int i = 0; i < assemblies.GetImageCount(); ++i)
        LayOutClassTables(assemblies.GetImage(i), engineObject);
}
// Each script class a level's behaviours run, compiled before the level's
// first frame calls them.
void CompileLevelScripts(const std::vector<int>& levelObjects, const std::vector<int>& sharedObjects)
{
    std::vector<Object*> read;
    for (const std::vector<int>* objects : {&levelObjects, &sharedObjects})
    {
        // Sizes the vector for this list and sets each slot to null, so that no result of the
        // first list is left over when the second is looked up.
        read.assign(objects->size(), nullptr);
        GetPersistentManager().FindLoadedOrThreadedObjects(objects->data(), objects->size(), read.data());
        for (Object* object : read)
        {
            if (object == nullptr || !object->IsDerivedFrom(ClassID(MonoBehaviour)))
                continue;
            const int scriptID = static_cast<MonoBehaviour*>(object)->GetScriptInstanceID();
            MonoScript* script = dynamic_pptr_cast<MonoScript>(InstanceIDToObjectThreadSafe(scriptID));
            if (script != nullptr && script->GetClass() != nullptr)
                CompileClassMethods(script->GetClass());
        }
    }
    PrepareScriptBehaviourClassesOnce();
}
void DetachLoadingThread()
{
    DetachScriptingThread();
}
}

namespace
{
bool CallOnGUIHook(Behaviour& behaviour, const InputEventRecord& event, bool layout, bool windows, int skinMode)
{
    // The router passes one layout flag; it stands for both the begin and the end of the layout in
    // CallOnGUI.
    return static_cast<MonoBehaviour&>(behaviour).CallOnGUI(event, layout, layout, windows, skinMode);
}

bool UsesGUILayoutHook(Behaviour& behaviour)
{
    return static_cast<MonoBehaviour&>(behaviour).GetUseGUILayout();
}
}

std::vector<MonoClass*> PrepareScriptBehaviourClasses()
{
    // Goes through the assemblies in index order. Each concrete class found for the MonoBehaviour
    // base has its methods compiled first and its message calls prepared after that. Without a
    // MonoManager the base class passed on is null.
    MonoManager* manager = MonoManagerInstance();
    MonoClass* monoBehaviour = manager != nullptr ? manager->GetCommonClasses().monoBehaviour : nullptr;
    MonoScriptAssemblies& assemblies = GetMonoScriptAssemblies();
    std::vector<MonoClass*> prepared;
    for (int i = 0; i < assemblies.GetImageCount(); ++i)
        for (MonoClass* klass : FindConcreteDerivedClasses(assemblies.GetImage(i), monoBehaviour))
        {
            CompileClassMethods(klass);
            MonoScript::PrepareClassCalls(klass);
            prepared.push_back(klass);
        }
    return prepared;
}

void MonoBehaviour::InitializeClass()
{
    // One handler pair serves all messages: the message ID arrives as an argument and picks the
    // method at kScriptMessageCount + ID. Each hook set after the field rename has its counterpart
    // in CleanupClass, so a hook added here needs a line there.
    RegisterAllMessagesHandler(ClassID(MonoBehaviour), &MonoBehaviour::HandleScriptMessage,
                               &MonoBehaviour::CanHandleMessage);
    RegisterFieldRename("GUISkin", "customStyles", "m_CustomStyles");
    SetAddScriptHook(&AttachScript);
    SetScriptClassNameHook(&ScriptClassName);
    SetReleaseScriptInstancesHook(&ReleaseAllScriptInstances);
    SetRebindScriptsHook(&RebindLoadedScripts);
    RenderManager::SetOnRenderObjectInvoker(&InvokeRenderObject);
    SetLoadingThreadHooks(&AttachLoadingThread, &DetachLoadingThread);
    SetLevelReadHook(&CompileLevelScripts);
    GUIEventRouter::SetScriptCalls(MakeScriptGUIRouterCalls(&CallOnGUIHook, &UsesGUILayoutHook));
}

void MonoBehaviour::CleanupClass()
{
    GUIEventRouter::SetScriptCalls(GUIScriptCalls());
    RenderManager::SetOnRenderObjectInvoker(nullptr);
    SetLoadingThreadHooks(nullptr, nullptr);
    SetLevelReadHook(nullptr);
    SetAddScriptHook(nullptr);
    SetScriptClassNameHook(nullptr);
    SetReleaseScriptInstancesHook(nullptr);
    SetRebindScriptsHook(nullptr);
}

IMPLEMENT_CLASS_HAS_INIT(MonoBehaviour)

int MonoBehaviour::InstanceContext() const
{
    MonoObject* instance = GetInstance();
    return instance != NULL ? GetScriptingObjectInstanceID(instance) : GetInstanceID();
}

int MonoBehaviour::GetOrderKey() const
{
    MonoScript* script = dynamic_pptr_cast<MonoScript>(Object::FindLoadedObject(m_Script.GetInstanceID()));
    return script != NULL ? script->GetExecutionOrder() : 0;
}

const char* MonoBehaviour::GetName() const
{
    // A behaviour on a game object takes its name from the base class; m_Name serves those without
    // one, such as scriptable objects. SetName makes the same split, so the two must change
    // together.
    if (GetGameObjectPtr() != NULL)
        return Super::GetName();
    return m_Name.c_str();
}

void MonoBehaviour::SetName(const char* name)
{
    if (GetGameObjectPtr() != NULL)
        Super::SetName(name);
    else
        m_Name = name != NULL ? name : "";
}

void MonoBehaviour::ResetForContext()
{
    // Works outside play mode only, and only with an instance. Reset is looked up by name here and
    // is called even if the object is inactive.
    if (IsPlaying() || GetInstance() == NULL)
        return;
    if (MonoMethod* reset = FindParameterlessInstanceMethod(m_Class, "Reset"))
        CallMethodInactive(&GetScriptingMethod(reset));
}

MonoMethod* MonoBehaviour::FindMethod(const char* name) const
{
    if (GetInstance() == NULL || m_MethodMap == NULL)
        return NULL;
    MonoScript::MethodMap::const_iterator found = m_MethodMap->find(name);
    return found != m_MethodMap->end() ? found->second : NULL;
}

std::string MonoBehaviour::GetScriptClassName() const
{
    MonoScript* script = dynamic_pptr_cast<MonoScript>(PPtrResolve(m_Script.GetInstanceID()));
    return script != NULL ? GetScriptFullClassName(*script) : std::string();
}

// ---------------------------------------------------------------------------
// Script set-up

void MonoBehaviour::SetScript(const PPtr<MonoScript>& script, MonoObject* instance)
{
    // Setting the same script again keeps the present instance, and the instance argument is not
    // used. Setting no script where there was none ends here too, with a warning while playing.
    if (script.GetInstanceID() == m_Script.GetInstanceID())
    {
        if (IsPlaying() && script.GetInstanceID() == 0)
            WarningStringWithInstanceID(kMissingScript, GetInstanceID());
        return;
    }
    m_Script = script;
    RebindToScript(instance);
}

void MonoBehaviour::RebindToScript(MonoObject* instance)
{
    // The behaviour leaves the managers under the old method table and enters them under the new
    // one, since the lists depend on the methods the class has. m_IsAdded changes before each
    // call: AddToManager tests it after OnEnable and would stop halfway on a cleared flag.
    const bool wasAdded = IsAddedToManager();
    if (wasAdded)
    {
        m_IsAdded = 0;
        RemoveFromManager();
    }
    // The new instance's constructor is script code and may destroy this behaviour.
    ObjectSurvivalWatch watch(*this);
    RebuildMonoInstance(instance);
    if (wasAdded && !watch.IsGone() && IsActiveAndEnabled())
    {
        m_IsAdded = 1;
        AddToManager();
    }
}

void MonoBehaviour::RebuildMonoInstance(MonoObject* instance)
{
    // The old instance goes first, which also empties m_Class, the tables and the status. Each
    // early return below leaves the behaviour without an instance, so callers have to test
    // GetInstance and not m_Class, which may be set all the same.
    ReleaseMonoInstance();
    MonoScript* script = dynamic_pptr_cast<MonoScript>(InstanceIDToObjectThreadSafe(m_Script.GetInstanceID()));
    int status = kScriptTypeNotInitialized;
    if (script != NULL)
    {
        m_Class = script->GetClass();
        status = script->GetScriptType();
    }
    if (IsPlaying())
    {
        std::string warning;
        if (script == NULL)
            warning = kMissingScript;
        else if (status == kScriptTypeClassNotFound)
            warning = Format("The class defined in script file named '%s' does not match the file name!", script->GetName());
        else if (status == kScriptTypeNothingDerived)
            warning = Format("The class defined in the script file named '%s' is not derived from MonoBehaviour or ScriptableObject!",
                             script->GetName());
        else if (status == kScriptTypeClassIsAbstract)
            warning = Format("The class in script file named '%s' is abstract. Change script to be not abstract!",
                             script->GetScriptClassName().c_str());
        else if (status == kScriptTypeNotInitialized)
            warning = Format("The class in script file named '%s' is not yet initialized!", script->GetScriptClassName().c_str());
        // While playing, each of these states ends the set-up with one warning. Outside play mode
        // the same states pass in silence to the status test below, which stops them as well.
        if (!warning.empty())
        {
            WarningStringWithInstanceID(warning, GetInstanceID());
            m_ScriptTypeStatus = status;
            if (script == NULL)
                m_Class = NULL;
            return;
        }
    }
    m_ScriptTypeStatus = status;
    // Past this test script is not null: without a script the status is still
    // kScriptTypeNotInitialized, which returns here. The code below relies on that when it uses
    // script.
    if (status != kScriptTypeMonoBehaviourDerived && status != kScriptTypeScriptableObjectDerived)
        return;

    if (instance != NULL)
        CreateScriptingWrapper(instance, *this);
    else
    {
        MonoObject* created = mono_object_new(mono_domain_get(), m_Class);
        if (created == NULL)
        {
            if (IsPlaying())
                WarningStringWithInstanceID(Format("The script behaviour '%s' could not be instantiated!",
                                                   script->GetScriptClassName().c_str()),
                                            GetInstanceID());
            return;
        }
        // Tied to this object before the constructor runs, so that script code in the constructor
        // already finds its native side. An exception there is logged and the instance is kept.
        CreateScriptingWrapper(created, *this);
        MonoObject* exception = NULL;
        RunDefaultConstructor(created, &exception);
        if (exception != NULL)
            LogScriptException(exception, GetInstanceID(), "");
    }
    // Both tables belong to the script and are only borrowed, so ReleaseMonoInstance has to drop
    // the pointers together with the instance.
    script->PrepareCalls();
    m_Methods = &script->GetMethodTable();
    m_MethodMap = &script->GetMethodMap();
}

void MonoBehaviour::ReleaseMonoInstance()
{
    // Managed code may still hold the twin. Clearing its header cuts the link to this object, and
    // clearing the cached reference makes GetInstance report none. No script is called. m_DidAwake
    // and m_DidStart stay as they were, so an instance rebuilt afterwards gets no second Awake or
    // Start.
    if (MonoObject* twin = GetInstance())
    {
        LockObjectCreation();
        SetScriptingObjectHeader(twin, 0, NULL);
        SetCachedScriptingObject(NULL);
        UnlockObjectCreation();
    }
    m_Class = NULL;
    m_Methods = NULL;
    m_MethodMap = NULL;
    m_ScriptTypeStatus = kScriptTypeNotInitialized;
}

void MonoBehaviour::ReleaseInstanceForDestroyedScript()
{
    if (GetInstance() == NULL)
        return;
    // Calls filed under this ID would otherwise come due for a behaviour without an instance. The
    // list nodes may stay, as CallUpdateMethod skips such a behaviour.
    if (DelayedCallManager* manager = GetDelayedCallManagerPtr())
        manager->CancelAllCallDelayed(GetInstanceID());
    ReleaseMonoInstance();
}

// ---------------------------------------------------------------------------
// Life cycle

void MonoBehaviour::PostLoad(int mode)
{
    if (Ordel::GameObject* gameObject = GetGameObjectPtr())
        gameObject->SetSupportedMessagesDirty();
    ObjectSurvivalWatch watch(*this);
    Super::PostLoad(mode);
    if (watch.IsGone())
        return;

    if (GetInstance() != NULL && !m_DidAwake)
    {
        if (IsGameObjectActive())
        {
            // An object created or activated now is awakened at once; otherwise a delayed call
            // does it. CallAwake tests m_DidAwake again, so the delayed call does nothing if
            // AddToManager has awakened the behaviour in between.
            if ((mode & (kPostLoadCreated | kPostLoadActivate)) != 0)
                CallAwake();
            else
                CallDelayed(&MonoBehaviour::DelayedAwake, GetInstanceID(), -1000.0f, NULL, 0.0f, NULL,
                            DelayedCallManager::kRunFixedFrameRate | DelayedCallManager::kRunDynamicFrameRate
                                | DelayedCallManager::kRunStartupFrame);
        }
        else if (m_ScriptTypeStatus == kScriptTypeScriptableObjectDerived)
        {
            // A scriptable object gets OnEnable and then Awake, the reverse of the order in
            // AddToManager. The flag is set first, so script code that leads back here does not
            // start the pair again.
            m_DidAwake = true;
            if (!CallMethodInactive(GetMessageMethod(kScriptOnEnable)))
                return;
            if (!CallMethodInactive(GetMessageMethod(kScriptAwake)))
                return;
        }
    }
    if (watch.IsGone())
        return;
    // OnValidate is not sent for data read from a file. For a MonoBehaviour script it also needs a
    // game object, while a scriptable object gets it without one.
    if ((mode & kPostLoadFromFile) == 0 && GetInstance() != NULL)
    {
        const ScriptingMethod* onValidate = GetMessageMethod(kScriptOnValidate);
        if (onValidate != NULL && (m_ScriptTypeStatus != kScriptTypeMonoBehaviourDerived || GetGameObjectPtr() != NULL))
            CallMethodInactive(onValidate);
    }
}

void MonoBehaviour::DelayedAwake(Object* object, void*)
{
    static_cast<MonoBehaviour*>(object)->CallAwake();
}

void MonoBehaviour::DelayedStart(Object* object, void*)
{
    static_cast<MonoBehaviour*>(object)->CallDelayedStart();
}

void MonoBehaviour::CallAwake()
{
    // With the game object inactive nothing is marked, so a later activation can still awaken the
    // behaviour. Past this test the flag is set before the script runs, and Awake is not repeated,
    // even after an exception.
    if (m_DidAwake || GetInstance() == NULL || !IsGameObjectActive())
        return;
    m_DidAwake = true;
    CallMethodIfActive(kScriptAwake);
}

void MonoBehaviour::CallDelayedStart()
{
    // Reached from the delayed call and from the update, GUI and image-filter calls, whichever
    // comes first, so Start precedes the script's method in each of them. Main runs before Start;
    // either becomes a coroutine if it is declared to return an IEnumerator.
    if (m_DidStart)
        return;
    m_DidStart = true;
    ObjectSurvivalWatch watch(*this);
    if (const ScriptingMethod* main = GetMessageMethod(kScriptCoroutineMain))
    {
        InvokeMessageOrCoroutine(*main);
        if (watch.IsGone())
            return;
    }
    if (const ScriptingMethod* start = GetMessageMethod(kScriptCoroutineStart))
        InvokeMessageOrCoroutine(*start);
}

// Every frame, per behaviour: the start check, the active check and the
// method's thunk. Nothing of the behaviour is touched after the script ran
// (it may have destroyed it), so no survival watch is needed. The lists that
// call this hold a behaviour only while it is added to the managers, which
// needs its game object active: the added flag, in the behaviour's own first
// bytes, answers for the game object without reading it (a deactivation
// clears the flag before any list walk goes on).
__attribute__((always_inline)) inline void MonoBehaviour::CallUpdateMethod(int index)
{
    MonoObject* instance = GetInstance();
    if (instance == NULL)
        return;
    // Covers a behaviour whose frame call comes before its delayed start. Start may destroy it or
    // release the instance, so instance is read again.
    if (!m_DidStart)
    {
        ObjectSurvivalWatch watch(*this);
        CallDelayedStart();
        if (watch.IsGone() || (instance = GetInstance()) == NULL)
            return;
    }
    const ScriptingMethod* method = GetMessageMethod(index);
    // Start may have disabled the behaviour, which clears the added flag; its frame method must
    // not run then.
    if (method == NULL || !IsAddedToManager())
        return;
    const int context = GetInstanceID();
    MonoObject* exception = NULL;
    method->Call(instance, &exception);
    if (exception != NULL)
        LogScriptException(exception, context, "");
}

// Each list's call with its table index known, so the lookup folds.
void MonoBehaviour::Update()
{
    CallUpdateMethod(kScriptUpdate);
}

void MonoBehaviour::FixedUpdate()
{
    CallUpdateMethod(kScriptFixedUpdate);
}

void MonoBehaviour::LateUpdate()
{
    CallUpdateMethod(kScriptLateUpdate);
}

void MonoBehaviour::CallRenderObject()
{
    CallUpdateMethod(kScriptRenderObject);
}

bool MonoBehaviour::CallMethodIfActive(int index)
{
    const ScriptingMethod* method = GetMessageMethod(index);
    MonoObject* instance = GetInstance();
    // The result tells whether the behaviour still has its instance, not whether a method ran:
    // with no OnEnable in the class, or an inactive object, it is true and the caller goes on.
    if (method == NULL || instance == NULL || !IsGameObjectActive())
        return instance != NULL;
    return CallLogged(*method, instance);
}

bool MonoBehaviour::CallMethodInactive(const ScriptingMethod* method)
{
    // Gives the same kind of result as CallMethodIfActive but does not ask for an active game
    // object, as OnDisable and OnDestroy have to reach objects that are being switched off.
    MonoObject* instance = GetInstance();
    if (method == NULL || method->GetMethod() == NULL || instance == NULL)
        return instance != NULL;
    return CallLogged(*method, instance);
}

bool MonoBehaviour::CallLogged(const ScriptingMethod& method, MonoObject* instance)
{
    // Read before the call: a behaviour the script destroys loses its ID.
    const int context = GetInstanceID();
    ObjectSurvivalWatch watch(*this);
    MonoObject* exception = NULL;
    method.Call(instance, &exception);
    if (exception != NULL)
        LogScriptException(exception, context, "");
    // A logged exception does not make this false; only a destroyed behaviour or a released
    // instance does.
    return !watch.IsGone() && GetInstance() != NULL;
}

void MonoBehaviour::InvokeMessageOrCoroutine(const ScriptingMethod& method)
{
    MonoObject* instance = GetInstance();
    if (instance == NULL)
        return;
    const int context = InstanceContext();
    ObjectSurvivalWatch watch(*this);
    MonoObject* exception = NULL;
    MonoObject* result = method.Call(instance, &exception);
    FinishMessageCall(method.GetMethod(), result, exception, context, watch);
}

void MonoBehaviour::FinishMessageCall(MonoMethod* method, MonoObject* result, MonoObject* exception, int context,
                                      ObjectSurvivalWatch& watch)
{
    // The behaviour may already be gone here, so no member is touched before the watch has been
    // asked. A result leads to something only if TryStartCoroutine finds that the method is
    // declared as an enumerator.
    if (exception != NULL)
        LogScriptException(exception, context, "");
    else if (result != NULL && !watch.IsGone())
        TryStartCoroutine(method, result);
}

void MonoBehaviour::AddToManager()
{
    if (GetInstance() == NULL)
        return;
    const int order = GetOrderKey();
    // A behaviour starts once: an object activated again has nothing to start
    // (and its steady frames register no call).
    if (!m_DidStart && (GetMethod(kScriptCoroutineStart) != NULL || GetMethod(kScriptCoroutineMain) != NULL))
        CallDelayed(&MonoBehaviour::DelayedStart, GetInstanceID(), -10.0f, NULL, 0.0f, NULL,
                    DelayedCallManager::kRunFixedFrameRate | DelayedCallManager::kRunDynamicFrameRate
                        | DelayedCallManager::kRunStartupFrame);
    // Only lists whose method the class has are entered, so a frame's walk does not visit
    // behaviours with nothing to call. The script's execution order is passed to the three update
    // lists; render-object calls are simply appended.
    if (GetMethod(kScriptUpdate) != NULL)
        GetBehaviourManager().AddBehaviour(m_UpdateNode, order);
    if (GetMethod(kScriptFixedUpdate) != NULL)
        GetFixedBehaviourManager().AddBehaviour(m_FixedUpdateNode, order);
    if (GetMethod(kScriptLateUpdate) != NULL)
        GetLateBehaviourManager().AddBehaviour(m_LateUpdateNode, order);
    if (GetMethod(kScriptRenderObject) != NULL)
        if (RenderManager* renderManager = GetRenderManagerPtr())
            renderManager->GetOnRenderObjectBehaviours().PushBack(m_RenderObjectNode);
    if (GetMethod(kScriptOnEnable) != NULL)
    {
        ObjectSurvivalWatch watch(*this);
        // Awake has to come before OnEnable, and the delayed awake from PostLoad may still be
        // pending. Awake can disable or destroy the behaviour, so that is checked before OnEnable.
        CallAwake();
        if (watch.IsGone() || GetInstance() == NULL || !m_Enabled)
            return;
        // OnEnable may have disabled the behaviour again, which already took
        // it out of the lists; entering the rest now would leave it listed.
        if (!CallMethodIfActive(kScriptOnEnable) || !m_Enabled || !IsAddedToManager())
            return;
    }
    if (GetMethod(kScriptOnRenderImage) != NULL)
        AddImageFilter();
    // If OnEnable switched the behaviour off and on again, a nested call may have listed the node
    // already; the test keeps it from being entered twice.
    if (GetMethod(kScriptOnGUI) != NULL && !m_GUINode.IsInList())
        GUIEventRouterInstance().AddBehaviour(m_GUINode);
    // RemoveFromManager keeps an existing filter and only bypasses it; this lifts the bypass
    // again.
    if (AudioCustomFilter* filter = GetAudioCustomFilter())
        gAudioFilterHooks.setBypass(filter, false);
}

void SetScriptAudioFilterHooks(const ScriptAudioFilterHooks* hooks)
{
    gAudioFilterHooks = hooks != NULL ? *hooks : ScriptAudioFilterHooks{NULL, NULL, NULL};
}

AudioCustomFilter* MonoBehaviour::GetAudioCustomFilter()
{
    // Made on first demand, and only for an active object whose class reads audio. An existing
    // filter is returned whatever the object's state.
    if (m_AudioCustomFilter == NULL && gAudioFilterHooks.create != NULL && GetMethod(kScriptAudioFilterRead) != NULL &&
        IsGameObjectActive())
        m_AudioCustomFilter = gAudioFilterHooks.create(*this);
    return m_AudioCustomFilter;
}

void MonoBehaviour::AddImageFilter()
{
    Camera* camera = QueryComponent<Camera>();
    if (camera == NULL)
        return;
    // Drops the entry of an earlier call, so that the camera does not list this behaviour twice.
    RemoveImageFilter();
    MonoMethod* method = GetMethod(kScriptOnRenderImage);
    MonoManager* manager = MonoManagerInstance();
    const CommonScriptingClasses* common = manager != NULL ? &manager->GetCommonClasses() : NULL;
    ImageFilter filter;
    filter.behaviour = this;
    filter.callback = &MonoBehaviour::RenderImageFilter;
    filter.transformsToLDR = common != NULL && MethodHasAttribute(method, common->imageEffectTransformsToLDR);
    filter.opaque = common != NULL && MethodHasAttribute(method, common->imageEffectOpaque);
    camera->GetRenderLoop().imageFilters.AddFilter(filter);
    m_FilterCameraID = camera->GetInstanceID();
}

void MonoBehaviour::RemoveImageFilter()
{
    // The camera is looked up by its ID, not among the components: while the
    // game object is being destroyed its component list holds freed ones.
    // A camera already gone took its filter list with it.
    if (m_FilterCameraID == 0)
        return;
    if (Camera* camera = dynamic_pptr_cast<Camera>(Object::FindLoadedObject(m_FilterCameraID)))
        camera->GetRenderLoop().imageFilters.RemoveFilter(this, &MonoBehaviour::RenderImageFilter);
    m_FilterCameraID = 0;
}

void MonoBehaviour::RenderImageFilter(Behaviour& behaviour, RenderTexture* source, RenderTexture* destination)
{
    MonoBehaviour& self = static_cast<MonoBehaviour&>(behaviour);
    if (self.GetInstance() == NULL)
        return;
    ObjectSurvivalWatch watch(self);
    // Start must have run before the first image call. It may destroy the behaviour or release the
    // instance, so both are looked at again afterwards.
    self.CallDelayedStart();
    if (watch.IsGone())
        return;
    MonoObject* instance = self.GetInstance();
    const ScriptingMethod* method = self.GetMessageMethod(kScriptOnRenderImage);
    if (instance == NULL || method == NULL)
        return;
    const int context = GetScriptingObjectInstanceID(instance);
    MonoObject* exception = NULL;
    method->Call(instance, ObjectToScriptingObject(source), ObjectToScriptingObject(destination), &exception);
    if (exception != NULL)
        LogScriptException(exception, context, "");
}

MonoObject* MonoBehaviour::GetGUIIDList()
{
    if (m_GUIIDList == NULL)
        m_GUIIDList = new IDList();
    // A handle of 0 only means that no twin was made yet, so that case is not reported.
    if (m_GUIIDList->twin.scriptingHandle != 0 && !IsIDListTwinValid(*m_GUIIDList))
        ErrorString(Format("GUI ID List is invalid. Recreating GUI ID List: %s class: %s", GetName(), GetScriptClassName().c_str()));
    return GetIDListTwin(*m_GUIIDList);
}

bool MonoBehaviour::CallOnGUI(const InputEventRecord& event, bool beginLayout, bool endLayout, bool windows, int skinMode)
{
    // Returns true only if the script ran and the event's type is kGUIUsed afterwards; the early
    // ways out give false.
    const ScriptingMethod* method = GetMessageMethod(kScriptOnGUI);
    if (GetInstance() == NULL || method == NULL)
        return false;
    ObjectSurvivalWatch watch(*this);
    CallDelayedStart();
    if (watch.IsGone() || GetInstance() == NULL)
        return false;
    if (GetMethodParameterCount(method->GetMethod()) != 0)
    {
        ErrorStringWithInstanceID("Trying to call input method with no parameters but method requires parameters", GetInstanceID());
        return false;
    }
    MonoManager* manager = MonoManagerInstance();
    MonoObject* ids = GetGUIIDList();
    ScriptingEventLease lease(event, false);
    MonoObject* managedEvent = lease.Get();
    if (manager == NULL || managedEvent == NULL || !BeginScriptGUI(managedEvent, skinMode, GetInstanceID(), beginLayout, ids))
        return false;
    MonoObject* instance = GetInstance();
    const int context = GetScriptingObjectInstanceID(instance);
    MonoObject* exception = NULL;
    method->Call(instance, &exception);
    // A script that destroyed its own behaviour ends the pass without its list.
    if (watch.IsGone())
        ids = NULL;
    if (exception != NULL)
    {
        void* arguments[] = {exception};
        // A true answer means that the managed side has dealt with the exception, which is then
        // not logged, and the event's type decides the result. Otherwise it is logged and the
        // event counts as unused. Either way endGUI is not called.
        MonoObject* handled = CallEngineStaticMethod("GUIUtility", "EndGUIFromException", arguments);
        if (handled != NULL && *static_cast<MonoBoolean*>(mono_object_unbox(handled)))
            return GetScriptingEventType(managedEvent) == kGUIUsed;
        LogScriptException(exception, context, "");
        return false;
    }
    if (MonoMethod* endGUI = manager->GetCommonClasses().endGUI)
    {
        // Values go to managed code by address, which needs locals of the managed bool type; ids
        // is an object reference and goes in as it is.
        MonoBoolean usesLayout = endLayout, lastScript = windows;
        void* arguments[] = {&usesLayout, &lastScript, ids};
        CallStaticMethodLogged(endGUI, arguments);
    }
    return GetScriptingEventType(managedEvent) == kGUIUsed;
}

void MonoBehaviour::RemoveFromManager()
{
    // Unlinked before OnDisable runs: the script may destroy the behaviour or release its
    // instance, and the early returns below would then leave nodes in the lists.
    m_UpdateNode.RemoveFromList();
    m_FixedUpdateNode.RemoveFromList();
    m_LateUpdateNode.RemoveFromList();
    m_RenderObjectNode.RemoveFromList();
    m_GUINode.RemoveFromList();
    // Taken out even without a twin: an instance released while the
    // behaviour was listed (an assembly reload) must not leave the camera
    // holding a behaviour that is about to be destroyed.
    RemoveImageFilter();
    if (GetInstance() == NULL)
        return;
    ObjectSurvivalWatch watch(*this);
    // A behaviour that was never awakened has had no OnEnable either, so it gets no OnDisable.
    if (m_DidAwake)
    {
        if (!CallMethodInactive(GetMessageMethod(kScriptOnDisable)))
            return;
        if (!CallMethodInactive(GetMessageMethod(kScriptOnDisableInternal)))
            return;
    }
    if (watch.IsGone())
        return;
    // A start still pending must not come due while the behaviour is off. m_DidStart stays false,
    // so AddToManager registers the start again.
    if (GetMethod(kScriptCoroutineStart) != NULL || GetMethod(kScriptCoroutineMain) != NULL)
        if (DelayedCallManager* manager = GetDelayedCallManagerPtr())
            manager->CancelCallDelayed(GetInstanceID(), &MonoBehaviour::DelayedStart);
    if (m_AudioCustomFilter != NULL && gAudioFilterHooks.setBypass != NULL)
        gAudioFilterHooks.setBypass(m_AudioCustomFilter, true);
}

void MonoBehaviour::Deactivate(int mode)
{
    // A deactivation for a level load leaves the coroutines running; any other mode stops them.
    if (mode != Ordel::kDeactivateForLevelLoad)
        StopAllCoroutines();
    Super::Deactivate(mode);
}

void MonoBehaviour::WillDestroy()
{
    // The flag is not reset here, so a second call, for example from a DestroyImmediate inside
    // OnDestroy, is reported and sends no message.
    if (m_IsDestroying)
    {
        ErrorStringWithInstanceID("DestroyImmediate should not be called on the same game object when destroying a MonoBehaviour",
                                  GetInstanceID());
        return;
    }
    m_IsDestroying = true;
    if (GetInstance() == NULL || !m_DidAwake)
        return;
    // For a scriptable object OnDisable is sent here, right before OnDestroy; other behaviours get
    // it from RemoveFromManager.
    if (m_ScriptTypeStatus == kScriptTypeScriptableObjectDerived)
    {
        if (!CallMethodInactive(GetMessageMethod(kScriptOnDisable)))
            return;
        if (!CallMethodInactive(GetMessageMethod(kScriptOnDisableInternal)))
            return;
    }
    CallMethodInactive(GetMessageMethod(kScriptOnDestroy));
}

bool MonoBehaviour::CallOnDisableForUnload()
{
    // The result tells whether the instance is still there. Only a scriptable object with a script
    // gets the two calls; for the rest this is a plain test.
    if (m_Script.GetInstanceID() == 0 || GetInstance() == NULL || m_ScriptTypeStatus != kScriptTypeScriptableObjectDerived)
        return GetInstance() != NULL;
    if (!CallMethodInactive(GetMessageMethod(kScriptOnDisable)))
        return false;
    return CallMethodInactive(GetMessageMethod(kScriptOnDisableInternal));
}

int MonoBehaviour::GetSupportedMessages()
{
    if (GetInstance() == NULL)
        return 0;
    // Message methods lie in the table behind the first kScriptMessageCount entries, so a
    // message's index is that count plus its ID. Enter and exit share one bit: a class with only
    // the exit method sets kSupportsCollisionEnterExit as well.
    int bits = 0;
    if (GetMethod(kScriptMessageCount + kCollisionEnterID) != NULL || GetMethod(kScriptMessageCount + kCollisionExitID) != NULL)
        bits |= Ordel::kSupportsCollisionEnterExit;
    if (GetMethod(kScriptMessageCount + kCollisionStayID) != NULL)
        bits |= Ordel::kSupportsCollisionStay;
    if (GetMethod(kScriptMessageCount + kWillRenderObjectID) != NULL)
        bits |= Ordel::kSupportsWillRenderObject;
    return bits;
}

// ---------------------------------------------------------------------------
// Calls

MonoObject* MonoBehaviour::CallMethod(MonoMethod* method, MonoObject* argument, MonoObject** exception)
{
    *exception = NULL;
    MonoObject* instance = GetInstance();
    if (method == NULL || instance == NULL)
        return NULL;
    MonoObject* result = NULL;
    // A wrong number of arguments comes back as a status, not as an exception, and is logged here.
    if (InvokeScriptingMethodWithArgument(method, m_Class, instance, argument, &result, exception) == kScriptingArgumentCountMismatch)
        ErrorStringWithInstanceID(DescribeArgumentCountMismatch(method, GetScriptClassName().c_str(), argument != NULL),
                                  GetInstanceID());
    return result;
}

void MonoBehaviour::InvokeMethodOrCoroutine(MonoMethod* method, MonoObject* argument)
{
    const int context = InstanceContext();
    ObjectSurvivalWatch watch(*this);
    MonoObject* exception = NULL;
    MonoObject* result = CallMethod(method, argument, &exception);
    FinishMessageCall(method, result, exception, context, watch);
}

namespace
{
ScriptMessageRecordConverter gCollisionConverter = NULL;
ScriptMessageRecordConverter gControllerHitConverter = NULL;
}

void SetScriptMessageRecordConverter(int parameterClassId, ScriptMessageRecordConverter converter)
{
    if (parameterClassId == CLASS_Collision)
        gCollisionConverter = converter;
    else if (parameterClassId == CLASS_ControllerColliderHit)
        gControllerHitConverter = converter;
}

void MonoBehaviour::HandleScriptMessage(Object* receiver, int messageID, MessageData& data)
{
    MonoBehaviour* behaviour = static_cast<MonoBehaviour*>(receiver);
    const ScriptingMethod* method = behaviour->GetMessageMethod(kScriptMessageCount + messageID);
    MonoObject* instance = behaviour->GetInstance();
    if (instance == NULL || method == NULL)
        return;
    const MessageIdentifier& message = GetMessageHandler().MessageIDToMessageIdentifier(messageID);
    // Disabled behaviours miss only the messages whose options say so; the others still arrive.
    if (!behaviour->GetEnabled() && (message.options & MessageIdentifier::kDontSendToDisabled) != 0)
        return;

    // A number or bool goes by reference through the generic invoke; an
    // object (or none) through the method's thunk.
    int32_t intValue = 0;
    float floatValue = 0.0f;
    MonoBoolean boolValue = 0;
    void* value = NULL;
    MonoObject* reference = NULL;
    switch (data.GetType())
    {
        case 0:
            break;
        // An int message of 7 puts 7 in intValue and its address in value; a method with a
        // parameter is then called through InvokeScriptingMethod with {&intValue}, while a method
        // without parameters gets no argument.
        case CLASS_int:
            intValue = data.GetData<int>();
            value = &intValue;
            break;
        case CLASS_bool:
            boolValue = data.GetData<bool>() ? 1 : 0;
            value = &boolValue;
            break;
        case CLASS_float:
            floatValue = data.GetData<float>();
            value = &floatValue;
            break;
        case CLASS_Collision:
            reference = gCollisionConverter != NULL ? gCollisionConverter(data.GetData<const void*>()) : NULL;
            // Without a converter, or if it gives nothing, the message is dropped with no log
            // entry.
            if (reference == NULL)
                return;
            break;
        case CLASS_ControllerColliderHit:
        {
            MonoObject* hit =
                gControllerHitConverter != NULL ? gControllerHitConverter(data.GetData<const void*>()) : NULL;
            MonoClass* parameterClass = GetMethodParameterClass(method->GetMethod(), 0);
            // The hit is checked against the parameter the script declared, before the reference
            // goes to the thunk. On a mismatch, or without a hit, the error is logged and the
            // method is not called.
            if (hit == NULL || !ScriptingClassIsSubclassOf(mono_object_get_class(hit), parameterClass, false))
            {
                ErrorString(Format("%s couldn't be called because the expected parameter %s doesn't match %s.",
                                   mono_method_get_name(method->GetMethod()),
                                   hit != NULL ? mono_class_get_name(mono_object_get_class(hit)) : "null",
                                   parameterClass != NULL ? mono_class_get_name(parameterClass) : ""));
                return;
            }
            reference = hit;
            break;
        }
        default:
            // A type without a case of its own is read as an Object pointer, so message data of
            // another kind needs a case before this one.
            reference = ObjectToScriptingObject(data.GetData<Object*>());
            break;
    }
    const int context = GetScriptingObjectInstanceID(instance);
    ObjectSurvivalWatch watch(*behaviour);
    MonoObject* exception = NULL;
    MonoObject* result;
    // A script method may leave the parameter out; it is then called without the data.
    if (GetMethodParameterCount(method->GetMethod()) == 0)
        result = method->Call(instance, &exception);
    else if (value != NULL)
    {
        void* arguments[] = {value};
        result = InvokeScriptingMethod(method->GetMethod(), instance, arguments, &exception);
    }
    else
        result = method->Call(instance, reference, NULL, &exception);
    behaviour->FinishMessageCall(method->GetMethod(), result, exception, context, watch);
}

bool MonoBehaviour::CanHandleMessage(Object* receiver, int messageID)
{
    MonoBehaviour* behaviour = static_cast<MonoBehaviour*>(receiver);
    return behaviour->GetInstance() != NULL && behaviour->GetMethod(kScriptMessageCount + messageID) != NULL;
}

Coroutine* MonoBehaviour::TryStartCoroutine(MonoMethod* method, MonoObject* result)
{
    MonoClass* enumerator = EnumeratorClass();
    // The declared return type decides, and it must be IEnumerator exactly. A method declared to
    // return object starts no coroutine, even if what it returns is an enumerator.
    if (result == NULL || enumerator == NULL || GetMethodReturnClass(method) != enumerator)
        return NULL;
    return StartCoroutine(result, method);
}

// ---------------------------------------------------------------------------
// Hooks the class installs

namespace
{
void AttachScript(Ordel::Component& component, Object* script)
{
    if (MonoBehaviour* behaviour = dynamic_pptr_cast<MonoBehaviour>(&component))
        behaviour->SetScript(PPtr<MonoScript>(dynamic_pptr_cast<MonoScript>(script)));
}

std::string ScriptClassName(Object& object)
{
    MonoBehaviour* behaviour = dynamic_pptr_cast<MonoBehaviour>(&object);
    return behaviour != NULL ? behaviour->GetScriptClassName() : std::string();
}

void ReleaseAllScriptInstances()
{
    // The list is collected first. ReleaseMonoInstance runs no script and deletes no behaviour, so
    // the pointers hold through the loop; the behaviours live on without an instance.
    std::vector<Object*> behaviours;
    Object::FindAllDerivedObjects(ClassID(MonoBehaviour), &behaviours);
    for (Object* behaviour : behaviours)
        static_cast<MonoBehaviour*>(behaviour)->ReleaseMonoInstance();
}
} // namespace

void RegisterScriptingClasses()
{
    // Each class is registered only if it has no runtime type yet, so a repeated call, or one made
    // after the full player list was registered, does not register it twice.
    if (Object::ClassIDToRTTI(ClassID(MonoBehaviour)) == NULL)
        MonoBehaviour::ClassRegistrar();
    if (Object::ClassIDToRTTI(ClassID(MonoScript)) == NULL)
        MonoScript::ClassRegistrar();
    if (Object::ClassIDToRTTI(ClassID(MonoManager)) == NULL)
        MonoManager::ClassRegistrar();
}
