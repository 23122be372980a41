#pragma once

// Delivery of engine messages. Each class has a table with one handler slot
// per message; a class inherits its base class's handlers unless it registers
// its own, and a catch-all handler (RegisterAllMessagesHandler) receives every
// message its accept test takes. A bit matrix, indexed by
// message ID * class count + class ID, says which classes handle which
// messages; delivery skips a class whose bit is clear.

#include "Runtime/BaseClasses/MessageIdentifier.h"
#include "Runtime/Utilities/DynamicBitset.h"

#include <vector>

class Object;
class Transform;
namespace Ordel
{
class Component;
}

typedef void (*MessagePtr)(Object* receiver, int messageID, MessageData& data);
typedef bool (*CanHandleMessagePtr)(Object* receiver, int messageID);

class MessageHandler
{
public:
    MessageHandler();

    // The message list in message-ID order.
    int GetMessageCount() const { return kEngineMessageCount; }
    const MessageIdentifier& MessageIDToMessageIdentifier(int messageID) const;
    // Message ID of a message name; -1 when there is none.
    int MessageNameToMessageID(const char* name) const;

    void RegisterMessageCallback(int classID, int messageID, MessagePtr handler, int parameterClassId);
    void RegisterAllMessagesCallback(int classID, MessagePtr handler, CanHandleMessagePtr canHandle);

    // Builds each registered class's resolved table (own handlers over its
    // base class's) and the supported-message matrix. Runs at class
    // initialisation and again after a late registration.
    void ResolveCallbacks();

    // Number of classes the matrix is sized for (highest class ID + 1).
    int GetClassCount() const { return m_ClassCount; }

    // The bit of (class, message).
    bool HasMessageCallback(int classID, int messageID);
    // Sets or clears the bit of (class, message).
    void SetClassHandlesMessage(int classID, int messageID, bool handles);
    const DynamicBitset& GetSupportedMessages();

    // True when the receiver would take the message: its class's bit is set
    // and it has a handler, or its catch-all accepts the message.
    bool WillHandleMessage(Object* receiver, int messageID);
    // Delivers the message to the receiver; false when nothing handled it.
    bool HandleMessage(Object* receiver, int messageID, MessageData& data);

    // The class registry changed: resolve again before the next delivery.
    void SetDirty() { m_Dirty = true; }

    // Forgets every registered handler.
    void Cleanup();

private:
    struct ClassHandlers
    {
        std::vector<MessagePtr> handlers;   // by message ID
        std::vector<int> parameterTypes;
        MessagePtr general = nullptr;
        CanHandleMessagePtr canHandle = nullptr;
    };

    void EnsureResolved()
    {
        if (m_Dirty)
            ResolveCallbacks();
    }
    void ResolveClass(int classID, std::vector<char>& done);
    ClassHandlers& Registered(int classID);

    std::vector<ClassHandlers> m_Registered;
    std::vector<ClassHandlers> m_Resolved;
    DynamicBitset m_Supported;
    int m_ClassCount;
    bool m_Dirty;
};

MessageHandler& GetMessageHandler();

// Registers a native handler for one message on one class (and the classes
// that derive from it and do not register their own).
void RegisterMessageHandler(int classID, const MessageIdentifier& message, MessagePtr handler, int parameterClassId);
// The handler receives every engine message sent to objects of the class
// for which the accept test is true.
void RegisterAllMessagesHandler(int classID, MessagePtr handler, CanHandleMessagePtr canHandle);

// Registers a member function of CLASS as the handler of MESSAGE. The _VOID
// form takes no argument; the other passes the message data as PARAMTYPE.
#define REGISTER_MESSAGE_VOID(CLASS, MESSAGE, METHOD)                                                  \
    RegisterMessageHandler(CLASS::GetClassIDStatic(), MESSAGE,                                         \
                           [](Object* receiver, int, MessageData&) { static_cast<CLASS*>(receiver)->METHOD(); }, 0)
#define REGISTER_MESSAGE(CLASS, MESSAGE, METHOD, PARAMTYPE)                                            \
    RegisterMessageHandler(CLASS::GetClassIDStatic(), MESSAGE,                                         \
                           [](Object* receiver, int, MessageData& data) {                              \
                               static_cast<CLASS*>(receiver)->METHOD(data.GetData<PARAMTYPE>());       \
                           },                                                                          \
                           MESSAGE.parameterClassId)

// Delivers the message to one object when its class handles it; otherwise
// nothing. Returns whether a handler ran.
bool SendMessageToObject(Object& receiver, const MessageIdentifier& message, MessageData& data);
// Sends the message to each handling component on the same game object (no
// game object, no delivery).
void SendMessageToComponentGameObject(Ordel::Component& component, const MessageIdentifier& message, MessageData& data);
// The transform's game object, then depth first every descendant's.
void SendMessageToHierarchy(Transform& transform, const MessageIdentifier& message, MessageData& data);
// Every active game object (tagged ones first), with a parameter of the
// given class (0 for none, CLASS_int for an int).
void BroadcastToAllGameObjects(const MessageIdentifier& message, int parameterClassId = 0, int value = 0);
