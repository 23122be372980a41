#pragma once

// Reads what BinaryWriteTransfer wrote, from a range of a CachedBlockReader.
//
// Bad data never makes it read out of bounds or allocate without bound: a value
// that crosses the end of the range, a negative count, or a count larger than
// the remaining bytes can hold stops the read with one error report
// (HasError); the field being read and every later field keep their values.
//
// Two modes:
// - direct (default): the stream has exactly the layout of the reading type.
// - stored-tree ("safe") mode, after SetStoredTypeTree: the stream was written
//   with a layout described by a stored type tree that differs from the
//   reading type's own (fields added, removed, reordered, renamed, retyped).
//   Each field is looked up by name in the stored tree (then by the old names
//   registered with RegisterFieldRename); fields missing from the stream keep
//   their values, stored fields nobody asks for are skipped, basic numeric
//   types are converted, and a compound field whose stored type is a
//   different type (after RegisterTypeRename) is skipped.
//
// Resource images: a file's large arrays can live in a companion file (the
// "resource image"). While a resource image is active (SetActiveResourceImage)
// the next sequence read takes "ri_size" and "ri_offset" (UInt32) in place of
// its count, looks the range up (GetResourceImageData), clears the request and
// leaves the container unchanged.

#include "Runtime/Serialize/CachedReader.h"
#include "Runtime/Serialize/TransferFunctions/TransferBase.h"
#include "Runtime/Serialize/TypeTree.h"

#include <cstring>
#include <limits>
#include <string>
#include <type_traits>
#include <vector>

enum ActiveResourceImage
{
    kResourceImageInactive = -1,
    kGPUResourceImage = 0,        // "resG"
    kResourceImage = 1,           // "res"
    kStreamingResourceImage = 2,  // "resS": only its name is used, nothing is loaded
    kResourceImageCount = 3
};

// The extension of a resource image's companion file ("resG", "res", "resS").
const char* GetResourceImageExtension(ActiveResourceImage image);

// A resource image as the serialized-file layer provides it.
class ResourceImage
{
public:
    virtual ~ResourceImage() {}
    // The bytes [offset, offset + size) of the image; null when the range is
    // not inside the image or the image is not loaded.
    virtual const UInt8* GetData(UInt32 offset, UInt32 size) = 0;
    virtual const std::string& GetPathName() const = 0;
};

struct ResourceImageGroup
{
    ResourceImage* images[kResourceImageCount] = {nullptr, nullptr, nullptr};
};

template<class T>
struct IsCharString : std::false_type {};
template<class Traits, class A>
struct IsCharString<std::basic_string<char, Traits, A>> : std::true_type {};

// Math types stored as their floats one after another, in memory order.
template<class T>
struct IsFloatVector : std::false_type {};
template<>
struct IsFloatVector<Vector2f> : std::true_type {};
template<>
struct IsFloatVector<Vector3f> : std::true_type {};
template<>
struct IsFloatVector<Vector4f> : std::true_type {};
template<>
struct IsFloatVector<Quaternionf> : std::true_type {};
static_assert(sizeof(Vector2f) == 2 * sizeof(float) && sizeof(Vector3f) == 3 * sizeof(float) &&
                  sizeof(Vector4f) == 4 * sizeof(float) && sizeof(Quaternionf) == 4 * sizeof(float),
              "math vectors are read as their floats");

class BinaryReadTransfer : public TransferBase
{
public:
    BinaryReadTransfer();

    // Reads [position, position + byteSize) of the source.
    void SetupRead(CacheReaderBase& cacher, size_t position, size_t byteSize, int flags = 0)
    {
        m_Flags = flags;
        m_Cache.InitRead(cacher, position, byteSize);
        m_ActiveResourceImage = kResourceImageInactive;
        m_StoredTree = nullptr;
    }
    // Switches to stored-tree mode for the object at the start of the range.
    // The tree must outlive the read. `rootTypeNames` are extra type names
    // whose field renames apply to the root's fields (the class's base classes).
    void SetStoredTypeTree(const TypeTree& storedTree, const std::vector<std::string>& rootTypeNames = std::vector<std::string>());
    // Ends the pass and releases the reader's block.
    void EndRead() { m_Cache.End(); }

    // Bytes the object occupies in the stream: in direct mode the bytes read
    // so far, in stored-tree mode the stored object's size.
    size_t GetBytesRead()
    {
        return m_StoredTree == nullptr ? m_Cache.GetPosition() - m_Cache.GetRangeStart() : GetStoredBytes();
    }

    CachedBlockReader& GetCachedReader() { return m_Cache; }
    bool HasError() const { return m_Cache.HasError(); }

    bool IsReading() const { return true; }
    bool IsReadingPPtr() const { return true; }

    void SetVersion(int version)
    {
        if (m_StoredTree)
            m_Frames.back().ownVersion = version;
    }
    bool IsOldVersion(int version) const { return m_StoredTree && m_Frames.back().node->m_Version == version; }
    bool IsCurrentVersion() const { return !m_StoredTree || m_Frames.back().node->m_Version == m_Frames.back().ownVersion; }
    bool IsVersionSmallerOrEqual(int version) const { return m_StoredTree && m_Frames.back().node->m_Version <= version; }

    template<class T>
    void Transfer(T& data, const char* name, int /*metaFlags*/ = 0)
    {
        if (m_StoredTree == nullptr)
        {
            // A vector whose bytes lie in the held block is copied at once
            // (the stream holds its floats in memory order).
            if constexpr (IsFloatVector<T>::value)
                if (const UInt8* bytes = m_Cache.ReadInPlace(sizeof(T)))
                {
                    T value;
                    std::memcpy(&value, bytes, sizeof(T));
                    data = value;
                    return;
                }
            if constexpr (IsCharString<T>::value)
                if (m_ActiveResourceImage == kResourceImageInactive && ReadStringInPlace(data))
                    return;
            SerializeTraits<T>::Transfer(data, *this);
        }
        else
            SafeTransfer(data, name, SerializeTraits<T>::GetTypeString(&data));
    }
    template<class T>
    void TransferWithTypeString(T& data, const char* name, const char* typeName, int /*metaFlags*/ = 0)
    {
        if (m_StoredTree == nullptr)
            SerializeTraits<T>::Transfer(data, *this);
        else
            SafeTransfer(data, name, typeName);
    }

    // A string (count, bytes, alignment) whose count and bytes lie in the
    // held block; false, with nothing read, otherwise.
    template<class T>
    bool ReadStringInPlace(T& data)
    {
        const size_t inBlock = m_Cache.GetBytesInBlock();
        if (inBlock < sizeof(SInt32))
            return false;
        const UInt8* head = m_Cache.GetCursor();
        SInt32 size;
        std::memcpy(&size, head, sizeof(size));
        if (size < 0 || size_t(size) > inBlock - sizeof(SInt32))
            return false;
        // The padding to the next multiple of 4 of the range is skipped with
        // the bytes when the block holds it too.
        const size_t bytes = sizeof(SInt32) + size_t(size);
        const size_t padded = bytes + ((m_Cache.GetRangeStart() - m_Cache.GetPosition() - bytes) & 3);
        m_Cache.Advance(padded <= inBlock ? padded : bytes);
        data.clear();
        data.append(reinterpret_cast<const char*>(head) + sizeof(SInt32), size_t(size));
        if (padded > inBlock)
            m_Cache.Align4();
        return true;
    }

    template<class T>
    void TransferBasicData(T& data) { m_Cache.Read(data); }
    void TransferBasicData(bool& data)
    {
        UInt8 value;
        if (m_Cache.Read(value))
            data = value != 0;
    }

    template<class T>
    void TransferSTLStyleArray(T& data, int /*metaFlags*/ = 0);
    template<class T>
    void TransferSTLStyleMap(T& data, int /*metaFlags*/ = 0);

    // Reads a count: false (reader stopped, count 0) when it is negative or
    // the remaining bytes cannot hold that many elements of
    // minimumElementBytes each.
    bool ReadArraySize(SInt32& size, size_t minimumElementBytes = 1)
    {
        if (!m_Cache.Read(size))
        {
            size = 0;
            return false;
        }
        return CheckArraySize(size, minimumElementBytes);
    }
    // The same for a count already read.
    bool CheckArraySize(SInt32 size, size_t minimumElementBytes)
    {
        if (minimumElementBytes == 0)
            minimumElementBytes = 1;
        const size_t remaining = m_Cache.GetRemaining();
        if (size >= 0 && (size_t)size <= remaining / minimumElementBytes)
            return true;
        RefuseArraySize(size, remaining);
        return false;
    }

    void TransferTypeless(unsigned* byteSize, const char* name, int metaFlags = 0);
    void TransferTypelessData(unsigned byteSize, void* data, int metaFlags = 0);

    // Copies the next byteSize bytes.
    bool ReadDirect(void* data, size_t byteSize) { return m_Cache.Read(data, byteSize); }

    void Align()
    {
        if (m_StoredTree == nullptr)
            m_Cache.Align4();
    }

    // --- resource images
    void SetResourceImageGroup(const ResourceImageGroup& group) { m_ResourceImageGroup = group; }
    ResourceImage* GetResourceImage(ActiveResourceImage image) const
    {
        return image >= 0 && image < kResourceImageCount ? m_ResourceImageGroup.images[image] : nullptr;
    }
    void SetActiveResourceImage(ActiveResourceImage image) { m_ActiveResourceImage = image; }
    ActiveResourceImage GetActiveResourceImage() const { return m_ActiveResourceImage; }
    // The bytes [offset, offset + size) of the active resource image. Without
    // one, or when the range cannot be had, reports
    // "Resource image for '<name>' couldn't be loaded!" and returns null.
    const UInt8* GetResourceImageData(UInt32 offset, UInt32 size);
    // Reads "ri_size" and "ri_offset", clears the request and returns
    // GetResourceImageData for them.
    const UInt8* ReadResourceImageRange(UInt32& size, UInt32& offset);

    // See TransferPPtr.h.
    void TransferPPtrInstanceID(SInt32& instanceID, const char* /*typeName*/)
    {
        // A reference into the file being read, whose ID is in its table.
        if (m_StoredTree == nullptr && m_LocalInstanceIDs != nullptr && NeedsInstanceIDRemapping() &&
            m_Cache.GetBytesInBlock() >= 2 * sizeof(SInt32))
        {
            SInt32 fileID, pathID;
            std::memcpy(&fileID, m_Cache.GetCursor(), sizeof(fileID));
            std::memcpy(&pathID, m_Cache.GetCursor() + sizeof(fileID), sizeof(pathID));
            if (FindInOwnTable(fileID, pathID, instanceID))
            {
                m_Cache.Advance(2 * sizeof(SInt32));
                return;
            }
        }
        TransferPPtrInstanceIDSlow(instanceID);
    }
    // The instance IDs of the objects of the file being read, by local ID (0
    // where none was handed out); a reference into the same file found there
    // takes it without the installed conversion. The table must outlive the
    // read (it may grow meanwhile). Null by default.
    void SetLocalInstanceIDs(const std::vector<int>* instanceIDs) { m_LocalInstanceIDs = instanceIDs; }

private:
    // One stored node being read in stored-tree mode.
    struct SafeFrame
    {
        const TypeTree* node;
        size_t start;                          // stream position of the node's data
        const char* ownType;                   // the reading type's name for it
        int ownVersion;
        TypeTree::const_iterator knownChild;   // a child whose start is known
        int knownChildIndex;
        size_t knownChildStart;
    };

    // A basic stored value widened for conversion.
    struct StoredValue
    {
        enum Kind { kSigned, kUnsigned, kFloat } kind;
        SInt64 i;
        UInt64 u;
        double d;
    };

    template<class T>
    // Out of line, so that a class's direct read (which holds a call to it
    // for each field) stays small and saves fewer registers.
    [[gnu::noinline]] void SafeTransfer(T& data, const char* name, const char* ownType);
    template<class T>
    void SafeTransferNode(T& data, const TypeTree& node, size_t position, const char* ownType);
    template<class T>
    void SafeTransferSTLStyleArray(T& data);
    template<class T>
    void SafeTransferSTLStyleMap(T& data);
    template<class T>
    static void AssignStoredValue(T& data, const StoredValue& value);

    bool SafeFindField(const char* name, const TypeTree*& node, size_t& position);
    bool SafeFindArray(const TypeTree*& arrayNode, size_t& position);
    bool SafeReadArrayHeader(const TypeTree& arrayNode, size_t position, SInt32& size, const TypeTree*& elementNode);
    // Start of the element at `index` given the previous element's start
    // (sequential walk for variable-size elements).
    bool SafeElementStart(const TypeTree& elementNode, size_t firstElement, int index, size_t& previousStart);
    bool ReadStoredValue(const TypeTree& node, size_t position, StoredValue& value);
    bool ChildStart(SafeFrame& frame, TypeTree::const_iterator child, int childIndex, size_t& position);
    // Advances position past the stored node (array counts are read from the
    // stream). False and reader stopped when the stored data is inconsistent.
    bool WalkNode(const TypeTree& node, size_t& position, int depth = 0);
    void PushFrame(const TypeTree& node, size_t position, const char* ownType);
    void PopFrame() { m_Frames.pop_back(); }
    static bool IsCompatibleType(const std::string& storedType, const char* ownType);
    static bool IsFixedSizeNode(const TypeTree& node)
    {
        return node.m_ByteSize >= 0 && (node.m_MetaFlag & (kAlignBytesFlag | kAnyChildUsesAlignBytesFlag)) == 0;
    }
    bool ReadResourceImageRequest();
    void TransferPPtrInstanceIDSlow(SInt32& instanceID);
    // The ID of a reference into the file being read, from its table.
    bool FindInOwnTable(SInt32 fileID, SInt32 pathID, SInt32& instanceID) const
    {
        if (fileID != 0 || pathID <= 0 || m_LocalInstanceIDs == nullptr || size_t(pathID) >= m_LocalInstanceIDs->size() ||
            (*m_LocalInstanceIDs)[size_t(pathID)] == 0)
            return false;
        instanceID = (*m_LocalInstanceIDs)[size_t(pathID)];
        return true;
    }
    size_t GetStoredBytes();
    // Stops the reader over a count the remaining bytes cannot hold; size becomes 0.
    void RefuseArraySize(SInt32& size, size_t remaining);

    CachedBlockReader m_Cache;
    ResourceImageGroup m_ResourceImageGroup;
    ActiveResourceImage m_ActiveResourceImage;
    const std::vector<int>* m_LocalInstanceIDs;

    const TypeTree* m_StoredTree;
    std::vector<SafeFrame> m_Frames;
    std::vector<std::string> m_RootTypeNames;
    size_t m_TypelessDataPosition;
};


// The smallest stream size an element of T can have; used to refuse counts the
// remaining bytes cannot hold.
template<class T>
inline size_t MinimumStreamedSize()
{
    if constexpr (SerializeTraits<T>::IsBasicType())
        return sizeof(T);
    else
        return 1;
}

template<class T>
void BinaryReadTransfer::TransferSTLStyleArray(T& data, int)
{
    if (m_StoredTree != nullptr)
    {
        SafeTransferSTLStyleArray(data);
        return;
    }
    if (m_ActiveResourceImage != kResourceImageInactive)
    {
        ReadResourceImageRequest();
        return;
    }

    typedef typename T::value_type value_type;
    SInt32 size;
    if constexpr (IsCharString<T>::value)
    {
        // Copied once, from where the bytes lie: bytes in place are inside
        // the range, so the count needs no other check.
        if (!m_Cache.Read(size))
            return;
        const UInt8* bytes = size >= 0 ? m_Cache.ReadInPlace(size_t(size)) : nullptr;
        if (bytes != nullptr)
        {
            // (append takes the short path that assign does not)
            data.clear();
            data.append(reinterpret_cast<const char*>(bytes), size_t(size));
            return;
        }
        if (!CheckArraySize(size, 1))
            return;
    }
    else if (!ReadArraySize(size, MinimumStreamedSize<value_type>()))
        return;
    SerializeTraits<T>::ResizeSTLStyleArray(data, size);
    if (size == 0)
        return;
    if (SerializeTraits<value_type>::AllowTransferOptimization() && SerializeTraits<T>::IsContinousMemoryArray())
        ReadDirect(&*data.begin(), sizeof(value_type) * (size_t)size);
    else
    {
        for (typename T::iterator i = data.begin(); i != data.end() && !HasError(); ++i)
            Transfer(*i, "data");
    }
}

template<class T>
void BinaryReadTransfer::TransferSTLStyleMap(T& data, int)
{
    if (m_StoredTree != nullptr)
    {
        SafeTransferSTLStyleMap(data);
        return;
    }
    if (m_ActiveResourceImage != kResourceImageInactive)
    {
        ReadResourceImageRequest();
        return;
    }

    typedef typename NonConstContainerValueType<T>::value_type value_type;
    SInt32 size;
    if (!ReadArraySize(size, MinimumStreamedSize<value_type>()))
        return;
    data.clear();
    for (SInt32 i = 0; i < size; i++)
    {
        value_type element{};
        Transfer(element, "data");
        if (HasError())
            return;
        data.insert(element);
    }
}

template<class T>
void BinaryReadTransfer::AssignStoredValue(T& data, const StoredValue& value)
{
    if constexpr (std::is_same<T, bool>::value)
        data = value.kind == StoredValue::kFloat ? value.d != 0.0 : (value.kind == StoredValue::kSigned ? value.i != 0 : value.u != 0);
    else if constexpr (std::is_same<T, SerializedBool>::value)
        data.value = (value.kind == StoredValue::kFloat ? value.d != 0.0 : (value.kind == StoredValue::kSigned ? value.i != 0 : value.u != 0)) ? 1 : 0;
    else if constexpr (std::is_floating_point<T>::value)
        data = value.kind == StoredValue::kFloat ? (T)value.d : (value.kind == StoredValue::kSigned ? (T)value.i : (T)value.u);
    else
    {
        static_assert(std::is_integral<T>::value, "basic serialized types are numbers");
        // Out-of-range values saturate; integer conversions of floats outside
        // the target range would be undefined.
        if (value.kind == StoredValue::kFloat)
        {
            double d = value.d;
            if (!(d == d))
                data = 0;
            else if (d <= (double)std::numeric_limits<T>::min())
                data = std::numeric_limits<T>::min();
            else if (d >= (double)std::numeric_limits<T>::max())
                data = std::numeric_limits<T>::max();
            else
                data = (T)d;
        }
        else if (value.kind == StoredValue::kSigned)
        {
            if (std::is_signed<T>::value)
                data = value.i < (SInt64)std::numeric_limits<T>::min() ? std::numeric_limits<T>::min()
                     : value.i > (SInt64)std::numeric_limits<T>::max() ? std::numeric_limits<T>::max() : (T)value.i;
            else
                data = value.i < 0 ? 0 : ((UInt64)value.i > (UInt64)std::numeric_limits<T>::max() ? std::numeric_limits<T>::max() : (T)value.i);
        }
        else
            data = value.u > (UInt64)std::numeric_limits<T>::max() ? std::numeric_limits<T>::max() : (T)value.u;
    }
}

template<class T>
void BinaryReadTransfer::SafeTransfer(T& data, const char* name, const char* ownType)
{
    const TypeTree* node;
    size_t position;
    if (HasError() || !SafeFindField(name, node, position))
        return;
    SafeTransferNode(data, *node, position, ownType);
}

template<class T>
void BinaryReadTransfer::SafeTransferNode(T& data, const TypeTree& node, size_t position, const char* ownType)
{
    if constexpr (SerializeTraits<T>::IsBasicType())
    {
        StoredValue value;
        if (ReadStoredValue(node, position, value))
            AssignStoredValue(data, value);
    }
    else
    {
        if (!IsCompatibleType(node.m_Type, ownType))
            return;
        PushFrame(node, position, ownType);
        SerializeTraits<T>::Transfer(data, *this);
        PopFrame();
    }
}

template<class T>
void BinaryReadTransfer::SafeTransferSTLStyleArray(T& data)
{
    typedef typename T::value_type value_type;
    const TypeTree* arrayNode;
    size_t position;
    if (!SafeFindArray(arrayNode, position))
        return;
    if (m_ActiveResourceImage != kResourceImageInactive)
    {
        m_Cache.SetPosition(position);
        ReadResourceImageRequest();
        return;
    }
    SInt32 size;
    const TypeTree* elementNode;
    if (!SafeReadArrayHeader(*arrayNode, position, size, elementNode))
        return;
    size_t first = position + sizeof(SInt32);
    SerializeTraits<T>::ResizeSTLStyleArray(data, size);
    if (size == 0)
        return;

    // Same basic element type on both sides: one block copy.
    if constexpr (SerializeTraits<value_type>::IsBasicType())
    {
        if (SerializeTraits<value_type>::AllowTransferOptimization() && SerializeTraits<T>::IsContinousMemoryArray() &&
            elementNode->m_Type == SerializeTraits<value_type>::GetTypeString(nullptr) &&
            elementNode->m_ByteSize == (int)sizeof(value_type) && IsFixedSizeNode(*elementNode))
        {
            m_Cache.SetPosition(first);
            ReadDirect(&*data.begin(), sizeof(value_type) * (size_t)size);
            return;
        }
    }

    size_t elementStart = first;
    int index = 0;
    for (typename T::iterator i = data.begin(); i != data.end(); ++i, ++index)
    {
        if (!SafeElementStart(*elementNode, first, index, elementStart))
            return;
        SafeTransferNode(*i, *elementNode, elementStart, SerializeTraits<value_type>::GetTypeString(&*i));
        if (HasError())
            return;
    }
}

template<class T>
void BinaryReadTransfer::SafeTransferSTLStyleMap(T& data)
{
    typedef typename NonConstContainerValueType<T>::value_type value_type;
    const TypeTree* arrayNode;
    size_t position;
    if (!SafeFindArray(arrayNode, position))
        return;
    if (m_ActiveResourceImage != kResourceImageInactive)
    {
        m_Cache.SetPosition(position);
        ReadResourceImageRequest();
        return;
    }
    SInt32 size;
    const TypeTree* elementNode;
    if (!SafeReadArrayHeader(*arrayNode, position, size, elementNode))
        return;
    size_t first = position + sizeof(SInt32);
    data.clear();
    size_t elementStart = first;
    for (SInt32 index = 0; index < size; index++)
    {
        if (!SafeElementStart(*elementNode, first, index, elementStart))
            return;
        value_type element{};
        SafeTransferNode(element, *elementNode, elementStart, SerializeTraits<value_type>::GetTypeString(&element));
        if (HasError())
            return;
        data.insert(element);
    }
}
