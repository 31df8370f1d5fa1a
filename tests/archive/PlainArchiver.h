#pragma once

#include "archive/Archiver.h"
#include "tests/support/Archives.h"
#include "tests/support/Failures.h"
#include "tests/support/Printers.h"
#include "tests/support/RecordingProgress.h"

// The simplest format that exercises the engine. Each entry is a line "SIZE CRC PATH", followed by its data;
// the archive ends with an empty line.
class CPlainArchiver : public CArchiver
{
    DECLARE_DYNCREATE(CPlainArchiver)

public:
    using CArchiver::SetCommentLimits;
    using CArchiver::SetCountLimits;

    CCompressMethodArray* GetCompressMethods() const override;
    std::unique_ptr<CCRCBase> CreateChecksumFilter() const override;

    static CRefPtr<CPlainArchiver> Open(CTessaryFile* file);

    // Makes the writer misplace the data, as a faulty drive would.
    bool writesWrongly = false;
    bool copiesLines = false;

private:
    void ReadArchive(CChunkyFile& file, CIOStream& stream, FileSize offset,
                     CProgressManager* progress) override;
    void WriteArchive(ArchiveOutput& output) override;
    bool WriteEntryHeader(CArchiverFile& entry, ArchiveOutput& output) override;
    void CopyEntryData(CArchiverFile& entry, ArchiveOutput& output) override;
};

class PlainArchiveTest : public testing::Test
{
protected:
    CRefPtr<CPlainArchiver> Reopen(const std::string& name = "a.plain")
    {
        return CPlainArchiver::Open(DiskFile(dir, name));
    }
    void Save() { SaveTestArchive(archive, dir, "a.plain"); }

    CTestDirectory dir;
    CRecordingProgress progress;
    const CCompressData plain;
    CRefPtr<CPlainArchiver> archive = MakeRef<CPlainArchiver>();
};
