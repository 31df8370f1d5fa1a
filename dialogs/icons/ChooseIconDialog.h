#pragma once

#include "framework/filetypes/FileFilter.h"
#include "platform/os/Icon.h"
#include "platform/window/win32/Dialog.h"

#include <memory>

// Lets the user pick one icon out of a program, library or icon file, and remembers the file for next time.
class CChooseIconDialog : public CDialog
{
public:
    explicit CChooseIconDialog(CWnd* parent = nullptr);

    // Whichever way it ends, the file last read becomes the one to start with next time.
    INT_PTR DoModal() override;
    // The chosen icon, for the caller to keep; nothing when none was chosen. Ask before the dialog is gone.
    os::IconHandle CopyIcon() const;
    // False, after saying so, when the file has no icons that can be listed; the list then keeps what it had
    // unless the file could be read.
    bool LoadIconFile(const CString& path);

    const CString& GetFileName() const { return m_fileName; }

protected:
    bool OnInitDialog() override;
    void OnOK() override;

private:
    void FitListToOneRow();
    void OnBrowse();
    LRESULT OnMeasureItem(WPARAM, LPARAM item);
    LRESULT OnDrawItem(WPARAM, LPARAM item);
    void ReportNoIcons(const CString& path) const;
    HWND List() const;

    std::unique_ptr<CFileFilter> m_reader;
    CString m_fileName;
    // The reader owns it.
    HICON m_chosen = nullptr;

    DECLARE_MESSAGE_MAP()
};
