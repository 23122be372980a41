#pragma once

#include <string>

enum FogMode
{
    kFogDisabled = 0,
    kFogLinear = 1,
    kFogExp = 2,
    kFogExp2 = 3,
};

// Adds fog to a GLSL program: declares "_ordel_FogParams" in the vertex text
// and "_ordel_FogColor" in the fragment text, computes the fog factor for the
// mode after the statement that writes gl_Position, and mixes the fog colour
// into the fragment colour output (gl_FragData[0], else gl_FragColor).
// Returns false when the texts cannot be patched (no gl_Position write, no
// colour output, or a mode other than linear, exp and exp2); the texts must
// then not be used.
bool PatchGLSLFog(std::string& vertexText, std::string& fragmentText, int fogMode);
