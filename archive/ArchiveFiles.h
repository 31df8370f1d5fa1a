#pragma once

#include "framework/multipart/ChunkyFile.h"
#include "framework/options/DocumentOptionMap.h"

// The options of a save.
constexpr const char* kFormatOperationOption = "FormatOperation";
constexpr const char* kMaximumSizeOption = "MaximumSize";
constexpr const char* kExtractorTypeOption = "ExtractorType";
constexpr const char* kSaveCopyOption = "SaveCopy";

// The multi-part files through which every archive is read and written. The searcher may be null.
CRefPtr<CChunkyFile> OpenArchiveFile(CTessaryFile* file, std::unique_ptr<CChunkySearcher> searcher,
                                     CProgressManager* progress);
CRefPtr<CChunkyFile> CreateArchiveFile(CTessaryFile* folder, const CString& name,
                                       std::unique_ptr<CChunkySearcher> searcher,
                                       const CDocumentOptionMap& options);
