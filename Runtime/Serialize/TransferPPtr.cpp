#include "Runtime/Serialize/TransferPPtr.h"

#include <atomic>

namespace
{
std::atomic<LocalIdentifierToInstanceIDFunction> gToInstanceID(nullptr);
std::atomic<InstanceIDToLocalIdentifierFunction> gToLocalIdentifier(nullptr);
}

void SetLocalIdentifierConversion(LocalIdentifierToInstanceIDFunction toInstanceID,
                                  InstanceIDToLocalIdentifierFunction toLocalIdentifier)
{
    gToInstanceID.store(toInstanceID);
    gToLocalIdentifier.store(toLocalIdentifier);
}

void LocalIdentifierToInstanceID(const LocalSerializedObjectIdentifier& localIdentifier, SInt32& instanceID)
{
    LocalIdentifierToInstanceIDFunction convert = gToInstanceID.load();
    if (convert != nullptr)
        convert(localIdentifier, instanceID);
    else
        instanceID = 0;
}

void InstanceIDToLocalIdentifier(SInt32 instanceID, LocalSerializedObjectIdentifier& localIdentifier)
{
    InstanceIDToLocalIdentifierFunction convert = gToLocalIdentifier.load();
    if (convert != nullptr)
        convert(instanceID, localIdentifier);
    else
    {
        localIdentifier.localSerializedFileIndex = 0;
        localIdentifier.localIdentifierInFile = 0;
    }
}
