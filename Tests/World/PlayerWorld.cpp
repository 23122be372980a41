/*
 * Connects the iPhone export platform and the streamed container reader to the engine's hooks, and
 * clears both hooks with null afterwards.
 */
#include "Tests/World/PlayerWorld.h"

#include "Runtime/Web/WebStream.h"
#include "PlatformDependent/iPhonePlayer/ExportPlatformIPhone.h"
#include "Runtime/Misc/PreloadManager.h"

void InstallHostPlatformServices()
{
    ExportPlatform::Install(&GetExportPlatformIPhone());
    SetStreamedContainerReader(&ReadStreamedContainer);
}

void RemoveHostPlatformServices()
{
    ExportPlatform::Install(nullptr);
    SetStreamedContainerReader(nullptr);
}
