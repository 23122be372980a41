/*
 * Exercises rendering contexts against the real GLES driver: the tests create contexts, make them
 * current, clear and read back pixels through plain GL calls, and destroy them again, or check
 * that a bad request is refused. GL calls act on whichever context is current, so MakeCurrent has
 * to succeed before them, and an ASSERT ends the test when it does not.
 */
#include "External/GLContext/GLContext.h"

#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include <string>

namespace
{

struct ApiCase
{
	GLContext::GLESAPI api;
	// The GL_VERSION string must begin with this; the text after it differs between drivers.
	const char* versionPrefix;
};

class GLContextApiTest : public ::testing::TestWithParam<ApiCase>
{
};

TEST_P(GLContextApiTest, OffscreenContextClearsAndReadsBack)
{
	GLContext::SurfaceDesc desc;
	desc.width = 32;
	desc.height = 16;
	GLContext::Context* context = GLContext::CreateContext(GetParam().api, desc);
	ASSERT_NE(context, nullptr);
	ASSERT_TRUE(GLContext::MakeCurrent(context));
	EXPECT_EQ(GLContext::GetCurrentContext(), context);
	EXPECT_EQ(GLContext::GetAPI(context), GetParam().api);
	EXPECT_EQ(GLContext::GetSurfaceWidth(context), 32);
	EXPECT_EQ(GLContext::GetSurfaceHeight(context), 16);

	const std::string version = (const char*)glGetString(GL_VERSION);
	// With a start of 0, rfind can match only at index 0, which makes this a starts-with test.
	EXPECT_EQ(version.rfind(GetParam().versionPrefix, 0), 0u) << version;

	glViewport(0, 0, 32, 16);
	glClearColor(1.0f, 0.0f, 1.0f, 1.0f);
	glClear(GL_COLOR_BUFFER_BIT);
	unsigned char pixel[4] = {};
	// In a 32 by 16 surface, (31, 15) is the corner furthest from the origin, so this also shows
	// that the clear covered the full size.
	glReadPixels(31, 15, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
	EXPECT_EQ(pixel[0], 255);
	EXPECT_EQ(pixel[1], 0);
	EXPECT_EQ(pixel[2], 255);
	EXPECT_EQ(pixel[3], 255);
	EXPECT_EQ(glGetError(), (GLenum)GL_NO_ERROR);
	EXPECT_TRUE(GLContext::PresentCurrentSurface());

	GLContext::DestroyContext(context);
	EXPECT_EQ(GLContext::GetCurrentContext(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(BothApis, GLContextApiTest,
	::testing::Values(ApiCase{ GLContext::kGLES2, "OpenGL ES 2.0" }, ApiCase{ GLContext::kGLES1, "OpenGL ES-CM 1.1" }));

TEST(GLContext, ExtensionEntryPointsResolve)
{
	GLContext::Context* context = GLContext::CreateContext(GLContext::kGLES1);
	ASSERT_NE(context, nullptr);
	ASSERT_TRUE(GLContext::MakeCurrent(context));
	EXPECT_NE(GLContext::GetProcAddress("glGenFramebuffersOES"), nullptr);
	EXPECT_NE(GLContext::GetProcAddress("glBindFramebufferOES"), nullptr);
	GLContext::DestroyContext(context);
}

TEST(GLContext, RefusesBadRequests)
{
	GLContext::SurfaceDesc empty;
	// Only the width is zero; the height keeps its default, so one empty side must be enough for a
	// refusal.
	empty.width = 0;
	EXPECT_EQ(GLContext::CreateContext(GLContext::kGLES2, empty), nullptr);
	EXPECT_EQ(GLContext::CreateContext(GLContext::kGLESNone), nullptr);
	EXPECT_FALSE(GLContext::NeedsMSAAResolve(0));
	EXPECT_EQ(GLContext::ResolveMSAAToTarget(1, 2, 0, 0, 0), 0);
}

TEST(GLContext, TwoContextsKeepTheirOwnSurfaces)
{
	GLContext::SurfaceDesc desc;
	desc.width = desc.height = 8;
	GLContext::Context* es2 = GLContext::CreateContext(GLContext::kGLES2, desc);
	GLContext::Context* es1 = GLContext::CreateContext(GLContext::kGLES1, desc);
	ASSERT_NE(es2, nullptr);
	ASSERT_NE(es1, nullptr);

	ASSERT_TRUE(GLContext::MakeCurrent(es2));
	glClearColor(0, 1, 0, 1);
	glClear(GL_COLOR_BUFFER_BIT);
	ASSERT_TRUE(GLContext::MakeCurrent(es1));
	glClearColor(0, 0, 1, 1);
	glClear(GL_COLOR_BUFFER_BIT);

	unsigned char pixel[4] = {};
	ASSERT_TRUE(GLContext::MakeCurrent(es2));
	// es1 was cleared last, to blue. Green here shows that its clear did not reach the surface of
	// es2.
	glReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
	EXPECT_EQ(pixel[1], 255);
	EXPECT_EQ(pixel[2], 0);

	GLContext::DestroyContext(es1);
	GLContext::DestroyContext(es2);
}

} // namespace
