/*
 * Reads and writes the container layout: a header of big-endian numbers, then a body that holds a
 * file table and the files' bytes, plain or LZMA-compressed. ParseWebStreamHeader accepts any
 * leading part of a container and tells "not enough yet" from "not a container", so callers can
 * repeat it from the first byte as data arrives. WriteWebStreamContainer works from the inside
 * out, table and data first, then the body, then the header, because the header states the sizes
 * of the rest. Neither keeps state between calls.
 */
#include "Runtime/Web/WebStreamFormat.h"

#include "Runtime/SerializedFile/SerializedFile.h"

#include <lzma.h>

#include <cstring>

namespace
{
// Both signatures must keep the same length: the parser measures one of them and uses that size
// for both.
const char kCompressedSignature[] = "OrdelWeb";
const char kRawSignature[] = "OrdelRaw";
// Larger stated level counts are not containers of this engine.
const uint32_t kMaxLevelCount = 4096;

// Reads forward through borrowed bytes. The cursor moves only when a read succeeds, so after a
// failure it still stands at the field that was incomplete.
struct HeaderReader
{
    const uint8_t* cursor;
    const uint8_t* end;

    bool ReadUInt(uint32_t& value)
    {
        if (end - cursor < 4)
            return false;
        value = (uint32_t(cursor[0]) << 24) | (uint32_t(cursor[1]) << 16) | (uint32_t(cursor[2]) << 8) | uint32_t(cursor[3]);
        cursor += 4;
        return true;
    }
    // False when the terminator has not arrived yet.
    bool ReadString(std::string& value, size_t maxLength)
    {
        size_t available = size_t(end - cursor);
        // One more byte than maxLength is searched, for the terminator. With a limit of 64, at
        // most 65 bytes are looked at.
        size_t limit = available < maxLength + 1 ? available : maxLength + 1;
        const uint8_t* terminator = limit > 0 ? static_cast<const uint8_t*>(std::memchr(cursor, 0, limit)) : nullptr;
        if (terminator == nullptr)
            return false;
        value.assign(reinterpret_cast<const char*>(cursor), size_t(terminator - cursor));
        cursor = terminator + 1;
        return true;
    }
};

// Most significant byte first, matching ReadUInt: 300 is written as 0, 0, 1, 44.
void AppendUInt(std::vector<uint8_t>& out, uint32_t value)
{
    out.push_back(uint8_t(value >> 24));
    out.push_back(uint8_t(value >> 16));
    out.push_back(uint8_t(value >> 8));
    out.push_back(uint8_t(value));
}

void AppendString(std::vector<uint8_t>& out, const std::string& value)
{
    out.insert(out.end(), value.begin(), value.end());
    out.push_back(0);
}

bool CompressLZMA(const std::vector<uint8_t>& data, std::vector<uint8_t>& out)
{
    lzma_stream stream = LZMA_STREAM_INIT;
    lzma_options_lzma options;
    // lzma_lzma_preset returns true on failure, unlike the usual LZMA_OK convention, so it is
    // tested without a comparison.
    if (lzma_lzma_preset(&options, 6) || lzma_alone_encoder(&stream, &options) != LZMA_OK)
        return false;
    out.resize(data.size() + data.size() / 2 + 1024);
    stream.next_in = data.data();
    stream.avail_in = data.size();
    stream.next_out = out.data();
    stream.avail_out = out.size();
    lzma_ret result;
    // With LZMA_FINISH and all input given, LZMA_OK means that the output buffer ran full.
    // Resizing can move the buffer, so next_out is set again from the number of bytes already
    // used.
    while ((result = lzma_code(&stream, LZMA_FINISH)) == LZMA_OK)
    {
        size_t used = out.size() - stream.avail_out;
        out.resize(out.size() * 2);
        stream.next_out = out.data() + used;
        stream.avail_out = out.size() - used;
    }
    // Cuts the buffer down to the bytes really written.
    out.resize(out.size() - stream.avail_out);
    lzma_end(&stream);
    return result == LZMA_STREAM_END;
}
} // namespace

// The output header is assigned only on full success; for the other two results it keeps what the
// caller had in it.
int ParseWebStreamHeader(WebStreamHeader& header, const uint8_t* data, const uint8_t* end)
{
    if (data == nullptr || end < data)
        return kWebStreamNeedsMoreData;
    HeaderReader reader = {data, end};
    // Decide as soon as the first bytes differ from both signatures.
    size_t available = size_t(end - data);
    size_t signatureSize = sizeof(kRawSignature); // with the terminator
    // Compares only as many bytes as have arrived. "Ord" fits both signatures and has to wait,
    // while "OrdX" fits neither and is refused after four bytes.
    size_t compare = available < signatureSize ? available : signatureSize;
    bool compressed = std::memcmp(data, kCompressedSignature, compare) == 0;
    bool raw = std::memcmp(data, kRawSignature, compare) == 0;
    if (!compressed && !raw)
        return kWebStreamNotAContainer;
    if (available < signatureSize)
        return kWebStreamNeedsMoreData;
    reader.cursor += signatureSize;

    WebStreamHeader parsed;
    parsed.compressed = compressed;
    if (!reader.ReadUInt(parsed.formatVersion))
        return kWebStreamNeedsMoreData;
    if (parsed.formatVersion != 1)
        return kWebStreamNotAContainer;
    // ReadString fails both for a missing terminator and for a version that is too long. More than
    // 64 bytes left without a terminator means too long; with fewer, the rest may still come.
    if (!reader.ReadString(parsed.engineVersion, 64))
        return size_t(reader.end - reader.cursor) > 64 ? kWebStreamNotAContainer : kWebStreamNeedsMoreData;
    uint32_t levelCount;
    if (!reader.ReadUInt(parsed.headerSize) || !reader.ReadUInt(levelCount) || !reader.ReadUInt(parsed.containerSize))
        return kWebStreamNeedsMoreData;
    // DecodeBody relies on this when it subtracts the header size from the container size.
    if (levelCount > kMaxLevelCount || parsed.headerSize > parsed.containerSize)
        return kWebStreamNotAContainer;
    parsed.levelCount = levelCount;
    for (uint32_t i = 0; i < levelCount; ++i)
    {
        WebStreamHeader::LevelEnd level;
        if (!reader.ReadUInt(level.bodyEnd) || !reader.ReadUInt(level.dataEnd))
            return kWebStreamNeedsMoreData;
        // Ends only grow, and the body lies inside the container.
        if ((!parsed.levels.empty() && (level.bodyEnd < parsed.levels.back().bodyEnd ||
                                        level.dataEnd < parsed.levels.back().dataEnd)) ||
            uint64_t(parsed.headerSize) + level.bodyEnd > parsed.containerSize)
            return kWebStreamNotAContainer;
        parsed.levels.push_back(level);
    }
    // The stated size must be exactly what was read, since the body is taken to start at that
    // offset.
    if (size_t(reader.cursor - data) != parsed.headerSize)
        return kWebStreamNotAContainer;
    header = parsed;
    return kWebStreamHeaderParsed;
}

bool WriteWebStreamContainer(const std::vector<WebStreamFile>& files, const std::vector<int>& levelFileCounts,
                             bool compressed, std::vector<uint8_t>& out)
{
    // The data: the file table, then the files.
    std::vector<uint8_t> table;
    AppendUInt(table, uint32_t(files.size()));
    // The table's size is needed before its entries are written, as file offsets count from the
    // start of the table. Files "a" (10 bytes) and "bc" (20 bytes) give 4 + 10 + 11 = 25, so they
    // start at 25 and 35 and end at 35 and 55.
    size_t tableSize = 4;
    for (const WebStreamFile& file : files)
        tableSize += file.name.size() + 1 + 8;
    std::vector<uint32_t> fileEnds;
    uint32_t offset = uint32_t(tableSize);
    for (const WebStreamFile& file : files)
    {
        AppendString(table, file.name);
        AppendUInt(table, offset);
        AppendUInt(table, uint32_t(file.data.size()));
        offset += uint32_t(file.data.size());
        fileEnds.push_back(offset);
    }
    std::vector<uint8_t> data = table;
    for (const WebStreamFile& file : files)
        data.insert(data.end(), file.data.begin(), file.data.end());

    std::vector<uint8_t> body;
    if (compressed)
    {
        // Fails before out is touched, so the caller's buffer keeps its old content.
        if (!CompressLZMA(data, body))
            return false;
    }
    else
        body = data;

    // A level is complete once its last file is; for a compressed body only
    // the whole body is known to decode it.
    std::vector<WebStreamHeader::LevelEnd> levels;
    int fileIndex = 0;
    for (int count : levelFileCounts)
    {
        // Counts add up to the index just past the level's last file. With the ends 35 and 55 and
        // counts of 1 and 1, the levels end at 35 and 55; a first level without files ends with
        // the table, at 25.
        fileIndex += count;
        uint32_t dataEnd = fileIndex > 0 && fileIndex <= int(fileEnds.size()) ? fileEnds[fileIndex - 1] : uint32_t(tableSize);
        uint32_t bodyEnd = compressed ? uint32_t(body.size()) : dataEnd;
        levels.push_back({bodyEnd, dataEnd});
    }

    std::vector<uint8_t> header;
    AppendString(header, compressed ? kCompressedSignature : kRawSignature);
    AppendUInt(header, 1);
    AppendString(header, kSerializedFileEngineVersion);
    // The 12 bytes are the three numbers written next, and each level adds two more. A 5-character
    // engine version and two levels give 9 + 4 + 6 + 12 + 16 = 47.
    uint32_t headerSize = uint32_t(header.size() + 12 + 8 * levels.size());
    AppendUInt(header, headerSize);
    AppendUInt(header, uint32_t(levels.size()));
    AppendUInt(header, uint32_t(headerSize + body.size()));
    for (const WebStreamHeader::LevelEnd& level : levels)
    {
        AppendUInt(header, level.bodyEnd);
        AppendUInt(header, level.dataEnd);
    }
    out = header;
    out.insert(out.end(), body.begin(), body.end());
    return true;
}
