// The check script assemblies pass before they reach the runtime: real
// assemblies pass, damage to each layer of the image is refused with its
// reason, and no damage at all makes the check itself read outside the image.

#include "Runtime/Mono/AssemblyImageCheck.h"
#include "Runtime/Mono/MonoScriptAssemblies.h"
#include "Runtime/Utilities/File.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <functional>

namespace
{
typedef std::vector<uint8_t> Image;

Image ReadImage(const std::string& path)
{
    std::string text;
    EXPECT_TRUE(ReadStringFromFile(&text, path)) << path;
    return Image(text.begin(), text.end());
}

uint32_t U32(const Image& image, size_t at)
{
    uint32_t value;
    memcpy(&value, &image[at], 4);
    return value;
}

void SetU32(Image& image, size_t at, uint32_t value)
{
    memcpy(&image[at], &value, 4);
}

size_t Find(const Image& image, const char* text, size_t length, size_t from = 0)
{
    for (size_t i = from; i + length <= image.size(); ++i)
        if (memcmp(&image[i], text, length) == 0)
            return i;
    return std::string::npos;
}

std::string Check(const Image& image)
{
    return CheckAssemblyImage(image.data(), image.size());
}

// Where the parts of an image are, found the simple way, to damage them.
struct Landmarks
{
    size_t pe;
    size_t root;
    size_t streamCount;
    size_t tablesName;
    size_t tables;
    size_t stringsHeader;
};

Landmarks Find(const Image& image)
{
    Landmarks marks;
    marks.pe = U32(image, 0x3C);
    marks.root = Find(image, "BSJB", 4);
    marks.streamCount = marks.root + 16 + U32(image, marks.root + 12) + 2;
    marks.tablesName = Find(image, "#~", 3, marks.root);
    marks.tables = marks.root + U32(image, marks.tablesName - 8);
    marks.stringsHeader = Find(image, "#Strings", 9, marks.root) - 8;
    return marks;
}

const std::string kManaged = std::string(MONO_TEST_DATA) + "/Managed/";

TEST(AssemblyImageCheck, RealAssembliesPass)
{
    for (const char* name : {"OrdelEngine.dll", "MonoTestGame.dll"})
        EXPECT_EQ("", Check(ReadImage(kManaged + name))) << name;
    // The runtime's own core library uses every kind of table and signature.
    const std::string core = "/usr/lib/mono/4.5/mscorlib.dll";
    if (IsFileCreated(core))
    {
        EXPECT_EQ("", Check(ReadImage(core)));
    }
}

TEST(AssemblyImageCheck, DamageToEachLayerIsRefusedWithItsReason)
{
    const Image original = ReadImage(kManaged + "MonoTestGame.dll");
    ASSERT_EQ("", Check(original));
    const Landmarks marks = Find(original);
    ASSERT_NE(std::string::npos, marks.root);
    ASSERT_NE(std::string::npos, marks.tablesName);
    // The TypeDef row count: after the counts of the tables 0 and 1 present.
    const uint64_t valid = uint64_t(U32(original, marks.tables + 8)) | uint64_t(U32(original, marks.tables + 12)) << 32;
    const size_t typeDefRows = marks.tables + 24 + 4 * __builtin_popcountll(valid & 3);

    struct Case
    {
        const char* damage;
        std::function<void(Image&)> apply;
        const char* problem;
    };
    const Case cases[] = {
        {"cut inside the PE header", [](Image& i) { i.resize(0xA0); }, "the PE optional header runs past the file"},
        {"cut to 64 bytes", [](Image& i) { i.resize(64); }, "the file is too short for an assembly"},
        {"no MZ", [](Image& i) { i[0] = 'X'; }, "the file has no DOS header"},
        {"PE header past the end", [](Image& i) { SetU32(i, 0x3C, 0x7FFFFFF0); }, "the PE signature is missing"},
        {"no sections", [&](Image& i) { i[marks.pe + 6] = i[marks.pe + 7] = 0; }, "the section count is out of range"},
        {"unknown optional header", [&](Image& i) { i[marks.pe + 24] = 0x77; },
         "the PE optional header is of an unknown kind"},
        {"no CLI header", [&](Image& i) { SetU32(i, marks.pe + 24 + 96 + 14 * 8, 0); },
         "the CLI header lies outside the image"},
        {"metadata signature", [&](Image& i) { i[marks.root + 3] = 'X'; }, "the metadata signature is missing"},
        {"version string too long", [&](Image& i) { SetU32(i, marks.root + 12, 0x10000); },
         "the metadata version string is too long"},
        {"no streams", [&](Image& i) { i[marks.streamCount] = i[marks.streamCount + 1] = 0; },
         "the metadata stream count is out of range"},
        {"stream past the metadata", [&](Image& i) { SetU32(i, marks.tablesName - 4, 0x7FFFFFF0); },
         "a metadata stream runs past the metadata"},
        {"no tables stream", [&](Image& i) { i[marks.tablesName + 1] = 'X'; }, "the metadata tables stream is missing"},
        {"unknown table", [&](Image& i) { i[marks.tables + 15] |= 0x80; }, "the metadata tables name an unknown table"},
        {"rows past the stream", [&](Image& i) { SetU32(i, typeDefRows, 0x00FFFFFF); },
         "the metadata tables run past their stream"},
        {"rows past tokens", [&](Image& i) { SetU32(i, typeDefRows, 0x01000000); },
         "a metadata table has more rows than tokens can name"},
        {"strings not terminated",
         [&](Image& i) { i[marks.root + U32(i, marks.stringsHeader) + U32(i, marks.stringsHeader + 4) - 1] = 'x'; },
         "the string heap is not terminated"},
        // The runtime's internal-call lookup copied such a name into a fixed
        // buffer on the stack.
        {"a name longer than the bound",
         [&](Image& i) {
             const size_t heap = marks.root + U32(i, marks.stringsHeader);
             const size_t end = heap + U32(i, marks.stringsHeader + 4) - 1;
             for (size_t at = heap + 1; at < end && at < heap + 1 + kMaxAssemblyNameBytes + 1; ++at)
                 i[at] = 'x';
         },
         "a metadata name is longer than an assembly's names may be"},
    };
    for (const Case& c : cases)
    {
        Image damaged = original;
        c.apply(damaged);
        EXPECT_EQ(c.problem, Check(damaged)) << c.damage;
    }
    EXPECT_EQ("there is no file", CheckAssemblyImage(nullptr, 0));
}

TEST(AssemblyImageCheck, IdentityNamesTheAssemblyAndWhatItReferences)
{
    const Image game = ReadImage(kManaged + "MonoTestGame.dll");
    std::string name;
    std::vector<std::string> references;
    ASSERT_TRUE(ReadAssemblyIdentity(game.data(), game.size(), name, references));
    EXPECT_EQ("MonoTestGame", name);
    EXPECT_NE(references.end(), std::find(references.begin(), references.end(), "OrdelEngine"));
    EXPECT_NE(references.end(), std::find(references.begin(), references.end(), "mscorlib"));
    Image damaged = game;
    damaged.resize(200);
    EXPECT_FALSE(ReadAssemblyIdentity(damaged.data(), damaged.size(), name, references));
    EXPECT_TRUE(name.empty() && references.empty());
}

// The runtime loads a referenced assembly from its file by name: one that
// references a refused assembly, directly or through others, is refused too.
TEST(AssemblyImageCheck, WhatReferencesARefusedAssemblyIsRefusedWithIt)
{
    struct Entry
    {
        const char* file;
        const char* assembly;
        std::vector<std::string> references;
        bool damaged;
        const char* problem; // afterwards; "" when it stays accepted
    };
    const Entry entries[] = {
        {"OrdelEngine", "OrdelEngine", {"mscorlib"}, false, ""},
        {"Kit", "", {}, true, "the metadata tables run past their stream"},
        {"Game", "Game", {"OrdelEngine", "kit"}, false, "it references the assembly kit, which was refused"},
        {"Level", "Level", {"Game"}, false, "it references the assembly Game, which was refused"},
        {"Other", "Other", {"OrdelEngine"}, false, ""},
    };
    std::vector<MonoScriptAssemblies::CheckedAssembly> assemblies;
    for (const Entry& entry : entries)
    {
        MonoScriptAssemblies::CheckedAssembly a;
        a.present = true;
        a.fileStem = entry.file;
        a.assemblyName = entry.assembly;
        a.references = entry.references;
        a.problem = entry.damaged ? "the metadata tables run past their stream" : "";
        a.data = entry.damaged ? "" : "bytes";
        assemblies.push_back(a);
    }
    MonoScriptAssemblies::RefuseDependents(assemblies);
    for (size_t i = 0; i < assemblies.size(); ++i)
    {
        EXPECT_EQ(entries[i].problem, assemblies[i].problem) << entries[i].file;
        EXPECT_EQ(assemblies[i].problem.empty(), !assemblies[i].data.empty()) << entries[i].file;
    }
}

// Rows that are each well formed but contradict one another made the
// runtime assert while it built classes or called methods.
TEST(AssemblyImageCheck, TypesAndMethodsThatContradictThemselvesAreRefused)
{
    const Image original = ReadImage(kManaged + "MonoTestGame.dll");
    AssemblyTableLayout layout;
    ASSERT_TRUE(LocateAssemblyTables(original.data(), original.size(), layout));
    // A small assembly: every index is two bytes wide, so the columns lie at
    // fixed offsets: type definitions (flags 0, base 8), methods (RVA 0,
    // implementation flags 4, flags 6, signature 10), attributes (value 4).
    ASSERT_EQ(0, layout.heapSizes);
    auto row = [&](int table, uint32_t index) { return layout.offset[table] + size_t(index) * layout.rowSize[table]; };
    auto u16 = [](const Image& image, size_t at) { return uint16_t(image[at] | image[at + 1] << 8); };
    auto setU16 = [](Image& image, size_t at, uint32_t value) {
        image[at] = uint8_t(value);
        image[at + 1] = uint8_t(value >> 8);
    };
    uint32_t derived = 0; // a class with a base
    for (uint32_t i = 1; i < layout.rows[0x02] && derived == 0; ++i)
        if (u16(original, row(0x02, i) + 8) != 0)
            derived = i;
    uint32_t withBody = UINT32_MAX; // a method with a body
    for (uint32_t i = 0; i < layout.rows[0x06] && withBody == UINT32_MAX; ++i)
        if (U32(original, row(0x06, i)) != 0)
            withBody = i;
    ASSERT_NE(0u, derived);
    ASSERT_NE(UINT32_MAX, withBody);
    ASSERT_GT(layout.rows[0x0C], 0u);

    struct Case
    {
        const char* damage;
        std::function<void(Image&)> apply;
        const char* problem;
    };
    const Case cases[] = {
        {"a class is its own base", [&](Image& i) { setU16(i, row(0x02, derived) + 8, (derived + 1) << 2); },
         "a class derives from itself"},
        {"a class's base is an interface",
         [&](Image& i) {
             i[row(0x02, 0)] |= 0x20; // the module's type, which has no base
             setU16(i, row(0x02, derived) + 8, 1 << 2);
         },
         "a class derives from an interface"},
        {"an interface with a base", [&](Image& i) { i[row(0x02, derived)] |= 0x20; }, "an interface names a base class"},
        {"an abstract method with a body", [&](Image& i) { i[row(0x06, withBody) + 7] |= 0x04; },
         "a method's body does not match its kind"},
        {"native code", [&](Image& i) { i[row(0x06, withBody) + 4] |= 0x01; },
         "a method's code is of a kind the runtime cannot run"},
        {"an import without its import",
         [&](Image& i) {
             SetU32(i, row(0x06, withBody), 0);
             i[row(0x06, withBody) + 7] |= 0x20;
         },
         "an imported method names no import"},
        {"an attribute value without its prolog",
         [&](Image& i) { i[layout.blobHeap + u16(i, row(0x0C, 0) + 4) + 1] = 0x09; },
         "a custom attribute's value is damaged"},
        {"a method without a name", [&](Image& i) { setU16(i, row(0x06, withBody) + 8, 0); }, "a type or member has no name"},
        {"a managed method with an unmanaged convention",
         [&](Image& i) { i[layout.blobHeap + u16(i, row(0x06, withBody) + 10) + 1] |= 0x02; },
         "a metadata signature is damaged"},
    };
    for (const Case& c : cases)
    {
        Image damaged = original;
        c.apply(damaged);
        EXPECT_EQ(c.problem, Check(damaged)) << c.damage;
    }
}

// A method's last "ret" made a no-operation, as a block of zeros over the
// tail of a body makes it: the code runs past its end, which the runtime's
// compiler met with an abort.
TEST(AssemblyImageCheck, CodeThatRunsPastItsEndIsRefused)
{
    const Image original = ReadImage(kManaged + "MonoTestGame.dll");
    AssemblyTableLayout layout;
    ASSERT_TRUE(LocateAssemblyTables(original.data(), original.size(), layout));
    // A relative address to a file offset, through the section table.
    const size_t pe = U32(original, 0x3C);
    const size_t sections = pe + 24 + (original[pe + 20] | original[pe + 21] << 8);
    auto offsetOf = [&](uint32_t rva) -> size_t {
        for (size_t i = 0, count = original[pe + 6] | original[pe + 7] << 8; i < count; ++i)
        {
            const size_t section = sections + 40 * i;
            const uint32_t address = U32(original, section + 12), size = U32(original, section + 16);
            if (rva >= address && rva < address + size)
                return U32(original, section + 20) + (rva - address);
        }
        return 0;
    };
    size_t last = 0; // the last byte of the first body that ends with "ret"
    for (uint32_t i = 0; i < layout.rows[0x06] && last == 0; ++i)
    {
        const uint32_t rva = U32(original, layout.offset[0x06] + size_t(i) * layout.rowSize[0x06]);
        const size_t body = rva != 0 ? offsetOf(rva) : 0;
        if (body == 0)
            continue;
        const bool tiny = (original[body] & 3) == 2;
        const size_t code = tiny ? body + 1 : body + 4 * (original[body + 1] >> 4);
        const size_t size = tiny ? original[body] >> 2 : U32(original, body + 4);
        if (size > 0 && original[code + size - 1] == 0x2A)
            last = code + size - 1;
    }
    ASSERT_NE(0u, last);
    Image damaged = original;
    damaged[last] = 0x00;
    EXPECT_EQ("a method's code runs past its end", Check(damaged));
}

// A field's flags that claim rows the tables do not hold (a default and an
// RVA at once passed, then the runtime asserted and the player aborted).
TEST(AssemblyImageCheck, FieldFlagsThatTheirRowsContradictAreRefused)
{
    // The engine's assembly has both kinds (its enumerations' members are
    // constants); the flags are every field row's first column.
    const Image original = ReadImage(kManaged + "OrdelEngine.dll");
    AssemblyTableLayout layout;
    ASSERT_TRUE(LocateAssemblyTables(original.data(), original.size(), layout));
    const int kField = 0x04;
    auto flagsAt = [&](uint32_t index) { return layout.offset[kField] + size_t(index) * layout.rowSize[kField]; };
    auto flags = [&](const Image& image, uint32_t index) { return uint32_t(image[flagsAt(index)] | image[flagsAt(index) + 1] << 8); };
    auto setFlags = [&](Image& image, uint32_t index, uint32_t value) {
        image[flagsAt(index)] = uint8_t(value);
        image[flagsAt(index) + 1] = uint8_t(value >> 8);
    };
    uint32_t plain = UINT32_MAX, constant = UINT32_MAX; // a public instance field, a const one
    for (uint32_t i = 0; i < layout.rows[kField]; ++i)
    {
        if (flags(original, i) == 0x0006 && plain == UINT32_MAX)
            plain = i;
        if ((flags(original, i) & 0x8050) == 0x8050 && constant == UINT32_MAX)
            constant = i;
    }
    ASSERT_NE(UINT32_MAX, plain);
    ASSERT_NE(UINT32_MAX, constant);

    struct Case
    {
        const char* damage;
        uint32_t* field;
        uint32_t set, clear;
        const char* problem;
    };
    const Case cases[] = {
        {"a default and an RVA (0x0006 to 0x8116)", &plain, 0x8110, 0, "a field claims both a default and data"},
        {"a constant's default and an RVA", &constant, 0x0100, 0, "a field claims both a default and data"},
        {"a default without its constant", &plain, 0x8000, 0, "a field's default does not match its constant rows"},
        {"an RVA without its row", &plain, 0x0110, 0, "a field's data does not match its RVA rows"},
        {"literal and init-only", &constant, 0x0020, 0, "a field is both literal and init-only"},
        {"a literal of an instance", &constant, 0, 0x0010, "a literal field is no static field with a default"},
        {"a constant row without its default", &constant, 0, 0x8040, "a field's default does not match its constant rows"},
        {"marshalling without its row", &plain, 0x1000, 0, "a field's marshalling does not match its rows"},
        {"an access of no kind", &plain, 0x0007, 0, "a field's access is of no kind"},
    };
    for (const Case& c : cases)
    {
        Image damaged = original;
        setFlags(damaged, *c.field, (flags(original, *c.field) | c.set) & ~c.clear);
        EXPECT_EQ(c.problem, Check(damaged)) << c.damage;
    }
}

TEST(AssemblyImageCheck, NoDamageMakesTheCheckReadOutsideTheImage)
{
    // Run under AddressSanitizer in CI: flipped bits and cuts anywhere in
    // both assemblies; the check answers every time, mostly refusing.
    for (const char* name : {"OrdelEngine.dll", "MonoTestGame.dll"})
    {
        const Image original = ReadImage(kManaged + name);
        uint64_t state = 0x243F6A8885A308D3ull;
        auto next = [&state] {
            state ^= state << 13;
            state ^= state >> 7;
            state ^= state << 17;
            return state;
        };
        size_t refused = 0;
        for (int round = 0; round < 1500; ++round)
        {
            Image damaged = original;
            const int flips = 1 + int(next() % 6);
            for (int i = 0; i < flips; ++i)
                damaged[next() % damaged.size()] ^= uint8_t(1u << (next() % 8));
            if (round % 10 == 0)
                damaged.resize(next() % damaged.size());
            refused += Check(damaged).empty() ? 0 : 1;
        }
        EXPECT_GT(refused, 0u) << name;
    }
}
} // namespace
