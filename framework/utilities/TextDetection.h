#pragma once

#include <array>
#include <cstdint>

// How often each byte value occurs.
using ByteHistogram = std::array<std::uint64_t, 256>;

// Data are binary when they hold a control character that text does not use, or when more than a fifth of
// them lie above ASCII.
bool IsBinaryHistogram(const ByteHistogram& counts);
