#pragma once

#include "platform/String.h"
#include "platform/os/win32/Win32.h"

#include <cstdint>

// Format bits of a column, as the system's header items have them.
constexpr UINT kHeaderAlignMask = 0x0003;
constexpr UINT kHeaderHidden = 0x0400;
constexpr UINT kHeaderImage = 0x0800;
constexpr UINT kHeaderBitmapOnRight = 0x1000;
constexpr UINT kHeaderBitmap = 0x2000;
constexpr UINT kHeaderText = 0x4000;
constexpr UINT kHeaderOwnerDraw = 0x8000;

// Which fields of a CHeaderItemInfo count.
constexpr UINT kHeaderMaskWidth = 0x01;
constexpr UINT kHeaderMaskText = 0x02;
constexpr UINT kHeaderMaskFormat = 0x04;
constexpr UINT kHeaderMaskParam = 0x08;
constexpr UINT kHeaderMaskBitmap = 0x10;
constexpr UINT kHeaderMaskImage = 0x20;
constexpr UINT kHeaderMaskOrder = 0x80;

// What SetItem changes of a column.
struct CHeaderItemInfo
{
    UINT mask = 0;
    int width = 0;
    CString text;
    HBITMAP bitmap = nullptr;
    UINT format = 0;
    LPARAM param = 0;
    HICON image = nullptr;
    int order = 0;
};
