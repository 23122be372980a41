#include "Runtime/Serialize/TransferFunctions/BinaryWriteTransfer.h"

#include "Runtime/Serialize/TransferPPtr.h"

void BinaryWriteTransfer::TransferPPtrInstanceID(SInt32& instanceID, const char*)
{
    SInt32 fileID = instanceID;
    SInt32 pathID = 0;
    if (NeedsInstanceIDRemapping())
    {
        LocalSerializedObjectIdentifier local;
        InstanceIDToLocalIdentifier(instanceID, local);
        fileID = local.localSerializedFileIndex;
        pathID = local.localIdentifierInFile;
    }
    m_Cache.Write(fileID);
    m_Cache.Write(pathID);
}
