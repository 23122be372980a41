/*
 * Carries remote calls, instantiation notices and observed state between the network layer and
 * managed scripts. An outgoing call is packed argument by argument into a bit stream, sent, and
 * for some modes also run locally from that same stream; an arriving call is unpacked by the
 * target method's signature and invoked. Packing and unpacking must therefore agree on the wire
 * form of every type. Observed animations and scripts go through one packer whose direction
 * decides whether values are written or read. The hooks installed at the end give the network
 * classes their way in.
 */
#include "Runtime/Export/ScriptNetwork.h"

#include "Runtime/Animation/Animation.h"
#include "Runtime/Animation/AnimationState.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Export/BindingSupport.h"
#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/MonoUtility.h"
#include "Runtime/Mono/ScriptingInvocation.h"
#include "Runtime/Network/NetworkManager.h"
#include "Runtime/Network/NetworkView.h"
#include "Runtime/Network/StatePacker.h"
#include "Runtime/Scripting/MonoBehaviour.h"
#include "Runtime/Scripting/MonoScript.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/Word.h"

#include <mono/metadata/attrdefs.h>
#include <mono/metadata/object.h>
#include <mono/metadata/reflection.h>

#include <cstring>
#include <vector>

using PeerKit::BitStream;

namespace
{
// The managed NetworkMessageInfo: time stamp, sender index, view ID.
struct ScriptMessageInfo
{
    // Handed to managed code as raw memory, so the order and size of the fields must stay equal to
    // those of the managed struct. Its 24 bytes also have to fit one parameter Cell.
    double timestamp;
    int32_t sender;
    uint32_t levelPrefix;
    uint32_t viewID;
    int32_t idType;
};

ScriptMessageInfo ToScripting(const NetworkMessageInfo& info)
{
    return {info.timestamp, info.sender, info.viewID.m_LevelPrefix, info.viewID.m_ID, int32_t(info.viewID.m_Type)};
}

// One parameter's storage: big enough for every value kind passed by value.
struct Cell
{
    // Holds the largest case with room to spare: message info takes 24 bytes, a quaternion 16. A
    // larger value type needs this size raised before it is unpacked here.
    alignas(8) uint8_t bytes[32];
};

bool IsEngineValue(MonoClass* klass, const char* name)
{
    // Compares name and namespace, so a user's own Vector3 in another namespace is not taken for
    // the engine's.
    return std::strcmp(mono_class_get_name(klass), name) == 0 &&
           std::strcmp(mono_class_get_namespace(klass), "OrdelEngine") == 0;
}

// An RPC parameter of the engine's value types, written or read in place
// (tolerance 0: the plain form); false for any other type.
bool SerializeEngineValue(MonoClass* klass, void* value, StatePacker& packer)
{
    // The packer's direction decides whether the value is read or overwritten, so sender and
    // receiver share this one list of types and cannot drift apart. The pointer must refer to
    // storage of the matching native type.
    if (IsEngineValue(klass, "NetworkPlayer"))
        packer.Serialize(*static_cast<int32_t*>(value));
    else if (IsEngineValue(klass, "NetworkViewID"))
        packer.Serialize(*static_cast<NetworkViewID*>(value));
    else if (IsEngineValue(klass, "Vector3"))
        packer.Serialize(*static_cast<Vector3f*>(value), 0.0f);
    else if (IsEngineValue(klass, "Quaternion"))
        packer.Serialize(*static_cast<Quaternionf*>(value), 0.0f);
    else
        return false;
    return true;
}

// Reads the parameters of the method from the stream into cells and the
// argument array; false on a type the wire cannot carry or a short stream.
bool UnpackParameters(MonoMethod* method, BitStream& stream, const NetworkMessageInfo& info,
                      std::vector<Cell>& cells, std::vector<void*>& arguments)
{
    MonoMethodSignature* signature = mono_method_signature(method);
    const uint32_t count = mono_signature_get_param_count(signature);
    // Sized once, before the loop: the argument array keeps pointers into the cells, and growing
    // the vector later would leave them dangling.
    cells.assign(count, Cell());
    arguments.assign(count, nullptr);
    StatePacker packer(stream, true);
    void* iterator = nullptr;
    for (uint32_t i = 0; i < count; ++i)
    {
        MonoType* type = mono_signature_get_params(signature, &iterator);
        void* cell = cells[i].bytes;
        // By default the argument is the address of the cell, as Mono expects for value types.
        // Strings and arrays replace it below with the object reference itself.
        arguments[i] = cell;
        switch (mono_type_get_type(type))
        {
        case MONO_TYPE_BOOLEAN: {
            bool value = false;
            packer.Serialize(value);
            *static_cast<uint8_t*>(cell) = value ? 1 : 0;
            break;
        }
        case MONO_TYPE_I4:
            packer.Serialize(*static_cast<int32_t*>(cell));
            break;
        case MONO_TYPE_R4:
            packer.Serialize(*static_cast<float*>(cell), 0.0f);
            break;
        case MONO_TYPE_STRING: {
            std::string text;
            arguments[i] = stream.ReadString(text, 4096) ? mono_string_new(mono_domain_get(), text.c_str()) : nullptr;
            break;
        }
        case MONO_TYPE_SZARRAY: {
            MonoClass* element = mono_class_get_element_class(mono_class_from_mono_type(type));
            if (element != mono_get_byte_class())
                return false;
            // The length comes off the wire, so it is checked against the bytes really left before
            // anything is allocated. With 40 unread bits, a length of 5 passes, while 6 or a
            // negative length is refused.
            int32_t length = 0;
            packer.Serialize(length);
            if (!packer.Succeeded() || length < 0 || uint32_t(length) > stream.GetNumberOfUnreadBits() / 8)
                return false;
            MonoArray* array = mono_array_new(mono_domain_get(), mono_get_byte_class(), uintptr_t(length));
            packer.Serialize(reinterpret_cast<uint8_t*>(mono_array_addr_with_size(array, 1, 0)), length);
            arguments[i] = array;
            break;
        }
        case MONO_TYPE_VALUETYPE: {
            MonoClass* klass = mono_class_from_mono_type(type);
            if (SerializeEngineValue(klass, cell, packer))
                break;
            // Takes nothing from the stream: the receiver fills it in from the message. A method
            // may thus declare this parameter although the sender passes no argument for it.
            if (IsEngineValue(klass, "NetworkMessageInfo"))
            {
                const ScriptMessageInfo managed = ToScripting(info);
                std::memcpy(cell, &managed, sizeof(managed));
            }
            else
                return false;
            break;
        }
        default:
            return false;
        }
    }
    // The packer remembers a failed read, so this one check covers the numbers, flags and engine
    // values read above.
    return packer.Succeeded();
}

bool HasRPCAttribute(MonoMethod* method)
{
    MonoManager* manager = MonoManagerInstance();
    MonoClass* rpc = manager != nullptr ? manager->GetEngineClass("RPC", true) : nullptr;
    if (rpc == nullptr)
        return false;
    MonoCustomAttrInfo* attributes = mono_custom_attrs_from_method(method);
    if (attributes == nullptr)
        return false;
    // The attribute list belongs to the caller, so the answer is taken before the list is freed.
    const bool has = mono_custom_attrs_has_attr(attributes, rpc) != 0;
    mono_custom_attrs_free(attributes);
    return has;
}

} // namespace

// Runs the call on the first script of the view's game object whose method
// of that name takes it; a script whose method throws lets the next try.
bool InvokeScriptRPC(NetworkView& view, const char* name, BitStream& parameters, const NetworkMessageInfo& info)
{
    Ordel::GameObject* go = view.GetGameObjectPtr();
    if (go == nullptr)
        return false;
    // Remembers where the arguments begin, since the stream may already have been read up to that
    // point.
    const uint32_t start = parameters.GetReadOffset();
    std::vector<Cell> cells;
    std::vector<void*> arguments;
    for (int i = 0; i < go->GetComponentCount(); ++i)
    {
        MonoBehaviour* script = dynamic_pptr_cast<MonoBehaviour>(go->GetComponentPtrAtIndex(i));
        if (script == nullptr)
            continue;
        MonoMethod* method = script->FindMethod(name);
        if (method == nullptr)
        {
            // A loaded script without the method is simply passed over. One without an instance
            // ends the whole search, because it cannot be known whether the call was meant for it.
            if (script->GetInstance() != nullptr)
                continue;
            ErrorStringWithInstanceID(Format("RPC call failed because the script couldn't be loaded. The function was '%s'.", name), view.GetInstanceID());
            return false;
        }
        // Only methods marked for remote calls may be run by the network. An unmarked match ends
        // the search rather than letting a later script answer.
        if (!HasRPCAttribute(method))
        {
            ErrorStringWithInstanceID(Format("RPC call failed because the function '%s' in '%s' does not have the RPC attribute. You need to add the RPC attribute in front of the function declaration",
                                             name, script->GetScriptClassName().c_str()), view.GetInstanceID());
            return false;
        }
        // An earlier candidate may have consumed some or all of the arguments before failing, so
        // each attempt starts again from the first one.
        parameters.SetReadOffset(start);
        if (!UnpackParameters(method, parameters, info, cells, arguments))
        {
            ErrorStringWithInstanceID(Format("Failed to invoke arriving RPC method because the parameters didn't match the function declaration. '%s' of '%s'.",
                                             name, script->GetScriptClassName().c_str()), view.GetInstanceID());
            continue;
        }
        MonoObject* exception = nullptr;
        MonoObject* result = InvokeScriptingMethod(method, script->GetInstance(), arguments.data(), &exception);
        if (exception != nullptr)
        {
            LogScriptException(exception, script->GetInstanceID(), "");
            continue;
        }
        // A method that returns an object may be a coroutine, so its result is offered to the
        // script to be started.
        if (result != nullptr)
            script->TryStartCoroutine(method, result);
        return true;
    }
    ErrorStringWithInstanceID(Format("RPC call failed because the function '%s' does not exist in any script attached to'%s'", name, go->GetName()), view.GetInstanceID());
    return false;
}

namespace
{
void NotifyHierarchy(Transform& transform, void** arguments)
{
    // Visits parents before children: the scripts on this object are told first, then each child's
    // subtree in turn. The component count is read again on every round, as a callback may change
    // the list.
    if (Ordel::GameObject* go = transform.GetGameObjectPtr())
        for (int i = 0; i < go->GetComponentCount(); ++i)
        {
            MonoBehaviour* script = dynamic_pptr_cast<MonoBehaviour>(go->GetComponentPtrAtIndex(i));
            if (script == nullptr)
                continue;
            if (script->GetInstance() == nullptr)
            {
                ErrorStringWithInstanceID(Format("Network instantiated object, %s, has a missing script component attached", go->GetName()), go->GetInstanceID());
                continue;
            }
            if (MonoMethod* method = script->FindMethod("OnNetworkInstantiate"))
                if (mono_signature_get_param_count(mono_method_signature(method)) == 1)
                    InvokeScriptingMethodLogged(method, script->GetInstance(), arguments, script->GetInstanceID());
        }
    for (int i = 0; i < transform.GetChildrenCount(); ++i)
        if (Transform* child = transform.GetChild(i))
            NotifyHierarchy(*child, arguments);
}
} // namespace

void SendOnNetworkInstantiate(Ordel::GameObject& root, const NetworkMessageInfo& info)
{
    // Only time and sender are passed on; the view ID fields are zero here.
    ScriptMessageInfo managed = {info.timestamp, info.sender, 0, 0, 0};
    void* arguments[] = {&managed};
    if (Transform* transform = root.GetTransformPtr())
        NotifyHierarchy(*transform, arguments);
}

namespace
{
// Packs one RPC argument by its managed type; false for a type the wire
// cannot carry.
bool PackArgument(MonoObject* argument, StatePacker& packer, BitStream& stream)
{
    if (argument == nullptr)
        return false;
    MonoClass* klass = mono_object_get_class(argument);
    // Points into the boxed object, so the branches below pack the value without a copy. It stays
    // null for strings and arrays, which are handled through the object itself.
    void* value = mono_class_is_valuetype(klass) ? mono_object_unbox(argument) : nullptr;
    if (klass == mono_get_boolean_class())
    {
        bool flag = *static_cast<uint8_t*>(value) != 0;
        packer.Serialize(flag);
    }
    else if (klass == mono_get_int32_class())
        packer.Serialize(*static_cast<int32_t*>(value));
    else if (klass == mono_get_single_class())
        packer.Serialize(*static_cast<float*>(value), 0.0f);
    else if (klass == mono_get_string_class())
    {
        char* text = mono_string_to_utf8(reinterpret_cast<MonoString*>(argument));
        stream.WriteString(text);
        mono_free(text);
    }
    else if (mono_class_get_rank(klass) == 1 && mono_class_get_element_class(klass) == mono_get_byte_class())
    {
        MonoArray* bytes = reinterpret_cast<MonoArray*>(argument);
        // Length first, then the bytes, the order in which UnpackParameters reads them back.
        int32_t length = int32_t(mono_array_length(bytes));
        packer.Serialize(length);
        packer.Serialize(reinterpret_cast<uint8_t*>(mono_array_addr_with_size(bytes, 1, 0)), length);
    }
    else
        return SerializeEngineValue(klass, value, packer);
    return true;
}
} // namespace

void ScriptSendRPC(NetworkView* view, const std::string& name, int mode, int target, MonoArray* arguments)
{
    // The view's own manager comes first; the global one serves a view that has none.
    NetworkManager* manager = view != nullptr ? view->GetManager() : nullptr;
    if (manager == nullptr)
        manager = GetNetworkManagerPtr();
    if (view == nullptr || manager == nullptr)
        return;
    if (manager->GetPeerType() == NetworkManager::kDisconnected)
    {
        ErrorStringWithInstanceID(Format("Can't send RPC function since no connection was started."), view->GetInstanceID());
        return;
    }
    BitStream stream;
    StatePacker packer(stream, false);
    const uintptr_t count = arguments != nullptr ? mono_array_length(arguments) : 0;
    for (uintptr_t i = 0; i < count; ++i)
    {
        MonoObject* argument = mono_array_get(arguments, MonoObject*, i);
        if (!PackArgument(argument, packer, stream))
        {
            ErrorStringWithInstanceID(Format("Sending RPC '%s' failed because '%s' parameter %d is not supported.", name.c_str(),
                                             argument != nullptr ? mono_class_get_name(mono_object_get_class(argument)) : "null",
                                             int(i)), view->GetInstanceID());
            // Nothing has been sent yet, so one unsupported argument drops the whole call instead
            // of delivering a shortened one.
            return;
        }
    }
    // "All" runs here too, and so does "server" on the server.
    const bool toServerOnly = (mode & 3) == 0;
    // Modes 0 and 4 have both low bits clear and mean the server only. Mode 6 gives 6 & 3 = 2, so
    // it is sent and also runs here, as does mode 2. Mode 0 on the server runs here and is not
    // sent; mode 1 is only sent.
    const bool runHere = mode == 2 || mode == 6 || (toServerOnly && manager->IsServer());
    if (!(toServerOnly && manager->IsServer()))
        manager->SendRPC(name.c_str(), view->GetViewID(), mode, target, stream);
    if (runHere)
    {
        NetworkMessageInfo info;
        // The network time is divided by 1000, so 12500 becomes a time stamp of 12.5.
        info.timestamp = double(manager->GetNetworkTime()) / 1000.0;
        info.sender = manager->GetPlayerID();
        info.viewID = view->GetViewID();
        // The local run reads the very stream that was packed, so reading has to begin at its
        // start. Local calls thereby go through the same attribute and parameter checks as
        // arriving ones.
        stream.ResetReadPointer();
        InvokeScriptRPC(*view, name.c_str(), stream, info);
    }
}

Object* ScriptNetworkInstantiate(Object* prefab, const Vector3f& position, const Quaternionf& rotation, int group)
{
    NetworkManager* manager = GetNetworkManagerPtr();
    if (manager == nullptr || prefab == nullptr)
        return nullptr;
    NetworkPrefabGUID guid;
    Ordel::GameObject* go = dynamic_pptr_cast<Ordel::GameObject>(prefab);
    // Scripts may pass a component of the prefab instead of the prefab itself; its game object is
    // then the one looked up.
    if (go == nullptr)
        if (Ordel::Component* component = dynamic_pptr_cast<Ordel::Component>(prefab))
            go = component->GetGameObjectPtr();
    if (go == nullptr || !manager->FindPrefabGUID(go->GetInstanceID(), guid))
    {
        ErrorString("Network.Instantiate failed because the prefab is not in the network manager's prefab list.");
        return nullptr;
    }
    return manager->Instantiate(guid, position, rotation, group);
}

namespace
{
constexpr float kAnimationTolerance = 0.01f;

// Per state, in order: enabled, weight, time; a short stream sets nothing
// more from the state where it ran out.
bool SerializeAnimationState(Animation& animation, StatePacker& packer, bool reading)
{
    // Neither the number of states nor their names go on the wire, so both ends need the same
    // states in the same order; otherwise values land on the wrong state.
    const int count = animation.GetStateCount();
    for (int i = 0; i < count; ++i)
    {
        AnimationState* state = animation.GetStateAtIndex(i);
        // The locals start with the current values. Writing packs them; reading overwrites them,
        // and they reach the state only once all three have arrived.
        bool enabled = state->GetEnabled();
        float weight = state->GetWeight();
        float time = float(state->GetTime());
        packer.Serialize(enabled);
        packer.Serialize(weight, kAnimationTolerance);
        packer.Serialize(time, kAnimationTolerance);
        if (reading && packer.Succeeded())
        {
            state->SetEnabled(enabled);
            state->SetWeight(weight);
            state->SetTime(time);
        }
    }
    return packer.HasChanged();
}

// The one managed BitStream handed to OnSerializeNetworkView, made once for
// the runtime's engine classes; it points at the packer only during a call.
MonoObject* ScriptBitStream(MonoClass* bitStreamClass)
{
    // Both statics belong together: the handle is valid only for the class in madeFor. A different
    // class, as after the engine classes are loaded anew, gets a fresh object.
    static MonoClass* madeFor = nullptr;
    static uint32_t handle = 0;
    if (madeFor != bitStreamClass)
    {
        MonoObject* stream = mono_object_new(mono_domain_get(), bitStreamClass);
        ScriptingHandleField<StatePacker>(stream) = nullptr;
        // Pinning keeps the object alive and at a fixed address, which the caller relies on when
        // it holds a reference to its field across a managed call.
        handle = NewPinnedScriptingHandle(stream);
        madeFor = bitStreamClass;
    }
    return GetScriptingHandleTarget(handle);
}

// OnSerializeNetworkView(BitStream, NetworkMessageInfo) of an active script,
// through the method its class table holds; an exception is logged with the
// script. Returns the packer's changed flag.
bool SerializeScriptState(MonoBehaviour& script, StatePacker& packer, const NetworkMessageInfo& info)
{
    MonoManager* manager = MonoManagerInstance();
    MonoMethod* method = script.GetMethod(kScriptSerializeNetworkView);
    Ordel::GameObject* go = script.GetGameObjectPtr();
    // A script that cannot be called, or whose object is inactive, adds nothing to the packer; the
    // flag returned is then whatever earlier use of the packer left.
    if (manager == nullptr || method == nullptr || script.GetInstance() == nullptr || go == nullptr || !go->IsActive())
        return packer.HasChanged();
    MonoClass* bitStreamClass = manager->GetCommonClasses().bitStream;
    if (bitStreamClass == nullptr)
        return packer.HasChanged();
    MonoObject* stream = ScriptBitStream(bitStreamClass);
    StatePacker*& field = ScriptingHandleField<StatePacker>(stream);
    // The managed stream is shared, so a serialization started from inside a callback would
    // replace the packer of the outer one. Saving and restoring the pointer lets the outer call
    // carry on, and the outermost restore puts back null.
    StatePacker* outer = field;
    field = &packer;
    ScriptMessageInfo managed = ToScripting(info);
    void* arguments[] = {stream, &managed};
    MonoObject* exception = nullptr;
    InvokeScriptingMethod(method, script.GetInstance(), arguments, &exception);
    // Runs after a managed exception too, since that comes back through the pointer and does not
    // unwind this function. Without it the shared stream would keep pointing at a packer that may
    // no longer exist.
    field = outer;
    if (exception != nullptr)
        LogScriptException(exception, script.GetInstanceID(), "");
    return packer.HasChanged();
}

} // namespace

// Observed animations and scripts; other classes are left to the view.
bool SerializeObservedState(Ordel::Component& observed, StatePacker& packer, const NetworkMessageInfo& info,
                            bool& handled)
{
    // Tells two meanings of false apart: with handled true, false means nothing changed; with
    // handled false, the component is of a class not dealt with here.
    handled = true;
    if (Animation* animation = dynamic_pptr_cast<Animation>(&observed))
        return SerializeAnimationState(*animation, packer, packer.IsReading());
    if (MonoBehaviour* script = dynamic_pptr_cast<MonoBehaviour>(&observed))
        return SerializeScriptState(*script, packer, info);
    handled = false;
    return false;
}

void InstallScriptNetworkHooks()
{
    // Through these three hooks the network classes reach the script side without depending on it.
    // The functions must keep the signatures the hooks expect.
    NetworkView::SetSerializeObservedHook(&SerializeObservedState);
    NetworkManager::SetScriptRPCInvoker(&InvokeScriptRPC);
    NetworkManager::SetInstantiatedNotifier(&SendOnNetworkInstantiate);
}
