/*
 * Turns a stream of writes of varying size into fixed-size blocks that end up in a byte vector or
 * a file. CachedBlockWriter keeps one block locked at a time, and a full block is unlocked only
 * when more bytes arrive. The sink must outlive the writing, since only a pointer to it is held.
 * At the end the last block is unlocked before the sink is cut to the written size.
 */
#include "Runtime/Serialize/CachedWriter.h"

#include <unistd.h>

MemoryCacheWriter::MemoryCacheWriter(std::vector<UInt8>& data, size_t blockSize)
    : m_Data(data), m_BlockSize(blockSize > 0 ? blockSize : (size_t)kDefaultBlockSize)
{
}

UInt8* MemoryCacheWriter::LockCacheBlock(size_t block)
{
    size_t end = (block + 1) * m_BlockSize;
    // Growing may reallocate the vector, so a pointer from an earlier lock must not be used after
    // this.
    if (m_Data.size() < end)
        m_Data.resize(end);
    return m_Data.data() + block * m_BlockSize;
}

bool MemoryCacheWriter::CompleteWriting(size_t size)
{
    m_Data.resize(size);
    return true;
}

FileCacheWriter::FileCacheWriter(size_t blockSize)
    : m_File(nullptr), m_BlockSize(blockSize > 0 ? blockSize : (size_t)kDefaultBlockSize), m_BlockIndex(0), m_Failed(false)
{
}

FileCacheWriter::~FileCacheWriter()
{
    if (m_File)
        fclose(m_File);
}

bool FileCacheWriter::Open(const std::string& path)
{
    if (m_File)
        fclose(m_File);
    m_File = fopen(path.c_str(), "wb");
    m_Failed = m_File == nullptr;
    return m_File != nullptr;
}

UInt8* FileCacheWriter::LockCacheBlock(size_t block)
{
    m_Block.assign(m_BlockSize, 0);
    m_BlockIndex = block;
    return m_Block.data();
}

void FileCacheWriter::UnlockCacheBlock(size_t block)
{
    // The whole block is written; CompleteWriting cuts the file to the
    // written size afterwards.
    if (m_File == nullptr || m_Failed)
        return;
    if (fseek(m_File, (long)(block * m_BlockSize), SEEK_SET) != 0 ||
        fwrite(m_Block.data(), 1, m_BlockSize, m_File) != m_BlockSize)
        m_Failed = true;
}

bool FileCacheWriter::CompleteWriting(size_t size)
{
    if (m_File == nullptr)
        return false;
    // The flush must precede the truncation, or bytes still buffered by stdio would be written
    // later and lengthen the file again.
    bool ok = !m_Failed && fflush(m_File) == 0 && ftruncate(fileno(m_File), (off_t)size) == 0;
    // fclose stands left of && so that the file is closed even after an earlier failure.
    ok = fclose(m_File) == 0 && ok;
    m_File = nullptr;
    return ok;
}

CachedBlockWriter::CachedBlockWriter()
    : m_Cacher(nullptr), m_BlockSize(0), m_BlockIndex(0), m_BlockStart(nullptr), m_BlockEnd(nullptr), m_Cursor(nullptr)
{
}

void CachedBlockWriter::InitWrite(CacheWriterBase& cacher)
{
    m_Cacher = &cacher;
    m_BlockSize = cacher.GetCacheSize();
    LockBlock(0);
}

void CachedBlockWriter::LockBlock(size_t block)
{
    m_BlockIndex = block;
    m_BlockStart = m_Cacher->LockCacheBlock(block);
    m_BlockEnd = m_BlockStart + m_BlockSize;
    m_Cursor = m_BlockStart;
}

void CachedBlockWriter::WriteSlow(const void* data, size_t size)
{
    const UInt8* source = static_cast<const UInt8*>(data);
    while (size > 0)
    {
        // With 8-byte blocks and the cursor at 6, 12 bytes are copied as 2, 8 and 2, ending at
        // position 2 * 8 + 2 = 18.
        size_t room = m_BlockEnd - m_Cursor;
        if (room == 0)
        {
            m_Cacher->UnlockCacheBlock(m_BlockIndex);
            LockBlock(m_BlockIndex + 1);
            room = m_BlockSize;
        }
        size_t part = size < room ? size : room;
        std::memcpy(m_Cursor, source, part);
        m_Cursor += part;
        source += part;
        size -= part;
    }
}

void CachedBlockWriter::Align4()
{
    static const UInt8 kZeros[4] = {0, 0, 0, 0};
    // Position 5 gives 3 bytes of padding; the outer mask turns 4 into 0 at position 8.
    size_t padding = (4 - (GetPosition() & 3)) & 3;
    if (padding)
        Write(kZeros, padding);
}

bool CachedBlockWriter::CompleteWriting()
{
    if (m_Cacher == nullptr)
        return false;
    // Read before the cursor pointers are cleared, as the position is derived from them.
    size_t size = GetPosition();
    m_Cacher->UnlockCacheBlock(m_BlockIndex);
    bool ok = m_Cacher->CompleteWriting(size);
    m_Cacher = nullptr;
    m_BlockStart = m_BlockEnd = m_Cursor = nullptr;
    return ok;
}
