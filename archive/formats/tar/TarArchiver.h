#pragma once

#include "archive/Archiver.h"
#include "archive/formats/Utf8TextCoder.h"
#include "archive/formats/tar/TarMember.h"

// Tar archives of the version 7, ustar, GNU and pax kinds. New entries are written in the version 7 layout;
// those that were read keep what their headers said.
//
// Hard links are entries that share one data source. Symbolic links, devices and pipes are empty files to the
// rest of the program, and remain what they are in the archive until they are given contents.
class CTarArchiver : public CArchiver
{
    DECLARE_DYNCREATE(CTarArchiver)

public:
    CTarArchiver();

    const FormatDescriptor* GetFormatDescriptor() const override;
    CCompressMethodArray* GetCompressMethods() const override;
    bool CanModifyInPlace() const override { return false; }
    bool TestSignature(CIOStream& stream, FileSize position, std::span<const BYTE> head,
                       FileSize& offset) override;

    void BeforeOpenEntry(CArchiverFile* entry, UINT mode, const CCompressData* options,
                         CProgressManager* progress) override;

protected:
    void ReadArchive(CChunkyFile& file, CIOStream& stream, FileSize offset,
                     CProgressManager* progress) override;

    void WriteArchive(ArchiveOutput& output) override;
    void CopyEntryData(CArchiverFile& entry, ArchiveOutput& output) override;
    bool WriteEntryHeader(CArchiverFile& entry, ArchiveOutput& output) override;
    void AfterEntry(CArchiverFile& entry, ArchiveOutput& output) override;

private:
    // Null for a member that names the root.
    CRefPtr<CArchiverFile> AddMember(const TarMember& member, CTessaryFile* data);
    CString GetMemberPath(const CArchiverFile& entry) const;
    void WriteHardLink(CArchiverFile& entry, const CArchiverFile& target, ArchiveOutput& output);

    TarPreamble m_preamble;
    CUtf8TextCoder m_names;
    // While writing: the entry with which each data source has gone into the archive.
    std::unordered_map<const CTessaryFile*, const CArchiverFile*> m_writtenSources;
};
