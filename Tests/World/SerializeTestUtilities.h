/*
 * Runs values through the binary writer and reader over a byte vector in memory, so tests can
 * compare exact bytes or read them back. What WriteToBytes returns can go straight into
 * ReadFromBytes, and TypeTreeOf supplies a tree for its stored parameter. Hex and FromHex convert
 * between bytes and text that is easy to write in an expectation.
 */
#pragma once

// Shared helpers of the serialization tests: a stand-in object reference and
// write / read round trips through memory with a chosen block size.

#include "Runtime/Serialize/CachedReader.h"
#include "Runtime/Serialize/CachedWriter.h"
#include "Runtime/Serialize/SerializeUtility.h"
#include "Runtime/Serialize/TransferFunctions/BinaryReadTransfer.h"
#include "Runtime/Serialize/TransferFunctions/BinaryWriteTransfer.h"
#include "Runtime/Serialize/TransferFunctions/ReferenceRemapTransfer.h"
#include "Runtime/Serialize/TransferFunctions/TypeTreeTransfer.h"
#include "Runtime/Serialize/TransferPPtr.h"

#include <cstdio>
#include <string>
#include <vector>

// A reference to a mesh, transferred like the engine's PPtr<Mesh>.
struct TestMeshRef
{
    SInt32 instanceID = 0;

    // TransferPPtr receives this string, so the reference carries the mesh pointer's type name,
    // not that of the test struct.
    static const char* GetTypeString() { return "PPtr<Mesh>"; }
    template<class TransferFunction>
    void Transfer(TransferFunction& transfer) { TransferPPtr(instanceID, GetTypeString(), transfer); }

    // Ordering by instance ID lets the reference serve as a key in sorted containers.
    bool operator<(const TestMeshRef& o) const { return instanceID < o.instanceID; }
    bool operator==(const TestMeshRef& o) const { return instanceID == o.instanceID; }
};

inline TestMeshRef MeshRef(SInt32 id)
{
    TestMeshRef r;
    r.instanceID = id;
    return r;
}

template<class T>
std::vector<UInt8> WriteToBytes(T& data, size_t blockSize = 0, int flags = 0)
{
    std::vector<UInt8> bytes;
    MemoryCacheWriter cacher(bytes, blockSize);
    BinaryWriteTransfer transfer;
    transfer.SetupWrite(cacher, flags);
    transfer.Transfer(data, "Base");
    // The writer works through a cache, so bytes is to be relied on only after this call.
    transfer.CompleteWriting();
    return bytes;
}

// Reads `data` from the bytes; returns false when the reader reported an error.
template<class T>
bool ReadFromBytes(const std::vector<UInt8>& bytes, T& data, size_t blockSize = 0, int flags = 0,
                   const TypeTree* stored = nullptr, size_t* bytesRead = nullptr)
{
    MemoryCacheReader cacher(bytes.data(), bytes.size(), blockSize, "test.assets");
    BinaryReadTransfer transfer;
    transfer.SetupRead(cacher, 0, bytes.size(), flags);
    // The stored tree describes the layout the bytes were written with, and has to be set before
    // the transfer begins.
    if (stored != nullptr)
        transfer.SetStoredTypeTree(*stored);
    transfer.Transfer(data, "Base");
    // The count is taken before EndRead and is filled in even when the read reports an error.
    if (bytesRead != nullptr)
        *bytesRead = transfer.GetBytesRead();
    transfer.EndRead();
    // Asked last, so an error noted while ending the read counts too. On false, data may be partly
    // filled.
    return !transfer.HasError();
}

template<class T>
TypeTree TypeTreeOf(T& data)
{
    TypeTree tree;
    GenerateValueTypeTree(data, tree);
    return tree;
}

inline std::string Hex(const std::vector<UInt8>& bytes)
{
    std::string out;
    char buffer[4];
    for (UInt8 b : bytes)
    {
        // Two digits for each byte, zero-padded: 10 gives "0a". With the terminator that is three
        // characters, within the buffer's four.
        snprintf(buffer, sizeof(buffer), "%02x", b);
        out += buffer;
    }
    return out;
}

inline std::vector<UInt8> FromHex(const std::string& hex)
{
    std::vector<UInt8> out;
    std::string digits;
    // Spaces are dropped first, so they may group digits freely: "0a ff" becomes "0aff" and gives
    // the bytes 10 and 255.
    for (char c : hex)
        if (c != ' ')
            digits += c;
    // Comparing i + 1 keeps each pair inside the string and, unlike size() - 1, cannot wrap around
    // when it is empty. std::stoi throws when a pair does not start with a hex digit.
    for (size_t i = 0; i + 1 < digits.size(); i += 2)
        out.push_back((UInt8)std::stoi(digits.substr(i, 2), nullptr, 16));
    return out;
}
