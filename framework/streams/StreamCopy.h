#pragma once

#include "framework/streams/IOStream.h"

#include <functional>

// Copies exactly count bytes from one stream to the other, a piece at a time. After each piece is written the
// callback, if any, hears how many bytes it held. A source that ends first is ArchiveError::PrematureEof.
void CopyCount(CIOStream& from, CIOStream& to, FileSize count, const std::function<void(int)>& onCopied = {});
