#pragma once

#include "archive/Archiver.h"
#include "archive/formats/uu/EncodedTextLines.h"

// A uuencoded or xxencoded file, found among the other lines of a mail or a news posting, also when the
// posting was split over several files: an archive of the one file that the begin line names.
class CLineEncodedArchiver : public CArchiver
{
    DECLARE_DYNAMIC(CLineEncodedArchiver)

public:
    const FormatDescriptor* GetFormatDescriptor() const override;
    bool CanSpan() const override { return true; }
    bool CanModifyInPlace() const override { return false; }
    LineVerdict TestTextLine(CIOStream& stream, FileSize lineStart, const CString& line,
                             std::unique_ptr<CLineScanState>& state, FileSize& offset) override;

protected:
    // How many encoded lines in a row make the text this format's.
    CLineEncodedArchiver(EncodedLineTest test, int linesNeeded);

    void ReadArchive(CChunkyFile& file, CIOStream& stream, FileSize offset, CProgressManager* progress) override;
    CString GetUnnamedEntryName() override;
    std::unique_ptr<CChunkySearcher> GetPartSearcher() override;

    void WriteArchive(ArchiveOutput& output) override;
    bool WriteEntryHeader(CArchiverFile& entry, ArchiveOutput& output) override;
    void CopyEntryData(CArchiverFile& entry, ArchiveOutput& output) override;

    static void FillMethods(CCompressMethodArray& methods, const CString& name, const CRuntimeClass* filter);

private:
    EncodedLineTest m_test;
    int m_linesNeeded;
};

class CUUEncodeArchiver : public CLineEncodedArchiver
{
    DECLARE_DYNCREATE(CUUEncodeArchiver)

public:
    CUUEncodeArchiver();
    CCompressMethodArray* GetCompressMethods() const override;
};

class CXXEncodeArchiver : public CLineEncodedArchiver
{
    DECLARE_DYNCREATE(CXXEncodeArchiver)

public:
    CXXEncodeArchiver();
    CCompressMethodArray* GetCompressMethods() const override;
};
