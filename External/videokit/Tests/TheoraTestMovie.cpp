#include "External/videokit/Tests/TheoraTestMovie.h"

#include <ogg/ogg.h>
#include <theora/theoraenc.h>

#include <cerrno>
#include <cstdio>
#include <sys/stat.h>
#include <vector>

namespace
{
bool WritePages(ogg_stream_state& stream, FILE* file, bool flush)
{
    ogg_page page;
    while (flush ? ogg_stream_flush(&stream, &page) : ogg_stream_pageout(&stream, &page))
    {
        if (fwrite(page.header, 1, size_t(page.header_len), file) != size_t(page.header_len) ||
            fwrite(page.body, 1, size_t(page.body_len), file) != size_t(page.body_len))
            return false;
    }
    return true;
}
} // namespace

bool WriteTheoraTestMovie(const std::string& path, int width, int height, int fps, int frames,
                          const std::function<YCbCr(int frame)>& colour)
{
    return WriteTheoraTestPicture(path, width, height, fps, frames,
                                  [&colour](int frame, int, int) { return colour(frame); });
}

bool WriteTheoraTestPicture(const std::string& path, int width, int height, int fps, int frames,
                            const std::function<YCbCr(int frame, int x, int y)>& colour)
{
    th_info info;
    th_info_init(&info);
    info.frame_width = info.pic_width = uint32_t(width);
    info.frame_height = info.pic_height = uint32_t(height);
    info.fps_numerator = uint32_t(fps);
    info.fps_denominator = 1;
    info.aspect_numerator = info.aspect_denominator = 1;
    info.pixel_fmt = TH_PF_420;
    info.colorspace = TH_CS_UNSPECIFIED;
    info.quality = 63;
    info.target_bitrate = 0;
    info.keyframe_granule_shift = 6;
    th_enc_ctx* encoder = th_encode_alloc(&info);
    th_info_clear(&info);
    FILE* file = fopen(path.c_str(), "wb");
    if (encoder == nullptr || file == nullptr)
    {
        if (encoder != nullptr)
            th_encode_free(encoder);
        if (file != nullptr)
            fclose(file);
        return false;
    }
    ogg_stream_state stream;
    ogg_stream_init(&stream, 7);
    th_comment comment;
    th_comment_init(&comment);
    ogg_packet packet;
    bool ok = true;
    while (th_encode_flushheader(encoder, &comment, &packet) > 0)
        ogg_stream_packetin(&stream, &packet);
    ok = WritePages(stream, file, true);
    std::vector<uint8_t> y(size_t(width * height)), cb(size_t(width * height / 4)), cr(size_t(width * height / 4));
    for (int i = 0; ok && i < frames; ++i)
    {
        for (int row = 0; row < height; ++row)
            for (int column = 0; column < width; ++column)
            {
                const YCbCr c = colour(i, column, row);
                y[size_t(row * width + column)] = c.y;
                if (row % 2 == 0 && column % 2 == 0)
                {
                    const size_t at = size_t(row / 2 * (width / 2) + column / 2);
                    cb[at] = c.cb;
                    cr[at] = c.cr;
                }
            }
        th_ycbcr_buffer buffer = {{width, height, width, y.data()},
                                  {width / 2, height / 2, width / 2, cb.data()},
                                  {width / 2, height / 2, width / 2, cr.data()}};
        ok = th_encode_ycbcr_in(encoder, buffer) == 0;
        while (ok && th_encode_packetout(encoder, i == frames - 1, &packet) > 0)
            ogg_stream_packetin(&stream, &packet);
        ok = ok && WritePages(stream, file, false);
    }
    ok = ok && WritePages(stream, file, true);
    th_comment_clear(&comment);
    ogg_stream_clear(&stream);
    th_encode_free(encoder);
    return fclose(file) == 0 && ok;
}

namespace
{
bool MakeFolder(const std::string& path)
{
    return mkdir(path.c_str(), 0755) == 0 || errno == EEXIST;
}
} // namespace

int WriteTheoraTestMovieFolder(int argc, char** argv, const char* tool, const std::vector<TheoraTestMovieFile>& movies)
{
    if (argc != 2)
    {
        fprintf(stderr, "usage: %s FOLDER\n", tool);
        return 2;
    }
    const std::string folder = argv[1];
    if (!MakeFolder(folder) || !MakeFolder(folder + "/Movies") || !MakeFolder(folder + "/Wide") ||
        !MakeFolder(folder + "/Wide/Movies"))
    {
        fprintf(stderr, "%s: cannot make the folders of %s\n", tool, folder.c_str());
        return 1;
    }
    for (const TheoraTestMovieFile& movie : movies)
    {
        const std::string path = folder + "/" + movie.path;
        const std::string part = path + ".part";
        if (!WriteTheoraTestPicture(part, movie.width, movie.height, movie.fps, movie.frames, movie.colour) ||
            std::rename(part.c_str(), path.c_str()) != 0)
        {
            std::remove(part.c_str());
            fprintf(stderr, "%s: cannot write %s\n", tool, path.c_str());
            return 1;
        }
    }
    return 0;
}
