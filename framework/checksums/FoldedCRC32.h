#pragma once

#include "platform/Types.h"

#include <cstddef>
#include <cstdint>

// The CRC-32 of Zip and gzip by carry-less multiplication, where the processor has it: sixteen bytes at a
// time are folded forward into later data, which is several times as fast as any table.

// At least this much data is worth the set-up.
constexpr std::size_t kFoldedCRC32Minimum = 128;

bool CanFoldCRC32();

// Folds a multiple of sixteen bytes from the start of the data, at least kFoldedCRC32Minimum of them and no
// more than there are, into sixteen bytes that give the same register from a register of zero. Answers how
// many bytes it took. Only where CanFoldCRC32().
std::size_t FoldCRC32(std::uint32_t crc, const BYTE* data, std::size_t length, BYTE remainder[16]);
