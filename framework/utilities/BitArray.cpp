/*
 * Holds the bits in a std::vector<bool> and packs them eight to a byte only when storing.
 * Insertions of every kind go through Insert, which first fills any gap up to the index with clear
 * bits. The growth step does not steer the vector's growth; it is kept, stored and loaded with the
 * array.
 */
#include "framework/utilities/BitArray.h"

#include "framework/streams/IOStream.h"

#include <algorithm>

IMPLEMENT_DYNCREATE(CBitArray, CObject)

namespace
{

constexpr BYTE kFirstBit = 0x80;

struct StoredHeader
{
    std::uint32_t size;
    std::int32_t growBy;
};

} // namespace

void CBitArray::SetSize(int bits, int growBy)
{
    // Rounded up to a multiple of 8: 1 gives 8, 9 gives 16, and 0 stays 0.
    if (growBy >= 0)
        m_growBy = (growBy + 7) / 8 * 8;
    m_bits.resize(bits);
    if (bits == 0)
        FreeExtra();
}

void CBitArray::SetAtGrow(int index, bool bit)
{
    GrowTo(index + 1);
    SetAt(index, bit);
}

void CBitArray::SetRange(int first, int last, bool bit)
{
    // Both ends count, so 3 to 5 sets three bits. The range must already lie within the array.
    std::fill_n(m_bits.begin() + first, last - first + 1, bit);
}

int CBitArray::Add(bool bit)
{
    m_bits.push_back(bit);
    return GetSize() - 1;
}

int CBitArray::Append(const CBitArray& other)
{
    const int first = GetSize();
    InsertBitsAt(first, other);
    return first;
}

void CBitArray::RemoveAt(int index, int count)
{
    m_bits.erase(m_bits.begin() + index, m_bits.begin() + index + count);
}

void CBitArray::Serialize(CIOStream* stream)
{
    if (stream->IsWritable())
        Store(stream);
    else
        Load(stream);
}

void CBitArray::GrowTo(int bits)
{
    // The max keeps this from cutting off bits when the array is already longer.
    m_bits.resize(std::max(bits, GetSize()));
}

// The bits come by value, so an array can be inserted into itself.
void CBitArray::Insert(int index, std::vector<bool> bits)
{
    GrowTo(index);
    m_bits.insert(m_bits.begin() + index, bits.begin(), bits.end());
}

void CBitArray::Store(CIOStream* stream) const
{
    const StoredHeader header{static_cast<std::uint32_t>(m_bits.size()), m_growBy};
    std::vector<BYTE> bytes((m_bits.size() + 7) / 8);
    // Bit 10 lands in byte 1 as 0x80 >> 2 = 0x20. Unused low bits of the last byte stay clear.
    for (int i = 0; i < GetSize(); ++i)
        bytes[i / 8] |= m_bits[i] ? kFirstBit >> i % 8 : 0;
    stream->Write(&header, sizeof header);
    stream->Write(bytes.data(), static_cast<int>(bytes.size()));
}

void CBitArray::Load(CIOStream* stream)
{
    StoredHeader header;
    stream->ReadExact(&header, sizeof header);

    // Growing with what is read keeps a false size from claiming memory.
    std::vector<bool> bits;
    BYTE byte = 0;
    for (std::uint32_t i = 0; i < header.size; ++i)
    {
        // A new byte is fetched at every eighth bit, so 10 bits read two bytes.
        if (i % 8 == 0)
            stream->ReadExact(&byte, 1);
        bits.push_back(byte & kFirstBit >> i % 8);
    }
    // The members change only after everything was read; a read that throws leaves the array as it
    // was.
    m_bits = std::move(bits);
    m_growBy = header.growBy;
}
