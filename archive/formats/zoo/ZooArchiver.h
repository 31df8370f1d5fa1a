#pragma once

#include "archive/Archiver.h"

struct ZooDirEntry;

// Zoo archives (.zoo): a header, then a chain of directory entries, each in front of its member's data.
// Paths live in the entries; there are no folder records.
class CZooArchiver : public CArchiver
{
    DECLARE_DYNCREATE(CZooArchiver)

public:
    CZooArchiver();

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
    void AddMember(const ZooDirEntry& record, CChunkyFile& file, CIOStream& stream, FileSize offset);
};
