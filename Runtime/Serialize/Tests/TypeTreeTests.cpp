// Type trees built by TypeTreeTransfer: node lists with byte sizes (-1 for
// variable ones), offsets, meta flags, alignment markers and versions; lookup
// by dotted path; the stored binary form and its bad-input handling.

#include "Tests/World/SerializeTestUtilities.h"
#include "Runtime/Utilities/Word.h"

#include <gtest/gtest.h>

namespace
{
// Runs the records' Transfer functions with a transfer that notes names, types, sizes and flags as
// a tree, and compares its nodes with values written out by hand. The tree of Sample is used again
// by the tests for lookup, copying, the stored form and compatibility. A change to its fields
// therefore also changes the node count of 19, the index of the last field and perhaps the stored
// bytes expected further down. Fixed has no variable-sized field, so its byte sizes can be added
// up and compared with a real stream.
struct Sample
{
    DECLARE_SERIALIZE(Sample)
    int count = 0;
    bool enabled = false;
    float weight = 0.0F;
    std::string name;
    std::vector<Vector3f> points;
    TestMeshRef mesh;
    UInt32 clearFlags = 0;
};

template<class TransferFunction>
void Sample::Transfer(TransferFunction& transfer)
{
    // Applies to the node of the whole record: the root shows version 3, while its fields show 1.
    transfer.SetVersion(3);
    TRANSFER(count);
    transfer.Transfer(enabled, "enabled", 257);
    // Marks the node transferred just before it. The flags 257, or 0x101, of enabled become 0x4101
    // in the expected list.
    transfer.Align();
    transfer.Transfer(weight, "weight", kSimpleEditorMask);
    TRANSFER(name);
    TRANSFER(points);
    // The flag reaches the two ints inside the reference as well, which show up as 0x801.
    transfer.Transfer(mesh, "mesh", 0x800);
    TRANSFER(clearFlags);
}

// Distance in bytes from the start of the object. Expected offsets are computed this way because
// the compiler decides the padding between members.
int OffsetOf(const void* object, const void* field)
{
    return (int)(static_cast<const char*>(field) - static_cast<const char*>(object));
}

TEST(TypeTreeTransfer, NodeListHasSizesOffsetsFlagsAndVersions)
{
    Sample s;
    TypeTree tree = TypeTreeOf(s);
    std::string expected;
    // A line holds type, name, byte size, offset, flags and version, indented by two spaces for
    // each level. The root has size -1 because it contains a string and a vector, and 0x8000
    // because nodes below it are aligned.
    expected += "Sample Base -1 0 0x8000 3\n";
    expected += Format("  int count 4 %d 0x0 1\n", OffsetOf(&s, &s.count));
    expected += Format("  bool enabled 1 %d 0x4101 1\n", OffsetOf(&s, &s.enabled));
    expected += Format("  float weight 4 %d 0x800 1\n", OffsetOf(&s, &s.weight));
    expected += Format("  string name -1 %d 0x8000 1\n", OffsetOf(&s, &s.name));
    // The alignment flag 0x4000 sits on the array inside the string, and the string node itself
    // carries 0x8000 for it. The vector of points has neither. Nodes inside a container have
    // offset -1, as their data has no fixed place in the object.
    expected += "    Array Array -1 -1 0x4001 1\n";
    expected += "      SInt32 size 4 -1 0x1 1\n";
    expected += "      char data 1 -1 0x1 1\n";
    expected += Format("  vector points -1 %d 0x0 1\n", OffsetOf(&s, &s.points));
    expected += "    Array Array -1 -1 0x0 1\n";
    expected += "      SInt32 size 4 -1 0x0 1\n";
    expected += "      Vector3f data 12 -1 0x0 1\n";
    expected += "        float x 4 -1 0x0 1\n";
    expected += "        float y 4 -1 0x0 1\n";
    expected += "        float z 4 -1 0x0 1\n";
    expected += Format("  PPtr<Mesh> mesh 8 %d 0x800 1\n", OffsetOf(&s, &s.mesh));
    expected += "    SInt32 m_FileID 4 -1 0x801 1\n";
    expected += "    SInt32 m_PathID 4 -1 0x801 1\n";
    expected += Format("  UInt32 clearFlags 4 %d 0x0 1\n", OffsetOf(&s, &s.clearFlags));
    EXPECT_EQ(expected, tree.DebugString());

    // The root, three plain fields, 4 nodes for the string, 7 for the vector, 3 for the reference
    // and 1 for clearFlags make 19. Indices start at 0 in the order of the list, so the last node
    // has 18.
    EXPECT_EQ(19, tree.CountNodes());
    EXPECT_EQ(0, tree.m_Index);
    EXPECT_EQ(18, tree.FindChild("clearFlags")->m_Index);
    EXPECT_EQ(1, tree.FindChild("name.Array")->m_IsArray);
    // Points at the member of the live object, so it can be used no longer than s exists.
    EXPECT_EQ(&s.weight, tree.FindChild("weight")->m_DirectPtr);
}

struct Fixed
{
    DECLARE_SERIALIZE_NO_PPTR(Fixed)
    UInt8 a = 0;
    UInt8 b = 0;
    Rectf rect;
    ColorRGBA32 color32;
    ColorRGBAf color;
    BitField mask;
    AABB bounds;
    Quaternionf rotation;
    Vector2f uv;
};
template<class TransferFunction>
void Fixed::Transfer(TransferFunction& transfer)
{
    TRANSFER(a);
    TRANSFER(b);
    // Pads the two bytes to four. The flag lands on b, the field just before, and a stays without
    // it.
    transfer.Align();
    TRANSFER(rect);
    TRANSFER(color32);
    TRANSFER(color);
    TRANSFER(mask);
    TRANSFER(bounds);
    TRANSFER(rotation);
    TRANSFER(uv);
}

TEST(TypeTreeTransfer, FixedLayoutsAddUpWithAlignmentPadding)
{
    Fixed f;
    TypeTree tree = TypeTreeOf(f);
    // 2 bytes padded to 4, then 16 + 4 + 16 + 4 + 24 + 16 + 8.
    EXPECT_EQ(4 + 16 + 4 + 16 + 4 + 24 + 16 + 8, tree.m_ByteSize);
    // Ties the tree to the real stream: both get their size from the same Transfer, so a node
    // whose size differs from the bytes written is noticed.
    EXPECT_EQ((int)WriteToBytes(f).size(), tree.m_ByteSize);

    struct Node
    {
        const char* path;
        const char* type;
        int size;
        int flags;
        int version;
    };
    // The two colours share the type name ColorRGBA. Version 2 with 4 bytes and version 1 with 16
    // bytes are what tells them apart.
    const Node nodes[] = {
        {"a", "UInt8", 1, 0, 1},
        {"b", "UInt8", 1, kAlignBytesFlag, 1},
        {"rect", "Rectf", 16, 0, 2},
        {"rect.height", "float", 4, 0, 1},
        {"color32", "ColorRGBA", 4, 0, 2},
        {"color32.rgba", "UInt32", 4, 1, 1},
        {"color", "ColorRGBA", 16, 0, 1},
        {"color.a", "float", 4, 1, 1},
        {"mask", "BitField", 4, 0, 2},
        {"mask.m_Bits", "UInt32", 4, 0x400001, 1},
        {"bounds", "AABB", 24, 0, 1},
        {"bounds.m_Extent", "Vector3f", 12, 0, 1},
        {"bounds.m_Extent.z", "float", 4, 0, 1},
        {"rotation.w", "float", 4, 0, 1},
        {"uv", "Vector2f", 8, 0, 1},
    };
    for (const Node& n : nodes)
    {
        const TypeTree* node = tree.FindChild(n.path);
        ASSERT_NE(nullptr, node) << n.path;
        EXPECT_EQ(n.type, node->m_Type) << n.path;
        EXPECT_EQ(n.size, node->m_ByteSize) << n.path;
        EXPECT_EQ(n.flags, node->m_MetaFlag) << n.path;
        EXPECT_EQ(n.version, node->m_Version) << n.path;
    }
    // Offsets of nested nodes count from the start of the outermost object, not from their parent.
    EXPECT_EQ(OffsetOf(&f, &f.bounds.m_Extent.z), tree.FindChild("bounds.m_Extent.z")->m_ByteOffset);
}

TEST(TypeTreeTransfer, ContainersGradientMatrixAndTypelessData)
{
    // Has no Transfer of its own, so the test makes the calls by hand. BeginTransfer and
    // EndTransfer have to enclose them, so that the fields become children of one root.
    struct Holder
    {
        std::map<std::string, int> map;
        std::set<TestMeshRef> refs;
        Gradient gradient;
        Matrix4x4f matrix;
        std::pair<int, float> pair;
    } h;
    TypeTree tree;
    TypeTreeTransfer transfer(tree, 0, &h, sizeof(h));
    transfer.BeginTransfer("Base", "Holder", &h, 0);
    transfer.Transfer(h.map, "map");
    transfer.Transfer(h.refs, "refs");
    transfer.Transfer(h.gradient, "gradient");
    transfer.Transfer(h.matrix, "matrix");
    transfer.Transfer(h.pair, "pair");
    unsigned size = 0;
    transfer.TransferTypeless(&size, "blob");
    transfer.EndTransfer();

    EXPECT_EQ("map", tree.FindChild("map")->m_Type);
    EXPECT_EQ("pair", tree.FindChild("map.Array.data")->m_Type);
    EXPECT_EQ("string", tree.FindChild("map.Array.data.first")->m_Type);
    EXPECT_EQ("int", tree.FindChild("map.Array.data.second")->m_Type);
    EXPECT_EQ("set", tree.FindChild("refs")->m_Type);
    EXPECT_EQ("PPtr<Mesh>", tree.FindChild("refs.Array.data")->m_Type);
    EXPECT_EQ(-1, tree.FindChild("refs")->m_ByteSize);

    const TypeTree* gradient = tree.FindChild("gradient");
    EXPECT_EQ("GradientNEW", gradient->m_Type);
    // Eight colours of 4 bytes, eight colour times and eight alpha times of 2 bytes each, and two
    // counts of 1 byte: 32 + 16 + 16 + 2 = 66.
    EXPECT_EQ(68, gradient->m_ByteSize);  // 66 bytes of keys, times and counts, padded
    // The alignment belongs to m_NumAlphaKeys, the child checked below, so the gradient node
    // carries just the flag that says a child is aligned.
    EXPECT_EQ(kAnyChildUsesAlignBytesFlag, gradient->m_MetaFlag);
    EXPECT_EQ("ColorRGBA", tree.FindChild("gradient.key7")->m_Type);
    EXPECT_EQ("UInt16", tree.FindChild("gradient.atime0")->m_Type);
    EXPECT_EQ(kAlignBytesFlag, tree.FindChild("gradient.m_NumAlphaKeys")->m_MetaFlag);

    const TypeTree* matrix = tree.FindChild("matrix");
    EXPECT_EQ(64, matrix->m_ByteSize);
    ASSERT_EQ(16u, matrix->m_Children.size());
    // The children follow the order of the stream, row by row, so e01 comes second although the
    // matrix is held by columns in memory.
    EXPECT_EQ("e00", matrix->m_Children.front().m_Name);
    EXPECT_EQ("e01", std::next(matrix->m_Children.begin())->m_Name);
    EXPECT_EQ("e33", matrix->m_Children.back().m_Name);

    EXPECT_EQ(8, tree.FindChild("pair")->m_ByteSize);

    const TypeTree* blob = tree.FindChild("blob");
    EXPECT_EQ("TypelessData", blob->m_Type);
    EXPECT_EQ(1, blob->m_IsArray);
    EXPECT_EQ(-1, blob->m_ByteSize);
    EXPECT_EQ(kAlignBytesFlag, blob->m_MetaFlag);
    EXPECT_EQ("UInt8", tree.FindChild("blob.data")->m_Type);
}

TEST(TypeTree, FindChildFollowsDottedPaths)
{
    Sample s;
    TypeTree tree = TypeTreeOf(s);
    EXPECT_EQ(&tree, tree.FindChild(""));
    EXPECT_EQ("float", tree.FindChild("points.Array.data.y")->m_Type);
    EXPECT_EQ(nullptr, tree.FindChild("points.Array.data.w"));
    EXPECT_EQ(nullptr, tree.FindChild("missing"));
    // A part of a name must not match; a comparison limited to the length of the path segment
    // would find count here.
    EXPECT_EQ(nullptr, tree.FindChild("coun"));
    EXPECT_EQ(nullptr, tree.FindChild("count.x"));
}

TEST(TypeTree, CopiesOwnTheirNodes)
{
    Sample s;
    TypeTree original = TypeTreeOf(s);
    TypeTree copy = original;
    // Clearing the original first means that any node the copy still shared with it would be lost.
    original.Clear();
    EXPECT_EQ(19, copy.CountNodes());
    const TypeTree* x = copy.FindChild("points.Array.data.x");
    ASSERT_NE(nullptr, x);
    EXPECT_EQ("data", x->m_Father->m_Name);
    // Climbs from x through data, Array and points to the root. The parent links must lead into
    // the copy, since links left pointing at the original would be stale after Clear.
    EXPECT_EQ(&copy, x->m_Father->m_Father->m_Father->m_Father);

    // Assigning a subtree to its own root keeps the subtree's content.
    TypeTree points = *copy.FindChild("points");
    // The source is a part of the destination, so the assignment has to take the content over
    // before it frees the old children.
    copy = *copy.FindChild("points");
    EXPECT_EQ(points.DebugString(), copy.DebugString());
}

TEST(TypeTree, BinaryFormRoundTripsInBothByteOrders)
{
    Sample s;
    TypeTree tree = TypeTreeOf(s);
    for (bool swap : {false, true})
    {
        std::vector<UInt8> bytes;
        WriteTypeTree(tree, bytes, swap);
        bytes.push_back(0xEE);  // trailing data stays unread
        const UInt8* cursor = bytes.data();
        TypeTree back;
        ASSERT_TRUE(ReadTypeTree(back, &cursor, bytes.data() + bytes.size(), swap));
        // Reading moves the cursor just past the tree and leaves it on the extra byte, so a caller
        // can go on with what follows.
        EXPECT_EQ(bytes.data() + bytes.size() - 1, cursor);
        EXPECT_TRUE(IsStreamedBinaryCompatible(back, tree));
        // Offsets belong to a live object and are not stored.
        EXPECT_EQ(-1, back.FindChild("weight")->m_ByteOffset);
        EXPECT_EQ(tree.FindChild("weight")->m_Index, back.FindChild("weight")->m_Index);
    }
    std::vector<UInt8> little, big;
    WriteTypeTree(tree, little, false);
    WriteTypeTree(tree, big, true);
    // "Sample\0Base\0" then ByteSize -1, Index 0, IsArray 0, Version 3.
    EXPECT_EQ("53616d706c6500" "4261736500" "ffffffff" "00000000" "00000000" "03000000", Hex(std::vector<UInt8>(little.begin(), little.begin() + 28)));
    // The two names take 7 + 5 = 12 bytes and three ints follow, so the version is at bytes 24 to
    // 27. Swapped, its 3 is in the last byte.
    EXPECT_EQ("00000003", Hex(std::vector<UInt8>(big.begin() + 24, big.begin() + 28)));
}

TEST(TypeTree, BadBinaryFormIsRefused)
{
    Sample s;
    TypeTree tree = TypeTreeOf(s);
    std::vector<UInt8> bytes;
    WriteTypeTree(tree, bytes);

    // Every truncation fails cleanly.
    for (size_t length = 0; length < bytes.size(); length++)
    {
        std::vector<UInt8> cut(bytes.begin(), bytes.begin() + length);
        const UInt8* cursor = cut.data();
        TypeTree back;
        // A failed read must leave neither old content nor a half-built tree: one bare node
        // remains, this name is gone, and the cursor stays at the start.
        back.m_Name = "stale";
        EXPECT_FALSE(ReadTypeTree(back, &cursor, cut.data() + cut.size())) << length;
        EXPECT_EQ(cut.data(), cursor);
        EXPECT_EQ(1, back.CountNodes());
        EXPECT_EQ("", back.m_Name);
    }

    struct Case
    {
        const char* what;
        std::vector<UInt8> data;
    };
    // Builds one stored node by hand: type t, name n and six ints, the last of which is the number
    // of children. The ints are copied in the machine's own byte order.
    auto node = [](SInt32 childCount) {
        std::vector<UInt8> n = {'t', 0, 'n', 0};
        SInt32 ints[6] = {4, 0, 0, 1, 0, childCount};
        n.insert(n.end(), reinterpret_cast<UInt8*>(ints), reinterpret_cast<UInt8*>(ints) + sizeof(ints));
        return n;
    };
    std::vector<UInt8> deep;
    // Makes a chain of kMaxTypeTreeDepth + 2 nodes in which each has one child, except the last,
    // which has none. The data is complete, so the depth is the one reason to refuse it.
    for (int i = 0; i <= kMaxTypeTreeDepth + 1; i++)
    {
        std::vector<UInt8> n = node(i <= kMaxTypeTreeDepth ? 1 : 0);
        deep.insert(deep.end(), n.begin(), n.end());
    }
    const Case cases[] = {
        {"negative child count", node(-1)},
        {"child count beyond the data", node(0x7fffffff)},
        {"nesting too deep", deep},
    };
    for (const Case& c : cases)
    {
        const UInt8* cursor = c.data.data();
        TypeTree back;
        EXPECT_FALSE(ReadTypeTree(back, &cursor, c.data.data() + c.data.size())) << c.what;
    }
}

TEST(TypeTree, CompatibilityIgnoresSpellingsOfOneBasicType)
{
    Sample s;
    TypeTree own = TypeTreeOf(s);
    TypeTree stored = own;
    // The tree built from Sample says int here and UInt32 for clearFlags, so both fields now
    // differ in spelling but not in size or meaning.
    stored.FindChild("count")->m_Type = "SInt32";
    stored.FindChild("clearFlags")->m_Type = "unsigned int";
    EXPECT_TRUE(IsStreamedBinaryCompatible(stored, own));

    struct Change
    {
        const char* what;
        void (*apply)(TypeTree&);
    };
    const Change changes[] = {
        {"renamed field", [](TypeTree& t) { t.FindChild("weight")->m_Name = "mass"; }},
        {"other type", [](TypeTree& t) { t.FindChild("weight")->m_Type = "double"; }},
        {"other size", [](TypeTree& t) { t.FindChild("count")->m_ByteSize = 2; }},
        {"other version", [](TypeTree& t) { t.m_Version = 2; }},
        {"no alignment", [](TypeTree& t) { t.FindChild("enabled")->m_MetaFlag &= ~kAlignBytesFlag; }},
        {"missing field", [](TypeTree& t) { t.m_Children.pop_back(); }},
    };
    for (const Change& c : changes)
    {
        // Starts again from an unchanged tree, so each case differs in one respect and its message
        // names the cause.
        TypeTree changed = own;
        c.apply(changed);
        EXPECT_FALSE(IsStreamedBinaryCompatible(changed, own)) << c.what;
    }
}
}

namespace
{
// A script reference: its type name is only known per field.
struct ScriptRef
{
    SInt32 instanceID = 0;
    char typeName[128] = "PPtr<$Transform>";
    // Names no target type. The test expects the node to show the text of typeName instead, which
    // is passed to TransferPPtr for the single field.
    static const char* GetTypeString() { return "PPtr<$>"; }
    template<class TransferFunction>
    void Transfer(TransferFunction& transfer) { TransferPPtr(instanceID, typeName, transfer); }
};

TEST(TypeTreeTransfer, ReferenceNodeTakesTheNameGivenToTransferPPtr)
{
    ScriptRef ref;
    TypeTree tree;
    TypeTreeTransfer transfer(tree);
    transfer.Transfer(ref, "target", 0x800);
    // No BeginTransfer encloses the call, so the reference itself becomes the root of the tree.
    EXPECT_EQ("PPtr<$Transform>", tree.m_Type);
    EXPECT_EQ(8, tree.m_ByteSize);
    EXPECT_EQ("m_FileID", tree.m_Children.front().m_Name);
    // The 0x800 given to the reference is passed on to its ints, which add 0x1 of their own.
    EXPECT_EQ(0x801, tree.m_Children.back().m_MetaFlag);
}
}
