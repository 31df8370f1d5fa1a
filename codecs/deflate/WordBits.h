#pragma once

#include "framework/streams/IOStream.h"
#include "framework/utilities/ByteOrder.h"

// Bit access, least significant bit first, for inner loops. These small values live in registers and move a
// whole machine word at a time, without a test; their users see to it that the memory is there.

constexpr UINT kWordBits = 8 * sizeof(std::size_t);

// Reads on from where a stream stands, in place in the stream's buffer.
class CWordBitReader
{
public:
    // At hand after a refill.
    static constexpr UINT kRefilledBits = kWordBits - 8;

    CWordBitReader(CIOStream& stream, const BYTE* window)
        : m_next(window), m_bits(stream.PeekBits(stream.GetBitCount())), m_count(stream.GetBitCount())
    {
    }

    // Reads one word at this address, and moves on by less than that.
    void Refill()
    {
        m_bits |= ReadWordLE(m_next) << m_count;
        m_next += (kWordBits - 1 - m_count) / 8;
        m_count |= kRefilledBits;
    }
    const BYTE* GetNext() const { return m_next; }
    // The bits at hand.
    UINT GetCount() const { return m_count; }

    std::size_t GetWord() const { return m_bits; }
    UINT Peek(UINT count) const { return static_cast<UINT>(m_bits) & ((1u << count) - 1); }
    void Drop(UINT count)
    {
        m_bits >>= count;
        m_count -= count;
    }
    UINT Get(UINT count)
    {
        const UINT value = Peek(count);
        Drop(count);
        return value;
    }

    // Moves the stream on by what was consumed here.
    void Commit(CIOStream& stream, const BYTE* window) const
    {
        const int fromWindow = 8 * static_cast<int>(m_next - window) - static_cast<int>(m_count);
        stream.DropBits(stream.GetBitCount() + std::min(fromWindow, 0));
        if (fromWindow > 0)
        {
            stream.SkipWindow(fromWindow / 8);
            stream.GetBits(fromWindow % 8);
        }
    }

private:
    const BYTE* m_next;
    std::size_t m_bits;
    UINT m_count;
};

// Writes to memory that has a word to spare at its end.
class CWordBitWriter
{
public:
    // Can be added between two flushes.
    static constexpr UINT kFreeBits = kWordBits - 8;

    explicit CWordBitWriter(BYTE* memory) : m_next(memory) {}

    void Add(std::size_t value, UINT count)
    {
        m_bits |= value << m_count;
        m_count += count;
    }
    void Flush()
    {
        WriteWordLE(m_bits, m_next);
        m_next += m_count / 8;
        m_bits >>= m_count & ~7u;
        m_count %= 8;
    }
    void Put(std::size_t value, UINT count)
    {
        Add(value, count);
        Flush();
    }
    void AlignToByte() { Put(0, -m_count % 8); }

    // Hands the complete bytes to the stream, and goes on at the start of the memory.
    void Drain(CIOStream& stream, BYTE* memory)
    {
        stream.Write(memory, static_cast<int>(m_next - memory));
        m_next = memory;
    }

private:
    BYTE* m_next;
    std::size_t m_bits = 0;
    UINT m_count = 0;
};
