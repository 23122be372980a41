/*
 * Turns JSON text into a tree of Values that remember their source line, and formats the errors
 * met on the way. ReadDescriptionFile loads the text and hands it to ParseDescription, which runs
 * a TreeBuilder as the event handler of nlohmann's SAX parser. Open containers wait on a stack
 * until their end event attaches them to their parent, and the root moves to the caller only once
 * the whole text has parsed. Failures go through BuildError::Fail, whose false result stops the
 * parser.
 */
#include "Tools/DataBuilder/Description.h"

#include "Runtime/Utilities/File.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <limits>

namespace DataBuilder
{
std::string SourcePlace::Text() const
{
    if (file == nullptr)
        return std::string();
    if (line <= 0)
        return *file;
    return *file + ":" + std::to_string(line) + (column > 0 ? ":" + std::to_string(column) : std::string());
}

Value Value::Bool(bool value)
{
    Value v;
    v.m_Kind = kBool;
    v.m_Bool = value;
    return v;
}

Value Value::Integer(SInt64 value)
{
    Value v;
    v.m_Kind = kInteger;
    v.m_Integer = value;
    return v;
}

// The parser reports non-negative whole numbers as unsigned, so a plain 5 comes through here and
// has to become kInteger. Only 9223372036854775808 and above become kUnsigned; for a kInteger
// value AsUnsigned returns 0, so check the kind before choosing the accessor.
Value Value::Unsigned(UInt64 value)
{
    if (value <= UInt64(std::numeric_limits<SInt64>::max()))
        return Integer(SInt64(value));
    Value v;
    v.m_Kind = kUnsigned;
    v.m_Unsigned = value;
    return v;
}

Value Value::Float(double value)
{
    Value v;
    v.m_Kind = kFloat;
    v.m_Float = value;
    return v;
}

Value Value::String(const std::string& value)
{
    Value v;
    v.m_Kind = kString;
    v.m_Text = value;
    return v;
}

Value Value::Array()
{
    Value v;
    v.m_Kind = kArray;
    return v;
}

Value Value::Object()
{
    Value v;
    v.m_Kind = kObject;
    return v;
}

Value Value::Bytes(std::vector<UInt8> bytes)
{
    Value v;
    v.m_Kind = kBytes;
    // Copies of the Value share this one immutable buffer. The other factories leave m_Bytes null
    // and AsBytes dereferences it unchecked, so call that only on kBytes values.
    v.m_Bytes = std::make_shared<const std::vector<UInt8>>(std::move(bytes));
    return v;
}

Value Value::Placed(const PlacedObject& object)
{
    Value v;
    v.m_Kind = kPlaced;
    v.m_Placed = object;
    return v;
}

// Integers beyond 2^53 may be rounded. Other kinds give 0.0, so test IsNumber first where a real
// zero matters.
double Value::AsDouble() const
{
    switch (m_Kind)
    {
        case kInteger: return double(m_Integer);
        case kUnsigned: return double(m_Unsigned);
        case kFloat: return m_Float;
        default: return 0.0;
    }
}

// The kind is neither checked nor changed. The returned reference points into the vector and dies
// when a later Push reallocates it.
Value& Value::Push(Value value)
{
    m_Items.push_back(std::move(value));
    return m_Items.back();
}

const Value* Value::Find(const std::string& key) const
{
    for (const Member& member : m_Members)
        if (member.first == key)
            return &member.second;
    return nullptr;
}

Value* Value::Find(const std::string& key)
{
    for (Member& member : m_Members)
        if (member.first == key)
            return &member.second;
    return nullptr;
}

Value& Value::Set(const std::string& key, Value value)
{
    // Assigning in place keeps the member's position in the written order; the new value brings
    // its own place with it.
    if (Value* existing = Find(key))
    {
        *existing = std::move(value);
        return *existing;
    }
    m_Members.emplace_back(key, std::move(value));
    return m_Members.back().second;
}

bool Value::Remove(const std::string& key)
{
    for (std::vector<Member>::iterator i = m_Members.begin(); i != m_Members.end(); ++i)
        if (i->first == key)
        {
            m_Members.erase(i);
            return true;
        }
    return false;
}

std::string Value::Describe() const
{
    switch (m_Kind)
    {
        case kNull: return "null";
        case kBool: return "a boolean";
        case kInteger:
        case kUnsigned: return "an integer";
        case kFloat: return "a number";
        case kString: return "the string \"" + m_Text + "\"";
        case kArray: return "an array of " + std::to_string(m_Items.size()) + (m_Items.size() == 1 ? " value" : " values");
        case kObject: return "an object";
        case kBytes: return std::to_string(m_Bytes->size()) + " bytes";
        case kPlaced: return "a reference";
    }
    return "a value";
}

// Joins the parts that are present with ": ", so place "a.json:3", no object and message "bad"
// give "a.json:3: bad".
std::string BuildError::Text() const
{
    std::string text = place.Text();
    if (!object.empty())
        text += (text.empty() ? "" : ": ") + object;
    if (!message.empty())
        text += (text.empty() ? "" : ": ") + message;
    return text;
}

// An empty message means no error yet, so an empty text passed here would let a later failure take
// over. The constant false lets callers fail and return in one statement.
bool BuildError::Fail(const SourcePlace& where, const std::string& what)
{
    if (message.empty())
    {
        place = where;
        message = what;
    }
    return false;
}

namespace
{
// An input iterator over the text that remembers how far the parser has read,
// which gives the line of each value as it is reported.
struct TrackingIterator
{
    typedef std::input_iterator_tag iterator_category;
    typedef char value_type;
    typedef std::ptrdiff_t difference_type;
    typedef const char* pointer;
    typedef const char& reference;

    const char* position;
    // Shared by all copies of the iterator, since the parser takes and copies iterators by value.
    const char** farthest;

    reference operator*() const { return *position; }
    TrackingIterator& operator++()
    {
        ++position;
        // Moves forward only, so stepping a copy that lags behind does not pull the position back.
        if (position > *farthest)
            *farthest = position;
        return *this;
    }
    TrackingIterator operator++(int)
    {
        TrackingIterator before = *this;
        ++*this;
        return before;
    }
    bool operator==(const TrackingIterator& other) const { return position == other.position; }
    bool operator!=(const TrackingIterator& other) const { return position != other.position; }
};

// m_Stack and m_Keys hold one entry per open container, m_KeyPlaces one per key still waiting for
// its value. In {"a": {"b": 1}} two key places are waiting when 1 arrives: attaching 1 takes that
// of b, and closing the inner object takes that of a.
class TreeBuilder
{
public:
    typedef nlohmann::json json;

    TreeBuilder(const std::string& text, const std::string& fileName, BuildError& error)
        : m_Text(text), m_File(std::make_shared<const std::string>(fileName)), m_Farthest(text.data()), m_Error(error)
    {
        m_LineStarts.push_back(0);
        for (size_t i = 0; i < text.size(); ++i)
            if (text[i] == '\n')
                m_LineStarts.push_back(i + 1);
    }

    bool Parse(Value& out)
    {
        TrackingIterator first = {m_Text.data(), &m_Farthest};
        TrackingIterator last = {m_Text.data() + m_Text.size(), &m_Farthest};
        // The last two flags reject text after the root value and let comments pass.
        bool ok = json::sax_parse(first, last, this, nlohmann::json::input_format_t::json, true, true);
        if (!ok || !m_Error.message.empty())
            return false;
        out = std::move(m_Root);
        return true;
    }

    // The SAX interface.
    bool null() { return Add(Value::Null()); }
    bool boolean(bool value) { return Add(Value::Bool(value)); }
    bool number_integer(json::number_integer_t value) { return Add(Value::Integer(value)); }
    bool number_unsigned(json::number_unsigned_t value) { return Add(Value::Unsigned(value)); }
    // Whole numbers too large for 64 bits arrive here as well, as rounded doubles.
    bool number_float(json::number_float_t value, const json::string_t&) { return Add(Value::Float(value)); }
    bool string(json::string_t& value) { return Add(Value::String(value)); }
    // JSON text has no binary values; the SAX interface merely requires the method.
    bool binary(json::binary_t&) { return Add(Value::Null()); }
    bool start_object(std::size_t)
    {
        m_Stack.push_back(Value::Object());
        // Taken at the opening brace, because by the end event Here would give the closing line.
        m_Stack.back().place = Here();
        m_Keys.emplace_back();
        return true;
    }
    bool key(json::string_t& name)
    {
        // Set would silently replace the earlier value. In {"a": 1, "a": 2} the first member is
        // already attached when the second key arrives, so the repeat is found before its value is
        // read.
        if (m_Stack.back().Has(name))
            return m_Error.Fail(Here(), "\"" + name + "\" is given twice in one object");
        m_Keys.back() = name;
        m_KeyPlaces.push_back(Here());
        return true;
    }
    bool end_object() { return Close(); }
    bool start_array(std::size_t)
    {
        m_Stack.push_back(Value::Array());
        m_Stack.back().place = Here();
        // An array never uses its key slot, but Close pops both stacks for either kind of
        // container.
        m_Keys.emplace_back();
        return true;
    }
    bool end_array() { return Close(); }
    bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception& exception)
    {
        // The library counts the characters read, the offending one included.
        const size_t offset = std::min(position > 0 ? position - 1 : 0, m_Text.size());
        SourcePlace place;
        place.file = m_File;
        place.line = LineAt(offset);
        place.column = int(offset - m_LineStarts[size_t(place.line - 1)]) + 1;
        std::string what = exception.what();
        // The library's own prefix and position say nothing the place does not.
        std::string::size_type colon = what.find(": ");
        if (colon != std::string::npos)
            what = what.substr(colon + 2);
        return m_Error.Fail(place, "not valid JSON: " + what);
    }

private:
    int LineAt(size_t offset) const
    {
        return int(std::upper_bound(m_LineStarts.begin(), m_LineStarts.end(), offset) - m_LineStarts.begin());
    }

    // The line of the last character read that is not blank: a number is
    // reported only after the character that ends it, which may be a newline.
    SourcePlace Here() const
    {
        size_t offset = size_t(m_Farthest - m_Text.data());
        while (offset > 0 && (m_Text[offset - 1] == ' ' || m_Text[offset - 1] == '\n' || m_Text[offset - 1] == '\r' ||
                              m_Text[offset - 1] == '\t'))
            --offset;
        SourcePlace place;
        place.file = m_File;
        place.line = LineAt(offset > 0 ? offset - 1 : 0);
        return place;
    }

    bool Add(Value value)
    {
        value.place = Here();
        return Attach(std::move(value));
    }

    bool Attach(Value value)
    {
        if (m_Stack.empty())
        {
            m_Root = std::move(value);
            return true;
        }
        Value& parent = m_Stack.back();
        if (parent.IsObject())
        {
            // A member's place is its key's line.
            value.place = m_KeyPlaces.back();
            m_KeyPlaces.pop_back();
            parent.Set(m_Keys.back(), std::move(value));
        }
        else
            parent.Push(std::move(value));
        return true;
    }

    bool Close()
    {
        Value value = std::move(m_Stack.back());
        m_Stack.pop_back();
        // Has to go before Attach, which takes m_Keys.back() as the key waiting in the parent.
        m_Keys.pop_back();
        return Attach(std::move(value));
    }

    // A reference, and m_Farthest points into the same text, so the caller's string must outlive
    // the builder.
    const std::string& m_Text;
    std::shared_ptr<const std::string> m_File;
    const char* m_Farthest;
    BuildError& m_Error;
    std::vector<size_t> m_LineStarts;
    std::vector<Value> m_Stack;
    std::vector<std::string> m_Keys;
    std::vector<SourcePlace> m_KeyPlaces;
    Value m_Root;
};
} // namespace

bool ParseDescription(const std::string& text, const std::string& fileName, Value& out, BuildError& error)
{
    TreeBuilder builder(text, fileName, error);
    if (builder.Parse(out))
        return true;
    if (error.message.empty())
    {
        error.place.file = std::make_shared<const std::string>(fileName);
        error.message = "not valid JSON";
    }
    return false;
}

bool ReadDescriptionFile(const std::string& path, Value& out, BuildError& error)
{
    std::string text;
    int systemError = 0;
    const FileReadResult read = ReadRegularFile(path, kMaxDescriptionBytes, &text, &systemError);
    if (read != kFileRead)
    {
        SourcePlace place;
        place.file = std::make_shared<const std::string>(path);
        // The place has no line, so the error shows the path alone.
        return error.Fail(place, DescribeFileReadResult(read, path, kMaxDescriptionBytes, systemError));
    }
    return ParseDescription(text, path, out, error);
}

// Blanks may even split a pair: "0F A 0" gives 15 and 160. Empty text succeeds with no bytes. On
// failure, out keeps the bytes decoded so far.
bool ParseHex(const std::string& text, std::vector<UInt8>& out)
{
    out.clear();
    int high = -1;
    for (char c : text)
    {
        if (c == ' ' || c == '\n' || c == '\t' || c == '\r')
            continue;
        int digit;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F')
            digit = c - 'A' + 10;
        else
            return false;
        if (high < 0)
            high = digit;
        else
        {
            out.push_back(UInt8(high * 16 + digit));
            high = -1;
        }
    }
    // A digit still waiting for its partner means an odd count, as in "ABC".
    return high < 0;
}
} // namespace DataBuilder
