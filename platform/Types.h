#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>

using BYTE = unsigned char;
using UINT = unsigned int;

// Sizes of and positions in files. Signed, so that differences are safe.
using FileSize = std::int64_t;
constexpr FileSize kUnlimitedSize = std::numeric_limits<FileSize>::max();

// Window-system handles that portable code only passes on. They are the very types that Windows uses, so
// code that includes both needs no casts.
using HDC = struct HDC__*;
using HICON = struct HICON__*;
using HINSTANCE = struct HINSTANCE__*;
using HKEY = struct HKEY__*;
using HWND = struct HWND__*;
using HGLOBAL = void*;
