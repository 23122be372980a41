#pragma once

// A graphics device on an off-screen context for the device tests, with a
// few drawing helpers. Parameterised by the GL API so that each test runs on
// both devices.

#include "External/GLContext/GLContext.h"
#include "Runtime/GfxDevice/GLESUtils.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/ShaderProperties/PropertySheet.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

struct Pixel
{
	std::uint8_t r, g, b, a;
};

inline bool Near(const Pixel& p, int r, int g, int b, int a, int tolerance = 3)
{
	return std::abs(p.r - r) <= tolerance && std::abs(p.g - g) <= tolerance && std::abs(p.b - b) <= tolerance &&
		std::abs(p.a - a) <= tolerance;
}

inline std::ostream& operator<<(std::ostream& os, const Pixel& p)
{
	return os << "(" << (int)p.r << ", " << (int)p.g << ", " << (int)p.b << ", " << (int)p.a << ")";
}

// An off-screen context of that API made current, the API's device installed
// and the shader kit started; null (the calling test fails) when the context
// or the device cannot be made.
GLContext::Context* StartTestDevice(GLContext::GLESAPI api, int width, int height);
// The device, the shader kit and the context go.
void StopTestDevice(GLContext::Context* context);

// A device of that API (64x64) for the whole test program, for programs whose
// managed world draws: add it before the managed world, which then stops first.
::testing::Environment* AddGfxDeviceWorld(GLContext::GLESAPI api);

inline std::string ApiName(const ::testing::TestParamInfo<GLContext::GLESAPI>& info)
{
	return info.param == GLContext::kGLES2 ? "GLES20" : "GLES11";
}

class GfxDeviceTest : public ::testing::TestWithParam<GLContext::GLESAPI>
{
protected:
	enum { kWidth = 64, kHeight = 64 };

	void SetUp() override
	{
		m_Context = StartTestDevice(GetParam(), kWidth, kHeight);
		ASSERT_NE(m_Context, nullptr);
		m_ErrorsAtStart = GetOpenGLESErrorCount();
		SetDefaultState();
	}

	void TearDown() override
	{
		if (IsGfxDevice())
		{
			EXPECT_EQ(GetOpenGLESErrorCount(), m_ErrorsAtStart) << "GL errors were reported";
		}
		StopTestDevice(m_Context);
	}

	bool IsES2() const { return GetParam() == GLContext::kGLES2; }
	GfxDevice& Device() { return GetGfxDevice(); }

	void SetDefaultState()
	{
		GfxDevice& d = Device();
		d.SetViewport(0, 0, kWidth, kHeight);
		d.SetProjectionMatrix(Matrix4x4f::identity);
		d.SetViewMatrix(Matrix4x4f::identity.m_Data);
		d.SetWorldMatrix(Matrix4x4f::identity.m_Data);
		d.SetBlendState(d.CreateBlendState(BlendStateDesc()), 0.0f);
		DepthStateDesc depth;
		depth.depthFunc = kFuncDisabled;
		depth.depthWrite = 0;
		d.SetDepthState(d.CreateDepthState(depth));
		RasterStateDesc raster;
		raster.cullMode = kCullOff;
		d.SetRasterState(d.CreateRasterState(raster));
		d.SetFixedFunctionLighting(false, false, kColorMatDisabled);
		d.DisableFog();
		d.SetShaders(nullptr, nullptr);
		d.SetTextureCombiners(&m_NoTextures, nullptr);
	}

	void ClearTo(float r, float g, float b, float a)
	{
		const float color[4] = { r, g, b, a };
		Device().Clear(kGfxClearColor | kGfxClearDepth, color, 1.0f, 0);
	}

	Pixel ReadPixel(int x, int y)
	{
		Pixel p = {};
		Device().ReadPixels(x, y, 1, 1, &p.r);
		return p;
	}

	// A triangle covering the whole viewport, with one colour per vertex, drawn
	// through the dynamic vertex buffer.
	void DrawFullscreenTriangle(const std::uint8_t color[4], float z = 0.0f)
	{
		struct Vertex
		{
			float x, y, z;
			std::uint8_t c[4];
		};
		DynamicVBO& vbo = Device().GetDynamicVBO();
		void* vertices = nullptr;
		void* indices = nullptr;
		const std::uint32_t mask = kVertexChannelMaskPosition | kVertexChannelMaskColor;
		ASSERT_TRUE(vbo.AcquireChunk(mask, 3, 3, kChunkTriangles, &vertices, &indices));
		Vertex* v = (Vertex*)vertices;
		const float positions[3][2] = { { -1, -1 }, { 3, -1 }, { -1, 3 } };
		for (int i = 0; i < 3; ++i)
		{
			v[i].x = positions[i][0];
			v[i].y = positions[i][1];
			v[i].z = z;
			memcpy(v[i].c, color, 4);
		}
		std::uint16_t* idx = (std::uint16_t*)indices;
		idx[0] = 0;
		idx[1] = 1;
		idx[2] = 2;
		vbo.CommitChunk(3, 3);
		vbo.DrawLastChunk(MakeDirectBindings(mask), 1);
	}

	// A full-viewport quad through immediate mode with texture coordinates 0..1.
	void DrawFullscreenQuadImmediate()
	{
		GfxDevice& d = Device();
		d.ImmediateBegin(kPrimitiveQuads);
		d.ImmediateColor(1, 1, 1, 1);
		d.ImmediateTexCoordAll(0, 0, 0);
		d.ImmediateVertex(-1, -1, 0);
		d.ImmediateTexCoordAll(0, 1, 0);
		d.ImmediateVertex(-1, 1, 0);
		d.ImmediateTexCoordAll(1, 1, 0);
		d.ImmediateVertex(1, 1, 0);
		d.ImmediateTexCoordAll(1, 0, 0);
		d.ImmediateVertex(1, -1, 0);
		d.ImmediateEnd();
	}

	GLContext::Context* m_Context = nullptr;
	int m_ErrorsAtStart = 0;
	TextureCombinersHandle m_NoTextures = { 0, nullptr };
};
