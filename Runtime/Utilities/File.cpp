/*
 * Resolves paths against a process-wide base folder, queries and creates folders, and reads or
 * replaces whole files through POSIX calls. The base folder and its flag are shared state behind
 * one mutex. Reads go through ReadRegularFile, which gives a result code and errno;
 * ReadStringFromFile narrows that to a bool. Writes go through WriteFilesReplacing, which fills
 * temporary files and then renames them. The query, read and write functions pass paths to the
 * system unchanged, so a relative one follows the working folder unless the caller used
 * PathToAbsolutePath first.
 */
#include "Runtime/Utilities/File.h"

#include "Runtime/Utilities/PathNameUtility.h"

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
std::mutex gBaseFolderLock;
std::string gBaseFolder;
// Kept apart from the string so that setting an empty folder still counts as set.
bool gBaseFolderSet = false;

// Empty when getcwd fails, which includes a path that does not fit in the buffer with its
// terminator.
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
    std::lock_guard<std::mutex> lock(gBaseFolderLock);
    gBaseFolder = folder;
    gBaseFolderSet = true;
}

std::string GetBaseFolder()
{
    {
        // The returned copy is made while the lock is held, so a concurrent SetBaseFolder cannot
        // change the string midway.
        std::lock_guard<std::mutex> lock(gBaseFolderLock);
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

// mkdir makes a single level, so the parents are made first by recursion. Folders already made
// stay when a later level fails.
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

FileReadResult ReadRegularFile(const std::string& path, size_t maxBytes, std::string* outData, int* systemError)
{
    outData->clear();
    int ignored = 0;
    // Stays 0 for kFileNotRegular and kFileTooLarge, which have no errno behind them.
    int& error = systemError != nullptr ? *systemError : ignored;
    error = 0;
    // Without O_NONBLOCK opening a FIFO would wait for a writer.
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0)
    {
        error = errno;
        return error == ENOENT || error == ENOTDIR ? kFileMissing : kFileUnreadable;
    }
    struct stat info;
    FileReadResult result = kFileRead;
    // Asks about the open descriptor, not the path, so the checks hold for the very file read
    // below even if the path is renamed meanwhile.
    if (fstat(fd, &info) != 0)
    {
        error = errno;
        result = kFileUnreadable;
    }
    else if (!S_ISREG(info.st_mode))
        result = kFileNotRegular;
    else if (uint64_t(info.st_size) > maxBytes)
        result = kFileTooLarge;
    // Read to the end rather than trusting the size: it may change while we
    // read, and some files report no size at all.
    std::string data;
    if (result == kFileRead)
        data.reserve(size_t(info.st_size));
    char buffer[65536];
    // The limit is tested before each append, so data cannot outgrow maxBytes. With a limit of
    // 100000, reads of 65536 and 34464 bytes are accepted, and one byte more gives kFileTooLarge.
    while (result == kFileRead)
    {
        const ssize_t count = read(fd, buffer, sizeof(buffer));
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0)
        {
            error = errno;
            result = kFileUnreadable;
        }
        else if (count == 0)
            break;
        else if (data.size() + size_t(count) > maxBytes)
            result = kFileTooLarge;
        else
            data.append(buffer, size_t(count));
    }
    close(fd);
    // Handing over only a complete read leaves outData empty after a failure midway.
    if (result == kFileRead)
        outData->swap(data);
    return result;
}

std::string DescribeFileReadResult(FileReadResult result, const std::string& path, size_t maxBytes, int systemError)
{
    const std::string name = "'" + path + "'";
    switch (result)
    {
        case kFileRead: return name + " was read";
        case kFileMissing: return name + " does not exist";
        case kFileNotRegular: return name + " is not a regular file";
        case kFileTooLarge: return name + " is larger than " + std::to_string(maxBytes) + " bytes";
        case kFileUnreadable: break;
    }
    return name + " could not be read (" + strerror(systemError) + ")";
}

bool ReadStringFromFile(std::string* outData, const std::string& path, size_t maxBytes)
{
    return ReadRegularFile(path, maxBytes, outData) == kFileRead;
}

namespace
{
// A name beside the target that no other writer in this or another process
// uses at the same time.
std::string TemporaryPathBeside(const std::string& path)
{
    // The process id separates processes and the atomic counter separates calls: "a.txt" in
    // process 812 gives "a.txt.tmp-812-0" first, then "-1". Staying in the target's folder matters
    // because rename cannot cross file systems.
    static std::atomic<unsigned> counter(0);
    char suffix[64];
    snprintf(suffix, sizeof(suffix), ".tmp-%ld-%u", (long)getpid(), counter++);
    return path + suffix;
}

bool WriteWholeFile(const std::string& path, const void* data, size_t size)
{
    FILE* file = fopen(path.c_str(), "wb");
    if (file == nullptr)
        return false;
    // An empty file skips fwrite, so data may be null then. Below, ok stands last in each
    // condition so that fflush and fclose run even after a failed write; buffered data may meet a
    // full disk only there.
    bool ok = size == 0 || fwrite(data, 1, size, file) == size;
    ok = fflush(file) == 0 && ok;
    return fclose(file) == 0 && ok;
}
}

bool WriteFilesReplacing(const std::vector<FileContents>& files, std::string& error)
{
    std::vector<std::string> temporaries;
    for (const FileContents& file : files)
    {
        // Recorded before the write, so the cleanup also removes a partly written file. Entry i
        // belongs to files[i].
        temporaries.push_back(TemporaryPathBeside(file.path));
        if (!WriteWholeFile(temporaries.back(), file.data, file.size))
        {
            error = "'" + file.path + "' could not be written";
            for (const std::string& temporary : temporaries)
                remove(temporary.c_str());
            return false;
        }
    }
    for (size_t i = 0; i < files.size(); ++i)
    {
        if (rename(temporaries[i].c_str(), files[i].path.c_str()) != 0)
        {
            error = "'" + files[i].path + "' could not be replaced";
            // Temporaries before i have already become their targets, and those keep the new
            // contents. If the second of three renames fails, the first file stays replaced and
            // the last two temporaries are removed.
            for (size_t j = i; j < files.size(); ++j)
                remove(temporaries[j].c_str());
            return false;
        }
    }
    return true;
}

bool WriteFileReplacing(const std::string& path, const void* data, size_t size, std::string& error)
{
    return WriteFilesReplacing({FileContents{path, data, size}}, error);
}
