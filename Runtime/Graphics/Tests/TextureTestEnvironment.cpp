#include "Runtime/Graphics/Tests/TextureTestEnvironment.h"

#include "Runtime/Graphics/CubemapTexture.h"
#include "Runtime/Graphics/LightmapSettings.h"
#include "Runtime/Graphics/RenderTexture.h"

void TextureClassesEnvironment::SetUp()
{
	RegisterAllClasses();
	Texture::ClassRegistrar();
	Texture2D::ClassRegistrar();
	Cubemap::ClassRegistrar();
	RenderTexture::ClassRegistrar();
	LightmapSettings::ClassRegistrar();
	CallClassRegistrationCallbacks();
	InitializeAllClasses();
}

void TextureClassesEnvironment::TearDown()
{
	CleanupAllClasses();
}

namespace
{
::testing::Environment* const s_Environment = ::testing::AddGlobalTestEnvironment(new TextureClassesEnvironment());
}
