#pragma once

// The values of a data description: JSON (with // and /* */ comments) read
// into a tree that keeps the order of object members and the file and line
// every value came from, so that every error can name its place. Importers
// make values of the same kind (with bytes read from media files) and the
// builder makes references to the objects it places.

#include "Runtime/Serialize/SerializeTypes.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace DataBuilder
{
// Descriptions and the text files they name are regular files of at most this size.
enum { kMaxDescriptionBytes = 64 * 1024 * 1024 };

// Where a value came from: a description or media file and a line (0 when
// the builder made the value itself).
struct SourcePlace
{
    std::shared_ptr<const std::string> file;
    int line = 0;
    int column = 0;   // given only where the text itself is wrong (1 is the line's first character)

    std::string Text() const;
};

// An object the builder placed: the file it is written to and its local ID.
struct PlacedObject
{
    std::string file;
    SInt32 localID = 0;
};

class Value
{
public:
    enum Kind
    {
        kNull,
        kBool,
        kInteger,   // a whole number that fits SInt64
        kUnsigned,  // a whole number above the SInt64 range
        kFloat,
        kString,
        kArray,
        kObject,    // members in the order written
        kBytes,     // bytes an importer read (vertex data, pixels)
        kPlaced     // a reference to an object the builder placed
    };

    Value() {}
    static Value Null() { return Value(); }
    static Value Bool(bool value);
    static Value Integer(SInt64 value);
    static Value Unsigned(UInt64 value);
    static Value Float(double value);
    static Value String(const std::string& value);
    static Value Array();
    static Value Object();
    static Value Bytes(std::vector<UInt8> bytes);
    static Value Placed(const PlacedObject& object);

    Kind GetKind() const { return m_Kind; }
    bool IsNull() const { return m_Kind == kNull; }
    bool IsBool() const { return m_Kind == kBool; }
    bool IsInteger() const { return m_Kind == kInteger || m_Kind == kUnsigned; }
    bool IsNumber() const { return IsInteger() || m_Kind == kFloat; }
    bool IsString() const { return m_Kind == kString; }
    bool IsArray() const { return m_Kind == kArray; }
    bool IsObject() const { return m_Kind == kObject; }
    bool IsBytes() const { return m_Kind == kBytes; }
    bool IsPlaced() const { return m_Kind == kPlaced; }

    bool AsBool() const { return m_Bool; }
    SInt64 AsInteger() const { return m_Integer; }
    UInt64 AsUnsigned() const { return m_Unsigned; }
    double AsDouble() const;
    const std::string& AsString() const { return m_Text; }
    const std::vector<UInt8>& AsBytes() const { return *m_Bytes; }
    const PlacedObject& AsPlaced() const { return m_Placed; }

    // Arrays.
    const std::vector<Value>& Items() const { return m_Items; }
    std::vector<Value>& Items() { return m_Items; }
    Value& Push(Value value);
    // Objects.
    typedef std::pair<std::string, Value> Member;
    const std::vector<Member>& Members() const { return m_Members; }
    std::vector<Member>& Members() { return m_Members; }
    const Value* Find(const std::string& key) const;
    Value* Find(const std::string& key);
    bool Has(const std::string& key) const { return Find(key) != nullptr; }
    // Replaces the member of that key, or appends it.
    Value& Set(const std::string& key, Value value);
    bool Remove(const std::string& key);

    // Arrays and objects: element or member count.
    size_t Size() const { return m_Kind == kObject ? m_Members.size() : m_Items.size(); }

    // "a string", "an array of 3 values", ... for messages.
    std::string Describe() const;

    SourcePlace place;

private:
    Kind m_Kind = kNull;
    bool m_Bool = false;
    SInt64 m_Integer = 0;
    UInt64 m_Unsigned = 0;
    double m_Float = 0.0;
    std::string m_Text;
    std::vector<Value> m_Items;
    std::vector<Member> m_Members;
    std::shared_ptr<const std::vector<UInt8>> m_Bytes;
    PlacedObject m_Placed;
};

// One error of a build: where (a description line, or the file alone), which
// object, and what.
struct BuildError
{
    SourcePlace place;
    std::string object;
    std::string message;

    // "Levels/Main.json:12: object "Orrery/Ring" (Light): field "m_Range": expected a number"
    std::string Text() const;
    // Sets the error once: the first failure is the one reported.
    bool Fail(const SourcePlace& where, const std::string& what);
};

// Reads description text. `fileName` names the file in places and errors.
// False with an error naming the line when the text is not valid JSON or an
// object gives a key twice.
bool ParseDescription(const std::string& text, const std::string& fileName, Value& out, BuildError& error);
// Reads a description file; the place names the path as given.
bool ReadDescriptionFile(const std::string& path, Value& out, BuildError& error);

// Bytes of a hexadecimal text (blanks allowed); false when it is not one.
bool ParseHex(const std::string& text, std::vector<UInt8>& out);
} // namespace DataBuilder
