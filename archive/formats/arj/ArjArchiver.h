#pragma once

#include "archive/Archiver.h"

#include <vector>

struct ArjHeader;

// ARJ archives (.arj): a main header, then a local header in front of each member's data, then an end marker.
// A set of volumes is read as one archive. A member split over volumes has a piece in each, every piece
// packed and checked on its own; the pieces are decoded one after another into the temporary store when the
// member is first read. Such a set is read only.
class CArjArchiver : public CArchiver
{
    DECLARE_DYNCREATE(CArjArchiver)

public:
    CArjArchiver();

    const FormatDescriptor* GetFormatDescriptor() const override;
    CCompressMethodArray* GetCompressMethods() const override;
    std::unique_ptr<CCRCBase> CreateChecksumFilter() const override;
    bool TestSignature(CIOStream& stream, FileSize position, std::span<const BYTE> head,
                       FileSize& offset) override;
    bool IsReadOnly() const override { return !m_split.empty(); }

    void BeforeOpenEntry(CArchiverFile* entry, UINT mode, const CCompressData* options,
                         CProgressManager* progress) override;

protected:
    void ReadArchive(CChunkyFile& file, CIOStream& stream, FileSize offset,
                     CProgressManager* progress) override;
    void WriteArchive(ArchiveOutput& output) override;
    bool WriteEntryHeader(CArchiverFile& entry, ArchiveOutput& output) override;

private:
    // Reads the local headers of one volume, up to its end marker. Answers where that leaves the stream.
    FileSize ReadVolume(CChunkyFile& file, CIOStream& stream, FileSize position);
    void AddMember(const ArjHeader& header, CChunkyFile& file, FileSize dataStart);
    // Answers whether the header was a later piece of a split member, taken into that member.
    bool TakeLaterPiece(const ArjHeader& header, FileSize dataStart);

    // One volume's share of a split member.
    struct splitPiece
    {
        FileSize offset;
        std::uint32_t compressedSize;
        std::uint32_t size;
        std::uint32_t crc;
        int code;
    };

    struct splitMember
    {
        CArchiverFile* entry;
        std::vector<splitPiece> pieces;
        // Its last piece was found, and every piece began where the one before ended.
        bool complete = false;
    };

    void JoinPieces(splitMember& member, CProgressManager* progress);

    CRefPtr<CChunkyFile> m_file;
    std::vector<splitMember> m_split;
    // The index of the member whose next piece the next volume holds, or -1.
    int m_continued = -1;
};
