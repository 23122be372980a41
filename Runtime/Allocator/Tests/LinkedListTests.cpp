/*
 * Exercises an intrusive list, in which objects carry their own link node and the list owns none
 * of them. The fixture links five items in id order; a test then relinks, removes or destroys some
 * and compares the ids read from first to last with the expected order. The later tests change the
 * list during a walk with SafeIterator, recording the visited ids separately from the final order
 * because the two can differ. Several walks sit in an inner scope, so that the iterator is gone
 * before the list is examined.
 */
#include "Runtime/Utilities/LinkedList.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace
{
struct Item
{
    explicit Item(int id) : id(id), node(this) {}
    int id;
    ListNode<Item> node;
};

std::vector<int> Ids(const List<Item>& list)
{
    std::vector<int> ids;
    for (const ListNode<Item>& node : list)
        ids.push_back(node->id);
    return ids;
}

// Five items, all in `list`.
class ListFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        for (int i = 0; i < 5; ++i)
        {
            // Nodes are linked by address, so each item has its own heap allocation and stays put
            // when the vector grows.
            items.push_back(std::make_unique<Item>(i));
            list.PushBack(items.back()->node);
        }
    }
    Item& item(int i) { return *items[i]; }

    // Declared before the items and so destroyed after them: each node can still unlink itself
    // from a living list.
    List<Item> list;
    std::vector<std::unique_ptr<Item> > items;
};
} // namespace

TEST_F(ListFixture, IteratesFirstToLast)
{
    EXPECT_EQ(Ids(list), (std::vector<int>{ 0, 1, 2, 3, 4 }));
    EXPECT_EQ(list.Size(), 5u);
    EXPECT_EQ(list.front()->id, 0);
    EXPECT_EQ(list.back()->id, 4);
}

TEST_F(ListFixture, PushBackUnlinksFirst)
{
    list.PushBack(item(4).node); // already last: order unchanged
    EXPECT_EQ(Ids(list), (std::vector<int>{ 0, 1, 2, 3, 4 }));
    list.PushBack(item(1).node);
    EXPECT_EQ(Ids(list), (std::vector<int>{ 0, 2, 3, 4, 1 }));

    List<Item> other;
    other.PushBack(item(2).node); // moves between lists
    EXPECT_EQ(Ids(list), (std::vector<int>{ 0, 3, 4, 1 }));
    EXPECT_EQ(Ids(other), (std::vector<int>{ 2 }));
}

TEST_F(ListFixture, RemoveFromListClearsBothLinks)
{
    item(2).node.RemoveFromList();
    EXPECT_FALSE(item(2).node.IsInList());
    EXPECT_EQ(item(2).node.GetPrev(), nullptr);
    EXPECT_EQ(item(2).node.GetNext(), nullptr);
    EXPECT_EQ(Ids(list), (std::vector<int>{ 0, 1, 3, 4 }));
    item(2).node.RemoveFromList(); // in no list: nothing
    EXPECT_EQ(Ids(list), (std::vector<int>{ 0, 1, 3, 4 }));
}

TEST_F(ListFixture, ClearUnlinksEveryNode)
{
    list.Clear();
    EXPECT_TRUE(list.empty());
    EXPECT_EQ(list.Size(), 0u);
    for (auto& it : items)
    {
        EXPECT_FALSE(it->node.IsInList());
        EXPECT_EQ(it->node.GetNext(), nullptr);
    }
    // Cleared nodes must be fit for linking again, here in a new order.
    List<Item> other;
    other.PushBack(item(3).node);
    other.PushBack(item(1).node);
    EXPECT_EQ(Ids(other), (std::vector<int>{ 3, 1 }));
}

TEST_F(ListFixture, InsertBefore)
{
    // The first argument is the position and the second the node to move, which leaves its old
    // place at the end of the list.
    list.InsertBefore(item(1).node, item(4).node);
    EXPECT_EQ(Ids(list), (std::vector<int>{ 0, 4, 1, 2, 3 }));
    list.InsertBefore(item(2).node, item(2).node); // same node: nothing
    EXPECT_EQ(Ids(list), (std::vector<int>{ 0, 4, 1, 2, 3 }));
}

TEST_F(ListFixture, AppendListMovesEverythingInOrder)
{
    List<Item> other;
    Item a(10), b(11);
    other.PushBack(a.node);
    other.PushBack(b.node);
    list.AppendList(other);
    EXPECT_TRUE(other.empty());
    EXPECT_EQ(Ids(list), (std::vector<int>{ 0, 1, 2, 3, 4, 10, 11 }));
    list.AppendList(other); // empty: nothing
    EXPECT_EQ(list.Size(), 7u);
    // a and b go out of scope before the fixture's list does, so their nodes are taken out first.
    a.node.RemoveFromList();
    b.node.RemoveFromList();
}

TEST_F(ListFixture, SwapWithEmptyRepairsBothSides)
{
    List<Item> other;
    // The first and last nodes link to their list's sentinel, so a swap must redirect them as
    // well, and the side that becomes empty must link to itself again.
    list.Swap(other);
    EXPECT_TRUE(list.empty());
    EXPECT_EQ(list.Size(), 0u);
    EXPECT_EQ(Ids(other), (std::vector<int>{ 0, 1, 2, 3, 4 }));
    // Links into the other sentinel must be right: pushing and removing work.
    list.PushBack(item(0).node);
    // Item 4 is last, so removing it writes to the sentinel of other; a link still aimed at the
    // old list would damage that one instead.
    item(4).node.RemoveFromList();
    EXPECT_EQ(Ids(list), (std::vector<int>{ 0 }));
    EXPECT_EQ(Ids(other), (std::vector<int>{ 1, 2, 3 }));

    other.Swap(list);
    EXPECT_EQ(Ids(list), (std::vector<int>{ 1, 2, 3 }));
    EXPECT_EQ(Ids(other), (std::vector<int>{ 0 }));
}

TEST_F(ListFixture, DestroyedNodeLeavesItsList)
{
    // Leaves a null pointer in slot 2, so item(2) must not be used afterwards.
    items[2].reset();
    EXPECT_EQ(Ids(list), (std::vector<int>{ 0, 1, 3, 4 }));
}

TEST(List, EmptyList)
{
    List<Item> list;
    EXPECT_TRUE(list.empty());
    EXPECT_EQ(list.Size(), 0u);
    EXPECT_TRUE(list.begin() == list.end());
}

// ---------------------------------------------------------------------------
// Safe walk

TEST_F(ListFixture, SafeWalkSurvivesRemovalOfTheCurrentNode)
{
    std::vector<int> visited;
    SafeIterator<List<Item> > it(list);
    // Next comes before each access, the first included, since it is what moves the walk onto a
    // node.
    while (it.Next())
    {
        visited.push_back((*it)->id);
        // The arrow on the iterator reaches the node, while (*it)-> reaches the item that holds
        // it.
        if ((*it)->id % 2 == 1)
            it->RemoveFromList();
    }
    EXPECT_EQ(visited, (std::vector<int>{ 0, 1, 2, 3, 4 }));
    EXPECT_EQ(Ids(list), (std::vector<int>{ 0, 2, 4 }));
}

TEST_F(ListFixture, SafeWalkSurvivesDestructionOfTheCurrentObject)
{
    std::vector<int> visited;
    {
        SafeIterator<List<Item> > it(list);
        while (it.Next())
        {
            // The id is copied first because *it can't be used once the item is destroyed. Item 1
            // tests this in the middle of the walk and item 4 at its end.
            int id = (*it)->id;
            visited.push_back(id);
            if (id == 1 || id == 4)
                items[id].reset(); // the object goes, taking its node along
        }
    }
    EXPECT_EQ(visited, (std::vector<int>{ 0, 1, 2, 3, 4 }));
    EXPECT_EQ(Ids(list), (std::vector<int>{ 0, 2, 3 }));
}

TEST_F(ListFixture, SafeWalkSkipsNodesRemovedAheadAndDoesNotVisitAddedOnes)
{
    Item added(99);
    std::vector<int> visited;
    {
        SafeIterator<List<Item> > it(list);
        while (it.Next())
        {
            visited.push_back((*it)->id);
            if ((*it)->id == 1)
            {
                item(3).node.RemoveFromList(); // not reached yet
                list.PushBack(added.node);
            }
        }
    }
    EXPECT_EQ(visited, (std::vector<int>{ 0, 1, 2, 4 }));
    // The added node ends up behind 1, the node being visited, and ahead of the unvisited 2 and 4.
    // PushBack during a walk therefore doesn't put a node at the end of the final order.
    EXPECT_EQ(Ids(list), (std::vector<int>{ 0, 1, 99, 2, 4 }));
    added.node.RemoveFromList();
}

TEST_F(ListFixture, SafeWalkStoppedEarlyLosesNoNode)
{
    {
        // The walk stops at 1 with 2, 3 and 4 unvisited. Once the iterator is destroyed, they must
        // be in the list in their old order.
        SafeIterator<List<Item> > it(list);
        while (it.Next())
            if ((*it)->id == 1)
                break;
    }
    EXPECT_EQ(Ids(list), (std::vector<int>{ 0, 1, 2, 3, 4 }));
    for (auto& it : items)
        EXPECT_TRUE(it->node.IsInList());
}
