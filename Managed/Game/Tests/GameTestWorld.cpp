/*
 * Starts one player for the test program and gives tests short calls to drive it and read it back.
 * The registered environment sets up the user folder, then starts the player before the first
 * test. A script call packs C++ values into managed arguments, and its result is then unpacked
 * from a boxed value or string. Touches reach the shell as text commands, and the log helpers
 * count captured entries by mode bits and substring.
 */
#include "Managed/Game/Tests/GameTestWorld.h"

#include "PlatformDependent/iPhonePlayer/Tests/TempFolder.h"
#include "Runtime/Mono/MonoIncludes.h"
#include "Runtime/Mono/MonoUtility.h"
#include "Runtime/Utilities/Tests/LogCapture.h"
#include "Tests/World/ScriptingRuntimeTestSupport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <vector>

namespace GameWorld
{
namespace
{
std::string gUserFolder;

class Environment : public ::testing::Environment
{
public:
    explicit Environment(const std::string& dataFolder) : m_DataFolder(dataFolder) {}

    void SetUp() override
    {
        ASSERT_FALSE(m_Folder.Path().empty());
        gUserFolder = m_Folder.Path();
        // Set before Start so that the variable is already there when the player starts; the last
        // argument replaces a value inherited from the calling process.
        setenv("ORDEL_USER_FOLDER", gUserFolder.c_str(), 1);
        ASSERT_TRUE(WidgetWorld::Start(m_DataFolder));
    }

private:
    std::string m_DataFolder;
    TempFolder m_Folder;
};
} // namespace

// GoogleTest takes ownership of the environment and deletes it. Call this before RUN_ALL_TESTS.
void AddEnvironment(const std::string& dataFolder)
{
    ::testing::AddGlobalTestEnvironment(new Environment(dataFolder));
}

const std::string& UserFolder()
{
    return gUserFolder;
}

MonoObject* Call(const char* className, const char* method, std::initializer_list<Arg> arguments)
{
    // The pointers pushed below point into these copies, so the vector must not grow or go away
    // before RunTestCase returns.
    std::vector<Arg> held(arguments);
    std::vector<void*> pointers;
    for (Arg& arg : held)
    {
        switch (arg.kind)
        {
        case Arg::kInt:
            pointers.push_back(&arg.i);
            break;
        case Arg::kFloat:
            pointers.push_back(&arg.f);
            break;
        case Arg::kBool:
            pointers.push_back(&arg.b);
            break;
        case Arg::kText:
            // Mono takes value types by address but a string as the object itself. A null C string
            // is passed as a managed null, distinct from an empty string.
            pointers.push_back(arg.isNull ? nullptr : mono_string_new_len(mono_domain_get(), arg.text.data(), arg.text.size()));
            break;
        }
    }
    return RunTestCase(TestGameClass(className), method, pointers.empty() ? nullptr : pointers.data(), int(held.size()));
}

std::string Text(MonoObject* result)
{
    return result != nullptr ? ScriptingStringToString(reinterpret_cast<MonoString*>(result)) : std::string();
}

bool Bool(MonoObject* result)
{
    return result != nullptr && *static_cast<MonoBoolean*>(mono_object_unbox(result)) != 0;
}

int Int(MonoObject* result)
{
    // A null result reads as -1, just like a method that really returned -1.
    return result != nullptr ? *static_cast<int*>(mono_object_unbox(result)) : -1;
}

float Float(MonoObject* result)
{
    return result != nullptr ? *static_cast<float*>(mono_object_unbox(result)) : -1.0f;
}

std::string ScriptLog()
{
    return DrainTestGameLog();
}

int ErrorLines(const LogCapture& log, const std::string& part)
{
    int count = 0;
    for (const LogEntry& entry : log.Entries())
        if ((entry.mode & (kError | kScriptingError | kScriptingException)) != 0 &&
            entry.message.find(part) != std::string::npos)
            ++count;
    return count;
}

int WarningLines(const LogCapture& log, const std::string& part)
{
    int count = 0;
    for (const LogEntry& entry : log.Entries())
        if ((entry.mode & (kScriptingWarning | kAssetImportWarning)) != 0 && entry.message.find(part) != std::string::npos)
            ++count;
    return count;
}

std::string LogText(const LogCapture& log)
{
    std::string text;
    for (const std::string& line : log.Messages())
        text += line + "\n";
    return text;
}

bool Logged(const LogCapture& log, const std::string& part)
{
    return LinesWith(log, part) > 0;
}

int LinesWith(const LogCapture& log, const std::string& part)
{
    int count = 0;
    for (const LogEntry& entry : log.Entries())
        if (entry.message.find(part) != std::string::npos)
            ++count;
    return count;
}

// The condition is tested before each frame and once more after the loop, so one that already
// holds runs no frame but is evaluated twice.
bool FramesUntil(const std::function<bool()>& condition, int most)
{
    for (int i = 0; i < most && !condition(); ++i)
    {
        Frames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return condition();
}

void LoadLevel(const std::string& name)
{
    Call("SaveCases", "LoadLevel", {name});
    Frames(2);
}

Point PointOf(const std::string& objectName)
{
    // The shell's screen is 320 x 480 points; the engine's screen is in pixels from the bottom left.
    const std::string at = Text(Call("WorldCases", "ScreenOf", {objectName}));
    float x = 0.0f, y = 0.0f;
    // ASSERT macros cannot be used in a function that returns a value, so a missing object records
    // a failure and the code goes on.
    EXPECT_EQ(2, std::sscanf(at.c_str(), "%f %f", &x, &y)) << "no \"" << objectName << "\" in the level";
    int width = 0, height = 0;
    std::sscanf(Text(Call("WorldCases", "ScreenSize")).c_str(), "%d %d", &width, &height);
    const float scale = width > 0 ? width / 320.0f : 1.0f;
    // On a 640 x 960 screen the scale is 2: pixel (320, 240) gives x = 160 and y = (960 - 240) / 2
    // = 360. Adding 0.5 before the cast rounds to the nearest point.
    return Point{int(x / scale + 0.5f), int((height - y) / scale + 0.5f)};
}

void Down(int finger, int x, int y)
{
    WidgetWorld::Input("down " + std::to_string(finger) + " " + std::to_string(x) + " " + std::to_string(y));
}

void Move(int finger, int x, int y)
{
    WidgetWorld::Input("move " + std::to_string(finger) + " " + std::to_string(x) + " " + std::to_string(y));
}

void Up(int finger, int x, int y)
{
    WidgetWorld::Input("up " + std::to_string(finger) + " " + std::to_string(x) + " " + std::to_string(y));
}
} // namespace GameWorld
