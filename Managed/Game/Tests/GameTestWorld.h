#pragma once

// The game's test world: the player started in-process on a game data folder
// (WidgetWorld: headless, the clock under the test's control, input through
// the shell), with a user folder of the process's own, and the test game's
// scripts (namespace OrdelTests) called by class and method name. Tests of
// the game's behaviours drive them with synthetic touches at fixed frame
// times and read back the scripts' log (OrdelTests.Log), the engine's log and
// managed state. One world per test program: the managed runtime starts once.

#include "Managed/Game/Tests/WidgetTestWorld.h"

#include <functional>
#include <initializer_list>
#include <string>

typedef struct _MonoObject MonoObject;
class LogCapture;

namespace GameWorld
{
// Registers the world with GoogleTest: started before the first test on
// `dataFolder`, with ORDEL_USER_FOLDER set to a fresh folder.
void AddEnvironment(const std::string& dataFolder);
// The user folder the player keeps its preferences and saves in.
const std::string& UserFolder();

// An argument of a script call.
struct Arg
{
    enum Kind
    {
        kInt,
        kFloat,
        kBool,
        kText
    };
    Arg(int value) : kind(kInt), i(value) {}
    Arg(float value) : kind(kFloat), f(value) {}
    Arg(double value) : kind(kFloat), f(float(value)) {}
    Arg(bool value) : kind(kBool), b(value) {}
    Arg(const char* value) : kind(kText), text(value != nullptr ? value : ""), isNull(value == nullptr) {}
    Arg(const std::string& value) : kind(kText), text(value) {}

    Kind kind;
    int i = 0;
    float f = 0.0f;
    unsigned char b = 0;
    std::string text;
    bool isNull = false;
};

// Runs the static method of OrdelTests.<className> (a thrown exception fails
// the test); its result, null for none.
MonoObject* Call(const char* className, const char* method, std::initializer_list<Arg> arguments = {});
std::string Text(MonoObject* result);
bool Bool(MonoObject* result);
int Int(MonoObject* result);
float Float(MonoObject* result);

// The test scripts' log since the last call, joined by "|".
std::string ScriptLog();

// Error lines (the engine's, the scripts' and exceptions) the log caught
// that hold `part` (every error line for an empty part).
int ErrorLines(const LogCapture& log, const std::string& part = std::string());
// Warning lines (the engine's and the scripts') that hold `part`.
int WarningLines(const LogCapture& log, const std::string& part = std::string());
// Every line the log caught, one a line, for a failure's message.
std::string LogText(const LogCapture& log);
// Whether any line the log caught holds `part`.
bool Logged(const LogCapture& log, const std::string& part);
// How many lines the log caught hold `part`.
int LinesWith(const LogCapture& log, const std::string& part);

// Loads the level by name and runs the frames that bring it in.
void LoadLevel(const std::string& name);

inline void Frames(int count, double step = 1.0 / 60.0)
{
    WidgetWorld::Frames(count, step);
}

// Frames (a millisecond of the machine's apart, for threads that work on
// the machine's clock) until the condition holds or `most` frames ran;
// whether it held.
bool FramesUntil(const std::function<bool()>& condition, int most = 2000);

// The point (from the top left) where the main camera sees the object's
// collider centre (or its position); a test fails when it is not in the level.
struct Point
{
    int x, y;
};
Point PointOf(const std::string& objectName);

// Touches in points from the top left, delivered before the next frame.
void Down(int finger, int x, int y);
void Move(int finger, int x, int y);
void Up(int finger, int x, int y);
inline void Down(int finger, Point p) { Down(finger, p.x, p.y); }
inline void Move(int finger, Point p) { Move(finger, p.x, p.y); }
inline void Up(int finger, Point p) { Up(finger, p.x, p.y); }
} // namespace GameWorld
