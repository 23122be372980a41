// Every field kind written with BinaryWriteTransfer and read back with
// BinaryReadTransfer, through block caches whose block boundaries fall inside
// values (7 and 16 bytes) and around whole records (large); plus the exact
// bytes of a few records.

#include "Tests/World/SerializeTestUtilities.h"
#include "Runtime/Utilities/Tests/LogCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <unistd.h>

namespace
{
// Each record has one templated Transfer that serves writing and reading alike, so the order of
// its calls is the layout of the stream. MakeFilled builds a sample, WriteToBytes and
// ReadFromBytes carry it through the stream, and ExpectSame compares the two objects field by
// field. Two tests leave the records aside and use CachedBlockReader directly, to check which
// blocks are held while ranges overlap or follow each other. The golden tests compare small
// records with hex strings, so a layout change that reader and writer share still shows. Tests
// that need file IDs install a conversion through SetLocalIdentifierConversion and set it back to
// null before they end.
struct Element
{
    DECLARE_SERIALIZE(Element)
    std::string name;
    TestMeshRef mesh;
    bool flag = false;
    float weight = 0.0F;

    bool operator==(const Element& o) const { return name == o.name && mesh == o.mesh && flag == o.flag && weight == o.weight; }
};

template<class TransferFunction>
void Element::Transfer(TransferFunction& transfer)
{
    TRANSFER(name);
    TRANSFER(mesh);
    TRANSFER(flag);
    // The bool takes one byte, so three bytes of padding follow it and weight starts at a multiple
    // of four.
    transfer.Align();
    TRANSFER(weight);
}

// Holds one member of each kind that has to survive the stream. A new member needs a line in
// Transfer, a telling value in MakeFilled and a check in ExpectSame; with one of them left out,
// the round trip passes without covering it.
struct AllKinds
{
    DECLARE_SERIALIZE(AllKinds)
    bool b = false;
    UInt8 u8 = 0;
    SInt8 s8 = 0;
    char c = 0;
    SInt16 s16 = 0;
    UInt16 u16 = 0;
    int i = 0;
    unsigned int u = 0;
    SInt64 s64 = 0;
    UInt64 u64 = 0;
    float f = 0.0F;
    double d = 0.0;
    std::string str;
    std::string emptyStr;
    std::vector<int> ints;
    std::vector<bool> bools;
    std::vector<std::string> strings;
    std::map<std::string, int> map;
    std::set<int> set;
    std::pair<int, std::string> pair;
    Vector2f v2;
    Vector3f v3;
    Vector4f v4;
    Quaternionf q;
    Rectf rect;
    AABB aabb;
    Matrix4x4f matrix;
    ColorRGBAf color;
    ColorRGBA32 color32;
    BitField mask;
    Gradient gradient;
    TestMeshRef mesh;
    std::vector<TestMeshRef> meshes;
    std::set<TestMeshRef> meshSet;
    std::vector<Element> elements;
    std::vector<Vector3f> points;
    dynamic_array<Vector2f> uvs;
    dynamic_array<std::string> labels;
    std::vector<UInt8> blob;
    // Comes last in the stream, so a field before it that reads a byte too few or too many also
    // spoils this value.
    int last = 0;
};

template<class TransferFunction>
void AllKinds::Transfer(TransferFunction& transfer)
{
    TRANSFER(b);
    TRANSFER(u8);
    TRANSFER(s8);
    TRANSFER(c);
    // The four one-byte fields above fill bytes 0 to 3, so this adds no padding as things stand.
    // It begins to matter as soon as a one-byte field is added or removed above it.
    transfer.Align();
    TRANSFER(s16);
    TRANSFER(u16);
    TRANSFER(i);
    TRANSFER(u);
    TRANSFER(s64);
    TRANSFER(u64);
    TRANSFER(f);
    TRANSFER(d);
    TRANSFER(str);
    TRANSFER(emptyStr);
    TRANSFER(ints);
    TRANSFER(bools);
    // The five bools of MakeFilled take 4 bytes of count and 5 of data; three more bring the 9 to
    // 12 before the strings start.
    transfer.Align();
    TRANSFER(strings);
    TRANSFER(map);
    TRANSFER(set);
    TRANSFER(pair);
    TRANSFER(v2);
    TRANSFER(v3);
    TRANSFER(v4);
    TRANSFER(q);
    TRANSFER(rect);
    TRANSFER(aabb);
    TRANSFER(matrix);
    TRANSFER(color);
    TRANSFER(color32);
    TRANSFER(mask);
    TRANSFER(gradient);
    TRANSFER(mesh);
    TRANSFER(meshes);
    TRANSFER(meshSet);
    TRANSFER(elements);
    TRANSFER(points);
    TRANSFER(uvs);
    TRANSFER(labels);
    // Raw bytes go in two steps, first the count and then the data. When writing, the count comes
    // from the vector; when reading, TransferTypeless replaces it with the stored one. The vector
    // must be resized between the two steps, because data() is evaluated for the second call and
    // has to point at room for blobSize bytes. A stored count of 0 empties a vector that held
    // something before.
    unsigned blobSize = (unsigned)blob.size();
    transfer.TransferTypeless(&blobSize, "blob");
    if (transfer.IsReading())
        blob.resize(blobSize);
    // No Align follows, although the 7 bytes of MakeFilled do not end on a multiple of four. The
    // round trip test expects a total size divisible by four, so it relies on this call to add the
    // padding byte.
    transfer.TransferTypelessData(blobSize, blob.data());
    TRANSFER(last);
}

// Picks values that a wrong width, sign or order would change, since a field left at its default
// would compare equal even if it were never read. Fields that stay at their default here, such as
// emptyStr and m_NumAlphaKeys, check that a default comes back as a default.
AllKinds MakeFilled()
{
    AllKinds a;
    a.b = true;
    // Above 127, so the value would turn negative if it passed through a signed byte. The 60000
    // and 4000000000 below do the same for 16 and 32 bits.
    a.u8 = 200;
    a.s8 = -100;
    a.c = 'x';
    a.s16 = -30000;
    a.u16 = 60000;
    a.i = -123456789;
    a.u = 4000000000u;
    // Minus 2 to the 40th does not fit in 32 bits, so a transfer that cut the value to an int
    // would lose it.
    a.s64 = -(SInt64(1) << 40);
    // Sets the top bit and some low bits, so losing either half of the eight bytes shows.
    a.u64 = (UInt64(1) << 63) + 5;
    a.f = 3.5F;
    // Far outside the range of a float, so a detour through float would turn it into infinity.
    a.d = -2.25e100;
    a.str = "hello, world";
    a.ints = {1, -2, 3, 0x7fffffff};
    a.bools = {true, false, true, true, false};
    // The lengths run from 0 to 4. Lengths 1, 2, 3 and 4 need 3, 2, 1 and 0 bytes of padding, so
    // each remainder is met.
    a.strings = {"", "a", "bc", "def", "ghij"};
    a.map = {{"one", 1}, {"three", 3}, {"two", 2}};
    a.set = {5, -1, 9};
    a.pair = std::make_pair(42, std::string("answer"));
    a.v2 = Vector2f(1, 2);
    a.v3 = Vector3f(3, 4, 5);
    a.v4 = Vector4f(6, 7, 8, 9);
    a.q = Quaternionf(0.1F, 0.2F, 0.3F, 0.9F);
    a.rect = Rectf(10, 20, 30, 40);
    a.aabb = AABB(Vector3f(1, 2, 3), Vector3f(4, 5, 6));
    // Gives the 16 elements the distinct values 1, 4, 7 up to 46, so swapped rows and columns
    // cannot compare equal.
    for (int k = 0; k < 16; k++)
        a.matrix.m_Data[k] = (float)(k * 3 + 1);
    a.color = ColorRGBAf(0.1F, 0.2F, 0.3F, 0.4F);
    a.color32 = ColorRGBA32(1, 2, 3, 4);
    a.mask = BitField(0xF0F0F0F0u);
    a.gradient.m_Keys[2] = ColorRGBA32(9, 8, 7, 6);
    a.gradient.m_ColorTimes[2] = 1234;
    // The largest 16-bit value in the last of the eight slots, beyond the three colour keys
    // declared in use below.
    a.gradient.m_AlphaTimes[7] = 65535;
    a.gradient.m_NumColorKeys = 3;
    a.mesh = MeshRef(-42);
    // A null reference stands between two others, so a list that dropped nulls would come back
    // shorter.
    a.meshes = {MeshRef(-2), MeshRef(0), MeshRef(-8)};
    a.meshSet = {MeshRef(-10), MeshRef(-4)};
    Element e1;
    e1.name = "first";
    e1.mesh = MeshRef(-6);
    e1.flag = true;
    e1.weight = 0.5F;
    // Leaves mesh and flag at their defaults, so the second element shows whether anything leaks
    // over from the first.
    Element e2;
    e2.name = "second element";
    e2.weight = -1.0F;
    a.elements = {e1, e2};
    a.points = {Vector3f(1, 1, 1), Vector3f(-1, 0, 2)};
    a.uvs = {Vector2f(0.25F, 0.75F), Vector2f(-1, 1)};
    a.labels = {"left", "", "right side"};
    a.blob = {1, 2, 3, 4, 5, 6, 7};
    a.last = 0x5EADBEEF;
    return a;
}

// Takes the written object first and the one read back second. The EXPECT checks carry on after a
// mismatch, so one run lists each field that differs. The two ASSERT checks leave this function
// but not the calling test.
void ExpectSame(const AllKinds& a, const AllKinds& r)
{
    EXPECT_EQ(a.b, r.b);
    EXPECT_EQ(a.u8, r.u8);
    EXPECT_EQ(a.s8, r.s8);
    EXPECT_EQ(a.c, r.c);
    EXPECT_EQ(a.s16, r.s16);
    EXPECT_EQ(a.u16, r.u16);
    EXPECT_EQ(a.i, r.i);
    EXPECT_EQ(a.u, r.u);
    EXPECT_EQ(a.s64, r.s64);
    EXPECT_EQ(a.u64, r.u64);
    EXPECT_EQ(a.f, r.f);
    EXPECT_EQ(a.d, r.d);
    EXPECT_EQ(a.str, r.str);
    EXPECT_EQ(a.emptyStr, r.emptyStr);
    EXPECT_EQ(a.ints, r.ints);
    EXPECT_EQ(a.bools, r.bools);
    EXPECT_EQ(a.strings, r.strings);
    EXPECT_EQ(a.map, r.map);
    EXPECT_EQ(a.set, r.set);
    EXPECT_EQ(a.pair, r.pair);
    EXPECT_EQ(a.v2, r.v2);
    EXPECT_EQ(a.v3, r.v3);
    EXPECT_EQ(a.v4, r.v4);
    // Exact comparison is right even for values such as 0.1F, because a float travels as its four
    // bytes and is not recomputed.
    EXPECT_TRUE(a.q.x == r.q.x && a.q.y == r.q.y && a.q.z == r.q.z && a.q.w == r.q.w);
    EXPECT_EQ(a.rect, r.rect);
    EXPECT_EQ(a.aabb.m_Center, r.aabb.m_Center);
    EXPECT_EQ(a.aabb.m_Extent, r.aabb.m_Extent);
    for (int k = 0; k < 16; k++)
        EXPECT_EQ(a.matrix.m_Data[k], r.matrix.m_Data[k]) << k;
    EXPECT_TRUE(a.color.r == r.color.r && a.color.g == r.color.g && a.color.b == r.color.b && a.color.a == r.color.a);
    EXPECT_EQ(a.color32, r.color32);
    EXPECT_EQ(a.mask.m_Bits, r.mask.m_Bits);
    // Goes through all slots and not just the used ones: MakeFilled declares 3 colour keys but
    // also sets alpha time 7, and that has to survive too.
    for (int k = 0; k < Gradient::kMaxNumKeys; k++)
    {
        EXPECT_EQ(a.gradient.m_Keys[k], r.gradient.m_Keys[k]);
        EXPECT_EQ(a.gradient.m_ColorTimes[k], r.gradient.m_ColorTimes[k]);
        EXPECT_EQ(a.gradient.m_AlphaTimes[k], r.gradient.m_AlphaTimes[k]);
    }
    EXPECT_EQ(a.gradient.m_NumColorKeys, r.gradient.m_NumColorKeys);
    EXPECT_EQ(a.gradient.m_NumAlphaKeys, r.gradient.m_NumAlphaKeys);
    EXPECT_EQ(a.mesh, r.mesh);
    EXPECT_EQ(a.meshes, r.meshes);
    EXPECT_EQ(a.meshSet, r.meshSet);
    EXPECT_EQ(a.elements, r.elements);
    EXPECT_EQ(a.points, r.points);
    // The sizes must agree before the loop, which indexes both arrays with the count of the first.
    // The labels below need the same guard.
    ASSERT_EQ(a.uvs.size(), r.uvs.size());
    for (size_t k = 0; k < a.uvs.size(); k++)
        EXPECT_EQ(a.uvs[k], r.uvs[k]);
    ASSERT_EQ(a.labels.size(), r.labels.size());
    for (size_t k = 0; k < a.labels.size(); k++)
        EXPECT_EQ(a.labels[k], r.labels[k]);
    EXPECT_EQ(a.blob, r.blob);
    EXPECT_EQ(a.last, r.last);
}

// The parameter is the block size in bytes, given to the writing cache and the reading cache
// alike.
class RoundTrip : public ::testing::TestWithParam<size_t>
{
};

TEST_P(RoundTrip, EveryFieldKindSurvivesWriteThenRead)
{
    // Collects what is logged from here on; the last check of the test expects it to be empty, so
    // a read that succeeds but logs a complaint fails as well.
    LogCapture log;
    AllKinds written = MakeFilled();
    std::vector<UInt8> bytes = WriteToBytes(written, GetParam());
    // The stream does not depend on the block size.
    EXPECT_EQ(bytes, WriteToBytes(written, 1 << 20));
    EXPECT_EQ(0u, bytes.size() % 4);

    AllKinds read;
    size_t bytesRead = 0;
    ASSERT_TRUE(ReadFromBytes(bytes, read, GetParam(), 0, nullptr, &bytesRead));
    // Success alone would not show that bytes were left over, so the count consumed has to match
    // the whole stream.
    EXPECT_EQ(bytes.size(), bytesRead);
    ExpectSame(written, read);
    EXPECT_EQ(0u, log.Size());
}

TEST_P(RoundTrip, ReadReplacesExistingContainerContents)
{
    // Apart from these two containers everything stays at its default, so most containers in the
    // stream have a count of zero.
    AllKinds written;
    written.ints = {7};
    written.map = {{"k", 1}};
    std::vector<UInt8> bytes = WriteToBytes(written, GetParam());

    // Starts the read on an object that is already full. A reader that appended would leave five
    // ints instead of one, and one that skipped zero counts would leave the old bools, meshSet and
    // blob in place.
    AllKinds read = MakeFilled();
    ASSERT_TRUE(ReadFromBytes(bytes, read, GetParam()));
    EXPECT_EQ(std::vector<int>{7}, read.ints);
    EXPECT_TRUE(read.bools.empty());
    EXPECT_EQ(1u, read.map.size());
    EXPECT_TRUE(read.meshSet.empty());
    EXPECT_TRUE(read.blob.empty());
}

TEST_P(RoundTrip, FileCachesGiveTheSameStream)
{
    AllKinds written = MakeFilled();
    // The expected bytes come from the memory path, so the file caches are compared with a
    // separate implementation and not with themselves.
    std::vector<UInt8> expected = WriteToBytes(written);
    // An array and not a pointer to a literal, because mkstemp writes the chosen name over the X
    // characters.
    char path[] = "/tmp/ordel_serialize_XXXXXX";
    int fd = mkstemp(path);
    ASSERT_GE(fd, 0);
    // Just the name is needed from here; the caches open the path on their own.
    close(fd);

    FileCacheWriter fileWriter(GetParam());
    ASSERT_TRUE(fileWriter.Open(path));
    BinaryWriteTransfer writer;
    writer.SetupWrite(fileWriter);
    writer.Transfer(written, "Base");
    // fileWriter is still alive when the reader opens the same path, so the bytes have to be in
    // the file once this returns. The length check below would notice a tail that was still
    // buffered.
    ASSERT_TRUE(writer.CompleteWriting());

    FileCacheReader fileReader(GetParam());
    ASSERT_TRUE(fileReader.Open(path));
    EXPECT_EQ(expected.size(), fileReader.GetFileLength());
    BinaryReadTransfer reader;
    reader.SetupRead(fileReader, 0, fileReader.GetFileLength());
    AllKinds read;
    reader.Transfer(read, "Base");
    EXPECT_FALSE(reader.HasError());
    EXPECT_EQ(expected.size(), reader.GetBytesRead());
    // Ends the transfer while fileReader, the source it reads from, still exists.
    reader.EndRead();
    ExpectSame(written, read);
    unlink(path);
}

// Reading an object loads the objects it references from the same file: a
// second reader takes other blocks of the file while the first still holds
// one (and may have crossed into the next). Both must keep reading the file's
// own bytes.
TEST(FileCacheReader, NestedReadsOfOtherBlocksLeaveTheHeldBlockIntact)
{
    const size_t kBlock = 16;
    std::vector<UInt8> bytes(6 * kBlock);
    // Multiplying by an odd number keeps the 96 byte values distinct modulo 256, so a byte taken
    // from another block or offset never matches by chance.
    for (size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = UInt8(i * 7 + 3);
    char path[] = "/tmp/ordel_nested_read_XXXXXX";
    int fd = mkstemp(path);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(ssize_t(bytes.size()), write(fd, bytes.data(), bytes.size()));
    close(fd);

    struct Case
    {
        size_t outerStart, outerFirst; // the outer read's range start and its bytes before the nested read
        size_t innerStart, innerSize;  // the nested read (its whole range)
    };
    // In the first case the outer reader takes bytes 4 to 11, the inner one 40 to 59, and the
    // outer one then continues from 12 to 43. It finishes in block 2, which the inner reader has
    // used and given back in between.
    const Case cases[] = {
        {4, 8, 40, 20},  // outer inside block 0; inner crosses blocks 2 and 3
        {10, 12, 0, 8},  // outer crossed into block 1; inner reads block 0
        {20, 4, 18, 40}, // inner starts in the outer's block and crosses two more
    };
    for (const Case& c : cases)
    {
        FileCacheReader file(kBlock);
        ASSERT_TRUE(file.Open(path));
        CachedBlockReader outer;
        // The outer range is 40 bytes long in each case. The furthest one starts at 20 and ends at
        // 60, well within the 96 bytes of the file.
        outer.InitRead(file, c.outerStart, 40);
        std::vector<UInt8> first(c.outerFirst);
        ASSERT_TRUE(outer.Read(first.data(), first.size()));

        CachedBlockReader inner;
        inner.InitRead(file, c.innerStart, c.innerSize);
        std::vector<UInt8> nested(c.innerSize);
        ASSERT_TRUE(inner.Read(nested.data(), nested.size()));
        // Gives the inner reader's block back while the outer one still holds its own. In the
        // third case both start in block 1, so this must not take that block away from the outer
        // reader.
        inner.End();
        EXPECT_TRUE(std::equal(nested.begin(), nested.end(), bytes.begin() + c.innerStart)) << "inner at " << c.innerStart;

        // Reads on from the block held since before the nested read; a buffer shared between the
        // readers would show up here as wrong bytes.
        std::vector<UInt8> rest(40 - c.outerFirst);
        ASSERT_TRUE(outer.Read(rest.data(), rest.size()));
        outer.End();
        EXPECT_TRUE(std::equal(first.begin(), first.end(), bytes.begin() + c.outerStart)) << "outer at " << c.outerStart;
        EXPECT_TRUE(std::equal(rest.begin(), rest.end(), bytes.begin() + c.outerStart + c.outerFirst))
            << "outer at " << c.outerStart << " after the nested read";
    }
    unlink(path);
}

// One reader goes over many ranges of a source (a file's objects, one after
// another): a range that starts in the block it holds is read from that block
// without locking it again (a block given back is locked again), every range
// still ends where it ends, and every lock is given back.
TEST(CachedBlockReader, SuccessiveRangesShareTheHeldBlock)
{
    // Counts lock and unlock calls while the base class goes on supplying the blocks, which makes
    // the reader's use of blocks visible from outside.
    struct CountingReader : MemoryCacheReader
    {
        using MemoryCacheReader::MemoryCacheReader;
        const UInt8* LockCacheBlock(size_t block, size_t* validBytes) override
        {
            ++locks;
            return MemoryCacheReader::LockCacheBlock(block, validBytes);
        }
        void UnlockCacheBlock(size_t) override { ++unlocks; }
        int locks = 0, unlocks = 0;
    };
    std::vector<UInt8> bytes(64);
    for (size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = UInt8(i * 5 + 1);
    // 64 bytes in blocks of 16, so the blocks start at 0, 16, 32 and 48.
    CountingReader source(bytes.data(), bytes.size(), 16);

    struct Case
    {
        size_t start, size;
        int locksAfter;      // locks taken so far
        bool givenBackFirst; // the reader lets its block go before the range
    };
    // The lock counts are running totals, so the order of the cases matters. Range 14 to 19 takes
    // two bytes from the held block 0 and then locks block 1, which makes 2. Range 20 to 23 stays
    // in block 1 and adds none. Going back to 4 needs block 0 again, which makes 3.
    const Case cases[] = {
        {0, 6, 1, false},  // block 0
        {8, 6, 1, false},  // still block 0
        {14, 6, 2, false}, // starts in block 0, crosses into block 1
        {20, 4, 2, false}, // inside block 1, ends before the block does
        {4, 4, 3, false},  // back to block 0
        {10, 4, 4, true},  // block 0 again, after it was given back
        {60, 4, 5, false}, // the last block
    };
    // Lives outside the loop, because the block it keeps from one range to the next is what the
    // counts measure.
    CachedBlockReader reader;
    for (const Case& c : cases)
    {
        LogCapture log;
        if (c.givenBackFirst)
            reader.End();
        reader.InitRead(source, c.start, c.size);
        std::vector<UInt8> read(c.size);
        ASSERT_TRUE(reader.Read(read.data(), read.size())) << "range at " << c.start;
        EXPECT_TRUE(std::equal(read.begin(), read.end(), bytes.begin() + c.start)) << "range at " << c.start;
        EXPECT_EQ(c.locksAfter, source.locks) << "range at " << c.start;
        // The range ends where it ends, though the block holds more.
        UInt8 past = 0;
        // For the range 20 to 23, byte 24 is there in the held block and must still be refused. A
        // lock taken by this failing read would also upset the count of the next case.
        EXPECT_FALSE(reader.Read(past)) << "range at " << c.start;
        EXPECT_EQ(0u, reader.GetRemaining());
    }
    // The reader still holds the last block at this point, so without this call the unlocks would
    // be one short of the locks.
    reader.End();
    EXPECT_EQ(source.locks, source.unlocks);
}

// With blocks of 7, an int at bytes 4 to 7 has its last byte in the next block. Blocks of 16 split
// larger values such as the 64-byte matrix, and a megabyte holds the whole record, so no boundary
// is crossed.
INSTANTIATE_TEST_SUITE_P(BlockSizes, RoundTrip, ::testing::Values(size_t(7), size_t(16), size_t(1) << 20));

// ---------------------------------------------------------------- golden bytes

struct BoolArrayRecord
{
    DECLARE_SERIALIZE_NO_PPTR(BoolArrayRecord)
    std::vector<bool> values;
};
template<class TransferFunction>
void BoolArrayRecord::Transfer(TransferFunction& transfer)
{
    TRANSFER(values);
    transfer.Align();
}

struct StringRecord
{
    DECLARE_SERIALIZE_NO_PPTR(StringRecord)
    std::string text;
    // Follows the text directly in the stream, so wrong padding after the string moves it and
    // changes what is read.
    int after = 0;
};
template<class TransferFunction>
void StringRecord::Transfer(TransferFunction& transfer)
{
    TRANSFER(text);
    TRANSFER(after);
}

struct MatrixRecord
{
    DECLARE_SERIALIZE_NO_PPTR(MatrixRecord)
    Matrix4x4f m;
};
template<class TransferFunction>
void MatrixRecord::Transfer(TransferFunction& transfer)
{
    TRANSFER(m);
}

struct ValueRecord
{
    DECLARE_SERIALIZE_NO_PPTR(ValueRecord)
    ColorRGBA32 color32;
    BitField mask;
    UInt8 byte = 0;
    SInt16 shortValue = 0;
};
template<class TransferFunction>
void ValueRecord::Transfer(TransferFunction& transfer)
{
    TRANSFER(color32);
    TRANSFER(mask);
    TRANSFER(byte);
    // The colour and the mask fill bytes 0 to 7 and the byte sits at 8, so three bytes of padding
    // put shortValue at 12. The Align after it fills 14 and 15, for 16 bytes in all.
    transfer.Align();
    TRANSFER(shortValue);
    transfer.Align();
}

TEST(GoldenBytes, BoolArrayIsCountBytesAndPadding)
{
    BoolArrayRecord r;
    r.values = {true, false, true, true, false};
    // The 5 is stored as a little-endian int, then come five bytes and three of padding. Blocks of
    // 7 put a boundary between the third and the fourth bool.
    EXPECT_EQ("05000000" "0100010100" "000000", Hex(WriteToBytes(r, 7)));
}

TEST(GoldenBytes, StringsAreLengthBytesAndPaddingToFour)
{
    struct Case
    {
        const char* text;
        const char* hex;
    };
    // Four characters get no padding at all, while five get three bytes. The 7 at the end of each
    // string is the field after the text.
    const Case cases[] = {
        {"", "00000000" "07000000"},
        {"abc", "03000000" "616263" "00" "07000000"},
        {"abcd", "04000000" "61626364" "07000000"},
        {"abcde", "05000000" "6162636465" "000000" "07000000"},
    };
    for (const Case& c : cases)
    {
        StringRecord r;
        r.text = c.text;
        r.after = 7;
        std::vector<UInt8> bytes = WriteToBytes(r, 16);
        EXPECT_EQ(c.hex, Hex(bytes)) << c.text;
        StringRecord back;
        ASSERT_TRUE(ReadFromBytes(bytes, back, 16));
        EXPECT_EQ(c.text, back.text);
        EXPECT_EQ(7, back.after);
    }
}

TEST(GoldenBytes, MatrixIsStoredRowByRow)
{
    MatrixRecord r;
    // Get(row, col) = 10 * row + col, held column by column in memory.
    for (int row = 0; row < 4; row++)
        for (int col = 0; col < 4; col++)
            r.m.Get(row, col) = (float)(10 * row + col);
    std::vector<UInt8> bytes = WriteToBytes(r);
    ASSERT_EQ(64u, bytes.size());
    // Copied out with memcpy, since the byte vector cannot simply be indexed as floats.
    float stored[16];
    memcpy(stored, bytes.data(), 64);
    const float expected[16] = {0, 1, 2, 3, 10, 11, 12, 13, 20, 21, 22, 23, 30, 31, 32, 33};
    for (int k = 0; k < 16; k++)
        EXPECT_EQ(expected[k], stored[k]) << k;
    // e01 of the stream is row 0, column 1: memory element 4.
    EXPECT_EQ(1.0F, r.m.m_Data[4]);
}

TEST(GoldenBytes, PackedColourBitFieldAndShortsWithAlignment)
{
    ValueRecord r;
    r.color32 = ColorRGBA32(0x11, 0x22, 0x33, 0x44);
    r.mask = BitField(0x80000001u);
    r.byte = 0xAB;
    r.shortValue = -2;
    // The colour is stored as r, g, b, a, one byte each. The mask 0x80000001 is little-endian and
    // so appears as 01 00 00 80, and -2 as fe ff... in the order its low byte is written first,
    // followed by padding.
    EXPECT_EQ("11223344" "01000080" "ab000000" "feff0000", Hex(WriteToBytes(r)));
}

// Conversion that a persistent manager would install: instance ID n <-> (file 1, path n * 10).
void TestToInstanceID(const LocalSerializedObjectIdentifier& local, SInt32& instanceID)
{
    // Adds 1000 for each file index, so the result shows that both halves of the pair arrived:
    // file 1, path 70 gives 70 / 10 + 1000 = 1007. Path 0 gives 0 whatever the file is.
    instanceID = local.localIdentifierInFile == 0 ? 0 : local.localIdentifierInFile / 10 + local.localSerializedFileIndex * 1000;
}
void TestToLocal(SInt32 instanceID, LocalSerializedObjectIdentifier& local)
{
    // Instance ID 7 becomes file 1, path 70, and 0 becomes the pair of zeros that stands for null.
    // Converting back does not give 7 again but 1007, which tells a converted ID from one that was
    // copied through.
    local.localSerializedFileIndex = instanceID == 0 ? 0 : 1;
    local.localIdentifierInFile = instanceID * 10;
}

struct RefRecord
{
    DECLARE_SERIALIZE(RefRecord)
    TestMeshRef mesh;
};
template<class TransferFunction>
void RefRecord::Transfer(TransferFunction& transfer)
{
    TRANSFER(mesh);
}

TEST(GoldenBytes, ReferenceIsInstanceIDAndZeroWithoutFileIDs)
{
    RefRecord r;
    r.mesh = MeshRef(1234);
    std::vector<UInt8> bytes = WriteToBytes(r);
    // 1234 is 0x04D2, low byte first. The second int is there even without file IDs, so a
    // reference takes 8 bytes in both modes.
    EXPECT_EQ("d2040000" "00000000", Hex(bytes));
    RefRecord back;
    ASSERT_TRUE(ReadFromBytes(bytes, back));
    EXPECT_EQ(1234, back.mesh.instanceID);

    // Without file IDs the stored path ID is read and dropped.
    ASSERT_TRUE(ReadFromBytes(FromHex("d2040000 09000000"), back));
    EXPECT_EQ(1234, back.mesh.instanceID);
}

TEST(GoldenBytes, ReferenceIsFileAndPathIDWithFileIDFlag)
{
    RefRecord r;
    r.mesh = MeshRef(7);

    // Without an installed conversion every reference is null.
    EXPECT_EQ("00000000" "00000000", Hex(WriteToBytes(r, 0, kReadWriteFromSerializedFile)));

    // The conversion stays installed beyond this call, so it has to be set back to null before
    // other tests run.
    SetLocalIdentifierConversion(&TestToInstanceID, &TestToLocal);
    std::vector<UInt8> bytes = WriteToBytes(r, 0, kReadWriteFromSerializedFile);
    // ID 7 is written as file 1 and path 70, which is 0x46.
    EXPECT_EQ("01000000" "46000000", Hex(bytes));
    RefRecord back;
    ASSERT_TRUE(ReadFromBytes(bytes, back, 0, kReadWriteFromSerializedFile));
    EXPECT_EQ(1007, back.mesh.instanceID);
    SetLocalIdentifierConversion(nullptr, nullptr);

    // The same bytes are read into a reference that still holds 1007, so the 0 expected below
    // shows that the read overwrote it and did not leave it alone.
    ASSERT_TRUE(ReadFromBytes(bytes, back, 0, kReadWriteFromSerializedFile));
    EXPECT_EQ(0, back.mesh.instanceID);
}

// A loader hands the transfer the IDs it has for the objects of the file
// being read: a reference into that file found there takes its ID at once;
// every other reference (another file, an object with no ID yet, an ID
// outside the table, a damaged pair) still goes through the conversion.
TEST(ReferenceRead, ReferencesIntoTheFileTakeTheirIDFromItsTable)
{
    // Indexed by path ID, where 0 means that no ID is known: path 2 in file 0 gives 42 without a
    // call to the conversion, which would have given 0.
    const std::vector<int> table = {0, 0, 42, 0};
    struct Case
    {
        SInt32 fileID, pathID;
        int expected;
    };
    const Case cases[] = {
        {0, 2, 42},       // in the table
        {0, 30, 3},       // no ID in the table yet: converted (30 / 10)
        {0, 90, 9},       // past the table's end: converted
        {1, 20, 1002},    // another file: converted
        {0, -40, -4},     // damaged: converted as it is
        {0, 0, 0},        // null
    };
    SetLocalIdentifierConversion(&TestToInstanceID, &TestToLocal);
    for (const Case& c : cases)
    {
        std::vector<UInt8> bytes(8);
        std::memcpy(bytes.data(), &c.fileID, 4);
        std::memcpy(bytes.data() + 4, &c.pathID, 4);
        // Blocks of 5 bytes split the pair; 0 reads it from one block.
        for (size_t blockSize : {size_t(5), size_t(0)})
        {
            MemoryCacheReader reader(bytes.data(), bytes.size(), blockSize);
            BinaryReadTransfer transfer;
            // The table is handed over by address, so it has to outlive the transfer, as it does
            // here.
            transfer.SetLocalInstanceIDs(&table);
            transfer.SetupRead(reader, 0, bytes.size(), kReadWriteFromSerializedFile);
            RefRecord read;
            // A value that none of the cases expects, so a read that leaves the field untouched
            // fails, also in the null case.
            read.mesh.instanceID = 77;
            read.Transfer(transfer);
            EXPECT_FALSE(transfer.HasError());
            // Both ints must be consumed whichever way the ID is found, or the fields after a
            // reference would be read from the wrong place.
            EXPECT_EQ(8u, transfer.GetBytesRead());
            EXPECT_EQ(c.expected, read.mesh.instanceID) << c.fileID << ", " << c.pathID << " blocks of " << blockSize;
            transfer.EndRead();
        }
    }
    SetLocalIdentifierConversion(nullptr, nullptr);
}

TEST(GoldenBytes, StoredBoolBytesOtherThanOneReadAsTrue)
{
    // Each default is the opposite of the value expected after the read, so a bool that was never
    // assigned fails its check.
    struct
    {
        bool a = false, b = true, c = false;
    } r;
    std::vector<UInt8> bytes = FromHex("02 00 ff 00");
    MemoryCacheReader cacher(bytes.data(), bytes.size());
    BinaryReadTransfer transfer;
    transfer.SetupRead(cacher, 0, bytes.size());
    transfer.Transfer(r.a, "a");
    transfer.Transfer(r.b, "b");
    transfer.Transfer(r.c, "c");
    EXPECT_TRUE(r.a);
    EXPECT_FALSE(r.b);
    EXPECT_TRUE(r.c);
    BoolArrayRecord arr;
    // Three stored bools with bytes 07, 00 and 80, then one byte of padding for the Align in the
    // record.
    ASSERT_TRUE(ReadFromBytes(FromHex("03000000 07 00 80 00"), arr));
    EXPECT_EQ((std::vector<bool>{true, false, true}), arr.values);
}
}
