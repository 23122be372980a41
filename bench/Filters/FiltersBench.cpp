// CPU skinning in vertices per millisecond (1, 2 and 4 bones per vertex) on
// one thread and on eight, against the portable routine; and the CPU cost of
// drawing a run of small mesh renderers with dynamic batching against drawing
// them one by one (off-screen OpenGL ES 2.0 on Mesa).
//
// The program ends by printing each case's time as a ratio of its baseline.

#include "External/GLContext/GLContext.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/MessageHandler.h"
#include "Runtime/Filters/Deformation/SkinnedMeshFilter.h"
#include "Runtime/Filters/Mesh/LodMesh.h"
#include "Runtime/Filters/Mesh/LodMeshFilter.h"
#include "Runtime/Filters/Mesh/MeshRenderer.h"
#include "Runtime/Filters/Mesh/MeshSkinning.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/Threads/JobScheduler.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace
{
const int kSkinVertices = 32768;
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

void* SkinSlice(void* userData)
{
	const SkinMeshInfo* info = (const SkinMeshInfo*)userData;
	SkinMesh(*info, (std::uint8_t*)Data().output.data() + (info->inVertices - (const std::uint8_t*)Data().vertices.data()));
	return nullptr;
}

// threads 1: the calling thread alone; 8: seven workers and the calling thread.
void BM_Skin(benchmark::State& state)
{
	SkinData& d = Data();
	const int bones = (int)state.range(0);
	const int threads = (int)state.range(1);
	static JobScheduler scheduler(7);
	std::vector<SkinMeshInfo> slices;
	const int per = kSkinVertices / threads;
	for (int t = 0; t < threads; ++t)
		slices.push_back(d.Info(bones, t * per, t == threads - 1 ? kSkinVertices - t * per : per));
	for (auto _ : state)
	{
		if (threads == 1)
		{
			SkinMesh(slices[0], d.output.data());
		}
		else
		{
			const JobGroupID group = scheduler.BeginGroup(threads);
			for (SkinMeshInfo& s : slices)
				scheduler.SubmitJob(group, SkinSlice, &s, nullptr);
			scheduler.WaitForGroup(group);
		}
		benchmark::DoNotOptimize(d.output.data());
	}
	SetRate(state);
}

BENCHMARK(BM_SkinPortable)->ArgName("bones")->Arg(1)->Arg(2)->Arg(4);
BENCHMARK(BM_Skin)->ArgNames({ "bones", "threads" })->ArgsProduct({ { 1, 2, 4 }, { 1, 8 } })->UseRealTime();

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
	GLContext::SurfaceDesc desc;
	desc.width = desc.height = 128;
	GLContext::Context* context = GLContext::CreateContext(GLContext::kGLES2, desc);
	if (!context || !GLContext::MakeCurrent(context))
		return false;
	GfxDevice* device = CreateGLES20GfxDevice();
	if (!device)
		return false;
	SetGfxDevice(device);
	ShaderLang::Initialize();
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

class RatioReporter : public benchmark::ConsoleReporter
{
public:
	void ReportRuns(const std::vector<Run>& runs) override
	{
		for (const Run& run : runs)
			if (run.run_type == Run::RT_Iteration)
			{
				m_CPU[run.benchmark_name()] = run.GetAdjustedCPUTime();
				m_Real[run.benchmark_name()] = run.GetAdjustedRealTime();
			}
		ConsoleReporter::ReportRuns(runs);
	}

	void PrintRatio(const char* name, const char* baseline, bool real) const
	{
		const std::map<std::string, double>& times = real ? m_Real : m_CPU;
		auto it = times.find(name);
		auto base = times.find(baseline);
		if (it == times.end() || base == times.end() || base->second <= 0)
			return;
		std::printf("ratio %s / %s (%s time): %.2f\n", name, baseline, real ? "real" : "CPU", it->second / base->second);
	}

private:
	std::map<std::string, double> m_CPU, m_Real;
};
} // namespace

int main(int argc, char** argv)
{
	benchmark::Initialize(&argc, argv);
	if (benchmark::ReportUnrecognizedArguments(argc, argv))
		return 1;
	RegisterAllClasses();
	Renderer::ClassRegistrar();
	Mesh::ClassRegistrar();
	MeshFilter::ClassRegistrar();
	MeshRenderer::ClassRegistrar();
	SkinnedMeshRenderer::ClassRegistrar();
	CallClassRegistrationCallbacks();
	InitializeAllClasses();
	if (!CreateDrawScene())
		std::printf("no off-screen GL context: the drawing cases are skipped\n");

	RatioReporter reporter;
	benchmark::RunSpecifiedBenchmarks(&reporter);
	for (const char* bones : { "1", "2", "4" })
	{
		const std::string portable = std::string("BM_SkinPortable/bones:") + bones;
		const std::string one = std::string("BM_Skin/bones:") + bones + "/threads:1/real_time";
		const std::string eight = std::string("BM_Skin/bones:") + bones + "/threads:8/real_time";
		reporter.PrintRatio(one.c_str(), portable.c_str(), true);
		reporter.PrintRatio(eight.c_str(), one.c_str(), true);
	}
	reporter.PrintRatio("BM_DrawDynamicBatched", "BM_DrawUnbatched", false);
	benchmark::Shutdown();
	return 0;
}
