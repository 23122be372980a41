#pragma once

// Intrusive doubly linked lists: the node lives in the object (one per list it
// may join), so no list operation allocates and removal is O(1). A List is a
// circular list around a sentinel: an empty list points at itself; a node is
// linked when its prev is not null and belongs to at most one list at a time.
//
//   class AudioSource { ListNode<AudioSource> m_Node{this}; ... };
//   List<AudioSource> sources;
//   sources.PushBack(source->m_Node);
//   for (ListNode<AudioSource>& node : sources) node->Update();
//
// Where the work done per element may link or unlink nodes of the walked list,
// walk it with SafeIterator instead.

#include <cstddef>
#include <iterator>
#include <utility>

class ListElement
{
public:
    ListElement() : m_Prev(nullptr), m_Next(nullptr) {}
    // A node that dies while linked leaves its list, so no list ever points
    // at a destroyed node.
    ~ListElement() { RemoveFromList(); }

    ListElement(const ListElement&) = delete;
    ListElement& operator=(const ListElement&) = delete;

    bool IsInList() const { return m_Prev != nullptr; }

    // Unlinks the node when it is in a list; otherwise nothing.
    void RemoveFromList()
    {
        if (!IsInList())
            return;
        m_Next->m_Prev = m_Prev;
        m_Prev->m_Next = m_Next;
        m_Prev = nullptr;
        m_Next = nullptr;
    }

    ListElement* GetPrev() const { return m_Prev; }
    ListElement* GetNext() const { return m_Next; }

protected:
    // Links this unlinked node just before `position`.
    void LinkBefore(ListElement& position)
    {
        m_Prev = position.m_Prev;
        m_Next = &position;
        m_Prev->m_Next = this;
        position.m_Prev = this;
    }

    ListElement* m_Prev;
    ListElement* m_Next;

    template<class T>
    friend class List;
};

template<class T>
class ListNode : public ListElement
{
public:
    explicit ListNode(T* data = nullptr) : m_Data(data) {}

    T* GetData() const { return m_Data; }
    void SetData(T* data) { m_Data = data; }

    T& operator*() const { return *m_Data; }
    T* operator->() const { return m_Data; }

    ListNode* GetPrevNode() const { return static_cast<ListNode*>(m_Prev); }
    ListNode* GetNextNode() const { return static_cast<ListNode*>(m_Next); }

private:
    T* m_Data;
};

template<class T>
class List
{
public:
    typedef ListNode<T> Node;

    template<class NodeT>
    class Iterator
    {
    public:
        typedef std::bidirectional_iterator_tag iterator_category;
        typedef NodeT value_type;
        typedef ptrdiff_t difference_type;
        typedef NodeT* pointer;
        typedef NodeT& reference;

        explicit Iterator(const ListElement* element = nullptr) : m_Element(const_cast<ListElement*>(element)) {}
        NodeT& operator*() const { return *static_cast<NodeT*>(m_Element); }
        NodeT* operator->() const { return static_cast<NodeT*>(m_Element); }
        Iterator& operator++() { m_Element = m_Element->GetNext(); return *this; }
        Iterator& operator--() { m_Element = m_Element->GetPrev(); return *this; }
        Iterator operator++(int) { Iterator it(*this); ++*this; return it; }
        Iterator operator--(int) { Iterator it(*this); --*this; return it; }
        bool operator==(const Iterator& other) const { return m_Element == other.m_Element; }
        bool operator!=(const Iterator& other) const { return m_Element != other.m_Element; }

    private:
        ListElement* m_Element;
    };
    typedef Iterator<Node> iterator;
    typedef Iterator<const Node> const_iterator;

    List() { MakeEmpty(); }
    // The nodes still linked are unlinked, not destroyed.
    ~List() { Clear(); }

    List(const List&) = delete;
    List& operator=(const List&) = delete;

    bool empty() const { return m_Root.m_Next == &m_Root; }

    iterator begin() { return iterator(m_Root.m_Next); }
    iterator end() { return iterator(&m_Root); }
    const_iterator begin() const { return const_iterator(m_Root.m_Next); }
    const_iterator end() const { return const_iterator(&m_Root); }

    // Only on a non-empty list.
    Node& front() { return *static_cast<Node*>(m_Root.m_Next); }
    Node& back() { return *static_cast<Node*>(m_Root.m_Prev); }

    // Unlinks the node from whichever list holds it, then links it last.
    void PushBack(Node& node)
    {
        node.RemoveFromList();
        node.LinkBefore(m_Root);
    }

    void PushFront(Node& node)
    {
        node.RemoveFromList();
        node.LinkBefore(*m_Root.m_Next);
    }

    // Links the node just before `position` (a node of this list); nothing when
    // both are the same node.
    void InsertBefore(Node& position, Node& node)
    {
        if (&position == &node)
            return;
        node.RemoveFromList();
        node.LinkBefore(position);
    }

    // Moves every node of other, front to back, to the end of this list;
    // other ends empty.
    void AppendList(List& other)
    {
        if (&other == this || other.empty())
            return;
        ListElement* first = other.m_Root.m_Next;
        ListElement* last = other.m_Root.m_Prev;
        ListElement* tail = m_Root.m_Prev;
        tail->m_Next = first;
        first->m_Prev = tail;
        last->m_Next = &m_Root;
        m_Root.m_Prev = last;
        other.MakeEmpty();
    }

    // Unlinks every node (both links null, neighbours untouched) and empties
    // the list.
    void Clear()
    {
        ListElement* element = m_Root.m_Next;
        while (element != &m_Root)
        {
            ListElement* next = element->m_Next;
            element->m_Prev = nullptr;
            element->m_Next = nullptr;
            element = next;
        }
        MakeEmpty();
    }

    // Counted by walking from the first node.
    size_t Size() const
    {
        size_t count = 0;
        for (const ListElement* element = m_Root.m_Next; element != &m_Root; element = element->m_Next)
            ++count;
        return count;
    }

    void Swap(List& other)
    {
        if (&other == this)
            return;
        std::swap(m_Root.m_Prev, other.m_Root.m_Prev);
        std::swap(m_Root.m_Next, other.m_Root.m_Next);
        RepairAfterSwap(other);
        other.RepairAfterSwap(*this);
    }

private:
    void MakeEmpty()
    {
        m_Root.m_Prev = &m_Root;
        m_Root.m_Next = &m_Root;
    }

    // After the sentinel links were exchanged: an empty list still points at
    // the other sentinel, and the first and last nodes point back at it.
    void RepairAfterSwap(List& other)
    {
        if (m_Root.m_Next == &other.m_Root)
            MakeEmpty();
        else
        {
            m_Root.m_Next->m_Prev = &m_Root;
            m_Root.m_Prev->m_Next = &m_Root;
        }
    }

    ListElement m_Root;
};

// Walks a list while the work done for each node may link or unlink nodes of
// that list (an update that destroys its own object, or adds another one).
// The list's contents are first moved into a private list; each step moves
// the next node back to the end of the real list and hands it out. A node
// removed meanwhile is simply gone; one added meanwhile joins the real list
// but waits for the next walk.
//
//   SafeIterator<List<Behaviour> > it(m_Behaviours);
//   while (it.Next())
//       (*it)->Update();
template<class ListT>
class SafeIterator
{
public:
    typedef typename ListT::Node Node;

    explicit SafeIterator(ListT& list) : m_SourceList(list), m_Current(nullptr)
    {
        m_ExecuteList.Swap(m_SourceList);
    }

    // A walk that stops early puts the nodes it did not reach back at the
    // end of the real list, in their order, so none is lost.
    ~SafeIterator()
    {
        m_SourceList.AppendList(m_ExecuteList);
    }

    SafeIterator(const SafeIterator&) = delete;
    SafeIterator& operator=(const SafeIterator&) = delete;

    bool Next()
    {
        if (m_ExecuteList.empty())
        {
            m_Current = nullptr;
            return false;
        }
        m_Current = &m_ExecuteList.front();
        m_SourceList.PushBack(*m_Current);
        return true;
    }

    Node& operator*() const { return *m_Current; }
    Node* operator->() const { return m_Current; }
    Node* GetCurrentNode() const { return m_Current; }

private:
    ListT& m_SourceList;
    ListT m_ExecuteList;
    Node* m_Current;
};
