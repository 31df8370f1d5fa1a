/*
 * Moves bytes and names between the tests and the engine's file objects. Reading and writing open
 * a stream, pass the bytes and end with CloseAndFinish.
 */
#include "tests/support/Files.h"

#include "framework/disk/DosFileSystem.h"
#include "framework/temp/TempFileSystem.h"
#include "tests/support/RecordingProgress.h"

#include <algorithm>

CRefPtr<CTessaryFile> DiskFile(const CTestDirectory& directory, const std::string& relative)
{
    return g_dosFileSystem.FindByPath(directory.Path(relative));
}

CRefPtr<CTessaryFile> TempFile(std::string_view bytes, const CString& name)
{
    const CRefPtr<CTessaryFile> file = g_tempFileSystem->CreateFile(name);
    WriteAll(file, bytes);
    return file;
}

std::string ReadAll(CIOStream& stream)
{
    std::string bytes;
    char block[10000];
    // Read gives 0 at the end. A block may come back partly filled, so just count bytes of it are
    // taken.
    while (const int count = stream.Read(block, sizeof block))
        bytes.append(block, count);
    return bytes;
}

std::string ReadAll(CTessaryFile* file, CProgressManager* progress)
{
    // Declared before the stream, so that it is destroyed after it.
    CProgressManager silent;
    const CRefPtr<CIOStream> stream =
        file->OpenStream(kModeSharedRead, nullptr, progress ? progress : &silent);
    std::string bytes = ReadAll(*stream);
    stream->CloseAndFinish();
    return bytes;
}

void WriteAll(CTessaryFile* file, std::string_view bytes, const CCompressData& options)
{
    CProgressManager silent;
    const CRefPtr<CIOStream> stream = file->OpenStream(kModeWrite, &options, &silent);
    stream->Write(bytes.data(), static_cast<int>(bytes.size()));
    stream->CloseAndFinish();
}

Names ListTree(CTessaryFile* folder)
{
    Names names;
    for (CTessaryFile* child : folder->GetChildren())
    {
        // The '/' belongs to the name, so it also joins the levels: "a/" and "b" give "a/b".
        const std::string name = child->GetName().GetString() + std::string(child->IsDirectory() ? "/" : "");
        names.push_back(name);
        for (const std::string& inner : ListTree(child))
            names.push_back(name + inner);
    }
    // Sorts whole paths by their bytes, whatever order the children came in: "a.txt" precedes
    // "a/", as '.' is below '/'.
    std::sort(names.begin(), names.end());
    return names;
}

void CopyChildren(CTessaryFile* source, CTessaryFile* destination, const CCompressData& options,
                  CProgressManager* progress)
{
    // Answers yes to replacing unless the caller brings a progress manager of its own.
    CRecordingProgress replacing;
    for (CTessaryFile* child : source->GetChildren())
        child->CopyTo(destination, {}, &options, progress ? progress : &replacing);
}
