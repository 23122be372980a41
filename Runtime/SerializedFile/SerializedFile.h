#pragma once

// The serialized file: the container of scenes and assets in the data folder
// ("mainData", "level%d", "sharedassets%d.assets", "ordel default
// resources"). Reader and writer of the format live here and nowhere else;
// docs/SerializedFileFormat.md describes the bytes.
//
//   header    20 bytes, big endian: metadata size, file size, format version,
//             data offset, endianness byte + 3 reserved bytes
//   metadata  engine version string, platform, type trees, object table,
//             external references (little endian)
//   data      one little-endian block per object, written by BinaryWriteTransfer
//
// Object references inside object data are (m_FileID, m_PathID): file ID 0 is
// this file, k > 0 the k-th external reference, m_PathID the local ID of the
// object in that file.
//
// Companion resource images "<file>.resG" and "<file>.res" are loaded with the
// file when present; "<file>.resS" is only recorded (it is streamed).
//
// Bad input never reads out of bounds or allocates from an unchecked size. A
// file whose header or version is refused does not open; a damaged table entry
// or object is reported (naming the file) and skipped, and everything else of
// the file stays usable.

#include "Runtime/BaseClasses/BaseObject.h"
#include "Runtime/Serialize/CachedReader.h"
#include "Runtime/Serialize/SerializeTypes.h"
#include "Runtime/Serialize/TransferFunctions/BinaryReadTransfer.h"
#include "Runtime/Serialize/TypeTree.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

enum
{
    kSerializedFileHeaderSize = 20,
    // The format version this engine writes; files up to it are read.
    kSerializedFileFormatVersion = 9,
    // Where object data starts: the data offset and every object are aligned.
    kSerializedFileDataAlignment = 16,
    kSerializedFileObjectAlignment = 8,
    // The platform code written into files built for this player.
    kSerializedFilePlatform = 9
};

// The only engine version whose files are read.
extern const char* const kSerializedFileEngineVersion; // "3.5.7f6"

struct SerializedFileHeader
{
    UInt32 metadataSize;
    UInt32 fileSize;
    UInt32 version;
    UInt32 dataOffset;
    UInt8 endianness; // 0 little endian; the only value this engine reads
};

// One external reference of a file: the file that m_FileID k names.
struct FileIdentifier
{
    std::string pathName;
    UInt8 guid[16] = {};
    SInt32 type = 0;
    // Path as written; the persistent manager matches it against its table.
};

// One entry of the object table. byteStart is relative to the data offset.
struct SerializedObjectInfo
{
    SInt32 localIdentifier = 0;
    UInt32 byteStart = 0;
    UInt32 byteSize = 0;
    SInt32 classID = 0;
    // The entry of the type table that describes the object's layout: its
    // class ID, or for an object whose layout is its own (a script behaviour,
    // whose fields are its script's) a negative ID naming that layout.
    SInt32 typeID = 0;
};

// The objects of a file by local identifier: one flat array sorted by
// identifier (files list their objects in that order, so reading appends),
// looked up by binary search. Iterates as (identifier, info) pairs.
class SerializedObjectTable
{
public:
    typedef std::pair<SInt32, SerializedObjectInfo> value_type;
    typedef std::vector<value_type>::const_iterator const_iterator;

    const_iterator begin() const { return m_Entries.begin(); }
    const_iterator end() const { return m_Entries.end(); }
    size_t size() const { return m_Entries.size(); }
    bool empty() const { return m_Entries.empty(); }
    void clear() { m_Entries.clear(); }
    void reserve(size_t count) { m_Entries.reserve(count); }

    const_iterator find(SInt32 localIdentifier) const
    {
        const_iterator i = LowerBound(localIdentifier);
        return i != end() && i->first == localIdentifier ? i : end();
    }
    size_t count(SInt32 localIdentifier) const { return find(localIdentifier) != end() ? 1 : 0; }
    // The info of an identifier the table holds (std::out_of_range otherwise).
    const SerializedObjectInfo& at(SInt32 localIdentifier) const;
    // Adds the entry; false (nothing added) when its identifier is there.
    bool Insert(const SerializedObjectInfo& info)
    {
        // Files list their objects in order: the entry goes at the end.
        if (m_Entries.empty() || m_Entries.back().first < info.localIdentifier)
        {
            m_Entries.emplace_back(info.localIdentifier, info);
            return true;
        }
        return InsertOutOfOrder(info);
    }

    // Adds the entry of an object stored with its class's own layout (type
    // ID = class ID) whose identifier is above every one in the table (the
    // caller knows).
    void Append(SInt32 localIdentifier, UInt32 byteStart, UInt32 byteSize, SInt32 classID)
    {
        m_Entries.emplace_back(localIdentifier, SerializedObjectInfo{localIdentifier, byteStart, byteSize, classID, classID});
    }

private:
    bool InsertOutOfOrder(const SerializedObjectInfo& info);
    const_iterator LowerBound(SInt32 localIdentifier) const;

    std::vector<value_type> m_Entries;
};

// A loaded resource image ("<file>.resG" / "<file>.res"), kept in memory.
class ResourceImageFile : public ResourceImage
{
public:
    // Loads the whole file; false when it does not exist or cannot be read.
    bool Load(const std::string& path);
    void SetData(const std::string& path, std::vector<UInt8> data);
    // Null when [offset, offset + size) is not inside the image.
    const UInt8* GetData(UInt32 offset, UInt32 size) override;
    const std::string& GetPathName() const override { return m_PathName; }
    size_t GetSize() const { return m_Data.size(); }

private:
    std::string m_PathName;
    std::vector<UInt8> m_Data;
};

class SerializedFile
{
public:
    typedef SerializedObjectTable ObjectMap;

    SerializedFile();
    ~SerializedFile();

    // Opens a file on disk and reads its header and metadata. False (with an
    // error naming the file) when the file is missing, truncated, of another
    // format version or engine version, or of the other endianness. With
    // `mapFile` the file is read through a memory mapping (MappedFileReader)
    // when it can be mapped; otherwise through the block cache.
    bool InitializeRead(const std::string& path, bool mapFile = false);
    // True when the file is read through a memory mapping.
    bool IsMapped() const { return m_Mapped; }
    // The same over bytes in memory; the file keeps its own copy. Resource
    // images are looked for on disk next to `path` unless loadResourceImages
    // is false.
    bool InitializeReadFromMemory(const std::string& path, std::vector<UInt8> bytes, bool loadResourceImages = true);
    // The same over bytes shared with their owner (no copy).
    bool InitializeReadFromMemory(const std::string& path, std::shared_ptr<const std::vector<UInt8>> bytes,
                                  bool loadResourceImages = true);

    const std::string& GetPathName() const { return m_PathName; }
    const std::string& GetEngineVersion() const { return m_EngineVersion; }
    int GetPlatform() const { return m_Platform; }
    UInt32 GetFormatVersion() const { return m_Header.version; }
    bool HasTypeTrees() const { return m_TypeTreesEnabled; }

    const ObjectMap& GetObjects() const { return m_Objects; }
    bool IsAvailable(SInt32 localIdentifier) const { return m_Objects.count(localIdentifier) != 0; }
    // Class of the object, or -1 when the file has no such object.
    int GetClassID(SInt32 localIdentifier) const;
    const std::vector<FileIdentifier>& GetExternalRefs() const { return m_Externals; }
    // The stored type tree of a type-table entry (a class ID, or a negative
    // layout ID), or null.
    const TypeTree* GetStoredTypeTree(int typeID) const;
    // Names of the companion resource images ("" for the ones not present).
    const std::string& GetResourceImagePath(ActiveResourceImage image) const;
    ResourceImageFile* GetResourceImage(ActiveResourceImage image);

    // Makes the object with this local ID (class factory in mode
    // kCreateObjectFromNonMainThread, so it is not entered in the instance-ID
    // map) with the given instance ID and reads its data. References are
    // converted through LocalIdentifierToInstanceID (the caller sets up the
    // conversion for this file). Null when the file has no such object or its
    // class cannot be produced ("Could not produce class with ID <id>").
    // `flags` are added to kReadWriteFromSerializedFile (kThreadedSerialization
    // on the loading thread).
    Object* ReadObject(SInt32 localIdentifier, int instanceID, int flags);
    // The two halves of ReadObject, for loaders that must know the object
    // before its data is read: the entry of a local ID (null when none), the
    // object made for an entry (null, reported, when its class cannot be
    // produced; made in `storage` when given and not full), and the reading
    // of its data.
    const SerializedObjectInfo* FindObject(SInt32 localIdentifier) const;
    // `rtti` is the record of the entry's class when the caller has it.
    Object* ProduceObject(const SerializedObjectInfo& info, int instanceID, ObjectStorageBlock* storage = nullptr,
                          const RTTI* rtti = nullptr);
    // The error ProduceObject reports for a class it cannot make.
    static void ReportUnproducibleClass(int classID);
    void ReadObjectData(const SerializedObjectInfo& info, Object& object, int flags);
    // Many objects read through one transfer (a loader's batch): PrepareRead
    // once, then ReadObjectData for each object, then transfer.EndRead().
    // Objects that lie in one block of the file share it.
    void PrepareRead(BinaryReadTransfer& transfer);
    // The usual case, a run of objects whose stored layout is their class's
    // own, is read directly here; any other goes through
    // ReadObjectDataWithStoredTree.
    void ReadObjectData(BinaryReadTransfer& transfer, const SerializedObjectInfo& info, Object& object, int flags)
    {
        transfer.SetupRead(*m_Reader, size_t(m_Header.dataOffset) + info.byteStart, info.byteSize,
                           flags | kReadWriteFromSerializedFile);
        if (info.typeID != m_DirectTypeID)
        {
            ReadObjectDataWithStoredTree(transfer, info, object);
            return;
        }
        object.TransferRead(transfer);
        const CachedBlockReader& cache = transfer.GetCachedReader();
        const size_t bytesRead = cache.GetPosition() - cache.GetRangeStart();
        if (bytesRead != info.byteSize)
            ReportMismatchedRead(info, object, bytesRead);
    }
    // Reads the object's stored data again into an existing object of the same
    // class. False when the file has no such object or the classes differ.
    bool ReadObjectInto(SInt32 localIdentifier, Object& object, int flags);

    // The raw stored bytes of one object, at most maxBytes of them (empty when unknown).
    std::vector<UInt8> GetObjectData(SInt32 localIdentifier, size_t maxBytes = SIZE_MAX);

private:
    bool ReadHeaderAndMetadata();
    bool ReadMetadata(const UInt8* begin, const UInt8* end);
    void LoadResourceImages();
    const TypeTree& GetOwnTypeTree(int classID, Object& object);

    std::string m_PathName;
    std::unique_ptr<CacheReaderBase> m_Reader;
    std::shared_ptr<const std::vector<UInt8>> m_MemoryBytes;
    SerializedFileHeader m_Header;
    std::string m_EngineVersion;
    int m_Platform;
    bool m_TypeTreesEnabled;
    bool m_Mapped;
    std::map<int, TypeTree> m_StoredTypeTrees;
    std::map<int, TypeTree> m_OwnTypeTrees;
    // How the objects of one type-table entry are read: through its stored
    // tree when their layout differs from the reading class's own.
    enum { kUndecided = -1 };
    struct TypeReadPlan
    {
        int typeID;
        const TypeTree* stored; // null: read directly
        int throughTree;        // 0, 1 or kUndecided
    };
    TypeReadPlan& GetReadPlan(int typeID)
    {
        // Objects of one type usually follow each other.
        if (m_LastReadPlan < m_ReadPlans.size() && m_ReadPlans[m_LastReadPlan].typeID == typeID)
            return m_ReadPlans[m_LastReadPlan];
        return FindReadPlan(typeID);
    }
    TypeReadPlan& FindReadPlan(int typeID);
    // The type entry last found to be read directly (INT64_MIN: none), so
    // that a run of its objects needs no plan look-up.
    SInt64 m_DirectTypeID = INT64_MIN;
    // The read of an object whose type entry is read through the stored tree,
    // not decided yet, or not the last one read directly.
    void ReadObjectDataWithStoredTree(BinaryReadTransfer& transfer, const SerializedObjectInfo& info, Object& object);
    void ReportMismatchedRead(const SerializedObjectInfo& info, Object& object, size_t bytesRead);
    std::vector<TypeReadPlan> m_ReadPlans;
    size_t m_LastReadPlan = 0;
    ObjectMap m_Objects;
    std::vector<FileIdentifier> m_Externals;
    ResourceImageFile m_ResourceImages[2];
    bool m_HasResourceImage[2];
    // The "resS" companion: only its name, for readers that stream from it.
    ResourceImageFile m_StreamingImage;
    std::string m_ResourceImagePaths[kResourceImageCount];
};

// Builds a serialized file in memory. Objects are stored in local-ID order
// whatever the order they were added in.
class SerializedFileWriter
{
public:
    SerializedFileWriter();

    void SetEngineVersion(const std::string& version) { m_EngineVersion = version; }
    void SetPlatform(int platform) { m_Platform = platform; }
    void SetFormatVersion(UInt32 version) { m_FormatVersion = version; }
    // With type trees off no trees are stored and objects are read directly.
    void SetTypeTreesEnabled(bool enabled) { m_TypeTreesEnabled = enabled; }

    // Appends an external reference; returns its file ID (1 for the first).
    int AddExternalRef(const FileIdentifier& identifier);
    const std::vector<FileIdentifier>& GetExternalRefs() const { return m_Externals; }

    // Adds an object's data as it is. With a type tree it is stored for the
    // class (the first tree given for a class wins). An object whose layout
    // is its own (a script behaviour: its script's fields follow the class's)
    // names that layout with a non-empty key: each key gets a type entry of
    // its own, with a negative type ID, so objects of one class with several
    // layouts keep each its tree.
    void AddObjectData(SInt32 localIdentifier, int classID, std::vector<UInt8> data, const TypeTree* typeTree = nullptr,
                       const std::string& layoutKey = std::string());
    // Writes the object through BinaryWriteTransfer with
    // kReadWriteFromSerializedFile (references converted through
    // InstanceIDToLocalIdentifier) and adds it with its generated type tree.
    void AddObject(SInt32 localIdentifier, Object& object);

    // The complete file.
    std::vector<UInt8> Write() const;
    // Writes the file to disk; false (with an error) when it cannot be written.
    bool WriteToFile(const std::string& path) const;

private:
    struct StoredObject
    {
        int typeID;
        std::vector<UInt8> data;
    };
    std::string m_EngineVersion;
    int m_Platform;
    UInt32 m_FormatVersion;
    bool m_TypeTreesEnabled;
    std::map<int, TypeTree> m_TypeTrees;
    std::map<std::string, int> m_LayoutTypeIDs;
    std::map<SInt32, StoredObject> m_Objects;
    std::vector<FileIdentifier> m_Externals;
};

// Reads the 20-byte header; false when fewer than 20 bytes are given.
bool ReadSerializedFileHeader(const UInt8* bytes, size_t size, SerializedFileHeader& header);
void WriteSerializedFileHeader(const SerializedFileHeader& header, UInt8* out);
