#pragma once

#include "archive/Archiver.h"
#include "archive/formats/Utf8TextCoder.h"
#include "archive/formats/zip/ZipOemTextCoder.h"
#include "archive/formats/zip/ZipRecordReader.h"
#include "framework/streams/DataBuffer.h"

// The ZIP format. It reads ZIP64 archives too, but writes only what fits the classic records.
class CZipArchiver : public CArchiver
{
    DECLARE_DYNCREATE(CZipArchiver)

public:
    CZipArchiver();

    const FormatDescriptor* GetFormatDescriptor() const override;
    bool TestSignature(CIOStream& stream, FileSize position, std::span<const BYTE> head,
                       FileSize& offset) override;
    bool TestEnd(CIOStream& stream) override;

    bool CanSpan() const override { return true; }
    bool CanMakeExtractor() const override { return true; }
    CCompressMethodArray* GetCompressMethods() const override;
    static CRefPtr<CCompressMethod> GetTraditionalEncryption();
    std::unique_ptr<CCRCBase> CreateChecksumFilter() const override;

    void BeforeOpenEntry(CArchiverFile* entry, UINT mode, const CCompressData* options,
                         CProgressManager* progress) override;
    // The encryption header is made from the CRC, so new data is encrypted only once it has been compressed.
    bool TakeEntryEncryption(CArchiverFile* entry, UINT mode, const CCompressData* options,
                             CProgressManager* progress) override;
    void OnFileProcessed(CTessaryFile* file, CProgressManager* progress) override;

protected:
    std::unique_ptr<CChunkySearcher> GetPartSearcher() override;
    // Goes back to the first part when the file is the last one.
    CRefPtr<CChunkyFile> CreateReadFile(CTessaryFile* file, CProgressManager* progress) override;
    void ReadArchive(CChunkyFile& file, CIOStream& stream, FileSize offset,
                     CProgressManager* progress) override;

    void WriteArchive(ArchiveOutput& output) override;
    bool WriteEntryHeader(CArchiverFile& entry, ArchiveOutput& output) override;
    void AfterEntry(CArchiverFile& entry, ArchiveOutput& output) override;

private:
    struct EntryRecord;
    class CDirectoryLayout;

    CString ConvertName(const ZipMember& member);
    CString ConvertComment(const ZipMember& member);
    void AddMember(const ZipMember& member, CChunkyFile& file, FileSize offset);
    static void KeepExtraFields(CArchiverFile& entry, const ZipMember& member);
    void SetEntryData(CArchiverFile& entry, const ZipMember& member, CChunkyFile& file);
    void SetEntryDetails(CArchiverFile& entry, const ZipMember& member);

    // Nothing, unless the options ask for a self-extractor.
    void WriteExtractorStub(CIOStream& stream, const CDocumentOptionMap& options);
    // Asks or tells the user when the chosen type cannot extract the archive, which may cancel the save.
    UINT ChooseExtractorId(const CDocumentOptionMap& options) const;

    EntryRecord DescribeEntry(CArchiverFile& entry) const;
    void EncodeTexts(const CArchiverFile& entry, EntryRecord& record) const;
    // With those of everything that a folder holds.
    void WriteCentralHeader(CArchiverFile& entry, CDirectoryLayout& layout, CIOStream& stream);
    void WriteEndRecord(const CDirectoryLayout& layout, CIOStream& stream);

    void EncryptEntry(CArchiverFile& entry, CProgressManager* progress);
    static void EncryptStoredData(CArchiverFile& source, CArchiverFile& target, CProgressManager* progress);

    CUtf8TextCoder m_texts;
    CZipOemTextCoder m_oemTexts;
    // The archive is not read from the file that it was recognised in.
    bool m_openedFromLastPart = false;
    // Whether the last save was of a self-extractor.
    bool m_makesExtractor = false;
    // With its settings, from the measuring of a save to its writing.
    CDataBuffer m_extractorStub;
};
