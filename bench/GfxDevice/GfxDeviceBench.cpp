// Draw-call cost of the OpenGL ES 2.0 device against the same draws made with
// raw GL calls in the same process: the same program (the one the device
// made for the state), the same geometry in the same kind of buffers (a
// vertex and an index buffer per mesh) and the same matrix work per draw.
// And state changes through the device's shadow state against raw GL calls
// issued only where the state changes (what a raw GL program tracking its own
// state issues). Off-screen on Mesa (llvmpipe).
//
// The program ends by printing each device case's time as a ratio of its raw
// GL baseline, and the draws per millisecond of both.

#include "bench/BenchRatio.h"
#include "External/GLContext/GLContext.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/ShaderProperties/PropertySheet.h"
#include "Tests/World/GfxTestFixture.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <map>
#include <string>
#include <vector>

namespace
{

const int kMeshCount = 1000;

struct Vertex
{
	float x, y, z;
	std::uint8_t c[4];
};

struct Scene
{
	std::vector<VBO*> vbos;
	std::vector<Matrix4x4f> matrices;
	std::vector<std::uint16_t> indices = { 0, 1, 2, 0, 2, 3 };
	// Raw GL copies of the same geometry: each mesh has its vertex and its
	// index buffer, as each of the device's buffers does.
	std::vector<GLuint> buffers;
	std::vector<GLuint> elementBuffers;
	// The program the device draws these with, found after one device draw.
	GLint program = 0;
	GLint mvpLocation = -1;
};

Scene* s_Scene = nullptr;

void CreateScene()
{
	Scene* scene = new Scene();
	GfxDevice& device = GetGfxDevice();
	for (int i = 0; i < kMeshCount; ++i)
	{
		const float x = (i % 40) / 20.0f - 1.0f, y = (i / 40) / 12.5f - 1.0f;
		const std::uint8_t shade = (std::uint8_t)(i * 7);
		const Vertex quad[4] = {
			{ 0, 0, 0, { shade, 100, 200, 255 } }, { 0.04f, 0, 0, { shade, 100, 200, 255 } },
			{ 0.04f, 0.06f, 0, { shade, 100, 200, 255 } }, { 0, 0.06f, 0, { shade, 100, 200, 255 } },
		};
		VBO* vbo = device.CreateVBO();
		VertexSourceData source;
		source.channels[kVertexChannelPosition] = (std::uint8_t*)&quad[0].x;
		source.channels[kVertexChannelColor] = (std::uint8_t*)quad[0].c;
		source.stride = sizeof(Vertex);
		source.vertexCount = 4;
		vbo->UploadVertexData(source);
		vbo->UploadIndexData(IndexSourceData(scene->indices.data(), 6));
		scene->vbos.push_back(vbo);
		Matrix4x4f m;
		m.SetTranslate(Vector3f(x, y, 0));
		scene->matrices.push_back(m);

		GLuint buffer = 0;
		glGenBuffers(1, &buffer);
		glBindBuffer(GL_ARRAY_BUFFER, buffer);
		glBufferData(GL_ARRAY_BUFFER, sizeof(quad), quad, GL_STATIC_DRAW);
		scene->buffers.push_back(buffer);
		GLuint elementBuffer = 0;
		glGenBuffers(1, &elementBuffer);
		glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, elementBuffer);
		glBufferData(GL_ELEMENT_ARRAY_BUFFER, 12, scene->indices.data(), GL_STATIC_DRAW);
		scene->elementBuffers.push_back(elementBuffer);
	}
	glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
	glBindBuffer(GL_ARRAY_BUFFER, 0);

	s_Scene = scene;
}

void SetDeviceState()
{
	GfxDevice& d = GetGfxDevice();
	d.InvalidateState();
	d.SetViewport(0, 0, 256, 256);
	d.SetProjectionMatrix(Matrix4x4f::identity);
	d.SetViewMatrix(Matrix4x4f::identity.m_Data);
	d.SetBlendState(d.CreateBlendState(BlendStateDesc()), 0.0f);
	DepthStateDesc depth;
	depth.depthFunc = kFuncDisabled;
	d.SetDepthState(d.CreateDepthState(depth));
	RasterStateDesc raster;
	raster.cullMode = kCullOff;
	d.SetRasterState(d.CreateRasterState(raster));
	static TextureCombinersHandle none = { 0, nullptr };
	d.SetTextureCombiners(&none, nullptr);
	d.SetShaders(nullptr, nullptr);
}

// One frame of the device case: 1,000 draws, then glFinish.
void DeviceFrame(const VertexChannelBindings& bindings)
{
	GfxDevice& d = GetGfxDevice();
	for (int i = 0; i < kMeshCount; ++i)
	{
		d.SetWorldMatrix(s_Scene->matrices[i].m_Data);
		s_Scene->vbos[i]->DrawSubset(bindings, 0, 6, 0, 2, 0, 4, 0);
	}
	glFinish();
}

void BM_DeviceDraw1000Meshes(benchmark::State& state)
{
	SetDeviceState();
	const VertexChannelBindings bindings = MakeDirectBindings(kVertexChannelMaskPosition | kVertexChannelMaskColor);
	for (auto _ : state)
		DeviceFrame(bindings);
	state.SetItemsProcessed(state.iterations() * kMeshCount);
}
BENCHMARK(BM_DeviceDraw1000Meshes)->Unit(benchmark::kMillisecond);

// Draws the first mesh through the device and takes the program it bound.
bool FindDeviceProgram()
{
	SetDeviceState();
	GfxDevice& d = GetGfxDevice();
	const VertexChannelBindings bindings = MakeDirectBindings(kVertexChannelMaskPosition | kVertexChannelMaskColor);
	d.SetWorldMatrix(s_Scene->matrices[0].m_Data);
	s_Scene->vbos[0]->DrawSubset(bindings, 0, 6, 0, 2, 0, 4, 0);
	glGetIntegerv(GL_CURRENT_PROGRAM, &s_Scene->program);
	if (s_Scene->program == 0)
		return false;
	s_Scene->mvpLocation = glGetUniformLocation(GLuint(s_Scene->program), "glstate_matrix_mvp");
	return s_Scene->mvpLocation >= 0;
}

// The raw GL state the raw frames draw with, and its undoing.
void BeginRawGL()
{
	SetDeviceState();
	GLContext::UseDefaultVertexArray();
	glUseProgram(GLuint(s_Scene->program));
	glEnableVertexAttribArray(0);
	glEnableVertexAttribArray(1);
}

void EndRawGL()
{
	glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
	glBindBuffer(GL_ARRAY_BUFFER, 0);
	glDisableVertexAttribArray(0);
	glDisableVertexAttribArray(1);
}

void RawGLFrame()
{
	const Matrix4x4f viewProjection = Matrix4x4f::identity * Matrix4x4f::identity;
	for (int i = 0; i < kMeshCount; ++i)
	{
		// The device multiplies the world matrix into the view-projection too.
		const Matrix4x4f mvp = viewProjection * s_Scene->matrices[i];
		glUniformMatrix4fv(s_Scene->mvpLocation, 1, GL_FALSE, mvp.m_Data);
		glBindBuffer(GL_ARRAY_BUFFER, s_Scene->buffers[i]);
		glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, s_Scene->elementBuffers[i]);
		glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), (void*)0);
		glVertexAttribPointer(1, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex), (void*)12);
		glDrawElements(GL_TRIANGLES, 6, GL_UNSIGNED_SHORT, nullptr);
	}
	glFinish();
}

void BM_RawGLDraw1000Meshes(benchmark::State& state)
{
	BeginRawGL();
	for (auto _ : state)
		RawGLFrame();
	EndRawGL();
	state.SetItemsProcessed(state.iterations() * kMeshCount);
}

// The two frames one after the other, many times, the order swapped each
// time: neighbouring frames see the same load on a shared machine, so the
// median of the pairs' ratios holds still where the benchmarks' medians,
// seconds apart, do not. Times of the calling thread (the device's work is
// all on it; the rasterizer's threads do the same work for both) and wall
// clock.
struct PairedRatios
{
	double cpu = 0.0;
	double wall = 0.0;
	double cpuLowQuartile = 0.0, cpuHighQuartile = 0.0;
};

double Quantile(std::vector<double>& values, double q)
{
	const size_t at = std::min(values.size() - 1, size_t(q * double(values.size())));
	std::nth_element(values.begin(), values.begin() + at, values.end());
	return values[at];
}

double Seconds(clockid_t clock)
{
	timespec t;
	clock_gettime(clock, &t);
	return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

PairedRatios MeasurePairedFrames(int pairs)
{
	const VertexChannelBindings bindings = MakeDirectBindings(kVertexChannelMaskPosition | kVertexChannelMaskColor);
	std::vector<double> cpu, wall;
	for (int pair = 0; pair < pairs; ++pair)
	{
		double deviceCpu = 0.0, deviceWall = 0.0, rawCpu = 0.0, rawWall = 0.0;
		for (int side = 0; side < 2; ++side)
		{
			const bool device = (side == 0) == (pair % 2 == 0);
			if (device)
				SetDeviceState();
			else
				BeginRawGL();
			const double cpu0 = Seconds(CLOCK_THREAD_CPUTIME_ID), wall0 = Seconds(CLOCK_MONOTONIC);
			if (device)
				DeviceFrame(bindings);
			else
				RawGLFrame();
			const double cpu1 = Seconds(CLOCK_THREAD_CPUTIME_ID), wall1 = Seconds(CLOCK_MONOTONIC);
			if (device)
			{
				deviceCpu = cpu1 - cpu0;
				deviceWall = wall1 - wall0;
			}
			else
			{
				rawCpu = cpu1 - cpu0;
				rawWall = wall1 - wall0;
				EndRawGL();
			}
		}
		if (rawCpu > 0.0 && rawWall > 0.0)
		{
			cpu.push_back(deviceCpu / rawCpu);
			wall.push_back(deviceWall / rawWall);
		}
	}
	PairedRatios result;
	if (cpu.empty())
		return result;
	result.cpuLowQuartile = Quantile(cpu, 0.25);
	result.cpuHighQuartile = Quantile(cpu, 0.75);
	result.cpu = Quantile(cpu, 0.5);
	result.wall = Quantile(wall, 0.5);
	return result;
}
BENCHMARK(BM_RawGLDraw1000Meshes)->Unit(benchmark::kMillisecond);

// 1,000 state changes a frame, nine in ten repeating the state already set
// (as consecutive draws of one material do).
struct StateSet
{
	const DeviceBlendState* blend;
	const DeviceDepthState* depth;
	const DeviceRasterState* raster;
};

std::vector<StateSet> MakeStateSequence()
{
	GfxDevice& d = GetGfxDevice();
	BlendStateDesc opaque, alpha;
	alpha.srcBlend = alpha.srcBlendAlpha = kBlendSrcAlpha;
	alpha.dstBlend = alpha.dstBlendAlpha = kBlendOneMinusSrcAlpha;
	DepthStateDesc lequal, always;
	always.depthFunc = kFuncAlways;
	always.depthWrite = 0;
	RasterStateDesc back, off;
	off.cullMode = kCullOff;
	const StateSet a = { d.CreateBlendState(opaque), d.CreateDepthState(lequal), d.CreateRasterState(back) };
	const StateSet b = { d.CreateBlendState(alpha), d.CreateDepthState(always), d.CreateRasterState(off) };
	std::vector<StateSet> sequence;
	for (int i = 0; i < 1000; ++i)
		sequence.push_back((i / 10) % 2 ? b : a);
	return sequence;
}

void BM_DeviceStateChanges(benchmark::State& state)
{
	SetDeviceState();
	GfxDevice& d = GetGfxDevice();
	const std::vector<StateSet> sequence = MakeStateSequence();
	d.ResetStateCallCounts();
	for (auto _ : state)
		for (const StateSet& s : sequence)
		{
			d.SetBlendState(s.blend, 0.0f);
			d.SetDepthState(s.depth);
			d.SetRasterState(s.raster);
		}
	const GfxDevice::StateCallCounts& counts = d.GetStateCallCounts();
	state.counters["skipped_percent"] = 100.0 * counts.skipped / std::max(1, counts.skipped + counts.issued);
	state.SetItemsProcessed(state.iterations() * sequence.size() * 3);
}
BENCHMARK(BM_DeviceStateChanges);

void BM_RawGLStateChanges(benchmark::State& state)
{
	SetDeviceState();
	const std::vector<StateSet> sequence = MakeStateSequence();
	int current = -1;
	for (auto _ : state)
		for (size_t i = 0; i < sequence.size(); ++i)
		{
			// Only a change of state reaches GL, as with the device.
			const int b = (i / 10) % 2;
			if (b == current)
				continue;
			current = b;
			if (b)
			{
				glEnable(GL_BLEND);
				glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
				glDepthFunc(GL_ALWAYS);
				glDepthMask(GL_FALSE);
				glDisable(GL_CULL_FACE);
			}
			else
			{
				glDisable(GL_BLEND);
				glDepthFunc(GL_LEQUAL);
				glDepthMask(GL_TRUE);
				glCullFace(GL_BACK);
				glEnable(GL_CULL_FACE);
			}
			glEnable(GL_DEPTH_TEST);
			glPolygonOffset(0.0f, 0.0f);
		}
	state.SetItemsProcessed(state.iterations() * sequence.size() * 3);
}
BENCHMARK(BM_RawGLStateChanges);

} // namespace

int main(int argc, char** argv)
{
	double minTime = 0.1;
	for (int i = 1; i < argc; ++i)
		if (std::strncmp(argv[i], "--benchmark_min_time=", 21) == 0)
			minTime = std::atof(argv[i] + 21);
	InitializeBenchRatio(&argc, argv);
	GLContext::Context* context = StartTestDevice(GLContext::kGLES2, 256, 256);
	if (!context)
	{
		std::fprintf(stderr, "No OpenGL ES 2.0 context\n");
		return 1;
	}
	CreateScene();
	if (!FindDeviceProgram())
	{
		std::fprintf(stderr, "The device drew without a program of its own\n");
		return 1;
	}

	BenchRatioReporter reporter;
	benchmark::RunSpecifiedBenchmarks(&reporter);
	const double device = reporter.RealTime("BM_DeviceDraw1000Meshes");
	if (device > 0.0)
		std::printf("device: %.1f draw calls per millisecond\n", kMeshCount / device); // milliseconds
	reporter.PrintRealTimeRatio("1,000 device draws / the same draws in raw GL (same program and state, wall clock)",
		"BM_DeviceDraw1000Meshes", "BM_RawGLDraw1000Meshes", 1.25);
	if (reporter.RealTime("BM_DeviceDraw1000Meshes") > 0.0)
	{
		// A brief run (bench.sh) gets a few pairs, the default one 201.
		const int pairs = std::max(21, std::min(2001, int(minTime * 2000.0) | 1));
		const PairedRatios paired = MeasurePairedFrames(pairs);
		std::printf("ratio 1,000 device draws / the same draws in raw GL, paired frames (median of %d, thread CPU time): "
					"%.2fx (goal <= 1.15x)\n", pairs, paired.cpu);
		std::printf("paired frames' thread CPU time ratios: quartiles %.2fx %.2fx\n", paired.cpuLowQuartile,
			paired.cpuHighQuartile);
		std::printf("ratio 1,000 device draws / the same draws in raw GL, paired frames (median of %d, wall clock): "
					"%.2fx (goal <= 1.25x)\n", pairs, paired.wall);
	}
	reporter.PrintRatio("1,000 device state changes / raw GL calls where the state changes", "BM_DeviceStateChanges",
		"BM_RawGLStateChanges", 2.0);
	const GfxDevice::StateCallCounts& counts = GetGfxDevice().GetStateCallCounts();
	std::printf("state changes skipped by the shadow state: %d of %d\n", counts.skipped, counts.skipped + counts.issued);

	for (VBO* vbo : s_Scene->vbos)
		GetGfxDevice().DeleteVBO(vbo);
	glDeleteBuffers((GLsizei)s_Scene->buffers.size(), s_Scene->buffers.data());
	glDeleteBuffers((GLsizei)s_Scene->elementBuffers.size(), s_Scene->elementBuffers.data());
	delete s_Scene;
	StopTestDevice(context);
	benchmark::Shutdown();
	return 0;
}
