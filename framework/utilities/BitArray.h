#pragma once

#include "platform/Object.h"

#include <vector>

class CIOStream;

// A growable array of bits. New bits are clear, and an index beyond the end grows the array when inserting.
class CBitArray : public CObject
{
    DECLARE_DYNCREATE(CBitArray)

public:
    int GetSize() const { return static_cast<int>(m_bits.size()); }
    // A growth step of 0 is the automatic one, and -1 keeps the present one.
    void SetSize(int bits, int growBy = -1);
    void FreeExtra() { m_bits.shrink_to_fit(); }

    bool GetAt(int index) const { return m_bits[index]; }
    void SetAt(int index, bool bit) { m_bits[index] = bit; }
    void SetAtGrow(int index, bool bit);
    // Includes the last.
    void SetRange(int first, int last, bool bit);

    // These give the index of the first new bit.
    int Add(bool bit);
    int Append(const CBitArray& other);

    void Copy(const CBitArray& other) { m_bits = other.m_bits; }
    void InsertAt(int index, bool bit, int count = 1) { Insert(index, std::vector<bool>(count, bit)); }
    void InsertBitsAt(int index, const CBitArray& other) { Insert(index, other.m_bits); }
    void RemoveAt(int index, int count = 1);

    // Stores into a writable stream and loads from any other: the size and the growth step in 32 bits each,
    // then the bits, from the top of each byte down.
    void Serialize(CIOStream* stream);

private:
    void GrowTo(int bits);
    void Insert(int index, std::vector<bool> bits);
    void Store(CIOStream* stream) const;
    void Load(CIOStream* stream);

    std::vector<bool> m_bits;
    int m_growBy = 0;
};
