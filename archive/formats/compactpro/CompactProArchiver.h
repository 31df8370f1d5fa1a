/*
 * Declares a read-only archiver whose ReadArchive builds the entries with three private helpers:
 * ReadName takes a name and its flags from the stream, ChildPath places it under its folder, and
 * AddFile makes the entry.
 */
#pragma once

#include "archive/Archiver.h"
#include "archive/formats/compactpro/CompactProRecords.h"

// Compact Pro archives, of which we read the data forks. Not registered: it is opened by its class.
class CCompactProArchiver : public CArchiver
{
    DECLARE_DYNCREATE(CCompactProArchiver)

public:
    CCompactProArchiver();

    const FormatDescriptor* GetFormatDescriptor() const override;
    CCompressMethodArray* GetCompressMethods() const override;
    bool CanModifyInPlace() const override { return false; }
    bool TestSignature(CIOStream& stream, FileSize position, std::span<const BYTE> head,
                       FileSize& offset) override;
    bool IsReadOnly() const override { return true; }

protected:
    void ReadArchive(CChunkyFile& file, CIOStream& stream, FileSize offset,
                     CProgressManager* progress) override;
    void WriteArchive(ArchiveOutput& output) override;

private:
    // Moves the stream past the name, to the folder's count or the file record.
    CString ReadName(CIOStream& stream, BYTE& flags);
    CString ChildPath(const CArchiverFile& folder, const CString& name) const;
    // The record's offset counts from start, the archive's own position in the file.
    void AddFile(const CString& path, const cptFileData& record, CChunkyFile& file, FileSize start);
};
