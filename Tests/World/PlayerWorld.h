#pragma once

// The player layer of the test world: the platform services the host
// installs at start-up (PlatformDependent/iPhonePlayer/PlayerModules.cpp),
// for tests of the script API that need the host's answers: folders and
// device facts, the keyboard stand-in, the copy buffer, web containers.
// Preferences stay the test's own (ProcessPlayerPrefs::SetFilePath).

void InstallHostPlatformServices();
// Back to the answers of a platform without them.
void RemoveHostPlatformServices();
