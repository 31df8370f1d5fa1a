/*
 * Provides the single settings object, created on first use, and looks up a file type's
 * compression methods option.
 */
#include "archive/ArchiverLibrary.h"

#include "framework/filetypes/FileFilterTemplate.h"

CArchiverLibrary* GetArchiverLibrary()
{
    static CArchiverLibrary library;
    return &library;
}

std::uint32_t CArchiverLibrary::GetCompressMethodsOption(const CFileFilterTemplate& fileType)
{
    return fileType.GetDwordOption("CompressMethods");
}
