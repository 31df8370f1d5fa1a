/*
 * Pairs a running calculator of three 32-bit checks with the value that holds its result. The
 * filter starts from checks that its creator gives, takes bytes through Update and copies its
 * state into a new value, so it can go on afterwards.
 */
#pragma once

#include "framework/checksums/CRCBase.h"

// The three checks on the last line of a btoa file.
struct BToAChecks
{
    std::uint32_t xorCheck;
    std::uint32_t sum;
    std::uint32_t rotate;
};

class CBToACRCValue final : public CCRCValue
{
public:
    CBToACRCValue(std::uint32_t xorCheck, std::uint32_t sum, std::uint32_t rotate)
        : m_checks{xorCheck, sum, rotate}
    {
    }

    std::uint32_t GetXor() const { return m_checks.xorCheck; }
    std::uint32_t GetSum() const { return m_checks.sum; }
    std::uint32_t GetRotate() const { return m_checks.rotate; }

    CString ToString() const override;
    std::unique_ptr<CCRCValue> Clone() const override;

private:
    // Three 32-bit members leave no padding, so the 12 bytes can be compared as they lie.
    std::span<const std::byte> View() const override { return std::as_bytes(std::span(&m_checks, 1)); }

    BToAChecks m_checks;
};

class CBToACRCFilter final : public CCRCBase
{
public:
    CBToACRCFilter(std::uint32_t xorCheck, std::uint32_t sum, std::uint32_t rotate)
        : m_checks{xorCheck, sum, rotate}
    {
    }

    void Update(const BYTE* data, int length) override;
    std::unique_ptr<CCRCValue> CreateValue() const override;

private:
    BToAChecks m_checks;
};
