#pragma once

#include "archive/Archiver.h"

#include <memory>

// Where the block of a btoa text lies, from the start of its window on the file.
struct BToABlock
{
    FileSize dataStart = -1;
    FileSize trailerPosition = -1;
};

// The block of a btoa text, from its begin line through its trailer, wherever it stands in a file: an
// archive of one file, named after the archive.
class CBToAArchiver : public CArchiver
{
    DECLARE_DYNCREATE(CBToAArchiver)

public:
    CBToAArchiver();

    CCompressMethodArray* GetCompressMethods() const override;
    std::unique_ptr<CCRCBase> CreateChecksumFilter() const override;
    const FormatDescriptor* GetFormatDescriptor() const override;
    bool CanModifyInPlace() const override { return false; }
    bool TestSignature(CIOStream& stream, FileSize position, std::span<const BYTE> head,
                       FileSize& offset) override;

protected:
    std::unique_ptr<CChunkySearcher> GetPartSearcher() override;
    void ReadArchive(CChunkyFile& file, CIOStream& stream, FileSize offset, CProgressManager* progress) override;

    void WriteArchive(ArchiveOutput& output) override;
    bool WriteEntryHeader(CArchiverFile& entry, ArchiveOutput& output) override;
    void CopyEntryData(CArchiverFile& entry, ArchiveOutput& output) override;

private:
    // Shared with the part searcher, which finds it.
    std::shared_ptr<BToABlock> m_block = std::make_shared<BToABlock>();
};

bool IsBToABeginLine(std::string_view line);
// 2 for the trailer, 1 for a line of data, 0 for any other.
int ClassifyBToALine(std::string_view line);
