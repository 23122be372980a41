#include "Tests/World/GfxTestFixture.h"

GLContext::Context* StartTestDevice(GLContext::GLESAPI api, int width, int height)
{
	GLContext::SurfaceDesc desc;
	desc.width = width;
	desc.height = height;
	GLContext::Context* context = GLContext::CreateContext(api, desc);
	EXPECT_NE(context, nullptr);
	if (context == nullptr)
		return nullptr;
	if (!GLContext::MakeCurrent(context))
	{
		ADD_FAILURE() << "the off-screen context cannot be made current";
		GLContext::DestroyContext(context);
		return nullptr;
	}
	::testing::internal::CaptureStdout(); // device creation prints the GL strings
	GfxDevice* device = api == GLContext::kGLES2 ? CreateGLES20GfxDevice() : CreateGLESGfxDevice();
	::testing::internal::GetCapturedStdout();
	EXPECT_NE(device, nullptr);
	if (device == nullptr)
	{
		GLContext::DestroyContext(context);
		return nullptr;
	}
	SetGfxDevice(device);
	ShaderLang::Initialize();
	return context;
}

void StopTestDevice(GLContext::Context* context)
{
	if (IsGfxDevice())
		DestroyGfxDevice();
	ShaderLang::Cleanup();
	if (context != nullptr)
		GLContext::DestroyContext(context);
}

namespace
{
class GfxDeviceWorld : public ::testing::Environment
{
public:
	explicit GfxDeviceWorld(GLContext::GLESAPI api) : m_Api(api) {}

	void SetUp() override { ASSERT_NE(nullptr, m_Context = StartTestDevice(m_Api, 64, 64)); }
	void TearDown() override { StopTestDevice(m_Context); }

private:
	GLContext::GLESAPI m_Api;
	GLContext::Context* m_Context = nullptr;
};
} // namespace

::testing::Environment* AddGfxDeviceWorld(GLContext::GLESAPI api)
{
	return ::testing::AddGlobalTestEnvironment(new GfxDeviceWorld(api));
}
