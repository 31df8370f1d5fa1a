#pragma once

#include "archive/Archiver.h"
#include "tests/support/Files.h"

// Recognises and opens a file of the scratch folder. A file that is no archive is ArchiveError::Signature.
CRefPtr<CArchiver> OpenTestArchive(const CTestDirectory& directory, const std::string& relative,
                                   CProgressManager* progress = nullptr);

// A plain save into the scratch folder.
void SaveTestArchive(CArchiver* archive, const CTestDirectory& directory, const CString& name);

// Paths inside archives have '/' between the names.
CRefPtr<CArchiverFile> AddEntry(CArchiver* archive, const CString& path, std::string_view bytes,
                                const CCompressData& options = {});
CRefPtr<CArchiverFile> GetEntry(CArchiver* archive, const CString& path);

// Into a folder of the scratch folder, which is created.
void ExtractAll(CArchiver* archive, const CTestDirectory& directory, const std::string& relative,
                CProgressManager* progress = nullptr);
