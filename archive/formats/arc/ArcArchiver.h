#pragma once

#include "archive/Archiver.h"

// An ARC archive: members one after the other, each a header and its data, and an end marker. No method is
// written, so a save copies the stored data of each member.
class CArcArchiver : public CArchiver
{
    DECLARE_DYNCREATE(CArcArchiver)

public:
    CArcArchiver();

    CCompressMethodArray* GetCompressMethods() const override;
    std::unique_ptr<CCRCBase> CreateChecksumFilter() const override;
    const FormatDescriptor* GetFormatDescriptor() const override;
    bool TestSignature(CIOStream& stream, FileSize position, std::span<const BYTE> head,
                       FileSize& offset) override;

protected:
    void ReadArchive(CChunkyFile& file, CIOStream& stream, FileSize offset,
                     CProgressManager* progress) override;
    void WriteArchive(ArchiveOutput& output) override;
    bool WriteEntryHeader(CArchiverFile& entry, ArchiveOutput& output) override;
};
