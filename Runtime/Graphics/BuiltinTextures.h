#pragma once

// The textures shaders refer to by built-in name ("white", "black", "bump"
// ...), the default textures of empty slots and the few textures lighting
// and halos ask for. Made once at graphics start-up.

#include "Runtime/GfxDevice/Types/GfxDeviceTypes.h"

class Texture2D;

// Creates every built-in texture once (later calls do nothing) and registers
// them with the device's built-in texture parameters.
void CreateBuiltinTextures();
// Destroys them again (shutdown and tests); the next CreateBuiltinTextures
// makes them anew.
void CleanupBuiltinTextures();

Texture2D* GetDefaultGUITexture();
TextureID GetBuiltinBlackTextureID();
Texture2D* GetBuiltinHaloTexture();
Texture2D* GetBuiltinAttenuationTexture();
// A texture registered under a built-in name, or null.
Texture2D* GetBuiltinTextureByName(const char* name);

// The attenuation of lights without cookie, over x = squared distance /
// squared range: 1 / (1 + 25 x), faded to 0 between x = 0.8 squared and 1.
float LightAttenuationForTexture(float x);
