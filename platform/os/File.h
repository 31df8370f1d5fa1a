#pragma once

#include "platform/String.h"
#include "platform/Time.h"
#include "platform/os/Error.h"

#include <memory>

// Files and folders by Windows paths, with the rules of Windows on both sides: names ignore case, open files
// keep to their share modes and cannot be renamed or removed, and read-only files cannot be written or
// removed.
namespace os
{

constexpr std::uint32_t kAttributeReadOnly = 0x01;
constexpr std::uint32_t kAttributeHidden = 0x02;
constexpr std::uint32_t kAttributeSystem = 0x04;
constexpr std::uint32_t kAttributeDirectory = 0x10;
constexpr std::uint32_t kAttributeArchive = 0x20;

enum class Disposition
{
    CreateNew,
    CreateAlways,
    OpenExisting,
    OpenAlways,
    TruncateExisting
};

struct OpenRequest
{
    bool read = false;
    bool write = false;
    bool shareRead = false;
    bool shareWrite = false;
    bool inherit = false;
    bool deleteOnClose = false;
    Disposition disposition = Disposition::OpenExisting;
};

class CFileHandle
{
public:
    CFileHandle() = default;
    CFileHandle(const CFileHandle&) = delete;
    CFileHandle& operator=(const CFileHandle&) = delete;
    ~CFileHandle() { Close(); }

    Error Open(const char* path, const OpenRequest& request);
    bool IsOpen() const { return m_handle != -1; }
    // The handle is gone afterwards even when this fails. Closing a closed handle succeeds.
    Error Close();

    Error Read(void* buffer, int length, int& done);
    Error Write(const void* data, int length, int& done);
    Error Seek(FileSize position);
    Error GetSize(FileSize& size) const;
    // Cuts or extends the file at the file pointer.
    Error SetEnd();
    // As SetTimesAndAttributes does by path, through this opening, which must allow writing.
    Error SetTimesAndAttributes(CTime time, std::uint32_t attributes);

private:
    std::intptr_t m_handle = -1;
};

struct FileInfo
{
    std::uint32_t attributes = 0;
    FileSize size = 0;
    CTime lastWrite;
};

// Lists the names in one folder, "." and ".." included where the system reports them.
class CDirectoryReader
{
public:
    // The path has no trailing '\'; "" is the root of the current drive.
    explicit CDirectoryReader(const CString& path);
    ~CDirectoryReader();

    // False at the end, and for a folder that cannot be read. The short name is the 8.3 alias, where the
    // system has one: the long name may hold characters that the code page lacks, shown as '?'.
    bool Next(CString& name, CString& shortName);
    bool Next(CString& name)
    {
        CString shortName;
        return Next(name, shortName);
    }

private:
    struct State;
    std::unique_ptr<State> m_state;
};

// Of exactly this path: wildcards match nothing. Never raises the system's "insert a disk" box.
Error GetFileInfo(const char* path, FileInfo& info);
// The 8.3 alias of the last component; empty when it has none.
CString GetShortName(const char* path);

Error MakeDirectory(const char* path);
Error RemoveEmptyDirectory(const char* path);
Error RemoveFile(const char* path);
// With replace, an existing file gives way in one step, or stays as it was on failure.
Error Rename(const char* from, const char* to, bool replace);
Error SetAttributes(const char* path, std::uint32_t attributes);
// Sets the creation, access and last-write times of a file or folder.
Error SetTimes(const char* path, CTime time);
// Both at once, in one opening of the file, which is what an extraction of many small files waits on. The
// times are set whatever the attributes, even read-only.
Error SetTimesAndAttributes(const char* path, CTime time, std::uint32_t attributes);

CString GetFullPath(const char* path);
CString GetWorkingDirectory();
// Changes the current drive too.
Error SetWorkingDirectory(const char* path);

} // namespace os
