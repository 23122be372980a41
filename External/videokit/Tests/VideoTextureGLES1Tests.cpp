// A movie's frames on an OpenGL ES 1.1 context: converted to RGBA on the CPU
// into one texture and drawn through the fixed-function pipeline; the pixels
// read back are the source's colours, in their places.

#include "External/videokit/Tests/TheoraTestMovie.h"
#include "External/videokit/Tests/VideoTestContext.h"
#include "External/videokit/VideoKit.h"
#include "External/videokit/VideoTextures.h"
#include "External/videokit/VideoTexturesGLES1.h"

#include <GLES/gl.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <unistd.h>

namespace
{
struct RGB
{
    int r, g, b;
};

// BT.601 studio levels of pure colours.
const YCbCr kRed = {81, 90, 240};
const YCbCr kGreen = {145, 54, 34};
const YCbCr kBlue = {41, 240, 110};
const YCbCr kWhite = {235, 128, 128};
const RGB kRedShown = {255, 0, 0}, kGreenShown = {0, 255, 0}, kBlueShown = {0, 0, 255}, kWhiteShown = {255, 255, 255};

class VideoTextureGLES1Test : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_Context = MakeVideoTestContext(GLContext::kGLES1, 64);
        ASSERT_NE(nullptr, m_Context);
        glViewport(0, 0, 64, 64);
    }
    void TearDown() override
    {
        m_Drawer.Release();
        GLContext::DestroyContext(m_Context);
        for (const std::string& path : m_Files)
            remove(path.c_str());
    }

    // A 48 x 32 movie (its texture is 64 x 32: the picture fills part of it)
    // in four quarters: red, green over blue, white; frames after the first
    // are all blue.
    std::string WriteQuarters()
    {
        const std::string path = "/tmp/ordel-videotex1-" + std::to_string(getpid()) + "-quarters.ogv";
        m_Files.push_back(path);
        const bool written = WriteTheoraTestPicture(path, 48, 32, 10, 3, [](int frame, int x, int y) {
            if (frame > 0)
                return kBlue;
            return y < 16 ? (x < 24 ? kRed : kGreen) : (x < 24 ? kBlue : kWhite);
        });
        return written ? path : std::string();
    }

    void ClearGreenish()
    {
        glClearColor(0.0f, 0.5f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
    }

    RGB Read(int x, int y)
    {
        unsigned char p[4] = {};
        glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, p);
        return {p[0], p[1], p[2]};
    }

    void ExpectNear(const RGB& expected, int x, int y, const char* where)
    {
        const RGB actual = Read(x, y);
        const int tolerance = 24;
        EXPECT_NEAR(expected.r, actual.r, tolerance) << where;
        EXPECT_NEAR(expected.g, actual.g, tolerance) << where;
        EXPECT_NEAR(expected.b, actual.b, tolerance) << where;
    }

    GLContext::Context* m_Context = nullptr;
    std::vector<std::string> m_Files;
    VideoFrameDrawerGLES1 m_Drawer;
};
} // namespace

TEST_F(VideoTextureGLES1Test, FramesDrawnThroughTheFixedPipelineShowTheSourceColoursInPlace)
{
    const std::string path = WriteQuarters();
    ASSERT_NE("", path);
    VideoStream stream;
    ASSERT_TRUE(stream.Open(path)) << stream.GetError();
    EXPECT_FALSE(m_Drawer.Upload(stream)) << "no frame decoded yet";
    EXPECT_FALSE(m_Drawer.Draw(FitVideoRect(3, 64, 64, 48, 32, 1.5f), 64, 64));

    // What the caller had set stays set: its texture, no texturing, its matrix mode.
    GLuint callers = 0;
    glGenTextures(1, &callers);
    glBindTexture(GL_TEXTURE_2D, callers);
    glDisable(GL_TEXTURE_2D);
    glMatrixMode(GL_PROJECTION);

    ASSERT_TRUE(stream.DecodeFrameAt(0.0));
    ASSERT_TRUE(m_Drawer.Upload(stream));
    ClearGreenish();
    ASSERT_TRUE(m_Drawer.Draw(FitVideoRect(3, 64, 64, 48, 32, 1.5f), 64, 64));
    ASSERT_EQ(GLenum(GL_NO_ERROR), glGetError());
    // Read-back rows start at the bottom: the picture's top is up; the
    // right-hand quarters reach the right edge although the texture is wider.
    const struct
    {
        int x, y;
        RGB expected;
        const char* where;
    } places[] = {{12, 52, kRedShown, "top left"},   {60, 52, kGreenShown, "top right"},
                  {12, 12, kBlueShown, "bottom left"}, {60, 12, kWhiteShown, "bottom right"},
                  {62, 2, kWhiteShown, "bottom right corner"}};
    for (const auto& place : places)
        ExpectNear(place.expected, place.x, place.y, place.where);

    GLint bound = 0, matrixMode = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    glGetIntegerv(GL_MATRIX_MODE, &matrixMode);
    EXPECT_EQ(GLint(callers), bound);
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
    EXPECT_EQ(GL_PROJECTION, matrixMode);
    glDeleteTextures(1, &callers);

    // The next frame replaces the picture in the same texture.
    ASSERT_TRUE(stream.DecodeFrameAt(0.1));
    ASSERT_TRUE(m_Drawer.Upload(stream));
    ClearGreenish();
    ASSERT_TRUE(m_Drawer.Draw(FitVideoRect(3, 64, 64, 48, 32, 1.5f), 64, 64));
    ExpectNear(kBlueShown, 12, 52, "next frame, top left");
    ExpectNear(kBlueShown, 60, 12, "next frame, bottom right");
}

TEST_F(VideoTextureGLES1Test, AspectFitLeavesTheBackgroundAroundTheMovie)
{
    const std::string path = WriteQuarters();
    ASSERT_NE("", path);
    VideoStream stream;
    ASSERT_TRUE(stream.Open(path));
    ASSERT_TRUE(stream.DecodeFrameAt(0.0));
    ASSERT_TRUE(m_Drawer.Upload(stream));
    ClearGreenish();
    // A 3:2 movie fitted into a square: rows 11..53 hold it.
    ASSERT_TRUE(m_Drawer.Draw(FitVideoRect(1, 64, 64, 48, 32, 1.5f), 64, 64));
    ExpectNear({0, 128, 0}, 32, 4, "band below");
    ExpectNear({0, 128, 0}, 32, 59, "band above");
    ExpectNear(kRedShown, 8, 46, "picture's top left");
    ExpectNear(kWhiteShown, 56, 18, "picture's bottom right");
}

TEST_F(VideoTextureGLES1Test, APaddedMovieShowsItsPictureRegionEdgeToEdge)
{
    const std::string path = "/tmp/ordel-videotex1-" + std::to_string(getpid()) + "-padded.ogv";
    m_Files.push_back(path);
    ASSERT_TRUE(WritePaddedTestMovie(path));
    VideoStream stream;
    ASSERT_TRUE(stream.Open(path)) << stream.GetError();
    ASSERT_TRUE(stream.DecodeFrameAt(0.0));
    ASSERT_TRUE(m_Drawer.Upload(stream));
    ClearGreenish();
    ASSERT_TRUE(m_Drawer.Draw(FitVideoRect(3, 64, 64, 32, 16, 0.0f), 64, 64));
    for (const PaddedTestMoviePlace& place : kPaddedTestMoviePlaces)
        ExpectNear({place.rgb[0], place.rgb[1], place.rgb[2]}, place.x, place.y, place.where);
}
