// Camera textures over the camera kit's devices: frames reach the frame
// buffer bottom row first on the player loop's video-texture step; unknown
// or missing cameras are reported and make no capture.

#include "External/webcam/WebCamKit.h"
#include "PlatformDependent/iPhonePlayer/WebCamTexture.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Utilities/Tests/LogCapture.h"
#include "Tests/World/CoreWorld.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <thread>
#include <unistd.h>

::testing::Environment* const gWorld = AddClassWorld(ClassesOf<Texture, Texture2D>());

namespace
{
// Runs the video-texture step until the texture uploaded a frame.
bool UpdateUntilUploaded(WebCamTexture& texture)
{
    for (int i = 0; i < 400; ++i)
    {
        BaseVideoTexture::UpdateVideoTextures();
        if (texture.DidUpdateThisFrame())
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
}

class WebCamTextureTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_Picture = ::testing::TempDir() + "ordel-webcamtex-" + std::to_string(getpid()) + ".ppm";
        std::ofstream file(m_Picture, std::ios::binary);
        // 2 x 2: the top row red, the bottom row blue.
        file << "P6\n2 2\n255\n";
        file.write("\xFF\0\0\xFF\0\0\0\0\xFF\0\0\xFF", 12);
        file.close();
        SetWebCamCaptureNodesUsed(false);
        SetWebCamDevices({{"Back", false, ""}, {"Picture", true, m_Picture}});
    }
    void TearDown() override
    {
        SetWebCamDevices({});
        remove(m_Picture.c_str());
    }
    std::string m_Picture;
};
} // namespace

TEST_F(WebCamTextureTest, FramesOfTheNamedCameraReachTheBufferBottomRowFirst)
{
    ScopedObject<WebCamTexture> texture(CreateWebCamTexture(kMemTexture, kCreateObjectDefault));
    texture->SetDevice("Picture");
    texture->SetRequestedWidth(200);
    texture->SetRequestedFPS(120.0f);
    texture->Play();
    ASSERT_TRUE(texture->HasCapture());
    ASSERT_TRUE(UpdateUntilUploaded(*texture));
    EXPECT_EQ(192, texture->GetDataWidth());
    EXPECT_EQ(144, texture->GetDataHeight());
    const uint32_t* buffer = texture->GetImageBuffer();
    const int stride = texture->GetPaddedWidth();
    EXPECT_EQ(0xFF0000FFu, buffer[0]) << "bottom row first: blue (BGRA)";
    EXPECT_EQ(0xFFFF0000u, buffer[143 * stride + 191]) << "top row: red";
    EXPECT_EQ(0xFFFF0000u, buffer[143 * stride + 192]) << "the border repeats the last column";

    // Pause keeps the session; Stop ends it and frees the buffer; Play starts anew.
    texture->Pause();
    EXPECT_TRUE(texture->HasCapture());
    EXPECT_FALSE(texture->IsPlaying());
    texture->Stop();
    EXPECT_FALSE(texture->HasCapture());
    EXPECT_EQ(nullptr, texture->GetImageBuffer());
    texture->SetDevice("");
    texture->Play();
    ASSERT_TRUE(UpdateUntilUploaded(*texture));
    EXPECT_EQ(WebCamPatternPixel(0, 0, 0) >> 24, texture->GetImageBuffer()[0] >> 24);
    texture->Stop();
}

TEST_F(WebCamTextureTest, UnknownOrMissingCamerasAreReportedAndMakeNoCapture)
{
    ScopedObject<WebCamTexture> texture(CreateWebCamTexture(kMemTexture, kCreateObjectDefault));
    {
        LogCapture log;
        texture->SetDevice("Front");
        texture->Play();
        EXPECT_TRUE(log.Contains("Cannot find webcam device Front."));
    }
    EXPECT_FALSE(texture->HasCapture());
    EXPECT_TRUE(texture->IsPlaying()) << "the flag Play set stays";
    SetWebCamDevices({});
    {
        LogCapture log;
        texture->SetDevice("");
        texture->Play();
        EXPECT_TRUE(log.Contains("No available webcams are found. Either there is no webcam connected, or they are all in "
                                 "use by other applications (like Skype)."));
    }
    EXPECT_FALSE(texture->HasCapture());
    texture->Stop();
}
