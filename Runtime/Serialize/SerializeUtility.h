#pragma once

// Helpers for writing transfer functions.
//
//   struct LOD
//   {
//       DECLARE_SERIALIZE(LOD)
//       float screenRelativeHeight;
//       std::vector<LODRenderer> renderers;
//   };
//   template<class TransferFunction>
//   void LOD::Transfer(TransferFunction& transfer)
//   {
//       TRANSFER(screenRelativeHeight);
//       TRANSFER(renderers);
//   }

#include "Runtime/Serialize/SerializeTraits.h"

// Transfers a member under its own name.
#define TRANSFER(x) transfer.Transfer(x, #x)
#define TRANSFER_WITH_FLAGS(x, flags) transfer.Transfer(x, #x, flags)
// A simple (non-m_) member stored under its own name with meta flags.
#define TRANSFER_SIMPLE(x) transfer.Transfer(x, #x, kSimpleEditorMask)

// Declares the members the generic SerializeTraits needs. The _NO_PPTR form
// tells the reference-remap pass that the type holds no object references.
#define DECLARE_SERIALIZE(TYPE)                                   \
    static const char* GetTypeString() { return #TYPE; }          \
    static bool MightContainPPtr() { return true; }               \
    static bool AllowTransferOptimization() { return false; }     \
    template<class TransferFunction>                              \
    void Transfer(TransferFunction& transfer);

#define DECLARE_SERIALIZE_NO_PPTR(TYPE)                           \
    static const char* GetTypeString() { return #TYPE; }          \
    static bool MightContainPPtr() { return false; }              \
    static bool AllowTransferOptimization() { return false; }     \
    template<class TransferFunction>                              \
    void Transfer(TransferFunction& transfer);

// As above with a type-tree name different from the C++ name.
#define DECLARE_SERIALIZE_WITH_NAME(TYPE, NAME)                   \
    static const char* GetTypeString() { return NAME; }           \
    static bool MightContainPPtr() { return true; }               \
    static bool AllowTransferOptimization() { return false; }     \
    template<class TransferFunction>                              \
    void Transfer(TransferFunction& transfer);

#define DECLARE_SERIALIZE_NO_PPTR_WITH_NAME(TYPE, NAME)           \
    static const char* GetTypeString() { return NAME; }           \
    static bool MightContainPPtr() { return false; }              \
    static bool AllowTransferOptimization() { return false; }     \
    template<class TransferFunction>                              \
    void Transfer(TransferFunction& transfer);

// Instantiates a member template Transfer for the four archives.
#define INSTANTIATE_TEMPLATE_TRANSFER(TYPE)                                         \
    template void TYPE::Transfer<BinaryWriteTransfer>(BinaryWriteTransfer&);       \
    template void TYPE::Transfer<BinaryReadTransfer>(BinaryReadTransfer&);         \
    template void TYPE::Transfer<ReferenceRemapTransfer>(ReferenceRemapTransfer&); \
    template void TYPE::Transfer<TypeTreeTransfer>(TypeTreeTransfer&);
