#pragma once

// String helpers shared by the whole engine.

#include <cstdarg>
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

// Size of the formatting buffer: a formatted result is at most
// kFormatBufferSize - 1 characters long; a longer one is cut.
enum { kFormatBufferSize = 10240 };

// printf-style formatting into a string.
std::string Format(const char* format, ...)
#if defined(__GNUC__)
    __attribute__((format(printf, 1, 2)))
#endif
    ;
std::string FormatV(const char* format, va_list args);

// ASCII case conversion of one character (taken as a signed 8-bit value);
// every other value is returned unchanged.
inline char ToUpper(char c) { return (c >= 'a' && c <= 'z') ? char(c & ~0x20) : c; }
inline char ToLower(char c) { return (c >= 'A' && c <= 'Z') ? char(c | 0x20) : c; }
std::string ToUpper(const std::string& s);
std::string ToLower(const std::string& s);

// Case-insensitive strcmp of two zero-terminated texts: the sign tells the
// order, found at the first character that differs after lower-casing.
int StrICmp(const char* a, const char* b);
inline int StrICmp(const std::string& a, const std::string& b) { return StrICmp(a.c_str(), b.c_str()); }

// Reads an optional sign, decimal digits and optionally "." with more digits
// (no exponent). Stores the number of characters read in *outLength when it is
// given. Never fails: text without digits gives 0.
float ReadDecimalFloat(const char* text, int* outLength = nullptr);

// Decimal text (optional sign) to int; stops at the first non-digit and clamps
// to the int range.
int StringToInt(const char* text);
inline int StringToInt(const std::string& text) { return StringToInt(text.c_str()); }

// Strict number parsing for outside input (command lines, text files): the
// whole text must be one decimal number, without spaces, inside the range;
// otherwise false, and *out is left alone.
//   ParseInteger: optional '-', digits, within [minimum, maximum].
//   ParseFiniteFloat / ParseFiniteDouble: a decimal number (with fraction
//   and exponent) that is finite and fits the type: "inf", "nan", "1e39"
//   (as a float) and hexadecimal forms are refused.
bool ParseInteger(const std::string& text, long long minimum, long long maximum, long long* out);
bool ParseFiniteFloat(const std::string& text, float* out);
bool ParseFiniteDouble(const std::string& text, double* out);

bool BeginsWith(const char* text, const char* prefix);
bool EndsWith(const char* text, const char* suffix);
inline bool BeginsWith(const std::string& text, const std::string& prefix)
{
    return text.size() >= prefix.size() && text.compare(0, prefix.size(), prefix) == 0;
}
inline bool EndsWith(const std::string& text, const std::string& suffix)
{
    return text.size() >= suffix.size() && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// A new string holding a followed by b (a null side counts as empty).
std::string ConcatCStrings(const char* a, const char* b);

// UTF-8 to UTF-16 code units into a growable 16-bit array (dynamic_array or
// std::vector), reserved at the byte count and trimmed to what was decoded. On
// malformed input (bad or truncated sequence, overlong form, surrogate or value
// above 0x10FFFF) the array is left empty and false is returned.
template<class UInt16Array>
bool ConvertUTF8toUTF16(const char* utf8, size_t byteLength, UInt16Array& out);
template<class UInt16Array>
bool ConvertUTF8toUTF16(const std::string& utf8, UInt16Array& out)
{
    return ConvertUTF8toUTF16(utf8.data(), utf8.size(), out);
}

// The conversion itself: writes at most byteLength code units to out and
// returns their number, or -1 when the input is malformed.
long ConvertUTF8toUTF16Units(const char* utf8, size_t byteLength, uint16_t* out);

template<class UInt16Array>
bool ConvertUTF8toUTF16(const char* utf8, size_t byteLength, UInt16Array& out)
{
    out.resize(byteLength);
    long count = ConvertUTF8toUTF16Units(utf8, byteLength, out.data());
    if (count < 0)
    {
        out.clear();
        return false;
    }
    out.resize((size_t)count);
    return true;
}

// A GL uniform is an array when the reported size is above 1 or its name ends
// with "[0]"; *outEndsWithZeroIndex tells the latter.
bool IsUniformArrayName(const char* name, size_t length, int reportedSize, bool* outEndsWithZeroIndex = nullptr);

// Smallest power of two >= n (1 for 0; 0 when it does not fit in 32 bits).
uint32_t NextPowerOfTwo(uint32_t n);
// Floor of log2: index of the highest set bit, -1 for 0.
int HighestBit(uint32_t n);

// "3.5.7f6" -> 0x03578006, one decimal digit per nibble: major (up to two
// digits) in the top byte, then minor, then fix, then the release kind (0x4000
// a, 0x6000 b, 0x2000 d, 0x8000 f or r and also when the text ends before the
// letter), then the patch number (up to three digits) as decimal digits in bits
// 8-11, 4-7 and 0-3. "" gives 0.
uint32_t VersionStringToNumber(const char* version);
inline uint32_t VersionStringToNumber(const std::string& version) { return VersionStringToNumber(version.c_str()); }

// Ordered map from exact, case-sensitive names to int values.
class StringMap
{
public:
    typedef std::map<std::string, int> Container;
    typedef Container::iterator iterator;
    typedef Container::const_iterator const_iterator;

    StringMap() {}
    ~StringMap() { EraseSubtree(); }

    iterator Find(const std::string& name) { return m_Map.find(name); }
    const_iterator Find(const std::string& name) const { return m_Map.find(name); }
    // Inserts (name, value) unless the name is present; returns the entry and
    // whether it was inserted.
    std::pair<iterator, bool> Insert(const std::string& name, int value) { return m_Map.insert(std::make_pair(name, value)); }
    // Removes every entry.
    void EraseSubtree() { m_Map.clear(); }

    iterator begin() { return m_Map.begin(); }
    iterator end() { return m_Map.end(); }
    const_iterator begin() const { return m_Map.begin(); }
    const_iterator end() const { return m_Map.end(); }
    size_t size() const { return m_Map.size(); }
    bool empty() const { return m_Map.empty(); }

private:
    Container m_Map;
};
