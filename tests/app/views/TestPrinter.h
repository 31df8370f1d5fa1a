#pragma once

#include <string>

// The printer of the tests: Wine's PostScript driver, printing into a file.
constexpr char kPrinter[] = "Quorlen Test PostScript";
constexpr char kDriver[] = "Wine PostScript Driver";

// Wine without CUPS has no printer: this adds the test printer, whose port is the file `port` of the host (a
// Unix path), where the spooler copies each finished job. Made again each time, so that it prints into the
// file of this run.
bool InstallPostScriptPrinter(const std::string& port);
