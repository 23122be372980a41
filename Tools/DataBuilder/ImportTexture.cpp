// PNG and JPEG files become 2D textures: decoded by the engine's own image
// code, a JPEG turned upright by its EXIF orientation, converted to the asked
// format and given their mip chain.
//
// Settings: "format" ("RGBA32" (default), "ARGB32", "RGB24", "RGB565",
// "ARGB4444", "Alpha8"), "mipmaps" (default true), "filter" ("point",
// "bilinear" (default), "trilinear"), "wrap" ("repeat" (default), "clamp"),
// "aniso" (1 to 9, default 1), "readable" (default false).
//
// An image wider or taller than kMaxTextureSide is refused: the devices the
// game is made for draw nothing of such a texture.

#include "Tools/DataBuilder/Importers.h"
#include "Tools/DataBuilder/JpegOrientation.h"

#include "Runtime/Graphics/Image/ImageConversion.h"
#include "Runtime/GfxDevice/Types/TextureFormat.h"
#include "Runtime/GfxDevice/TextureSettings.h"
#include "Runtime/Utilities/File.h"

#include <cstring>

namespace DataBuilder
{
// The atlas and font rows of the importer table use this list too, so a key added here is accepted
// for those file types as well.
const char* const kTextureImportSettings[] = {"format", "mipmaps", "filter", "wrap", "aniso", "readable", nullptr};
// The limit itself passes: a side of 4096 is accepted, 4097 is refused.
const int kMaxTextureSide = 4096;

namespace
{
// ImportChoice compares these names exactly, case included, and lists them in this order when a
// setting matches none.
const NamedValue kFormats[] = {{"RGBA32", kTexFormatRGBA32}, {"ARGB32", kTexFormatARGB32}, {"RGB24", kTexFormatRGB24},
                               {"RGB565", kTexFormatRGB565}, {"ARGB4444", kTexFormatARGB4444}, {"Alpha8", kTexFormatAlpha8}};
const NamedValue kFilters[] = {{"point", kTexFilterNearest}, {"bilinear", kTexFilterBilinear}, {"trilinear", kTexFilterTrilinear}};
const NamedValue kWraps[] = {{"repeat", kTexWrapRepeat}, {"clamp", kTexWrapClamp}};
} // namespace

// The bytes decide the decoder, not the extension, so a PNG named ".jpg" still loads. The reason
// goes into problem without a place in the description, which the caller adds through ImportFail.
bool DecodeImageFile(const std::string& path, Image& decoded, std::string& problem)
{
    std::string bytes;
    if (!ReadStringFromFile(&bytes, path))
    {
        problem = "the file \"" + path + "\" cannot be read";
        return false;
    }
    ImageDecodeToImage target(decoded);
    const bool isPNG = IsPNGData(bytes.data(), bytes.size());
    const bool isJPEG = !isPNG && IsJPEGData(bytes.data(), bytes.size());
    // Has to exist before a decoder runs, since it keeps just what this thread reports during its
    // lifetime; Reason() below then ends the error with the first such message.
    ImportMessages messages;
    // Data with neither signature fails here without reaching a decoder. A damaged JPEG is called
    // "not a readable JPEG", anything else "not a readable PNG or JPEG".
    if ((!isPNG && !isJPEG) || !(isPNG ? DecodePNG(bytes.data(), bytes.size(), target, false)
                                       : DecodeJPEG(bytes.data(), bytes.size(), target, false)))
    {
        problem = "the file \"" + path + "\" is not a " + (isJPEG ? "readable JPEG" : "readable PNG or JPEG") + " image" +
                  messages.Reason();
        return false;
    }
    // A camera's picture stands as its EXIF orientation says.
    if (isJPEG && !OrientImage(decoded, ReadJpegOrientation(bytes)))
    {
        problem = "the file \"" + path + "\" cannot be turned upright as its EXIF orientation asks";
        return false;
    }
    return true;
}

bool ImportTexture(const ImportRequest& request, ImportedAsset& out, BuildError& error)
{
    Image decoded;
    std::string problem;
    if (!DecodeImageFile(request.path, decoded, problem))
        return ImportFail(request, ImportSetting(request, "import"), problem, error);
    return TextureFromImage(request, decoded, out, error);
}

// All settings and the size are checked before any pixel is converted, and out is first written
// after the conversion succeeds, so a false return leaves it untouched.
bool TextureFromImage(const ImportRequest& request, const ImageView& decoded, ImportedAsset& out, BuildError& error)
{
    // These defaults stand for absent settings, because ImportChoice and ImportFlag leave the
    // variable alone when the key is missing.
    int format = kTexFormatRGBA32, filter = kTexFilterBilinear, wrap = kTexWrapRepeat, aniso = 1;
    bool mipmaps = true, readable = false;
    if (!ImportChoice(request, "format", kFormats, format, error) || !ImportChoice(request, "filter", kFilters, filter, error) ||
        !ImportChoice(request, "wrap", kWraps, wrap, error) || !ImportFlag(request, "mipmaps", mipmaps, error) ||
        !ImportFlag(request, "readable", readable, error))
        return false;
    if (const Value* given = ImportSetting(request, "aniso"))
    {
        // The kind is tested first, so the value is read as an integer only when it is one; a
        // string such as "4" is refused.
        if (given->GetKind() != Value::kInteger || given->AsInteger() < 0 || given->AsInteger() > 9)
            return ImportFail(request, given, "\"aniso\" must be an integer from 0 to 9", error);
        aniso = int(given->AsInteger());
    }

    const int width = decoded.GetWidth(), height = decoded.GetHeight();
    // Comes before the size computation, which is done in int: 4096 x 4096 at four bytes a pixel
    // is 67,108,864 bytes, and a full mip chain adds about a third, so the total still fits.
    if (width > kMaxTextureSide || height > kMaxTextureSide)
        return ImportFail(request, ImportSetting(request, "import"),
                          "the file \"" + request.path + "\" is " + std::to_string(width) + " x " + std::to_string(height) +
                              " pixels: a texture is at most " + std::to_string(kMaxTextureSide) + " x " +
                              std::to_string(kMaxTextureSide),
                          error);
    const int surface = ComputeTextureSurfaceSize(width, height, format, 1);
    // With mipmaps one buffer holds the whole chain, otherwise just the full-size image.
    const int total = mipmaps ? ComputeTextureSizeWithMips(width, height, format) : surface;
    std::vector<UInt8> pixels(size_t(total), 0);
    // A view onto the start of pixels that owns no memory, so the vector must not be resized while
    // it is in use.
    ImageView level0(width, height, TextureRowBytes(width, format), TextureFormat(format), pixels.data());
    if (!BlitImage(level0, decoded, kImageBlitCopy))
        return ImportFail(request, ImportSetting(request, "import"), "the image cannot be converted to the asked format", error);
    // Runs after the blit because the smaller levels are made from level 0, which must already be
    // in the asked format.
    if (mipmaps)
        BuildMipChainByBlits(pixels.data(), width, height, 1, GetBytesFromTextureFormat(format), TextureFormat(format));

    out.className = "Texture2D";
    Value& f = out.fields;
    f.Set("m_Name", Value::String(request.assetName));
    f.Set("m_Width", Value::Integer(width));
    f.Set("m_Height", Value::Integer(height));
    // The byte count of "image data", smaller levels included.
    f.Set("m_CompleteImageSize", Value::Integer(total));
    f.Set("m_TextureFormat", Value::Integer(format));
    f.Set("m_MipMap", Value::Bool(mipmaps));
    f.Set("m_IsReadable", Value::Bool(readable));
    f.Set("m_ImageCount", Value::Integer(1));
    f.Set("m_TextureDimension", Value::Integer(2));
    Value settings = Value::Object();
    settings.Set("m_FilterMode", Value::Integer(filter));
    settings.Set("m_Aniso", Value::Integer(aniso));
    settings.Set("m_WrapMode", Value::Integer(wrap));
    f.Set("m_TextureSettings", settings);
    // Moving avoids copying the pixels and gives the vector up, so nothing may read it after this.
    f.Set("image data", Value::Bytes(std::move(pixels)));
    return true;
}
} // namespace DataBuilder
