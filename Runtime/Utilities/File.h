#pragma once

// File system queries and whole-file reads.

#include <cstddef>
#include <string>
#include <vector>

// Sets the folder relative paths are resolved against (PathToAbsolutePath).
// Until it is set, the process's working folder is used.
void SetBaseFolder(const std::string& folder);
std::string GetBaseFolder();

// A relative path joined to the base folder; an absolute path is returned unchanged.
std::string PathToAbsolutePath(const std::string& path);

// True when path names an existing regular file / folder.
bool IsFileCreated(const std::string& path);
bool IsDirectoryCreated(const std::string& path);

// Makes the folder and any missing parents. True when it is there at the
// end (already there counts); a file in the way gives false.
bool CreateDirectoryRecursive(const std::string& path);

// Reading whole files. Only regular files are read (a link is followed): a
// folder, device, pipe or socket is refused without being read, so /dev/zero
// or a FIFO never hangs the reader or fills memory, and a file larger than
// the caller's limit is refused as well.
enum FileReadResult
{
    kFileRead,
    kFileMissing,     // nothing at that path
    kFileNotRegular,  // a folder, device, pipe or socket
    kFileTooLarge,    // more than the limit
    kFileUnreadable   // it exists but could not be opened or read (systemError tells why)
};
enum { kDefaultMaxFileBytes = 256 * 1024 * 1024 };

FileReadResult ReadRegularFile(const std::string& path, size_t maxBytes, std::string* outData,
                               int* systemError = nullptr);
// One line for a failed read: "'<path>' is not a regular file", "... is
// larger than 1048576 bytes", "... could not be read (Permission denied)".
std::string DescribeFileReadResult(FileReadResult result, const std::string& path, size_t maxBytes, int systemError);

// True when the whole regular file, of at most maxBytes, was read into
// *outData (left empty on failure).
bool ReadStringFromFile(std::string* outData, const std::string& path, size_t maxBytes = kDefaultMaxFileBytes);

// One file to write: its path and its whole new contents.
struct FileContents
{
    std::string path;
    const void* data;
    size_t size;
};

// Replaces the files as one step as far as the file system allows: each new
// contents is first written in full to a temporary file beside its target;
// only when every one is written are they renamed over their targets (a
// rename is all or nothing). When a write fails the temporary files are
// removed and no target has changed. False with a message naming the file.
bool WriteFilesReplacing(const std::vector<FileContents>& files, std::string& error);
// The same for one file.
bool WriteFileReplacing(const std::string& path, const void* data, size_t size, std::string& error);
