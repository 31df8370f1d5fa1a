#pragma once

#include "platform/window/win32/Dialog.h"

// Base of the questions asked in the middle of an operation. The answer is the id of the button pressed:
// IDYES, IDC_YES_TO_ALL, IDNO or IDCANCEL (also Escape and the close box); the caller keeps what "to all" means.
class CConfirmationDialog : public CDialog
{
public:
    using CDialog::CDialog;

protected:
    // Moves "&Yes" and "&No" to where "&No" and "Cancel" stand, with "Yes to &All" and "Cancel" gone: a question
    // about one item has nothing to answer for all.
    void KeepOnlyYesAndNo();
    // Shows the one wording of the template that fits and hides the others.
    void ShowWording(int shown, std::initializer_list<int> wordings, const CString& name);

private:
    void OnYes() { EndDialog(IDYES); }
    void OnNo() { EndDialog(IDNO); }
    void OnYesToAll();
    void OnDestroy();

    DECLARE_MESSAGE_MAP()
};
