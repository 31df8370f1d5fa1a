#pragma once

#include "codecs/zip/ZipEntryOptions.h"

// The options in which an entry keeps those fields of its headers that the archive model has no place for.

constexpr char kZipVersionMadeBy[] = "ZipVersionMadeBy";
constexpr char kZipVersionNeeded[] = "ZipVersionNeeded";
constexpr char kZipIntAttributes[] = "ZipIntAttributes";
// Only of entries that were not made on MS-DOS.
constexpr char kZipExtAttributes[] = "ZipExtAttributes";
// The extra fields of a cipher that we cannot decrypt.
constexpr char kZipCipherFields[] = "ZipCipherFields";
// All the extra fields of each header, as read.
constexpr char kZipLocalExtra[] = "ZipLocalExtra";
constexpr char kZipCentralExtra[] = "ZipCentralExtra";

// Where the local header was found, and where the current save has put it.
constexpr char kZipLocalHeaderOffset[] = "ZipLocalHeaderOffset";
constexpr char kZipNewLocalHeaderOffset[] = "ZipNewLocalHeaderOffset";
constexpr char kZipStartChunk[] = "ZipStartChunk";

// Set from the start of an entry's compression until its data has been encrypted.
constexpr char kZipNeedsEncrypting[] = "ZipNeedsEncrypting";
constexpr char kZipEncryptPassword[] = "ZipEncryptPassword";
