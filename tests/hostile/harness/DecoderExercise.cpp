/*
 * Feeds arbitrary stored data to one decompression filter through an ordinary archive entry, and
 * checks that the output does not depend on the size of the reads. ExerciseDecoder splits an input
 * into a Header and the stored data, picks a row of the family and has Decode run it three times,
 * each on a fresh archive. MakeDecoderSeeds goes the other way: it encodes plain data with the
 * same filters, or takes an entry of a sample archive, and MakeSeed puts a Header before the raw
 * bytes. Both number the rows by GetFamily, so a seed is decoded by the row it was made for.
 */
#include "tests/hostile/harness/DecoderExercise.h"

#include "archive/formats/bzip2/BZipArchiver.h"
#include "archive/formats/compress/CompressArchiver.h"
#include "archive/formats/freeze/FreezeArchiver.h"
#include "archive/formats/gzip/GZipArchiver.h"
#include "archive/formats/mscompress/MSCompressArchiver.h"
#include "archive/formats/rar/RarArchiver.h"
#include "archive/formats/zip/ZipArchiver.h"
#include "codecs/arc/ArcLZWFilters.h"
#include "codecs/arj/Arj1Filter.h"
#include "codecs/arj/Arj2Filter.h"
#include "codecs/bzip2/BZipFilter.h"
#include "codecs/deflate/GZip8Filter.h"
#include "codecs/deflate/Zip8Filter.h"
#include "codecs/freeze/FreezeFilter.h"
#include "codecs/lzh/Lharc1Filter.h"
#include "codecs/lzh/Lharc2Filter.h"
#include "codecs/lzh/Lharc3Filter.h"
#include "codecs/lzh/Lharc4Filter.h"
#include "codecs/lzw/CompressFilter.h"
#include "codecs/lzw/Zoo1Filter.h"
#include "codecs/mscompress/MSCompressFilter.h"
#include "codecs/rar/Rar1Filter.h"
#include "codecs/rar/Rar2Filter.h"
#include "codecs/stuffit/Stuffit13Filter.h"
#include "codecs/stuffit/Stuffit1Filter.h"
#include "codecs/stuffit/Stuffit2Filter.h"
#include "codecs/stuffit/Stuffit5Filter.h"
#include "codecs/stuffit/Stuffit8Filter.h"
#include "codecs/text/BToAFilter.h"
#include "codecs/text/BinHexFilter.h"
#include "codecs/text/MimeFilters.h"
#include "codecs/text/SixBitLineFilter.h"
#include "codecs/zip/Zip1Filter.h"
#include "codecs/zip/Zip6Filter.h"
#include "codecs/zip/ZipEntryOptions.h"
#include "framework/checksums/CRC32.h"
#include "framework/files/TreeCopier.h"
#include "framework/filters/IdentityFilter.h"
#include "tests/hostile/harness/ArchiveExercise.h"
#include "tests/hostile/harness/BufferFile.h"
#include "tests/support/Files.h"
#include "tests/support/TestData.h"

#include <algorithm>
#include <cstring>

namespace
{

// The format supplies the entry that is wrapped around the filter; unless a row names another it
// is zip, whatever the filter. A row with a sample gets a single seed, and its filter is never
// asked to encode.
struct Decoder
{
    std::string_view family;
    const CRuntimeClass* filter;
    // The format whose entry the filter works for.
    const CRuntimeClass* format = RUNTIME_CLASS(CZipArchiver);
    // Puts zip's traditional encryption around the data as well; with CIdentityFilter, decryption
    // is the only work done.
    bool encrypted = false;
    // For a filter that cannot encode: the name of the sample archive whose first file is the seed.
    std::string_view sample = {};
};

// Inputs pick their row by its number within the family, so new rows go last.
constexpr Decoder kDecoders[] = {
    {"inflate", RUNTIME_CLASS(CZip8Filter)},
    {"inflate", RUNTIME_CLASS(CGZip8Filter), RUNTIME_CLASS(CGZipArchiver)},
    {"lzw", RUNTIME_CLASS(CZip1Filter)},
    {"lzw", RUNTIME_CLASS(CZoo1Filter)},
    {"lzw", RUNTIME_CLASS(CLZWFilter)},
    {"lzw", RUNTIME_CLASS(CCompressFilter), RUNTIME_CLASS(CCompressArchiver)},
    {"lzw", RUNTIME_CLASS(CArc8Filter)},
    {"lzw", RUNTIME_CLASS(CArc9Filter)},
    {.family = "implode", .filter = RUNTIME_CLASS(CZip6Filter), .sample = "zip_imploded_4k"},
    {.family = "implode", .filter = RUNTIME_CLASS(CZip6Filter), .sample = "zip_imploded_8k"},
    {.family = "decryption", .filter = RUNTIME_CLASS(CIdentityFilter), .encrypted = true},
    {.family = "decryption", .filter = RUNTIME_CLASS(CZip8Filter), .encrypted = true},
    {.family = "rar", .filter = RUNTIME_CLASS(CRar2Filter), .format = RUNTIME_CLASS(CRarArchiver), .sample = "rar20"},
    {.family = "rar", .filter = RUNTIME_CLASS(CRar1Filter), .format = RUNTIME_CLASS(CRarArchiver), .sample = "rar15"},
    {"text", RUNTIME_CLASS(CUUEncodeFilter)},
    {"text", RUNTIME_CLASS(CXXEncodeFilter)},
    {"text", RUNTIME_CLASS(CMime1Filter)},
    {"text", RUNTIME_CLASS(CMime2Filter)},
    {"text", RUNTIME_CLASS(CBinHexFilter)},
    {"text", RUNTIME_CLASS(CBToAFilter)},
    {"lzss", RUNTIME_CLASS(CMSCompressFilter), RUNTIME_CLASS(CMSCompressArchiver)},
    {"bzip2", RUNTIME_CLASS(CBZipFilter), RUNTIME_CLASS(CBZipArchiver)},
    {"lzss", RUNTIME_CLASS(CFreezeFilter), RUNTIME_CLASS(CFreezeArchiver)},
    {"lzh", RUNTIME_CLASS(CLharc4Filter)},
    {"lzh", RUNTIME_CLASS(CZoo2Filter)},
    {"lzh", RUNTIME_CLASS(CArj1Filter)},
    {.family = "lzh", .filter = RUNTIME_CLASS(CArj2Filter), .sample = "arj_method4"},
    {"lzh", RUNTIME_CLASS(CLharc1Filter)},
    {"lzh", RUNTIME_CLASS(CLharc2Filter)},
    {"lzh", RUNTIME_CLASS(CLharc3Filter)},
    // StuffIt's Huffman data has no end of its own, and seeds of unknown size would not decode; the archive
    // target reaches it through the sample archives.
    {"stuffit", RUNTIME_CLASS(CStuffit1Filter)},
    {"stuffit", RUNTIME_CLASS(CStuffit2Filter)},
    {"stuffit", RUNTIME_CLASS(CStuffit5Filter)},
    {"stuffit", RUNTIME_CLASS(CStuffit8Filter)},
    {"stuffit", RUNTIME_CLASS(CStuffit13Filter)},
};

// Copied byte for byte to and from the input, so the order and sizes of the fields are part of the
// format: 1 + 1 + 2 + 4 = 8 bytes, numbers in the machine's own byte order. A changed field gives
// existing inputs another meaning.
struct Header
{
    // Also the cap in MakeSeed: an entry of 200000 bytes gets 0xFFFF, and Decode then sets no
    // size, while one of 3000 keeps its 3000.
    static constexpr std::uint16_t kUnknownSize = 0xFFFF;

    BYTE row;
    BYTE zipFlags;
    std::uint16_t size;
    std::uint32_t crc;
};

// Keeps the table's order, also for rows that are not neighbours: in "lzss", CMSCompressFilter is
// row 0 and CFreezeFilter row 1.
std::vector<Decoder> GetFamily(std::string_view family)
{
    std::vector<Decoder> decoders;
    std::ranges::copy_if(kDecoders, std::back_inserter(decoders),
                         [&](const Decoder& decoder) { return decoder.family == family; });
    // With no rows, ExerciseDecoder would divide by zero when it picks one.
    if (decoders.empty())
        throw std::invalid_argument("No such family of decoders");
    return decoders;
}

// Serves both for making seeds and for decoding them. Every filter is declared able to encode,
// even one that is not; such rows name a sample, so nothing asks it to.
CRefPtr<CCompressMethod> MakeMethod(const Decoder& decoder)
{
    const auto method = MakeRef<CCompressMethod>("Fuzzed", 0, 1, MethodKind::Compression);
    method->AddFilterClass(decoder.filter, true);
    method->SetCapabilities(kCanDecode | kCanEncode);
    return method;
}

CRefPtr<CCompressMethod> GetEncryption(const Decoder& decoder)
{
    return decoder.encrypted ? CZipArchiver::GetTraditionalEncryption() : nullptr;
}

struct Decoded
{
    // As far as it got.
    std::string data;
    std::string error;
};

// The header's values are set as they come, so size and CRC may contradict the data. No password
// is passed in: CBoundedProgress answers the first question for one with kSamplePassword, which
// MakeSeedByEncoding encrypts with.
Decoded Decode(const Decoder& decoder, const Header& header, std::string_view stored, int pieceSize)
{
    const CRefPtr<CArchiver> archive = CreateObjectAs<CArchiver>(decoder.format);
    const CRefPtr<CArchiverFile> entry = archive->CreateEntryForPath("entry");
    entry->SetStoredData(MakeRef<CBufferFile>(stored));
    entry->SetCompressMethod(MakeMethod(decoder));
    entry->SetEncryptionMethod(GetEncryption(decoder));
    entry->SetIntOption(kZipAttributes, header.zipFlags);
    entry->SetCRC(std::make_unique<CCRC32Value>(header.crc));
    if (header.size != Header::kUnknownSize)
        entry->SetSize(header.size);

    CBoundedProgress progress;
    // Declared outside the action, so that what was read before an exception is kept.
    std::string data;
    progress.Attempt([&] {
        const CRefPtr<CIOStream> stream = entry->OpenStream(kModeSharedRead, nullptr, &progress);
        std::string piece(pieceSize, '\0');
        while (const int count = stream->Read(piece.data(), pieceSize))
        {
            // Stored before Advance, which may throw. A read costs at least 4096 of the 524288
            // bytes allowed, so with pieces of 1000 the 129th read cancels at the latest, with
            // 129000 bytes decoded.
            data.append(piece, 0, count);
            progress.Advance(count);
        }
        // Reached only once Read has returned 0. A failure here is recorded like one while
        // reading.
        stream->CloseAndFinish();
    });
    return {data, progress.GetFirstError()};
}

// Formats that keep no CRC-32, or none at all, have their decoders seeded with 0.
std::uint32_t CRC32Of(const CArchiverFile& entry)
{
    // The cast also yields null when the entry has no CRC at all.
    const auto* crc = dynamic_cast<const CCRC32Value*>(entry.GetCRC());
    return crc ? crc->GetCRC() : 0;
}

// The counterpart of Decode: notes what the entry says of itself, then appends its data as stored,
// still compressed and encrypted.
std::string MakeSeed(BYTE row, CArchiverFile& entry)
{
    const Header header = {
        row, static_cast<BYTE>(entry.GetIntOption(kZipAttributes)),
        static_cast<std::uint16_t>(std::min<FileSize>(entry.GetSize(), Header::kUnknownSize)),
        CRC32Of(entry)};
    return std::string(reinterpret_cast<const char*>(&header), sizeof header) +
           ReadAll(*entry.OpenRawStream(kModeSharedRead, nullptr, nullptr));
}

// Method, encryption and password have to match what Decode uses, or the seed would not decode.
std::string MakeSeedByEncoding(BYTE row, const Decoder& decoder, std::string_view plain)
{
    const CRefPtr<CArchiver> archive = CreateObjectAs<CArchiver>(decoder.format);
    const CRefPtr<CArchiverFile> entry = archive->CreateEntryForPath("entry");
    WriteAll(entry, plain,
             CCompressData({.targetMethod = MakeMethod(decoder),
                            .encryptionMethod = GetEncryption(decoder),
                            .password = kSamplePassword}));
    return MakeSeed(row, *entry);
}

std::string MakeSeedFromSample(BYTE row, std::string_view name)
{
    CProgressManager silent;
    // A sample named in kDecoders must exist under exactly that name, as the search result is
    // dereferenced directly.
    const SampleArchive& sample = *std::ranges::find(GetSampleArchives(), name, &SampleArchive::name);
    // The temporaries live until the statement ends, so the entry outlasts the call of MakeSeed.
    return MakeSeed(row, *ListFiles(*OpenFromMemory(MakeSample(sample), silent)).front());
}

} // namespace

std::string ExerciseDecoder(std::string_view family, std::string_view input)
{
    // Streams buffer small reads, and pass large ones to the filter; a copy's pieces some decoders fill
    // directly.
    constexpr int kSmallPiece = 1000;
    constexpr int kLargePiece = CIOStream::kDefaultBufferSize + 1;

    Header header;
    if (input.size() < sizeof header)
        return {};
    std::memcpy(&header, input.data(), sizeof header);
    input.remove_prefix(sizeof header);
    const std::vector<Decoder> decoders = GetFamily(family);
    // Any byte picks a row: of two rows, 5 picks row 1. When a row is added, only bytes below the
    // old count are sure to keep theirs.
    const Decoder& decoder = decoders[header.row % decoders.size()];

    const Decoded first = Decode(decoder, header, input, kSmallPiece);
    const Decoded second = Decode(decoder, header, input, kLargePiece);
    const Decoded third = Decode(decoder, header, input, kCopyBlockSize);
    // It is enough that one output begins with the other, because the budget may stop the runs at
    // different points. Their errors are not compared, for the same reason.
    const auto agree = [](const Decoded& one, const Decoded& other) {
        return one.data.starts_with(other.data) || other.data.starts_with(one.data);
    };
    if (!agree(first, second) || !agree(first, third))
        throw std::logic_error("The data depends on how it is read");
    // Small pieces use up the budget fastest, so the first run may say "cancelled" where this one
    // gets further.
    return second.error;
}

std::vector<std::string> MakeDecoderSeeds(std::string_view family)
{
    std::vector<std::string> seeds;
    // Goes up once for each decoder on both paths through the loop, to stay equal to the index in
    // GetFamily. For "lzh", six rows give six seeds each and the sample row one, 37 in all.
    BYTE row = 0;
    for (const Decoder& decoder : GetFamily(family))
    {
        if (!decoder.sample.empty())
        {
            seeds.push_back(MakeSeedFromSample(row++, decoder.sample));
            continue;
        }
        // The longest fill the dictionaries and wrap the windows.
        for (const std::string& plain : {TextLikeBytes(0), TextLikeBytes(30), TextLikeBytes(3000),
                                         RandomBytes(100), RandomBytes(9000), RepetitiveBytes(200000)})
            seeds.push_back(MakeSeedByEncoding(row, decoder, plain));
        ++row;
    }
    return seeds;
}
