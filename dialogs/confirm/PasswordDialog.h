#pragma once

#include "platform/window/win32/Dialog.h"

// Asks for the password of an encrypted entry. The answer is IDOK or IDCANCEL.
class CPasswordDialog : public CDialog
{
public:
    explicit CPasswordDialog(CWnd* parent = nullptr);

    void SetPrompt(const CString& prompt) { m_prompt = prompt; }
    // Exactly as typed: a password may begin or end with blanks.
    CString GetPassword() const { return m_password; }

protected:
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange* exchange) override;

private:
    CString m_password;
    CString m_prompt;
};

// Asks for the wildcard of the selection command. The answer is IDOK or IDCANCEL.
class CGetWildcardText : public CDialog
{
public:
    explicit CGetWildcardText(CWnd* parent = nullptr);

    CString m_wildcard;

protected:
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange* exchange) override;
};
