/*
 * Decodes PNG and JPEG bytes into pixels stored bottom row first, and encodes images back into
 * both formats. A decoder checks the leading bytes, lets the library read the header, tests the
 * declared size and only then asks the ImageDecodeTarget for a view to fill. An encoder first
 * blits the image into a layout the library takes, then collects the output in a byte buffer. In
 * both directions an outer function owns the library state and destroys it on success and failure
 * alike, while an inner function holds the setjmp and does the work. CreateErrorImage stands apart
 * and draws a small fixed picture.
 */
#include "Runtime/Graphics/Image/ImageConversion.h"

#include "Runtime/Utilities/LogAssert.h"

#include <csetjmp>
#include <cstdio>
#include <cstring>

#include <png.h>
#include <jpeglib.h>
#include <jerror.h>

// Both libraries report fatal errors through a callback that must not return;
// we leave with longjmp back to the function that called setjmp. To keep that
// well-defined in C++, each setjmp sits in a function whose locals are all
// trivially destructible, the library state lives in a struct owned by the
// caller (which frees it whatever happens), and the callbacks finish every
// C++ call before they jump.

namespace
{

const uint8_t kPNGSignature[8] = { 0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n' };

void ReportImageError(const char* prefix, const char* message)
{
    // The extra 128 characters leave room for the prefix; snprintf cuts anything longer.
    char text[JMSG_LENGTH_MAX + 128];
    std::snprintf(text, sizeof(text), "%s: %s", prefix, message);
    ErrorString(text);
}

void ReportImageTooLarge(unsigned width, unsigned height)
{
    char text[128];
    std::snprintf(text, sizeof(text), "Image of %u x %u pixels is over the image size limit", width, height);
    ErrorString(text);
}

// True when the target gave a usable view for the requested image.
bool IsUsableTarget(const ImageView& view, unsigned width, unsigned height, TextureFormat format)
{
    // A view larger than the image is accepted; the decoders then fill its lowest rows from the
    // left edge. A view with pixels has a positive size, so the casts to unsigned do not change
    // it.
    return view.HasPixels() && view.GetFormat() == format && (unsigned)view.GetWidth() >= width &&
           (unsigned)view.GetHeight() >= height;
}

void ReportTargetRefused(unsigned width, unsigned height)
{
    char text[128];
    std::snprintf(text, sizeof(text), "Could not allocate an image of %u x %u pixels", width, height);
    ErrorString(text);
}

// ---------------------------------------------------------------- PNG

struct PngErrorContext
{
    // Armed by the setjmp in ReadPNGImage or WritePNGImage, and valid only while that function is
    // still running.
    std::jmp_buf jump;
    const char* prefix;
};

void PngError(png_structp png, png_const_charp message)
{
    // The error pointer is the one given to the create call, the error member of a PngReader or
    // PngWriter, so one callback serves both directions.
    PngErrorContext* context = static_cast<PngErrorContext*>(png_get_error_ptr(png));
    ReportImageError(context->prefix, message);
    std::longjmp(context->jump, 1);
}

void PngWarning(png_structp, png_const_charp)
{
    // Warnings (unknown or damaged ancillary chunks) do not stop the image.
}

// Returning null when memory runs out lets libpng raise its own error, which ends in PngError like
// any other failure.
png_voidp PngMalloc(png_structp, png_alloc_size_t size)
{
    return AllocateWithLabel(size, 16, kMemImage, kAllocateOptionReturnNullIfOutOfMemory, __FILE__, __LINE__);
}

void PngFree(png_structp, png_voidp ptr)
{
    // The label has to be the one PngMalloc allocates with.
    FreeWithLabel(ptr, kMemImage);
}

// State of one PNG decode. It belongs to DecodePNG, so png, info and rows can still be released
// after a jump out of ReadPNGImage. The data pointer is borrowed, and offset never passes size.
struct PngReader
{
    PngErrorContext error;
    const uint8_t* data;
    size_t size;
    size_t offset;
    png_structp png;
    png_infop info;
    png_bytep* rows;
};

void PngReadFromMemory(png_structp png, png_bytep out, png_size_t length)
{
    PngReader* reader = static_cast<PngReader*>(png_get_io_ptr(png));
    // Comparing with the bytes left, instead of adding length to offset, cannot wrap around. With
    // size 100 and offset 90, a read of 10 succeeds and a read of 11 ends in png_error, which does
    // not return.
    if (length > reader->size - reader->offset)
        png_error(png, "unexpected end of data");
    std::memcpy(out, reader->data + reader->offset, length);
    reader->offset += length;
}

// Registers conversions that turn the file's colour type into four bytes per pixel, then has
// libpng write straight into the target's view. A failure after PrepareImage returns false with
// the view possibly filled in part.
bool ReadPNGImage(PngReader& reader, ImageDecodeTarget& target, bool compress)
{
    // Returns 0 when called directly; a jump from PngError comes back here with 1.
    if (setjmp(reader.error.jump))
        return false;

    png_structp png = reader.png;
    png_infop info = reader.info;
    png_set_read_fn(png, &reader, PngReadFromMemory);
    png_read_info(png, info);

    png_uint_32 width = 0, height = 0;
    int bitDepth = 0, colorType = 0, interlace = 0;
    png_get_IHDR(png, info, &width, &height, &bitDepth, &colorType, &interlace, nullptr, nullptr);
    // Comes before the image and the row table are allocated, so a header with a huge size costs
    // no pixel memory.
    if (!CheckedImageSize((int)width, (int)height))
    {
        ReportImageTooLarge(width, height);
        return false;
    }

    // These calls only register conversions. They have to precede png_read_update_info, which
    // works out the resulting row layout. 16-bit channels drop to 8 bits, and pixels packed
    // several to a byte get a byte each.
    png_set_strip_16(png);
    png_set_packing(png);
    if (colorType == PNG_COLOR_TYPE_PALETTE)
        png_set_palette_to_rgb(png);
    if (colorType == PNG_COLOR_TYPE_GRAY && bitDepth < 8)
        png_set_expand_gray_1_2_4_to_8(png);
    // Transparency kept beside the pixels, for palette entries or one key colour, becomes a real
    // alpha channel.
    if (png_get_valid(png, info, PNG_INFO_tRNS))
        png_set_tRNS_to_alpha(png);
    if (colorType == PNG_COLOR_TYPE_GRAY || colorType == PNG_COLOR_TYPE_GRAY_ALPHA)
        png_set_gray_to_rgb(png);
    // The filler takes the place alpha has in the output layout: first for
    // ARGB32, last for RGBA32.
    if (!compress)
        png_set_swap_alpha(png);
    // Only pixels without alpha receive the filler, and 0xFF makes them opaque.
    png_set_filler(png, 0xFF, compress ? PNG_FILLER_AFTER : PNG_FILLER_BEFORE);
    // A file without gamma information keeps its stored values.
    double fileGamma = 0.0;
    if (png_get_gAMA(png, info, &fileGamma))
        png_set_gamma(png, 2.0, fileGamma);
    // An interlaced file is read in several passes over the whole picture, which is why
    // png_read_image below gets a pointer to every row at once.
    png_set_interlace_handling(png);
    png_read_update_info(png, info);

    // Guards the writes into the view: libpng fills this many bytes per row, and the formats asked
    // for below hold four per pixel. A 10 pixel wide RGB file has 30 bytes per row in the file and
    // must show 40 here.
    if (png_get_rowbytes(png, info) != (size_t)width * 4)
        png_error(png, "unexpected row layout after conversion");

    const TextureFormat format = compress ? kTexFormatRGBA32 : kTexFormatARGB32;
    const ImageView view = target.PrepareImage((int)width, (int)height, format);
    if (!IsUsableTarget(view, width, height, format))
    {
        ReportTargetRefused(width, height);
        return false;
    }

    // Kept in the reader and not in a local, so that DecodePNG can free the table after an error
    // jump as well.
    reader.rows = static_cast<png_bytep*>(AllocateWithLabel(sizeof(png_bytep) * height, 16, kMemImageTemp,
                                                            kAllocateOptionReturnNullIfOutOfMemory, __FILE__, __LINE__));
    // png_error leaves through the setjmp above, so the loop below never sees a null table.
    if (reader.rows == nullptr)
        png_error(png, "out of memory");
    // The file stores the top row first; our images the bottom row.
    for (png_uint_32 i = 0; i < height; ++i)
        reader.rows[i] = view.GetRowPtr((int)(height - 1 - i));
    png_read_image(png, reader.rows);
    // Reads on to the end of the file, so data cut off after the last pixel still makes the decode
    // fail.
    png_read_end(png, nullptr);
    return true;
}

struct PngWriter
{
    // The writer belongs to EncodeImagePNG; buffer points at the byte array that function was
    // given and is not owned here.
    PngErrorContext error;
    dynamic_array<uint8_t>* buffer;
    png_structp png;
    png_infop info;
};

void PngWriteToBuffer(png_structp png, png_bytep data, png_size_t length)
{
    PngWriter* writer = static_cast<PngWriter*>(png_get_io_ptr(png));
    // libpng hands over the file in order, in pieces of varying length, so appending is enough.
    writer->buffer->insert(writer->buffer->end(), data, data + length);
}

// Has to be a real function although there is nothing to flush: given null, libpng may fall back
// to a flush that takes the io pointer for a stdio file.
void PngFlush(png_structp)
{
}

// The image layout must match colorType, RGB24 for RGB and RGBA32 for RGB with alpha, because
// libpng reads three or four bytes per pixel from each row.
bool WritePNGImage(PngWriter& writer, const ImageView& image, int colorType)
{
    if (setjmp(writer.error.jump))
        return false;

    png_structp png = writer.png;
    png_infop info = writer.info;
    png_set_write_fn(png, &writer, PngWriteToBuffer, PngFlush);
    png_set_compression_level(png, 1); // fast: screenshots are taken while playing
    const int height = image.GetHeight();
    png_set_IHDR(png, info, (png_uint_32)image.GetWidth(), (png_uint_32)height, 8, colorType, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    // PNG wants the top row first, which is the last stored one.
    for (int y = height - 1; y >= 0; --y)
        png_write_row(png, image.GetRowPtr(y));
    png_write_end(png, info);
    return true;
}

// ---------------------------------------------------------------- JPEG

struct JpegErrorManager
{
    jpeg_error_mgr manager; // first, so the library's pointer is ours
    std::jmp_buf jump;
    const char* prefix;
};

void JpegErrorExit(j_common_ptr info)
{
    // info->err points at the manager member; as the first member it has the address of the whole
    // struct, which makes the cast valid.
    JpegErrorManager* error = reinterpret_cast<JpegErrorManager*>(info->err);
    char message[JMSG_LENGTH_MAX];
    (*info->err->format_message)(info, message);
    ReportImageError(error->prefix, message);
    std::longjmp(error->jump, 1);
}

// A negative level marks a warning, such as damaged data libjpeg can work around; decoding goes on
// after it.
void JpegEmitMessage(j_common_ptr info, int level)
{
    // Warnings and trace output are counted, not printed.
    if (level < 0)
        info->err->num_warnings++;
}

void SetUpJpegErrors(JpegErrorManager& error, const char* prefix)
{
    // Fills in the library's default handlers, so the two replacements have to come after it.
    jpeg_std_error(&error.manager);
    error.manager.error_exit = JpegErrorExit;
    error.manager.emit_message = JpegEmitMessage;
    error.prefix = prefix;
}

// Source over the bytes in memory. Running out of data is an error: a
// truncated file must not decode into a half-grey picture that looks fine.
void JpegInitSource(j_decompress_ptr)
{
}

boolean JpegFillInput(j_decompress_ptr info)
{
    // The whole file is in the buffer from the start, so a request for more means the data has
    // ended. ERREXIT does not return; the return below only satisfies the signature.
    ERREXIT(info, JERR_INPUT_EOF);
    return FALSE;
}

void JpegSkipInput(j_decompress_ptr info, long count)
{
    if (count <= 0)
        return;
    jpeg_source_mgr* source = info->src;
    // With 50 bytes left, a skip of 60 is an error; without this test bytes_in_buffer would wrap
    // to a huge count.
    if ((size_t)count > source->bytes_in_buffer)
        ERREXIT(info, JERR_INPUT_EOF);
    source->next_input_byte += count;
    source->bytes_in_buffer -= (size_t)count;
}

void JpegTermSource(j_decompress_ptr)
{
}

// info points into error and source, so the struct must stay at one address while the library uses
// it.
struct JpegReader
{
    jpeg_decompress_struct info;
    JpegErrorManager error;
    jpeg_source_mgr source;
};

// Reads one scanline at a time into a library buffer and widens it into the view as RGB24, or as
// RGBA32 when compress is set. DecodeJPEG destroys info afterwards, whichever way this returns.
bool ReadJPEGImage(JpegReader& reader, const uint8_t* bytes, size_t count, ImageDecodeTarget& target, bool compress)
{
    if (setjmp(reader.error.jump))
        return false;

    jpeg_decompress_struct& info = reader.info;
    // Clears the struct except for a few fields such as err, which is why err is set before this
    // call and src after it.
    jpeg_create_decompress(&info);
    reader.source.next_input_byte = bytes;
    reader.source.bytes_in_buffer = count;
    reader.source.init_source = JpegInitSource;
    reader.source.fill_input_buffer = JpegFillInput;
    reader.source.skip_input_data = JpegSkipInput;
    reader.source.resync_to_restart = jpeg_resync_to_restart;
    reader.source.term_source = JpegTermSource;
    info.src = &reader.source;

    // TRUE makes a file that holds only tables and no picture an error.
    jpeg_read_header(&info, TRUE);
    if (!CheckedImageSize((int)info.image_width, (int)info.image_height))
    {
        ReportImageTooLarge(info.image_width, info.image_height);
        return false;
    }
    // Gives the output component count without starting the decoder, so a four-component file is
    // turned away before jpeg_start_decompress sets up its working memory.
    jpeg_calc_output_dimensions(&info);
    if (info.output_components != 3 && info.output_components != 1)
    {
        char message[64];
        std::snprintf(message, sizeof(message), "%d colour components are not supported", info.output_components);
        ReportImageError("Could not decode JPEG", message);
        return false;
    }
    jpeg_start_decompress(&info);

    const unsigned width = info.output_width;
    const unsigned height = info.output_height;
    const int components = info.output_components;
    // Repeats the test on the output size, since that is what the scanline and the image are
    // allocated from.
    if (!CheckedImageSize((int)width, (int)height))
    {
        ReportImageTooLarge(width, height);
        return false;
    }
    const JDIMENSION rowStride = width * (JDIMENSION)components; // below 2^27 x 3: no overflow
    // The buffer comes from the library's own pool and goes with jpeg_destroy_decompress, so an
    // error jump leaves nothing to free here.
    JSAMPARRAY scanline = (*info.mem->alloc_sarray)((j_common_ptr)&info, JPOOL_IMAGE, rowStride, 1);

    const TextureFormat format = compress ? kTexFormatRGBA32 : kTexFormatRGB24;
    const ImageView view = target.PrepareImage((int)width, (int)height, format);
    if (!IsUsableTarget(view, width, height, format))
    {
        ReportTargetRefused(width, height);
        return false;
    }

    const int outBytes = compress ? 4 : 3;
    while (info.output_scanline < height)
    {
        // Taken before the read, which advances output_scanline. For a height of 4, scanline 0
        // lands in stored row 3 and scanline 3 in row 0.
        const unsigned row = info.output_scanline;
        jpeg_read_scanlines(&info, scanline, 1);
        const JSAMPLE* in = scanline[0];
        uint8_t* out = view.GetRowPtr((int)(height - 1 - row));
        for (unsigned x = 0; x < width; ++x, out += outBytes)
        {
            if (components == 3)
            {
                out[0] = in[0];
                out[1] = in[1];
                out[2] = in[2];
                in += 3;
            }
            else
            {
                // A grey file has one sample per pixel, repeated for red, green and blue.
                out[0] = out[1] = out[2] = in[0];
                in += 1;
            }
            if (compress)
                out[3] = 255;
        }
    }
    // Reads up to the end marker, so a file that stops short of it fails even though its rows are
    // already in the view.
    jpeg_finish_decompress(&info);
    return true;
}

// Destination that appends to a byte buffer.
struct JpegDestination
{
    jpeg_destination_mgr manager; // first, so the library's pointer is ours
    dynamic_array<uint8_t>* buffer;
};

// Runs inside jpeg_start_compress. From here until JpegTermDestination the buffer's size is its
// room, not the number of bytes written.
void JpegInitDestination(j_compress_ptr info)
{
    JpegDestination* destination = reinterpret_cast<JpegDestination*>(info->dest);
    destination->buffer->resize_uninitialized(4096);
    destination->manager.next_output_byte = destination->buffer->data();
    destination->manager.free_in_buffer = destination->buffer->size();
}

boolean JpegEmptyOutput(j_compress_ptr info)
{
    // Called when the whole buffer is full.
    JpegDestination* destination = reinterpret_cast<JpegDestination*>(info->dest);
    // Doubles the room: a full 4096 byte buffer grows to 8192 with writing resumed at offset 4096
    // and 4096 bytes free. The write pointer is taken anew because resizing may move the block.
    const size_t used = destination->buffer->size();
    destination->buffer->resize_uninitialized(used * 2);
    destination->manager.next_output_byte = destination->buffer->data() + used;
    destination->manager.free_in_buffer = used;
    return TRUE;
}

void JpegTermDestination(j_compress_ptr info)
{
    JpegDestination* destination = reinterpret_cast<JpegDestination*>(info->dest);
    // Trims the unused tail: 8192 bytes with 3000 free leave 5192. This runs from
    // jpeg_finish_compress; after an error EncodeImageJPEG clears the buffer instead.
    destination->buffer->resize_uninitialized(destination->buffer->size() - destination->manager.free_in_buffer);
}

struct JpegWriter
{
    jpeg_compress_struct info;
    JpegErrorManager error;
    JpegDestination destination;
};

// Expects an RGB24 view, as three bytes per pixel are read from each row.
bool WriteJPEGImage(JpegWriter& writer, const ImageView& rgb, int quality)
{
    if (setjmp(writer.error.jump))
        return false;

    jpeg_compress_struct& info = writer.info;
    jpeg_create_compress(&info);
    writer.destination.manager.init_destination = JpegInitDestination;
    writer.destination.manager.empty_output_buffer = JpegEmptyOutput;
    writer.destination.manager.term_destination = JpegTermDestination;
    info.dest = &writer.destination.manager;

    info.image_width = (JDIMENSION)rgb.GetWidth();
    info.image_height = (JDIMENSION)rgb.GetHeight();
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    // Derives its settings from in_color_space, so the input description must be complete by now,
    // and the quality has to be set afterwards or it would be overwritten.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    jpeg_start_compress(&info, TRUE);
    const int height = rgb.GetHeight();
    while ((int)info.next_scanline < height)
    {
        // next_scanline counts from the top and is advanced by the write below, so the first row
        // sent is the stored row height - 1.
        JSAMPROW row = rgb.GetRowPtr(height - 1 - (int)info.next_scanline);
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    return true;
}

} // namespace

bool IsPNGData(const void* bytes, size_t count)
{
    // The count is tested before memcmp, so short data gives false without reading past its end.
    return bytes != nullptr && count >= 8 && std::memcmp(bytes, kPNGSignature, 8) == 0;
}

bool IsJPEGData(const void* bytes, size_t count)
{
    const uint8_t* b = static_cast<const uint8_t*>(bytes);
    return b != nullptr && count >= 3 && b[0] == 0xFF && b[1] == 0xD8 && b[2] == 0xFF;
}

// Leaves buffer empty on every failure, including one after part of the file was already written.
bool EncodeImagePNG(const ImageView& image, dynamic_array<uint8_t>& buffer)
{
    buffer.clear();
    if (!image.HasPixels() || !IsBlittableImageFormat(image.GetFormat()))
        return false;

    const bool rgb = image.GetFormat() == kTexFormatRGB24 || image.GetFormat() == kTexFormatRGB565;
    Image converted(image.GetWidth(), image.GetHeight(), rgb ? kTexFormatRGB24 : kTexFormatRGBA32);
    if (!converted.HasPixels())
        return false;
    // The result needs no test: both views have pixels and both formats are blittable by this
    // point.
    BlitImage(converted, image, kImageBlitCopy);

    buffer.reserve(4096);
    // Zeroed so that info is null if its creation is never reached or fails.
    PngWriter writer = {};
    writer.error.prefix = "Could not encode PNG";
    writer.buffer = &buffer;
    writer.png = png_create_write_struct_2(PNG_LIBPNG_VER_STRING, &writer.error, PngError, PngWarning, nullptr, PngMalloc, PngFree);
    if (writer.png == nullptr)
        return false;
    writer.info = png_create_info_struct(writer.png);
    const bool ok = writer.info != nullptr &&
                    WritePNGImage(writer, converted, rgb ? PNG_COLOR_TYPE_RGB : PNG_COLOR_TYPE_RGB_ALPHA);
    png_destroy_write_struct(&writer.png, &writer.info);
    if (!ok)
        buffer.clear();
    return ok && !buffer.empty();
}

bool EncodeImagePNGToString(const ImageView& image, std::string& buffer)
{
    dynamic_array<uint8_t> bytes(kMemImageTemp);
    buffer.clear();
    if (!EncodeImagePNG(image, bytes))
        return false;
    buffer.assign(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    return true;
}

// Alpha is dropped, not blended with a background, so an Alpha8 image comes out all white.
bool EncodeImageJPEG(const ImageView& image, int quality, dynamic_array<uint8_t>& buffer)
{
    buffer.clear();
    if (!image.HasPixels() || !IsBlittableImageFormat(image.GetFormat()))
        return false;
    Image rgb(image.GetWidth(), image.GetHeight(), kTexFormatRGB24);
    if (!rgb.HasPixels())
        return false;
    BlitImage(rgb, image, kImageBlitCopy);

    JpegWriter writer;
    // With info zeroed, jpeg_destroy_compress finds no memory manager to release if creation fails
    // early.
    std::memset(&writer, 0, sizeof(writer));
    SetUpJpegErrors(writer.error, "Could not encode JPEG");
    writer.info.err = &writer.error.manager;
    writer.destination.buffer = &buffer;
    // Quality is held to 1..100: 0 becomes 1 and 150 becomes 100.
    const bool ok = WriteJPEGImage(writer, rgb, quality < 1 ? 1 : (quality > 100 ? 100 : quality));
    jpeg_destroy_compress(&writer.info);
    if (!ok)
        buffer.clear();
    return ok;
}

bool DecodePNG(const void* bytes, size_t count, ImageDecodeTarget& target, bool compress)
{
    if (!IsPNGData(bytes, count))
        return false;

    PngReader reader = {};
    reader.error.prefix = "Could not decode PNG";
    reader.data = static_cast<const uint8_t*>(bytes);
    reader.size = count;
    reader.png = png_create_read_struct_2(PNG_LIBPNG_VER_STRING, &reader.error, PngError, PngWarning, nullptr, PngMalloc, PngFree);
    if (reader.png == nullptr)
        return false;
    reader.info = png_create_info_struct(reader.png);
    const bool ok = reader.info != nullptr && ReadPNGImage(reader, target, compress);
    png_destroy_read_struct(&reader.png, &reader.info, nullptr);
    // The row table was allocated here and not by libpng, so destroying the read struct does not
    // release it.
    FreeWithLabel(reader.rows, kMemImageTemp);
    return ok;
}

bool DecodeJPEG(const void* bytes, size_t count, ImageDecodeTarget& target, bool compress)
{
    if (!IsJPEGData(bytes, count))
        return false;

    JpegReader reader;
    std::memset(&reader, 0, sizeof(reader));
    SetUpJpegErrors(reader.error, "Could not decode JPEG");
    // Must be in place before ReadJPEGImage creates the decompressor, which reports its errors
    // through it.
    reader.info.err = &reader.error.manager;
    const bool ok = ReadJPEGImage(reader, static_cast<const uint8_t*>(bytes), count, target, compress);
    jpeg_destroy_decompress(&reader.info);
    return ok;
}

// Chooses the decoder by the leading bytes alone. Data of another kind returns false with no
// report and the target untouched.
bool DecodeMemoryImage(const void* bytes, size_t count, ImageDecodeTarget& target, bool compress)
{
    if (IsJPEGData(bytes, count))
        return DecodeJPEG(bytes, count, target, compress);
    if (IsPNGData(bytes, count))
        return DecodePNG(bytes, count, target, compress);
    return false;
}

bool CreateErrorImage(Image& image)
{
    if (!image.Allocate(kErrorImageSize, kErrorImageSize, kTexFormatRGB24))
        return false;
    // Red columns [first, last] of the question mark in each stored row
    // (row 0 is the bottom); -1 marks a row without red.
    static const int kRed[kErrorImageSize][4] = {
        { 3, 4, -1, -1 }, { 3, 4, -1, -1 }, { -1, -1, -1, -1 }, { 3, 4, -1, -1 },
        { 4, 5, -1, -1 }, { 1, 2, 5, 6 },   { 1, 2, 5, 6 },     { 2, 5, -1, -1 },
    };
    for (int y = 0; y < kErrorImageSize; ++y)
    {
        uint8_t* row = image.GetRowPtr(y);
        // Starts from white; clearing green and blue below leaves red. For the table row { 1, 2,
        // 5, 6 } that colours columns 1, 2, 5 and 6.
        std::memset(row, 255, kErrorImageSize * 3);
        // span < 4 is tested first, so a row using both ranges ends without reading past the table
        // row.
        for (int span = 0; span < 4 && kRed[y][span] >= 0; span += 2)
        {
            for (int x = kRed[y][span]; x <= kRed[y][span + 1]; ++x)
            {
                row[x * 3 + 1] = 0;
                row[x * 3 + 2] = 0;
            }
        }
    }
    return true;
}
