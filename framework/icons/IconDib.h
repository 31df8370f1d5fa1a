#pragma once

#include "framework/streams/DataBuffer.h"

constexpr int kIconDibBits = 4;
constexpr int kIconDibColors = 1 << kIconDibBits;

// Pads the buffer to a multiple of 8 bytes and appends the icon as an ICON resource holds it, in the 16
// standard colours. Returns where the image begins, or -1 when there is no icon or a monochrome one.
int AppendIconDib(CDataBuffer& buffer, HICON icon);
