#pragma once

// The scene form's script support through the embedded managed runtime: the
// game's assemblies are loaded as the player loads them, and a script
// behaviour's layout is what the runtime's own field walk gives for a new
// behaviour of the script (the same rules that read it in the player:
// which fields take part, value types, strings, arrays and lists, nested
// records, references), with its field initialisers' values.

#include "Tools/DataBuilder/SceneBuilder.h"

namespace DataBuilder
{
// Starts the runtime when asked first (the process's class registry must
// hold the scripting classes) and installs itself with SetScriptClasses.
void InstallRuntimeScriptClasses();
// Destroys the script assets and the script manager it made and ends the
// runtime's use (before the class registry goes).
void ShutdownRuntimeScriptClasses();
} // namespace DataBuilder
