/*
 * Implements the non-inline helpers of Word.h: formatting, case conversion, number parsing, affix
 * tests, UTF-8 decoding and bit and version arithmetic. The functions keep no state between calls
 * and work on the caller's text through a moving pointer or on a copy. Number parsing comes in two
 * kinds: the lenient readers consume what they can and stop, while the strict ones filter the
 * characters, let the C library convert, and then require that the whole text was used. The strict
 * parsers write their output last, after every check has passed.
 */
#include "Runtime/Utilities/Word.h"

#include <cerrno>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

std::string FormatV(const char* format, va_list args)
{
    char buffer[kFormatBufferSize];
    int written = vsnprintf(buffer, sizeof(buffer), format, args);
    // A negative result reports an encoding error, in which case the buffer is not used and the
    // caller gets an empty string.
    if (written < 0)
        return std::string();
    // vsnprintf always terminates; a longer result was cut at the buffer end.
    return std::string(buffer, written < (int)sizeof(buffer) ? (size_t)written : sizeof(buffer) - 1);
}

std::string Format(const char* format, ...)
{
    va_list args;
    // FormatV consumes args, so the list is good for one call, and va_end has to follow in this
    // same function.
    va_start(args, format);
    std::string result = FormatV(format, args);
    va_end(args);
    return result;
}

std::string ToUpper(const std::string& s)
{
    std::string result(s);
    for (char& c : result)
        c = ToUpper(c);
    return result;
}

std::string ToLower(const std::string& s)
{
    std::string result(s);
    for (char& c : result)
        c = ToLower(c);
    return result;
}

int StrICmp(const char* a, const char* b)
{
    for (;; ++a, ++b)
    {
        // The unsigned cast makes bytes from 0x80 up compare as larger than ASCII instead of
        // negative. Lower-casing also affects order: '_' (0x5F) sorts before every letter,
        // although it lies above 'A' (0x41).
        int ca = (unsigned char)ToLower(*a);
        int cb = (unsigned char)ToLower(*b);
        // Equal characters that are both 0 mean both texts ended together, so the loop cannot run
        // past either terminator.
        if (ca != cb || ca == 0)
            return ca - cb;
    }
}

float ReadDecimalFloat(const char* text, int* outLength)
{
    const char* p = text;
    bool negative = false;
    if (*p == '+' || *p == '-')
    {
        negative = *p == '-';
        ++p;
    }
    double value = 0.0;
    while (*p >= '0' && *p <= '9')
    {
        value = value * 10.0 + (*p - '0');
        ++p;
    }
    if (*p == '.')
    {
        ++p;
        // The fraction's digits are gathered as a whole number and divided once, which avoids
        // adding up the rounding errors of 0.1, 0.01 and so on. ".25" gives 25 / 100.
        double fraction = 0.0, divisor = 1.0;
        while (*p >= '0' && *p <= '9')
        {
            fraction = fraction * 10.0 + (*p - '0');
            divisor *= 10.0;
            ++p;
        }
        value += fraction / divisor;
    }
    if (outLength != nullptr)
        *outLength = (int)(p - text);
    return (float)(negative ? -value : value);
}

namespace
{
// Only what a decimal number is made of: no spaces, no hexadecimal, no words.
bool IsDecimalText(const std::string& text, bool allowFraction)
{
    if (text.empty())
        return false;
    for (char c : text)
    {
        const bool digit = c >= '0' && c <= '9';
        // This filters characters, not their order: "1-2" passes here and is refused later, when
        // the conversion stops before the end. Excluding letters other than 'e' keeps out "inf",
        // "nan" and "0x", which strtod would accept.
        if (!digit && c != '-' && !(allowFraction && (c == '+' || c == '.' || c == 'e' || c == 'E')))
            return false;
    }
    return true;
}
} // namespace

bool ParseInteger(const std::string& text, long long minimum, long long maximum, long long* out)
{
    if (!IsDecimalText(text, false))
        return false;
    // The library sets errno on overflow but does not reset it on success, so a stale value would
    // refuse a good number.
    errno = 0;
    char* end = nullptr;
    const long long value = strtoll(text.c_str(), &end, 10);
    // The end test catches a lone "-" as well as trailing characters. On overflow strtoll returns
    // its nearest limit, which may lie inside the requested range, so errno has to be looked at
    // too.
    if (end != text.c_str() + text.size() || errno != 0 || value < minimum || value > maximum)
        return false;
    *out = value;
    return true;
}

bool ParseFiniteDouble(const std::string& text, double* out)
{
    if (!IsDecimalText(text, true))
        return false;
    errno = 0;
    char* end = nullptr;
    const double value = strtod(text.c_str(), &end);
    if (end != text.c_str() + text.size() || errno == ERANGE || !std::isfinite(value))
        return false;
    *out = value;
    return true;
}

bool ParseFiniteFloat(const std::string& text, float* out)
{
    double value;
    // The short circuit matters: value is uninitialised unless the parse succeeded. The range test
    // must precede the narrowing, since converting a double beyond the float range is undefined.
    if (!ParseFiniteDouble(text, &value) || std::fabs(value) > double(FLT_MAX))
        return false;
    *out = float(value);
    return true;
}

int StringToInt(const char* text)
{
    if (text == nullptr)
        return 0;
    const char* p = text;
    bool negative = false;
    if (*p == '+' || *p == '-')
    {
        negative = *p == '-';
        ++p;
    }
    long long value = 0;
    while (*p >= '0' && *p <= '9')
    {
        value = value * 10 + (*p - '0');
        // Holding the value at 2147483648, one above INT_MAX, leaves room for the sign: negated it
        // is exactly INT_MIN, and positive it is clamped below. The next digit makes at most
        // 21474836489, well within a long long.
        if (value > (long long)INT_MAX + 1)
            value = (long long)INT_MAX + 1; // keep clamping without overflow
        ++p;
    }
    if (negative)
        value = -value;
    if (value > INT_MAX)
        return INT_MAX;
    if (value < INT_MIN)
        return INT_MIN;
    return (int)value;
}

bool BeginsWith(const char* text, const char* prefix)
{
    // A null text acts like an empty one, so it matches just a null or empty prefix.
    if (text == nullptr || prefix == nullptr)
        return prefix == nullptr || *prefix == '\0';
    return strncmp(text, prefix, strlen(prefix)) == 0;
}

bool EndsWith(const char* text, const char* suffix)
{
    if (text == nullptr || suffix == nullptr)
        return suffix == nullptr || *suffix == '\0';
    size_t textLength = strlen(text);
    size_t suffixLength = strlen(suffix);
    // The length test has to come first; otherwise the subtraction would point before the start of
    // the text.
    return textLength >= suffixLength && memcmp(text + textLength - suffixLength, suffix, suffixLength) == 0;
}

std::string ConcatCStrings(const char* a, const char* b)
{
    std::string result(a ? a : "");
    result += b ? b : "";
    return result;
}

// Decodes one sequence per round: the lead byte gives the number of continuation bytes, each of
// which adds six bits. For E2 82 AC the value goes 0x02, 0x82, 0x20AC. On -1, out may already hold
// units from earlier sequences.
long ConvertUTF8toUTF16Units(const char* utf8, size_t byteLength, uint16_t* out)
{
    const unsigned char* p = (const unsigned char*)utf8;
    const unsigned char* end = p + byteLength;
    size_t count = 0;
    while (p < end)
    {
        unsigned c = *p++;
        unsigned codePoint;
        int extra;
        if (c < 0x80)
        {
            codePoint = c;
            extra = 0;
        }
        else if ((c & 0xE0) == 0xC0)
        {
            codePoint = c & 0x1F;
            extra = 1;
        }
        else if ((c & 0xF0) == 0xE0)
        {
            codePoint = c & 0x0F;
            extra = 2;
        }
        else if ((c & 0xF8) == 0xF0)
        {
            codePoint = c & 0x07;
            extra = 3;
        }
        else
        {
            return -1;
        }
        // Checked before the continuation bytes are read, so a sequence cut off at the end cannot
        // read past the input.
        if (end - p < extra)
            return -1;
        for (int i = 0; i < extra; ++i)
        {
            unsigned next = *p++;
            if ((next & 0xC0) != 0x80)
                return -1;
            codePoint = (codePoint << 6) | (next & 0x3F);
        }
        // Smallest code point that needs each length, indexed by the number of extra bytes. C0 80
        // decodes to 0, below 0x80, and is refused as overlong.
        static const unsigned kMinimum[4] = {0, 0x80, 0x800, 0x10000};
        if (codePoint < kMinimum[extra] || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF))
            return -1;
        if (codePoint >= 0x10000)
        {
            // A 4-byte sequence gives two code units, so the output never
            // outgrows the byte length it was sized to.
            codePoint -= 0x10000;
            // The remaining 20 bits are split in halves: 0x1D11E becomes 0xD11E, whose upper part
            // 0x34 gives 0xD834 and lower part 0x11E gives 0xDD1E.
            out[count++] = (uint16_t)(0xD800 + (codePoint >> 10));
            out[count++] = (uint16_t)(0xDC00 + (codePoint & 0x3FF));
        }
        else
        {
            out[count++] = (uint16_t)codePoint;
        }
    }
    return (long)count;
}

bool IsUniformArrayName(const char* name, size_t length, int reportedSize, bool* outEndsWithZeroIndex)
{
    // The comparison uses the given length, so the name needs no terminator.
    bool endsWithZero = name != nullptr && length >= 3 && memcmp(name + length - 3, "[0]", 3) == 0;
    if (outEndsWithZeroIndex != nullptr)
        *outEndsWithZeroIndex = endsWithZero;
    return reportedSize > 1 || endsWithZero;
}

uint32_t NextPowerOfTwo(uint32_t n)
{
    if (n == 0)
        return 1;
    // Stepping down first keeps exact powers unchanged. The shifts then copy the top bit into
    // every lower one: 5 becomes 4 (100), then 7 (111), and 7 + 1 is 8. Above 0x80000000 the final
    // addition wraps to 0.
    --n;
    n |= n >> 1;
    n |= n >> 2;
    n |= n >> 4;
    n |= n >> 8;
    n |= n >> 16;
    return n + 1;
}

int HighestBit(uint32_t n)
{
    // __builtin_clz is undefined for 0, so zero must be handled before it.
    if (n == 0)
        return -1;
    return 31 - __builtin_clz(n);
}

namespace
{
inline bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}
}

// Packs the fields from the most significant down, so plain integer comparison orders versions.
// The kind values put d before a, a before b, and b before f and r. "10.2.3a12" collects
// 0x10000000, 0x200000, 0x30000, 0x4000 and 0x012, giving 0x10234012.
uint32_t VersionStringToNumber(const char* version)
{
    if (version == nullptr || *version == '\0')
        return 0;

    const char* p = version;
    uint32_t result = 0;

    // Major: one or two digits, written as two decimal digits.
    uint32_t tens = 0, units = 0;
    if (IsDigit(*p))
    {
        units = *p++ - '0';
        if (IsDigit(*p))
        {
            tens = units;
            // A second digit turns the first into the tens; with a single digit tens stays 0, so
            // "3" yields 0x03.
            units = *p++ - '0';
        }
    }
    result |= tens << 28 | units << 24;

    if (*p == '.')
    {
        ++p;
        if (IsDigit(*p))
            result |= (uint32_t)(*p++ - '0') << 20;
    }
    if (*p == '.')
    {
        ++p;
        if (IsDigit(*p))
            result |= (uint32_t)(*p++ - '0') << 16;
    }

    switch (*p)
    {
    // The text ends here, so there is no patch number to read and p must not advance past the
    // terminator.
    case '\0': result |= 0x8000; return result;
    case 'a': case 'A': result |= 0x4000; ++p; break;
    case 'b': case 'B': result |= 0x6000; ++p; break;
    case 'd': case 'D': result |= 0x2000; ++p; break;
    case 'f': case 'F': case 'r': case 'R': result |= 0x8000; ++p; break;
    default: break;
    }

    // Patch number: up to three digits, right-aligned as decimal digits.
    uint32_t patch = 0;
    for (int i = 0; i < 3 && IsDigit(*p); ++i, ++p)
        patch = (patch << 4) | (uint32_t)(*p - '0');
    result |= patch;
    return result;
}
