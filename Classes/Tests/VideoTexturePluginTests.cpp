// The video-texture kit's native entries, reached by name as scripts reach them.

#include "Classes/AppController.h"
#include "External/GLContext/GLContext.h"
#include "External/videokit/Tests/TheoraTestMovie.h"
#include "PlatformDependent/iPhonePlayer/SystemInfo.h"
#include "Runtime/Utilities/Tests/LogCapture.h"
#include "Tests/World/PersistenceTestUtilities.h"

#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <sys/stat.h>

namespace
{
// The address found by name carries no type, so the caller names the whole signature. Nothing
// checks it against the native function: a wrong one still compiles and then passes its arguments
// wrongly.
template <typename Function>
Function* Entry(const char* name)
{
    return reinterpret_cast<Function*>(LookupNativeEntryPoint(name));
}

class VideoTexturePluginTest : public ::testing::Test
{
protected:
    // The bundle path is shared by the whole process, so the old one is kept before it is
    // replaced. A failed ASSERT here skips the test's body, but TearDown still runs.
    void SetUp() override
    {
        m_OldBundle = GetBundlePath();
        SetBundlePath(m_Bundle.Path());
        // mkdir makes one level at a time, so Data comes before Data/Raw. The test opens plain
        // "clip.ogv", which is looked up in that inner folder.
        mkdir((m_Bundle / "Data").c_str(), 0700);
        mkdir((m_Bundle / "Data/Raw").c_str(), 0700);
        // 3 frames at 10 per second, Y 60, 90, 120.
        ASSERT_TRUE(WriteTheoraTestMovie(m_Bundle / "Data/Raw/clip.ogv", 32, 16, 10, 3,
                                         [](int i) { return YCbCr{uint8_t(60 + 30 * i), 100, 150}; }));
        GLContext::SurfaceDesc desc;
        desc.width = desc.height = 8;
        // The texture calls need a current context. Nothing is drawn to its surface, so 8x8 is
        // enough.
        m_Context = GLContext::CreateContext(GLContext::kGLES2, desc);
        ASSERT_NE(nullptr, m_Context);
        GLContext::MakeCurrent(m_Context);
    }
    void TearDown() override
    {
        GLContext::DestroyContext(m_Context);
        SetBundlePath(m_OldBundle);
    }
    TemporaryFolder m_Bundle;
    std::string m_OldBundle;
    GLContext::Context* m_Context = nullptr;
};
} // namespace

// A decode answers 1 for a new frame, 0 while the frame it holds is still due and -1 past the end.
// At 10 frames a second, frame 0 lasts up to 0.1: time 0.05 gives 0, and 0.1 brings frame 1 with
// its Y of 90.
TEST_F(VideoTexturePluginTest, StreamDecodesOnTheCallersClockAndUploadsItsPlanes)
{
    auto open = Entry<void*(const char*)>("OpenStream");
    auto close = Entry<void(void*)>("CloseStream");
    auto width = Entry<int(void*)>("GetPicWidth");
    auto yStride = Entry<int(void*)>("GetYStride");
    auto uvHeight = Entry<int(void*)>("GetUVHeight");
    auto decode = Entry<int(void*, double)>("DecodeFrame");
    auto plane = Entry<const void*(void*, int)>("GetPlane");
    auto realloc = Entry<int(unsigned, int, int)>("ReAllocTexture");
    auto upload = Entry<int(void*, double, unsigned, unsigned, unsigned)>("DecodeAndUpload");
    auto next = Entry<float(void*)>("GetNextFrameTime");
    ASSERT_TRUE(open && close && width && yStride && uvHeight && decode && plane && realloc && upload && next);

    void* stream = open("clip.ogv");
    ASSERT_NE(nullptr, stream);
    EXPECT_EQ(32, width(stream));
    EXPECT_EQ(nullptr, plane(stream, 0)) << "no frame before the first decode";
    EXPECT_EQ(32, yStride(stream)) << "the plane sizes come with the headers";
    EXPECT_EQ(8, uvHeight(stream));
    EXPECT_EQ(1, decode(stream, 0.0));
    EXPECT_EQ(0, decode(stream, 0.05)) << "the first frame is still due";
    EXPECT_EQ(32, yStride(stream));
    EXPECT_EQ(8, uvHeight(stream));
    // Theora is lossy, so the plane's first byte is held to within 3 of the 60 written.
    EXPECT_NEAR(60, static_cast<const unsigned char*>(plane(stream, 0))[0], 3);
    EXPECT_FLOAT_EQ(0.1f, next(stream));

    GLuint textures[3] = {};
    glGenTextures(3, textures);
    // The luma texture takes the picture's 32x16, the two chroma textures half of each side, 16x8.
    // A width of 0 is refused with 0.
    EXPECT_EQ(1, realloc(textures[0], 32, 16));
    EXPECT_EQ(1, realloc(textures[1], 16, 8));
    EXPECT_EQ(1, realloc(textures[2], 16, 8));
    EXPECT_EQ(0, realloc(textures[0], 0, 16));
    EXPECT_EQ(1, upload(stream, 0.1, textures[0], textures[1], textures[2]));
    EXPECT_EQ(GLenum(GL_NO_ERROR), glGetError());
    EXPECT_NEAR(90, static_cast<const unsigned char*>(plane(stream, 0))[0], 3);
    EXPECT_EQ(1, decode(stream, 0.2));
    EXPECT_EQ(-1, decode(stream, 5.0)) << "past the end";
    glDeleteTextures(3, textures);
    close(stream);
}

TEST_F(VideoTexturePluginTest, MissingFilesAndNullStreamsAnswerNothing)
{
    LogCapture log;
    EXPECT_EQ(nullptr, Entry<void*(const char*)>("OpenStream")("missing.ogv"));
    EXPECT_EQ(nullptr, Entry<void*(const char*)>("OpenStream")(nullptr));
    // The two failed opens log one line between them.
    EXPECT_EQ(1u, log.Size());
    EXPECT_EQ(0, Entry<int(void*)>("GetPicHeight")(nullptr));
    EXPECT_EQ(0, Entry<int(void*, double)>("DecodeFrame")(nullptr, 1.0));
    EXPECT_EQ(0, Entry<int(void*, double, unsigned, unsigned, unsigned)>("DecodeAndUpload")(nullptr, 1.0, 1, 2, 3));
    EXPECT_EQ(0.0f, Entry<float(void*)>("GetAspectRatio")(nullptr));
    Entry<void(void*)>("CloseStream")(nullptr);
}
