// The items of a level that no touch can reach, found before anyone plays:
// each builds and runs without a word, and is simply dead. How a touch gets
// to an item decides what it needs:
//
//   - an item that answers the touch list's messages (a dial, a lever, a
//     button, a slider) gets them from a MessageList on its own object, and
//     needs a collider, on its object or under it, for the touch router's
//     ray to hit;
//   - an item without touches of its own (a tapped part, a pick-up, a
//     receiver) is handed its taps by the view manager, only from a view
//     that lists it in its "items" (or reaches all), and only when the ray
//     hits a collider on its own object; a receiver takes drops the same
//     way (pick-ups and receivers are checked: a plain item may be a part
//     a graph works that no one taps);
//   - inventory items and receivers go through the level's inventory manager.
//
// The build warns with the object and what it lacks (it still builds).

#include "Tools/DataBuilder/ScenePlan.h"

#include "Runtime/BaseClasses/BaseObject.h"

#include <set>

namespace DataBuilder
{
namespace
{
struct ItemCheck
{
    const ScenePlan& plan;
    const PlannedLevel& level;
    std::vector<std::string>& warnings;
    const int colliderClass = Object::StringToClassID("Collider");
    // What the level's views reach.
    std::set<const SceneNode*> listed;
    bool reachAll = false;
    bool hasInventory = false;
    std::string inventoryUsers; // their paths, for the message
    SourcePlace firstUser;

    bool IsScript(const PlannedComponent& component, const char* base) const
    {
        return component.isScript && plan.scripts != nullptr && plan.scripts->IsSubclassOf(component.script, base);
    }

    bool HasComponent(const SceneNode& node, const char* key) const
    {
        for (const PlannedComponent& component : node.components)
            if (component.key == key || IsScript(component, key))
                return true;
        return false;
    }

    bool HasCollider(const SceneNode& node, bool underToo) const
    {
        for (const PlannedComponent& component : node.components)
            if (!component.isScript && component.classID >= 0 && Object::IsDerivedFromClassID(component.classID, colliderClass))
                return true;
        if (underToo)
            for (const std::unique_ptr<SceneNode>& child : node.children)
                if (HasCollider(*child, true))
                    return true;
        return false;
    }

    void CollectViews(const SceneNode& node)
    {
        for (const PlannedComponent& component : node.components)
        {
            if (component.key != "ViewPoint" && !IsScript(component, "ViewPoint"))
                continue;
            if (const Value* all = component.fields.Find("reachAll"))
                reachAll = reachAll || (all->IsBool() && all->AsBool());
            if (const Value* items = component.fields.Find("items"))
                for (const Value& item : items->Items())
                {
                    bool ambiguous = false;
                    if (item.IsString())
                        if (const SceneNode* found = FindNode(level.roots, &node, item.AsString(), ambiguous))
                            listed.insert(found);
                }
        }
        hasInventory = hasInventory || HasComponent(node, "InventoryManager");
        for (const std::unique_ptr<SceneNode>& child : node.children)
            CollectViews(*child);
    }

    void Warn(const PlannedComponent& component, const SceneNode& node, const std::string& what)
    {
        warnings.push_back(component.place.Text() + ": object \"" + node.path + "\" (" + component.key + "): " + what);
    }

    void Check(const SceneNode& node)
    {
        for (const PlannedComponent& component : node.components)
        {
            if (!component.isScript || component.layout == nullptr)
                continue;
            const bool item = IsScript(component, "PuzzleItem");
            if (IsScript(component, "InventoryItem") || IsScript(component, "InventoryReceiver"))
            {
                inventoryUsers += (inventoryUsers.empty() ? "\"" : ", \"") + node.path + "\"";
                if (firstUser.file == nullptr)
                    firstUser = component.place;
            }
            if (item && component.layout->takesTouches)
            {
                if (!HasComponent(node, "MessageList"))
                    Warn(component, node, "no MessageList on its object: the touches that start on it never reach it");
                if (!HasCollider(node, true))
                    Warn(component, node, "no collider on its object or under it: no touch can start on it");
                continue;
            }
            // A pick-up and a receiver are there for the player to reach
            // (a plain item may be a graph's part that is never tapped).
            const bool receiver = IsScript(component, "InventoryReceiver");
            if (!receiver && !IsScript(component, "PuzzleItemExtra"))
                continue;
            if (receiver && !HasCollider(node, false))
                Warn(component, node, "no collider on its object: nothing can be dropped on it, nor can it be tapped");
            else if (HasCollider(node, false) && !reachAll && listed.count(&node) == 0)
                Warn(component, node,
                     std::string("no view lists it in its \"items\" (nor reaches all): its ") +
                         (receiver ? "drops and taps" : "taps") + " never reach it");
        }
        for (const std::unique_ptr<SceneNode>& child : node.children)
            Check(*child);
    }
};
} // namespace

void WarnOfDeadItems(const ScenePlan& plan, std::vector<std::string>& warnings)
{
    for (const std::unique_ptr<PlannedLevel>& level : plan.levels)
    {
        ItemCheck check{plan, *level, warnings};
        for (const std::unique_ptr<SceneNode>& root : level->roots)
            check.CollectViews(*root);
        for (const std::unique_ptr<SceneNode>& root : level->roots)
            check.Check(*root);
        if (!check.hasInventory && !check.inventoryUsers.empty())
            warnings.push_back(check.firstUser.Text() + ": the level \"" + level->name +
                               "\" has no InventoryManager: its inventory items and receivers (" + check.inventoryUsers +
                               ") go through one, so none can be picked up or take an item");
    }
}
} // namespace DataBuilder
