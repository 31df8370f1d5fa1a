/*
 * Opens, fills, saves and unpacks archives for tests through the archiver's own interface. The
 * functions turn names in the scratch folder into disk files and pass the work on, with a local
 * progress manager where the caller need not supply one.
 */
#include "tests/support/Archives.h"

#include "archive/FormatRegistry.h"
#include "framework/errors/ArchiverException.h"
#include "framework/progress/ProgressManager.h"

CRefPtr<CArchiver> OpenTestArchive(const CTestDirectory& directory, const std::string& relative,
                                   CProgressManager* progress)
{
    CProgressManager silent;
    const CRefPtr<CArchiver> archive =
        OpenRecognizedArchive(DiskFile(directory, relative), progress ? progress : &silent);
    // An unrecognised file gives a null archive, which becomes an exception here, so callers need
    // no check of their own.
    if (!archive)
        ThrowArchiverException(ArchiveError::Signature);
    return archive;
}

void SaveTestArchive(CArchiver* archive, const CTestDirectory& directory, const CString& name)
{
    CProgressManager silent;
    CDocumentOptionMap options;
    archive->SaveArchive(DiskFile(directory), name, &silent, false, options);
}

CRefPtr<CArchiverFile> AddEntry(CArchiver* archive, const CString& path, std::string_view bytes,
                                const CCompressData& options)
{
    // The path is split at '/', and the bytes are then written to the new entry with the given
    // options.
    const CRefPtr<CArchiverFile> entry = archive->CreateEntryForPath(path, false, '/');
    WriteAll(entry, bytes, options);
    return entry;
}

CRefPtr<CArchiverFile> GetEntry(CArchiver* archive, const CString& path)
{
    return DynamicRefCast<CArchiverFile>(archive->FindByPath(path, '/'));
}

void ExtractAll(CArchiver* archive, const CTestDirectory& directory, const std::string& relative,
                CProgressManager* progress)
{
    // The trailing slash makes this a folder, which is then there before anything is copied into
    // it.
    directory.Write(relative + "/", "");
    // Progress is handed on as it is, even when null; no silent one takes its place as in
    // OpenTestArchive.
    CopyChildren(archive, DiskFile(directory, relative), {}, progress);
}
