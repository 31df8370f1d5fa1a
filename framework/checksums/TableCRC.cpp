/*
 * Computes 16-bit and 32-bit CRCs in either bit order from tables built at compile time. Init
 * picks the tables of a known polynomial and sets the starting register, and Update relies on
 * both. Update takes the data in up to three stages, folding, columns and single bytes, and each
 * passes an ordinary register to the next, so the result does not depend on which stages ran.
 * CreateValue gives the register as it stands.
 */
#include "framework/checksums/TableCRC.h"

#include "framework/checksums/FoldedCRC32.h"
#include "framework/utilities/ByteOrder.h"

#include <cassert>
#include <type_traits>

// Long data are taken as rows of several cells. Each column has a register of its own, which a table lookup
// for each byte of a cell carries forward to the cell below. The columns do not wait for each other, so the
// processor works on all at once; the last row folds them into one register.
namespace
{

using Word = std::uint32_t;

constexpr int kWordSize = sizeof(Word);
constexpr int kCellSize = 8;
constexpr int kColumns = 3;
constexpr int kRowSize = kColumns * kCellSize;

template <class Register, CRCBitOrder Order>
constexpr Register ShiftByte(Register polynomial, BYTE byte)
{
    constexpr int kWidth = 8 * sizeof(Register);
    Register crc = Order == CRCBitOrder::LowFirst ? byte : Register{byte} << (kWidth - 8);
    // The bit about to leave the register decides whether the polynomial is added. Low bit first,
    // byte 0x80 needs seven plain shifts to reach 1, and the eighth gives the polynomial itself.
    for (int bit = 0; bit < 8; ++bit)
    {
        if constexpr (Order == CRCBitOrder::LowFirst)
            crc = (crc >> 1) ^ (crc & 1 ? polynomial : 0);
        else
            crc = (crc << 1) ^ (crc >> (kWidth - 1) ? polynomial : 0);
    }
    return crc;
}

// The register with its bytes in the order in which they meet the data.
template <CRCBitOrder Order, class Register>
constexpr Register InDataOrder(Register crc)
{
    // High bit first, the top byte meets the data first: a 16-bit 0x1234 becomes 0x3412.
    if constexpr (Order == CRCBitOrder::LowFirst)
        return crc;
    else
        return __builtin_bswap32(crc) >> 8 * (kWordSize - sizeof crc);
}

// The register meets only the cell's first word; the other bytes index their tables straight from memory.
template <class Table>
Word CarryForward(const Table* tables, Word column, const BYTE* cell)
{
    typename Table::value_type crc = 0;
#pragma GCC unroll kWordSize
    for (int i = kWordSize; i < kCellSize; ++i)
        crc ^= tables[i][cell[i]];
    const Word word = column ^ ReadU32LE(cell);
#pragma GCC unroll kWordSize
    for (int i = 0; i < kWordSize; ++i)
        crc ^= tables[i][static_cast<BYTE>(word >> 8 * i)];
    return crc;
}

} // namespace

template <class Register, CRCBitOrder Order>
template <Register Polynomial>
auto CTableCRC<Register, Order>::GetTables() -> const Table*
{
    static constexpr auto kTables = [] {
        // Table 0 steps one byte; table 1 + i carries the byte at position i of a cell down one
        // row.
        std::array<Table, 1 + kCellSize> tables{};
        for (int byte = 0; byte < 256; ++byte)
            tables[0][byte] = ShiftByte<Register, Order>(Polynomial, byte);
        for (int byte = 0; byte < 256; ++byte)
        {
            Register crc = tables[0][byte];
            for (int zeros = 1; zeros < kRowSize; ++zeros)
            {
                crc = Step(tables[0], crc, 0);
                // The byte at position 7 is followed by 16 more bytes until the same column starts
                // again, the one at position 0 by 23.
                if (const int position = kRowSize - 1 - zeros; position < kCellSize)
                    tables[1 + position][byte] = InDataOrder<Order>(crc);
            }
        }
        return tables;
    }();
    return kTables.data();
}

template <class Register, CRCBitOrder Order>
void CTableCRC<Register, Order>::Init(Register polynomial, Register initial)
{
    const auto choose = [&]<Register... Known>()
    {
        // A polynomial outside the list leaves this null, and Update cannot work without a table.
        m_table = nullptr;
        ((m_table = polynomial == Known ? GetTables<Known>() : m_table), ...);
        assert(m_table);
    };
    constexpr bool kSwapped = Order == CRCBitOrder::LowFirst;
    if constexpr (sizeof(Register) == sizeof(std::uint32_t))
        choose.template operator()<kSwapped ? kCRC32SwappedPolynomial : kCRC32Polynomial>();
    else if constexpr (kSwapped)
        choose.template operator()<kCRC16SwappedPolynomial, kCRC16SwappedCcittPolynomial>();
    else
        choose.template operator()<kCRC16CcittPolynomial>();
    m_crc = initial;
}

template <class Register, CRCBitOrder Order>
void CTableCRC<Register, Order>::Update(const BYTE* data, int length)
{
    const Table* const tables = m_table;
    const BYTE* const end = data + length;
    Register crc = m_crc;

    if constexpr (std::is_same_v<Register, std::uint32_t> && Order == CRCBitOrder::LowFirst)
    {
        if (static_cast<std::size_t>(length) >= kFoldedCRC32Minimum && CanFoldCRC32() &&
            tables == GetTables<kCRC32SwappedPolynomial>())
        {
            BYTE remainder[16];
            data += FoldCRC32(crc, data, length, remainder);
            // The old register is already part of the remainder, so the steps over it start from
            // zero. Of 200 bytes, 192 are folded and 8 are left for the loop at the end.
            crc = 0;
            for (const BYTE byte : remainder)
                crc = Step(*tables, crc, byte);
        }
    }

    // A whole row has to remain for the step that joins the columns: of 100 bytes, three rows are
    // carried forward, the fourth joins them and 4 bytes are left.
    if (end - data >= 2 * kRowSize)
    {
        Word columns[kColumns] = {InDataOrder<Order>(crc)};
        for (; end - data >= 2 * kRowSize; data += kRowSize)
        {
#pragma GCC unroll kColumns
            for (int i = 0; i < kColumns; ++i)
                columns[i] = CarryForward(tables + 1, columns[i], data + i * kCellSize);
        }

        crc = 0;
#pragma GCC unroll kColumns
        for (Word column : columns)
        {
            // Each column meets the first four bytes of its cell; the shifts have then emptied it,
            // and the other four bytes go in unchanged.
            for (int i = 0; i < kCellSize; ++i, column >>= 8)
                crc = Step(*tables, crc, *data++ ^ static_cast<BYTE>(column));
        }
    }

    while (data < end)
        crc = Step(*tables, crc, *data++);
    m_crc = crc;
}

template <class Register, CRCBitOrder Order>
std::unique_ptr<CCRCValue> CTableCRC<Register, Order>::CreateValue() const
{
    return std::make_unique<CRegisterValue<Register>>(m_crc);
}

// The member templates are defined here, so other sources can link just these four combinations.
template class CTableCRC<std::uint16_t, CRCBitOrder::HighFirst>;
template class CTableCRC<std::uint16_t, CRCBitOrder::LowFirst>;
template class CTableCRC<std::uint32_t, CRCBitOrder::HighFirst>;
template class CTableCRC<std::uint32_t, CRCBitOrder::LowFirst>;
