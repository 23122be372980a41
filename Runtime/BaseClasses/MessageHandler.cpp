/*
 * Routes engine messages to handler functions chosen by the receiver's class. Registration only
 * records handlers per class and marks the tables dirty; the next query or delivery resolves them,
 * laying each class's own handlers over those of its base and filling the support bits. Delivery
 * tests the bit first, then tries the handler for that message, then the catch-all. The free
 * functions at the end work on one shared instance.
 */
#include "Runtime/BaseClasses/MessageHandler.h"

#include "Runtime/BaseClasses/BaseObject.h"

#include <cstring>

// Each entry of the message list becomes one record, whose message ID is the constant named by the
// identifier with ID appended.
#define ORDEL_MESSAGE_DEFINE(identifier, name, paramName, paramClass, options) \
    const MessageIdentifier identifier = {name, paramName, identifier##ID, paramClass, options};
ORDEL_ENGINE_MESSAGES(ORDEL_MESSAGE_DEFINE)
#undef ORDEL_MESSAGE_DEFINE

namespace
{
// Built from the same list as the records, so a message ID can serve directly as the index. The
// assertion below checks the number of entries, not their order.
const MessageIdentifier* const kMessageList[] = {
#define ORDEL_MESSAGE_ADDRESS(identifier, name, paramName, paramClass, options) &identifier,
    ORDEL_ENGINE_MESSAGES(ORDEL_MESSAGE_ADDRESS)
#undef ORDEL_MESSAGE_ADDRESS
};
static_assert(sizeof(kMessageList) / sizeof(kMessageList[0]) == kEngineMessageCount, "one record per message");
}

MessageHandler& GetMessageHandler()
{
    // Constructed on the first call, so registrations made during static initialisation in other
    // source files find a working handler.
    static MessageHandler handler;
    return handler;
}

MessageHandler::MessageHandler()
    : m_Supported(kMemBaseObject), m_ClassCount(0), m_Dirty(true)
{
}

const MessageIdentifier& MessageHandler::MessageIDToMessageIdentifier(int messageID) const
{
    // The ID is not range-checked; callers must pass 0 to kEngineMessageCount - 1. The -1 that
    // MessageNameToMessageID returns for an unknown name must not reach this.
    return *kMessageList[messageID];
}

int MessageHandler::MessageNameToMessageID(const char* name) const
{
    if (name == nullptr)
        return -1;
    for (int i = 0; i < kEngineMessageCount; ++i)
        if (std::strcmp(kMessageList[i]->messageName, name) == 0)
            return i;
    return -1;
}

// Returns the class's own entry, growing the list as needed. The reference lasts only until a
// later call resizes the list. An empty handlers vector marks a class that never registered
// anything; once filled, it has a slot for every message.
MessageHandler::ClassHandlers& MessageHandler::Registered(int classID)
{
    if (classID >= int(m_Registered.size()))
        m_Registered.resize(classID + 1);
    ClassHandlers& entry = m_Registered[classID];
    if (entry.handlers.empty())
    {
        entry.handlers.assign(kEngineMessageCount, nullptr);
        entry.parameterTypes.assign(kEngineMessageCount, 0);
    }
    return entry;
}

void MessageHandler::RegisterMessageCallback(int classID, int messageID, MessagePtr handler, int parameterClassId)
{
    if (classID < 0 || messageID < 0 || messageID >= kEngineMessageCount)
        return;
    ClassHandlers& entry = Registered(classID);
    // Registering the same class and message again replaces the earlier handler. Out-of-range IDs
    // were dropped above without a report.
    entry.handlers[messageID] = handler;
    entry.parameterTypes[messageID] = parameterClassId;
    m_Dirty = true;
}

void MessageHandler::RegisterAllMessagesCallback(int classID, MessagePtr handler, CanHandleMessagePtr canHandle)
{
    if (classID < 0)
        return;
    ClassHandlers& entry = Registered(classID);
    entry.general = handler;
    entry.canHandle = canHandle;
    m_Dirty = true;
}

void MessageHandler::ResolveClass(int classID, std::vector<char>& done)
{
    // Classes are reached both from the loop in ResolveCallbacks and as bases of other classes;
    // the flag makes each resolve once.
    if (done[classID])
        return;
    done[classID] = 1;

    // This reference survives the recursion because ResolveCallbacks sizes m_Resolved beforehand
    // and nothing here resizes it.
    ClassHandlers& resolved = m_Resolved[classID];
    RTTI* rtti = Object::ClassIDToRTTI(classID);
    if (rtti != nullptr && rtti->base != nullptr && rtti->base->classID < m_ClassCount)
    {
        ResolveClass(rtti->base->classID, done);
        // Copies the finished base tables, catch-all included, so the base must be resolved first.
        // If the base handles messages 0 and 1 and this class registers only 1, it ends up with
        // the base's 0 and its own 1.
        resolved = m_Resolved[rtti->base->classID];
    }
    else
    {
        resolved.handlers.assign(kEngineMessageCount, nullptr);
        resolved.parameterTypes.assign(kEngineMessageCount, 0);
        resolved.general = nullptr;
        resolved.canHandle = nullptr;
    }

    if (classID < int(m_Registered.size()) && !m_Registered[classID].handlers.empty())
    {
        const ClassHandlers& own = m_Registered[classID];
        for (int m = 0; m < kEngineMessageCount; ++m)
        {
            if (own.handlers[m] != nullptr)
            {
                resolved.handlers[m] = own.handlers[m];
                resolved.parameterTypes[m] = own.parameterTypes[m];
            }
        }
        if (own.general != nullptr)
        {
            // Handler and accept test are replaced as a pair: a class that registers a catch-all
            // without a test accepts everything, even if its base had a test.
            resolved.general = own.general;
            resolved.canHandle = own.canHandle;
        }
    }
}

void MessageHandler::ResolveCallbacks()
{
    m_Dirty = false;
    m_ClassCount = GetHighestClassID() + 1;
    if (m_ClassCount < 0)
        m_ClassCount = 0;

    m_Resolved.assign(m_ClassCount, ClassHandlers());
    std::vector<char> done(m_ClassCount, 0);
    // Bits set through SetClassHandlesMessage are lost here. The old layout could not be kept
    // anyway, since a bit's position depends on the class count.
    m_Supported.Clear();
    m_Supported.Resize(size_t(m_ClassCount) * kEngineMessageCount, false);

    for (int classID = 0; classID < m_ClassCount; ++classID)
    {
        if (Object::ClassIDToRTTI(classID) == nullptr)
            continue;
        ResolveClass(classID, done);
        const ClassHandlers& resolved = m_Resolved[classID];
        for (int m = 0; m < kEngineMessageCount; ++m)
        {
            // A catch-all sets the bit for every message, because its accept test needs a
            // receiver. A set bit therefore means the class may handle the message. With 100
            // classes, class 3 and message 2 use bit 3 + 2 * 100 = 203.
            if (resolved.handlers[m] != nullptr || resolved.general != nullptr)
                m_Supported.SetBit(size_t(classID) + size_t(m) * size_t(m_ClassCount), true);
        }
    }
}

bool MessageHandler::HasMessageCallback(int classID, int messageID)
{
    EnsureResolved();
    if (classID < 0 || classID >= m_ClassCount || messageID < 0 || messageID >= kEngineMessageCount)
        return false;
    return m_Supported.Test(size_t(classID) + size_t(messageID) * size_t(m_ClassCount));
}

void MessageHandler::SetClassHandlesMessage(int classID, int messageID, bool handles)
{
    // Resolving first matters: a rebuild still pending would overwrite the bit set below. The
    // change lasts until the next resolve. Clearing a bit blocks delivery even where a handler
    // exists, while setting one adds no handler.
    EnsureResolved();
    if (classID < 0 || classID >= m_ClassCount || messageID < 0 || messageID >= kEngineMessageCount)
        return;
    m_Supported.SetBit(size_t(classID) + size_t(messageID) * size_t(m_ClassCount), handles);
}

const DynamicBitset& MessageHandler::GetSupportedMessages()
{
    EnsureResolved();
    return m_Supported;
}

bool MessageHandler::WillHandleMessage(Object* receiver, int messageID)
{
    if (receiver == nullptr)
        return false;
    int classID = receiver->GetClassID();
    // Besides testing the bit, this call brings the tables up to date and checks both IDs, so the
    // m_Resolved lookup below is in range.
    if (!HasMessageCallback(classID, messageID))
        return false;
    const ClassHandlers& resolved = m_Resolved[classID];
    if (resolved.handlers[messageID] != nullptr)
        return true;
    return resolved.general != nullptr && (resolved.canHandle == nullptr || resolved.canHandle(receiver, messageID));
}

bool MessageHandler::HandleMessage(Object* receiver, int messageID, MessageData& data)
{
    if (receiver == nullptr)
        return false;
    int classID = receiver->GetClassID();
    if (!HasMessageCallback(classID, messageID))
        return false;
    const ClassHandlers& resolved = m_Resolved[classID];
    // A handler for the specific message wins over the catch-all, even when it was inherited and
    // the catch-all is the class's own.
    if (MessagePtr handler = resolved.handlers[messageID])
    {
        handler(receiver, messageID, data);
        return true;
    }
    if (resolved.general != nullptr && (resolved.canHandle == nullptr || resolved.canHandle(receiver, messageID)))
    {
        MessagePtr general = resolved.general;
        // The handler may register others and send messages, which rebuilds m_Resolved, so the
        // resolved reference must not be used after this call. True means that a handler ran,
        // whatever it did with the message.
        general(receiver, messageID, data);
        return true;
    }
    return false;
}

void MessageHandler::Cleanup()
{
    m_Registered.clear();
    m_Resolved.clear();
    m_Supported.Clear();
    m_ClassCount = 0;
    // The next query resolves again from the empty registrations, so no class handles anything
    // until handlers are registered anew.
    m_Dirty = true;
}

void RegisterMessageHandler(int classID, const MessageIdentifier& message, MessagePtr handler, int parameterClassId)
{
    GetMessageHandler().RegisterMessageCallback(classID, message.messageID, handler, parameterClassId);
}

void RegisterAllMessagesHandler(int classID, MessagePtr handler, CanHandleMessagePtr canHandle)
{
    GetMessageHandler().RegisterAllMessagesCallback(classID, handler, canHandle);
}

bool SendMessageToObject(Object& receiver, const MessageIdentifier& message, MessageData& data)
{
    return GetMessageHandler().HandleMessage(&receiver, message.messageID, data);
}
