#pragma once

#include "archive/Archiver.h"
#include "archive/formats/binhex/BinHexHeader.h"

// A Macintosh file in BinHex 4.0 text, as an archive of its data fork. The text is decoded once, into the
// temporary store, when the archive is opened.
class CBinHexArchiver : public CArchiver
{
    DECLARE_DYNCREATE(CBinHexArchiver)

public:
    CBinHexArchiver();

    CCompressMethodArray* GetCompressMethods() const override;
    std::unique_ptr<CCRCBase> CreateChecksumFilter() const override;
    const FormatDescriptor* GetFormatDescriptor() const override;
    LineVerdict TestTextLine(CIOStream& stream, FileSize lineStart, const CString& line,
                             std::unique_ptr<CLineScanState>& state, FileSize& offset) override;
    void AdjustEntryMethod(CArchiverFile* entry, CRefPtr<CCompressMethod>& method) override;

protected:
    void ReadArchive(CChunkyFile& file, CIOStream& stream, FileSize offset, CProgressManager* progress) override;
    CString GetUnnamedEntryName() override { return "Untitled"; }
    void TestSavedFile(CChunkyFile&, CProgressManager*) override {}

    void WriteArchive(ArchiveOutput& output) override;
    bool WriteEntryHeader(CArchiverFile& entry, ArchiveOutput& output) override;
    void AfterEntry(CArchiverFile& entry, ArchiveOutput& output) override;

private:
    static CRefPtr<CCompressMethod> GetStoredDataMethod();
    // With the position of the data fork in the file.
    CRefPtr<CTessaryFile> DecodeToTemporaryFile(CIOStream& stream, BinHexHeader& header, FileSize& dataStart,
                                                std::uint16_t& dataCRC);
};
