#pragma once

#include "platform/Object.h"
#include "platform/String.h"

// What one search looks for: the names, the folder to look in and the text to contain. Nothing searches yet,
// so nothing fills or reads it.
class CFindFiles : public CObject
{
public:
    CString m_named;
    bool m_includeSubfolders = true;
    CString m_lookIn;
    DWORD m_flags = 0;
    CString m_containing;
};
