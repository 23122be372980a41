#pragma once

// File system queries and whole-file reads.

#include <string>

// Sets the folder relative paths are resolved against (PathToAbsolutePath).
// Until it is set, the process's working folder is used.
void SetBaseFolder(const std::string& folder);
std::string GetBaseFolder();

// A relative path joined to the base folder; an absolute path is returned unchanged.
std::string PathToAbsolutePath(const std::string& path);

// True when path names an existing regular file / folder.
bool IsFileCreated(const std::string& path);
bool IsDirectoryCreated(const std::string& path);

// True when a folder exists at path afterwards: an existing folder gives true,
// an existing file false; otherwise the missing parents are created first.
bool CreateDirectoryRecursive(const std::string& path);

// True when the whole file was read into *outData (left empty on failure).
bool ReadStringFromFile(std::string* outData, const std::string& path);
