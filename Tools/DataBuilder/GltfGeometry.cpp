/*
 * Looks through the meshes of a glTF file for positions that are not finite and for triangle
 * indices beyond the last vertex. CheckGltfGeometry parses the document and visits the primitives;
 * CheckPrimitive finds their data through ReadAccessor, which asks Buffers for the bytes. Whatever
 * cannot be read or reached counts as passed, so a false result means a fault in data that was
 * actually read, and `problem` describes it. The pointers in AccessorData lead into strings that
 * Buffers owns, so they are good only while that object lives.
 */
#include "Tools/DataBuilder/GltfGeometry.h"

#include "Runtime/Utilities/File.h"
#include "Runtime/Utilities/PathNameUtility.h"
#include "Tools/DataBuilder/Description.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <deque>
#include <vector>

namespace DataBuilder
{
namespace
{
const int kComponentUnsignedByte = 5121, kComponentUnsignedShort = 5123, kComponentUnsignedInt = 5125;
const int kComponentFloat = 5126;
const int kModeTriangles = 4;

// A missing value and one of the wrong type look the same to the caller. Indices use -1 as the
// fallback, which Item answers with null.
SInt64 Int(const Value* value, SInt64 fallback)
{
    if (value == nullptr || !value->IsInteger())
        return fallback;
    return value->AsInteger();
}

// Null for a missing list as well as for an index outside it. The result points into `document`.
const Value* Item(const Value& document, const char* list, SInt64 index)
{
    const Value* items = document.Find(list);
    if (items == nullptr || !items->IsArray() || index < 0 || index >= SInt64(items->Size()))
        return nullptr;
    return &items->Items()[size_t(index)];
}

// Gathers 6 bits per character and puts out a byte once 8 are there. "TWE=" has the digits 19, 22
// and 4: after two of them 12 bits give 'M' and leave 4, the third makes 10 and gives 'a', and '='
// ends the text. Other characters, line breaks included, make it fail.
bool DecodeBase64(const std::string& text, size_t start, std::string& out)
{
    int bits = 0, collected = 0;
    for (size_t i = start; i < text.size(); ++i)
    {
        const char c = text[i];
        int digit = c >= 'A' && c <= 'Z' ? c - 'A' : c >= 'a' && c <= 'z' ? c - 'a' + 26 : c >= '0' && c <= '9' ? c - '0' + 52
                  : c == '+' ? 62 : c == '/' ? 63 : -1;
        if (c == '=')
            break;
        if (digit < 0)
            return false;
        bits = ((bits << 6) | digit) & 0xFFFF; // the bits not yet taken fit in 14
        collected += 6;
        if (collected >= 8)
        {
            collected -= 8;
            out += char((bits >> collected) & 0xFF);
        }
    }
    return true;
}

// The caller must have checked that 4 bytes lie at `at`. memcpy is used because the position need
// not be aligned.
UInt32 ReadU32(const std::string& bytes, size_t at)
{
    UInt32 value = 0;
    std::memcpy(&value, bytes.data() + at, 4);
    return value; // glTF is little-endian, as this machine
}

// The file's JSON and, for a ".glb", its binary chunk.
bool ReadDocument(const std::string& path, Value& document, std::string& binary)
{
    std::string bytes;
    if (!ReadStringFromFile(&bytes, path))
        return false;
    std::string json = bytes;
    // The 20 bytes are the file's 12-byte header and the first chunk's 8-byte header. With a JSON
    // length of 100, the next chunk's header starts at 120 and its bytes at 128.
    if (bytes.size() >= 20 && bytes.compare(0, 4, "glTF") == 0)
    {
        const UInt32 jsonLength = ReadU32(bytes, 12);
        if (ReadU32(bytes, 16) != 0x4E4F534Au || 20 + size_t(jsonLength) > bytes.size())
            return false;
        json = bytes.substr(20, jsonLength);
        const size_t next = 20 + size_t(jsonLength);
        // A second chunk is optional, and without one `binary` stays empty. The minimum cuts a
        // stated length that runs past the end of the file.
        if (next + 8 <= bytes.size() && ReadU32(bytes, next + 4) == 0x004E4942u)
            binary = bytes.substr(next + 8, std::min<size_t>(ReadU32(bytes, next), bytes.size() - next - 8));
    }
    BuildError error;
    return ParseDescription(json, path, document, error) && document.IsObject();
}

// A glTF file's buffers, read once each.
class Buffers
{
public:
    Buffers(const Value& document, const std::string& folder, std::string binary)
        : m_Document(document), m_Folder(folder), m_Binary(std::move(binary))
    {
    }

    // The bytes of buffer `index`; null when they cannot be read.
    const std::string* Get(SInt64 index)
    {
        const Value* buffer = Item(m_Document, "buffers", index);
        if (buffer == nullptr)
            return nullptr;
        // Both lists grow together, so one index serves for both.
        if (m_Loaded.size() <= size_t(index))
            m_Loaded.resize(size_t(index) + 1), m_Tried.resize(size_t(index) + 1, false);
        if (!m_Tried[size_t(index)])
        {
            // Set before the attempt: a buffer that fails stays empty and gives null on later
            // calls without being read again.
            m_Tried[size_t(index)] = true;
            const Value* uri = buffer->Find("uri");
            std::string& out = m_Loaded[size_t(index)];
            // A buffer without a "uri" is the binary chunk. In a file that has none this is empty,
            // so the result is null.
            if (uri == nullptr || !uri->IsString())
                out = m_Binary;
            else if (uri->AsString().compare(0, 5, "data:") == 0)
            {
                // The 8 added below is the length of ";base64,". A text that breaks off in the
                // middle is cleared, so that half a buffer is not taken for a whole one.
                const size_t comma = uri->AsString().find(";base64,");
                if (comma == std::string::npos || !DecodeBase64(uri->AsString(), comma + 8, out))
                    out.clear();
            }
            else if (!ReadStringFromFile(&out, AppendPathName(m_Folder, uri->AsString())))
                out.clear();
        }
        return m_Loaded[size_t(index)].empty() ? nullptr : &m_Loaded[size_t(index)];
    }

private:
    // Held by reference, so the document must outlive this object.
    const Value& m_Document;
    std::string m_Folder;
    std::string m_Binary;
    std::deque<std::string> m_Loaded; // grown at its end, its strings stay where accessors point into them
    std::vector<bool> m_Tried;
};

// An accessor's elements as they lie in their buffer.
struct AccessorData
{
    const char* bytes = nullptr;
    SInt64 count = 0;
    // Bytes from the start of one element to the start of the next; at least an element's size
    // once ReadAccessor has succeeded.
    size_t stride = 0;
    int componentType = 0;
    int components = 0;
};

int ComponentCount(const std::string& type)
{
    // Zero for other types, as in ComponentSize: it makes the element size zero, and ReadAccessor
    // refuses the accessor.
    return type == "SCALAR" ? 1 : type == "VEC2" ? 2 : type == "VEC3" ? 3 : type == "VEC4" ? 4 : 0;
}

size_t ComponentSize(int type)
{
    return type == kComponentUnsignedByte ? 1 : type == kComponentUnsignedShort ? 2
         : type == kComponentUnsignedInt || type == kComponentFloat ? 4 : 0;
}

// False when the accessor's data cannot be reached or lies outside its buffer.
bool ReadAccessor(const Value& document, Buffers& buffers, SInt64 index, AccessorData& out)
{
    const Value* accessor = Item(document, "accessors", index);
    // A sparse accessor replaces some elements with values stored elsewhere, so the plain bytes
    // would not be its real content.
    if (accessor == nullptr || accessor->Has("sparse"))
        return false;
    const Value* type = accessor->Find("type");
    out.componentType = int(Int(accessor->Find("componentType"), 0));
    out.components = type != nullptr && type->IsString() ? ComponentCount(type->AsString()) : 0;
    out.count = Int(accessor->Find("count"), 0);
    const size_t element = ComponentSize(out.componentType) * size_t(out.components);
    const Value* view = Item(document, "bufferViews", Int(accessor->Find("bufferView"), -1));
    if (view == nullptr || element == 0 || out.count <= 0)
        return false;
    const std::string* buffer = buffers.Get(Int(view->Find("buffer"), -1));
    if (buffer == nullptr)
        return false;
    out.stride = size_t(Int(view->Find("byteStride"), SInt64(element)));
    const SInt64 start = Int(view->Find("byteOffset"), 0) + Int(accessor->Find("byteOffset"), 0);
    const SInt64 viewEnd = Int(view->Find("byteOffset"), 0) + Int(view->Find("byteLength"), 0);
    // The last element needs no padding after it: 3 elements of 12 bytes with a stride of 16 end
    // at 16 * 2 + 12 = 44, not 48. The end must lie within both the view and the buffer.
    const SInt64 end = start + SInt64(out.stride) * (out.count - 1) + SInt64(element);
    if (start < 0 || out.stride < element || end > viewEnd || end > SInt64(buffer->size()))
        return false;
    out.bytes = buffer->data() + start;
    return true;
}

// Needs an accessor that ReadAccessor accepted and an `i` from 0 to count - 1, as nothing is
// checked here. The UInt8 cast keeps a byte of 200 from turning negative where char is signed.
UInt32 IndexAt(const AccessorData& data, SInt64 i)
{
    const char* at = data.bytes + size_t(i) * data.stride;
    if (data.componentType == kComponentUnsignedByte)
        return UInt8(*at);
    if (data.componentType == kComponentUnsignedShort)
    {
        UInt16 value;
        std::memcpy(&value, at, 2);
        return value;
    }
    UInt32 value;
    std::memcpy(&value, at, 4);
    return value;
}

// A name is quoted and a position in the list is not, so a mesh named "3" differs from mesh 3 in
// the message.
std::string MeshName(const Value& mesh, size_t index)
{
    const Value* name = mesh.Find("name");
    return name != nullptr && name->IsString() ? "\"" + name->AsString() + "\"" : std::to_string(index);
}

bool CheckPrimitive(const Value& document, Buffers& buffers, const Value& primitive, const std::string& where,
                    std::string& problem)
{
    const Value* attributes = primitive.Find("attributes");
    const SInt64 positionIndex = attributes != nullptr ? Int(attributes->Find("POSITION"), -1) : -1;
    AccessorData positions;
    // Without positions the vertex count is unknown, so the indices cannot be judged either.
    if (!ReadAccessor(document, buffers, positionIndex, positions))
        return true;
    if (positions.componentType == kComponentFloat && positions.components == 3)
        for (SInt64 v = 0; v < positions.count; ++v)
        {
            float p[3];
            std::memcpy(p, positions.bytes + size_t(v) * positions.stride, sizeof(p));
            // The comma expression below sets `problem` and returns false in one statement.
            if (!std::isfinite(p[0]) || !std::isfinite(p[1]) || !std::isfinite(p[2]))
                return problem = "accessor " + std::to_string(positionIndex) + " (the positions of " + where +
                                 ") holds a position that is not a finite number at index " + std::to_string(v),
                       false;
        }
    const SInt64 indexAccessor = Int(primitive.Find("indices"), -1);
    AccessorData indices;
    // An absent "mode" means triangles. Primitives of other modes, or without readable indices,
    // pass once their positions are checked.
    if (Int(primitive.Find("mode"), kModeTriangles) != kModeTriangles ||
        !ReadAccessor(document, buffers, indexAccessor, indices) || indices.components != 1)
        return true;
    for (SInt64 i = 0; i < indices.count; ++i)
    {
        const UInt32 vertex = IndexAt(indices, i);
        // With 4 vertices the indices 0 to 3 pass and 4 fails. Comparing as SInt64 keeps the
        // largest UInt32 a large number instead of -1.
        if (SInt64(vertex) >= positions.count)
            return problem = "accessor " + std::to_string(indexAccessor) + " (the triangles of " + where +
                             ") names vertex " + std::to_string(vertex) + " at index " + std::to_string(i) +
                             ", but the primitive has " + std::to_string(positions.count) + " vertices",
                   false;
    }
    return true;
}
} // namespace

bool CheckGltfGeometry(const std::string& path, std::string& problem)
{
    Value document;
    std::string binary;
    if (!ReadDocument(path, document, binary))
        return true;
    // Buffers stored in files of their own are looked up from the folder of the glTF file.
    Buffers buffers(document, DeleteLastPathNameComponent(path), std::move(binary));
    const Value* meshes = document.Find("meshes");
    if (meshes == nullptr || !meshes->IsArray())
        return true;
    for (size_t m = 0; m < meshes->Size(); ++m)
    {
        const Value& mesh = meshes->Items()[m];
        const Value* primitives = mesh.Find("primitives");
        if (!mesh.IsObject() || primitives == nullptr || !primitives->IsArray())
            continue;
        for (size_t p = 0; p < primitives->Size(); ++p)
        {
            // Reads like: mesh "Tree", primitive 0. The first problem found ends the whole check.
            const std::string where = "mesh " + MeshName(mesh, m) + ", primitive " + std::to_string(p);
            if (primitives->Items()[p].IsObject() &&
                !CheckPrimitive(document, buffers, primitives->Items()[p], where, problem))
                return false;
        }
    }
    return true;
}
} // namespace DataBuilder
