#pragma once

#include "archive/Archiver.h"

// The frame of the program's own single-stream format: the bytes 1F 8B, a member, and its CRC-32. The
// member's coding is unfinished, so no file is recognised as this format and no member is written.
class CQuorlenArchiver : public CArchiver
{
    DECLARE_DYNCREATE(CQuorlenArchiver)

public:
    CQuorlenArchiver();

    CCompressMethodArray* GetCompressMethods() const override;
    std::unique_ptr<CCRCBase> CreateChecksumFilter() const override;
    const FormatDescriptor* GetFormatDescriptor() const override;
    bool TestSignature(CIOStream&, FileSize, std::span<const BYTE>, FileSize&) override { return false; }

    void ReadTrailer(CIOStream& stream) override;
    void WriteTrailer(CIOStream& stream) override;

protected:
    void ReadArchive(CChunkyFile& file, CIOStream& stream, FileSize offset,
                     CProgressManager* progress) override;
    void WriteArchive(ArchiveOutput& output) override;
    bool WriteEntryHeader(CArchiverFile& entry, ArchiveOutput& output) override;
};
