#pragma once

// The network view (class 148): names a game object on the wire by its view
// ID and replicates the state of one observed component. At every send tick
// the manager asks each synchronised view to send; the view packs its
// observed component (delta-compressed against the last state when reliable)
// and sends the initial state to players that have not had it and updates to
// the others in scope. Scripts observed by a view pack their own state
// through the hook the scripting layer installs.

#include "External/peerkit/PeerKit.h"
#include "Runtime/BaseClasses/Behaviour.h"
#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/Network/NetworkViewID.h"

#include <cstdint>
#include <vector>

class NetworkManager;
class StatePacker;

// What a script receives with a network message.
struct NetworkMessageInfo
{
    double timestamp = -1.0;
    int sender = -1;
    NetworkViewID viewID;
};

class NetworkView : public Behaviour
{
    REGISTER_DERIVED_CLASS(NetworkView, Behaviour)
    DECLARE_OBJECT_SERIALIZE(NetworkView)

public:
    enum Synchronization
    {
        kOff = 0,
        kReliableDeltaCompressed = 1,
        kUnreliable = 2
    };

    // Packs or unpacks the state of an observed component the network layer
    // does not know itself (scripts); returns the packer's changed flag, or
    // false when it handled nothing. Installed by the scripting layer.
    typedef bool (*SerializeObservedHook)(Ordel::Component& observed, StatePacker& packer,
                                          const NetworkMessageInfo& info, bool& handled);
    static void SetSerializeObservedHook(SerializeObservedHook hook);

    NetworkView(MemLabelId label, ObjectCreationMode mode);
    ~NetworkView() override;

    void PostLoad(int mode) override;
    void Reset() override;
    void AddToManager() override;
    void RemoveFromManager() override;

    const NetworkViewID& GetViewID() const { return m_ViewID; }
    void SetViewID(const NetworkViewID& id);
    const PeerKit::SystemAddress& GetOwnerAddress() const { return m_OwnerAddress; }
    uint32_t GetGroup() const { return m_Group; }
    void SetGroup(uint32_t group) { m_Group = group; }
    int GetStateSynchronization() const { return m_StateSynchronization; }
    // A view already in the manager moves to the list of its new mode.
    void SetStateSynchronization(int mode);
    Ordel::Component* GetObserved() const { return m_Observed; }
    void SetObserved(Ordel::Component* observed) { m_Observed = observed; }

    void ClearInitialState();
    void SetScope(int slot, bool inScope);
    bool CheckScope(int slot);
    void SetInitialStateSent(int slot, bool sent);
    bool GetInitialStateSent(int slot) const;

    void SendState(const PeerKit::SystemAddress& target, bool broadcast);
    void SendToAllButOwner() { SendState(m_OwnerAddress, true); }
    void UnpackState(PeerKit::BitStream& stream, const NetworkMessageInfo& info, uint8_t messageID);

    // Moves the view to this manager's lists (a view made by a message
    // belongs to the manager that handled it).
    void AttachToManager(NetworkManager* manager);
    // The manager went away first.
    void ForgetManager() { m_Manager = nullptr; }
    NetworkManager* GetManager() const { return m_Manager; }

private:
    bool Pack(PeerKit::BitStream& out, uint8_t messageID, std::vector<uint8_t>* newState,
              const std::vector<uint8_t>* previous);
    bool SerializeObserved(StatePacker& packer, const NetworkMessageInfo& info, bool reading);
    void SendTo(const std::vector<int>& players, const PeerKit::BitStream& message, bool initial);

    NetworkViewID m_ViewID;
    PPtr<Ordel::Component> m_Observed;
    PeerKit::SystemAddress m_OwnerAddress;
    uint32_t m_Group = 0;
    int m_StateSynchronization = kReliableDeltaCompressed;
    std::vector<uint8_t> m_LastSentState;
    std::vector<uint8_t> m_LastReceivedState;
    std::vector<bool> m_InitialStateSent;
    std::vector<bool> m_Scope;
    bool m_InitialStateReceived = false;
    bool m_Registered = false;
    NetworkManager* m_Manager = nullptr;
    // Reused per send: the players that get an update and the initial state.
    std::vector<int> m_UpdateTargets;
    std::vector<int> m_InitialTargets;
    PeerKit::BitStream m_Message;
    std::vector<uint8_t> m_NewState;
};
