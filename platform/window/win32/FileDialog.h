#pragma once

#include "platform/window/win32/Dialog.h"

#include <commdlg.h>
#include <vector>

// The system's Explorer-style Open or Save As dialog. The object is attached to the hook's child dialog, so
// a template of extra controls and the notifications of the dialog reach its map and its virtual functions.
class CFileDialog : public CDialog
{
    DECLARE_DYNAMIC(CFileDialog)

public:
    // The filter is pairs of description and pattern separated by '|', ending with "||".
    explicit CFileDialog(bool openFileDialog, const char* defaultExtension = nullptr,
                         const char* fileName = nullptr, DWORD flags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                         const char* filter = nullptr, CWnd* parent = nullptr);

    INT_PTR DoModal() override;

    CString GetPathName() const { return CString(m_fileName.data()); }
    CString GetFileName() const;
    CString GetFileExt() const;
    CString GetFileTitle() const;
    // The system's dialog, whose child this object is.
    HWND GetSystemDialog() const { return ::GetParent(m_hWnd); }
    void SetControlText(int id, const char* text);

    OPENFILENAMEA m_ofn{};

protected:
    virtual void OnInitDone() {}
    virtual void OnFileNameChange() {}
    virtual void OnFolderChange() {}
    virtual void OnTypeChange() {}
    // False keeps the dialog open.
    virtual bool OnFileNameOK() { return true; }
    bool OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;

private:
    friend UINT_PTR CALLBACK FileDialogHook(HWND, UINT, WPARAM, LPARAM);

    bool m_open;
    std::vector<char> m_fileName;
    std::vector<char> m_titleName;
    CString m_filter;
    CString m_defaultExtension;
};
