/*
 * Tells the archive framework how to recognise a ZIP file, which methods and checksum it uses, and
 * how the data of replaced entries gets encrypted. Encryption takes two steps: TakeEntryEncryption
 * only notes the request and the password in the entry's options, and OnFileProcessed later finds
 * that note and has EncryptEntry encrypt the data already stored. The method list and the
 * encryption method are static objects, shared by the archivers of this class.
 */
#include "archive/formats/zip/ZipArchiver.h"

#include "archive/formats/zip/ZipHeaderOptions.h"
#include "archive/formats/zip/ZipIndexReader.h"
#include "archive/formats/zip/ZipPartSearcher.h"
#include "codecs/deflate/Zip8Filter.h"
#include "codecs/zip/Zip1Filter.h"
#include "codecs/zip/Zip6Filter.h"
#include "codecs/zip/ZipEncryptFilter.h"
#include "framework/errors/ArchiverException.h"
#include "framework/files/CompressData.h"
#include "framework/files/TreeCopier.h"
#include "framework/filters/FilterManager.h"
#include "framework/filters/IdentityFilter.h"
#include "framework/progress/ProgressManager.h"
#include "platform/ScopeExit.h"
#include "resources/strings/files.h"
#include "resources/strings/zip.h"

IMPLEMENT_DYNCREATE(CZipArchiver, CArchiver)

namespace
{

constexpr UINT kCanCode = kCanDecode | kCanEncode;

// A row without a filter gives a method just its name and level. Its capabilities stay 0, so
// entries that use it can be listed but neither decoded nor encoded.
struct MethodRow
{
    UINT nameId;
    int code;
    int level;
    const CRuntimeClass* filter = nullptr;
    UINT capabilities = 0;
};

constexpr MethodRow kMethods[] = {
    {IDS_METHOD_STORE, kZipMethodStore, 0, RUNTIME_CLASS(CIdentityFilter), kCanCode},
    {IDS_ZIP_METHOD_SHRUNK, 1, 3, RUNTIME_CLASS(CZip1Filter), kCanDecode},
    {IDS_ZIP_METHOD_REDUCED_1, 2, 4},
    {IDS_ZIP_METHOD_REDUCED_2, 3, 5},
    {IDS_ZIP_METHOD_REDUCED_3, 4, 6},
    {IDS_ZIP_METHOD_REDUCED_4, 5, 7},
    {IDS_ZIP_METHOD_IMPLODE, 6, 10, RUNTIME_CLASS(CZip6Filter), kCanDecode},
    {IDS_ZIP_METHOD_TOKENIZED, 7, -1},
    {IDS_ZIP_METHOD_DEFLATE, kZipMethodDeflate, 20, RUNTIME_CLASS(CZip8Filter), kCanCode},
};

void FillMethods(CCompressMethodArray& methods)
{
    for (const MethodRow& row : kMethods)
    {
        const MethodKind kind = row.code == kZipMethodStore ? MethodKind::Store : MethodKind::Compression;
        const CRefPtr<CCompressMethod> method = methods.AddMethod(row.nameId, row.code, row.level, kind);
        method->SetCapabilities(row.capabilities);
        if (row.filter)
            method->AddFilterClass(row.filter, true);
    }
    // The list holds the same object that entries get from GetTraditionalEncryption. It carries
    // the code of deflate too, so the kind has to tell the two apart.
    methods.Add(CZipArchiver::GetTraditionalEncryption());
}

} // namespace

CZipArchiver::CZipArchiver()
{
    SetCommentLimits(kZipMaxCount, kZipMaxCount);
    // The end record counts them all together; the save checks the sum.
    SetCountLimits(kZipMaxCount, kZipMaxCount);
}

const FormatDescriptor* CZipArchiver::GetFormatDescriptor() const
{
    // The constants are little-endian numbers, so the swap moves the byte that comes first in the
    // file to the highest place.
    static constexpr FormatSignature signatures[] = {
        {kZipSignatureSize, __builtin_bswap32(kZipLocalSignature)},
        {kZipSignatureSize, __builtin_bswap32(kZipEndSignature)},
        {kZipSignatureSize, __builtin_bswap32(kZipSpanningMarker)}};
    static constexpr FormatDescriptor descriptor = {.signatures = signatures};
    return &descriptor;
}

bool CZipArchiver::TestSignature(CIOStream&, FileSize position, std::span<const BYTE> head, FileSize& offset)
{
    // A shorter head is turned down before the record check sees it. The offset is set on success
    // only.
    constexpr std::size_t kFewestBytes = 10;
    if (head.size() < kFewestBytes || !IsPlausibleZipRecord(head))
        return false;
    offset = position;
    return true;
}

bool CZipArchiver::TestEnd(CIOStream& stream)
{
    return CZipIndexReader(stream, stream.GetLength()).EndsLikeArchive();
}

CCompressMethodArray* CZipArchiver::GetCompressMethods() const
{
    // Filled once, on the first call. Callers get a pointer to this shared array, so they must not
    // delete it.
    static CCompressMethodArray methods(FillMethods);
    return &methods;
}

CRefPtr<CCompressMethod> CZipArchiver::GetTraditionalEncryption()
{
    static const CRefPtr<CCompressMethod> encryption = [] {
        constexpr int kLevel = 20;
        const auto method =
            MakeRef<CCompressMethod>("Encryption", kZipMethodDeflate, kLevel, MethodKind::Encryption);
        method->AddFilterClass(RUNTIME_CLASS(CZipEncryptFilter), false);
        method->SetCapabilities(kCanCode);
        return method;
    }();
    return encryption;
}

std::unique_ptr<CCRCBase> CZipArchiver::CreateChecksumFilter() const
{
    return std::make_unique<CCRC32SwappedFilter>(kCRC32SwappedPolynomial, kCRC32Initial);
}

std::unique_ptr<CChunkySearcher> CZipArchiver::GetPartSearcher()
{
    return std::make_unique<CZipPartSearcher>(m_makesExtractor);
}

void CZipArchiver::BeforeOpenEntry(CArchiverFile* entry, UINT mode, const CCompressData*, CProgressManager*)
{
    const bool strong = entry->GetIntOption(kZipAttributes) & kZipFlagStrongEncryption;
    // Only reading is refused, and not before an entry is opened, so an archive with such entries
    // can still be listed. AES shows in the method code, strong encryption in a flag.
    if (mode & kModeRead && entry->GetEncryptionMethod() &&
        (strong || entry->GetCompressMethod()->GetCode() == kZipMethodAes))
        ThrowArchiverException(ArchiveError::UnsupportedEncryption, entry);
}

bool CZipArchiver::TakeEntryEncryption(CArchiverFile* entry, UINT, const CCompressData* options,
                                       CProgressManager*)
{
    // These described the data that is being replaced.
    for (const char* name :
         {kZipAttributes, kZipCheckTime, kZipCipherFields, kZipVersionNeeded, kZipIntAttributes,
          kZipNeedsEncrypting, kZipEncryptPassword, kZipLocalExtra, kZipCentralExtra})
        entry->RemoveOption(name);

    // The removal above has to come first, also when no encryption is wanted: a request left from
    // an earlier write would make OnFileProcessed encrypt the new plain data.
    if (!options || !options->GetEncryptionMethod())
        return false;
    entry->SetBoolOption(kZipNeedsEncrypting, true);
    entry->SetStringOption(kZipEncryptPassword, options->GetPassword());
    return true;
}

void CZipArchiver::OnFileProcessed(CTessaryFile* file, CProgressManager* progress)
{
    auto* const entry = dynamic_cast<CArchiverFile*>(file);
    // The headers have no place for the text mark of new data, so its line ends stay as they were: the entry
    // is then extracted the same before and after the archive is opened again.
    if (entry && !entry->HasOption(kZipIntAttributes))
        entry->SetText(false);
    // This follows the change of the text mark because EncryptEntry copies that mark to the
    // encrypted entry.
    if (entry && entry->GetBoolOption(kZipNeedsEncrypting))
        EncryptEntry(*entry, progress);
    CArchiver::OnFileProcessed(file, progress);
}

// Builds a second entry with the same name, size, method and CRC, encrypts the stored data into it
// and then swaps the contents. If encrypting throws, the swap is not reached and the entry keeps
// its plain data.
void CZipArchiver::EncryptEntry(CArchiverFile& entry, CProgressManager* progress)
{
    const CRefPtr<CArchiverFile> encrypted = CreateEntry(entry.GetName(), false);
    encrypted->SetSize(entry.GetRecordedSize());
    encrypted->SetCompressMethod(entry.GetCompressMethod());
    encrypted->SetCRC(entry.GetCRC()->Clone());
    encrypted->SetText(entry.IsText());
    encrypted->SetEncryptionMethod(GetTraditionalEncryption());
    encrypted->SetPassword(entry.GetStringOption(kZipEncryptPassword));
    EncryptStoredData(entry, *encrypted, progress);
    // The options that asked for this go with the plain data.
    entry.SwapContents(encrypted, progress);
}

void CZipArchiver::EncryptStoredData(CArchiverFile& source, CArchiverFile& target, CProgressManager* progress)
{
    // Both streams are raw, so the bytes are encrypted in their compressed form and are not
    // compressed again.
    const CRefPtr<CIOStream> input = source.OpenRawStream(kModeSharedRead, nullptr, progress);
    const auto output = MakeRef<CFilterManager>(kModeWrite);
    output->SetBaseStream(target.OpenRawStream(kModeWrite, nullptr, progress));
    // Covers a throw in any step up to the closing of the output, which is why it is dismissed
    // last.
    CScopeExit abandon([&] { output->Abandon(); });
    // The encoder is handed the target, whose password and CRC must therefore be set by now.
    target.GetEncryptionMethod()->BuildEncoder(*output, nullptr, nullptr, &target);
    output->Link();

    CProgressManager silent;
    TransferStream(*input, output, progress ? *progress : silent);
    input->CloseAndFinish();
    output->CloseAndFinish();
    abandon.Dismiss();
}
