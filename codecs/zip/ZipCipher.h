#pragma once

#include "framework/checksums/CRC32.h"

// The stream cipher of ZIP's traditional encryption.
class CZipCipher
{
public:
    explicit CZipCipher(const CString& password);

    // Both work in place.
    void Encrypt(std::span<BYTE> data);
    void Decrypt(std::span<BYTE> data);

private:
    void UpdateKeys(BYTE plain);
    BYTE KeyStreamByte() const;

    CCRC32SwappedFilter m_key0{kCRC32SwappedPolynomial, 0x12345678};
    std::uint32_t m_key1 = 0x23456789;
    CCRC32SwappedFilter m_key2{kCRC32SwappedPolynomial, 0x34567890};
};
