#pragma once

#include "platform/window/win32/Dialog.h"

// A dialog with the pages' context help and one flag of its own; no dialog of the program is built on it yet.
class CMyDialogBase : public CDialog
{
    DECLARE_DYNAMIC(CMyDialogBase)

public:
    using CDialog::CDialog;

    void SetFlag(bool flag) { m_flag = flag; }
    bool GetFlag() const { return m_flag; }
    DWORD GetHelpId() const { return m_helpId; }
    void SetHelpId(DWORD helpId) { m_helpId = helpId; }
    // The dialog's own OK handling; answers true.
    bool RunOK();
    // True to show the pop-up help of *helpId.
    virtual bool QueryContextHelp(DWORD* helpId);

private:
    LRESULT OnHelpMessage(WPARAM, LPARAM);

    bool m_flag = false;
    DWORD m_helpId = 0;

    DECLARE_MESSAGE_MAP()
};
