#pragma once

#include "archive/Archiver.h"

// A bzip2 file as an archive of one member, named after the file. The member's stored data is the stream
// after the four header bytes, so an unchanged member is written back as it was.
class CBZipArchiver : public CArchiver
{
    DECLARE_DYNCREATE(CBZipArchiver)

public:
    CBZipArchiver();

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
