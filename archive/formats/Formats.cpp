/*
 * Keeps the run-time classes of the recognised archivers in one constant table and passes them to
 * the registry. Both functions work on that same table, so what a caller gets from
 * GetArchiveFormats is what RegisterArchiveFormats registers, in the same order. A new format
 * needs its header included here and its class put at the right place in the table.
 */
#include "archive/formats/Formats.h"

#include "archive/FormatRegistry.h"
#include "archive/formats/arj/ArjArchiver.h"
#include "archive/formats/binhex/BinHexArchiver.h"
#include "archive/formats/btoa/BToAArchiver.h"
#include "archive/formats/compress/CompressArchiver.h"
#include "archive/formats/freeze/FreezeArchiver.h"
#include "archive/formats/gzip/GZipArchiver.h"
#include "archive/formats/lzh/LharcArchiver.h"
#include "archive/formats/mail/IMailArchiver.h"
#include "archive/formats/mscompress/MSCompressArchiver.h"
#include "archive/formats/pak/QuakePackArchiver.h"
#include "archive/formats/rar/RarArchiver.h"
#include "archive/formats/stuffit/StuffitArchiver.h"
#include "archive/formats/tar/TarArchiver.h"
#include "archive/formats/uu/UUEncodeArchiver.h"
#include "archive/formats/zip/ZipArchiver.h"
#include "archive/formats/zoo/ZooArchiver.h"

namespace
{

// The text formats, recognised by their lines, keep this order among themselves too. One line to a format.
// clang-format off
constexpr const CRuntimeClass* kArchiveFormats[] = {
    RUNTIME_CLASS(CArjArchiver),
    RUNTIME_CLASS(CBinHexArchiver),
    RUNTIME_CLASS(CBToAArchiver),
    RUNTIME_CLASS(CCompressArchiver),
    RUNTIME_CLASS(CFreezeArchiver),
    RUNTIME_CLASS(CGZipArchiver),
    RUNTIME_CLASS(CIMailArchiver),
    RUNTIME_CLASS(CLharcArchiver),
    RUNTIME_CLASS(CMSCompressArchiver),
    RUNTIME_CLASS(CQuakePackArchiver),
    RUNTIME_CLASS(CRarArchiver),
    RUNTIME_CLASS(CStuffitArchiver),
    RUNTIME_CLASS(CTarArchiver),
    RUNTIME_CLASS(CUUEncodeArchiver),
    RUNTIME_CLASS(CXXEncodeArchiver),
    RUNTIME_CLASS(CZipArchiver),
    RUNTIME_CLASS(CZooArchiver),
};
// clang-format on

} // namespace

std::span<const CRuntimeClass* const> GetArchiveFormats()
{
    // The span refers to the table itself, which is static, so it stays valid for the whole run
    // and nobody frees it.
    return kArchiveFormats;
}

void RegisterArchiveFormats()
{
    // Goes from first to last, so CArjArchiver is registered before CZipArchiver.
    for (const CRuntimeClass* format : kArchiveFormats)
        RegisterArchiverFromDescriptor(format);
}
