#pragma once

#include "framework/errors/ArchiverException.h"
#include "framework/streams/IOStream.h"

#include <span>
#include <vector>

// Decodes a prefix code by looking up several bits at a time: a root table, and sub-tables for long codes.
class CHuffmanTable
{
public:
    static constexpr int kMaxRootBits = 10;

    // A symbol, a link to a sub-table, or a place that no code leads to.
    class Entry
    {
    public:
        constexpr Entry() = default;
        static Entry Symbol(UINT symbol, int bits) { return Entry(symbol << kValueShift | bits); }
        static Entry Link(UINT offset, int bits) { return Entry(kLink | offset << kValueShift | bits); }

        bool IsLink() const { return m_packed & kLink; }
        bool IsUnused() const { return m_packed == kUnused; }
        // Of a symbol, the bits it takes at this level; of a link, the index bits of the sub-table.
        int GetBits() const { return static_cast<BYTE>(m_packed); }
        // The other kinds of entry answer more than any symbol, so that one comparison finds a common symbol.
        UINT GetSymbol() const { return m_packed >> kValueShift; }
        UINT GetSubTableOffset() const { return (m_packed & ~kLink) >> kValueShift; }

    private:
        static constexpr int kValueShift = 8;
        static constexpr std::uint32_t kLink = 1u << 31;
        static constexpr std::uint32_t kUnused = 1u << 30;

        explicit Entry(std::uint32_t packed) : m_packed(packed) {}

        std::uint32_t m_packed = kUnused;
    };

    // Codes are in the form in which they are written. Throws when one is the prefix of another.
    void Build(std::span<const std::uint32_t> codes, std::span<const BYTE> lengths, bool msbFirst);
    // Every input gives the symbol, and no bit is consumed.
    void BuildSingle(int symbol);

    // Throws ArchiveError::PackedData for bits that are no code.
    int Decode(CIOStream& stream) const;

    // The root table, followed by the sub-tables.
    const Entry* GetEntries() const { return m_entries.data(); }
    std::size_t GetEntryCount() const { return m_entries.size(); }
    int GetRootBits() const { return m_rootBits; }

private:
    void AddCode(UINT symbol, std::uint32_t code, int length, int longest, bool msbFirst);
    Entry FindOrAddSubTable(std::size_t slot, int bits);

    std::vector<Entry> m_entries{1};
    int m_rootBits = 0;
};

inline int CHuffmanTable::Decode(CIOStream& stream) const
{
    int indexBits = m_rootBits;
    Entry entry = m_entries[stream.PeekBits(indexBits)];
    while (entry.IsLink())
    {
        stream.DropBits(indexBits);
        indexBits = entry.GetBits();
        entry = m_entries[entry.GetSubTableOffset() + stream.PeekBits(indexBits)];
    }
    if (entry.IsUnused())
        ThrowArchiverException(ArchiveError::PackedData);
    stream.DropBits(entry.GetBits());
    return entry.GetSymbol();
}
