/*
 * Serves byte sources as numbered blocks and reads ranges of them through a cursor. Memory and
 * mapped sources hand out pointers into their own bytes, while FileCacheReader fills buffers and
 * counts the locks on them. CachedBlockReader holds at most one block, and its inline reads fall
 * through to ReadSlow when that block runs out. InitRead has to come before reading, and the
 * source must stay alive until End or the next source's InitRead has given the block back. An
 * error sticks until the range is set up again.
 */
#include "Runtime/Serialize/CachedReader.h"

#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/Word.h"

#include <algorithm>
#include <cstdint>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

// The block size never ends up 0, since readers divide by it: an empty buffer gets 1, and 10 bytes
// with blockSize 0 become one block of 10.
MemoryCacheReader::MemoryCacheReader(const void* data, size_t size, size_t blockSize, const std::string& pathName)
    : m_Data(static_cast<const UInt8*>(data)), m_Size(size), m_BlockSize(blockSize > 0 ? blockSize : (size > 0 ? size : 1)), m_PathName(pathName)
{
}

const UInt8* MemoryCacheReader::LockCacheBlock(size_t block, size_t* validBytes)
{
    size_t start = block * m_BlockSize;
    if (start >= m_Size)
    {
        *validBytes = 0;
        return nullptr;
    }
    // With 10 bytes in blocks of 4, block 2 starts at 8 and has 2 valid bytes; block 3 would start
    // at 12 and gives null.
    size_t left = m_Size - start;
    *validBytes = left < m_BlockSize ? left : m_BlockSize;
    return m_Data + start;
}

bool CacheReaderBase::ReadRange(size_t position, void* out, size_t size)
{
    // Compared by subtraction because position + size could wrap. With length 100, position 90 and
    // size 20, 20 > 10 refuses the read.
    if (position > GetFileLength() || size > GetFileLength() - position)
        return false;
    CachedBlockReader block;
    block.InitRead(*this, position, size);
    const bool ok = block.Read(out, size);
    block.End();
    return ok;
}

MappedFileReader::~MappedFileReader()
{
    Close();
}

void MappedFileReader::Close()
{
    if (m_Data != nullptr)
        munmap(const_cast<UInt8*>(m_Data), m_Length);
    // Cleared so that a second Close, from Open or the destructor, doesn't unmap again.
    m_Data = nullptr;
    m_Length = 0;
}

bool MappedFileReader::Open(const std::string& path)
{
    // The old mapping goes even if the new open fails; the reader then has length 0.
    Close();
    m_PathName = path;
    int descriptor = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0)
        return false;
    struct stat status;
    void* mapping = MAP_FAILED;
    // mmap rejects a length of 0, so empty files are turned away here.
    if (fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode) && status.st_size > 0)
    {
        // Most of the file is read, front to back: the pages are entered in
        // one go rather than one fault at a time.
        mapping = mmap(nullptr, size_t(status.st_size), PROT_READ, MAP_PRIVATE | MAP_POPULATE, descriptor, 0);
    }
    // The mapping stays valid without the descriptor.
    close(descriptor);
    if (mapping == MAP_FAILED)
        return false;
    m_Data = static_cast<const UInt8*>(mapping);
    m_Length = size_t(status.st_size);
    return true;
}

const UInt8* MappedFileReader::LockCacheBlock(size_t block, size_t* validBytes)
{
    *validBytes = block == 0 ? m_Length : 0;
    return block == 0 ? m_Data : nullptr;
}

FileCacheReader::FileCacheReader(size_t blockSize)
    : m_File(nullptr), m_FileLength(0), m_BlockSize(blockSize > 0 ? blockSize : (size_t)kDefaultBlockSize)
{
}

FileCacheReader::~FileCacheReader()
{
    if (m_File)
        fclose(m_File);
}

bool FileCacheReader::Open(const std::string& path)
{
    if (m_File)
        fclose(m_File);
    m_File = fopen(path.c_str(), "rb");
    m_PathName = path;
    // No block of the old file may answer for the new one. A block a reader
    // still holds keeps its bytes for that reader and is never reused.
    for (std::unique_ptr<Block>& block : m_Blocks)
        block->index = SIZE_MAX;
    m_FileLength = 0;
    if (m_File == nullptr)
        return false;
    if (fseek(m_File, 0, SEEK_END) == 0)
    {
        long length = ftell(m_File);
        // ftell gives -1 on failure, which counts as an empty file.
        m_FileLength = length > 0 ? (size_t)length : 0;
    }
    return true;
}

FileCacheReader::Block* FileCacheReader::FindBlock(size_t index)
{
    for (std::unique_ptr<Block>& block : m_Blocks)
        if (block->index == index)
            return block.get();
    return nullptr;
}

const UInt8* FileCacheReader::LockCacheBlock(size_t index, size_t* validBytes)
{
    *validBytes = 0;
    if (m_File == nullptr)
        return nullptr;
    Block* block = FindBlock(index);
    if (block == nullptr)
    {
        size_t start = index * m_BlockSize;
        if (start >= m_FileLength)
            return nullptr;
        // A free buffer, or a new one while every buffer is held by a reader.
        for (std::unique_ptr<Block>& candidate : m_Blocks)
            if (candidate->locks == 0)
                block = candidate.get();
        if (block == nullptr)
        {
            m_Blocks.push_back(std::make_unique<Block>());
            block = m_Blocks.back().get();
        }
        // Marked empty before the buffer is overwritten: if the seek or read fails, FindBlock
        // can't return it under its old number with wrong bytes.
        block->index = SIZE_MAX;
        if (block->bytes == nullptr)
            block->bytes.reset(new UInt8[m_BlockSize]);
        if (fseek(m_File, (long)start, SEEK_SET) != 0)
            return nullptr;
        // The file's last block may come back short; the count becomes validBytes.
        block->validBytes = fread(block->bytes.get(), 1, m_BlockSize, m_File);
        if (block->validBytes == 0)
            return nullptr;
        block->index = index;
    }
    // One lock per holder, so two readers can share a block and the buffer is free only after both
    // unlock.
    block->locks++;
    *validBytes = block->validBytes;
    return block->bytes.get();
}

bool FileCacheReader::ReadRange(size_t position, void* out, size_t size)
{
    if (m_File == nullptr || position > m_FileLength || size > m_FileLength - position)
        return false;
    if (size == 0)
        return true;
    // Moves the file position without touching the blocks, which is harmless because
    // LockCacheBlock seeks before it reads.
    return fseek(m_File, (long)position, SEEK_SET) == 0 && fread(out, 1, size, m_File) == size;
}

void FileCacheReader::UnlockCacheBlock(size_t index)
{
    Block* block = FindBlock(index);
    // The bytes stay cached at zero locks until the buffer is needed for another block.
    if (block != nullptr && block->locks > 0)
        block->locks--;
}

CachedBlockReader::CachedBlockReader()
    : m_Cacher(nullptr), m_BlockSize(1), m_Block(SIZE_MAX), m_SourceLength(0), m_BlockPosition(0), m_BlockValid(0), m_BlockData(nullptr),
      m_Cursor(nullptr), m_CursorEnd(nullptr), m_RangeStart(0), m_RangeEnd(0), m_Error(false)
{
}

CachedBlockReader::~CachedBlockReader()
{
    End();
}

void CachedBlockReader::InitReadFresh(CacheReaderBase& cacher, size_t position, size_t size)
{
    // Must precede the change of m_Cacher, so the held block is unlocked at the source it came
    // from.
    End();
    m_Cacher = &cacher;
    m_BlockSize = cacher.GetCacheSize();
    if (m_BlockSize == 0)
        m_BlockSize = 1;
    const size_t length = m_SourceLength = cacher.GetFileLength();
    const size_t start = position < length ? position : length;
    // With length 100, position 90 and size 20 the range ends at 100; the subtraction keeps a huge
    // size from wrapping.
    const size_t end = (size <= length - start) ? start + size : length;
    m_RangeStart = start;
    m_RangeEnd = end;
    m_Error = false;
    m_Cursor = m_CursorEnd = nullptr;
    m_BlockPosition = m_RangeStart;
    // The result can be ignored: a failed lock leaves the cursor null, so the first read lands in
    // ReadSlow, which tries again and reports it.
    if (m_RangeStart < m_RangeEnd)
        LockBlockAt(m_RangeStart);
}

void CachedBlockReader::UnlockBlock()
{
    if (m_Block != SIZE_MAX && m_Cacher != nullptr)
        m_Cacher->UnlockCacheBlock(m_Block);
    m_Block = SIZE_MAX;
    m_BlockData = nullptr;
    m_BlockValid = 0;
}

void CachedBlockReader::End()
{
    // Keep the position readable after the block is gone.
    size_t position = m_Cacher ? GetPosition() : 0;
    // GetPosition is worked out from the block's address, so it had to be called before this
    // clears it.
    UnlockBlock();
    m_BlockPosition = position;
    m_Cursor = m_CursorEnd = nullptr;
}

// Makes `position` (inside the range) the cursor, locking its block.
bool CachedBlockReader::LockBlockAt(size_t position)
{
    size_t block = position / m_BlockSize;
    if (block != m_Block)
    {
        UnlockBlock();
        size_t valid = 0;
        const UInt8* data = m_Cacher->LockCacheBlock(block, &valid);
        if (data == nullptr)
        {
            m_BlockPosition = position;
            m_Cursor = m_CursorEnd = nullptr;
            return false;
        }
        m_Block = block;
        m_BlockData = data;
        m_BlockValid = valid;
        size_t blockStart = block * m_BlockSize;
        size_t blockEnd = blockStart + valid;
        // Keeps the inline reads inside the range: for range 2 to 6 and blocks of 4, block 1
        // covers 4 to 8 but the cursor stops at 6.
        if (blockEnd > m_RangeEnd)
            blockEnd = m_RangeEnd;
        m_BlockPosition = blockStart;
        m_CursorEnd = data + (blockEnd - blockStart);
    }
    m_Cursor = m_BlockData + (position - m_BlockPosition);
    return m_Cursor <= m_CursorEnd;
}

void CachedBlockReader::SetError(const std::string& message)
{
    if (!m_Error)
    {
        std::string where = m_Cacher ? m_Cacher->GetPathName() : std::string();
        ErrorString(where.empty() ? message : message + " (" + where + ")");
    }
    m_Error = true;
    // Every later fast-path read fails and lands in ReadSlow, which refuses it.
    m_CursorEnd = m_Cursor;
}

bool CachedBlockReader::ReadSlow(void* data, size_t size)
{
    if (m_Error)
        return false;
    size_t position = GetPosition();
    // The whole request is checked before the first copy, so a read past the range leaves the
    // target untouched.
    if (position > m_RangeEnd || size > m_RangeEnd - position)
    {
        SetError(Format("Serialized data is truncated: %zu bytes requested at offset %zu, %zu bytes left",
                        size, position - m_RangeStart, position < m_RangeEnd ? m_RangeEnd - position : (size_t)0));
        return false;
    }
    UInt8* target = static_cast<UInt8*>(data);
    while (size > 0)
    {
        // A block shorter than expected can lock and still have nothing left at the cursor;
        // without the second test the loop would never advance.
        if (!LockBlockAt(position) || m_Cursor == m_CursorEnd)
        {
            SetError(Format("Serialized data could not be read at offset %zu", position - m_RangeStart));
            return false;
        }
        size_t available = m_CursorEnd - m_Cursor;
        // With blocks of 4, reading 5 bytes at position 2 copies 2 from block 0, then 3 from block
        // 1.
        size_t part = size < available ? size : available;
        std::memcpy(target, m_Cursor, part);
        m_Cursor += part;
        target += part;
        position += part;
        size -= part;
    }
    return true;
}

bool CachedBlockReader::SetPosition(size_t position)
{
    if (m_Error)
        return false;
    if (position < m_RangeStart || position > m_RangeEnd)
    {
        SetError(Format("Serialized data is truncated: offset %zu is outside the %zu byte range",
                        position - m_RangeStart, m_RangeEnd - m_RangeStart));
        return false;
    }
    // The end of the held data counts as inside; the next read finds no bytes there and lets
    // ReadSlow lock the following block.
    if (m_BlockData != nullptr && position >= m_BlockPosition && position <= m_BlockPosition + size_t(m_CursorEnd - m_BlockData))
    {
        m_Cursor = m_BlockData + (position - m_BlockPosition);
        return true;
    }
    // Needs its own case, since the range may end where the source does: at position 8 of 8 bytes
    // in blocks of 4, block 2 doesn't exist and locking it would fail.
    if (position == m_RangeEnd)
    {
        // At the end: no block needs to be held.
        UnlockBlock();
        m_BlockPosition = position;
        m_Cursor = m_CursorEnd = nullptr;
        return true;
    }
    if (!LockBlockAt(position))
    {
        SetError(Format("Serialized data could not be read at offset %zu", position - m_RangeStart));
        return false;
    }
    return true;
}

bool CachedBlockReader::Skip(size_t size)
{
    if (m_Error)
        return false;
    size_t position = GetPosition();
    if (size > m_RangeEnd - position)
    {
        SetError(Format("Serialized data is truncated: %zu bytes requested at offset %zu, %zu bytes left",
                        size, position - m_RangeStart, m_RangeEnd - position));
        return false;
    }
    // Blocks in between aren't loaded: with blocks of 4, skipping 9 bytes from position 2 goes
    // straight to block 2.
    return SetPosition(position + size);
}
