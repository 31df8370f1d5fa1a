#pragma once

#include "platform/window/win32/Dialog.h"

// Asks for the password of one encrypted file.
class CPasswordPromptDialog : public CDialog
{
public:
    CPasswordPromptDialog(const CString& prompt, CWnd* parent);

    CString m_password;

protected:
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange* exchange) override;

private:
    CString m_prompt;
};
