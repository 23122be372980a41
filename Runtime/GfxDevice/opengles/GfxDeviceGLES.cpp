#include "Runtime/GfxDevice/GfxDevice.h"

GfxDevice* CreateGLESGfxDevice()
{
	return nullptr;
}
