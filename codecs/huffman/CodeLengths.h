#pragma once

#include "platform/Types.h"

#include <span>
#include <vector>

// The lengths of a complete prefix code for the symbols that occur, of which there must be at least two and
// no more than the longest length has codes. The others get 0.
std::vector<BYTE> ComputeCodeLengths(std::span<const std::uint32_t> frequencies, int maxLength);
