/*
 * Finds the handler class for an archive format by a search through a fixed table that ignores
 * case. FindArchiveType knows only the main names and can fail, while GetArchiveTypeForExtension
 * also accepts a second extension and falls back to the default type. Both results refer to rows
 * of the table, so they stay valid and are not to be freed. A row may have a null class, which
 * callers must check.
 */
#include "app/ArchiveTypes.h"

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
#include "archive/formats/stuffit/StuffitArchiver.h"
#include "archive/formats/tar/TarArchiver.h"
#include "archive/formats/uu/UUEncodeArchiver.h"
#include "archive/formats/zip/ZipArchiver.h"
#include "archive/formats/zoo/ZooArchiver.h"

namespace
{

// Must be the name of a row in the table, because the fallback uses the result of the search
// without a null check.
constexpr const char* kDefaultType = "ZIP";

// Formats without a handler are listed too, so that their names never give an archive of another format.
// clang-format off
const ArchiveType kArchiveTypes[] = {
    {"ARJ", RUNTIME_CLASS(CArjArchiver)},
    {"HQX", RUNTIME_CLASS(CBinHexArchiver)},
    {"BOO", RUNTIME_CLASS(CBToAArchiver)},
    {"Z",   RUNTIME_CLASS(CCompressArchiver)},
    {"FRZ", RUNTIME_CLASS(CFreezeArchiver)},
    {"GZ",  RUNTIME_CLASS(CGZipArchiver)},
    {"MME", RUNTIME_CLASS(CIMailArchiver)},
    {"LHA", RUNTIME_CLASS(CLharcArchiver), "LZH"},
    {"MSC", RUNTIME_CLASS(CMSCompressArchiver)},
    {"PAK", RUNTIME_CLASS(CQuakePackArchiver)},
    {"RAR", nullptr},
    {"SIT", RUNTIME_CLASS(CStuffitArchiver)},
    {"TAR", RUNTIME_CLASS(CTarArchiver)},
    {"UUE", RUNTIME_CLASS(CUUEncodeArchiver)},
    {"XXE", RUNTIME_CLASS(CXXEncodeArchiver)},
    {"ZIP", RUNTIME_CLASS(CZipArchiver)},
    {"ZOO", RUNTIME_CLASS(CZooArchiver)},
};
// clang-format on

} // namespace

// The second extension is not a name: "lha" is found, "lzh" gives null.
const ArchiveType* FindArchiveType(const CString& name)
{
    for (const ArchiveType& type : kArchiveTypes)
    {
        if (name.CompareNoCase(type.name) == 0)
            return &type;
    }
    return nullptr;
}

// "lzh" gives the LHA row and "txt" gives ZIP. "rar" gives its own row with a null class, not ZIP.
const ArchiveType& GetArchiveTypeForExtension(const CString& extension)
{
    for (const ArchiveType& type : kArchiveTypes)
    {
        if (extension.CompareNoCase(type.name) == 0 ||
            (type.otherExtension && extension.CompareNoCase(type.otherExtension) == 0))
            return type;
    }
    return *FindArchiveType(kDefaultType);
}
