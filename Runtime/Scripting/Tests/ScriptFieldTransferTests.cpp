/*
 * Sends the fields of managed script instances through the archives: byte streams, clones,
 * reference remapping, type trees and whole scene files. Most tests attach a script to a game
 * object, fill it by calling managed methods, run one archive and compare the text its Describe
 * method returns, or the raw bytes, with a fixed expectation. Writing can itself change the
 * source, because missing records are created on the way. The scene tests share one map of local
 * IDs and one persistent manager, so WriteScene resets the map and the tests remove their memory
 * files.
 */
#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/GameCode/CloneObject.h"
#include "Runtime/GameCode/DestroyObject.h"
#include "Runtime/GameCode/GameObjectUtility.h"
#include "Runtime/Mono/MonoUtility.h"
#include "Runtime/Mono/ScriptingObjects.h"
#include "Runtime/Scripting/ScriptFieldTransfer.h"
#include "Runtime/Scripting/Tests/ScriptingTestSupport.h"
#include "Runtime/SerializedFile/CopySerialized.h"
#include "Runtime/SerializedFile/PersistentManager.h"
#include "Runtime/SerializedFile/SerializedFile.h"
#include "Runtime/Serialize/TransferFunctions/ReferenceRemapTransfer.h"
#include "Runtime/Serialize/TypeTree.h"
#include "Runtime/Utilities/File.h"
#include "Runtime/Utilities/Tests/LogCapture.h"

#include <cstdlib>
#include <cstring>
#include <map>

using Ordel::GameObject;

namespace
{
// Finds a method by name and argument count, so count must match the managed signature. A managed
// exception is caught in the out parameter and fails the test without ending it.
MonoObject* Call(MonoObject* instance, const char* method, void** arguments = nullptr, int count = 0)
{
    MonoMethod* found = mono_class_get_method_from_name(mono_object_get_class(instance), method, count);
    EXPECT_NE(nullptr, found) << method;
    MonoObject* exception = nullptr;
    MonoObject* result = mono_runtime_invoke(found, instance, arguments, &exception);
    if (exception != nullptr)
        ADD_FAILURE() << method << ": " << ScriptingStringToString(mono_object_to_string(exception, nullptr));
    return result;
}

// Describe returns a managed string, so the result of the generic call can be read as a
// MonoString.
std::string Describe(MonoBehaviour& behaviour)
{
    return ScriptingStringToString(reinterpret_cast<MonoString*>(Call(behaviour.GetInstance(), "Describe")));
}

// The header every behaviour writes before its script fields: game object
// reference, enabled byte with padding, script reference, empty name.
const size_t kHeaderBytes = 8 + 4 + 8 + 4;

// The process's peak resident memory so far (VmHWM), in bytes.
size_t PeakResidentBytes()
{
    std::string status;
    ReadStringFromFile(&status, "/proc/self/status");
    const size_t at = status.find("VmHWM:");
    // The number follows the six characters of the label and is in kilobytes: "VmHWM:   2048 kB"
    // gives 2097152. strtoull skips the blanks. If the label is absent the result is 0.
    return at == std::string::npos ? 0 : size_t(std::strtoull(status.c_str() + at + 6, nullptr, 10)) * 1024;
}

// Drops the header, so the remaining bytes can be compared with the script fields alone. The
// offset holds only while the name is empty, since a name would lengthen the header.
std::vector<UInt8> ScriptFieldBytes(MonoBehaviour& behaviour)
{
    std::vector<UInt8> bytes = WriteObjectBytes(behaviour);
    EXPECT_GE(bytes.size(), kHeaderBytes);
    return std::vector<UInt8>(bytes.begin() + kHeaderBytes, bytes.end());
}

// Builds the little-endian stream form: 3 becomes 3, 0, 0, 0. The cast to unsigned keeps the shift
// well defined for negative values.
std::vector<UInt8> Int32Bytes(std::initializer_list<int> values)
{
    std::vector<UInt8> bytes;
    for (int value : values)
        for (int i = 0; i < 4; ++i)
            bytes.push_back(UInt8(unsigned(value) >> (8 * i)));
    return bytes;
}
// What Fields.Describe gives for a copy of a filled instance: the
// serialized fields of Fill, defaults elsewhere.
std::string ExpectedCopy(int targetID, int transformID)
{
    // Only the two IDs vary. The second record was null in the source and arrives as 0//0, because
    // writing fills it in, while members that are not serialized, such as doubles and plain, stay
    // null in a copy.
    return
        "base=77\n"
        "i=42 f=1.5 d=2.25 s=h\xC3\xA9llo b=True by=200 be=B ie=Y\n"
        "v2=1,2 v3=3,4,5 v4=9 q=0.1,0.4\n"
        "r=1,4 bo=1,1\n"
        "m=1,2,3,4,5,12,16\n"
        "c=0.25,1 c32=1,4 lm=85\n"
        "hidden=9 notSerialized=0 skipped=0 long=0 char=0 own=0\n"
        "ints=[1,2,3] intList=[4,5,6] count=3\n"
        "bools=[True,False,True,True,False] bytes=[7,8,9] strings=[a,]\n"
        "points=1:3\n"
        "colors=1:8 doubles=null\n"
        "target=" + std::to_string(targetID) + "\n"
        "transforms=2:" + std::to_string(transformID) + ",null\n"
        "record=5/rec/7\n"
        "records=[6//0,0//0]\n"
        "recordArray=1:0/third/0\n"
        "plain=null\n"
        // A list of records that fail their checks is not even made.
        "plainList=null";
}

class ScriptFieldTest : public ScriptingTest
{
protected:
    MonoBehaviour* MakeFilled(GameObject*& host, GameObject*& target)
    {
        // The target is a separate game object outside the host's hierarchy; the plain clone test
        // relies on this to see its references left unchanged.
        target = &MakeGameObject("Target");
        host = &MakeGameObject("Host");
        MonoBehaviour* fields = AddScript(*host, "Fields");
        // Fill takes the game object first and its transform second, the same two references that
        // ExpectedCopy prints.
        void* arguments[] = {ObjectToScriptingObject(target), ObjectToScriptingObject(target->GetTransformPtr())};
        Call(fields->GetInstance(), "Fill", arguments, 2);
        return fields;
    }
};
} // namespace

TEST_F(ScriptFieldTest, EveryKindRoundTripsThroughTheArchives)
{
    GameObject* host;
    GameObject* target;
    MonoBehaviour* source = MakeFilled(host, target);
    // Taken before the write, which is compared with the source's state at the end of the test.
    const std::string before = Describe(*source);

    GameObject& other = MakeGameObject("Other");
    MonoBehaviour* copy = AddScript(other, "Fields");
    // Without the game-object reference: the copy stays on its own game object.
    std::vector<UInt8> bytes = WriteObjectBytes(*source, kIgnoreComponentGameObject);
    // Reading needs the same flag as writing; otherwise it would expect the 8 bytes of the game
    // object reference and take every later field from the wrong place.
    EXPECT_EQ(bytes.size(), ReadObjectBytes(*copy, bytes, kIgnoreComponentGameObject));

    const std::string expected = ExpectedCopy(target->GetInstanceID(), target->GetTransformPtr()->GetInstanceID());
    EXPECT_EQ(expected, Describe(*copy));
    // The write filled the null record entry and gave the source its defaults.
    EXPECT_NE(before, Describe(*source));
}

TEST_F(ScriptFieldTest, FieldsSurviveACloneWithReferencesIntoTheCloneRemapped)
{
    GameObject* host;
    GameObject* target;
    MakeFilled(host, target);
    GameObject* clone = CastToGameObject(CloneNamed(*host));
    ASSERT_NE(nullptr, clone);
    MonoBehaviour* cloned = clone->QueryComponent<MonoBehaviour>();
    ASSERT_NE(nullptr, cloned);
    // References to objects outside the cloned hierarchy stay as they were.
    EXPECT_EQ(ExpectedCopy(target->GetInstanceID(), target->GetTransformPtr()->GetInstanceID()), Describe(*cloned));
}

TEST_F(ScriptFieldTest, CloneRemapsReferencesIntoTheClonedHierarchy)
{
    GameObject& host = MakeGameObject("Host");
    MonoBehaviour* fields = AddScript(host, "Fields");
    // The behaviour refers to its own game object and transform.
    void* arguments[] = {ObjectToScriptingObject(&host), ObjectToScriptingObject(host.GetTransformPtr())};
    Call(fields->GetInstance(), "Fill", arguments, 2);
    GameObject* clone = CastToGameObject(CloneNamed(host));
    ASSERT_NE(nullptr, clone);
    MonoBehaviour* cloned = clone->QueryComponent<MonoBehaviour>();
    ASSERT_NE(nullptr, cloned);
    // The expected IDs are the clone's own. A reference left unmapped would still name the
    // original host and show its ID here.
    EXPECT_EQ(ExpectedCopy(clone->GetInstanceID(), clone->GetTransformPtr()->GetInstanceID()), Describe(*cloned));
}

namespace
{
// Records what the remap archive hands it and maps one ID to another.
class RecordingRemap : public GenerateIDFunctor
{
public:
    // With from and to both left at 0 this is the identity, since 0 maps to 0, so a functor that
    // only records needs no setup.
    SInt32 GenerateInstanceID(SInt32 oldInstanceID, TransferMetaFlags metaFlags) override
    {
        seen.push_back(std::make_pair(int(oldInstanceID), int(metaFlags)));
        return oldInstanceID == from ? to : oldInstanceID;
    }
    std::vector<std::pair<int, int>> seen;
    SInt32 from = 0;
    SInt32 to = 0;
};
} // namespace

TEST_F(ScriptFieldTest, RemapVisitsReferencesAndWritesBackOnlyWhenAsked)
{
    GameObject& host = MakeGameObject("Host");
    GameObject& target = MakeGameObject("Target");
    MonoBehaviour* fields = AddScript(host, "Fields");
    MonoObject* targetTwin = ObjectToScriptingObject(&target);
    // For a field of reference type, Mono takes the object pointer itself as the value, not its
    // address. Setting the field directly leaves the other references as the instance was created.
    mono_field_set_value(fields->GetInstance(), mono_class_get_field_from_name(TestClass("Fields"), "target"), targetTwin);

    RecordingRemap functor;
    ReferenceRemapTransfer remap;
    remap.SetGenerateIDFunctor(&functor);
    // The functor is still asked about each reference visited, but its answers are not stored.
    remap.SetReadPPtrs(false);
    fields->TransferRemap(remap);
    bool sawTarget = false;
    // A visit counts only if its flags share a bit with kScriptFieldMetaFlags, which shows that
    // the target was reached as a script field.
    for (const std::pair<int, int>& seen : functor.seen)
        if (seen.first == target.GetInstanceID())
            sawTarget = (seen.second & kScriptFieldMetaFlags) != 0;
    EXPECT_TRUE(sawTarget);
    // Without write-back nothing changes, but missing records are made.
    const std::string before = Describe(*fields);
    EXPECT_NE(std::string::npos, before.find("target=" + std::to_string(target.GetInstanceID())));
    EXPECT_NE(std::string::npos, before.find("record=0//0"));

    // With write-back the reference takes the functor's answer.
    GameObject& other = MakeGameObject("Other");
    // Only the target's ID is translated. All others come back unchanged, so the script reference
    // must still resolve to the same script after the write-back.
    functor.from = target.GetInstanceID();
    functor.to = other.GetInstanceID();
    remap.SetReadPPtrs(true);
    fields->TransferRemap(remap);
    EXPECT_EQ(ScriptFor("Fields"), fields->GetScript().Resolve());
    const std::string after = Describe(*fields);
    EXPECT_NE(std::string::npos, after.find("target=" + std::to_string(other.GetInstanceID()))) << after;
    // A null reference array is replaced by an empty one.
    EXPECT_NE(std::string::npos, after.find("transforms=[]")) << after;
}

// The remap walks only the fields that can hold references: it must still
// find every reference a script holds, wherever the script holds it, and
// pass over the private ones that are not stored.
TEST_F(ScriptFieldTest, RemapFindsEveryStoredReferenceAndOnlyThose)
{
    struct Case
    {
        const char* script;
        int held;
        std::vector<int> seen; // indexes into the held objects
    };
    // Hold receives seven objects, but number 2 must never be visited. The second script takes a
    // single object, which must be visited.
    const Case cases[] = {
        {"ReferenceHolder", 7, {0, 1, 3, 4, 5, 6}},
        {"PrivateReferenceHolder", 1, {0}},
    };
    for (const Case& c : cases)
    {
        GameObject& host = MakeGameObject("Host");
        MonoBehaviour* holder = AddScript(host, c.script);
        ASSERT_NE(nullptr, holder) << c.script;
        std::vector<int> ids;
        std::vector<void*> arguments;
        for (int i = 0; i < c.held; ++i)
        {
            GameObject& held = MakeGameObject("Held");
            // The seventh argument is a Transform and the others are game objects, so the ID
            // recorded for it is the transform's. With a single held object this case never
            // arises.
            Object* argument = i == 6 ? static_cast<Object*>(held.GetTransformPtr()) : &held;
            ids.push_back(argument->GetInstanceID());
            arguments.push_back(ObjectToScriptingObject(argument));
        }
        Call(holder->GetInstance(), "Hold", arguments.data(), int(arguments.size()));

        RecordingRemap functor;
        ReferenceRemapTransfer remap;
        remap.SetGenerateIDFunctor(&functor);
        remap.SetReadPPtrs(false);
        holder->TransferRemap(remap);
        std::vector<int> seen;
        // Keeps the order of the visits and drops IDs that were not held, such as the script's.
        // The whole lists are compared, so a reference visited twice or out of order fails as
        // well.
        for (const std::pair<int, int>& s : functor.seen)
            for (size_t i = 0; i < ids.size(); ++i)
                if (s.first == ids[i])
                    seen.push_back(int(i));
        EXPECT_EQ(c.seen, seen) << c.script;
    }
}

TEST_F(ScriptFieldTest, StreamLayoutOfBoolsStringsAndNullSequences)
{
    GameObject& host = MakeGameObject("Host");
    MonoBehaviour* holder = AddScript(host, "ShortEnumHolder");
    SetIntField(*holder, "before", 3);
    SetIntField(*holder, "after", 4);
    // Opened after the script is attached, so the two entries counted below come from the write
    // alone.
    LogCapture log;
    // before, (enum skipped), (enum array skipped), after.
    EXPECT_EQ(Int32Bytes({3, 4}), ScriptFieldBytes(*holder));
    EXPECT_TRUE(log.Contains("Unsupported enum type: e"));
    EXPECT_TRUE(log.Contains("Unsupported enum type: es"));
    const std::vector<LogEntry> entries = log.Entries();
    ASSERT_EQ(2u, entries.size());
    // The single enum and the enum array are reported from two different places, in field order.
    EXPECT_EQ("Runtime/Mono/MonoBehaviourSerialization", entries[0].file);
    EXPECT_EQ(464, entries[0].line);
    EXPECT_EQ("Runtime/Mono/MonoBehaviourSerialization_Array", entries[1].file);
    EXPECT_EQ(431, entries[1].line);
    EXPECT_EQ(0, entries[0].instanceID);

    // Every archive reports it again.
    log.Clear();
    TypeTree tree;
    GenerateTypeTree(*holder, tree);
    EXPECT_EQ(2u, log.Size());
}

TEST_F(ScriptFieldTest, PrivateFieldsNeedTheirAttribute)
{
    GameObject& host = MakeGameObject("Host");
    MonoBehaviour* holder = AddScript(host, "PrivateFields");
    SetIntField(*holder, "secret", 21);
    // The result must be exactly 21, 0, 0, 0. Any other private field that was written would make
    // the stream longer.
    EXPECT_EQ(Int32Bytes({21}), ScriptFieldBytes(*holder));
}

TEST_F(ScriptFieldTest, NestingStopsAtTheDepthLimitAndAtSelfContainingRecords)
{
    GameObject& host = MakeGameObject("Host");
    MonoBehaviour* fields = AddScript(host, "Fields");
    // The bytes are thrown away; the write is needed because it creates the missing nested
    // records, which the two managed methods then inspect.
    WriteObjectBytes(*fields);
    MonoObject* length = Call(fields->GetInstance(), "ChainLength");
    // The managed int comes back boxed, so it is unboxed before the comparison.
    EXPECT_EQ(8, *static_cast<int*>(mono_object_unbox(length)));
    EXPECT_TRUE(IsBoxedTrue(Call(fields->GetInstance(), "SelfContainingCut")));
}

TEST_F(ScriptFieldTest, TypeTreeDescribesTheScriptFields)
{
    GameObject* host;
    GameObject* target;
    MonoBehaviour* fields = MakeFilled(host, target);
    TypeTree tree;
    GenerateTypeTree(*fields, tree);
    EXPECT_EQ("MonoBehaviour", tree.m_Type);
    EXPECT_EQ("Base", tree.m_Name);
    // A path names nested nodes with dots; the elements of a sequence are found under
    // "Array.data".
    struct Case
    {
        const char* path;
        const char* type;
        int metaFlags; // -1: not checked
    };
    // Enums appear as their underlying type: be is a UInt8 and ie an int. The bool b is a UInt8
    // too but has 0x900 where be has 0x800, and so has the array of bools. References held in
    // script fields carry a $ before the class name, unlike m_Script.
    const Case cases[] = {
        {"m_Script", "PPtr<MonoScript>", -1},
        {"m_Name", "string", -1},
        {"baseValue", "int", 0x800},
        {"i", "int", 0x800},
        {"d", "double", 0x800},
        {"b", "UInt8", 0x900},
        {"be", "UInt8", 0x800},
        {"ie", "int", 0x800},
        {"v3", "Vector3f", 0x800},
        {"bo", "AABB", 0x800},
        {"m", "Matrix4x4f", 0x800},
        {"c32", "ColorRGBA", 0x800},
        {"lm", "BitField", 0x800},
        {"hidden", "int", 0x800},
        {"ints", "vector", 0x800},
        {"ints.Array.data", "int", -1},
        {"bools", "vector", 0x900},
        {"strings.Array.data", "string", -1},
        {"target", "PPtr<$GameObject>", 0x800},
        {"transforms.Array.data", "PPtr<$Transform>", -1},
        {"other", "PPtr<$Lifecycle>", 0x800},
        {"self", "PPtr<$Fields>", 0x800},
        {"record", "Record", 0x800},
        {"record.position", "Vector3f", -1},
        {"records", "Record", 0x800},
        {"records.Array.data", "Generic Mono", -1},
        {"records.Array.data.name", "string", -1},
    };
    for (const Case& c : cases)
    {
        const TypeTree* node = tree.FindChild(c.path);
        // Asserted, because the checks after it read through the node.
        ASSERT_NE(nullptr, node) << c.path;
        EXPECT_EQ(c.type, node->m_Type) << c.path;
        if (c.metaFlags != -1)
        {
            // Only the low twelve bits are compared, so higher flags may be set without failing
            // the test.
            EXPECT_EQ(c.metaFlags, node->m_MetaFlag & 0xFFF) << c.path;
        }
    }
    for (const char* absent : {"notSerialized", "readOnly", "shared", "constant", "skipped", "skippedLong",
                               "skippedChar", "ownStruct", "doubles", "plain", "m_Enabled.x"})
        EXPECT_EQ(nullptr, tree.FindChild(absent)) << absent;
    // Shows that m_Enabled itself exists, so the failed lookup of "m_Enabled.x" above means that a
    // path below a leaf gives null and not the leaf.
    EXPECT_NE(nullptr, tree.FindChild("m_Enabled"));
}

TEST_F(ScriptFieldTest, BoolAndStringArraysHaveTheirStreamForm)
{
    GameObject* host;
    GameObject* target;
    MonoBehaviour* fields = MakeFilled(host, target);
    std::vector<UInt8> bytes = WriteObjectBytes(*fields);
    // The count 5, then one byte per bool, then three zero bytes that bring 9 bytes up to 12.
    const UInt8 bools[] = {5, 0, 0, 0, 1, 0, 1, 1, 0, 0, 0, 0};
    // The count 2, then the length 1, the letter and three bytes of padding, then the length 0 of
    // the second string, which needs no padding.
    const UInt8 strings[] = {2, 0, 0, 0, 1, 0, 0, 0, 'a', 0, 0, 0, 0, 0, 0, 0};
    // Looks for the pattern at any offset, so the test does not depend on the header or on the
    // fields before it.
    auto contains = [&bytes](const UInt8* pattern, size_t size) {
        return std::search(bytes.begin(), bytes.end(), pattern, pattern + size) != bytes.end();
    };
    EXPECT_TRUE(contains(bools, sizeof(bools)));
    EXPECT_TRUE(contains(strings, sizeof(strings)));
}

TEST_F(ScriptFieldTest, ImplausibleElementCountIsRefusedWithoutAllocating)
{
    GameObject& host = MakeGameObject("Host");
    MonoBehaviour* holder = AddScript(host, "Fields");
    // One valid record serves as the base, and each round damages a single word of a fresh copy,
    // so the effects do not add up.
    std::vector<UInt8> bytes = WriteObjectBytes(*holder, kIgnoreComponentGameObject);
    // Every word after the header in turn becomes a huge count (or size):
    // reading stops cleanly without allocating for it. An allocation for
    // 2^31 elements, native or managed, would show in the process's peak
    // resident memory or in the managed heap, which both stay where they were.
    const size_t peakBefore = PeakResidentBytes();
    const int64_t heapBefore = mono_gc_get_heap_size();
    int refused = 0;
    // Starts at byte 16, because the flag leaves the 8-byte game object reference out of the
    // 24-byte header. The step of 4 keeps to whole words.
    for (size_t offset = kHeaderBytes - 8; offset + 4 <= bytes.size(); offset += 4)
    {
        std::vector<UInt8> corrupt = bytes;
        // Stored little-endian, these bytes are 0x7FFFFFFF, or 2147483647, the largest positive
        // signed 32-bit value, so a check for negative counts alone would not catch it.
        corrupt[offset] = 0xFF;
        corrupt[offset + 1] = 0xFF;
        corrupt[offset + 2] = 0xFF;
        corrupt[offset + 3] = 0x7F;
        GameObject& other = MakeGameObject("Other");
        MonoBehaviour* copy = AddScript(other, "Fields");
        const size_t read = ReadObjectBytes(*copy, corrupt, kIgnoreComponentGameObject);
        EXPECT_LE(read, corrupt.size()) << "at " << offset;
        // Reading less than the whole stream counts as refused. A damaged word that is plain data,
        // such as an int field, may still be read to the end, so not every offset has to be
        // refused.
        refused += read < corrupt.size() ? 1 : 0;
        // Destroyed in every round, so that leftover objects do not build up and blur the memory
        // comparison.
        DestroyObjectHighLevel(&other, true);
    }
    EXPECT_GT(refused, 0) << "some of the words are counts, and a count that large cannot be read";
    // The margin is 256 MB, far below the 2 GB that 2^31 elements of even one byte would take, and
    // wide enough for the ordinary growth of the loop.
    EXPECT_LT(PeakResidentBytes(), peakBefore + (size_t(256) << 20));
    EXPECT_LT(mono_gc_get_heap_size(), heapBefore + (int64_t(256) << 20));
}

namespace
{
// References written into a file name objects by (file 0, local ID).
std::map<int, SInt32>& LocalIDs()
{
    // Shared by WriteScene, which fills it, and ToLocal, which reads it. The contents stay until
    // the next WriteScene clears them.
    static std::map<int, SInt32> ids;
    return ids;
}

// An object that is not part of the scene gets local ID 0, and real ones start at 1. The count
// test comes first because operator[] would insert a missing key.
void ToLocal(SInt32 instanceID, LocalSerializedObjectIdentifier& local)
{
    local.localSerializedFileIndex = 0;
    local.localIdentifierInFile = LocalIDs().count(instanceID) ? LocalIDs()[instanceID] : 0;
}

// Answers 0 for every identifier. WriteScene only writes, and this function completes the pair
// that the conversion is built from.
void ToInstance(const LocalSerializedObjectIdentifier&, SInt32& instanceID)
{
    instanceID = 0;
}

// Player data carries no type trees: script behaviours of different scripts
// share class 114, so one stored tree could not describe them all.
std::vector<UInt8> WriteScene(std::vector<Object*> objects, bool typeTrees)
{
    LocalIDs().clear();
    // All IDs are assigned before the first object is written, because an early object may refer
    // to a later one, as the target game object does to its transform.
    for (size_t i = 0; i < objects.size(); ++i)
        LocalIDs()[objects[i]->GetInstanceID()] = SInt32(i + 1);
    // Has to be alive while the writer runs, since the references are turned into local IDs
    // through it.
    ScopedLocalIdentifierConversion conversion(&ToInstance, &ToLocal);
    SerializedFileWriter writer;
    writer.SetTypeTreesEnabled(typeTrees);
    // Must number the objects as the map above does, or references would point at the wrong
    // records.
    for (size_t i = 0; i < objects.size(); ++i)
        writer.AddObject(SInt32(i + 1), *objects[i]);
    return writer.Write();
}

class SceneFileTest : public ScriptFieldTest
{
protected:
    void SetUp() override
    {
        ScriptFieldTest::SetUp();
        // The manager is created once and kept for later tests, which is why each test removes the
        // memory file it added.
        if (GetPersistentManagerPtr() == nullptr)
            InitPersistentManager(SCRIPTING_TEST_DATA);
    }
};
} // namespace

TEST_F(SceneFileTest, SceneWithScriptBehavioursLoadsAndRuns)
{
    GameObject* host;
    GameObject* target;
    MonoBehaviour* source = MakeFilled(host, target);
    MonoBehaviour* lifecycle = AddScript(*host, "Lifecycle");
    // The label marks this behaviour's lines in the script log, so they can be recognised after
    // loading.
    SetStringField(*lifecycle, "label", "loaded");
    MonoScript* fieldsScript = ScriptFor("Fields");
    MonoScript* lifecycleScript = ScriptFor("Lifecycle");
    // The order fixes the positions used below: ids[2] is the target, ids[3] its transform and
    // ids[6] the behaviour with the fields.
    std::vector<UInt8> file = WriteScene({fieldsScript, lifecycleScript, target, target->GetTransformPtr(), host,
                                          host->GetTransformPtr(), source, lifecycle},
                                         false);
    // The originals go before the load, so the behaviour and the references checked later can only
    // come from the file.
    DestroyObjectHighLevel(host, true);
    DestroyObjectHighLevel(target, true);
    // Removes what the originals logged, so the drain after the frame holds only lines from the
    // loaded behaviours.
    DrainScriptLog();

    GetPersistentManager().AddMemoryFile("scene.assets", file);
    std::vector<int> ids;
    LogCapture log;
    ASSERT_TRUE(GetPersistentManager().LoadFileCompletely("scene.assets", &ids));
    ASSERT_EQ(8u, ids.size());
    // Loading has to be silent: any captured message becomes a failure that shows its text.
    for (const std::string& message : log.Messages())
        ADD_FAILURE() << message;
    MonoBehaviour* loaded = dynamic_pptr_cast<MonoBehaviour>(Object::FindLoadedObject(ids[6]));
    ASSERT_NE(nullptr, loaded);
    ASSERT_NE(nullptr, loaded->GetInstance());
    // The same fields, with references to the loaded target.
    const std::string expected = ExpectedCopy(ids[2], ids[3]);
    EXPECT_EQ(expected, Describe(*loaded));

    // Loaded behaviours wake through the delayed calls of the first frame.
    RunFrames(1);
    const std::string ran = DrainScriptLog();
    // Start must come directly before Update within the one frame. A search is used, so other
    // lines in the log do no harm.
    EXPECT_NE(std::string::npos, ran.find("loaded:Start|loaded:Update")) << ran;
    GetPersistentManager().RemoveMemoryFile("scene.assets");
}

TEST_F(SceneFileTest, ChangedLayoutGivesTheScriptMismatchMessage)
{
    GameObject& host = MakeGameObject("Host");
    MonoBehaviour* v2 = AddScript(host, "LayoutV2");
    MonoScript* script = ScriptFor("LayoutV2");
    std::vector<UInt8> file = WriteScene({script, &host, host.GetTransformPtr(), v2}, false);
    DestroyObjectHighLevel(&host, true);

    // The file's script record now names the class with one field less.
    const std::string from = "LayoutV2";
    // Replaces the last character of each match, at index 7, so "LayoutV2" becomes "LayoutV1". The
    // length stays the same, and no offset or size in the file has to change.
    for (size_t i = 0; i + from.size() <= file.size(); ++i)
        if (std::memcmp(&file[i], from.data(), from.size()) == 0)
            file[i + 7] = '1';
    GetPersistentManager().AddMemoryFile("changed.assets", file);
    LogCapture log;
    std::vector<int> ids;
    ASSERT_TRUE(GetPersistentManager().LoadFileCompletely("changed.assets", &ids));
    bool found = false;
    // Matches the start of the message only, so more text may follow. With the 24-byte header, 32
    // bytes hold two 4-byte fields and 28 hold one: the class now named reads one field less than
    // the file stores.
    for (const std::string& message : log.Messages())
        found |= message.find("A script behaviour has a different serialization layout when loading. (Read 28 bytes but expected 32 bytes)") == 0;
    EXPECT_TRUE(found);
    GetPersistentManager().RemoveMemoryFile("changed.assets");
}
