/*
 * Carries out file operations on Windows paths with POSIX calls. Item translates a path and takes
 * its status once; the functions test the Windows rules against that and against the table of open
 * files before they make the system call, whose result goes through ToError. A handle is in that
 * table from a successful Open until Close, which is how Rename and RemoveFile learn that a file
 * is in use.
 */
#include "platform/os/File.h"

#include "platform/os/posix/OpenFiles.h"
#include "platform/os/posix/Paths.h"

#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>
#include <utility>

namespace os
{
namespace
{

constexpr mode_t kWriteBits = S_IWUSR | S_IWGRP | S_IWOTH;

// The attributes that Unix has no place for are kept as Wine keeps them.
constexpr const char* kExtendedAttribute = "user.DOSATTRIB";
constexpr std::uint32_t kExtendedBits = kAttributeHidden | kAttributeSystem;

// What a Windows path names, which may not exist.
struct Item : UnixPath
{
    // The stat call stands in the body because status is declared last: its initializer would zero
    // whatever an earlier one had stored. A failed translation skips the call and leaves status
    // zeroed.
    explicit Item(const char* windowsPath) : pathError(ToUnixPath(windowsPath, *this))
    {
        error = pathError ? pathError : ToError(stat(path.c_str(), &status));
    }

    bool Exists() const { return error == kSuccess; }
    bool IsDirectory() const { return Exists() && S_ISDIR(status.st_mode); }
    bool IsReadOnly() const { return Exists() && !IsDirectory() && !(status.st_mode & kWriteBits); }

    // Set only when the path cannot be translated, whereas error is also set when nothing exists
    // there, which is no obstacle to creating it.
    Error pathError;
    Error error;
    struct stat status = {};
};

// The zeroed buffer keeps its last byte, so the text ends in a null even if the attribute is
// absent, which then counts as 0. "0x6" gives hidden and system.
std::uint32_t GetAttributes(const Item& item)
{
    char text[16] = {};
    getxattr(item.path.c_str(), kExtendedAttribute, text, sizeof text - 1);
    return (std::strtoul(text, nullptr, 16) & kExtendedBits) | (item.IsReadOnly() ? kAttributeReadOnly : 0) |
           (item.IsDirectory() ? kAttributeDirectory : kAttributeArchive);
}

bool Truncates(Disposition disposition)
{
    return disposition == Disposition::CreateAlways || disposition == Disposition::TruncateExisting;
}

// O_TRUNC is left out because Open truncates by itself after the share check. O_EXCL makes
// CreateNew fail even if the file appears after Item looked.
int GetOpenFlags(const OpenRequest& request)
{
    const bool creates = request.disposition != Disposition::OpenExisting &&
                         request.disposition != Disposition::TruncateExisting;
    const int access = request.write ? (request.read ? O_RDWR : O_WRONLY) : O_RDONLY;
    return access | (creates ? O_CREAT : 0) | (request.disposition == Disposition::CreateNew ? O_EXCL : 0) |
           (request.inherit ? 0 : O_CLOEXEC);
}

// A missing file passes, so that open creates it or reports the error. CreateNew is tested before
// the folder rule, so an existing folder gives kErrorFileExists there.
Error CheckOpen(const Item& item, const OpenRequest& request)
{
    if (item.pathError)
        return item.pathError;
    if (item.Exists() && request.disposition == Disposition::CreateNew)
        return kErrorFileExists;
    const bool changes = request.write || request.deleteOnClose || Truncates(request.disposition);
    return item.IsDirectory() || (changes && item.IsReadOnly()) ? kErrorAccessDenied : kSuccess;
}

Error CheckReplace(const Item& target, bool replace)
{
    if (!replace)
        return kErrorAlreadyExists;
    const bool isProtected = target.IsDirectory() || target.IsReadOnly() || IsInUse(target.path);
    return isProtected ? kErrorAccessDenied : kSuccess;
}

Error CountTransfer(ssize_t result, int& done)
{
    done = result < 0 ? 0 : static_cast<int>(result);
    return ToError(result);
}

} // namespace

// Whatever the handle held is closed first, even if the new opening then fails.
Error CFileHandle::Open(const char* path, const OpenRequest& request)
{
    Close();
    const Item item(path);
    if (const Error error = CheckOpen(item, request))
        return error;
    m_handle = open(item.path.c_str(), GetOpenFlags(request), DEFFILEMODE);
    if (!IsOpen())
        return ToError(m_handle);

    // Only now, because a sharing violation must leave the contents alone.
    Error error = RegisterOpenFile(m_handle, item.path, request);
    // Truncating by path also works for a request without write access, where ftruncate would
    // refuse the descriptor.
    if (!error && Truncates(request.disposition))
        error = ToError(truncate(item.path.c_str(), 0));
    if (error)
        Close();
    return error;
}

Error CFileHandle::Close()
{
    if (!IsOpen())
        return kSuccess;
    // Must come before close: a closed descriptor's number can be reused at once by another
    // thread, whose entry would then be removed instead.
    UnregisterOpenFile(m_handle);
    return ToError(close(std::exchange(m_handle, -1)));
}

// At the end of the file this succeeds with done at 0.
Error CFileHandle::Read(void* buffer, int length, int& done)
{
    const Error error = CountTransfer(read(m_handle, buffer, length), done);
    return IsOpen() ? error : kErrorInvalidHandle;
}

Error CFileHandle::Write(const void* data, int length, int& done)
{
    const Error error = CountTransfer(write(m_handle, data, length), done);
    if (!IsOpen())
        return kErrorInvalidHandle;
    // write may take fewer bytes than asked without failing; this counts as a full disk, and done
    // tells how many were taken.
    return !error && done < length ? kErrorDiskFull : error;
}

Error CFileHandle::Seek(FileSize position)
{
    return position < 0 ? kErrorNegativeSeek : ToError(lseek(m_handle, position, SEEK_SET));
}

Error CFileHandle::GetSize(FileSize& size) const
{
    struct stat status = {};
    const Error error = ToError(fstat(m_handle, &status));
    size = status.st_size;
    return error;
}

Error CFileHandle::SetEnd()
{
    // Seeking by 0 from the current position only reports it. With the pointer at 100, a file of
    // 250 bytes is cut to 100, and one of 40 grows to 100 with zeros.
    return ToError(ftruncate(m_handle, lseek(m_handle, 0, SEEK_CUR)));
}

Error CFileHandle::SetTimesAndAttributes(CTime time, std::uint32_t attributes)
{
    const timespec times[] = {{time.GetTime(), 0}, {time.GetTime(), 0}};
    if (const Error error = ToError(futimens(m_handle, times)))
        return error;
    struct stat status = {};
    if (const Error error = ToError(fstat(m_handle, &status)))
        return error;
    const CString text = FormatText("0x%x", attributes & kExtendedBits);
    // The result is not checked, so where extended attributes are unsupported the times and the
    // read-only state are still set.
    fsetxattr(m_handle, kExtendedAttribute, text.GetString(), text.GetLength(), 0);
    // Adding the owner's bit first lets read-only be cleared: 0444 becomes 0644. Setting it turns
    // 0664 into 0444.
    const mode_t writable = status.st_mode | S_IWUSR;
    return ToError(fchmod(m_handle, attributes & kAttributeReadOnly ? writable & ~kWriteBits : writable));
}

struct CDirectoryReader::State
{
    DIR* directory = nullptr;
    bool isRoot = false;
};

CDirectoryReader::CDirectoryReader(const CString& path) : m_state(std::make_unique<State>())
{
    // The added '\' turns "" into the current drive's root and "C:" into that of C:. If the folder
    // is missing or cannot be opened, directory stays null and Next returns false at once.
    if (const Item item(path + '\\'); item.Exists())
        *m_state = {opendir(item.path.c_str()), item.path.ends_with('/')};
}

CDirectoryReader::~CDirectoryReader()
{
    if (m_state->directory)
        closedir(m_state->directory);
}

bool CDirectoryReader::Next(CString& name, CString& shortName)
{
    while (const dirent* entry = m_state->directory ? readdir(m_state->directory) : nullptr)
    {
        name = FromUtf8(entry->d_name);
        shortName.Empty();
        // A drive's root has no "." and ".." on Windows, though readdir reports them.
        if (!m_state->isRoot || (name != "." && name != ".."))
            return true;
    }
    return false;
}

// The info is left untouched on failure. An empty path is ruled out before path + 1 is read, which
// would lie beyond its null.
Error GetFileInfo(const char* path, FileInfo& info)
{
    // A bare drive would mean that drive's working directory.
    const bool isBareDrive = path[0] != '\0' && std::strcmp(path + 1, ":") == 0;
    const Item item(CString(path) + (isBareDrive ? "\\" : ""));
    if (item.Exists())
        info = {GetAttributes(item), item.IsDirectory() ? 0 : item.status.st_size,
                CTime(item.status.st_mtime)};
    return item.error;
}

CString GetShortName(const char*)
{
    return {};
}

Error MakeDirectory(const char* path)
{
    const Item item(path);
    // Only a translation error stops this, since a missing item is the normal case; mkdir itself
    // reports an existing one.
    return item.pathError ? item.pathError : ToError(mkdir(item.path.c_str(), ACCESSPERMS));
}

Error RemoveEmptyDirectory(const char* path)
{
    const Item item(path);
    return item.error ? item.error : ToError(rmdir(item.path.c_str()));
}

Error RemoveFile(const char* path)
{
    const Item item(path);
    if (item.error)
        return item.error;
    // unlink needs rights to the folder only and would remove read-only or open files, so these
    // rules are tested here.
    if (item.IsDirectory() || item.IsReadOnly())
        return kErrorAccessDenied;
    return IsInUse(item.path) ? kErrorSharingViolation : ToError(unlink(item.path.c_str()));
}

Error Rename(const char* from, const char* to, bool replace)
{
    const Item source(from);
    const Item target(to);
    if (source.error || target.pathError)
        return source.error ? source.error : target.pathError;
    // For a folder this is also true when a file somewhere below it is open.
    if (IsInUse(source.path))
        return source.IsDirectory() ? kErrorAccessDenied : kErrorSharingViolation;
    if (source.drive != target.drive)
        return kErrorNotSameDevice;
    // Equal paths mean that both names lead to the same item, as when only the case changes, so
    // nothing is replaced.
    if (target.Exists() && target.path != source.path)
    {
        if (const Error error = CheckReplace(target, replace))
            return error;
    }
    if (const Error error = ToError(rename(source.path.c_str(), target.path.c_str())))
        return error;
    // The first rename replaces the target under the name found for it; this one gives it the
    // requested spelling. From a.txt to A.TXT, the first does nothing and this one changes the
    // case.
    return ToError(rename(target.path.c_str(), target.asSpelled.c_str()));
}

Error SetAttributes(const char* path, std::uint32_t attributes)
{
    const Item item(path);
    if (item.error)
        return item.error;
    const char* unixPath = item.path.c_str();
    const mode_t writable = item.status.st_mode | S_IWUSR;
    // Setting a user attribute needs write permission, so a read-only file is made writable until
    // the last chmod.
    chmod(unixPath, writable);
    const CString text = FormatText("0x%x", attributes & kExtendedBits);
    setxattr(unixPath, kExtendedAttribute, text.GetString(), text.GetLength(), 0);
    // A folder without write bits would refuse new entries on Unix, so folders are never made
    // read-only.
    const bool readOnly = (attributes & kAttributeReadOnly) && !item.IsDirectory();
    return ToError(chmod(unixPath, readOnly ? writable & ~kWriteBits : writable));
}

Error SetTimes(const char* path, CTime time)
{
    const Item item(path);
    const timespec times[] = {{time.GetTime(), 0}, {time.GetTime(), 0}};
    return item.error ? item.error : ToError(utimensat(AT_FDCWD, item.path.c_str(), times, 0));
}

Error SetTimesAndAttributes(const char* path, CTime time, std::uint32_t attributes)
{
    const Error error = SetTimes(path, time);
    return error ? error : SetAttributes(path, attributes);
}

} // namespace os
