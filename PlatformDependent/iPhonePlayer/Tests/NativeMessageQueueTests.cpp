// The native-to-script message queue: arguments as script values, and the
// drain's messages for missing objects and receivers.

#include "PlatformDependent/iPhonePlayer/NativeMessageQueue.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/GameCode/DestroyObject.h"
#include "Runtime/GameCode/GameObjectUtility.h"
#include "Runtime/Mono/MonoRuntime.h"
#include "Runtime/Mono/MonoUtility.h"

#include <gtest/gtest.h>

namespace
{
class NativeMessageQueueTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        if (!IsScriptingRuntimeRunning())
        {
            ASSERT_TRUE(InitializeScriptingRuntime({testing::TempDir()}, testing::TempDir()));
        }
        if (Object::ClassIDToRTTI(ClassID(GameObject)) == nullptr)
        {
            RegisterAllClasses();
            InitializeAllClasses();
        }
    }
};

TEST_F(NativeMessageQueueTest, ArgumentsBecomeScriptValues)
{
    MonoObject* value = ConvertMessageArgument(MessageArgument::Int(42));
    ASSERT_NE(nullptr, value);
    EXPECT_EQ(mono_get_int32_class(), mono_object_get_class(value));
    EXPECT_EQ(42, *static_cast<int32_t*>(mono_object_unbox(value)));

    value = ConvertMessageArgument(MessageArgument::Float(1.5f));
    ASSERT_NE(nullptr, value);
    EXPECT_EQ(1.5f, *static_cast<float*>(mono_object_unbox(value)));

    value = ConvertMessageArgument(MessageArgument::String("tap"));
    EXPECT_EQ("tap", ScriptingStringToString(reinterpret_cast<MonoString*>(value)));

    MessageArgument none;
    EXPECT_EQ(nullptr, ConvertMessageArgument(none));
    none.kind = 9;
    EXPECT_EQ(nullptr, ConvertMessageArgument(none));
}

TEST_F(NativeMessageQueueTest, NestingDeeperThanTenLevelsIsCutOff)
{
    // Eleven arrays, the innermost holding an integer.
    MessageArgument argument = MessageArgument::Int(7);
    for (int i = 0; i < 11; ++i)
        argument = MessageArgument::Array({argument});
    MonoObject* level = ConvertMessageArgument(argument);
    int depth = 0;
    while (level != nullptr && mono_object_get_class(level) != mono_get_int32_class())
    {
        MonoArray* array = reinterpret_cast<MonoArray*>(level);
        ASSERT_EQ(1, GetScriptingArrayLength(array));
        level = mono_array_get(array, MonoObject*, 0);
        ++depth;
    }
    EXPECT_EQ(10, depth);
    EXPECT_EQ(nullptr, level);
}

TEST_F(NativeMessageQueueTest, DrainReportsMissingObjectsAndReceiversThenEmpties)
{
    Ordel::GameObject& cube = CreateGameObject("Cube");
    Ordel::GameObject& hidden = CreateGameObject("Hidden", false);
    NativeMessageQueue queue;
    AppendNativeMessage(queue, "Nowhere", "OnTap", MessageArgument());
    AppendNativeMessage(queue, "Cube", "OnTap", MessageArgument::Int(1));
    AppendNativeMessage(queue, "Hidden", "OnTap", MessageArgument());
    AppendNativeMessage(queue, "Cube", "Missing", MessageArgument());

    static std::vector<std::string> received;
    received.clear();
    SetScriptMessageSender([](Ordel::GameObject& gameObject, const char* method, MonoObject*) {
        received.push_back(std::string(gameObject.GetName()) + "." + method);
        return std::string(method) != "Missing";
    });
    testing::internal::CaptureStdout();
    DeliverQueuedMessages(queue);
    const std::string printed = testing::internal::GetCapturedStdout();
    SetScriptMessageSender(nullptr);

    EXPECT_EQ((std::vector<std::string>{"Cube.OnTap", "Cube.Missing"}), received);
    EXPECT_NE(std::string::npos, printed.find("SendMessage: object Cube does not have receiver for function Missing!\n"));
    EXPECT_NE(std::string::npos, printed.find("SendMessage: object Nowhere not found!\n"));
    // The path search skips inactive game objects, so an inactive target is not found.
    EXPECT_NE(std::string::npos, printed.find("SendMessage: object Hidden not found!\n"));
    EXPECT_TRUE(queue.entries.empty());

    testing::internal::CaptureStdout();
    DeliverQueuedMessages(queue);
    EXPECT_EQ("", testing::internal::GetCapturedStdout());
    DestroyObjectHighLevel(&cube);
    DestroyObjectHighLevel(&hidden);
}
} // namespace
