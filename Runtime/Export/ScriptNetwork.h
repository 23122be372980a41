#pragma once

// The multiplayer layer's calls into scripts: arriving script RPCs are
// delivered to the methods marked with the RPC attribute on the view's game
// object, their parameters read from the call's bits by the declared types.
// Installed by the host at start-up.
#include "External/peerkit/BitStream.h"

class NetworkView;
struct NetworkMessageInfo;

void InstallScriptNetworkHooks();

namespace Ordel { class GameObject; }

// OnNetworkInstantiate(NetworkMessageInfo) on every script of the hierarchy
// that has it, parents before children.
void SendOnNetworkInstantiate(Ordel::GameObject& root, const NetworkMessageInfo& info);

// Delivers one call: true when a script's method ran without an exception.
bool InvokeScriptRPC(NetworkView& view, const char* name, PeerKit::BitStream& parameters,
                     const NetworkMessageInfo& info);
