#pragma once

// Media files beside a description become assets through the importer of
// their file type. An importer reads the file and gives the asset's class
// and its fields, as a description would give them; the builder then writes
// the asset like any other. Adding a file type is one importer function in a
// file of its own and one line of the table in Importers.cpp.

#include "Tools/DataBuilder/Description.h"

#include <map>
#include <string>
#include <vector>

class Image;
class ImageView;

namespace DataBuilder
{
struct ImportRequest
{
    std::string path;          // the media file, ready to open
    std::string assetName;     // the asset's name in the description
    const Value* settings;     // the asset's description: "import" and the importer's own keys
    // The build's warnings by what they are about: a file imported twice
    // (as an asset and a component) is warned of once. Null: none kept.
    std::map<std::string, std::string>* warnings = nullptr;
};

struct ImportedAsset
{
    std::string className;     // a class of the registry
    Value fields = Value::Object();
};

// False with the error set (its place is the description's; the message
// names the file).
typedef bool (*ImportFunction)(const ImportRequest& request, ImportedAsset& out, BuildError& error);
// The fields of a component of the class (a component key: "SpriteAtlas")
// that a file gives, as a description would give them; false with the
// error set (for instance when the file gives no component of that class).
typedef bool (*ComponentImportFunction)(const ImportRequest& request, const std::string& componentClass, Value& fields,
                                        BuildError& error);

struct Importer
{
    const char* extension;     // lower case, without the dot
    ImportFunction import;
    // The description keys the importer reads besides "import" (null
    // terminated); any other key is refused.
    const char* const* settings;
    // Components with {"import": file} take their fields from it; null when
    // the file type gives none.
    ComponentImportFunction importComponent = nullptr;
};

// The importer of a file type by its extension (any case); null when none.
const Importer* FindImporter(const std::string& extension);

// The importers (each in a file of its own).
bool ImportTexture(const ImportRequest& request, ImportedAsset& out, BuildError& error);
bool ImportMesh(const ImportRequest& request, ImportedAsset& out, BuildError& error);
bool ImportShader(const ImportRequest& request, ImportedAsset& out, BuildError& error);
bool ImportTextAsset(const ImportRequest& request, ImportedAsset& out, BuildError& error);
bool ImportClip(const ImportRequest& request, ImportedAsset& out, BuildError& error);
bool ImportSound(const ImportRequest& request, ImportedAsset& out, BuildError& error);
// A model file's animation (the mesh importer's "animation" setting).
bool ImportModelAnimation(const ImportRequest& request, ImportedAsset& out, BuildError& error);
extern const char* const kTextureImportSettings[];
// The largest side of a texture the builder makes (pixels).
extern const int kMaxTextureSide;
extern const char* const kMeshImportSettings[];
extern const char* const kTextImportSettings[];
extern const char* const kClipImportSettings[];
extern const char* const kSoundImportSettings[];
// Sprite atlases (".atlas" descriptions: a folder of images packed at build
// time, or one image with a list of rectangles) and bitmap fonts (".font"
// descriptions: a TrueType file rendered at build time): the image as a
// Texture2D asset, the rest as the fields of the kit's SpriteAtlas or
// BitmapFont component.
bool ImportAtlas(const ImportRequest& request, ImportedAsset& out, BuildError& error);
bool ImportAtlasComponent(const ImportRequest& request, const std::string& componentClass, Value& fields, BuildError& error);
bool ImportFont(const ImportRequest& request, ImportedAsset& out, BuildError& error);
bool ImportFontComponent(const ImportRequest& request, const std::string& componentClass, Value& fields, BuildError& error);

// An image file (PNG or JPEG) decoded; false with the reason.
bool DecodeImageFile(const std::string& path, Image& decoded, std::string& problem);
// A Texture2D asset of the image, with the texture settings of the request
// ("format", "mipmaps", "filter", "wrap", "aniso", "readable").
bool TextureFromImage(const ImportRequest& request, const ImageView& image, ImportedAsset& out, BuildError& error);
// A path as a description gives it, relative to the description's folder
// unless it is absolute.
std::string JoinFolder(const std::string& folder, const std::string& path);
// The paths of the files below a folder, relative to it, sorted, folders
// walked in (names starting with "." are left out).
void ListFolderFiles(const std::string& folder, std::vector<std::string>& out);

// While it lives, the engine's messages reported on this thread (a decoder's
// complaint) are kept instead of printed, so that the importer's one error
// can tell them.
class ImportMessages
{
public:
    ImportMessages();
    ~ImportMessages();
    // ": " and the first message kept, or empty.
    std::string Reason() const;
    void Keep(const std::string& message) { m_Messages.push_back(message); }

private:
    std::vector<std::string> m_Messages;
    ImportMessages* m_Outer;
};

// Helpers for importers: a setting's value, and the error naming the
// setting's place.
const Value* ImportSetting(const ImportRequest& request, const char* key);
bool ImportFail(const ImportRequest& request, const Value* at, const std::string& message, BuildError& error);

// A setting given by name from a list (kept when absent), and a true/false
// setting (kept when absent); false with the error set for anything else.
struct NamedValue
{
    const char* name;
    int value;
};
bool ImportChoice(const ImportRequest& request, const char* key, const NamedValue* choices, size_t count, int& value,
                  BuildError& error);
template<size_t N>
bool ImportChoice(const ImportRequest& request, const char* key, const NamedValue (&choices)[N], int& value,
                  BuildError& error)
{
    return ImportChoice(request, key, choices, N, value, error);
}
bool ImportFlag(const ImportRequest& request, const char* key, bool& value, BuildError& error);

// Helpers for meshes (ImportMesh.cpp has the layout): a bounding box's value
// from its corners, and the vertex block of one interleaved stream of the
// channels' data in channel order.
Value MeshBoundsValue(const float low[3], const float high[3]);
Value MeshVertexDataValue(UInt32 channelMask, size_t vertexCount, std::vector<UInt8> data);

// Helpers for clip importers: one key of a float (1), vector (3) or rotation
// (4) curve.
struct ClipKey
{
    float time = 0.0f;
    float value[4] = {0, 0, 0, 0};
    float in[4] = {0, 0, 0, 0};
    float out[4] = {0, 0, 0, 0};
    bool slopesGiven = false;
};
// Fills the slopes of the keys not given theirs, by mode: "smooth" (from the
// neighbours), "linear", "flat" or "step".
void ComputeClipSlopes(const std::string& mode, int count, std::vector<ClipKey>& keys);
// The curve record of the keys, as the clip's fields hold it.
Value ClipCurveRecord(const std::vector<ClipKey>& keys, int count);
// A wrap mode by name (default, once, clamp, loop, pingPong, clampForever)
// or number; false for anything else, which kClipWrapModes explains.
bool ReadClipWrapMode(const Value& value, int& mode);
extern const char* const kClipWrapModes;
} // namespace DataBuilder
