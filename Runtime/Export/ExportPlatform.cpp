#include "Runtime/Export/ExportPlatform.h"

namespace ExportPlatform
{
namespace
{
Services gNoPlatform;
Services* gServices = &gNoPlatform;
}

void Install(Services* services)
{
    gServices = services != nullptr ? services : &gNoPlatform;
}

Services& Get()
{
    return *gServices;
}
}
