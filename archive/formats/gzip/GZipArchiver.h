#pragma once

#include "archive/Archiver.h"

// A gzip file: an archive of one entry. Several members, as concatenating such files gives, make one entry,
// just as gzip itself unpacks them to one file.
class CGZipArchiver : public CArchiver
{
    DECLARE_DYNCREATE(CGZipArchiver)

public:
    CGZipArchiver();

    const FormatDescriptor* GetFormatDescriptor() const override;
    bool TestSignature(CIOStream& stream, FileSize position, std::span<const BYTE> head,
                       FileSize& offset) override;
    CCompressMethodArray* GetCompressMethods() const override;
    std::unique_ptr<CCRCBase> CreateChecksumFilter() const override;

    // The CRC of an entry that is not deflated. Deflated data has it as its own last bytes.
    void ReadTrailer(CIOStream& stream) override;
    void WriteTrailer(CIOStream& stream) override;

    void BeforeOpenEntry(CArchiverFile* entry, UINT mode, const CCompressData* options,
                         CProgressManager* progress) override;

protected:
    // The archive's own name, without ".gz", as gzip -d names what it decompresses.
    CString GetUnnamedEntryName() override;
    void ReadArchive(CChunkyFile& file, CIOStream& stream, FileSize offset,
                     CProgressManager* progress) override;
    void WriteArchive(ArchiveOutput& output) override;
    bool WriteEntryHeader(CArchiverFile& entry, ArchiveOutput& output) override;
    void AfterEntry(CArchiverFile& entry, ArchiveOutput& output) override;

private:
    void LocatePlainData(CArchiverFile& entry, CChunkyFile& file, CIOStream& stream);

    // A name without an extension is written only when the file has had one.
    bool m_namePresent = false;
};
