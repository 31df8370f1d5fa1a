#pragma once

#include "platform/String.h"

// The program's own attribute bits, the same for every file system.
constexpr UINT kAttrHidden = 0x01;
constexpr UINT kAttrReadOnly = 0x02;
constexpr UINT kAttrArchive = 0x04;
constexpr UINT kAttrEncrypted = 0x08;
constexpr UINT kAttrSystem = 0x10;
constexpr UINT kAttrDirectory = 0x20;
constexpr UINT kAttrArchiveRoot = 0x40;
constexpr UINT kAttrEntryFlag = 0x80;

constexpr UINT kAttrAll = 0xFF;
// Those that have a DOS counterpart, and that a copy takes over.
constexpr UINT kAttrDos = kAttrHidden | kAttrReadOnly | kAttrArchive | kAttrSystem;

// Both drop every bit outside kAttrDos.
UINT AttributesFromDos(UINT dosAttributes);
UINT AttributesToDos(UINT attributes);

// The attribute column of the file lists: "IRAES", with a blank for each bit that is not set.
CString FormatAttributesText(UINT attributes);
