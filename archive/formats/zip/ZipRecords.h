#pragma once

#include "framework/streams/IOStream.h"

// The fixed parts of ZIP's records. Signatures are little-endian, like every field.

constexpr std::uint32_t kZipLocalSignature = 0x04034B50;
constexpr std::uint32_t kZipCentralSignature = 0x02014B50;
constexpr std::uint32_t kZipDescriptorSignature = 0x08074B50;
constexpr std::uint32_t kZipSpanningMarker = kZipDescriptorSignature;
constexpr std::uint32_t kZipEndSignature = 0x06054B50;
constexpr int kZipSignatureSize = 4;

constexpr int kZipMaxNameLength = 4000;
// Of entries, of disks, and of the bytes of a comment.
constexpr int kZipMaxCount = 0xFFFF;
// In a size or offset, says that the real value is in a ZIP64 field.
constexpr std::uint32_t kZip64Escape = 0xFFFFFFFF;

// The part of the external attributes that MS-DOS uses.
constexpr std::uint32_t kZipDosAttributeMask = 0xFF;

constexpr int kZipMethodStore = 0;
constexpr int kZipMethodDeflate = 8;
constexpr int kZipMethodAes = 99;

// The high byte of "version made by", numbered as Info-ZIP numbers them.
enum class ZipHost
{
    Dos = 0,
    Unix = 3,
    Os2 = 6,
    Macintosh = 7,
    Ntfs = 11
};

// Whether the program that made an entry ("version made by") stores names and comments that are not in UTF-8
// in the OEM code page. Of the programs for NTFS only PKZIP 2.50 does.
bool UsesOemCodePage(int versionMadeBy);

struct ZipDataDescriptor
{
    static constexpr int kSize = 16;

    std::uint32_t crc;
    std::uint32_t compressedSize;
    std::uint32_t size;
};

// Followed by the name, the extra field and the data.
struct ZipLocalHeader
{
    static constexpr int kSize = 30;

    std::uint16_t versionNeeded;
    std::uint16_t flags;
    std::uint16_t method;
    std::uint16_t time;
    std::uint16_t date;
    ZipDataDescriptor data;
    std::uint16_t nameLength;
    std::uint16_t extraLength;
};

// All records are in memory before the first entry is made, but none is shorter than a local header: an
// archive has no more of them than its length allows, however many entries that makes.
constexpr std::size_t GetZipMaxRecords(FileSize archiveLength)
{
    return static_cast<std::size_t>(archiveLength / ZipLocalHeader::kSize) + 1;
}

// Followed by the name, the extra field and the comment.
struct ZipCentralHeader
{
    static constexpr int kSize = 46;

    std::uint16_t versionMadeBy;
    ZipLocalHeader entry;
    std::uint16_t commentLength;
    std::uint16_t startDisk;
    std::uint16_t internalAttributes;
    std::uint32_t externalAttributes;
    std::uint32_t localHeaderOffset;
};

// Followed by the archive's comment.
struct ZipEndRecord
{
    static constexpr int kSize = 22;

    std::uint16_t disk;
    std::uint16_t directoryDisk;
    std::uint16_t entriesOnDisk;
    std::uint16_t totalEntries;
    std::uint32_t directorySize;
    std::uint32_t directoryOffset;
    std::uint16_t commentLength;
};

// The bytes begin at the signature, which is not tested, and are as many as the record's kSize.
ZipLocalHeader ParseZipLocalHeader(const BYTE* bytes);
ZipCentralHeader ParseZipCentralHeader(const BYTE* bytes);
ZipDataDescriptor ParseZipDataDescriptor(const BYTE* bytes);
ZipEndRecord ParseZipEndRecord(const BYTE* bytes);

void FormatZipLocalHeader(ZipLocalHeader header, BYTE* bytes);
void FormatZipCentralHeader(ZipCentralHeader header, BYTE* bytes);
void FormatZipDataDescriptor(ZipDataDescriptor descriptor, BYTE* bytes);
void FormatZipEndRecord(ZipEndRecord record, BYTE* bytes);

// Whether an archive may begin with these bytes.
bool IsPlausibleZipRecord(std::span<const BYTE> bytes);

bool IsZipSignature(std::uint32_t value);
// The position of the first of the four signatures that lies in the range, or -1.
FileSize FindNextZipSignature(CIOStream& stream, FileSize start, FileSize limit = kUnlimitedSize);
