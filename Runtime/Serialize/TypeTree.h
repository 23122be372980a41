#pragma once

// A type tree describes the serialized layout of one type: one node per field,
// in transfer order, with its type name, field name, stream byte size (-1 when
// the size depends on the data), byte offset inside the described object (-1
// when the field does not lie inside it), meta flags and version. The root of
// an object's tree is named "Base" and carries the class's type name; arrays
// appear as a node "Array" (IsArray set) with the children "size" and "data".
//
// Trees are built by TypeTreeTransfer, stored in serialized-file metadata in
// the binary form below, and compared with a class's own tree to decide whether
// stored data can be read directly or has to be read field by field
// (BinaryReadTransfer::SetStoredTypeTree).

#include "Runtime/Serialize/SerializeTypes.h"

#include <list>
#include <string>
#include <vector>

class TypeTree
{
public:
    typedef std::list<TypeTree> TypeTreeList;
    typedef TypeTreeList::iterator iterator;
    typedef TypeTreeList::const_iterator const_iterator;

    TypeTreeList m_Children;
    TypeTree* m_Father;
    std::string m_Type;
    std::string m_Name;
    int m_ByteSize;     // stream bytes of this node, -1 when variable
    int m_Index;        // position of the node in depth-first order, root 0
    int m_IsArray;      // 1 for an "Array" node
    int m_Version;      // 1 unless the type declares another
    int m_MetaFlag;     // TransferMetaFlags
    int m_ByteOffset;   // offset of the field inside the described object, or -1
    void* m_DirectPtr;  // field address seen when the tree was generated (not stored)

    TypeTree();
    TypeTree(const TypeTree& other);
    TypeTree& operator=(const TypeTree& other);

    // Appends a child and returns it; its father is this node.
    TypeTree& AddChild();
    void Clear();

    size_t GetChildCount() const { return m_Children.size(); }

    // Follows child field names separated by '.' ("m_LocalPosition.x");
    // an empty path gives this node. Null when a name is not found.
    const TypeTree* FindChild(const char* path) const;
    TypeTree* FindChild(const char* path);
    // The direct child with that field name, or null.
    const TypeTree* FindDirectChild(const char* name) const;

    // Renumbers m_Index in depth-first order starting with this node at 0.
    void AssignIndices();

    // Number of nodes in this subtree, this node included.
    int CountNodes() const;

    // One line per node, indented by depth: "type name size offset flags version"
    // with flags in hex, e.g. "  float x 4 0 0x0 1".
    std::string DebugString() const;
};

// True when data written with `stored` can be read with the plain binary reader
// of a type whose own tree is `own`: same shape, field names, byte sizes,
// versions and alignment flags. Type names compare equal when they are the same
// basic type under two names ("int"/"SInt32", "unsigned int"/"UInt32") or when
// the stored name was renamed to the own one (RegisterTypeRename).
bool IsStreamedBinaryCompatible(const TypeTree& stored, const TypeTree& own);

// Binary form of a tree as it is kept in serialized-file metadata, node by node
// depth first: type and name as NUL-terminated strings, then ByteSize, Index,
// IsArray, Version, MetaFlag and the child count as int32, then the children.
// `swapEndian` writes / reads the integers byte-swapped (data of the other
// endianness).
void WriteTypeTree(const TypeTree& tree, std::vector<UInt8>& out, bool swapEndian = false);

// Reads one tree from [*cursor, end); advances *cursor past it. Returns false,
// leaving `tree` cleared, when the data is truncated, a count is negative or
// larger than the remaining bytes allow, or the nesting exceeds
// kMaxTypeTreeDepth.
enum { kMaxTypeTreeDepth = 128 };
bool ReadTypeTree(TypeTree& tree, const UInt8** cursor, const UInt8* end, bool swapEndian = false);

// Field and type renames, registered at start-up by class initialisation so
// that older data still loads. A stored field named `oldName` inside a node of
// type `typeName` is read into the field `newName`; a stored type name
// `oldTypeName` counts as `newTypeName`.
void RegisterFieldRename(const char* typeName, const char* oldName, const char* newName);
void RegisterTypeRename(const char* oldTypeName, const char* newTypeName);
// The old names registered for (typeName, newName), most recent last.
std::vector<std::string> GetFieldRenames(const char* typeName, const char* newName);
// The name a stored type is read as: the registered new name, else `typeName`.
std::string GetRenamedTypeName(const char* typeName);
// Removes every registered rename (tests).
void ClearAllRenames();
