#pragma once

#include "archive/Archiver.h"

#include <vector>

// A Microsoft cabinet, read only. Members of stored and MSZIP folders can be read; Quantum and LZX folders
// give the error of an unknown method, as do members that continue in another cabinet.
class CCabArchiver : public CArchiver
{
    DECLARE_DYNCREATE(CCabArchiver)

public:
    struct folderInfo
    {
        std::uint32_t firstBlockOffset;
        std::uint32_t blockCount;
        std::uint32_t compressionType;
        // Where its last data block ends.
        FileSize end;
    };

    CCabArchiver();

    CCompressMethodArray* GetCompressMethods() const override;
    bool CanSpan() const override { return false; }
    bool CanModifyInPlace() const override { return false; }
    // There is no writer: a save would lose the cabinet.
    bool IsReadOnly() const override { return true; }
    const FormatDescriptor* GetFormatDescriptor() const override;
    bool TestSignature(CIOStream& stream, FileSize position, std::span<const BYTE> head,
                       FileSize& offset) override;

protected:
    void ReadArchive(CChunkyFile& file, CIOStream& stream, FileSize offset,
                     CProgressManager* progress) override;
    // Cabinets are not written.
    void WriteArchive(ArchiveOutput& output) override;
    bool WriteEntryHeader(CArchiverFile& entry, ArchiveOutput& output) override;

private:
    void ReadFolders(CIOStream& stream, FileSize offset, int count, int folderReserve, int dataReserve);
    void AddMember(CChunkyFile& file, CIOStream& stream, FileSize offset, int dataReserve);

    std::vector<folderInfo> m_folders;
};
