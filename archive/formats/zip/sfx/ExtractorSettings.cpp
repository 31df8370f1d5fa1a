#include "archive/formats/zip/sfx/ExtractorSettings.h"

#include "archive/FormatRegistry.h"
#include "archive/formats/zip/ZipRecords.h"
#include "archive/formats/zip/sfx/ExtractorException.h"
#include "codecs/deflate/Zip8Filter.h"
#include "framework/checksums/CRC32.h"
#include "framework/executables/NEObjectFile.h"
#include "framework/filters/FilterManager.h"
#include "framework/icons/IconDib.h"
#include "framework/progress/ProgressManager.h"
#include "framework/utilities/ByteOrder.h"
#include "framework/utilities/Environment.h"
#include "sfx/engine/SfxLayout.h"

#include <algorithm>

namespace
{

// The stubs read these as sfx/engine/SfxLayout.h lays them out.
static_assert(sizeof(SfxHeader) == 12 && sizeof(SfxSettings) == 44);

constexpr std::pair<const char*, std::uint32_t> kFlagOptions[] = {
    {"SEAutoExtract", SFX_AUTO_EXTRACT},
    {"SEUseCtl3D", SFX_USE_CTL3D},
    {"SEAutoOverwrite", SFX_OVERWRITE},
    {"SEAutoDeleteTemp", SFX_DELETE_TEMP},
    {"SEAllowDirectoryChange", SFX_ALLOW_DIR_CHANGE}};

// A 16-bit stub has some 13K of heap left for the block and its decoding tables.
constexpr int kLargest16BitBlock = 7168;

std::uint32_t GetFlags(const CArchiver& archive)
{
    std::uint32_t flags = 0;
    for (const auto& [option, flag] : kFlagOptions)
        flags |= archive.GetBoolOption(option) ? flag : 0;
    return flags;
}

std::uint32_t GetDestinationKind(const CArchiver& archive)
{
    switch (archive.GetIntOption("SEDirectoryOption"))
    {
    case 0:
        return SFX_DEST_TEMP;
    case 1:
        return SFX_DEST_OWN_DIR;
    case 2:
        return SFX_DEST_NEW_TEMP;
    case -1:
        return SFX_DEST_PATH;
    default:
        return SFX_DEST_CURRENT;
    }
}

CString MakeAboutText(const CArchiver& archive)
{
    return archive.GetStringOption("SEHelpText") + "\n\n\n\n" +
           FormatResourceString(IDS_SFX_ABOUT_BANNER, GetFileVersionText());
}

// These two give the offset in the pool.

int AppendSettingsString(CDataBuffer& pool, const CString& text)
{
    const int offset = pool.GetLength();
    pool.Append(text.GetString(), text.GetLength() + 1);
    return offset;
}

int AppendIconModule(CDataBuffer& pool, HICON icon)
{
    CDataBuffer module;
    CNEObjectFile::WriteIconResource(icon, *module.OpenStream(kModeWrite));
    const int offset = pool.GetLength();
    pool.AppendU16LE(module.GetLength());
    pool.AppendBuffer(module);
    return offset;
}

// The pool begins with so many unused bytes.
CDataBuffer MakeBlock(const CArchiver& archive, ExtractorType type, int padding)
{
    SfxSettings settings = {};
    WriteU32LE(GetFlags(archive), settings.flags);
    WriteU32LE(GetDestinationKind(archive), settings.destinationKind);
    CDataBuffer pool;
    pool.SetLength(padding);
    const auto setOffset = [&](int index, std::uint32_t offset) {
        WriteU32LE(offset, settings.stringOffsets[index]);
    };
    const auto addString = [&](int index, const CString& text) {
        setOffset(index, sizeof settings + AppendSettingsString(pool, text));
    };
    addString(SFX_STR_GREETING, archive.GetStringOption("SEGreetingText"));
    addString(SFX_STR_NOTICE, "");
    addString(SFX_STR_ABOUT, MakeAboutText(archive));
    addString(SFX_STR_MAIN_TEXT, archive.GetStringOption("SEMainText"));
    addString(SFX_STR_DIRECTORY, archive.GetStringOption("SEDirectoryString"));
    addString(SFX_STR_COMMAND, archive.GetStringOption("SECommand"));
    addString(SFX_STR_WAIT_MODULE, archive.GetStringOption("SEWaitModule"));

    if (const HICON icon = archive.GetIconOption("SEMainIcon"))
    {
        const int offset =
            type == ExtractorType::Installer32 ? AppendIconDib(pool, icon) : AppendIconModule(pool, icon);
        setOffset(SFX_STR_ICON, offset < 0 ? 0 : sizeof settings + offset);
    }

    CDataBuffer block(&settings, sizeof settings);
    block.AppendBuffer(pool);
    if (type != ExtractorType::Installer32 && block.GetLength() > kLargest16BitBlock)
        ThrowExtractorException(IDS_ERR_SFX_SETTINGS_TOO_LARGE);
    return block;
}

CDataBuffer PackBlock(const CDataBuffer& block)
{
    constexpr int kLevel = 10;
    const auto deflate = MakeRef<CZip8Filter>();
    deflate->Open(nullptr, kLevel, kModeWrite);
    deflate->SetChecksum(std::make_unique<CCRC32SwappedFilter>(kCRC32SwappedPolynomial, kCRC32Initial));

    CDataBuffer deflated;
    const auto chain = MakeRef<CFilterManager>(kModeWrite);
    chain->SetBaseStream(deflated.OpenStream(kModeWrite));
    chain->AddFilter(deflate);
    chain->Link();
    chain->Write(block.GetData(), block.GetLength());
    chain->CloseAndFinish();

    SfxHeader header;
    WriteU16LE(SFX_SETTINGS_MAGIC_LOW, header.magic);
    WriteU16LE(SFX_SETTINGS_MAGIC_HIGH, header.magic + 2);
    WriteU32LE(GetFinalCRC32(chain->GetChecksumValue().get()), header.crc);
    WriteU32LE(block.GetLength(), header.size);
    CDataBuffer packed(&header, sizeof header);
    packed.AppendBuffer(deflated);
    return packed;
}

// To a stub, which takes the first signature that it finds, or to our own recognition.
bool LooksLikeArchive(CDataBuffer bytes)
{
    BYTE signature[kZipSignatureSize];
    WriteU32LE(kZipLocalSignature, signature);
    CProgressManager silent;
    const std::span<const BYTE> all = bytes.GetSpan();
    return std::search(all.begin(), all.end(), std::begin(signature), std::end(signature)) != all.end() ||
           IdentifyArchiveFormat(*bytes.OpenStream(kModeRead), &silent).format;
}

} // namespace

CDataBuffer BuildExtractorSettings(const CArchiver& archive, ExtractorType type)
{
    // Padding changes the CRC and shifts the deflated bits, and makes it worthwhile to compress a block that
    // would be stored as it is.
    constexpr int kPaddingStep = 72;
    constexpr int kAttempts = 16;
    for (int attempt = 0; attempt < kAttempts; ++attempt)
    {
        const CDataBuffer packed = PackBlock(MakeBlock(archive, type, attempt * kPaddingStep));
        if (!LooksLikeArchive(packed))
            return packed;
    }
    ThrowExtractorException(IDS_ERR_SFX_SETTINGS_SIGNATURE);
}
