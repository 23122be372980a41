#pragma once

// Block-cached writing. A CacheWriterBase hands out fixed-size blocks of its
// byte sink one at a time; CachedBlockWriter fills them. Fixed-size writes copy
// straight into the current block and only fall back to WriteSlow when the
// value crosses the block end.

#include "Runtime/Serialize/SerializeTypes.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

class CacheWriterBase
{
public:
    virtual ~CacheWriterBase() {}
    // A writable block of GetCacheSize() bytes that becomes bytes
    // [block * size, (block + 1) * size) of the sink.
    virtual UInt8* LockCacheBlock(size_t block) = 0;
    virtual void UnlockCacheBlock(size_t block) = 0;
    // Called once at the end with the number of bytes written; the sink keeps
    // exactly that many. False when the sink could not be written.
    virtual bool CompleteWriting(size_t size) = 0;
    virtual size_t GetCacheSize() const = 0;
};

// Writes into a byte vector, which ends up holding exactly the written bytes.
class MemoryCacheWriter : public CacheWriterBase
{
public:
    enum { kDefaultBlockSize = 16 * 1024 };
    explicit MemoryCacheWriter(std::vector<UInt8>& data, size_t blockSize = kDefaultBlockSize);

    UInt8* LockCacheBlock(size_t block) override;
    void UnlockCacheBlock(size_t) override {}
    bool CompleteWriting(size_t size) override;
    size_t GetCacheSize() const override { return m_BlockSize; }

private:
    std::vector<UInt8>& m_Data;
    size_t m_BlockSize;
};

// Writes into a file (created or truncated by Open).
class FileCacheWriter : public CacheWriterBase
{
public:
    enum { kDefaultBlockSize = 64 * 1024 };
    explicit FileCacheWriter(size_t blockSize = kDefaultBlockSize);
    ~FileCacheWriter() override;

    bool Open(const std::string& path);

    UInt8* LockCacheBlock(size_t block) override;
    void UnlockCacheBlock(size_t block) override;
    bool CompleteWriting(size_t size) override;
    size_t GetCacheSize() const override { return m_BlockSize; }

private:
    FILE* m_File;
    std::vector<UInt8> m_Block;
    size_t m_BlockSize;
    size_t m_BlockIndex;
    bool m_Failed;
};

class CachedBlockWriter
{
public:
    CachedBlockWriter();

    void InitWrite(CacheWriterBase& cacher);
    // Hands the final size to the sink; the writer must be re-initialised
    // before it is used again.
    bool CompleteWriting();

    template<class T>
    void Write(const T& data)
    {
        if (size_t(m_BlockEnd - m_Cursor) >= sizeof(T))
        {
            std::memcpy(m_Cursor, &data, sizeof(T));
            m_Cursor += sizeof(T);
        }
        else
            WriteSlow(&data, sizeof(T));
    }

    void Write(const void* data, size_t size)
    {
        if (size == 0)
            return;
        if (size_t(m_BlockEnd - m_Cursor) >= size)
        {
            std::memcpy(m_Cursor, data, size);
            m_Cursor += size;
        }
        else
            WriteSlow(data, size);
    }

    // Continues a write that does not fit into the current block.
    void WriteSlow(const void* data, size_t size);

    // Bytes written since InitWrite.
    size_t GetPosition() const { return m_BlockIndex * m_BlockSize + (m_Cursor - m_BlockStart); }

    // Zero bytes up to the next multiple of 4 of the position.
    void Align4();

private:
    void LockBlock(size_t block);

    CacheWriterBase* m_Cacher;
    size_t m_BlockSize;
    size_t m_BlockIndex;
    UInt8* m_BlockStart;
    UInt8* m_BlockEnd;
    UInt8* m_Cursor;
};
