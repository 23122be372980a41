#include "Runtime/Serialize/TransferFunctions/TypeTreeTransfer.h"

#include "Runtime/Utilities/LogAssert.h"

TypeTreeTransfer::TypeTreeTransfer(TypeTree& tree, int flags, void* objectPtr, size_t objectSize)
    : m_TypeTree(tree), m_ActiveFather(nullptr), m_ObjectPtr(static_cast<char*>(objectPtr)), m_ObjectSize(objectSize)
{
    m_Flags = flags;
}

void TypeTreeTransfer::BeginTransfer(const char* name, const char* typeString, void* dataPtr, int metaFlags)
{
    TypeTree* node;
    if (m_ActiveFather == nullptr)
    {
        m_TypeTree.Clear();
        node = &m_TypeTree;
    }
    else
    {
        node = &m_ActiveFather->AddChild();
        // Alignment markers describe one node; they are not inherited.
        metaFlags |= m_ActiveFather->m_MetaFlag & ~(kAlignBytesFlag | kAnyChildUsesAlignBytesFlag);
    }
    node->m_Name = name;
    node->m_Type = typeString;
    node->m_MetaFlag = metaFlags;
    node->m_ByteSize = 0;
    node->m_DirectPtr = dataPtr;
    char* address = static_cast<char*>(dataPtr);
    if (m_ObjectPtr != nullptr && address >= m_ObjectPtr && address < m_ObjectPtr + m_ObjectSize)
        node->m_ByteOffset = (int)(address - m_ObjectPtr);
    else
        node->m_ByteOffset = -1;
    m_ActiveFather = node;
}

void TypeTreeTransfer::EndTransfer()
{
    TypeTree* node = m_ActiveFather;
    AssertIf(node == nullptr);
    if (node == nullptr)
        return;
    TypeTree* father = node->m_Father;
    if (father == nullptr || node == &m_TypeTree)
    {
        m_ActiveFather = nullptr;
        m_TypeTree.AssignIndices();
        return;
    }
    if (node->m_ByteSize == -1 || father->m_ByteSize == -1)
        father->m_ByteSize = -1;
    else
        father->m_ByteSize += node->m_ByteSize;
    if (node->m_MetaFlag & kAnyChildUsesAlignBytesFlag)
        father->m_MetaFlag |= kAnyChildUsesAlignBytesFlag;
    m_ActiveFather = father;
}

void TypeTreeTransfer::BeginArrayTransfer(const char* name, const char* typeString, SInt32& size, int metaFlags)
{
    BeginTransfer(name, typeString, nullptr, metaFlags);
    m_ActiveFather->m_IsArray = 1;
    TransferWithTypeString(size, "size", "SInt32");
}

void TypeTreeTransfer::EndVariableSizeTransfer()
{
    if (m_ActiveFather != nullptr)
        m_ActiveFather->m_ByteSize = -1;
    EndTransfer();
}

void TypeTreeTransfer::SetVersion(int version)
{
    if (m_ActiveFather != nullptr)
        m_ActiveFather->m_Version = version;
}

void TypeTreeTransfer::Align()
{
    TypeTree* node = m_ActiveFather;
    if (node == nullptr || node->m_Children.empty())
        return;
    node->m_Children.back().m_MetaFlag |= kAlignBytesFlag;
    node->m_MetaFlag |= kAnyChildUsesAlignBytesFlag;
    if (node->m_ByteSize != -1)
        node->m_ByteSize = (node->m_ByteSize + 3) & ~3;
}

void TypeTreeTransfer::TransferTypeless(unsigned*, const char* name, int metaFlags)
{
    BeginTransfer(name, "TypelessData", nullptr, metaFlags);
    m_ActiveFather->m_IsArray = 1;
    SInt32 size = 0;
    TransferWithTypeString(size, "size", "SInt32");
    UInt8 element = 0;
    Transfer(element, "data");
    EndVariableSizeTransfer();
    Align();
}

void TypeTreeTransfer::TransferPPtrInstanceID(SInt32&, const char* typeName)
{
    if (typeName != nullptr && m_ActiveFather != nullptr)
        m_ActiveFather->m_Type = typeName;
    SInt32 fileID = 0;
    SInt32 pathID = 0;
    TransferWithTypeString(fileID, "m_FileID", "SInt32", kHideInEditorMask);
    TransferWithTypeString(pathID, "m_PathID", "SInt32", kHideInEditorMask);
}
