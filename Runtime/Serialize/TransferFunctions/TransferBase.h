#pragma once

// State and queries shared by the four archives. A transfer function is a
// template over the archive and asks it what kind of pass it is in:
//
//   template<class TransferFunction>
//   void Camera::Transfer(TransferFunction& transfer)
//   {
//       Super::Transfer(transfer);
//       transfer.SetVersion(2);
//       TRANSFER(m_ClearFlags);
//       transfer.Transfer(m_Orthographic, "orthographic");
//       transfer.Align();
//       if (transfer.IsOldVersion(1)) ...
//   }
//
// Every archive offers:
//   Transfer(data, name, metaFlags = 0)                  one field
//   TransferWithTypeString(data, name, type, metaFlags)  one field recorded under
//                                                        another type name ("SInt32")
//   TransferSTLStyleArray(container, metaFlags)          sequences (vector, string...)
//   TransferSTLStyleMap(container, metaFlags)            std::set and std::map
//   TransferTypeless(&byteCount, name, metaFlags) then
//   TransferTypelessData(byteCount, data)                a raw byte block, aligned
//   Align()                                              4-byte alignment of the stream
//   SetVersion / IsOldVersion / IsCurrentVersion / IsVersionSmallerOrEqual
//   IsReading / IsWriting / IsRemapPPtrTransfer / IsTypeTreeTransfer
//   IsReadingPPtr / IsWritingPPtr, GetFlags, HasError
// Object references go through TransferPPtr (TransferPPtr.h).

#include "Runtime/Serialize/SerializeTraits.h"
#include "Runtime/Serialize/SerializeTypes.h"

class TransferBase
{
public:
    TransferBase() : m_Flags(0), m_UserData(nullptr) {}

    int GetFlags() const { return m_Flags; }
    void SetFlags(int flags) { m_Flags = flags; }
    // References are stored as (file index, local object ID).
    bool NeedsInstanceIDRemapping() const { return (m_Flags & kReadWriteFromSerializedFile) != 0; }
    // The pass runs on the background loading thread.
    bool IsThreadedSerialization() const { return (m_Flags & kThreadedSerialization) != 0; }

    void* GetUserData() const { return m_UserData; }
    void SetUserData(void* userData) { m_UserData = userData; }

    bool IsReading() const { return false; }
    bool IsWriting() const { return false; }
    bool IsRemapPPtrTransfer() const { return false; }
    bool IsTypeTreeTransfer() const { return false; }
    // Whether object references may change in this pass / are looked at.
    bool IsReadingPPtr() const { return false; }
    bool IsWritingPPtr() const { return false; }

    // Declares the version of the type being transferred (1 when never set).
    void SetVersion(int) {}
    // True only while reading data stored with that older version.
    bool IsOldVersion(int) const { return false; }
    bool IsCurrentVersion() const { return true; }
    bool IsVersionSmallerOrEqual(int) const { return false; }

    bool HasError() const { return false; }
    void Align() {}

protected:
    int m_Flags;
    void* m_UserData;
};
