#pragma once

#include "framework/files/CompressData.h"
#include "framework/files/TessaryFile.h"
#include "tests/support/TestDirectory.h"

using Names = std::vector<std::string>;

// An existing item of the scratch folder, or the folder itself.
CRefPtr<CTessaryFile> DiskFile(const CTestDirectory& directory, const std::string& relative = "");

// A file of the temporary store with these contents.
CRefPtr<CTessaryFile> TempFile(std::string_view bytes, const CString& name = "temp");

std::string ReadAll(CIOStream& stream);
// Finishes the stream, so that checksums are verified.
std::string ReadAll(CTessaryFile* file, CProgressManager* progress = nullptr);
void WriteAll(CTessaryFile* file, std::string_view bytes, const CCompressData& options = {});

// Everything below a folder in the form of CTestDirectory::List: sorted, with '/' after folders.
Names ListTree(CTessaryFile* folder);

// Copies every child of a folder or archive into another, as extracting and adding do.
void CopyChildren(CTessaryFile* source, CTessaryFile* destination, const CCompressData& options = {},
                  CProgressManager* progress = nullptr);
