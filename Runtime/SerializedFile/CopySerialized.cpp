/*
 * Moves whole objects through the transfer classes: to bytes, from bytes into another object, and
 * to a type tree. The copy is built from the byte writer followed by a read from memory, so it
 * carries exactly the fields that the class transfers. The destination is post-loaded only after
 * the read has ended.
 */
#include "Runtime/SerializedFile/CopySerialized.h"

#include "Runtime/BaseClasses/BaseObject.h"
#include "Runtime/Serialize/CachedReader.h"
#include "Runtime/Serialize/CachedWriter.h"
#include "Runtime/Serialize/TransferFunctions/BinaryReadTransfer.h"
#include "Runtime/Serialize/TransferFunctions/BinaryWriteTransfer.h"
#include "Runtime/Serialize/TransferFunctions/TypeTreeTransfer.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/Word.h"

void CopySerializedData(Object& source, Object& destination)
{
    if (source.GetClassID() != destination.GetClassID())
    {
        ErrorStringWithInstanceID(Format("Can't copy the serialized data of a %s into a %s", source.GetClassName(),
                                         destination.GetClassName()),
                                  destination.GetInstanceID());
        return;
    }

    // Flags 0 keep references as instance IDs, so no file has to be active for the conversion.
    std::vector<UInt8> buffer = WriteObjectToBytes(source, 0);
    {
        MemoryCacheReader cacher(buffer.data(), buffer.size());
        BinaryReadTransfer reader;
        reader.SetupRead(cacher, 0, buffer.size());
        destination.TransferRead(reader);
        reader.EndRead();
    }
    destination.ClearAfterCopy();
    destination.PostLoad(kPostLoadCreated);
}

std::vector<UInt8> WriteObjectToBytes(Object& object, int flags)
{
    std::vector<UInt8> bytes;
    MemoryCacheWriter cacher(bytes);
    BinaryWriteTransfer writer;
    writer.SetupWrite(cacher, flags);
    object.TransferWrite(writer);
    writer.CompleteWriting();
    return bytes;
}

void GenerateTypeTree(Object& object, TypeTree& tree, int flags)
{
    RTTI* rtti = Object::ClassIDToRTTI(object.GetClassID());
    // Without a class record or a size in it, the object is described with the size of the base
    // class.
    size_t size = rtti != nullptr && rtti->size > 0 ? (size_t)rtti->size : sizeof(Object);
    TypeTreeTransfer transfer(tree, flags, &object, size);
    transfer.BeginTransfer("Base", object.GetClassName(), &object, 0);
    object.TransferTypeTree(transfer);
    transfer.EndTransfer();
}
