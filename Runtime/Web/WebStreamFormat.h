#pragma once

// Streamed web containers: several data files (levels and their shared
// assets) in one download that can be used level by level while it arrives.
//
// Header (integers big endian):
//   signature          "OrdelWeb\0" (LZMA body) or "OrdelRaw\0" (stored body)
//   format version     UInt32, 1
//   engine version     "3.5.7f6\0"
//   header size        UInt32: bytes of the header; the body follows
//   level count        UInt32: levels in the container
//   container size     UInt32: header and body
//   per level          UInt32 body end, UInt32 data end: once that many body
//                      bytes arrived, that many bytes of data are decoded and
//                      the level (with every level before it) is complete
// Body: the data, stored as is or as one LZMA stream (.lzma, "LZMA alone").
// Data: UInt32 file count, then per file its name ("\0"-terminated), UInt32
// offset and UInt32 size (offsets from the start of the data), then the
// files' bytes.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct WebStreamHeader
{
    bool compressed = false;
    uint32_t formatVersion = 0;
    std::string engineVersion;
    uint32_t headerSize = 0;
    uint32_t levelCount = 0;   // the field that follows the header size
    uint32_t containerSize = 0;
    struct LevelEnd
    {
        uint32_t bodyEnd;
        uint32_t dataEnd;
    };
    std::vector<LevelEnd> levels;

    // Bytes of decoded data the container holds (the last level's end).
    uint32_t GetDataSize() const { return levels.empty() ? 0 : levels.back().dataEnd; }
};

enum WebStreamParseResult
{
    kWebStreamHeaderParsed = 0,
    kWebStreamNeedsMoreData = 1,
    kWebStreamNotAContainer = 2
};

// Parses the header from the bytes received so far.
int ParseWebStreamHeader(WebStreamHeader& header, const uint8_t* data, const uint8_t* end);

// One file of a container.
struct WebStreamFile
{
    std::string name;
    std::vector<uint8_t> data;
};

// Writes a container holding the files; `levelFileCounts[i]` files belong to
// level i (in order). False when LZMA compression fails.
bool WriteWebStreamContainer(const std::vector<WebStreamFile>& files, const std::vector<int>& levelFileCounts,
                             bool compressed, std::vector<uint8_t>& out);
