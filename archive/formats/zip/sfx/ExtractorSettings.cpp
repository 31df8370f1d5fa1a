#include "archive/formats/zip/sfx/ExtractorSettings.h"

#include "archive/FormatRegistry.h"
#include "archive/formats/zip/ZipRecords.h"
#include "archive/formats/zip/sfx/ExtractorException.h"
#include "codecs/deflate/Zip8Filter.h"
#include "dialogs/executables/NEObjectFile.h"
#include "framework/checksums/CRC32.h"
#include "framework/filters/FilterManager.h"
#include "framework/icons/IconDib.h"
#include "framework/progress/ProgressManager.h"
#include "framework/utilities/ByteOrder.h"
#include "framework/utilities/Environment.h"

#include <algorithm>

namespace
{

// The layout is the one that sfx/engine/Settings.c reads. Like the ZIP records, it is little-endian.

struct SfxHeader
{
    char magic[4] = {'J', 'A', 'V', 'A'};
    // Both are of the inflated block.
    std::uint32_t crc;
    std::uint32_t size;
};

enum SettingsFlag
{
    SFX_AUTO_EXTRACT = 0x01,
    SFX_USE_CTL3D = 0x02,
    SFX_OVERWRITE = 0x04,
    SFX_DELETE_TEMP = 0x08,
    SFX_ALLOW_DIR_CHANGE = 0x10
};

enum DestinationKind
{
    SFX_DEST_CURRENT,
    SFX_DEST_TEMP,
    SFX_DEST_OWN_DIR,
    SFX_DEST_NEW_TEMP,
    SFX_DEST_PATH
};

enum SettingsString
{
    SFX_STR_GREETING,
    SFX_STR_NOTICE,
    SFX_STR_ABOUT,
    SFX_STR_MAIN_TEXT,
    SFX_STR_DIRECTORY,
    SFX_STR_COMMAND,
    SFX_STR_WAIT_MODULE,
    SFX_STR_ICON
};

// The pool of strings follows.
struct SfxSettings
{
    std::uint32_t flags;
    std::uint32_t destinationKind;
    // From the start of this structure. That of the icon is 0 when there is none.
    std::uint32_t offsets[SFX_STR_ICON + 1] = {};
    std::uint32_t reserved = 0;
};

static_assert(sizeof(SfxHeader) == 12 && sizeof(SfxSettings) == 44);

constexpr std::pair<const char*, SettingsFlag> kFlagOptions[] = {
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

DestinationKind GetDestinationKind(const CArchiver& archive)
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
    SfxSettings settings = {GetFlags(archive), GetDestinationKind(archive)};
    CDataBuffer pool;
    pool.SetLength(padding);
    const auto addString = [&](SettingsString index, const CString& text) {
        settings.offsets[index] = sizeof settings + AppendSettingsString(pool, text);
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
        settings.offsets[SFX_STR_ICON] = offset < 0 ? 0 : sizeof settings + offset;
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

    const SfxHeader header = {.crc = GetFinalCRC32(chain->GetChecksumValue().get()),
                              .size = static_cast<std::uint32_t>(block.GetLength())};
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
