// Text files: shader sources become shaders, other text or bytes text assets.

#include "Tools/DataBuilder/Importers.h"

#include "Runtime/Utilities/File.h"

namespace DataBuilder
{
const char* const kTextImportSettings[] = {nullptr};

namespace
{
bool ImportText(const ImportRequest& request, const char* className, ImportedAsset& out, BuildError& error)
{
    std::string text;
    if (!ReadStringFromFile(&text, request.path, kMaxDescriptionBytes))
        return ImportFail(request, ImportSetting(request, "import"), "the file \"" + request.path + "\" cannot be read", error);
    out.className = className;
    out.fields.Set("m_Name", Value::String(request.assetName));
    out.fields.Set("m_Script", Value::Bytes(std::vector<UInt8>(text.begin(), text.end())));
    return true;
}
} // namespace

// A shader's own name is the one its text declares; the asset keeps the
// description's name.
bool ImportShader(const ImportRequest& request, ImportedAsset& out, BuildError& error)
{
    return ImportText(request, "Shader", out, error);
}

bool ImportTextAsset(const ImportRequest& request, ImportedAsset& out, BuildError& error)
{
    return ImportText(request, "TextAsset", out, error);
}
} // namespace DataBuilder
