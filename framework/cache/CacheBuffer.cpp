/*
 * Holds each entry in a hash table, for finding it, and in a linked list ordered by use, through
 * which it is deleted. The head was added or touched last, and the tail goes first when room is
 * needed.
 */
#include "framework/cache/CacheBuffer.h"

#include <algorithm>
#include <utility>

CCacheEntry* CCacheBuffer::Find(const CCacheEntry* probe, bool touch)
{
    CCacheEntry* entry = m_table.Lookup(probe);
    if (entry && touch)
    {
        entry->Touch();
        Unlink(entry);
        LinkAtHead(entry);
    }
    return entry;
}

int CCacheBuffer::Add(std::unique_ptr<CCacheEntry> entry)
{
    // A lowered limit can take several rounds: with 25 entries and a limit of 10, this deletes 16
    // before one is added.
    while (m_tail && m_count >= m_maxEntries)
        Remove(m_tail);
    m_table.Add(entry.get());
    LinkAtHead(entry.release());
    return ++m_count;
}

int CCacheBuffer::Remove(CCacheEntry* entry)
{
    // The table derives the bucket from the entry, so this has to come before the delete.
    m_table.Remove(entry);
    Unlink(entry);
    delete entry;
    return --m_count;
}

void CCacheBuffer::RemoveAll()
{
    while (m_head)
        Remove(m_head);
}

void CCacheBuffer::PurgeExpired()
{
    const CTime threshold = CTime::Now() - m_maxAge;
    for (CCacheEntry* next = m_head; next;)
    {
        // Moves on first, since Remove deletes the entry.
        CCacheEntry* entry = std::exchange(next, next->GetNext());
        if (entry->GetTime() < threshold)
            Remove(entry);
    }
}

CTime CCacheBuffer::GetNewestTime() const
{
    CTime newest;
    // The head need not be the newest, as an entry can be created long before it is added.
    for (const CCacheEntry* entry = m_head; entry; entry = entry->GetNext())
        newest = std::max(newest, entry->GetTime());
    return newest;
}

void CCacheBuffer::LinkAtHead(CCacheEntry* entry)
{
    entry->SetPrev(nullptr);
    entry->SetNext(m_head);
    if (m_head)
        m_head->SetPrev(entry);
    else
        m_tail = entry;
    m_head = entry;
}

void CCacheBuffer::Unlink(CCacheEntry* entry)
{
    if (entry == m_head)
        m_head = entry->GetNext();
    else
        entry->GetPrev()->SetNext(entry->GetNext());

    if (entry == m_tail)
        m_tail = entry->GetPrev();
    else
        entry->GetNext()->SetPrev(entry->GetPrev());
}
