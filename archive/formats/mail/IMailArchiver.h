#pragma once

#include "archive/Archiver.h"

// A mail message, or a file of messages, as an archive of its attachments and text sections. They are
// windows on the message, decoded when they are read. A save writes a multipart/mixed message.
class CIMailArchiver : public CArchiver
{
    DECLARE_DYNCREATE(CIMailArchiver)

public:
    CIMailArchiver();

    CCompressMethodArray* GetCompressMethods() const override;
    const FormatDescriptor* GetFormatDescriptor() const override;
    // The stricter test of a header block; text formats are recognised by their lines instead.
    bool TestSignature(CIOStream& stream, FileSize position, std::span<const BYTE> head,
                       FileSize& offset) override;
    LineVerdict TestTextLine(CIOStream& stream, FileSize lineStart, const CString& line,
                             std::unique_ptr<CLineScanState>& state, FileSize& offset) override;
    void BeforeOpenEntry(CArchiverFile* entry, UINT mode, const CCompressData* options,
                         CProgressManager* progress) override;

protected:
    void ReadArchive(CChunkyFile& file, CIOStream& stream, FileSize offset, CProgressManager* progress) override;
    // "Item1", "Item2" and so on, in the order of the parts.
    CString GetUnnamedEntryName() override;

    void WriteArchive(ArchiveOutput& output) override;
    bool WriteEntryHeader(CArchiverFile& entry, ArchiveOutput& output) override;

private:
    void EncodeMisreadText(CArchiverFile& entry, CProgressManager& progress);

    int m_nextItem = 1;
};
