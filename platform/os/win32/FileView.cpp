#include "platform/os/FileView.h"

#include "platform/os/win32/Calls.h"

os::CFileView::CFileView(const char* path)
{
    const CQuietDrives quiet;
    const HANDLE file = CreateFileA(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return;
    const DWORD size = GetFileSize(file, nullptr);
    const HANDLE mapping = CreateFileMappingA(file, nullptr, PAGE_READONLY, 0, 0, nullptr);
    CloseHandle(file);
    if (!mapping)
        return;
    const void* view = MapViewOfFile(mapping, FILE_MAP_READ, 0, 0, 0);
    CloseHandle(mapping);
    if (!view)
        return;
    m_data.reset(static_cast<const BYTE*>(view), UnmapViewOfFile);
    m_size = size;
}
