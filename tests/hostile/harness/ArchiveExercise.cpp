#include "tests/hostile/harness/ArchiveExercise.h"

#include "archive/ArchiverLibrary.h"
#include "archive/FormatRegistry.h"
#include "framework/files/CompressData.h"
#include "framework/files/SafeNames.h"
#include "framework/files/TreeCopier.h"
#include "framework/utilities/DateTime.h"
#include "framework/utilities/SizeText.h"
#include "platform/ScopeExit.h"
#include "tests/hostile/harness/BufferFile.h"
#include "tests/support/Files.h"

#include <algorithm>

namespace
{

// Has the further parts of an input at hand.
class CPartsProgress : public CBoundedProgress
{
public:
    explicit CPartsProgress(std::string_view input)
    {
        for (std::size_t end; (end = input.find(kPartSeparator)) != input.npos;
             input.remove_prefix(end + kPartSeparator.size()))
            m_parts.push_back(input.substr(0, end));
        m_parts.push_back(input);
    }

    // The user opens the last part when it is of even length, else the first.
    std::string_view GetOpenedPart() const
    {
        return m_parts.back().size() % 2 == 0 ? m_parts.back() : m_parts.front();
    }

    CRefPtr<CTessaryFile> AskForPart(int part) override
    {
        // A user who keeps answering is asked for ever.
        if (++m_questions > std::ssize(m_parts) || part > std::ssize(m_parts))
            return {};
        return MakeRef<CBufferFile>(m_parts[part - 1]);
    }

private:
    std::vector<std::string_view> m_parts;
    int m_questions = 0;
};

void SetReaderOptions(bool on)
{
    GetArchiverLibrary()->SetAutoDetectASCII(on);
    GetArchiverLibrary()->SetLowercaseNames(on);
}

// Works out what a listing shows, from values that the archive may have chosen freely.
void DescribeEntries(CArchiver& archive)
{
    GetTreeDataSize(&archive);
    for (const CArchiverFile* file : ListFiles(archive))
    {
        file->GetShortName();
        file->GetTitle();
        file->GetPercentSaved();
        FormatDateTime(file->GetTime(), 0, 0);
        TimeToDosDateTime(file->GetTime());
        if (MakeSafeDiskName(file->GetName()).FindOneOf("\\/:") >= 0)
            throw std::logic_error("A name leads out of its folder");
    }
}

void CheckSavedCopy(const CRuntimeClass* format, std::string_view bytes, const FileContents& expected)
{
    CBoundedProgress progress;
    FileContents found;
    // Not identified anew: the data of a member can make an archive look like one of another format.
    progress.Attempt([&] {
        const CRefPtr<CArchiver> copy = CreateObjectAs<CArchiver>(format);
        copy->OpenArchive(MakeRef<CBufferFile>(bytes), 0, &progress);
        found = ReadFiles(*copy, progress);
    });
    if (!progress.HasCancelled() && !std::ranges::includes(found, expected))
        throw std::logic_error("Saving has lost a file. " + progress.GetFirstError());
}

} // namespace

CRefPtr<CArchiver> OpenFromMemory(std::string_view bytes, CProgressManager& progress)
{
    const CRefPtr<CArchiver> archive = OpenRecognizedArchive(MakeRef<CBufferFile>(bytes), &progress);
    if (!archive)
        ThrowArchiverException(ArchiveError::Signature);
    return archive;
}

std::string SaveToMemory(CArchiver& archive, CProgressManager& progress)
{
    CDocumentOptionMap options;
    archive.SaveArchive(MakeRef<CBufferFile>(), "saved", &progress, false, options);
    return ReadAll(archive.GetArchiveFile());
}

std::vector<CRefPtr<CArchiverFile>> ListFiles(const CArchiverFile& folder)
{
    std::vector<CRefPtr<CArchiverFile>> files;
    for (const CRefPtr<CArchiverFile>& entry : folder.GetEntries())
        std::ranges::copy(entry->IsFolder() ? ListFiles(*entry) : std::vector{entry},
                          std::back_inserter(files));
    return files;
}

FileContents ReadFiles(const CArchiver& archive, CBoundedProgress& progress)
{
    FileContents contents;
    for (CArchiverFile* file : ListFiles(archive))
    {
        const auto copy = MakeRef<CBufferFile>();
        if (progress.Attempt([&] { CopyFileData(file, copy, CCompressData(), progress); }))
            contents.insert(copy->GetBytes());
        else if (progress.HasCancelled())
            break;
    }
    return contents;
}

std::string ExerciseArchive(std::string_view bytes)
{
    // The input's length chooses, so that the input itself stays an ordinary archive.
    SetReaderOptions(bytes.size() % 2 != 0);
    const CScopeExit restore([] { SetReaderOptions(false); });

    CPartsProgress progress(bytes);
    progress.Attempt([&] {
        const CRefPtr<CArchiver> archive = OpenFromMemory(progress.GetOpenedPart(), progress);
        DescribeEntries(*archive);
        const FileContents contents = ReadFiles(*archive, progress);
        // A format that is only read has nothing to save.
        if (!progress.HasCancelled() && !archive->IsReadOnly())
            CheckSavedCopy(archive->GetRuntimeClass(), SaveToMemory(*archive, progress), contents);
    });
    return progress.GetFirstError();
}
