/*
 * Turns one message list into numeric IDs and matching descriptor declarations, and packs a
 * message's argument into one machine word. The X-macro list is expanded once for the enum and
 * once for the extern constants, so an added message reaches both through a single entry. Anything
 * that depends on an ID, such as a table indexed by it, relies on the list order. MessageData
 * carries the argument next to the descriptor: the sender stores a value with its parameter class
 * ID, and the receiver checks that ID to choose the type it reads back.
 */
#pragma once

// Engine messages: built-in notifications that components receive by numeric
// message ID through per-class handler tables (MessageHandler.h). The list of
// messages is fixed here, in one stable order that gives each its ID; the
// script bridge's method tables follow the same order.

#include "Runtime/BaseClasses/ClassIDs.h"

#include <cstdint>
#include <cstring>

// Descriptor of one message, with no behaviour of its own. Code that takes a descriptor can work
// from the number alone: NotificationManager copies messageID into its entry and compares only
// that, so the name and options play no part in matching.
struct MessageIdentifier
{
    // Bit flags, combined with |. kPreCull, for instance, has kSendToScripts |
    // kDontSendToDisabled, which is 1 | 4 = 5.
    enum Options
    {
        // Zero, so it cannot be tested with &; a message stays away from scripts when the
        // kSendToScripts bit is clear.
        kDontSendToScripts = 0,
        kSendToScripts = 1,          // script behaviours receive it by method name
        kUseNotificationManager = 2, // a notification
        kDontSendToDisabled = 4      // not delivered to disabled behaviours
    };

    const char* messageName;
    // Null does not mean that the message has no argument: kJointBreak has null here but passes a
    // CLASS_float. parameterClassId tells whether there is one.
    const char* scriptParamName;  // managed parameter type name, or null
    int messageID;                // position in the message list
    // Describes the native value, which can differ from the managed type: kPlayerConnected names
    // "NetworkPlayer" for scripts but carries a CLASS_int.
    int parameterClassId;         // 0 none; CLASS_int, CLASS_bool, CLASS_float,
                                  // CLASS_ControllerColliderHit, CLASS_Collision
                                  // or an engine class ID
    int options;
};

// X(identifier, name, managed parameter type, parameter class, options), in
// message-ID order.
#define ORDEL_ENGINE_MESSAGES(X)                                                                                     \
    X(kTransformChanged, "OnTransformChanged", nullptr, CLASS_int, MessageIdentifier::kDontSendToScripts)            \
    X(kLayersChanged, "OnLayersChanged", nullptr, 0, MessageIdentifier::kDontSendToScripts)                          \
    X(kDidAddComponent, "OnDidAddComponent", nullptr, 0, MessageIdentifier::kUseNotificationManager)                 \
    X(kDestroyedComponent, "OnDestroyedComponent", nullptr, 0, MessageIdentifier::kUseNotificationManager)           \
    X(kDidModifyMesh, "OnDidModifyMesh", nullptr, 0, MessageIdentifier::kDontSendToScripts)                          \
    X(kDidModifyMeshBounds, "OnDidModifyMeshBounds", nullptr, 0, MessageIdentifier::kDontSendToScripts)              \
    X(kDidModifyMeshDelete, "OnDidModifyMeshDelete", nullptr, 0, MessageIdentifier::kDontSendToScripts)              \
    X(kForceRecreateCollider, "ForceRecreateCollider", nullptr, 0, MessageIdentifier::kDontSendToScripts)            \
    X(kTriggerEnter, "OnTriggerEnter", "Collider", CLASS_Collider, MessageIdentifier::kSendToScripts)                \
    X(kTriggerExit, "OnTriggerExit", "Collider", CLASS_Collider, MessageIdentifier::kSendToScripts)                  \
    X(kTriggerStay, "OnTriggerStay", "Collider", CLASS_Collider, MessageIdentifier::kSendToScripts)                  \
    X(kCollisionEnter, "OnCollisionEnter", "Collision", CLASS_Collision, MessageIdentifier::kSendToScripts)          \
    X(kCollisionExit, "OnCollisionExit", "Collision", CLASS_Collision, MessageIdentifier::kSendToScripts)            \
    X(kCollisionStay, "OnCollisionStay", "Collision", CLASS_Collision, MessageIdentifier::kSendToScripts)            \
    X(kJointBreak, "OnJointBreak", nullptr, CLASS_float, MessageIdentifier::kSendToScripts)                          \
    X(kControllerColliderHit, "OnControllerColliderHit", "ControllerColliderHit", CLASS_ControllerColliderHit,        \
      MessageIdentifier::kSendToScripts)                                                                             \
    X(kParticleCollision, "OnParticleCollision", "GameObject", CLASS_GameObject, MessageIdentifier::kSendToScripts)  \
    X(kBecameVisible, "OnBecameVisible", nullptr, 0, MessageIdentifier::kSendToScripts)                              \
    X(kBecameInvisible, "OnBecameInvisible", nullptr, 0, MessageIdentifier::kSendToScripts)                          \
    X(kWillRenderObject, "OnWillRenderObject", nullptr, 0, MessageIdentifier::kSendToScripts)                        \
    X(kPreCull, "OnPreCull", nullptr, 0, MessageIdentifier::kSendToScripts | MessageIdentifier::kDontSendToDisabled) \
    X(kPreRender, "OnPreRender", nullptr, 0, MessageIdentifier::kSendToScripts | MessageIdentifier::kDontSendToDisabled) \
    X(kPostRender, "OnPostRender", nullptr, 0, MessageIdentifier::kSendToScripts | MessageIdentifier::kDontSendToDisabled) \
    X(kApplicationPause, "OnApplicationPause", nullptr, CLASS_bool, MessageIdentifier::kSendToScripts)               \
    X(kApplicationFocus, "OnApplicationFocus", nullptr, CLASS_bool, MessageIdentifier::kSendToScripts)               \
    X(kApplicationQuit, "OnApplicationQuit", nullptr, 0, MessageIdentifier::kSendToScripts)                          \
    X(kLevelWasLoaded, "OnLevelWasLoaded", nullptr, CLASS_int, MessageIdentifier::kSendToScripts)                    \
    X(kServerInitialized, "OnServerInitialized", "NetworkPlayer", CLASS_int, MessageIdentifier::kSendToScripts)      \
    X(kPlayerConnected, "OnPlayerConnected", "NetworkPlayer", CLASS_int, MessageIdentifier::kSendToScripts)          \
    X(kPlayerDisconnected, "OnPlayerDisconnected", "NetworkPlayer", CLASS_int, MessageIdentifier::kSendToScripts)    \
    X(kConnectedToServer, "OnConnectedToServer", nullptr, 0, MessageIdentifier::kSendToScripts)                      \
    X(kDisconnectedFromServer, "OnDisconnectedFromServer", "NetworkDisconnection", CLASS_int,                        \
      MessageIdentifier::kSendToScripts)                                                                             \
    X(kFailedToConnect, "OnFailedToConnect", "NetworkConnectionError", CLASS_int, MessageIdentifier::kSendToScripts) \
    X(kFailedToConnectToMasterServer, "OnFailedToConnectToMasterServer", "NetworkConnectionError", CLASS_int,        \
      MessageIdentifier::kSendToScripts)                                                                             \
    X(kDisconnectedFromMasterServer, "OnDisconnectedFromMasterServer", "NetworkDisconnection", CLASS_int,            \
      MessageIdentifier::kSendToScripts)                                                                             \
    X(kMasterServerEvent, "OnMasterServerEvent", "MasterServerEvent", CLASS_int, MessageIdentifier::kSendToScripts)

// Numbering starts at 0 and follows the list: kTransformChangedID is 0, kLayersChangedID is 1 and
// kTriggerEnterID is 8. Inserting or moving an entry renumbers those after it. kEngineMessageCount
// comes last, so it equals the number of messages, 36, and can size a table indexed by ID.
enum EngineMessageID
{
// Pastes ID onto the identifier, which keeps the enumerator kTriggerEnterID apart from the
// descriptor object kTriggerEnter.
#define ORDEL_MESSAGE_ENUM(identifier, name, paramName, paramClass, options) identifier##ID,
    ORDEL_ENGINE_MESSAGES(ORDEL_MESSAGE_ENUM)
#undef ORDEL_MESSAGE_ENUM
    kEngineMessageCount
};

// The extern gives these constants external linkage; a plain const at namespace scope would be
// private to each source file. Each one needs exactly one definition in the program.
#define ORDEL_MESSAGE_DECLARE(identifier, name, paramName, paramClass, options) extern const MessageIdentifier identifier;
ORDEL_ENGINE_MESSAGES(ORDEL_MESSAGE_DECLARE)
#undef ORDEL_MESSAGE_DECLARE

// The argument of a message: its parameter class ID and the value (an int,
// bool or float, or a pointer to an engine object or record).
class MessageData
{
public:
    // Type 0 matches a parameterClassId of 0, so a default-constructed value stands for a message
    // without an argument.
    MessageData() : m_Type(0), m_Data(0) {}

    template<class T>
    MessageData(T value, int parameterClassId) { SetData(value, parameterClassId); }

    // Copies the raw bytes of the value, so T must be trivially copyable. An object passed by
    // pointer is neither copied nor owned, and must outlive the use of this message data.
    template<class T>
    void SetData(T value, int parameterClassId)
    {
        static_assert(sizeof(T) <= sizeof(intptr_t), "message data holds one word");
        // A T narrower than the word, such as a bool, overwrites only its own bytes; clearing
        // first keeps bytes of an earlier value from remaining in the rest.
        m_Data = 0;
        std::memcpy(&m_Data, &value, sizeof(T));
        m_Type = parameterClassId;
    }

    // T must be the type that was stored, since m_Type is not checked and nothing is converted: a
    // float 1.0f read as int gives its bit pattern, 1065353216. The same holds for pointers, which
    // get no base or derived class adjustment.
    template<class T>
    T GetData() const
    {
        static_assert(sizeof(T) <= sizeof(intptr_t), "message data holds one word");
        T value;
        std::memcpy(&value, &m_Data, sizeof(T));
        return value;
    }

    int GetType() const { return m_Type; }

private:
    int m_Type;
    intptr_t m_Data;
};
