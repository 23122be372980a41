#pragma once

// The multiplayer layer's calls into scripts: arriving script RPCs are
// delivered to the methods marked with the RPC attribute on the view's game
// object, their parameters read from the call's bits by the declared types.
// Installed by the host at start-up.
#include "External/peerkit/BitStream.h"
#include "Runtime/Math/Quaternion.h"
#include "Runtime/Math/Vector3.h"

#include <cstdint>
#include <string>

class NetworkView;
class StatePacker;
struct NetworkMessageInfo;
namespace Ordel { class Component; }

void InstallScriptNetworkHooks();

namespace Ordel { class GameObject; }

// OnNetworkInstantiate(NetworkMessageInfo) on every script of the hierarchy
// that has it, parents before children.
void SendOnNetworkInstantiate(Ordel::GameObject& root, const NetworkMessageInfo& info);

// Delivers one call: true when a script's method ran without an exception.
bool InvokeScriptRPC(NetworkView& view, const char* name, PeerKit::BitStream& parameters,
                     const NetworkMessageInfo& info);

// The managed NetworkPlayer: a player index.
struct NetworkPlayerIndex
{
    int32_t index;
};

// Script calls of the network API (Network.bindings).
typedef struct _MonoArray MonoArray;
class Object;
// Sends a script's call through the view: mode 0 server, 1 others, 2 all,
// 5 and 6 the buffered forms, -1 the target player only; "all" runs the
// caller's own copy at once. The arguments are packed by their types; an
// argument of another type refuses the call with an error.
void ScriptSendRPC(NetworkView* view, const std::string& name, int mode, int target, MonoArray* arguments);
// Network.Instantiate: the prefab must be in the manager's prefab map.
Object* ScriptNetworkInstantiate(Object* prefab, const Vector3f& position, const Quaternionf& rotation, int group);

// Packs or unpacks an observed animation (per state: enabled, weight, time)
// or script (its OnSerializeNetworkView); handled is false for other classes.
bool SerializeObservedState(Ordel::Component& observed, StatePacker& packer, const NetworkMessageInfo& info,
                            bool& handled);
