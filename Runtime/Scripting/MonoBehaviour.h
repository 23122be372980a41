#pragma once

// The script behaviour (class 114): a component (or a free-standing
// scriptable object) bound to one instance of a managed script class. It
// enters the update lists for the methods its class has and delivers the
// script messages (Awake, OnEnable, Start, the updates, OnDisable, OnDestroy)
// and the engine messages scripts receive.
//
// The managed instance is the behaviour's twin. Script code may destroy its
// own behaviour during any call, so every step after a script call checks
// that the behaviour still exists before it touches it again.

#include "Runtime/BaseClasses/Behaviour.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/MessageIdentifier.h"
#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/GameCode/BehaviourManager.h"
#include "Runtime/Mono/MonoIncludes.h"
#include "Runtime/Scripting/MonoScript.h"
#include "Runtime/Utilities/LinkedList.h"

#include <string>
#include <vector>

struct Coroutine;
struct IDList;
struct InputEventRecord;
class RenderTexture;
class AudioCustomFilter;
class MonoBehaviour;

// The script filter of a behaviour whose script has OnAudioFilterRead: an
// object of the audio module, which installs these hooks at start-up (make
// one for a behaviour, switch its unit's bypass, delete it). Without hooks a
// behaviour has no script filter.
struct ScriptAudioFilterHooks
{
    AudioCustomFilter* (*create)(MonoBehaviour& behaviour);
    void (*setBypass)(AudioCustomFilter* filter, bool bypass);
    void (*destroy)(AudioCustomFilter* filter);
};
void SetScriptAudioFilterHooks(const ScriptAudioFilterHooks* hooks);

// Turns the record a physics message carries (a collision, a controller hit)
// into the script object its handler receives; installed by the script API of
// physics. Without one, such messages do not reach scripts.
typedef MonoObject* (*ScriptMessageRecordConverter)(const void* record);
void SetScriptMessageRecordConverter(int parameterClassId, ScriptMessageRecordConverter converter);

class MonoBehaviour : public Behaviour
{
    REGISTER_DERIVED_CLASS(MonoBehaviour, Behaviour)

public:
    MonoBehaviour(MemLabelId label, ObjectCreationMode mode);
    ~MonoBehaviour() override;

    // Registers the catch-all message handler and installs the hooks the
    // game code and the script manager call for script behaviours.
    static void InitializeClass();
    static void CleanupClass();

    // Object slots.
    void PostLoad(int mode) override;
    void ResetForContext() override;
    const char* GetName() const override;
    void SetName(const char* name) override;
    bool IsScriptBehaviour() const override { return true; }
    void TransferWrite(BinaryWriteTransfer& transfer) override;
    void TransferRead(BinaryReadTransfer& transfer) override;
    void TransferRemap(ReferenceRemapTransfer& transfer) override;
    void TransferTypeTree(TypeTreeTransfer& transfer) override;

    // Component and behaviour slots.
    int GetSupportedMessages() override;
    void WillDestroy() override;
    void Deactivate(int mode) override;
    void Update() override;
    void FixedUpdate() override;
    void LateUpdate() override;
    void AddToManager() override;
    void RemoveFromManager() override;

    // Script set-up.
    void SetScript(const PPtr<MonoScript>& script, MonoObject* instance = NULL);
    PPtr<MonoScript> GetScript() const { return m_Script; }
    int GetScriptInstanceID() const { return m_Script.GetInstanceID(); }
    void RebuildMonoInstance(MonoObject* instance);
    // The script was (re)bound: the instance is rebuilt (a new one of the
    // script's class for null), out of and back into the managers.
    void RebindToScript(MonoObject* instance = NULL);
    void ReleaseMonoInstance();
    // The script is being destroyed: pending calls cancelled, instance released.
    void ReleaseInstanceForDestroyedScript();

    // The twin, or null.
    MonoObject* GetInstance() const { return static_cast<MonoObject*>(GetCachedScriptingObject()); }
    MonoClass* GetClass() const { return m_Class; }
    int GetScriptType() const { return m_ScriptTypeStatus; }
    bool IsAwakeCalled() const { return m_DidAwake; }
    bool IsStartCalled() const { return m_DidStart; }

    // Calling script methods.
    MonoObject* CallMethod(MonoMethod* method, MonoObject* argument, MonoObject** exception);
    // Calls, starts a coroutine from a returned enumerator, logs exceptions.
    void InvokeMethodOrCoroutine(MonoMethod* method, MonoObject* argument);
    // Parameterless calls; exceptions logged. False when the behaviour went.
    bool CallMethodIfActive(int index);
    bool CallMethodInactive(const ScriptingMethod* method);
    // The script's message method of the table index, with its thunk; null
    // when the class has none.
    const ScriptingMethod* GetMessageMethod(int index) const
    {
        // Bounds by address: every frame asks, and a size would divide.
        if (m_Methods == NULL || m_Methods->empty() || index < 0)
            return NULL;
        const ScriptingMethod* method = &m_Methods->front() + index;
        return method <= &m_Methods->back() && method->GetMethod() != NULL ? method : NULL;
    }
    MonoMethod* GetMethod(int index) const
    {
        const ScriptingMethod* method = GetMessageMethod(index);
        return method != NULL ? method->GetMethod() : NULL;
    }
    MonoMethod* FindMethod(const char* name) const;

    // Messages.
    void CallAwake();
    void CallDelayedStart();
    // The render manager's render-object pass.
    void CallRenderObject();
    // The camera's image-filter callback: runs "OnRenderImage" (source,
    // destination) with the textures' twins (null stands for the screen).
    static void RenderImageFilter(Behaviour& behaviour, RenderTexture* source, RenderTexture* destination);
    // Behaviours with "OnGUI" are in the GUI event router's list while enabled.
    bool IsInGUIList() const { return m_GUINode.IsInList(); }
    // Whether the GUI router runs a layout pass for this behaviour.
    void SetUseGUILayout(bool use) { m_UseGUILayout = use; }
    bool GetUseGUILayout() const { return m_UseGUILayout; }
    // One GUI pass of "OnGUI" for the event; true when the script used it.
    bool CallOnGUI(const InputEventRecord& event, bool beginLayout, bool endLayout, bool windows, int skinMode);
    // The managed ID list of the behaviour's controls, made on first use.
    MonoObject* GetGUIIDList();
    static void HandleScriptMessage(Object* receiver, int messageID, MessageData& data);
    static bool CanHandleMessage(Object* receiver, int messageID);
    bool CallOnDisableForUnload();
    std::string GetScriptClassName() const;

    // The script filter: made on first request when the script has
    // OnAudioFilterRead and the game object is active; null otherwise.
    AudioCustomFilter* GetAudioCustomFilter();
    AudioCustomFilter* GetExistingAudioCustomFilter() const { return m_AudioCustomFilter; }

    // Coroutines.
    Coroutine* StartCoroutine(MonoObject* enumerator, MonoMethod* method);
    Coroutine* TryStartCoroutine(MonoMethod* method, MonoObject* result);
    MonoObject* StartCoroutineManaged(MonoObject* enumerator);
    void StopAllCoroutines();
    List<Coroutine>& GetCoroutines() { return m_Coroutines; }

private:
    // The per-frame calls (Update, FixedUpdate, LateUpdate, OnRenderObject):
    // inlined into each, with its table index.
    void CallUpdateMethod(int index);
    bool CallLogged(const ScriptingMethod& method, MonoObject* instance);
    void InvokeMessageOrCoroutine(const ScriptingMethod& method);
    // After a message: logs what it threw, or starts a coroutine from the
    // enumerator it returned while the behaviour lives.
    void FinishMessageCall(MonoMethod* method, MonoObject* result, MonoObject* exception, int context,
                           ObjectSurvivalWatch& watch);
    int GetOrderKey() const;
    int InstanceContext() const;
    static void DelayedAwake(Object* object, void* userData);
    static void DelayedStart(Object* object, void* userData);
    void AddImageFilter();
    void RemoveImageFilter();

    // What every per-frame call reads comes first, next to the base
    // classes' fields, so a walk over many behaviours touches few cache lines.
    const MonoScript::MethodTable* m_Methods;
    BaseBehaviourManager::Node m_UpdateNode;
    int m_ScriptTypeStatus;
    bool m_DidAwake;
    bool m_DidStart;
    bool m_UseGUILayout;
    bool m_IsDestroying;
    PPtr<MonoScript> m_Script;
    std::string m_Name;
    MonoClass* m_Class;
    const MonoScript::MethodMap* m_MethodMap;
    List<Coroutine> m_Coroutines;
    BaseBehaviourManager::Node m_FixedUpdateNode;
    BaseBehaviourManager::Node m_LateUpdateNode;
    BaseBehaviourManager::Node m_RenderObjectNode;
    BaseBehaviourManager::Node m_GUINode;
    int m_FilterCameraID; // the camera whose filter chain holds this behaviour, or 0
    AudioCustomFilter* m_AudioCustomFilter;
    IDList* m_GUIIDList;  // made on first GUI pass
};

// Registers classes 114 and 115 (and the script manager, 116) with the class
// registry when the class list in use does not name them yet. Call before
// InitializeAllClasses.
void RegisterScriptingClasses();

// Compiles every script behaviour class of the loaded script assemblies and
// the thunks of its messages, for classes that scripts add as components
// with no script of their own in the data. The loading thread does this
// once, as it reads a level (a thread attached to the runtime; it keeps the
// loading thread's record of compiled classes). The classes prepared.
std::vector<MonoClass*> PrepareScriptBehaviourClasses();
