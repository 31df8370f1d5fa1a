#pragma once

#include "platform/Types.h"

// What the ZIP codecs need to know of an entry's header. The handler keeps it in the entry's options.

// The general-purpose flags.
constexpr char kZipAttributes[] = "ZipAttributes";
// The header's MS-DOS time, for entries whose encryption header was made from it.
constexpr char kZipCheckTime[] = "ZipCheckTime";

constexpr UINT kZipFlagEncrypted = 0x0001;
constexpr UINT kZipFlagImplodeLargeWindow = 0x0002;
constexpr UINT kZipFlagImplodeLiteralTree = 0x0004;
constexpr UINT kZipFlagDescriptor = 0x0008;
constexpr UINT kZipFlagStrongEncryption = 0x0040;
constexpr UINT kZipFlagUtf8 = 0x0800;
