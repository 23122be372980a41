/*
 * Reads and writes a container holding many serialized objects: a big-endian header, little-endian
 * metadata (engine version, type trees, object table, external references), then the aligned
 * object data. Reading starts with an InitializeRead call, which picks a byte source, checks the
 * header and fills the tables that later lookups and object reads depend on. An object with a
 * stored type tree is read through a plan kept per type ID, which decides between a direct read
 * and a field-by-field read through that tree. The writer gathers objects in memory, and Write
 * lays them out in the order ReadMetadata parses them.
 */
#include "Runtime/SerializedFile/SerializedFile.h"

#include "Runtime/Serialize/CachedWriter.h"
#include "Runtime/SerializedFile/CopySerialized.h"
#include "Runtime/Serialize/TransferFunctions/BinaryWriteTransfer.h"
#include "Runtime/Utilities/File.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/Word.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <stdexcept>

// Written into new files by default and compared as a whole string on reading, so changing it
// makes files built earlier unreadable.
const char* const kSerializedFileEngineVersion = "3.5.7f6";

namespace
{
// The metadata never needs more than this; a larger stated size is refused
// before anything is allocated for it.
const UInt32 kMaxMetadataSize = 256u * 1024u * 1024u;

// The bytes are widened before shifting, because a plain UInt8 would be promoted to a signed int
// and a high first byte would shift into the sign. The bytes 00 00 01 02 give 258.
UInt32 ReadBigEndian32(const UInt8* p)
{
    return (UInt32(p[0]) << 24) | (UInt32(p[1]) << 16) | (UInt32(p[2]) << 8) | UInt32(p[3]);
}

void WriteBigEndian32(UInt32 value, UInt8* p)
{
    p[0] = UInt8(value >> 24);
    p[1] = UInt8(value >> 16);
    p[2] = UInt8(value >> 8);
    p[3] = UInt8(value);
}

// Rounds by division, so the alignment need not be a power of two but must not be zero. With
// alignment 8, 13 becomes 20 / 8 * 8 = 16, and 16 stays 16.
size_t AlignUp(size_t value, size_t alignment)
{
    return (value + alignment - 1) / alignment * alignment;
}

// Bounded little-endian reads over the metadata.
struct MetadataReader
{
    // Next unread byte. It must not pass end, since Remaining turns the difference into an
    // unsigned size and a negative one would look huge.
    const UInt8* cursor;
    const UInt8* end;

    size_t Remaining() const { return size_t(end - cursor); }

    bool ReadInt(SInt32& value)
    {
        if (Remaining() < 4)
            return false;
        // Copied instead of read through a cast pointer: strings of arbitrary length precede the
        // integers, so the cursor is often unaligned. The bytes are taken in the machine's own
        // order, which has to be little endian.
        std::memcpy(&value, cursor, 4);
        cursor += 4;
        return true;
    }
    bool ReadUInt(UInt32& value)
    {
        SInt32 v;
        if (!ReadInt(v))
            return false;
        value = UInt32(v);
        return true;
    }
    bool ReadBytes(void* out, size_t size)
    {
        // A size of zero succeeds without touching either pointer. A short read fails and leaves
        // the cursor where it was.
        if (Remaining() < size || size == 0)
            return size == 0;
        std::memcpy(out, cursor, size);
        cursor += size;
        return true;
    }
    bool ReadCString(std::string& value)
    {
        if (Remaining() == 0)
            return false;
        // The search is limited to the remaining bytes, so a string without a terminator fails
        // instead of running into whatever follows the metadata.
        const UInt8* terminator = static_cast<const UInt8*>(std::memchr(cursor, 0, Remaining()));
        if (terminator == nullptr)
            return false;
        value.assign(reinterpret_cast<const char*>(cursor), size_t(terminator - cursor));
        cursor = terminator + 1;
        return true;
    }
    // A count of entries of at least minimumBytes each that the remaining
    // bytes can hold.
    bool ReadCount(SInt32& count, size_t minimumBytes)
    {
        if (!ReadInt(count))
            return false;
        // Dividing the bytes left avoids the overflow that count * minimumBytes could have. With
        // 100 bytes left and entries of 16, a count of 6 passes and 7 fails. This lets callers
        // reserve memory by the count. On failure count still holds the rejected value, so it must
        // not be used.
        return count >= 0 && size_t(count) <= Remaining() / minimumBytes;
    }
};

void AppendInt(std::vector<UInt8>& out, SInt32 value)
{
    UInt8 bytes[4];
    std::memcpy(bytes, &value, 4);
    out.insert(out.end(), bytes, bytes + 4);
}

// The terminator is what ReadCString looks for, so the value should hold no zero byte of its own.
void AppendCString(std::vector<UInt8>& out, const std::string& value)
{
    out.insert(out.end(), value.begin(), value.end());
    out.push_back(0);
}

// A memory source that owns nothing; the file keeps the bytes.
class FileMemoryReader : public MemoryCacheReader
{
public:
    FileMemoryReader(const std::vector<UInt8>& bytes, const std::string& path)
        : MemoryCacheReader(bytes.data(), bytes.size(), 0, path) {}
};
} // namespace

// Decodes the fields without judging them; ReadHeaderAndMetadata does the checks. On failure the
// header is left untouched. Bytes 17 to 19 are padding and are not looked at.
bool ReadSerializedFileHeader(const UInt8* bytes, size_t size, SerializedFileHeader& header)
{
    if (bytes == nullptr || size < kSerializedFileHeaderSize)
        return false;
    header.metadataSize = ReadBigEndian32(bytes);
    header.fileSize = ReadBigEndian32(bytes + 4);
    header.version = ReadBigEndian32(bytes + 8);
    header.dataOffset = ReadBigEndian32(bytes + 12);
    header.endianness = bytes[16];
    return true;
}

// Mirror of ReadSerializedFileHeader. The caller provides room for 20 bytes; the last three are
// padding, set to zero so that equal headers give equal bytes.
void WriteSerializedFileHeader(const SerializedFileHeader& header, UInt8* out)
{
    WriteBigEndian32(header.metadataSize, out);
    WriteBigEndian32(header.fileSize, out + 4);
    WriteBigEndian32(header.version, out + 8);
    WriteBigEndian32(header.dataOffset, out + 12);
    out[16] = header.endianness;
    out[17] = out[18] = out[19] = 0;
}

// ---------------------------------------------------------------- resource images

bool ResourceImageFile::Load(const std::string& path)
{
    // The path is stored and old data dropped before the file is opened, so a failed load leaves
    // the new name with no data. A file that cannot be opened returns false silently, while a
    // failed seek or read is also reported. An empty file counts as loaded.
    m_PathName = path;
    m_Data.clear();
    FILE* file = fopen(path.c_str(), "rb");
    if (file == nullptr)
        return false;
    bool ok = fseek(file, 0, SEEK_END) == 0;
    long length = ok ? ftell(file) : -1;
    ok = ok && length >= 0 && fseek(file, 0, SEEK_SET) == 0;
    if (ok && length > 0)
    {
        m_Data.resize(size_t(length));
        ok = fread(m_Data.data(), 1, m_Data.size(), file) == m_Data.size();
    }
    fclose(file);
    if (!ok)
    {
        m_Data.clear();
        ErrorString("Resource image '" + path + "' could not be read");
    }
    return ok;
}

void ResourceImageFile::SetData(const std::string& path, std::vector<UInt8> data)
{
    m_PathName = path;
    m_Data = std::move(data);
}

const UInt8* ResourceImageFile::GetData(UInt32 offset, UInt32 size)
{
    // Comparing the size with what is left after the offset avoids a sum that could wrap. With 100
    // bytes of data, offset 90 and size 20 fail because 20 > 10; offset 100 and size 0 pass. The
    // returned pointer holds until Load or SetData replaces the data.
    if (size_t(offset) > m_Data.size() || size_t(size) > m_Data.size() - size_t(offset))
        return nullptr;
    // An empty range at the end is valid; it still needs an address.
    static const UInt8 kEmpty = 0;
    return size == 0 ? &kEmpty : m_Data.data() + offset;
}

// ---------------------------------------------------------------- reading

SerializedFile::SerializedFile()
    : m_Header(), m_Platform(0), m_TypeTreesEnabled(false), m_Mapped(false), m_HasResourceImage{false, false}
{
}

SerializedFile::~SerializedFile()
{
}

bool SerializedFile::InitializeRead(const std::string& path, bool mapFile)
{
    m_PathName = path;
    std::unique_ptr<MappedFileReader> mapped(mapFile ? new MappedFileReader() : nullptr);
    // A failed mapping is not an error: the code falls back to the cached reader, and only if that
    // cannot open the file either is a message logged. m_Mapped records which source is in use.
    m_Mapped = mapped != nullptr && mapped->Open(path);
    if (m_Mapped)
        m_Reader = std::move(mapped);
    else
    {
        FileCacheReader* reader = new FileCacheReader();
        m_Reader.reset(reader);
        if (!reader->Open(path))
        {
            ErrorString("Serialized file '" + path + "' could not be opened");
            return false;
        }
    }
    if (!ReadHeaderAndMetadata())
        return false;
    // Done last, so a file whose header or metadata is refused does not load its images.
    LoadResourceImages();
    return true;
}

bool SerializedFile::InitializeReadFromMemory(const std::string& path, std::vector<UInt8> bytes, bool loadResourceImages)
{
    // Moves the bytes into shared storage and goes on in the overload below, so the buffer itself
    // is not copied.
    return InitializeReadFromMemory(path, std::make_shared<const std::vector<UInt8>>(std::move(bytes)), loadResourceImages);
}

bool SerializedFile::InitializeReadFromMemory(const std::string& path, std::shared_ptr<const std::vector<UInt8>> bytes,
                                              bool loadResourceImages)
{
    m_PathName = path;
    // The bytes are stored before the reader is made because the reader points into them; they
    // must stay alive and unchanged as long as m_Reader is used. The pointer must not be null, as
    // it is dereferenced on the next line.
    m_MemoryBytes = std::move(bytes);
    m_Reader.reset(new FileMemoryReader(*m_MemoryBytes, path));
    if (!ReadHeaderAndMetadata())
        return false;
    if (loadResourceImages)
        LoadResourceImages();
    return true;
}

// Checks the header fields in an order where each test may rely on the ones before, then hands the
// metadata range to ReadMetadata. Every exit ends the block reader first, and each refusal logs
// its own message.
bool SerializedFile::ReadHeaderAndMetadata()
{
    const std::string& path = m_PathName;
    size_t length = m_Reader->GetFileLength();
    UInt8 headerBytes[kSerializedFileHeaderSize];
    CachedBlockReader block;
    block.InitRead(*m_Reader, 0, length);
    if (length < kSerializedFileHeaderSize || !block.Read(headerBytes, sizeof(headerBytes)))
    {
        block.End();
        ErrorString(Format("Serialized file '%s' is truncated: %zu bytes, the header alone takes %d",
                           path.c_str(), length, (int)kSerializedFileHeaderSize));
        return false;
    }
    ReadSerializedFileHeader(headerBytes, sizeof(headerBytes), m_Header);
    const SerializedFileHeader& h = m_Header;
    if (h.version == 0 || h.version > kSerializedFileFormatVersion)
    {
        block.End();
        ErrorString(Format("Serialized file '%s' has format version %u; this player reads versions 1 to %d",
                           path.c_str(), h.version, (int)kSerializedFileFormatVersion));
        return false;
    }
    if (h.endianness != 0)
    {
        block.End();
        ErrorString("Serialized file '" + path + "' is big endian; this player reads only little-endian data");
        return false;
    }
    // Only a file shorter than stated is refused. Extra bytes after the stated size are accepted
    // and play no part, since object ranges are checked against the header's size.
    if (size_t(h.fileSize) > length)
    {
        block.End();
        ErrorString(Format("Serialized file '%s' is truncated: the header states %u bytes, the file has %zu",
                           path.c_str(), h.fileSize, length));
        return false;
    }
    // Establishes the order header, metadata, data offset, file size, with the file size already
    // known to fit the source. The sum is made in 64 bits so a large metadata size cannot wrap
    // below the data offset. ReadMetadata relies on this when it subtracts the data offset from
    // the file size.
    if (h.metadataSize > kMaxMetadataSize || UInt64(kSerializedFileHeaderSize) + h.metadataSize > h.dataOffset ||
        h.dataOffset > h.fileSize)
    {
        block.End();
        ErrorString(Format("Serialized file '%s' has an invalid layout (metadata size %u, data offset %u, file size %u)",
                           path.c_str(), h.metadataSize, h.dataOffset, h.fileSize));
        return false;
    }

    block.End();
    // A source in memory is parsed where it lies (the sizes were checked against its length above).
    if (const UInt8* bytes = m_Reader->GetContiguousData())
        return ReadMetadata(bytes + kSerializedFileHeaderSize, bytes + kSerializedFileHeaderSize + h.metadataSize);
    // Read straight into its buffer (no zero fill, no pass through a block).
    std::unique_ptr<UInt8[]> metadata(new UInt8[h.metadataSize > 0 ? h.metadataSize : 1]);
    // The buffer is released when this function returns, so ReadMetadata has to copy whatever it
    // keeps.
    if (!m_Reader->ReadRange(kSerializedFileHeaderSize, metadata.get(), h.metadataSize))
    {
        ErrorString("Serialized file '" + path + "': the metadata could not be read");
        return false;
    }
    return ReadMetadata(metadata.get(), metadata.get() + h.metadataSize);
}

// Parses the tables in file order, as none of them has a stored offset. A missing or different
// engine version, or a truncated start of the type table, fails the whole file. Later damage is
// logged, but the function still returns true with the entries read so far.
bool SerializedFile::ReadMetadata(const UInt8* begin, const UInt8* end)
{
    const std::string& path = m_PathName;
    MetadataReader r = {begin, end};

    if (!r.ReadCString(m_EngineVersion))
    {
        ErrorString("Serialized file '" + path + "' is damaged: the engine version is missing");
        return false;
    }
    // Tested before anything else is parsed, so the rest of the metadata is interpreted only for
    // the one version this code knows.
    if (m_EngineVersion != kSerializedFileEngineVersion)
    {
        ErrorString("Serialized file '" + path + "' was built with engine version '" + m_EngineVersion +
                    "'; this player reads only files of version '" + kSerializedFileEngineVersion + "'");
        return false;
    }

    SInt32 platform, typeTreesEnabled, typeCount;
    if (!r.ReadInt(platform) || !r.ReadInt(typeTreesEnabled) || !r.ReadCount(typeCount, 8))
    {
        ErrorString("Serialized file '" + path + "' is damaged: the type table is truncated");
        return false;
    }
    m_Platform = platform;
    m_TypeTreesEnabled = typeTreesEnabled != 0;

    // From here on a damaged entry ends the table, and what was read stays.
    bool intact = true;
    for (SInt32 i = 0; i < typeCount && intact; ++i)
    {
        SInt32 classID;
        TypeTree tree;
        // ReadTypeTree gets the address of the cursor and moves it past the tree, whose length is
        // not stored up front. After a failure the position of the next entry is therefore
        // unknown, and the whole rest of the metadata is given up.
        if (!r.ReadInt(classID) || !ReadTypeTree(tree, &r.cursor, r.end))
        {
            ErrorString(Format("Serialized file '%s' is damaged: type tree %d of %d cannot be read", path.c_str(), i, typeCount));
            intact = false;
            break;
        }
        // The first tree listed for an ID wins; a repeated ID is parsed to get past it, then
        // dropped.
        if (m_StoredTypeTrees.count(classID) == 0)
            m_StoredTypeTrees[classID] = tree;
    }

    SInt32 objectCount = 0;
    if (intact && !r.ReadCount(objectCount, 16))
    {
        ErrorString("Serialized file '" + path + "' is damaged: the object table is truncated");
        intact = false;
    }
    if (intact)
        m_Objects.reserve(size_t(objectCount)); // bounded by the bytes left (ReadCount)
    // Cannot wrap, because the header check refused a data offset beyond the file size.
    const UInt64 dataSize = UInt64(m_Header.fileSize) - UInt64(m_Header.dataOffset);
    // The count was checked against the bytes left: every entry's 16 bytes are there.
    const UInt8* cursor = r.cursor;
    // For damaged metadata the end equals the start, so the loop below does not run.
    const UInt8* const tableEnd = intact ? cursor + 16 * size_t(objectCount) : cursor;
    // The loop walks with its own cursor. Moving the reader past the whole table here puts it at
    // the external references, whatever happens to single entries.
    r.cursor = tableEnd;
    // Entries above this identifier, inside the data and of a class's own
    // layout, the usual case, are appended at once.
    SInt32 appendAbove = 0;
    for (; cursor != tableEnd; cursor += 16)
    {
        SInt32 local, typeID;
        UInt32 byteStart, byteSize;
        std::memcpy(&local, cursor, 4);
        std::memcpy(&byteStart, cursor + 4, 4);
        std::memcpy(&byteSize, cursor + 8, 4);
        std::memcpy(&typeID, cursor + 12, 4);
        // Keeps the table sorted without a search. Identifiers 1, 2, 5 are appended in turn; a
        // following 3 or a second 5 is not above 5 and takes the slower path below. So do zero and
        // negative identifiers, since the limit starts at 0, and entries with their own layout or
        // a range outside the data.
        if (local > appendAbove && typeID >= 0 && UInt64(byteStart) + byteSize <= dataSize)
        {
            m_Objects.Append(local, byteStart, byteSize, typeID);
            appendAbove = local;
            continue;
        }
        SerializedObjectInfo info;
        info.localIdentifier = local;
        info.byteStart = byteStart;
        info.byteSize = byteSize;
        info.typeID = typeID;
        info.classID = typeID;
        if (info.typeID < 0)
        {
            // A layout of its own: the class is the one its tree describes.
            const TypeTree* layout = GetStoredTypeTree(info.typeID);
            // The type name at the tree's root is turned into a class ID. A missing tree and an
            // unknown name both end up negative, and the entry is skipped while the following ones
            // are still read.
            info.classID = layout != nullptr ? Object::StringToClassID(layout->m_Type) : -1;
            if (info.classID < 0)
            {
                ErrorString(Format("Serialized file '%s' is damaged: object %d names the layout %d, which %s", path.c_str(),
                                   info.localIdentifier, info.typeID,
                                   layout == nullptr ? "the type table does not hold" : "is of no known class"));
                continue;
            }
        }
        // Added in 64 bits: a start of 0xFFFFFFF0 with a size of 0x20 would wrap to 0x10 in 32
        // bits and seem to fit.
        if (UInt64(info.byteStart) + info.byteSize > dataSize)
        {
            ErrorString(Format("Serialized file '%s' is damaged: object %d (%u bytes at %u) lies outside the %zu bytes of object data",
                               path.c_str(), info.localIdentifier, info.byteSize, info.byteStart, size_t(dataSize)));
            continue;
        }
        // Zero is tested first so it does not enter the table. Insert refuses an identifier
        // already present, so the first entry listed is kept.
        if (info.localIdentifier == 0 || !m_Objects.Insert(info))
        {
            ErrorString(Format("Serialized file '%s' is damaged: local object ID %d is %s", path.c_str(), info.localIdentifier,
                               info.localIdentifier == 0 ? "reserved" : "listed twice"));
            continue;
        }
        // The limit must not fall below the largest identifier held, or a later append would break
        // the sort order. After 1, 2, 5, inserting 3 leaves it at 5 and inserting 9 raises it to
        // 9. If all identifiers are negative it stays at 0.
        appendAbove = std::max<SInt32>(appendAbove, (m_Objects.end() - 1)->first);
    }

    SInt32 externalCount = 0;
    if (intact && !r.ReadCount(externalCount, 22))
    {
        ErrorString("Serialized file '" + path + "' is damaged: the external references are truncated");
        intact = false;
    }
    for (SInt32 i = 0; i < externalCount && intact; ++i)
    {
        FileIdentifier identifier;
        if (!r.ReadBytes(identifier.guid, 16) || !r.ReadInt(identifier.type) || !r.ReadCString(identifier.pathName))
        {
            ErrorString("Serialized file '" + path + "' is damaged: the external references are truncated");
            intact = false;
            break;
        }
        // The order is kept because references are numbered by position; AddExternalRef hands out
        // 1 for the first.
        m_Externals.push_back(identifier);
    }
    return true;
}

// Looks for image files beside the serialized file, named by its path plus an extension. A missing
// image is normal and skipped silently; its stored path then stays empty, which PrepareRead uses
// as the sign that there is no streaming image.
void SerializedFile::LoadResourceImages()
{
    for (int image = 0; image < kResourceImageCount; ++image)
    {
        std::string imagePath = m_PathName + "." + GetResourceImageExtension(ActiveResourceImage(image));
        FILE* probe = fopen(imagePath.c_str(), "rb");
        if (probe == nullptr)
            continue;
        fclose(probe);
        // Set before loading, so an image that exists but cannot be read has a path, while
        // m_HasResourceImage stays false and GetResourceImage returns null.
        m_ResourceImagePaths[image] = imagePath;
        // The streaming image is read by its users; only its name is kept.
        if (image == kStreamingResourceImage)
        {
            m_StreamingImage.SetData(imagePath, std::vector<UInt8>());
            continue;
        }
        m_HasResourceImage[image] = m_ResourceImages[image].Load(imagePath);
    }
}

const std::string& SerializedFile::GetResourceImagePath(ActiveResourceImage image) const
{
    // Static because the function returns a reference, which must outlive the call even for an
    // image out of range.
    static const std::string kNone;
    return image >= 0 && image < kResourceImageCount ? m_ResourceImagePaths[image] : kNone;
}

ResourceImageFile* SerializedFile::GetResourceImage(ActiveResourceImage image)
{
    // The streaming image also gives null here, as its bytes are not loaded; PrepareRead hands it
    // out separately.
    if (image < 0 || image >= kStreamingResourceImage || !m_HasResourceImage[image])
        return nullptr;
    return &m_ResourceImages[image];
}

int SerializedFile::GetClassID(SInt32 localIdentifier) const
{
    ObjectMap::const_iterator i = m_Objects.find(localIdentifier);
    // An identifier that is not in the table gives -1.
    return i != m_Objects.end() ? i->second.classID : -1;
}

const TypeTree* SerializedFile::GetStoredTypeTree(int typeID) const
{
    std::map<int, TypeTree>::const_iterator i = m_StoredTypeTrees.find(typeID);
    return i != m_StoredTypeTrees.end() ? &i->second : nullptr;
}

// Builds the layout this program has for a class from a live object and keeps it, so later objects
// of the class reuse it. That fits only classes whose objects all share one layout; entries with a
// negative type ID generate their tree after the read instead. The reference stays valid as the
// map grows.
const TypeTree& SerializedFile::GetOwnTypeTree(int classID, Object& object)
{
    std::map<int, TypeTree>::iterator i = m_OwnTypeTrees.find(classID);
    if (i != m_OwnTypeTrees.end())
        return i->second;
    TypeTree& tree = m_OwnTypeTrees[classID];
    GenerateTypeTree(object, tree);
    return tree;
}

// Must run before the object is read, so the transfer can reach the images. Images that are not
// available are passed as null or left unset.
void SerializedFile::PrepareRead(BinaryReadTransfer& transfer)
{
    ResourceImageGroup group;
    group.images[kGPUResourceImage] = GetResourceImage(kGPUResourceImage);
    group.images[kResourceImage] = GetResourceImage(kResourceImage);
    if (!m_ResourceImagePaths[kStreamingResourceImage].empty())
        group.images[kStreamingResourceImage] = &m_StreamingImage;
    transfer.SetResourceImageGroup(group);
}

SerializedFile::TypeReadPlan& SerializedFile::FindReadPlan(int typeID)
{
    // The search leaves its position in m_LastReadPlan. On a miss that equals the old size, which
    // is just the index the new plan gets: with three plans it ends at 3, and the plan is added at
    // 3. Adding a plan can move the others, so a returned reference should not be kept across code
    // that may read another object.
    for (m_LastReadPlan = 0; m_LastReadPlan < m_ReadPlans.size(); ++m_LastReadPlan)
        if (m_ReadPlans[m_LastReadPlan].typeID == typeID)
            return m_ReadPlans[m_LastReadPlan];
    TypeReadPlan plan;
    plan.typeID = typeID;
    // With type trees disabled, stored trees are ignored even if the table held some.
    plan.stored = m_TypeTreesEnabled ? GetStoredTypeTree(typeID) : nullptr;
    // Without a stored tree the data is read directly.
    plan.throughTree = plan.stored != nullptr ? kUndecided : 0;
    m_ReadPlans.push_back(plan);
    return m_ReadPlans.back();
}

void SerializedFile::ReadObjectData(const SerializedObjectInfo& info, Object& object, int flags)
{
    // Wraps one read in a transfer of its own: the images are set before it and EndRead closes it
    // afterwards.
    BinaryReadTransfer transfer;
    PrepareRead(transfer);
    ReadObjectData(transfer, info, object, flags);
    transfer.EndRead();
}

void SerializedFile::ReadObjectDataWithStoredTree(BinaryReadTransfer& transfer, const SerializedObjectInfo& info, Object& object)
{
    // Data stored with another layout is read field by field through the
    // stored tree; the same layout is read directly. An object whose layout
    // is its own knows it only once read (a behaviour finds its script in its
    // data): the first object of such an entry is read through the tree, and
    // the layout it then has decides for the others.
    TypeReadPlan& plan = GetReadPlan(info.typeID);
    // Taken out of the plan now because the pointer targets the stored tree, which stays put,
    // while the plan reference may go stale once own trees are generated. It is set whenever the
    // plan is undecided, as a plan without a tree starts out direct.
    const TypeTree* stored = plan.stored;
    bool decideAfterRead = false;
    if (plan.throughTree == kUndecided)
    {
        if (info.typeID < 0)
            decideAfterRead = true;
        else
        {
            // For an ordinary class the object's layout is known before reading, so the choice is
            // made here once and serves the first object too.
            const bool compatible = IsStreamedBinaryCompatible(*stored, GetOwnTypeTree(info.classID, object));
            GetReadPlan(info.typeID).throughTree = compatible ? 0 : 1;
        }
    }
    if (decideAfterRead || GetReadPlan(info.typeID).throughTree == 1)
    {
        std::vector<std::string> baseNames;
        // Collects the class name and those of its bases, from the class itself up to the root,
        // for the transfer to use with the stored tree.
        for (RTTI* rtti = Object::ClassIDToRTTI(info.classID); rtti != nullptr; rtti = rtti->base)
            baseNames.push_back(rtti->className);
        transfer.SetStoredTypeTree(*stored, baseNames);
    }

    object.TransferRead(transfer);
    // After a failed read the object's layout may be incomplete, so the plan stays undecided and
    // the next object of this type tries again.
    if (decideAfterRead && !transfer.HasError())
    {
        TypeTree own;
        GenerateTypeTree(object, own);
        // Looked up again: generating the tree may have read another object of the file.
        GetReadPlan(info.typeID).throughTree = IsStreamedBinaryCompatible(*stored, own) ? 0 : 1;
    }
    const size_t bytesRead = transfer.GetBytesRead();
    // A different byte count is reported but does not undo the read; the caller still gets the
    // object.
    if (bytesRead != info.byteSize)
        ReportMismatchedRead(info, object, bytesRead);
    // Decided by now, unless the read failed before an own layout was known.
    if (GetReadPlan(info.typeID).throughTree == 0)
        m_DirectTypeID = info.typeID;
}

void SerializedFile::ReportMismatchedRead(const SerializedObjectInfo& info, Object& object, size_t bytesRead)
{
    // A behaviour's fields come from its script, so the message points to the script; for other
    // classes it names the builtin class.
    if (info.classID == ClassID(MonoBehaviour))
        ErrorStringWithInstanceID(Format("A script behaviour has a different serialization layout when loading. (Read %d bytes but expected %d bytes)\n"
                                         "Did you #ifdef ORDEL_EDITOR a section of your serialized properties in any of your scripts?",
                                         (int)bytesRead, (int)info.byteSize),
                                  object.GetInstanceID());
    else
        ErrorStringWithInstanceID(Format("Mismatched serialization in the builtin class '%s'. (Read %d bytes but expected %d bytes)",
                                         Object::ClassIDToString(info.classID), (int)bytesRead, (int)info.byteSize),
                                  object.GetInstanceID());
}

// The pointer refers into the object table and holds as long as that is not changed. Null means
// the identifier is not listed.
const SerializedObjectInfo* SerializedFile::FindObject(SInt32 localIdentifier) const
{
    ObjectMap::const_iterator i = m_Objects.find(localIdentifier);
    return i != m_Objects.end() ? &i->second : nullptr;
}

Object* SerializedFile::ProduceObject(const SerializedObjectInfo& info, int instanceID, ObjectStorageBlock* storage,
                                     const RTTI* rtti)
{
    // A caller that already has the type information can pass it and save the lookup. An unknown
    // class leaves it null, which ends in the same report as a failed creation.
    if (rtti == nullptr)
        rtti = Object::ClassIDToRTTI(info.classID);
    Object* object =
        rtti != nullptr ? Object::Produce(*rtti, instanceID, kMemBaseObject, kCreateObjectFromNonMainThread, storage) : nullptr;
    if (object == nullptr)
        ReportUnproducibleClass(info.classID);
    return object;
}

void SerializedFile::ReportUnproducibleClass(int classID)
{
    ErrorString(Format("Could not produce class with ID %d", classID));
}

// Null means either an unlisted identifier, without a message, or a class that could not be
// produced, which is logged. Problems while reading the data do not turn the result into null.
Object* SerializedFile::ReadObject(SInt32 localIdentifier, int instanceID, int flags)
{
    const SerializedObjectInfo* info = FindObject(localIdentifier);
    if (info == nullptr)
        return nullptr;
    Object* object = ProduceObject(*info, instanceID);
    if (object != nullptr)
        ReadObjectData(*info, *object, flags);
    return object;
}

bool SerializedFile::ReadObjectInto(SInt32 localIdentifier, Object& object, int flags)
{
    ObjectMap::const_iterator i = m_Objects.find(localIdentifier);
    // The stored bytes fit the class they were written for, so an existing object of another class
    // is refused before anything in it changes. A true result means the read was carried out, not
    // that the byte count matched.
    if (i == m_Objects.end() || i->second.classID != object.GetClassID())
        return false;
    ReadObjectData(i->second, object, flags);
    return true;
}

std::vector<UInt8> SerializedFile::GetObjectData(SInt32 localIdentifier, size_t maxBytes)
{
    std::vector<UInt8> data;
    ObjectMap::const_iterator i = m_Objects.find(localIdentifier);
    if (i == m_Objects.end())
        return data;
    // Returns at most maxBytes from the start of the object's raw data. The result is empty for an
    // unlisted identifier or a failed read, so it cannot be told apart from an object without
    // data.
    data.resize(std::min<size_t>(i->second.byteSize, maxBytes));
    CachedBlockReader block;
    block.InitRead(*m_Reader, size_t(m_Header.dataOffset) + i->second.byteStart, i->second.byteSize);
    if (!block.Read(data.data(), data.size()))
        data.clear();
    block.End();
    return data;
}

// ---------------------------------------------------------------- writing

SerializedFileWriter::SerializedFileWriter()
    : m_EngineVersion(kSerializedFileEngineVersion), m_Platform(kSerializedFilePlatform),
      m_FormatVersion(kSerializedFileFormatVersion), m_TypeTreesEnabled(true)
{
}

// Returns the position counted from 1, so 0 does not occur. Equal identifiers are not merged;
// adding one twice gives two numbers.
int SerializedFileWriter::AddExternalRef(const FileIdentifier& identifier)
{
    m_Externals.push_back(identifier);
    return int(m_Externals.size());
}

void SerializedFileWriter::AddObjectData(SInt32 localIdentifier, int classID, std::vector<UInt8> data, const TypeTree* typeTree,
                                         const std::string& layoutKey)
{
    int typeID = classID;
    // Without type trees the layout cannot be told apart: the class ID stands.
    if (!layoutKey.empty() && m_TypeTreesEnabled && typeTree != nullptr)
    {
        std::map<std::string, int>::iterator layout = m_LayoutTypeIDs.find(layoutKey);
        // Each new layout key gets the next negative ID: the first -1, the second -2, and a
        // repeated key its earlier one. The negative sign tells ReadMetadata to take the class
        // from the tree's root type instead of from the ID.
        if (layout == m_LayoutTypeIDs.end())
            layout = m_LayoutTypeIDs.insert(std::make_pair(layoutKey, -1 - int(m_LayoutTypeIDs.size()))).first;
        typeID = layout->second;
    }
    // Adding an identifier again replaces its earlier data and type.
    StoredObject& stored = m_Objects[localIdentifier];
    stored.typeID = typeID;
    stored.data = std::move(data);
    // The first tree given for a type ID is kept, so all objects sharing the ID must have that
    // layout.
    if (typeTree != nullptr && m_TypeTrees.count(typeID) == 0)
        m_TypeTrees[typeID] = *typeTree;
}

void SerializedFileWriter::AddObject(SInt32 localIdentifier, Object& object)
{
    std::vector<UInt8> data = WriteObjectToBytes(object, kReadWriteFromSerializedFile);
    TypeTree tree;
    // Generating a tree is skipped when the class already has one; the empty tree passed on then
    // does not replace it.
    if (m_TypeTreesEnabled && m_TypeTrees.count(object.GetClassID()) == 0)
        GenerateTypeTree(object, tree);
    AddObjectData(localIdentifier, object.GetClassID(), std::move(data), m_TypeTreesEnabled ? &tree : nullptr);
}

// Builds the metadata first, since the header needs its size and the data offset follows from it.
// Object positions are computed once for the table and again when copying, and both passes must
// align alike or entries would point at the wrong bytes.
std::vector<UInt8> SerializedFileWriter::Write() const
{
    std::vector<UInt8> metadata;
    AppendCString(metadata, m_EngineVersion);
    AppendInt(metadata, m_Platform);
    AppendInt(metadata, m_TypeTreesEnabled ? 1 : 0);
    if (m_TypeTreesEnabled)
    {
        AppendInt(metadata, SInt32(m_TypeTrees.size()));
        for (const auto& type : m_TypeTrees)
        {
            AppendInt(metadata, type.first);
            WriteTypeTree(type.second, metadata);
        }
    }
    else
        AppendInt(metadata, 0);

    AppendInt(metadata, SInt32(m_Objects.size()));
    size_t dataSize = 0;
    for (const auto& object : m_Objects)
    {
        // Only the start of an object is aligned. With an alignment of 8, sizes 5 and 12 give
        // starts 0 and 8 and a data size of 20, with no padding after the last object.
        dataSize = AlignUp(dataSize, kSerializedFileObjectAlignment);
        AppendInt(metadata, object.first);
        AppendInt(metadata, SInt32(UInt32(dataSize)));
        AppendInt(metadata, SInt32(UInt32(object.second.data.size())));
        AppendInt(metadata, object.second.typeID);
        dataSize += object.second.data.size();
    }

    AppendInt(metadata, SInt32(m_Externals.size()));
    for (const FileIdentifier& identifier : m_Externals)
    {
        metadata.insert(metadata.end(), identifier.guid, identifier.guid + 16);
        AppendInt(metadata, identifier.type);
        AppendCString(metadata, identifier.pathName);
    }

    SerializedFileHeader header;
    header.metadataSize = UInt32(metadata.size());
    // If header and metadata take 120 bytes and the alignment is 16, the data starts at 128.
    // Object starts in the table are relative to this offset, so they do not depend on the
    // metadata's length.
    header.dataOffset = UInt32(AlignUp(kSerializedFileHeaderSize + metadata.size(), kSerializedFileDataAlignment));
    header.fileSize = UInt32(header.dataOffset + dataSize);
    header.version = m_FormatVersion;
    header.endianness = 0;

    // Filled with zeros so the gaps left by alignment have fixed content and equal input gives
    // equal files.
    std::vector<UInt8> out(header.fileSize, 0);
    WriteSerializedFileHeader(header, out.data());
    std::memcpy(out.data() + kSerializedFileHeaderSize, metadata.data(), metadata.size());
    size_t position = 0;
    for (const auto& object : m_Objects)
    {
        position = AlignUp(position, kSerializedFileObjectAlignment);
        // An empty vector may have a null data pointer, which memcpy must not be given even for
        // zero bytes.
        if (!object.second.data.empty())
            std::memcpy(out.data() + header.dataOffset + position, object.second.data.data(), object.second.data.size());
        position += object.second.data.size();
    }
    return out;
}

bool SerializedFileWriter::WriteToFile(const std::string& path) const
{
    // The complete file is built in memory before the path is touched, so writing needs memory for
    // all of it at once.
    std::vector<UInt8> bytes = Write();
    std::string error;
    if (WriteFileReplacing(path, bytes.data(), bytes.size(), error))
        return true;
    ErrorString("Serialized file '" + path + "' could not be written");
    return false;
}

// ---------------------------------------------------------------- object table

SerializedObjectTable::const_iterator SerializedObjectTable::LowerBound(SInt32 localIdentifier) const
{
    // Binary search, which needs the entries sorted by identifier. Gives the first entry not below
    // the key, or the end when all are smaller.
    return std::lower_bound(m_Entries.begin(), m_Entries.end(), localIdentifier,
                            [](const value_type& entry, SInt32 key) { return entry.first < key; });
}

// For callers that know the identifier is listed; a missing one throws, while find reports it by
// returning end().
const SerializedObjectInfo& SerializedObjectTable::at(SInt32 localIdentifier) const
{
    const_iterator i = find(localIdentifier);
    if (i == end())
        throw std::out_of_range("SerializedObjectTable::at");
    return i->second;
}

bool SerializedObjectTable::InsertOutOfOrder(const SerializedObjectInfo& info)
{
    const SInt32 key = info.localIdentifier;
    // In a table of 2, 5, 9, the key 7 lands on 9 and is put before it, while 5 lands on itself
    // and is refused with the table unchanged. Entries behind the new one move up, so pointers
    // into the table must not be kept across this call.
    const_iterator i = LowerBound(key);
    if (i != end() && i->first == key)
        return false;
    m_Entries.insert(m_Entries.begin() + (i - m_Entries.begin()), value_type(key, info));
    return true;
}
