#pragma once

#include "archive/Archiver.h"

#include <vector>

struct rarFileHeader;

// Archives of RAR 1.5 to 4, read only. Members packed by RAR 1.5 and 2.0 are decoded; those of later versions
// are listed, and fail alone when they are read. The data of a solid archive is one stream, decoded into the
// temporary store the first time any member is read. A member split over volumes is joined there too.
class CRarArchiver : public CArchiver
{
    DECLARE_DYNCREATE(CRarArchiver)

public:
    CRarArchiver();

    const FormatDescriptor* GetFormatDescriptor() const override;
    CCompressMethodArray* GetCompressMethods() const override;
    std::unique_ptr<CCRCBase> CreateChecksumFilter() const override;
    bool CanModifyInPlace() const override { return false; }
    bool IsReadOnly() const override { return true; }
    bool TestSignature(CIOStream& stream, FileSize position, std::span<const BYTE> head,
                       FileSize& offset) override;

    void BeforeOpenEntry(CArchiverFile* entry, UINT mode, const CCompressData* options,
                         CProgressManager* progress) override;

protected:
    void ReadArchive(CChunkyFile& file, CIOStream& stream, FileSize offset,
                     CProgressManager* progress) override;
    void WriteArchive(ArchiveOutput& output) override;
    std::unique_ptr<CChunkySearcher> GetPartSearcher() override;

private:
    // Where one piece of a member's packed data lies in the set of volumes.
    struct dataPiece
    {
        FileSize offset;
        FileSize length;
    };

    struct packedMember
    {
        CArchiverFile* entry;
        std::vector<dataPiece> pieces;
    };

    void ReadBlocks(CChunkyFile& file, CIOStream& stream, FileSize position);
    FileSize ReadMainHeader(CChunkyFile& file, CIOStream& stream, FileSize position);
    void EndWithoutEndBlock(CChunkyFile& file);
    void AddMember(const rarFileHeader& header, FileSize dataStart, CChunkyFile& file);
    void SetMethod(CArchiverFile& entry, const rarFileHeader& header);
    void DecodeSolidGroup(CProgressManager* progress);
    CRefPtr<CTessaryFile> JoinPieces(packedMember& member, CProgressManager* progress);

    CRefPtr<CChunkyFile> m_file;
    bool m_solid = false;
    bool m_volume = false;
    int m_dictionaryShift = 0;
    // The members of the solid group in their order, or those split over volumes.
    std::vector<packedMember> m_packed;
    // The index of the member whose next piece the next volume holds, or -1.
    int m_continued = -1;
    // The last volume's end said that another follows.
    bool m_expectVolume = false;
    bool m_solidDecoded = false;
    // Decoding the solid group stopped at a damaged member; those after it have no data.
    bool m_solidFailed = false;
};
