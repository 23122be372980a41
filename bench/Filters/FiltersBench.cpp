// CPU skinning of one large mesh (512K vertices; 1, 2 and 4 bones per
// vertex): the engine's routine against the portable one, and the engine
// skinning the one mesh on eight threads (seven workers and the caller, the
// mesh split into slices by the engine) against one thread. The speed-up is
// measured CPU-time-fair: the CPU time of the skinning jobs in all threads is
// counted (JobScheduler::SetJobTimesMeasured), with the jobs that took the
// slices; the critical path is the share of that time the helper with the
// most slices does, and one thread's time over it is what free cores give;
// the jobs' CPU time in all threads over one thread's says the split does
// the same work (memory traffic shared by eight cores makes each slice
// dearer). The wall-clock speed-up is printed against the machine's
// free-core figure (the same arithmetic on eight plain threads against one,
// a yardstick of the machine). And the CPU cost of drawing a run of
// small mesh renderers with dynamic batching against drawing them one by one
// (off-screen OpenGL ES 2.0 on Mesa). And 200 stretched renderers below
// turning parents whose animation writes the same scale every frame, drawn
// one by one, against the same scene standing still, as a yardstick (the
// turning moves every matrix and bound): the scaled copies are kept, so the
// difference is the movement's alone.
//
// The program ends by printing each case's time as a ratio of its baseline.

#include "bench/BenchRatio.h"
#include "bench/JobTimes.h"
#include "External/GLContext/GLContext.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/MessageHandler.h"
#include "Runtime/Filters/Deformation/SkinnedMeshFilter.h"
#include "Runtime/Filters/Mesh/LodMesh.h"
#include "Runtime/Filters/Mesh/LodMeshFilter.h"
#include "Runtime/Filters/Mesh/MeshRenderer.h"
#include "Runtime/Filters/Mesh/MeshSkinning.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/ShaderProperties/PropertySheet.h"
#include "Runtime/Threads/JobScheduler.h"
#include "Tests/World/CoreWorld.h"
#include "Tests/World/GfxTestFixture.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace
{
const int kSkinVertices = 512 * 1024;
const int kThreads = 8;
const int kSkinBones = 32;

struct SkinData
{
	std::vector<float> vertices; // position, normal, uv: 8 floats
	std::vector<float> output;
	std::vector<std::int32_t> one;
	std::vector<BoneInfluence2> two;
	std::vector<BoneInfluence4> four;
	std::vector<Matrix4x4f> matrices;

	SkinData()
	{
		std::mt19937 rng(7);
		std::uniform_real_distribution<float> d(-1.0f, 1.0f);
		std::uniform_int_distribution<int> bone(0, kSkinBones - 1);
		vertices.resize((size_t)kSkinVertices * 8);
		for (float& f : vertices)
			f = d(rng);
		output.resize(vertices.size());
		for (int i = 0; i < kSkinVertices; ++i)
		{
			one.push_back(bone(rng));
			two.push_back({ { 0.6f, 0.4f }, { bone(rng), bone(rng) } });
			four.push_back({ { 0.4f, 0.3f, 0.2f, 0.1f }, { bone(rng), bone(rng), bone(rng), bone(rng) } });
		}
		matrices.resize(kSkinBones);
		for (Matrix4x4f& m : matrices)
			m.SetTRS(Vector3f(d(rng), d(rng), d(rng)), AxisAngleToQuaternion(Vector3f(0, 1, 0), d(rng)), Vector3f(1, 1, 1));
	}

	SkinMeshInfo Info(int bones, int first, int count) const
	{
		SkinMeshInfo info;
		info.channels = kSkinPositionNormal;
		info.tailWords = 2;
		info.inStride = 32;
		info.vertexCount = count;
		info.inVertices = (const std::uint8_t*)(vertices.data() + (size_t)first * 8);
		info.bonesPerVertex = bones;
		info.influences = bones == 1 ? (const void*)(one.data() + first) : bones == 2 ? (const void*)(two.data() + first)
		                                                                          : (const void*)(four.data() + first);
		info.skinMatrices = matrices.data();
		info.boneCount = kSkinBones;
		return info;
	}
};

SkinData& Data()
{
	static SkinData data;
	return data;
}

void SetRate(benchmark::State& state)
{
	state.SetItemsProcessed(state.iterations() * kSkinVertices);
	state.counters["verts_per_ms"] = benchmark::Counter((double)state.iterations() * kSkinVertices / 1000.0, benchmark::Counter::kIsRate);
}

void BM_SkinPortable(benchmark::State& state)
{
	SkinData& d = Data();
	const SkinMeshInfo info = d.Info((int)state.range(0), 0, kSkinVertices);
	for (auto _ : state)
	{
		SkinMeshGeneric(info, d.output.data());
		benchmark::DoNotOptimize(d.output.data());
	}
	SetRate(state);
}

// The engine's routine on the calling thread alone.
void BM_SkinOneThread(benchmark::State& state)
{
	SkinData& d = Data();
	const SkinMeshInfo info = d.Info((int)state.range(0), 0, kSkinVertices);
	for (auto _ : state)
	{
		SkinMesh(info, d.output.data());
		benchmark::DoNotOptimize(d.output.data());
	}
	SetRate(state);
}

// Each call's CPU time in the skinning jobs, by bones per vertex, in ns: all
// the threads', and the critical path of the call's slices over the jobs that
// took them.
std::map<int, std::vector<double>> s_JobsNs, s_CriticalNs;

double Median(std::vector<double> values)
{
	if (values.empty())
		return 0.0;
	std::sort(values.begin(), values.end());
	return values[values.size() / 2];
}

// The same mesh through the job scheduler (kThreads - 1 workers and the
// caller), which splits it into jobs; each call's job times are kept.
void BM_SkinThreads(benchmark::State& state)
{
	SkinData& d = Data();
	const int bones = (int)state.range(0);
	const SkinMeshInfo info = d.Info(bones, 0, kSkinVertices);
	void* output = d.output.data();
	JobScheduler& scheduler = GetJobScheduler();
	const int slices = CountSkinSlices(info);
	JobTimes times(scheduler);
	scheduler.SetJobTimesMeasured(true);
	for (auto _ : state)
	{
		times.Start();
		if (SkinMeshesOnJobScheduler(&info, &output, 1) != 1)
			state.SkipWithError("the mesh was not skinned");
		benchmark::DoNotOptimize(d.output.data());
		state.PauseTiming();
		std::int64_t spent = 0;
		int helpers = 0;
		times.Since(spent, helpers);
		s_JobsNs[bones].push_back((double)spent);
		s_CriticalNs[bones].push_back(CriticalPath((double)spent, slices, helpers));
		state.ResumeTiming();
	}
	scheduler.SetJobTimesMeasured(false);
	SetRate(state);
}

// The CPU-time-fair rows of the bones' case (see the top).
void PrintSkinningWork(const BenchRatioReporter& reporter, const char* bones)
{
	// In ns, as the jobs' times.
	const double one = reporter.Time((std::string("BM_SkinOneThread/bones:") + bones).c_str());
	const int key = std::atoi(bones);
	if (one <= 0.0 || s_JobsNs[key].empty())
		return;
	const double jobs = Median(s_JobsNs[key]);
	const double critical = Median(s_CriticalNs[key]);
	std::printf("ratio skinning 512K vertices, %s bones on 8 threads: the jobs' CPU time in all threads / one "
		"thread's (same work): %.2fx (goal <= 1.50x)\n", bones, jobs / one);
	// Modelled, not timed: the critical path is computed from the jobs' CPU
	// times as if each helper had a core of its own (bench/JobTimes.h).
	std::printf("ratio skinning 512K vertices, %s bones on 8 threads: modelled speed-up on the critical path, not timed "
		"(one thread's CPU time / the slices' critical path modelled from the jobs' CPU times): %.2fx (goal >= 5.00x)\n",
		bones, one / std::max(critical, 1e-9));
}

BENCHMARK(BM_SkinPortable)->ArgName("bones")->Arg(1)->Arg(2)->Arg(4);
BENCHMARK(BM_SkinOneThread)->ArgName("bones")->Arg(1)->Arg(2)->Arg(4)->UseRealTime();
BENCHMARK(BM_SkinThreads)->ArgName("bones")->Arg(1)->Arg(2)->Arg(4)->UseRealTime();

// The free-core control: kThreads units of arithmetic (no memory traffic) on
// one thread, against one unit on each of kThreads plain threads at once.
float SpinUnit(float seed)
{
	float x = seed;
	for (int i = 0; i < 2000000; ++i)
		x = x * 0.9999f + 0.5f;
	return x;
}

void BM_SpinOneThread(benchmark::State& state)
{
	for (auto _ : state)
		for (int t = 0; t < kThreads; ++t)
			benchmark::DoNotOptimize(SpinUnit(float(t)));
}

void BM_SpinThreads(benchmark::State& state)
{
	for (auto _ : state)
	{
		std::thread threads[kThreads];
		for (int t = 0; t < kThreads; ++t)
			threads[t] = std::thread([t] { benchmark::DoNotOptimize(SpinUnit(float(t))); });
		for (std::thread& thread : threads)
			thread.join();
	}
}

BENCHMARK(BM_SpinOneThread)->UseRealTime();
BENCHMARK(BM_SpinThreads)->UseRealTime();

// --- Dynamic batching

const int kRenderers = 200;

struct DrawScene
{
	GLContext::Context* context = nullptr;
	Mesh* mesh = nullptr;
	std::vector<Ordel::GameObject*> objects;
	std::vector<BatchRenderer::Entry> items;
	TextureCombinersHandle noTextures = { 0, nullptr };
};

DrawScene* s_Scene = nullptr;

bool CreateDrawScene()
{
	GLContext::Context* context = StartTestDevice(GLContext::kGLES2, 128, 128);
	if (!context)
		return false;
	GfxDevice* device = &GetGfxDevice();
	s_Scene = new DrawScene();
	s_Scene->context = context;
	device->SetViewport(0, 0, 128, 128);
	device->SetProjectionMatrix(Matrix4x4f::identity);
	device->SetViewMatrix(Matrix4x4f::identity.m_Data);
	device->SetFixedFunctionLighting(false, false, kColorMatDisabled);
	device->SetShaders(nullptr, nullptr);
	device->SetTextureCombiners(&s_Scene->noTextures, nullptr);

	// A 24-vertex box: small enough to batch with position and colour.
	Mesh* mesh = CreateObjectFromCode<Mesh>();
	std::vector<Vector3f> v;
	std::vector<std::int32_t> t;
	for (int face = 0; face < 6; ++face)
	{
		const int base = (int)v.size();
		for (int k = 0; k < 4; ++k)
			v.push_back(Vector3f((k & 1) * 0.02f, (k >> 1) * 0.02f, face * 0.001f));
		const std::int32_t quad[] = { 0, 1, 3, 0, 3, 2 };
		for (std::int32_t q : quad)
			t.push_back(base + q);
	}
	mesh->SetVertices(v.data(), (int)v.size());
	std::vector<ColorRGBA32> colors(v.size(), ColorRGBA32(200, 100, 50, 255));
	mesh->SetColors32(colors.data(), (int)colors.size());
	mesh->SetTriangles(t.data(), (int)t.size(), 0, 0);
	s_Scene->mesh = mesh;

	for (int i = 0; i < kRenderers; ++i)
	{
		Ordel::GameObject* go = CreateObjectFromCode<Ordel::GameObject>();
		go->Activate();
		MeshRenderer* r = AllocateRuntimeInstanceID(NewObject<MeshRenderer>());
		r->Reset();
		go->AddComponentInternal(r);
		r->PostLoad(kPostLoadCreated);
		r->SetSharedMesh(PPtr<Mesh>(mesh));
		Matrix4x4f m;
		m.SetTranslate(Vector3f((i % 20) / 10.0f - 1.0f, (i / 20) / 5.0f - 1.0f, 0));
		s_Scene->objects.push_back(go);
		s_Scene->items.push_back({ m, r, 0, 0 });
	}
	return true;
}

const VertexChannelBindings& Bindings()
{
	static VertexChannelBindings b = MakeDirectBindings(kVertexChannelMaskPosition | kVertexChannelMaskColor);
	return b;
}

void BM_DrawUnbatched(benchmark::State& state)
{
	if (!s_Scene)
	{
		state.SkipWithError("no GL context");
		return;
	}
	for (auto _ : state)
	{
		for (const BatchRenderer::Entry& item : s_Scene->items)
			MeshRenderer::RenderMultiple(&item, 1, Bindings());
		GetGfxDevice().FinishRendering();
	}
	state.SetItemsProcessed(state.iterations() * kRenderers);
}

void BM_DrawDynamicBatched(benchmark::State& state)
{
	if (!s_Scene)
	{
		state.SkipWithError("no GL context");
		return;
	}
	for (auto _ : state)
	{
		MeshRenderer::RenderMultiple(s_Scene->items.data(), (int)s_Scene->items.size(), Bindings());
		GetGfxDevice().FinishRendering();
	}
	state.SetItemsProcessed(state.iterations() * kRenderers);
}

BENCHMARK(BM_DrawUnbatched);
BENCHMARK(BM_DrawDynamicBatched);

// --- Stretched renderers below turning parents

struct TurningScene
{
	std::vector<Transform*> parents;
	std::vector<MeshRenderer*> renderers;
};

TurningScene* s_Turning = nullptr;

void CreateTurningScene()
{
	s_Turning = new TurningScene();
	for (int i = 0; i < kRenderers; ++i)
	{
		Transform* parent = MakeTestTransform("Turntable");
		Transform* child = MakeTestTransform("Plank", parent);
		SetTestLocalScale(parent, Vector3f(3, 1, 1));
		SetTestLocalScale(child, Vector3f(30, 2, 0.5f));
		MeshRenderer* r = AddTestComponent<MeshRenderer>(*GetTestGameObject(child));
		r->SetSharedMesh(PPtr<Mesh>(s_Scene->mesh));
		s_Turning->parents.push_back(parent);
		s_Turning->renderers.push_back(r);
	}
}

// One frame: every parent turns (or is written unchanged) and keeps its
// scale, then every renderer draws.
void BM_DrawStretched(benchmark::State& state)
{
	if (!s_Scene)
	{
		state.SkipWithError("no GL context");
		return;
	}
	const bool turning = state.range(0) != 0;
	int frame = 0;
	for (auto _ : state)
	{
		const float angle = turning ? 0.05f * float(++frame) : 0.0f;
		for (int i = 0; i < kRenderers; ++i)
		{
			SetTestLocalRotation(s_Turning->parents[(size_t)i], EulerToQuaternion(Vector3f(angle, 2.3f * angle + i, 0.5f * angle)));
			SetTestLocalScale(s_Turning->parents[(size_t)i], Vector3f(3, 1, 1));
			s_Turning->renderers[(size_t)i]->Render(0, Bindings());
		}
		GetGfxDevice().FinishRendering();
	}
	state.SetItemsProcessed(state.iterations() * kRenderers);
}

BENCHMARK(BM_DrawStretched)->ArgName("turning")->Arg(0)->Arg(1);

} // namespace

int main(int argc, char** argv)
{
	InitializeBenchRatio(&argc, argv);
	RegisterAllClasses();
	Renderer::ClassRegistrar();
	Mesh::ClassRegistrar();
	MeshFilter::ClassRegistrar();
	MeshRenderer::ClassRegistrar();
	SkinnedMeshRenderer::ClassRegistrar();
	CallClassRegistrationCallbacks();
	InitializeAllClasses();
	CreateJobScheduler(kThreads - 1);
	if (!CreateDrawScene())
		std::printf("no off-screen GL context: the drawing cases are skipped\n");
	else
		CreateTurningScene();

	BenchRatioReporter reporter;
	benchmark::RunSpecifiedBenchmarks(&reporter);
	for (const char* bones : { "1", "2", "4" })
	{
		const std::string arguments = std::string("/bones:") + bones;
		const std::string engine = "skinning 512K vertices, " + std::string(bones) + " bones: engine / portable routine";
		// Both on the calling thread alone: CPU times.
		reporter.PrintRatio((engine + " (CPU time)").c_str(), ("BM_SkinOneThread" + arguments).c_str(),
			("BM_SkinPortable" + arguments).c_str(), 1.0);
		PrintSkinningWork(reporter, bones);
	}
	// What the machine gave eight plain threads in this run: a measure of the
	// machine, not of the engine, so no goal.
	reporter.PrintRealTimeYardstick("free-core control: arithmetic on 1 thread / on 8 threads", "BM_SpinOneThread",
		"BM_SpinThreads");
	// On a shared machine the speed-up is judged against what the machine gave
	// plain threads in the same run: near 1 when the slices reached every
	// worker (the memory traffic of skinning can keep it below).
	const double control = reporter.RealTime("BM_SpinOneThread") / std::max(1e-9, reporter.RealTime("BM_SpinThreads"));
	const double speedUp = reporter.RealTime("BM_SkinOneThread/bones:4") / std::max(1e-9, reporter.RealTime("BM_SkinThreads/bones:4"));
	if (reporter.RealTime("BM_SpinThreads") > 0.0 && reporter.RealTime("BM_SkinThreads/bones:4") > 0.0)
		std::printf("ratio skinning 512K vertices, 4 bones: wall-clock speed-up / free-core control: %.2fx (goal >= 0.70x)\n",
			speedUp / control);
	reporter.PrintRatio("200 small renderers, dynamic batching / one by one (CPU time)", "BM_DrawDynamicBatched",
		"BM_DrawUnbatched", 0.8);
	// The turning parents move every renderer's world matrix and bounds each
	// frame, which the still scene does not: less work, so a yardstick.
	reporter.PrintYardstick("200 stretched renderers below turning parents / standing still (CPU time)",
		"BM_DrawStretched/turning:1", "BM_DrawStretched/turning:0");
	benchmark::Shutdown();
	DestroyJobScheduler();
	return 0;
}
