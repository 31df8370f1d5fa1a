#pragma once

#include "archive/Archiver.h"

struct ArjHeader;

// ARJ archives (.arj): a main header, then a local header in front of each member's data, then an end marker.
// A set of volumes is read as one archive.
class CArjArchiver : public CArchiver
{
    DECLARE_DYNCREATE(CArjArchiver)

public:
    CArjArchiver();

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
    // Reads the local headers of one volume, up to its end marker. Answers where that leaves the stream.
    FileSize ReadVolume(CChunkyFile& file, CIOStream& stream, FileSize position);
    void AddMember(const ArjHeader& header, CChunkyFile& file, FileSize dataStart);
};
