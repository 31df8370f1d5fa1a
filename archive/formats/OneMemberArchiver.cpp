/*
 * Supplies the steps that archivers with a single member share. On reading, TitleOfFile can give
 * the name for AddMember, which ties the rest of the file to a new entry; on writing,
 * RequireMember finds the entry and WriteEntryHeader puts out its data.
 */
#include "archive/formats/OneMemberArchiver.h"

#include "framework/errors/ArchiverException.h"
#include "framework/files/ShadowFile.h"
#include "framework/multipart/ChunkyFile.h"
#include "framework/paths/FileSystemPath.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(COneMemberArchiver, CArchiver)

COneMemberArchiver::COneMemberArchiver()
{
    SetCommentLimits(0, 0);
    SetCountLimits(1, 0);
}

CString COneMemberArchiver::TitleOfFile(CChunkyFile& file)
{
    return CFileSystemPath(file.GetPartFileName(0)).GetTitle();
}

CRefPtr<CArchiverFile> COneMemberArchiver::AddMember(const CString& name, CChunkyFile& file, FileSize start,
                                                     int methodCode)
{
    file.SetLengthKnown(true);
    // A start beyond the end gives an empty member and not a negative length: with start 18 and 10
    // bytes, end becomes 18.
    const FileSize end = std::max(start, file.GetPartsLength());
    const CRefPtr<CArchiverFile> entry = CreateEntryForPath(name);
    entry->SetStoredData(MakeRef<CShadowFileFile>(&file, start, end - start));
    entry->SetCompressMethod(FindCompressMethodByCode(methodCode));
    entry->SetDetailsChanged(false);
    return entry;
}

CRefPtr<CArchiverFile> COneMemberArchiver::RequireMember(ArchiveOutput& output)
{
    const CRefPtr<CArchiverFile> entry = GetFirstFileEntry();
    if (!entry)
        ThrowArchiverException(ArchiveError::OneFileRequired);
    if (!entry->GetDataSource())
        entry->OpenStream(kModeWrite, nullptr, output.progress)->CloseAndFinish();
    return entry;
}

bool COneMemberArchiver::WriteEntryHeader(CArchiverFile& entry, ArchiveOutput& output)
{
    // A plain folder has nothing to write, but the root of a subarchive counts as a member
    // although it is a folder.
    if (entry.IsFolder() && !entry.IsSubarchiveRoot())
        return false;
    RecordWrittenData(entry, output);
    return true;
}
