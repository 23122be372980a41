#pragma once

// The data builder writes serialized files from descriptions people can
// read; docs/DataBuilder.md describes the forms and their values.
//
// This part is the low-level form: objects by local ID and class, fields by
// name, written through each class's own type tree. Tests that need exact
// bytes use it. Levels, templates, imported media and script fields are the
// scene form (SceneBuilder.h), built on this one.
//
// One file:
//   {"externals": [{"path": "sharedassets0.assets"}],
//    "objects": [{"class": "GameObject", "id": 1, "fields": {"m_Name": "Cube", "m_Component": [[4, 2]]}},
//                {"class": 4, "id": 2, "fields": {"m_GameObject": 1}}],
//    "resourceImages": {"resS": {"text": "streamed bytes"}}, "typeTrees": true}
// A data folder: {"files": {"mainData": {...}, "level0": {...}}}
// A streamed web container: {"webStream": {"compressed": true, "levels": [[{"name": ..., "file": {...}}]]}}
// ("copy": PATH in place of "file" takes a file built before, byte for byte)

#include "Runtime/Serialize/SerializeTypes.h"
#include "Tools/DataBuilder/Description.h"

#include <map>
#include <string>
#include <vector>

namespace DataBuilder
{
struct BuiltFile
{
    std::vector<UInt8> bytes;
    // Companion resource images by extension ("res", "resG", "resS").
    std::map<std::string, std::vector<UInt8>> resourceImages;
};

// A file and its resource images as they are written: path -> bytes.
typedef std::map<std::string, std::vector<UInt8>> BuiltFiles;
void AddBuiltFile(const std::string& path, BuiltFile file, BuiltFiles& files);
// Writes every file at once (temporary names, then renames); the folders
// they go in are made first. False with a message when any cannot be written,
// and then none was replaced.
bool WriteBuiltFiles(const BuiltFiles& files, std::string& error);

// Builds one file from its JSON description. False with a message naming the
// place, the object and the field when the description cannot be built.
bool BuildSerializedFile(const std::string& jsonText, BuiltFile& out, std::string& error,
                         const std::string& sourceFolder = std::string());
bool BuildSerializedFile(const Value& description, BuiltFile& out, BuildError& error, const std::string& sourceFolder);
// Builds and writes it (and its resource images next to it).
bool BuildSerializedFileToPath(const std::string& jsonText, const std::string& path, std::string& error,
                               const std::string& sourceFolder = std::string());
// Builds every file of a data-folder description into the folder (made when
// missing). Every file is built before any is written: a description that
// fails leaves the folder as it was.
bool BuildDataFolder(const std::string& jsonText, const std::string& folder, std::string& error,
                     const std::string& sourceFolder = std::string());
// Builds a streamed web container from a "webStream" description.
bool BuildWebStream(const std::string& jsonText, std::vector<UInt8>& out, std::string& error,
                    const std::string& sourceFolder = std::string());
// One of the three, chosen by whether the description has "files",
// "webStream" or neither. With `write` false nothing is written (a check).
bool BuildLowLevelDescription(const Value& description, const std::string& output, bool write, const std::string& sourceFolder,
                              BuildError& error);
// The same from text.
bool BuildFromDescription(const std::string& jsonText, const std::string& output, std::string& error,
                          const std::string& sourceFolder = std::string());

// Writes bytes to a file (temporary name, then rename); false when it cannot be written.
bool WriteBytesToFile(const std::string& path, const std::vector<UInt8>& bytes);
} // namespace DataBuilder
