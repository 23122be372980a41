#pragma once

// Fixed-width integer names used by serialized data, and the two families of
// flags every transfer passes around: meta flags describe one field, archive
// (instruction) flags describe one whole transfer pass.

#include <cstddef>
#include <cstdint>

typedef int8_t SInt8;
typedef uint8_t UInt8;
typedef int16_t SInt16;
typedef uint16_t UInt16;
typedef int32_t SInt32;
typedef uint32_t UInt32;
typedef int64_t SInt64;
typedef uint64_t UInt64;

// Meta flags of a field, recorded in the type tree and passed to the
// reference-remap functor. The binary archives ignore them.
enum TransferMetaFlags
{
    kNoTransferFlags = 0,
    kHideInEditorMask = 1 << 0,
    kNotEditableMask = 1 << 4,
    kTreatIntegerValueAsBoolean = 1 << 8,   // 0x100: an integer field that holds a bool
    kSimpleEditorMask = 1 << 11,            // 0x800
    kAlignBytesFlag = 1 << 14,              // 0x4000: the stream is aligned to 4 after this field
    kAnyChildUsesAlignBytesFlag = 1 << 15,  // 0x8000: some field below this node is followed by alignment
    kEditorDisplaysCharacterMapMask = 1 << 21, // 0x200000
    kGenerateBitwiseDifferences = 1 << 22,  // 0x400000
};

// Archive flags: one set per transfer pass.
enum TransferInstructionFlags
{
    kNoTransferInstructionFlags = 0,
    // Object references are stored as (file index, local object ID) and
    // converted through LocalIdentifierToInstanceID / InstanceIDToLocalIdentifier.
    kReadWriteFromSerializedFile = 1 << 0,
    // Components skip their "m_GameObject" reference.
    kIgnoreComponentGameObject = 1 << 14,
    // The pass runs on the background loading thread.
    kThreadedSerialization = 1 << 23,
};
