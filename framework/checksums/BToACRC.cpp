/*
 * Computes three checks over the same bytes in one pass and hands them out without a final step.
 */
#include "framework/checksums/BToACRC.h"

#include <bit>

CString CBToACRCValue::ToString() const
{
    return FormatText("%08X %08X %08X", GetXor(), GetSum(), GetRotate());
}

std::unique_ptr<CCRCValue> CBToACRCValue::Clone() const
{
    return std::make_unique<CBToACRCValue>(GetXor(), GetSum(), GetRotate());
}

void CBToACRCFilter::Update(const BYTE* data, int length)
{
    BToAChecks checks = m_checks;
    for (const BYTE byte : std::span(data, length))
    {
        checks.xorCheck ^= byte;
        // The added 1 makes zero bytes count: two of them raise the sum by 2.
        checks.sum += byte + 1;
        // Depends on the order: from 0, the bytes 1, 2 give 4, and 2, 1 give 5.
        checks.rotate = std::rotl(checks.rotate, 1) + byte;
    }
    m_checks = checks;
}

std::unique_ptr<CCRCValue> CBToACRCFilter::CreateValue() const
{
    return std::make_unique<CBToACRCValue>(m_checks.xorCheck, m_checks.sum, m_checks.rotate);
}
