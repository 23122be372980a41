#pragma once

// Builds the type tree of a type by running its transfer function: every field
// opens a node (field name, type name, meta flags ORed with the parent's),
// basic values set its byte size, and closing a node adds its size to the
// parent's (-1, variable, when either is variable).
//
//   TypeTree tree;
//   TypeTreeTransfer transfer(tree, 0, &object, sizeof(object));
//   transfer.Transfer(value, "Base");       // or GenerateValueTypeTree(value, tree)
//
// Engine objects use GenerateTypeTree(Object&, ...) (CopySerialized.h), which
// opens "Base" with the class name and runs the object's TransferTypeTree.
//
// The first node opened becomes the root; objects name it "Base". A node's
// byte offset is the field's offset inside [objectPtr, objectPtr + objectSize),
// or -1 for fields outside it (array elements, temporaries, script fields).

#include "Runtime/Serialize/TransferFunctions/TransferBase.h"
#include "Runtime/Serialize/TypeTree.h"

class TypeTreeTransfer : public TransferBase
{
public:
    TypeTreeTransfer(TypeTree& tree, int flags = 0, void* objectPtr = nullptr, size_t objectSize = 0);

    bool IsTypeTreeTransfer() const { return true; }

    // Opens a child of the current node and makes it current.
    void BeginTransfer(const char* name, const char* typeString, void* dataPtr, int metaFlags);
    // Closes the current node and adds its byte size to its parent's.
    void EndTransfer();
    // Opens an array node and adds its "size" child ("SInt32").
    void BeginArrayTransfer(const char* name, const char* typeString, SInt32& size, int metaFlags);
    // Marks the current node variable-size (-1) and closes it.
    void EndVariableSizeTransfer();

    // Sets the version of the current node.
    void SetVersion(int version);
    // Marks the last closed child as followed by alignment (kAlignBytesFlag),
    // the current node with kAnyChildUsesAlignBytesFlag, and rounds the
    // current node's byte size up to a multiple of 4.
    void Align();

    TypeTree* GetActiveNode() { return m_ActiveFather; }

    template<class T>
    void Transfer(T& data, const char* name, int metaFlags = 0)
    {
        BeginTransfer(name, SerializeTraits<T>::GetTypeString(&data), &data, metaFlags);
        SerializeTraits<T>::Transfer(data, *this);
        EndTransfer();
    }
    template<class T>
    void TransferWithTypeString(T& data, const char* name, const char* typeName, int metaFlags = 0)
    {
        BeginTransfer(name, typeName, &data, metaFlags);
        SerializeTraits<T>::Transfer(data, *this);
        EndTransfer();
    }

    template<class T>
    void TransferBasicData(T&) { m_ActiveFather->m_ByteSize = (int)sizeof(T); }

    template<class T>
    void TransferSTLStyleArray(T& data, int metaFlags = 0)
    {
        typedef typename T::value_type value_type;
        SInt32 size = (SInt32)data.size();
        BeginArrayTransfer("Array", "Array", size, metaFlags);
        value_type element{};
        Transfer(element, "data");
        EndVariableSizeTransfer();
    }

    template<class T>
    void TransferSTLStyleMap(T& data, int metaFlags = 0)
    {
        typedef typename NonConstContainerValueType<T>::value_type value_type;
        SInt32 size = (SInt32)data.size();
        BeginArrayTransfer("Array", "Array", size, metaFlags);
        value_type element{};
        Transfer(element, "data");
        EndVariableSizeTransfer();
    }

    // A byte block: node `name` of type "TypelessData" (an array of "UInt8"
    // "data" elements, followed by alignment).
    void TransferTypeless(unsigned* byteSize, const char* name, int metaFlags = 0);
    void TransferTypelessData(unsigned, void*, int = 0) {}

    // See TransferPPtr.h.
    void TransferPPtrInstanceID(SInt32& instanceID, const char* typeName);

private:
    TypeTree& m_TypeTree;
    TypeTree* m_ActiveFather;
    char* m_ObjectPtr;
    size_t m_ObjectSize;
};

// The type tree of a value of a type with its own transfer function, rooted at
// "Base".
template<class T>
void GenerateValueTypeTree(T& data, TypeTree& tree, int flags = 0)
{
    TypeTreeTransfer transfer(tree, flags, &data, sizeof(T));
    transfer.Transfer(data, "Base");
}
