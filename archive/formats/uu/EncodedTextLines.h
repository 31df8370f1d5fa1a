#pragma once

#include "codecs/text/EncodedLines.h"
#include "platform/String.h"

#include <string_view>

// The lines that frame a uuencoded or xxencoded file.

// "begin", blanks if any, the octal mode and a blank.
bool IsBeginLine(std::string_view line);
bool IsEndLine(std::string_view line);

// The name that a begin line gives; empty when the line has none. The mode is not kept.
CString GetBeginLineName(std::string_view line);

// CheckUULine or CheckXXLine.
using EncodedLineTest = EncodedLine (*)(std::string_view line, bool allowShort);
