#pragma once

#include "platform/Object.h"
#include "platform/os/win32/Win32.h"

#include <vector>

class AFX_TBBUTTONX;
class CCommandInfo;

// The cells of one customisation category; the command manager owns them.
class CButtonArray : public CObject
{
public:
    std::vector<AFX_TBBUTTONX*> m_items;
    BYTE GetFlag() const { return m_flag; }
    void SetFlag(BYTE flag) { m_flag = flag; }

private:
    BYTE m_flag = 0;
};

// Commands in order; whoever holds the array says whether it owns them.
class CCommandArray : public CObject
{
public:
    std::vector<CCommandInfo*> m_items;
};

class CCategoryArray : public CObject
{
public:
    std::vector<UINT> m_items;
};

// Walks an array: a new iterator stands before the first element, and Next moves on, true while inside.
template <class Element>
class CArrayIterator : public CObject
{
public:
    explicit CArrayIterator(const std::vector<Element>* items) : m_items(items) {}

    bool Next() { return ++m_index < static_cast<int>(m_items->size()); }
    Element Get() const { return (*m_items)[static_cast<size_t>(m_index)]; }

private:
    const std::vector<Element>* m_items;
    int m_index = -1;
};

class CCommandCategoryIterator : public CArrayIterator<UINT>
{
    using CArrayIterator::CArrayIterator;
};

class CCommandIterator : public CArrayIterator<CCommandInfo*>
{
    using CArrayIterator::CArrayIterator;
};

class CCommandInfoIterator : public CArrayIterator<CCommandInfo*>
{
    using CArrayIterator::CArrayIterator;
};

class CCommandButtonIterator : public CArrayIterator<AFX_TBBUTTONX*>
{
    using CArrayIterator::CArrayIterator;
};
