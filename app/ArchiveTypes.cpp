#include "app/ArchiveTypes.h"

#include "archive/formats/gzip/GZipArchiver.h"
#include "archive/formats/pak/QuakePackArchiver.h"
#include "archive/formats/stuffit/StuffitArchiver.h"
#include "archive/formats/tar/TarArchiver.h"
#include "archive/formats/zip/ZipArchiver.h"

namespace
{

constexpr const char* kDefaultType = "ZIP";

// Formats without a handler are listed too, so that their names never give an archive of another format.
// clang-format off
const ArchiveType kArchiveTypes[] = {
    {"ARJ", nullptr},
    {"HQX", nullptr},
    {"BOO", nullptr},
    {"Z",   nullptr},
    {"FRZ", nullptr},
    {"GZ",  RUNTIME_CLASS(CGZipArchiver)},
    {"MME", nullptr},
    {"LHA", nullptr, "LZH"},
    {"MSC", nullptr},
    {"PAK", RUNTIME_CLASS(CQuakePackArchiver)},
    {"RAR", nullptr},
    {"SIT", RUNTIME_CLASS(CStuffitArchiver)},
    {"TAR", RUNTIME_CLASS(CTarArchiver)},
    {"UUE", nullptr},
    {"XXE", nullptr},
    {"ZIP", RUNTIME_CLASS(CZipArchiver)},
    {"ZOO", nullptr},
};
// clang-format on

} // namespace

const ArchiveType* FindArchiveType(const CString& name)
{
    for (const ArchiveType& type : kArchiveTypes)
    {
        if (name.CompareNoCase(type.name) == 0)
            return &type;
    }
    return nullptr;
}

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
