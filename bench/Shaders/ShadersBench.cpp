// Cost of drawing through a material: per draw one material property set and
// SetPass (pass state, program choice, property sheet), against the same draw
// made with the device calls a pass issues, set by hand. Off-screen on Mesa.
//
// The program ends by printing the material case's time as a ratio of the
// raw-device baseline measured in the same run.

#include "External/GLContext/GLContext.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/ShaderProperties/ShaderKeywords.h"

#include <GLES2/gl2.h>
#include "bench/BenchRatio.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>

namespace
{

// Draws one small quad many times per iteration, once through a material's SetPass and once
// through hand-made device calls, with both cases sharing a Scene built before the benchmarks
// start. The order in main matters: a current GL context, then the device, then class
// registration, and only then the scene, which needs all of them. Each case resets the device
// first and ends every iteration with glFinish. Teardown runs the other way, with the scene's
// objects going before the device and the device before the context.
const int kDraws = 1000;

// One text holds both stages, split by the VERTEX and FRAGMENT defines. The shader and the raw
// baseline are both built from it, so the two cases run the same GPU code. It is pasted between
// quotes in the ShaderLang text, so it must not contain a double quote.
const char* const kProgram =
    "!!GLES\n"
    "#ifdef VERTEX\n"
    "attribute vec4 _glesVertex;\n"
    "uniform mat4 glstate_matrix_mvp;\n"
    "void main() { gl_Position = glstate_matrix_mvp * _glesVertex; }\n"
    "#endif\n"
    "#ifdef FRAGMENT\n"
    "uniform lowp vec4 _Tint;\n"
    "void main() { gl_FragColor = _Tint; }\n"
    "#endif\n";

// Everything the two cases draw with, held in one instance. The raw pointers have no automatic
// cleanup: main gives up the material, shader, program, sheet and buffer one by one before
// deleting this.
struct Scene
{
    VBO* quad = nullptr;
    VertexChannelBindings bindings;
    Shader* shader = nullptr;
    Ordel::Material* material = nullptr;
    int tint = -1;
    // The raw baseline: the same program and state, made directly.
    GpuProgramOwner owner;
    GpuProgram* program = nullptr;
    ShaderLang::PropertySheet* props = nullptr;
    const DeviceBlendState* blend = nullptr;
    const DeviceDepthState* depth = nullptr;
    const DeviceRasterState* raster = nullptr;
};
Scene* s_Scene = nullptr;

void CreateScene()
{
    Scene* scene = new Scene();
    GfxDevice& device = GetGfxDevice();
    const float quad[4][3] = { { -0.5f, -0.5f, 0 }, { 0.5f, -0.5f, 0 }, { 0.5f, 0.5f, 0 }, { -0.5f, 0.5f, 0 } };
    // Two triangles that share the diagonal from corner 0 to corner 2.
    static const std::uint16_t indices[6] = { 0, 1, 2, 0, 2, 3 };
    scene->quad = device.CreateVBO();
    VertexSourceData source;
    source.channels[kVertexChannelPosition] = (std::uint8_t*)quad;
    // 12 bytes, three floats per position.
    source.stride = sizeof(quad[0]);
    source.vertexCount = 4;
    scene->quad->UploadVertexData(source);
    scene->quad->UploadIndexData(IndexSourceData(indices, 6));
    scene->bindings = MakeDirectBindings(kVertexChannelMaskPosition);

    scene->shader = CreateObjectFromCode<Shader>();
    // The "fp" entry is just a header, since the fragment code already sits in the FRAGMENT part
    // of the text given under "vp".
    scene->shader->SetText(std::string("Shader \"Bench\" { Properties { _Tint (\"Tint\", Color) = (1,1,1,1) }\n"
        "SubShader { Pass { Blend SrcAlpha OneMinusSrcAlpha ZWrite Off Cull Off\n"
        "Program \"vp\" { SubProgram \"gles \" { \"") + kProgram + "\" } }\n"
        "Program \"fp\" { SubProgram \"gles \" { \"!!GLES\" } } } } }");
    if (!scene->shader->IsSupported())
        std::fprintf(stderr, "bench shader did not build\n");
    scene->material = Ordel::Material::CreateFromShader(scene->shader, 0);
    // The interned name is an index that both cases use, so neither looks the property up by
    // string while timed.
    scene->tint = FastPropertyName::InternName("_Tint");

    GpuProgramErrors errors;
    scene->program = device.CreateGpuProgram(scene->owner, kProgram, errors);
    scene->props = new ShaderLang::PropertySheet();
    // These three states repeat by hand what the pass above asks for: Blend SrcAlpha
    // OneMinusSrcAlpha, ZWrite Off, Cull Off. Change one side and the other has to follow, or the
    // ratio compares different draws.
    BlendStateDesc blend;
    blend.srcBlend = blend.srcBlendAlpha = kBlendSrcAlpha;
    blend.dstBlend = blend.dstBlendAlpha = kBlendOneMinusSrcAlpha;
    scene->blend = device.CreateBlendState(blend);
    DepthStateDesc depth;
    depth.depthWrite = 0;
    scene->depth = device.CreateDepthState(depth);
    RasterStateDesc raster;
    raster.cullMode = kCullOff;
    scene->raster = device.CreateRasterState(raster);
    s_Scene = scene;
}

// Gives both cases the same starting point, whichever ran before.
void ResetDevice()
{
    GfxDevice& d = GetGfxDevice();
    d.InvalidateState();
    // The same size as the surface made in main. With identity matrices the quad spans -0.5 to 0.5
    // in clip space, so each draw fills 64 x 64 of the 128 x 128 pixels.
    d.SetViewport(0, 0, 128, 128);
    d.SetProjectionMatrix(Matrix4x4f::identity);
    d.SetViewMatrix(Matrix4x4f::identity.m_Data);
    d.SetWorldMatrix(Matrix4x4f::identity.m_Data);
}

void BM_MaterialSetPassPerDraw(benchmark::State& state)
{
    ResetDevice();
    Scene& s = *s_Scene;
    for (auto _ : state)
    {
        for (int i = 0; i < kDraws; ++i)
        {
            // Steps from 0 to 1 over 256 draws and wraps: i = 255 gives 1.0, i = 256 gives 0
            // again. Neighbouring draws thus never share a colour, and the property really changes
            // each time.
            const float shade = (i & 255) / 255.0f;
            s.material->SetColor(s.tint, ColorRGBAf(shade, 0.5f, 1.0f - shade, 0.5f));
            // Called after SetColor so that the pass picks up this draw's colour; the bindings it
            // returns go straight into the draw.
            const VertexChannelBindings* bindings = s.material->SetPass(0);
            s.quad->DrawSubset(*bindings, 0, 6, 0, 2, 0, 4, 0);
        }
        // GL may queue the draws, so waiting here charges their work to the iteration that issued
        // them.
        glFinish();
    }
    state.SetItemsProcessed(state.iterations() * kDraws);
}
BENCHMARK(BM_MaterialSetPassPerDraw)->Unit(benchmark::kMillisecond);

void BM_RawDeviceCallsPerDraw(benchmark::State& state)
{
    ResetDevice();
    Scene& s = *s_Scene;
    GfxDevice& d = GetGfxDevice();
    // Constant inputs made once outside the loop, so the baseline does not pay for constructing
    // them per draw.
    const ShaderLang::FloatValue noAlphaRef;
    const ShaderLang::FloatValue shininess;
    const ShaderLang::ColorValue black(0, 0, 0, 1);
    for (auto _ : state)
    {
        for (int i = 0; i < kDraws; ++i)
        {
            const float shade = (i & 255) / 255.0f;
            // The same four numbers as the material case, written to the sheet before the calls
            // below are handed it.
            s.props->SetVector(s.tint, shade, 0.5f, 1.0f - shade, 0.5f);
            // The program reads only the matrix and _Tint, yet fog, lighting and material calls
            // are made too: the baseline is the list of calls a pass issues, not the fewest this
            // draw could do with.
            d.DisableFog();
            d.SetShaders(s.program, s.props);
            d.SetFixedFunctionLighting(false, false, kColorMatDisabled);
            d.SetMaterialFromProperties(black, black, black, black, shininess, s.props);
            d.SetColorFromProperty(black, s.props);
            d.SetBlendStateFromProperties(s.blend, noAlphaRef, s.props);
            d.SetDepthState(s.depth);
            d.SetRasterState(s.raster);
            // The channels recorded for the program take the place of the bindings SetPass returns
            // in the other case.
            s.quad->DrawSubset(s.owner.GetChannels(), 0, 6, 0, 2, 0, 4, 0);
        }
        glFinish();
    }
    state.SetItemsProcessed(state.iterations() * kDraws);
}
BENCHMARK(BM_RawDeviceCallsPerDraw)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    InitializeBenchRatio(&argc, argv);
    GLContext::SurfaceDesc desc;
    desc.width = desc.height = 128;
    GLContext::Context* context = GLContext::CreateContext(GLContext::kGLES2, desc);
    if (!context || !GLContext::MakeCurrent(context))
    {
        std::fprintf(stderr, "No OpenGL ES 2.0 context\n");
        return 1;
    }
    std::fflush(stdout);
    GfxDevice* device = CreateGLES20GfxDevice();
    if (!device)
        return 1;
    // CreateScene and ResetDevice fetch the device through GetGfxDevice, so it has to be set
    // before either runs.
    SetGfxDevice(device);
    ShaderLang::Initialize();
    RegisterAllClasses();
    TextAsset::ClassRegistrar();
    Shader::ClassRegistrar();
    Ordel::Material::ClassRegistrar();
    CallClassRegistrationCallbacks();
    InitializeAllClasses();
    CreateScene();
    // Mesa's first frames allocate and fault in its buffers; neither case
    // should pay for that.
    {
        ResetDevice();
        // One SetPass serves the whole warm-up of 200 x 1,000 draws, as the point is to exercise
        // the draw path and not the material.
        const VertexChannelBindings* bindings = s_Scene->material->SetPass(0);
        for (int frame = 0; frame < 200; ++frame)
        {
            for (int i = 0; i < kDraws; ++i)
                s_Scene->quad->DrawSubset(*bindings, 0, 6, 0, 2, 0, 4, 0);
            glFinish();
        }
    }

    BenchRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // The draws end in the rasterizer's threads: wall-clock times.
    reporter.PrintRealTimeRatio("material SetPass per draw / raw device calls per draw", "BM_MaterialSetPassPerDraw",
                                "BM_RawDeviceCallsPerDraw", 1.15);
    benchmark::Shutdown();

    Scene* s = s_Scene;
    // The material goes before the shader it was created from.
    DestroySingleObject(s->material);
    DestroySingleObject(s->shader);
    // Unbinds the program first, so the device is not left with a destroyed one set.
    device->SetShaders(nullptr, nullptr);
    device->DestroySubProgram(s->program);
    // The sheet is given up through Release and not delete, unlike the Scene itself.
    s->props->Release();
    device->DeleteVBO(s->quad);
    delete s;
    Shader::CleanupErrorShader();
    DestroyGfxDevice();
    GLContext::DestroyContext(context);
    return 0;
}
