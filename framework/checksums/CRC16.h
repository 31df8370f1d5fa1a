#pragma once

#include "framework/checksums/TableCRC.h"

using CCRC16Value = CRegisterValue<std::uint16_t>;

// The CRC of BinHex.
class CCRC16Filter final : public CTableCRC<std::uint16_t, CRCBitOrder::HighFirst>
{
public:
    using CTableCRC::CTableCRC;
};

// The CRC of LHarc, Zoo and StuffIt.
class CCRC16SwappedFilter final : public CTableCRC<std::uint16_t, CRCBitOrder::LowFirst>
{
public:
    using CTableCRC::CTableCRC;
};
