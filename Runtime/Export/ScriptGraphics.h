#pragma once

// What the rendering bindings (renderers, materials, textures, meshes,
// immediate drawing) share beyond their descriptions.

#include "Runtime/GfxDevice/VertexChannelBindings.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Math/Vector2.h"
#include "Runtime/Mono/MonoIncludes.h"

class Mesh;
class RenderTexture;
class Texture;
namespace Ordel
{
class Material;
}

// A managed property name to its shader property ID; null gives -1 (names
// no property). Never fails: a new name is interned.
int ScriptingStringToPropertyName(MonoString* name);

// What the last successful Material.SetPass made current, for immediate mesh
// drawing: the shader's instance ID (0 at start) and the vertex-channel
// assignment of the pass (null when no pass was set up). A SetPass refused
// for its pass index leaves both as they are.
int GetLastPassShaderInstanceID();
const VertexChannelBindings* GetLastPassChannels();
// Sets the material's pass up and remembers it; false when the pass cannot
// be set up.
bool SetPassForScripting(Ordel::Material& material, int pass);

// Every pass of the material over the full screen, texture unit n sampling
// the source shifted by offset n (in texels). The first offset also reaches
// the shader as "_BlurOffsets" (x, y, 0, 1 when the source is flipped). No
// offsets count as one zero offset.
void BlitMultiTapFromScripting(Texture* source, RenderTexture* destination, Ordel::Material& material,
                               const Vector2f* offsets, int offsetCount);

// Draws the mesh (sub-mesh n, or all for -1) with the matrix as its object
// matrix and the channels of the last pass set up.
void DrawMeshNowFromScripting(const VertexChannelBindings& channels, Mesh& mesh, const Matrix4x4f& matrix, int subMesh);
