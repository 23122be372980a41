/*
 * Encodes small synthetic Ogg movies: a Theora picture whose pixels come from a colour callback,
 * optionally interleaved with a Vorbis sine tone. WriteTheoraTestPicture does the encoding; it
 * writes the headers of both streams first, then for each frame the picture packets followed by
 * the sound up to that frame's end. ToneTrack keeps the audio encoder's state between those calls,
 * and both streams reach the file through WritePages. The remaining entry points supply colours,
 * padding or a list of movies to that one function.
 */
#include "External/videokit/Tests/TheoraTestMovie.h"

#include <ogg/ogg.h>
#include <theora/theoraenc.h>
#include <vorbis/vorbisenc.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <memory>
#include <sys/stat.h>
#include <vector>

namespace
{
// With flush set, a partly filled page is forced out too, which ends headers and streams on a page
// boundary. Without it, libogg keeps packets back until a page is worth writing.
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

// The Vorbis half of a movie: a sine tone encoded block by block.
class ToneTrack
{
public:
    // Each step runs only if the one before it succeeded, so m_Ok tells whether the whole chain is
    // usable. The extras are held by reference and must outlive the track.
    explicit ToneTrack(const TheoraTestMovieExtras& extras)
        : m_Extras(extras)
    {
        vorbis_info_init(&m_Info);
        m_Ok = vorbis_encode_init_vbr(&m_Info, 1, long(extras.soundRate), 0.4f) == 0;
        vorbis_comment_init(&m_Comment);
        m_Ok = m_Ok && vorbis_analysis_init(&m_State, &m_Info) == 0;
        m_Ok = m_Ok && vorbis_block_init(&m_State, &m_Block) == 0;
        // The serial number must differ from the picture stream's 7, because a demuxer tells the
        // streams apart by it.
        ogg_stream_init(&m_Stream, 8);
    }
    ~ToneTrack()
    {
        ogg_stream_clear(&m_Stream);
        // Without m_Ok the block and state may not have been initialised. The block goes before
        // the state, and the info last, since the state refers to it.
        if (m_Ok)
        {
            vorbis_block_clear(&m_Block);
            vorbis_dsp_clear(&m_State);
        }
        vorbis_comment_clear(&m_Comment);
        vorbis_info_clear(&m_Info);
    }

    // The identification header on a page of its own (a stream's first page),
    // then the comment and setup headers.
    bool WriteFirstHeader(FILE* file)
    {
        if (!m_Ok || vorbis_analysis_headerout(&m_State, &m_Comment, &m_Headers[0], &m_Headers[1], &m_Headers[2]) != 0)
            return false;
        ogg_stream_packetin(&m_Stream, &m_Headers[0]);
        return WritePages(m_Stream, file, true);
    }
    // Needs a successful WriteFirstHeader, which filled m_Headers. The flush makes the sound data
    // start on a fresh page, as Vorbis in Ogg requires.
    bool WriteOtherHeaders(FILE* file)
    {
        ogg_stream_packetin(&m_Stream, &m_Headers[1]);
        ogg_stream_packetin(&m_Stream, &m_Headers[2]);
        return WritePages(m_Stream, file, true);
    }

    // The tone up to sample `end`; `last` ends the stream.
    bool WriteUntil(long end, bool last, FILE* file)
    {
        // `end` counts from the start of the movie, so only the samples not yet written are made.
        const long count = end - m_Written;
        if (count > 0)
        {
            float** buffer = vorbis_analysis_buffer(&m_State, int(count));
            // The phase comes from the absolute sample index, so the sine runs on without a jump
            // between calls.
            const double step = 2.0 * M_PI * m_Extras.toneHz / m_Extras.soundRate;
            for (long i = 0; i < count; ++i)
                buffer[0][i] = float(m_Extras.toneAmplitude * std::sin(step * double(m_Written + i)));
            vorbis_analysis_wrote(&m_State, int(count));
            m_Written = end;
        }
        // Submitting zero samples tells libvorbis that the input is over; it then releases the
        // remaining blocks and marks the last packet as the stream's end.
        if (last)
            vorbis_analysis_wrote(&m_State, 0);
        while (vorbis_analysis_blockout(&m_State, &m_Block) == 1)
        {
            vorbis_analysis(&m_Block, nullptr);
            vorbis_bitrate_addblock(&m_Block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&m_State, &packet) == 1)
                ogg_stream_packetin(&m_Stream, &packet);
        }
        return WritePages(m_Stream, file, last);
    }

private:
    const TheoraTestMovieExtras& m_Extras;
    vorbis_info m_Info;
    vorbis_comment m_Comment;
    vorbis_dsp_state m_State;
    vorbis_block m_Block;
    ogg_stream_state m_Stream;
    ogg_packet m_Headers[3];
    long m_Written = 0;
    bool m_Ok = false;
};
} // namespace

bool WriteTheoraTestMovie(const std::string& path, int width, int height, int fps, int frames,
                          const std::function<YCbCr(int frame)>& colour)
{
    return WriteTheoraTestPicture(path, width, height, fps, frames,
                                  [&colour](int frame, int, int) { return colour(frame); });
}

bool WriteTheoraTestPicture(const std::string& path, int width, int height, int fps, int frames,
                            const std::function<YCbCr(int frame, int x, int y)>& colour,
                            const TheoraTestMovieExtras& extras)
{
    // Theora needs coded sizes that are multiples of 16; for others th_encode_alloc gives null and
    // the function returns false.
    const int codedWidth = extras.codedWidth > 0 ? extras.codedWidth : width;
    const int codedHeight = extras.codedHeight > 0 ? extras.codedHeight : height;
    th_info info;
    th_info_init(&info);
    info.frame_width = uint32_t(codedWidth);
    info.frame_height = uint32_t(codedHeight);
    info.pic_width = uint32_t(width);
    info.pic_height = uint32_t(height);
    info.pic_x = uint32_t(extras.pictureX);
    info.pic_y = uint32_t(extras.pictureY);
    info.fps_numerator = uint32_t(fps);
    info.fps_denominator = 1;
    info.aspect_numerator = info.aspect_denominator = 1;
    info.pixel_fmt = TH_PF_420;
    info.colorspace = TH_CS_UNSPECIFIED;
    // The highest quality, used with a zero bitrate target, keeps the decoded colours close to the
    // requested ones.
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
    std::unique_ptr<ToneTrack> sound(extras.soundRate > 0 ? new ToneTrack(extras) : nullptr);
    ogg_stream_state stream;
    ogg_stream_init(&stream, 7);
    th_comment comment;
    th_comment_init(&comment);
    ogg_packet packet;
    // Every stream's first page comes before any other page.
    bool ok = th_encode_flushheader(encoder, &comment, &packet) > 0;
    ogg_stream_packetin(&stream, &packet);
    ok = ok && WritePages(stream, file, true) && (sound == nullptr || sound->WriteFirstHeader(file));
    while (ok && th_encode_flushheader(encoder, &comment, &packet) > 0)
        ogg_stream_packetin(&stream, &packet);
    ok = ok && WritePages(stream, file, true) && (sound == nullptr || sound->WriteOtherHeaders(file));
    const int w = codedWidth, h = codedHeight;
    std::vector<uint8_t> y(size_t(w * h)), cb(size_t(w * h / 4)), cr(size_t(w * h / 4));
    for (int i = 0; ok && i < frames; ++i)
    {
        for (int row = 0; row < h; ++row)
            for (int column = 0; column < w; ++column)
            {
                // The callback sees picture coordinates, not frame coordinates: with pictureX 8,
                // column 8 is x 0. Padding outside the picture is studio-range black.
                const int px = column - extras.pictureX, py = row - extras.pictureY;
                const bool inside = px >= 0 && py >= 0 && px < width && py < height;
                const YCbCr c = inside ? colour(i, px, py) : YCbCr{16, 128, 128};
                y[size_t(row * w + column)] = c.y;
                // One chroma sample serves each 2x2 block and takes the colour of its top left
                // pixel. In a 64 wide frame, row 2, column 4 goes to index 1 * 32 + 2 = 34.
                if (row % 2 == 0 && column % 2 == 0)
                {
                    const size_t at = size_t(row / 2 * (w / 2) + column / 2);
                    cb[at] = c.cb;
                    cr[at] = c.cr;
                }
            }
        th_ycbcr_buffer buffer = {{w, h, w, y.data()}, {w / 2, h / 2, w / 2, cb.data()}, {w / 2, h / 2, w / 2, cr.data()}};
        ok = th_encode_ycbcr_in(encoder, buffer) == 0;
        while (ok && th_encode_packetout(encoder, i == frames - 1, &packet) > 0)
            ogg_stream_packetin(&stream, &packet);
        ok = ok && WritePages(stream, file, false);
        // The target is computed from the start each time, so rounding doesn't add up: 22050 Hz at
        // 12 fps gives 1837, then 3675 samples.
        if (sound != nullptr)
            ok = ok && sound->WriteUntil(long(extras.soundRate) * (i + 1) / fps, i == frames - 1, file);
    }
    ok = ok && WritePages(stream, file, true);
    th_comment_clear(&comment);
    ogg_stream_clear(&stream);
    th_encode_free(encoder);
    // fclose comes first so that the file is closed after a failure too; its result also reveals
    // buffered data that could not be written.
    return fclose(file) == 0 && ok;
}

// Here y grows upwards (62 is near the top), while rows in WritePaddedTestMovie grow downwards.
// The colours match that movie's quarters.
const PaddedTestMoviePlace kPaddedTestMoviePlaces[5] = {
    {28, 35, {255, 0, 0}, "top left of the middle"},  {36, 35, {0, 0, 255}, "top right of the middle"},
    {28, 27, {0, 255, 0}, "bottom left of the middle"}, {1, 62, {255, 0, 0}, "top left corner"},
    {62, 1, {255, 255, 255}, "bottom right corner"}};

// A 32x16 picture at (8, 8) in a 64x48 frame leaves 24 columns of padding on the right and 24 rows
// below. The quarters meet at even coordinates, so no chroma block mixes two colours.
bool WritePaddedTestMovie(const std::string& path)
{
    TheoraTestMovieExtras extras;
    extras.codedWidth = 64;
    extras.codedHeight = 48;
    extras.pictureX = extras.pictureY = 8;
    return WriteTheoraTestPicture(path, 32, 16, 10, 2, [](int, int x, int y) {
        return y < 8 ? (x < 16 ? kStudioRed : kStudioBlue) : (x < 16 ? kStudioGreen : kStudioWhite);
    }, extras);
}

namespace
{
bool MakeFolder(const std::string& path)
{
    // An existing path counts as success, so the tool can run again on the same folder.
    return mkdir(path.c_str(), 0755) == 0 || errno == EEXIST;
}
} // namespace

// Returns 2 for wrong usage, 1 at the first failure and 0 when all movies are written. Movies
// finished before a failure stay in place.
int WriteTheoraTestMovieFolder(int argc, char** argv, const char* tool, const std::vector<TheoraTestMovieFile>& movies)
{
    if (argc != 2)
    {
        fprintf(stderr, "usage: %s FOLDER\n", tool);
        return 2;
    }
    const std::string folder = argv[1];
    // Parents come before children, since mkdir makes one level at a time.
    if (!MakeFolder(folder) || !MakeFolder(folder + "/Movies") || !MakeFolder(folder + "/Wide") ||
        !MakeFolder(folder + "/Wide/Movies"))
    {
        fprintf(stderr, "%s: cannot make the folders of %s\n", tool, folder.c_str());
        return 1;
    }
    for (const TheoraTestMovieFile& movie : movies)
    {
        const std::string path = folder + "/" + movie.path;
        // The movie gets its final name only once it is complete, so a failed run leaves no
        // half-written file under that name.
        const std::string part = path + ".part";
        if (!WriteTheoraTestPicture(part, movie.width, movie.height, movie.fps, movie.frames, movie.colour, movie.extras) ||
            std::rename(part.c_str(), path.c_str()) != 0)
        {
            std::remove(part.c_str());
            fprintf(stderr, "%s: cannot write %s\n", tool, path.c_str());
            return 1;
        }
    }
    return 0;
}
