/*
 * Decides whether a signature blob follows the metadata grammar, without building any decoded
 * result. IsWellFormedSignature picks an entry method by kind; that method reads the leading byte
 * and counts, then hands the types to Type, the recursive core, which goes back through Method for
 * function pointers. All readers share one cursor that only moves forward and is compared with the
 * end before a byte is taken. A false from any of them ends the whole check, so a reader serves
 * for one signature, and the order of the && operands is the order of the bytes.
 */
#include "Runtime/Mono/AssemblySignatureCheck.h"

namespace
{
enum ElementType
{
    kVoid = 0x01, kTypedByRef = 0x16, kPtr = 0x0F, kByRef = 0x10, kValueType = 0x11, kClass = 0x12, kVar = 0x13,
    kArray = 0x14, kGenericInst = 0x15, kFnPtr = 0x1B, kSzArray = 0x1D, kMVar = 0x1E, kRequiredModifier = 0x1F,
    kOptionalModifier = 0x20, kSentinel = 0x41, kPinned = 0x45
};

// Type tests the depth on entry, so depth 32 is still read and 33 is refused. This bounds the
// native stack that a blob of endlessly nested types could use.
const int kMaxNesting = 32;
const uint32_t kMaxCount = 0xFFFF;

class SignatureReader
{
public:
    // Copies the row counts but not the blob, which must stay alive while the reader is used.
    SignatureReader(const uint8_t* begin, size_t length, const SignatureRows& rows)
        : m_At(begin), m_End(begin + length), m_Rows(rows)
    {
    }

    bool Field() { return Expect(0x06) && Modifiers() && Type(0, false, false); }

    // A method signature: calling convention, generic count, parameter count,
    // return type and parameters. Only indirect calls (stand-alone and
    // function-pointer signatures) use the unmanaged conventions (1 to 4);
    // a sentinel before the variable part only where allowed.
    bool Method(int depth, bool allowSentinel, bool indirect)
    {
        uint8_t convention;
        if (!Byte(convention) || (convention & 0x80) != 0)
            return false;
        // The low four bits give the kind, while 0x10 announces a generic count. For example 0x30
        // has kind 0 and a generic count to read before the parameter count.
        const int kind = convention & 0x0F;
        if (kind > 5 || (!indirect && kind != 0 && kind != 5))
            return false;
        uint32_t count;
        // The generic count is only checked, then the same variable takes the parameter count
        // below.
        if ((convention & 0x10) != 0 && (!Compressed(count) || count == 0 || count > kMaxCount))
            return false;
        if (!Compressed(count) || count > kMaxCount || !Modifiers() || !Type(depth, true, true))
            return false;
        return Parameters(depth, count, allowSentinel);
    }

    bool Property()
    {
        uint8_t kind;
        uint32_t count;
        // Masking out 0x20 lets exactly two leading bytes through, 0x08 and 0x28.
        if (!Byte(kind) || (kind & ~0x20) != 0x08 || !Compressed(count) || count > kMaxCount)
            return false;
        return Modifiers() && Type(0, false, true) && Parameters(0, count, false);
    }

    bool Locals()
    {
        uint32_t count;
        if (!Expect(0x07) || !Compressed(count) || count > kMaxCount)
            return false;
        for (uint32_t i = 0; i < count; ++i)
        {
            // Pinned marks and modifiers may come in any order and number before a local's type.
            // At the end of the blob Peek matches none of them, so the loop stops and Type fails.
            while (Peek() == kPinned || Peek() == kRequiredModifier || Peek() == kOptionalModifier)
                if (Peek() == kPinned ? !Skip() : !Modifier())
                    return false;
            if (!Type(0, false, true))
                return false;
        }
        return true;
    }

    // Peek leaves the leading byte in place because Locals and Method each read it again
    // themselves.
    bool StandAlone() { return Peek() == 0x07 ? Locals() : Method(0, true, true); }

    bool TypeSpec() { return Type(0, false, false); }

    bool MethodSpec()
    {
        uint32_t count;
        if (!Expect(0x0A) || !Compressed(count) || count == 0 || count > kMaxCount)
            return false;
        for (uint32_t i = 0; i < count; ++i)
            if (!Type(1, false, false))
                return false;
        return true;
    }

    bool MemberRef() { return Peek() == 0x06 ? Field() : Method(0, true, false); }

private:
    // The -1 at the end of the blob equals no byte value, so callers can compare without a
    // separate end test.
    int Peek() const { return m_At < m_End ? *m_At : -1; }
    bool Skip() { return m_At < m_End ? (++m_At, true) : false; }
    bool Byte(uint8_t& out) { return m_At < m_End ? (out = *m_At++, true) : false; }
    bool Expect(uint8_t value)
    {
        uint8_t read;
        return Byte(read) && read == value;
    }

    bool Compressed(uint32_t& out)
    {
        uint8_t first;
        if (!Byte(first))
            return false;
        if ((first & 0x80) == 0)
            return out = first, true;
        // The top bits of the first byte give the length: 10 means one more byte, 110 three more,
        // and 111 is refused. Thus 0x81 0x02 keeps 0x01 from the first byte and yields 0x01 << 8 |
        // 0x02 = 258.
        int more = (first & 0xC0) == 0x80 ? 1 : (first & 0xE0) == 0xC0 ? 3 : -1;
        if (more < 0 || m_End - m_At < more)
            return false;
        out = first & (more == 1 ? 0x3F : 0x1F);
        for (int i = 0; i < more; ++i)
            out = out << 8 | *m_At++;
        return true;
    }

    // A TypeDef, TypeRef or TypeSpec row, the tag in the low two bits.
    bool TypeReference()
    {
        uint32_t value;
        if (!Compressed(value))
            return false;
        // Rows count from 1, so row 0 is refused. The value 0x49 is row 18 with tag 1, good only
        // if there are at least 18 TypeRefs; tag 3 gets a limit of 0 and fails for every row.
        const uint32_t row = value >> 2;
        const uint32_t tag = value & 3;
        const uint32_t rows = tag == 0 ? m_Rows.typeDefs : tag == 1 ? m_Rows.typeRefs : tag == 2 ? m_Rows.typeSpecs : 0;
        return row != 0 && row <= rows;
    }

    bool Modifier() { return Skip() && TypeReference(); }
    bool Modifiers()
    {
        while (Peek() == kRequiredModifier || Peek() == kOptionalModifier)
            if (!Modifier())
                return false;
        return true;
    }

    bool Parameters(int depth, uint32_t count, bool allowSentinel)
    {
        bool sentinelSeen = false;
        for (uint32_t i = 0; i < count; ++i)
        {
            // The sentinel is not part of the count: with a count of 2 the loop still reads two
            // types besides the marker.
            if (Peek() == kSentinel)
            {
                if (!allowSentinel || sentinelSeen)
                    return false;
                sentinelSeen = true;
                Skip();
            }
            if (!Modifiers() || !Type(depth, false, true))
                return false;
        }
        return true;
    }

    bool ArrayShape()
    {
        // Sizes and lower bounds may cover fewer dimensions than the rank. Their values are read
        // only to move the cursor, as in 02 02 03 04 02 00 00: rank 2, two sizes, two bounds.
        uint32_t rank = 0, sizes = 0, bounds = 0, value = 0;
        if (!Compressed(rank) || rank == 0 || rank > 32 || !Compressed(sizes) || sizes > rank)
            return false;
        for (uint32_t i = 0; i < sizes; ++i)
            if (!Compressed(value))
                return false;
        if (!Compressed(bounds) || bounds > rank)
            return false;
        for (uint32_t i = 0; i < bounds; ++i)
            if (!Compressed(value))
                return false;
        return true;
    }

    bool Type(int depth, bool allowVoid, bool allowByRef)
    {
        uint8_t element;
        if (depth > kMaxNesting || !Byte(element))
            return false;
        // These element types are complete in one byte, so nothing more is read.
        if ((element >= 0x02 && element <= 0x0E) || element == 0x18 || element == 0x19 || element == 0x1C)
            return true;
        uint32_t value = 0;
        switch (element)
        {
            case kVoid: return allowVoid;
            case kTypedByRef: return allowByRef;
            // The inner call forbids a second by-ref, and void too, whereas a pointer below may
            // point to void.
            case kByRef: return allowByRef && Type(depth + 1, false, false);
            case kPtr: return Modifiers() && Type(depth + 1, true, false);
            case kValueType:
            case kClass: return TypeReference();
            case kVar:
            case kMVar: return Compressed(value) && value <= kMaxCount;
            case kArray: return Type(depth + 1, false, false) && ArrayShape();
            case kSzArray: return Modifiers() && Type(depth + 1, false, false);
            case kFnPtr: return Method(depth + 1, true, true);
            case kRequiredModifier:
            // Reached where the caller has not consumed modifiers first, as for generic arguments.
            // Passing both flags on keeps the caller's rules for the type behind the modifier, and
            // each one uses a nesting level.
            case kOptionalModifier: return TypeReference() && Type(depth + 1, allowVoid, allowByRef);
            case kGenericInst:
            {
                uint8_t kind;
                if (!Byte(kind) || (kind != kValueType && kind != kClass) || !TypeReference() ||
                    !Compressed(value) || value == 0 || value > kMaxCount)
                    return false;
                for (uint32_t i = 0; i < value; ++i)
                    if (!Type(depth + 1, false, false))
                        return false;
                return true;
            }
            default: return false;
        }
    }

    const uint8_t* m_At;
    const uint8_t* m_End;
    SignatureRows m_Rows;
};
} // namespace

bool IsWellFormedSignature(SignatureKind kind, const uint8_t* blob, size_t length, const SignatureRows& rows)
{
    SignatureReader reader(blob, length, rows);
    switch (kind)
    {
        case kFieldSignature: return reader.Field();
        case kMethodDefSignature: return reader.Method(0, false, false);
        case kMemberRefSignature: return reader.MemberRef();
        case kStandAloneSignature: return reader.StandAlone();
        case kPropertySignature: return reader.Property();
        case kTypeSpecSignature: return reader.TypeSpec();
        case kMethodSpecSignature: return reader.MethodSpec();
    }
    // Reached only for a value outside the enumeration, which counts as malformed.
    return false;
}
