#pragma once

#include "archive/formats/zip/ZipRecords.h"

#include <optional>

// What is known of an entry's data, with ZIP64's fields taken into account.
struct ZipDataFacts
{
    std::uint32_t crc = 0;
    FileSize compressedSize = 0;
    FileSize size = 0;
};

struct ZipCentralRecord
{
    ZipCentralHeader header;
    CString name;
    CString extra;
    CString comment;
    ZipDataFacts data;
    FileSize localHeaderOffset;
    FileSize end;
};

// One entry as it lies in the archive. Texts are the bytes found there.
struct ZipMember
{
    FileSize position;
    ZipLocalHeader header;
    CString name;
    CString extra;
    // The extra fields without which encrypted data could not be decrypted again.
    CString cipherFields;
    bool isZip64;
    FileSize dataStart;
    ZipDataFacts data;
    std::optional<ZipCentralRecord> central;
};

struct ZipDirectory
{
    // In the order of their data.
    std::vector<ZipMember> members;
    CString comment;
};

constexpr int kZipExtraHeaderSize = 4;
constexpr int kZip64FieldId = 0x0001;
// Info-ZIP's fields of a name and a comment in UTF-8, for readers that know no UTF-8 flag.
constexpr int kZipUnicodePathFieldId = 0x7075;
constexpr int kZipUnicodeCommentFieldId = 0x6375;

// The field with its header; empty when there is none.
std::string_view FindZipExtraField(std::string_view extra, int id);
// The extra fields but the one.
CString RemoveZipExtraField(std::string_view extra, int id);
// The UTF-8 text of one of Info-ZIP's Unicode fields, if there is one that was made from the text.
std::optional<CString> FindZipUnicodeText(std::string_view extra, int id, const CString& text);

// Reads whole records, with their variable parts, at given positions. What is cut off, or reaches beyond the
// limit, is ArchiveError::PrematureEof.
class CZipRecordReader
{
public:
    explicit CZipRecordReader(CIOStream& stream, FileSize limit = kUnlimitedSize)
        : m_stream(stream), m_limit(limit)
    {
    }

    void ReadBytes(FileSize position, std::span<BYTE> bytes);
    CString ReadText(FileSize position, int length);
    std::uint32_t ReadU32(FileSize position);
    // A size or an offset of 64 bits; an absurd one is ArchiveError::BadEntry.
    FileSize ReadU64(FileSize position);

    ZipMember ReadLocal(FileSize position);
    ZipCentralRecord ReadCentral(FileSize position);
    ZipEndRecord ReadEnd(FileSize position);

private:
    CIOStream& m_stream;
    FileSize m_limit;
};

// The ZIP64 end record, and the locator that lies between it and the ordinary end record.
namespace zip64
{

constexpr std::uint32_t kEndSignature = 0x06064B50;
constexpr int kEndSize = 56;
// This field counts the bytes behind itself.
constexpr int kEndLengthField = 4;
constexpr int kEndTotalEntriesField = 32;
constexpr int kEndDirectorySizeField = 40;
constexpr int kEndDirectoryOffsetField = 48;

constexpr std::uint32_t kLocatorSignature = 0x07064B50;
constexpr int kLocatorSize = 20;

} // namespace zip64
