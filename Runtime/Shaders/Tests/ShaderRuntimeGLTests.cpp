// Runtime shaders, shader assets and materials on an off-screen device:
// parsing into runtime shaders, fallbacks and UsePass, render paths, queues,
// keyword variants, the error shader, and materials drawing through passes.

#include "Tests/World/CoreWorld.h"
#include "Tests/World/GfxTestFixture.h"

#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Graphics/CubemapTexture.h"
#include "Runtime/Graphics/RenderBufferManager.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/ScriptMapper.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/ShaderProperties/ShaderKeywords.h"
#include "Runtime/Utilities/Tests/LogCapture.h"

#include "Runtime/SerializedFile/CopySerialized.h"
#include "Runtime/Serialize/TransferFunctions/ReferenceRemapTransfer.h"
#include "Runtime/Serialize/TypeTree.h"

#include <GLES2/gl2.h>

#include <climits>

namespace
{

using ShaderLang::IntShader;

::testing::Environment* const gWorld = AddClassWorld(
    ClassesOf<TextAsset, Shader, ScriptMapper, Ordel::Material, Texture, Texture2D, Cubemap, RenderTexture>());

// Base of all tests here: it adds a name map and a list of objects to destroy to the device
// fixture. Shader keywords are shared by the whole process, so each test starts by resetting them.
class ShaderRuntime : public GfxDeviceTest
{
protected:
    void SetUp() override
    {
        GfxDeviceTest::SetUp();
        m_Mapper = AllocateRuntimeInstanceID(NewObject<ScriptMapper>());
        SetGlobalManager(ManagerContext::kScriptMapper, m_Mapper);
        CurrentShaderKeywords().Reset();
    }

    void TearDown() override
    {
        // Objects go in reverse order of their entry, so a material tracked after its shader is
        // destroyed before it. The name map is still registered meanwhile, because shaders leave
        // it when they are destroyed.
        for (auto it = m_Objects.rbegin(); it != m_Objects.rend(); ++it)
            DestroySingleObject(*it);
        m_Objects.clear();
        SetGlobalManager(ManagerContext::kScriptMapper, nullptr);
        DestroySingleObject(m_Mapper);
        // The device may still have a program of a destroyed shader current, so it is told to use
        // none.
        if (IsGfxDevice())
            Device().SetShaders(nullptr, nullptr);
        // The error shader is shared through static functions and outlives single shaders. It is
        // released before the base fixture is torn down, so the next test builds its own on its
        // own device.
        Shader::CleanupErrorShader();
        GfxDeviceTest::TearDown();
    }

    // A shader from text, entered in the name map under its declared name
    // when `named` is set; the console output goes to `console`.
    Shader* MakeShader(const std::string& text, bool named = true, std::string* console = nullptr)
    {
        Shader* shader = AllocateRuntimeInstanceID(NewObject<Shader>());
        m_Objects.push_back(shader);
        ::testing::internal::CaptureStdout();
        // gtest allows one capture of standard output at a time, so MakeShader must not be called
        // while a test has its own capture running.
        shader->SetText(text);
        const std::string out = ::testing::internal::GetCapturedStdout();
        if (console)
            *console = out;
        // The declared name is known after parsing, so the shader enters the map last. While its
        // own text is being built it therefore cannot be found by name.
        if (named)
            m_Mapper->AddShader(shader, shader->GetDeclaredName());
        return shader;
    }

    // Call this after the shader has been made: the position in the list decides the order of
    // destruction.
    Ordel::Material* Track(Ordel::Material* material)
    {
        m_Objects.push_back(material);
        return material;
    }

    // Makes the material's pass current and draws a full-viewport triangle.
    void DrawWith(Ordel::Material& material, int pass = 0)
    {
        // SetPass returns null when there is nothing to draw with. The ASSERT then leaves just
        // this helper; the calling test runs on and its pixel check sees the cleared background.
        const VertexChannelBindings* bindings = material.SetPass(pass);
        ASSERT_NE(bindings, nullptr);
        const std::uint8_t white[4] = { 255, 255, 255, 255 };
        DrawFullscreenTriangle(white);
    }

    ScriptMapper* m_Mapper = nullptr;
    std::vector<Object*> m_Objects;
};

// Tests that get by with fixed-function passes run on both APIs; those with GLSL programs, and the
// grab pass test, run on GLES2 alone.
class ShaderRuntimeBoth : public ShaderRuntime {};
INSTANTIATE_TEST_SUITE_P(Devices, ShaderRuntimeBoth, ::testing::Values(GLContext::kGLES2, GLContext::kGLES1), ApiName);
class ShaderRuntimeES2 : public ShaderRuntime {};
INSTANTIATE_TEST_SUITE_P(Devices, ShaderRuntimeES2, ::testing::Values(GLContext::kGLES2), ApiName);

const char* const kBadShader = "Shader \"Bad\" { SubShader { Pass { Foo } } }";

// The search moves on by one character after a hit, so overlapping hits count too: "aa" occurs
// twice in "aaa".
int CountOccurrencesIn(const std::string& text, const std::string& what)
{
    int count = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++count;
    return count;
}

TEST_P(ShaderRuntimeBoth, ShaderThatCannotRunDrawsTheErrorColour)
{
    std::string console;
    Shader* bad = MakeShader(kBadShader, false, &console);
    EXPECT_NE(std::string::npos, console.find("Unsupported: Bad\n")) << console;
    EXPECT_FALSE(bad->IsSupported());
    // The asset does not stay without a runtime shader: it points at the shared error shader, and
    // IsSupported still answers false.
    EXPECT_EQ(Shader::GetErrorShader(), bad->GetShaderLabShader());
    ShaderLang::ShaderErrors errors;
    std::unique_ptr<ShaderLang::ParserShader> parsed;
    // The same text given straight to the parser yields null and an error entry. Replacing null
    // with the error shader is the work of the Shader asset.
    EXPECT_EQ(nullptr, ShaderLang::ParseShaderAndCreate(kBadShader, strlen(kBadShader), parsed, errors, Device().GetRenderer()));
    ASSERT_EQ(1u, errors.GetEntries().size());
    EXPECT_EQ("Parse error: syntax error", errors.GetEntries().begin()->message);
    EXPECT_EQ(1, errors.GetEntries().begin()->line);

    Ordel::Material* material = Track(Ordel::Material::CreateFromShader(bad, 0));
    // The one pass counted here is the error shader's, and it draws magenta.
    EXPECT_EQ(1, material->GetPassCount());
    ClearTo(0, 0, 0, 1);
    DrawWith(*material);
    EXPECT_TRUE(Near(ReadPixel(10, 10), 255, 0, 255, 255)) << ReadPixel(10, 10);
}

TEST_P(ShaderRuntimeBoth, ShaderOnTheErrorShaderLetsGoOfItWhenTheErrorShaderIsReleased)
{
    // The player's quit releases the error shader before the loaded objects
    // go; a shader whose text did not parse must neither keep pointing at it
    // nor free it again when it is destroyed (in TearDown).
    Shader* bad = MakeShader(kBadShader, false);
    Ordel::Material* material = Track(Ordel::Material::CreateFromShader(bad, 0));
    ASSERT_EQ(Shader::GetErrorShader(), bad->GetShaderLabShader());
    Shader::CleanupErrorShader();
    // Cleaning up reaches into the shaders that point at the error shader and clears their
    // pointers. From then on the material has no pass to set, and drawing with it yields null
    // instead of touching freed memory.
    EXPECT_EQ(nullptr, bad->GetShaderLabShader());
    EXPECT_FALSE(bad->IsSupported());
    EXPECT_EQ(nullptr, material->SetPass(0));
}

TEST_P(ShaderRuntimeBoth, MaterialWithABrokenShaderReferenceDrawsMagenta)
{
    Ordel::Material* material = Track(Ordel::Material::CreateNew());
    // A new material without a shader of its own gets the default shader, whose runtime form is
    // the error shader.
    EXPECT_EQ(Shader::GetDefault(), material->GetShader());
    EXPECT_EQ(1, material->GetPassCount());
    ClearTo(0, 0, 0, 1);
    DrawWith(*material);
    EXPECT_TRUE(Near(ReadPixel(5, 60), 255, 0, 255, 255)) << ReadPixel(5, 60);
    // Indexes that name no pass draw nothing instead of reading past the list.
    EXPECT_EQ(nullptr, material->SetPass(7));
    EXPECT_EQ(nullptr, material->SetPass(0, 3));
}

TEST_P(ShaderRuntimeBoth, PassStateAndMaterialValuesReachTheDevice)
{
    Shader* shader = MakeShader(
        "Shader \"Tint\" { Properties { _Tint (\"Tint\", Color) = (1,0,0,1) }\n"
        "SubShader { Pass { Blend One One Cull Off\n"
        "SetTexture [_Dummy] { constantColor [_Tint] combine constant } } } }");
    ASSERT_TRUE(shader->IsSupported());
    Ordel::Material* material = Track(Ordel::Material::CreateFromShader(shader, 0));
    // The new value differs from the declared default (1,0,0,1): if the default reached the
    // device, red would read 255 instead of 128.
    material->SetColor(FastPropertyName::InternName("_Tint"), ColorRGBAf(0.5f, 0.0f, 0.0f, 1.0f));
    ClearTo(0, 0.5f, 0, 1);
    DrawWith(*material);
    // Blend One One adds source and background: (0.5, 0, 0) + (0, 0.5, 0) gives (0.5, 0.5, 0), or
    // 128, 128, 0 in bytes. Alpha is 1 + 1, clamped to 255.
    EXPECT_TRUE(Near(ReadPixel(10, 10), 128, 128, 0, 255)) << "additive blend of the material's tint: " << ReadPixel(10, 10);

    // Culling comes from the pass: of Cull Front and Cull Back exactly one draws the triangle.
    int drawn = 0;
    // Both shaders are called C, which is harmless as neither enters the name map. Counting the
    // hits keeps the test independent of the winding of the triangle.
    for (const char* cull : { "Front", "Back" })
    {
        Shader* culled = MakeShader(std::string("Shader \"C\" { SubShader { Pass { Cull ") + cull +
                                    " SetTexture [_Dummy] { constantColor (1,1,1,1) combine constant } } } }", false);
        Ordel::Material* m = Track(Ordel::Material::CreateFromShader(culled, 0));
        ClearTo(0, 0, 0, 1);
        DrawWith(*m);
        if (Near(ReadPixel(10, 10), 255, 255, 255, 255))
            ++drawn;
    }
    EXPECT_EQ(1, drawn);
}

TEST_P(ShaderRuntimeBoth, QueueTags)
{
    struct Case
    {
        const char* queue;
        int expected;
        bool error;
    };
    // A refused text leaves the shader in the Geometry queue. The text "2000" therefore ends at
    // 2000 through that default and not by being read, which the error column brings out.
    const Case cases[] = {
        { "Geometry", 2000, false },
        { "Transparent+1", 3001, false },
        { "AlphaTest-50", 2400, false },
        { "geometry +5", 2005, false },
        { "Overlayish", 2000, true },
        { "2000", 2000, true },
    };
    for (const Case& c : cases)
    {
        // A capture for each case keeps the message of one row from satisfying the next.
        LogCapture log;
        Shader* shader = MakeShader(std::string("Shader \"Q\" { SubShader { Tags { \"Queue\" = \"") + c.queue + "\" } Pass { } } }", false);
        // A bad queue tag is reported but does not make the shader unusable.
        ASSERT_TRUE(shader->IsSupported()) << c.queue;
        EXPECT_EQ(c.expected, shader->GetShaderLabShader()->GetQueue()) << c.queue;
        EXPECT_EQ(c.error, log.Contains(std::string("Undefined Queue: '") + c.queue + "'")) << c.queue;
    }
}

TEST_P(ShaderRuntimeBoth, RenderPathsPickTheirSubShaders)
{
    struct Case
    {
        const char* text;
        // Indexed by RenderPath: vertex-lit, lightmapped vertex-lit, forward, deferred. The value
        // is the index of the sub-shader chosen for that path, -1 for none.
        int active[4];
    };
    const Case cases[] = {
        // Forward-only first, vertex-lit second: each path its own.
        { "SubShader { Pass { Tags { \"LightMode\" = \"ForwardBase\" } } }"
          "SubShader { Pass { Tags { \"LightMode\" = \"Vertex\" } } }", { 1, -1, 0, -1 } },
        // Vertex-lit first: forward would pick a later sub-shader and is dropped.
        { "SubShader { Pass { Tags { \"LightMode\" = \"Vertex\" } } }"
          "SubShader { Pass { Tags { \"LightMode\" = \"ForwardBase\" } } }", { 0, -1, -1, -1 } },
        // Only ALWAYS passes count for vertex-lit and forward.
        { "SubShader { Pass { } }", { 0, -1, 0, -1 } },
        { "SubShader { Pass { Tags { \"LightMode\" = \"VertexLM\" } } Pass { Tags { \"LightMode\" = \"PrepassBase\" } } }", { -1, 0, -1, 0 } },
    };
    for (const Case& c : cases)
    {
        Shader* shader = MakeShader(std::string("Shader \"P\" { ") + c.text + " }", false);
        IntShader* s = shader->GetShaderLabShader();
        ASSERT_TRUE(shader->IsSupported()) << c.text;
        // In the second case sub-shader 0 serves vertex-lit and the ForwardBase pass sits in
        // sub-shader 1. As forward would choose the later one, it gets -1 and not 1.
        for (int k = 0; k < 4; ++k)
            EXPECT_EQ(c.active[k], s->GetActiveSubShaderIndex(k)) << c.text << " path " << k;
    }
}

TEST_P(ShaderRuntimeBoth, LightModesAndOptionsOfPasses)
{
    LogCapture log;
    Shader* shader = MakeShader(
        "Shader \"L\" { SubShader {\n"
        "Pass { Tags { \"LightMode\" = \"forwardbase\" } }\n"
        "Pass { Tags { \"LightMode\" = \"Foo\" } }\n"
        "Pass { Lighting On }\n"
        "Pass { Tags { \"RequireOptions\" = \"softvegetation\" } }\n"
        "Pass { Name \"Caster\" Tags { \"LightMode\" = \"ShadowCaster\" } }\n"
        "} }", false);
    ASSERT_TRUE(shader->IsSupported());
    ShaderLang::SubShader& sub = shader->GetShaderLabShader()->GetSubShader(0);
    ASSERT_EQ(5, sub.GetTotalPassCount());
    // The tag value is matched without regard to case: the text says forwardbase.
    EXPECT_EQ(ShaderLang::kLightModeForwardBase, sub.GetPass(0)->GetLightMode());
    // An unknown light mode is logged and the pass counts as Always, so it still takes part in
    // drawing.
    EXPECT_EQ(ShaderLang::kLightModeAlways, sub.GetPass(1)->GetLightMode());
    EXPECT_TRUE(log.Contains("Invalid lightMode: Foo"));
    // This pass has no LightMode tag; turning lighting on is what makes it a Vertex pass.
    EXPECT_EQ(ShaderLang::kLightModeVertex, sub.GetPass(2)->GetLightMode());
    EXPECT_TRUE(sub.GetPass(3)->RequiresSoftVegetation());
    EXPECT_FALSE(sub.GetPass(2)->RequiresSoftVegetation());
    EXPECT_EQ(sub.GetPass(4), shader->GetShadowCasterPass());
    // Pass names are stored in upper case, so a lookup by name has to use that form.
    EXPECT_EQ("CASTER", sub.GetPass(4)->GetName());
    EXPECT_EQ(nullptr, shader->GetShadowCollectorPass());
}

TEST_P(ShaderRuntimeBoth, FallbackAndUsePass)
{
    MakeShader("Shader \"Base\" { SubShader { Pass { Name \"Base\" } Pass { Name \"Other\" } } }");
    // References are resolved through the name map while a text is built, so Base has to exist
    // before Middle, and both before Top.
    Shader* middle = MakeShader("Shader \"Middle\" { SubShader { Tags { \"Queue\" = \"Overlay\" } Pass { } } Fallback \"Base\" }");
    Shader* top = MakeShader("Shader \"Top\" { SubShader { UsePass \"Base/BASE\" } Fallback \"Middle\" }");
    ASSERT_TRUE(top->IsSupported());
    IntShader* s = top->GetShaderLabShader();
    // Its own sub-shader, then everything Middle holds, Middle's fallback included.
    ASSERT_EQ(3, s->GetSubShaderCount());
    // Top holds three sub-shaders: 0 is its own, 1 is Middle's and 2 is Base's, which Middle had
    // taken in through its own fallback.
    EXPECT_EQ(1, s->GetSubShader(0).GetTotalPassCount());
    ShaderLang::Pass* shared = s->GetSubShader(0).GetPass(0);
    EXPECT_EQ("BASE", shared->GetName());
    // Passes are reference counted, so the same Pass object can sit in several sub-shaders. A
    // change made to it through one shader shows in all of them.
    EXPECT_EQ(shared, s->GetSubShader(2).GetPass(0)) << "UsePass shares the pass";
    EXPECT_EQ(2, s->GetSubShader(2).GetTotalPassCount());
    // One entry for Base, named by UsePass, and one for Middle, named by Fallback. Base's second
    // role, as Middle's fallback, adds none to Top.
    EXPECT_EQ(2, (int)s->GetUsedShaders().size());
    EXPECT_EQ(2, middle->GetShaderLabShader()->GetSubShaderCount());

    // The reference is not upper-cased: "Base/Base" finds nothing, the
    // sub-shader is dropped and with nothing left the shader fails.
    std::string console;
    Shader* miss = MakeShader("Shader \"Miss\" { SubShader { UsePass \"Base/Base\" } }", false, &console);
    EXPECT_FALSE(miss->IsSupported());
    EXPECT_NE(std::string::npos, console.find("Unsupported: Miss")) << console;
}

TEST_P(ShaderRuntimeBoth, MaterialsMadeFromTextReportTheirShaderOnce)
{
    // In each row a null marks the channel on which nothing is expected: parse failures go to
    // standard output, queue errors to the log.
    const struct
    {
        const char* text;
        const char* console;
        const char* logged;
    } cases[] = {
        {kBadShader, "Unsupported: Bad\n", nullptr},
        {"Shader \"Q\" { SubShader { Tags { \"Queue\"=\"Bogus\" } Pass { } } }", nullptr, "Undefined Queue: 'Bogus'"},
    };
    for (const auto& c : cases)
    {
        LogCapture log;
        ::testing::internal::CaptureStdout();
        Ordel::Material* material = Track(Ordel::Material::CreateFromShaderText(c.text, 0));
        const std::string console = ::testing::internal::GetCapturedStdout();
        ASSERT_NE(nullptr, material);
        // The material does not destroy the shader made for it, so the fixture has to be given
        // both.
        m_Objects.push_back(material->GetShader());
        if (c.console != nullptr)
        {
            // The count must be exactly one; a plain search for the text would not notice a shader
            // that is parsed or reported twice.
            EXPECT_EQ(1, CountOccurrencesIn(console, c.console)) << console;
        }
        int logged = 0;
        for (const LogEntry& entry : log.Entries())
            logged += c.logged != nullptr && entry.message == c.logged;
        EXPECT_EQ(c.logged != nullptr ? 1 : 0, logged) << c.text;
    }
}

TEST_P(ShaderRuntimeBoth, DeviceReloadParsesShadersAgainAndRemakesRenderTexturesOnUse)
{
    Shader* shader = MakeShader("Shader \"Green\" { SubShader { Pass { Cull Off SetTexture [_Dummy] { constantColor (0,1,0,1) combine constant } } } }");
    ASSERT_TRUE(shader->IsSupported());
    // This shader is here for its message: seeing "Unsupported: Bad" again during the reload
    // proves that the texts were parsed anew.
    MakeShader(kBadShader, false);
    RenderTexture* target = CreateObjectFromCode<RenderTexture>();
    m_Objects.push_back(target);
    target->SetWidth(16);
    target->SetHeight(16);
    ASSERT_TRUE(target->Create());

    ::testing::internal::CaptureStdout();
    // The reload drops the contents of render textures but keeps the objects, so target stays a
    // valid pointer that merely reports itself as not created.
    Device().ReloadResources();
    const std::string console = ::testing::internal::GetCapturedStdout();
    SetDefaultState();
    EXPECT_NE(std::string::npos, console.find("Unsupported: Bad\n")) << "parsed again: " << console;
    EXPECT_FALSE(target->IsCreated()) << "released by the reload";
    EXPECT_TRUE(shader->IsSupported());

    // Both work after the reload: the render texture is made again when used.
    ASSERT_TRUE(RenderTexture::SetActive(target));
    // Making the texture active is enough to create it again; nobody has called Create since the
    // reload.
    EXPECT_TRUE(target->IsCreated());
    ClearTo(0, 0, 1, 1);
    EXPECT_TRUE(Near(ReadPixel(5, 5), 0, 0, 255, 255)) << ReadPixel(5, 5);
    // Back to the fixture's own target, or the following clear, draw and read would go to the 16 x
    // 16 texture.
    RenderTexture::SetActive(nullptr);
    SetDefaultState();
    Ordel::Material* material = Track(Ordel::Material::CreateFromShader(shader, 0));
    ClearTo(0, 0, 0, 1);
    DrawWith(*material);
    EXPECT_TRUE(Near(ReadPixel(5, 5), 0, 255, 0, 255)) << ReadPixel(5, 5);
}

TEST_P(ShaderRuntimeBoth, LookupFailuresAreReported)
{
    struct Case
    {
        const char* text;
        const char* console;
        bool supported;
    };
    // A missing fallback or dependency is reported and the shader still runs on its own
    // sub-shader. A UsePass that cannot be resolved costs the sub-shader it stands in, and with
    // that the shader when there is no other.
    const Case cases[] = {
        { "Shader \"F\" { SubShader { Pass { } } Fallback \"Nowhere\" }", "Shader 'F': fallback shader 'Nowhere' not found\n", true },
        { "Shader \"D\" { SubShader { Pass { } } Dependency \"Helper\" = \"Gone\" }", "Shader 'D': dependency 'Helper' shader 'Gone' not found\n", true },
        { "Shader \"U\" { SubShader { UsePass \"NoSlash\" } }", "Unsupported: U\n", false },
        { "Shader \"S\" { SubShader { Pass { } } Fallback \"S\" }", "", true },
    };
    for (const Case& c : cases)
    {
        std::string console;
        Shader* shader = MakeShader(c.text, false, &console);
        EXPECT_EQ(c.supported, shader->IsSupported()) << c.text;
        EXPECT_NE(std::string::npos, console.find(c.console)) << c.text << "\n" << console;
    }
    ShaderLang::ShaderErrors errors;
    std::unique_ptr<ShaderLang::ParserShader> parsed;
    // The slash is there but no shader name stands before it, which is a different failure from a
    // name that is not found.
    const std::string slash = "Shader \"U\" { SubShader { UsePass \"/x\" } Fallback Off }";
    EXPECT_EQ(nullptr, ShaderLang::ParseShaderAndCreate(slash.c_str(), slash.size(), parsed, errors, Device().GetRenderer()));
    ASSERT_FALSE(errors.IsEmpty());
    EXPECT_EQ("UsePass: unable to separate shader/passname part in '/x'", errors.GetEntries().begin()->message);
    EXPECT_EQ(1u, errors.GetEntries().size()) << "Fallback Off: no 'No subshaders' warning";

    // Entries pile up in the same object, and the checks below read the first one.
    errors.Clear();
    const std::string self = "Shader \"S\" { SubShader { Pass { } } Fallback \"S\" }";
    // Called directly, because the Shader asset does not hand out its error entries. The warning
    // flag matters: the shader names itself as fallback and is built all the same.
    IntShader* s = ShaderLang::ParseShaderAndCreate(self.c_str(), self.size(), parsed, errors, Device().GetRenderer());
    ASSERT_NE(nullptr, s);
    EXPECT_EQ("can't fallback to the same shader name 'S'", errors.GetEntries().begin()->message);
    EXPECT_TRUE(errors.GetEntries().begin()->warning);
    // The runtime shader belongs to the caller when it does not come through a Shader asset.
    delete s;
}

TEST_P(ShaderRuntimeBoth, BlendingTheDeviceCannotDoMakesPassesUnsupported)
{
    // The capabilities are global and are read while a shader is built, so they stay changed for
    // all the building below. This test uses EXPECT up to the point where they are restored, since
    // an ASSERT would return and leave them changed for later tests.
    const GraphicsCaps saved = gGraphicsCaps;
    gGraphicsCaps.hasBlendSquare = false;
    gGraphicsCaps.hasSeparateAlphaBlend = false;
    struct Case
    {
        const char* pass;
        bool supported;
    };
    // SrcColor as the source factor multiplies the source by itself and needs blend square;
    // factors after a comma need separate alpha blending. In the last row the failing pass carries
    // a lightmap light mode and there is a second pass, so the sub-shader survives.
    const Case cases[] = {
        { "Pass { Blend SrcColor Zero }", false },
        { "Pass { Blend SrcAlpha OneMinusSrcAlpha, One One }", false },
        { "Pass { Blend SrcAlpha OneMinusSrcAlpha }", true },
        { "Pass { Blend SrcColor Zero Tags { \"LightMode\" = \"VertexLMRGBM\" } } Pass { }", true },
    };
    for (const Case& c : cases)
    {
        Shader* shader = MakeShader(std::string("Shader \"B\" { SubShader { ") + c.pass + " } }", false);
        EXPECT_EQ(c.supported, shader->IsSupported()) << c.pass;
    }
    Shader* dropped = MakeShader("Shader \"B\" { SubShader { Pass { Blend SrcColor Zero Tags { \"LightMode\" = \"VertexLMRGBM\" } } Pass { } } }", false);
    // Supported is not enough to know: the pass with the impossible blend must be left out of the
    // count, which leaves the plain one.
    EXPECT_EQ(1, dropped->GetShaderLabShader()->GetSubShader(0).GetPassCount());
    gGraphicsCaps = saved;
}

// Two variants of one program: red for LIGHTMAP_OFF, green for LIGHTMAP_ON.
std::string VariantProgram(const char* keyword, const char* color)
{
    // One text carries both stages, told apart by the VERTEX and FRAGMENT symbols. That is why the
    // fp program of the test shader needs no source of its own.
    return std::string("SubProgram \"gles \" { Keywords { \"") + keyword + "\" } \"!!GLES\n"
        "#ifdef VERTEX\n"
        "attribute vec4 _glesVertex;\n"
        "void main() { gl_Position = _glesVertex; }\n"
        "#endif\n"
        "#ifdef FRAGMENT\n"
        "void main() { gl_FragColor = vec4(" + color + "); }\n"
        "#endif\n\" }\n";
}

TEST_P(ShaderRuntimeES2, KeywordsPickTheProgramVariant)
{
    Shader* shader = MakeShader(
        "Shader \"K\" { SubShader { Pass { Cull Off\n"
        "Program \"vp\" {\n" + VariantProgram("LIGHTMAP_OFF", "1.0, 0.0, 0.0, 1.0") + VariantProgram("LIGHTMAP_ON", "0.0, 1.0, 0.0, 1.0") + "}\n"
        "Program \"fp\" { SubProgram \"gles \" { \"!!GLES\" } }\n"
        "} } }");
    ASSERT_TRUE(shader->IsSupported());
    Ordel::Material* material = Track(Ordel::Material::CreateFromShader(shader, 0));
    const struct
    {
        int enable, disable;
        // The first setting comes back in the third row, so a choice remembered from the first
        // draw and not renewed would fail. With LIGHTMAP_ON enabled, the variants score 1 for ON
        // and 0 - 16 for OFF.
        int r, g;
    } cases[] = {
        { kKeywordLightmapOn, kKeywordLightmapOff, 0, 255 },
        { kKeywordLightmapOff, kKeywordLightmapOn, 255, 0 },
        { kKeywordLightmapOn, kKeywordLightmapOff, 0, 255 },
    };
    for (const auto& c : cases)
    {
        CurrentShaderKeywords().Enable(c.enable);
        CurrentShaderKeywords().Disable(c.disable);
        // Blue is the colour of neither variant, so a draw that did nothing cannot pass.
        ClearTo(0, 0, 1, 1);
        DrawWith(*material);
        EXPECT_TRUE(Near(ReadPixel(20, 20), c.r, c.g, 0, 255)) << ReadPixel(20, 20);
    }
    CurrentShaderKeywords().Reset();
}

TEST_P(ShaderRuntimeES2, ProgramsThatCannotRunAreNeverDrawn)
{
    // The program text is an error mark, or holds nothing to compile, or its one variant is for
    // another platform. In each case the pass asked for a program, so it must not fall back to
    // fixed-function drawing.
    const char* const texts[] = {
        "Shader \"E\" { SubShader { Pass { Program \"vp\" { SubProgram \"gles \" { \"!!error\" } } } } }",
        "Shader \"E\" { SubShader { Pass { Program \"vp\" { SubProgram \"gles \" { \"\" } } } } }",
        "Shader \"E\" { SubShader { Pass { Program \"vp\" { SubProgram \"d3d9 \" { \"vs_2_0\" } } } } }",
    };
    for (const char* text : texts)
    {
        std::string console;
        Shader* shader = MakeShader(text, false, &console);
        EXPECT_FALSE(shader->IsSupported()) << text;
        EXPECT_NE(std::string::npos, console.find("Unsupported: E")) << console;
    }
}

TEST_P(ShaderRuntimeBoth, WithoutFixedFunctionAShadowCasterSurvivesAsShadowOnly)
{
    Shader::GetDefault(); // the error shader is made while the device can run it
    const GraphicsCaps saved = gGraphicsCaps;
    // Without fixed function a pass that has no programs cannot run. Both passes of this shader
    // are of that kind.
    gGraphicsCaps.hasFixedFunction = false;
    std::string console;
    Shader* shader = MakeShader(
        "Shader \"Shadowy\" { SubShader { Pass { Tags { \"LightMode\" = \"ForwardBase\" } }\n"
        "Pass { Tags { \"LightMode\" = \"ShadowCaster\" } } } }", false, &console);
    // Restored straight after building, before an ASSERT can end the test.
    gGraphicsCaps = saved;
    ASSERT_TRUE(shader->IsSupported());
    ShaderLang::SubShader& sub = shader->GetShaderLabShader()->GetSubShader(0);
    // The ForwardBase pass is gone and the caster is kept although it cannot run, so nothing but
    // shadows is left of the sub-shader.
    EXPECT_TRUE(sub.IsShadowOnly());
    // The error pass goes first so that the shader still draws something.
    EXPECT_NE(std::string::npos, console.find("Unsupported: Shadowy")) << console;
    ASSERT_EQ(2, sub.GetTotalPassCount());
    // The very pass of the error shader, shared by reference and not rebuilt.
    EXPECT_EQ(Shader::GetErrorShader()->GetSubShader(0).GetPass(0), sub.GetPass(0));
    // With the error pass in front, the caster has moved to index 1, and the shader must find it
    // there.
    EXPECT_EQ(sub.GetPass(1), shader->GetShadowCasterPass());
    EXPECT_EQ(1, sub.GetPassCount()) << "the unsupported caster stays but is not counted";
}

TEST_P(ShaderRuntimeBoth, ChannelsFollowTheTextureGeneration)
{
    Shader* shader = MakeShader(
        "Shader \"G\" { Properties { _Env (\"E\", 2D) = \"\" { TexGen SphereMap } _Plain (\"P\", 2D) = \"\" {} }\n"
        "SubShader { Pass { SetTexture [_Env] { combine texture } } Pass { SetTexture [_Plain] { combine texture } }\n"
        "Pass { Lighting On ColorMaterial AmbientAndDiffuse } } }", false);
    ASSERT_TRUE(shader->IsSupported());
    ShaderLang::SubShader& sub = shader->GetShaderLabShader()->GetSubShader(0);
    // Texture generation belongs to the texture property and not to the pass, so channel usage can
    // be told only with a property sheet at hand.
    const ShaderLang::PropertySheet& defaults = shader->GetShaderLabShader()->GetDefaultProperties();
    // Sphere mapping computes its coordinates from the normals, so this pass reads normals and no
    // texture coordinates. The next one has no generation and reads the first coordinate set.
    EXPECT_EQ((std::uint32_t)(kVertexChannelMaskPosition | kVertexChannelMaskNormal), sub.GetPass(0)->GetChannelUsage(&defaults));
    EXPECT_EQ((std::uint32_t)(kVertexChannelMaskPosition | kVertexChannelMaskTexCoord0), sub.GetPass(1)->GetChannelUsage(&defaults));
    // Lighting needs the normals, and ColorMaterial takes its colours from the vertices.
    EXPECT_EQ((std::uint32_t)(kVertexChannelMaskPosition | kVertexChannelMaskNormal | kVertexChannelMaskColor), sub.GetPass(2)->GetChannelUsage(&defaults));
    // The sub-shader's usage is the union of what its passes read.
    EXPECT_EQ((std::uint32_t)(kVertexChannelMaskPosition | kVertexChannelMaskNormal | kVertexChannelMaskColor | kVertexChannelMaskTexCoord0), sub.GetChannelUsage());
}

TEST_P(ShaderRuntimeBoth, WaitingShaderIsParsedWhenAnotherFallsBackToIt)
{
    // As the loader leaves it: text read, threaded step done, main-thread post-load not yet run.
    Shader* waiting = AllocateRuntimeInstanceID(NewObject<Shader>());
    m_Objects.push_back(waiting);
    waiting->AssignText("Shader \"Later\" { SubShader { Pass { } } }", true);
    waiting->PostLoadThreaded();
    // The name is passed in by hand: nothing has been parsed yet that could have declared it.
    m_Mapper->AddShader(waiting, "Later");
    EXPECT_FALSE(waiting->IsSupported());
    EXPECT_TRUE(waiting->NeedsParse());
    // Looking up the fallback finds the waiting shader and parses it in the middle of building
    // this one, which is why the next lines see it ready.
    Shader* user = MakeShader("Shader \"Early\" { SubShader { Pass { Blend SrcColor Zero } } Fallback \"Later\" }", false);
    EXPECT_FALSE(waiting->NeedsParse());
    EXPECT_TRUE(waiting->IsSupported());
    EXPECT_TRUE(user->IsSupported());
    EXPECT_EQ("Early", user->GetDeclaredName()) << "the nested parse keeps the outer shader's name";
}

// Asked whether it runs (a script's Shader.isSupported), a shader that waits
// to be parsed answers for its text, not for the error shader it starts with.
TEST_P(ShaderRuntimeBoth, AWaitingShaderIsParsedWhenAskedWhetherItRuns)
{
    const struct
    {
        const char* text;
        bool supported;
        const char* console;
    } cases[] = {
        {"Shader \"Plain\" { SubShader { Pass { } } }", true, ""},
        {"Shader \"Square\" { SubShader { Pass { Blend SrcColor Zero } } }", false, "Unsupported: Square\n"},
    };
    const GraphicsCaps saved = gGraphicsCaps;
    // Takes away what the blend of the second text needs, so that one parses but cannot run.
    gGraphicsCaps.hasBlendSquare = false;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.text);
        Shader* waiting = AllocateRuntimeInstanceID(NewObject<Shader>());
        m_Objects.push_back(waiting);
        waiting->AssignText(c.text, true);
        waiting->PostLoadThreaded();
        // Before parsing the answer is false for both texts, even for the one that will run.
        ASSERT_FALSE(waiting->IsSupported());
        ::testing::internal::CaptureStdout();
        waiting->ParseIfWaiting();
        // The second call must do nothing, also after a failure: the whole output is compared, so
        // a message printed twice would show.
        waiting->ParseIfWaiting();
        EXPECT_EQ(c.console, ::testing::internal::GetCapturedStdout()) << "parsed once";
        EXPECT_FALSE(waiting->NeedsParse());
        EXPECT_EQ(c.supported, waiting->IsSupported());
    }
    gGraphicsCaps = saved;
}

TEST_P(ShaderRuntimeBoth, LongChainsOfWaitingFallbacksStopAtTheNestingLimit)
{
    // Eight links more than the limit allows, so the chain cannot end by itself before the limit
    // is reached.
    const int count = kMaxNestedShaderParses + 8;
    std::vector<Shader*> chain;
    for (int i = 0; i < count; ++i)
    {
        Shader* shader = AllocateRuntimeInstanceID(NewObject<Shader>());
        m_Objects.push_back(shader);
        const std::string name = "Chain" + std::to_string(i);
        // The closing brace of the shader is missing here and is added in AssignText below, after
        // the fallback has been appended. The last link has no fallback, so its text is written
        // afresh with a plain pass.
        std::string text = "Shader \"" + name + "\" { SubShader { Pass { Blend SrcColor Zero } }";
        if (i + 1 < count)
            text += " Fallback \"Chain" + std::to_string(i + 1) + "\"";
        else
            text = "Shader \"" + name + "\" { SubShader { Pass { } }";
        shader->AssignText(text + " }", true);
        shader->PostLoadThreaded();
        m_Mapper->AddShader(shader, name);
        chain.push_back(shader);
    }
    const GraphicsCaps saved = gGraphicsCaps;
    // The texts assigned above have not been parsed yet; taking the capability away now affects
    // the whole chain once Head starts it.
    gGraphicsCaps.hasBlendSquare = false;
    std::string console;
    MakeShader("Shader \"Head\" { SubShader { Pass { Blend SrcColor Zero } } Fallback \"Chain0\" }", false, &console);
    gGraphicsCaps = saved;
    // Head itself does not count as nested. With a limit of 4, Chain0 to Chain3 would be parsed,
    // and Chain4 would be left waiting and reported to Chain3 as not found.
    EXPECT_FALSE(chain[kMaxNestedShaderParses - 1]->NeedsParse());
    EXPECT_TRUE(chain[kMaxNestedShaderParses]->NeedsParse());
    EXPECT_NE(std::string::npos, console.find("fallback shader 'Chain" + std::to_string(kMaxNestedShaderParses) + "' not found")) << console;
}

TEST_P(ShaderRuntimeES2, ProgramNeedingMoreTextureUnitsThanTheDeviceHasIsUnusable)
{
    const GraphicsCaps saved = gGraphicsCaps;
    // The program declares two textures and the device now offers one unit. The GLSL samples
    // neither, so it is the declared textures that count.
    gGraphicsCaps.maxTexImageUnits = 1;
    Shader* shader = MakeShader(
        "Shader \"Units\" { SubShader { Pass { Program \"vp\" { SubProgram \"gles \" {\n"
        "SetTexture [_A] 2D SetTexture [_B] 2D \"!!GLES\n#ifdef VERTEX\nattribute vec4 _glesVertex;\n"
        "void main() { gl_Position = _glesVertex; }\n#endif\n#ifdef FRAGMENT\nvoid main() { gl_FragColor = vec4(1.0); }\n#endif\n\" } } } } }", false);
    gGraphicsCaps = saved;
    EXPECT_FALSE(shader->IsSupported());
}

// Stands in for a camera covering a 64 x 64 area from the corner; returning true means that there
// is a current camera.
bool TestCamera(ShaderLang::GrabCameraInfo& info)
{
    info.pixelRect[0] = info.pixelRect[1] = 0;
    info.pixelRect[2] = info.pixelRect[3] = 64;
    info.projection = Matrix4x4f::identity;
    info.hdr = false;
    return true;
}

TEST_P(ShaderRuntimeES2, GrabPassesCopyTheScreenForLaterPasses)
{
    Shader* grabs = MakeShader("Shader \"Grabs\" { SubShader { GrabPass { } GrabPass { \"_Named\" } } }", false);
    ASSERT_TRUE(grabs->IsSupported());
    Ordel::Material* grab = Track(Ordel::Material::CreateFromShader(grabs, 0));
    // The inner MakeShader runs before Track, so the shader enters the fixture's list first and
    // outlives its material.
    Ordel::Material* showUnnamed = Track(Ordel::Material::CreateFromShader(
        MakeShader("Shader \"ShowA\" { SubShader { Pass { Cull Off SetTexture [_GrabTexture] { combine texture } } } }", false), 0));
    Ordel::Material* showNamed = Track(Ordel::Material::CreateFromShader(
        MakeShader("Shader \"ShowB\" { SubShader { Pass { Cull Off SetTexture [_Named] { combine texture } } } }", false), 0));

    // Grab passes take their textures from this manager, so it has to exist before the first grab.
    // It is cleaned up at the end, after all of them have been given back.
    InitializeRenderBufferManager();
    // No current camera: nothing is grabbed.
    EXPECT_EQ(nullptr, grab->SetPass(0));
    EXPECT_EQ(0, GetRenderBufferManager().GetTakenCount());

    ShaderLang::SetCurrentCameraInfoFunc(&TestCamera);
    // Clears obey the scissor rectangle: all turns blue, then rows 32 to 63 take the given colour.
    // Two different halves make a copy that is upside down visible.
    auto clearHalves = [this](float topR, float topG, float topB) {
        ClearTo(0, 0, 1, 1);
        Device().SetScissorRect(0, 32, 64, 32);
        ClearTo(topR, topG, topB, 1);
        Device().DisableScissor();
    };
    // The screen is cleared to black before drawing, so the colour read back has to come from the
    // grabbed texture. It overwrites the screen, so a test pattern must be set up again before the
    // next grab.
    auto shown = [this](Ordel::Material* show, int y) {
        ClearTo(0, 0, 0, 1);
        DrawWith(*show);
        SetDefaultState();
        return ReadPixel(20, y);
    };

    clearHalves(1, 0, 0);
    // Null although the copy was made: a grab pass does its work while being set and leaves
    // nothing to draw.
    EXPECT_EQ(nullptr, grab->SetPass(0));
    EXPECT_TRUE(Near(shown(showUnnamed, 50), 255, 0, 0, 255, 8)) << "top half: " << shown(showUnnamed, 50);
    EXPECT_TRUE(Near(shown(showUnnamed, 10), 0, 0, 255, 255, 8)) << "bottom half: " << shown(showUnnamed, 10);

    // Each unnamed grab copies again.
    clearHalves(0, 1, 0);
    grab->SetPass(0);
    EXPECT_TRUE(Near(shown(showUnnamed, 50), 0, 255, 0, 255, 8)) << shown(showUnnamed, 50);

    // A named grab copies once per camera.
    clearHalves(1, 1, 0);
    grab->SetPass(1);
    clearHalves(1, 0, 1);
    // The screen is magenta now, but the named texture already exists for this camera. The check
    // below must still see the yellow of the first grab.
    grab->SetPass(1);
    EXPECT_TRUE(Near(shown(showNamed, 50), 255, 255, 0, 255, 8)) << shown(showNamed, 50);
    // One texture for _GrabTexture, used again by the second unnamed grab, and one for _Named.
    EXPECT_EQ(2, GetRenderBufferManager().GetTakenCount());

    ShaderLang::ReleaseGrabTextures();
    EXPECT_EQ(0, GetRenderBufferManager().GetTakenCount());
    // The function is global; without this reset later tests would still have a current camera.
    ShaderLang::SetCurrentCameraInfoFunc(nullptr);
    CleanupRenderBufferManager();
}

// Collects the references a remap pass reports and answers each with a new ID.
class CollectReferences : public GenerateIDFunctor
{
public:
    SInt32 GenerateInstanceID(SInt32 oldInstanceID, TransferMetaFlags) override
    {
        seen.push_back(oldInstanceID);
        // An ID 1000 higher than the old one shows afterwards which references took the answer and
        // which kept their value.
        return oldInstanceID + 1000;
    }
    std::vector<SInt32> seen;
};

TEST_P(ShaderRuntimeBoth, ShaderReportsWhatItBuildsOnWithoutChanging)
{
    Shader* base = MakeShader("Shader \"RBase\" { SubShader { Pass { Name \"P\" } } }");
    Shader* helper = MakeShader("Shader \"RHelp\" { SubShader { Pass { } } }");
    Shader* user = MakeShader("Shader \"RUser\" { SubShader { UsePass \"RBase/P\" } Dependency \"H\" = \"RHelp\" Fallback \"RBase\" }");
    ASSERT_TRUE(user->IsSupported());
    CollectReferences collect;
    ReferenceRemapTransfer remap;
    remap.SetGenerateIDFunctor(&collect);
    // With this on, answers are written back into the references, as the material remap test shows
    // by its changed shader ID.
    remap.SetReadPPtrs(true);
    user->TransferRemap(remap);
    const int b = base->GetInstanceID(), h = helper->GetInstanceID();
    // Repeats are reported each time: RBase comes three times, for its three separate roles.
    EXPECT_EQ((std::vector<SInt32>{ b, b, h, b }), collect.seen) << "UsePass, fallback, dependency, then m_Fallback";
    EXPECT_EQ((std::vector<int>{ b, b, h }), user->GetShaderLabShader()->GetUsedShaders()) << "remapping changes nothing";
}

class Materials : public ShaderRuntime
{
protected:
    void SetUp() override
    {
        ShaderRuntime::SetUp();
        m_Float = FastPropertyName::InternName("_Shininess");
        m_Color = FastPropertyName::InternName("_Color");
        m_Tex = FastPropertyName::InternName("_MainTex");
        m_Other = FastPropertyName::InternName("_Other");
        // MatA has two sub-shaders, LOD 300 with the Transparent queue and LOD 100 without a queue
        // tag, for the LOD and queue tests. MatB shares no property with it, for the tests that
        // change shaders.
        m_A = MakeShader(
            "Shader \"MatA\" { Properties { _Shininess (\"S\", Float) = 0.5 _Color (\"C\", Color) = (1,0,0,1)\n"
            "_MainTex (\"T\", 2D) = \"white\" {} }\n"
            "SubShader { Tags { \"Queue\" = \"Transparent\" } LOD 300 Pass { } } SubShader { LOD 100 Pass { } } }");
        m_B = MakeShader("Shader \"MatB\" { Properties { _Other (\"O\", Float) = 2 } SubShader { Pass { } } }");
    }
    void TearDown() override
    {
        // The colour space is global and some tests set it to linear, so it is put back for
        // whatever runs next.
        SetActiveColorSpace(0);
        ShaderRuntime::TearDown();
    }
    int m_Float, m_Color, m_Tex, m_Other;
    Shader* m_A = nullptr;
    Shader* m_B = nullptr;
};
INSTANTIATE_TEST_SUITE_P(Devices, Materials, ::testing::Values(GLContext::kGLES2), ApiName);

TEST_P(Materials, CreatedMaterialSavesTheShaderDefaults)
{
    // The default colour holds only zeros and ones, which gamma conversion leaves as they are, so
    // the same expectations hold for both colour spaces.
    for (int colorSpace : { 0, 1 })
    {
        SetActiveColorSpace(colorSpace);
        Ordel::Material* m = Track(Ordel::Material::CreateFromShader(m_A, 0));
        EXPECT_STREQ("MatA", m->GetName());
        Ordel::OrdelPropertySheet& saved = m->GetSavedProperties();
        EXPECT_EQ(0.5f, saved.m_Floats.at(Ordel::SavedPropertyName(m_Float)));
        const ColorRGBAf c = saved.m_Colors.at(Ordel::SavedPropertyName(m_Color));
        EXPECT_EQ(ColorRGBAf(1, 0, 0, 1), c);
        ASSERT_EQ(1u, saved.m_TexEnvs.size());
        EXPECT_EQ(1.0f, saved.m_TexEnvs.begin()->second.m_Scale.x);
        // Setting _MainTex also gives the sheet vectors such as _MainTex_ST and
        // _MainTex_TexelSize. They are derived, so saving them would store the same thing twice.
        EXPECT_EQ(1u, saved.m_Colors.size()) << "texture companions are not saved";

        const ShaderLang::PropertySheet& sheet = m->GetProperties();
        EXPECT_EQ(0.5f, sheet.GetFloatsMap().at(m_Float));
        EXPECT_EQ(1.0f, sheet.GetVectorsMap().at(m_Color).x);
        EXPECT_EQ(1.0f, sheet.GetVectorsMap().at(m_Color).w);
        EXPECT_EQ(3000, m->GetRenderQueue());
    }
}

TEST_P(Materials, LinearColourSpaceConvertsOnTheWayInAndOut)
{
    SetActiveColorSpace(1);
    Ordel::Material* m = Track(Ordel::Material::CreateFromShader(m_A, 0));
    m->SetColor(m_Color, ColorRGBAf(0.5f, 0.25f, 1.0f, 0.5f));
    const Vector4f inSheet = m->GetProperties().GetVectorsMap().at(m_Color);
    // Colours enter the sheet converted to linear: 0.5 becomes about 0.214. Alpha is no colour and
    // stays 0.5.
    EXPECT_NEAR(0.214f, inSheet.x, 0.001f);
    EXPECT_EQ(0.5f, inSheet.w);
    const ColorRGBAf back = m->GetColor(m_Color);
    EXPECT_NEAR(0.5f, back.r, 0.002f);
    EXPECT_NEAR(0.25f, back.g, 0.002f);
    // The saved colour is the one that was set, unconverted, so a stored material does not depend
    // on the colour space it was edited in.
    EXPECT_EQ(ColorRGBAf(0.5f, 0.25f, 1.0f, 0.5f), m->GetSavedProperties().m_Colors.at(Ordel::SavedPropertyName(m_Color)));
    // Component 3 is alpha and goes in as it is; component 0 on the next lines is converted like a
    // whole colour.
    m->SetColorComponent(m_Color, 3, 0.75f);
    EXPECT_EQ(0.75f, m->GetProperties().GetVectorsMap().at(m_Color).w);
    m->SetColorComponent(m_Color, 0, 0.5f);
    EXPECT_NEAR(0.214f, m->GetProperties().GetVectorsMap().at(m_Color).x, 0.001f);
    m->SetColorComponent(m_Color, 9, 1.0f); // ignored
    EXPECT_EQ(ColorRGBAf(0, 0, 0, 0), m->GetColor(FastPropertyName::InternName("_Nothing")));
}

TEST_P(Materials, SavedValuesSurviveShaderChanges)
{
    Ordel::Material* m = Track(Ordel::Material::CreateFromShader(m_A, 0));
    m->SetColor(m_Color, ColorRGBAf(0, 1, 0, 1));
    m->SetShader(m_B);
    // MatB does not declare _Color, so the sheet has lost it. The saved value stays, and returning
    // to MatA brings back green and not the red default.
    EXPECT_FALSE(m->HasProperty(m_Color));
    EXPECT_TRUE(m->HasProperty(m_Other));
    m->SetShader(m_A);
    EXPECT_EQ(ColorRGBAf(0, 1, 0, 1), m->GetColor(m_Color));
    // The saved values gather what every shader set so far has declared: _Other of MatB remains
    // although MatA is current.
    EXPECT_EQ(1u, m->GetSavedProperties().m_Floats.count(Ordel::SavedPropertyName(m_Other)));

    const int undeclared = FastPropertyName::InternName("_Undeclared");
    m->SetFloat(undeclared, 3.0f);
    EXPECT_TRUE(m->HasProperty(undeclared));
    EXPECT_EQ(0u, m->GetSavedProperties().m_Floats.count(Ordel::SavedPropertyName(undeclared)));
    // Setting even the same shader rebuilds the sheet from defaults and saved values, which drops
    // a value that lived in the sheet alone.
    m->SetShader(m_A);
    EXPECT_FALSE(m->HasProperty(undeclared));
}

TEST_P(Materials, CopiesForRenderers)
{
    Ordel::Material* shared = Track(Ordel::Material::CreateFromShader(m_A, 0));
    Ordel::Material* renderer = Track(Ordel::Material::CreateNew()); // stands in for a renderer object
    Ordel::Material* other = Track(Ordel::Material::CreateNew());
    Matrix4x4f matrix = Matrix4x4f::identity;
    // One element that differs from the identity is enough to tell a copied matrix from a fresh
    // one.
    matrix.m_Data[12] = 5.0f;
    const int matrixID = FastPropertyName::InternName("_Matrix");
    shared->SetMatrix(matrixID, matrix);

    // Without a renderer no copy is made. The result is the shared material, so it is not tracked
    // again, or it would be destroyed twice.
    EXPECT_EQ(shared, Ordel::Material::InstantiateForRenderer(shared, nullptr, true));
    Ordel::Material* copy = Track(Ordel::Material::InstantiateForRenderer(shared, renderer, true));
    ASSERT_NE(shared, copy);
    EXPECT_STREQ("MatA (Instance)", copy->GetName());
    // A copy remembers the renderer it belongs to. The same renderer asking again gets the same
    // copy, while another one gets a copy of the copy, and its name shows both steps.
    EXPECT_EQ(copy, Ordel::Material::InstantiateForRenderer(copy, renderer, true));
    EXPECT_EQ(5.0f, copy->GetProperties().GetMatricesMap().at(matrixID).m_Data[12]);
    EXPECT_EQ(renderer->GetInstanceID(), copy->GetOwnerRenderer());
    Ordel::Material* again = Track(Ordel::Material::InstantiateForRenderer(copy, other, true));
    EXPECT_STREQ("MatA (Instance) (Instance)", again->GetName());

    copy->SetFloat(m_Float, 0.9f);
    EXPECT_EQ(0.5f, shared->GetSavedProperties().m_Floats.at(Ordel::SavedPropertyName(m_Float)));

    SetIsPlaying(false);
    LogCapture log;
    Track(Ordel::Material::InstantiateForRenderer(shared, other, false));
    // Put back before the checks, so that a failure cannot leave the following tests in edit mode.
    SetIsPlaying(true);
    EXPECT_TRUE(log.Contains("Instantiating material due to calling renderer.material during edit mode. This will leak materials into the scene. "
                             "You most likely want to use renderer.sharedMaterial instead."));

    Ordel::Material* plain = Track(Ordel::Material::CreateCopy(*shared, 0));
    EXPECT_STREQ("MatA", plain->GetName());
    // A plain copy takes over the saved values, and a matrix is not one of them. The copy for a
    // renderer above did carry the matrix, because it copies the sheet as well.
    EXPECT_EQ(0u, plain->GetProperties().GetMatricesMap().count(matrixID));
}

TEST_P(Materials, CreationFromShaderText)
{
    Ordel::Material* m = Track(Ordel::Material::CreateFromShaderText(
        "Shader \"FromText\" { Properties { _Color (\"C\", Color) = (0,0,1,1) } SubShader { Pass { } } }", 0));
    // Entered at the front of the list, the shader is destroyed after the material that uses it.
    m_Objects.insert(m_Objects.begin(), m->GetShader());
    EXPECT_STREQ("FromText", m->GetName());
    EXPECT_TRUE(m->GetShader()->IsSupported());
    EXPECT_EQ(ColorRGBAf(0, 0, 1, 1), m->GetColor(m_Color));
    EXPECT_EQ(nullptr, m_Mapper->FindShader("FromText")) << "run-time shaders are not found by name";
}

TEST_P(Materials, GlobalMaximumLODFixesTheQueueOfLinkedMaterials)
{
    Ordel::Material* m = Track(Ordel::Material::CreateFromShader(m_A, 0));
    EXPECT_EQ(3000, m->GetRenderQueue());
    EXPECT_EQ(0, m_A->GetShaderLabShader()->GetActiveSubShaderIndex(ShaderLang::kRenderPathForward));
    Shader::SetGlobalMaximumLOD(200);
    // The limit of 200 rules out sub-shader 0 with LOD 300, and sub-shader 1 with LOD 100 takes
    // over.
    EXPECT_EQ(1, m_A->GetShaderLabShader()->GetActiveSubShaderIndex(ShaderLang::kRenderPathForward));
    EXPECT_EQ(3000, m->GetRenderQueue()) << "the queue is read from the first sub-shader";
    m->SetShader(m_B);
    // MatB has no queue tag and would give 2000. The LOD change has written 3000 into the material
    // itself, and that outlasts the change of shader.
    EXPECT_EQ(3000, m->GetRenderQueue()) << "fixed at the LOD change";
    // The limit is global; INT_MAX lifts it again for the other tests.
    Shader::SetGlobalMaximumLOD(INT_MAX);
}

TEST_P(Materials, SerializedCopyKeepsSavedValuesByName)
{
    Ordel::Material* m = Track(Ordel::Material::CreateFromShader(m_A, 0));
    m->SetFloat(m_Float, 0.25f);
    m->SetTextureScale(m_Tex, Vector2f(2, 3));
    // The copy starts out on the default shader, so its sheet has neither property. Reading must
    // restore the shader and the saved values and then rebuild the sheet from both.
    Ordel::Material* copy = Track(Ordel::Material::CreateNew());
    CopySerialized(*m, *copy);
    EXPECT_EQ(m_A, copy->GetShader());
    EXPECT_EQ(0.25f, copy->GetProperties().GetFloatsMap().at(m_Float));
    EXPECT_EQ(3.0f, copy->GetSavedProperties().m_TexEnvs.at(Ordel::SavedPropertyName(m_Tex)).m_Scale.y);
}

TEST_P(Materials, ReloadReparsesAndKeepsTheDefaultShaderOnTheErrorShader)
{
    Ordel::Material* m = Track(Ordel::Material::CreateFromShader(m_A, 0));
    Shader* def = Shader::GetDefault();
    Shader::ReloadAll();
    EXPECT_TRUE(m_A->IsSupported());
    // The default shader has no text of its own to parse, so after a reload it must point at the
    // error shader that is current then.
    EXPECT_EQ(Shader::GetErrorShader(), def->GetShaderLabShader());
    ClearTo(0, 0, 0, 1);
    DrawWith(*m);
}

TEST_P(Materials, TextureMipBiasAndUVScaleReachTheStagesShowingIt)
{
    // Not handed to the fixture: the test destroys this texture itself further down.
    Texture2D* flat = CreateObjectFromCode<Texture2D>();
    ASSERT_TRUE(flat->AllocateImage(16, 16, kTexFormatRGBA32, 0));
    Ordel::Material* m = Track(Ordel::Material::CreateFromShader(m_A, 0));
    flat->SetMipMapBias(-0.5f);
    m->SetTexture(m_Tex, flat);
    ShaderLang::TexEnv* env = m->GetProperties().GetTexEnv(m_Tex);
    ASSERT_NE(nullptr, env);
    EXPECT_EQ(-0.5f, env->GetMipBias()) << "the bias the texture has when placed";
    // The texture keeps track of the stages showing it. Through that list later changes of bias
    // and UV scale find their way into material sheets.
    EXPECT_EQ(1, flat->GetTexEnvUserCount());

    // Later changes reach the stage, and through it the device's unit.
    flat->SetMipMapBias(1.5f);
    EXPECT_EQ(1.5f, env->GetMipBias());
    flat->SetUVScale(0.5f, 0.25f);
    const Vector4f& st = m->GetProperties().GetVectorsMap().at(FastPropertyName::InternName("_MainTex_ST"));
    // The material's own scale is 1, so the UV scale of the texture appears unchanged: 1 x 0.5 and
    // 1 x 0.25.
    EXPECT_EQ(0.5f, st.x);
    EXPECT_EQ(0.25f, st.y);
    ShaderLang::TextureStageState state;
    ShaderLang::BuildTextureStageState(*env, m_Tex, &m->GetProperties(), state);
    EXPECT_EQ(1.5f, state.bias);
    EXPECT_EQ(0.5f, state.matrix.m_Data[0]);

    // A copied sheet follows the texture too; replacing the texture leaves it.
    ShaderLang::PropertySheet* copy = new ShaderLang::PropertySheet(m->GetProperties());
    EXPECT_EQ(2, flat->GetTexEnvUserCount());
    // Sheets are reference counted. Giving up the sole reference destroys the copy, and its stage
    // must leave the texture's list or the texture would write to freed memory.
    copy->Release();
    EXPECT_EQ(1, flat->GetTexEnvUserCount());
    m->SetTexture(m_Tex, nullptr);
    EXPECT_EQ(0, flat->GetTexEnvUserCount());
    flat->SetMipMapBias(3.0f);
    // The stage fell back to a bias of 0 when it lost the texture, and the 3.0 set afterwards must
    // not arrive.
    EXPECT_EQ(0.0f, env->GetMipBias());

    // Either side may go first.
    m->SetTexture(m_Tex, flat);
    DestroySingleObject(flat);
    // Here the texture goes first: it has to clear the pointer in each stage still showing it.
    // TearDown later destroys the material with that emptied stage.
    EXPECT_EQ(nullptr, m->GetProperties().GetTexEnv(m_Tex)->GetTextureObject());
}

TEST_P(Materials, TexturesAreSavedByReferenceAndPlacedInTheSheet)
{
    Texture2D* flat = CreateObjectFromCode<Texture2D>();
    m_Objects.push_back(flat);
    ASSERT_TRUE(flat->AllocateImage(64, 32, kTexFormatRGBA32, 0));
    Cubemap* cube = CreateObjectFromCode<Cubemap>();
    m_Objects.push_back(cube);

    Ordel::Material* m = Track(Ordel::Material::CreateFromShader(m_A, 0));
    m->SetTexture(m_Tex, flat);
    m->SetTextureOffset(m_Tex, Vector2f(0.25f, 0.5f));
    EXPECT_EQ(flat, m->GetTexture(m_Tex));
    const ShaderLang::TexEnv* env = m->GetProperties().GetTexEnv(m_Tex);
    ASSERT_NE(nullptr, env);
    EXPECT_EQ(flat->GetTextureID(), env->GetTextureID());
    EXPECT_EQ(0.5f, env->GetOffset()[1]);
    const int texelSize = FastPropertyName::InternName("_MainTex_TexelSize");
    // One over width, one over height, width, height: 1/64, 1/32, 64, 32. The unequal sides would
    // reveal swapped axes.
    EXPECT_EQ(Vector4f(1.0f / 64, 1.0f / 32, 64, 32), m->GetProperties().GetVectorsMap().at(texelSize));

    // A rebuild takes the texture and its placement from the saved entry.
    m->SetShader(m_A);
    // Fetched anew, because rebuilding the sheet may replace its stages and leave the old pointer
    // dangling.
    env = m->GetProperties().GetTexEnv(m_Tex);
    EXPECT_EQ(flat->GetTextureID(), env->GetTextureID());
    EXPECT_EQ(0.25f, env->GetOffset()[0]);

    // A texture of the wrong dimension is refused by the sheet; the saved
    // reference changes all the same.
    LogCapture log;
    m->SetTexture(m_Tex, cube);
    EXPECT_TRUE(log.Contains("Error assigning cubemap texture to 2D texture property '_MainTex': Dimensions must match")) << ::testing::PrintToString(log.Messages());
    // GetTexture reads the saved reference, so it answers with the cube map although the sheet
    // refused it.
    EXPECT_EQ(cube, m->GetTexture(m_Tex));
    // A texture set on an undeclared property reaches the sheet but is not saved.
    const int loose = FastPropertyName::InternName("_Loose");
    m->SetTexture(loose, flat);
    EXPECT_EQ(flat->GetTextureID(), m->GetProperties().GetTexEnv(loose)->GetTextureID());
    // The counterpart of the refused cube map: the sheet has the texture, but without a saved
    // entry GetTexture finds nothing.
    EXPECT_EQ(nullptr, m->GetTexture(loose));
    // A destroyed texture leaves a reference that resolves to nothing.
    m_Objects.erase(std::find(m_Objects.begin(), m_Objects.end(), cube));
    // The cube map was taken off the fixture's list first, as TearDown would otherwise destroy it
    // a second time.
    DestroySingleObject(cube);
    EXPECT_EQ(nullptr, m->GetTexture(m_Tex));
    m->SetShader(m_A);
    // The rebuild finds a saved reference whose object is gone, and has to leave the stage empty.
    EXPECT_FALSE(m->GetProperties().GetTexEnv(m_Tex)->HasTexture());
}

TEST_P(Materials, RemapRewritesTheShaderButNeverSavedTextures)
{
    Texture2D* flat = CreateObjectFromCode<Texture2D>();
    m_Objects.push_back(flat);
    Ordel::Material* m = Track(Ordel::Material::CreateFromShader(m_A, 0));
    m->SetTexture(m_Tex, flat);
    CollectReferences collect;
    ReferenceRemapTransfer remap;
    remap.SetGenerateIDFunctor(&collect);
    remap.SetReadPPtrs(true);
    m->TransferRemap(remap);
    // Both references are reported, the shader first. The answer for the texture is then ignored:
    // the material still returns flat, while its shader ID has moved by 1000.
    EXPECT_EQ((std::vector<SInt32>{ m_A->GetInstanceID(), flat->GetInstanceID() }), collect.seen);
    EXPECT_EQ(m_A->GetInstanceID() + 1000, m->GetShaderInstanceID());
    EXPECT_EQ(flat, m->GetTexture(m_Tex));
}

TEST_P(Materials, StoredLayoutOfAMaterial)
{
    Ordel::Material* m = Track(Ordel::Material::CreateFromShader(m_A, 0));
    TypeTree tree;
    GenerateTypeTree(*m, tree);
    EXPECT_EQ("Material", tree.m_Type);
    EXPECT_EQ(3, tree.m_Version);
    const TypeTree* shader = tree.FindChild("m_Shader");
    ASSERT_NE(nullptr, shader);
    EXPECT_EQ("PPtr<Shader>", shader->m_Type);
    const TypeTree* saved = tree.FindChild("m_SavedProperties");
    ASSERT_NE(nullptr, saved);
    EXPECT_EQ("OrdelPropertySheet", saved->m_Type);
    EXPECT_EQ(2, saved->m_Version);
    // The order of the children is the order of the stored data, so moving a field changes the
    // format even when names and types stay the same.
    const char* const order[] = { "m_TexEnvs", "m_Floats", "m_Colors" };
    int i = 0;
    for (const TypeTree& child : saved->m_Children)
        EXPECT_EQ(order[i++], child.m_Name);
    const TypeTree* texEnvs = saved->FindChild("m_TexEnvs");
    EXPECT_EQ("map", texEnvs->m_Type);
    const std::string dump = texEnvs->DebugString();
    // Property keys are stored as name strings. The IDs that the code works with depend on the
    // order of interning and would mean something else in another run.
    for (const char* part : { "FastPropertyName first", "string name", "OrdelTexEnv second", "PPtr<Texture> m_Texture", "Vector2f m_Scale", "Vector2f m_Offset" })
        EXPECT_NE(std::string::npos, dump.find(part)) << part << "\n" << dump;
    EXPECT_NE(std::string::npos, saved->FindChild("m_Colors")->DebugString().find("ColorRGBA second")) << saved->DebugString();

    Shader* shaderAsset = m_A;
    TypeTree shaderTree;
    GenerateTypeTree(*shaderAsset, shaderTree);
    EXPECT_EQ("Shader", shaderTree.m_Type);
    // A shader stores its name, its text and its path. The m_Fallback reference seen by the remap
    // test is not part of this layout.
    ASSERT_EQ(3u, shaderTree.GetChildCount());
    auto it = shaderTree.m_Children.begin();
    EXPECT_EQ("m_Name", it->m_Name);
    EXPECT_EQ("m_Script", (++it)->m_Name);
    EXPECT_EQ("m_PathName", (++it)->m_Name);
}

} // namespace
