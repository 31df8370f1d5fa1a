#pragma once

#include "archive/Archiver.h"

// A file of one member after the two bytes 0x1F 0x9F, named after the file. Its method has no decoder, so the
// member's bytes are read and written as they stand. Not registered: it is opened by its class.
class CPackitArchiver : public CArchiver
{
    DECLARE_DYNCREATE(CPackitArchiver)

public:
    CPackitArchiver();

    const FormatDescriptor* GetFormatDescriptor() const override;
    CCompressMethodArray* GetCompressMethods() const override;
    bool CanModifyInPlace() const override { return false; }
    bool TestSignature(CIOStream& stream, FileSize position, std::span<const BYTE> head,
                       FileSize& offset) override;

protected:
    void ReadArchive(CChunkyFile& file, CIOStream& stream, FileSize offset,
                     CProgressManager* progress) override;
    void WriteArchive(ArchiveOutput& output) override;
    bool WriteEntryHeader(CArchiverFile& entry, ArchiveOutput& output) override;
};
