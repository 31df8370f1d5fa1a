/*
 * Lists the folders and data forks of a Compact Pro archive. ReadArchive goes from the header to
 * the directory, takes the comment, and then walks a flat list of entries, rebuilding the tree
 * from the count each folder carries. AddFile turns a file record into an entry with a window on
 * its packed data fork. The directory has to be read strictly in order, since names vary in length
 * and no entry says where the next begins. Writing is refused.
 */
#include "archive/formats/compactpro/CompactProArchiver.h"

#include "archive/formats/FormatLimitException.h"
#include "codecs/compactpro/CompactPro1Filter.h"
#include "codecs/compactpro/CompactPro2Filter.h"
#include "framework/errors/ArchiverException.h"
#include "framework/files/ShadowFile.h"
#include "framework/multipart/ChunkyFile.h"
#include "framework/utilities/DateTime.h"

#include <vector>

IMPLEMENT_DYNCREATE(CCompactProArchiver, CArchiver)

namespace
{

constexpr int kRunLengthCode = 0;
constexpr int kLzhCode = 1;
constexpr int kMaxEntries = 1500;
// The directory holds the comment's length in one byte.
constexpr int kMaxCommentLength = 255;
constexpr char kSeparator = '/';

void FillMethods(CCompressMethodArray& table)
{
    table.AddMethod("RLE", kRunLengthCode, -30, MethodKind::Compression)
        ->AddFilterClass(RUNTIME_CLASS(CCompactPro1Filter), true);
    table.AddMethod("LZH", kLzhCode, -30, MethodKind::Compression)
        ->AddFilterClass(RUNTIME_CLASS(CCompactPro2Filter), true);
}

// A folder and how many of the entries that follow are inside it, at any depth.
struct openFolder
{
    int entriesLeft;
    CArchiverFile* folder;
};

} // namespace

CCompactProArchiver::CCompactProArchiver()
{
    SetCommentLimits(kMaxCommentLength, 0);
    SetCountLimits(kMaxEntries, kMaxEntries);
}

const FormatDescriptor* CCompactProArchiver::GetFormatDescriptor() const
{
    static constexpr FormatSignature kSignatures[] = {{2, 0xC003}};
    static constexpr FormatDescriptor kDescriptor = {.signatures = kSignatures, .atStartOnly = true};
    return &kDescriptor;
}

CCompressMethodArray* CCompactProArchiver::GetCompressMethods() const
{
    static CCompressMethodArray methods(FillMethods);
    return &methods;
}

bool CCompactProArchiver::TestSignature(CIOStream&, FileSize position, std::span<const BYTE> head,
                                        FileSize& offset)
{
    if (!IsCompactProHeader(head))
        return false;
    offset = position;
    return true;
}

CString CCompactProArchiver::ReadName(CIOStream& stream, BYTE& flags)
{
    stream.ReadExact(&flags, 1);
    // One byte holds both the folder flag and the length: 0x85 is a folder whose name has five
    // characters.
    std::string name(flags & kCompactProNameLengthMask, '\0');
    stream.ReadExact(name.data(), static_cast<int>(name.size()));
    return CString(name);
}

CString CCompactProArchiver::ChildPath(const CArchiverFile& folder, const CString& name) const
{
    // The archive itself is the root of the tree, and its children get the bare name, without a
    // leading separator.
    return &folder == this ? name : folder.GetPath(kSeparator) + kSeparator + name;
}

void CCompactProArchiver::ReadArchive(CChunkyFile& file, CIOStream& stream, FileSize offset, CProgressManager*)
{
    // The directory is at the end, so the file is all there is: no further part is to be looked for.
    file.SetLengthKnown(true);
    std::array<BYTE, kCompactProHeaderSize> headerBytes;
    stream.SeekTo(offset);
    stream.ReadExact(headerBytes.data(), kCompactProHeaderSize);
    const cptHeaderData header = DecodeCompactProHeader(headerBytes);
    // Checked before the seek, so a directory offset beyond the file is reported as a premature
    // end.
    if (offset + header.directoryOffset + kCompactProDirectoryHeaderSize > file.GetPartsLength())
        ThrowArchiverException(ArchiveError::PrematureEof, &file);

    stream.SeekTo(offset + header.directoryOffset);
    std::array<BYTE, kCompactProDirectoryHeaderSize> directoryBytes;
    stream.ReadExact(directoryBytes.data(), kCompactProDirectoryHeaderSize);
    const cptDirectoryData directory = DecodeCompactProDirectory(directoryBytes);
    std::string comment(directory.commentLength, '\0');
    // The first entry follows the comment directly, so this read also brings the stream to it.
    stream.ReadExact(comment.data(), directory.commentLength);
    SetComment(CString(comment));

    std::vector<openFolder> folders;
    for (int index = 0; index < directory.entryCount; ++index)
    {
        BYTE flags = 0;
        const CString name = ReadName(stream, flags);
        // The parent is taken before the counts go down, because the last entry of a folder closes
        // that folder and still belongs in it.
        CArchiverFile* parent = folders.empty() ? this : folders.back().folder;
        // Counts include nested entries, so each open level is charged. Say A has 3 and holds B
        // with 1, then x, then y. B takes A to 2; x, inside B, takes A to 1 and B to 0, which
        // closes B; y goes into A and closes it.
        for (openFolder& level : folders)
            --level.entriesLeft;
        std::erase_if(folders, [](const openFolder& level) { return level.entriesLeft <= 0; });

        if (flags & kCompactProFolderFlag)
        {
            BYTE countBytes[2];
            stream.ReadExact(countBytes, 2);
            // The count is big-endian: 0x01, 0x02 gives 258. The folder is pushed after the counts
            // went down, so it is not charged for itself.
            const int count = countBytes[0] << 8 | countBytes[1];
            const CRefPtr<CArchiverFile> folder = CreateEntryForPath(ChildPath(*parent, name), true, kSeparator);
            // A folder without a name of its own keeps its contents in the one above.
            CArchiverFile* const holder = folder ? folder.Get() : parent;
            holder->SetDetailsChanged(false);
            // An empty folder holds none of the entries after it.
            if (count > 0)
                folders.push_back({count, holder});
            continue;
        }
        std::array<BYTE, kCompactProFileSize> record;
        stream.ReadExact(record.data(), kCompactProFileSize);
        AddFile(ChildPath(*parent, name), DecodeCompactProFile(record), file, offset);
    }
}

void CCompactProArchiver::AddFile(const CString& path, const cptFileData& record, CChunkyFile& file,
                                  FileSize start)
{
    // The resource fork comes first.
    const FileSize dataStart = start + record.offset + record.resourcePackedLength;
    if (dataStart + record.dataPackedLength > file.GetPartsLength())
        ThrowArchiverException(ArchiveError::PrematureEof, &file);
    const CRefPtr<CArchiverFile> entry = CreateEntryForPath(path, EntryKind::File, kSeparator);
    entry->SetStoredData(MakeRef<CShadowFileFile>(&file, dataStart, record.dataPackedLength));
    // There is no plain stored form: a fork without the packed flag still goes through the
    // run-length method.
    entry->SetCompressMethod(FindCompressMethodByCode(record.IsDataPacked() ? kLzhCode : kRunLengthCode));
    entry->SetCompressedSize(record.dataPackedLength);
    entry->SetSize(record.dataLength);
    entry->SetTime(CTime(MacToUnixTime(record.modified)));
    entry->SetDetailsChanged(false);
}

// What we could write would not be read back as Compact Pro.
void CCompactProArchiver::WriteArchive(ArchiveOutput& output)
{
    ThrowFormatNotWritable(output.name);
}
