/*
 * Carries messages from native code on any thread to scripts in batches. AppendNativeMessage
 * copies a message into a queue under its lock; DeliverQueuedMessages later takes the whole batch,
 * finds each object by path, turns the argument into a script value and calls the installed
 * sender. A sender has to be set through SetScriptMessageSender before the first drain, since a
 * message drained without one is logged and dropped. The sender pointer and the nesting counter
 * have no lock of their own, so installing, converting and delivering belong on one thread.
 */
#include "PlatformDependent/iPhonePlayer/NativeMessageQueue.h"

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/Mono/MonoRuntime.h"
#include "Runtime/Mono/MonoUtility.h"
#include "Runtime/Utilities/LogAssert.h"

namespace
{
int gConversionDepth = 0;
ScriptMessageSender* gSender = nullptr;

// Nesting deeper than this arrives as null.
const int kMaxConversionDepth = 10;
} // namespace

MessageArgument MessageArgument::Int(int32_t value)
{
    MessageArgument argument;
    argument.kind = kInt;
    argument.intValue = value;
    return argument;
}

MessageArgument MessageArgument::Float(float value)
{
    MessageArgument argument;
    argument.kind = kFloat;
    argument.floatValue = value;
    return argument;
}

MessageArgument MessageArgument::String(const std::string& value)
{
    MessageArgument argument;
    argument.kind = kString;
    argument.stringValue = value;
    return argument;
}

MessageArgument MessageArgument::Array(const std::vector<MessageArgument>& elements)
{
    MessageArgument argument;
    argument.kind = kArray;
    argument.elements = elements;
    return argument;
}

NativeMessageQueue& NativeMessageQueueInstance()
{
    // Allocated once and not deleted, so code that still appends while the process shuts down
    // finds a live queue. The language runs this initialisation once even when several threads
    // arrive together.
    static NativeMessageQueue* queue = new NativeMessageQueue();
    return *queue;
}

void AppendNativeMessage(NativeMessageQueue& queue, const char* objectName, const char* methodName,
                         const MessageArgument& argument)
{
    NativeMessage message;
    message.objectName = objectName != nullptr ? objectName : "";
    message.methodName = methodName != nullptr ? methodName : "";
    message.argument = argument;
    Mutex::AutoLock lock(queue.lock);
    queue.entries.push_back(message);
}

MonoObject* ConvertMessageArgument(const MessageArgument& argument)
{
    MonoObject* result = nullptr;
    // The counter rises before the test, so the outermost value is level 1 and level 11 is
    // refused: ten arrays inside one another keep their shape, but an int in the innermost one
    // arrives as null. The decrement stands outside the block so that refused calls balance too.
    if (++gConversionDepth <= kMaxConversionDepth && IsScriptingRuntimeRunning())
    {
        MonoDomain* domain = mono_domain_get();
        switch (argument.kind)
        {
            case MessageArgument::kInt:
            {
                int32_t value = argument.intValue;
                result = mono_value_box(domain, mono_get_int32_class(), &value);
                break;
            }
            case MessageArgument::kFloat:
            {
                float value = argument.floatValue;
                result = mono_value_box(domain, mono_get_single_class(), &value);
                break;
            }
            case MessageArgument::kString:
                result = reinterpret_cast<MonoObject*>(CreateScriptingStringSafe(argument.stringValue.c_str()));
                break;
            case MessageArgument::kArray:
            {
                MonoArray* array = CreateScriptingArray(mono_get_object_class(), int(argument.elements.size()));
                for (size_t i = 0; i < argument.elements.size(); ++i)
                    mono_array_setref(array, i, ConvertMessageArgument(argument.elements[i]));
                result = reinterpret_cast<MonoObject*>(array);
                break;
            }
            default:
                break;
        }
    }
    --gConversionDepth;
    return result;
}

void DeliverQueuedMessages(NativeMessageQueue& queue)
{
    Mutex::AutoLock lock(queue.lock);
    // Delivering may run scripts that append; they wait for the next drain.
    std::vector<NativeMessage> entries;
    // Scripts append to the emptied queue, not to the vector being walked, so the loop's
    // references stay valid. The lock is held until the function returns, so other threads wait
    // out the whole delivery.
    entries.swap(queue.entries);
    for (const NativeMessage& message : entries)
    {
        Transform* transform = FindTransformWithPath(message.objectName.c_str());
        if (transform == nullptr)
        {
            ConsolePrintf("SendMessage: object %s not found!\n", message.objectName.c_str());
            continue;
        }
        MonoObject* argument = ConvertMessageArgument(message.argument);
        Ordel::GameObject* gameObject = transform->GetGameObjectPtr();
        // A missing sender, an inactive object and an object without the method end in the same
        // log line, and the message is not tried again.
        const bool received = gameObject != nullptr && gameObject->IsActive() && gSender != nullptr &&
                              gSender(*gameObject, message.methodName.c_str(), argument);
        if (!received)
            ConsolePrintf("SendMessage: object %s does not have receiver for function %s!\n",
                          message.objectName.c_str(), message.methodName.c_str());
    }
}

void SetScriptMessageSender(ScriptMessageSender* sender)
{
    gSender = sender;
}
