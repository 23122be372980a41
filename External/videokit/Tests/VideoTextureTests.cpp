// A movie's planes uploaded as three luminance textures and drawn through
// the YUV-to-RGB program: the pixels read back are the source's colours.

#include "External/videokit/Tests/TheoraTestMovie.h"
#include "External/videokit/Tests/VideoTestContext.h"
#include "External/videokit/VideoKit.h"
#include "External/videokit/VideoTextures.h"

#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <unistd.h>

namespace
{
std::string TempMovie(const char* name)
{
    return std::string("/tmp/ordel-videotex-") + std::to_string(getpid()) + "-" + name;
}

struct RGB
{
    int r, g, b;
};

// BT.601 with studio levels, as a decoder of such a movie shows it.
RGB ToRGB(YCbCr c)
{
    const double y = 1.164 * (c.y - 16), u = c.cb - 128.0, v = c.cr - 128.0;
    auto clamp = [](double x) { return int(std::min(255.0, std::max(0.0, x + 0.5))); };
    return {clamp(y + 1.596 * v), clamp(y - 0.813 * v - 0.391 * u), clamp(y + 2.018 * u)};
}

// The top half reddish, the bottom half bluish.
const YCbCr kTop = {81, 90, 240};
const YCbCr kBottom = {41, 240, 110};

class VideoTextureTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_Context = MakeVideoTestContext(GLContext::kGLES2, 64);
        ASSERT_NE(nullptr, m_Context);
        m_Path = TempMovie("halves.ogv");
        ASSERT_TRUE(WriteTheoraTestPicture(m_Path, 32, 32, 10, 2,
                                           [](int, int, int y) { return y < 16 ? kTop : kBottom; }));
    }
    void TearDown() override
    {
        m_Drawer.Release();
        m_Planes.Release();
        GLContext::DestroyContext(m_Context);
        remove(m_Path.c_str());
    }

    RGB Read(int x, int y)
    {
        unsigned char p[4] = {};
        glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, p);
        return {p[0], p[1], p[2]};
    }

    GLContext::Context* m_Context = nullptr;
    std::string m_Path;
    VideoPlaneTextures m_Planes;
    VideoFrameDrawer m_Drawer;
};

void ExpectNear(const RGB& expected, const RGB& actual, const char* where, int tolerance = 10)
{
    EXPECT_NEAR(expected.r, actual.r, tolerance) << where;
    EXPECT_NEAR(expected.g, actual.g, tolerance) << where;
    EXPECT_NEAR(expected.b, actual.b, tolerance) << where;
}
} // namespace

TEST_F(VideoTextureTest, FrameDrawnFromThreePlanesMatchesTheSourceColours)
{
    VideoStream stream;
    ASSERT_TRUE(stream.Open(m_Path)) << stream.GetError();
    EXPECT_FALSE(m_Planes.Upload(stream)) << "no frame decoded yet";
    ASSERT_TRUE(stream.DecodeFrameAt(0.0));
    ASSERT_TRUE(m_Planes.Upload(stream));
    glBindTexture(GL_TEXTURE_2D, m_Planes.GetTexture(1));
    glClearColor(0, 1, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glViewport(0, 0, 64, 64);
    ASSERT_TRUE(m_Drawer.Draw(m_Planes, FitVideoRect(3, 64, 64, 32, 32, 1.0f), 64, 64));
    ASSERT_EQ(GLenum(GL_NO_ERROR), glGetError());
    // Read-back rows start at the bottom: the picture's top is up.
    ExpectNear(ToRGB(kTop), Read(10, 54), "top");
    ExpectNear(ToRGB(kBottom), Read(50, 8), "bottom");
    // The draw puts back the texture the caller had bound.
    GLint bound = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    EXPECT_EQ(GLint(m_Planes.GetTexture(1)), bound);
}

TEST_F(VideoTextureTest, AspectFitLeavesTheBackgroundAroundTheMovie)
{
    VideoStream stream;
    ASSERT_TRUE(stream.Open(m_Path));
    ASSERT_TRUE(stream.DecodeFrameAt(0.0));
    ASSERT_TRUE(m_Planes.Upload(stream));
    glClearColor(0, 1, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glViewport(0, 0, 64, 64);
    // A 2:1 movie fitted into a square: bands above and below.
    ASSERT_TRUE(m_Drawer.Draw(m_Planes, FitVideoRect(1, 64, 64, 32, 32, 2.0f), 64, 64));
    ExpectNear({0, 255, 0}, Read(32, 2), "band below");
    ExpectNear({0, 255, 0}, Read(32, 61), "band above");
    ExpectNear(ToRGB(kTop), Read(32, 40), "picture");
}

TEST_F(VideoTextureTest, APaddedMovieShowsItsPictureRegionEdgeToEdge)
{
    const std::string path = TempMovie("padded.ogv");
    ASSERT_TRUE(WritePaddedTestMovie(path));
    VideoStream stream;
    ASSERT_TRUE(stream.Open(path)) << stream.GetError();
    ASSERT_TRUE(stream.DecodeFrameAt(0.0));
    ASSERT_TRUE(m_Planes.Upload(stream));
    glViewport(0, 0, 64, 64);
    ASSERT_TRUE(m_Drawer.Draw(m_Planes, FitVideoRect(3, 64, 64, 32, 16, 0.0f), 64, 64));
    remove(path.c_str());
    // Half-size chroma blurs a little towards the quadrants' meeting point.
    for (const PaddedTestMoviePlace& place : kPaddedTestMoviePlaces)
        ExpectNear({place.rgb[0], place.rgb[1], place.rgb[2]}, Read(place.x, place.y), place.where, 32);
}

TEST(VideoRect, ScalingModes)
{
    struct Case
    {
        int mode;
        float aspect;
        VideoRect expected;
    };
    // A 100 x 50 viewport and a 40 x 40 movie.
    const Case cases[] = {
        {0, 1.0f, {30, 5, 40, 40}},      // own size, centred
        {1, 1.0f, {25, 0, 50, 50}},      // fit: height bound
        {2, 1.0f, {0, -25, 100, 100}},   // fill: width bound, cropped
        {3, 1.0f, {0, 0, 100, 50}},      // stretch
        {1, 4.0f, {0, 12.5f, 100, 25}},  // fit a wide movie: width bound
        {2, 4.0f, {-50, 0, 200, 50}},    // fill with a wide movie
    };
    for (const Case& c : cases)
    {
        const VideoRect r = FitVideoRect(c.mode, 100, 50, 40, 40, c.aspect);
        EXPECT_FLOAT_EQ(c.expected.x, r.x) << c.mode << " " << c.aspect;
        EXPECT_FLOAT_EQ(c.expected.y, r.y) << c.mode << " " << c.aspect;
        EXPECT_FLOAT_EQ(c.expected.width, r.width) << c.mode << " " << c.aspect;
        EXPECT_FLOAT_EQ(c.expected.height, r.height) << c.mode << " " << c.aspect;
    }
}

TEST(VideoTextureSizes, LuminanceTexturesRefuseBadSizes)
{
    EXPECT_FALSE(AllocateLuminanceTexture(0, 16, 16));
    EXPECT_FALSE(AllocateLuminanceTexture(1, 0, 16));
    EXPECT_FALSE(AllocateLuminanceTexture(1, 16, 5000));
}
