#pragma once

// Messages from native code that may not call scripts directly (platform
// callbacks, plug-ins, other threads). Each one names a game object by path,
// a script method and a single argument; the player loop sends them on the
// main thread once a frame, the way SendMessage does from scripts.

#include "Runtime/Mono/MonoIncludes.h"
#include "Runtime/Threads/Mutex.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Ordel { class GameObject; }

struct MessageArgument
{
    enum Kind : uint32_t
    {
        kNone = 1,
        kInt = 2,
        kFloat = 3,
        kString = 4,
        kArray = 5
    };

    uint32_t kind = kNone; // 0 and unknown kinds also mean no argument
    int32_t intValue = 0;
    float floatValue = 0.0f;
    std::string stringValue;
    std::vector<MessageArgument> elements;

    static MessageArgument Int(int32_t value);
    static MessageArgument Float(float value);
    static MessageArgument String(const std::string& value);
    static MessageArgument Array(const std::vector<MessageArgument>& elements);
};

struct NativeMessage
{
    std::string objectName;
    std::string methodName;
    MessageArgument argument;
};

struct NativeMessageQueue
{
    Mutex lock;
    std::vector<NativeMessage> entries;
};

// The process's queue, made on first use.
NativeMessageQueue& NativeMessageQueueInstance();
// Copies the message in; any thread. A message appended by a script the
// drain is running waits for the next drain.
void AppendNativeMessage(NativeMessageQueue& queue, const char* objectName, const char* methodName,
                         const MessageArgument& argument);
// Delivers and then drops every entry, in order.
void DeliverQueuedMessages(NativeMessageQueue& queue);

// A script value for the argument (boxed int or float, string, object array);
// null for no argument and below 10 levels of nesting.
MonoObject* ConvertMessageArgument(const MessageArgument& argument);

// Calls the method on every script component of the game object that has
// one; true when at least one did. Installed by the scripting side.
typedef bool ScriptMessageSender(Ordel::GameObject& gameObject, const char* methodName, MonoObject* argument);
void SetScriptMessageSender(ScriptMessageSender* sender);
