#include "Tools/DataBuilder/Importers.h"

#include "Runtime/Utilities/LogAssert.h"

#include <cctype>
#include <mutex>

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
    {"clip", &ImportClip, kClipImportSettings},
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

namespace
{
thread_local ImportMessages* tMessages = nullptr;
std::mutex gHookLock;
ReportMessageHook gPreviousHook = nullptr;
int gHookUsers = 0;

bool KeepImportMessage(const LogEntry& entry);
} // namespace

namespace
{
bool KeepImportMessage(const LogEntry& entry)
{
    if (tMessages != nullptr)
    {
        tMessages->Keep(entry.message);
        return true;
    }
    return gPreviousHook != nullptr && gPreviousHook(entry);
}
} // namespace

ImportMessages::ImportMessages() : m_Outer(tMessages)
{
    tMessages = this;
    std::lock_guard<std::mutex> lock(gHookLock);
    if (gHookUsers++ == 0)
        gPreviousHook = SetReportMessageHook(&KeepImportMessage);
}

ImportMessages::~ImportMessages()
{
    tMessages = m_Outer;
    std::lock_guard<std::mutex> lock(gHookLock);
    if (--gHookUsers == 0)
        SetReportMessageHook(gPreviousHook);
}

std::string ImportMessages::Reason() const
{
    return m_Messages.empty() ? std::string() : ": " + m_Messages.front();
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
