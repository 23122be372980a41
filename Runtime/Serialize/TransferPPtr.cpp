#include "Runtime/Serialize/TransferPPtr.h"

#include <atomic>

namespace
{
std::atomic<LocalIdentifierToInstanceIDFunction> gToInstanceID(nullptr);
std::atomic<InstanceIDToLocalIdentifierFunction> gToLocalIdentifier(nullptr);
thread_local LocalIdentifierToInstanceIDFunction tToInstanceID = nullptr;
thread_local InstanceIDToLocalIdentifierFunction tToLocalIdentifier = nullptr;
}

ScopedLocalIdentifierConversion::ScopedLocalIdentifierConversion(LocalIdentifierToInstanceIDFunction toInstanceID,
                                                                 InstanceIDToLocalIdentifierFunction toLocalIdentifier)
    : m_PreviousToInstanceID(tToInstanceID), m_PreviousToLocalIdentifier(tToLocalIdentifier)
{
    tToInstanceID = toInstanceID;
    tToLocalIdentifier = toLocalIdentifier;
}

ScopedLocalIdentifierConversion::~ScopedLocalIdentifierConversion()
{
    tToInstanceID = m_PreviousToInstanceID;
    tToLocalIdentifier = m_PreviousToLocalIdentifier;
}

void SetLocalIdentifierConversion(LocalIdentifierToInstanceIDFunction toInstanceID,
                                  InstanceIDToLocalIdentifierFunction toLocalIdentifier)
{
    gToInstanceID.store(toInstanceID);
    gToLocalIdentifier.store(toLocalIdentifier);
}

void LocalIdentifierToInstanceID(const LocalSerializedObjectIdentifier& localIdentifier, SInt32& instanceID)
{
    LocalIdentifierToInstanceIDFunction convert = tToInstanceID != nullptr ? tToInstanceID : gToInstanceID.load();
    if (convert != nullptr)
        convert(localIdentifier, instanceID);
    else
        instanceID = 0;
}

void InstanceIDToLocalIdentifier(SInt32 instanceID, LocalSerializedObjectIdentifier& localIdentifier)
{
    InstanceIDToLocalIdentifierFunction convert = tToLocalIdentifier != nullptr ? tToLocalIdentifier : gToLocalIdentifier.load();
    if (convert != nullptr)
        convert(instanceID, localIdentifier);
    else
    {
        localIdentifier.localSerializedFileIndex = 0;
        localIdentifier.localIdentifierInFile = 0;
    }
}
