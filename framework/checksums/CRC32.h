#pragma once

#include "framework/checksums/TableCRC.h"

using CCRC32Value = CRegisterValue<std::uint32_t>;

// What every format starts its CRC-32 with.
constexpr std::uint32_t kCRC32Initial = 0xFFFFFFFF;

// The complement of the register, which is what formats store. No value stands for the CRC of no data.
inline std::uint32_t GetFinalCRC32(const CCRCValue* value)
{
    return value ? ~dynamic_cast<const CCRC32Value&>(*value).GetCRC() : 0;
}

// The CRC of bzip2 blocks.
class CCRC32Filter final : public CTableCRC<std::uint32_t, CRCBitOrder::HighFirst>
{
public:
    using CTableCRC::CTableCRC;
    CCRC32Filter() : CTableCRC(kCRC32Polynomial, 0) {}
};

// The CRC of Zip, gzip, ARJ and RAR.
class CCRC32SwappedFilter final : public CTableCRC<std::uint32_t, CRCBitOrder::LowFirst>
{
public:
    using CTableCRC::CTableCRC;
};
