/*
 * Builds the multi-part file objects that archives are read from or written to. Both ways share
 * MakeFile, which applies the library's part-name setting; reading then opens the source at once,
 * while writing only configures splitting, extractor type and destination from the save options.
 */
#include "archive/ArchiveFiles.h"

#include "archive/ArchiverLibrary.h"

namespace
{

CRefPtr<CChunkyFile> MakeFile(std::unique_ptr<CChunkySearcher> searcher)
{
    const auto file = MakeRef<CChunkyFile>();
    // The setting is read when the file is made, so a later change affects only files made
    // afterwards.
    file->SetGuessPartNames(GetArchiverLibrary()->GetChunkSettings() == CArchiverLibrary::kGuessPartNames);
    // A null searcher is not passed on, leaving the file with whatever it has by default.
    if (searcher)
        file->SetSearcher(std::move(searcher));
    return file;
}

} // namespace

CRefPtr<CChunkyFile> OpenArchiveFile(CTessaryFile* file, std::unique_ptr<CChunkySearcher> searcher,
                                     CProgressManager* progress)
{
    const CRefPtr<CChunkyFile> archiveFile = MakeFile(std::move(searcher));
    archiveFile->OpenExisting(file, progress);
    return archiveFile;
}

CRefPtr<CChunkyFile> CreateArchiveFile(CTessaryFile* folder, const CString& name,
                                       std::unique_ptr<CChunkySearcher> searcher,
                                       const CDocumentOptionMap& options)
{
    const CRefPtr<CChunkyFile> archiveFile = MakeFile(std::move(searcher));
    archiveFile->SetSplitting(options.GetInt(kMaximumSizeOption),
                              static_cast<SplitMode>(options.GetInt(kFormatOperationOption)));
    archiveFile->SetExtractorType(options.GetInt(kExtractorTypeOption));
    archiveFile->SetDestination(folder, name);
    return archiveFile;
}
