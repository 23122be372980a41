/*
 * Answers the font code's back end calls without rasterising: SetupFace reports an error,
 * RenderGlyph yields null, and start-up and shutdown do nothing.
 */
#include "Runtime/Filters/Misc/DynamicFontNull.h"

#include "Runtime/Utilities/LogAssert.h"

namespace DynamicFontBackend
{
void InitFont(Font&)
{
}

void ShutdownFont(Font&)
{
}

bool IsRenderingAvailable()
{
    return false;
}

void SetupFace(Font&)
{
    ErrorString("Dynamic Font Rendering is not supported on this platform!");
}

const uint8_t* RenderGlyph(Font&, int&, int&, int&, Rectf&, float&, int, int, unsigned)
{
    return nullptr;
}
}
