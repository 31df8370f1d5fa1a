#pragma once

#include "archive/ArchiverFile.h"
#include "framework/streams/IOStream.h"

// Where an archive is being written.
struct ArchiveOutput
{
    // Null while the archive is only being measured.
    CTessaryFile* file;
    CIOStream& stream;
    // The name that the archive file will have.
    CString name;
    CDocumentOptionMap& options;
    CProgressManager* progress;

    bool IsCountingOnly() const { return !file; }
};

// The walk that writes the entries of an archive, with the hooks through which a format adds its records.
// Stored data is copied as it is.
class CEntryWriter
{
protected:
    ~CEntryWriter() = default;

    // A file, or a folder with all it holds.
    virtual void WriteEntry(CArchiverFile& entry, ArchiveOutput& output);
    void WriteChildren(const CArchiverFile& folder, ArchiveOutput& output);
    virtual void WriteFolder(CArchiverFile& folder, ArchiveOutput& output);
    virtual void WriteSubarchiveEntry(CArchiverFile& entry, ArchiveOutput& output);
    virtual void CopyEntryData(CArchiverFile& entry, ArchiveOutput& output);
    // For the CopyEntryData of text formats: never splits a line between two parts.
    void CopyEntryText(CArchiverFile& entry, ArchiveOutput& output);

    // False skips the entry, and all that a folder holds. For a file it ends with RecordWrittenData.
    virtual bool WriteEntryHeader(CArchiverFile& /*entry*/, ArchiveOutput& /*output*/) { return false; }
    virtual void AfterEntry(CArchiverFile& /*entry*/, ArchiveOutput& /*output*/) {}
    virtual void AfterFolder(CArchiverFile& /*folder*/, ArchiveOutput& /*output*/) {}

    // Notes that the entry's stored data comes next in the new file.
    static void RecordWrittenData(CArchiverFile& entry, const ArchiveOutput& output);

private:
    using CopyFunction = void (*)(CIOStream& source, FileSize size, ArchiveOutput& output);
    void WriteFileEntry(CArchiverFile& entry, ArchiveOutput& output, CopyFunction copy);
};
