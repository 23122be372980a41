#pragma once

// Script assemblies are checked before they reach the managed runtime, whose
// image loader trusts the file: a damaged header, table or method body would
// crash it (or the code it compiles) instead of being refused.
//
// The check walks the image as the runtime will: the PE headers and section
// table, the CLI header, the metadata root and its streams, the heaps, every
// row of every metadata table (each heap index, table index and coded index
// inside what it indexes, member lists that never run backwards), the rows
// that contradict one another (a class its own base, a method's body
// against its kind, a field's flags against its constant and RVA rows), the
// embedded resources, and every method body (header, extra sections and the
// code: known instructions, tokens naming existing rows or strings, branch
// targets inside the body).

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The largest script assembly the player reads, and the longest name (of a
// type, namespace, member, parameter or assembly) it may hold.
enum
{
    kMaxScriptAssemblyBytes = 64 * 1024 * 1024,
    kMaxAssemblyNameBytes = 512
};

// Empty when the image can be handed to the runtime; otherwise what is wrong
// with it, in a few words ("the metadata tables run past their stream").
std::string CheckAssemblyImage(const uint8_t* data, size_t size);

// The assembly's own name (empty for a module without an assembly row) and
// the names of the assemblies it references, in table order. False, and
// nothing filled, when the image does not pass the check.
bool ReadAssemblyIdentity(const uint8_t* data, size_t size, std::string& name, std::vector<std::string>& references);

// Where the metadata tables of an image lie (file offsets), by table number
// (ECMA-335 II.22: 0x02 type definitions, 0x06 methods, ...). False, and
// nothing filled, when the image does not pass the check. For tests that
// damage a chosen row.
struct AssemblyTableLayout
{
    size_t offset[64];
    uint32_t rowSize[64];
    uint32_t rows[64];
    uint8_t heapSizes;
    size_t blobHeap; // offset of the blob heap
};
bool LocateAssemblyTables(const uint8_t* data, size_t size, AssemblyTableLayout& layout);
