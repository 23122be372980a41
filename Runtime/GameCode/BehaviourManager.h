#pragma once

// The behaviour lists the player loop walks each frame: update, fixed
// update and late update. A behaviour enters a list with a list node it owns
// and an order key (its execution order: lower keys run first, equal keys in
// the order they were added); it leaves by unlinking its node, which a
// destroyed behaviour's node does by itself. The walk tolerates behaviours
// that add, remove or destroy behaviours (their own included) while it runs:
// a behaviour added during a walk runs in that walk when its order key comes
// after the list being walked, otherwise from the next walk on.

#include "Runtime/Utilities/LinkedList.h"

#include <map>

class Behaviour;

class BaseBehaviourManager
{
public:
    typedef ListNode<Behaviour> Node;
    typedef List<Behaviour> BehaviourList;

    BaseBehaviourManager() {}
    virtual ~BaseBehaviourManager();

    // Appends the node to the list of that order key (moving it out of any
    // list it is in).
    void AddBehaviour(Node& node, int orderKey);
    static void RemoveBehaviour(Node& node) { node.RemoveFromList(); }

    // Calls the list's update on every behaviour, order keys ascending.
    virtual void Update() = 0;

    // Number of behaviours in the lists.
    int GetBehaviourCount() const;

protected:
    template<void (Behaviour::*Method)()>
    void CommonUpdate();

private:
    BaseBehaviourManager(const BaseBehaviourManager&) = delete;
    BaseBehaviourManager& operator=(const BaseBehaviourManager&) = delete;

    std::map<int, BehaviourList> m_Lists;
};

// Calls Behaviour::Update.
class BehaviourManager : public BaseBehaviourManager
{
public:
    void Update() override;
};

// Calls Behaviour::FixedUpdate.
class FixedBehaviourManager : public BaseBehaviourManager
{
public:
    void Update() override;
};

// Calls Behaviour::LateUpdate.
class LateBehaviourManager : public BaseBehaviourManager
{
public:
    void Update() override;
};

BehaviourManager& GetBehaviourManager();
FixedBehaviourManager& GetFixedBehaviourManager();
LateBehaviourManager& GetLateBehaviourManager();
