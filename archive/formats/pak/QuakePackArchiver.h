/*
 * Declares the archiver that maps a flat directory of records onto a tree of entries and back,
 * with the record layouts taken from PackRecords.h.
 */
#pragma once

#include "archive/Archiver.h"
#include "archive/formats/pak/PackRecords.h"

// The pack files of the game Quake: stored files with paths, and no folders, times or checksums.
class CQuakePackArchiver : public CArchiver
{
    DECLARE_DYNCREATE(CQuakePackArchiver)

public:
    CQuakePackArchiver();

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
    // Notes the entry's offset for the directory, and throws when its data would end beyond 32
    // bits.
    bool WriteEntryHeader(CArchiverFile& entry, ArchiveOutput& output) override;

private:
    // Makes one entry from one directory record; ReadArchive calls it for each record in directory
    // order.
    void AddMember(const packEntryData& member, CChunkyFile& file);
};
