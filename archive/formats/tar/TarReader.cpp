/*
 * Walks a tar archive block by block and gives out one member at a time, with its data as a file
 * of its own. Next reads headers into m_member and collects what the extended ones say until a
 * member's header comes, then applies them to it and locates its data. m_position is where the
 * next header is due and is kept apart from the stream's own position, so that each Next can seek
 * there afresh.
 */
#include "archive/formats/tar/TarReader.h"

#include "archive/formats/tar/SparseFormats.h"
#include "framework/errors/ArchiverException.h"
#include "framework/files/ShadowFile.h"

namespace
{

// An extended header is held in memory, and taken apart fills dozens of times its size. Real ones have a few
// hundred bytes.
constexpr FileSize kLargestExtension = 1 << 20;

// The size is not among these: it is taken from a member's own records alone, while these can also
// come from a global header.
constexpr std::pair<std::string_view, std::int64_t tarHeaderData::*> kPaxNumbers[] = {
    {"mtime", &tarHeaderData::modifyTime},
    {"uid", &tarHeaderData::ownerId},
    {"gid", &tarHeaderData::groupId}};

// Old tars left anything in the rest of the block. A name can be empty, though, when it has a prefix.
bool IsEndBlock(const TarBlock& block)
{
    return block[0] == '\0' && !HasTarChecksum(block);
}

} // namespace

// Data offsets are found in the stream but used on the file, so both must count from the same
// origin and outlive the reader.
CTarReader::CTarReader(CTessaryFile& file, CIOStream& stream, FileSize offset, CProgressManager* progress)
    : m_file(file), m_stream(stream), m_position(offset), m_progress(progress)
{
}

bool CTarReader::Next()
{
    Extensions extensions;
    while (ReadHeader())
    {
        if (ReadExtension(extensions))
            continue;
        ApplyExtensions(std::move(extensions));
        LocateData();
        return true;
    }
    // Extended headers with no member behind them mean that the archive was cut off.
    if (extensions.name || extensions.linkName || !extensions.records.empty())
        ThrowArchiverException(ArchiveError::PrematureEof);
    return false;
}

bool CTarReader::ReadHeader()
{
    if (m_position >= m_stream.GetLength())
        return false;
    m_stream.SeekTo(m_position);
    m_stream.ReadExact(m_block.data(), kTarBlockSize);
    m_position += kTarBlockSize;
    if (IsEndBlock(m_block))
        return false;
    if (!DecodeTarHeader(m_member.header, m_block))
        ThrowArchiverException(ArchiveError::BlockHeader);
    return true;
}

// False when the header is that of a member.
bool CTarReader::ReadExtension(Extensions& extensions)
{
    switch (m_member.header.linkFlag)
    {
    case TarType::LongName:
        extensions.name = ReadExtensionText().c_str();
        return true;
    case TarType::LongLinkName:
        extensions.linkName = ReadExtensionText().c_str();
        return true;
    case TarType::Pax:
    case TarType::SolarisPax:
        DecodePaxRecords(ReadExtensionText(), extensions.records);
        return true;
    case TarType::PaxGlobal:
        ReadGlobalRecords();
        return true;
    case TarType::VolumeLabel:
        // The label's data is dropped, so the header that is kept has to say 0: WriteTarPreamble
        // writes no data after it.
        StepOverData(std::exchange(m_member.header.size, 0));
        m_preamble.label = m_member.header;
        return true;
    case TarType::Continuation:
        // The tail of a file that began on another volume must not pass for the file.
        ThrowArchiverException(ArchiveError::StartingDisk);
    default:
        return false;
    }
}

std::string CTarReader::ReadExtensionText()
{
    const FileSize size = m_member.header.size;
    if (size > kLargestExtension)
        ThrowArchiverException(ArchiveError::BlockHeader);
    // Moves m_position only, so the stream still stands at the text. A negative size throws here,
    // before the cast below.
    StepOverData(size);
    std::string text(static_cast<std::size_t>(size), '\0');
    m_stream.ReadExact(text.data(), static_cast<int>(size));
    return text;
}

void CTarReader::ReadGlobalRecords()
{
    PaxRecords records;
    DecodePaxRecords(ReadExtensionText(), records);
    for (const auto& [key, field] : kPaxNumbers)
    {
        if (const auto value = TakeNumber(records, key))
            m_globalNumbers[key] = *value;
    }
    m_preamble.records.insert(m_preamble.records.end(), records.begin(), records.end());
}

// Later sources win: the header's name, then the GNU long name, then path, then GNU.sparse.name. A
// number of the member's own goes before a global one, which also steps in when the own value is
// rejected.
void CTarReader::ApplyExtensions(Extensions extensions)
{
    tarHeaderData& header = m_member.header;
    PaxRecords& records = m_member.records;
    records = std::move(extensions.records);
    header.name = extensions.name.value_or(header.name);
    header.linkName = extensions.linkName.value_or(header.linkName);

    for (const char* key : {"path", "GNU.sparse.name"})
    {
        if (const auto path = TakePaxValue(records, key))
            header.name = path->c_str();
    }
    if (const auto path = TakePaxValue(records, "linkpath"))
        header.linkName = path->c_str();
    if (const auto size = TakeNumber(records, "size"))
        header.size = *size;

    for (const auto& [key, field] : kPaxNumbers)
    {
        std::string text;
        if (const auto value = TakeNumber(records, key, &text))
        {
            // A text with a point is also kept as a record, because the field holds no fraction.
            header.*field = *value;
            if (text.find('.') != text.npos)
                records.push_back({std::string(key), text});
        }
        else if (m_globalNumbers.contains(key))
        {
            header.*field = m_globalNumbers[key];
        }
    }
}

std::optional<std::int64_t> CTarReader::TakeNumber(PaxRecords& records, std::string_view key,
                                                   std::string* text)
{
    const std::optional<std::string> value = TakePaxValue(records, key);
    if (!value)
        return {};
    if (text)
        *text = *value;
    const std::optional<std::int64_t> number = TryParsePaxNumber(*value);
    // Only times go back before 1970.
    if (number && (*number >= 0 || key == "mtime"))
        return number;
    if (m_progress)
    {
        CArchiverException warning(ArchiveError::BlockHeader, &m_file);
        m_progress->ReportError(&warning, false);
    }
    return {};
}

void CTarReader::LocateData()
{
    tarHeaderData& header = m_member.header;
    std::optional<SparseLayout> sparse;
    if (header.linkFlag == TarType::Sparse)
    {
        header.linkFlag = TarType::File;
        sparse = ReadGnuSparseLayout(m_block, m_stream);
        // What the GNU layout took up behind the header is not part of header.size, so the data
        // begins where the stream is now.
        m_position = m_stream.GetPosition();
    }
    else
    {
        sparse = ReadPaxSparseLayout(m_member.records, m_stream);
    }

    // A map read from the front of pax data counts in its size: with a size of 2048 and a map of
    // 512, 2048 bytes are stepped over and 1536 are left as data. After a GNU layout this is 0.
    const FileSize mapSize = m_stream.GetPosition() - m_position;
    const FileSize start = m_position + mapSize;
    if (IsDataOmitted())
        header.size = 0;
    StepOverData(header.size);
    m_data = MakeRef<CShadowFileFile>(&m_file, start, header.size - mapSize);
    if (sparse)
        m_data = MakeRef<CSparseFile>(m_data, std::move(sparse->map), sparse->size);
    header.size = m_data->GetSize();
    m_stream.SeekTo(start);
}

// Some tars give links and folders a size without storing anything, and others do store that much.
bool CTarReader::IsDataOmitted()
{
    const tarHeaderData& header = m_member.header;
    if (header.size == 0 || !IsSpecialTarType(header.linkFlag))
        return false;
    TarBlock next = {};
    // When the file ends here nothing is read and the zeros stay, which counts as omitted.
    m_stream.ReadFully(next.data(), kTarBlockSize);
    return next == TarBlock{} || HasTarChecksum(next);
}

void CTarReader::StepOverData(FileSize size)
{
    if (size < 0)
        ThrowArchiverException(ArchiveError::BlockHeader);
    // Subtracting keeps a huge size from overflowing. A size of 1000 has 24 bytes of padding, so
    // 1024 must be left.
    if (size > m_stream.GetLength() - m_position - GetTarPadding(size))
        ThrowArchiverException(ArchiveError::PrematureEof);
    m_position += size + GetTarPadding(size);
}
