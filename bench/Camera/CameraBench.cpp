// Culling and render-object submission of one camera frame for 1,000 and
// 10,000 visible renderers, against a flat loop over the same bounds that
// does only the frustum test and appends one record per visible box. No
// drawing: GL time is excluded (the device exists only so that materials
// can be built).
//
// The program ends by printing each case's time per renderer and, as a
// yardstick (the flat loop does less), its ratio to the flat loop of the same
// size.

#include "External/GLContext/GLContext.h"
#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/CullRequest.h"
#include "Runtime/Camera/LODGroup.h"
#include "Runtime/Camera/Light.h"
#include "Runtime/Camera/OrdelScene.h"
#include "Runtime/Camera/RenderLoop.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Camera/RenderSettings.h"
#include "Runtime/Camera/Renderer.h"
#include "Runtime/GameCode/DestroyObject.h"
#include "Runtime/GameCode/GameObjectUtility.h"
#include "Runtime/Geometry/Intersection.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/ScriptMapper.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Shaders/TextAsset.h"

#include "bench/BenchRatio.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace
{
// Keeps drawing out of the timings: the local bounds are a constant box and Render does nothing,
// so what is left to time is the culling and the building of the lists.
class BoxRenderer : public Renderer
{
public:
    BoxRenderer(MemLabelId label, ObjectCreationMode mode) : Renderer(kRendererMesh, label, mode) {}
    void UpdateLocalBounds() override { m_TransformInfo.localAABB = AABB(Vector3f(0, 0, 0), Vector3f(0.2f, 0.2f, 0.2f)); }
    void Render(int, const VertexChannelBindings&) override {}
};

// One size of scene, built by BuildWorld and shared by the three benchmarks, so that they time the
// same boxes seen from the same camera.
struct World
{
    GLContext::Context* context = nullptr;
    Ordel::Scene* scene = nullptr;
    RenderManager* manager = nullptr;
    Camera* camera = nullptr;
    Ordel::Material* material = nullptr;
    // The camera's object comes first, then the boxes, count + 1 in all, so tearing the world down
    // destroys the camera along with them.
    std::vector<Ordel::GameObject*> objects;
    std::vector<AABB> bounds; // the same boxes for the flat loop
    int count = 0;
};

// The one world alive at a time. It stays after a benchmark returns, and the next one reuses it if
// it asks for the same count.
World* s_World = nullptr;

// Runs once, before the benchmarks. The context is made current before the device is created, and
// the registrars come before InitializeAllClasses; the script mapper, an object of a registered
// class, is made last.
void SetUpEngine()
{
    GLContext::SurfaceDesc desc;
    desc.width = 64;
    desc.height = 64;
    GLContext::Context* context = GLContext::CreateContext(GLContext::kGLES2, desc);
    GLContext::MakeCurrent(context);
    SetGfxDevice(CreateGLES20GfxDevice());
    ShaderLang::Initialize();
    RegisterAllClasses();
    Texture::ClassRegistrar();
    Texture2D::ClassRegistrar();
    RenderTexture::ClassRegistrar();
    TextAsset::ClassRegistrar();
    Shader::ClassRegistrar();
    ScriptMapper::ClassRegistrar();
    Ordel::Material::ClassRegistrar();
    Renderer::ClassRegistrar();
    Ordel::Scene::ClassRegistrar();
    LODGroup::ClassRegistrar();
    Camera::ClassRegistrar();
    Light::ClassRegistrar();
    RenderSettings::ClassRegistrar();
    RenderManager::ClassRegistrar();
    CallClassRegistrationCallbacks();
    InitializeAllClasses();
    SetGlobalManager(ManagerContext::kScriptMapper, AllocateRuntimeInstanceID(NewObject<ScriptMapper>()));
}

World& BuildWorld(int count)
{
    if (s_World != nullptr && s_World->count == count)
        return *s_World;
    if (s_World != nullptr)
    {
        // The objects go while the old scene and render manager are still the global ones, and
        // pending scene updates are processed before that scene is destroyed. Each of the two
        // managers leaves its global slot before it is destroyed, so the slot never holds a dead
        // pointer.
        for (Ordel::GameObject* go : s_World->objects)
            DestroyObjectHighLevel(go, true);
        Renderer::ProcessPendingSceneUpdates();
        SetGlobalManager(ManagerContext::kScene, nullptr);
        DestroySingleObject(s_World->scene);
        SetGlobalManager(ManagerContext::kRenderManager, nullptr);
        DestroySingleObject(s_World->manager);
        DestroySingleObject(s_World->material);
        delete s_World;
    }
    World* w = new World();
    w->count = count;
    w->scene = AllocateRuntimeInstanceID(NewObject<Ordel::Scene>());
    SetGlobalManager(ManagerContext::kScene, w->scene);
    w->manager = AllocateRuntimeInstanceID(NewObject<RenderManager>());
    SetGlobalManager(ManagerContext::kRenderManager, w->manager);
    w->manager->SetWindowRect(Rectf(0, 0, 64, 64));
    w->material = Ordel::Material::CreateFromShaderText(
        "Shader \"Bench\" { SubShader { Pass { Material { Diffuse (1,1,1,1) } Lighting On } } }", 0);

    Ordel::GameObject& camGo = CreateGameObject("camera");
    camGo.GetTransformPtr()->SetPosition(Vector3f(0, 0, -60));
    w->objects.push_back(&camGo);
    w->camera = static_cast<Camera*>(AddComponent(camGo, ClassID(Camera)));
    // A grid inside the view: every renderer is visible.
    int side = 1;
    // Ends at the smallest square that holds count boxes: 32 for 1,000 (31 x 31 is 961, 32 x 32 is
    // 1,024) and exactly 100 for 10,000.
    while (side * side < count)
        ++side;
    for (int i = 0; i < count; ++i)
    {
        Ordel::GameObject& go = CreateGameObject("box");
        // The column is i % side and the row i / side, an integer division. For 1,000 boxes the
        // spacing is 40 / 32 = 1.25, so x and y run from -20 to 18.75, and box 33 lies at (-18.75,
        // -18.75, 5).
        Vector3f p((i % side) * 40.0f / side - 20.0f, (i / side) * 40.0f / side - 20.0f, float(i % 7));
        go.GetTransformPtr()->SetPosition(p);
        // AddComponent takes a class ID, and SetUpEngine registers none for BoxRenderer, so the
        // steps of adding the component are done by hand.
        BoxRenderer* r = AllocateRuntimeInstanceID(NewObject<BoxRenderer>());
        r->Reset();
        go.AddComponentInternal(r);
        r->PostLoad(kPostLoadCreated);
        r->SetMaterialCount(1);
        r->SetMaterialAt(0, w->material);
        w->objects.push_back(&go);
    }
    Renderer::ProcessPendingSceneUpdates();
    // Read after the pending updates are processed, so the flat loop gets the boxes as the scene
    // holds them for culling.
    for (int h = 0; h < w->scene->GetEntryCount(); ++h)
        w->bounds.push_back(w->scene->GetEntryBounds(h));
    s_World = w;
    return *w;
}

// Culling plus the render-object lists of the camera's loop.
void BM_CullAndSubmit(benchmark::State& state)
{
    World& w = BuildWorld(int(state.range(0)));
    for (auto _ : state)
    {
        w.camera->Cull();
        // Works from the culled list, so it has to follow Cull.
        BuildRenderObjects(w.camera->GetRenderLoop(), w.camera->GetCulledRenderers(), false);
        benchmark::DoNotOptimize(w.camera->GetRenderLoop().opaque.data());
    }
    // Checks the last frame's list: with boxes missing from it, the time per renderer, which
    // divides by the full count, would come out too low.
    if (w.camera->GetRenderLoop().opaque.size() != size_t(w.count))
        state.SkipWithError("not every renderer was visible");
    state.SetItemsProcessed(state.iterations() * w.count);
}

// Culling alone: the camera's cull into its culled list.
void BM_Cull(benchmark::State& state)
{
    World& w = BuildWorld(int(state.range(0)));
    for (auto _ : state)
    {
        w.camera->Cull();
        benchmark::DoNotOptimize(w.camera->GetCulledRenderers().data());
    }
    state.SetItemsProcessed(state.iterations() * w.count);
}

// The baseline: frustum test over the same boxes and one record per visible box.
void BM_FlatLoop(benchmark::State& state)
{
    World& w = BuildWorld(int(state.range(0)));
    CullRequest request;
    // Done once outside the timed loop, as the camera does not move; the loop is left with the box
    // tests and the records.
    ExtractProjectionPlanes(w.camera->GetWorldToClipMatrix(), request.planes);
    struct Record
    {
        const AABB* box;
        float distance;
    };
    std::vector<Record> out;
    // Room for every box, so no push_back allocates while timed; clear keeps the capacity from one
    // iteration to the next.
    out.reserve(w.bounds.size());
    Vector3f position = w.camera->GetPosition();
    for (auto _ : state)
    {
        out.clear();
        for (const AABB& box : w.bounds)
            if (IntersectAABBPlanes(box, request.planes, 6))
                out.push_back(Record{ &box, SqrMagnitude(box.GetCenter() - position) });
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(state.iterations() * w.count);
}

// The argument becomes part of the benchmark's name, as in BM_Cull/1000, and main looks the
// results up by that name.
BENCHMARK(BM_CullAndSubmit)->Arg(1000)->Arg(10000);
BENCHMARK(BM_Cull)->Arg(1000)->Arg(10000);
BENCHMARK(BM_FlatLoop)->Arg(1000)->Arg(10000);

} // namespace

int main(int argc, char** argv)
{
    InitializeBenchRatio(&argc, argv);
    SetUpEngine();
    BenchRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (int n : { 1000, 10000 })
    {
        const std::string suffix = "/" + std::to_string(n);
        for (const char* name : { "BM_CullAndSubmit", "BM_Cull" })
        {
            // The time is in nanoseconds, the default unit, as these benchmarks set no other:
            // 50,000 becomes 50 us per frame and, with 1,000 renderers, 50 ns for each. It is 0
            // for a benchmark that was filtered out, and then no line is printed.
            const double us = reporter.RealTime((name + suffix).c_str()) * 1e-3;
            if (us > 0.0)
                std::printf("%s%s: %.1f us per frame, %.1f ns per renderer\n", name, suffix.c_str(), us, us * 1000.0 / n);
            // The flat loop does the frustum test alone: a floor, not the same work.
            reporter.PrintRealTimeYardstick((std::string(name == std::string("BM_Cull") ? "culling " : "culling and submitting ") +
                                            std::to_string(n) + " renderers / a flat loop over them").c_str(),
                (name + suffix).c_str(), ("BM_FlatLoop" + suffix).c_str());
        }
    }
    benchmark::Shutdown();
    return 0;
}
