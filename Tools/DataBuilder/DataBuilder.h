#pragma once

// The data builder writes serialized files from a readable JSON description.
// It makes every object through the class registry and sets its fields by
// walking the class's type tree, so any registered class can be built without
// code of its own. Tests make their fixtures with it, and the player's data
// folder is built by it.
//
// One file:
//   {
//     "externals": [{"path": "sharedassets0.assets", "guid": "<32 hex digits>", "type": 0}],
//     "objects": [
//       {"class": "GameObject", "id": 1, "fields": {"m_Name": "Cube", "m_Component": [[4, 2]]}},
//       {"class": 4, "id": 2, "fields": {"m_GameObject": 1, "m_LocalPosition": [0, 1, 0]}},
//       {"class": "Texture2D", "id": 3, "fields": {"m_Data": {"resourceImage": "res", "hex": "00ff"}}}
//     ],
//     "resourceImages": {"resS": {"text": "streamed bytes"}},
//     "typeTrees": true, "engineVersion": "3.5.7f6", "formatVersion": 9, "platform": 9
//   }
// A data folder: {"files": {"mainData": {...}, "level0": {...}, "sharedassets0.assets": {...}}}
// A streamed web container, level by level, each file described as above:
//   {"webStream": {"compressed": true, "levels": [
//       [{"name": "BuildPlayer-Level1", "file": {...}}, ...], ...]}}
//
// Field values:
//   numbers and booleans for basic fields (range-checked), strings for text
//   fields, arrays for sequences, and for compound fields either an object by
//   field name or an array of the fields in order ([x, y, z]);
//   references: an object's local ID in this file (2), {"file": k, "id": n}
//   with file k the k-th external (1 based), or null;
//   an array stored in a resource image: {"resourceImage": "res" | "resG",
//   "hex": ...} or {..., "text": ...}; the bytes are appended to the image
//   and the field holds their size and offset;
//   a text field or byte array from a file's contents: {"textFile": path},
//   relative paths read from the source folder (the description's
//   "sourceFolder" when given, else the folder the caller passes; the
//   command-line tool passes the description's own folder);
//   a byte array of little-endian numbers (vertex and index data):
//   {"float32": [...]}, {"uint16": [...]} or {"uint32": [...]}.
// Fields not given keep the value the class gives a new object.
//
// For crafted test data an object may give "raw" (hex) instead of fields,
// with any class ID, and "appendHex" adds bytes after the built data.

#include "Runtime/Serialize/SerializeTypes.h"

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

// Builds one file from its JSON description. False with a message naming
// the object and field when the description cannot be built.
bool BuildSerializedFile(const std::string& jsonText, BuiltFile& out, std::string& error,
                         const std::string& sourceFolder = std::string());
// Builds and writes it (and its resource images next to it).
bool BuildSerializedFileToPath(const std::string& jsonText, const std::string& path, std::string& error,
                               const std::string& sourceFolder = std::string());
// Builds every file of a data-folder description into the folder (created when missing).
bool BuildDataFolder(const std::string& jsonText, const std::string& folder, std::string& error,
                     const std::string& sourceFolder = std::string());
// Builds a streamed web container from a "webStream" description.
bool BuildWebStream(const std::string& jsonText, std::vector<UInt8>& out, std::string& error,
                    const std::string& sourceFolder = std::string());
// One of the three, chosen by whether the description has "files",
// "webStream" or neither.
bool BuildFromDescription(const std::string& jsonText, const std::string& output, std::string& error,
                          const std::string& sourceFolder = std::string());

// Writes bytes to a file; false when it cannot be written.
bool WriteBytesToFile(const std::string& path, const std::vector<UInt8>& bytes);
}
