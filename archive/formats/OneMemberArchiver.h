#pragma once

#include "archive/Archiver.h"

// What the formats that compress one file and record nothing else share: one member and no folder, no
// comments, and a member whose data runs from behind the header to the end of the file.
class COneMemberArchiver : public CArchiver
{
    DECLARE_DYNAMIC(COneMemberArchiver)

public:
    COneMemberArchiver();

    bool CanModifyInPlace() const override { return false; }

protected:
    // The archive file's name without its extension.
    static CString TitleOfFile(CChunkyFile& file);
    // Declares the length first, so that the multi-part file never looks for a further part.
    CRefPtr<CArchiverFile> AddMember(const CString& name, CChunkyFile& file, FileSize start, int methodCode);
    // The member to write; one that was created and never written to is given its empty data. Archive
    // error 45 when there is none.
    CRefPtr<CArchiverFile> RequireMember(ArchiveOutput& output);

    bool WriteEntryHeader(CArchiverFile& entry, ArchiveOutput& output) override;
};
