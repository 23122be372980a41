/*
 * Checks the text, number, UTF-8 and bit helpers declared in Word.h, mainly by looping over local
 * tables that pair an input with its expected result. The loops stream the input into most failure
 * messages, so a broken row can be identified from the log. Output variables are often preset to a
 * value the call must overwrite, or must leave alone, which makes a missing or an unwanted write
 * visible. The tests share no state, so they can run in any order, and a new edge case usually
 * needs just one more table row.
 */
#include "Runtime/Utilities/Word.h"
#include "Runtime/Utilities/dynamic_array.h"

#include <gtest/gtest.h>

#include <climits>

namespace
{
TEST(ReadDecimalFloat, ReadsSignDigitsAndFraction)
{
    // The length column counts consumed characters, including a sign or a point without digits:
    // "-" gives 1, "5." gives 2, and "12.75xyz" stops at 5, where the first letter stands.
    struct Case
    {
        const char* text;
        float value;
        int length;
    } cases[] = {
        {"", 0.0f, 0},
        {"abc", 0.0f, 0},
        {"0", 0.0f, 1},
        {"42", 42.0f, 2},
        {"+3", 3.0f, 2},
        {"-0.25", -0.25f, 5},
        {"1.5", 1.5f, 3},
        {".5", 0.5f, 2},
        {"5.", 5.0f, 2},
        {"12.75xyz", 12.75f, 5},
        {"1e5", 1.0f, 1},          // no exponent
        {"-", 0.0f, 1},
        {"3.14159265358979", 3.14159265358979f, 16},
        {"0.1", 0.1f, 3},
        {"123456789.125", 123456789.125f, 13},
        {"  7", 0.0f, 0},          // no leading blanks
    };
    for (const auto& c : cases)
    {
        // Preset to -1, which no row expects, so a call that failed to store a length would be
        // noticed even in rows expecting 0.
        int length = -1;
        // The comparison is exact, not approximate: the reader has to deliver the same float that
        // the compiler makes of the literal.
        EXPECT_EQ(c.value, ReadDecimalFloat(c.text, &length)) << '"' << c.text << '"';
        EXPECT_EQ(c.length, length) << '"' << c.text << '"';
    }
    EXPECT_EQ(2.5f, ReadDecimalFloat("2.5", nullptr));
}

TEST(VersionStringToNumber, PacksTheVersionFields)
{
    // Rows cover fields that are absent as well as present. "3" still gets 0x8000 because the text
    // ends before a letter, "3.5.7f" has patch 0, and in "3.5.7f1234" the fourth patch digit is
    // dropped, leaving 0x123.
    struct Case
    {
        const char* text;
        uint32_t number;
    } cases[] = {
        {"3.5.7f6", 0x03578006u},
        {"", 0u},
        {"1.6.0", 0x01608000u},
        {"3.5", 0x03508000u},
        {"3", 0x03008000u},
        {"10.2.3a12", 0x10234012u},
        {"4.0.0b1", 0x04006001u},
        {"2.6.1d3", 0x02612003u},
        {"3.4.2r1", 0x03428001u},
        {"3.5.7F6", 0x03578006u},
        {"3.5.7A6", 0x03574006u},
        {"3.5.7B6", 0x03576006u},
        {"3.5.7D6", 0x03572006u},
        {"3.5.7R6", 0x03578006u},
        {"3.5.7f123", 0x03578123u},
        {"3.5.7f1234", 0x03578123u},
        {"3.5.7f", 0x03578000u},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.number, VersionStringToNumber(c.text)) << '"' << c.text << '"';
    EXPECT_EQ(0x03578006u, VersionStringToNumber(std::string("3.5.7f6")));
}

TEST(StrICmp, ComparesLowerCased)
{
    EXPECT_EQ(0, StrICmp("LightMode", "LIGHTMODE"));
    EXPECT_EQ(0, StrICmp("", ""));
    // These rows pin the exact return value, the difference of the first lower-cased characters
    // that differ, and not merely its sign.
    EXPECT_EQ('a' - 'b', StrICmp("Vertex_A", "vertex_b"));
    // When one text is a prefix of the other, the terminator takes part as 0, so the result is 's'
    // - 0 here and 0 - 's' with the sides exchanged.
    EXPECT_EQ('s', StrICmp("Pass", "Pa"));
    EXPECT_EQ(-'s', StrICmp("pa", "PASS"));
    EXPECT_LT(StrICmp("Always", "never"), 0);
    EXPECT_EQ(0, StrICmp(std::string("Tag"), std::string("tAG")));
    // '[' (0x5B) and '{' (0x7B) are not letters: no case folding.
    EXPECT_NE(0, StrICmp("[", "{"));
}

TEST(CaseConversion, OnlyAsciiLettersChange)
{
    // The counter is an int because a signed 8-bit char cannot hold 128, so the loop could not end
    // on it. The negative half covers bytes outside ASCII, which must come back unchanged.
    for (int value = -128; value < 128; ++value)
    {
        char c = (char)value;
        char upper = (value >= 'a' && value <= 'z') ? char(value - 32) : c;
        char lower = (value >= 'A' && value <= 'Z') ? char(value + 32) : c;
        EXPECT_EQ(upper, ToUpper(c)) << value;
        EXPECT_EQ(lower, ToLower(c)) << value;
    }
    EXPECT_EQ("MAINTEX_ST", ToUpper(std::string("MainTex_ST")));
    EXPECT_EQ("maintex_st", ToLower(std::string("MainTex_ST")));
}

TEST(StringToInt, ParsesDecimalAndClamps)
{
    // The rows around the limits matter most: 2147483648 is one too many for an int and clamps to
    // INT_MAX, while -2147483648 is still representable. The twenty-digit rows would overflow even
    // a 64-bit accumulator that did not clamp while reading.
    struct Case
    {
        const char* text;
        int value;
    } cases[] = {
        {"0", 0},
        {"123", 123},
        {"-45", -45},
        {"+7", 7},
        {"12abc", 12},
        {"", 0},
        {"x", 0},
        {"2147483647", INT_MAX},
        {"2147483648", INT_MAX},
        {"-2147483648", INT_MIN},
        {"-99999999999999999999", INT_MIN},
        {"99999999999999999999", INT_MAX},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.value, StringToInt(c.text)) << '"' << c.text << '"';
    EXPECT_EQ(0, StringToInt((const char*)nullptr));
    EXPECT_EQ(31, StringToInt(std::string("31")));
}

TEST(StrictNumbers, WholeTextInRangeOrNothing)
{
    struct IntegerCase
    {
        const char* text;
        long long minimum, maximum;
        bool parsed;
        long long value;
    };
    // "4294967297" is 2^32 + 1: cut to 32 bits it would become 1 and pass the range 1 to 8192, so
    // the row proves that the check uses the full value. The twenty-digit row allows the whole
    // long long range, so a range check alone could not refuse it.
    const IntegerCase integers[] = {
        {"42", 0, 100, true, 42},        {"-7", -10, 10, true, -7},      {"0", 0, 0, true, 0},
        {"101", 0, 100, false, 0},       {"-1", 0, 100, false, 0},       {"", 0, 100, false, 0},
        {"12junk", 0, 100, false, 0},    {" 12", 0, 100, false, 0},      {"12 ", 0, 100, false, 0},
        {"+12", 0, 100, false, 0},       {"0x10", 0, 100, false, 0},     {"1.0", 0, 100, false, 0},
        {"4294967297", 1, 8192, false, 0}, {"99999999999999999999", LLONG_MIN, LLONG_MAX, false, 0},
        {"2147483647", INT_MIN, INT_MAX, true, INT_MAX}, {"2147483648", INT_MIN, INT_MAX, false, 0},
    };
    for (const IntegerCase& c : integers)
    {
        // An arbitrary marker that no row expects as a parsed value. After a refused text it must
        // still be there, which proves that a failure does not touch the output.
        long long value = -12345;
        EXPECT_EQ(c.parsed, ParseInteger(c.text, c.minimum, c.maximum, &value)) << c.text;
        EXPECT_EQ(c.parsed ? c.value : -12345, value) << c.text;
    }

    struct FloatCase
    {
        const char* text;
        bool parsed;
        float value;
    };
    // "1e39" fits a double but exceeds the largest float, while "1e400" exceeds both. The value
    // column is ignored in refused rows.
    const FloatCase floats[] = {
        {"1.5", true, 1.5f},     {"-0.25", true, -0.25f}, {"3e2", true, 300.0f},   {"1E-2", true, 0.01f},
        {"inf", false, 0},       {"-infinity", false, 0}, {"nan", false, 0},      {"1e39", false, 0},
        {"-1e39", false, 0},     {"1e400", false, 0},     {"0x1p3", false, 0},    {"1.5s", false, 0},
        {"", false, 0},          {" 1", false, 0},        {"1..2", false, 0},
    };
    for (const FloatCase& c : floats)
    {
        float value = -12345.0f;
        EXPECT_EQ(c.parsed, ParseFiniteFloat(c.text, &value)) << c.text;
        // Allows a few units in the last place, unlike the parsed flag above, which must match
        // exactly.
        EXPECT_FLOAT_EQ(c.parsed ? c.value : -12345.0f, value) << c.text;
    }
    double wide = 0;
    // The same text that the float parser refuses is accepted here, so the limit belongs to the
    // target type and not to the syntax.
    EXPECT_TRUE(ParseFiniteDouble("1e39", &wide));
    EXPECT_DOUBLE_EQ(1e39, wide);
    EXPECT_FALSE(ParseFiniteDouble("1e400", &wide));
}

TEST(BeginsEndsWith, Table)
{
    // An empty affix matches any text, even an empty one, and an affix longer than the text
    // matches nothing. Each row runs through the pointer and the std::string overloads, which are
    // implemented separately and must agree.
    struct Case
    {
        const char* text;
        const char* affix;
        bool begins;
        bool ends;
    } cases[] = {
        {"level0", "level", true, false},
        {"mainData", "Data", false, true},
        {"abc", "", true, true},
        {"", "", true, true},
        {"", "a", false, false},
        {"ab", "abc", false, false},
        {"abc", "abc", true, true},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(c.begins, BeginsWith(c.text, c.affix)) << c.text << " / " << c.affix;
        EXPECT_EQ(c.ends, EndsWith(c.text, c.affix)) << c.text << " / " << c.affix;
        EXPECT_EQ(c.begins, BeginsWith(std::string(c.text), std::string(c.affix)));
        EXPECT_EQ(c.ends, EndsWith(std::string(c.text), std::string(c.affix)));
    }
    EXPECT_FALSE(BeginsWith((const char*)nullptr, "a"));
    EXPECT_FALSE(EndsWith((const char*)nullptr, "a"));
}

TEST(ConcatCStrings, JoinsTwoTexts)
{
    EXPECT_EQ("Default-Diffuse (Instance)", ConcatCStrings("Default-Diffuse", " (Instance)"));
    EXPECT_EQ("a", ConcatCStrings("a", nullptr));
    EXPECT_EQ("", ConcatCStrings("", ""));
}

TEST(ConvertUTF8toUTF16, ConvertsValidText)
{
    // One vector serves all the conversions below, so each call also has to replace what the
    // previous one left in it.
    std::vector<uint16_t> out;
    ASSERT_TRUE(ConvertUTF8toUTF16("", out));
    EXPECT_TRUE(out.empty());

    ASSERT_TRUE(ConvertUTF8toUTF16("Az", out));
    // The extra parentheses keep the commas of the braced list from splitting the macro's
    // arguments.
    EXPECT_EQ((std::vector<uint16_t>{'A', 'z'}), out);

    // e-acute (2 bytes), euro sign (3 bytes), G clef (4 bytes: a surrogate pair).
    ASSERT_TRUE(ConvertUTF8toUTF16("\xC3\xA9\xE2\x82\xAC\xF0\x9D\x84\x9E", out));
    EXPECT_EQ((std::vector<uint16_t>{0x00E9, 0x20AC, 0xD834, 0xDD1E}), out);

    // An embedded zero byte is a character like any other.
    ASSERT_TRUE(ConvertUTF8toUTF16(std::string("a\0b", 3), out));
    EXPECT_EQ((std::vector<uint16_t>{'a', 0, 'b'}), out);
}

TEST(ConvertUTF8toUTF16, FillsADynamicArray)
{
    // Runs the conversion template on the engine's own array, which has to offer the same resize,
    // data and clear as std::vector.
    dynamic_array<uint16_t> out(kMemDynamicArray);
    ASSERT_TRUE(ConvertUTF8toUTF16(std::string("a\xC3\xA9"), out));
    ASSERT_EQ(2u, out.size());
    EXPECT_EQ('a', out[0]);
    EXPECT_EQ(0x00E9, out[1]);
    // The array still holds two units from the successful call, so finding it empty afterwards
    // shows that failure clears old contents too.
    EXPECT_FALSE(ConvertUTF8toUTF16(std::string("\xC3"), out));
    EXPECT_TRUE(out.empty());
}

TEST(ConvertUTF8toUTF16, MalformedTextLeavesTheArrayEmpty)
{
    const char* bad[] = {
        "\x80",             // lone continuation byte
        "a\xC3",            // truncated 2-byte sequence
        "\xE2\x82",         // truncated 3-byte sequence
        "\xC0\x80",         // overlong zero
        "\xE0\x80\xAF",     // overlong slash
        "\xED\xA0\x80",     // surrogate
        "\xF4\x90\x80\x80", // above 0x10FFFF
        "\xFF",             // never valid
        "\xC3\x28",         // bad continuation
    };
    for (const char* text : bad)
    {
        // Starts with three elements, since an array that was empty to begin with could not show
        // that the failing call emptied it.
        std::vector<uint16_t> out{1, 2, 3};
        EXPECT_FALSE(ConvertUTF8toUTF16(text, out)) << text;
        EXPECT_TRUE(out.empty());
    }
}

TEST(IsUniformArrayName, ReportedSizeOrZeroIndexSuffix)
{
    // An index suffix other than "[0]" does not make an array, and "0]" is shorter than the suffix
    // itself, so comparing its last three characters would read before the name.
    struct Case
    {
        const char* name;
        int size;
        bool isArray;
        bool endsWithZero;
    } cases[] = {
        {"_Color", 1, false, false},
        {"_Lights", 4, true, false},
        {"_Lights[0]", 1, true, true},
        {"_Lights[0]", 8, true, true},
        {"_Lights[1]", 1, false, false},
        {"[0]", 1, true, true},
        {"0]", 1, false, false},
        {"", 0, false, false},
    };
    for (const auto& c : cases)
    {
        // Starts as the opposite of the expected answer, so the check below passes only if the
        // function really writes the flag, false included.
        bool endsWithZero = !c.endsWithZero;
        EXPECT_EQ(c.isArray, IsUniformArrayName(c.name, strlen(c.name), c.size, &endsWithZero)) << c.name;
        EXPECT_EQ(c.endsWithZero, endsWithZero) << c.name;
    }
}

TEST(NextPowerOfTwo, SmallestPowerAtLeastN)
{
    // The rows sit on and beside powers of two, where an off-by-one would show. The last one has
    // no 32-bit answer, as 2^32 would be needed, and expects 0.
    struct Case
    {
        uint32_t n;
        uint32_t next;
    } cases[] = {
        {0, 1}, {1, 1}, {2, 2}, {3, 4}, {4, 4}, {5, 8}, {255, 256}, {256, 256}, {257, 512},
        {0x40000001u, 0x80000000u}, {0x80000000u, 0x80000000u}, {0x80000001u, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.next, NextPowerOfTwo(c.n)) << c.n;
}

TEST(HighestBit, FloorOfLog2)
{
    // 1023 and 1024 straddle a power of two and must give 9 and 10; zero has no set bit and gives
    // -1.
    struct Case
    {
        uint32_t n;
        int bit;
    } cases[] = {{0, -1}, {1, 0}, {2, 1}, {3, 1}, {1024, 10}, {1023, 9}, {0xFFFFFFFFu, 31}};
    for (const auto& c : cases)
        EXPECT_EQ(c.bit, HighestBit(c.n)) << c.n;
}

TEST(StringMap, FindInsertAndErase)
{
    StringMap map;
    EXPECT_TRUE(map.Find("FOG_LINEAR") == map.end());
    EXPECT_TRUE(map.Insert("FOG_LINEAR", 0).second);
    EXPECT_TRUE(map.Insert("SHADOWS_OFF", 1).second);
    // Unique insertion: the first index stays.
    EXPECT_FALSE(map.Insert("FOG_LINEAR", 5).second);
    // An ASSERT rather than an EXPECT, because the next line dereferences the iterator and must
    // not run on end().
    ASSERT_TRUE(map.Find("FOG_LINEAR") != map.end());
    EXPECT_EQ(0, map.Find("FOG_LINEAR")->second);
    // Keys are exact and case-sensitive.
    EXPECT_TRUE(map.Find("fog_linear") == map.end());
    EXPECT_EQ(2u, map.size());
    map.EraseSubtree();
    EXPECT_TRUE(map.empty());
}
}
