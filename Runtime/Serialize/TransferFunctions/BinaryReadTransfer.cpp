/*
 * Turns a stored type tree and a byte range into field values, and holds the non-template parts of
 * the direct read as well. In stored-tree mode the header's SafeTransfer asks SafeFindField for a
 * child of the top frame in m_Frames, ChildStart gets its offset by measuring the siblings before
 * it with WalkNode, and the value is then converted through ReadStoredValue or opened as a new
 * frame. These steps share the frames, the m_Cache cursor and its error state; a lookup may move
 * the cursor, so stored-tree reads set their position first. SetupRead has to run before
 * SetStoredTypeTree, because it sets the range and clears the stored tree.
 */
#include "Runtime/Serialize/TransferFunctions/BinaryReadTransfer.h"

#include "Runtime/Serialize/TransferPPtr.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/Word.h"

#include <cstring>
#include <iterator>

const char* GetResourceImageExtension(ActiveResourceImage image)
{
    switch (image)
    {
        case kGPUResourceImage: return "resG";
        case kResourceImage: return "res";
        case kStreamingResourceImage: return "resS";
        default: return "";
    }
}

// SetupRead resets the active image and the stored tree but not m_LocalInstanceIDs, so a table
// installed once stays in force for later reads until it is replaced.
BinaryReadTransfer::BinaryReadTransfer()
    : m_ActiveResourceImage(kResourceImageInactive), m_LocalInstanceIDs(nullptr), m_StoredTree(nullptr), m_TypelessDataPosition(0)
{
}


void BinaryReadTransfer::SetStoredTypeTree(const TypeTree& storedTree, const std::vector<std::string>& rootTypeNames)
{
    m_StoredTree = &storedTree;
    m_RootTypeNames = rootTypeNames;
    m_Frames.clear();
    // The root frame stays at the bottom of m_Frames for the whole read; SafeFindField recognises
    // the root by a stack size of 1. Its type name points into storedTree, one more reason the
    // tree has to outlive the read.
    PushFrame(storedTree, m_Cache.GetRangeStart(), storedTree.m_Type.c_str());
}

// Measures the object by walking the whole tree from the range start, whichever fields were asked
// for. Gives 0 if the walk fails or the reader had already stopped. Counts are read on the way, so
// the cursor may end up elsewhere.
size_t BinaryReadTransfer::GetStoredBytes()
{
    size_t position = m_Cache.GetRangeStart();
    return WalkNode(*m_StoredTree, position) ? position - m_Cache.GetRangeStart() : 0;
}

void BinaryReadTransfer::RefuseArraySize(SInt32& size, size_t remaining)
{
    // The 4-byte count has already been consumed here, so the reported offset steps back to where
    // it began.
    m_Cache.SetError(Format("Invalid array size %d in serialized data at offset %zu (%zu bytes left)", (int)size,
                            m_Cache.GetPosition() - 4 - m_Cache.GetRangeStart(), remaining));
    size = 0;
}

void BinaryReadTransfer::TransferTypeless(unsigned* byteSize, const char* name, int)
{
    *byteSize = 0;
    if (m_StoredTree == nullptr)
    {
        SInt32 size;
        if (ReadArraySize(size, 1))
            *byteSize = (unsigned)size;
        return;
    }
    const TypeTree* node;
    size_t position;
    SInt32 size;
    const TypeTree* element;
    // The named node has to be the array itself, with one-byte elements, because the count is
    // handed out as a byte size. Any mismatch leaves *byteSize at 0.
    if (HasError() || !SafeFindField(name, node, position) || !node->m_IsArray ||
        !SafeReadArrayHeader(*node, position, size, element) || element->m_ByteSize != 1)
        return;
    *byteSize = (unsigned)size;
    // Remembers where the bytes begin for the TransferTypelessData call that follows: an array at
    // position 40 has its count in 40 to 43 and its data from 44. Another TransferTypeless in
    // between would replace this position.
    m_TypelessDataPosition = position + sizeof(SInt32);
}

void BinaryReadTransfer::TransferTypelessData(unsigned byteSize, void* data, int)
{
    if (m_StoredTree != nullptr)
    {
        // No alignment is needed in this mode, since the next field's start is worked out from the
        // tree, and WalkNode adds the padding there.
        if (byteSize > 0 && m_Cache.SetPosition(m_TypelessDataPosition))
            m_Cache.Read(data, byteSize);
        return;
    }
    m_Cache.Read(data, byteSize);
    // Direct mode has only the cursor to find the next field, so the padding must be consumed: 5
    // bytes of data from an aligned start are followed by 3 bytes of padding.
    m_Cache.Align4();
}

// A failure is reported through ErrorString and not set on m_Cache, so this method does not itself
// stop the read; callers see only the null.
const UInt8* BinaryReadTransfer::GetResourceImageData(UInt32 offset, UInt32 size)
{
    ResourceImage* image = GetResourceImage(m_ActiveResourceImage);
    const UInt8* data = image != nullptr ? image->GetData(offset, size) : nullptr;
    if (data == nullptr)
    {
        std::string name;
        if (image != nullptr)
            name = image->GetPathName();
        else
        {
            // With no image object to ask, the name is built from the file being read, so "level0"
            // with the streaming image active is reported as "level0.resS".
            name = m_Cache.GetCacher() != nullptr ? m_Cache.GetCacher()->GetPathName() : std::string();
            if (m_ActiveResourceImage != kResourceImageInactive)
                name = name + "." + GetResourceImageExtension(m_ActiveResourceImage);
        }
        ErrorString("Resource image for '" + name + "' couldn't be loaded!");
    }
    return data;
}

const UInt8* BinaryReadTransfer::ReadResourceImageRange(UInt32& size, UInt32& offset)
{
    size = 0;
    offset = 0;
    // Read into locals first, so that the outputs stay 0 unless both numbers arrive. The size
    // comes before the offset in the stream.
    UInt32 storedSize, storedOffset;
    bool ok = m_Cache.Read(storedSize) && m_Cache.Read(storedOffset);
    const UInt8* data = nullptr;
    if (ok)
    {
        size = storedSize;
        offset = storedOffset;
        data = GetResourceImageData(offset, size);
    }
    // Cleared only after the lookup, which needs to know the active image, and cleared on failure
    // too; otherwise the next sequence would also be taken for an image range.
    m_ActiveResourceImage = kResourceImageInactive;
    return data;
}

bool BinaryReadTransfer::ReadResourceImageRequest()
{
    UInt32 size, offset;
    return ReadResourceImageRange(size, offset) != nullptr;
}

void BinaryReadTransfer::TransferPPtrInstanceIDSlow(SInt32& instanceID)
{
    // Without remapping the file ID field carries the instance ID itself. Starting from the
    // current value lets a stored tree that lacks m_FileID leave the reference as it was.
    SInt32 fileID = NeedsInstanceIDRemapping() ? 0 : instanceID;
    SInt32 pathID = 0;
    if (m_StoredTree != nullptr)
    {
        TransferWithTypeString(fileID, "m_FileID", "SInt32");
        TransferWithTypeString(pathID, "m_PathID", "SInt32");
    }
    else
    {
        m_Cache.Read(fileID);
        // Read even when remapping is off and the value goes unused, because the reference takes 8
        // bytes in the stream and the next field follows them.
        m_Cache.Read(pathID);
    }
    if (HasError())
        return;
    // The file's own table is tried first; LocalIdentifierToInstanceID is called only for
    // references it cannot answer, such as a non-zero file ID or a table entry of 0.
    if (!NeedsInstanceIDRemapping())
        instanceID = fileID;
    else if (!FindInOwnTable(fileID, pathID, instanceID))
    {
        LocalSerializedObjectIdentifier local = {fileID, pathID};
        LocalIdentifierToInstanceID(local, instanceID);
    }
}

// ---------------------------------------------------------------- stored-tree mode

void BinaryReadTransfer::PushFrame(const TypeTree& node, size_t position, const char* ownType)
{
    SafeFrame frame;
    frame.node = &node;
    frame.start = position;
    frame.ownType = ownType;
    frame.ownVersion = 1;
    // The first child begins where its parent does, so this position is known without a walk.
    // ChildStart moves the trio of child, index and start forward together.
    frame.knownChild = node.m_Children.begin();
    frame.knownChildIndex = 0;
    frame.knownChildStart = position;
    m_Frames.push_back(frame);
}

// startIndex must be the index of startChild, as the found index is counted from it. With children
// a, b, c, d and a start at c, the order is c, d, a, b.
static bool FindChildByName(const TypeTree& parent, const char* name, int startIndex, TypeTree::const_iterator startChild,
                            TypeTree::const_iterator& found, int& foundIndex)
{
    // Fields are usually asked for in stored order: search from the last
    // position first, then wrap around.
    int index = startIndex;
    for (TypeTree::const_iterator i = startChild; i != parent.m_Children.end(); ++i, ++index)
    {
        if (i->m_Name == name)
        {
            found = i;
            foundIndex = index;
            return true;
        }
    }
    index = 0;
    for (TypeTree::const_iterator i = parent.m_Children.begin(); i != startChild; ++i, ++index)
    {
        if (i->m_Name == name)
        {
            found = i;
            foundIndex = index;
            return true;
        }
    }
    return false;
}

bool BinaryReadTransfer::SafeFindField(const char* name, const TypeTree*& node, size_t& position)
{
    // The reference is good only while nothing is pushed, since PushFrame may reallocate the
    // vector.
    SafeFrame& frame = m_Frames.back();
    TypeTree::const_iterator found;
    int foundIndex = 0;
    bool ok = FindChildByName(*frame.node, name, frame.knownChildIndex, frame.knownChild, found, foundIndex);
    if (!ok)
    {
        // Older data may hold the field under a name registered as renamed.
        std::vector<std::string> oldNames = GetFieldRenames(frame.ownType, name);
        // Renames registered for the extra root type names apply only to the root's own fields,
        // not to those of nested values.
        if (m_Frames.size() == 1)
        {
            for (size_t t = 0; t < m_RootTypeNames.size(); t++)
            {
                std::vector<std::string> more = GetFieldRenames(m_RootTypeNames[t].c_str(), name);
                oldNames.insert(oldNames.end(), more.begin(), more.end());
            }
        }
        // Runs from the back, so names from the root type list are tried before those of the
        // frame's own type.
        for (size_t n = oldNames.size(); n-- > 0 && !ok;)
            ok = FindChildByName(*frame.node, oldNames[n].c_str(), frame.knownChildIndex, frame.knownChild, found, foundIndex);
    }
    if (!ok)
    {
        // The stored root itself, for callers that transfer the whole value
        // under the root's name (transfer.Transfer(value, "Base")).
        if (m_Frames.size() == 1 && frame.node->m_Name == name)
        {
            node = frame.node;
            position = frame.start;
            return true;
        }
        return false;
    }
    if (!ChildStart(frame, found, foundIndex, position))
        return false;
    node = &*found;
    return true;
}

// Offsets are not stored in the tree, so a child's start is found by walking over the siblings
// before it. From known child 2, child 4 costs a walk over 2 and 3; asking for child 1 next
// rewinds to the first child. Reading fields in stored order therefore measures each sibling once.
bool BinaryReadTransfer::ChildStart(SafeFrame& frame, TypeTree::const_iterator child, int childIndex, size_t& position)
{
    if (childIndex < frame.knownChildIndex)
    {
        frame.knownChild = frame.node->m_Children.begin();
        frame.knownChildIndex = 0;
        frame.knownChildStart = frame.start;
    }
    while (frame.knownChildIndex < childIndex)
    {
        size_t end = frame.knownChildStart;
        if (!WalkNode(*frame.knownChild, end))
            return false;
        frame.knownChildStart = end;
        ++frame.knownChild;
        ++frame.knownChildIndex;
    }
    (void)child;
    position = frame.knownChildStart;
    return true;
}

bool BinaryReadTransfer::SafeFindArray(const TypeTree*& arrayNode, size_t& position)
{
    if (HasError())
        return false;
    SafeFrame& frame = m_Frames.back();
    // The frame may be the array itself, as with an array directly inside an array, or a container
    // node that holds the array as a child.
    if (frame.node->m_IsArray)
    {
        arrayNode = frame.node;
        position = frame.start;
        return true;
    }
    int index = 0;
    for (TypeTree::const_iterator i = frame.node->m_Children.begin(); i != frame.node->m_Children.end(); ++i, ++index)
    {
        if (i->m_IsArray)
        {
            arrayNode = &*i;
            return ChildStart(frame, i, index, position);
        }
    }
    return false;
}

bool BinaryReadTransfer::SafeReadArrayHeader(const TypeTree& arrayNode, size_t position, SInt32& size, const TypeTree*& elementNode)
{
    if (arrayNode.m_Children.size() < 2)
        return false;
    // The first child of an array node describes the count and the second the element.
    elementNode = &*std::next(arrayNode.m_Children.begin());
    if (!m_Cache.SetPosition(position) || !m_Cache.Read(size))
        return false;
    // Elements of varying or zero size are taken as at least one byte, so the count stays bounded
    // by the data left. With 100 bytes left and 12-byte elements, 8 pass and 9 are refused.
    // Dividing avoids the overflow that multiplying an untrusted count could cause.
    size_t minimum = IsFixedSizeNode(*elementNode) && elementNode->m_ByteSize > 0 ? (size_t)elementNode->m_ByteSize : 1;
    size_t remaining = m_Cache.GetRemaining();
    if (size < 0 || (size_t)size > remaining / minimum)
    {
        m_Cache.SetError(Format("Invalid array size %d in serialized data at offset %zu (%zu bytes left)", (int)size,
                                position - m_Cache.GetRangeStart(), remaining));
        return false;
    }
    return true;
}

// Fixed-size elements are found by arithmetic: first element at 104, 12 bytes each, index 3 gives
// 140. Others have to be asked for in order from index 0, because previousStart must hold the
// start of element index - 1 for the walk to step over it.
bool BinaryReadTransfer::SafeElementStart(const TypeTree& elementNode, size_t firstElement, int index, size_t& previousStart)
{
    if (IsFixedSizeNode(elementNode) && !elementNode.m_IsArray)
    {
        previousStart = firstElement + (size_t)index * (size_t)elementNode.m_ByteSize;
        return true;
    }
    if (index == 0)
    {
        previousStart = firstElement;
        return true;
    }
    return WalkNode(elementNode, previousStart);
}

bool BinaryReadTransfer::WalkNode(const TypeTree& node, size_t& position, int depth)
{
    if (HasError())
        return false;
    size_t end = m_Cache.GetRangeEnd();
    if (depth > kMaxTypeTreeDepth)
    {
        m_Cache.SetError("Stored type tree is nested too deeply");
        return false;
    }
    if (node.m_IsArray)
    {
        SInt32 size;
        const TypeTree* element;
        if (!SafeReadArrayHeader(node, position, size, element))
        {
            // SafeReadArrayHeader returns false without an error for a malformed array node. The
            // error is set here because without a size for this node, nothing after it can be
            // located.
            if (!HasError() && node.m_Children.size() < 2)
                m_Cache.SetError("Stored type tree has an array without elements");
            return false;
        }
        position += sizeof(SInt32);
        // Elements that may need padding are walked one by one, as their length depends on where
        // they start. An array element depends on its own count.
        if (IsFixedSizeNode(*element) && !element->m_IsArray)
            position += (size_t)size * (size_t)element->m_ByteSize;  // bounded by SafeReadArrayHeader
        else
        {
            for (SInt32 i = 0; i < size; i++)
                if (!WalkNode(*element, position, depth + 1))
                    return false;
        }
    }
    else if (node.m_Children.empty())
        position += node.m_ByteSize > 0 ? (size_t)node.m_ByteSize : 0;
    else if (node.m_ByteSize >= 0 && (node.m_MetaFlag & kAnyChildUsesAlignBytesFlag) == 0)
        position += (size_t)node.m_ByteSize;
    else
    {
        for (TypeTree::const_iterator i = node.m_Children.begin(); i != node.m_Children.end(); ++i)
            if (!WalkNode(*i, position, depth + 1))
                return false;
    }
    if (node.m_MetaFlag & kAlignBytesFlag)
    {
        size_t offset = position - m_Cache.GetRangeStart();
        // Alignment counts from the range start, not from the start of the file: offset 13 gets 3
        // bytes and ends at 16, while offset 16 gets (4 - 0) & 3 = 0.
        position += (4 - (offset & 3)) & 3;
    }
    // Ending exactly at the range end is valid. The check runs for every node walked, so a long
    // array stops at the first element that crosses the end.
    if (position > end)
    {
        m_Cache.SetError(Format("Serialized data is truncated: field '%s' ends %zu bytes past the end of the data",
                                node.m_Name.c_str(), position - end));
        return false;
    }
    return true;
}

namespace
{
struct StoredBasicType
{
    const char* name;
    int size;
    int kind;  // 0 signed, 1 unsigned, 2 float
};

// The size given here, not the node's m_ByteSize, decides how much ReadStoredValue reads. It must
// not exceed 8, the length of the buffer there.
const StoredBasicType kStoredBasicTypes[] = {
    {"float", 4, 2}, {"int", 4, 0}, {"SInt32", 4, 0}, {"UInt32", 4, 1}, {"unsigned int", 4, 1},
    {"bool", 1, 1}, {"UInt8", 1, 1}, {"SInt8", 1, 0}, {"char", 1, 0}, {"SInt16", 2, 0}, {"short", 2, 0},
    {"UInt16", 2, 1}, {"unsigned short", 2, 1}, {"double", 8, 2}, {"SInt64", 8, 0}, {"long long", 8, 0},
    {"UInt64", 8, 1}, {"unsigned long long", 8, 1},
};
}

// Returns false without an error for a compound node or an unlisted type name, so the field keeps
// its value and reading goes on. Only the member matching value.kind carries the number; the other
// two stay 0.
bool BinaryReadTransfer::ReadStoredValue(const TypeTree& node, size_t position, StoredValue& value)
{
    if (!node.m_Children.empty() || node.m_IsArray)
        return false;
    const StoredBasicType* type = nullptr;
    for (size_t i = 0; i < sizeof(kStoredBasicTypes) / sizeof(kStoredBasicTypes[0]); i++)
    {
        if (node.m_Type == kStoredBasicTypes[i].name)
        {
            type = &kStoredBasicTypes[i];
            break;
        }
    }
    if (type == nullptr)
        return false;
    UInt8 bytes[8];
    if (!m_Cache.SetPosition(position) || !m_Cache.Read(bytes, type->size))
        return false;
    value.i = 0;
    value.u = 0;
    value.d = 0.0;
    if (type->kind == 2)
    {
        value.kind = StoredValue::kFloat;
        if (type->size == 4)
        {
            float f;
            std::memcpy(&f, bytes, 4);
            value.d = f;
        }
        else
            std::memcpy(&value.d, bytes, 8);
    }
    else if (type->kind == 1)
    {
        value.kind = StoredValue::kUnsigned;
        switch (type->size)
        {
            case 1: value.u = bytes[0]; break;
            case 2: { UInt16 v; std::memcpy(&v, bytes, 2); value.u = v; break; }
            case 4: { UInt32 v; std::memcpy(&v, bytes, 4); value.u = v; break; }
            default: std::memcpy(&value.u, bytes, 8); break;
        }
    }
    else
    {
        value.kind = StoredValue::kSigned;
        switch (type->size)
        {
            // The cast extends the sign: byte 0xFF becomes -1 here, but 255 in the unsigned
            // branch.
            case 1: value.i = (SInt8)bytes[0]; break;
            case 2: { SInt16 v; std::memcpy(&v, bytes, 2); value.i = v; break; }
            case 4: { SInt32 v; std::memcpy(&v, bytes, 4); value.i = v; break; }
            default: std::memcpy(&value.i, bytes, 8); break;
        }
    }
    return true;
}

bool BinaryReadTransfer::IsCompatibleType(const std::string& storedType, const char* ownType)
{
    if (storedType == ownType)
        return true;
    if ((storedType == "SInt32" && std::strcmp(ownType, "int") == 0) || (storedType == "int" && std::strcmp(ownType, "SInt32") == 0) ||
        (storedType == "UInt32" && std::strcmp(ownType, "unsigned int") == 0) || (storedType == "unsigned int" && std::strcmp(ownType, "UInt32") == 0))
        return true;
    // References of any class share one layout; the resolving side checks the class.
    if (storedType.compare(0, 5, "PPtr<") == 0 && std::strncmp(ownType, "PPtr<", 5) == 0)
        return true;
    // Only the stored name is passed through the rename table, so a rename works from old data to
    // the current type and not the other way round.
    return GetRenamedTypeName(storedType.c_str()) == ownType;
}
