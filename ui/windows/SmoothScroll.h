#pragma once

#include "platform/os/win32/Win32.h"

using SmoothScrollProc = int(CALLBACK*)(HWND window, int dx, int dy, const RECT* scroll, const RECT* clip,
                                        HRGN update, RECT* updateRect, UINT flags);

constexpr UINT kSmoothScrollProcValid = 0x01;
constexpr UINT kSmoothScrollTimeValid = 0x02;
constexpr UINT kSmoothScrollFixedSteps = 0x00010000;
constexpr UINT kSmoothScrollImmediate = 0x00020000;
constexpr UINT kSmoothScrollIgnoreSetting = 0x00040000;

// How a window's contents are to slide.
struct SmoothScrollInfo
{
    UINT cbSize = sizeof(SmoothScrollInfo);
    UINT fMask = 0;
    int dx = 0;
    int dy = 0;
    const RECT* lprcSrc = nullptr;
    const RECT* lprcClip = nullptr;
    HRGN hrgnUpdate = nullptr;
    RECT* lprcUpdate = nullptr;
    UINT fuScroll = 0; // the system's scroll flags in the low 16 bits
    UINT uTime = 0;
    int cxMinScroll = 0; // -1 for the default of 8
    int cyMinScroll = 0;
    SmoothScrollProc pfnScrollProc = nullptr;
    UINT reserved = 0;
};

// Scrolls in small steps, redrawing after each, so that the eye can follow. Answers 2 when every step
// succeeded, 0 for a wrong record size or when a step failed, which ends the scroll.
int SmoothScrollWindow(HWND window, const SmoothScrollInfo& info);
