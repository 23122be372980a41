#pragma once

// The engine modules the player runs, connected in one place: what each
// module contributes to start-up, to every frame (the player loop's named
// slots) and to shutdown.

#include <string>

struct PlayerHooks;

// The internal calls of the engine API and of the script behaviours, and the
// object system's twin hooks; before the scripting runtime starts.
void RegisterPlayerInternalCalls();
// Fills the player loop's slots of the rendering, loading and scripting
// modules and their start-up and shutdown members of `hooks`.
void ConnectPlayerModules(PlayerHooks& hooks);
// The Game Center service's data: the player's store in the library folder
// ("GameCenter.json") and the game's achievement descriptions from the data
// folder's "GameCenter.json" when there is one (reported when unreadable).
void ConnectGameCenterData(const std::string& dataFolder);
// Once the script manager has loaded the assemblies: reports internal calls
// without a native function and sends the scripts' console output to the
// log. False (reported, naming the assembly) when the data has a script
// manager but its engine assembly is missing or unusable: the player cannot
// start without it.
bool CheckPlayerScripts();
