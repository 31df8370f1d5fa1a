/*
 * Moves values between a dialog's variables and its controls, in the direction that
 * m_bSaveAndValidate gives: true reads the controls, false fills them. Each DDX function looks its
 * control up through the exchange, which remembers it as the last one. A DDV check has no control
 * id of its own, so it must directly follow the DDX call for its field. A refused value shows a
 * message and then throws from Fail, which skips the rest of the exchange.
 */
#include "platform/window/win32/DataExchange.h"

#include "platform/Messages.h"
#include "platform/window/win32/Wnd.h"
#include "resources/strings/interface.h"

#include <cerrno>
#include <cstdlib>
#include <vector>

IMPLEMENT_DYNAMIC(CUserException, CException)

namespace
{

CString ControlText(HWND control)
{
    // One more than the length for the closing zero, which also keeps the buffer from being empty
    // when the control has no text.
    std::vector<char> text(static_cast<size_t>(GetWindowTextLengthA(control)) + 1);
    GetWindowTextA(control, text.data(), static_cast<int>(text.size()));
    return CString(text.data());
}

// The whole text as a number, blanks around it allowed.
bool ParseNumber(const CString& text, long long& value)
{
    const char* start = text.GetString();
    char* end = nullptr;
    // strtoll reports a number out of range through errno but never clears it, so an old error
    // would refuse a good number.
    errno = 0;
    value = std::strtoll(start, &end, 10);
    // When end has not moved there were no digits, as in an empty field.
    if (end == start || errno)
        return false;
    while (*end == ' ' || *end == '\t')
        ++end;
    // "42 " ends here at the closing zero and passes; "42x" stops at the x and is refused.
    return *end == '\0';
}

// Works in long long so that the range check comes before the narrowing cast. For a UINT, "-1" is
// read as -1, falls below the minimum 0 and is refused instead of wrapping to 4294967295.
template <class Number>
void ExchangeNumber(CDataExchange* exchange, int id, Number& value, long long minimum, long long maximum)
{
    const HWND control = exchange->PrepareEditCtrl(id);
    if (!exchange->m_bSaveAndValidate)
    {
        SetWindowTextA(control, std::to_string(value).c_str());
        return;
    }
    long long number = 0;
    if (!ParseNumber(ControlText(control), number) || number < minimum || number > maximum)
    {
        CString text;
        text.LoadString(IDS_PARSE_INTEGER);
        AfxMessageBox(text, MB_ICONEXCLAMATION, IDS_PARSE_INTEGER);
        // Does not return, so a refused text leaves value untouched.
        exchange->Fail();
    }
    value = static_cast<Number>(number);
}

} // namespace

HWND CDataExchange::PrepareCtrl(int id)
{
    m_idLastControl = ::GetDlgItem(m_pDlgWnd->m_hWnd, id);
    // Cleared for each control, so that an edit looked up earlier does not make Fail send
    // EM_SETSEL to a control of another kind.
    m_bEditLastControl = false;
    return m_idLastControl;
}

HWND CDataExchange::PrepareEditCtrl(int id)
{
    const HWND control = PrepareCtrl(id);
    // Must come after PrepareCtrl, which resets the flag.
    m_bEditLastControl = true;
    return control;
}

void CDataExchange::Fail()
{
    // While the controls are being filled the user has typed nothing to correct, so the focus
    // stays and only the exception is thrown.
    if (m_bSaveAndValidate && m_idLastControl)
    {
        SetFocus(m_idLastControl);
        if (m_bEditLastControl)
            SendMessageA(m_idLastControl, EM_SETSEL, 0, -1);
    }
    throw new CUserException;
}

void DDX_Text(CDataExchange* exchange, int id, CString& value)
{
    const HWND control = exchange->PrepareEditCtrl(id);
    if (exchange->m_bSaveAndValidate)
        value = ControlText(control);
    else
        SetWindowTextA(control, value);
}

void DDX_Text(CDataExchange* exchange, int id, int& value)
{
    ExchangeNumber(exchange, id, value, INT_MIN, INT_MAX);
}

void DDX_Text(CDataExchange* exchange, int id, UINT& value)
{
    ExchangeNumber(exchange, id, value, 0, UINT_MAX);
}

// The value is the button's check state: 0 cleared, 1 checked, 2 indeterminate for a three-state
// box.
void DDX_Check(CDataExchange* exchange, int id, int& value)
{
    const HWND control = exchange->PrepareCtrl(id);
    if (exchange->m_bSaveAndValidate)
        value = static_cast<int>(SendMessageA(control, BM_GETCHECK, 0, 0));
    else
        SendMessageA(control, BM_SETCHECK, static_cast<WPARAM>(value), 0);
}

// With the second of three buttons checked, saving gives 1. Filling with 1 checks that button and
// clears the other two; filling with -1 clears all three.
void DDX_Radio(CDataExchange* exchange, int id, int& value)
{
    const HWND first = exchange->PrepareCtrl(id);
    if (exchange->m_bSaveAndValidate)
        value = -1;
    int index = 0;
    // The group runs from the first button to the next control with WS_GROUP.
    for (HWND button = first; button; button = GetWindow(button, GW_HWNDNEXT), ++index)
    {
        // The first button normally has WS_GROUP itself, so it is exempt from the test. The index
        // counts each window passed, so the group's buttons must follow one another in the
        // dialog's order.
        if (button != first && (GetWindowLongA(button, GWL_STYLE) & WS_GROUP))
            break;
        if (exchange->m_bSaveAndValidate)
        {
            if (SendMessageA(button, BM_GETCHECK, 0, 0) == BST_CHECKED)
                value = index;
        }
        else
        {
            SendMessageA(button, BM_SETCHECK, index == value ? BST_CHECKED : BST_UNCHECKED, 0);
        }
    }
}

// -1 stands for no selection in both directions: CB_GETCURSEL returns it and CB_SETCURSEL clears
// the selection for it.
void DDX_CBIndex(CDataExchange* exchange, int id, int& index)
{
    const HWND control = exchange->PrepareCtrl(id);
    if (exchange->m_bSaveAndValidate)
        index = static_cast<int>(SendMessageA(control, CB_GETCURSEL, 0, 0));
    else
        SendMessageA(control, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
}

// For list boxes with single selection, with -1 again for none.
void DDX_LBIndex(CDataExchange* exchange, int id, int& index)
{
    const HWND control = exchange->PrepareCtrl(id);
    if (exchange->m_bSaveAndValidate)
        index = static_cast<int>(SendMessageA(control, LB_GETCURSEL, 0, 0));
    else
        SendMessageA(control, LB_SETCURSEL, static_cast<WPARAM>(index), 0);
}

// Does the same in both directions; once the wrapper has a window, later exchanges leave it alone.
void DDX_Control(CDataExchange* exchange, int id, CWnd& control)
{
    if (!control.m_hWnd)
        control.SubclassWindow(exchange->PrepareCtrl(id));
}

void DDV_MaxChars(CDataExchange* exchange, const CString& value, int count)
{
    if (!exchange->m_bSaveAndValidate)
    {
        // While filling, the limit goes into the edit itself, so typing stops at count characters.
        // The length check below still covers text that got in another way.
        if (exchange->m_idLastControl && exchange->m_bEditLastControl)
            SendMessageA(exchange->m_idLastControl, EM_LIMITTEXT, static_cast<WPARAM>(count), 0);
        return;
    }
    if (value.GetLength() > count)
    {
        AfxMessageBox(FormatResourceString(IDS_PARSE_STRING_SIZE, std::to_string(count).c_str()),
                      MB_ICONEXCLAMATION, IDS_PARSE_STRING_SIZE);
        exchange->Fail();
    }
}

// Checks only when saving, after DDX_Text has already stored the number; a refused value therefore
// remains in the variable.
void DDV_MinMaxInt(CDataExchange* exchange, int value, int minimum, int maximum)
{
    if (exchange->m_bSaveAndValidate && (value < minimum || value > maximum))
    {
        AfxMessageBox(FormatResourceString(IDS_PARSE_INTEGER_RANGE, std::to_string(minimum).c_str(),
                                           std::to_string(maximum).c_str()),
                      MB_ICONEXCLAMATION, IDS_PARSE_INTEGER_RANGE);
        exchange->Fail();
    }
}

void DDV_MinMaxUInt(CDataExchange* exchange, UINT value, UINT minimum, UINT maximum)
{
    if (exchange->m_bSaveAndValidate && (value < minimum || value > maximum))
    {
        AfxMessageBox(FormatResourceString(IDS_PARSE_INTEGER_RANGE, std::to_string(minimum).c_str(),
                                           std::to_string(maximum).c_str()),
                      MB_ICONEXCLAMATION, IDS_PARSE_INTEGER_RANGE);
        exchange->Fail();
    }
}
