#pragma once

#include "platform/Object.h"
#include "platform/String.h"
#include "platform/collections/Position.h"

#include <map>
#include <unordered_map>

inline UINT HashKey(const CString& key)
{
    UINT hash = 0;
    for (const char character : key.View())
        hash = hash * 33 + static_cast<signed char>(character);
    return hash;
}

template <class Key>
requires std::is_scalar_v<Key> UINT HashKey(Key key)
{
    if constexpr (std::is_pointer_v<Key>)
        return HashKey(reinterpret_cast<std::uintptr_t>(key));
    else
        return static_cast<UINT>(key) >> 4;
}

// A map with a fixed order: by bucket, which is HashKey modulo 17, and within a bucket from the newest key to
// the oldest. The buckets only give the order, so a large map stays fast.
template <class Key, class Value>
class CMap
{
public:
    using Entry = std::pair<const Key, Value>;

    CMap() = default;
    CMap(const CMap&) = delete;
    CMap& operator=(const CMap&) = delete;
    CMap(CMap&&) = default;
    CMap& operator=(CMap&&) = default;

    int GetCount() const { return static_cast<int>(m_entries.size()); }
    bool IsEmpty() const { return m_entries.empty(); }

    bool Lookup(const Key& key, Value& value) const
    {
        const auto found = m_index.find(key);
        if (found != m_index.end())
            value = found->second->second.second;
        return found != m_index.end();
    }

    // Adds the key with a zero value when it is missing.
    Value& operator[](const Key& key)
    {
        auto found = m_index.find(key);
        if (found == m_index.end())
        {
            const Rank rank{HashKey(key) % kBucketCount, --m_age};
            found = m_index.emplace(key, m_entries.try_emplace(rank, key, Value()).first).first;
        }
        return found->second->second.second;
    }

    void SetAt(const Key& key, Value value) { (*this)[key] = std::move(value); }

    bool RemoveKey(const Key& key)
    {
        const auto removed = m_index.extract(key);
        if (removed)
            m_entries.erase(removed.mapped());
        return !removed.empty();
    }

    void RemoveAll()
    {
        m_index.clear();
        m_entries.clear();
    }

    POSITION GetStartPosition() const { return ToPosition(m_entries.begin()); }

    // Gives the entry at the position, and moves the position on.
    void GetNextAssoc(POSITION& position, Key& key, Value& value) const
    {
        std::tie(key, value) = *reinterpret_cast<const Entry*>(position);
        position = ToPosition(std::next(m_index.at(key)));
    }

private:
    static constexpr UINT kBucketCount = 17;

    using Rank = std::pair<UINT, std::int64_t>;
    using Entries = std::map<Rank, Entry>;

    POSITION ToPosition(typename Entries::const_iterator entry) const
    {
        return entry == m_entries.end() ? nullptr
                                        : reinterpret_cast<POSITION>(const_cast<Entry*>(&entry->second));
    }

    Entries m_entries;
    std::unordered_map<Key, typename Entries::iterator> m_index;
    std::int64_t m_age = 0;
};

using CMapPtrToPtr = CMap<void*, void*>;
using CMapStringToOb = CMap<CString, CObject*>;
using CMapStringToPtr = CMap<CString, void*>;
using CMapStringToString = CMap<CString, CString>;
