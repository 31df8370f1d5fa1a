/*
 * Decides by extension which file names are archives, and finds such files in one folder or in a
 * whole tree. The tree search goes depth first and hands each find to the caller's callbacks,
 * which can also stop it; one false answer unwinds every level of the recursion. Both searches
 * take the last-write time from the directory listing, so no archive is opened for it. The drive
 * functions give the roots from which a search can start.
 */
#include "dialogs/wizard/WizardArchives.h"

#include "platform/os/win32/Win32.h"

#include <algorithm>

namespace
{

struct ExtensionType
{
    const char* extension;
    int type;
};

// Types run from 0 to 15, below kWizardAllArchives, so no archive's type can be mistaken for the
// combo's "all" choice. Two extensions may share a type, as .tgz and .gz do.
constexpr ExtensionType kExtensions[] = {
    {".zip", 0}, {".sit", 1}, {".uue", 2},  {".xxe", 3},  {".hqx", 4},  {".zoo", 5},  {".mme", 6},
    {".frz", 7}, {".tgz", 8}, {".gz", 8},   {".lzh", 9},  {".tar", 10}, {".arj", 11}, {".boo", 12},
    {".pak", 13}, {".msc", 14}, {".rar", 15},
};

constexpr int kEntriesPerCheck = 30;

// The last extension with its dot: "a.tar.gz" gives ".gz". A dot before the last separator belongs
// to a folder: in "C:\my.dir\file" the dot is at 5 and the slash at 9, so the result is empty.
CString Extension(const CString& name)
{
    const int dot = name.ReverseFind('.');
    const int slash = std::max(name.ReverseFind('\\'), name.ReverseFind('/'));
    return dot > slash ? name.Mid(dot) : CString();
}

// FILETIME counts units of 100 nanoseconds from 1601. The 1970 offset plus 10000000 gives 1, and
// part of a second is dropped. Earlier times give 0, as the unsigned subtraction would otherwise
// wrap round to a huge value.
std::time_t ToTime(const FILETIME& time)
{
    ULARGE_INTEGER value;
    value.LowPart = time.dwLowDateTime;
    value.HighPart = time.dwHighDateTime;
    constexpr unsigned long long kTicksTo1970 = 116444736000000000ULL;
    if (value.QuadPart < kTicksTo1970)
        return 0;
    return static_cast<std::time_t>((value.QuadPart - kTicksTo1970) / 10000000ULL);
}

CString WithSeparator(const CString& folder)
{
    if (!folder.IsEmpty() && folder[folder.GetLength() - 1] == '\\')
        return folder;
    return folder + "\\";
}

// Owns a listing, so that a search that stops or throws still closes it.
class CListing
{
public:
    CListing(const CString& pattern, WIN32_FIND_DATAA& data) : m_handle(FindFirstFileA(pattern, &data)) {}
    ~CListing()
    {
        if (m_handle != INVALID_HANDLE_VALUE)
            FindClose(m_handle);
    }
    CListing(const CListing&) = delete;
    CListing& operator=(const CListing&) = delete;

    bool Found() const { return m_handle != INVALID_HANDLE_VALUE; }
    bool Next(WIN32_FIND_DATAA& data) { return FindNextFileA(m_handle, &data) != 0; }

private:
    HANDLE m_handle;
};

// True means "go on", also for a folder that cannot be listed, so one unreadable folder does not
// end the search. Each member of the sink may be empty and is then skipped.
bool SearchFolder(const CString& folder, const CWizardSearchSink& sink, int& counted)
{
    if (sink.enterFolder && !sink.enterFolder(folder))
        return false;
    WIN32_FIND_DATAA data{};
    CListing listing(WithSeparator(folder) + "*.*", data);
    if (!listing.Found())
        return true;
    do
    {
        // The count is shared by all levels of the recursion, so many small folders reach the
        // check as surely as one large one. The entries "." and ".." count too.
        if (++counted % kEntriesPerCheck == 0 && sink.keepGoing && !sink.keepGoing())
            return false;
        const CString name = data.cFileName;
        // Following these two would search the same folder again or climb out of the tree.
        if (name == "." || name == "..")
            continue;
        // Directories are tested first, so a folder named "old.zip" is searched and not reported
        // as an archive.
        if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
        {
            if (!SearchFolder(WithSeparator(folder) + name, sink, counted))
                return false;
        }
        else if (GetWizardArchiveType(name) >= 0 && sink.addArchive)
        {
            sink.addArchive(name, folder, ToTime(data.ftLastWriteTime));
        }
    } while (listing.Next(data));
    return true;
}

} // namespace

int GetWizardArchiveType(const CString& name)
{
    const CString extension = Extension(name);
    for (const ExtensionType& entry : kExtensions)
    {
        if (extension.CompareNoCase(entry.extension) == 0)
            return entry.type;
    }
    return -1;
}

bool WizardTypeMatches(int archiveType, int chosenType)
{
    return chosenType == kWizardAllArchives || archiveType == chosenType;
}

bool IsReadmeName(const CString& name)
{
    // Tested apart, because the stem taken below would be just "read".
    if (name.CompareNoCase("read.me") == 0)
        return true;
    // The first dot ends the stem, so "readme.1st.txt" still gives "readme".
    const int dot = name.Find('.');
    const CString stem = dot < 0 ? name : name.Left(dot);
    return stem.CompareNoCase("readme") == 0;
}

bool ShouldSearchDrive(UINT driveType, bool everyDrive)
{
    if (everyDrive)
        return driveType != DRIVE_NO_ROOT_DIR && driveType != DRIVE_UNKNOWN;
    return driveType == DRIVE_FIXED;
}

std::vector<CString> ListSearchDrives(bool everyDrive)
{
    std::vector<CString> drives;
    const DWORD mask = GetLogicalDrives();
    for (int letter = 0; letter < 26; ++letter)
    {
        // Bit 0 stands for A:, so a mask of 0x0C gives C: and D:.
        if (!(mask & (1u << letter)))
            continue;
        CString root;
        root.Format("%c:\\", 'A' + letter);
        if (ShouldSearchDrive(GetDriveTypeA(root), everyDrive))
            drives.push_back(root);
    }
    return drives;
}

bool ReadLastWriteTime(const CString& path, std::time_t& time)
{
    const HANDLE file = CreateFileA(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    FILETIME written{};
    const bool read = GetFileTime(file, nullptr, nullptr, &written) != 0;
    CloseHandle(file);
    // The caller's time is left as it was whenever the result is false.
    if (read)
        time = ToTime(written);
    return read;
}

void ListArchivesInFolder(const CString& folder, const WizardArchiveFound& found)
{
    WIN32_FIND_DATAA data{};
    CListing listing(WithSeparator(folder) + "*.*", data);
    if (!listing.Found())
        return;
    do
    {
        if (!(data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) && GetWizardArchiveType(data.cFileName) >= 0)
            found(data.cFileName, folder, ToTime(data.ftLastWriteTime));
    } while (listing.Next(data));
}

bool SearchFolderForArchives(const CString& folder, const CWizardSearchSink& sink)
{
    int counted = 0;
    return SearchFolder(folder, sink, counted);
}
