#pragma once

// CreatePrimitive's set-up from the built-in resources file: the mesh filter
// gets the primitive's built-in mesh ("Cube.fbx", ...) and the renderer the
// material "Default-Diffuse.mat". Installed once at start-up, after the
// classes are registered.
void InstallBuiltinPrimitiveSetup();

// The set-up itself (the hook InstallBuiltinPrimitiveSetup installs).
namespace Ordel { class GameObject; }
void SetupBuiltinPrimitive(Ordel::GameObject& gameObject, int type, const char* meshName, const char* materialName);
