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
    // A last part cannot supply the directory and all it refers to by itself, so a successful read
    // from offset 0 means a whole archive, whatever its disk number. A single file that says disk
    // 1 thus gives 0, while the last of three parts, with disk 2, gives 2.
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
    // A signature can turn up by chance in a stub's code, so each hit is checked as a record, and
    // the search goes on one byte behind a false one.
    for (FileSize position = 0; (position = FindNextZipSignature(stream, position, length)) >= 0; ++position)
    {
        BYTE head[kZipSignatureSize + ZipLocalHeader::kSize];
        stream.SeekTo(position);
        // Near the end of the stream fewer bytes may be read, and the span covers just those.
        if (IsPlausibleZipRecord(std::span(head, stream.ReadFully(head, sizeof head))))
            return position;
    }
    return 0;
}

// A local header may have lost its name, or have another one, or one that damage has made a folder's.
const CString& ChooseName(const ZipMember& member)
{
    return member.central ? member.central->name : member.name;
}

bool IsUtf8(const ZipMember& member)
{
    // One header with the flag is enough, so a name from the central header counts as UTF-8 even
    // if only the local one says so.
    const UINT flags = member.header.flags | (member.central ? member.central->header.entry.flags : 0);
    return flags & kZipFlagUtf8;
}

// Without a central header the writer takes the entry for one of MS-DOS, and so does the reader.
bool IsInOemCodePage(const ZipMember& member)
{
    return UsesOemCodePage(member.central ? member.central->header.versionMadeBy : 0);
}

void SetHostAttributes(CArchiverFile& entry, const ZipCentralHeader& header)
{
    // The high byte names the system and the low byte the version: 0x0314 gives 3, which is Unix.
    const auto host = static_cast<ZipHost>(header.versionMadeBy >> 8);
    if (host == ZipHost::Dos)
    {
        entry.SetDosAttributes(header.externalAttributes & kZipDosAttributeMask);
        // No options are kept for MS-DOS. Their absence tells the writer to use its own version
        // and the entry's DOS attributes.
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
    // Set on every opening, as ReadArchive relies on it to know whether its offset belongs to the
    // file being read.
    m_openedFromLastPart = earlierParts > 0;
    const CRefPtr<CTessaryFile> first =
        m_openedFromLastPart ? FindFirstZipPart(*file, earlierParts, progress) : CRefPtr(file);
    return CArchiver::CreateReadFile(first, progress);
}

void CZipArchiver::ReadArchive(CChunkyFile& file, CIOStream& stream, FileSize offset, CProgressManager*)
{
    // The offset was found in the last part and means nothing in the first, so the start is
    // searched for again.
    if (m_openedFromLastPart)
        offset = FindFirstRecord(stream, file.GetPartsLength());
    // The central directory is preferred. Only when it cannot be read are the records walked one
    // by one, and members may then lack a central header.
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

    // The extra fields must come from the same header as the name, because a Unicode field is
    // matched against the name that it replaces.
    const std::string_view extra = (member.central ? member.central->extra : member.extra).View();
    const std::optional<CString> utf8 =
        IsUtf8(member) ? std::optional(name) : FindZipUnicodeText(extra, kZipUnicodePathFieldId, name);
    if (utf8)
    {
        std::string path(utf8->View());
        std::ranges::replace(path, '\\', '/');
        // A name that decoding changes is returned at once and keeps its case. One that stays the
        // same, such as README.TXT, goes on to the lowercase setting below.
        if (const CString decoded = m_texts.DecodePath(CString(path)); decoded.View() != path)
            return decoded;
        name = CString(path);
    }
    else if (IsInOemCodePage(member))
    {
        name = m_oemTexts.DecodePath(ToForwardSlashes(name));
    }
    // Only names entirely without lowercase letters are changed: README.TXT becomes readme.txt,
    // but ReadMe.txt stays.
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

    // A path may yield no entry; that member is skipped and the others are still read.
    const CRefPtr<CArchiverFile> entry = CreateEntryForPath(ConvertName(member));
    if (!entry)
        return;
    // Counted from the start of the archive, not of the file: a header at 5000 behind a stub of
    // 4096 bytes gets 904.
    entry->SetIntOption(kZipLocalHeaderOffset, static_cast<int>(member.position - offset));
    entry->SetIntOption(kZipAttributes, member.header.flags);
    entry->SetTime(DosDateTimeToTime(member.header.date, member.header.time));
    KeepExtraFields(*entry, member);
    if (!entry->IsFolder())
        SetEntryData(*entry, member, file);
    if (member.central)
        SetEntryDetails(*entry, member);
    // Has to come last. The writer puts the kept extra fields back only while the details count as
    // unchanged, so a mark left by one of the setters above would lose them.
    entry->SetDetailsChanged(false);
}

// Fields that we do not know, such as times and owners, go back as they were unless the entry changes. Its
// sizes will not need ZIP64's.
void CZipArchiver::KeepExtraFields(CArchiverFile& entry, const ZipMember& member)
{
    // An empty rest is not stored, since the mere presence of either option makes the writer take
    // both extra fields from these options instead of the cipher fields.
    if (const CString local = RemoveZipExtraField(member.extra.View(), kZip64FieldId); !local.IsEmpty())
        entry.SetStringOption(kZipLocalExtra, local);
    if (!member.central)
        return;
    if (const CString central = RemoveZipExtraField(member.central->extra.View(), kZip64FieldId);
        !central.IsEmpty())
        entry.SetStringOption(kZipCentralExtra, central);
}

void CZipArchiver::SetEntryData(CArchiverFile& entry, const ZipMember& member, CChunkyFile& file)
{
    const ZipLocalHeader& header = member.header;
    entry.SetCompressMethod(FindCompressMethodByCode(header.method));
    entry.SetStoredData(MakeRef<CShadowFileFile>(&file, member.dataStart, member.data.compressedSize));
    entry.SetSize(member.data.size);
    // The value object holds the CRC before its final inversion, so the stored one is inverted
    // back: 0, the CRC of empty data, becomes 0xFFFFFFFF.
    entry.SetCRC(std::make_unique<CCRC32Value>(~member.data.crc));
    if (!member.cipherFields.IsEmpty())
        entry.SetStringOption(kZipCipherFields, member.cipherFields);
    // Kept only for data that needs more than our own version may promise. The writer takes the
    // larger of this and 20, so 51 stays 51, and entries without the option get 20.
    if (!member.cipherFields.IsEmpty() || !entry.GetCompressMethod()->CanDecode())
        entry.SetIntOption(kZipVersionNeeded, header.versionNeeded);

    const UINT flags = header.flags | (member.central ? member.central->header.entry.flags : 0);
    if (flags & kZipFlagEncrypted)
    {
        entry.SetEncryptionMethod(GetTraditionalEncryption());
        // The raw time is kept apart from the entry's time, which the user may change. The option
        // also tells the writer to set the descriptor flag again and to write a descriptor behind
        // the data.
        if (header.flags & kZipFlagDescriptor)
            entry.SetIntOption(kZipCheckTime, header.time);
    }
}

void CZipArchiver::SetEntryDetails(CArchiverFile& entry, const ZipMember& member)
{
    // The caller must have checked that there is a central header.
    const ZipCentralHeader& header = member.central->header;
    entry.SetIntOption(kZipStartChunk, header.startDisk);
    // Stored even when 0, because OnFileProcessed takes a missing option as the sign of new data
    // and then clears the text mark.
    entry.SetIntOption(kZipIntAttributes, header.internalAttributes);
    entry.SetText(IsMarkedAsText(header));
    SetHostAttributes(entry, header);

    if (!member.central->comment.IsEmpty())
        entry.SetComment(ConvertComment(member));
}

// Tries the UTF-8 flag first, then a Unicode comment field, then the OEM code page. A comment that
// fits none of these keeps its bytes. Needs a central header, the only one with a comment.
CString CZipArchiver::ConvertComment(const ZipMember& member)
{
    const ZipCentralRecord& central = *member.central;
    if (IsUtf8(member))
        return m_texts.Decode(central.comment);
    if (const auto utf8 =
            FindZipUnicodeText(central.extra.View(), kZipUnicodeCommentFieldId, central.comment))
        return m_texts.Decode(*utf8);
    return IsInOemCodePage(member) ? m_oemTexts.Decode(central.comment) : central.comment;
}
