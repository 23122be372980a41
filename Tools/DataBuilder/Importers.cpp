/*
 * Picks the importer for a file's extension and gives importers their common tools: checked
 * settings, errors tied to a place in the description, folder listing and capture of engine
 * messages. Setting helpers leave the caller's variable alone when a key is absent, so callers put
 * the default in first. Message capture combines one process-wide hook, counted under a lock, with
 * a per-thread pointer to the innermost ImportMessages, so captures on different threads stay
 * apart.
 */
#include "Tools/DataBuilder/Importers.h"

#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/PathNameUtility.h"

#include <algorithm>
#include <cctype>
#include <dirent.h>
#include <mutex>
#include <sys/stat.h>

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
    {"wav", &ImportSound, kSoundImportSettings},
    {"aif", &ImportSound, kSoundImportSettings},
    {"aiff", &ImportSound, kSoundImportSettings},
    {"ogg", &ImportSound, kSoundImportSettings},
    {"oga", &ImportSound, kSoundImportSettings},
    {"mp3", &ImportSound, kSoundImportSettings},
    {"atlas", &ImportAtlas, kTextureImportSettings, &ImportAtlasComponent},
    {"font", &ImportFont, kTextureImportSettings, &ImportFontComponent},
};
} // namespace

std::string JoinFolder(const std::string& folder, const std::string& path)
{
    return !path.empty() && path[0] == '/' ? path : AppendPathName(folder, path);
}

namespace
{
// The recursion keeps folder fixed and lengthens relative, so the paths stay relative to the
// starting folder. A folder that cannot be opened adds nothing and raises no error.
void ListFiles(const std::string& folder, const std::string& relative, std::vector<std::string>& out)
{
    DIR* directory = opendir(AppendPathName(folder, relative).c_str());
    if (directory == nullptr)
        return;
    // Names are gathered and the directory closed before descending, so deep trees do not hold a
    // handle open per level.
    std::vector<std::string> names;
    // The dot test also drops "." and "..", which would otherwise send the recursion round in
    // circles.
    while (dirent* entry = readdir(directory))
        if (entry->d_name[0] != '.')
            names.push_back(entry->d_name);
    closedir(directory);
    // readdir promises no order. Sorting is per folder, so with a folder "a" beside "a.png",
    // "a/x.png" comes before "a.png", though plain string order would reverse them.
    std::sort(names.begin(), names.end());
    for (const std::string& name : names)
    {
        std::string path = relative.empty() ? name : relative + "/" + name;
        struct stat info;
        // stat follows links: a link to a folder is walked, and one with no target is skipped.
        if (stat(AppendPathName(folder, path).c_str(), &info) != 0)
            continue;
        if (S_ISDIR(info.st_mode))
            ListFiles(folder, path, out);
        else
            out.push_back(path);
    }
}
} // namespace

void ListFolderFiles(const std::string& folder, std::vector<std::string>& out)
{
    ListFiles(folder, "", out);
}

const Importer* FindImporter(const std::string& extension)
{
    std::string lower = extension;
    // The cast matters because tolower is undefined for negative values, which a plain char may
    // hold.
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
// Messages from a thread with no ImportMessages alive go on to the hook that was installed before.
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

// The previous innermost object is saved before being replaced. Only the first user installs the
// hook; a second installation would record KeepImportMessage as its own predecessor, and it would
// call itself without end.
ImportMessages::ImportMessages() : m_Outer(tMessages)
{
    tMessages = this;
    std::lock_guard<std::mutex> lock(gHookLock);
    if (gHookUsers++ == 0)
        gPreviousHook = SetReportMessageHook(&KeepImportMessage);
}

// Objects on one thread must end in reverse order of creation, or tMessages would point at a dead
// one. The last user on any thread restores the earlier hook.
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
    // Without a setting to point at, the error falls back to the asset's description, then to an
    // empty place.
    const Value* place = at != nullptr ? at : request.settings;
    return error.Fail(place != nullptr ? place->place : SourcePlace(), message);
}

bool ImportChoice(const ImportRequest& request, const char* key, const NamedValue* choices, size_t count, int& value,
                  BuildError& error)
{
    const Value* given = ImportSetting(request, key);
    if (given == nullptr)
        return true;
    std::string known;
    for (size_t i = 0; i < count; ++i)
    {
        // A value that is not a string matches nothing and ends in the same error. "filter":
        // "linear" gives: "filter" must be one of "point", "bilinear", "trilinear".
        if (given->IsString() && given->AsString() == choices[i].name)
        {
            value = choices[i].value;
            return true;
        }
        known += std::string(known.empty() ? "" : ", ") + "\"" + choices[i].name + "\"";
    }
    return ImportFail(request, given, std::string("\"") + key + "\" must be one of " + known, error);
}

bool ImportFlag(const ImportRequest& request, const char* key, bool& value, BuildError& error)
{
    const Value* given = ImportSetting(request, key);
    if (given == nullptr)
        return true;
    // Nothing is converted: 1 or the string "true" is refused.
    if (!given->IsBool())
        return ImportFail(request, given, std::string("\"") + key + "\" must be true or false", error);
    value = given->AsBool();
    return true;
}
} // namespace DataBuilder
