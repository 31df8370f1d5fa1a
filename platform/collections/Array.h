#pragma once

#include "platform/Object.h"
#include "platform/String.h"

#include <vector>

// A growable array with int indices. New elements are zero, and the objects behind pointers are not owned.
template <class T>
class CArray
{
public:
    int GetSize() const { return static_cast<int>(m_elements.size()); }
    int GetUpperBound() const { return GetSize() - 1; }
    bool IsEmpty() const { return m_elements.empty(); }
    void SetSize(int size) { m_elements.resize(size); }

    const T& GetAt(int index) const { return m_elements[index]; }
    const T& operator[](int index) const { return m_elements[index]; }
    T& operator[](int index) { return m_elements[index]; }
    void SetAt(int index, T element) { m_elements[index] = std::move(element); }

    void SetAtGrow(int index, T element)
    {
        GrowTo(index + 1);
        SetAt(index, std::move(element));
    }

    // Gives the index of the new element.
    int Add(T element)
    {
        m_elements.push_back(std::move(element));
        return GetUpperBound();
    }

    // Gives the index of the first new element.
    int Append(CArray other)
    {
        const int first = GetSize();
        m_elements.insert(end(), std::move_iterator(other.begin()), std::move_iterator(other.end()));
        return first;
    }

    // An index beyond the end grows the array up to it.
    void InsertAt(int index, T element, int count = 1)
    {
        GrowTo(index);
        m_elements.insert(begin() + index, count, element);
    }

    void RemoveAt(int index, int count = 1) { m_elements.erase(begin() + index, begin() + index + count); }
    void RemoveAll() { m_elements.clear(); }

    auto begin() { return m_elements.begin(); }
    auto end() { return m_elements.end(); }
    auto begin() const { return m_elements.begin(); }
    auto end() const { return m_elements.end(); }

private:
    void GrowTo(int size)
    {
        if (size > GetSize())
            SetSize(size);
    }

    std::vector<T> m_elements;
};

using CPtrArray = CArray<void*>;
using CObArray = CArray<CObject*>;
using CStringArray = CArray<CString>;
