#pragma once

// Conversions shared by the rendering bindings (renderers, materials,
// textures, meshes, immediate drawing).

#include "Runtime/GfxDevice/VertexChannelBindings.h"
#include "Runtime/Mono/MonoIncludes.h"

// A managed property name to its shader property ID; null gives -1 (names
// no property). Never fails: a new name is interned.
int ScriptingStringToPropertyName(MonoString* name);

// What the last successful Material.SetPass made current, for immediate mesh
// drawing: the shader's instance ID (0 at start) and the vertex-channel
// assignment of the pass (null when no pass was set up). A later failing
// SetPass leaves both as they are.
int GetLastPassShaderInstanceID();
const VertexChannelBindings* GetLastPassChannels();
