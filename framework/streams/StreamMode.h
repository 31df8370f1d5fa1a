#pragma once

#include "platform/Types.h"

// The bits of the mode that a stream is opened with.
constexpr UINT kModeRead = 0x01;
constexpr UINT kModeWrite = 0x02;
constexpr UINT kModeReadWrite = kModeRead | kModeWrite;

// For disk files only.
constexpr UINT kModeShareRead = 0x10;
constexpr UINT kModeShareWrite = 0x20;
constexpr UINT kModeShareReadWrite = 0x40;
constexpr UINT kModeNoInherit = 0x80;
constexpr UINT kModeCreate = 0x200;
constexpr UINT kModeNoTruncate = 0x400;
constexpr UINT kModeDeleteOnClose = 0x4000;

// An archive entry is read through its temporary copy, in which the reader can seek.
constexpr UINT kModeRandomAccess = 0x2000;

constexpr UINT kModeSharedRead = kModeRead | kModeShareRead;
