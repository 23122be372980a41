/*
 * Runs small descriptions through parsing, the type table, resolving and the writers, then
 * searches the generated text for expected fragments. Generate parses a fixed set of type lines as
 * the first file, so the description under test is files[1] and its own lines count from 1.
 * Refusal takes the same path for descriptions that must fail and hands back the error text. The
 * registration test runs the steps itself because it needs two description files of its own.
 */
#include "Tools/BindingsGenerator/BindingsDescription.h"

#include <gtest/gtest.h>

using namespace bindings;

namespace
{
// One struct, one object and one enum, so tests can reach the by-reference, receiver and
// plain-number paths. Space has no receiver, which one of the mistake cases relies on.
const char* const kTypes = "type struct Vector3 Vector3f Runtime/Math/Vector3.h\n"
                           "type object Transform Transform Runtime/BaseClasses/Transform.h\n"
                           "type enum Space\n";

// Keeps the resolved descriptions beside the three texts, so a test can also look at the calls
// themselves.
struct Generated
{
    Descriptions descriptions;
    std::string native;
    std::string managed;
    std::string registration;
};

Generated Generate(const std::string& description)
{
    Generated out;
    ParseDescription("Types.bindings", kTypes, out.descriptions);
    ParseDescription("Test.bindings", description, out.descriptions);
    // The table takes its declarations when it is constructed, so both files have to be parsed
    // before this line.
    TypeTable types(out.descriptions);
    ResolveDescriptions(out.descriptions, types);
    out.native = WriteNativeSource(out.descriptions.files[1], types, "Test.cpp");
    out.managed = WriteManagedSource(out.descriptions.files[1], types);
    out.registration = WriteRegistrationSource(out.descriptions);
    return out;
}

// The error text of a description that must be refused.
std::string Refusal(const std::string& description)
{
    try
    {
        Generate(description);
    }
    catch (const DescriptionError& error)
    {
        return error.what();
    }
    // No expected message contains this word, so a description that wrongly passes fails its check
    // and shows up in the test output.
    return "accepted";
}

bool Contains(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}
} // namespace

TEST(BindingsGenerator, ValueTypePropertyGoesThroughALocalValue)
{
    Generated g = Generate("class Transform\n"
                           "public Vector3 position { get; } => self.GetPosition()\n"
                           "public Vector3 position { set; } => self.SetPosition(value)\n");
    // The first call is the get line; its name comes from the resolved signature, not from the
    // property name alone.
    const CallDescription& getter = g.descriptions.files[1].classes[0].calls[0];
    EXPECT_EQ("OrdelEngine.Transform::INTERNAL_get_position", InternalCallName(g.descriptions.files[1].classes[0], getter));
    // Converted arguments arrive with a trailing underscore, which leaves the plain name free for
    // the local that the body uses.
    EXPECT_TRUE(Contains(g.native, "void OrdelEngine_Transform_INTERNAL_get_position(MonoObject* self_, Vector3f* value_)"));
    EXPECT_TRUE(Contains(g.native, "Transform& self = ScriptingReceiver<Transform>(self_);"));
    EXPECT_TRUE(Contains(g.native, "*value_ = self.GetPosition();"));
    // The setter's body sees value as a reference to the struct behind the pointer, so the
    // description can write it like an ordinary value.
    EXPECT_TRUE(Contains(g.native, "[[maybe_unused]] const Vector3f& value = *value_;"));
    EXPECT_TRUE(Contains(g.native, "#include \"Runtime/Math/Vector3.h\""));
    // One property with both accessors, and the two private externs.
    EXPECT_TRUE(Contains(g.managed, "public Vector3 position\n        {\n            get { Vector3 value; INTERNAL_get_position(out value); return value; }\n"
                                    "            set { INTERNAL_set_position(ref value); }"));
    EXPECT_TRUE(Contains(g.managed, "private extern void INTERNAL_get_position(out Vector3 value);"));
    EXPECT_TRUE(Contains(g.managed, "private extern void INTERNAL_set_position(ref Vector3 value);"));
    EXPECT_TRUE(Contains(g.managed, "partial class Transform"));
}

TEST(BindingsGenerator, MethodWithValueTypesIsAStaticCallWithTheReceiverFirst)
{
    Generated g = Generate("class Transform\n"
                           "public Vector3 TransformPoint(Vector3 position) => self.TransformPoint(position)\n"
                           "public static Vector3 Scale(Vector3 value, float by) => value * by\n");
    // The instance method turns static: the receiver comes first, the struct argument goes by ref
    // and the result comes last as out.
    EXPECT_TRUE(Contains(g.managed, "private static extern void INTERNAL_CALL_TransformPoint(Transform self, ref Vector3 position, out Vector3 value);"));
    EXPECT_TRUE(Contains(g.managed, "Vector3 value;\n            INTERNAL_CALL_TransformPoint(this, ref position, out value);\n            return value;"));
    // A parameter called value leaves the result another name.
    EXPECT_TRUE(Contains(g.managed, "INTERNAL_CALL_Scale(ref Vector3 value, float by, out Vector3 result);"));
    EXPECT_TRUE(Contains(g.native, "void OrdelEngine_Transform_INTERNAL_CALL_TransformPoint(MonoObject* self_, const Vector3f* position_, Vector3f* value_)"));
    // The renamed result is used on the native side too, while value still means the caller's
    // argument.
    EXPECT_TRUE(Contains(g.native, "*result_ = value * by;"));
}

TEST(BindingsGenerator, ArgumentsAndResultsAreConverted)
{
    // The three calls cover a body given as a function name, an extern property with an object
    // result, and a string result.
    Generated g = Generate("class Transform\n"
                           "[Unchecked] public bool IsNamed([NotNull] string name, Transform other, Space space) = IsNamed\n"
                           "public extern Transform parent { get; } => self.GetParent()\n"
                           "public string name { get; } => self.GetName()\n");
    // The required argument is checked before the receiver is looked at.
    const size_t check = g.native.find("if (name_ == NULL)");
    ASSERT_NE(std::string::npos, check);
    // [Unchecked] gives the receiver the same wrapper as any other object argument, where the
    // property test above expects ScriptingReceiver.
    EXPECT_LT(check, g.native.find("const ScriptingObjectArg<Transform> self(self_);"));
    EXPECT_TRUE(Contains(g.native, "const ScriptingStringArg name(name_);"));
    EXPECT_TRUE(Contains(g.native, "const ScriptingObjectArg<Transform> other(other_);"));
    // A body written as = IsNamed is called with the receiver first and then the arguments in
    // order. The bool result becomes 1 or 0 because the function returns MonoBoolean.
    EXPECT_TRUE(Contains(g.native, "return (IsNamed(self, name, other, space)) ? 1 : 0;"));
    EXPECT_TRUE(Contains(g.native, "MonoBoolean OrdelEngine_Transform_IsNamed(MonoObject* self_, MonoString* name_, MonoObject* other_, int space)"));
    EXPECT_TRUE(Contains(g.native, "return ScriptingObjectResult(self.GetParent()).managed;"));
    EXPECT_TRUE(Contains(g.native, "return ScriptingStringResult(self.GetName()).managed;"));
    // No value type is involved, so the public method is itself the extern and needs no private
    // INTERNAL_CALL_ partner.
    EXPECT_TRUE(Contains(g.managed, "public extern bool IsNamed(string name, Transform other, Space space);"));
}

TEST(BindingsGenerator, BlocksSpanLinesAndPointBackAtTheDescription)
{
    Generated g = Generate("class Transform\n"
                           "\n"
                           "public int Count(string text) {\n"
                           "    const char* brace = \"}\"; // }\n"
                           "    return int(text.Str().size());\n"
                           "}\n"
                           "public static void Noop() { }\n");
    EXPECT_TRUE(Contains(g.native, "#line 3 \"Test.bindings\"\n    const auto body = [&]() -> int {\n    const char* brace = \"}\"; // }\n"));
    EXPECT_TRUE(Contains(g.native, "return body();"));
    EXPECT_TRUE(Contains(g.native, "#line 7 \"Test.bindings\"\n    { }\n"));
    // A block closed too early or too late would change this count.
    EXPECT_EQ(2u, g.descriptions.files[1].classes[0].calls.size());
}

TEST(BindingsGenerator, ClassesRegisterByNameWithoutRegardToCase)
{
    Descriptions descriptions;
    // All calls are static, so these classes need no type lines.
    ParseDescription("A.bindings",
                     "class Texture2D\npublic static int b { get; } => 1\n"
                     "class iPhone\npublic static int c { get; } => 1\n",
                     descriptions);
    ParseDescription("B.bindings", "class Texture\npublic static int a { get; } => 1\npublic static int z { get; } => 2\n", descriptions);
    TypeTable types(descriptions);
    ResolveDescriptions(descriptions, types);
    std::string text = WriteRegistrationSource(descriptions);
    // The number is the class's call count. Ignoring case, the order is iphone, texture,
    // texture2d; a plain byte comparison would put iPhone last, since a lowercase i sorts after T.
    // Texture comes from the second file yet lands between the two classes of the first.
    const size_t iphone = text.find("{kExportCalls_OrdelEngine_iPhone, 1}");
    const size_t texture = text.find("{kExportCalls_OrdelEngine_Texture, 2}");
    const size_t texture2D = text.find("{kExportCalls_OrdelEngine_Texture2D, 1}");
    ASSERT_NE(std::string::npos, iphone);
    EXPECT_LT(iphone, texture);
    EXPECT_LT(texture, texture2D);
}

// Covers errors from the parser and from the resolver, which share the file:line: prefix. Each
// expected message is only the beginning of the text, and a clash between two lines is reported at
// the later one.
TEST(BindingsGenerator, MistakesAreReportedWithFileAndLine)
{
    struct Case
    {
        const char* description;
        const char* message;
    };
    const Case cases[] = {
        {"class Transform\npublic Vector9 p { get; } => 1\n", "Test.bindings:2: unknown type Vector9"},
        {"public static int a { get; } => 1\n", "Test.bindings:1: a call must follow a class line"},
        {"class Transform\npublic static int a { get; }\n", "Test.bindings:2: a call needs a body"},
        {"class Transform\npublic static int A() => 1\npublic static int A() => 2\n", "Test.bindings:3: the call OrdelEngine.Transform::A is described twice"},
        {"class Space\npublic int Value() => 1\n", "Test.bindings:2: Space has instance calls but no object or handle type"},
        {"class Transform\npublic static extern Vector3 Get() => Vector3f()\n", "Test.bindings:2: an extern gives a value type back through an out parameter"},
        {"class Transform\npublic static void F([NotNull] int a) { }\n", "Test.bindings:2: [NotNull] is for reference parameters"},
        {"class Transform\npublic void F() {\n  return;\n", "Test.bindings:2: the block has no closing brace"},
        {"class Transform\n[Fast] public void F() { }\n", "Test.bindings:2: unknown attribute [Fast]"},
        {"class Transform\npublic int p { get; } => 1\nprivate int p { set; } => 1\n", "Test.bindings:3: the get and set lines of p differ"},
        {"class Transform\nclass Transform\n", "Test.bindings:2: OrdelEngine.Transform is described already"},
    };
    for (const Case& c : cases)
        EXPECT_TRUE(Contains(Refusal(c.description), c.message)) << c.description << "\n-> " << Refusal(c.description);
}
