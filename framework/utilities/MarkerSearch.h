#pragma once

#include "platform/String.h"

class CIOStream;

// The position of the marker's first occurrence from the start on, or -1. With atLineStart it must follow a
// CR or LF that lies at or after the start. The stream is left at no particular position.
FileSize FindMarkerInStream(CIOStream* stream, FileSize start, const CString& marker, bool atLineStart);
