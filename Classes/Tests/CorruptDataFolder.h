#pragma once

// Damaged copies of a player data folder, for the corruption sweep: from the
// files of a working folder it makes a fixed list of variants (one change each)
// from a seed. The same seed gives the same list.
//
// Kinds of damage: truncated files, zeroed and overstated headers, damaged
// object tables, flipped bytes and overwritten words in each object's data,
// object references pointed at a missing object, at an object of another class
// and at the object itself, the WAV headers of the sound files audio clips
// hold, script assemblies that are missing, empty, truncated, garbage,
// flipped in their PE, CLI, metadata and code bytes or with a block zeroed,
// and the record of the assemblies' digests damaged.

#include <cstdint>
#include <string>
#include <vector>

struct DataFolderVariant
{
    std::string description;    // "mainData: object 21 (class 4): reference at +12 -> self"
    std::string file;           // path relative to the data folder; empty: no change
    bool remove = false;        // the file is deleted
    std::vector<uint8_t> bytes; // otherwise its new contents
};

// The variants of the folder's serialized files ("mainData", the built-in
// resources) and of the assemblies under "Managed" (`assemblyFlips` of them
// with bits flipped anywhere in each assembly). At most `limit` of them,
// spread over the kinds when there are more.
std::vector<DataFolderVariant> MakeDataFolderVariants(const std::string& dataFolder, uint32_t seed, size_t limit,
                                                      int assemblyFlips = 10);

// The whole file; false when it cannot be read.
bool ReadFileBytes(const std::string& path, std::vector<uint8_t>& out);

// Where each object's data lies in a serialized file (offsets from the
// file's start), in local-ID order; empty when the file does not open.
struct StoredObject
{
    int32_t localID;
    int classID;
    size_t offset;
    size_t size;
};
std::vector<StoredObject> ListStoredObjects(const std::string& path);

// Copies the folder (regular files and sub-folders) and applies the variant.
bool WriteDataFolderVariant(const std::string& sourceFolder, const std::string& targetFolder,
                            const DataFolderVariant& variant);
