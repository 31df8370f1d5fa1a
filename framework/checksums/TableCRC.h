#pragma once

#include "framework/checksums/CRCBase.h"

#include <array>

constexpr std::uint16_t kCRC16CcittPolynomial = 0x1021;
constexpr std::uint16_t kCRC16SwappedCcittPolynomial = 0x8408;
constexpr std::uint16_t kCRC16SwappedPolynomial = 0xA001;
constexpr std::uint32_t kCRC32Polynomial = 0x04C11DB7;
constexpr std::uint32_t kCRC32SwappedPolynomial = 0xEDB88320;

// The contents of a CRC register.
template <class Register>
class CRegisterValue final : public CCRCValue
{
public:
    explicit CRegisterValue(Register crc) : m_crc(crc) {}

    Register GetCRC() const { return m_crc; }

    CString ToString() const override { return FormatText("%0*X", 2 * GetSize(), m_crc); }
    std::unique_ptr<CCRCValue> Clone() const override { return std::make_unique<CRegisterValue>(m_crc); }

private:
    std::span<const std::byte> View() const override { return std::as_bytes(std::span(&m_crc, 1)); }

    Register m_crc;
};

// Which end of each byte enters the register first.
enum class CRCBitOrder
{
    HighFirst,
    LowFirst
};

// The calculator behind the 16-bit and 32-bit CRCs. The polynomial must be one of those above for its width
// and bit order. Nothing is complemented at the end: a format that stores the complement does that itself.
template <class Register, CRCBitOrder Order>
class CTableCRC : public CCRCBase
{
public:
    CTableCRC(Register polynomial, Register initial) { Init(polynomial, initial); }
    void Init(Register polynomial, Register initial);

    Register GetCRC() const { return m_crc; }
    void SetCRC(Register crc) { m_crc = crc; }

    void Update(const BYTE* data, int length) final;
    void UpdateByte(int byte) final { m_crc = Step(*m_table, m_crc, static_cast<BYTE>(byte)); }
    std::unique_ptr<CCRCValue> CreateValue() const final;

private:
    using Table = std::array<Register, 256>;

    static constexpr Register Step(const Table& table, Register crc, BYTE byte)
    {
        if constexpr (Order == CRCBitOrder::LowFirst)
            return table[static_cast<BYTE>(crc ^ byte)] ^ (crc >> 8);
        else
            return table[(crc >> 8 * (sizeof crc - 1)) ^ byte] ^ static_cast<Register>(crc << 8);
    }

    template <Register Polynomial>
    static const Table* GetTables();

    // The table of the byte-wise step, followed by those for blocks.
    const Table* m_table;
    Register m_crc;
};
