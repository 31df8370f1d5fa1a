#pragma once

#include "platform/collections/Position.h"

#include <utility>

// A doubly linked list that is walked by positions. The objects behind pointers are not owned.
template <class T>
class CList
{
public:
    CList() = default;
    CList(const CList&) = delete;
    CList& operator=(const CList&) = delete;
    ~CList() { RemoveAll(); }

    int GetCount() const { return m_count; }
    bool IsEmpty() const { return m_count == 0; }

    POSITION GetHeadPosition() const { return m_head; }
    POSITION GetTailPosition() const { return m_tail; }
    const T& GetHead() const { return GetAt(m_head); }
    const T& GetTail() const { return GetAt(m_tail); }
    const T& GetAt(POSITION position) const { return At(position).element; }
    void SetAt(POSITION position, T element) { At(position).element = std::move(element); }

    // These give the element at the position, and move the position on.
    const T& GetNext(POSITION& position) const { return GetAt(std::exchange(position, At(position).next)); }
    const T& GetPrev(POSITION& position) const
    {
        return GetAt(std::exchange(position, At(position).previous));
    }

    POSITION Find(const T& element) const
    {
        POSITION position = m_head;
        while (position && GetAt(position) != element)
            position = At(position).next;
        return position;
    }

    POSITION AddHead(T element) { return Link(nullptr, m_head, std::move(element)); }
    POSITION AddTail(T element) { return Link(m_tail, nullptr, std::move(element)); }
    POSITION InsertBefore(POSITION position, T element)
    {
        return Link(At(position).previous, position, std::move(element));
    }
    POSITION InsertAfter(POSITION position, T element)
    {
        return Link(position, At(position).next, std::move(element));
    }

    T RemoveHead() { return RemoveAt(m_head); }
    T RemoveTail() { return RemoveAt(m_tail); }

    T RemoveAt(POSITION position)
    {
        Node& node = At(position);
        NextOf(node.previous) = node.next;
        PreviousOf(node.next) = node.previous;
        --m_count;
        T element = std::move(node.element);
        delete &node;
        return element;
    }

    void RemoveAll()
    {
        while (m_head)
            RemoveHead();
    }

private:
    struct Node
    {
        POSITION previous;
        POSITION next;
        T element;
    };

    static Node& At(POSITION position) { return *reinterpret_cast<Node*>(position); }
    POSITION& NextOf(POSITION position) { return position ? At(position).next : m_head; }
    POSITION& PreviousOf(POSITION position) { return position ? At(position).previous : m_tail; }

    POSITION Link(POSITION previous, POSITION next, T element)
    {
        const auto position = reinterpret_cast<POSITION>(new Node{previous, next, std::move(element)});
        NextOf(previous) = PreviousOf(next) = position;
        ++m_count;
        return position;
    }

    POSITION m_head = nullptr;
    POSITION m_tail = nullptr;
    int m_count = 0;
};

using CPtrList = CList<void*>;
