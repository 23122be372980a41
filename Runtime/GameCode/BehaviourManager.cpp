/*
 * Runs one callback on the registered behaviours, list by list in ascending key order. The three
 * managers share CommonUpdate and differ only in the Behaviour method they pass as its template
 * argument.
 */
#include "Runtime/GameCode/BehaviourManager.h"

#include "Runtime/BaseClasses/Behaviour.h"
#include "Runtime/BaseClasses/GameObject.h"

BaseBehaviourManager::~BaseBehaviourManager()
{
}

void BaseBehaviourManager::AddBehaviour(Node& node, int orderKey)
{
    // Indexing the map creates the list for a new key; a list that becomes empty later stays in
    // the map and is walked at no harm.
    m_Lists[orderKey].PushBack(node);
}

int BaseBehaviourManager::GetBehaviourCount() const
{
    size_t count = 0;
    // The const in the pair matches the map's element type; without it each entry would be
    // converted to a temporary.
    for (const std::pair<const int, BehaviourList>& entry : m_Lists)
        count += entry.second.Size();
    return int(count);
}

template<void (Behaviour::*Method)()>
void BaseBehaviourManager::CommonUpdate()
{
    // Map nodes stay where they are when keys are added during the walk, so
    // the walk reaches every list whose key is above the current one.
    for (std::map<int, BehaviourList>::iterator it = m_Lists.begin(); it != m_Lists.end(); ++it)
    {
        SafeIterator<BehaviourList> walk(it->second);
        while (walk.Next())
        {
            Behaviour* behaviour = walk->GetData();
            (behaviour->*Method)();
        }
    }
}

void BehaviourManager::Update()
{
    CommonUpdate<&Behaviour::Update>();
}

void FixedBehaviourManager::Update()
{
    CommonUpdate<&Behaviour::FixedUpdate>();
}

void LateBehaviourManager::Update()
{
    CommonUpdate<&Behaviour::LateUpdate>();
}

BehaviourManager& GetBehaviourManager()
{
    static BehaviourManager manager;
    return manager;
}

FixedBehaviourManager& GetFixedBehaviourManager()
{
    static FixedBehaviourManager manager;
    return manager;
}

LateBehaviourManager& GetLateBehaviourManager()
{
    static LateBehaviourManager manager;
    return manager;
}
