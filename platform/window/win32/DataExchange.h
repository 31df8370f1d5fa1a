#pragma once

#include "platform/Exception.h"
#include "platform/String.h"
#include "platform/os/win32/Win32.h"

class CWnd;

// Ends a data exchange after its refusal has been shown.
class CUserException : public CException
{
    DECLARE_DYNAMIC(CUserException)
};

// One exchange of values between a dialog's members and its controls.
class CDataExchange
{
public:
    CDataExchange(CWnd* dialog, bool saveAndValidate) : m_pDlgWnd(dialog), m_bSaveAndValidate(saveAndValidate)
    {
    }

    HWND PrepareCtrl(int id);
    HWND PrepareEditCtrl(int id);
    // Puts the focus on the last control (its text selected when it is an edit) and throws CUserException.
    [[noreturn]] void Fail();

    CWnd* m_pDlgWnd;
    bool m_bSaveAndValidate;
    HWND m_idLastControl = nullptr;
    bool m_bEditLastControl = false;
};

void DDX_Text(CDataExchange* exchange, int id, CString& value);
void DDX_Text(CDataExchange* exchange, int id, int& value);
void DDX_Text(CDataExchange* exchange, int id, UINT& value);
void DDX_Check(CDataExchange* exchange, int id, int& value);
// The index of the checked button of the group that begins with `id`, -1 for none.
void DDX_Radio(CDataExchange* exchange, int id, int& value);
void DDX_CBIndex(CDataExchange* exchange, int id, int& index);
void DDX_LBIndex(CDataExchange* exchange, int id, int& index);
// Subclasses the control into the wrapper the first time.
void DDX_Control(CDataExchange* exchange, int id, CWnd& control);

void DDV_MaxChars(CDataExchange* exchange, const CString& value, int count);
void DDV_MinMaxInt(CDataExchange* exchange, int value, int minimum, int maximum);
void DDV_MinMaxUInt(CDataExchange* exchange, UINT value, UINT minimum, UINT maximum);
