/*
 * Declares the archiver that maps StuffIt's nested records to entries and back. The public part
 * identifies the format and supplies its methods and checksum; the protected overrides do the
 * reading and writing, where a folder needs both a header before its contents and an end record
 * after them.
 */
#pragma once

#include "archive/Archiver.h"
#include "archive/formats/stuffit/StuffitRecords.h"

// Classic StuffIt archives (before 5.0), with folders. Only the data fork of a Macintosh file becomes an entry.
class CStuffitArchiver : public CArchiver
{
    DECLARE_DYNCREATE(CStuffitArchiver)

public:
    CStuffitArchiver();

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
    void AfterFolder(CArchiverFile& folder, ArchiveOutput& output) override;

private:
    // The path of a name within a folder; for the archiver itself it is the bare name.
    CString ChildPath(const CArchiverFile& folder, const CString& name) const;
    // Expects the stream just after the entry's record and leaves it at the next one.
    void AddFile(const sitEntryData& header, CArchiverFile& folder, CChunkyFile& file, CIOStream& stream);
};
