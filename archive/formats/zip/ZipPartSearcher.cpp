/*
 * Names the parts of a split ZIP archive and decides whether a file offered as a later part can be
 * one. LocateData keeps the first part's name and counts the parts it accepts; GuessNextNames
 * builds its candidates from that name and count, so the first part must have been located before.
 * FindFirstZipPart works the other way, from the last part back to the first, and uses none of
 * this state.
 */
#include "archive/formats/zip/ZipPartSearcher.h"

#include "archive/ArchiverLibrary.h"
#include "archive/formats/zip/ZipIndexReader.h"
#include "framework/errors/ArchiverException.h"
#include "framework/multipart/PartNames.h"
#include "framework/paths/FileSystemPath.h"
#include "framework/progress/ProgressManager.h"

namespace
{

// The stubs for MS-DOS and 16-bit Windows need 8.3 names.
constexpr int kLastShortNameExtractorType = 2;

CString MakeLaterPartName(const CString& baseName, int index, bool shortName)
{
    // Six characters leave room for a number of two digits in an 8.3 name: for index 1,
    // BACKUPSET.ZIP becomes BACKUP2.ZIP.
    constexpr int kShortTitleLength = 6;
    const CFileSystemPath path(baseName);
    int end = 0;
    const CString title = path.GetTitle();
    while (end < title.GetLength() && (!shortName || title.NextIndex(end) <= kShortTitleLength))
        end = title.NextIndex(end);
    return MakeNumberedName(title.Left(end), index + 1,
                            path.GetExtension() == "exe" ? "zip" : path.GetExtension());
}

CString MakeNameByExtension(const CString& title, int index)
{
    return title + FormatText(".z%02i", index + 1);
}

// For DATA3.ZIP and lastIndex 2 this gives DATA3.z01, DATA.ZIP and DATA.exe; a title that does not
// end with 3 gives just the first kind.
std::vector<CString> GuessFirstNames(const CTessaryFile& lastPart, int lastIndex)
{
    const CString title = lastPart.GetTitle();
    std::vector<CString> names = {MakeNameByExtension(title, 0)};
    const CString number = FormatText("%i", lastIndex + 1);
    if (title.View().ends_with(number.View()))
    {
        const CString stem = title.Left(title.GetLength() - number.GetLength());
        names.insert(names.end(), {stem + '.' + lastPart.GetExtension(), stem + ".exe"});
    }
    return names;
}

bool IsArchiveOfItsOwn(CZipIndexReader& index)
{
    // Members are sorted by position, so a first one at 0 means that the archive begins with the
    // file. An empty archive does not count.
    const std::optional<ZipDirectory> directory = index.Read(0);
    return directory && !directory->members.empty() && directory->members.front().position == 0;
}

} // namespace

CString CZipPartSearcher::MakePartName(const CString& baseName, int index, bool) const
{
    if (index == 0)
        return CFileSystemPath(baseName).GetFileName();
    return MakeLaterPartName(baseName, index,
                             m_makesExtractor && GetExtractorType() <= kLastShortNameExtractorType);
}

CString CZipPartSearcher::GetVolumeLabel(int index) const
{
    return FormatText("PKBACK# %3.3i", index + 1);
}

bool CZipPartSearcher::IsNumberedByExtension() const
{
    return CFileSystemPath(m_firstName).GetExtension().CompareNoCase("z01") == 0;
}

std::vector<CString> CZipPartSearcher::GuessNextNames(const CTessaryFile& lastPart) const
{
    // The count of parts found is also the next part's index. After DATA.z01 it is 1, which gives
    // DATA.z02, then DATA.zip in case no numbered part follows.
    if (IsNumberedByExtension())
        return {MakeNameByExtension(lastPart.GetTitle(), m_partsFound), lastPart.GetTitle() + ".zip"};

    std::vector<CString> names = CChunkySearcher::GuessNextNames(lastPart);
    // The usual guess would count on from a number that the first title happens to end with.
    names.insert(names.begin(), MakeLaterPartName(m_firstName, m_partsFound, false));
    names.push_back(MakeLaterPartName(m_firstName, m_partsFound, true));
    return names;
}

bool CZipPartSearcher::LocateData(CTessaryFile* file, CIOStream* stream, FileSize& start, FileSize& length)
{
    CChunkySearcher::LocateData(file, stream, start, length);
    if (m_partsFound == 0)
    {
        m_firstName = file->GetName();
    }
    else
    {
        CZipIndexReader index(*stream, length);
        const std::optional<ZipEndRecord> end = index.GetFinalEndRecord();
        // Disk numbers count from 0, as does this part's index. With DATA.z01 and DATA.z02 found
        // the index is 2, so a DATA.zip that says it is disk 3 is refused: DATA.z03 must come
        // first. A refused file is not counted.
        if (IsArchiveOfItsOwn(index) || (end && end->disk > m_partsFound && IsNumberedByExtension()))
            return false;
    }
    ++m_partsFound;
    return true;
}

CRefPtr<CTessaryFile> FindFirstZipPart(const CTessaryFile& lastPart, int lastIndex,
                                       CProgressManager* progress)
{
    const CRefPtr<CTessaryFile> folder = lastPart.GetParent();
    if (folder && GetArchiverLibrary()->GetChunkSettings() == CArchiverLibrary::kGuessPartNames)
    {
        for (const CString& name : GuessFirstNames(lastPart, lastIndex))
        {
            if (const CRefPtr<CTessaryFile> file = folder->FindChild(name); file && !file->IsDirectory())
                return file;
        }
    }
    // Also reached when guessing is turned off or the last part has no parent folder. Without a
    // progress manager there is no one to ask.
    const CRefPtr<CTessaryFile> chosen = progress ? progress->AskForPart(1) : nullptr;
    if (!chosen)
        ThrowArchiverException(ArchiveError::PrematureEof);
    return chosen;
}
