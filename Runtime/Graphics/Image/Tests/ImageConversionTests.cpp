/*
 * Checks PNG and JPEG encoding and decoding from both ends: files made by the encoders are decoded
 * again, and files written directly with libpng and libjpeg are decoded to pixels worked out by
 * hand. Small helpers produce the files, and decode targets receive the pixels, count the requests
 * or add row padding. Further tests cut, patch or corrupt valid files and look at the result, the
 * log, the number of pixel requests and, for PNG, the memory counters. File rows run top first
 * while image rows run bottom first, so expected pixels list the last file row first.
 */
#include "Runtime/Graphics/Image/ImageConversion.h"

#include "Runtime/Utilities/Tests/LogCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include <png.h>
#include <jpeglib.h>
#include <zlib.h>

namespace
{

typedef std::vector<uint8_t> Bytes;

// ------------------------------------------------------------ test files

// Writes a PNG with libpng directly, rows given top first as the file stores
// them, so the decoder is checked against files it did not write itself.
struct PngLayout
{
    // The test cases fill these fields by position, so their order matters. The fields after rows
    // may be left out, and the chunks they describe are then not written.
    int width, height, bitDepth, colorType;
    std::vector<Bytes> rows;          // packed file rows, top first
    std::vector<png_color> palette;
    // May be shorter than the palette; the entries it does not reach are opaque.
    Bytes transparency;               // tRNS alpha for palette entries
    double gamma = 0.0;               // written as gAMA when positive
    bool interlaced = false;
};

void AppendToBytes(png_structp png, png_bytep data, png_size_t length)
{
    // libpng delivers the file in many pieces, so each one is appended to the vector that was
    // registered as its I/O pointer.
    Bytes* out = static_cast<Bytes*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

Bytes WriteTestPNG(const PngLayout& layout)
{
    // Everything with a destructor exists before setjmp, so a libpng error
    // jumping back skips none.
    Bytes out;
    // The pointers refer to the rows inside layout, without copying pixels. The cast is needed
    // because libpng takes non-const row pointers, although writing leaves the rows unchanged.
    std::vector<png_bytep> rows;
    for (const Bytes& row : layout.rows)
        rows.push_back(const_cast<png_bytep>(row.data()));
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // Returns 0 when first called. A libpng error in the calls below lands here again with a
    // non-zero value.
    if (setjmp(png_jmpbuf(png)))
    {
        png_destroy_write_struct(&png, &info);
        ADD_FAILURE() << "test PNG could not be written";
        // Drops what was already written, so the caller gets an empty file rather than half of
        // one.
        out.clear();
        return out;
    }
    png_set_write_fn(png, &out, AppendToBytes, nullptr);
    png_set_IHDR(png, info, layout.width, layout.height, layout.bitDepth, layout.colorType,
                 layout.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (!layout.palette.empty())
        png_set_PLTE(png, info, layout.palette.data(), (int)layout.palette.size());
    if (!layout.transparency.empty())
        png_set_tRNS(png, info, layout.transparency.data(), (int)layout.transparency.size(), nullptr);
    if (layout.gamma > 0.0)
        png_set_gAMA(png, info, layout.gamma);
    // Writes the header and the chunks set so far, so the palette, transparency and gamma must be
    // set before this call.
    png_write_info(png, info);
    // Takes whole rows even for an interlaced file: libpng splits them into the Adam7 passes
    // itself.
    png_write_image(png, rows.data());
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return out;
}

// Reads a PNG back as raw file rows (top first) through libpng's simple API.
bool ReadRawPNG(const Bytes& file, png_image& image, Bytes& pixels)
{
    // The simple API expects a cleared structure with its version set before reading begins.
    std::memset(&image, 0, sizeof(image));
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, file.data(), file.size()))
        return false;
    // The size follows from the format found in the header. That format is left alone, so the
    // pixels come back without conversion to another colour type.
    pixels.resize(PNG_IMAGE_SIZE(image));
    // A row stride of 0 means rows without padding. This call also frees the reader's state,
    // whether it succeeds or not.
    return png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr) != 0;
}

// A one-component JPEG written with libjpeg directly.
Bytes WriteGreyJPEG(int width, int height, uint8_t value)
{
    jpeg_compress_struct info;
    jpeg_error_mgr error;
    // The error handler has to be in place before the compressor is created, since creation can
    // already report errors through it. The standard handler ends the process on a fatal error, so
    // nothing is checked below.
    info.err = jpeg_std_error(&error);
    jpeg_create_compress(&info);
    // A null buffer makes libjpeg allocate the output itself and grow it as needed; it is released
    // with free below.
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = width;
    info.image_height = height;
    info.input_components = 1;
    // Must be set before jpeg_set_defaults, which picks the colour space of the file from it.
    info.in_color_space = JCS_GRAYSCALE;
    jpeg_set_defaults(&info);
    // At quality 100 the quantisation steps are 1, so a flat image survives exactly: a value of 77
    // gives the coefficient (77 - 128) * 8 = -408, which decodes to 77 again. Tests that compare
    // grey pixels for equality depend on this.
    jpeg_set_quality(&info, 100, TRUE);
    jpeg_start_compress(&info, TRUE);
    Bytes row(width, value);
    while (info.next_scanline < info.image_height)
    {
        JSAMPROW rowPtr = row.data();
        jpeg_write_scanlines(&info, &rowPtr, 1);
    }
    // Writes the remaining data and settles the final buffer and size, so the copy has to come
    // after it.
    jpeg_finish_compress(&info);
    Bytes out(buffer, buffer + size);
    jpeg_destroy_compress(&info);
    std::free(buffer);
    return out;
}

Bytes ToBytes(const dynamic_array<uint8_t>& array) { return Bytes(array.begin(), array.end()); }

// A target that records whether it was asked for pixels.
class CountingTarget : public ImageDecodeTarget
{
public:
    explicit CountingTarget(bool refuse = false) : m_Refuse(refuse) {}
    ImageView PrepareImage(int width, int height, TextureFormat format) override
    {
        // Counted before the refusal, so a refused request counts too. A count of 0 means the
        // decode failed before asking for pixels.
        ++calls;
        if (m_Refuse)
            return ImageView();
        image.Allocate(width, height, format);
        return image;
    }
    int calls = 0;
    Image image;

private:
    bool m_Refuse;
};

Image MakeImage(int width, int height, TextureFormat format, const Bytes& pixels)
{
    Image image(width, height, format);
    // Copies in one block, so it relies on image rows without padding, and on pixels not being
    // longer than the image.
    std::memcpy(image.GetImageData(), pixels.data(), pixels.size());
    return image;
}

Bytes Pixels(const ImageView& image)
{
    Bytes out;
    // Goes row by row and takes just width x pixel size bytes, so padding at the end of a row
    // never enters a comparison.
    for (int y = 0; y < image.GetHeight(); ++y)
        out.insert(out.end(), image.GetRowPtr(y), image.GetRowPtr(y) + image.GetWidth() * GetBytesFromTextureFormat(image.GetFormat()));
    return out;
}

// 3x2 RGBA32, row 0 (bottom) first, every byte distinct.
const Bytes k3x2RGBA = { 1,  2,  3,  4,  50, 60, 70, 80,  255, 0, 128, 0,
                         9, 10, 11, 12, 200, 201, 202, 203, 17, 34, 51, 68 };

Bytes EncodedPNG3x2()
{
    dynamic_array<uint8_t> buffer;
    EXPECT_TRUE(EncodeImagePNG(MakeImage(3, 2, kTexFormatRGBA32, k3x2RGBA), buffer));
    return ToBytes(buffer);
}

Bytes EncodedJPEG(int width, int height)
{
    Image image(width, height, kTexFormatRGB24);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
        {
            uint8_t* p = image.GetRowPtr(y) + x * 3;
            // Red rises from left to right and green from bottom to top, both from 0 to 255. The
            // max keeps a one-pixel side from dividing by zero. At width 16 red grows by 255 / 15
            // = 17 per column.
            p[0] = (uint8_t)(x * 255 / std::max(1, width - 1));
            p[1] = (uint8_t)(y * 255 / std::max(1, height - 1));
            p[2] = 96;
        }
    dynamic_array<uint8_t> buffer;
    EXPECT_TRUE(EncodeImageJPEG(image, 95, buffer));
    return ToBytes(buffer);
}

// ------------------------------------------------------------ PNG

TEST(ImageConversionTests, PNGRoundTripOf3x2IsExact)
{
    const Bytes file = EncodedPNG3x2();
    ASSERT_TRUE(IsPNGData(file.data(), file.size()));

    Image rgba;
    ImageDecodeToImage toRGBA(rgba);
    // With compress the result has the layout of the source, so the bytes compare directly. The
    // pixel 255, 0, 128 with alpha 0 also shows that colour under full transparency is kept.
    ASSERT_TRUE(DecodePNG(file.data(), file.size(), toRGBA, true));
    EXPECT_EQ(kTexFormatRGBA32, rgba.GetFormat());
    EXPECT_EQ(k3x2RGBA, Pixels(rgba));

    // The texture path: ARGB32 with the same channels.
    Image argb;
    ImageDecodeToImage toARGB(argb);
    ASSERT_TRUE(DecodePNG(file.data(), file.size(), toARGB, false));
    EXPECT_EQ(kTexFormatARGB32, argb.GetFormat());
    Image expected = MakeImage(3, 2, kTexFormatRGBA32, k3x2RGBA);
    ASSERT_TRUE(expected.Reformat(3, 2, kTexFormatARGB32, kImageBlitCopy));
    EXPECT_EQ(Pixels(expected), Pixels(argb));
}

TEST(ImageConversionTests, RGB24EncodesAsRGBWithTheTopRowFirst)
{
    const Bytes pixels = { 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18 };
    dynamic_array<uint8_t> buffer;
    ASSERT_TRUE(EncodeImagePNG(MakeImage(3, 2, kTexFormatRGB24, pixels), buffer));
    const Bytes file = ToBytes(buffer);
    // The offset is 8 bytes of signature, 4 of length, 4 of chunk type, 8 of width and height and
    // 1 of bit depth: 25.
    EXPECT_EQ(PNG_COLOR_TYPE_RGB, file[25]); // IHDR colour type byte

    png_image raw;
    Bytes rows;
    ASSERT_TRUE(ReadRawPNG(file, raw, rows));
    EXPECT_EQ(PNG_FORMAT_RGB, raw.format);
    // The image's second row, 10 to 18, is its top one and therefore comes first in the file.
    const Bytes topFirst = { 10, 11, 12, 13, 14, 15, 16, 17, 18, 1, 2, 3, 4, 5, 6, 7, 8, 9 };
    EXPECT_EQ(topFirst, rows);

    std::string text;
    ASSERT_TRUE(EncodeImagePNGToString(MakeImage(3, 2, kTexFormatRGB24, pixels), text));
    EXPECT_EQ(file, Bytes(text.begin(), text.end()));
}

TEST(ImageConversionTests, EncodeRefusesImagesWithoutIntegerPixels)
{
    dynamic_array<uint8_t> buffer;
    EXPECT_FALSE(EncodeImagePNG(ImageView(), buffer));
    float pixel[4] = {};
    EXPECT_FALSE(EncodeImagePNG(ImageView(1, 1, 16, kTexFormatARGBFloat, pixel), buffer));
    // A refused image must not leave a partial file behind.
    EXPECT_TRUE(buffer.empty());
}

// Every PNG colour type the decoder expands, against ARGB32 pixels (bottom row first).
struct PngCase
{
    // The layout lists its rows top first and expectedARGB lists them bottom first, so cases with
    // several rows appear in opposite order in the two.
    const char* name;
    PngLayout layout;
    Bytes expectedARGB;
};

std::vector<PngCase> PngCases()
{
    std::vector<PngCase> cases;
    cases.push_back({ "grey 8", { 2, 2, 8, PNG_COLOR_TYPE_GRAY, { { 0, 200 }, { 7, 255 } } },
                      { 255, 7, 7, 7, 255, 255, 255, 255, 255, 0, 0, 0, 255, 200, 200, 200 } });
    // 0xA0 is 1010 0000 in binary; its upper four bits are the pixels white, black, white, black,
    // and the rest pads the byte.
    cases.push_back({ "grey 1", { 4, 1, 1, PNG_COLOR_TYPE_GRAY, { { 0xA0 } } },
                      { 255, 255, 255, 255, 255, 0, 0, 0, 255, 255, 255, 255, 255, 0, 0, 0 } });
    cases.push_back({ "grey 16", { 2, 1, 16, PNG_COLOR_TYPE_GRAY, { { 0xAB, 0xCD, 0x12, 0x34 } } },
                      { 255, 0xAB, 0xAB, 0xAB, 255, 0x12, 0x12, 0x12 } });
    cases.push_back({ "grey alpha", { 1, 1, 8, PNG_COLOR_TYPE_GRAY_ALPHA, { { 100, 50 } } }, { 50, 100, 100, 100 } });
    // 16-bit samples are big-endian and keep their high byte. 0x01FF must give 0x01; rounding to
    // the nearest 8-bit value would give 2.
    cases.push_back({ "rgb 16", { 1, 1, 16, PNG_COLOR_TYPE_RGB, { { 0xAB, 0xCD, 0x01, 0xFF, 0x80, 0x00 } } }, { 255, 0xAB, 0x01, 0x80 } });
    cases.push_back({ "rgba 16", { 1, 1, 16, PNG_COLOR_TYPE_RGB_ALPHA, { { 1, 2, 3, 4, 5, 6, 7, 8 } } }, { 7, 1, 3, 5 } });
    {
        PngLayout palette = { 3, 1, 8, PNG_COLOR_TYPE_PALETTE, { { 2, 0, 1 } } };
        palette.palette = { { 10, 20, 30 }, { 40, 50, 60 }, { 70, 80, 90 } };
        palette.transparency = { 128 }; // entry 0 half transparent, the rest opaque
        // The indices 2, 0, 1 look up the third, first and second colour, and the pixel with index
        // 0 gets the alpha of 128.
        cases.push_back({ "palette 8 with tRNS", palette, { 255, 70, 80, 90, 128, 10, 20, 30, 255, 40, 50, 60 } });
    }
    {
        // Two indices share a byte, the left one in the high half: 0x10, 0x20 reads as 1, 0, 2,
        // and the last four bits are padding.
        PngLayout palette = { 3, 1, 4, PNG_COLOR_TYPE_PALETTE, { { 0x10, 0x20 } } };
        palette.palette = { { 1, 2, 3 }, { 4, 5, 6 }, { 7, 8, 9 } };
        cases.push_back({ "palette 4", palette, { 255, 4, 5, 6, 255, 1, 2, 3, 255, 7, 8, 9 } });
    }
    {
        PngLayout interlaced = { 3, 3, 8, PNG_COLOR_TYPE_RGB, { { 1, 2, 3, 4, 5, 6, 7, 8, 9 }, { 10, 11, 12, 13, 14, 15, 16, 17, 18 }, { 19, 20, 21, 22, 23, 24, 25, 26, 27 } } };
        // At 3x3 the second and third of the seven passes hold no pixels, and the other five bring
        // 1, 1, 2, 2 and 3. The decoder has to cope with empty passes and combine the rest.
        interlaced.interlaced = true;
        cases.push_back({ "rgb interlaced", interlaced,
                          { 255, 19, 20, 21, 255, 22, 23, 24, 255, 25, 26, 27, 255, 10, 11, 12, 255, 13, 14, 15,
                            255, 16, 17, 18, 255, 1, 2, 3, 255, 4, 5, 6, 255, 7, 8, 9 } });
    }
    {
        // File gamma 0.5 against screen gamma 2.0 is the identity.
        PngLayout gamma = { 2, 1, 8, PNG_COLOR_TYPE_RGB, { { 0, 64, 255, 10, 20, 30 } } };
        gamma.gamma = 0.5;
        cases.push_back({ "gamma identity", gamma, { 255, 0, 64, 255, 255, 10, 20, 30 } });
    }
    return cases;
}

TEST(ImageConversionTests, PNGColourTypesDecodeToExpectedPixels)
{
    for (const PngCase& c : PngCases())
    {
        const Bytes file = WriteTestPNG(c.layout);
        Image image;
        ImageDecodeToImage target(image);
        // Stops the whole test at the first case that does not decode, since the checks below need
        // an image. The name tells which case it was.
        ASSERT_TRUE(DecodePNG(file.data(), file.size(), target, false)) << c.name;
        EXPECT_EQ(c.layout.width, image.GetWidth()) << c.name;
        EXPECT_EQ(c.layout.height, image.GetHeight()) << c.name;
        EXPECT_EQ(c.expectedARGB, Pixels(image)) << c.name;
    }
}

TEST(ImageConversionTests, PNGGammaChunkIsApplied)
{
    // A linear file (gamma 1.0) shown at screen gamma 2.0 brightens mid values.
    PngLayout layout = { 1, 1, 8, PNG_COLOR_TYPE_GRAY, { { 64 } } };
    layout.gamma = 1.0;
    const Bytes file = WriteTestPNG(layout);
    Image image;
    ImageDecodeToImage target(image);
    ASSERT_TRUE(DecodePNG(file.data(), file.size(), target, false));
    // Index 1 is red, because ARGB32 stores alpha first. The exact value is 127.75, hence the
    // tolerance of 1.
    EXPECT_NEAR(128, image.GetImageData()[1], 1); // sqrt(64 / 255) x 255
    // Gamma applies to the colours and must leave the filled-in alpha alone.
    EXPECT_EQ(255, image.GetImageData()[0]);
}

TEST(ImageConversionTests, RGBPNGForCompressionHasAlphaLast)
{
    PngLayout layout = { 1, 1, 8, PNG_COLOR_TYPE_RGB, { { 10, 20, 30 } } };
    const Bytes file = WriteTestPNG(layout);
    Image image;
    ImageDecodeToImage target(image);
    ASSERT_TRUE(DecodePNG(file.data(), file.size(), target, true));
    EXPECT_EQ(kTexFormatRGBA32, image.GetFormat());
    EXPECT_EQ(Bytes({ 10, 20, 30, 255 }), Pixels(image));
}

// The parameter is the number of bytes kept from the start of the file.
class TruncatedPNG : public ::testing::TestWithParam<size_t> {};

TEST_P(TruncatedPNG, FailsWithAReportAndFreesLibraryMemory)
{
    const Bytes file = EncodedPNG3x2();
    // At least the last byte is always cut, even when the parameter exceeds the file size.
    const size_t cut = std::min(GetParam(), file.size() - 1);
    // Read after the file has been encoded, when the image used for encoding is already gone, so
    // the comparison below sees just the decode.
    const size_t imageBlocks = GetMemoryManager().GetAllocationCount(kMemImage);
    LogCapture log;
    CountingTarget target;
    EXPECT_FALSE(DecodePNG(file.data(), cut, target, false));
    EXPECT_GE(log.Count(kError), 1u);
    // Whatever the target kept is its own; everything libpng took is back.
    EXPECT_EQ(imageBlocks + (target.image.HasPixels() ? 1 : 0), GetMemoryManager().GetAllocationCount(kMemImage));
    EXPECT_EQ(0u, GetMemoryManager().GetAllocationCount(kMemImageTemp));
}

// 8 keeps the signature alone, 12 and 20 end inside the header chunk, and 33 (8 + 25) ends right
// after it. 10000 loses one byte of the end chunk, so a decode must read the file to its end to
// notice.
INSTANTIATE_TEST_SUITE_P(Cuts, TruncatedPNG, ::testing::Values(8, 12, 20, 33, 40, 60, 10000));

TEST(ImageConversionTests, PNGWithBadChecksumFails)
{
    Bytes file = EncodedPNG3x2();
    // The header chunk's data ends at 8 + 4 + 4 + 13 = 29, where its four checksum bytes begin.
    file[29] ^= 0xFF; // inside the IHDR checksum
    LogCapture log;
    CountingTarget target;
    EXPECT_FALSE(DecodePNG(file.data(), file.size(), target, false));
    EXPECT_EQ(1u, log.Count(kError));
    // The header is rejected before its size is used, so no pixels are requested.
    EXPECT_EQ(0, target.calls);
}

Bytes PNGHeaderOnly(uint32_t width, uint32_t height)
{
    Bytes file = { 0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R' };
    const uint8_t fields[13] = { (uint8_t)(width >> 24), (uint8_t)(width >> 16), (uint8_t)(width >> 8), (uint8_t)width,
                                 (uint8_t)(height >> 24), (uint8_t)(height >> 16), (uint8_t)(height >> 8), (uint8_t)height,
                                 8, 6, 0, 0, 0 };
    // After the big-endian width and height come bit depth 8, colour type 6 (RGBA) and zeros for
    // compression, filter and no interlacing.
    file.insert(file.end(), fields, fields + 13);
    // A PNG checksum covers the chunk type and data but not the length: 4 + 13 = 17 bytes starting
    // at offset 12. It has to be right, or the file would fail on the checksum and never reach the
    // size check.
    const uLong crc = crc32(crc32(0, nullptr, 0), file.data() + 12, 17);
    const uint8_t crcBytes[4] = { (uint8_t)(crc >> 24), (uint8_t)(crc >> 16), (uint8_t)(crc >> 8), (uint8_t)crc };
    file.insert(file.end(), crcBytes, crcBytes + 4);
    // The header of the first data chunk ends the file's info part.
    const uint8_t idat[8] = { 0, 0, 0, 16, 'I', 'D', 'A', 'T' };
    // Announces 16 bytes of data that do not follow, which is enough for a reader that stops at
    // the first data chunk.
    file.insert(file.end(), idat, idat + 8);
    return file;
}

TEST(ImageConversionTests, HugeDeclaredPNGIsRefusedBeforeAllocating)
{
    const Bytes file = PNGHeaderOnly(100000, 100000);
    LogCapture log;
    CountingTarget target;
    EXPECT_FALSE(DecodePNG(file.data(), file.size(), target, false));
    // As RGBA the image would need 100000 x 100000 x 4 bytes, 40 billion, so the refusal must come
    // before the target is asked.
    EXPECT_EQ(0, target.calls);
    EXPECT_TRUE(log.Contains("Image of 100000 x 100000 pixels is over the image size limit"));
}

TEST(ImageConversionTests, RefusedTargetFailsTheDecode)
{
    const Bytes file = EncodedPNG3x2();
    LogCapture log;
    CountingTarget refusing(true);
    EXPECT_FALSE(DecodePNG(file.data(), file.size(), refusing, false));
    EXPECT_EQ(1, refusing.calls);
    EXPECT_TRUE(log.Contains("Could not allocate an image of 3 x 2 pixels"));

    const Bytes jpeg = EncodedJPEG(4, 4);
    EXPECT_FALSE(DecodeJPEG(jpeg.data(), jpeg.size(), refusing, false));
    // The target is shared with the PNG part above, so 2 means one request from each decoder and
    // no second try after a refusal.
    EXPECT_EQ(2, refusing.calls);
}

// ------------------------------------------------------------ JPEG

TEST(ImageConversionTests, JPEGRoundTripIsWithinTolerance)
{
    const int width = 16, height = 8;
    const Bytes file = EncodedJPEG(width, height);
    ASSERT_TRUE(IsJPEGData(file.data(), file.size()));
    Image image;
    ImageDecodeToImage target(image);
    ASSERT_TRUE(DecodeJPEG(file.data(), file.size(), target, false));
    ASSERT_EQ(kTexFormatRGB24, image.GetFormat());
    ASSERT_EQ(width, image.GetWidth());
    ASSERT_EQ(height, image.GetHeight());
    int worst = 0, total = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
        {
            const uint8_t* p = image.GetRowPtr(y) + x * 3;
            // Repeats the integer formula of EncodedJPEG; the two must change together.
            const int expected[3] = { x * 255 / (width - 1), y * 255 / (height - 1), 96 };
            for (int ch = 0; ch < 3; ++ch)
            {
                worst = std::max(worst, std::abs(p[ch] - expected[ch]));
                total += std::abs(p[ch] - expected[ch]);
            }
        }
    // Chroma subsampling blurs the steep red ramp a little; on average the
    // picture is close.
    EXPECT_LE(worst, 24);
    // The division drops the remainder: with 16 x 8 x 3 = 384 samples, a total of up to 1919 still
    // passes.
    EXPECT_LE(total / (width * height * 3), 4);
}

TEST(ImageConversionTests, GreyJPEGLoadsAsRGB)
{
    const Bytes file = WriteGreyJPEG(1, 1, 77);
    Image image;
    ImageDecodeToImage target(image);
    ASSERT_TRUE(DecodeJPEG(file.data(), file.size(), target, false));
    EXPECT_EQ(kTexFormatRGB24, image.GetFormat());
    EXPECT_EQ(Bytes({ 77, 77, 77 }), Pixels(image));

    // The same file with compress: the grey value fills all three colour channels and alpha
    // becomes 255.
    Image forCompression;
    ImageDecodeToImage rgbaTarget(forCompression);
    ASSERT_TRUE(DecodeJPEG(file.data(), file.size(), rgbaTarget, true));
    EXPECT_EQ(kTexFormatRGBA32, forCompression.GetFormat());
    EXPECT_EQ(Bytes({ 77, 77, 77, 255 }), Pixels(forCompression));
}

class TruncatedJPEG : public ::testing::TestWithParam<size_t> {};

TEST_P(TruncatedJPEG, FailsWithAReport)
{
    const Bytes file = EncodedJPEG(16, 16);
    // A cut beyond the file becomes a file without its last two bytes, the end-of-image marker, so
    // even complete picture data without that marker has to fail.
    const size_t cut = GetParam() < file.size() ? GetParam() : file.size() - 2;
    LogCapture log;
    CountingTarget target;
    EXPECT_FALSE(DecodeJPEG(file.data(), cut, target, false));
    // Exactly one report is expected, so a failure must not be logged both by the library
    // callbacks and by the decoder.
    EXPECT_EQ(1u, log.Count(kError));
}

INSTANTIATE_TEST_SUITE_P(Cuts, TruncatedJPEG, ::testing::Values(3, 10, 100, 300, 100000));

TEST(ImageConversionTests, HugeDeclaredJPEGIsRefusedBeforeAllocating)
{
    Bytes file = EncodedJPEG(8, 8);
    // Patch the frame header (FF C0, length, precision, height, width).
    size_t sof = 0;
    // Starts behind the two-byte start marker, which leaves 0 free to mean not found. The bound
    // keeps offset i + 8, the last byte patched below, inside the file.
    for (size_t i = 2; i + 8 < file.size(); ++i)
        if (file[i] == 0xFF && file[i + 1] == 0xC0)
        {
            sof = i;
            break;
        }
    ASSERT_NE(0u, sof);
    // Marker, length and precision take 5 bytes, so height is at 5 and 6 and width at 7 and 8,
    // high byte first. 0xEA60 is 60000, below libjpeg's own limit of 65500, so the refusal has to
    // come from the image limit. A JPEG header has no checksum to correct.
    file[sof + 5] = 0xEA; file[sof + 6] = 0x60; // 60000
    file[sof + 7] = 0xEA; file[sof + 8] = 0x60;
    LogCapture log;
    CountingTarget target;
    EXPECT_FALSE(DecodeJPEG(file.data(), file.size(), target, false));
    EXPECT_EQ(0, target.calls);
    EXPECT_TRUE(log.Contains("Image of 60000 x 60000 pixels is over the image size limit"));
}

// ------------------------------------------------------------ any image

TEST(ImageConversionTests, BytesThatAreNeitherPNGNorJPEGFailQuietly)
{
    const Bytes png = EncodedPNG3x2();
    const std::vector<Bytes> inputs = {
        {},
        { 'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd' },
        Bytes(png.begin(), png.begin() + 7),     // PNG signature cut short
        { 0xFF, 0xD8 },                          // JPEG start without a marker
        { 'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0 },
    };
    for (const Bytes& input : inputs)
    {
        // A new capture and target for each input, so one input's messages or requests cannot be
        // mistaken for another's.
        LogCapture log;
        CountingTarget target;
        EXPECT_FALSE(DecodeMemoryImage(input.data(), input.size(), target, false));
        EXPECT_EQ(0, target.calls);
        EXPECT_EQ(0u, log.Size());
    }
    CountingTarget target;
    // A null pointer must fail even when the count claims that there are bytes.
    EXPECT_FALSE(DecodeMemoryImage(nullptr, 100, target, false));
}

TEST(ImageConversionTests, MemoryImageDecodesBothKinds)
{
    const Bytes png = EncodedPNG3x2();
    const Bytes jpeg = EncodedJPEG(4, 2);
    Image fromPNG, fromJPEG;
    ImageDecodeToImage pngTarget(fromPNG), jpegTarget(fromJPEG);
    EXPECT_TRUE(DecodeMemoryImage(png.data(), png.size(), pngTarget, false));
    // The format tells which decoder ran: without compress, PNG gives ARGB32 and JPEG gives RGB24.
    EXPECT_EQ(kTexFormatARGB32, fromPNG.GetFormat());
    EXPECT_TRUE(DecodeMemoryImage(jpeg.data(), jpeg.size(), jpegTarget, false));
    EXPECT_EQ(kTexFormatRGB24, fromJPEG.GetFormat());
    EXPECT_EQ(4, fromJPEG.GetWidth());
}

// A target that hands out the lower-left corner of a larger image, as a
// texture with padded rows would.
class PaddedTarget : public ImageDecodeTarget
{
public:
    ImageView PrepareImage(int width, int height, TextureFormat format) override
    {
        // For a 3x2 RGBA32 image the backing is 8x5: a picture row fills 12 bytes, but the next
        // row starts at least 32 bytes later.
        backing.Allocate(width + 5, height + 3, format);
        // The filler marks what the decoder must not touch: the columns to the right and the rows
        // above.
        std::memset(backing.GetImageData(), 0xEE, backing.GetRowBytes() * backing.GetHeight());
        return SubImageView(backing, 0, 0, width, height);
    }
    // Owned by the target, because the returned view points into it while the decoder writes.
    Image backing;
};

TEST(ImageConversionTests, DecodersHonourTheTargetRowPitch)
{
    const Bytes png = EncodedPNG3x2();
    PaddedTarget target;
    ASSERT_TRUE(DecodePNG(png.data(), png.size(), target, true));
    // Walks the whole backing, not just the picture, so a write into the padding is found as well.
    for (int y = 0; y < target.backing.GetHeight(); ++y)
        for (int x = 0; x < target.backing.GetWidth(); ++x)
        {
            const uint8_t* p = target.backing.GetRowPtr(y) + x * 4;
            if (x < 3 && y < 2)
                EXPECT_EQ(0, std::memcmp(&k3x2RGBA[(y * 3 + x) * 4], p, 4)) << x << "," << y;
            else
                EXPECT_EQ(0xEE, p[0]) << x << "," << y;
        }

    const Bytes jpeg = WriteGreyJPEG(2, 2, 200);
    PaddedTarget jpegTarget;
    ASSERT_TRUE(DecodeJPEG(jpeg.data(), jpeg.size(), jpegTarget, false));
    // A row of two RGB24 pixels takes bytes 0 to 5. Byte 5 is the last one decoded, byte 6 the
    // first of the padding, and row 2 lies above the picture.
    EXPECT_EQ(200, jpegTarget.backing.GetRowPtr(1)[5]);
    EXPECT_EQ(0xEE, jpegTarget.backing.GetRowPtr(1)[6]);
    EXPECT_EQ(0xEE, jpegTarget.backing.GetRowPtr(2)[0]);
}

TEST(ImageConversionTests, CorruptedFilesNeverCrash)
{
    // Flipped bytes all over valid files: each decode either succeeds with
    // the declared size or fails; nothing reads or writes out of bounds
    // (the sanitizer build checks that).
    const Bytes files[2] = { EncodedPNG3x2(), EncodedJPEG(24, 16) };
    LogCapture log;
    for (const Bytes& file : files)
    {
        for (size_t i = 0; i < 400; ++i)
        {
            Bytes corrupt = file;
            // 7919 is prime, so unless the file size is a multiple of it, the steps visit each
            // offset once before repeating. The damage thus spreads over headers, tables and pixel
            // data.
            const size_t at = (i * 7919) % corrupt.size();
            // Bit 4 is always in the mask, so the byte really changes. For i = 1 the mask is 0x02
            // | 0x10 = 0x12.
            corrupt[at] ^= (uint8_t)(1u << (i % 8)) | 0x10;
            // Created anew for each flip, so pixels from an earlier success cannot satisfy the
            // check below.
            CountingTarget target;
            // Odd rounds decode with compress, so both output layouts meet damaged input.
            const bool decoded = DecodeMemoryImage(corrupt.data(), corrupt.size(), target, (i & 1) != 0);
            EXPECT_TRUE(!decoded || target.image.HasPixels()) << "flip at " << at;
        }
    }
}

TEST(ImageConversionTests, ErrorImageIsAWhite8x8WithARedQuestionMark)
{
    Image image;
    ASSERT_TRUE(CreateErrorImage(image));
    EXPECT_EQ(kTexFormatRGB24, image.GetFormat());
    EXPECT_EQ(8, image.GetWidth());
    EXPECT_EQ(8, image.GetHeight());
    // Rows from the bottom; 'X' is red.
    const char* const rows[8] = { "...XX...", "...XX...", "........", "...XX...",
                                  "....XX..", ".XX..XX.", ".XX..XX.", "..XXXX.." };
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
        {
            const uint8_t* p = image.GetRowPtr(y) + x * 3;
            const bool red = rows[y][x] == 'X';
            // Red is 255 in white and in red pixels alike, so green and blue alone tell the
            // question mark from its background.
            EXPECT_EQ(255, p[0]);
            EXPECT_EQ(red ? 0 : 255, p[1]) << x << "," << y;
            EXPECT_EQ(red ? 0 : 255, p[2]) << x << "," << y;
        }
}

} // namespace
