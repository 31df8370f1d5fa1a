/*
 * Reads a Microsoft cabinet into entries that are windows on its compressed folders. ReadArchive
 * decodes the header, skips the optional parts behind it, has ReadFolders fill m_folders, and only
 * then calls AddMember for each file record, since a member finds its data through its folder's
 * index. Members of one folder share the same window and differ in their folder offset and size.
 * The block count, reserve size and folder offset travel to the filters as options of the entry.
 * Writing ends in an exception.
 */
#include "archive/formats/cab/CabArchiver.h"

#include "archive/formats/cab/CabRecords.h"
#include "codecs/cab/CabBlockFilter.h"
#include "codecs/cab/CabBlocks.h"
#include "codecs/cab/CabMSZipFilter.h"
#include "codecs/cab/CabRangeFilter.h"
#include "framework/errors/ArchiverException.h"
#include "framework/files/ShadowFile.h"
#include "framework/multipart/ChunkyFile.h"
#include "resources/strings/files.h"

#include <algorithm>
#include <vector>

IMPLEMENT_DYNCREATE(CCabArchiver, CArchiver)

namespace
{

constexpr int kMaxEntries = 4000;
constexpr std::size_t kShortestHead = 12;
constexpr int kStoreType = 0;
constexpr int kMSZipType = 1;
// The low four bits hold the type and the higher ones its parameters: 0x1503 gives 3, which is not
// in the method table.
constexpr int kTypeMask = 0x0F;
// Members that begin or end in another cabinet have folder numbers above the table.
constexpr int kNoMethod = 0xFFFF;
// Bounds the memory a name without a closing zero can take.
constexpr int kMaxName = 0x10000;

void FillMethods(CCompressMethodArray& methods)
{
    const CRefPtr<CCompressMethod> store =
        methods.AddMethod(IDS_METHOD_STORE, kStoreType, 0, MethodKind::Compression);
    store->AddFilterClass(RUNTIME_CLASS(CCabBlockFilter), false);
    store->AddFilterClass(RUNTIME_CLASS(CCabRangeFilter), true);
    store->SetCapabilities(kCanDecode);

    // The same chain as for stored folders, with the MSZIP decoder between the block and range
    // filters.
    const CRefPtr<CCompressMethod> mszip = methods.AddMethod("MSZIP", kMSZipType, 30, MethodKind::Compression);
    mszip->AddFilterClass(RUNTIME_CLASS(CCabBlockFilter), false);
    mszip->AddFilterClass(RUNTIME_CLASS(CCabMSZipFilter), false);
    mszip->AddFilterClass(RUNTIME_CLASS(CCabRangeFilter), true);
    mszip->SetCapabilities(kCanDecode);
}

template <std::size_t N> std::array<BYTE, N> ReadRecord(CIOStream& stream)
{
    std::array<BYTE, N> bytes;
    stream.ReadExact(bytes.data(), static_cast<int>(N));
    return bytes;
}

CString ReadCabString(CIOStream& stream)
{
    std::string text;
    // The end of the stream is tested beside the zero byte, so a name that is cut off ends the
    // loop and is then reported as a premature end.
    for (BYTE byte = stream.GetByte(); byte != 0 && !stream.HasReadPastEnd(); byte = stream.GetByte())
    {
        if (text.size() == kMaxName)
            ThrowArchiverException(ArchiveError::BadEntry);
        text += static_cast<char>(byte);
    }
    if (stream.HasReadPastEnd())
        ThrowArchiverException(ArchiveError::PrematureEof);
    return CString(text.c_str());
}

} // namespace

CCabArchiver::CCabArchiver()
{
    SetCommentLimits(0, 0);
    SetCountLimits(kMaxEntries, kMaxEntries);
}

CCompressMethodArray* CCabArchiver::GetCompressMethods() const
{
    static CCompressMethodArray methods(FillMethods);
    return &methods;
}

const FormatDescriptor* CCabArchiver::GetFormatDescriptor() const
{
    static constexpr FormatSignature kSignatures[] = {{4, 0x4D534346}};
    static constexpr FormatDescriptor kDescriptor = {.signatures = kSignatures, .atStartOnly = false};
    return &kDescriptor;
}

bool CCabArchiver::TestSignature(CIOStream&, FileSize position, std::span<const BYTE> head, FileSize& offset)
{
    if (head.size() < kShortestHead || !IsCabSignature(head))
        return false;
    offset = position;
    return true;
}

// Offsets in the cabinet count from its signature, which a program may precede.
void CCabArchiver::ReadArchive(CChunkyFile& file, CIOStream& stream, FileSize offset, CProgressManager*)
{
    file.SetLengthKnown(true);
    m_folders.clear();
    stream.SeekTo(offset);
    const cabHeaderData header = DecodeCabHeader(ReadRecord<kCabHeaderSize>(stream));
    cabReserveData reserve;
    // Without this flag the reserve record is absent from the cabinet, and the three sizes stay
    // zero.
    if (header.flags & kCabHasReserve)
    {
        reserve = DecodeCabReserve(ReadRecord<kCabReserveSize>(stream));
        stream.SeekTo(stream.GetPosition() + reserve.headerReserve);
    }
    // Each neighbouring cabinet has two strings, its file name and its disk name. They are read
    // only to bring the stream to the folder records: with both flags set, four strings are passed
    // over.
    const int names = (header.flags & kCabHasPrevious ? 2 : 0) + (header.flags & kCabHasNext ? 2 : 0);
    for (int i = 0; i < names; ++i)
        ReadCabString(stream);

    ReadFolders(stream, offset, header.folderCount, reserve.folderReserve, reserve.dataReserve);
    // The header says where the file records start, so the position ReadFolders leaves behind does
    // not matter.
    stream.SeekTo(offset + header.fileTableOffset);
    for (int i = 0; i < header.fileCount; ++i)
        AddMember(file, stream, offset, reserve.dataReserve);
}

void CCabArchiver::ReadFolders(CIOStream& stream, FileSize offset, int count, int folderReserve, int dataReserve)
{
    // The folder records lie one after another, so all are read before the second loop moves the
    // stream to their data blocks.
    for (int i = 0; i < count; ++i)
    {
        const cabFolderData folder = DecodeCabFolder(ReadRecord<kCabFolderSize>(stream));
        stream.SeekTo(stream.GetPosition() + folderReserve);
        m_folders.push_back({folder.firstBlockOffset, folder.blockCount, folder.compressionType, 0});
    }

    // The extent of each folder's data, for its members' windows. The decoders tell of damage.
    const FileSize length = stream.GetLength();
    for (folderInfo& folder : m_folders)
    {
        FileSize position = offset + folder.firstBlockOffset;
        // The file does not store a folder's length, so it is found by walking the block headers.
        // From position 100, with no reserve and packed sizes of 50 and 30, the walk goes to 158
        // and then 196. It stops early when no whole block header is left.
        for (std::uint32_t block = 0; block < folder.blockCount && position + kCabDataBlockSize <= length; ++block)
        {
            stream.SeekTo(position);
            const cabDataBlockData data = DecodeCabDataBlock(ReadRecord<kCabDataBlockSize>(stream));
            position += kCabDataBlockSize + dataReserve + data.packedSize;
        }
        // The end is a position in the stream, not an offset from the signature, and a cut-off
        // last block cannot push it past the file.
        folder.end = std::min(position, length);
    }
}

void CCabArchiver::AddMember(CChunkyFile& file, CIOStream& stream, FileSize offset, int dataReserve)
{
    const cabFileData record = DecodeCabFile(ReadRecord<kCabFileSize>(stream));
    const CString name = ReadCabString(stream);
    const CRefPtr<CArchiverFile> entry = CreateEntryForPath(name, EntryKind::File, '\\');
    entry->SetSize(record.size);
    entry->SetDetailsChanged(false);

    // An index above the table is not an error for the whole cabinet: the member is still listed
    // with its name and size, but gets no stored data.
    if (record.folderIndex >= m_folders.size())
    {
        entry->SetCompressMethod(FindCompressMethodByCode(kNoMethod));
        return;
    }
    const folderInfo& folder = m_folders[record.folderIndex];
    // When a folder starts beyond the end of the file, both start and end become the file's
    // length, so the window is empty and its length is not negative.
    const FileSize start = std::min(offset + folder.firstBlockOffset, folder.end);
    entry->SetStoredData(MakeRef<CShadowFileFile>(&file, start, folder.end - start));
    entry->SetCompressMethod(FindCompressMethodByCode(static_cast<int>(folder.compressionType & kTypeMask)));
    entry->SetIntOption(kCabBlockCountOption, static_cast<int>(folder.blockCount));
    entry->SetIntOption(kCabDataReserveOption, dataReserve);
    entry->SetDwordOption(kCabFolderOffsetOption, record.folderOffset);
    // Done again because the setters above come after the first call, which serves the early
    // return.
    entry->SetDetailsChanged(false);
}

void CCabArchiver::WriteArchive(ArchiveOutput&)
{
    ThrowArchiverException(ArchiveError::UnknownFormat);
}

bool CCabArchiver::WriteEntryHeader(CArchiverFile& entry, ArchiveOutput& output)
{
    RecordWrittenData(entry, output);
    return true;
}
