#pragma once

#include "platform/Types.h"

#include <array>
#include <span>

// How often each byte value occurs.
using ByteHistogram = std::array<std::uint64_t, 256>;

// Data are binary when they hold a control character that text does not use, or when more than a fifth of
// them lie above ASCII.
bool IsBinaryHistogram(const ByteHistogram& counts);

// The same two tests apart, for a caller that knows more about its data than their bytes. The counts are by
// byte value.
bool HasBinaryControl(std::span<const std::uint32_t, 256> counts);
std::size_t CountHighBytes(std::span<const BYTE> data);
bool AreTooManyHigh(std::uint64_t high, std::uint64_t total);

// Comes to the same verdict on data as they pass, and stops looking at the first control character.
class CTextDetector
{
public:
    void Update(std::span<const BYTE> data);
    bool IsText() const;
    // No further data can change the verdict.
    bool IsSurelyBinary() const { return m_hasControl; }

private:
    std::uint64_t m_total = 0;
    std::uint64_t m_high = 0;
    bool m_hasControl = false;
};
