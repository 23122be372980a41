#include "Tools/DataBuilder/Importers.h"

#include <cctype>

namespace DataBuilder
{
namespace
{
// The importer table: one line per file type.
const Importer kImporters[] = {
    {"png", &ImportTexture, kTextureImportSettings},
    {"jpg", &ImportTexture, kTextureImportSettings},
    {"jpeg", &ImportTexture, kTextureImportSettings},
    {"obj", &ImportMesh, kMeshImportSettings},
    {"gltf", &ImportMesh, kMeshImportSettings},
    {"glb", &ImportMesh, kMeshImportSettings},
    {"shader", &ImportShader, kTextImportSettings},
    {"txt", &ImportTextAsset, kTextImportSettings},
    {"bytes", &ImportTextAsset, kTextImportSettings},
};
} // namespace

const Importer* FindImporter(const std::string& extension)
{
    std::string lower = extension;
    for (char& c : lower)
        c = char(std::tolower((unsigned char)c));
    for (const Importer& importer : kImporters)
        if (lower == importer.extension)
            return &importer;
    return nullptr;
}

const Value* ImportSetting(const ImportRequest& request, const char* key)
{
    return request.settings != nullptr ? request.settings->Find(key) : nullptr;
}

bool ImportFail(const ImportRequest& request, const Value* at, const std::string& message, BuildError& error)
{
    const Value* place = at != nullptr ? at : request.settings;
    return error.Fail(place != nullptr ? place->place : SourcePlace(), message);
}
} // namespace DataBuilder
