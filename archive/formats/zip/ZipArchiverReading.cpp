// The side of CZipArchiver that turns an archive's records into entries.

#include "archive/ArchiverLibrary.h"
#include "archive/formats/zip/ZipArchiver.h"
#include "archive/formats/zip/ZipHeaderOptions.h"
#include "archive/formats/zip/ZipIndexReader.h"
#include "archive/formats/zip/ZipPartSearcher.h"
#include "archive/formats/zip/ZipRecordWalker.h"
#include "framework/checksums/CRC32.h"
#include "framework/errors/ArchiverException.h"
#include "framework/files/ShadowFile.h"
#include "framework/multipart/ChunkyFile.h"
#include "framework/utilities/DateTime.h"
#include "framework/utilities/NameText.h"
#include "resources/strings/archive.h"

#include <algorithm>

namespace
{

// How many parts come before a file that is the last of several; otherwise 0.
int CountEarlierParts(CIOStream& stream)
{
    CZipIndexReader index(stream, stream.GetLength());
    const std::optional<ZipEndRecord> end = index.GetFinalEndRecord();
    // Some programs count disks from 1.
    if (!end || end->disk == 0 || index.Read(0))
        return 0;
    return end->disk;
}

// Behind the stub of a self-extractor, if there is one.
FileSize FindFirstRecord(CIOStream& stream, FileSize length)
{
    for (FileSize position = 0; (position = FindNextZipSignature(stream, position, length)) >= 0; ++position)
    {
        BYTE head[kZipSignatureSize + ZipLocalHeader::kSize];
        stream.SeekTo(position);
        if (IsPlausibleZipRecord(std::span(head, stream.ReadFully(head, sizeof head))))
            return position;
    }
    return 0;
}

// The local header's name, unless damage has made that a folder's, whose data would be dropped without a
// word.
CString ChooseName(const ZipMember& member)
{
    const std::string_view name = member.name.GetString();
    const bool namesFolder = name.ends_with('/') || name.ends_with('\\');
    return (namesFolder && member.data.size > 0 && member.central ? member.central->name : member.name)
        .GetString();
}

void SetHostAttributes(CArchiverFile& entry, const ZipCentralHeader& header)
{
    const auto host = static_cast<ZipHost>(header.versionMadeBy >> 8);
    if (host == ZipHost::Dos)
    {
        entry.SetDosAttributes(header.externalAttributes & kZipDosAttributeMask);
        return;
    }
    entry.SetIntOption(kZipVersionMadeBy, header.versionMadeBy);
    entry.SetIntOption(kZipExtAttributes, static_cast<int>(header.externalAttributes));
    if (host == ZipHost::Unix)
        entry.SetUnixAttributes(header.externalAttributes);
    else if (host == ZipHost::Macintosh)
        entry.SetMacAttributes(header.externalAttributes);
}

// Nearly every program sets the text bit by a guess, which is no reason to change line ends.
bool IsMarkedAsText(const ZipCentralHeader& header)
{
    constexpr UINT kTextAttribute = 0x0001;
    constexpr UINT kReliableTextBit = 0x8000;
    return header.internalAttributes & kTextAttribute && header.versionMadeBy & kReliableTextBit;
}

} // namespace

CRefPtr<CChunkyFile> CZipArchiver::CreateReadFile(CTessaryFile* file, CProgressManager* progress)
{
    const int earlierParts =
        CountEarlierParts(*file->OpenStream(kModeSharedRead | kModeRandomAccess, nullptr, progress));
    m_openedFromLastPart = earlierParts > 0;
    const CRefPtr<CTessaryFile> first =
        m_openedFromLastPart ? FindFirstZipPart(*file, earlierParts, progress) : CRefPtr(file);
    return CArchiver::CreateReadFile(first, progress);
}

void CZipArchiver::ReadArchive(CChunkyFile& file, CIOStream& stream, FileSize offset, CProgressManager*)
{
    if (m_openedFromLastPart)
        offset = FindFirstRecord(stream, file.GetPartsLength());
    std::optional<ZipDirectory> directory = CZipIndexReader(stream, file.GetPartsLength()).Read(offset);
    if (!directory)
        directory = CZipRecordWalker(file, stream, offset).Read();

    for (const ZipMember& member : directory->members)
        AddMember(member, file, offset);
    SetComment(directory->comment);
    file.SetLengthKnown(true);
}

CString CZipArchiver::ConvertName(const ZipMember& member)
{
    // What was read from a pipe may have no name.
    CString name = ChooseName(member);
    if (name.IsEmpty())
        return LoadResourceString(IDS_UNTITLED);

    if (member.header.flags & kZipFlagUtf8)
    {
        std::string utf8(name.View());
        std::ranges::replace(utf8, '\\', '/');
        if (const CString decoded = m_texts.DecodePath(CString(utf8)); decoded.View() != utf8)
            return decoded;
    }
    if (GetArchiverLibrary()->GetLowercaseNames() && HasNoLowercaseLetters(name))
        name.MakeLower();
    return ToForwardSlashes(name);
}

void CZipArchiver::AddMember(const ZipMember& member, CChunkyFile& file, FileSize offset)
{
    // Some programs count disks from 1.
    if (member.central && member.central->header.startDisk > file.GetPartCount() &&
        member.central->header.startDisk != kZipMaxCount)
        ThrowArchiverException(ArchiveError::StartingDisk);

    const CRefPtr<CArchiverFile> entry = CreateEntryForPath(ConvertName(member));
    if (!entry)
        return;
    entry->SetIntOption(kZipLocalHeaderOffset, static_cast<int>(member.position - offset));
    entry->SetIntOption(kZipAttributes, member.header.flags);
    entry->SetTime(DosDateTimeToTime(member.header.date, member.header.time));
    if (!entry->IsFolder())
        SetEntryData(*entry, member, file);
    if (member.central)
        SetEntryDetails(*entry, member);
    entry->SetDetailsChanged(false);
}

void CZipArchiver::SetEntryData(CArchiverFile& entry, const ZipMember& member, CChunkyFile& file)
{
    const ZipLocalHeader& header = member.header;
    entry.SetCompressMethod(FindCompressMethodByCode(header.method));
    entry.SetStoredData(MakeRef<CShadowFileFile>(&file, member.dataStart, member.data.compressedSize));
    entry.SetSize(member.data.size);
    entry.SetCRC(std::make_unique<CCRC32Value>(~member.data.crc));
    if (!member.cipherFields.IsEmpty())
        entry.SetStringOption(kZipCipherFields, member.cipherFields);
    if (!member.cipherFields.IsEmpty() || !entry.GetCompressMethod()->CanDecode())
        entry.SetIntOption(kZipVersionNeeded, header.versionNeeded);

    const UINT flags = header.flags | (member.central ? member.central->header.entry.flags : 0);
    if (flags & kZipFlagEncrypted)
    {
        entry.SetEncryptionMethod(GetTraditionalEncryption());
        if (header.flags & kZipFlagDescriptor)
            entry.SetIntOption(kZipCheckTime, header.time);
    }
}

void CZipArchiver::SetEntryDetails(CArchiverFile& entry, const ZipMember& member)
{
    const ZipCentralHeader& header = member.central->header;
    entry.SetIntOption(kZipStartChunk, header.startDisk);
    entry.SetIntOption(kZipIntAttributes, header.internalAttributes);
    entry.SetText(IsMarkedAsText(header));
    SetHostAttributes(entry, header);

    const CString& comment = member.central->comment;
    if (!comment.IsEmpty())
        entry.SetComment(member.header.flags & kZipFlagUtf8 ? m_texts.Decode(comment) : comment);
}
