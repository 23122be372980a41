#pragma once

// Block-cached reading. A CacheReaderBase exposes its byte source one block at
// a time; CachedBlockReader reads a range of it. Fixed-size reads copy straight
// from the current block and only fall back to ReadSlow when the value crosses
// the block end.
//
// Reading never goes past the end of the range: a read that would is refused,
// its target is left untouched, an error is reported once and every later read
// of the same pass is refused too (the reader "stops"). GetRemaining lets
// callers check counts before they allocate.

#include "Runtime/Serialize/SerializeTypes.h"

#include <cstdio>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

class CacheReaderBase
{
public:
    virtual ~CacheReaderBase() {}
    // The bytes [block * size, block * size + *validBytes) of the source; the
    // last block may be short. Null when the block cannot be read.
    virtual const UInt8* LockCacheBlock(size_t block, size_t* validBytes) = 0;
    virtual void UnlockCacheBlock(size_t block) = 0;
    virtual size_t GetCacheSize() const = 0;
    virtual size_t GetFileLength() const = 0;
    // Name used in messages (empty for memory sources).
    virtual std::string GetPathName() const = 0;
    // The whole source as one run of bytes when it lies in memory (a memory
    // source, a mapped file); null otherwise.
    virtual const UInt8* GetContiguousData() const { return nullptr; }
    // Copies [position, position + size) of the source to `out`; false
    // (`out` undefined) when the range is not all there. Through the blocks
    // unless the source can read straight into the destination.
    virtual bool ReadRange(size_t position, void* out, size_t size);
};

// Reads from memory the caller keeps alive. Block size 0 makes the whole
// buffer one block.
class MemoryCacheReader : public CacheReaderBase
{
public:
    MemoryCacheReader(const void* data, size_t size, size_t blockSize = 0, const std::string& pathName = std::string());

    const UInt8* LockCacheBlock(size_t block, size_t* validBytes) override;
    void UnlockCacheBlock(size_t) override {}
    size_t GetCacheSize() const override { return m_BlockSize; }
    size_t GetFileLength() const override { return m_Size; }
    std::string GetPathName() const override { return m_PathName; }
    const UInt8* GetContiguousData() const override { return m_Data; }

private:
    const UInt8* m_Data;
    size_t m_Size;
    size_t m_BlockSize;
    std::string m_PathName;
};

// Reads a file block by block. Several readers may hold blocks of one file at
// once (an object's read loads the objects it references from the same file):
// a locked block keeps its bytes until it is unlocked, and other blocks are
// loaded into buffers of their own.
class FileCacheReader : public CacheReaderBase
{
public:
    enum { kDefaultBlockSize = 64 * 1024 };
    explicit FileCacheReader(size_t blockSize = kDefaultBlockSize);
    ~FileCacheReader() override;

    bool Open(const std::string& path);

    const UInt8* LockCacheBlock(size_t block, size_t* validBytes) override;
    void UnlockCacheBlock(size_t block) override;
    size_t GetCacheSize() const override { return m_BlockSize; }
    size_t GetFileLength() const override { return m_FileLength; }
    std::string GetPathName() const override { return m_PathName; }
    // One read from the file into `out`.
    bool ReadRange(size_t position, void* out, size_t size) override;

private:
    struct Block
    {
        size_t index = SIZE_MAX; // block number, or SIZE_MAX when empty
        size_t validBytes = 0;
        int locks = 0;
        std::unique_ptr<UInt8[]> bytes; // m_BlockSize bytes, filled by fread only
    };
    Block* FindBlock(size_t index);

    FILE* m_File;
    std::string m_PathName;
    size_t m_FileLength;
    size_t m_BlockSize;
    // Owned one by one so that a held block's bytes never move.
    std::vector<std::unique_ptr<Block>> m_Blocks;
};

// Reads a file through a read-only memory mapping: the whole file is one
// block, read straight from the page cache without a copy. Open fails for
// files that cannot be mapped (empty files, pipes, devices); those are read
// through a FileCacheReader. The mapped file must not be cut short while it
// is mapped (reading the lost part would stop the program): the engine only
// ever replaces data files by writing a new file and renaming it over the old
// one, which leaves a mapping of the old file intact.
class MappedFileReader : public CacheReaderBase
{
public:
    MappedFileReader() : m_Data(nullptr), m_Length(0) {}
    ~MappedFileReader() override;
    MappedFileReader(const MappedFileReader&) = delete;
    MappedFileReader& operator=(const MappedFileReader&) = delete;

    bool Open(const std::string& path);

    const UInt8* LockCacheBlock(size_t block, size_t* validBytes) override;
    void UnlockCacheBlock(size_t) override {}
    size_t GetCacheSize() const override { return m_Length; }
    size_t GetFileLength() const override { return m_Length; }
    std::string GetPathName() const override { return m_PathName; }
    const UInt8* GetContiguousData() const override { return m_Data; }

private:
    void Close();

    const UInt8* m_Data;
    size_t m_Length;
    std::string m_PathName;
};

class CachedBlockReader
{
public:
    CachedBlockReader();
    ~CachedBlockReader();

    // Reads [position, position + size) of the source. A range that extends
    // past the source's end is cut at the end (reads beyond it then fail).
    // The block held stays held when the range starts inside it.
    void InitRead(CacheReaderBase& cacher, size_t position, size_t size)
    {
        // A range of the same source that starts in the block held keeps it:
        // the objects of a file are read one after another through one reader.
        // (Without a block m_BlockValid is 0, so the offset test fails.)
        const size_t offset = position - m_BlockPosition;
        if (&cacher != m_Cacher || offset >= m_BlockValid)
        {
            InitReadFresh(cacher, position, size);
            return;
        }
        m_RangeStart = position;
        m_Error = false;
        m_Cursor = m_BlockData + offset;
        if (size <= m_BlockValid - offset)
        {
            m_RangeEnd = position + size;
            m_CursorEnd = m_Cursor + size;
            return;
        }
        // The block lies inside the source, so the range ends past it.
        m_RangeEnd = size <= m_SourceLength - position ? position + size : m_SourceLength;
        m_CursorEnd = m_BlockData + m_BlockValid;
    }
    // Releases the current block. The source must outlive the reader unless
    // End has been called.
    void End();

    template<class T>
    bool Read(T& data)
    {
        if (size_t(m_CursorEnd - m_Cursor) >= sizeof(T))
        {
            // Stored through a T, so the compiler knows the store leaves
            // the reader's own fields alone and keeps them in registers.
            T value;
            std::memcpy(&value, m_Cursor, sizeof(T));
            data = value;
            m_Cursor += sizeof(T);
            return true;
        }
        return ReadSlow(&data, sizeof(T));
    }

    bool Read(void* data, size_t size)
    {
        if (size == 0)
            return !m_Error;
        if (size <= size_t(m_CursorEnd - m_Cursor))
        {
            std::memcpy(data, m_Cursor, size);
            m_Cursor += size;
            return true;
        }
        return ReadSlow(data, size);
    }

    // The bytes of the range the current block holds from the cursor on, and
    // where they lie (only when there are any); Advance moves past `size` of
    // them (at most GetBytesInBlock).
    size_t GetBytesInBlock() const { return size_t(m_CursorEnd - m_Cursor); }
    const UInt8* GetCursor() const { return m_Cursor; }
    void Advance(size_t size) { m_Cursor += size; }
    // The next `size` bytes where they lie when the current block holds
    // them all (the cursor moves past them); null, with nothing read and no
    // error, otherwise.
    const UInt8* ReadInPlace(size_t size)
    {
        if (size > size_t(m_CursorEnd - m_Cursor))
            return nullptr;
        const UInt8* bytes = m_Cursor;
        m_Cursor += size;
        return bytes;
    }

    // Continues a read that crosses the current block's end. Fails (target
    // untouched, error recorded) when the range ends first.
    bool ReadSlow(void* data, size_t size);

    // Absolute position in the source.
    size_t GetPosition() const
    {
        // Without a block the cursor is null too, and the difference is 0.
        return m_BlockPosition + (uintptr_t(m_Cursor) - uintptr_t(m_BlockData));
    }
    // Moves to an absolute position inside the range (or its end).
    bool SetPosition(size_t position);
    bool Skip(size_t size);
    // Skips to the next multiple of 4 counted from the start of the range.
    void Align4()
    {
        const size_t padding = (m_RangeStart - GetPosition()) & 3;
        if (padding <= size_t(m_CursorEnd - m_Cursor))
            m_Cursor += padding;
        else
            Skip(padding);
    }

    size_t GetRangeStart() const { return m_RangeStart; }
    size_t GetRangeEnd() const { return m_RangeEnd; }
    size_t GetRemaining() const
    {
        if (m_Error)
            return 0;
        const size_t position = GetPosition();
        return position < m_RangeEnd ? m_RangeEnd - position : 0;
    }

    // Records an error (reported once per pass) and stops the reader.
    void SetError(const std::string& message);
    bool HasError() const { return m_Error; }

    CacheReaderBase* GetCacher() const { return m_Cacher; }

private:
    // InitRead where a block must be locked.
    void InitReadFresh(CacheReaderBase& cacher, size_t position, size_t size);
    bool LockBlockAt(size_t position);
    void UnlockBlock();

    CacheReaderBase* m_Cacher;
    size_t m_BlockSize;
    size_t m_Block;           // locked block, or SIZE_MAX
    size_t m_SourceLength;    // the source's length when the range was set up
    size_t m_BlockPosition;   // absolute position of the block's first byte
    size_t m_BlockValid;      // bytes of the locked block (0 without one)
    const UInt8* m_BlockData;
    const UInt8* m_Cursor;
    const UInt8* m_CursorEnd; // end of the block data, cut at the range end
    size_t m_RangeStart;
    size_t m_RangeEnd;
    bool m_Error;
};
