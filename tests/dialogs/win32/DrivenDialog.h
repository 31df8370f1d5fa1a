#pragma once

#include "platform/os/win32/Win32.h"

#include <commdlg.h>
#include "platform/String.h"
#include "tests/window/Screenshot.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

// Runs a modal dialog of the program with a script that plays the user once the dialog is shown: it reads the
// controls, types, photographs and at last presses the button that ends the dialog.
constexpr UINT kDialogScript = WM_APP + 77;
using DialogScript = std::function<void(HWND)>;

template <class Dialog>
class CDriven : public Dialog
{
public:
    template <class... Args>
    explicit CDriven(DialogScript script, Args&&... args)
        : Dialog(std::forward<Args>(args)...), m_script(std::move(script))
    {
    }

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message != kDialogScript)
            return Dialog::WindowProc(message, wParam, lParam);
        // A modal dialog shows itself once its queue is empty, which this message comes before.
        ::ShowWindow(this->m_hWnd, SW_SHOW);
        PumpMessages(100);
        m_script(this->m_hWnd);
        return 0;
    }

protected:
    bool OnInitDialog() override
    {
        const bool result = Dialog::OnInitDialog();
        this->PostMessage(kDialogScript);
        return result;
    }

private:
    DialogScript m_script;
};

inline CString ItemText(HWND dialog, int id)
{
    char text[1024] = {};
    GetDlgItemTextA(dialog, id, text, sizeof text);
    return text;
}

inline bool ItemShown(HWND dialog, int id)
{
    const HWND item = GetDlgItem(dialog, id);
    return item && IsWindowVisible(item) && IsWindowEnabled(item);
}

inline RECT ItemRect(HWND dialog, int id)
{
    RECT rect{};
    GetWindowRect(GetDlgItem(dialog, id), &rect);
    MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

// Posted, so that a press that ends the dialog returns to the script first.
inline void Press(HWND dialog, int id)
{
    PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
}

// Sent: the handler has run when it returns.
inline void Click(HWND dialog, int id)
{
    SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
}

inline void Type(HWND dialog, int id, const char* text)
{
    SetDlgItemTextA(dialog, id, text);
}

// The same for a dialog built on the system's file dialog: the script gets the template's window, whose parent
// is the system's dialog.
template <class Dialog>
class CDrivenFile : public Dialog
{
public:
    template <class... Args>
    explicit CDrivenFile(DialogScript script, Args&&... args)
        : Dialog(std::forward<Args>(args)...), m_script(std::move(script))
    {
    }

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message != kDialogScript)
            return Dialog::WindowProc(message, wParam, lParam);
        PumpMessages(200);
        m_script(this->m_hWnd);
        return 0;
    }

protected:
    void OnInitDone() override
    {
        Dialog::OnInitDone();
        this->PostMessage(kDialogScript);
    }

private:
    DialogScript m_script;
};

// Types a name into the system's file dialog and confirms it, as the user would.
inline void ChooseFile(HWND templateWindow, const char* name)
{
    const HWND system = GetParent(templateWindow);
    SendMessageA(system, CDM_SETCONTROLTEXT, 1148, reinterpret_cast<LPARAM>(name));
    SendMessageA(system, CDM_SETCONTROLTEXT, 1152, reinterpret_cast<LPARAM>(name));
    PostMessageA(system, WM_COMMAND, IDOK, 0);
}

inline std::vector<std::string> ComboItems(HWND dialog, int id)
{
    std::vector<std::string> items;
    const int count = static_cast<int>(SendDlgItemMessageA(dialog, id, CB_GETCOUNT, 0, 0));
    for (int index = 0; index < count; ++index)
    {
        char text[256] = {};
        SendDlgItemMessageA(dialog, id, CB_GETLBTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text));
        items.emplace_back(text);
    }
    return items;
}

inline void SelectComboItem(HWND dialog, int id, int index)
{
    SendDlgItemMessageA(dialog, id, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
    SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
}
