#pragma once

#include "platform/String.h"
#include "platform/window/win32/Dialog.h"

class CCustomizeFrame;

// Asks for the name of a new toolbar; a name that another bar of the frame has is refused.
class CNewToolbarDialog : public CDialog
{
public:
    // Mode 0 hides the choice of who may use the bar.
    CNewToolbarDialog(int mode, CCustomizeFrame* frame, CWnd* parent);

    CString m_name;

    bool OnInitDialog() override;
    void OnOK() override;
    // Whether a bar of the frame has the name, without regard to case.
    static bool IsNameTaken(CCustomizeFrame* frame, const char* name);

private:
    void OnNameChange();

    int m_mode;
    CCustomizeFrame* m_frame;

    DECLARE_MESSAGE_MAP()
};
