#pragma once

#include "platform/String.h"

// "1KB", or in the long form "1.50KB (1,536 bytes)".
CString FormatSizeText(FileSize bytes, bool longForm);

// "1,234,567".
CString FormatThousands(std::uint64_t value);

// Negative values go towards zero.
int RoundHalfUp(double value);

// The percentage saved by packing; negative when the data grew, and 0 for no data.
int GetRatioPercent(FileSize packed, FileSize unpacked);
