#pragma once

#include "platform/String.h"

// Whether the program was given a file, a pipe or a console to write to.
bool HasStandardOutput();

// Writes a line to the standard output, or without one to a console of the program's own. Control characters
// appear as '?', because names come from archives and a terminal would obey them. False when the write fails.
bool ConsolePrintLine(const CString& text);

// The same for a string of the string tables with its "%1" and "%2".
void ConsolePrintMessage(UINT stringId, const char* first, const char* second = "");
