/*
 * Translates between the bytes of an LHarc entry header and the LharcHeader struct.
 * ReadLharcHeader reads the fixed part, checks the sizes and the checksum, and then lets
 * CExtensionWalker follow the chain of extended headers, which may pull more bytes from the
 * stream. It leaves headerSize and packedSize such that the data starts headerSize bytes after the
 * header's start and the next header follows the data. EncodeLharcHeader goes the other way and
 * picks the level from the name. Numbers are stored low byte first throughout.
 */
#include "archive/formats/lzh/LharcHeader.h"

#include "framework/errors/ArchiverException.h"
#include "framework/streams/IOStream.h"
#include "framework/utilities/NameText.h"

#include <algorithm>
#include <cstring>
#include <set>
#include <vector>

namespace
{

constexpr int kLevel2FixedSize = 26;
constexpr int kMaxLevel = 2;
// The size byte of level 0 does not count itself or the checksum byte, so the largest header has
// 255 + 2 = 257 bytes.
constexpr int kMaxLevel0Size = 0xFF + 2;
constexpr BYTE kHeaderCrcTag = 0;
constexpr BYTE kFileNameTag = 1;
constexpr BYTE kDirectoryTag = 2;
constexpr BYTE kUnixIdsTag = 0x51;
constexpr BYTE kDirectorySeparator = 0xFF;
constexpr BYTE kWrittenAttribute = 0x20;

// CRC-16 with the polynomial 0xA001, as for the data.
std::uint16_t ComputeHeaderCrc(std::string_view bytes)
{
    std::uint16_t crc = 0;
    for (const char byte : bytes)
    {
        crc ^= static_cast<BYTE>(byte);
        for (int bit = 0; bit < 8; ++bit)
            crc = static_cast<std::uint16_t>(crc & 1 ? crc >> 1 ^ 0xA001 : crc >> 1);
    }
    return crc;
}

std::uint16_t Get16(const std::vector<BYTE>& bytes, std::size_t at)
{
    // Offsets come from sizes in the file, so a field that reaches past the header is refused here
    // instead of being read out of bounds.
    if (at + 2 > bytes.size())
        ThrowArchiverException(ArchiveError::BadEntry);
    return static_cast<std::uint16_t>(bytes[at] | bytes[at + 1] << 8);
}

std::uint32_t Get32(const std::vector<BYTE>& bytes, std::size_t at)
{
    return Get16(bytes, at) | std::uint32_t{Get16(bytes, at + 2)} << 16;
}

void Put16(std::string& out, std::uint32_t value)
{
    out += static_cast<char>(value & 0xFF);
    out += static_cast<char>(value >> 8 & 0xFF);
}

void Put32(std::string& out, std::uint32_t value)
{
    Put16(out, value & 0xFFFF);
    Put16(out, value >> 16);
}

CString TextOf(const BYTE* bytes, std::size_t length)
{
    return CString(std::string_view(reinterpret_cast<const char*>(bytes), length));
}

// Up to the first zero byte.
CString CutAtZero(const CString& text)
{
    const int zero = static_cast<int>(text.View().find('\0'));
    return zero < 0 ? text : text.Left(zero);
}

// What the extended headers say, which a level-0 header does not have.
struct Extensions
{
    // Unset means that there was no such header, and the name in the fixed part stands. One that
    // is present but empty replaces that name.
    std::optional<CString> fileName;
    CString directory;
};

// Works on the caller's buffer and stream. The stream must stand just behind the bytes already in
// the buffer, because Walk appends what it lacks. That can move the buffer, so positions are kept
// as offsets and not as pointers.
class CExtensionWalker
{
public:
    CExtensionWalker(CIOStream& stream, std::vector<BYTE>& bytes, LharcHeader& header)
        : m_stream(stream), m_bytes(bytes), m_header(header)
    {
    }

    // From the size field at the offset, up to the size of 0.
    Extensions Walk(std::size_t sizeField)
    {
        Extensions result;
        std::set<BYTE> seen;
        for (;;)
        {
            const std::uint16_t size = Get16(m_bytes, sizeField);
            if (size == 0)
            {
                m_end = sizeField + 2;
                return result;
            }
            if (size < 3)
                ThrowArchiverException(ArchiveError::BadEntry);
            const std::size_t start = sizeField + 2;
            // A size counts the tag, the data and the size field that follows, hence the minimum
            // of 3. With a size of 5 at offset 24, the tag is at 26, the data at 27 and 28, and
            // the next size at 29.
            const std::size_t next = start + size - 2;
            if (next + 2 > m_bytes.size())
            {
                // A level-2 header should hold its extensions already, but the LHa of OS-9 counts two
                // bytes short; the extensions of the others follow the header.
                const std::size_t have = m_bytes.size();
                m_bytes.resize(next + 2);
                m_stream.ReadExact(m_bytes.data() + have, static_cast<int>(m_bytes.size() - have));
            }
            const BYTE tag = m_bytes[start];
            // Refusing a repeated tag also bounds the walk: a tag is one byte, so no more than 256
            // extensions can pass.
            if (!seen.insert(tag).second)
                ThrowArchiverException(ArchiveError::DuplicateTag);
            // The CRC takes two bytes, so a size of 5 is the least that holds it behind the tag
            // and before the next size field.
            if (tag == kHeaderCrcTag && size >= 5)
                m_crcField = start + 1;
            Take(tag, m_bytes.data() + start + 1, size - 3, result);
            sizeField = next;
        }
    }

    std::size_t GetEnd() const { return m_end; }
    // Where the header's own CRC is, when it has one.
    std::optional<std::size_t> GetHeaderCrcField() const { return m_crcField; }

private:
    void Take(BYTE tag, const BYTE* data, std::size_t length, Extensions& result)
    {
        if (tag == kFileNameTag)
        {
            result.fileName = CutAtZero(TextOf(data, length));
        }
        else if (tag == kDirectoryTag)
        {
            // The separators are replaced in the raw bytes, and a closing slash is added if
            // missing, so that the file name can simply be appended: "a", 0xFF, "b" becomes
            // "a/b/".
            std::string path(reinterpret_cast<const char*>(data), length);
            std::ranges::replace(path, static_cast<char>(kDirectorySeparator), '/');
            result.directory = CutAtZero(CString(path));
            if (!result.directory.IsEmpty() && !result.directory.View().ends_with('/'))
                result.directory += "/";
        }
        else if (tag == kUnixIdsTag && length >= 4)
        {
            // Here the group comes before the user; the Unix area of level 0 has them the other
            // way round.
            m_header.groupId = static_cast<std::uint16_t>(data[0] | data[1] << 8);
            m_header.userId = static_cast<std::uint16_t>(data[2] | data[3] << 8);
        }
    }

    CIOStream& m_stream;
    std::vector<BYTE>& m_bytes;
    LharcHeader& m_header;
    std::size_t m_end = 0;
    std::optional<std::size_t> m_crcField;
};

void ReadLevel01Fields(const std::vector<BYTE>& bytes, int nameLength, LharcHeader& header)
{
    const std::size_t fields = LharcHeader::kBaseSize + nameLength;
    // What is left without the name tells which optional fields are there: 22 fixed bytes and the
    // CRC make 24, and the system byte makes 25. A shorter header keeps the defaults.
    const int rest = header.headerSize - nameLength;
    if (rest >= 24)
        header.crc = Get16(bytes, fields);
    if (rest >= 25)
        header.os = bytes[fields + 2];
    constexpr int kUnixAreaSize = 11;
    // The last field read below ends 14 bytes past the name, which is the 3 + 11 tested here.
    if (header.level == 0 && header.os == LharcHeader::kUnixOs && fields + 3 + kUnixAreaSize <= bytes.size())
    {
        header.unixMode = Get16(bytes, fields + 8);
        header.userId = Get16(bytes, fields + 10);
        header.groupId = Get16(bytes, fields + 12);
    }
}

} // namespace

bool IsLharcMethodHead(std::span<const BYTE> head)
{
    // The head starts at the method, two bytes into the header, so the level at header offset 20
    // is at 18 here.
    constexpr int kLevelOffset = 18;
    return head.size() > kLevelOffset && head[0] == '-' && head[1] == 'l' &&
           (head[2] == 'h' || head[2] == 'z') && head[4] == '-' && head[kLevelOffset] <= kMaxLevel;
}

bool HasValidLharcChecksum(std::span<const BYTE> header)
{
    // The first byte counts what follows the checksum byte: 25 means that bytes 2 to 26 are
    // summed, modulo 256. Bytes past those are ignored, so a caller may pass more than the header.
    if (header.size() < 2 || header[0] + 2u > header.size())
        return false;
    BYTE sum = 0;
    for (std::size_t i = 2; i < header[0] + 2u; ++i)
        sum = static_cast<BYTE>(sum + header[i]);
    return sum == header[1];
}

std::optional<LharcHeader> ReadLharcHeader(CIOStream& stream)
{
    std::vector<BYTE> bytes(LharcHeader::kBaseSize);
    const int got = stream.ReadFully(bytes.data(), LharcHeader::kBaseSize);
    // Some writers leave out the closing zero byte. One that stands where a header does is a damaged size.
    if (got == 0)
        return {};
    if (bytes[0] == 0)
    {
        if (got == LharcHeader::kBaseSize && IsLharcMethodHead(std::span<const BYTE>(bytes).subspan(2)))
            ThrowArchiverException(ArchiveError::BadEntry);
        return {};
    }
    if (got < LharcHeader::kBaseSize)
        ThrowArchiverException(ArchiveError::PrematureEof);

    LharcHeader header;
    header.level = bytes[20];
    if (header.level > kMaxLevel)
        ThrowArchiverException(ArchiveError::BadEntry);
    // Level 2 stores its whole size in 16 bits. The others store one byte that leaves out the
    // first two bytes, so 25 means 27.
    header.headerSize = header.level == 2 ? Get16(bytes, 0) : bytes[0] + 2;
    const int nameLength = header.level == 2 ? 0 : bytes[21];
    // Level 1 needs 5 bytes behind the name: the CRC, the system byte and the first extension
    // size. This minimum also keeps the name inside the buffer, since it is taken below without a
    // check of its own.
    const int leastSize = header.level == 2   ? kLevel2FixedSize
                          : header.level == 1 ? LharcHeader::kBaseSize + nameLength + 5
                                              : LharcHeader::kBaseSize + nameLength;
    if (header.headerSize < leastSize)
        ThrowArchiverException(ArchiveError::BadEntry);
    bytes.resize(header.headerSize);
    stream.ReadExact(bytes.data() + LharcHeader::kBaseSize, header.headerSize - LharcHeader::kBaseSize);

    // Other readers refuse a header whose sum is wrong, and nothing else would show that its sizes are.
    if (header.level < 2 && !HasValidLharcChecksum(bytes))
        ThrowArchiverException(ArchiveError::BadEntry);
    std::memcpy(header.method, &bytes[2], LharcHeader::kMethodLength);
    header.packedSize = Get32(bytes, 7);
    header.size = Get32(bytes, 11);
    header.time = Get32(bytes, 15);
    header.attribute = bytes[19];

    CExtensionWalker walker(stream, bytes, header);
    Extensions extensions;
    if (header.level == 2)
    {
        header.crc = Get16(bytes, 21);
        header.os = bytes[23];
        extensions = walker.Walk(24);
        // Writers may pad the header past its extensions.
        header.headerSize = std::max(header.headerSize, static_cast<int>(walker.GetEnd()));
        if (const std::optional<std::size_t> field = walker.GetHeaderCrcField())
        {
            std::string copy(reinterpret_cast<const char*>(bytes.data()), bytes.size());
            const std::uint16_t stored = Get16(bytes, *field);
            // The CRC covers the whole header, padding included, with its own two bytes as zero.
            // It is checked after the walk because only then are all the bytes in the buffer.
            copy[*field] = copy[*field + 1] = 0;
            if (ComputeHeaderCrc(copy) != stored)
                ThrowArchiverException(ArchiveError::BadEntry);
        }
    }
    else
    {
        header.name = CutAtZero(TextOf(bytes.data() + LharcHeader::kBaseSize, nameLength));
        header.name.Replace('\\', '/');
        ReadLevel01Fields(bytes, nameLength, header);
        if (header.level == 1)
        {
            const int baseSize = header.headerSize;
            // The last two bytes of the base header are the first extension's size.
            extensions = walker.Walk(baseSize - 2);
            header.headerSize = static_cast<int>(walker.GetEnd());
            // Its packed size counts the extended headers too.
            const std::uint32_t extended = static_cast<std::uint32_t>(header.headerSize - baseSize);
            if (header.packedSize < extended)
                ThrowArchiverException(ArchiveError::BadEntry);
            // With a base header of 30 bytes, extensions up to 50 and a packed size of 120, 20
            // bytes are extensions and 100 are data. A packed size below 20 would wrap to a huge
            // one, hence the test before.
            header.packedSize -= extended;
        }
    }
    // Without a file name extension the base header's name is used. An entry with only a directory
    // ends up with a name that closes with a slash, as a folder's does.
    header.name = extensions.directory + extensions.fileName.value_or(header.name);
    return header;
}

// Needs both time and unixTime filled in, since the level chosen here decides which one is
// written. Returns an empty string when the header would not fit its 16-bit size, and the caller
// reports the name as too long.
std::string EncodeLharcHeader(const LharcHeader& header)
{
    const int slash = header.name.ReverseFind('/');
    const CString directory = slash >= 0 ? header.name.Left(slash + 1) : CString();
    const CString fileName = header.name.Mid(slash + 1);

    // The 3 bytes behind the name are the CRC and the system byte. With 22 fixed bytes, a name of
    // up to 232 bytes fits level 0.
    const int level0Size = LharcHeader::kBaseSize + header.name.GetLength() + 3;
    const bool level0 = directory.IsEmpty() && level0Size <= kMaxLevel0Size;

    std::string out(2, '\0');
    out.append(header.method, LharcHeader::kMethodLength);
    Put32(out, header.packedSize);
    Put32(out, header.size);
    Put32(out, level0 ? header.time : header.unixTime);
    out += static_cast<char>(kWrittenAttribute);
    if (level0)
    {
        out += '\0';
        out += static_cast<char>(header.name.GetLength());
        out += header.name.View();
        Put16(out, header.crc);
        out += '\0';
        // The size and the sum are filled in last, once the length is known. The sum starts behind
        // both, so setting them does not change it.
        out[0] = static_cast<char>(out.size() - 2);
        BYTE sum = 0;
        for (std::size_t i = 2; i < out.size(); ++i)
            sum = static_cast<BYTE>(sum + static_cast<BYTE>(out[i]));
        out[1] = static_cast<char>(sum);
        return out;
    }

    out += '\2';
    Put16(out, header.crc);
    out += '\0';
    const auto putExtension = [&](BYTE tag, std::string_view data) {
        Put16(out, static_cast<std::uint32_t>(data.size() + 3));
        out += static_cast<char>(tag);
        out += data;
    };
    // Some readers insist on the header's own CRC, which is computed last.
    const std::size_t crcField = out.size() + 3;
    putExtension(kHeaderCrcTag, std::string(2, '\0'));
    putExtension(kFileNameTag, fileName.View());
    if (!directory.IsEmpty())
    {
        std::string path(directory.View());
        std::ranges::replace(path, '/', static_cast<char>(kDirectorySeparator));
        putExtension(kDirectoryTag, path);
    }
    Put16(out, 0);
    const std::size_t total = out.size();
    if (total > 0xFFFF)
        return {};
    // The size must be in place before the CRC is computed, because the CRC covers it. The CRC's
    // own bytes are still zero at that point, as the reader assumes.
    out[0] = static_cast<char>(total & 0xFF);
    out[1] = static_cast<char>(total >> 8 & 0xFF);
    const std::uint16_t crc = ComputeHeaderCrc(out);
    out[crcField] = static_cast<char>(crc & 0xFF);
    out[crcField + 1] = static_cast<char>(crc >> 8);
    return out;
}
