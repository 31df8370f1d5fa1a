#pragma once

#include "archive/Archiver.h"

struct LharcHeader;

// LHarc archives (.lzh, .lha): a chain of entry headers of levels 0 to 2, each followed by its data. New
// headers are of level 0, or of level 2 for a name with folders.
class CLharcArchiver : public CArchiver
{
    DECLARE_DYNCREATE(CLharcArchiver)

public:
    CLharcArchiver();

    const FormatDescriptor* GetFormatDescriptor() const override;
    CCompressMethodArray* GetCompressMethods() const override;
    std::unique_ptr<CCRCBase> CreateChecksumFilter() const override;
    bool TestSignature(CIOStream& stream, FileSize position, std::span<const BYTE> head,
                       FileSize& offset) override;

protected:
    void ReadArchive(CChunkyFile& file, CIOStream& stream, FileSize offset,
                     CProgressManager* progress) override;
    void WriteArchive(ArchiveOutput& output) override;
    bool WriteEntryHeader(CArchiverFile& entry, ArchiveOutput& output) override;

private:
    void AddMember(const LharcHeader& header, CChunkyFile& file, FileSize dataStart);
};
