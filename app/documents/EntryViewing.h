#pragma once

#include "platform/String.h"

#include <string>

class CIOStream;

// The parts of viewing and scanning entries that need no window.

// What the built-in text view shows of an entry: at most its first kTextViewLimit bytes, read in pieces of at
// most kTextViewPiece.
constexpr int kTextViewLimit = 32000;
constexpr int kTextViewPiece = 8192;
std::string ReadTextViewStart(CIOStream& stream);

// The scanner's command line for a temporary copy: the program, a blank and its arguments, in which "%d" stands
// for the copy's path and "%f" for the files in it. Each placeholder is replaced once, in one pass, so a path
// that itself holds "%d" is taken as it is. Without any "%" before another character the path is appended.
CString MakeVirusScanCommandLine(const CString& program, const CString& arguments, const CString& copyPath);
