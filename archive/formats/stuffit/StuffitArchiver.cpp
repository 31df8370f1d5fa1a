/*
 * Reads and writes StuffIt archives as a flat run of fixed-size entry records, in which a folder
 * is a start record, its contents and an end record. Reading follows this nesting with a stack of
 * parent folders and gives each file entry the range of its packed data fork, passing over the
 * resource fork. Writing puts out the archive header first and then the children; WriteEntryHeader
 * makes the record of a file or folder and AfterFolder the one that closes a folder. Layout and
 * record CRCs are left to the functions of StuffitRecords.
 */
#include "archive/formats/stuffit/StuffitArchiver.h"

#include "archive/formats/FormatLimitException.h"
#include "archive/formats/StoreMethod.h"
#include "codecs/stuffit/Stuffit13Filter.h"
#include "codecs/stuffit/Stuffit1Filter.h"
#include "codecs/stuffit/Stuffit2Filter.h"
#include "codecs/stuffit/Stuffit3Filter.h"
#include "codecs/stuffit/Stuffit5Filter.h"
#include "codecs/stuffit/Stuffit8Filter.h"
#include "framework/checksums/CRC16.h"
#include "framework/files/ShadowFile.h"
#include "framework/multipart/ChunkyFile.h"
#include "framework/utilities/DateTime.h"

#include <vector>

IMPLEMENT_DYNCREATE(CStuffitArchiver, CArchiver)

namespace
{

constexpr int kStoreCode = 0;
// Deeper folders than any Macintosh could make are damage.
constexpr std::size_t kMaxDepth = 100;
// The field has room for more, but a Macintosh name has at most 31 bytes, and other readers cut it there.
constexpr int kLongestWrittenName = 31;

// Fixed Huffman is not listed: its members are listed with an unknown method, which says so when they are
// read. MW and LZSC are read only, so no new member can get them.
void FillMethods(CCompressMethodArray& table)
{
    AddStoreMethod(table, "Store", kStoreCode);
    const auto add = [&](const char* name, int code, int level, const CRuntimeClass* filter,
                         UINT capabilities) {
        const CRefPtr<CCompressMethod> method = table.AddMethod(name, code, level, MethodKind::Compression);
        method->AddFilterClass(filter, true);
        method->SetCapabilities(capabilities);
    };
    // The first number is the code kept in the record's data method byte. AddFile looks methods up
    // by it and WriteEntryHeader writes it back, so a changed code would make existing archives
    // decode with the wrong filter.
    add("Run Length", 1, 1, RUNTIME_CLASS(CStuffit1Filter), kCanDecode | kCanEncode);
    add("LZW", 2, 2, RUNTIME_CLASS(CStuffit2Filter), kCanDecode | kCanEncode);
    add("Huffman", 3, 3, RUNTIME_CLASS(CStuffit3Filter), kCanDecode | kCanEncode);
    add("LZAH", 5, 6, RUNTIME_CLASS(CStuffit5Filter), kCanDecode | kCanEncode);
    add("MW", 8, 20, RUNTIME_CLASS(CStuffit8Filter), kCanDecode);
    add("LZSC", 13, 31, RUNTIME_CLASS(CStuffit13Filter), kCanDecode);
}

// Names become paths with this between them, so that each is made safe as any path is. A Macintosh name may
// hold it too, and then stands for folders.
constexpr char kSeparator = '/';

std::uint16_t GetStuffitCRC(const CArchiverFile& entry)
{
    // An entry with no checksum, or one of another kind, gives 0.
    const auto* value = dynamic_cast<const CCRC16Value*>(entry.GetCRC());
    return value ? value->GetCRC() : 0;
}

// The record holds sizes in 32 bits. A size of 4 GiB or more is refused with the entry's path
// instead of being cut to its low bits.
std::uint32_t FieldValue(FileSize value, const CArchiverFile& entry)
{
    if (!std::in_range<std::uint32_t>(value))
        ThrowValueOutOfRange(entry.GetPath('/'));
    return static_cast<std::uint32_t>(value);
}

} // namespace

CStuffitArchiver::CStuffitArchiver()
{
    SetCommentLimits(0, 0);
}

const FormatDescriptor* CStuffitArchiver::GetFormatDescriptor() const
{
    // The same four bytes as the first signature of the header. They are weak evidence alone, so
    // TestSignature also checks the second signature and the version.
    static constexpr FormatSignature kSignatures[] = {{4, 0x53495421}};
    static constexpr FormatDescriptor kDescriptor = {.signatures = kSignatures, .atStartOnly = false};
    return &kDescriptor;
}

CCompressMethodArray* CStuffitArchiver::GetCompressMethods() const
{
    // Filled on the first call and then shared by all archivers of this class.
    static CCompressMethodArray methods(FillMethods);
    return &methods;
}

std::unique_ptr<CCRCBase> CStuffitArchiver::CreateChecksumFilter() const
{
    // Polynomial and starting value are the same as for the CRC of the entry records.
    return std::make_unique<CCRC16SwappedFilter>(kCRC16SwappedPolynomial, 0);
}

bool CStuffitArchiver::TestSignature(CIOStream&, FileSize position, std::span<const BYTE> head, FileSize& offset)
{
    // The size comes first, as ReadArchive will need a whole header at this position.
    if (head.size() < kStuffitHeaderSize || !IsStuffitHeader(head))
        return false;
    offset = position;
    return true;
}

// Reading

void CStuffitArchiver::ReadArchive(CChunkyFile& file, CIOStream& stream, FileSize offset, CProgressManager*)
{
    file.SetLengthKnown(true);
    stream.SeekTo(offset);
    StuffitHeaderBytes headerBytes;
    stream.ReadExact(headerBytes.data(), kStuffitHeaderSize);
    // This counts top-level items only; what lies inside folders is not included.
    int itemsLeft = DecodeStuffitHeader(headerBytes).itemCount;

    // The folders to return to, outermost first. The archiver itself is the root, so the stack is
    // empty exactly at the top level.
    std::vector<CArchiverFile*> parents;
    CArchiverFile* folder = this;
    // The count alone cannot end the loop. With one folder holding one file, the start record
    // brings it to 0, but the file and the end record are still to come; the end record empties
    // the stack and stops the loop.
    while (itemsLeft > 0 || !parents.empty())
    {
        StuffitEntryBytes bytes;
        stream.ReadExact(bytes.data(), kStuffitEntrySize);
        // Real tools refuse a damaged header too, which could otherwise hide the entries after it.
        if (!HasValidStuffitEntryCRC(bytes))
            ThrowArchiverException(ArchiveError::BadEntry, &file);
        const sitEntryData header = DecodeStuffitEntry(bytes);
        // Done before the stack changes, so a folder's start counts at the level of its parent,
        // and its end, read while the folder is still open, does not count.
        if (parents.empty())
            --itemsLeft;
        if (header.resourceMethod == kStuffitFolderEnd)
        {
            // An end record with no open folder has nothing to return to.
            if (parents.empty())
                ThrowArchiverException(ArchiveError::BadEntry, &file);
            folder = parents.back();
            parents.pop_back();
        }
        else if (header.resourceMethod == kStuffitFolderStart)
        {
            if (parents.size() == kMaxDepth)
                ThrowArchiverException(ArchiveError::BadEntry, &file);
            // The parent is saved before folder is replaced by the new one.
            parents.push_back(folder);
            folder = CreateEntryForPath(ChildPath(*folder, header.name), true, kSeparator);
            // A name that leaves nothing of a folder once it is made safe.
            if (!folder)
                ThrowArchiverException(ArchiveError::BadEntry, &file);
            folder->SetTime(CTime(MacToUnixTime(header.modified)));
            folder->SetDetailsChanged(false);
        }
        else
            AddFile(header, *folder, file, stream);
    }
}

CString CStuffitArchiver::ChildPath(const CArchiverFile& folder, const CString& name) const
{
    // The root is known by its address and adds nothing to the path, so top-level names get no
    // leading separator.
    return &folder == this ? name : folder.GetPath(kSeparator) + kSeparator + name;
}

void CStuffitArchiver::AddFile(const sitEntryData& header, CArchiverFile& folder, CChunkyFile& file,
                               CIOStream& stream)
{
    // The stream stands just after the entry record, where the packed resource fork comes first.
    // At position 1000 with 200 resource bytes and 50 data bytes, the data lies from 1200 to 1250
    // and the next record starts at 1250.
    const FileSize dataStart = stream.GetPosition() + header.resourcePackedLength;
    const FileSize dataEnd = dataStart + header.dataPackedLength;
    // Checked before the entry is created, so a truncated member is never listed.
    if (dataEnd > file.GetPartsLength())
        ThrowArchiverException(ArchiveError::PrematureEof, &file);

    const CRefPtr<CArchiverFile> entry =
        CreateEntryForPath(ChildPath(folder, header.name), EntryKind::File, kSeparator);
    // The data is handed over still packed, as a range of the archive.
    entry->SetStoredData(MakeRef<CShadowFileFile>(&file, dataStart, header.dataPackedLength));
    entry->SetCompressMethod(FindCompressMethodByCode(header.dataMethod));
    entry->SetCompressedSize(header.dataPackedLength);
    entry->SetSize(header.dataLength);
    entry->SetCRC(std::make_unique<CCRC16Value>(header.dataCRC));
    entry->SetTime(CTime(MacToUnixTime(header.modified)));
    entry->SetDetailsChanged(false);
    // Neither fork was read through this stream, so it must be moved to the next record for the
    // loop in ReadArchive.
    stream.SeekTo(dataEnd);
}

// Writing

void CStuffitArchiver::WriteArchive(ArchiveOutput& output)
{
    const sitHeaderData header = {.itemCount = static_cast<std::uint16_t>(GetEntries().size()),
                                  .archiveLength = static_cast<std::uint32_t>(GetComputedSize())};
    // The count was narrowed above, where 65536 would become 0, but this throws before the header
    // is written.
    if (!std::in_range<std::uint16_t>(GetEntries().size()))
        ThrowArchiverException(ArchiveError::TooManyFiles, this);
    output.stream.Write(EncodeStuffitHeader(header).data(), kStuffitHeaderSize);
    WriteChildren(*this, output);
}

bool CStuffitArchiver::WriteEntryHeader(CArchiverFile& entry, ArchiveOutput& output)
{
    // An entry supplies one time, which fills both the created and the modified field.
    const std::uint32_t time = UnixToMacTime(entry.GetTime().GetTime());
    // Stricter than the check in EncodeStuffitEntry, and its error gives the whole path. A name of
    // 31 bytes passes, one of 32 does not.
    if (entry.GetName().GetLength() > kLongestWrittenName)
        ThrowNameTooLong(entry.GetPath('/'));
    sitEntryData header;
    header.name = entry.GetName();
    header.created = time;
    header.modified = time;
    // A folder's record carries just the marker, name and times; the method, sizes and CRC are set
    // for files alone.
    if (entry.IsFolder())
        header.resourceMethod = kStuffitFolderStart;
    else
    {
        header.dataMethod = static_cast<BYTE>(entry.GetCompressMethod()->GetCode());
        header.dataLength = FieldValue(entry.GetSize(), entry);
        header.dataPackedLength = FieldValue(entry.GetCompressedSize(), entry);
        header.dataCRC = GetStuffitCRC(entry);
    }
    output.stream.Write(EncodeStuffitEntry(header).data(), kStuffitEntrySize);
    RecordWrittenData(entry, output);
    return true;
}

void CStuffitArchiver::AfterFolder(CArchiverFile&, ArchiveOutput& output)
{
    // The end is a full record with a CRC of its own, since ReadArchive checks the CRC before it
    // looks at the method byte.
    sitEntryData end;
    end.resourceMethod = kStuffitFolderEnd;
    output.stream.Write(EncodeStuffitEntry(end).data(), kStuffitEntrySize);
}
