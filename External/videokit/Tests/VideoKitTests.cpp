/*
 * Writes small movies with known colours, opens them and checks what the decoder gives back.
 * Frames are asked for by time in seconds, as a player would, and the planes are then read sample
 * by sample. The comparisons allow a few levels of difference because Theora coding is lossy.
 * Files that must be refused are checked by the error text they leave.
 */
#include "External/videokit/Tests/TheoraTestMovie.h"
#include "External/videokit/VideoKit.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <unistd.h>

namespace
{
// A file name of this process in the temporary folder.
std::string TempMovie(const char* name)
{
    // The process id keeps test runs going on at the same time off each other's files.
    return std::string("/tmp/ordel-videokit-") + std::to_string(getpid()) + "-" + name;
}

// Frame i: Y 40 + 20 i, Cb 90 + 10 i, Cr 160 - 10 i.
YCbCr Ramp(int frame)
{
    // Neighbouring frames differ by 20 in Y and 10 in Cb and Cr, well over the tolerance of 3
    // below, so a wrong frame is noticed. Frame 4 gives 120, 130, 120; from frame 11 on Y would
    // pass 255 and wrap.
    return YCbCr{uint8_t(40 + 20 * frame), uint8_t(90 + 10 * frame), uint8_t(160 - 10 * frame)};
}

// A plane's size as the headers give it; (-1, -1) when they give none.
std::pair<int, int> PlaneSize(const VideoStream& stream, int index)
{
    int width = -1, height = -1;
    if (!stream.GetPlaneSize(index, width, height))
        return {-1, -1};
    return {width, height};
}

// Rows lie stride bytes apart, which may be more than the width. The caller keeps x and y inside
// the plane.
int PlaneValue(const VideoPlane& plane, int x, int y)
{
    return plane.data[size_t(y) * size_t(plane.stride) + size_t(x)];
}
} // namespace

TEST(VideoKit, FramesDecodeOnTheCallersClockIntoThreePlanes)
{
    const std::string path = TempMovie("ramp.ogv");
    ASSERT_TRUE(WriteTheoraTestMovie(path, 64, 48, 10, 5, &Ramp));
    VideoStream stream;
    ASSERT_TRUE(stream.Open(path)) << stream.GetError();
    EXPECT_EQ(64, stream.GetPictureWidth());
    EXPECT_EQ(48, stream.GetPictureHeight());
    EXPECT_DOUBLE_EQ(10.0, stream.GetFrameRate());
    EXPECT_FLOAT_EQ(64.0f / 48.0f, stream.GetAspectRatio());
    EXPECT_EQ(nullptr, stream.GetPlane(0).data);
    // The planes' sizes are the headers': known before the first frame.
    EXPECT_EQ(std::make_pair(64, 48), PlaneSize(stream, 0));
    EXPECT_EQ(std::make_pair(32, 24), PlaneSize(stream, 2));
    EXPECT_EQ(std::make_pair(-1, -1), PlaneSize(stream, 3));

    // Frame i is due at i / 10 seconds. At 0.05 nothing new is due and frame 0 stays in the
    // planes; at 0.35 one call decodes frames 2 and 3, and only frame 3 is seen.
    const struct
    {
        double time;
        bool decoded;
        int frame;
    } steps[] = {{0.0, true, 0}, {0.05, false, 0}, {0.1, true, 1}, {0.35, true, 3}, {0.4, true, 4}};
    for (const auto& step : steps)
    {
        EXPECT_EQ(step.decoded, stream.DecodeFrameAt(step.time)) << step.time;
        EXPECT_EQ(step.frame + 1, stream.GetDecodedFrameCount()) << step.time;
        const YCbCr expected = Ramp(step.frame);
        const VideoPlane y = stream.GetPlane(0);
        const VideoPlane u = stream.GetPlane(1);
        const VideoPlane v = stream.GetPlane(2);
        ASSERT_EQ(64, y.width);
        ASSERT_EQ(32, u.width);
        ASSERT_EQ(24, v.height);
        // The points run diagonally to (45, 33) in luma and (21, 15) in chroma, inside 64 x 48 and
        // 32 x 24.
        for (int p = 0; p < 4; ++p)
        {
            EXPECT_NEAR(expected.y, PlaneValue(y, p * 15, p * 11), 3) << step.time;
            EXPECT_NEAR(expected.cb, PlaneValue(u, p * 7, p * 5), 3) << step.time;
            EXPECT_NEAR(expected.cr, PlaneValue(v, p * 7, p * 5), 3) << step.time;
        }
    }
    // The frame after the last would be due at 0.5, so the end of the file is not met until the
    // call for 10.0 reads on.
    EXPECT_FALSE(stream.IsFinished());
    EXPECT_FALSE(stream.DecodeFrameAt(10.0));
    EXPECT_TRUE(stream.IsFinished());
    EXPECT_EQ(5, stream.GetDecodedFrameCount());
    std::remove(path.c_str());
}

TEST(VideoKit, FilesWithoutATheoraStreamFailToOpen)
{
    VideoStream stream;
    EXPECT_FALSE(stream.Open(TempMovie("missing.ogv")));
    EXPECT_NE(std::string::npos, stream.GetError().find("could not be opened"));
    const std::string path = TempMovie("text.ogv");
    FILE* file = fopen(path.c_str(), "wb");
    ASSERT_NE(nullptr, file);
    fputs("this is not a movie at all, just some words in a file\n", file);
    fclose(file);
    EXPECT_FALSE(stream.Open(path));
    EXPECT_NE(std::string::npos, stream.GetError().find("holds no Theora video stream"));
    EXPECT_FALSE(stream.DecodeFrameAt(1.0));
    std::remove(path.c_str());
}

TEST(VideoKit, APictureInsideALargerCodedFrameIsItsRegionAlone)
{
    // A 40 x 26 picture at (6, 8) of a 64 x 48 coded frame: red left of
    // column 20, green right of it; a sound track beside.
    const std::string path = TempMovie("padded.ogv");
    TheoraTestMovieExtras extras;
    extras.codedWidth = 64;
    extras.codedHeight = 48;
    extras.pictureX = 6;
    extras.pictureY = 8;
    extras.soundRate = 22050;
    ASSERT_TRUE(WriteTheoraTestPicture(path, 40, 26, 30, 3,
                                       [](int, int x, int) { return x < 20 ? kStudioRed : kStudioGreen; }, extras));
    VideoStream stream;
    ASSERT_TRUE(stream.Open(path)) << stream.GetError();
    EXPECT_EQ(40, stream.GetPictureWidth());
    EXPECT_EQ(26, stream.GetPictureHeight());
    EXPECT_EQ(std::make_pair(40, 26), PlaneSize(stream, 0));
    // The picture's edges 6 and 46, 8 and 34 halve to 3 and 23, 4 and 17, which leaves 20 x 13.
    EXPECT_EQ(std::make_pair(20, 13), PlaneSize(stream, 1));
    ASSERT_TRUE(stream.DecodeFrameAt(0.0));
    const VideoPlane y = stream.GetPlane(0), u = stream.GetPlane(1);
    ASSERT_EQ(40, y.width);
    ASSERT_EQ(26, y.height);
    ASSERT_EQ(20, u.width);
    // The region's corners are the picture's, not the padding's.
    const struct
    {
        int x, y;
        YCbCr expected;
    } corners[] = {{0, 0, kStudioRed}, {0, 25, kStudioRed}, {39, 0, kStudioGreen}, {39, 25, kStudioGreen}};
    for (const auto& corner : corners)
    {
        EXPECT_NEAR(corner.expected.y, PlaneValue(y, corner.x, corner.y), 12) << corner.x << "," << corner.y;
        EXPECT_NEAR(corner.expected.cb, PlaneValue(u, corner.x / 2, corner.y / 2), 12) << corner.x << "," << corner.y;
    }
    // The sound track's pages between the pictures' do not end the movie early.
    EXPECT_TRUE(stream.DecodeFrameAt(2.0 / 30.0));
    // The one call above decoded both frame 1 and frame 2.
    EXPECT_EQ(3, stream.GetDecodedFrameCount());
    std::remove(path.c_str());
}
