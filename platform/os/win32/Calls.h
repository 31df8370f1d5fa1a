#pragma once

#include "platform/String.h"
#include "platform/os/Error.h"
#include "platform/os/win32/Win32.h"

// Conventions that many calls into Windows share.
namespace os
{

inline Error ToError(bool succeeded)
{
    return succeeded ? kSuccess : GetLastError();
}

// For the calls that fill a buffer and answer the text's length, or the size they need when it is too small.
template <class Call>
CString FetchText(Call call)
{
    CString text;
    for (DWORD size = MAX_PATH;;)
    {
        const DWORD length = call(text.GetBuffer(size), size);
        if (length < size)
        {
            text.ReleaseBuffer(length == 0 ? 0 : -1);
            return text;
        }
        size = length + 1;
    }
}

// While it lives, a drive without a disk gives an error instead of the system's message box.
class CQuietDrives
{
public:
    CQuietDrives() : m_oldMode(SetErrorMode(SEM_FAILCRITICALERRORS)) {}
    CQuietDrives(const CQuietDrives&) = delete;
    CQuietDrives& operator=(const CQuietDrives&) = delete;
    ~CQuietDrives() { SetErrorMode(m_oldMode); }

private:
    UINT m_oldMode;
};

} // namespace os
