#pragma once

// The video kit's draw tests: an off-screen context of one API with a
// size x size surface, made current; null when none can be made.

#include "External/GLContext/GLContext.h"

inline GLContext::Context* MakeVideoTestContext(GLContext::GLESAPI api, int size)
{
    GLContext::SurfaceDesc desc;
    desc.width = desc.height = size;
    GLContext::Context* context = GLContext::CreateContext(api, desc);
    if (context != nullptr && !GLContext::MakeCurrent(context))
    {
        GLContext::DestroyContext(context);
        return nullptr;
    }
    return context;
}
