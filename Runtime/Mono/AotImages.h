#pragma once

// Ahead-of-time images: the machine code the build compiles for the scripts'
// assemblies and the class libraries they use, loaded by the runtime in place
// of compiling each method the first time it runs.
//
// An image folder holds the runtime's library root <folder>/lib, laid out as
// the system's: lib/mono/4.5, lib/mono/gac and the class libraries' native
// helpers (lib/libmono-native.so, ...) lead to the system's,
// lib/mono/aot-cache/amd64/<assembly file>.so are the images. An image
// may also lie beside its assembly ("Game.dll.so" next to "Game.dll"). An
// image the runtime refuses (made for another build of its assembly, of an
// assembly it calls into, or of the runtime) and an assembly without one are
// each told in one log line;
// their code is then compiled as it runs, as without images.

#include <string>

// Makes the runtime look for images in `folder` when it starts. Call before
// InitializeScriptingRuntime; a folder that does not hold an image cache is
// ignored (returns false) and the scripts are compiled as they run.
bool UseScriptingAotImages(const std::string& folder);

// Called by InitializeScriptingRuntime before the root domain is made, and
// once it exists; do nothing when no image folder is in use.
void PrepareScriptingAotImages();
void WatchScriptingAotImages();

// The images the runtime has loaded so far (0 without an image folder), the
// images it refused (each told once) and the assemblies it found none for.
int GetScriptingAotImagesLoaded();
int GetScriptingAotImagesRefused();
int GetScriptingAotImagesMissing();
