/*
 * Runs PatchGLSLFog over small GLSL ES shader pairs and compares the edited texts character by
 * character. The function takes the vertex and fragment sources by reference and changes both in
 * place, so each test hands it its own copies. Expected texts are put together from the shared
 * shaders, the two headers and the fog code of a mode, which means a change in the spacing or
 * wording of the patch shows up here. The last test covers inputs that must be refused with both
 * texts unchanged.
 */
#include "Runtime/Utilities/GLSLUtilities.h"

#include <gtest/gtest.h>

namespace
{
const char* const kVertex =
    "attribute vec4 _glesVertex;\n"
    "uniform mat4 glstate_matrix_mvp;\n"
    "void main ()\n"
    "{\n"
    "  gl_Position = (glstate_matrix_mvp * _glesVertex);\n"
    "}\n";

const char* const kFragment =
    "uniform lowp vec4 _Color;\n"
    "void main ()\n"
    "{\n"
    "  gl_FragColor = _Color;\n"
    "}\n";

// Both headers declare _ordel_FogVar with the same type and precision, since a varying links the
// two stages by its name. The vertex stage computes it and the fragment stage reads it.
const char* const kVertexHeader = "uniform highp vec4 _ordel_FogParams;\nvarying lowp float _ordel_FogVar;\n";
const char* const kFragmentHeader = "uniform lowp vec4 _ordel_FogColor;\nvarying lowp float _ordel_FogVar;\n";

// Expects the fog code straight after the gl_Position statement, because that code reads
// gl_Position.z and needs the value already written.
std::string PatchedVertex(const std::string& fogCode)
{
    return std::string(kVertexHeader) +
           "attribute vec4 _glesVertex;\n"
           "uniform mat4 glstate_matrix_mvp;\n"
           "void main ()\n"
           "{\n"
           "  gl_Position = (glstate_matrix_mvp * _glesVertex);\n" +
           fogCode +
           "}\n";
}

// The colour goes to a temporary declared at the top of main, and the real output is assigned once
// before the closing brace. In the mix, a fog variable of 1 keeps the shader's colour and 0 gives
// the pure fog colour.
const std::string kPatchedFragment = std::string(kFragmentHeader) +
    "uniform lowp vec4 _Color;\n"
    "void main ()\n"
    "{\n"
    "lowp vec4 _patchFragColor;\n"
    "  _patchFragColor = _Color;\n"
    "  _patchFragColor.rgb = mix (_ordel_FogColor.rgb, _patchFragColor.rgb, _ordel_FogVar); gl_FragColor = _patchFragColor;\n"
    "}\n";

struct FogCase
{
    int mode;
    const char* fogCode;
};

class PatchGLSLFogModes : public ::testing::TestWithParam<FogCase> {};

TEST_P(PatchGLSLFogModes, InsertsFogCodeAndMixesTheColour)
{
    std::string vertex = kVertex, fragment = kFragment;
    ASSERT_TRUE(PatchGLSLFog(vertex, fragment, GetParam().mode));
    EXPECT_EQ(PatchedVertex(GetParam().fogCode), vertex);
    EXPECT_EQ(kPatchedFragment, fragment);
}

// Each mode reads its own component of _ordel_FogParams: z and w for linear, y for exp, x for
// exp2. If the product with gl_Position.z is 2, exp gives exp2(-2) = 0.25, while exp2 squares it
// to 4 first and gives 0.0625.
INSTANTIATE_TEST_SUITE_P(Modes, PatchGLSLFogModes, ::testing::Values(
    FogCase{kFogLinear,
            "  _ordel_FogVar = clamp (_ordel_FogParams.z * gl_Position.z + _ordel_FogParams.w, 0.0, 1.0);\n"},
    FogCase{kFogExp,
            "  float _patchFog = _ordel_FogParams.y * gl_Position.z;\n"
            "  _ordel_FogVar = clamp (exp2(-_patchFog), 0.0, 1.0);\n"},
    FogCase{kFogExp2,
            "  float _patchFog = _ordel_FogParams.x * gl_Position.z;\n"
            "  _patchFog = _patchFog * _patchFog;\n"
            "  _ordel_FogVar = clamp (exp2(-_patchFog), 0.0, 1.0);\n"}));

// Reads of gl_FragData[0] are renamed along with the writes, so the line that copies r into a
// works on the temporary. The final assignment goes back to gl_FragData[0].
TEST(PatchGLSLFog, PrefersFragDataZeroAndReplacesEveryUse)
{
    std::string vertex = kVertex;
    std::string fragment =
        "void main() {\n"
        "  gl_FragData[0] = vec4(1.0);\n"
        "  gl_FragData[0].a = gl_FragData[0].r;\n"
        "}\n";
    ASSERT_TRUE(PatchGLSLFog(vertex, fragment, kFogLinear));
    EXPECT_EQ(std::string(kFragmentHeader) +
                  "void main() {\n"
                  "lowp vec4 _patchFragColor;\n"
                  "  _patchFragColor = vec4(1.0);\n"
                  "  _patchFragColor.a = _patchFragColor.r;\n"
                  "  _patchFragColor.rgb = mix (_ordel_FogColor.rgb, _patchFragColor.rgb, _ordel_FogVar); gl_FragData[0] = _patchFragColor;\n"
                  "}\n",
              fragment);
}

// The two commented assignments stay as they are and the fog code follows the real one. As more
// code stands on the same line, a line break is put in after the semicolon; in kVertex the
// existing break serves and no blank line appears.
TEST(PatchGLSLFog, SkipsReadsAndCommentsWhenLookingForTheWrite)
{
    std::string vertex =
        "// gl_Position = nothing;\n"
        "void main() {\n"
        "  /* gl_Position = x; */\n"
        "  gl_Position = vec4(0.0); float d = gl_Position.z;\n"
        "}\n";
    std::string fragment = kFragment;
    ASSERT_TRUE(PatchGLSLFog(vertex, fragment, kFogLinear));
    EXPECT_EQ(std::string(kVertexHeader) +
                  "// gl_Position = nothing;\n"
                  "void main() {\n"
                  "  /* gl_Position = x; */\n"
                  "  gl_Position = vec4(0.0);\n"
                  "  _ordel_FogVar = clamp (_ordel_FogParams.z * gl_Position.z + _ordel_FogParams.w, 0.0, 1.0);\n"
                  " float d = gl_Position.z;\n"
                  "}\n",
              vertex);
}

TEST(PatchGLSLFog, KeepsVersionLineFirst)
{
    std::string vertex = std::string("#version 100\n") + kVertex;
    std::string fragment = std::string("#version 100\n") + kFragment;
    ASSERT_TRUE(PatchGLSLFog(vertex, fragment, kFogExp));
    // GLSL lets only white space and comments come before #version, so the header has to go below
    // it. Position 0 proves that the directive still opens the text and the header follows at
    // once.
    EXPECT_EQ(0u, vertex.find(std::string("#version 100\n") + kVertexHeader));
    EXPECT_EQ(0u, fragment.find(std::string("#version 100\n") + kFragmentHeader));
}

// A failure in one shader must leave the other alone too: the cases without a usable colour output
// pair a good vertex shader with a bad fragment shader, and neither may change. A comparison with
// == does not count as a write.
TEST(PatchGLSLFog, FailsAndLeavesTextsWhenNothingToPatch)
{
    struct Case
    {
        const char* name;
        std::string vertex;
        std::string fragment;
        int mode;
    } cases[] = {
        {"no gl_Position write", "void main() { float z = gl_Position.z; }\n", kFragment, kFogLinear},
        {"gl_Position only compared", "void main() { if (gl_Position == vec4(0.0)) {} }\n", kFragment, kFogLinear},
        {"gl_Position write without end", "void main() { gl_Position = vec4(0.0) }", kFragment, kFogLinear},
        {"empty vertex", "", kFragment, kFogExp2},
        {"no colour output", kVertex, "void main() { lowp vec4 c = vec4(1.0); }\n", kFogLinear},
        {"colour output only in a comment", kVertex, "void main() { // gl_FragColor = c;\n}\n", kFogExp},
        {"colour write outside a block", kVertex, "gl_FragColor = vec4(1.0);\n", kFogExp},
        {"fog mode off", kVertex, kFragment, 0},
        {"unknown fog mode", kVertex, kFragment, 4},
    };
    for (const Case& c : cases)
    {
        std::string vertex = c.vertex, fragment = c.fragment;
        EXPECT_FALSE(PatchGLSLFog(vertex, fragment, c.mode)) << c.name;
        EXPECT_EQ(c.vertex, vertex) << c.name;
        EXPECT_EQ(c.fragment, fragment) << c.name;
    }
}
}
