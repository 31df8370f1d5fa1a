#pragma once

#include "archive/Archiver.h"
#include "archive/formats/binhex/BinHexHeader.h"

// A Macintosh file in BinHex 4.0 text, as an archive of its data fork. The text is decoded once, into the
// temporary store, when the archive is opened. The resource fork and the Finder's details are not shown, but a
// save of the member that was read keeps them: a resource file, whose data fork is empty, would otherwise be
// saved as nothing at all.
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
    void KeepResourceFork(const CRefPtr<CTessaryFile>& decoded, FileSize forkStart);

    // What the member that was read had beside its data fork; null when the member is another one.
    CRefPtr<CArchiverFile> m_readMember;
    BinHexHeader m_readHeader;
    // Null when the fork is empty or cut short.
    CRefPtr<CTessaryFile> m_resourceFork;
    std::uint16_t m_resourceCRC = 0;
};
