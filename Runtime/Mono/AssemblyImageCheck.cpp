/*
 * Decides whether a byte buffer is a well-formed .NET assembly, and reads names or the table
 * layout out of buffers that pass. One ImageCheck works from the outside in: headers and sections,
 * metadata root, heaps, tables, then signatures, type and method relations, fields, resources and
 * code. The early steps store offsets, sizes and row counts that later ones rely on without
 * testing again, so the steps cannot be reordered freely. The first step to fail leaves a sentence
 * as the result, and an empty result means the image passed. The buffer is borrowed and must
 * outlive the check.
 */
#include "Runtime/Mono/AssemblyImageCheck.h"

#include "Runtime/Mono/AssemblySignatureCheck.h"

#include <algorithm>
#include <cstring>
#include <vector>

// Layout of the image: the PE/COFF file of the common language
// infrastructure (ECMA-335, Partition II, chapters 22 to 25).

namespace
{
// ---------------------------------------------------------------- bytes

class Bytes
{
public:
    // Keeps only the pointer and the size; the caller owns the buffer.
    Bytes(const uint8_t* data, size_t size) : m_Data(data), m_Size(size) {}
    // Phrased as a subtraction so that a huge offset or length cannot wrap round: with m_Size 100,
    // offset 90 and length 20 the test is 20 <= 10, which is false. The first comparison keeps
    // m_Size - offset from going below zero.
    bool Has(uint64_t offset, uint64_t length) const { return offset <= m_Size && length <= m_Size - offset; }
    // The readers from here on test no bounds. A caller must first have proved the range with Has,
    // Map or a comparison with a known end.
    uint8_t U8(size_t at) const { return m_Data[at]; }
    // Puts the value together from single bytes, low byte first, so neither the machine's byte
    // order nor the alignment of the address matters: the bytes 34 12 read as 0x1234.
    uint16_t U16(size_t at) const { return uint16_t(m_Data[at] | m_Data[at + 1] << 8); }
    uint32_t U32(size_t at) const { return uint32_t(U16(at)) | uint32_t(U16(at + 2)) << 16; }
    const uint8_t* At(size_t at) const { return m_Data + at; }
    size_t Size() const { return m_Size; }

private:
    const uint8_t* m_Data;
    size_t m_Size;
};

// Where a section lies in memory and in the file. The size kept is that of the bytes stored in the
// file, so an address that exists only in memory, past those bytes, does not map.
struct Section
{
    uint32_t virtualAddress;
    uint32_t rawSize;
    uint32_t rawOffset;
};

// ---------------------------------------------------------------- tables

enum TableID
{
    // The values serve three purposes: the bit of the table in the tables header, the top byte of
    // a token in code, and the index into kSchemas and the per-table arrays. They must therefore
    // stay as they are and without gaps up to kTableCount.
    kModule = 0x00, kTypeRef = 0x01, kTypeDef = 0x02, kFieldPtr = 0x03, kField = 0x04, kMethodPtr = 0x05,
    kMethodDef = 0x06, kParamPtr = 0x07, kParam = 0x08, kInterfaceImpl = 0x09, kMemberRef = 0x0A,
    kConstant = 0x0B, kCustomAttribute = 0x0C, kFieldMarshal = 0x0D, kDeclSecurity = 0x0E,
    kClassLayout = 0x0F, kFieldLayout = 0x10, kStandAloneSig = 0x11, kEventMap = 0x12, kEventPtr = 0x13,
    kEvent = 0x14, kPropertyMap = 0x15, kPropertyPtr = 0x16, kProperty = 0x17, kMethodSemantics = 0x18,
    kMethodImpl = 0x19, kModuleRef = 0x1A, kTypeSpec = 0x1B, kImplMap = 0x1C, kFieldRVA = 0x1D,
    kEncLog = 0x1E, kEncMap = 0x1F, kAssembly = 0x20, kAssemblyProcessor = 0x21, kAssemblyOS = 0x22,
    kAssemblyRef = 0x23, kAssemblyRefProcessor = 0x24, kAssemblyRefOS = 0x25, kFile = 0x26,
    kExportedType = 0x27, kManifestResource = 0x28, kNestedClass = 0x29, kGenericParam = 0x2A,
    kMethodSpec = 0x2B, kGenericParamConstraint = 0x2C,
    kTableCount = 0x2D,
    kNoTable = 0xFF
};

enum CodedKind
{
    // Indexes kCodedIndexes, so the two lists must keep the same order.
    kTypeDefOrRef, kHasConstant, kHasCustomAttribute, kHasFieldMarshal, kHasDeclSecurity, kMemberRefParent,
    kHasSemantics, kMethodDefOrRef, kMemberForwarded, kImplementation, kCustomAttributeType,
    kResolutionScope, kTypeOrMethodDef,
    kCodedKindCount
};

// An index that can name a row of one of several tables: the low tagBits choose the table and the
// rest is the row, counted from 1. As a kTypeDefOrRef, the value 14 is binary 1110: tag 2, a
// kTypeSpec, and row 3.
struct CodedIndex
{
    int tagBits;
    // Whether the value 0 may stand for "no row". Where this is false, CheckRow refuses 0, as its
    // row part is 0.
    bool nullAllowed;
    uint8_t tables[22]; // by tag; kNoTable for unused tags
    // Bounds the tags in use. Array entries past it are zero, which equals kModule and not
    // kNoTable, so a tag has to be compared with this count before its table is looked up.
    int tableCount;
};

const CodedIndex kCodedIndexes[kCodedKindCount] = {
    {2, true, {kTypeDef, kTypeRef, kTypeSpec}, 3},
    {2, false, {kField, kParam, kProperty}, 3},
    {5, false, {kMethodDef, kField, kTypeRef, kTypeDef, kParam, kInterfaceImpl, kMemberRef, kModule,
                kDeclSecurity, kProperty, kEvent, kStandAloneSig, kModuleRef, kTypeSpec, kAssembly, kAssemblyRef,
                kFile, kExportedType, kManifestResource, kGenericParam, kGenericParamConstraint, kMethodSpec},
     22},
    {1, false, {kField, kParam}, 2},
    {2, false, {kTypeDef, kMethodDef, kAssembly}, 3},
    {3, false, {kTypeDef, kTypeRef, kModuleRef, kMethodDef, kTypeSpec}, 5},
    {1, false, {kEvent, kProperty}, 2},
    {1, false, {kMethodDef, kMemberRef}, 2},
    {1, false, {kField, kMethodDef}, 2},
    {2, true, {kFile, kAssemblyRef, kExportedType}, 3},
    {3, false, {kNoTable, kNoTable, kMethodDef, kMemberRef, kNoTable}, 5},
    {2, true, {kModule, kModuleRef, kAssemblyRef, kTypeRef}, 4},
    {1, false, {kTypeDef, kMethodDef}, 2},
};

// Column kinds: a fixed width, a heap index, a table index (a member list
// runs to the next row's start, so it may name one past the last row), or
// a coded index.
enum ColumnKind { kFixed2, kFixed4, kString, kGuid, kBlob, kTable, kList, kCoded };

// One column of a metadata table. Its width is not stored here because it depends on the image: on
// the heap size flags, or on the row counts of the tables it can name (see IndexWidth).
struct Column
{
    ColumnKind kind;
    int target; // table for kTable / kList, coded kind for kCoded
};

struct TableSchema
{
    // How many entries of columns are in use; the widest tables fill all nine.
    int columnCount;
    Column columns[9];
};

// Short names that keep each table on one line below; they are undefined right after it so that
// single letters do not leak into the rest of the code.
#define F2 {kFixed2, 0}
#define F4 {kFixed4, 0}
#define S {kString, 0}
#define G {kGuid, 0}
#define B {kBlob, 0}
#define T(table) {kTable, table}
#define L(table) {kList, table}
#define C(coded) {kCoded, coded}
// Indexed by TableID, so the rows must stay in the enum's order. The column numbers given to Value
// elsewhere are positions in these lists: column 3 of kTypeDef is C(kTypeDefOrRef), the base
// class. Changing a list moves the offsets of its table's later columns, its row size and the
// start of the tables after it.
const TableSchema kSchemas[kTableCount] = {
    {5, {F2, S, G, G, G}},                                   // Module
    {3, {C(kResolutionScope), S, S}},                        // TypeRef
    {6, {F4, S, S, C(kTypeDefOrRef), L(kField), L(kMethodDef)}}, // TypeDef
    {1, {T(kField)}},                                        // FieldPtr
    {3, {F2, S, B}},                                         // Field
    {1, {T(kMethodDef)}},                                    // MethodPtr
    {6, {F4, F2, F2, S, B, L(kParam)}},                      // MethodDef
    {1, {T(kParam)}},                                        // ParamPtr
    {3, {F2, F2, S}},                                        // Param
    {2, {T(kTypeDef), C(kTypeDefOrRef)}},                    // InterfaceImpl
    {3, {C(kMemberRefParent), S, B}},                        // MemberRef
    {3, {F2, C(kHasConstant), B}},                           // Constant
    {3, {C(kHasCustomAttribute), C(kCustomAttributeType), B}}, // CustomAttribute
    {2, {C(kHasFieldMarshal), B}},                           // FieldMarshal
    {3, {F2, C(kHasDeclSecurity), B}},                       // DeclSecurity
    {3, {F2, F4, T(kTypeDef)}},                              // ClassLayout
    {2, {F4, T(kField)}},                                    // FieldLayout
    {1, {B}},                                                // StandAloneSig
    {2, {T(kTypeDef), L(kEvent)}},                           // EventMap
    {1, {T(kEvent)}},                                        // EventPtr
    {3, {F2, S, C(kTypeDefOrRef)}},                          // Event
    {2, {T(kTypeDef), L(kProperty)}},                        // PropertyMap
    {1, {T(kProperty)}},                                     // PropertyPtr
    {3, {F2, S, B}},                                         // Property
    {3, {F2, T(kMethodDef), C(kHasSemantics)}},              // MethodSemantics
    {3, {T(kTypeDef), C(kMethodDefOrRef), C(kMethodDefOrRef)}}, // MethodImpl
    {1, {S}},                                                // ModuleRef
    {1, {B}},                                                // TypeSpec
    {4, {F2, C(kMemberForwarded), S, T(kModuleRef)}},        // ImplMap
    {2, {F4, T(kField)}},                                    // FieldRVA
    {2, {F4, F4}},                                           // EncLog
    {1, {F4}},                                               // EncMap
    {9, {F4, F2, F2, F2, F2, F4, B, S, S}},                  // Assembly
    {1, {F4}},                                               // AssemblyProcessor
    {3, {F4, F4, F4}},                                       // AssemblyOS
    {9, {F2, F2, F2, F2, F4, B, S, S, B}},                   // AssemblyRef
    {2, {F4, T(kAssemblyRef)}},                              // AssemblyRefProcessor
    {4, {F4, F4, F4, T(kAssemblyRef)}},                      // AssemblyRefOS
    {3, {F4, S, B}},                                         // File
    {5, {F4, F4, S, S, C(kImplementation)}},                 // ExportedType
    {4, {F4, F4, S, C(kImplementation)}},                    // ManifestResource
    {2, {T(kTypeDef), T(kTypeDef)}},                         // NestedClass
    {4, {F2, F2, C(kTypeOrMethodDef), S}},                   // GenericParam
    {2, {C(kMethodDefOrRef), B}},                            // MethodSpec
    {2, {T(kGenericParam), C(kTypeDefOrRef)}},               // GenericParamConstraint
};
#undef F2
#undef F4
#undef S
#undef G
#undef B
#undef T
#undef L
#undef C

// ---------------------------------------------------------------- instructions

enum OperandKind
{
    // These names are spelled as opcode.def spells its operand column, because the OPDEF macro
    // puts that column straight into an initializer. Renaming one would break the build.
    InlineNone, ShortInlineVar, InlineVar, ShortInlineI, InlineI, InlineI8, ShortInlineR, InlineR,
    ShortInlineBrTarget, InlineBrTarget, InlineSwitch, InlineMethod, InlineField, InlineType, InlineTok,
    InlineString, InlineSig,
    kNotAnInstruction
};

// What CheckCode needs to step through code: for each opcode byte its operand kind, and whether
// control can go on after it. One pair of arrays serves plain opcodes, the other the byte that
// follows 0xFE.
struct OpcodeTables
{
    OperandKind oneByte[256];
    OperandKind twoByte[256];
    // Whether the instruction never lets control fall to the next one: a
    // branch, a return, a throw or a jump to another method.
    bool oneByteEnds[256];
    bool twoByteEnds[256];

    OpcodeTables()
    {
        // Opcode bytes the list does not mention must read as kNotAnInstruction, and the arrays
        // are not initialized otherwise.
        std::fill(oneByte, oneByte + 256, kNotAnInstruction);
        std::fill(twoByte, twoByte + 256, kNotAnInstruction);
        std::fill(oneByteEnds, oneByteEnds + 256, false);
        std::fill(twoByteEnds, twoByteEnds + 256, false);
        struct Definition
        {
            const char* name;
            OperandKind operand;
            int length;
            int first, second;
            const char* flow;
        };
        // The runtime's own list of instructions; its unused slots, prefix
        // markers and private (0xF0) instructions are not instructions of a
        // compiled assembly.
#define OPDEF(id, name, pop, push, operand, value, length, first, second, flow) {name, operand, length, first, second, #flow},
        // The macro drops the pop and push columns, whose names are not declared here, and turns
        // the flow column into text, so that no enum of flow names is needed.
        static const Definition kDefinitions[] = {
#include <mono/cil/opcode.def>
        };
#undef OPDEF
        for (const Definition& definition : kDefinitions)
        {
            // Skipped entries keep kNotAnInstruction. The comparison covers the first six letters,
            // so numbered names such as "prefix1" are skipped too, while true prefixes such as
            // "volatile." stay instructions.
            if (strncmp(definition.name, "unused", 6) == 0 || strncmp(definition.name, "prefix", 6) == 0)
                continue;
            // "break" is marked as an error's flow but goes on.
            const bool ends = strcmp(definition.flow, "BRANCH") == 0 || strcmp(definition.flow, "RETURN") == 0 ||
                              (strcmp(definition.flow, "ERROR") == 0 && strcmp(definition.name, "break") != 0) ||
                              strcmp(definition.name, "jmp") == 0;
            // The list gives a one-byte opcode as 0xFF followed by the byte itself: "ret" is 0xFF,
            // 0x2A and lands in oneByte[0x2A]. Two-byte opcodes have 0xFE first: "ceq" is 0xFE,
            // 0x01 and lands in twoByte[1].
            if (definition.length == 1 && definition.first == 0xFF)
            {
                oneByte[definition.second] = definition.operand;
                oneByteEnds[definition.second] = ends;
            }
            else if (definition.length == 2 && definition.first == 0xFE)
            {
                twoByte[definition.second] = definition.operand;
                twoByteEnds[definition.second] = ends;
            }
        }
    }
};

const OpcodeTables& Opcodes()
{
    // Built on the first call and shared afterwards. The language makes the initialization of a
    // local static happen once even when several threads arrive together, and the tables are not
    // written again.
    static const OpcodeTables tables;
    return tables;
}

// ---------------------------------------------------------------- the check

class ImageCheck
{
    // A metadata stream as a file offset and size. One the image lacks keeps size 0, so heap
    // lookups other than index 0 fail without a separate test of present.
    struct Stream
    {
        bool present;
        size_t offset;
        uint32_t size;
    };

public:
    // Keeps a reference, not a copy: the Bytes object has to outlive the check.
    explicit ImageCheck(const Bytes& image) : m_Image(image) {}

    // Copies out what CheckTables worked out, so it means something only after Run has returned an
    // empty string. The offsets count from the start of the file.
    void Describe(AssemblyTableLayout& layout) const
    {
        layout = AssemblyTableLayout();
        for (int table = 0; table < kTableCount; ++table)
        {
            // Tables the image lacks are filled in too: they have 0 rows, and their offset is
            // where the next table starts.
            layout.offset[table] = m_TableOffset[table];
            layout.rowSize[table] = m_RowSize[table];
            layout.rows[table] = m_Rows[table];
        }
        // Puts the flags back into the bits CheckTables read them from: 1 for strings, 2 for
        // GUIDs, 4 for blobs. Wide strings and blobs with narrow GUIDs give 5.
        layout.heapSizes = uint8_t((m_StringWide ? 1 : 0) | (m_GuidWide ? 2 : 0) | (m_BlobWide ? 4 : 0));
        layout.blobHeap = m_Blobs.offset;
    }

    // Returns the first problem found, or an empty string when there is none. Run it once per
    // object: a second pass would find the streams already present and report them as appearing
    // twice.
    std::string Run()
    {
        // The && chain stops at the first failure, and later steps depend on that. CheckRow relies
        // on CheckHeaps for terminated strings, CheckSignatures on CheckTables for valid blob
        // indexes, and CheckMethodBodies on the row counts. A new step belongs after those whose
        // results it reads.
        if (!CheckHeaders() || !CheckMetadataRoot() || !CheckHeaps() || !CheckTables() || !CheckSignatures() || !CheckTypesAndMethods() || !CheckFields() || !CheckResources() ||
            !CheckMethodBodies())
            return m_Problem;
        return std::string();
    }

private:
    // Returns false so that a check can record its reason and leave in one statement.
    bool Fail(const char* problem)
    {
        m_Problem = problem;
        return false;
    }

    // File offset of [rva, rva + length) when a section holds all of it.
    bool Map(uint32_t rva, uint32_t length, size_t& offset) const
    {
        // Takes the first section that holds the whole range. With a section at address 0x2000
        // whose 0x400 bytes lie at file offset 0x200, rva 0x2050 gives 0x250.
        for (const Section& section : m_Sections)
        {
            if (rva < section.virtualAddress)
                continue;
            const uint64_t inside = uint64_t(rva) - section.virtualAddress;
            // The sum is made in 64 bits, so a length near the 32-bit limit cannot wrap and pass.
            // A range that starts in one section and ends beyond it is not mapped.
            if (inside + length > section.rawSize)
                continue;
            offset = size_t(section.rawOffset + inside);
            return true;
        }
        return false;
    }
    // The end of the section holding rva, as a file offset.
    size_t SectionEnd(uint32_t rva) const
    {
        // Picks the section by the same rule as Map for a single byte, so after Map(rva, 1, ...)
        // has succeeded this finds the same section. The result 0 means no section holds the
        // address.
        for (const Section& section : m_Sections)
            if (rva >= section.virtualAddress && uint64_t(rva) - section.virtualAddress < section.rawSize)
                return size_t(section.rawOffset) + section.rawSize;
        return 0;
    }

    bool CheckHeaders()
    {
        const Bytes& image = m_Image;
        // Ensures that the fixed reads at the start of the file, up to the four bytes at 0x3C, are
        // inside it.
        if (image.Size() < 0x80)
            return Fail("the file is too short for an assembly");
        if (image.Size() > kMaxScriptAssemblyBytes)
            return Fail("the file is larger than an assembly may be");
        if (image.U8(0) != 'M' || image.U8(1) != 'Z')
            return Fail("the file has no DOS header");
        // The DOS header holds the offset of the PE header at 0x3C. The 24 bytes tested next are
        // the 4 of the signature and the 20 of the COFF header that follows it.
        const uint32_t pe = image.U32(0x3C);
        if (!image.Has(pe, 24) || memcmp(image.At(pe), "PE\0\0", 4) != 0)
            return Fail("the PE signature is missing");
        const size_t coff = pe + 4;
        const uint16_t sectionCount = image.U16(coff + 2);
        const uint16_t optionalSize = image.U16(coff + 16);
        const size_t optional = coff + 20;
        if (sectionCount == 0 || sectionCount > 96)
            return Fail("the section count is out of range");
        if (!image.Has(optional, optionalSize) || optionalSize < 2)
            return Fail("the PE optional header runs past the file");
        const uint16_t magic = image.U16(optional);
        // The number of data directories sits at a different place in the two forms of the
        // optional header: 92 for PE32 (0x10B), 108 for PE32+ (0x20B). Zero serves as the mark of
        // an unknown form.
        const size_t directoryCountAt = magic == 0x10B ? 92 : magic == 0x20B ? 108 : 0;
        if (directoryCountAt == 0)
            return Fail("the PE optional header is of an unknown kind");
        const size_t directories = directoryCountAt + 4;
        // The CLI header is directory 14, so 15 entries of 8 bytes must exist. In PE32 that takes
        // 96 + 120 = 216 bytes of optional header. The size is tested first because the count on
        // the right is itself read from that header.
        if (optionalSize < directories + 15 * 8 || image.U32(optional + directoryCountAt) < 15)
            return Fail("the PE data directories do not reach the CLI header");
        const size_t table = optional + optionalSize;
        if (!image.Has(table, uint64_t(sectionCount) * 40))
            return Fail("the section table runs past the file");
        for (uint16_t i = 0; i < sectionCount; ++i)
        {
            const size_t at = table + size_t(i) * 40;
            // Entries are 40 bytes long, and the fields at 12, 16 and 20 are the address, the
            // stored size and the file offset. Sections are kept only after their stored bytes are
            // known to be in the file, which is why an offset from Map can be read directly.
            Section section = {image.U32(at + 12), image.U32(at + 16), image.U32(at + 20)};
            if (section.rawSize != 0 && !image.Has(section.rawOffset, section.rawSize))
                return Fail("a section runs past the file");
            m_Sections.push_back(section);
        }

        // Directory 14: with PE32 it starts 96 + 112 = 208 bytes into the optional header. The
        // first word is the address and the second the size.
        const size_t cliDirectory = optional + directories + 14 * 8;
        const uint32_t cliRva = image.U32(cliDirectory);
        if (image.U32(cliDirectory + 4) < 72 || !Map(cliRva, 72, m_CliHeader))
            return Fail("the CLI header lies outside the image");
        if (image.U32(m_CliHeader) < 72)
            return Fail("the CLI header is too short");
        m_MetadataSize = image.U32(m_CliHeader + 12);
        // The minimum of 32 bytes lets CheckMetadataRoot read the fixed start of the root without
        // testing it again.
        if (m_MetadataSize < 32 || !Map(image.U32(m_CliHeader + 8), m_MetadataSize, m_Metadata))
            return Fail("the metadata lies outside the image");
        // Resources and the strong-name signature, when present, lie inside.
        size_t ignored;
        // These are the offsets in the CLI header of two address and size pairs, the resources at
        // 24 and the signature at 32. An address of 0 means that the image has none.
        for (size_t directory : {size_t(24), size_t(32)})
        {
            const uint32_t rva = image.U32(m_CliHeader + directory);
            const uint32_t size = image.U32(m_CliHeader + directory + 4);
            if (rva != 0 && !Map(rva, size, ignored))
                return Fail("the CLI resources or signature lie outside the image");
        }
        m_ResourcesSize = image.U32(m_CliHeader + 28);
        if (m_ResourcesSize != 0)
            Map(image.U32(m_CliHeader + 24), m_ResourcesSize, m_Resources);
        return true;
    }

    bool CheckMetadataRoot()
    {
        const Bytes& image = m_Image;
        const size_t root = m_Metadata;
        if (image.U32(root) != 0x424A5342)
            return Fail("the metadata signature is missing");
        const uint32_t versionLength = image.U32(root + 12);
        // The 16 counts the fixed fields before the version string and the 4 the flags and stream
        // count after it, so both can be read once this holds. The sum is 64-bit and the length is
        // capped first.
        if (versionLength > 255 || 16 + uint64_t(versionLength) + 4 > m_MetadataSize)
            return Fail("the metadata version string is too long");
        size_t at = root + 16 + versionLength;
        const uint16_t streamCount = image.U16(at + 2);
        at += 4;
        if (streamCount == 0 || streamCount > 8)
            return Fail("the metadata stream count is out of range");
        const size_t end = root + m_MetadataSize;
        for (uint16_t i = 0; i < streamCount; ++i)
        {
            if (at + 8 > end)
                return Fail("the metadata stream headers run past the metadata");
            const uint32_t offset = image.U32(at);
            const uint32_t size = image.U32(at + 4);
            at += 8;
            // A stream name has at most 32 bytes with its terminator. The search for that
            // terminator also stops at the end of the metadata, so a name at the very end is not
            // read past it.
            const size_t nameEnd = std::min(end, at + 32);
            const uint8_t* terminator = static_cast<const uint8_t*>(memchr(image.At(at), 0, nameEnd - at));
            if (terminator == nullptr)
                return Fail("a metadata stream name is not terminated");
            const std::string name(reinterpret_cast<const char*>(image.At(at)), size_t(terminator - image.At(at)));
            // Names are padded with their terminator to a multiple of four. "#~" has 2 letters and
            // takes (2 + 4) & ~3 = 4 bytes; "#Strings" has 8 and takes 12.
            at += (name.size() + 4) & ~size_t(3);
            if (uint64_t(offset) + size > m_MetadataSize)
                return Fail("a metadata stream runs past the metadata");
            // Both spellings of the tables stream share one slot, so an image that holds "#~" and
            // "#-" fails as having it twice. Streams of other names are passed over, though their
            // range has been checked.
            Stream* stream = name == "#~" || name == "#-" ? &m_TablesStream
                             : name == "#Strings"          ? &m_Strings
                             : name == "#US"               ? &m_UserStrings
                             : name == "#GUID"             ? &m_Guids
                             : name == "#Blob"             ? &m_Blobs
                                                           : nullptr;
            if (stream == nullptr)
                continue;
            if (stream->present)
                return Fail("a metadata stream appears twice");
            *stream = Stream{true, root + offset, size};
        }
        if (!m_TablesStream.present)
            return Fail("the metadata tables stream is missing");
        return true;
    }

    bool CheckHeaps()
    {
        // Every string index then reads a terminated string, and index 0 is
        // the empty string or blob.
        if (m_Strings.size != 0 &&
            (m_Image.U8(m_Strings.offset) != 0 || m_Image.U8(m_Strings.offset + m_Strings.size - 1) != 0))
            return Fail("the string heap is not terminated");
        if (m_Guids.size % 16 != 0)
            return Fail("the GUID heap is not whole GUIDs");
        if (m_Blobs.size != 0 && m_Image.U8(m_Blobs.offset) != 0)
            return Fail("the blob heap does not start with the empty blob");
        // Index 0 has to be the empty entry because HeapEntry answers for it without looking at
        // the heap.
        if (m_UserStrings.size != 0 && m_Image.U8(m_UserStrings.offset) != 0)
            return Fail("the user-string heap does not start with the empty string");
        return true;
    }

    // A blob or user string at an index of its heap: its compressed length
    // and bytes lie inside the heap. Index 0 is the empty entry.
    bool HeapEntry(const Stream& heap, uint32_t index, const uint8_t** bytes, size_t* length) const;
    // For callers that need only the verdict and not the bytes.
    bool IsHeapEntry(const Stream& heap, uint32_t index) const
    {
        const uint8_t* bytes;
        size_t length;
        return HeapEntry(heap, index, &bytes, &length);
    }

    // Works in three passes that cannot be merged. First all row counts are read, since the width
    // of an index depends on the size of the table it names; then each table is placed; and only
    // then are the rows checked, because a row may refer to a table that comes later.
    bool CheckTables()
    {
        const Bytes& image = m_Image;
        const size_t begin = m_TablesStream.offset;
        const size_t end = begin + m_TablesStream.size;
        if (m_TablesStream.size < 24)
            return Fail("the metadata tables header is cut off");
        const uint8_t heapSizes = image.U8(begin + 6);
        // A bit set at position n says that table n is present. A table above kTableCount has no
        // schema here, so its size, and the place of what follows it, would be unknown.
        const uint64_t valid = uint64_t(image.U32(begin + 8)) | uint64_t(image.U32(begin + 12)) << 32;
        if ((valid >> kTableCount) != 0)
            return Fail("the metadata tables name an unknown table");
        size_t at = begin + 24;
        for (int table = 0; table < kTableCount; ++table)
        {
            // Counts are stored only for the tables present, in ascending order. The others keep
            // the 0 they were initialized with.
            if ((valid >> table & 1) == 0)
                continue;
            if (at + 4 > end)
                return Fail("the metadata row counts run past their stream");
            m_Rows[table] = image.U32(at);
            at += 4;
            // A token has 8 bits for the table and 24 for the row, so row numbers must stay below
            // 0x1000000.
            if (m_Rows[table] >= (1u << 24))
                return Fail("a metadata table has more rows than tokens can name");
        }
        if (heapSizes & 0x40)
            at += 4; // the extra data word some compilers write
        // Exactly one module row is required and at most one assembly row. Identity allows for the
        // case without an assembly row.
        if (m_Rows[kModule] != 1 || m_Rows[kAssembly] > 1 || m_Rows[kTypeDef] == 0)
            return Fail("the metadata tables lack their module or type rows");

        // The flags must be set before the first RowSize call, which reads them through
        // IndexWidth.
        m_StringWide = (heapSizes & 0x01) != 0;
        m_GuidWide = (heapSizes & 0x02) != 0;
        m_BlobWide = (heapSizes & 0x04) != 0;
        for (int table = 0; table < kTableCount; ++table)
        {
            m_TableOffset[table] = at;
            m_RowSize[table] = RowSize(table);
            // The product is 64-bit, and the end is compared after every table, so the position
            // cannot run far enough to wrap. From here on Value can read any row below m_Rows
            // without a bounds test.
            at += uint64_t(m_RowSize[table]) * m_Rows[table];
            if (at > end)
                return Fail("the metadata tables run past their stream");
        }
        for (int table = 0; table < kTableCount; ++table)
            for (uint32_t row = 0; row < m_Rows[table]; ++row)
                if (!CheckRow(table, row))
                    return false;
        return true;
    }

    // Gives the bytes a column takes in this image. It needs the heap flags and all row counts, so
    // it must not be used before CheckTables has read them.
    int IndexWidth(ColumnKind kind, int target) const
    {
        switch (kind)
        {
            case kFixed2: return 2;
            case kFixed4: return 4;
            case kString: return m_StringWide ? 4 : 2;
            case kGuid: return m_GuidWide ? 4 : 2;
            case kBlob: return m_BlobWide ? 4 : 2;
            case kTable:
            // Indexes turn wide by the size of the table named: 65535 rows still fit in 2 bytes,
            // 65536 take 4.
            case kList: return m_Rows[target] < 0x10000 ? 2 : 4;
            case kCoded:
            {
                const CodedIndex& coded = kCodedIndexes[target];
                uint32_t largest = 0;
                for (int i = 0; i < coded.tableCount; ++i)
                    if (coded.tables[i] != kNoTable)
                        largest = std::max(largest, m_Rows[coded.tables[i]]);
                // The tag takes bits away from the row number, so the limit is lower than for a
                // plain index, and the largest table that can be named decides. With 2 tag bits,
                // 16383 rows still give 2 bytes and 16384 give 4; with 5 tag bits the switch comes
                // at 2048.
                return largest < (1u << (16 - coded.tagBits)) ? 2 : 4;
            }
        }
        return 4;
    }

    uint32_t RowSize(int table) const
    {
        uint32_t size = 0;
        for (int i = 0; i < kSchemas[table].columnCount; ++i)
            size += uint32_t(IndexWidth(kSchemas[table].columns[i].kind, kSchemas[table].columns[i].target));
        return size;
    }

    // The bytes of the string at an index of the string heap, up to its end
    // (the heap ends with a terminator, CheckHeaps).
    size_t StringLength(uint32_t index) const
    {
        // The index must already be known to lie inside the heap, or the subtraction for what is
        // left would wrap.
        const uint8_t* at = m_Image.At(m_Strings.offset + index);
        const size_t left = m_Strings.size - index;
        const uint8_t* end = static_cast<const uint8_t*>(memchr(at, 0, left));
        return end != nullptr ? size_t(end - at) : left;
    }

public:
    std::string String(uint32_t index) const
    {
        // Unlike StringLength this accepts any index, and answers an empty string for 0 and for
        // one past the heap.
        if (index == 0 || index >= m_Strings.size)
            return std::string();
        return std::string(reinterpret_cast<const char*>(m_Image.At(m_Strings.offset + index)), StringLength(index));
    }

    // The assembly's own name and the names of the assemblies it references.
    void Identity(std::string& name, std::vector<std::string>& references) const
    {
        // Column 7 of an assembly row is its name, as column 6 is a blob. A reference row has one
        // fixed column fewer in front, so its name is column 6.
        name = m_Rows[kAssembly] != 0 ? String(Value(kAssembly, 0, 7)) : std::string();
        references.clear();
        for (uint32_t row = 0; row < m_Rows[kAssemblyRef]; ++row)
            references.push_back(String(Value(kAssemblyRef, row, 6)));
    }

private:
    // The value of a column of a row (rows count from 0 here).
    uint32_t Value(int table, uint32_t row, int column) const
    {
        // Metadata counts rows from 1, so a value read from an index column needs 1 taken off
        // before it is passed here as a row.
        size_t at = m_TableOffset[table] + size_t(row) * m_RowSize[table];
        // Columns have no fixed offsets, so the widths of those before the wanted one are added
        // up. For column 2 of kField that is 2 for the flags plus 2 or 4 for the name.
        for (int i = 0; i < column; ++i)
            at += size_t(IndexWidth(kSchemas[table].columns[i].kind, kSchemas[table].columns[i].target));
        const Column& c = kSchemas[table].columns[column];
        return IndexWidth(c.kind, c.target) == 2 ? m_Image.U16(at) : m_Image.U32(at);
    }

    // The names a row of a type, member or reference must have: a zeroed
    // block of the string heap leaves them empty, and the runtime then looks
    // up (and asserts on) members without names.
    static bool IsRequiredName(int table, int column)
    {
        switch (table)
        {
            case kTypeRef:
            case kTypeDef:
            case kMemberRef: return column == 1;
            case kField: return column == 2;
            case kMethodDef: return column == 3;
            default: return false;
        }
    }

    // Checks every index the row holds. Fixed columns are passed over here, because their meaning
    // depends on the table; the later steps look at those that matter.
    bool CheckRow(int table, uint32_t row)
    {
        const TableSchema& schema = kSchemas[table];
        for (int column = 0; column < schema.columnCount; ++column)
        {
            const Column& c = schema.columns[column];
            const uint32_t value = Value(table, row, column);
            switch (c.kind)
            {
                case kFixed2:
                case kFixed4: break;
                case kString:
                    // Index 0 is the empty string and is valid even without a string heap. The
                    // bound has to come before the length is measured below.
                    if (value != 0 && value >= m_Strings.size)
                        return Fail("a metadata row names a string past the string heap");
                    // The runtime copies names into fixed buffers (the
                    // internal-call lookup joins class and method names in
                    // one): every name is bounded before it gets there.
                    if (value != 0 && StringLength(value) > kMaxAssemblyNameBytes)
                        return Fail("a metadata name is longer than an assembly's names may be");
                    // A name can be missing in two ways: as index 0, or as another index that
                    // points at a terminator.
                    if (IsRequiredName(table, column) && (value == 0 || StringLength(value) == 0))
                        return Fail("a type or member has no name");
                    break;
                case kGuid:
                    // GUID indexes count entries of 16 bytes from 1, so a heap of 32 bytes allows
                    // 0, 1 and 2, and 0 means none.
                    if (value > m_Guids.size / 16)
                        return Fail("a metadata row names a GUID past the GUID heap");
                    break;
                case kBlob:
                    if (!IsHeapEntry(m_Blobs, value))
                        return Fail("a metadata row names a blob past the blob heap");
                    break;
                case kTable:
                    if (value == 0 || value > m_Rows[c.target])
                        return Fail("a metadata row names a row that does not exist");
                    break;
                case kList:
                    // A member list starts at or after the previous row's and
                    // at most one past the last row of its table.
                    if (value == 0 || value > m_Rows[c.target] + 1 ||
                        (row > 0 && value < Value(table, row - 1, column)))
                        return Fail("a metadata member list runs backwards or past its table");
                    break;
                case kCoded:
                {
                    const CodedIndex& coded = kCodedIndexes[c.target];
                    // The low bits are the tag and the rest the row. For a kMemberRefParent with 3
                    // tag bits, 17 is binary 10001: tag 1, a kTypeRef, and row 2.
                    const uint32_t tag = value & ((1u << coded.tagBits) - 1);
                    const uint32_t index = value >> coded.tagBits;
                    if (value == 0 && coded.nullAllowed)
                        break;
                    // The order of these tests matters: the tag is compared with tableCount and
                    // kNoTable before it is used to pick a row count, since kNoTable would index
                    // far past m_Rows.
                    if (int(tag) >= coded.tableCount || coded.tables[tag] == kNoTable || index == 0 ||
                        index > m_Rows[coded.tables[tag]])
                        return Fail("a metadata row names a row that does not exist");
                    break;
                }
            }
        }
        return true;
    }

    // The runtime asserts on types and methods whose rows are each well
    // formed but contradict one another.
    bool CheckTypesAndMethods()
    {
        // A class's base chain within the image ends, and never names an
        // interface; an interface has no base class.
        const uint32_t types = m_Rows[kTypeDef];
        for (uint32_t row = 0; row < types; ++row)
        {
            // The bit 0x20 of a type's flags marks an interface.
            const bool isInterface = (Value(kTypeDef, row, 0) & 0x20) != 0;
            uint32_t current = row;
            // Following the chain ends in one of three ways: no base, a base that is not a type
            // definition here, or a loop. A loop may leave out the starting type (A derives from
            // B, B from C, C from B), so reaching the start again is not a sufficient test, and
            // the step count catches the rest.
            for (uint32_t steps = 0;; ++steps)
            {
                const uint32_t extends = Value(kTypeDef, current, 3);
                if (isInterface && current == row && extends != 0)
                    return Fail("an interface names a base class");
                if (extends == 0 || (extends & 3) != 0)
                    break; // no base, or a base outside the image's type definitions
                // The tag is 0 here, so the upper bits are a kTypeDef row counted from 1. CheckRow
                // has refused a row of 0, so this does not wrap.
                current = (extends >> 2) - 1;
                if ((Value(kTypeDef, current, 0) & 0x20) != 0)
                    return Fail("a class derives from an interface");
                if (current == row || steps > types)
                    return Fail("a class derives from itself");
            }
        }
        // Nesting ends too.
        std::vector<uint32_t> enclosing(types, 0);
        // Slot n holds the enclosing type of row n. The values stay counted from 1, so that 0 can
        // mean "not nested".
        for (uint32_t row = 0; row < m_Rows[kNestedClass]; ++row)
            enclosing[Value(kNestedClass, row, 0) - 1] = Value(kNestedClass, row, 1);
        for (uint32_t row = 0; row < types; ++row)
        {
            uint32_t steps = 0;
            // As with base classes, a loop is found by returning to the start or, when it does not
            // contain the start, by taking more steps than there are types.
            for (uint32_t outer = enclosing[row]; outer != 0; outer = enclosing[outer - 1])
                if (outer == row + 1 || ++steps > types)
                    return Fail("a class is nested in itself");
        }

        // A method has a body exactly when it is not abstract, imported,
        // internal or provided by the runtime; an imported one has its import.
        std::vector<bool> imported(m_Rows[kMethodDef], false);
        for (uint32_t row = 0; row < m_Rows[kImplMap]; ++row)
        {
            const uint32_t forwarded = Value(kImplMap, row, 1);
            // A tag of 1 means the import belongs to a method; a tag of 0 would be a field, which
            // has no part in this check.
            if ((forwarded & 1) == 1)
                imported[(forwarded >> 1) - 1] = true;
        }
        for (uint32_t row = 0; row < m_Rows[kMethodDef]; ++row)
        {
            const uint32_t rva = Value(kMethodDef, row, 0);
            const uint32_t implementation = Value(kMethodDef, row, 1);
            const uint32_t flags = Value(kMethodDef, row, 2);
            // The low two bits give the kind of code: 0 is intermediate language and 3 is supplied
            // by the runtime. The two kinds between them are refused.
            const uint32_t codeType = implementation & 3;
            if (codeType == 1 || codeType == 2)
                return Fail("a method's code is of a kind the runtime cannot run");
            const bool abstract = (flags & 0x0400) != 0;
            const bool isImport = (flags & 0x2000) != 0;
            const bool internal = (implementation & 0x1000) != 0;
            // Equality is the failure: a method that has a body and a reason to have none gives
            // true == true, and one with neither gives false == false.
            if ((rva != 0) == (abstract || isImport || internal || codeType == 3))
                return Fail("a method's body does not match its kind");
            if (isImport && !imported[row])
                return Fail("an imported method names no import");
        }
        return true;
    }

    // A field's flags and the rows they imply agree: a default has its one
    // constant and data its one RVA row (inside the image), and the two
    // exclude each other, as literal and init-only do; a literal is a
    // static field with a default; marshalling has its one row. The runtime
    // asserts on a field that claims what its rows do not hold.
    bool CheckFields()
    {
        const uint32_t fields = m_Rows[kField];
        std::vector<uint8_t> constants(fields, 0), data(fields, 0), marshals(fields, 0);
        // Counts stop at 2, which is enough to tell "one" from "more than one" and keeps a byte
        // from wrapping to 0 after 256 rows for the same field.
        auto count = [&](std::vector<uint8_t>& rows, uint32_t index) {
            if (index >= 1 && index <= fields && rows[index - 1] < 2)
                ++rows[index - 1];
        };
        // Constants can belong to fields, parameters or properties; a tag of 0 in the low two bits
        // is a field. The rows for the other two are not counted.
        for (uint32_t row = 0; row < m_Rows[kConstant]; ++row)
            if ((Value(kConstant, row, 1) & 3) == 0)
                count(constants, Value(kConstant, row, 1) >> 2);
        for (uint32_t row = 0; row < m_Rows[kFieldMarshal]; ++row)
            if ((Value(kFieldMarshal, row, 0) & 1) == 0)
                count(marshals, Value(kFieldMarshal, row, 0) >> 1);
        for (uint32_t row = 0; row < m_Rows[kFieldRVA]; ++row)
        {
            size_t offset;
            if (!Map(Value(kFieldRVA, row, 0), 1, offset))
                return Fail("a field's data lies outside the image");
            count(data, Value(kFieldRVA, row, 1));
        }
        for (uint32_t row = 0; row < fields; ++row)
        {
            const uint32_t flags = Value(kField, row, 0);
            const bool isStatic = (flags & 0x0010) != 0, initOnly = (flags & 0x0020) != 0, literal = (flags & 0x0040) != 0;
            const bool hasData = (flags & 0x0100) != 0, marshalled = (flags & 0x1000) != 0, hasDefault = (flags & 0x8000) != 0;
            if ((flags & 0x0007) == 0x0007)
                return Fail("a field's access is of no kind");
            if (hasDefault && hasData)
                return Fail("a field claims both a default and data");
            if (literal && initOnly)
                return Fail("a field is both literal and init-only");
            if (literal && !(isStatic && hasDefault))
                return Fail("a literal field is no static field with a default");
            // Both tests are needed. For a field without the flag but with two constant rows, the
            // first compares false with 2 == 1 and finds no difference; the second refuses it.
            if (hasDefault != (constants[row] == 1) || constants[row] > 1)
                return Fail("a field's default does not match its constant rows");
            if (hasData != (data[row] == 1) || data[row] > 1)
                return Fail("a field's data does not match its RVA rows");
            if (marshalled != (marshals[row] == 1) || marshals[row] > 1)
                return Fail("a field's marshalling does not match its rows");
        }
        return true;
    }

    bool CheckSignatures()
    {
        struct Use
        {
            int table;
            int column;
            SignatureKind kind;
        };
        // Every table whose signature this check inspects, with the column that holds the blob and
        // the form it must have. The column numbers follow kSchemas.
        const Use uses[] = {
            {kField, 2, kFieldSignature},           {kMethodDef, 4, kMethodDefSignature},
            {kMemberRef, 2, kMemberRefSignature},   {kStandAloneSig, 0, kStandAloneSignature},
            {kProperty, 2, kPropertySignature},     {kTypeSpec, 0, kTypeSpecSignature},
            {kMethodSpec, 1, kMethodSpecSignature},
        };
        // An attribute's value is empty (no arguments) or starts with its
        // prolog, which the runtime asserts on.
        for (uint32_t row = 0; row < m_Rows[kCustomAttribute]; ++row)
        {
            const uint8_t* bytes;
            size_t length;
            // The result is not looked at because CheckRow has already accepted this index. Index
            // 0 gives length 0, the empty value allowed below.
            HeapEntry(m_Blobs, Value(kCustomAttribute, row, 2), &bytes, &length);
            if (length != 0 && (length < 2 || bytes[0] != 0x01 || bytes[1] != 0x00))
                return Fail("a custom attribute's value is damaged");
        }
        // These are the three tables a kTypeDefOrRef index can name.
        const SignatureRows rows = {m_Rows[kTypeDef], m_Rows[kTypeRef], m_Rows[kTypeSpec]};
        for (const Use& use : uses)
            for (uint32_t row = 0; row < m_Rows[use.table]; ++row)
            {
                const uint8_t* bytes;
                size_t length;
                HeapEntry(m_Blobs, Value(use.table, row, use.column), &bytes, &length);
                if (!IsWellFormedSignature(use.kind, bytes, length, rows))
                    return Fail("a metadata signature is damaged");
            }
        return true;
    }

    bool CheckResources()
    {
        for (uint32_t row = 0; row < m_Rows[kManifestResource]; ++row)
        {
            // A null implementation means that the resource is embedded in this image, and only
            // then is column 0 compared with the resources' size.
            if (Value(kManifestResource, row, 3) != 0)
                continue; // in another file
            const uint32_t offset = Value(kManifestResource, row, 0);
            // A resource is a 4-byte length followed by that many bytes. With 100 bytes of
            // resources, offset 80 and length 16 end exactly at 100 and pass; length 17 fails. The
            // tests run left to right, so the length is read only once its own four bytes are
            // within the size.
            if (m_ResourcesSize < 4 || uint64_t(offset) + 4 > m_ResourcesSize ||
                uint64_t(offset) + 4 + m_Image.U32(m_Resources + offset) > m_ResourcesSize)
                return Fail("an embedded resource lies outside the resources");
        }
        return true;
    }

    bool CheckMethodBodies()
    {
        for (uint32_t row = 0; row < m_Rows[kMethodDef]; ++row)
        {
            const uint32_t rva = Value(kMethodDef, row, 0);
            // A method without a body has address 0; CheckTypesAndMethods has already made sure
            // that this suits its kind.
            if (rva != 0 && !CheckMethodBody(rva))
                return false;
        }
        return true;
    }

    bool CheckMethodBody(uint32_t rva)
    {
        const Bytes& image = m_Image;
        size_t header;
        // Only one byte is mapped because the size of the header is not known until that byte is
        // read. All later reads are compared with the end of the same section.
        if (!Map(rva, 1, header))
            return Fail("a method body lies outside the image");
        const size_t sectionEnd = SectionEnd(rva);
        size_t code;
        uint32_t codeSize;
        bool moreSections = false;
        // The low two bits tell the header's form. In the tiny form (2) the other six bits are the
        // code size, so 0x1A means 6 bytes of code right after it, without locals or exception
        // clauses.
        if ((image.U8(header) & 3) == 2)
        {
            code = header + 1;
            codeSize = image.U8(header) >> 2;
        }
        else if ((image.U8(header) & 3) == 3)
        {
            // A fat header gives its own size in the top four bits, in units of 4 bytes, so 3
            // stands for the 12 bytes read here.
            if (header + 12 > sectionEnd || (image.U16(header) >> 12) != 3)
                return Fail("a method header is damaged");
            moreSections = (image.U8(header) & 0x08) != 0;
            codeSize = image.U32(header + 4);
            const uint32_t locals = image.U32(header + 8);
            // The locals are a token for a signature row, and 0 means that there are none. The top
            // byte must be kStandAloneSig and the row must exist.
            if (locals != 0 && ((locals >> 24) != kStandAloneSig || (locals & 0xFFFFFF) == 0 ||
                                (locals & 0xFFFFFF) > m_Rows[kStandAloneSig]))
                return Fail("a method names local variables that do not exist");
            code = header + 12;
        }
        else
            return Fail("a method header is damaged");
        if (codeSize == 0 || uint64_t(code) + codeSize > sectionEnd)
            return Fail("a method's code runs past its section");
        if (!CheckCode(code, codeSize))
            return false;
        if (!moreSections)
            return true;

        // Extra sections (exception clauses), each aligned to 4 after the code.
        size_t at = (code + codeSize + 3) & ~size_t(3);
        // A section can announce another after it, so this loop ends at the one without the 0x80
        // bit. The count puts a limit on how long such a chain may be.
        for (int count = 0;; ++count)
        {
            if (count > 64 || at + 4 > sectionEnd)
                return Fail("a method's exception clauses run past its section");
            const uint8_t kind = image.U8(at);
            const bool fat = (kind & 0x40) != 0;
            // The fat form keeps a 24-bit size above the kind byte and has clauses of 24 bytes;
            // the small form has a single size byte and clauses of 12. The size includes the 4
            // header bytes, so two fat clauses make 52, and (52 - 4) % 24 is 0.
            const uint32_t size = fat ? (image.U32(at) >> 8) : image.U8(at + 1);
            const uint32_t clauseSize = fat ? 24 : 12;
            // A size below 4 must be refused before 4 is subtracted, as the unsigned result would
            // wrap.
            if (size < 4 || at + size > sectionEnd || (size - 4) % clauseSize != 0)
                return Fail("a method's exception clauses are damaged");
            // Only sections with this bit hold exception clauses. Others are stepped over by their
            // size.
            if (kind & 0x01)
            {
                for (size_t clause = at + 4; clause + clauseSize <= at + size; clause += clauseSize)
                {
                    // The two forms order the fields alike but with other widths, hence the
                    // different offsets. Widened to 64 bits, a start and length from the fat form
                    // cannot wrap when added.
                    const uint64_t tryStart = fat ? image.U32(clause + 4) : image.U16(clause + 2);
                    const uint64_t tryLength = fat ? image.U32(clause + 8) : image.U8(clause + 4);
                    const uint64_t handlerStart = fat ? image.U32(clause + 12) : image.U16(clause + 5);
                    const uint64_t handlerLength = fat ? image.U32(clause + 16) : image.U8(clause + 7);
                    if (tryStart + tryLength > codeSize || handlerStart + handlerLength > codeSize)
                        return Fail("a method's exception clause lies outside its code");
                }
            }
            if ((kind & 0x80) == 0)
                return true;
            at = (at + size + 3) & ~size_t(3);
        }
    }

    // A token operand names a row of a table the instruction may name, or
    // (for strings) an entry of the user-string heap.
    bool IsToken(uint32_t token, OperandKind operand) const
    {
        const uint32_t table = token >> 24;
        const uint32_t row = token & 0xFFFFFF;
        // String tokens use 0x70 in the top byte, which is no table, and the rest is an offset
        // into the user-string heap. They must be handled before the table bound below, which
        // would refuse them.
        if (operand == InlineString)
            return table == 0x70 && IsHeapEntry(m_UserStrings, row) && row != 0;
        // The table is compared first because it indexes m_Rows.
        if (table >= kTableCount || row == 0 || row > m_Rows[table])
            return false;
        switch (operand)
        {
            // A kMemberRef row can stand for a method or a field, so it is accepted for both kinds
            // of operand. Which of the two it is, this test does not ask.
            case InlineMethod: return table == kMethodDef || table == kMemberRef || table == kMethodSpec;
            case InlineField: return table == kField || table == kMemberRef;
            case InlineType: return table == kTypeDef || table == kTypeRef || table == kTypeSpec;
            case InlineSig: return table == kStandAloneSig;
            case InlineTok:
                return table == kTypeDef || table == kTypeRef || table == kTypeSpec || table == kMethodDef ||
                       table == kMemberRef || table == kMethodSpec || table == kField;
            default: return false;
        }
    }

    // Steps through the code one instruction at a time, noting where each starts and where
    // branches lead. The branches are judged after the loop, since a forward branch names a place
    // not yet reached.
    bool CheckCode(size_t code, uint32_t codeSize)
    {
        const Bytes& image = m_Image;
        const OpcodeTables& opcodes = Opcodes();
        std::vector<uint32_t> targets;
        // Marks the offsets at which an instruction starts, so that a branch into the middle of an
        // operand can be told from a proper one.
        std::vector<bool> starts(codeSize, false);
        size_t at = 0;
        bool lastEnds = false;
        while (at < codeSize)
        {
            starts[at] = true;
            OperandKind operand;
            if (image.U8(code + at) == 0xFE)
            {
                // 0xFE announces a second opcode byte, so one as the last byte of the code is cut
                // short.
                if (at + 1 >= codeSize)
                    return Fail("a method's code ends inside an instruction");
                operand = opcodes.twoByte[image.U8(code + at + 1)];
                lastEnds = opcodes.twoByteEnds[image.U8(code + at + 1)];
                at += 2;
            }
            else
            {
                lastEnds = opcodes.oneByteEnds[image.U8(code + at)];
                operand = opcodes.oneByte[image.U8(code + at++)];
            }
            if (operand == kNotAnInstruction)
                return Fail("a method's code holds an unknown instruction");
            size_t operandSize = 0;
            switch (operand)
            {
                case InlineNone: break;
                case ShortInlineVar:
                case ShortInlineI:
                case ShortInlineBrTarget: operandSize = 1; break;
                case InlineVar: operandSize = 2; break;
                case InlineI8:
                case InlineR: operandSize = 8; break;
                case InlineSwitch:
                {
                    if (at + 4 > codeSize)
                        return Fail("a method's code ends inside an instruction");
                    const uint64_t count = image.U32(code + at);
                    // The count is 64-bit on purpose: 0x40000000 entries times 4 would be 0 in 32
                    // bits and would pass.
                    if (at + 4 + count * 4 > codeSize)
                        return Fail("a method's code ends inside an instruction");
                    const uint64_t next = at + 4 + count * 4;
                    // A switch goes on to the next instruction when its value matches no entry, so
                    // it cannot be the last one.
                    lastEnds = false;
                    // Offsets are relative to the end of the whole jump table. For a switch at 0
                    // with two entries, at is 1 and next is 1 + 4 + 8 = 13, so an entry of 3 leads
                    // to 16.
                    for (uint64_t i = 0; i < count; ++i)
                        targets.push_back(uint32_t(next + int32_t(image.U32(code + at + 4 + i * 4))));
                    at = size_t(next);
                    continue;
                }
                // The kinds left over take 4 bytes: tokens, long branches, InlineI and
                // ShortInlineR.
                default: operandSize = 4; break;
            }
            if (at + operandSize > codeSize)
                return Fail("a method's code ends inside an instruction");
            const size_t next = at + operandSize;
            // Short branches count from the end of the instruction, as a signed byte. At offset 0,
            // the bytes 2B 05 lead to 2 + 5 = 7. A target before the start turns into a huge
            // number as uint32_t and fails the comparison with codeSize below.
            if (operand == ShortInlineBrTarget)
                targets.push_back(uint32_t(int64_t(next) + int8_t(image.U8(code + at))));
            else if (operand == InlineBrTarget)
                targets.push_back(uint32_t(int64_t(next) + int32_t(image.U32(code + at))));
            else if (operand == InlineMethod || operand == InlineField || operand == InlineType ||
                     operand == InlineTok || operand == InlineString || operand == InlineSig)
            {
                if (!IsToken(image.U32(code + at), operand))
                    return Fail("a method's code names a token that does not exist");
            }
            at = next;
        }
        // The size comparison comes first, as it guards the access to starts. A target equal to
        // codeSize fails too, since no instruction begins there.
        for (uint32_t target : targets)
            if (target >= codeSize || !starts[target])
                return Fail("a method's code branches outside its instructions");
        // The runtime's compiler gives up on code that runs on past its end
        // (a tail zeroed into no-operations), and not always as an exception.
        if (!lastEnds)
            return Fail("a method's code runs past its end");
        return true;
    }

    const Bytes& m_Image;
    std::string m_Problem;
    std::vector<Section> m_Sections;
    // This and the other size_t positions below are offsets in the file, already translated from
    // image addresses by Map or taken relative to m_Metadata.
    size_t m_CliHeader = 0;
    size_t m_Metadata = 0;
    uint32_t m_MetadataSize = 0;
    size_t m_Resources = 0;
    uint32_t m_ResourcesSize = 0;
    Stream m_TablesStream = {false, 0, 0};
    Stream m_Strings = {false, 0, 0};
    Stream m_UserStrings = {false, 0, 0};
    Stream m_Guids = {false, 0, 0};
    Stream m_Blobs = {false, 0, 0};
    bool m_StringWide = false, m_GuidWide = false, m_BlobWide = false;
    // Zero for tables the image does not have, which makes any index into them fail the row test.
    uint32_t m_Rows[kTableCount] = {};
    size_t m_TableOffset[kTableCount] = {};
    uint32_t m_RowSize[kTableCount] = {};
};

// The length before an entry takes 1, 2 or 4 bytes, told apart by the top bits of the first. On
// failure bytes is null and length 0.
bool ImageCheck::HeapEntry(const Stream& heap, uint32_t index, const uint8_t** bytes, size_t* length) const
{
    *bytes = nullptr;
    *length = 0;
    // Succeeds with a null pointer and length 0, even when the image has no such heap, so callers
    // must look at the length before they read.
    if (index == 0)
        return true;
    if (index >= heap.size)
        return false;
    const size_t at = heap.offset + index;
    const size_t end = heap.offset + heap.size;
    const uint8_t first = m_Image.U8(at);
    uint64_t size;
    size_t header;
    // A first byte below 0x80 is the length itself. Otherwise the marker bits are masked off and
    // the rest are the high bits: 81 02 gives 1 << 8 | 2 = 258. Any other first byte, or a length
    // cut off by the end of the heap, is refused.
    if ((first & 0x80) == 0)
        size = first, header = 1;
    else if ((first & 0xC0) == 0x80 && at + 2 <= end)
        size = uint64_t(first & 0x3F) << 8 | m_Image.U8(at + 1), header = 2;
    else if ((first & 0xE0) == 0xC0 && at + 4 <= end)
        size = uint64_t(first & 0x1F) << 24 | uint64_t(m_Image.U8(at + 1)) << 16 |
               uint64_t(m_Image.U8(at + 2)) << 8 | m_Image.U8(at + 3),
        header = 4;
    else
        return false;
    // An entry may end exactly at the heap's end. The sum is made in 64 bits.
    if (at + header + size > end)
        return false;
    *bytes = m_Image.At(at + header);
    *length = size_t(size);
    return true;
}
} // namespace

// The result is the reason the image was refused, as a sentence, or an empty string when it
// passed. The buffer is used only during the call.
std::string CheckAssemblyImage(const uint8_t* data, size_t size)
{
    if (data == nullptr)
        return "there is no file";
    const Bytes image(data, size);
    return ImageCheck(image).Run();
}

namespace
{
// Runs `read` on the check of an image that passes it; false otherwise.
template<class Read>
bool ReadCheckedImage(const uint8_t* data, size_t size, const Read& read)
{
    if (data == nullptr)
        return false;
    const Bytes image(data, size);
    ImageCheck check(image);
    // The readers passed in go through the tables with Value, which tests no bounds, so they may
    // run only on an image that has passed.
    if (!check.Run().empty())
        return false;
    read(check);
    return true;
}
} // namespace

// Both outputs are cleared first, so after a failure they are empty and hold nothing from an
// earlier call. An image without an assembly row succeeds with an empty name.
bool ReadAssemblyIdentity(const uint8_t* data, size_t size, std::string& name, std::vector<std::string>& references)
{
    name.clear();
    references.clear();
    return ReadCheckedImage(data, size, [&](const ImageCheck& check) { check.Identity(name, references); });
}

// On failure layout is left as the caller passed it, so the return value has to be tested before
// it is used.
bool LocateAssemblyTables(const uint8_t* data, size_t size, AssemblyTableLayout& layout)
{
    return ReadCheckedImage(data, size, [&](const ImageCheck& check) { check.Describe(layout); });
}
