#pragma once

#include "platform/String.h"
#include "platform/window/win32/Dialog.h"

// "Create Folder": a name, relative to the current folder or a whole path, made into a folder on OK.
class CBrowseNewFolder : public CDialog
{
    DECLARE_DYNAMIC(CBrowseNewFolder)

public:
    explicit CBrowseNewFolder(CWnd* parent = nullptr);

    void SetCurrentFolder(const CString& folder) { m_currentFolder = folder; }
    const CString& GetCurrentFolder() const { return m_currentFolder; }
    // The full path of the folder made.
    const CString& GetPath() const { return m_path; }

    bool OnInitDialog() override;
    void OnOK() override;

private:
    CString m_currentFolder;
    CString m_path;
};
