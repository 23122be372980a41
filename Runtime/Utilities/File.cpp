#include "Runtime/Utilities/File.h"

#include "Runtime/Threads/Mutex.h"
#include "Runtime/Utilities/PathNameUtility.h"

#include <cerrno>
#include <cstdio>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
Mutex gBaseFolderLock;
std::string gBaseFolder;
bool gBaseFolderSet = false;

std::string WorkingFolder()
{
    char buffer[4096];
    if (getcwd(buffer, sizeof(buffer)) == nullptr)
        return std::string();
    return buffer;
}
}

void SetBaseFolder(const std::string& folder)
{
    Mutex::AutoLock lock(gBaseFolderLock);
    gBaseFolder = folder;
    gBaseFolderSet = true;
}

std::string GetBaseFolder()
{
    {
        Mutex::AutoLock lock(gBaseFolderLock);
        if (gBaseFolderSet)
            return gBaseFolder;
    }
    return WorkingFolder();
}

std::string PathToAbsolutePath(const std::string& path)
{
    if (!path.empty() && path[0] == '/')
        return path;
    return AppendPathName(GetBaseFolder(), path);
}

bool IsFileCreated(const std::string& path)
{
    struct stat info;
    return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

bool IsDirectoryCreated(const std::string& path)
{
    struct stat info;
    return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool CreateDirectoryRecursive(const std::string& path)
{
    if (path.empty())
        return false;
    struct stat info;
    if (stat(path.c_str(), &info) == 0)
        return S_ISDIR(info.st_mode);

    std::string parent = DeleteLastPathNameComponent(path);
    // "a/b/" names the folder "a/b": strip the trailing slash first.
    if (path.back() == '/')
        return CreateDirectoryRecursive(parent);
    if (!parent.empty() && !CreateDirectoryRecursive(parent))
        return false;

    if (mkdir(path.c_str(), 0755) == 0)
        return true;
    // Another thread or process may have made it in the meantime.
    return errno == EEXIST && IsDirectoryCreated(path);
}

bool ReadStringFromFile(std::string* outData, const std::string& path)
{
    outData->clear();
    FILE* file = fopen(path.c_str(), "rb");
    if (file == nullptr)
        return false;

    struct stat info;
    if (fstat(fileno(file), &info) != 0 || S_ISDIR(info.st_mode))
    {
        fclose(file);
        return false;
    }

    // Read to the end rather than trusting the size: it may change while we
    // read, and some files report no size at all.
    std::string data;
    data.reserve((size_t)info.st_size);
    char buffer[65536];
    size_t read;
    while ((read = fread(buffer, 1, sizeof(buffer), file)) > 0)
        data.append(buffer, read);
    bool ok = !ferror(file);
    fclose(file);
    if (!ok)
        return false;
    outData->swap(data);
    return true;
}
