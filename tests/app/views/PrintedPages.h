#pragma once

#include "platform/os/win32/Win32.h"

#include <string>
#include <vector>

// The text of a printed page, read back from the metafile that it was printed into: one string a line, the
// pieces of a line from left to right separated by " | ".
std::vector<std::string> ReadMetafileLines(HENHMETAFILE metafile);

// The same from PostScript that Wine's driver wrote: each text run starts with a moveto and draws its glyphs
// by name. Pages in order, lines from the top.
std::vector<std::vector<std::string>> ReadPostScriptPages(const std::string& postScript);
