#pragma once

// Whole-object operations over the four transfer entry points of Object.

#include "Runtime/Serialize/SerializeTypes.h"

#include <vector>

class Object;
class TypeTree;

// Writes the source's fields with BinaryWriteTransfer into a temporary buffer
// and reads them into the destination with BinaryReadTransfer; object
// references are kept as they are (instance IDs). Then the destination's
// ClearAfterCopy runs and it is post-loaded as a created object
// (PostLoad(kPostLoadCreated)). Both objects must be of the same class;
// otherwise an error is reported and the destination is left alone.
void CopySerializedData(Object& source, Object& destination);
inline void CopySerialized(Object& source, Object& destination) { CopySerializedData(source, destination); }

// The bytes BinaryWriteTransfer writes for the object with the given flags
// (kReadWriteFromSerializedFile: references as file-local identifiers).
std::vector<UInt8> WriteObjectToBytes(Object& object, int flags);

// The object's type tree: a root "Base" named after the object's class, with
// the fields of its TransferTypeTree below it; byte offsets are relative to
// the object.
void GenerateTypeTree(Object& object, TypeTree& tree, int flags = 0);
