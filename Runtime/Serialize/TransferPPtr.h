#pragma once

// Object references in serialized data. In memory a reference is an instance
// ID; in a stream it is the pair "m_FileID", "m_PathID" (SInt32 each, meta
// flags 1). When the archive's kReadWriteFromSerializedFile flag is set the
// pair is a file index and a local object ID, converted through
// LocalIdentifierToInstanceID / InstanceIDToLocalIdentifier; otherwise it is
// (instance ID, 0).
//
// PPtr<T>::Transfer calls TransferPPtr with its instance ID and its type name
// ("PPtr<Mesh>", or "PPtr<$Name>" for script classes):
//   BinaryWriteTransfer     writes the pair
//   BinaryReadTransfer      reads the pair into the instance ID
//   ReferenceRemapTransfer  passes the ID and the current meta flags to its
//                           functor and stores the result when it writes back
//   TypeTreeTransfer        names the current node typeName and adds the two
//                           "SInt32" children

#include "Runtime/Serialize/SerializeTypes.h"

struct LocalSerializedObjectIdentifier
{
    SInt32 localSerializedFileIndex;
    SInt32 localIdentifierInFile;
};

// (file index, local object ID) of the file being read or written <-> instance
// ID. The persistent manager installs the conversion; until it does, every
// pair converts to instance ID 0 and every instance ID to (0, 0).
void LocalIdentifierToInstanceID(const LocalSerializedObjectIdentifier& localIdentifier, SInt32& instanceID);
void InstanceIDToLocalIdentifier(SInt32 instanceID, LocalSerializedObjectIdentifier& localIdentifier);

typedef void (*LocalIdentifierToInstanceIDFunction)(const LocalSerializedObjectIdentifier& localIdentifier, SInt32& instanceID);
typedef void (*InstanceIDToLocalIdentifierFunction)(SInt32 instanceID, LocalSerializedObjectIdentifier& localIdentifier);
// Installs both conversions (null restores the default).
void SetLocalIdentifierConversion(LocalIdentifierToInstanceIDFunction toInstanceID,
                                  InstanceIDToLocalIdentifierFunction toLocalIdentifier);

// Overrides the installed conversion on the calling thread only while it
// lives (the data builder converts its own files while the persistent manager
// may be loading on another thread). Scopes nest.
class ScopedLocalIdentifierConversion
{
public:
    ScopedLocalIdentifierConversion(LocalIdentifierToInstanceIDFunction toInstanceID,
                                    InstanceIDToLocalIdentifierFunction toLocalIdentifier);
    ~ScopedLocalIdentifierConversion();

    ScopedLocalIdentifierConversion(const ScopedLocalIdentifierConversion&) = delete;
    ScopedLocalIdentifierConversion& operator=(const ScopedLocalIdentifierConversion&) = delete;

private:
    LocalIdentifierToInstanceIDFunction m_PreviousToInstanceID;
    InstanceIDToLocalIdentifierFunction m_PreviousToLocalIdentifier;
};

template<class TransferFunction>
inline void TransferPPtr(SInt32& instanceID, const char* typeName, TransferFunction& transfer)
{
    transfer.TransferPPtrInstanceID(instanceID, typeName);
}

// A reference stored under its class's own type name ("PPtr<NavMesh>") where
// the engine holds it as a plain object reference or has no such class. The
// name is a character array with static storage:
//   constexpr char kNavMeshPPtr[] = "PPtr<NavMesh>";
// The field form refers to the engine's own instance ID: walks that record
// where each field lives (script fields, the data builder) reach the real one.
template<const char* TypeName>
struct NamedPPtrField
{
    SInt32& instanceID;
    static const char* GetTypeString() { return TypeName; }
    template<class TransferFunction>
    void Transfer(TransferFunction& transfer) { TransferPPtr(instanceID, TypeName, transfer); }
};

// The value form, for arrays of such references.
template<const char* TypeName>
struct NamedPPtr
{
    SInt32 instanceID = 0;
    static const char* GetTypeString() { return TypeName; }
    template<class TransferFunction>
    void Transfer(TransferFunction& transfer) { TransferPPtr(instanceID, TypeName, transfer); }
};

// Transfers a reference field as its own node of the named type.
template<const char* TypeName, class TransferFunction>
inline void TransferNamedPPtr(SInt32& instanceID, const char* fieldName, TransferFunction& transfer)
{
    NamedPPtrField<TypeName> field{instanceID};
    transfer.Transfer(field, fieldName);
}
