#include "platform/os/File.h"

#include "platform/os/win32/Calls.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace os
{
namespace
{

constexpr std::int64_t kTicksPerSecond = 10'000'000;
constexpr std::int64_t kSecondsFrom1601To1970 = 11'644'473'600;

std::int64_t JoinHalves(DWORD high, DWORD low)
{
    return static_cast<std::int64_t>(std::uint64_t{high} << 32 | low);
}

CTime FromFileTime(const FILETIME& time)
{
    return CTime(JoinHalves(time.dwHighDateTime, time.dwLowDateTime) / kTicksPerSecond -
                 kSecondsFrom1601To1970);
}

FILETIME ToFileTime(CTime time)
{
    constexpr std::int64_t kLatest = INT64_MAX / kTicksPerSecond - kSecondsFrom1601To1970;
    const std::int64_t seconds = std::clamp(time.GetTime(), 1 - kSecondsFrom1601To1970, kLatest);
    const std::int64_t ticks = (seconds + kSecondsFrom1601To1970) * kTicksPerSecond;
    return {static_cast<DWORD>(ticks), static_cast<DWORD>(ticks >> 32)};
}

HANDLE ToHandle(std::intptr_t handle)
{
    return reinterpret_cast<HANDLE>(handle);
}

DWORD ToCreationDisposition(Disposition disposition)
{
    switch (disposition)
    {
    case Disposition::CreateNew:
        return CREATE_NEW;
    case Disposition::CreateAlways:
        return CREATE_ALWAYS;
    case Disposition::OpenAlways:
        return OPEN_ALWAYS;
    case Disposition::TruncateExisting:
        return TRUNCATE_EXISTING;
    default:
        return OPEN_EXISTING;
    }
}

Error SetBasicInfo(HANDLE file, CTime time, std::uint32_t attributes)
{
    const FILETIME stamp = ToFileTime(time);
    LARGE_INTEGER when;
    when.LowPart = stamp.dwLowDateTime;
    when.HighPart = static_cast<LONG>(stamp.dwHighDateTime);
    // Here no attributes would mean "leave them as they are".
    FILE_BASIC_INFO info = {when, when, when, {}, attributes ? attributes : FILE_ATTRIBUTE_NORMAL};
    return ToError(SetFileInformationByHandle(file, FileBasicInfo, &info, sizeof info));
}

bool IsReadOnly(const char* path)
{
    const DWORD attributes = GetFileAttributesA(path);
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY);
}

// Wine takes a change of case alone for no change at all.
Error ChangeCaseOfName(const char* from, const char* to)
{
    const CString detour = CString(from) + '~';
    if (!MoveFileA(from, detour))
        return ToError(MoveFileA(from, to));
    const Error error = ToError(MoveFileA(detour, to));
    if (error)
        MoveFileA(detour, from);
    return error;
}

} // namespace

Error CFileHandle::Open(const char* path, const OpenRequest& request)
{
    Close();
    // Wine, when run as root, would let the write through.
    if (request.write && request.disposition != Disposition::CreateNew && IsReadOnly(path))
        return kErrorAccessDenied;

    SECURITY_ATTRIBUTES security{sizeof security, nullptr, request.inherit};
    const DWORD access = (request.read ? GENERIC_READ : 0) | (request.write ? GENERIC_WRITE : 0);
    const DWORD share =
        (request.shareRead ? FILE_SHARE_READ : 0) | (request.shareWrite ? FILE_SHARE_WRITE : 0);
    const DWORD flags = FILE_ATTRIBUTE_NORMAL | (request.deleteOnClose ? FILE_FLAG_DELETE_ON_CLOSE : 0);
    m_handle = reinterpret_cast<std::intptr_t>(CreateFileA(
        path, access, share, &security, ToCreationDisposition(request.disposition), flags, nullptr));
    return ToError(IsOpen());
}

Error CFileHandle::Close()
{
    return ToError(!IsOpen() || CloseHandle(ToHandle(std::exchange(m_handle, -1))));
}

Error CFileHandle::Read(void* buffer, int length, int& done)
{
    DWORD count = 0;
    const Error error = ToError(ReadFile(ToHandle(m_handle), buffer, length, &count, nullptr));
    done = count;
    return error;
}

Error CFileHandle::Write(const void* data, int length, int& done)
{
    DWORD count = 0;
    const Error error = ToError(WriteFile(ToHandle(m_handle), data, length, &count, nullptr));
    done = count;
    return error;
}

Error CFileHandle::Seek(FileSize position)
{
    LARGE_INTEGER distance;
    distance.QuadPart = position;
    return ToError(SetFilePointerEx(ToHandle(m_handle), distance, nullptr, FILE_BEGIN));
}

Error CFileHandle::GetSize(FileSize& size) const
{
    LARGE_INTEGER result{};
    const Error error = ToError(GetFileSizeEx(ToHandle(m_handle), &result));
    size = result.QuadPart;
    return error;
}

Error CFileHandle::SetEnd()
{
    return ToError(SetEndOfFile(ToHandle(m_handle)));
}

Error CFileHandle::SetTimesAndAttributes(CTime time, std::uint32_t attributes)
{
    return SetBasicInfo(ToHandle(m_handle), time, attributes);
}

struct CDirectoryReader::State
{
    WIN32_FIND_DATAA found;
    HANDLE search;
    bool atFirst = true;
};

CDirectoryReader::CDirectoryReader(const CString& path) : m_state(std::make_unique<State>())
{
    const CQuietDrives quiet;
    m_state->search = FindFirstFileA(path + "\\*", &m_state->found);
}

CDirectoryReader::~CDirectoryReader()
{
    if (m_state->search != INVALID_HANDLE_VALUE)
        FindClose(m_state->search);
}

bool CDirectoryReader::Next(CString& name, CString& shortName)
{
    if (m_state->search == INVALID_HANDLE_VALUE)
        return false;
    if (!std::exchange(m_state->atFirst, false) && !FindNextFileA(m_state->search, &m_state->found))
        return false;
    name = m_state->found.cFileName;
    shortName = m_state->found.cAlternateFileName;
    return true;
}

Error GetFileInfo(const char* path, FileInfo& info)
{
    // A bare drive would mean that drive's working directory.
    if (path[0] != '\0' && std::strcmp(path + 1, ":") == 0)
        return GetFileInfo(CString(path) + '\\', info);

    const CQuietDrives quiet;
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (!GetFileAttributesExA(path, GetFileExInfoStandard, &data))
        return GetLastError();
    info = {data.dwFileAttributes, JoinHalves(data.nFileSizeHigh, data.nFileSizeLow),
            FromFileTime(data.ftLastWriteTime)};
    return kSuccess;
}

CString GetShortName(const char* path)
{
    if (CString(path).FindOneOf("*?") >= 0)
        return {};
    WIN32_FIND_DATAA found;
    const HANDLE search = FindFirstFileA(path, &found);
    if (search == INVALID_HANDLE_VALUE)
        return {};
    FindClose(search);
    return found.cAlternateFileName;
}

Error MakeDirectory(const char* path)
{
    return ToError(CreateDirectoryA(path, nullptr));
}

Error RemoveEmptyDirectory(const char* path)
{
    return ToError(RemoveDirectoryA(path));
}

Error RemoveFile(const char* path)
{
    return ToError(DeleteFileA(path));
}

Error Rename(const char* from, const char* to, bool replace)
{
    if (CString(from).CompareNoCase(to) == 0)
        return ChangeCaseOfName(from, to);
    return ToError(MoveFileExA(from, to, replace ? MOVEFILE_REPLACE_EXISTING : 0));
}

Error SetAttributes(const char* path, std::uint32_t attributes)
{
    return ToError(SetFileAttributesA(path, attributes ? attributes : FILE_ATTRIBUTE_NORMAL));
}

Error SetTimes(const char* path, CTime time)
{
    const HANDLE file = CreateFileA(path, FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                    OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return GetLastError();
    const FILETIME stamp = ToFileTime(time);
    const Error error = ToError(SetFileTime(file, &stamp, &stamp, &stamp));
    CloseHandle(file);
    return error;
}

Error SetTimesAndAttributes(const char* path, CTime time, std::uint32_t attributes)
{
    const HANDLE file = CreateFileA(path, FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                    OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return GetLastError();
    const Error error = SetBasicInfo(file, time, attributes);
    CloseHandle(file);
    return error;
}

CString GetFullPath(const char* path)
{
    return FetchText([&](char* buffer, DWORD size) { return GetFullPathNameA(path, size, buffer, nullptr); });
}

CString GetWorkingDirectory()
{
    return FetchText([](char* buffer, DWORD size) { return GetCurrentDirectoryA(size, buffer); });
}

Error SetWorkingDirectory(const char* path)
{
    return ToError(SetCurrentDirectoryA(path));
}

} // namespace os
