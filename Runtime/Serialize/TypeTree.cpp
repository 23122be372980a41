/*
 * Builds, searches, compares and stores trees that describe the serialized layout of a type, and
 * keeps the process-wide table of field and type renames. Nodes own their children by value and
 * point back to their father, so copying has to link the fathers again. The comparison walks two
 * trees in step and asks the rename table when type names differ. The binary writer and reader go
 * through the same fields in the same order and have to be changed together.
 */
#include "Runtime/Serialize/TypeTree.h"

#include "Runtime/Utilities/Word.h"

#include <cstring>
#include <map>
#include <mutex>

TypeTree::TypeTree()
    : m_Father(nullptr), m_ByteSize(0), m_Index(0), m_IsArray(0), m_Version(1), m_MetaFlag(0), m_ByteOffset(-1), m_DirectPtr(nullptr)
{
}

// Points each node below `node` at the node that holds it. It is needed after a copy because the
// copy constructor leaves the father null, so freshly copied direct children do not yet know their
// parent.
static void FixFathers(TypeTree& node)
{
    for (TypeTree::iterator i = node.m_Children.begin(); i != node.m_Children.end(); ++i)
    {
        i->m_Father = &node;
        FixFathers(*i);
    }
}

// A copy is the root of its own tree (null father) until somebody places it under a node, as
// AddChild does.
TypeTree::TypeTree(const TypeTree& other)
    : m_Children(other.m_Children), m_Father(nullptr), m_Type(other.m_Type), m_Name(other.m_Name), m_ByteSize(other.m_ByteSize),
      m_Index(other.m_Index), m_IsArray(other.m_IsArray), m_Version(other.m_Version), m_MetaFlag(other.m_MetaFlag),
      m_ByteOffset(other.m_ByteOffset), m_DirectPtr(other.m_DirectPtr)
{
    FixFathers(*this);
}

TypeTree& TypeTree::operator=(const TypeTree& other)
{
    if (this == &other)
        return *this;
    // Copy first: `other` may be a descendant of this node.
    TypeTreeList children(other.m_Children);
    // After the swap the old children live in the local list until the function returns. If
    // `other` was one of them, its fields can still be read below. m_Father is left out of the
    // assignment: the node stays where it is.
    m_Children.swap(children);
    m_Type = other.m_Type;
    m_Name = other.m_Name;
    m_ByteSize = other.m_ByteSize;
    m_Index = other.m_Index;
    m_IsArray = other.m_IsArray;
    m_Version = other.m_Version;
    m_MetaFlag = other.m_MetaFlag;
    m_ByteOffset = other.m_ByteOffset;
    m_DirectPtr = other.m_DirectPtr;
    FixFathers(*this);
    return *this;
}

TypeTree& TypeTree::AddChild()
{
    // A std::list does not move its elements, so the returned reference and the father pointers
    // stay valid while more children are appended.
    m_Children.push_back(TypeTree());
    TypeTree& child = m_Children.back();
    child.m_Father = this;
    return child;
}

// Resets the node to its constructed state but keeps it attached: the father link survives.
void TypeTree::Clear()
{
    TypeTree* father = m_Father;
    *this = TypeTree();
    m_Father = father;
}

const TypeTree* TypeTree::FindDirectChild(const char* name) const
{
    for (const_iterator i = m_Children.begin(); i != m_Children.end(); ++i)
        if (i->m_Name == name)
            return &*i;
    return nullptr;
}

const TypeTree* TypeTree::FindChild(const char* path) const
{
    const TypeTree* node = this;
    while (node != nullptr && *path != '\0')
    {
        // Takes one name per round. For "m_LocalPosition.x" the first round compares 15
        // characters, then skips them and the dot, and the next round looks for "x" below the node
        // found.
        const char* dot = std::strchr(path, '.');
        size_t length = dot ? (size_t)(dot - path) : std::strlen(path);
        const TypeTree* found = nullptr;
        for (const_iterator i = node->m_Children.begin(); i != node->m_Children.end(); ++i)
        {
            // Comparing the length first keeps a name from matching a longer one that starts with
            // it. Among children of the same name the first wins.
            if (i->m_Name.size() == length && std::memcmp(i->m_Name.data(), path, length) == 0)
            {
                found = &*i;
                break;
            }
        }
        // A miss makes the node null, which ends the loop and becomes the result.
        node = found;
        path += length;
        if (*path == '.')
            path++;
    }
    return node;
}

TypeTree* TypeTree::FindChild(const char* path)
{
    return const_cast<TypeTree*>(static_cast<const TypeTree*>(this)->FindChild(path));
}

// Returns the next free index. A root with children A and C, where A has a child B, gets root 0, A
// 1, B 2, C 3.
static int AssignIndicesFrom(TypeTree& node, int index)
{
    node.m_Index = index++;
    for (TypeTree::iterator i = node.m_Children.begin(); i != node.m_Children.end(); ++i)
        index = AssignIndicesFrom(*i, index);
    return index;
}

void TypeTree::AssignIndices()
{
    AssignIndicesFrom(*this, 0);
}

int TypeTree::CountNodes() const
{
    int count = 1;
    for (const_iterator i = m_Children.begin(); i != m_Children.end(); ++i)
        count += i->CountNodes();
    return count;
}

static void AppendDebugString(const TypeTree& node, int depth, std::string& out)
{
    out.append(depth * 2, ' ');
    out += Format("%s %s %d %d 0x%x %d\n", node.m_Type.c_str(), node.m_Name.c_str(), node.m_ByteSize, node.m_ByteOffset,
                  node.m_MetaFlag, node.m_Version);
    for (TypeTree::const_iterator i = node.m_Children.begin(); i != node.m_Children.end(); ++i)
        AppendDebugString(*i, depth + 1, out);
}

std::string TypeTree::DebugString() const
{
    std::string out;
    AppendDebugString(*this, 0, out);
    return out;
}

// ---------------------------------------------------------------- renames

namespace
{
// One lock guards both maps. The lookups return copies, so no caller keeps a reference into a map
// after the lock is released.
struct RenameRegistry
{
    std::mutex lock;
    // (type, new field name) -> old field names
    std::map<std::pair<std::string, std::string>, std::vector<std::string>> fields;
    // old type name -> new type name
    std::map<std::string, std::string> types;
};

RenameRegistry& GetRenameRegistry()
{
    // Constructed on first use, so a rename registered during static initialisation finds the
    // registry ready.
    static RenameRegistry registry;
    return registry;
}
}

void RegisterFieldRename(const char* typeName, const char* oldName, const char* newName)
{
    RenameRegistry& registry = GetRenameRegistry();
    std::lock_guard<std::mutex> guard(registry.lock);
    std::vector<std::string>& oldNames = registry.fields[std::make_pair(std::string(typeName), std::string(newName))];
    // Registering the same rename twice leaves a single entry; different old names are kept in
    // order of registration.
    for (size_t i = 0; i < oldNames.size(); i++)
        if (oldNames[i] == oldName)
            return;
    oldNames.push_back(oldName);
}

void RegisterTypeRename(const char* oldTypeName, const char* newTypeName)
{
    RenameRegistry& registry = GetRenameRegistry();
    std::lock_guard<std::mutex> guard(registry.lock);
    // A second registration for the same old name replaces the first.
    registry.types[oldTypeName] = newTypeName;
}

std::vector<std::string> GetFieldRenames(const char* typeName, const char* newName)
{
    RenameRegistry& registry = GetRenameRegistry();
    std::lock_guard<std::mutex> guard(registry.lock);
    auto found = registry.fields.find(std::make_pair(std::string(typeName), std::string(newName)));
    return found != registry.fields.end() ? found->second : std::vector<std::string>();
}

std::string GetRenamedTypeName(const char* typeName)
{
    RenameRegistry& registry = GetRenameRegistry();
    std::lock_guard<std::mutex> guard(registry.lock);
    // One step only: with A renamed to B and B to C, a stored A is read as B.
    auto found = registry.types.find(typeName);
    return found != registry.types.end() ? found->second : std::string(typeName);
}

void ClearAllRenames()
{
    RenameRegistry& registry = GetRenameRegistry();
    std::lock_guard<std::mutex> guard(registry.lock);
    registry.fields.clear();
    registry.types.clear();
}

// ---------------------------------------------------------------- comparison

// Canonical name of a basic type that has two spellings.
static const char* CanonicalTypeName(const std::string& type)
{
    if (type == "SInt32")
        return "int";
    if (type == "unsigned int")
        return "UInt32";
    // Points into the argument, so the result is valid only as long as that string lives.
    return type.c_str();
}

// The plain comparisons come first, so the registry lock is taken only for names that really
// differ. The rename is applied to the stored name alone and then has to match the own name
// exactly.
static bool SameTypeName(const std::string& stored, const std::string& own)
{
    if (stored == own || std::strcmp(CanonicalTypeName(stored), CanonicalTypeName(own)) == 0)
        return true;
    return GetRenamedTypeName(stored.c_str()) == own;
}

bool IsStreamedBinaryCompatible(const TypeTree& stored, const TypeTree& own)
{
    // Index, byte offset and direct pointer are not compared, since none of them changes the bytes
    // in the stream. Of the meta flags only alignment counts, because it adds padding.
    if (stored.m_Name != own.m_Name || stored.m_ByteSize != own.m_ByteSize || stored.m_IsArray != own.m_IsArray ||
        stored.m_Version != own.m_Version || (stored.m_MetaFlag & kAlignBytesFlag) != (own.m_MetaFlag & kAlignBytesFlag) ||
        stored.m_Children.size() != own.m_Children.size() || !SameTypeName(stored.m_Type, own.m_Type))
        return false;
    // The child counts were found equal above, so `o` cannot run past its end while `s` is valid.
    TypeTree::const_iterator o = own.m_Children.begin();
    for (TypeTree::const_iterator s = stored.m_Children.begin(); s != stored.m_Children.end(); ++s, ++o)
        if (!IsStreamedBinaryCompatible(*s, *o))
            return false;
    return true;
}

// ---------------------------------------------------------------- binary form

static UInt32 SwapBytes(UInt32 v)
{
    // For example 0x11223344 gives 0x11 + 0x2200 + 0x330000 + 0x44000000 = 0x44332211.
    return (v >> 24) | ((v >> 8) & 0xFF00) | ((v << 8) & 0xFF0000) | (v << 24);
}

static void WriteInt(std::vector<UInt8>& out, SInt32 value, bool swapEndian)
{
    UInt32 v = (UInt32)value;
    if (swapEndian)
        v = SwapBytes(v);
    UInt8 bytes[4];
    std::memcpy(bytes, &v, 4);
    out.insert(out.end(), bytes, bytes + 4);
}

// The zero byte marks the end for the reader, so a name must not contain one itself.
static void WriteCString(std::vector<UInt8>& out, const std::string& s)
{
    out.insert(out.end(), s.begin(), s.end());
    out.push_back(0);
}

void WriteTypeTree(const TypeTree& tree, std::vector<UInt8>& out, bool swapEndian)
{
    WriteCString(out, tree.m_Type);
    WriteCString(out, tree.m_Name);
    WriteInt(out, tree.m_ByteSize, swapEndian);
    WriteInt(out, tree.m_Index, swapEndian);
    WriteInt(out, tree.m_IsArray, swapEndian);
    WriteInt(out, tree.m_Version, swapEndian);
    WriteInt(out, tree.m_MetaFlag, swapEndian);
    WriteInt(out, (SInt32)tree.m_Children.size(), swapEndian);
    for (TypeTree::const_iterator i = tree.m_Children.begin(); i != tree.m_Children.end(); ++i)
        WriteTypeTree(*i, out, swapEndian);
}

namespace
{
// The smallest node: two empty strings and six integers.
const size_t kMinimumNodeBytes = 2 + 6 * 4;

// Keeps cursor <= end: each read checks what is left and moves the cursor only when it succeeds.
struct TypeTreeReader
{
    const UInt8* cursor;
    const UInt8* end;
    bool swapEndian;

    bool ReadInt(SInt32& value)
    {
        if (end - cursor < 4)
            return false;
        UInt32 v;
        // Copied rather than cast, because the strings before the integers leave them at any
        // alignment.
        std::memcpy(&v, cursor, 4);
        cursor += 4;
        value = (SInt32)(swapEndian ? SwapBytes(v) : v);
        return true;
    }

    bool ReadCString(std::string& s)
    {
        const void* nul = std::memchr(cursor, 0, end - cursor);
        if (nul == nullptr)
            return false;
        const UInt8* stop = static_cast<const UInt8*>(nul);
        s.assign(reinterpret_cast<const char*>(cursor), stop - cursor);
        cursor = stop + 1;
        return true;
    }

    bool ReadNode(TypeTree& node, int depth)
    {
        // Bounds the recursion on nested input. The root has depth 0, so depth 128 is still
        // accepted and 129 is refused.
        if (depth > kMaxTypeTreeDepth)
            return false;
        SInt32 childCount;
        if (!ReadCString(node.m_Type) || !ReadCString(node.m_Name) || !ReadInt(node.m_ByteSize) || !ReadInt(node.m_Index) ||
            !ReadInt(node.m_IsArray) || !ReadInt(node.m_Version) || !ReadInt(node.m_MetaFlag) || !ReadInt(childCount))
            return false;
        // A node takes at least 26 bytes, so with 100 bytes left at most 3 children can follow; a
        // larger count is refused before any child is added. The sign is tested first, as a
        // negative count would turn into a huge size_t.
        if (childCount < 0 || (size_t)childCount > (size_t)(end - cursor) / kMinimumNodeBytes)
            return false;
        for (SInt32 i = 0; i < childCount; i++)
            if (!ReadNode(node.AddChild(), depth + 1))
                return false;
        return true;
    }
};
}

bool ReadTypeTree(TypeTree& tree, const UInt8** cursor, const UInt8* end, bool swapEndian)
{
    tree.Clear();
    if (*cursor == nullptr || end < *cursor)
        return false;
    TypeTreeReader reader = {*cursor, end, swapEndian};
    if (!reader.ReadNode(tree, 0))
    {
        // Drops the nodes read so far. *cursor has not been moved, so the caller still stands at
        // the start of the failed tree.
        tree.Clear();
        return false;
    }
    *cursor = reader.cursor;
    return true;
}
